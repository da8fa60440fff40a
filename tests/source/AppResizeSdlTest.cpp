// The main window sized on a real SDL2 window under an X server with a window manager (the ctest
// olva_app_xvfb_wm runs these under xvfb-run with openbox); skipped without a display or a manager. What
// the server shows is read back with ImageMagick's import, below build/test-output/app/resize.
#include "tests/source/AppRealWindowTest.h"

#include "platform/gdi/Surface.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "tests/win/XServerProbe.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <memory>
#include <string>

namespace app_test {

class AppResizeSdlTest : public AppRealWindowTest {};

// Maximized and restored, the window lays its children out at the new size and paints them all before
// its picture goes out: the first frame the server shows after the change is already the window's
// settled picture, with no child at its old size and no empty band beside them. With a sound open, whose
// waveform is the largest part to repaint, in the two ribbon styles whose ribbon stretches at once.
TEST_F(AppResizeSdlTest, TheFirstFrameAfterMaximizeOrRestoreShowsEveryChildAtTheNewSize) {
    if (!Start()) return;
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    TovCustomRibbon* ribbon = dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()).RibbonControl();
    struct TChange {
        int Command;
        const char* Name;
    };
    for (const TovRibbonStyle style : {rs2007, rs2010}) {
        const std::string styleName = style == rs2007 ? "2007" : "2010";
        SCOPED_TRACE(styleName);
        ribbon->SetStyle(style);
        SetWindowPos(MainForm->Handle(), nullptr, 60, 50, 1000, 640, SWP_NOZORDER);
        ASSERT_GT(AwaitShownWhole(PicturePath("resize/" + styleName + "-before"), MainForm), 0.97);
        for (const TChange change : {TChange{SW_MAXIMIZE, "maximized"}, TChange{SW_RESTORE, "restored"}}) {
            SCOPED_TRACE(change.Name);
            // The server's screen the moment the window's first picture after the change went out.
            const std::string first = PicturePath("resize/" + styleName + "-" + change.Name + "-first-frame");
            bool seen = false;
            POINT at{};
            presenter.WatchPresents([&](HWND AWindow) {
                if (seen || AWindow != MainForm->Handle()) return;
                seen = true;
                RECT window{};
                GetWindowRect(AWindow, &window);
                at = POINT{window.left, window.top};
                x_probe::Run("import -window root " + first);
            });
            ShowWindow(MainForm->Handle(), change.Command);
            const bool shown = Until([&] { return seen; }, 20000);
            presenter.WatchPresents(nullptr);
            ASSERT_TRUE(shown) << "no picture went out";
            ASSERT_GT(AwaitShownWhole(PicturePath("resize/" + styleName + "-" + change.Name + "-settled"),
                                      MainForm),
                      0.97);
            RECT window{};
            GetWindowRect(MainForm->Handle(), &window);
            EXPECT_EQ(at.x, window.left);
            EXPECT_EQ(at.y, window.top);
            const std::shared_ptr<TSurface> settled = olva::win::WindowImage(MainForm->Handle());
            EXPECT_GT(ShownShare(first, *settled, at), 0.97)
                << "the first frame (" << first << ") is not the window's settled picture";
        }
    }
    ribbon->SetStyle(rs2010);
}

} // namespace app_test
