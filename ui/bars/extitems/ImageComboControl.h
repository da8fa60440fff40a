// The image combo's control: a string combo tall enough for the images of its entries.
#pragma once

#include "ui/bars/itemcontrols/ComboControls.h"

class TovBarImageComboControl : public TovBarComboControl {
public:
    using TovBarComboControl::TovBarComboControl;
    int GetHeight() const override;
    // The item's image list changed: the bar lays out its controls again.
    void ImagesChanged();
};

extern const TovBarItemControlClass ovBarImageComboControlClass;
