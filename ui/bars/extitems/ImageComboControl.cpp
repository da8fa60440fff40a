/*
 * Raises the base combo's height to fit the item's images and has the bar rebuilt when they
 * change.
 */
#include "ui/bars/extitems/ImageComboControl.h"

#include "platform/vcl/ImageList.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/extitems/BarImageCombo.h"

#include <algorithm>

const TovBarItemControlClass ovBarImageComboControlClass{"TovBarImageComboControl",
                                                         &ovMakeItemControl<TovBarImageComboControl>};

int TovBarImageComboControl::GetHeight() const {
    const int height = TovBarComboControl::GetHeight();
    auto* combo = dynamic_cast<TovBarImageCombo*>(Item());
    TCustomovBarControl* bar = ParentBar();
    if (combo == nullptr || combo->Images() == nullptr || (bar != nullptr && bar->IsTextRotated()))
        return height;
    // Six pixels go on top of the image height: 16-pixel images ask for 22, so a base height of 21
    // becomes 22.
    return std::max(height, combo->Images()->Height() + 6);
}

void TovBarImageComboControl::ImagesChanged() {
    if (TCustomovBarControl* bar = ParentBar()) bar->Rebuild();
}
