// TovRibbonTabGroupsPopupWindow: the popup a minimized ribbon opens when a tab is clicked. It borrows the
// ribbon's groups site with the active tab's groups row, hangs it below the tab row as wide as the ribbon
// (above it when the screen ends below, except in the 2013 style), slides it open and closed in the 2013
// style, casts a shadow in the others, and gives the site back with empty bounds when it closes. A press
// on the active tab closes it for good; a press on another tab closes it so that the ribbon opens it again
// for that tab without the slide; presses elsewhere close it and pass on unless the ribbon's handler
// keeps them.
#pragma once

#include "ui/painters/popups/CustomPopupWindow.h"
#include "ui/ribbon/RibbonTypes.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"

#include <memory>

class TovBarShadow;
class TovCustomRibbon;

class TovRibbonTabGroupsPopupWindow : public TuiCustomPopupWindow, public IovRibbonTabGroupsPopup {
public:
    explicit TovRibbonTabGroupsPopupWindow(TovCustomRibbon* ARibbon);
    ~TovRibbonTabGroupsPopupWindow() override;

    TovCustomRibbon* Ribbon() const { return FRibbon; }
    TovBarShadow* Shadow() const { return FShadow.get(); }
    bool SwitchingTab() const { return FSwitchingTab; }
    // The popup's screen rectangle: below the tab row, or above it where the screen ends below.
    TRect CalculateBounds();
    TWinControl* GetGroupsSite() const;
    // A shadow only in the 2007 and 2010 styles, and only when the system shows drop shadows.
    bool NeedShadow() const;
    static bool NeedShadowFor(TovRibbonStyle AStyle, bool ADropShadowsEnabled);
    // An arrow or tab key hides the key tips and selects the groups' first item.
    void ProcessNavigationKey(WORD AKey);

    // ---- IovRibbonTabGroupsPopup
    void SetAnimationMark(bool AValue) override { FAnimationMark = AValue; }
    bool AnimationMark() override { return FAnimationMark; }
    void Popup(const TRect& AOwnerBounds, TWinControl* AOwnerParent) override;
    bool IsVisible() override { return IsShown(); }
    void ClosePopup() override;
    bool IsJustClosed() override { return GetJustClosed(); }
    void ClearJustClosed() override { SetJustClosed(false); }

    // ---- The popup service
    void CalculatePosition(TPoint& P) override;
    void CalculateSize() override;
    void GetOwnerScreenBounds(TRect& R) override;
    bool IgnoresClosingClick(HWND AWindow, UINT AMessage, const TPoint& P, TShiftState AShift) override;
    void DoShowing() override;
    void DoShowed() override;
    void DoClosed() override;

protected:
    void CreateParams(TCreateParams& Params) override;
    void Deactivate() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void KeyPress(TKeyChar& Key) override;
    void WndProc(TMessage& Message) override;
    // Asks the window system to slide the window (the platform may show it at once).
    virtual void AnimateWindowCall(DWORD ATime, DWORD AFlags);

private:
    // The site moves into the popup and the active tab's groups row is laid out for it.
    void PlaceGroupsSite();
    void DrawFrame(HDC ADC);

    TovCustomRibbon* FRibbon;
    std::unique_ptr<TovBarShadow> FShadow;
    TRect FOwnerBounds{};
    bool FAnimationMark = false;
    bool FSwitchingTab = false;
    bool FAnimating = false;
};
