#include "source/FormPlacement.h"

#include "TestFolder.h"
#include "platform/rtl/Exceptions.h"
#include "source/GlobalVars.h"
#include "tests/support/ScreenDensityScope.h"

#include <gtest/gtest.h>

namespace {

const TRect Screen{0, 0, 1920, 1080};

} // namespace

// A placement reads as its numbers in a failure.
void PrintTo(const TFormPlacement& APlace, std::ostream* AOut) {
    *AOut << "{" << APlace.Left << ", " << APlace.Top << ", " << APlace.Width << ", " << APlace.Height
          << (APlace.Maximized ? ", maximized}" : "}");
}

namespace {

struct RestoreCase {
    const char* Stored; // the FormPos section's lines
    TFormPlacement Expected;
};

class RestorePlacementTest : public testing::TestWithParam<RestoreCase> {};

TEST_P(RestorePlacementTest, FitsTheStoredPlacementOnTheScreen) {
    TTestFolder folder("placement");
    const std::string path = folder.Write("placement.dat", std::string("[FormPos]\r\n") + GetParam().Stored);
    TFormPlacement window{100, 50, 800, 600, false}; // what the window has before
    RestoreFormPlacement("FormPos", window, Screen, path);
    EXPECT_EQ(window, GetParam().Expected) << GetParam().Stored;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RestorePlacementTest,
    testing::Values(
        // stored height is the height + 23
        RestoreCase{"x=10\r\ny=20\r\nwidth=640\r\nheight=503\r\nmaximized=0\r\n", {10, 20, 640, 480, false}},
        RestoreCase{"maximized=1\r\n", {100, 50, 800, 600, true}}, // missing keys: the window's values
        // wider than the screen: cut to the screen and moved left so that it fits
        RestoreCase{"x=300\r\ny=0\r\nwidth=2500\r\nheight=523\r\n", {0, 0, 1920, 500, false}},
        // off the right and bottom edges: moved in
        RestoreCase{"x=1800\r\ny=1000\r\nwidth=400\r\nheight=323\r\n", {1520, 780, 400, 300, false}},
        RestoreCase{"x=-50\r\ny=-9\r\nwidth=400\r\nheight=323\r\n", {0, 0, 400, 300, false}}, // negative: 0
        RestoreCase{"width=0\r\nheight=-40\r\n", {100, 50, 800, 600, false}}, // unusable sizes
        RestoreCase{"x=abc\r\nwidth=1e3\r\n", {100, 50, 800, 600, false}}));  // bad numbers

TEST(FormPlacementTest, SaveAndRestoreDoNotGrowTheWindow) {
    TTestFolder folder("placement-roundtrip");
    const std::string path = folder.Path() + "settings.dat";
    TFormPlacement window{30, 40, 900, 560, false};
    for (int run = 0; run < 3; ++run) {
        SaveFormPlacement("FormPos", window, path);
        RestoreFormPlacement("FormPos", window, Screen, path);
    }
    EXPECT_EQ(window, (TFormPlacement{30, 40, 900, 560, false}));
    EXPECT_EQ(folder.Read("settings.dat"),
              "[FormPos]\r\nx=30\r\ny=40\r\nheight=583\r\nwidth=900\r\nmaximized=0\r\n");
}

TEST(FormPlacementTest, AWindowKeptAtOneDensityOpensAtTheSameSizeForTheEyeAtAnother) {
    TTestFolder folder("placement-density");
    const std::string path = folder.Path() + "settings.dat";
    {
        // 200 %: a window near the bottom right of a 3840 x 2160 screen.
        TScreenDensityScope density(192);
        SaveFormPlacement("FormPos", TFormPlacement{2000, 1200, 1800, 900, false}, path);
        TFormPlacement again{0, 0, 10, 10, false};
        RestoreFormPlacement("FormPos", again, TRect{0, 0, 3840, 2160}, path);
        EXPECT_EQ(again, (TFormPlacement{2000, 1200, 1800, 900, false})) << "the same density gives it back";
    }
    // Kept in 96-dpi pixels, which is what the file of a program that knew no other density holds.
    EXPECT_EQ(folder.Read("settings.dat"),
              "[FormPos]\r\nx=1000\r\ny=600\r\nheight=473\r\nwidth=900\r\nmaximized=0\r\n");
    struct TCase {
        int Dpi;
        TRect Screen;
        TFormPlacement Expected;
    };
    const TCase cases[] = {
        // 100 % on a 1366 x 768 screen: half the size, moved in from the edges rather than off the screen.
        {96, TRect{0, 0, 1366, 768}, {466, 318, 900, 450, false}},
        // 150 % on a 1920 x 1080 screen.
        {144, TRect{0, 0, 1920, 1080}, {570, 405, 1350, 675, false}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dpi);
        TScreenDensityScope density(c.Dpi);
        TFormPlacement window{0, 0, 10, 10, false};
        RestoreFormPlacement("FormPos", window, c.Screen, path);
        EXPECT_EQ(window, c.Expected);
    }
}

TEST(FormPlacementTest, SaveToUnwritableFolderKeepsTheOldFile) {
    TTestFolder folder("placement-unwritable");
    const std::string path = folder.Write("settings.dat", "[FormPos]\r\nx=1\r\n");
    TUnwritableFolder locked(folder.Path());
    EXPECT_THROW(SaveFormPlacement("FormPos", TFormPlacement{5, 5, 100, 100, false}, path),
                 EIniFileException);
    EXPECT_EQ(folder.Read("settings.dat"), "[FormPos]\r\nx=1\r\n");
}

TEST(FormPlacementTest, FirstStartCentresTheMainWindowAndDocksTheLists) {
    TGlobalVars vars;
    SetInitialValues(vars, {"/d/", "/t/", "/m"});
    TFormPlacement main = ApplyFirstStartPlacement(vars, Screen);
    EXPECT_EQ(main, (TFormPlacement{510, 260, 900, 560, false}));
    EXPECT_EQ(vars.RegionFormLeft, 510 + 900 - 550);
    EXPECT_EQ(vars.RegionFormTop, 260 + 560 - 200);
    EXPECT_EQ(vars.BookmarkFormLeft, 860);
    EXPECT_EQ(vars.BookmarkFormTop, 620);
    // The analysis window over the middle of the main window, not the screen's corner.
    EXPECT_EQ(vars.FreAnalysisFormLeft, 510 + (900 - 550) / 2);
    EXPECT_EQ(vars.FreAnalysisFormTop, 260 + (560 - 300) / 2);

    // A screen smaller than the window: it fits the screen.
    EXPECT_EQ(ApplyFirstStartPlacement(vars, TRect{0, 0, 800, 600}),
              (TFormPlacement{0, 20, 800, 560, false}));
}

TEST(FormPlacementTest, ToolWindowsAreKeptOnTheScreen) {
    TGlobalVars vars;
    SetInitialValues(vars, {"/d/", "/t/", "/m"});
    vars.RegionFormLeft = 5000, vars.RegionFormTop = -300;
    vars.BookmarkFormWidth = 4000, vars.BookmarkFormLeft = 10;
    vars.FreAnalysisFormLeft = 100, vars.FreAnalysisFormTop = 100;
    KeepToolWindowsOnScreen(vars, Screen);
    EXPECT_EQ(vars.RegionFormLeft, 1920 - 550);
    EXPECT_EQ(vars.RegionFormTop, 0);
    EXPECT_EQ(vars.BookmarkFormWidth, 1920);
    EXPECT_EQ(vars.BookmarkFormLeft, 0);
    EXPECT_EQ(vars.FreAnalysisFormLeft, 100); // already on the screen: unchanged
    EXPECT_EQ(vars.FreAnalysisFormTop, 100);
}

// The region, bookmark and analysis windows' places are kept in 96-dpi pixels like the main window's: a list
// closed near the bottom right of a 3840 x 2160 screen at 200 % is where it was for the eye on a 1920 x 1080
// screen at 100 %, and the start keeps it on a smaller screen.
TEST(FormPlacementTest, AToolWindowKeptAt200PercentComesBackRightAt100) {
    TGlobalVars vars;
    SetInitialValues(vars, {"/d/", "/t/", "/m"});
    TFormPlacement stored;
    {
        TScreenDensityScope density(192);
        stored = StoredPlacement({2600, 1700, 1100, 400, false});
        EXPECT_EQ(ScreenPlacement(stored), (TFormPlacement{2600, 1700, 1100, 400, false}))
            << "the same density gives it back";
    }
    EXPECT_EQ(stored, (TFormPlacement{1300, 850, 550, 200, false}));
    vars.RegionFormLeft = stored.Left, vars.RegionFormTop = stored.Top;
    vars.RegionFormWidth = stored.Width, vars.RegionFormHeight = stored.Height;
    struct TCase {
        int Dpi;
        TRect Screen;
        TFormPlacement Expected; // on the screen
    };
    const TCase cases[] = {
        {96, TRect{0, 0, 1920, 1080}, {1300, 850, 550, 200, false}},
        // 1366 x 768 at 100 %: moved in from the edges, its size kept.
        {96, TRect{0, 0, 1366, 768}, {816, 568, 550, 200, false}},
        // 1920 x 1080 at 150 %: one and a half times the size, moved in.
        {144, TRect{0, 0, 1920, 1080}, {1095, 780, 825, 300, false}},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Dpi);
        TScreenDensityScope density(c.Dpi);
        TGlobalVars kept = vars;
        KeepToolWindowsOnScreen(kept, c.Screen);
        EXPECT_EQ(ScreenPlacement({kept.RegionFormLeft, kept.RegionFormTop, kept.RegionFormWidth,
                                   kept.RegionFormHeight, false}),
                  c.Expected);
    }
}

// At a first start at 200 % the record holds the docked lists' places in 96-dpi pixels, so that they lie
// in the main window's corner at 100 % too.
TEST(FormPlacementTest, AFirstStartAt200PercentKeepsTheListsIn96DpiPixels) {
    TGlobalVars vars;
    SetInitialValues(vars, {"/d/", "/t/", "/m"});
    TScreenDensityScope density(192);
    const TFormPlacement main = ApplyFirstStartPlacement(vars, TRect{0, 0, 3840, 2160});
    EXPECT_EQ(main, (TFormPlacement{1020, 520, 1800, 1120, false}));
    EXPECT_EQ(vars.RegionFormWidth, 550) << "the sizes stay in 96-dpi pixels";
    EXPECT_EQ(ScreenPixels(vars.RegionFormLeft), 1020 + 1800 - 1100);
    EXPECT_EQ(ScreenPixels(vars.BookmarkFormTop), 520 + 1120 - 400);
    EXPECT_EQ(ScreenPixels(vars.FreAnalysisFormLeft), 1020 + (1800 - 1100) / 2);
    EXPECT_EQ(ScreenPixels(vars.FreAnalysisFormTop), 520 + (1120 - 600) / 2);
}

// A tool window opens on the part of the main window that is on the screen, and beside another tool
// window that shows rather than over it.
TEST(FormPlacementTest, AToolWindowOpensOnTheVisibleMainWindowBesideTheOtherOne) {
    const TRect work{0, 0, 1366, 740};
    const TRect main{233, 104, 1133, 664};
    const TRect other{583, 464, 1133, 664};   // the other list, on the main window's bottom-right corner
    const TRect offside{816, 464, 1366, 664}; // the other list, beside a main window off the screen's edge
    const struct {
        const char* What;
        TFormPlacement Remembered;
        TRect Main;
        const TRect* Beside;
        TFormPlacement Expected;
    } cases[] = {
        {"on the main window: unchanged",
         {300, 200, 550, 200, false},
         main,
         nullptr,
         {300, 200, 550, 200, false}},
        {"off the main window, above it: onto its bottom, not over its caption and ribbon",
         {0, 0, 550, 200, false},
         main,
         nullptr,
         {233, 464, 550, 200, false}},
        {"off the main window, below it: onto its nearest corner",
         {1000, 700, 550, 200, false},
         main,
         nullptr,
         {583, 464, 550, 200, false}},
        {"the main window mostly off the screen: beside the part that shows",
         {583, 464, 550, 200, false},
         TRect{1100, 300, 2000, 860},
         nullptr,
         {816, 464, 550, 200, false}},
        {"the main window off the screen: in the screen's corner nearest to it",
         {583, 464, 550, 200, false},
         TRect{1500, 900, 2400, 1460},
         nullptr,
         {816, 540, 550, 200, false}},
        {"over the other list: right above it",
         {583, 464, 550, 200, false},
         main,
         &other,
         {583, 264, 550, 200, false}},
        {"clear of the other list: unchanged",
         {233, 104, 300, 200, false},
         main,
         &other,
         {233, 104, 300, 200, false}},
        {"little of the main window shows: above the other list, on the screen",
         {583, 464, 550, 200, false},
         TRect{1100, 300, 2000, 860},
         &offside,
         {816, 264, 550, 200, false}},
        {"no room above the other list: beside it",
         {583, 164, 350, 500, false},
         main,
         &other,
         {233, 164, 350, 500, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlaceToolWindow(c.Remembered, c.Main, work, c.Beside), c.Expected) << c.What;
}

// The frequency analysis window, which stays on top of the main window, opens on the middle of it once
// its remembered place is off it (the main window moved since), and wholly on the screen; a place on the
// main window is kept.
TEST(FormPlacementTest, TheAnalysisWindowOpensOnTheMiddleOfAMovedMainWindow) {
    const TRect work{0, 0, 1024, 740};
    const struct {
        const char* What;
        TFormPlacement Remembered;
        TRect Main;
        TFormPlacement Expected;
    } cases[] = {
        {"the main window moved right and down: on its middle",
         {112, 84, 550, 300, false},
         TRect{300, 200, 1000, 700},
         {375, 300, 550, 300, false}},
        {"the main window moved left and up: on its middle",
         {600, 400, 550, 300, false},
         TRect{0, 0, 700, 500},
         {75, 100, 550, 300, false}},
        {"a main window narrower than the analysis: on its middle, the screen's edge kept",
         {600, 400, 550, 300, false},
         TRect{0, 100, 400, 600},
         {0, 200, 550, 300, false}},
        {"on the main window: where the user left it",
         {420, 260, 550, 300, false},
         TRect{300, 200, 1000, 700},
         {420, 260, 550, 300, false}},
    };
    for (const auto& c : cases) {
        const TFormPlacement placed =
            PlaceToolWindow(c.Remembered, c.Main, work, nullptr, TToolWindowNook::Middle);
        EXPECT_EQ(placed, c.Expected) << c.What;
        EXPECT_TRUE(placed.Left >= work.left && placed.Top >= work.top &&
                    placed.Left + placed.Width <= work.right && placed.Top + placed.Height <= work.bottom)
            << c.What << ": off the screen";
    }
}

// A tool window that shows follows the main window: a move takes it along (and no further than the
// screen's edge); maximizing or restoring, which carries the main window's corner a long way, keeps it
// where it is while it is on the main window, else brings it onto it, wholly on the screen.
TEST(FormPlacementTest, AToolWindowFollowsAMoveButNotTheCornerOfAMaximizeOrRestore) {
    const TRect work{0, 0, 1024, 740};
    const TRect restored{150, 120, 950, 680};
    const TRect maximized{0, 0, 1024, 740};
    const struct {
        const char* What;
        TFormPlacement Window;
        TRect Before, Now;
        TFormPlacement Expected;
    } cases[] = {
        {"a move: along",
         {500, 400, 400, 200, false},
         restored,
         TRect{100, 60, 900, 620},
         {450, 340, 400, 200, false}},
        {"a move toward the screen's edge: no further than it",
         {500, 400, 400, 200, false},
         restored,
         TRect{350, 200, 1150, 760},
         {624, 480, 400, 200, false}},
        {"restored from maximized: onto the restored window's corner, not carried off the screen",
         {600, 520, 400, 200, false},
         maximized,
         restored,
         {550, 480, 400, 200, false}},
        {"restored, the list still on the window: kept",
         {300, 300, 400, 200, false},
         maximized,
         restored,
         {300, 300, 400, 200, false}},
        {"maximized: kept, not carried up onto the caption",
         {500, 400, 400, 200, false},
         restored,
         maximized,
         {500, 400, 400, 200, false}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FollowMainWindow(c.Window, c.Before, c.Now, work), c.Expected) << c.What;
}

} // namespace
