/*
 * Builds the frequency analysis window and keeps its display fed with sound from the editor. The
 * choices in the two lists reach the display through ApplySettings, which ends in RefreshAnalysis;
 * that one takes samples from the editor and hands them over with their channel count and rate. In
 * the other direction, mouse moves over the display come back as values and become the two
 * readings at the top. The window's place travels through the shared settings record: FormClose
 * writes it and ShowAnalysis reads it before the next showing.
 */
#include "source/analysis/FreAnalysisForm.h"

#include "audio/AudioEditor2.h"
#include "audio/views/AudioVisualization2.h"
#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Messages.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/ToolWindowPlacement.h"
#include "source/dialogs/DialogSupport.h"

namespace fre_analysis_detail {

// The row number chosen here goes to SetVisType as it is, so the order of these names has to match
// the display's own numbering.
constexpr const char* ViewTypes[] = {"Analog", "Linear", "Normal", "Fire", "Glass", "Kryptonite"};
// ApplySettings turns the chosen text into the FFT size with StrToInt, so each entry must be a
// bare number.
constexpr const char* FFTSizes[] = {"256", "1024", "4096"};
constexpr int DesignFFTSize = 1; // "1024"

// Both lists report to the same handler, so a choice in either one sends the look and the FFT size
// together.
TComboBox* List(TFreAnalysisForm* Form, const char* Name, int Left, int Width) {
    auto* list = PlaceControl<TComboBox>(Form, Form, Name, Left, 8, Width, 21);
    list->SetStyle(csDropDownList);
    list->OnSelect = TNotifyEvent(Form, &TFreAnalysisForm::ComboBoxClick);
    return list;
}

} // namespace fre_analysis_detail

using namespace fre_analysis_detail;

TFreAnalysisForm::TFreAnalysisForm(TComponent* AOwner) : TForm(AOwner) {
    TComponentLoading loading(this);
    SetName("FreAnalysisForm");
    SetCaption("Frequency Analysis");
    SetFormStyle(fsStayOnTop);
    SetBorderStyle(bsSingle);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetClientSize(542, 273);

    ComboBoxViewType = List(this, "ComboBoxViewType", 42, 96);
    for (const char* type : ViewTypes)
        ComboBoxViewType->Items()->Add(type);
    ComboBoxViewType->SetItemIndex(0);
    // The label is handed its list, so the list has to be created first; before that the field is
    // still null.
    LabelType = AddLabel(this, this, "Type:", 8, 11, ComboBoxViewType);
    ComboBoxFFTSize = List(this, "ComboBoxFFTSize", 206, 64);
    for (const char* size : FFTSizes)
        ComboBoxFFTSize->Items()->Add(size);
    ComboBoxFFTSize->SetItemIndex(DesignFFTSize);
    LabelFFTSize = AddLabel(this, this, "FFT Size:", 152, 11, ComboBoxFFTSize);
    LabelFreqTitle = AddLabel(this, this, "Freq:", 288, 11);
    LabelFreq = AddLabel(this, this, "0 Hz", 322, 11);
    LabelFreq->SetName("LabelFreq");
    LabelValueTitle = AddLabel(this, this, "Value:", 420, 11);
    LabelValue = AddLabel(this, this, "0 dB", 460, 11);
    LabelValue->SetName("LabelValue");

    AudioVisualization =
        PlaceControl<TAudioVisualization2>(this, this, "AudioVisualization", 8, 36, 526, 229);
    AudioVisualization->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
    AudioVisualization->Font()->SetName("Tahoma");
    AudioVisualization->Font()->SetSize(7);
    AudioVisualization->OnMouseMove = TAudioVisualization2::TVisualizationMouseMoveEvent(
        this, &TFreAnalysisForm::AudioVisualizationMouseMove);

    OnShow = TNotifyEvent(this, &TFreAnalysisForm::FormShow);
    OnClose = TCloseEvent(this, &TFreAnalysisForm::FormClose);
}

void TFreAnalysisForm::ShowAnalysis() {
    // A window that shows already stays where the user has it.
    if (!Showing()) {
        const TGlobalVars& settings = GlobalVars();
        // The record keeps the place in the pixels of a 96-dpi screen.
        PlaceOnMainWindow(
            *this,
            ScreenPlacement({settings.FreAnalysisFormLeft, settings.FreAnalysisFormTop,
                             settings.FreAnalysisFormWidth, settings.FreAnalysisFormHeight, false}),
            nullptr, TToolWindowNook::Middle);
    }
    Show();
}

// GetKeyState gives a negative number while a key is down, so the three tests let through only an
// Escape without Alt, Ctrl or Shift. Other keys go on to the base class.
bool TFreAnalysisForm::IsShortCut(TMessage& Message) {
    // Escape is the window's own, before any shortcut of the main window (where it stops playback): it
    // closes the window, as its close box does. (A list dropped down takes the key first.)
    if (Message.WParam == VK_ESCAPE && ::GetKeyState(VK_MENU) >= 0 && ::GetKeyState(VK_CONTROL) >= 0 &&
        ::GetKeyState(VK_SHIFT) >= 0) {
        Close();
        return true;
    }
    return TForm::IsShortCut(Message);
}

// RefreshAnalysis does nothing while the window is hidden, so each showing sends the settings
// again and asks for the sound at the editor's present position.
void TFreAnalysisForm::FormShow(TObject*) {
    ApplyDialogFont(this);
    ApplySettings();
}

// The readings return to zero so that the next showing does not open with values from an old mouse
// position. The place goes through StoredPlacement, the counterpart of the ScreenPlacement call in
// ShowAnalysis.
void TFreAnalysisForm::FormClose(TObject*, TCloseAction& Action) {
    LabelFreq->SetCaption("0 hz");
    LabelValue->SetCaption("0 dB");
    TGlobalVars& settings = GlobalVars();
    const TFormPlacement stored = StoredPlacement({Left(), Top(), Width(), Height(), false});
    settings.FreAnalysisFormLeft = stored.Left;
    settings.FreAnalysisFormTop = stored.Top;
    settings.FreAnalysisFormWidth = stored.Width;
    settings.FreAnalysisFormHeight = stored.Height;
    // Hiding keeps the form object, its lists and its editor pointer for the next ShowAnalysis.
    Action = caHide;
}

void TFreAnalysisForm::ComboBoxClick(TObject*) {
    ApplySettings();
}

// The order matters: RefreshAnalysis reads the window size back from the display to decide how
// much sound to fetch, so the size must be set before it.
void TFreAnalysisForm::ApplySettings() {
    AudioVisualization->SetVisType(ComboBoxViewType->ItemIndex());
    AudioVisualization->SetWindowFFTType(0);
    AudioVisualization->SetWindowArraySize(StrToInt(ComboBoxFFTSize->Text()));
    RefreshAnalysis();
}

void TFreAnalysisForm::RefreshAnalysis() {
    if (!Showing() || FEditor == nullptr || !FEditor->HasDocument()) return;
    const int size = AudioVisualization->WindowArraySize();
    // With "1024" chosen this asks for 2 * 1024 = 2048 frames. The size is widened before it is
    // multiplied, so the product is worked out in 64 bits.
    const std::vector<float> samples = FEditor->GetSamples(2 * std::int64_t(size));
    AudioVisualization->PutArray(samples, FEditor->FileInfo().GetChannels(),
                                 FEditor->FileInfo().GetSampleRate());
}

// The pixel position is ignored; the display supplies the values under the mouse. Type 0, the
// first row of the list, has samples along its horizontal axis, and the other types have hertz.
void TFreAnalysisForm::AudioVisualizationMouseMove(TObject*, int, int, int XValue, int YValue) {
    LabelValue->SetCaption(Format("%d dB", {YValue}));
    LabelFreq->SetCaption(Format(AudioVisualization->VisType() != 0 ? "%d hz" : "%d smpl", {XValue}));
}
