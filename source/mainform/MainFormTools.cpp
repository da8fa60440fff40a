// The tools of the main window that live in windows of their own: the record command, text to speech
// and the frequency analysis window. They reach the window through its IEditorHost.
#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "source/analysis/FreAnalysisForm.h"
#include "source/analysis/LoudnessAnalysisForm.h"
#include "source/mainform/MainForm.h"
#include "source/recording/EditorHost.h"
#include "source/recording/RecordRoad.h"
#include "source/speech/SpeechRoad.h"

namespace main_form_tools_detail {

// Lends the main window to tools that work in windows of their own. BindToolCommands makes one
// host object around the form and gives four actions their handlers. The record and text-to-speech
// handlers pass that host on, and its IEditorHost calls are forwarded to the form's own methods.
// The analysis handlers skip the host and hand the editor straight to their windows. The record
// and speech handlers dereference FToolHost without a test, so BindToolCommands has to run before
// either action can.
class TMainFormToolHost : public IEditorHost {
public:
    explicit TMainFormToolHost(TMainForm& Form) : FForm(Form) {}
    TCustomForm& OwnerForm() override { return FForm; }
    TAudioEditor2& Editor() override { return *FForm.AudioEditor; }
    bool DocumentOpen() override { return FForm.DocumentOpen; }
    void StopIfBusy() override { FForm.StopIfBusy(); }
    bool PromptNewFileFormat(int& SampleRate, int& Channels) override {
        return FForm.PromptNewFileFormat(SampleRate, Channels);
    }
    bool NewAudioFile(int SampleRate, int Channels) override {
        return FForm.NewAudioFile("Untitled", SampleRate, Channels);
    }
    void InsertFileAtCursor(const std::string& Path) override { FForm.InsertFileAtCursor(Path); }
    // Held arrives by value and is moved on, so the host keeps no part of it once the form has
    // been called.
    bool OpenRecoveredWork(const TRecoveredWork& Work, TToolSoundFile Held) override {
        return FForm.OpenRecoveredWork(Work, std::move(Held));
    }
    bool ChooseAudioFile(std::string& Path) override { return FForm.ChooseAudioFile(Path); }
    void ShowProgress(int Percent) override { FForm.ShowProgress(Percent, true); }
    void HideProgress() override { FForm.HideProgress(); }

private:
    // A plain reference: the host must not outlive the form, which holds it in FToolHost.
    TMainForm& FForm;
};

} // namespace main_form_tools_detail

void TMainForm::BindToolCommands() {
    FToolHost = std::make_unique<main_form_tools_detail::TMainFormToolHost>(*this);
    ActionRecord->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionRecordExecute));
    ActionTextToSpeech->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionTextToSpeechExecute));
    ActionFrequencyAnalysis->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionFrequencyAnalysisExecute));
    ActionLoudnessAnalysis->SetOnExecute(TNotifyEvent(this, &TMainForm::ActionLoudnessAnalysisExecute));
    // The editor's position events refresh the analysis window (which reads nothing while hidden);
    // MainFormEvents.cpp binds them.
}

void TMainForm::InsertFileAtCursor(const std::string& Path) {
    RunEditorOperation(
        [&] {
            BeginEditorOperation();
            AudioEditor->InsertFile(Path);
        },
        "Cannot insert \"" + Path + "\"");
    SetModified(true);
}

// Null detaches the window. Refreshing and the analysis command both test the pointer, so they
// then do nothing. A real window gets the editor here, before either of them can reach it through
// this pointer.
void TMainForm::SetFrequencyAnalysisWindow(TFreAnalysisForm* Window) {
    FFreAnalysisForm = Window;
    if (Window != nullptr) Window->SetAudioEditor(AudioEditor);
}

void TMainForm::RefreshFrequencyAnalysis() {
    if (FFreAnalysisForm != nullptr) FFreAnalysisForm->RefreshAnalysis();
}

void TMainForm::ActionRecordExecute(TObject*) {
    RunRecordCommand(*FToolHost);
}

void TMainForm::ActionTextToSpeechExecute(TObject*) {
    RunTextToSpeechCommand(*FToolHost);
}

void TMainForm::ActionFrequencyAnalysisExecute(TObject*) {
    if (FFreAnalysisForm != nullptr) FFreAnalysisForm->ShowAnalysis();
}

void TMainForm::ActionLoudnessAnalysisExecute(TObject*) {
    // Made at the first use with the form as its owner; later commands find the pointer set and
    // analyse again in the same window.
    if (FLoudnessAnalysisForm == nullptr)
        FLoudnessAnalysisForm = TCustomForm::New<TLoudnessAnalysisForm>(this);
    FLoudnessAnalysisForm->Analyze(*AudioEditor);
}
