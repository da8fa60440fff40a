/*
 * Runs the bars' shared hint on two timers. ActivateHint records the request, then shows at once,
 * starts the hint timer or hides. When the pause runs out, HintTimerProc calls ShowHint, which
 * finds the text and hands it to ShowText to measure, place and show the window; the same timer is
 * then started again for hiding. The second timer merely ends the short period in which a new hint
 * skips its pause. Manager and object are weak links, read again after each wait because either
 * may have gone. ShowText needs the window to exist, so EnsureWindowClass has to run first, as it
 * does in ActivateHint.
 */
#include "ui/bars/hints/BarHintController.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/BarWindows.h"
#include "ui/bars/hints/BarHintInterfaces.h"
#include "ui/bars/hints/BarHintWindow.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/WindowUtils.h"
#include "ui/painters/hints/ScreenTipWindow.h"

#include <typeinfo>

namespace bar_hint_controller_detail {

int ScreenWidth() {
    return Screen() != nullptr ? Screen()->Width() : GetSystemMetrics(SM_CXSCREEN);
}

} // namespace bar_hint_controller_detail

using namespace bar_hint_controller_detail;

// A modal window disables the program's other forms, and that is what is tested. No form, or one
// without a handle yet, counts as not waiting.
bool TovBarHintController::WaitsForModalWindow(TovBarManager* AManager) {
    TCustomForm* form = AManager->GetTopForm();
    return form != nullptr && form->HandleAllocated() && !::IsWindowEnabled(form->Handle());
}

TovBarHintController& TovBarHintController::Instance() {
    // Never destroyed: its window must not outlive the window system at the program's exit.
    static auto* controller = new TovBarHintController();
    return *controller;
}

// Asks the window itself, not FShown: ActivateHint clears FShown while a screen tip may still be
// up.
bool TovBarHintController::IsWindowVisible() const {
    return FWindow != nullptr && FWindow->HandleAllocated() && ::IsWindowVisible(FWindow->Handle()) != FALSE;
}

// typeid compares the exact class, so a descendant would be replaced too. A change of kind
// destroys the old window, so wasVisible in ActivateHint is then false and the next hint waits
// unless FQuickShow is set.
void TovBarHintController::EnsureWindowClass(bool ACustom) {
    const std::type_info& wanted = ACustom ? typeid(TovScreenTipWindow) : typeid(TovBarHintWindow);
    if (FWindow != nullptr && typeid(*FWindow) == wanted) return;
    FWindow.reset();
    if (ACustom)
        FWindow = std::make_unique<TovScreenTipWindow>(nullptr);
    else
        FWindow = std::make_unique<TovBarHintWindow>(nullptr);
}

void TovBarHintController::ActivateHint(TovBarManager* AManager, bool AShow, const std::string& AText,
                                        TObject* AObject) {
    if (AManager == nullptr || AManager->IsCustomizingOrDesigning() || !AManager->ShowHint) return;
    auto* support = dynamic_cast<IovBarCustomHintSupport*>(AObject);
    FCustomHint = support != nullptr && support->WantsScreenTipStyleHint();
    // With UseBarHintWindow set, even an object that wants the screen-tip style goes through
    // TovBarHintWindow. ShowText applies the same condition again.
    const bool custom = FCustomHint && !AManager->UseBarHintWindow;
    EnsureWindowClass(custom);
    // A plain hint is taken down before the next one; whether one was up still decides below that the
    // next shows at once, as the pointer moves from one hinted item to the next.
    const bool wasVisible = IsWindowVisible();
    if (AShow && !custom && wasVisible) HideWindow();
    // A hide request counts once: it clears FRequested, and repeated ones end here.
    if (!AShow && !FRequested) return;
    FRequested = AShow;
    FText = AText;
    FShown = false;
    KillHintTimer();
    FManager = AManager;
    FObject = AObject;
    IovBarControl* open = CurrentBarControl();
    // An empty request matters only while an active bar is open. Without one the timer starts even
    // for empty text and no object; ShowHint then finds nothing and hides.
    const bool somethingToShow = open == nullptr || !open->IsActive() || !AText.empty() || AObject != nullptr;
    if (AShow && somethingToShow) {
        if (wasVisible || FQuickShow) {
            ShowHint();
            return;
        }
        unsigned pause = ovBarCustomHintShowDelay;
        if (!custom)
            if (auto* window = dynamic_cast<TovBarHintWindow*>(FWindow.get())) pause = window->ShowPause();
        StartHintTimer(pause, true);
    } else if (wasVisible) {
        HideWindow();
        if (AShow) StartQuickShowTimer();
    }
}

void TovBarHintController::ShowHint() {
    TovBarManager* manager = FManager.Get();
    if (manager == nullptr) return;
    // A hint whose pause ran out while a modal window took the front (the welcome window at start, a
    // dialog) would come up over that window, about a command the user cannot reach now.
    if (WaitsForModalWindow(manager)) {
        // The request is dropped, not postponed: after the modal window closes, a new ActivateHint
        // call has to ask again.
        HideWindow();
        FRequested = false;
        return;
    }
    bool shown = false;
    // Text from the caller wins over the object's own, and is shown without a shortcut and without
    // the enabled check.
    if (!FText.empty()) {
        shown = ShowText(FText, std::string());
    } else if (TObject* object = FObject.Get()) {
        std::string text, shortCut;
        bool hasHint = false, enabled = false;
        if (auto* provider = dynamic_cast<IovBarHintProvider*>(object)) {
            hasHint = provider->GetBarHint(text, shortCut);
            enabled = provider->IsBarHintEnabled();
        } else if (auto* control = dynamic_cast<TovBarItemControl*>(object)) {
            control->GetHintTexts(text, shortCut);
            hasHint = !text.empty();
            enabled = control->GetEnabled();
        }
        if (hasHint && (enabled || manager->ShowHintForDisabledItems)) {
            if (!manager->ShowShortCutInHint) shortCut.clear();
            shown = ShowText(text, shortCut);
        }
    }
    if (!shown) HideWindow();
}

bool TovBarHintController::ShowText(std::string AText, std::string AShortCut) {
    TovBarManager* manager = FManager.Get();
    FShortCutText = AShortCut;
    const bool custom = FCustomHint && manager != nullptr && !manager->UseBarHintWindow;
    // Nothing is put between the two, so the shortcut text must bring its own spacing: "Save" and
    // " (Ctrl+S)" give "Save (Ctrl+S)".
    if (custom && !AText.empty()) AText += AShortCut;
    TObject* object = FObject.Get();
    auto* control = dynamic_cast<TovBarItemControl*>(object);
    if (auto* window = dynamic_cast<TovBarHintWindow*>(FWindow.get())) {
        window->SetShortCutText(AShortCut);
        // An item's hint is made by its bar's painter, with the item's screen tip.
        if (control != nullptr)
            window->SetViewInfoFace([control](const std::string& AHint, const std::string& AShort) {
                return control->CreateHintViewInfo(AHint, AShort);
            });
        else
            window->SetViewInfoFace(nullptr);
    }
    TRect r = FWindow->CalcHintRect(ScreenWidth(), AText, manager);
    if (uiIsRectEmpty(r)) return false;
    const TPoint cursor = uiGetMouseCursorPos();
    TPoint at = cursor;
    if (auto* provider = dynamic_cast<IovBarHintProvider*>(object))
        at = provider->GetBarHintPosition(cursor, uiHeightOfRect(r));
    else if (control != nullptr)
        control->CalcHintPosition(at, cursor, uiHeightOfRect(r));
    // Moves the measured rectangle without resizing it: (10, 10, 110, 30) with at = (300, 200)
    // shifts by 290 and 190 to (300, 200, 400, 220).
    OffsetRect(&r, at.x - r.left, at.y - r.top);
    FWindow->ActivateHint(r, AText);
    FShown = true;
    unsigned hide = ovBarCustomHintHideDelay;
    if (!custom)
        if (auto* window = dynamic_cast<TovBarHintWindow*>(FWindow.get())) hide = window->HideTimeout();
    StartHintTimer(hide, false);
    return true;
}

void TovBarHintController::HideWindow() {
    if (FWindow != nullptr && FWindow->HandleAllocated()) ShowWindow(FWindow->Handle(), SW_HIDE);
    FShown = false;
}

// One timer serves both the pause and the hide time, and FHintTimerShows tells which is running.
// Without a window SetTimer makes a new id on each call, so the old timer must be killed by its
// stored id first.
void TovBarHintController::StartHintTimer(unsigned AElapse, bool AShowing) {
    KillHintTimer();
    FHintTimerShows = AShowing;
    FHintTimer = SetTimer(nullptr, 0, AElapse, &TovBarHintController::HintTimerProc);
}

void TovBarHintController::KillHintTimer() {
    if (FHintTimer != 0) KillTimer(nullptr, FHintTimer);
    FHintTimer = 0;
}

void TovBarHintController::StartQuickShowTimer() {
    if (FQuickShowTimer != 0) KillTimer(nullptr, FQuickShowTimer);
    FQuickShow = true;
    FQuickShowTimer = SetTimer(nullptr, 0, ovBarHintQuickShowTime, &TovBarHintController::QuickShowTimerProc);
}

void TovBarHintController::HintTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    TovBarHintController& self = Instance();
    // These timers repeat until killed. The kill must also come before ShowHint, which may start
    // the hide timer that a later kill would stop.
    self.KillHintTimer();
    TovBarManager* manager = self.FManager.Get();
    if (self.FHintTimerShows) {
        if (manager != nullptr && !manager->BeingDestroyed()) self.ShowHint();
    } else {
        self.HideWindow();
    }
}

void TovBarHintController::QuickShowTimerProc(HWND, UINT, UINT_PTR, DWORD) {
    TovBarHintController& self = Instance();
    if (self.FQuickShowTimer != 0) KillTimer(nullptr, self.FQuickShowTimer);
    self.FQuickShowTimer = 0;
    self.FQuickShow = false;
}

// Ignores a manager that does not own the current hint. The quick-show timer may run on, as it
// does not use the manager.
void TovBarHintController::ManagerDestroyed(TovBarManager* AManager) {
    if (FManager.Get() != AManager) return;
    KillHintTimer();
    HideWindow();
    FRequested = false;
    FManager = nullptr;
}

// The controller itself lives on; the next ActivateHint that gets past its first checks makes a
// new window.
void TovBarHintController::Reset() {
    KillHintTimer();
    if (FQuickShowTimer != 0) KillTimer(nullptr, FQuickShowTimer);
    FQuickShowTimer = 0;
    FQuickShow = false;
    FRequested = FShown = FCustomHint = false;
    FText.clear();
    FShortCutText.clear();
    FManager = nullptr;
    FObject = nullptr;
    FWindow.reset();
}
