// The mouse side of a gallery control: which cell is hot, pressed or under the last press, which cell the
// keyboard moves from, and which cell's hint shows. Coordinates are the parent bar control's client ones.
#pragma once

#include "platform/vcl/ControlTypes.h"

class TovBarItemLink;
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

    // ---- Keyboard
    // Directions: left 0, up 1, right 2, down 3. The result becomes hot (nothing leaves no hot item).
    void Navigate(int ADirection);
    // The next enabled item from AItem in a direction, walking past disabled ones; null when the walk
    // leaves the groups (the bar's links take the selection) or nothing enabled is in reach.
    TovRibbonGalleryGroupItem* NavigateFrom(TovRibbonGalleryGroupItem* AItem, int ADirection);
    // Tab and Shift+Tab: item by item through the shown groups, then on to the bar's links.
    void TabNavigate(bool ABackward);
    void PageDown();
    void PageUp();
    void Home();
    void End();
    // Entering by keyboard: 0 the selected item or the first, 1 the last, 2 the first.
    void SelectItemOnFocus(int AKind);
    // Set when a walk left the groups and handed the selection to a link of the bar.
    bool LeftTheGroups() const { return FLeftTheGroups; }

protected:
    void SetHintItem(TovRibbonGalleryGroupItem* AItem);
    // One step on the grid (disabled items included); null past the groups.
    TovRibbonGalleryGroupItem* Step(TovRibbonGalleryGroupItem* AItem, int ADirection);
    // The first row (forward) or last row (backward) item of the groups from AGroupIndex on whose column
    // meets the span.
    TovRibbonGalleryGroupItem* FindItemInGroup(int AGroupIndex, int ASpanLeft, int ASpanRight, bool AForward);
    // The bar's first or last selectable link other than the gallery's own; null when none.
    TovBarItemLink* BarLink(bool AFirst) const;
    void SelectBarLink(TovBarItemLink* ALink);
    TovRibbonGalleryGroupItem* ItemAt(int X, int Y) const;

private:
    TovRibbonGalleryControl* FOwner;
    bool FHotTracking = true;
    bool FKeyboard = false;
    TovRibbonGalleryGroupItem* FMouseDownItem = nullptr;
    TovRibbonGalleryGroupItem* FKeyboardHotItem = nullptr;
    TovRibbonGalleryGroupItem* FHintItem = nullptr;
    bool FLeftTheGroups = false;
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
