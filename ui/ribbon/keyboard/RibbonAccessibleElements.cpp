/*
 * Gives a screen reader its view of the ribbon: small elements that read name, role, states and
 * children from the bars' accessibility helpers at each call and keep almost nothing themselves.
 * ovRibbonAccessibleElementsStart registers the callbacks that make the ribbon's own element from
 * its control and the others from the dynamic type of their helper, through
 * MakeRibbonHelperElement. Actions on tabs and on the application button are posted, so they run
 * after the call has returned and must first check that the ribbon still exists. The application
 * button and its menu find each other through the active bar control and the list of ribbons,
 * which makes the menu a child just while it shows.
 */
#include "ui/ribbon/keyboard/RibbonAccessibleElements.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/accessibility/AccessibleEvents.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/vcl/accessibility/PostedAction.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/navigation/BarAccessibleElements.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"
#include "ui/ribbon/appmenu/ApplicationMenu.h"
#include "ui/ribbon/appmenu/ApplicationMenuAccessibility.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"
#include "ui/ribbon/appmenu/ExtraPaneListItem.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonBarAccessibilityHelpers.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/ribbon/RibbonUnitServices.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

using namespace olva::a11y;

namespace {

// The fixed name stands in for a missing ribbon, a missing button and a text that is empty once
// its accelerator is removed, so neither the button nor its menu is left nameless.
std::string ApplicationButtonName(TovCustomRibbon* ARibbon) {
    TovRibbonApplicationButton* button = ARibbon ? ARibbon->ApplicationButton() : nullptr;
    const std::string text = button ? WithoutAccelerator(button->Text()) : std::string();
    return text.empty() ? "Application Menu" : text;
}

// The ribbon: the element of its control, whose children are its helper's (the row of tabs, the tab row's
// buttons, the application button, the quick access toolbar).
class TRibbonElement : public TovBarHelperElement {
public:
    // This element is made from the control and not by MakeRibbonHelperElement, so it has to enter
    // itself as the element of the ribbon's helper; a lookup that starts at the helper then
    // arrives here too.
    explicit TRibbonElement(TovCustomRibbon* ARibbon)
        : TovBarHelperElement(ovRibbonAccessibilityHelper(ARibbon)), FRibbon(ARibbon) {
        ovSetElementOfBarHelper(Helper(), this);
    }
    TRole Role() override { return TRole::Panel; }
    std::string Name() override { return "Ribbon"; }
    // The panel is a container, so the two states that would offer it as a target are masked out
    // of what the base reports.
    TStates States() override { return TovBarHelperElement::States() & ~(stFocusable | stSelectable); }
    // The parent comes from the window tree, not from the helper; a ribbon without a parent
    // control hangs directly under the application's element.
    TAccessibleElement* Parent() override {
        TWinControl* parent = FRibbon->Parent();
        return parent ? ElementOfControl(parent) : ApplicationElement();
    }
    IAccessibleActions* Actions() override { return nullptr; }

private:
    // Not owned. Parent() reads it unchecked, so the ribbon has to be alive when the parent is
    // asked for.
    TovCustomRibbon* FRibbon;
};

// Both selection methods go through the child elements, so the rule for which tab is the active
// one stays in TRibbonTabElement.
class TRibbonTabsElement : public TovBarHelperElement, public IAccessibleSelection {
public:
    using TovBarHelperElement::TovBarHelperElement;
    TRole Role() override { return TRole::PageTabList; }
    std::string Name() override { return "Ribbon Tabs"; }
    IAccessibleActions* Actions() override { return nullptr; }
    IAccessibleSelection* Selection() override { return this; }
    bool IsChildSelected(int AIndex) override {
        TAccessibleElement* tab = Child(AIndex);
        return tab && (tab->States() & stSelected);
    }
    // True means that the tab accepted its action 0, which posts the change; the ribbon's active
    // tab may still be the old one when this returns.
    bool SelectChild(int AIndex) override {
        TAccessibleElement* tab = Child(AIndex);
        IAccessibleActions* actions = tab ? tab->Actions() : nullptr;
        return actions && actions->DoAction(0);
    }
};

class TRibbonTabElement : public TovBarHelperElement {
public:
    using TovBarHelperElement::TovBarHelperElement;
    // The cast holds because MakeRibbonHelperElement creates this class for tab helpers alone. The
    // result can be null, and the methods below test it.
    TovRibbonTab* Tab() { return static_cast<TovRibbonTabAccessibilityHelper*>(Helper())->Tab(); }
    TRole Role() override { return TRole::PageTab; }
    std::string Name() override { return Tab() ? WithoutAccelerator(Tab()->Caption()) : std::string(); }
    TStates States() override {
        // Whatever the base says about selection is dropped and decided anew: a tab is selected
        // when it is its ribbon's active tab, wherever the keyboard's selection stands.
        TStates states = TovBarHelperElement::States() & ~stSelected;
        TovRibbonTab* tab = Tab();
        if (tab && tab->Ribbon() && tab->Ribbon()->ActiveTab() == tab) states |= stSelected;
        return states;
    }
    std::string ActionName(int) override { return "select"; }
    // Selected as a click on it selects it (the key tip would also hand the keys to its groups).
    bool DoAction(int AIndex) override {
        TovRibbonTab* tab = Tab();
        if (AIndex != 0 || !tab || !tab->Ribbon()) return false;
        // The raw pointers may be stale by the time this runs. The weak link vouches for the
        // ribbon, and the loop looks for the tab among the ribbon's present tabs by comparing
        // addresses, so a tab removed meanwhile is neither read nor activated.
        return PostAction([ribbon = TWeakLink<TControl>(tab->Ribbon()), r = tab->Ribbon(), tab] {
            if (!ribbon) return;
            for (int i = 0; i < r->Tabs()->Count(); ++i)
                if (r->Tabs()->Items(i) == tab) r->SetActiveTab(tab);
        });
    }
};

class TRibbonGroupElement : public TovBarHelperElement {
public:
    using TovBarHelperElement::TovBarHelperElement;
    // Returns the helper, not the group; the bar control is one Group() further and the ribbon
    // group with the caption one more, as Name() walks them.
    TovRibbonGroupBarControlAccessibilityHelper* Group() {
        return static_cast<TovRibbonGroupBarControlAccessibilityHelper*>(Helper());
    }
    // A group too narrow for its items is one button that opens them.
    TRole Role() override {
        // Asked afresh at each call, so a group that collapses or expands with the ribbon's width
        // changes role at once. States() and Actions() follow this answer and so cannot disagree
        // with it.
        return Alive() && Group()->IsCollapsedGroup() ? TRole::PushButton : TRole::Grouping;
    }
    std::string Name() override {
        TovRibbonGroupBarControl* group = Alive() ? Group()->Group() : nullptr;
        return group && group->Group() ? WithoutAccelerator(group->Group()->Caption()) : std::string();
    }
    TStates States() override {
        TStates states = TovBarHelperElement::States();
        if (Role() == TRole::PushButton) states |= stHasPopup;
        return states;
    }
    // An expanded group offers no action of its own; its items do the work.
    IAccessibleActions* Actions() override { return Role() == TRole::PushButton ? this : nullptr; }
};

// The ribbon whose application button opens the menu.
TovCustomRibbon* RibbonOfApplicationMenu(TovBarApplicationMenuControl* AMenu) {
    // Both sides are compared as components because the button holds its menu under another type.
    // A null menu or one that no ribbon's button opens gives null.
    for (TovCustomRibbon* ribbon : GetRibbonList())
        if (ribbon->ApplicationButton() && AMenu &&
            ribbon->ApplicationButton()->Menu() == static_cast<TComponent*>(AMenu->Menu()))
            return ribbon;
    return nullptr;
}

// The application menu the ribbon's button opened, while it shows.
TovBarApplicationMenuControl* ShownApplicationMenu(TovCustomRibbon* ARibbon) {
    // The active bar control may be a submenu opened from the application menu, so the search
    // climbs to the outermost parent before it tests the type. With no active bar the cast yields
    // null and so does the result.
    TCustomovBarControl* bar = ovBarActiveBarControl();
    while (bar && bar->ParentBarControl())
        bar = bar->ParentBarControl();
    auto* menu = dynamic_cast<TovBarApplicationMenuControl*>(bar);
    return menu && ARibbon && menu->IsVisible() && RibbonOfApplicationMenu(menu) == ARibbon ? menu : nullptr;
}

class TApplicationButtonElement : public TovBarHelperElement {
public:
    using TovBarHelperElement::TovBarHelperElement;
    TovCustomRibbon* Ribbon() {
        return static_cast<TovRibbonApplicationButtonAccessibilityHelper*>(Helper())->Ribbon();
    }
    TRole Role() override { return TRole::PushButton; }
    std::string Name() override { return ApplicationButtonName(Ribbon()); }
    TStates States() override {
        // Expandable at all times, expanded while the menu found for this ribbon is visible; the
        // same test decides whether ChildElements() has a child.
        TStates states = TovBarHelperElement::States() | stHasPopup | stExpandable;
        return ShownApplicationMenu(Ribbon()) ? states | stExpanded : states;
    }
    // Opens the menu with its first item selected, as Enter does.
    bool DoAction(int AIndex) override {
        if (AIndex != 0 || !Ribbon()) return false;
        // Posted for later like a tab's selection: r is used after the weak link has shown that
        // the ribbon still exists.
        return PostAction([ribbon = TWeakLink<TControl>(Ribbon()), r = Ribbon()] {
            if (ribbon) ovRibbonOpenApplicationMenuByKeyboard(r, rmrSelectFirstItem);
        });
    }

protected:
    // With the menu closed the button has no children; the menu's element comes from the menu's
    // own helper, so it is the same one that is found from the menu's side.
    std::vector<TAccessibleElement*> ChildElements() override {
        TovBarApplicationMenuControl* menu = Alive() ? ShownApplicationMenu(Ribbon()) : nullptr;
        if (!menu) return {};
        return {ovElementOfBarHelper(ovBarControlHelper(menu))};
    }
};

class TApplicationMenuElement : public TovBarHelperElement {
public:
    using TovBarHelperElement::TovBarHelperElement;
    TovCustomRibbon* Ribbon() {
        return RibbonOfApplicationMenu(
            static_cast<TovBarApplicationMenuControlAccessibilityHelper*>(Helper())->ApplicationMenu());
    }
    std::string Name() override { return ApplicationButtonName(Ribbon()); }
    // The child of the button that opens it.
    TAccessibleElement* Parent() override {
        // Mirrors ChildElements() of the button, so that walking up and down gives the same tree.
        // A menu that belongs to no ribbon's button keeps the parent the base gives it.
        TovCustomRibbon* ribbon = Alive() ? Ribbon() : nullptr;
        if (!ribbon) return TovBarHelperElement::Parent();
        return ovElementOfBarHelper(ovRibbonApplicationButtonHelper(ribbon->ApplicationButton()));
    }
};

class TQuickAccessElement : public TovBarHelperElement {
public:
    using TovBarHelperElement::TovBarHelperElement;
    std::string Name() override { return "Quick Access Toolbar"; }
};

// The application menu's pane header ("Recent Files"): the title over its documents. Its link only
// carries the entries' clicks; nothing is pressed or chosen there.
class TExtraPaneHeaderElement : public TovBarHelperElement {
public:
    using TovBarHelperElement::TovBarHelperElement;
    TRole Role() override { return TRole::Heading; }
    TStates States() override {
        return TovBarHelperElement::States() & ~(stFocusable | stFocused | stSelectable | stSelected);
    }
    IAccessibleActions* Actions() override { return nullptr; }
};

// The header has an ordinary link helper, so its helper type does not tell it apart; the item
// behind the link does. A null helper gives false.
bool IsExtraPaneHeader(TovBarAccessibilityHelper* AHelper) {
    auto* link = dynamic_cast<TovBarItemLinkAccessibilityHelper*>(AHelper);
    return link && dynamic_cast<TovBarExtraPaneListItem*>(link->GetItem());
}

// Chooses the element class by the helper's dynamic type. The quick access toolbar is recognised
// by its control, since the helper type tested there is the general one for bar controls. Null
// means that none of the ribbon's classes fits this helper.
std::unique_ptr<TovBarHelperElement> MakeRibbonHelperElement(TovBarAccessibilityHelper* AHelper) {
    if (IsExtraPaneHeader(AHelper)) return std::make_unique<TExtraPaneHeaderElement>(AHelper);
    if (dynamic_cast<TovRibbonTabCollectionAccessibilityHelper*>(AHelper))
        return std::make_unique<TRibbonTabsElement>(AHelper);
    if (dynamic_cast<TovRibbonTabAccessibilityHelper*>(AHelper))
        return std::make_unique<TRibbonTabElement>(AHelper);
    if (dynamic_cast<TovRibbonGroupBarControlAccessibilityHelper*>(AHelper))
        return std::make_unique<TRibbonGroupElement>(AHelper);
    if (dynamic_cast<TovRibbonApplicationButtonAccessibilityHelper*>(AHelper))
        return std::make_unique<TApplicationButtonElement>(AHelper);
    if (dynamic_cast<TovBarApplicationMenuControlAccessibilityHelper*>(AHelper))
        return std::make_unique<TApplicationMenuElement>(AHelper);
    if (auto* bar = dynamic_cast<TCustomovBarControlAccessibilityHelper*>(AHelper);
        bar && dynamic_cast<TovRibbonQuickAccessBarControl*>(bar->BarControl()))
        return std::make_unique<TQuickAccessElement>(AHelper);
    return nullptr;
}

} // namespace

// The flag makes later calls return at once, so nothing is registered twice. The bars' elements
// are started first because the ribbon's classes build on them.
void ovRibbonAccessibleElementsStart() {
    static bool started = false;
    if (started) return;
    started = true;
    ovBarAccessibleElementsStart();
    // Asked about any control, so it answers null for those that are not ribbons.
    RegisterElementMaker([](TControl* AControl) -> std::unique_ptr<TAccessibleElement> {
        auto* ribbon = dynamic_cast<TovCustomRibbon*>(AControl);
        return ribbon ? std::make_unique<TRibbonElement>(ribbon) : nullptr;
    });
    // The way back from helper to control, needed because the ribbon's element belongs to its
    // control and is not made by MakeRibbonHelperElement.
    ovRegisterBarHelperControl([](TovBarAccessibilityHelper* AHelper) -> TControl* {
        auto* ribbon = dynamic_cast<TovRibbonAccessibilityHelper*>(AHelper);
        return ribbon ? ribbon->Ribbon() : nullptr;
    });
    ovRegisterBarHelperElementMaker(MakeRibbonHelperElement);
}
