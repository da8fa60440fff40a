/*
 * Lets a form's ribbon slide over its client area and back while the auto-hide mode is active.
 * SetActive changes the layout; SetUIShown runs a slide to its end and then tells the shared
 * controller which form shows its ribbon; the controller's hooks call SetRibbonForm(nullptr) to
 * slide it up again. SetUIShown and SetRibbonForm call each other, so both store their new state
 * before they act, and a nested call that hides the same form finds nothing to change. After
 * ovFinalizeAutoHideModeController no controller is made until the next initialization.
 */
#include "ui/ribbon/form/RibbonAutoHideMode.h"

#include "ui/painters/popups/PopupWindowHelpers.h"

#include "platform/rtl/Numerics.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Control.h"
#include "platform/win/Painting.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/core/base/Finally.h"
#include "ui/core/platform/SystemHooks.h"
#include "ui/painters/popups/PopupInterfaces.h"
#include "ui/ribbon/form/RibbonForm.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <memory>

namespace auto_hide_detail {

std::unique_ptr<TovRibbonAutoHideModeController>& Instance() {
    static std::unique_ptr<TovRibbonAutoHideModeController> instance;
    return instance;
}

bool& Finalized() {
    static bool finalized = false;
    return finalized;
}

// The result is left untouched here and in MouseHookProc: these hooks watch the input and do not
// consume it.
void KeyboardHookProc(int ACode, WPARAM AWParam, LPARAM ALParam, LRESULT&) {
    if (ACode == HC_ACTION && Instance()) Instance()->KeyboardHook(AWParam, ALParam);
}

void MouseHookProc(int ACode, WPARAM AWParam, LPARAM ALParam, LRESULT&) {
    if (ACode == HC_ACTION && Instance()) Instance()->MouseHook(AWParam, ALParam);
}

// The window a popup or menu window stands for when it is not inside the ribbon: a popup's owner
// control, a sub-menu's parent bar; else its parent or owner window.
HWND OwnerWindowOf(HWND AWnd) {
    if (TWinControl* control = FindControl(AWnd))
        if (auto* popup = dynamic_cast<IuiPopupOwnerSource*>(control))
            if (TWinControl* owner = popup->GetOwnerControl(); owner != nullptr && owner->HandleAllocated())
                return owner->Handle();
    if (TCustomovBarControl* bar = TCustomovBarControl::FromHandle(AWnd))
        if (TCustomovBarControl* parent = bar->ParentBarControl();
            parent != nullptr && parent->Handle() != nullptr)
            return parent->Handle();
    return GetParent(AWnd);
}

// A window belongs to a control when it is the control's window, one of its children, or reached from
// one of those through the owners of popups and menus.
bool BelongsTo(HWND AWnd, TWinControl* AControl) {
    if (AControl == nullptr || !AControl->HandleAllocated()) return false;
    const HWND target = AControl->Handle();
    // The limit of 64 steps ends the search if the owners of popups and bars form a ring.
    for (int depth = 0; AWnd != nullptr && depth < 64; ++depth) {
        if (AWnd == target || IsChild(target, AWnd)) return true;
        AWnd = OwnerWindowOf(AWnd);
    }
    return false;
}

} // namespace auto_hide_detail

using namespace auto_hide_detail;

// ---- Mode

TovRibbonAutoHideMode::TovRibbonAutoHideMode(TovCustomRibbonForm* AForm) : FRibbonForm(AForm) {}

// Instance() is read directly, as AutoHideModeController() would make a controller just to clear
// it.
TovRibbonAutoHideMode::~TovRibbonAutoHideMode() {
    if (TovRibbonAutoHideModeController* controller = Instance().get())
        if (controller->RibbonForm() == FRibbonForm) controller->SetRibbonForm(nullptr);
}

TPersistent* TovRibbonAutoHideMode::GetOwner() {
    return FRibbonForm;
}

void TovRibbonAutoHideMode::Assign(TPersistent* Source) {
    if (auto* mode = dynamic_cast<TovRibbonAutoHideMode*>(Source)) {
        SetActive(mode->Active());
        return;
    }
    // Other sources are ignored.
}

TWinControl* TovRibbonAutoHideMode::BottomBar() {
    TovCustomRibbon* ribbon = FRibbonForm->Ribbon();
    if (ribbon == nullptr) return nullptr;
    IovRibbonCaptionAreaExtension* extension = ribbon->GetCaptionAreaExtension();
    return extension != nullptr ? extension->GetBottomBar() : nullptr;
}

bool TovRibbonAutoHideMode::IsAvailable() {
    if (!FEnabled || !FRibbonForm->IsNonClientDrawing() || FRibbonForm->IsCaptionOnGlass()) return false;
    if (!FRibbonForm->HandleAllocated()) return false;
    return FRibbonForm->Parent() == nullptr && FRibbonForm->ParentWindow() == nullptr &&
           (GetWindowLongPtr(FRibbonForm->Handle(), GWL_STYLE) & WS_CHILD) == 0;
}

void TovRibbonAutoHideMode::SetActive(bool AValue) {
    // While the mode is unavailable a request for on counts as off, so SetActive(true) can also
    // end an active mode.
    const bool value = AValue && IsAvailable();
    if (value == FActive) return;
    // Stored before the layout changes: RestoreLayout clears the controller's form, which calls
    // HideUI, and that returns at once because FActive is already false, so no slide plays.
    FActive = value;
    if (value) {
        FRibbonForm->SetWindowState(wsMaximized);
        ApplyLayout();
    } else {
        RestoreLayout();
    }
    FRibbonForm->UpdateCaption();
    FRibbonForm->Realign();
}

void TovRibbonAutoHideMode::ApplyLayout() {
    FUIShown = false;
    if (TovCustomRibbon* ribbon = FRibbonForm->Ribbon()) {
        // Without alignment the ribbon no longer takes space from the other controls, and
        // AlignControls can lay it over them.
        ribbon->SetAlign(alNone);
        ribbon->BringToFront();
    }
    if (TWinControl* bar = BottomBar()) {
        bar->SetAlign(alNone);
        bar->BringToFront();
    }
    FRibbonForm->UpdateCaption();
}

void TovRibbonAutoHideMode::RestoreLayout() {
    if (FRibbonForm->IsBeingDestroyed()) return;
    // A form restored while its ribbon shows hides it first: no controller keeps pointing at it.
    if (TovRibbonAutoHideModeController* controller = Instance().get())
        if (controller->RibbonForm() == FRibbonForm) controller->SetRibbonForm(nullptr);
    FUIShown = false;
    FRibbonForm->DisableAlign();
    TovFinally enable([this] { FRibbonForm->EnableAlign(); });
    if (TovCustomRibbon* ribbon = FRibbonForm->Ribbon()) {
        ribbon->SetAlign(alTop);
        // Controls with the same alignment are ordered by their edges, so a top of -1 puts the
        // ribbon above other top-aligned controls; the bar's top of ClientHeight() + 1 puts it
        // below other bottom-aligned ones in the same way.
        ribbon->SetTop(-1);
    }
    if (TWinControl* bar = BottomBar()) {
        bar->SetAlign(alBottom);
        bar->SetTop(FRibbonForm->ClientHeight() + 1);
    }
}

void TovRibbonAutoHideMode::AlignControls(TRect& R) {
    // During a slide DoAnimate sets the positions, and an alignment here would make the ribbon
    // jump.
    if (FAnimation != nullptr || !FActive) return;
    if (TovCustomRibbon* ribbon = FRibbonForm->Ribbon())
        ribbon->SetBounds(R.left, R.top, R.right - R.left, ribbon->Height());
    if (TWinControl* bar = BottomBar()) {
        const int height = bar->Height();
        // A hidden bar starts just below the client area: with R.bottom 700 and a height of 30 its
        // top is 670 when shown and 700 when hidden.
        const int top = FUIShown ? R.bottom - height : R.bottom;
        bar->SetBounds(R.left, top, R.right - R.left, height);
    }
}

void TovRibbonAutoHideMode::SetUIShown(bool AShown, bool AAnimate) {
    if (!FActive || FRibbonForm->IsBeingDestroyed() || AShown == FUIShown) return;
    // Set before the slide and the controller call: when this hides the ribbon,
    // SetRibbonForm(nullptr) calls HideUI again, and the test above ends that second call.
    FUIShown = AShown;
    if (AAnimate) {
        FAnimation = new TovRibbonAutoHideModeAnimation(this, AShown);
        FAnimation->AfterConstruction();
        // Runs every step and frees itself.
        FAnimation->RunAnimationToEnd();
        FAnimation = nullptr;
    }
    if (TovRibbonAutoHideModeController* controller = AutoHideModeController())
        controller->SetRibbonForm(AShown ? FRibbonForm : nullptr);
    FRibbonForm->UpdateCaption();
    FRibbonForm->Realign();
}

// ---- Animation

TovRibbonAutoHideModeAnimation::TovRibbonAutoHideModeAnimation(TovRibbonAutoHideMode* AMode, bool AShowing)
    : TovAnimationTransition(AShowing ? ShowTime : HideTime, 100, 1), FMode(AMode), FShowing(AShowing) {
    // Holds back the form's alignment for the whole slide; the destructor's EnableAlign is its
    // counterpart.
    FMode->RibbonForm()->DisableAlign();
}

TovRibbonAutoHideModeAnimation::~TovRibbonAutoHideModeAnimation() {
    TovCustomRibbonForm* form = FMode->RibbonForm();
    // A slide up updates the caption only now, when the ribbon has left; a slide down does so in
    // AfterConstruction, before it starts.
    if (!FShowing) form->UpdateCaption();
    form->EnableAlign();
}

void TovRibbonAutoHideModeAnimation::AfterConstruction() {
    if (TWinControl* bar = FMode->BottomBar()) bar->BringToFront();
    TovCustomRibbon* ribbon = FMode->RibbonForm()->Ribbon();
    if (ribbon != nullptr) ribbon->BringToFront();
    if (FShowing) {
        // The ribbon takes its full height out of sight before it slides in.
        if (ribbon != nullptr) ribbon->SetTop(-30000);
        FMode->RibbonForm()->UpdateCaption();
    }
}

void TovRibbonAutoHideModeAnimation::DoAnimate() {
    TovCustomRibbonForm* form = FMode->RibbonForm();
    // p is the percentage in view, running up when showing and down when hiding. A ribbon 150 high
    // at p = 40 is shifted by 150 * 60 / 100 = 90, so its top lies 90 above the client area; a bar
    // 30 high lies 18 below its shown place.
    const int p = FShowing ? Position() : 100 - Position();
    const RECT client = form->ClientRect();
    TovCustomRibbon* ribbon = form->Ribbon();
    if (ribbon != nullptr && ribbon->HandleAllocated()) {
        const int shift = MulDiv(ribbon->Height(), 100 - p, 100);
        SetWindowPos(ribbon->Handle(), nullptr, client.left, client.top - shift, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (TWinControl* bar = FMode->BottomBar(); bar != nullptr && bar->HandleAllocated()) {
        const int shift = MulDiv(bar->Height(), 100 - p, 100);
        SetWindowPos(bar->Handle(), nullptr, client.left, client.bottom - bar->Height() + shift, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    if (form->HandleAllocated())
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    TovAnimationTransition::DoAnimate();
}

// ---- Controller

TovRibbonAutoHideModeController* AutoHideModeController() {
    if (Finalized()) return nullptr;
    if (!Instance()) Instance() = std::make_unique<TovRibbonAutoHideModeController>();
    return Instance().get();
}

void ovFinalizeAutoHideModeController() {
    // The flag comes first: the controller's destructor may hide a ribbon still shown, and
    // SetUIShown then asks for the controller. As reset() clears the pointer before it deletes,
    // that request would otherwise make a new one.
    Finalized() = true;
    Instance().reset();
}

void ovInitializeAutoHideModeController() {
    Finalized() = false;
}

TovRibbonAutoHideModeController::TovRibbonAutoHideModeController() : TComponent(nullptr) {}

TovRibbonAutoHideModeController::~TovRibbonAutoHideModeController() {
    // SetRibbonForm returns at once when no form is set, so the hooks are released here in any
    // case.
    SetRibbonForm(nullptr);
    ovReleaseHook(&KeyboardHookProc);
    ovReleaseHook(&MouseHookProc);
}

void TovRibbonAutoHideModeController::SetRibbonForm(TovCustomRibbonForm* AForm) {
    if (AForm == FRibbonForm) return;
    TovCustomRibbonForm* old = FRibbonForm;
    // Changed before the old form hides: when null is asked for, the old form's slide calls back
    // with null, which now equals FRibbonForm and returns.
    FRibbonForm = AForm;
    if (old != nullptr) {
        old->RemoveFreeNotification(this);
        if (!old->IsBeingDestroyed()) old->AutoHideMode()->HideUI(true);
    }
    if (FRibbonForm != AForm) return; // the old form's slide chose another form meanwhile
    if (AForm != nullptr) AForm->FreeNotification(this);
    ovReleaseHook(&KeyboardHookProc);
    ovReleaseHook(&MouseHookProc);
    // The hooks stay set only while there is a form to watch.
    if (AForm != nullptr) {
        ovSetHook(hkKeyboard, &KeyboardHookProc);
        ovSetHook(hkMouse, &MouseHookProc);
    }
}

void TovRibbonAutoHideModeController::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    // The form is going away, so its ribbon is not slid up; only the pointer and the hooks are
    // dropped.
    if (Operation == opRemove && AComponent == FRibbonForm) {
        FRibbonForm = nullptr;
        ovReleaseHook(&KeyboardHookProc);
        ovReleaseHook(&MouseHookProc);
    }
}

void TovRibbonAutoHideModeController::KeyboardHook(WPARAM AKey, LPARAM AKeyData) {
    // Bit 31 of the key data is 0 for a press and 1 for a release. While a bar is active, Escape
    // leaves the ribbon shown.
    const bool goingDown = (static_cast<std::uint32_t>(AKeyData) & 0x80000000u) == 0;
    if (AKey == VK_ESCAPE && goingDown && ovBarActiveBarControl() == nullptr) SetRibbonForm(nullptr);
}

bool TovRibbonAutoHideModeController::BelongsToRibbonUI(HWND AWnd) {
    if (FRibbonForm == nullptr) return false;
    if (BelongsTo(AWnd, FRibbonForm->Ribbon())) return true;
    return BelongsTo(AWnd, FRibbonForm->AutoHideMode()->BottomBar());
}

void TovRibbonAutoHideModeController::MouseHook(WPARAM AMessage, LPARAM AMouseData) {
    auto* data = reinterpret_cast<const MOUSEHOOKSTRUCT*>(AMouseData);
    if (FRibbonForm == nullptr || data == nullptr || !IsMouseButtonDownMessage(static_cast<UINT>(AMessage)))
        return;
    if (BelongsToRibbonUI(data->hwnd)) return;
    // A press in the caption does not hide the ribbon, so the caption buttons can be used while it
    // is shown.
    if (TovRibbonFormCaptionHelper* helper = FRibbonForm->CaptionHelper())
        if (helper->IsInCaptionArea(data->pt)) return;
    SetRibbonForm(nullptr);
}
