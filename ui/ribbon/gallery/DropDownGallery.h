// A ribbon popup menu that shows a gallery item on its own: its window is the gallery's drop-down window
// (the gallery in the first row, the component's links below). A gallery item may name one as its
// drop-down, whose links then stand below the gallery when it drops down. With a gallery item of another
// bar manager than the ribbon's it is an ordinary ribbon popup menu.
#pragma once

#include "ui/ribbon/appmenu/RibbonPopupMenus.h"

class TovCustomRibbonGalleryItem;

class TovRibbonDropDownGallery : public TovRibbonCustomPopupMenu {
public:
    explicit TovRibbonDropDownGallery(TComponent* AOwner);

    TovCustomRibbonGalleryItem* GalleryItem() const { return FGalleryItem; }
    // Not owned: forgotten when the item is freed.
    void SetGalleryItem(TovCustomRibbonGalleryItem* AValue);
    // A gallery item and a ribbon of the same bar manager.
    bool IsGalleryItemValid() const;
    TovBarSubMenuControl* CreateSubMenuControl() override;

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    TovCustomRibbonGalleryItem* FGalleryItem = nullptr;
};
