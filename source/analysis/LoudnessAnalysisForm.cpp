/*
 * Runs one loudness measuring at a time and shows its progress and then its report. Analyze ends
 * an earlier measuring, clears the old figures and starts a new one; from then on a timer polls
 * it, so the controls are touched by the window's side and not by the measuring thread. The tick
 * that finds it done turns the result into text and lets the measuring go. FMeasuring is set only
 * between those two points, and Stop clears it early when the window closes, is destroyed or
 * measures again.
 */
#include "source/analysis/LoudnessAnalysisForm.h"

#include "audio/AudioDocument.h"
#include "audio/AudioEditor2.h"
#include "audio/SequenceLoudness.h"
#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/ProgressBar.h"
#include "platform/vcl/Timer.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/ToolWindowPlacement.h"
#include "source/analysis/BackgroundLoudness.h"
#include "source/dialogs/DialogSupport.h"

#include <algorithm>

TLoudnessAnalysisForm::TLoudnessAnalysisForm(TComponent* AOwner) : TForm(AOwner) {
    TComponentLoading loading(this);
    SetName("LoudnessAnalysisForm");
    SetCaption("Loudness Analysis");
    SetFormStyle(fsStayOnTop);
    SetBorderStyle(bsSingle);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetClientSize(420, 330);
    LabelStatus = AddLabel(this, this, "", 8, 10);
    LabelStatus->SetName("LabelStatus");
    ProgressBar = PlaceControl<TProgressBar>(this, this, "ProgressBar", 8, 28, 404, 16);
    ProgressBar->SetMax(100);
    MemoReport = PlaceControl<TMemo>(this, this, "MemoReport", 8, 52, 404, 238);
    MemoReport->SetReadOnly(true);
    MemoReport->SetScrollBars(ssVertical);
    ButtonCopy = AddDialogButton(this, this, "&Copy as Text", 226, 298);
    ButtonCopy->SetName("ButtonCopy");
    ButtonCopy->SetWidth(105);
    ButtonCopy->SetEnabled(false);
    ButtonCopy->OnClick = TNotifyEvent(this, &TLoudnessAnalysisForm::ButtonCopyClick);
    ButtonClose = AddDialogButton(this, this, "Close", 337, 298);
    ButtonClose->SetName("ButtonClose");
    ButtonClose->OnClick = TNotifyEvent(this, &TLoudnessAnalysisForm::ButtonCloseClick);
    TimerProgress = new TTimer(this);
    TimerProgress->SetName("TimerProgress");
    // The timer rests until Analyze has something to poll; it then looks ten times a second.
    TimerProgress->SetEnabled(false);
    TimerProgress->SetInterval(100);
    TimerProgress->OnTimer = TNotifyEvent(this, &TLoudnessAnalysisForm::TimerProgressTimer);
    OnClose = TCloseEvent(this, &TLoudnessAnalysisForm::FormClose);
}

TLoudnessAnalysisForm::~TLoudnessAnalysisForm() {
    Stop();
}

// Dropping the object ends its thread and waits for it, so this can hold the caller for a moment.
// With nothing running it does no harm, which lets Analyze call it every time.
void TLoudnessAnalysisForm::Stop() {
    FMeasuring.reset();
    if (TimerProgress != nullptr) TimerProgress->SetEnabled(false);
}

void TLoudnessAnalysisForm::Analyze(TAudioEditor2& Editor) {
    Stop();
    if (!Showing()) {
        // The placement takes a size at 96 dpi, as the settings keep the other tool windows'.
        PlaceOnMainWindow(*this, ScreenPlacement(StoredPlacement({0, 0, Width(), Height(), false})), nullptr,
                          TToolWindowNook::Middle);
        Show();
    }
    // The old report goes before the check for sound, so an empty document does not leave the
    // figures of an earlier one on show.
    FText.clear();
    MemoReport->SetText("");
    ButtonCopy->SetEnabled(false);
    ProgressBar->SetPosition(0);
    if (!Editor.HasDocument() || Editor.Document().Samples().Empty()) {
        LabelStatus->SetCaption("There is no sound to measure.");
        return;
    }
    const TAudioDocument& document = Editor.Document();
    const std::int64_t a = Editor.Position().GetSelectionStart(), b = Editor.Position().GetSelectionEnd();
    // The selection's ends may come in either order: 5000 and 2000 give start 2000 and 3000
    // frames. Equal ends give no frames, which means no selection, and the whole document is taken
    // from frame 0.
    std::int64_t start = std::min(a, b), frames = std::max(a, b) - start;
    const bool selection = frames > 0;
    if (!selection) start = 0, frames = document.Samples().Frames();
    LabelStatus->SetCaption(selection ? "Measuring the selection..." : "Measuring the file...");
    // Kept for the report's first line, which is written later, when the editor's selection may
    // have changed.
    FSelection = selection;
    // The copy shares the document's blocks: the document may change while it is measured.
    FMeasuring = std::make_unique<TBackgroundLoudness>(
        document.Samples(), start, frames, document.SampleRate(), effects::TLoudnessScope::Everything,
        document.Samples().Channels() > 1);
    // Switched on last, once there is a measuring for the tick to ask.
    TimerProgress->SetEnabled(true);
}

// A tick that finds no measuring leaves everything as it is. Until Done only the bar moves; Result
// and Error may be read only after it.
void TLoudnessAnalysisForm::TimerProgressTimer(TObject*) {
    if (!FMeasuring) return;
    ProgressBar->SetPosition(FMeasuring->Percent());
    if (!FMeasuring->Done()) return;
    TimerProgress->SetEnabled(false);
    FText = FMeasuring->Error().empty() ? std::string(FSelection ? "The selection" : "The file") + "\r\n" +
                                              effects::LoudnessReportText(FMeasuring->Result().Report)
                                        : "The loudness could not be measured: " + FMeasuring->Error();
    // Result and Error return references into this object, so it goes only after FText has been
    // built from them. From here on Measuring() is false.
    FMeasuring.reset();
    // The memo breaks lines at CR LF.
    std::string shown;
    // Only a line feed without a carriage return before it gets one: "a\nb" becomes "a\r\nb",
    // while "a\r\nb" stays the same. FText keeps its own line ends.
    for (char c : FText) {
        if (c == '\n' && (shown.empty() || shown.back() != '\r')) shown += '\r';
        shown += c;
    }
    MemoReport->SetText(shown);
    ButtonCopy->SetEnabled(true);
    LabelStatus->SetCaption("Measured as ITU-R BS.1770 and EBU R 128 measure loudness.");
}

// The memo copies what is selected, so everything is selected first, and it stays selected
// afterwards.
void TLoudnessAnalysisForm::ButtonCopyClick(TObject*) {
    MemoReport->SelectAll();
    MemoReport->CopyToClipboard();
}

void TLoudnessAnalysisForm::ButtonCloseClick(TObject*) {
    Close();
}

// A measuring under way is given up, but a finished report stays in the memo and in FText until
// the next Analyze.
void TLoudnessAnalysisForm::FormClose(TObject*, TCloseAction& Action) {
    Stop();
    Action = caHide;
}

// A negative key state means the key is down, so Escape together with Alt, Ctrl or Shift is left
// to the base class.
bool TLoudnessAnalysisForm::IsShortCut(TMessage& Message) {
    // Escape closes the window, as its close box does, before the main window's shortcut takes it.
    if (Message.WParam == VK_ESCAPE && ::GetKeyState(VK_MENU) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 &&
        ::GetKeyState(VK_SHIFT) >= 0) {
        Close();
        return true;
    }
    return TForm::IsShortCut(Message);
}
