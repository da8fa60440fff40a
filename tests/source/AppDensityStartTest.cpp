/*
 * Runs the program's main window at a density announced from outside, then lets a test announce
 * further ones. SetUp makes the source, waits for its first announcement and hands the density to
 * the screen before the base class starts anything. The helpers then act on the live window and
 * poll until it shows the result.
 */
#include "tests/source/AppDensityStartTest.h"

#include "audio/AudioEditor2.h"
#include "platform/vcl/Font.h"
#include "platform/win/DesktopDensity.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "tests/source/RibbonGeometry.h"

#include <SDL.h>

#include <string>

namespace app_test {

void AppDensityStartTest::SetUp() {
    std::string missing;
    Source = TDesktopDensitySource::Make(TDensityAnnouncement::SettingsManager, StartDpi(), missing);
    // The skip returns with Source still null; TearDown runs even so, and takes the null to mean
    // that the base SetUp never ran.
    if (Source == nullptr) GTEST_SKIP() << missing;
    ASSERT_TRUE(Source->SeenAs(StartDpi())) << "the announcement did not come";
    // The program takes the density before its libraries start; so does the test, whose libraries start
    // before the presenter (which then reads the same density again).
    olva::win::TDesktopDensity density;
    olva::win::SetScreenDensity(density.Read());
    AppRealWindowTest::SetUp();
}

void AppDensityStartTest::TearDown() {
    if (Source != nullptr) AppRealWindowTest::TearDown();
    // The screen density outlives the fixture, so it goes back to 96 for the next test.
    olva::win::SetScreenDensity(96);
    Source.reset();
}

bool AppDensityStartTest::ChangeDensity(int ADpi) {
    if (!Source->Announce(ADpi)) return false;
    // The manager tells the program through its window's property; the window follows.
    return Until([&] { return MainForm->PixelsPerInch() == ADpi; }) && Quiet();
}

bool AppDensityStartTest::Maximize() {
    ShowWindow(MainForm->Handle(), SW_MAXIMIZE);
    // The maximized flag alone is not enough: the form must also have taken the host window's new
    // width.
    return Until([&] {
               int width = 0, height = 0;
               SDL_Window* host = HostOf(MainForm);
               SDL_GetWindowSize(host, &width, &height);
               return (SDL_GetWindowFlags(host) & SDL_WINDOW_MAXIMIZED) != 0 &&
                      width == MainForm->ClientWidth();
           }) &&
           Quiet();
}

void AppDensityStartTest::CheckRulerText(int ADpi) {
    // Each ruler's measured digits may differ from the expected height by 1.5 pixels.
    for (TAudioEditor2Scale* scale : {&MainForm->AudioEditor->ScaleX(), &MainForm->AudioEditor->ScaleY()})
        EXPECT_NEAR(InkHeight(scale->Font().Handle()), ExpectedInkHeight(&scale->Font(), ADpi, 7), 1.5)
            << (scale->Kind() == TAudioEditor2Scale::Time ? "time" : "amplitude") << " ruler at " << ADpi
            << " dpi";
}

std::string DensityChangeName(const ::testing::TestParamInfo<TDensityChange>& Info) {
    return std::to_string(Info.param.From) + "_to_" + std::to_string(Info.param.To);
}

} // namespace app_test
