// The settings manager announces another density while the program runs (the ctest
// olva_app_density_xvfb_wm runs these on a real screen with a window manager): the open main window is
// drawn at it, the ribbon remade at it — its tabs, groups and buttons grown or shrunk by the change, its
// text at its true size, nothing over anything else, no caption cut —, the waveform's rulers' digits at the
// size a start at the new density draws them, and taken back to the first
// density, the ribbon is laid out exactly as it was. Pictures under build/test-output/app/density.
#include "tests/source/AppDensityStartTest.h"

#include "assets/skins/SkinResourceNames.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/TreeView.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "skin/controls/SkinButton.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/MainWindowSkin.h"
#include "source/mainform/RibbonWindowBars.h"
#include "tests/source/RibbonGeometry.h"
#include "ui/core/graphics/ImageList.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"

#include <string>

namespace app_test {

namespace {

int HeightOf(const RECT& R) {
    return R.bottom - R.top;
}

int WidthOf(const RECT& R) {
    return R.right - R.left;
}

// The ribbon's parts are the same after a round trip through another density: each rectangle as it was.
void ExpectSameLayout(const TRibbonGeometry& ABefore, const TRibbonGeometry& AAfter) {
    ASSERT_EQ(ABefore.Tabs.size(), AAfter.Tabs.size());
    for (std::size_t i = 0; i < ABefore.Tabs.size(); ++i)
        EXPECT_TRUE(EqualRect(&ABefore.Tabs[i], &AAfter.Tabs[i])) << "tab " << ABefore.TabCaptions[i];
    ASSERT_EQ(ABefore.Groups.size(), AAfter.Groups.size());
    for (std::size_t g = 0; g < ABefore.Groups.size(); ++g) {
        const TRibbonGroupPlace &before = ABefore.Groups[g], &after = AAfter.Groups[g];
        SCOPED_TRACE(before.Caption);
        EXPECT_EQ(before.Collapsed, after.Collapsed);
        EXPECT_TRUE(EqualRect(&before.Bounds, &after.Bounds));
        ASSERT_EQ(before.Items.size(), after.Items.size());
        for (std::size_t i = 0; i < before.Items.size(); ++i)
            EXPECT_TRUE(EqualRect(&before.Items[i].Bounds, &after.Items[i].Bounds))
                << before.Items[i].Caption;
    }
}

} // namespace

class AppDensityChangeSdlTest : public AppDensityChangeTest {
protected:
    TovCustomRibbon* Ribbon() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()).RibbonControl(); }
    // The ribbon's text at 8 points drawn at its true size for the density: its tabs' and its buttons'.
    void CheckRibbonText(const TRibbonGeometry& AGeometry, int ADpi) {
        TovRibbonFonts* fonts = Ribbon()->Fonts();
        EXPECT_NEAR(AGeometry.TabFontHeight, ExpectedInkHeight(fonts->GetTabHeaderFont(0, nullptr), ADpi, 8),
                    1.5);
        EXPECT_NEAR(AGeometry.GroupFontHeight, ExpectedInkHeight(fonts->GetGroupFont(), ADpi, 8), 1.5);
    }
    void CheckNothingOverOrCut(const TRibbonGeometry& AGeometry) {
        EXPECT_TRUE(RibbonOverlaps(AGeometry).empty()) << Listed(RibbonOverlaps(AGeometry));
        EXPECT_TRUE(CutRibbonCaptions(Ribbon(), AGeometry).empty())
            << Listed(CutRibbonCaptions(Ribbon(), AGeometry));
    }
};

TEST_P(AppDensityChangeSdlTest, TheOpenWindowAndItsRibbonAreRemadeAtTheNewDensity) {
    if (!Running || !StartManaged()) return;
    const int from = GetParam().From, to = GetParam().To;
    // A sound open, so that the pictures show the waveform's rulers.
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    // As wide as 980 pixels at 96 dpi: the Home tab's View and Zoom groups collapsed and the others whole
    // at both densities, clear of any step of the ribbon's reduction. Text is not drawn in proportion to
    // the density, so a width at a step's edge legitimately takes another step at another density.
    const int frame = MainForm->Width() - MainForm->ClientWidth();
    SetWindowPos(MainForm->Handle(), nullptr, 0, 0, MulDiv(980, from, 96) + frame, MainForm->Height(),
                 SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
    ASSERT_TRUE(Quiet());
    const int width = MainForm->ClientWidth(), height = MainForm->ClientHeight();
    const int rowsBefore = MainForm->TreeViewEffects->ItemHeight();
    const int playGlyphBefore = MainForm->ButtonPlay->Glyph()->Width();
    const TRibbonGeometry before = ReadRibbonGeometry(Ribbon());
    CheckRibbonText(before, from);
    CheckNothingOverOrCut(before);

    ASSERT_TRUE(ChangeDensity(to));
    EXPECT_EQ(Screen()->PixelsPerInch(), to);
    EXPECT_NEAR(MainForm->ClientWidth(), MulDiv(width, to, from), 2);
    EXPECT_NEAR(MainForm->ClientHeight(), MulDiv(height, to, from), 2);
    EXPECT_NEAR(InkHeight(MainForm->Font()->Handle()), ExpectedInkHeight(MainForm->Font(), to), 1.5);
    // The command pictures are those drawn for the new density, at its size.
    EXPECT_EQ(MainForm->SmallCommandImages->Width(), MulDiv(16, to, 96));
    EXPECT_EQ(MainForm->LargeCommandImages->Width(), MulDiv(32, to, 96));
    // So are the transport's and the effects panel's glyphs.
    const int playGlyph = main_window_skin::LoadGlyph(skin_resources::TransportGlyphs[3])->Width();
    EXPECT_EQ(MainForm->ButtonPlay->Glyph()->Width(), playGlyph);
    EXPECT_NE(playGlyph, playGlyphBefore);
    EXPECT_EQ(MainForm->ButtonEffects->Glyph()->Width(),
              main_window_skin::LoadGlyph(skin_resources::CommandBarGlyphs[0])->Width());
    // And the application button's, copied from the command pictures.
    EXPECT_EQ(Ribbon()->ApplicationButton()->Glyph()->Width(), MulDiv(16, to, 96));
    // The effects' rows grow with their text.
    EXPECT_NEAR(MainForm->TreeViewEffects->ItemHeight(), MulDiv(rowsBefore, to, from), 2);
    EXPECT_GE(MainForm->TreeViewEffects->ItemHeight(),
              MainForm->TreeViewEffects->Canvas()->TextHeight("Wg") + 2);
    CheckRulerText(to);
    const TRibbonGeometry after = ReadRibbonGeometry(Ribbon());
    CheckRibbonText(after, to);
    CheckNothingOverOrCut(after);
    // Every part grew or shrank with the density (text is not drawn in proportion to the last pixel, and
    // the parts it sizes follow it within a little); the window grew with it, so the same groups show.
    const auto near = [&](const RECT& AIs, const RECT& AWas) {
        const int width = MulDiv(WidthOf(AWas), to, from), height = MulDiv(HeightOf(AWas), to, from);
        EXPECT_NEAR(WidthOf(AIs), width, width / 12 + 2);
        EXPECT_NEAR(HeightOf(AIs), height, height / 12 + 2);
    };
    ASSERT_EQ(before.Tabs.size(), after.Tabs.size());
    for (std::size_t i = 0; i < before.Tabs.size(); ++i) {
        SCOPED_TRACE("tab " + before.TabCaptions[i]);
        near(after.Tabs[i], before.Tabs[i]);
    }
    near(after.ApplicationButton, before.ApplicationButton);
    EXPECT_EQ(CollapsedGroups(before), CollapsedGroups(after));
    ASSERT_EQ(before.Groups.size(), after.Groups.size());
    for (std::size_t g = 0; g < before.Groups.size(); ++g) {
        const TRibbonGroupPlace &was = before.Groups[g], &is = after.Groups[g];
        SCOPED_TRACE("group " + was.Caption);
        near(is.Bounds, was.Bounds);
        ASSERT_EQ(was.Items.size(), is.Items.size());
        for (std::size_t i = 0; i < was.Items.size(); ++i) {
            SCOPED_TRACE(was.Items[i].Caption);
            near(is.Items[i].Bounds, was.Items[i].Bounds);
        }
    }
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(),
                                         PicturePath("density/changed-from-" + std::to_string(from) + "-to-" +
                                                     std::to_string(to) + "-main-window")));

    // Back at the first density the ribbon is laid out as it was at the start.
    ASSERT_TRUE(ChangeDensity(from));
    ExpectSameLayout(before, ReadRibbonGeometry(Ribbon()));
}

INSTANTIATE_TEST_SUITE_P(Changes, AppDensityChangeSdlTest,
                         ::testing::Values(TDensityChange{96, 144}, TDensityChange{144, 96}),
                         DensityChangeName);

} // namespace app_test
