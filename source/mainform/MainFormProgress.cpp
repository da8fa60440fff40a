// The progress window: the editor's and the effects processor's progress events show it over the main
// window and move its bar; their end events hide it again. It shows only for work that lasts: work done
// within a moment (or about to be) never flashes a window on the screen. The editor's operations and the
// preview's computation can be cancelled from it, or by a termination signal: the next progress event
// then ends the operation, which leaves the document as it was.
#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Application.h"
#include "platform/win/TerminationSignals.h"
#include "platform/win/WinUser.h"
#include "skin/framed/FrProgressBar.h"
#include "source/ProgressForm.h"
#include "source/mainform/MainForm.h"

namespace main_form_progress_detail {

// The window comes once the work has lasted this long, unless what is left of it, judged by the part
// done, is shorter than the second figure.
constexpr std::uint64_t ShowAfterMs = 500;
constexpr std::uint64_t LeftAtLeastMs = 200;

bool WorthShowing(std::uint64_t ElapsedMs, int Percent) {
    if (ElapsedMs < ShowAfterMs) return false;
    if (Percent <= 0) return true;
    if (Percent >= 100) return false;
    const std::uint64_t leftMs = ElapsedMs * std::uint64_t(100 - Percent) / std::uint64_t(Percent);
    return leftMs >= LeftAtLeastMs;
}

} // namespace main_form_progress_detail

void TMainForm::ShowProgress(int Percent, bool Cancellable) {
    if (FormProgress == nullptr) return;
    const std::uint64_t now = CurrentClock().TickCount64();
    if (!FProgressRunning) {
        FProgressRunning = true;
        FProgressStarted = now;
        FormProgress->StartOperation(Cancellable);
    }
    if (!FormProgress->Showing() &&
        main_form_progress_detail::WorthShowing(now - FProgressStarted, Percent)) {
        const int dpi = FormProgress->PixelsPerInch();
        const int width = MulDiv(TFormProgress::WindowWidth, dpi, 96);
        const int height =
            MulDiv(TFormProgress::WindowHeight + (Cancellable ? TFormProgress::CancelRowHeight : 0), dpi, 96);
        FormProgress->SetBorderStyle(bsSingle);
        FormProgress->SetBounds(Left() + (Width() - width) / 2, Top() + (Height() - height) / 2, width,
                                height);
        FormProgress->Show();
    }
    FormProgress->ProgressBar->SetPercent(static_cast<std::int16_t>(Percent));
    Application()->ProcessMessages();
    // A termination signal cancels what can be cancelled, as the Cancel button does: the program is to
    // end now, not when the work is done.
    if (FormProgress->CancelRequested() || (Cancellable && olva::win::TerminationSignal() != 0))
        throw EAbort("Cancelled");
}

void TMainForm::HideProgress() {
    FProgressRunning = false;
    if (FormProgress == nullptr || !FormProgress->Showing()) return;
    FormProgress->Hide();
    // Without its frame first: a framed window cannot be narrower than its caption.
    FormProgress->SetBorderStyle(bsNone);
    FormProgress->SetBounds(FormProgress->Left(), FormProgress->Top(), 0, 0);
}

bool TMainForm::InProgressLoop() const {
    return FProgressRunning;
}

void TMainForm::HoldForOperation() {
    if (FHeldForOperation || !HandleAllocated() || !::IsWindowEnabled(Handle())) return;
    FHeldForOperation = true;
    SetEnabled(false);
}

void TMainForm::ReleaseAfterOperation() {
    // A window a modal one disabled stays disabled: only that window gives it back when it closes.
    if (!FHeldForOperation) return;
    FHeldForOperation = false;
    SetEnabled(true);
}

bool TMainForm::TakesInput() {
    return HandleAllocated() && ::IsWindowEnabled(Handle()) && !FProgressRunning &&
           (Application() == nullptr || Application()->ModalLevel() == 0);
}

void TMainForm::BeginEditorOperation() {
    // The operation counts from now, before the first step of work has reported anything.
    HoldForOperation();
    ShowProgress(0, true);
}

void TMainForm::AudioEditorBlockOperation(int Percent) {
    HoldForOperation();
    ShowProgress(Percent, true);
}

void TMainForm::AudioEditorEndOperation() {
    ReleaseAfterOperation();
    HideProgress();
}

void TMainForm::AudioTransformBlock(TObject*, int Percent) {
    TransformBusy = true;
    // The effect preview's computation can be cancelled too: the transform ends its work on the cancel
    // (its end event clears the busy flag and hides the window), the preview does not start, and the
    // document, which the preview only reads, stays as it was.
    ShowProgress(Percent, true);
}

void TMainForm::AudioTransformEnd(TObject*) {
    TransformBusy = false;
    HideProgress();
}
