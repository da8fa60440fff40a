// The mouse side of a gallery control: which cell is hot, pressed or under the last press, which cell the
// keyboard moves from, and which cell's hint shows. Coordinates are the parent bar control's client ones.
#pragma once

#include "platform/vcl/ControlTypes.h"

class TovRibbonGalleryControl;
class TovRibbonGalleryGroupItem;

class TovRibbonGalleryController {
public:
    explicit TovRibbonGalleryController(TovRibbonGalleryControl* AOwner) : FOwner(AOwner) {}
    virtual ~TovRibbonGalleryController() = default;

    virtual void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y);
    virtual void MouseLeave();
    virtual void MouseMove(TShiftState AShift, int X, int Y);
    virtual void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y);

    TovRibbonGalleryControl* Owner() const { return FOwner; }
    // A changed hot item scrolls into view; a non-null one is where the keyboard goes on from.
    void SetHotItem(TovRibbonGalleryGroupItem* AItem);
    void SetKeyboardHotItem(TovRibbonGalleryGroupItem* AItem);
    // The keyboard-hot item while its group is shown, else null.
    TovRibbonGalleryGroupItem* GetKeyboardHotItem() const;
    void ClearKeyboardHotItem() { FKeyboardHotItem = nullptr; }
    TovRibbonGalleryGroupItem* MouseDownItem() const { return FMouseDownItem; }
    bool HotTracking() const { return FHotTracking; }
    void SetHotTracking(bool AValue) { FHotTracking = AValue; }
    bool LastMoveByKeyboard() const { return FKeyboard; }
    void SetLastMoveByKeyboard(bool AValue) { FKeyboard = AValue; }
    // A group item is going.
    void ForgetGroupItem(TovRibbonGalleryGroupItem* AItem);

    // Null for a disabled item.
    static TovRibbonGalleryGroupItem* GetEnabledItem(TovRibbonGalleryGroupItem* AItem);
    // The first enabled item of the first shown group that has one.
    TovRibbonGalleryGroupItem* GetFirstItem() const;
    // The last item of the last shown group with items.
    TovRibbonGalleryGroupItem* GetLastItem() const;

protected:
    void SetHintItem(TovRibbonGalleryGroupItem* AItem);
    TovRibbonGalleryGroupItem* ItemAt(int X, int Y) const;

private:
    TovRibbonGalleryControl* FOwner;
    bool FHotTracking = true;
    bool FKeyboard = false;
    TovRibbonGalleryGroupItem* FMouseDownItem = nullptr;
    TovRibbonGalleryGroupItem* FKeyboardHotItem = nullptr;
    TovRibbonGalleryGroupItem* FHintItem = nullptr;
};

// In menus: the same, and the filter band's hot state.
class TovRibbonOnSubmenuGalleryController : public TovRibbonGalleryController {
public:
    using TovRibbonGalleryController::TovRibbonGalleryController;
    void MouseDown(TMouseButton AButton, TShiftState AShift, int X, int Y) override;
    void MouseLeave() override;
    void MouseMove(TShiftState AShift, int X, int Y) override;
    void MouseUp(TMouseButton AButton, TShiftState AShift, int X, int Y) override;
    void UpdateFilterBandHotTrack();
};
