// A tour of the program's dialogs at the densities of the screens users have (96, 144, 192 and 288 dpi),
// each dialog opened afresh once the screen has the density, as on a start at it: the dialog grows by the
// density's factor, stays on the work area, keeps every control inside its parent without overlapping a
// neighbour, and cuts no label's, button's or list cell's text. Pictures of each are left for inspection as
// build/test-output/app/tour-<dialog>-<dpi>.png (tour-start-... for a program started at the density).
#include "AppTestSupport.h"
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
#include "platform/vcl/Screen.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "source/mainform/MainForm.h"

#include <algorithm>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

namespace {

struct TTourStop {
    TTourStop(std::string AName, std::function<void(TMainForm&)> AOpen, std::string AWindow = {})
        : Name(std::move(AName)), Open(std::move(AOpen)), Window(std::move(AWindow)) {}
    std::string Name;
    std::function<void(TMainForm&)> Open;
    std::string Window; // the caption of a window that stays up beside the main one; empty: a modal dialog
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

bool Overlap(const RECT& A, const RECT& B) {
    return std::max(A.left, B.left) < std::min(A.right, B.right) &&
           std::max(A.top, B.top) < std::min(A.bottom, B.bottom);
}

std::string Describe(const TControl& Control) {
    return (Control.Name().empty() ? std::string("(unnamed)") : Control.Name()) + " \"" + Control.Caption() +
           "\"";
}

// A list's texts against its columns' widths (less the cell's inset on either side).
void CheckCells(TListView& List, std::vector<std::string>& Faults) {
    TBitmap probe(1, 1);
    TCanvas* canvas = probe.Canvas();
    canvas->Font()->Assign(List.Font());
    for (int i = 0; i < List.Items()->Count(); ++i) {
        TListItem* item = List.Items()->Item(i);
        for (int c = 0; c < List.Columns()->Count(); ++c) {
            const std::string text = c == 0                              ? item->Caption()
                                     : c - 1 < item->SubItems()->Count() ? item->SubItems()->Strings(c - 1)
                                                                         : std::string();
            const int room = List.Columns()->Items(c)->Width() - 8;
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
            Faults.push_back(Describe(*control) + " runs out of " + Describe(Parent));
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
        if (auto* list = dynamic_cast<TListView*>(control)) CheckCells(*list, Faults);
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
    void Inspect(TCustomForm* dialog, const std::string& Name, int Dpi) {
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
    void StartWithDocument() {
        StartApp();
        const std::string wav = Documents + "voice.wav";
        WriteSound(wav, TestPiece(44100, 2, 1.0), 44100, 2, 1);
        Drop({wav});
        MainForm->ActionSelectAll->Execute();
        Pump();
    }

    static std::vector<TTourStop> Stops() {
        auto action = [](TAction* TMainForm::*Member) {
            return [Member](TMainForm& Main) { (Main.*Member)->Execute(); };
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
        };
    }

    // Each dialog opened and looked over at the screen's density, then closed.
    void Visit(int Dpi) {
        for (const TTourStop& stop : Stops()) {
            if (!stop.Window.empty()) {
                stop.Open(*MainForm);
                Pump();
                TCustomForm* window = ShownWindow(stop.Window);
                Inspect(window, stop.Name, Dpi);
                if (window != nullptr) window->Close();
                Pump();
                continue;
            }
            Then([this, &stop, Dpi] { Inspect(ActiveForm(), stop.Name, Dpi); });
            ThenKey(VK_ESCAPE);
            stop.Open(*MainForm);
            Pump();
            EXPECT_TRUE(Steps.empty()) << stop.Name << " at " << Dpi << " dpi did not come up";
            Steps.clear();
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
    // Each dialog grows by the density's factor (within what whole-pixel fonts and edges change).
    for (const auto& [name, sizes] : Sizes) {
        const auto base = sizes.find(96);
        if (base == sizes.end()) continue;
        for (const auto& [dpi, size] : sizes) {
            const double factor = dpi / 96.0;
            EXPECT_NEAR(double(size.cx) / base->second.cx, factor, 0.07 * factor) << name << " at " << dpi;
            EXPECT_NEAR(double(size.cy) / base->second.cy, factor, 0.07 * factor) << name << " at " << dpi;
        }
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
}

INSTANTIATE_TEST_SUITE_P(Densities, AppDialogTourAtStartTest, ::testing::Values(144, 192, 288),
                         [](const ::testing::TestParamInfo<int>& Info) {
                             return std::to_string(Info.param);
                         });

} // namespace app_test
