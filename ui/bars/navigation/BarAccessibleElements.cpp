/*
 * Gives bar helpers accessible elements that tell a screen reader their role, name, states, place
 * and actions. ovElementOfBarHelper is the way in: it looks in the shared index, then asks the
 * registered control finders and makers, and makes a plain element last. An element reads the
 * helper and its item control at each question instead of keeping a copy of their state. Parents
 * and children follow the helper tree, except that an open menu hangs under the item that opened
 * it. Starting registers the sources and an idle step that drops elements of ownerless helpers;
 * ending drops the rest.
 */
#include "ui/bars/navigation/BarAccessibleElements.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/vcl/WinControl.h"
#include "platform/vcl/accessibility/AccessibleEvents.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/vcl/accessibility/FormElements.h"
#include "platform/vcl/accessibility/PostedAction.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/itemcontrols/ButtonControls.h"
#include "ui/bars/itemcontrols/ComboControls.h"
#include "ui/bars/itemcontrols/EditControls.h"
#include "ui/bars/itemcontrols/LargeButtonControls.h"
#include "ui/bars/itemcontrols/StaticControls.h"
#include "ui/bars/itemcontrols/SubItemControl.h"
#include "ui/bars/navigation/BarControlAccessibilityHelpers.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"
#include "ui/bars/navigation/BarNavigationController.h"

#include <algorithm>
#include <map>

using namespace olva::a11y;

namespace {

// A function-local static is built at first use, so makers can be registered during another unit's
// static initialisation, whatever the order.
std::vector<TovBarHelperElementMaker>& Makers() {
    static std::vector<TovBarHelperElementMaker> makers;
    return makers;
}

std::vector<TovBarHelperControl>& HelperControls() {
    static std::vector<TovBarHelperControl> controls;
    return controls;
}

// Every helper's element, and those made here (the others are controls' elements). One object, so that the
// made ones, whose ends take them out of the index, always go while the index is still there.
struct TBarElements {
    // Points without owning: an entry may belong to an element held elsewhere, while Made owns the
    // ones created on demand.
    std::map<TuiAccessibilityHelper*, TovBarHelperElement*> Index;
    std::map<TuiAccessibilityHelper*, std::unique_ptr<TovBarHelperElement>> Made;
    ~TBarElements() { LetGoOfAll(); }
    void LetGoOfAll() {
        // The owners are moved out first, so that Made is already empty while the elements end,
        // and each destructor still finds Index to take itself out of.
        auto made = std::move(Made);
        Made.clear();
        made.clear();
        Index.clear();
    }
};

TBarElements& Elements() {
    static TBarElements elements;
    return elements;
}
std::map<TuiAccessibilityHelper*, TovBarHelperElement*>& Index() {
    return Elements().Index;
}
std::map<TuiAccessibilityHelper*, std::unique_ptr<TovBarHelperElement>>& Made() {
    return Elements().Made;
}

// The elements of helpers whose owners went go (the export hears of each).
void LetGoOfGoneHelpers() {
    // Ended elements are collected here and destroyed on return, after the walk, so nothing their
    // destructors set off can disturb the iterator.
    std::vector<std::unique_ptr<TovBarHelperElement>> gone;
    for (auto entry = Made().begin(); entry != Made().end();)
        if (!entry->second->Alive()) {
            gone.push_back(std::move(entry->second));
            entry = Made().erase(entry);
        } else {
            ++entry;
        }
}

// The item controls of a bar, through its helper.
std::vector<TovBarItemControl*> ItemControlsOf(TCustomovBarControl* ABar) {
    auto* helper =
        ABar ? dynamic_cast<TCustomovBarControlAccessibilityHelper*>(ovBarControlHelper(ABar)) : nullptr;
    return helper ? helper->ItemControls() : std::vector<TovBarItemControl*>{};
}

// The item of the bar under a menu that opened it.
TovBarItemControl* OpenerOf(TCustomovBarControl* AMenu) {
    for (TovBarItemControl* control : ItemControlsOf(AMenu->ParentBarControl()))
        if (control->GetChildMenuControl() == AMenu) return control;
    return nullptr;
}

bool IsMenuShown(TCustomovBarControl* AMenu) {
    // HandleAllocated is asked before Handle, so that the window question is put only to a menu
    // that has a window.
    return AMenu && AMenu->IsVisible() && AMenu->HandleAllocated() && IsWindowVisible(AMenu->Handle());
}

// The menus open on their own: the first of the open chain when nothing under it opened it.
std::vector<TAccessibleElement*> OpenMenusOnTheirOwn() {
    // Climbs from the active bar to the first of its chain. A chain that starts at a toolbar gives
    // nothing, since its menus are reached as children of the items that opened them; so does a
    // menu whose element has a parent other than the application.
    TCustomovBarControl* bar = ovBarActiveBarControl();
    while (bar && bar->ParentBarControl())
        bar = bar->ParentBarControl();
    if (!dynamic_cast<TovBarSubMenuControl*>(bar) || !IsMenuShown(bar)) return {};
    TAccessibleElement* menu = ovElementOfBarHelper(ovBarControlHelper(bar));
    if (!menu || menu->Parent() != ApplicationElement()) return {};
    return {menu};
}

TAccessibleElement* SelectedByKeyboard() {
    TovBarNavigationController* controller = BarNavigationController();
    TovBarAccessibilityHelper* selected = controller ? controller->GetSelectedObject() : nullptr;
    return selected && selected->IsOwnerAlive() ? ovElementOfBarHelper(selected) : nullptr;
}

// A button that stays down: checkable, and not only because it may show its command's state (a command's
// button is checkable whether or not the command ever is).
bool IsToggle(TovBarButton* AButton) {
    if (!AButton || !AButton->Checkable()) return false;
    auto* action = dynamic_cast<TCustomAction*>(AButton->Action());
    // Without an action Checkable decides alone; with one, the action must also check itself or
    // belong to a group. Example: a checkable button whose action has AutoCheck false and
    // GroupIndex 0 counts as a plain button.
    return !action || action->AutoCheck() || action->GroupIndex() != 0;
}

std::string WithoutKey(const std::string& ACaption) {
    return WithoutAccelerator(ACaption);
}

// The helper whose key tip opens a key-tip container: the container itself when it is chosen by a key
// tip of its own, else the item the container's element hangs under (an open menu's opener, the
// application menu's button, whose key tip opens a menu whose key-tip parent is the ribbon's).
TovBarAccessibilityHelper* ReachedThrough(TovBarAccessibilityHelper* AContainer) {
    if (AContainer->IsSelectableObject()) return AContainer;
    TAccessibleElement* element = ovElementOfBarHelper(AContainer);
    auto* opener = element ? dynamic_cast<TovBarHelperElement*>(element->Parent()) : nullptr;
    // Null when the element above does not belong to a live, selectable helper; KeyTipPath then
    // climbs past the container without adding a tip.
    return opener && opener->Alive() && opener->Helper()->IsSelectableObject() ? opener->Helper() : nullptr;
}

// The key tips from the outermost container to the helper ("H, P"): the path Alt starts, each tip once.
std::string KeyTipPath(TovBarAccessibilityHelper* AHelper) {
    std::string path = AHelper->ComposeKeyTip();
    // A helper without a tip of its own has no path, even when its containers have tips.
    if (path.empty()) return path;
    // A bounded walk: a container chain that loops back must not hang the reader.
    TovBarAccessibilityHelper* step = AHelper;
    for (int depth = 0; depth < 16; ++depth) {
        TovBarAccessibilityHelper* container = ovKeyTipContainerParentOf(step);
        if (!container || container == step) break;
        TovBarAccessibilityHelper* opener = ReachedThrough(container);
        const std::string tip = opener ? opener->ComposeKeyTip() : std::string();
        // Each step puts the outer tip in front: for P inside a container opened by H, the path
        // goes from "P" to "H, P". An opener without a tip adds nothing, yet the climb goes on
        // from it.
        if (!tip.empty()) path = tip + ", " + path;
        step = opener ? opener : container;
    }
    return path;
}

// A bar's caption button (a group's launcher of its dialog) by its hint, else by its bar: "Clipboard
// options". Its parent is the row of caption buttons, whose parent is the bar.
std::string CaptionButtonName(TovBarCaptionButtonAccessibilityHelper* AHelper) {
    if (TovBarCaptionButton* button = AHelper->Button())
        if (std::string hint = GetShortHint(button->Hint); !hint.empty()) return hint;
    TuiAccessibilityHelper* row = AHelper->GetParent();
    TAccessibleElement* bar = row ? ovElementOfBarHelper(row->GetParent()) : nullptr;
    const std::string group = bar ? bar->Name() : std::string();
    // With no name for the bar the result is empty, since "options" alone would not tell which bar
    // is meant.
    return group.empty() ? std::string() : group + " options";
}

// The text of a field item: what it holds now.
class TItemText : public IAccessibleText {
public:
    explicit TItemText(TovBarHelperElement* AElement) : FElement(AElement) {}
    std::string Content() override {
        auto* helper = dynamic_cast<TovBarItemAccessibilityHelper*>(FElement->Helper());
        auto* item =
            helper && FElement->Alive() ? dynamic_cast<TovBarWindowItem*>(helper->GetItem()) : nullptr;
        return item ? item->GetCurText() : std::string();
    }

private:
    // Not owned: the element itself holds this object in FText, so the pointer is good for as long
    // as the text object exists.
    TovBarHelperElement* FElement;
};

} // namespace

// ---- The element

TovBarHelperElement::TovBarHelperElement(TovBarAccessibilityHelper* AHelper) : FHelper(AHelper) {}

TovBarHelperElement::~TovBarHelperElement() {
    // The entry is taken out only if it still names this element, because ovSetElementOfBarHelper
    // may have put another in its place.
    auto found = Index().find(FHelper.Get());
    if (found != Index().end() && found->second == this) Index().erase(found);
}

TovBarItemControl* TovBarHelperElement::ItemControl() {
    auto* item = Alive() ? dynamic_cast<TovBarItemLinkAccessibilityHelper*>(Helper()) : nullptr;
    return item ? item->GetItemControl() : nullptr;
}

// The first match wins, so the order of the tests matters: a control that is both a combo and an
// edit control is a ComboBox, and a toggle stays a toggle even if it has a drop-down. A helper of
// none of the kinds tested first and without an item control is a Panel.
TRole TovBarHelperElement::Role() {
    TovBarAccessibilityHelper* helper = Helper();
    if (dynamic_cast<TovBarSubMenuControlAccessibilityHelper*>(helper)) return TRole::Menu;
    if (dynamic_cast<TovBarControlAccessibilityHelper*>(helper)) return TRole::ToolBar;
    if (dynamic_cast<TovBarControlMarkAccessibilityHelper*>(helper) ||
        dynamic_cast<TovBarCaptionButtonAccessibilityHelper*>(helper))
        return TRole::PushButton;
    TovBarItemControl* control = ItemControl();
    if (!control) return TRole::Panel;
    const bool inMenu = control->ParentSubMenu() || control->IsInSubMenu();
    if (dynamic_cast<TovBarSubItemControl*>(control)) return inMenu ? TRole::Menu : TRole::PushButton;
    if (dynamic_cast<TCustomovBarComboControl*>(control)) return TRole::ComboBox;
    if (dynamic_cast<TovBarCustomEditControl*>(control)) return TRole::Entry;
    if (dynamic_cast<TovBarSeparatorControl*>(control)) return TRole::Separator;
    if (dynamic_cast<TovBarCustomStaticControl*>(control)) return TRole::Label;
    if (auto* button = dynamic_cast<TovBarButtonControl*>(control)) {
        if (IsToggle(button->ButtonItem())) return inMenu ? TRole::CheckMenuItem : TRole::ToggleButton;
        // The drop-down kind counts only where it changes the role: kind 2 outside a menu, kind 1
        // inside one. The other pairings fall through to the last line.
        if (button->GetDropDownKind() == 2 && !inMenu) return TRole::SplitButton;
        if (button->GetDropDownKind() == 1 && inMenu) return TRole::Menu;
    }
    return inMenu ? TRole::MenuItem : TRole::PushButton;
}

std::string TovBarHelperElement::Name() {
    if (!Alive()) return {};
    TovBarAccessibilityHelper* helper = Helper();
    if (auto* item = dynamic_cast<TovBarItemAccessibilityHelper*>(helper)) {
        TovBarItem* barItem = item->GetItem();
        if (!barItem) return {};
        // A link shows a caption of its own where its bar gives one (a command whose own is a mark).
        auto* link = dynamic_cast<TovBarItemLinkAccessibilityHelper*>(helper);
        TovBarItemLink* itemLink = link ? link->GetItemLink() : nullptr;
        const std::string shown = itemLink ? itemLink->EffectiveCaption() : barItem->EffectiveCaption();
        // The words of the caption come first, then the short hint, so an item whose caption
        // yields no words can still be named.
        std::string caption = CaptionWords(shown, barItem->GetHint());
        return caption.empty() ? GetShortHint(barItem->GetHint()) : caption;
    }
    if (auto* launcher = dynamic_cast<TovBarCaptionButtonAccessibilityHelper*>(helper))
        return CaptionButtonName(launcher);
    if (auto* toolbar = dynamic_cast<TovBarControlAccessibilityHelper*>(helper))
        return toolbar->Toolbar() && toolbar->Toolbar()->Bar()
                   ? WithoutKey(toolbar->Toolbar()->Bar()->Caption())
                   : std::string();
    // A menu is named as the item that opened it.
    if (dynamic_cast<TovBarSubMenuControlAccessibilityHelper*>(helper))
        if (TAccessibleElement* opener = Parent(); opener && opener != ApplicationElement())
            return opener->Name();
    if (dynamic_cast<TovBarControlMarkAccessibilityHelper*>(helper)) return "Toolbar Options";
    return {};
}

std::string TovBarHelperElement::Description() {
    auto* item = Alive() ? dynamic_cast<TovBarItemAccessibilityHelper*>(Helper()) : nullptr;
    TovBarItem* barItem = item ? item->GetItem() : nullptr;
    if (!barItem) return {};
    const std::string hint = GetShortHint(barItem->GetHint());
    // The hint is told only if it adds something. When Name already fell back to it, or the
    // caption reads the same, the item's own description is used.
    return hint == Name() ? barItem->Description() : hint;
}

TStates TovBarHelperElement::States() {
    if (!Alive()) return 0;
    TovBarAccessibilityHelper* helper = Helper();
    const LONG state = helper->GetState(0);
    TStates states = 0;
    // The helper reports what is missing, so these bits are turned round: their absence sets shown
    // and enabled.
    if (!(state & STATE_SYSTEM_INVISIBLE)) states |= stVisible | stShowing;
    if (!(state & STATE_SYSTEM_UNAVAILABLE)) states |= stEnabled;
    if (state & STATE_SYSTEM_PRESSED) states |= stPressed;
    if (helper->IsSelectableObject()) states |= stFocusable | stSelectable;
    if (KeyboardElement() == this) states |= stFocused | stSelected;
    if (TovBarItemControl* control = ItemControl()) {
        // The control can only take the enabled state away; a helper reported as unavailable stays
        // disabled even if its control is enabled.
        if (!control->GetEnabled()) states &= ~stEnabled;
        if (control->IsSelected()) states |= stSelected;
        if (auto* button = dynamic_cast<TovBarButtonControl*>(control))
            if (TovBarButton* item = button->ButtonItem(); IsToggle(item)) {
                states |= stCheckable;
                if (item->Down()) states |= stChecked | stPressed;
            }
        if (auto* item = dynamic_cast<TovBarItemAccessibilityHelper*>(helper); item && item->HasDropDown()) {
            states |= stHasPopup | stExpandable;
            // Either sign is enough: the control reports itself dropped down, or the menu it
            // opened is on screen.
            if (control->IsDroppedDown() || OpenedMenu()) states |= stExpanded;
        }
        if (dynamic_cast<TovBarCustomEditControl*>(control)) states |= stEditable | stSingleLine;
    }
    return states;
}

TScreenBounds TovBarHelperElement::Bounds() {
    if (!Alive()) return {};
    TRect r{};
    Helper()->BoundsOnScreen(0, r);
    return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

TAccessibleElement* TovBarHelperElement::Parent() {
    if (!Alive()) return nullptr;
    TovBarAccessibilityHelper* helper = Helper();
    // For a menu the opener comes before the helper tree. This matches ChildElements, which lists
    // an open menu under its opener; the two must agree, or a reader going down and up again would
    // land elsewhere.
    if (auto* menu = dynamic_cast<TovBarSubMenuControlAccessibilityHelper*>(helper)) {
        TCustomovBarControl* bar = menu->Menu();
        if (TovBarItemControl* opener = bar ? OpenerOf(bar) : nullptr)
            return ovElementOfBarHelper(ovBarItemControlHelper(opener));
    }
    if (TuiAccessibilityHelper* parent = helper->GetParent()) return ovElementOfBarHelper(parent);
    // The control's element may be this very one. Returning it would make the element its own
    // parent and an upward walk endless, so the application is given instead.
    if (TWinControl* control = FindControl(helper->GetOwnerWindow())) {
        // The bar lies in a window of a control (a dock of a form): that control holds it.
        if (TAccessibleElement* element = ElementOfControl(control); element != this) return element;
    }
    return ApplicationElement();
}

TAccessibleElement* TovBarHelperElement::OpenedMenu() {
    TovBarItemControl* control = ItemControl();
    TCustomovBarControl* menu = control ? control->GetChildMenuControl() : nullptr;
    return IsMenuShown(menu) ? ovElementOfBarHelper(ovBarControlHelper(menu)) : nullptr;
}

std::vector<TAccessibleElement*> TovBarHelperElement::ChildElements() {
    std::vector<TAccessibleElement*> children;
    if (!Alive()) return children;
    TovBarAccessibilityHelper* helper = Helper();
    if (auto* bar = dynamic_cast<TCustomovBarControlAccessibilityHelper*>(helper);
        bar && bar->HidesChildren())
        return children;
    const int count = helper->GetChildCount();
    for (int i = 0; i < count; ++i) {
        TuiAccessibilityHelper* child = helper->ChildHelperAt(i);
        if (child && child->GetVisible())
            if (TAccessibleElement* element = ovElementOfBarHelper(child)) children.push_back(element);
    }
    // Added last, so that opening a menu does not shift the indexes of the other children.
    if (TAccessibleElement* menu = OpenedMenu()) children.push_back(menu);
    return children;
}

TAccessibleElement* TovBarHelperElement::Child(int AIndex) {
    // The list is built anew at each call, so an index holds only until the bar changes. One out
    // of range gives null.
    const auto children = ChildElements();
    return AIndex >= 0 && AIndex < int(children.size()) ? children[std::size_t(AIndex)] : nullptr;
}

IAccessibleText* TovBarHelperElement::Text() {
    const TRole role = Role();
    if (role != TRole::Entry && role != TRole::ComboBox) return nullptr;
    // Made at the first question and kept for later ones.
    if (!FText) FText = std::make_unique<TItemText>(this);
    return FText.get();
}

IAccessibleActions* TovBarHelperElement::Actions() {
    return ItemControl() || Helper()->IsSelectableObject() ? this : nullptr;
}

int TovBarHelperElement::ActionCount() {
    // Index 0 is the main action; a split button adds index 1, its menu. DoAction refuses indexes
    // outside this count.
    return Role() == TRole::SplitButton ? 2 : 1;
}

std::string TovBarHelperElement::ActionName(int AIndex) {
    if (AIndex == 1) return "show menu";
    const TRole role = Role();
    if (role == TRole::MenuItem || role == TRole::CheckMenuItem || role == TRole::Menu) return "click";
    return "press";
}

std::string TovBarHelperElement::ActionKeys(int AIndex) {
    if (AIndex != 0 || !Alive()) return {};
    // As a menu's keys are told: the key, the keys that reach it, the shortcut.
    std::string shortcut;
    if (auto* item = dynamic_cast<TovBarItemAccessibilityHelper*>(Helper()))
        shortcut = ShortCutToText(item->GetShortCut());
    const std::string tip = Helper()->ComposeKeyTip();
    if (tip.empty() && shortcut.empty()) return {};
    // Three parts divided by semicolons, with empty ones kept. Tip P reached through H, with the
    // shortcut Ctrl+V, gives "P;H, P;Ctrl+V"; a shortcut alone gives ";;Ctrl+V".
    return tip + ";" + KeyTipPath(Helper()) + ";" + shortcut;
}

bool TovBarHelperElement::DoAction(int AIndex) {
    if (!Alive() || AIndex < 0 || AIndex >= ActionCount()) return false;
    // The posted work takes its own copy of FHelper, not this element, which may be dropped in the
    // meantime. The owner is asked about again inside, since it too may go before the action runs.
    return PostAction([helper = FHelper, AIndex] {
        if (!helper->IsOwnerAlive()) return;
        auto* item = dynamic_cast<TovBarItemAccessibilityHelper*>(helper.Get());
        BarNavigationController()->EndKeyboardHandling();
        // Index 1 opens an item's drop-down, index 0 executes an item without one. What is left,
        // an item with a drop-down or a helper that is no item, goes the way of its key tip.
        if (item && AIndex == 1)
            item->ShowItemDropDown();
        else if (item && AIndex == 0 && !item->HasDropDown())
            item->ExecuteItem();
        else
            helper->ExecuteKeyTip(nullptr);
    });
}

// ---- The registry

TAccessibleElement* ovElementOfBarHelper(TuiAccessibilityHelper* AHelper) {
    auto* helper = dynamic_cast<TovBarAccessibilityHelper*>(AHelper);
    // An ownerless helper gives null even while its old element still stands in the index, waiting
    // for the idle step.
    if (!helper || !helper->IsOwnerAlive()) return nullptr;
    if (auto found = Index().find(helper); found != Index().end()) return found->second;
    // Control finders come before the makers: a helper that stands for a control takes that
    // control's element, which is neither entered in the index here nor owned by Made.
    for (const auto& controlOf : HelperControls())
        if (TControl* control = controlOf(helper)) return ElementOfControl(control);
    std::unique_ptr<TovBarHelperElement> element;
    // Runs from the last registered to the first, so a later maker takes precedence. One that
    // returns null passes the helper on.
    for (auto maker = Makers().rbegin(); maker != Makers().rend() && !element; ++maker)
        element = (*maker)(helper);
    if (!element) element = std::make_unique<TovBarHelperElement>(helper);
    TovBarHelperElement* made = element.get();
    Index()[helper] = made;
    Made()[helper] = std::move(element);
    return made;
}

void ovRegisterBarHelperElementMaker(TovBarHelperElementMaker AMaker) {
    Makers().push_back(std::move(AMaker));
}

void ovRegisterBarHelperControl(TovBarHelperControl AControlOf) {
    HelperControls().push_back(std::move(AControlOf));
}

// Enters an element owned elsewhere, replacing an earlier entry; Made is left alone. An element
// made for AHelper takes the entry out in its destructor.
void ovSetElementOfBarHelper(TovBarAccessibilityHelper* AHelper, TovBarHelperElement* AElement) {
    Index()[AHelper] = AElement;
}

void ovBarAccessibleElementsStart() {
    // Guards against a second call, which would add the sources and the idle step again.
    static bool started = false;
    if (started) return;
    started = true;
    SetKeyboardSelectionSource(SelectedByKeyboard);
    AddTopLevelSource(OpenMenusOnTheirOwn);
    AddIdleStep(LetGoOfGoneHelpers);
}

void ovBarAccessibleElementsEnd() {
    // Only the elements go. The sources stay added and the start flag stays set, and a live helper
    // asked about later gets a new element.
    Elements().LetGoOfAll();
}
