// The keyboard's view of a gallery control: on a ribbon group an expanded gallery drops down on Enter,
// Space, Up or Down, and its key tip stands over the drop-down button's column.
#pragma once

#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"

class TovRibbonGalleryControl;

class TovRibbonGalleryControlAccessibilityHelper : public TovBarSubItemControlAccessibilityHelper {
public:
    explicit TovRibbonGalleryControlAccessibilityHelper(TovRibbonGalleryControl* AControl);
    TovRibbonGalleryControl* GalleryControl() const;
    bool AcceptsNavigationKey(WORD AKey) override;
    bool TryNavigationKey(WORD& AKey, TShiftState AShift) override;
    void GetKeyTipInfo(TovBarKeyTipInfo& AInfo) override;
    bool ShowDropDownWindow() override;

private:
    // Expanded on a toolbar: the keys that drop it down.
    bool IsDropDownNavigationKey(WORD AKey) const;
};

// The helper is made for every gallery control while the gallery unit runs.
void ovRegisterGalleryAccessibility();
void ovUnregisterGalleryAccessibility();
