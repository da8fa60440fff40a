// Full-screen ("auto-hide") mode for 2013-style ribbon forms. The title-bar button that turns it on
// maximises the form and collapses the ribbon to its title strip, which then offers Close, the mode
// button and a bar that lowers the ribbon over the document in 500 ms. The ribbon rises again in
// 200 ms on Escape, on a click elsewhere, or when the form loses activation. A single process-wide
// controller watches keyboard and mouse for forms in this mode.
#pragma once

#include "platform/rtl/Component.h"
#include "platform/rtl/Persistent.h"
#include "platform/rtl/WinTypes.h"
#include "ui/painters/effects/AnimationTransition.h"

class TovCustomRibbonForm;
class TovRibbonAutoHideModeAnimation;
class TWinControl;

class TovRibbonAutoHideMode : public TPersistent {
public:
    explicit TovRibbonAutoHideMode(TovCustomRibbonForm* AForm);
    ~TovRibbonAutoHideMode() override;
    // From another mode: only its Active state.
    void Assign(TPersistent* Source) override;
    TPersistent* GetOwner() override;

    // Places the ribbon (and a bottom bar) over the form's client rectangle R; R itself is not changed.
    virtual void AlignControls(TRect& R);
    virtual void RestoreLayout();
    virtual void ApplyLayout();

    // Enabled, the form draws its own caption off glass, has a window and that window no parent.
    bool IsAvailable();
    bool Active() const { return FActive; }
    // On maximizes the form and hides the ribbon interface; off puts the ribbon back at the top.
    void SetActive(bool AValue);
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool AValue) { FEnabled = AValue; }
    // While active: whether the ribbon interface is shown (slid in).
    bool UIShown() const { return FUIShown; }
    void ShowUI(bool AAnimate) { SetUIShown(true, AAnimate); }
    void HideUI(bool AAnimate) { SetUIShown(false, AAnimate); }
    bool IsAnimating() const { return FAnimation != nullptr; }
    TovCustomRibbonForm* RibbonForm() const { return FRibbonForm; }
    // The bar a caption-area extension keeps below the client area (none in this program).
    TWinControl* BottomBar();

private:
    friend class TovRibbonAutoHideModeAnimation;
    void SetUIShown(bool AShown, bool AAnimate);

    TovCustomRibbonForm* FRibbonForm;
    TovRibbonAutoHideModeAnimation* FAnimation = nullptr;
    bool FActive = false;
    bool FEnabled = true;
    bool FUIShown = false;
};

// One slide of the ribbon (and the bottom bar): down over the client area or back up.
class TovRibbonAutoHideModeAnimation : public TovAnimationTransition {
public:
    static constexpr int ShowTime = 500;
    static constexpr int HideTime = 200;
    TovRibbonAutoHideModeAnimation(TovRibbonAutoHideMode* AMode, bool AShowing);
    ~TovRibbonAutoHideModeAnimation() override;
    // Brings the ribbon to the front and, for a slide down, starts it out of sight.
    void AfterConstruction();
    bool Showing() const { return FShowing; }

protected:
    void DoAnimate() override;

private:
    TovRibbonAutoHideMode* FMode;
    bool FShowing;
};

// Watches the keyboard and the mouse while a form shows its ribbon interface in the auto-hide mode:
// Escape (no menu open) or a press outside the ribbon, its popups and the caption slides it up again.
class TovRibbonAutoHideModeController : public TComponent {
public:
    TovRibbonAutoHideModeController();
    ~TovRibbonAutoHideModeController() override;
    TovCustomRibbonForm* RibbonForm() const { return FRibbonForm; }
    // The form whose ribbon interface is shown (null: none); an earlier one hides its interface.
    void SetRibbonForm(TovCustomRibbonForm* AForm);

    virtual void KeyboardHook(WPARAM AKey, LPARAM AKeyData);
    virtual void MouseHook(WPARAM AMessage, LPARAM AMouseData);

protected:
    void Notification(TComponent* AComponent, TOperation Operation) override;

private:
    bool BelongsToRibbonUI(HWND AWnd);

    TovCustomRibbonForm* FRibbonForm = nullptr;
};

// The controller, made on first request (null once the ribbon unit has ended).
TovRibbonAutoHideModeController* AutoHideModeController();
// The ribbon unit's end: frees the controller and refuses to make another.
void ovFinalizeAutoHideModeController();
// The ribbon unit's start (again after an end).
void ovInitializeAutoHideModeController();
