// TovCustomRibbonForm: a top-level form that lets its ribbon paint the title bar and border. While the
// ribbon supplies a caption helper, the form draws its own non-client area: the client area spans the
// window except the skin's left, right and bottom edges (the title bar is part of the ribbon); the form
// paints those edges via the ribbon, does its own hit testing for edges, corners and title, lets the
// helper paint and operate the title-bar buttons, rounds its top corners with a window region, keeps
// its own copy of the title text and builds the system menu. With desktop composition it would let the
// system draw the frame and buttons instead (never the case here, so that code is inactive). Without a
// helper it behaves as an ordinary form. It also owns the auto-hide mode and, for flat skins, a shadow.
//
// TMainForm keeps every default: sizeable, KeyPreview on, WS_EX_APPWINDOW (its own task-bar entry, whose
// title follows the ribbon's "<document> - <caption>").
#pragma once

#include "platform/vcl/Form.h"
#include "ui/painters/effects/ShadowWindow.h"
#include "ui/ribbon/form/RibbonFormHost.h"
#include "ui/ribbon/form/RibbonFormPaintData.h"
#include "ui/ribbon/form/RibbonFormTypes.h"

#include <memory>
#include <string>
#include <vector>

class TovCustomRibbon;
class TovRibbonAutoHideMode;
class TovRibbonFormCaptionHelper;
class IovRibbonFormClient;
class TBasicAction;

// The form's drop shadow: only in non-client drawing off glass, for skins with flat borders.
class TovRibbonFormShadowWindow : public TovShadowWindow {
public:
    using TovShadowWindow::TovShadowWindow;
    bool CanShow() override;
};

class TovCustomRibbonForm : public TForm, public IovRibbonFormHost {
public:
    explicit TovCustomRibbonForm(TComponent* AOwner);
    ~TovCustomRibbonForm() override;
    void BeforeDestruction() override;

    // ---- Published values
    // Allows the layout adjustment when the form is made (the ribbon's height against its designed one).
    bool AdjustLayoutForNonClientDrawing() const { return FAdjustLayoutForNonClientDrawing; }
    void SetAdjustLayoutForNonClientDrawing(bool AValue) { FAdjustLayoutForNonClientDrawing = AValue; }
    // Always off: the ribbon form never scrolls.
    void SetAutoScroll(bool) { TForm::SetAutoScroll(false); }
    void SetBorderIcons(TBorderIcons AValue);
    void SetBorderStyle(TFormBorderStyle AValue);
    // The background is the ribbon skin's form colour.
    bool UseSkinColor() const { return FUseSkinColor; }
    void SetUseSkinColor(bool AValue);

    // ---- IovRibbonFormHost
    void UpdateNonClientArea() override;
    void HideRibbonUI() override;
    void ShowRibbonUI() override;
    void SetRibbon(TovCustomRibbon* ARibbon) override;
    void SetCaptionHelper(IovRibbonFormCaptionHelper* AHelper) override;
    void UpdateFrame() override;
    void UpdateFrameStyle() override;
    void RecalculateFrame() override;
    bool IsNonClientDrawing() override { return FCaptionHelper != nullptr; }
    bool IsCaptionOnGlass() override;
    bool IsFormActive() override { return FIsActive; }
    int GetExtraCaptionHeight() override { return 0; }
    bool IsAutoHideModeActive() override;
    void SwitchAutoHideModeOff() override;
    bool IsRibbonUIHiddenByAutoHide() override;
    void SetActionUpdateTarget(TComponent* AComponent) override;

    // ---- State
    TovCustomRibbon* Ribbon() const { return FRibbon; }
    TovRibbonFormCaptionHelper* CaptionHelper() const { return FCaptionHelper; }
    TovRibbonAutoHideMode* AutoHideMode() const { return FAutoHideMode.get(); }
    TovRibbonFormShadowWindow* ShadowWindow() const { return FShadowWindow.get(); }
    TComponent* ActionUpdateTarget() const { return FActionUpdateTarget; }
    // The caption as the form keeps it (its window text may be the ribbon's longer caption).
    const std::string& CaptionText() const { return FCaptionText; }
    const TovRibbonFormPaintData& PaintData() const { return FPaintData; }
    int GlassTop() const { return FGlassTop; }
    bool HasWindowRegion() const { return FHasWindowRegion; }
    const TRect& TaskbarInsets() const { return FTaskbarInsets; }
    // The four corners that size the window (top-left, top-right, bottom-right, bottom-left).
    HRGN CornerRegion(int AIndex) const { return FCornerRegions[AIndex]; }
    TColor GetBackgroundColor();
    bool IsBeingDestroyed() const;

    // ---- Refresh
    // The paint data, the caption buttons, and the ribbon's caption.
    void UpdateCaption();
    // The frame and the ribbon repainted now.
    void RedrawNonClientArea();
    void UpdateNonClientFrame();
    // Paints the frame (and the caption with AWithCaption) into the window; ARegion 1 is the whole window.
    void PaintNonClientArea(bool AWithCaption, HRGN ARegion);
    // Sets the window text to the ribbon's caption when the form is its own task-bar entry.
    void UpdateWindowText();
    void Invalidate() override;

protected:
    // ---- What descendants may change
    virtual void UpdateNonClientLayout();
    virtual void BuildSystemMenu(HMENU AMenu);
    virtual bool CanAdjustLayout();
    virtual TovRibbonFormCaptionButtons GetVisibleCaptionButtons();
    virtual bool ProcessCaptionMouse(bool ADown, TMouseButton AButton);
    virtual void ModifySystemMenu(HMENU AMenu);
    // Moves the free-positioned child controls down by ADelta (those anchored top and bottom grow).
    virtual void MoveControls(int ADelta);

    void WndProc(TMessage& Message) override;
    void AdjustClientRect(RECT& Rect) override;
    void AlignControls(TControl* AControl, RECT& Rect) override;
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void DestroyWindowHandle() override;
    void DoCreate() override;
    void Notification(TComponent* AComponent, TOperation Operation) override;
    void Resize() override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void CMShowingChanged(TMessage& Message) override;
    void CMVisibleChanged(TMessage& Message) override;
    void CMColorChanged(TMessage& Message) override;

private:
    friend class TovRibbonAutoHideMode;
    friend class TovRibbonAutoHideModeAnimation;

    bool IsGlass();
    bool IsNormalState();
    bool IsMaximizedWindow();
    bool IsMinimizedWindow();
    void AdjustWindowStyle(DWORD& AStyle);
    void UpdateActiveState();
    void UpdatePaintData();
    void UpdateCaptionButtons();
    // The caption buttons updated and the system menu back to the system's own.
    void ResetCaptionButtonsAndSystemMenu();
    void RestoreStandardFrame();
    TRect GetNonClientMargins();
    void CalculateTaskbarInsets();
    LRESULT HitTestBorders(const TPoint& P);
    void CalculateCornerRegions();
    void ClearCornerRegions();
    void UpdateWindowRegion(bool AMaximized);
    void SetWindowRegion(HRGN ARegion, bool ARepaint);
    void RemoveWindowRegion() { SetWindowRegion(nullptr, false); }
    void UpdateGlassFrame(bool AMaximized);
    void SetGlassTop(int ATop);
    void ShowSystemMenu();
    void RunCaptionButtonCommand(int AIndex);
    void RunSystemCommand(UINT ACommand);
    bool UpdateActionOf(TComponent* AComponent, TBasicAction* AAction);
    bool UpdateActionInChildren(TWinControl* AParent, TBasicAction* AAction);
    // DefWindowProc (or the class's procedure) of this window.
    LRESULT CallDefault(UINT AMsg, WPARAM AWParam, LPARAM AParam);

    // ---- Message handlers (RibbonFormMessages.cpp, RibbonFormNonClient.cpp)
    void WMNCCalcSize(TMessage& Message);
    void WMNCHitTest(TMessage& Message);
    void WMNCPaint(TMessage& Message);
    void WMNCActivate(TMessage& Message);
    void WMPaintForm(TMessage& Message);
    void WMEraseBackground(TMessage& Message);
    void WMSizeRibbonForm(TMessage& Message);
    void WMWindowPosChangedForm(TMessage& Message);
    void WMShowWindow(TMessage& Message);
    void WMDisplayChange(TMessage& Message);
    void WMSysCommand(TMessage& Message);
    void WMSetText(TMessage& Message);
    void WMGetText(TMessage& Message);
    void WMInitMenu(TMessage& Message);
    void WMStyleChanging(TMessage& Message);
    void CMActionUpdate(TMessage& Message);

    TovCustomRibbon* FRibbon = nullptr;
    IovRibbonFormClient* FRibbonClient = nullptr;
    TovRibbonFormCaptionHelper* FCaptionHelper = nullptr;
    std::unique_ptr<TovRibbonAutoHideMode> FAutoHideMode;
    std::unique_ptr<TovRibbonFormShadowWindow> FShadowWindow;
    std::string FCaptionText;
    TovRibbonFormPaintData FPaintData;
    bool FIsActive = false;
    int FGlassTop = -1;
    int FFrameWidth = 0;
    int FFrameHeight = 0;
    HRGN FCornerRegions[4]{};
    bool FHasWindowRegion = false;
    TRect FTaskbarInsets{0, 0, 0, 0};
    HMENU FSystemMenuTemplate = nullptr;
    TComponent* FActionUpdateTarget = nullptr;
    bool FDeferActivate = false;
    bool FActivateArrived = false;
    bool FRecalculatingFrame = false;
    bool FChangingVisibility = false;
    bool FAdjustLayoutForNonClientDrawing = true;
    bool FUseSkinColor = true;
    bool FDestroying = false;
    // Set while the size handler holds the alignment back.
    bool FSizing = false;
};

class TovRibbonForm : public TovCustomRibbonForm {
public:
    using TovCustomRibbonForm::TovCustomRibbonForm;
};
