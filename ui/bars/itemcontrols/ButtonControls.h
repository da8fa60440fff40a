// Item controls that act as buttons. The shared base covers anything pressable that may drop something
// down: arrow sizes, the delay before a drop-down opens or closes in a menu, drop-down keys, fading,
// and the big-glyph-over-text layout. The control for TovBarButton adds button styles, Down, the
// attached menu (split or whole-button), paint styles and the pushed-in look.
#pragma once

#include "ui/bars/BarItemControl.h"

class TovBarButton;

class TovBarButtonLikeControl : public TovBarItemControl {
public:
    using TovBarItemControl::TovBarItemControl;
    ~TovBarButtonLikeControl() override;

    // ---- Added operations
    // Width of the drop-down arrow part: the menu's arrow column in menus, else the painter's.
    virtual int GetArrowWidth() const;
    virtual bool CanBeActivated() const;
    // Opens the drop-down: the parent goes into its mouse-down state.
    virtual void DropDown(bool AByMouse);
    // The bar control that shows the drop-down's links (null while there is none).
    virtual TCustomovBarControl* GetSubMenuControl() const { return nullptr; }
    virtual bool KeepTextColorWhenSelected() const;
    virtual bool IsTextSelected() const;
    virtual void DoCloseUp(bool AHasSubMenu);
    virtual void DoDropDown(bool AByMouse) = 0;
    bool ShowAnimation() const { return FShowAnimation; }
    void SetShowAnimation(bool AValue) { FShowAnimation = AValue; }

    // ---- Overrides
    bool IsButtonLike() const override { return true; }
    bool FadingAllowed() override;
    void PrepareFadingImages(TuiBitmap32*& AHotImage, TuiBitmap32*& ANormalImage) override;
    bool IsFadingSelected() override;
    bool CanBeInButtonGroup() const override { return true; }
    void ControlActivate(bool AImmediately, bool AByMouse) override;
    void ControlInactivate(bool AImmediately) override;
    void ControlMouseUp(bool AByMouse) override;
    bool IsDropDownKey(WORD AKey) const override;
    std::unique_ptr<TovBarItemControlDrawParams> CreateDrawParams() override;
    void CalcDrawParams(bool AFull = true) override;
    void DoPaint(const TRect& R, TovBarItemPaintType APaintType) override;
    int GetLargeWidth() const override;
    int GetLargeHeight() const override;
    void KeyDown(WORD& AKey, TShiftState AShift) override;

    // The drop-down timers of menus (400 ms): the control waiting to open, the control waiting to close.
    static TovBarButtonLikeControl* PendingOpen();
    static TovBarButtonLikeControl* PendingClose();
    static constexpr unsigned DropDownDelay = 400;

protected:
    // Whether the control's drop-down is open now.
    bool IsMenuOpen() const;
    // Fading is possible now: a parent that allows it, a fader, and a painter that draws fades.
    bool FadingPossible();
    void CancelTimers();
    bool InToolbar() const;
    // A control that goes while its drop-down is open closes it (the derived destructors call it).
    void CloseSubMenuOnDestroy();

private:
    bool FShowAnimation = false;
};

class TovBarButtonControl : public TovBarButtonLikeControl {
public:
    using TovBarButtonLikeControl::TovBarButtonLikeControl;
    ~TovBarButtonControl() override;

    TovBarButton* ButtonItem() const;
    // Drop-down kind: 0 none; 1 any click opens it; 2 only the arrow part (part 1) opens it.
    virtual int GetDropDownKind() const;
    virtual TovBarPaintStyle GetPaintStyle() const;
    virtual void AdjustPaintStyle(TovBarPaintStyle& AStyle) const;
    // Shown pressed now: pressed by the mouse on part 0, pressed by a click, or open as a whole-button
    // drop-down.
    bool IsPressedNow() const;
    // False for a split button whose main part is greyed: only its drop-down part works.
    bool MainPartUsable() const;

    void PaintStyleChanged() override;
    void UpdateHotPartIndex(const TPoint& P) override;
    void ControlMouseDown(bool AByMouse) override;
    void ControlClick(bool AByMouse) override;
    void ControlMouseUp(bool AByMouse) override;
    bool IsSelected() const override;
    TovBarItemViewStructure GetViewStructure() const override;
    TovBarItemViewStructure GetDefaultViewStructure() const override;
    int GetPartCount() const override;
    void CalcDrawParams(bool AFull = true) override;
    void CalcParts() override;
    TCustomovBarControl* GetChildMenuControl() const override { return GetSubMenuControl(); }
    int GetHeight() const override;
    int GetWidth() const override;
    int GetSmallHeight() const override;
    bool CloseMenusOnClick() const override;
    bool IsDropDown() const override { return GetDropDownKind() != 0; }
    // A split button's own part runs on the release like any button; only its arrow opens on the press.
    bool OpensOnPress() const override;
    bool NeedsMouseCapture() const override;
    bool IsDroppedDown() const override;
    void SetDroppedDown(bool AValue) override { FDroppedDown = AValue; }
    void DropDown(bool AByMouse) override;
    TCustomovBarControl* GetSubMenuControl() const override;
    bool KeepTextColorWhenSelected() const override;
    bool IsTextSelected() const override;
    void DoCloseUp(bool AHasSubMenu) override;
    void DoDropDown(bool AByMouse) override;
    TovBarPaintStyle EffectivePaintStyle() const override { return GetPaintStyle(); }

private:
    bool FDroppedDown = false;
};
