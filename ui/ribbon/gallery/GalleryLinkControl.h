// What a gallery item asks of the control that shows one of its links, beyond what every item control
// does: drop its laid-out groups, repaint its filter band, and forget a group item that is going.
#pragma once

class TovRibbonGalleryGroupItem;

class IovRibbonGalleryLinkControl {
public:
    virtual ~IovRibbonGalleryLinkControl() = default;
    // The view info drops its laid-out groups (the next paint lays them out again).
    virtual void ResetLayout() = 0;
    // In a menu with a visible filter band: the band is painted again.
    virtual void RepaintFilterBand() = 0;
    // The item is being destroyed: it is no longer hot, pressed or anything else the control keeps.
    virtual void ForgetGroupItem(TovRibbonGalleryGroupItem* AItem) = 0;
};
