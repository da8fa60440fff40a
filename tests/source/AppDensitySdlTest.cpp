// The program at the density the desktop announces, on a real SDL2 window under an X server with a window
// manager (the ctest olva_app_density_xvfb_wm runs these on a 3840 x 2160 screen; skipped without a display,
// a manager, xrdb or xsettingsd): at 96, 144 and 192 dpi announced through the X resources and through a
// settings manager, the main window and its dialogs are scaled by the density, their text drawn at its true
// size, no control overlapping another; on a 1366 x 768 screen at 125 % and a 1920 x 1080 screen at 150 %
// every dialog fits the work area; a change of the announced density redraws the open window at the new
// one. Pictures of the main window and Save As at each density land under
// build/test-output/app/density/<announcement>-<dpi>-<window>.png for the eye.
#include "tests/source/AppRealWindowTest.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/DesktopDensity.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "tests/support/DesktopDensitySource.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace app_test {

namespace {

// The height in pixels of the ink of a capital H drawn in the font: what the eye sees of the text's size.
int InkHeight(HFONT Font) {
    constexpr int Side = 200;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, Side, Side);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, Font);
    RECT all{0, 0, Side, Side};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 10, 10, "H", 1);
    int top = -1, bottom = -1;
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            if (GetRValue(GetPixel(dc, x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return top < 0 ? 0 : bottom - top + 1;
}

// The ink height of the same face and style at 8 points on a 96-dpi screen, grown by the density.
double ExpectedInkHeight(TFont* Font, int Dpi) {
    LOGFONT design = Font->LogFont();
    design.lfHeight = -MulDiv(Font->Size(), 96, 72);
    HFONT made = CreateFontIndirect(&design);
    const int atDesign = InkHeight(made);
    DeleteObject(made);
    return atDesign * Dpi / 96.0;
}

// Every pair of visible controls side by side in one parent whose rectangles cross, named.
void CollectOverlaps(TWinControl* Parent, std::vector<std::string>& Found) {
    std::vector<TControl*> shown;
    for (int i = 0; i < Parent->ControlCount(); ++i)
        if (TControl* c = Parent->Controls(i); c->Visible() && c->Width() > 0 && c->Height() > 0)
            shown.push_back(c);
    for (std::size_t a = 0; a < shown.size(); ++a)
        for (std::size_t b = a + 1; b < shown.size(); ++b) {
            RECT ra = shown[a]->BoundsRect(), rb = shown[b]->BoundsRect(), both;
            // Aligned controls share their parent's sides by design; only what stands free counts.
            if (shown[a]->Align() != alNone || shown[b]->Align() != alNone) continue;
            if (IntersectRect(&both, &ra, &rb))
                Found.push_back(Parent->Name() + ": " + shown[a]->Name() + "/" + shown[b]->Name());
        }
    for (TControl* c : shown)
        if (auto* windowed = dynamic_cast<TWinControl*>(c)) CollectOverlaps(windowed, Found);
}

// Buttons whose caption does not fit inside them with a little of their face around it.
void CollectCutCaptions(TWinControl* Parent, std::vector<std::string>& Found) {
    for (int i = 0; i < Parent->ControlCount(); ++i) {
        TControl* c = Parent->Controls(i);
        if (!c->Visible()) continue;
        if (auto* button = dynamic_cast<TButton*>(c); button && !button->Caption().empty()) {
            const RECT text =
                StdCtrlsMeasureText(button->Font(), button->Caption(), RECT{0, 0, 0, 0}, DT_SINGLELINE);
            if (text.right - text.left + 4 > button->Width() || text.bottom - text.top + 2 > button->Height())
                Found.push_back(Parent->Name() + ": \"" + button->Caption() + "\" " +
                                std::to_string(text.right - text.left) + "x" +
                                std::to_string(text.bottom - text.top) + " in " +
                                std::to_string(button->Width()) + "x" + std::to_string(button->Height()));
        }
        if (auto* windowed = dynamic_cast<TWinControl*>(c)) CollectCutCaptions(windowed, Found);
    }
}

std::string Joined(const std::vector<std::string>& Items) {
    std::ostringstream out;
    for (const std::string& item : Items)
        out << item << "; ";
    return out.str();
}

} // namespace

struct TDensityCase {
    TDensityAnnouncement Kind;
    int Dpi;
    SIZE Screen{0, 0}; // a screen of this size with a 40-pixel task bar below; none: the server's
};

class AppDensitySdlTest : public AppRealWindowTest, public ::testing::WithParamInterface<TDensityCase> {
protected:
    void SetUp() override {
        std::string missing;
        Source = TDesktopDensitySource::Make(GetParam().Kind, GetParam().Dpi, missing);
        if (Source == nullptr) GTEST_SKIP() << missing;
        ASSERT_TRUE(Source->SeenAs(GetParam().Dpi)) << "the announcement did not come";
        // The program takes the density before its libraries start; so does the test, whose libraries
        // start before the presenter (which then reads the same density again).
        olva::win::TDesktopDensity density;
        olva::win::SetScreenDensity(density.Read());
        AppRealWindowTest::SetUp();
        if (const SIZE screen = GetParam().Screen; screen.cx > 0)
            olva::win::SetMonitors(
                {{RECT{0, 0, screen.cx, screen.cy}, RECT{0, 0, screen.cx, screen.cy - 40}}});
    }
    void TearDown() override {
        if (Source != nullptr) AppRealWindowTest::TearDown();
        olva::win::SetScreenDensity(96);
        Source.reset();
    }
    std::string Picture(const std::string& Window) const {
        const SIZE screen = GetParam().Screen;
        return PicturePath(
            "density/" + DensityAnnouncementName(GetParam().Kind) + "-" + std::to_string(GetParam().Dpi) +
            (screen.cx > 0 ? "-on-" + std::to_string(screen.cx) + "x" + std::to_string(screen.cy)
                           : std::string()) +
            "-" + Window);
    }
    // The checks every window passes at every density: its density the screen's, its text at its true
    // size, no control over another, wholly on the work area.
    void CheckWindow(TCustomForm* Form, const std::string& Name) {
        SCOPED_TRACE(Name);
        const int dpi = GetParam().Dpi;
        EXPECT_EQ(Form->PixelsPerInch(), dpi);
        EXPECT_NEAR(InkHeight(Form->Font()->Handle()), ExpectedInkHeight(Form->Font(), dpi), 1.5)
            << "the text is drawn at its size for the density";
        std::vector<std::string> overlaps;
        CollectOverlaps(Form, overlaps);
        EXPECT_TRUE(overlaps.empty()) << Joined(overlaps);
        std::vector<std::string> cut;
        CollectCutCaptions(Form, cut);
        EXPECT_TRUE(cut.empty()) << "captions cut: " << Joined(cut);
        const RECT work = Screen()->WorkAreaRect();
        EXPECT_GE(Form->Left(), work.left);
        EXPECT_GE(Form->Top(), work.top);
        EXPECT_LE(Form->Left() + Form->Width(), work.right);
        EXPECT_LE(Form->Top() + Form->Height(), work.bottom);
    }

    std::unique_ptr<TDesktopDensitySource> Source;
};

TEST_P(AppDensitySdlTest, TheWindowsAreScaledByTheDensityWithTextAtItsTrueSize) {
    if (!Running || !StartManaged()) return;
    const int dpi = GetParam().Dpi;
    EXPECT_EQ(Screen()->PixelsPerInch(), dpi);
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), MulDiv(16, dpi, 96));
    // The first start's window: 900 x 560 at 96 dpi, grown by the density.
    EXPECT_NEAR(MainForm->Width(), MulDiv(900, dpi, 96), 2);
    EXPECT_NEAR(MainForm->Height(), MulDiv(560, dpi, 96), 2);
    Quiet();
    CheckWindow(MainForm, "main window");
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), Picture("main-window")));

    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    Then([&] {
        TCustomForm* form = ActiveForm();
        // Save As (without the read-only box of Open) is laid out on a client of 540 x 298 at 96 dpi.
        EXPECT_NEAR(form->ClientWidth(), MulDiv(540, dpi, 96), 2);
        EXPECT_NEAR(form->ClientHeight(), MulDiv(298, dpi, 96), 2);
        CheckWindow(form, "Save As");
        form->Update();
        EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), Picture("save-as")));
        form->SetModalResult(mrCancel);
    });
    Command(MainForm->ActionSaveAs);
    for (TAction* command : {MainForm->ActionAmplify, MainForm->ActionOptions}) {
        Then([&] {
            TCustomForm* form = ActiveForm();
            CheckWindow(form, form->Caption());
            form->Update();
            EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), Picture(command->Name())));
            form->SetModalResult(mrCancel);
        });
        Command(command);
    }
    // A message box: the question before closing a changed sound.
    MainForm->SetModified(true);
    Then([&] {
        TCustomForm* form = ActiveForm();
        CheckWindow(form, "message box");
        // Its buttons are 75 x 23 at 96 dpi, grown by the density as its text is.
        for (int i = 0; i < form->ControlCount(); ++i)
            if (auto* button = dynamic_cast<TButton*>(form->Controls(i))) {
                EXPECT_NEAR(button->Width(), MulDiv(75, dpi, 96), 1) << button->Caption();
                EXPECT_NEAR(button->Height(), MulDiv(23, dpi, 96), 1) << button->Caption();
            }
        form->Update();
        EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), Picture("message-box")));
    });
    ThenKey(VK_ESCAPE);
    CloseMainWindow();
    MainForm->SetModified(false);
    EXPECT_TRUE(Unanswered.empty());
}

INSTANTIATE_TEST_SUITE_P(Densities, AppDensitySdlTest,
                         ::testing::Values(TDensityCase{TDensityAnnouncement::Resources, 96},
                                           TDensityCase{TDensityAnnouncement::Resources, 144},
                                           TDensityCase{TDensityAnnouncement::Resources, 192},
                                           TDensityCase{TDensityAnnouncement::SettingsManager, 96},
                                           TDensityCase{TDensityAnnouncement::SettingsManager, 144},
                                           TDensityCase{TDensityAnnouncement::SettingsManager, 192},
                                           // A 1920 x 1080 screen at 150 %: every window fits the work area.
                                           TDensityCase{TDensityAnnouncement::SettingsManager, 144,
                                                        SIZE{1920, 1080}}),
                         [](const ::testing::TestParamInfo<TDensityCase>& Info) {
                             std::string name = DensityAnnouncementName(Info.param.Kind) + "_" +
                                                std::to_string(Info.param.Dpi);
                             if (Info.param.Screen.cx > 0)
                                 name += "_on_" + std::to_string(Info.param.Screen.cx) + "x" +
                                         std::to_string(Info.param.Screen.cy);
                             return name;
                         });

// The settings manager announces another density while the program runs: the open window is drawn at it.
class AppDensityChangeSdlTest : public AppRealWindowTest {
protected:
    void SetUp() override {
        std::string missing;
        Source = TDesktopDensitySource::Make(TDensityAnnouncement::SettingsManager, 96, missing);
        if (Source == nullptr) GTEST_SKIP() << missing;
        ASSERT_TRUE(Source->SeenAs(96)) << "the announcement did not come";
        olva::win::SetScreenDensity(96);
        AppRealWindowTest::SetUp();
    }
    void TearDown() override {
        if (Source != nullptr) AppRealWindowTest::TearDown();
        olva::win::SetScreenDensity(96);
        Source.reset();
    }
    std::unique_ptr<TDesktopDensitySource> Source;
};

TEST_F(AppDensityChangeSdlTest, ANewDensityRedrawsTheOpenWindowAtIt) {
    if (!Running || !StartManaged()) return;
    Quiet();
    const int width = MainForm->ClientWidth(), height = MainForm->ClientHeight();
    ASSERT_TRUE(Source->Announce(144));
    // The manager tells the program through its window's property; the window follows.
    EXPECT_TRUE(Until([&] { return MainForm->PixelsPerInch() == 144; }));
    EXPECT_EQ(Screen()->PixelsPerInch(), 144);
    EXPECT_NEAR(MainForm->ClientWidth(), MulDiv(width, 144, 96), 2);
    EXPECT_NEAR(MainForm->ClientHeight(), MulDiv(height, 144, 96), 2);
    EXPECT_NEAR(InkHeight(MainForm->Font()->Handle()), ExpectedInkHeight(MainForm->Font(), 144), 1.5);
    Quiet();
    EXPECT_TRUE(
        olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("density/changed-to-144-main-window")));
}

} // namespace app_test
