// The settings manager announces another density while the main window fills the screen, maximized or in
// the ribbon's full-screen mode (the ctest olva_app_density_xvfb_wm runs these on a 3840 x 2160 screen with
// a window manager): at every step the window keeps the size the manager holds its host at, everything on
// it laid out inside the screen, its rulers' digits and its meters' margins at the size a start at that
// density gives them; restored, it takes its normal bounds grown by the change. Pictures under
// build/test-output/app/density.
#include "tests/source/AppDensityStartTest.h"

#include "platform/rtl/Numerics.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/framed/FrProgressBar.h"
#include "source/mainform/MainForm.h"
#include "tests/source/RibbonGeometry.h"
#include "ui/ribbon/form/RibbonAutoHideMode.h"

#include <SDL.h>

#include <sstream>
#include <string>
#include <vector>

namespace app_test {

namespace maximized_density_detail {

std::string Described(const RECT& R) {
    std::ostringstream out;
    out << "(" << R.left << "," << R.top << ")-(" << R.right << "," << R.bottom << ")";
    return out.str();
}

// Every visible control on AParent whose rectangle on the screen leaves AArea, named with its rectangle.
void CollectOutside(TWinControl* AParent, const RECT& AArea, std::vector<std::string>& AFound) {
    for (int i = 0; i < AParent->ControlCount(); ++i) {
        TControl* control = AParent->Controls(i);
        if (!control->Visible() || control->Width() <= 0 || control->Height() <= 0) continue;
        const POINT origin = AParent->ClientOrigin();
        RECT r = control->BoundsRect();
        OffsetRect(&r, origin.x, origin.y);
        RECT both;
        if (!IntersectRect(&both, &r, &AArea) || !EqualRect(&both, &r))
            AFound.push_back(control->Name() + " " + Described(r));
        if (auto* windowed = dynamic_cast<TWinControl*>(control)) CollectOutside(windowed, AArea, AFound);
    }
}

} // namespace maximized_density_detail

// How the window fills the screen: maximized, or in the ribbon's full-screen mode (maximized, the ribbon
// hidden until asked for).
struct TFilledScreen {
    const char* Name;
    bool FullScreen;
};

class AppDensityMaximizedSdlTest : public AppDensityStartTest,
                                   public ::testing::WithParamInterface<TFilledScreen> {
protected:
    int StartDpi() const override { return 96; }
    bool HostMaximized() { return (SDL_GetWindowFlags(HostOf(MainForm)) & SDL_WINDOW_MAXIMIZED) != 0; }
    SIZE HostSize() {
        int cx = 0, cy = 0;
        SDL_GetWindowSize(HostOf(MainForm), &cx, &cy);
        return SIZE{cx, cy};
    }
    RECT WorkArea() { return Screen()->MonitorFromWindow(MainForm->Handle())->WorkareaRect(); }
    // The window as the manager holds it maximized: the host fills the work area, the window's client
    // area is the host's (its frame lies beyond the screen), and nothing on it leaves the work area.
    void CheckMaximized(int ADpi) {
        SCOPED_TRACE("maximized at " + std::to_string(ADpi) + " dpi");
        EXPECT_TRUE(IsZoomed(MainForm->Handle()));
        EXPECT_EQ(MainForm->PixelsPerInch(), ADpi);
        const RECT work = WorkArea();
        const SIZE host = HostSize();
        EXPECT_EQ(host.cx, work.right - work.left);
        EXPECT_EQ(host.cy, work.bottom - work.top);
        EXPECT_EQ(MainForm->ClientWidth(), host.cx);
        RECT window{};
        GetWindowRect(MainForm->Handle(), &window);
        RECT shown;
        IntersectRect(&shown, &window, &work);
        EXPECT_TRUE(EqualRect(&shown, &work)) << "window " << maximized_density_detail::Described(window)
                                              << " on " << maximized_density_detail::Described(work);
        std::vector<std::string> outside;
        maximized_density_detail::CollectOutside(MainForm, work, outside);
        EXPECT_TRUE(outside.empty()) << Listed(outside);
        CheckRulerText(ADpi);
        // The meters keep their margins at the density's size, as a start at it lays them out.
        for (TControl* meter :
             {static_cast<TControl*>(MainForm->LeftBar), static_cast<TControl*>(MainForm->RightBar)}) {
            EXPECT_EQ(meter->Top(), MulDiv(4, ADpi, 96)) << meter->Name();
            EXPECT_EQ(MainForm->PanelMeter->Height() - meter->Top() - meter->Height(), MulDiv(4, ADpi, 96))
                << meter->Name();
        }
    }
};

TEST_P(AppDensityMaximizedSdlTest, AMaximizedWindowKeepsItsHostsSizeThroughEveryChangeAndRestoresScaled) {
    const std::string name = GetParam().Name;
    if (!Running || !StartManaged()) return;
    // A sound open, so that the pictures show the waveform's rulers.
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    ASSERT_TRUE(Quiet());
    RECT normal{};
    GetWindowRect(MainForm->Handle(), &normal);
    if (GetParam().FullScreen)
        MainForm->AutoHideMode()->SetActive(true);
    else
        ShowWindow(MainForm->Handle(), SW_MAXIMIZE);
    ASSERT_TRUE(Until([&] { return HostMaximized() && HostSize().cx == MainForm->ClientWidth(); }));
    ASSERT_TRUE(Quiet());
    CheckMaximized(96);
    for (const int dpi : {192, 144, 120, 96, 192}) {
        ASSERT_TRUE(ChangeDensity(dpi));
        CheckMaximized(dpi);
        EXPECT_TRUE(olva::win::SaveWindowPng(
            MainForm->Handle(), PicturePath("density/" + name + "-changed-to-" + std::to_string(dpi))));
    }

    // Restored at 192 dpi, the window takes its normal bounds at twice their size, its top-left corner
    // where it was, and its bottom bar has room for its fields and its zoom buttons side by side.
    if (GetParam().FullScreen) MainForm->AutoHideMode()->SetActive(false);
    ShowWindow(MainForm->Handle(), SW_RESTORE);
    ASSERT_TRUE(Until([&] { return !HostMaximized(); }));
    ASSERT_TRUE(Quiet());
    EXPECT_NEAR(MainForm->Width(), MulDiv(normal.right - normal.left, 192, 96), 3);
    EXPECT_NEAR(MainForm->Height(), MulDiv(normal.bottom - normal.top, 192, 96), 3);
    const SIZE host = HostSize();
    EXPECT_EQ(host.cx, MainForm->Width());
    EXPECT_EQ(host.cy, MainForm->Height());
    ASSERT_TRUE(MainForm->ButtonVerticalZoomOut->Visible());
    for (TControl* zoom : {MainForm->ButtonZoomIn, MainForm->ButtonVerticalZoomOut})
        EXPECT_GE(zoom->Left(), MainForm->PanelTime->Left() + MainForm->PanelTime->Width()) << zoom->Name();
    EXPECT_TRUE(
        olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("density/" + name + "-then-restored-192")));
}

INSTANTIATE_TEST_SUITE_P(States, AppDensityMaximizedSdlTest,
                         ::testing::Values(TFilledScreen{"maximized", false},
                                           TFilledScreen{"full-screen", true}),
                         [](const ::testing::TestParamInfo<TFilledScreen>& AInfo) {
                             return std::string(AInfo.param.FullScreen ? "FullScreen" : "Maximized");
                         });

} // namespace app_test
