// The ribbon form: construction, the switch into and out of non-client drawing, the refresh operations
// the message handlers share, the caption buttons and their commands, the layout adjustment, key preview
// and action updates.
#include "ui/ribbon/form/RibbonForm.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/vcl/Action.h"
#include "platform/win/Menus.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/Finally.h"
#include "ui/ribbon/form/FormKeyPreviewListener.h"
#include "ui/ribbon/form/RibbonAutoHideMode.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"
#include "ui/ribbon/form/RibbonFormClient.h"
#include "ui/ribbon/ribbon/Ribbon.h"

bool TovRibbonFormShadowWindow::CanShow() {
    auto* form = dynamic_cast<TovCustomRibbonForm*>(OwnerWindow());
    return TovShadowWindow::CanShow() && form != nullptr && form->IsNonClientDrawing() &&
           !form->IsCaptionOnGlass() && form->Ribbon() != nullptr && form->Ribbon()->UseFlatWindowBorders();
}

// ---- Construction

TovCustomRibbonForm::TovCustomRibbonForm(TComponent* AOwner) : TForm(AOwner) {
    TForm::SetAutoScroll(false);
    // KeyDown passes keys on to the listening child controls only while this is on.
    SetKeyPreview(true);
    FShadowWindow = std::make_unique<TovRibbonFormShadowWindow>(this);
    FShadowWindow->SetSizingEnabled(true);
    FAutoHideMode = std::make_unique<TovRibbonAutoHideMode>(this);
    for (HRGN& region : FCornerRegions)
        region = CreateRectRgn(0, 0, 0, 0);
}

TovCustomRibbonForm::~TovCustomRibbonForm() {
    // Set first, so that UpdatePaintData, UpdateWindowText and the other methods that test
    // IsBeingDestroyed() return early while the parts below are taken away.
    FDestroying = true;
    SetRibbon(nullptr);
    FCaptionHelper = nullptr;
    FActionUpdateTarget = nullptr;
    for (HRGN& region : FCornerRegions) {
        DeleteObject(region);
        region = nullptr;
    }
    FShadowWindow.reset();
    if (FSystemMenuTemplate != nullptr) DestroyMenu(FSystemMenuTemplate);
    FSystemMenuTemplate = nullptr;
    // The window goes while this part of the form still answers its messages.
    DestroyHandle();
    // Released after the window: messages sent while it is destroyed can still reach
    // UpdateNonClientArea, which uses FAutoHideMode without testing for null.
    FAutoHideMode.reset();
}

void TovCustomRibbonForm::BeforeDestruction() {
    FDestroying = true;
    // The shadow hooks the form's window procedure; it lets go while the form's weak links still stand,
    // so that the form gets its own procedure back (once they are cleared the hook cannot restore it and
    // the form's last messages would reach the freed hook).
    FShadowWindow.reset();
    TForm::BeforeDestruction();
}

bool TovCustomRibbonForm::IsBeingDestroyed() const {
    // FDestroying covers the time before the component state holds csDestroying, as it is set at
    // the start of BeforeDestruction.
    return FDestroying || ComponentState().Contains(csDestroying);
}

// ---- Published values

void TovCustomRibbonForm::SetBorderIcons(TBorderIcons AValue) {
    if (AValue == BorderIcons()) return;
    TForm::SetBorderIcons(AValue);
    UpdateFrameStyle();
}

void TovCustomRibbonForm::SetBorderStyle(TFormBorderStyle AValue) {
    if (AValue == BorderStyle()) return;
    TForm::SetBorderStyle(AValue);
    UpdateFrameStyle();
}

void TovCustomRibbonForm::SetUseSkinColor(bool AValue) {
    if (AValue == FUseSkinColor) return;
    FUseSkinColor = AValue;
    if (HandleAllocated()) InvalidateRect(Handle(), nullptr, TRUE);
}

TColor TovCustomRibbonForm::GetBackgroundColor() {
    // The helper supplies the skin's colour, so a form without non-client drawing falls back to
    // its own Color.
    if (IsNonClientDrawing() && FUseSkinColor) return FCaptionHelper->GetFormColor();
    return Color();
}

// ---- State

bool TovCustomRibbonForm::IsGlass() {
    // Answers from the last stored paint data, while IsCaptionOnGlass() takes the handle and the
    // parent afresh into a copy and so sees a new parent before the next UpdatePaintData().
    return IsNonClientDrawing() && ::IsCaptionOnGlass(FPaintData);
}

bool TovCustomRibbonForm::IsCaptionOnGlass() {
    if (!IsNonClientDrawing()) return false;
    TovRibbonFormPaintData data = FPaintData;
    data.Handle = HandleAllocated() ? Handle() : nullptr;
    data.Embedded = ParentWindow() != nullptr || Parent() != nullptr;
    return ::IsCaptionOnGlass(data);
}

bool TovCustomRibbonForm::IsMinimizedWindow() {
    return HandleAllocated() && IsIconic(Handle());
}

bool TovCustomRibbonForm::IsMaximizedWindow() {
    return HandleAllocated() && IsZoomed(Handle());
}

bool TovCustomRibbonForm::IsNormalState() {
    // A form without a window counts as normal, since both tests are false then.
    return !IsMinimizedWindow() && !IsMaximizedWindow();
}

void TovCustomRibbonForm::UpdateActiveState() {
    // GetActiveWindow only knows windows of the calling thread, so the form counts as inactive
    // while another application is in front.
    FIsActive = HandleAllocated() && GetActiveWindow() == Handle();
}

void TovCustomRibbonForm::UpdatePaintData() {
    if (!IsNonClientDrawing() || IsBeingDestroyed()) return;
    TovRibbonFormPaintData data;
    data.IsActive = FIsActive;
    data.BorderStyle = static_cast<std::uint8_t>(BorderStyle());
    data.FormStyle = static_cast<std::uint8_t>(FormStyle());
    data.Embedded = ParentWindow() != nullptr || Parent() != nullptr;
    if (HandleAllocated()) {
        RECT window{};
        GetWindowRect(Handle(), &window);
        // Bounds are relative to the window's own corner: a window from 100 to 900 across gives 0
        // to 800.
        data.WindowBounds = TRect{0, 0, window.right - window.left, window.bottom - window.top};
        data.Handle = Handle();
        data.WindowState = IsIconic(Handle())   ? ovRibbonFormMinimized
                           : IsZoomed(Handle()) ? ovRibbonFormMaximized
                                                : ovRibbonFormNormal;
    }
    data.RoundedCorners = FCaptionHelper->UseRoundedCorners() ? 1 : 0;
    FPaintData = data;
    FCaptionHelper->SetFormData(data);
}

// ---- Ribbon and helper

void TovCustomRibbonForm::SetRibbon(TovCustomRibbon* ARibbon) {
    if (ARibbon == FRibbon) return;
    if (FRibbon != nullptr) FRibbon->RemoveFreeNotification(this);
    FRibbon = ARibbon;
    if (FRibbon != nullptr) FRibbon->FreeNotification(this);
    // The same ribbon through its client interface, null if it lacks one. It must change along
    // with FRibbon, as UpdateCaption calls it without asking whether the ribbon still exists.
    FRibbonClient = dynamic_cast<IovRibbonFormClient*>(ARibbon);
}

void TovCustomRibbonForm::SetCaptionHelper(IovRibbonFormCaptionHelper* AHelper) {
    // Only the helper of this library draws a ribbon form's caption; any other leaves the form plain.
    auto* helper = IsBeingDestroyed() ? nullptr : dynamic_cast<TovRibbonFormCaptionHelper*>(AHelper);
    if (helper == FCaptionHelper) return;
    FCaptionHelper = helper;
    FGlassTop = -1;
    // The mode depends on the form drawing its own caption, so it does not survive a change of
    // helper.
    if (!IsBeingDestroyed()) SwitchAutoHideModeOff();
    if (helper != nullptr) {
        UpdateActiveState();
        UpdatePaintData();
        if (HandleAllocated()) {
            // Sent with 1 when the form gets a helper, and with 0 by RestoreStandardFrame when it
            // loses it.
            Perform(WM_OVRIBBONFORM_FRAMECHANGED, 1, 0);
            RemoveWindowRegion();
            ResetCaptionButtonsAndSystemMenu();
        }
        UpdateCaption();
    } else {
        RestoreStandardFrame();
    }
}

void TovCustomRibbonForm::RestoreStandardFrame() {
    if (!HandleAllocated()) return;
    RemoveWindowRegion();
    Perform(WM_OVRIBBONFORM_FRAMECHANGED, 0, 0);
    BuildSystemMenu(GetSystemMenu(Handle(), FALSE));
}

// ---- Host operations

void TovCustomRibbonForm::UpdateNonClientArea() {
    if (HandleAllocated()) {
        UpdatePaintData();
        UpdateWindowRegion(IsMaximizedWindow());
    }
    // The mode ends when its button is no longer visible, for example after biSystemMenu was
    // removed and the button set is empty; the user would otherwise have no button left to end it.
    if (FAutoHideMode->Active() && !GetVisibleCaptionButtons().Contains(rfcbAutoHide))
        FAutoHideMode->SetActive(false);
    if (FShadowWindow) FShadowWindow->UpdateVisibility();
    UpdateCaption();
}

void TovCustomRibbonForm::HideRibbonUI() {
    FAutoHideMode->HideUI(false);
    UpdateNonClientArea();
}

void TovCustomRibbonForm::ShowRibbonUI() {
    FAutoHideMode->ShowUI(false);
}

bool TovCustomRibbonForm::IsAutoHideModeActive() {
    return FAutoHideMode != nullptr && FAutoHideMode->Active();
}

void TovCustomRibbonForm::SwitchAutoHideModeOff() {
    if (FAutoHideMode != nullptr) FAutoHideMode->SetActive(false);
}

bool TovCustomRibbonForm::IsRibbonUIHiddenByAutoHide() {
    return IsAutoHideModeActive() && !FAutoHideMode->UIShown();
}

void TovCustomRibbonForm::SetActionUpdateTarget(TComponent* AComponent) {
    if (AComponent == FActionUpdateTarget) return;
    if (FActionUpdateTarget != nullptr) FActionUpdateTarget->RemoveFreeNotification(this);
    FActionUpdateTarget = AComponent;
    if (FActionUpdateTarget != nullptr) FActionUpdateTarget->FreeNotification(this);
}

void TovCustomRibbonForm::Notification(TComponent* AComponent, TOperation Operation) {
    TForm::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    if (AComponent == FActionUpdateTarget) FActionUpdateTarget = nullptr;
    // Goes through SetRibbon so that FRibbonClient is cleared as well.
    if (AComponent == FRibbon) SetRibbon(nullptr);
}

// ---- Refresh operations

void TovCustomRibbonForm::UpdateCaptionButtons() {
    if (IsNonClientDrawing()) FCaptionHelper->SetVisibleButtons(GetVisibleCaptionButtons());
}

void TovCustomRibbonForm::ResetCaptionButtonsAndSystemMenu() {
    UpdateCaptionButtons();
    // TRUE makes Windows drop the window's changed system menu and return to the default one.
    if (HandleAllocated()) GetSystemMenu(Handle(), TRUE);
}

// The helper gets the paint data and the button set before the ribbon updates its caption, so that
// the ribbon does not work with old values. In the auto-hide mode this also swaps in the button
// that shows the ribbon.
void TovCustomRibbonForm::UpdateCaption() {
    UpdatePaintData();
    UpdateCaptionButtons();
    if (FRibbonClient != nullptr) FRibbonClient->UpdateFormCaption();
    // The task-bar title follows the ribbon's caption, whichever of its parts changed.
    UpdateWindowText();
}

void TovCustomRibbonForm::UpdateWindowText() {
    if (!IsNonClientDrawing() || !HandleAllocated() || IsBeingDestroyed()) return;
    if ((GetWindowLongPtr(Handle(), GWL_EXSTYLE) & WS_EX_APPWINDOW) == 0) return;
    const std::string caption = FCaptionHelper->GetWindowCaption();
    // The window's own text, not the form's answer from its caption copy.
    std::string current(std::size_t(DefWindowProc(Handle(), WM_GETTEXTLENGTH, 0, 0)), '\0');
    // WM_GETTEXTLENGTH counts no terminator but the size given to WM_GETTEXT does: a title of 5
    // characters needs 6, and the string's own end holds the zero. The length may be reported too
    // large, so the result is cut to the count really copied.
    if (!current.empty())
        current.resize(std::size_t(DefWindowProc(Handle(), WM_GETTEXT, current.size() + 1,
                                                 reinterpret_cast<LPARAM>(current.data()))));
    if (caption != current) DefWindowProc(Handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(caption.c_str()));
}

void TovCustomRibbonForm::RedrawNonClientArea() {
    UpdatePaintData();
    if (!IsNonClientDrawing() || !HandleAllocated() || !IsWindowVisible(Handle())) return;
    // The value 1 in place of a region is WM_NCPAINT's sign for the whole frame.
    PaintNonClientArea(false, reinterpret_cast<HRGN>(1));
    FCaptionHelper->RepaintAll();
}

void TovCustomRibbonForm::UpdateNonClientFrame() {
    UpdatePaintData();
    // Without composition there are no glass margins to set, so only the paint data is refreshed.
    if (!ovRibbonFormCompositionEnabled() || IsBeingDestroyed()) return;
    if (IsNonClientDrawing())
        UpdateGlassFrame(IsMaximizedWindow());
    else
        SetGlassTop(0);
    if (IsNonClientDrawing()) {
        UpdateCaption();
        RedrawNonClientArea();
    }
}

void TovCustomRibbonForm::UpdateFrame() {
    UpdateNonClientFrame();
    if (!HandleAllocated()) return;
    if (IsNonClientDrawing()) ResetCaptionButtonsAndSystemMenu();
    // The size stays the same and the move is suppressed; SWP_FRAMECHANGED is what makes Windows
    // calculate the client area again.
    SetWindowPos(Handle(), nullptr, 0, 0, Width(), Height(),
                 SWP_FRAMECHANGED | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOMOVE);
    if (IsWindowVisible(Handle()))
        RedrawWindow(Handle(), nullptr, nullptr,
                     RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_ERASENOW);
}

void TovCustomRibbonForm::UpdateFrameStyle() {
    UpdateNonClientFrame();
    ResetCaptionButtonsAndSystemMenu();
    if (IsNonClientDrawing() && HandleAllocated()) {
        // A region shapes only a normal window off glass; minimized and maximized windows are not
        // given one here.
        if (!IsGlass() && IsNormalState()) SetWindowRegion(FCaptionHelper->CreateWindowRegion(), true);
        UpdateCaption();
    }
}

void TovCustomRibbonForm::RecalculateFrame() {
    UpdatePaintData();
    if (!HandleAllocated()) return;
    // The flag holds and alignment waits until the block is left, also by an exception, so the
    // controls are aligned once for the finished frame.
    FRecalculatingFrame = true;
    DisableAlign();
    TovFinally done([this] {
        FRecalculatingFrame = false;
        EnableAlign();
    });
    RemoveWindowRegion();
    UpdateNonClientFrame();
    ResetCaptionButtonsAndSystemMenu();
}

void TovCustomRibbonForm::Invalidate() {
    if (HandleAllocated() && !IsMinimizedWindow()) UpdateGlassFrame(IsMaximizedWindow());
    TForm::Invalidate();
}

// ---- Caption buttons

TovRibbonFormCaptionButtons TovCustomRibbonForm::GetVisibleCaptionButtons() {
    TovRibbonFormCaptionButtons buttons;
    const TBorderIcons icons = BorderIcons();
    if (icons.Contains(biSystemMenu)) buttons.Include(rfcbClose);
    if (icons.Contains(biMinimize)) buttons.Include(rfcbMinimize);
    if (icons.Contains(biMaximize)) buttons.Include(rfcbMaximize);
    if (icons.Contains(biHelp)) buttons.Include(rfcbHelp);
    // Without the system menu there are no caption buttons at all, whatever the other icons say,
    // as in a standard window.
    if (!buttons.Contains(rfcbClose)) return {};
    if (IsNonClientDrawing() && FCaptionHelper->IsHelpButtonInCaption()) buttons.Include(rfcbHelp);
    if (FRibbon != nullptr && FRibbon->Style() == rs2013 && FAutoHideMode->IsAvailable() &&
        (!IsNonClientDrawing() || FCaptionHelper->GetApplicationMenuState() != 3)) {
        buttons.Include(rfcbAutoHide);
        // With the ribbon hidden this replaces the set, so Minimize, Maximize and Help disappear
        // until the ribbon is shown.
        if (FAutoHideMode->Active() && !FAutoHideMode->UIShown())
            buttons = TovRibbonFormCaptionButtons{rfcbClose, rfcbAutoHide, rfcbShowRibbon};
    }
    // The border style has the last word: a dialog with Close, Minimize and Help keeps Close and
    // Help. Dialogs and tool windows thereby lose the auto-hide button too, and
    // UpdateNonClientArea then ends an active mode.
    switch (BorderStyle()) {
    case bsNone:
        return {};
    case bsDialog:
        return buttons * TovRibbonFormCaptionButtons{rfcbClose, rfcbHelp};
    case bsToolWindow:
    case bsSizeToolWin:
        return buttons * TovRibbonFormCaptionButtons{rfcbClose};
    default:
        return buttons;
    }
}

void TovCustomRibbonForm::RunSystemCommand(UINT ACommand) {
    // Posted rather than sent, so that the mouse handling of the button is finished before
    // SC_CLOSE can destroy the form.
    if (HandleAllocated()) PostMessage(Handle(), WM_SYSCOMMAND, ACommand, 0);
}

void TovCustomRibbonForm::RunCaptionButtonCommand(int AIndex) {
    switch (AIndex) {
    case rfcbClose:
        RunSystemCommand(SC_CLOSE);
        break;
    case rfcbMinimize:
        RunSystemCommand(WindowState() == wsMinimized ? SC_RESTORE : SC_MINIMIZE);
        break;
    case rfcbMaximize:
        RunSystemCommand(WindowState() == wsMaximized ? SC_RESTORE : SC_MAXIMIZE);
        break;
    case rfcbHelp:
        // A help button that belongs to the ribbon runs the ribbon's help; the border icon's
        // button starts the system's context help.
        if (IsNonClientDrawing() && FCaptionHelper->IsHelpButtonInCaption() && FRibbon != nullptr)
            FRibbon->DoHelpButtonClick();
        else
            RunSystemCommand(SC_CONTEXTHELP);
        break;
    case rfcbAutoHide:
        FAutoHideMode->SetActive(!FAutoHideMode->Active());
        break;
    case rfcbShowRibbon:
        FAutoHideMode->ShowUI(true);
        break;
    default:
        break;
    }
}

bool TovCustomRibbonForm::ProcessCaptionMouse(bool ADown, TMouseButton AButton) {
    if (!IsNonClientDrawing()) return false;
    // The cursor is taken in screen coordinates, and a point outside the caption area returns
    // false before the helper sees the press or release.
    POINT cursor{};
    GetCursorPos(&cursor);
    if (!FCaptionHelper->IsInCaptionArea(cursor)) return false;
    return ADown ? FCaptionHelper->MouseDown(cursor, AButton) : FCaptionHelper->MouseUp(cursor, AButton);
}

// ---- Layout adjustment

bool TovCustomRibbonForm::CanAdjustLayout() {
    const TComponentState state = ComponentState();
    return FAdjustLayoutForNonClientDrawing && !state.Contains(csLoading) && !state.Contains(csReading) &&
           !IsBeingDestroyed() && !state.Contains(csDesigning);
}

void TovCustomRibbonForm::DoCreate() {
    TForm::DoCreate();
    if (IsNonClientDrawing()) UpdateNonClientLayout();
}

void TovCustomRibbonForm::UpdateNonClientLayout() {
    if (!CanAdjustLayout() || FRibbon == nullptr) return;
    // Needs the caption helper, which DoCreate makes sure of by testing IsNonClientDrawing()
    // first. Heights of 150 now and 120 from GetStreamedHeight() give a delta of 30; with a
    // caption of 23 and a top border of 8 the client height changes by 30 - 23 - 8 = -1, while the
    // controls get the full delta of 30.
    const int delta = FRibbon->Height() - FCaptionHelper->GetStreamedHeight();
    if (WindowState() != wsMaximized) {
        // The form was designed with the system's caption and top border above its client area; the
        // ribbon's caption strip takes their place.
        const int top = GetWindowBorderMargins(HandleAllocated() ? Handle() : nullptr).top;
        SetClientHeight(ClientHeight() + delta - GetSystemMetrics(SM_CYCAPTION) - top);
    }
    MoveControls(delta);
}

void TovCustomRibbonForm::MoveControls(int ADelta) {
    if (ADelta == 0) return;
    DisableAlign();
    TovFinally enable([this] { EnableAlign(); });
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* control = Controls(i);
        // Aligned controls are placed by the form's alignment, so only the free ones are adjusted
        // by hand.
        if (control->Align() != alNone && control->Align() != alCustom) continue;
        const TAnchors anchors = control->Anchors();
        if (!anchors.Contains(akBottom))
            control->SetTop(control->Top() + ADelta);
        else if (anchors.Contains(akTop))
            control->SetHeight(control->Height() + ADelta);
    }
}

// ---- Key preview

void TovCustomRibbonForm::KeyDown(WORD& Key, TShiftState Shift) {
    TForm::KeyDown(Key, Shift);
    if (!KeyPreview()) return;
    // Only direct children are asked. A listener that sets Key to 0 does not end the loop, so
    // later listeners are called with 0.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* listener = dynamic_cast<IovFormKeyPreviewListener*>(Controls(i)))
            listener->FormKeyDown(Key, Shift);
}

// ---- Action updates

bool TovCustomRibbonForm::UpdateActionOf(TComponent* AComponent, TBasicAction* AAction) {
    if (AComponent == nullptr || !AAction->HandlesTarget(AComponent)) return false;
    AAction->UpdateTarget(AComponent);
    return true;
}

bool TovCustomRibbonForm::UpdateActionInChildren(TWinControl* AParent, TBasicAction* AAction) {
    for (int i = 0; i < AParent->ControlCount(); ++i) {
        TControl* control = AParent->Controls(i);
        // A hidden control is passed over with everything inside it; the first control that
        // handles the action ends the search, children before the next sibling.
        if (!control->Visible()) continue;
        if (UpdateActionOf(control, AAction)) return true;
        if (auto* windowed = dynamic_cast<TWinControl*>(control))
            if (UpdateActionInChildren(windowed, AAction)) return true;
    }
    return false;
}

void TovCustomRibbonForm::CMActionUpdate(TMessage& Message) {
    auto* action = reinterpret_cast<TBasicAction*>(Message.LParam);
    if (action == nullptr || ComponentState().Contains(csDesigning) || !Showing()) return;
    if (FActionUpdateTarget != nullptr) {
        // While the groups popup is open only the control that was active when it opened is asked.
        UpdateActionOf(FActionUpdateTarget, action);
        // Counts as answered even if the target does not handle the action, so the form's other
        // controls are not asked.
        Message.Result = 1;
        return;
    }
    // From the nearest to the widest: the active control, the form itself, then its visible
    // controls in depth. The search stops at the first that handles the action.
    if (UpdateActionOf(ActiveControl(), action) || UpdateActionOf(this, action) ||
        UpdateActionInChildren(this, action))
        Message.Result = 1;
}
