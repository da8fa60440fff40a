/*
 * Gives the application menu's window, its extra pane and the pane's dock their helpers for
 * keyboard navigation and key tips. Registered factories recognise a control by its type and make
 * the matching helper. The menu's helper lists items, buttons and the dock as children, and the
 * dock's helper gathers the key tips of the pane's entries. Tips on buttons are placed by the
 * menu's helper, tips on entries by the pane's. IsOwnerAlive is asked before the menu or dock is
 * reached, because a helper can still be called when its control is gone.
 */
#include "ui/ribbon/appmenu/ApplicationMenuAccessibility.h"

#include "platform/rtl/StrUtils.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"
#include "ui/ribbon/appmenu/ExtraPaneControls.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"

#include <algorithm>

namespace {

// -1 stands for not registered. The three ids are set and cleared together, so the first one is
// tested for all of them.
int HelperFactoryId = -1;
int DockHelperFactoryId = -1;
int PaneHelperFactoryId = -1;

// Where an entry's name begins when its control cannot tell: this far in from the row's left end.
constexpr int EntryKeyTipIndent = 4;

} // namespace

TovBarApplicationMenuControlAccessibilityHelper::TovBarApplicationMenuControlAccessibilityHelper(
    TovBarApplicationMenuControl* AMenu)
    : TovBarSubMenuControlAccessibilityHelper(AMenu) {}

TovBarApplicationMenuControl* TovBarApplicationMenuControlAccessibilityHelper::ApplicationMenu() const {
    // The cast holds because the constructor accepts no other kind of menu.
    return static_cast<TovBarApplicationMenuControl*>(Menu());
}

bool TovBarApplicationMenuControlAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState AShift) {
    // With the window gone the key is reported as consumed, the same answer as for a navigation
    // key.
    if (!IsOwnerAlive()) return true;
    switch (AKey) {
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT:
    case VK_TAB:
        // The menu consumes them, whether or not something moved.
        ApplicationMenu()->NavigateKey(AKey, AShift);
        return true;
    default:
        return TovBarSubMenuControlAccessibilityHelper::TryNavigationKey(AKey, AShift);
    }
}

// Built anew on each call, in the order items, shown buttons, dock. The three methods below all
// use it, so their indices agree as long as the menu does not change between calls. Five items,
// two shown buttons and a dock give indices 0 to 4, 5 to 6 and 7, and a count of 8.
std::vector<TovBarAccessibilityHelper*> TovBarApplicationMenuControlAccessibilityHelper::Children() {
    std::vector<TovBarAccessibilityHelper*> children;
    if (!IsOwnerAlive()) return children;
    for (TovBarItemControl* control : ItemControls())
        children.push_back(ovBarItemControlHelper(control));
    TovBarApplicationMenuControl* menu = ApplicationMenu();
    if (TovBarItemLinks* buttons = menu->ButtonLinks())
        for (int i = 0; i < buttons->VisibleItemCount(); ++i)
            // A button that did not fit in the row is not shown.
            if (TovBarItemLink* link = buttons->VisibleItems(i);
                link->Control() != nullptr && !uiIsRectEmpty(link->ItemRect))
                children.push_back(ovBarItemControlHelper(link->Control()));
    // A menu without a pane dock simply has one child fewer.
    if (TovBarExtraPaneDockControl* dock = menu->ExtraPaneDockControl())
        children.push_back(ovDockControlHelper(dock));
    return children;
}

TuiAccessibilityHelper* TovBarApplicationMenuControlAccessibilityHelper::ChildHelperAt(int AIndex) {
    const auto children = Children();
    // An index outside the list answers null, so callers have to check the result.
    return AIndex >= 0 && AIndex < static_cast<int>(children.size()) ? children[AIndex] : nullptr;
}

int TovBarApplicationMenuControlAccessibilityHelper::GetChildCount() {
    return static_cast<int>(Children().size());
}

int TovBarApplicationMenuControlAccessibilityHelper::IndexOfChildHelper(TuiAccessibilityHelper* AHelper) {
    const auto children = Children();
    // Helpers are matched by address; one that is not in the current list, such as that of a
    // button without room, gives -1.
    const auto it = std::find(children.begin(), children.end(), AHelper);
    return it == children.end() ? -1 : static_cast<int>(it - children.begin());
}

void TovBarApplicationMenuControlAccessibilityHelper::GetItemKeyTipPosition(
    TovBarAccessibilityHelper* AItemHelper, TovBarKeyTipInfo& AInfo) {
    auto* item = dynamic_cast<TovBarItemControlAccessibilityHelper*>(AItemHelper);
    TovBarItemLinks* buttons = IsOwnerAlive() ? ApplicationMenu()->ButtonLinks() : nullptr;
    // Just the links of the button row are placed here. Ordinary items, helpers of another kind
    // and a menu that is gone or has no buttons take the base class's placement.
    if (item == nullptr || item->Control() == nullptr || buttons == nullptr ||
        buttons->IndexOf(item->Control()->ItemLink()) < 0) {
        TovBarSubMenuControlAccessibilityHelper::GetItemKeyTipPosition(AItemHelper, AInfo);
        return;
    }
    const TRect R = AItemHelper->ScreenBounds();
    // Over the button's glyph at its left end, on its middle line, inside it, as the items' tips stand on
    // their glyphs: on the button's centre a tip hid its caption ("Options...", "Exit"), and hung below
    // the middle line it reached past the button's bottom edge and out of the menu.
    AInfo.BasePoint = POINT{R.left + 2, uiGetRangeCenter(R.top, R.bottom)};
    AInfo.HorzAlign = 1;
    AInfo.VertAlign = 2;
}

TovBarAccessibilityHelper* TovBarApplicationMenuControlAccessibilityHelper::KeyTipParent() {
    return IsOwnerAlive() ? ApplicationMenu()->KeyTipOwnerHelper() : nullptr;
}

// ---- The pane's dock

TovBarExtraPaneDockControlAccessibilityHelper::TovBarExtraPaneDockControlAccessibilityHelper(
    TovBarExtraPaneDockControl* ADock)
    : TovDockControlAccessibilityHelper(ADock), FPaneDock(ADock) {}

TuiAccessibilityHelper* TovBarExtraPaneDockControlAccessibilityHelper::GetParent() {
    // The counterpart of the menu helper's Children, which lists this dock: walking up from the
    // dock leads back to the same menu.
    return IsOwnerAlive() ? ovBarControlHelper(FPaneDock->Menu()) : nullptr;
}

void TovBarExtraPaneDockControlAccessibilityHelper::GetChildrenKeyTipData(TovBarKeyTipDataList& AList) {
    if (!IsOwnerAlive()) return;
    // The dock adds no tip of its own and goes directly to the pane's entries. Without a pane the
    // list is left as it was.
    TovBarExtraPaneControl* pane = FPaneDock->Menu()->ExtraPaneControl();
    if (pane == nullptr) return;
    // The entries that got a row, top to bottom: their tips are their numbers.
    for (TovBarItemControl* control : pane->EntryControls())
        if (TovBarAccessibilityHelper* entry = ovBarItemControlHelper(control)) entry->GetKeyTipData(AList);
}

// ---- The pane's toolbar

TovBarExtraPaneControlAccessibilityHelper::TovBarExtraPaneControlAccessibilityHelper(
    TovBarExtraPaneControl* APane)
    : TovBarControlAccessibilityHelper(APane) {}

void TovBarExtraPaneControlAccessibilityHelper::GetItemKeyTipPosition(TovBarAccessibilityHelper* AItemHelper,
                                                                      TovBarKeyTipInfo& AInfo) {
    const TRect R = AItemHelper->ScreenBounds();
    // The fixed indent is a fallback, replaced by the measured offset when the helper still has
    // its entry control and the pane is alive.
    int nameLeft = R.left + EntryKeyTipIndent;
    if (auto* entry = dynamic_cast<TovBarItemControlAccessibilityHelper*>(AItemHelper);
        entry != nullptr && entry->Control() != nullptr && IsOwnerAlive())
        nameLeft = R.left + NameOffset(entry->Control());
    // The tip ends where the name begins: it covers the number it stands for and leaves the name to read.
    const int width = ovKeyTipWindowSize(UpperCase(AInfo.KeyTip)).cx;
    // With the row's left at 100, a name offset of 30 and a tip 18 wide, the tip starts at 112 and
    // ends at 130, where the name begins. A tip 40 wide would start at 90, so it is held at the
    // row's left edge and covers part of the name.
    AInfo.BasePoint = POINT{std::max(nameLeft - width, R.left), uiGetRangeCenter(R.top, R.bottom)};
    AInfo.HorzAlign = 1;
    AInfo.VertAlign = 2;
}

// The distance from the entry's left edge to its name, in three steps: find the caption's
// rectangle, measure the number before the name, add the two. With bounds at 10, the caption at 34
// and a number measuring 12, the result is 36.
int TovBarExtraPaneControlAccessibilityHelper::NameOffset(TovBarItemControl* AEntry) {
    const TRect bounds = AEntry->GetBoundsRect();
    // Where the painter writes the caption: its text part, after the glyph.
    TRect text = AEntry->Parts().empty() ? bounds : AEntry->Parts().front();
    int placement = ovCaptionLeft;
    // The painter adjusts the rectangle to the place where it writes the caption. If the painter,
    // the draw parameters or the view info is absent, the first part, or the whole bounds, is used
    // as it is.
    if (TovBarPainter* painter = AEntry->GetPainter();
        painter != nullptr && AEntry->DrawParams() != nullptr && AEntry->ViewInfo() != nullptr)
        painter->CalcButtonTextRect(AEntry->DrawParams(), AEntry->ViewInfo()->ImageBounds, placement, text);
    // The caption reads "<number> <name>": the name begins after the number and its blank.
    const std::string caption = RemoveAccelChars(AEntry->GetCaption());
    // The first blank ends the number, so in "12 Annual report" the prefix measured is "12 " with
    // its blank. A caption without a blank has no prefix and the offset is that of the caption
    // itself.
    const std::size_t blank = caption.find(' ');
    const int prefix = blank == std::string::npos
                           ? 0
                           : uiMeasureTextWidth(BarControl()->GetFont(), caption.substr(0, blank + 1));
    return text.left - bounds.left + prefix;
}

void ovRegisterApplicationMenuHelpers() {
    // Makes a repeated call harmless; a second set of factories would overwrite the ids needed to
    // remove the first.
    if (HelperFactoryId >= 0) return;
    HelperFactoryId =
        ovRegisterBarControlHelperFactory([](TCustomovBarControl* AControl) -> TovBarAccessibilityHelper* {
            // dynamic_cast also accepts windows derived from this class, so a menu that overrides
            // NewMenuControl gets this helper too. Null says the control is of another kind.
            if (auto* menu = dynamic_cast<TovBarApplicationMenuControl*>(AControl))
                return new TovBarApplicationMenuControlAccessibilityHelper(menu);
            return nullptr;
        });
    PaneHelperFactoryId =
        ovRegisterBarControlHelperFactory([](TCustomovBarControl* AControl) -> TovBarAccessibilityHelper* {
            if (auto* pane = dynamic_cast<TovBarExtraPaneControl*>(AControl))
                return new TovBarExtraPaneControlAccessibilityHelper(pane);
            return nullptr;
        });
    // Docks have a registry of their own, so this id must go back to the dock function and not to
    // the one for bar controls.
    DockHelperFactoryId =
        ovRegisterDockControlHelperFactory([](TovDockControl* ADock) -> TovBarAccessibilityHelper* {
            if (auto* dock = dynamic_cast<TovBarExtraPaneDockControl*>(ADock))
                return new TovBarExtraPaneDockControlAccessibilityHelper(dock);
            return nullptr;
        });
}

void ovUnregisterApplicationMenuHelpers() {
    if (HelperFactoryId < 0) return;
    ovUnregisterBarControlHelperFactory(HelperFactoryId);
    ovUnregisterDockControlHelperFactory(DockHelperFactoryId);
    ovUnregisterBarControlHelperFactory(PaneHelperFactoryId);
    // Clearing the ids lets a later registration run again and makes a second removal do nothing.
    HelperFactoryId = -1;
    DockHelperFactoryId = -1;
    PaneHelperFactoryId = -1;
}
