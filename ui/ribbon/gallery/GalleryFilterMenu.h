// The filter menu a gallery's filter band opens: a checked entry per category (one active at a time, and
// "Clear filter"), or a checked entry per group with "Show all groups" and "Hide all groups". Group entries
// leave the menu open, so that several groups can be toggled in a row. The entries act on the gallery item
// and find the gallery control anew each time: a toggle may rebuild the window that shows the gallery.
#pragma once

#include "ui/bars/controls/InternalSubMenuControl.h"

class TovCustomRibbonGalleryItem;
class TovRibbonGalleryControl;

class TovRibbonGalleryFilterMenuControl : public TovBarInternalSubMenuControl {
public:
    TovRibbonGalleryFilterMenuControl(TovBarManager* AManager, TovRibbonGalleryControl* AGalleryControl);
    ~TovRibbonGalleryFilterMenuControl() override;

    TovCustomRibbonGalleryItem* GalleryItem() const;
    // The gallery control that opened the menu, or another live one of the same gallery in a menu; null
    // when none is left.
    TovRibbonGalleryControl* FindGalleryControl() const;
    // Opened by this control, or by one already gone.
    bool OpenedBy(const TovBarItemControl* AControl) const {
        return !FGalleryControl || FGalleryControl.Get() == AControl;
    }
    // The entries, for the gallery's categories or groups; OnInitFilterMenu has the last word.
    void BuildEntries();
    void EntryClick(TObject* ASender);
    void MouseDownOnOwnerControl(HWND AWnd, UINT AMsg, const TPoint& AScreenPoint) override;
    TovBarBehaviorOptions GetBehaviorOptions() const override;
    // Closes this menu alone; the band's hot state follows.
    void Close();

protected:
    // Closing never takes the menu that shows the gallery with it.
    void DoCloseUp() override;

private:
    void CategoryClick(int ATag);
    void GroupClick(TObject* ASender, int ATag);

    TWeakLink<TComponent> FGalleryItem;
    TWeakLink<TovBarItemControl> FGalleryControl;
};

// Opens the filter menu of a gallery control in a menu below its band; one filter menu is open at a time.
TovRibbonGalleryFilterMenuControl* ovShowGalleryFilterMenu(TovRibbonGalleryControl* AControl);
// The open filter menu, or null.
TovRibbonGalleryFilterMenuControl* ovOpenGalleryFilterMenu();
// A press on the band that closed the menu must not open it again.
bool ovTakeIgnoreNextBandPress();
void ovFreeGalleryFilterMenu();
// A gallery control goes: its filter menu, open or kept closed, goes with it (the menu asks the control's
// bar manager, which may go next).
void ovGalleryControlGoes(TovRibbonGalleryControl* AControl);
