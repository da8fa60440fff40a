// A tour of the program's dialogs at the densities of the screens users have (96, 144, 192 and 288 dpi),
// each dialog opened afresh once the screen has the density, as on a start at it: the dialog grows by the
// density's factor, stays on the work area, keeps every control inside its parent without overlapping a
// neighbour, and cuts no label's, button's or list cell's text. Pictures of each are left to look at as
// build/test-output/app/tour-<dialog>-<dpi>.png (tour-start-... for a program started at the density).
#include "AppTestSupport.h"
#include "audio/AudioOutputFormat.h"
#include "audio/effects/AudioTransform2.h"
#include "imaging/buttons/PngSpeedButton.h"
#include "imaging/png/PngPicture.h"
#include "platform/rtl/Numerics.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Bevel.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "source/GlobalVars.h"
#include "source/batch/BatchConverterForm.h"
#include "source/cd/LoadCD.h"
#include "source/dialogs/OptionsForm.h"
#include "source/formats/FormatPresetForm.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/OutputFormatDialog.h"
#include "source/markers/BookmarkForm.h"
#include "source/markers/RegionForm.h"
#include "source/recording/RecordControlForm.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

namespace {

// What opens the dialog a stop looks at from the dialog or window opened first: another dialog on top of
// it, or another page of the same dialog.
enum class TWithin { Nothing, Dialog, Page };

struct TTourStop {
    TTourStop(std::string AName, std::function<void(TMainForm&)> AOpen, std::string AWindow = {})
        : Name(std::move(AName)), Open(std::move(AOpen)), Window(std::move(AWindow)) {}
    TTourStop(std::string AName, std::function<void(TMainForm&)> AOpen, std::string AWindow, TWithin AKind,
              std::function<void(TCustomForm&)> AWithin)
        : Name(std::move(AName)), Open(std::move(AOpen)), Window(std::move(AWindow)), Kind(AKind),
          Within(std::move(AWithin)) {}
    std::string Name;
    std::function<void(TMainForm&)> Open;
    std::string Window; // the caption of a window that stays up beside the main one; empty: a modal dialog
    TWithin Kind = TWithin::Nothing;
    std::function<void(TCustomForm&)> Within;
    std::function<void(TMainForm&)> Close; // how a window beside the main one goes, when not by closing it
};

// The widest line of a caption, as the control's font draws it ("&" marks no width).
int CaptionWidth(TControl& Control) {
    TBitmap probe(1, 1);
    TCanvas* canvas = probe.Canvas();
    canvas->Font()->Assign(Control.Font());
    std::istringstream lines(StripHotkey(Control.Caption()));
    int widest = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        widest = std::max(widest, canvas->TextWidth(line));
    }
    return widest;
}

std::string Text(const RECT& R) {
    return "(" + std::to_string(R.left) + "," + std::to_string(R.top) + ")-(" + std::to_string(R.right) +
           "," + std::to_string(R.bottom) + ")";
}

bool Overlap(const RECT& A, const RECT& B) {
    return std::max(A.left, B.left) < std::min(A.right, B.right) &&
           std::max(A.top, B.top) < std::min(A.bottom, B.bottom);
}

std::string Describe(const TControl& Control) {
    return (Control.Name().empty() ? std::string("(unnamed)") : Control.Name()) + " \"" + Control.Caption() +
           "\"";
}

// A list's texts against its columns' widths (less the cell's inset on either side, 4 pixels at 96 dpi).
void CheckCells(TListView& List, int Dpi, std::vector<std::string>& Faults) {
    TBitmap probe(1, 1);
    TCanvas* canvas = probe.Canvas();
    canvas->Font()->Assign(List.Font());
    for (int i = 0; i < List.Items()->Count(); ++i) {
        TListItem* item = List.Items()->Item(i);
        for (int c = 0; c < List.Columns()->Count(); ++c) {
            const std::string text = c == 0                              ? item->Caption()
                                     : c - 1 < item->SubItems()->Count() ? item->SubItems()->Strings(c - 1)
                                                                         : std::string();
            const int room = List.Columns()->Items(c)->Width() - 2 * MulDiv(4, Dpi, 96);
            if (canvas->TextWidth(text) > room)
                Faults.push_back(Describe(List) + " cuts \"" + text + "\" in its column of " +
                                 std::to_string(room));
        }
    }
}

// What is wrong with the controls laid out on `Parent` and below, at the density `Dpi`.
void CheckControls(TWinControl& Parent, int Dpi, std::vector<std::string>& Faults) {
    const RECT room = Parent.ClientRect();
    std::vector<TControl*> shown;
    for (int i = 0; i < Parent.ControlCount(); ++i) {
        TControl* control = Parent.Controls(i);
        if (!control->Visible()) continue;
        const RECT r = control->BoundsRect();
        if (r.right <= r.left || r.bottom <= r.top) continue;
        shown.push_back(control);
        if (r.left < room.left || r.top < room.top || r.right > room.right || r.bottom > room.bottom)
            Faults.push_back(Describe(*control) + " " + Text(r) + " runs out of " + Describe(Parent) + " " +
                             Text(room));
        // A label's or button's text against its width.
        const int text = CaptionWidth(*control);
        if (auto* label = dynamic_cast<TCustomLabel*>(control); label != nullptr && !label->WordWrap()) {
            if (text > r.right - r.left)
                Faults.push_back(Describe(*control) + " cut: text " + std::to_string(text) + " in " +
                                 std::to_string(r.right - r.left));
        } else if (dynamic_cast<TButton*>(control) != nullptr) {
            const int inside = r.right - r.left - 2 * MulDiv(3, Dpi, 96);
            if (text > inside)
                Faults.push_back(Describe(*control) + " cut: text " + std::to_string(text) + " in " +
                                 std::to_string(inside));
        }
        if (auto* list = dynamic_cast<TListView*>(control)) CheckCells(*list, Dpi, Faults);
        if (auto* inner = dynamic_cast<TWinControl*>(control)) CheckControls(*inner, Dpi, Faults);
    }
    // Neighbours apart; a bevel is a drawn frame others may lie on.
    for (std::size_t i = 0; i < shown.size(); ++i)
        for (std::size_t j = i + 1; j < shown.size(); ++j) {
            if (dynamic_cast<TBevel*>(shown[i]) != nullptr || dynamic_cast<TBevel*>(shown[j]) != nullptr)
                continue;
            if (Overlap(shown[i]->BoundsRect(), shown[j]->BoundsRect()))
                Faults.push_back(Describe(*shown[i]) + " overlaps " + Describe(*shown[j]));
        }
}

} // namespace

class AppDialogTourTest : public AppTest {
protected:
    void TearDown() override {
        AppTest::TearDown();
        olva::win::SetScreenDensity(96);
        olva::win::SetMonitors({});
    }

    // The screen at a density, as the desktop gives it: a full-HD screen's size at that density.
    void UseDensity(int Dpi) {
        const int width = MulDiv(1920, Dpi, 96), height = MulDiv(1080, Dpi, 96);
        olva::win::SetMonitors(
            {{RECT{0, 0, width, height}, RECT{0, 0, width, height - MulDiv(40, Dpi, 96)}}});
        olva::win::SetScreenDensity(Dpi);
        Pump();
    }

    // A dialog up now, looked over at the density and pictured.
    void LookOver(TCustomForm* dialog, const std::string& Name, int Dpi) {
        ASSERT_NE(dialog, nullptr) << Name;
        ASSERT_NE(dialog, reinterpret_cast<TCustomForm*>(MainForm)) << Name << " did not come up";
        dialog->Update();
        EXPECT_TRUE(olva::win::SaveWindowPng(dialog->Handle(),
                                             PicturePath(PicturePrefix + Name + "-" + std::to_string(Dpi))));
        Sizes[Name][Dpi] = SIZE{dialog->ClientWidth(), dialog->ClientHeight()};
        RECT window{};
        ::GetWindowRect(dialog->Handle(), &window);
        const RECT work = Screen()->MonitorFromWindow(dialog->Handle())->WorkareaRect();
        EXPECT_TRUE(window.left >= work.left && window.top >= work.top && window.right <= work.right &&
                    window.bottom <= work.bottom)
            << Name << " at " << Dpi << " dpi lies past the work area";
        std::vector<std::string> faults;
        CheckControls(*dialog, Dpi, faults);
        for (const std::string& fault : faults)
            ADD_FAILURE() << Name << " at " << Dpi << " dpi: " << fault;
    }

    static TCustomForm* ShownWindow(const std::string& Caption) {
        for (int i = 0; i < Screen()->FormCount(); ++i)
            if (TCustomForm* form = Screen()->Forms(i); form->Visible() && form->Caption() == Caption)
                return form;
        return nullptr;
    }

    // The program started with a document, all of it selected: every command's dialog can come up.
    // A region and two bookmarks are on it for the lists, and a piece of it on the clipboard for Paste Mix.
    void StartWithDocument() {
        // SDL's disk driver as the sound input, silent: the recording window opens with a device to meter.
        const std::string input = Root->Path() + "capture-in.raw";
        const std::vector<float> silence(std::size_t(48000) * 2);
        std::ofstream(input, std::ios::binary)
            .write(reinterpret_cast<const char*>(silence.data()), std::streamsize(silence.size() * 4));
        Environment.Set("SDL_AUDIODRIVER", "disk");
        Environment.Set("SDL_DISKAUDIOFILEIN", input);
        Environment.Set("SDL_DISKAUDIOFILE", Root->Path() + "capture-out.raw");
        StartApp();
        const std::string wav = Documents + "voice.wav";
        WriteSound(wav, TestPiece(44100, 2, 1.0), 44100, 2, 1);
        Drop({wav});
        // Named as a user names them: the names the program offers hold the file's name and times, longer
        // than the name column is wide at any density.
        for (TAction* mark : {MainForm->ActionAddRegion, MainForm->ActionSetBookmark}) {
            MainForm->ActionSelectAll->Execute();
            ThenType("Chorus");
            ThenKey(VK_RETURN);
            mark->Execute();
        }
        MainForm->AudioEditor->Position().SetSelection(-1);
        MainForm->AudioEditor->Position().SetSelectionStart(22050);
        ThenType("Verse");
        ThenKey(VK_RETURN);
        MainForm->ActionSetBookmark->Execute();
        MainForm->ActionSelectAll->Execute();
        MainForm->ActionCopy->Execute();
        Pump();
        ASSERT_TRUE(Steps.empty());
    }

    std::vector<TTourStop> Stops() {
        auto action = [](TAction* TMainForm::*Member) {
            return [Member](TMainForm& Main) { (Main.*Member)->Execute(); };
        };
        auto button = [this](std::string Caption) {
            return [this, Caption](TMainForm&) { BarCommand(Caption); };
        };
        auto format = [](int Code) {
            return [Code](TMainForm& Main) { RunOutputFormatDialog(Main, Code, GlobalVars()); };
        };
        auto configure = [](TCustomForm& Form) {
            dynamic_cast<TFormatPresetForm&>(Form).ButtonConfigureClick(nullptr);
        };
        auto batch = [](void (TBatchConverterForm::*Member)(TObject*)) {
            return
                [Member](TCustomForm& Form) { (dynamic_cast<TBatchConverterForm&>(Form).*Member)(nullptr); };
        };
        auto recording = [](TAction* TRecordControlForm::*Member) {
            return
                [Member](TCustomForm& Form) { (dynamic_cast<TRecordControlForm&>(Form).*Member)->Execute(); };
        };
        // The effects processor's progress, long enough for the window to show, ended after the look.
        auto progress = [this] {
            TTourStop stop(
                "progress",
                [this](TMainForm& Main) {
                    Main.AudioTransform->OnTransformBlock(nullptr, 0);
                    Advance(600);
                    Main.AudioTransform->OnTransformBlock(nullptr, 40);
                },
                "Processing...");
            stop.Close = [](TMainForm& Main) { Main.AudioTransform->OnEndTransform(nullptr); };
            return stop;
        };
        return {
            {"new-file", action(&TMainForm::ActionNewFile)},
            {"convert-sample-rate", action(&TMainForm::ActionConvertSampleRate)},
            {"tags", action(&TMainForm::ActionEditID3)},
            {"options", action(&TMainForm::ActionOptions)},
            {"batch-converter", action(&TMainForm::ActionBatch)},
            {"about", action(&TMainForm::ActionAbout)},
            {"keyboard-shortcuts", [](TMainForm& Main) { Main.EditShortcuts(); }},
            {"select-time", action(&TMainForm::ActionSelectSpecifiedTime)},
            {"insert-silence", action(&TMainForm::ActionInsertSilenceCurrent)},
            {"text-to-speech", action(&TMainForm::ActionTextToSpeech)},
            {"open", action(&TMainForm::ActionOpenFile)},
            {"save-as", action(&TMainForm::ActionSaveAs)},
            {"amplify", action(&TMainForm::ActionAmplify)},
            {"normalize", action(&TMainForm::ActionNormalize)},
            {"loudness-normalize", action(&TMainForm::ActionLoudnessNormalize)},
            {"compressor", action(&TMainForm::ActionDynamicRangeCompressor)},
            {"noise-reduction", action(&TMainForm::ActionNoiseReduction)},
            {"mix-stereo", action(&TMainForm::ActionMixStereo)},
            {"echo", action(&TMainForm::ActionEcho)},
            {"reverb", action(&TMainForm::ActionReverb)},
            {"phaser", action(&TMainForm::ActionPhaser)},
            {"flanger", action(&TMainForm::ActionFlanger)},
            {"chorus", action(&TMainForm::ActionChorus)},
            {"equalizer", action(&TMainForm::ActionEqualizer)},
            {"high-pass", action(&TMainForm::ActionHighPass)},
            {"speed", action(&TMainForm::ActionSpeedChange)},
            {"pitch", action(&TMainForm::ActionPitchChange)},
            {"envelope", action(&TMainForm::ActionEnvelope)},
            {"frequency-analysis", action(&TMainForm::ActionFrequencyAnalysis), "Frequency Analysis"},
            {"loudness-analysis", action(&TMainForm::ActionLoudnessAnalysis), "Loudness Analysis"},
            {"bookmark-list", action(&TMainForm::ActionOpenBookmarkList), "Bookmark List"},
            {"region-list", action(&TMainForm::ActionOpenRegionList), "Region List"},
            {"cross-fade", action(&TMainForm::ActionCrossFade)},
            {"vibrato", button("Vibrato")},
            {"peak-eq", button("Peak EQ")},
            {"notch", button("Notch Filter")},
            {"band-pass", button("Band Pass")},
            {"low-pass", button("Low Pass")},
            {"low-shelf", button("Low Shelf")},
            {"high-shelf", button("High Shelf")},
            {"repeat-loop", action(&TMainForm::ActionRepeatLoop)},
            {"paste-mix", action(&TMainForm::ActionPasteMix)},
            {"add-region", action(&TMainForm::ActionAddRegion)},
            {"set-bookmark", action(&TMainForm::ActionSetBookmark)},
            {"favorites", [](TMainForm& Main) { Main.EditFavorites(); }},
            {"options-audio-processing",
             action(&TMainForm::ActionOptions),
             {},
             TWithin::Page,
             [](TCustomForm& Form) {
                 auto& options = dynamic_cast<TOptionsForm&>(Form);
                 options.PageControl->SetActivePage(options.TabAudioProcessing);
             }},
            {"wave-setup", format(afWav)},
            {"mp3-setup", format(afMp3)},
            {"ogg-setup", format(afOgg)},
            {"wma-setup", format(afWma)},
            {"wave-settings", format(afWav), {}, TWithin::Dialog, configure},
            {"mp3-settings", format(afMp3), {}, TWithin::Dialog, configure},
            {"ogg-settings", format(afOgg), {}, TWithin::Dialog, configure},
            {"batch-add-command",
             action(&TMainForm::ActionBatch),
             {},
             TWithin::Dialog,
             batch(&TBatchConverterForm::ActionAddCommandExecute)},
            {"batch-format-settings",
             action(&TMainForm::ActionBatch),
             {},
             TWithin::Dialog,
             batch(&TBatchConverterForm::ActionFormatSettingsExecute)},
            {"export-region", action(&TMainForm::ActionOpenRegionList), "Region List", TWithin::Dialog,
             [](TCustomForm& Form) {
                 auto& regions = dynamic_cast<TRegionForm&>(Form);
                 regions.ListView->SelectAll();
                 regions.ActionExport->Execute();
             }},
            {"select-to-bookmark", action(&TMainForm::ActionOpenBookmarkList), "Bookmark List",
             TWithin::Dialog,
             [](TCustomForm& Form) {
                 auto& bookmarks = dynamic_cast<TBookmarkForm&>(Form);
                 bookmarks.ListView->Items()->Item(0)->SetSelected(true);
                 bookmarks.ActionSelectToBookmark->Execute();
             }},
            {"recording", action(&TMainForm::ActionRecord)},
            {"recording-timer",
             action(&TMainForm::ActionRecord),
             {},
             TWithin::Dialog,
             recording(&TRecordControlForm::ActionTimerRecord)},
            {"recording-without-silence",
             action(&TMainForm::ActionRecord),
             {},
             TWithin::Dialog,
             recording(&TRecordControlForm::ActionRWSSettings)},
            {"load-cd",
             [](TMainForm& Main) {
                 std::unique_ptr<TLoadCDForm> form(TCustomForm::New<TLoadCDForm>(&Main));
                 form->ShowModal();
             }},
            {"welcome",
             [this](TMainForm& Main) {
                 CloseWelcomeWindow = false;
                 Main.ActionWelcomeWindow->Execute();
                 CloseWelcomeWindow = true;
             }},
            progress(),
            {"save-changes-box",
             [](TMainForm& Main) {
                 Main.SetModified(true);
                 Main.ActionCloseFile->Execute();
                 Main.SetModified(false);
             }},
        };
    }

    // Each dialog opened and looked over at the screen's density, then closed.
    void Visit(int Dpi) {
        for (const TTourStop& stop : Stops()) {
            if (!stop.Window.empty()) {
                stop.Open(*MainForm);
                Pump();
                TCustomForm* window = ShownWindow(stop.Window);
                if (stop.Kind == TWithin::Nothing) {
                    LookOver(window, stop.Name, Dpi);
                } else if (window != nullptr) {
                    Then([this, &stop, Dpi] { LookOver(ActiveForm(), stop.Name, Dpi); });
                    ThenKey(VK_ESCAPE);
                    stop.Within(*window);
                    Pump();
                    EXPECT_TRUE(Steps.empty()) << stop.Name << " at " << Dpi << " dpi did not come up";
                    Steps.clear();
                }
                if (stop.Close)
                    stop.Close(*MainForm);
                else if (window != nullptr)
                    window->Close();
                Pump();
                continue;
            }
            if (stop.Kind != TWithin::Nothing) Then([this, &stop] { stop.Within(*ActiveForm()); });
            Then([this, &stop, Dpi] { LookOver(ActiveForm(), stop.Name, Dpi); });
            ThenKey(VK_ESCAPE);
            if (stop.Kind == TWithin::Dialog) ThenKey(VK_ESCAPE);
            stop.Open(*MainForm);
            Pump();
            EXPECT_TRUE(Steps.empty()) << stop.Name << " at " << Dpi << " dpi did not come up";
            Steps.clear();
        }
    }

    // Each dialog grows by the density's factor against its size at 96 dpi (within what whole-pixel fonts
    // and edges change).
    void ExpectSizesByTheFactor() {
        for (const auto& [name, sizes] : Sizes) {
            const auto base = sizes.find(96);
            ASSERT_NE(base, sizes.end()) << name;
            for (const auto& [dpi, size] : sizes) {
                const double factor = dpi / 96.0;
                EXPECT_NEAR(double(size.cx) / base->second.cx, factor, 0.07 * factor)
                    << name << " at " << dpi;
                EXPECT_NEAR(double(size.cy) / base->second.cy, factor, 0.07 * factor)
                    << name << " at " << dpi;
            }
        }
    }

    std::map<std::string, std::map<int, SIZE>> Sizes;
    std::string PicturePrefix = "tour-";
};

TEST_F(AppDialogTourTest, EveryDialogGrowsWithTheDensityAndCutsNothing) {
    // The desktop's density changed while the program runs; each dialog is built afresh at it.
    StartWithDocument();
    for (const int dpi : {96, 144, 192, 288}) {
        SCOPED_TRACE(dpi);
        UseDensity(dpi);
        ASSERT_EQ(Screen()->PixelsPerInch(), dpi);
        Visit(dpi);
    }
    ExpectSizesByTheFactor();
}

// The CD dialog's lookup picture is drawn at the density the dialog opens at, and again when the density
// changes while it is open.
TEST_F(AppDialogTourTest, TheCdDialogsLookupPictureIsDrawnAtTheDensity) {
    StartApp();
    const auto glyphWidth = [this] {
        auto* dialog = dynamic_cast<TLoadCDForm*>(ActiveForm());
        return dialog != nullptr && dialog->ButtonFreeCDDB->PngImage() != nullptr
                   ? dialog->ButtonFreeCDDB->PngImage()->Width()
                   : -1;
    };
    for (const int dpi : {96, 192, 288}) {
        SCOPED_TRACE(dpi);
        UseDensity(dpi);
        Then([&, dpi] { EXPECT_EQ(glyphWidth(), MulDiv(24, dpi, 96)); });
        Then([&] {
            olva::win::SetScreenDensity(144);
            EXPECT_EQ(glyphWidth(), 36) << "after a change to 144 dpi";
        });
        ThenKey(VK_ESCAPE);
        std::unique_ptr<TLoadCDForm> dialog(TCustomForm::New<TLoadCDForm>(MainForm));
        dialog->ShowModal();
        EXPECT_TRUE(Steps.empty());
    }
}

// The program started at the density, which it takes before its libraries start.
class AppDialogTourAtStartTest : public AppDialogTourTest, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        olva::win::SetScreenDensity(GetParam());
        AppDialogTourTest::SetUp();
        PicturePrefix = "tour-start-";
        const int width = MulDiv(1920, GetParam(), 96), height = MulDiv(1080, GetParam(), 96);
        olva::win::SetMonitors(
            {{RECT{0, 0, width, height}, RECT{0, 0, width, height - MulDiv(40, GetParam(), 96)}}});
    }
};

TEST_P(AppDialogTourAtStartTest, EveryDialogFitsAtTheDensityTheProgramStartsAt) {
    StartWithDocument();
    ASSERT_EQ(Screen()->PixelsPerInch(), GetParam());
    Visit(GetParam());
    // What the dialogs built at the start's density took from it shows against their size at 96 dpi.
    PicturePrefix = "tour-start-then-";
    UseDensity(96);
    Visit(96);
    ExpectSizesByTheFactor();
}

INSTANTIATE_TEST_SUITE_P(Densities, AppDialogTourAtStartTest, ::testing::Values(144, 192, 288),
                         [](const ::testing::TestParamInfo<int>& Info) {
                             return std::to_string(Info.param);
                         });

} // namespace app_test
