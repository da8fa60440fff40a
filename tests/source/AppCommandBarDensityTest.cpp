// The command bar beside the waveform is as wide after a change of the screen's density as a start at the
// new density makes it: the width it was given (the settings', or the user's drag of its splitter) at the
// new density, widened there as far as the effects' group captions need in the tree's 8-point text, not
// the old density's fitted width scaled. The settings keep the width given, not what the fitting added
// at the density the program ran at.
#include "AppTestSupport.h"

#include "platform/rtl/Numerics.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Splitter.h"
#include "platform/win/Input.h"
#include "platform/win/Screen.h"
#include "source/SettingsFile.h"
#include "source/mainform/MainForm.h"

#include <filesystem>
#include <string>

namespace app_test {

class AppCommandBarDensityTest : public AppTest, public ::testing::WithParamInterface<int> {
protected:
    void TearDown() override {
        AppTest::TearDown();
        olva::win::SetScreenDensity(96);
        olva::win::SetMonitors({});
    }
    // The program started at ADpi with the bar asked 120 pixels wide at 96 dpi: narrower than the
    // captions need at any density, so that the start widens it. The screen has room for the window at
    // twice its size, so that no change shrinks it to the screen and its effects tree to a scroll bar.
    void StartAt(int ADpi) {
        olva::win::SetMonitors({{RECT{0, 0, 3840, 2160}, RECT{0, 0, 3840, 2120}}});
        olva::win::SetScreenDensity(ADpi);
        std::filesystem::create_directories(DataFolder);
        Root->Write("config/OLVA/" + std::string(SettingsFileName), "[SYSTEM]\r\nCommandBarWidth=120\r\n");
        StartApp();
    }
    int BarWidth() const { return MainForm->PanelCommandBar->Width(); }
    // The splitter beside the bar dragged ADelta pixels to the right, as the user drags it.
    void DragSplitter(int ADelta) {
        TSplitter* splitter = MainForm->SplitterCommandBar;
        const POINT from = splitter->ClientToScreen(POINT{splitter->Width() / 2, splitter->Height() / 2});
        olva::win::InjectMouse(olva::win::MouseAction::Move, from.x, from.y);
        olva::win::InjectMouse(olva::win::MouseAction::LeftDown, from.x, from.y);
        olva::win::InjectMouse(olva::win::MouseAction::Move, from.x + ADelta / 2, from.y);
        olva::win::InjectMouse(olva::win::MouseAction::Move, from.x + ADelta, from.y);
        olva::win::InjectMouse(olva::win::MouseAction::LeftUp, from.x + ADelta, from.y);
        Pump();
    }
    int StoredWidth() const {
        return ReadSettingInteger("SYSTEM", "CommandBarWidth", 0, DataFolder + SettingsFileName);
    }
};

TEST_P(AppCommandBarDensityTest, AfterALiveChangeTheBarIsAsAStartAtTheDensityMakesIt) {
    const int dpi = GetParam();
    StartAt(dpi);
    const int started = BarWidth();
    ASSERT_GT(started, MulDiv(120, dpi, 96)) << "the captions did not widen the bar";
    CloseMainWindow();
    MainForm = nullptr;
    EXPECT_EQ(StoredWidth(), 120) << "the settings keep the width given, not the fitted one";

    // Started again at 96 dpi, then told of the density.
    TearDown();
    SetUp();
    StartAt(96);
    const int at96 = BarWidth();
    ASSERT_GT(at96, 120);
    olva::win::SetScreenDensity(dpi);
    Pump();
    EXPECT_EQ(BarWidth(), started) << "after 96 -> " << dpi << " dpi";
    olva::win::SetScreenDensity(96);
    Pump();
    EXPECT_EQ(BarWidth(), at96) << "back at 96 dpi";

    // A width the user dragged follows the density as it is, and is what the settings keep.
    DragSplitter(60);
    ASSERT_EQ(BarWidth(), at96 + 60);
    olva::win::SetScreenDensity(dpi);
    Pump();
    EXPECT_EQ(BarWidth(), MulDiv(at96 + 60, dpi, 96));
    CloseMainWindow();
    MainForm = nullptr;
    EXPECT_EQ(StoredWidth(), at96 + 60);
}

INSTANTIATE_TEST_SUITE_P(Densities, AppCommandBarDensityTest, ::testing::Values(144, 192),
                         [](const ::testing::TestParamInfo<int>& Info) {
                             return std::to_string(Info.param);
                         });

} // namespace app_test
