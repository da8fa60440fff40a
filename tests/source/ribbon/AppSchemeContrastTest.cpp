// Every text of the program's windows reads in every style and colour scheme of the ribbon (4.5:1, as
// the ribbon's own texts), and the marks that carry meaning stand out (3:1): the main window's side panel,
// bars and labels, the Options dialog on both pages, an effect dialog and a message box, each started in
// one of the nine looks through the test harness's option. Pictures of each under
// build/test-output/app/looks/.
#include "tests/source/AppTestSupport.h"
#include "tests/source/WindowTextContrast.h"

#include "platform/gdi/GdiControlsFlat.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/PageControl.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "source/dialogs/OptionsForm.h"
#include "source/help/AboutForm.h"
#include "source/mainform/MainForm.h"

#include <sstream>

namespace app_test {

class AppSchemeContrastTest : public AppTest, public ::testing::WithParamInterface<TRibbonLook> {
protected:
    // Every text of the window reads; the window's picture is kept.
    void ExpectTextsRead(TWinControl* Window, const std::string& Picture, std::size_t Least = 3) {
        const std::string look = GetParam().Name();
        EXPECT_TRUE(olva::win::SaveWindowPng(Window->Handle(), PicturePath("looks/" + Picture)));
        const std::vector<TTextContrast> texts = MeasureWindowTexts(Window);
        EXPECT_GE(texts.size(), Least) << look << ", " << Picture << ": texts to measure";
        for (const TTextContrast& text : texts) {
            std::ostringstream what;
            what << look << ", " << text.Where << ": " << text.Ratio << ":1, ink " << std::hex << text.Ink
                 << " on " << text.Ground;
            EXPECT_GE(text.Ratio, 4.5) << what.str();
        }
        Measured += texts.size();
    }

    std::size_t Measured = 0;
};

TEST_P(AppSchemeContrastTest, TextsOfTheProgramsWindowsReadAndItsMarksStandOut) {
    RibbonLook = GetParam();
    const std::string name = GetParam().Name();
    StartApp();
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    Drop({wav});
    MainForm->SetBounds(0, 0, 1000, 640);
    Pump();
    MainForm->Update();

    // The marks that carry meaning, in the colours the scheme gives the standard controls.
    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    // The dialogs' face is clearly light or clearly dark: black or white texts read on it at 7:1.
    EXPECT_TRUE(flat_look::ContrastRatio(colors.Ground, RGB(0, 0, 0)) >= 7.0 ||
                flat_look::ContrastRatio(colors.Ground, RGB(255, 255, 255)) >= 7.0)
        << name << ": the face " << std::hex << colors.Ground << " is a mid grey";
    const struct {
        const char* What;
        COLORREF Mark, Ground;
        double Least;
    } marks[] = {
        {"focus and checked marks on the face", colors.Accent, colors.Ground, 3.0},
        {"focus and checked marks on a field", colors.Accent, colors.Field, 3.0},
        {"a button's focus ring on its face", colors.Accent, colors.Face, 3.0},
        {"an empty check box's border on the face", colors.MarkBorder, colors.Ground, 3.0},
        {"an empty check box's border on its field", colors.MarkBorder, colors.Field, 3.0},
        {"a scroll-bar thumb on its track", colors.Thumb, colors.Track, 3.0},
        {"a scroll-bar arrow on its track", colors.Glyph, colors.Track, 3.0},
        {"the tick of a check box", colors.AccentText, colors.Accent, 4.5},
        {"a button's text", colors.Text, colors.Face, 4.5},
        {"a button's text under the mouse", colors.Text, colors.HotFace, 4.5},
        {"a field's text", colors.FieldText, colors.Field, 4.5},
        {"a selected item's text", colors.SelectionText, colors.Selection, 4.5},
        {"a label's text", colors.Text, colors.Ground, 4.5},
    };
    for (const auto& mark : marks)
        EXPECT_GE(flat_look::ContrastRatio(mark.Mark, mark.Ground), mark.Least) << name << ": " << mark.What;
    // A disabled arrow recedes: half way or less of an enabled one's contrast.
    EXPECT_LE(flat_look::ContrastRatio(colors.DisabledGlyph, colors.Track),
              1 + (flat_look::ContrastRatio(colors.Glyph, colors.Track) - 1) / 2)
        << name;

    // The main window: the side panel, the bars along the waveform, the transport bar's labels.
    ExpectTextsRead(MainForm, name + "-main-window");

    // The Options dialog on both its pages.
    Then([this, name] { ExpectTextsRead(ActiveForm(), name + "-options-general"); });
    Then([this, name] {
        auto* dialog = dynamic_cast<TOptionsForm*>(ActiveForm());
        ASSERT_NE(dialog, nullptr);
        dialog->PageControl->SetActivePage(dialog->TabAudioProcessing);
        Pump();
        ActiveForm()->Update();
        ExpectTextsRead(ActiveForm(), name + "-options-audio-processing");
    });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionOptions);

    // An effect dialog.
    Then([this, name] { ExpectTextsRead(ActiveForm(), name + "-echo"); });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionEcho);

    // The Welcome window (its own dark page) and the About box on both its pages.
    Then([this, name] { ExpectTextsRead(ActiveForm(), name + "-welcome"); });
    ThenKey(VK_ESCAPE);
    CloseWelcomeWindow = false;
    Command(MainForm->ActionWelcomeWindow);
    // The "About" page: its title line and the tabs.
    Then([this, name] { ExpectTextsRead(ActiveForm(), name + "-about", 2); });
    Then([this, name] {
        auto* about = dynamic_cast<TFormAbout*>(ActiveForm());
        ASSERT_NE(about, nullptr);
        about->PageControl->SetActivePage(about->TabSheetUpdate);
        Pump();
        ActiveForm()->Update();
        ExpectTextsRead(ActiveForm(), name + "-about-update");
    });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionAbout);

    // A message box: the question at closing a changed document, cancelled.
    MainForm->SetModified(true);
    Then([this, name] {
        EXPECT_FALSE(MessageBoxText(ActiveForm()).empty()) << name << ": a message box is up";
        ExpectTextsRead(ActiveForm(), name + "-message-box");
    });
    ThenKey(VK_ESCAPE);
    CloseMainWindow();
    EXPECT_TRUE(MainForm->Visible()) << name << ": Cancel keeps the program running";
    EXPECT_TRUE(Unanswered.empty());
    EXPECT_GT(Measured, 40u) << name;
    MainForm->SetModified(false);
    CloseMainWindow();
}

INSTANTIATE_TEST_SUITE_P(EveryLook, AppSchemeContrastTest, ::testing::ValuesIn(AllRibbonLooks()),
                         [](const ::testing::TestParamInfo<TRibbonLook>& Info) {
                             std::string name = Info.param.Name();
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace app_test
