/*
 * Gives a gallery control its keyboard behaviour by deriving from the sub-item helper and stepping
 * in only for an expanded gallery on a toolbar; in other states the inherited answers stand. The
 * navigation keys and a request to show the window both end in the control's DropDown. Helpers
 * come from a factory handed to the helper registry, and its id, kept in one static variable,
 * pairs the register call with the unregister call.
 */
#include "ui/ribbon/gallery/GalleryAccessibility.h"

#include "platform/win/WinKeys.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarKeyTips.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryControlViewInfo.h"

namespace {

// Id of the registered factory. 0 means none is registered, so a repeated register or unregister
// call returns at once.
int& FactoryId() {
    static int id = 0;
    return id;
}

} // namespace

TovRibbonGalleryControlAccessibilityHelper::TovRibbonGalleryControlAccessibilityHelper(
    TovRibbonGalleryControl* AControl)
    : TovBarSubItemControlAccessibilityHelper(AControl) {}

TovRibbonGalleryControl* TovRibbonGalleryControlAccessibilityHelper::GalleryControl() const {
    return static_cast<TovRibbonGalleryControl*>(Control());
}

// Accepting and handling a key share this test, so a key accepted for the drop-down is also the
// one that opens it.
bool TovRibbonGalleryControlAccessibilityHelper::IsDropDownNavigationKey(WORD AKey) const {
    TovRibbonGalleryControl* control = GalleryControl();
    return control->IsOnToolbarBar() && !control->IsCollapsed() &&
           (AKey == VK_RETURN || AKey == VK_SPACE || AKey == VK_UP || AKey == VK_DOWN);
}

bool TovRibbonGalleryControlAccessibilityHelper::AcceptsNavigationKey(WORD AKey) {
    return IsDropDownNavigationKey(AKey) ||
           TovBarSubItemControlAccessibilityHelper::AcceptsNavigationKey(AKey);
}

bool TovRibbonGalleryControlAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState AShift) {
    if (IsDropDownNavigationKey(AKey)) {
        GalleryControl()->DropDown(false);
        return true;
    }
    return TovBarSubItemControlAccessibilityHelper::TryNavigationKey(AKey, AShift);
}

void TovRibbonGalleryControlAccessibilityHelper::GetKeyTipInfo(TovBarKeyTipInfo& AInfo) {
    TovBarSubItemControlAccessibilityHelper::GetKeyTipInfo(AInfo);
    TovRibbonGalleryControl* control = GalleryControl();
    TCustomovBarControl* bar = control->ParentBar();
    // For a menu gallery or a collapsed one the inherited tip position, already filled in above,
    // is kept.
    if (!control->IsOnToolbarBar() || control->IsCollapsed() || bar == nullptr) return;
    // Over the drop-down button's column.
    const TRect strip = control->GalleryViewInfo()->GetScrollBarRect();
    // Only x is replaced; y stays as inherited. A strip from 200 to 216 gives client x 208, which
    // then becomes a screen coordinate.
    AInfo.BasePoint.x = bar->ClientToScreenPoint(TPoint{(strip.left + strip.right) / 2, strip.top}).x;
    AInfo.HorzAlign = 1;
}

bool TovRibbonGalleryControlAccessibilityHelper::ShowDropDownWindow() {
    GalleryControl()->DropDown(false);
    // DropDown returns nothing and may leave the window closed, so the answer is read from the
    // state afterwards.
    return GalleryControl()->IsDroppedDown();
}

void ovRegisterGalleryAccessibility() {
    if (FactoryId() != 0) return;
    FactoryId() =
        ovRegisterItemControlHelperFactory([](TovBarItemControl* AControl) -> TovBarAccessibilityHelper* {
            if (auto* gallery = dynamic_cast<TovRibbonGalleryControl*>(AControl))
                return new TovRibbonGalleryControlAccessibilityHelper(gallery);
            return nullptr;
        });
}

void ovUnregisterGalleryAccessibility() {
    if (FactoryId() == 0) return;
    ovUnregisterItemControlHelperFactory(FactoryId());
    // Back to 0, so that a later register call installs the factory again.
    FactoryId() = 0;
}
