// TLoudnessAnalysisForm: "Loudness Analysis" — a tool window of the main window, kept on top of it,
// that measures the selection (or the whole document when nothing is selected) as BS.1770 and EBU R 128
// measure it: integrated loudness, loudness range, largest momentary and short-term loudness, true and
// sample peak, of all channels and of each. The measuring runs on a thread of its own over a copy of
// the sound (which shares the document's blocks), the bar showing how far it is; the program goes on
// answering meanwhile. The figures can be copied as text. Closing the window stops a measuring under
// way; so does measuring again.
#pragma once

#include "platform/vcl/Form.h"

#include <memory>
#include <string>

class TAudioEditor2;
class TBackgroundLoudness;
class TButton;
class TLabel;
class TMemo;
class TProgressBar;
class TTimer;

class TLoudnessAnalysisForm : public TForm {
public:
    explicit TLoudnessAnalysisForm(TComponent* AOwner);
    ~TLoudnessAnalysisForm() override;

    // Shows the window and measures the editor's selection, or its document when nothing is selected.
    void Analyze(TAudioEditor2& Editor);
    // True while a measuring runs.
    bool Measuring() const { return FMeasuring != nullptr; }
    // The figures as text once measured; empty before.
    const std::string& ReportText() const { return FText; }

    TLabel* LabelStatus = nullptr;
    TProgressBar* ProgressBar = nullptr;
    TMemo* MemoReport = nullptr;
    TButton* ButtonCopy = nullptr;
    TButton* ButtonClose = nullptr;
    TTimer* TimerProgress = nullptr;

    void ButtonCopyClick(TObject* Sender);
    void ButtonCloseClick(TObject* Sender);
    void TimerProgressTimer(TObject* Sender);
    void FormClose(TObject* Sender, TCloseAction& Action);
    bool IsShortCut(TMessage& Message) override;

private:
    void Stop();

    std::unique_ptr<TBackgroundLoudness> FMeasuring;
    bool FSelection = false; // what is measured: the selection, or the whole file
    std::string FText;
};
