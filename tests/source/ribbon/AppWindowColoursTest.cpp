// The main window and its dialogs in the ribbon's colour schemes: pictures of the window maximized and at
// 900 pixels, of a dialog and of a message box, under build/test-output/app/colours/.
#include "tests/source/AppTestSupport.h"

#include "platform/gdi/GdiControlsFlat.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "skin/controls/SkinPanel.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/MainWindowBars.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <string>

namespace app_test {

// The desktop's classic face, which no pixel of a window in a ribbon scheme shows.
constexpr std::uint32_t ClassicFace = 0xD4D0C8;

// The pixels of a window (its frame included) that show a colour.
int PixelsOf(HWND Window, std::uint32_t Rgb) {
    std::shared_ptr<TSurface> image = olva::win::WindowImage(Window);
    int count = 0;
    for (int y = 0; y < image->Height(); ++y)
        for (int x = 0; x < image->Width(); ++x)
            count += (image->Pixel(x, y) & 0xFFFFFF) == Rgb;
    return count;
}

// How light a pixel of a top-level window is, 0 to 255 (the mean of its channels), at a point of the
// screen.
int Lightness(HWND Window, POINT ScreenPoint) {
    std::shared_ptr<TSurface> image = olva::win::WindowImage(Window);
    RECT frame{};
    GetWindowRect(Window, &frame);
    const std::uint32_t pixel = image->Pixel(ScreenPoint.x - frame.left, ScreenPoint.y - frame.top);
    return int(((pixel >> 16) & 0xFF) + ((pixel >> 8) & 0xFF) + (pixel & 0xFF)) / 3;
}

class AppWindowColoursTest : public AppTest {
protected:
    TovCustomRibbon* Ribbon() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()).RibbonControl(); }
    // The face of the ribbon's scheme: what the window's own panels and the dialogs show. A form
    // background that is a mid grey (neither black nor white texts reach 7:1 on it) gives a darker face
    // on which white texts do.
    void ExpectSchemeFace(const std::string& Scheme) {
        const COLORREF form = ColorToRGB(
            Ribbon()->Skin()->GetPartColor(ovSkinColorFormBackground, ovSkinStateNormal, rcsaBlue));
        const COLORREF face = ColorToRGB(clBtnFace), white = RGB(255, 255, 255), black = RGB(0, 0, 0);
        if (flat_look::ContrastRatio(form, black) >= 7 || flat_look::ContrastRatio(form, white) >= 7) {
            EXPECT_EQ(face, form) << Scheme;
        } else {
            EXPECT_GE(flat_look::ContrastRatio(face, white), 7.0) << Scheme;
            EXPECT_LT(flat_look::ContrastRatio(face, white), 7.5) << Scheme << ": no darker than it needs";
        }
    }
    void TakePictures(const std::string& Scheme) {
        MainForm->Bars().Ribbon().SetColorSchemeName(Scheme);
        MainForm->SetWindowState(wsMaximized);
        Pump();
        MainForm->Update();
        EXPECT_TRUE(
            olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("colours/" + Scheme + "-maximized")));
        EXPECT_EQ(PixelsOf(MainForm->Handle(), ClassicFace), 0) << Scheme << ": the desktop's face shows";
        ExpectSchemeFace(Scheme);
        MainForm->SetWindowState(wsNormal);
        MainForm->SetBounds(0, 0, 900, 640);
        Pump();
        MainForm->Update();
        EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("colours/" + Scheme + "-900")));
        EXPECT_EQ(PixelsOf(MainForm->Handle(), ClassicFace), 0) << Scheme << ": the desktop's face shows";
        // The transport bar takes the look of the scheme: light on a light face, dark on a dark one.
        const int bar = Lightness(MainForm->Handle(), MainForm->PanelBottom->ClientToScreen(POINT{250, 17}));
        if (Scheme == "Black")
            EXPECT_LT(bar, 100) << "the transport bar is light beside a dark scheme";
        else
            EXPECT_GT(bar, 180) << "the transport bar is dark beside a light scheme";
        ThenPicture("colours/" + Scheme + "-dialog");
        Then([this, Scheme] {
            EXPECT_EQ(PixelsOf(ActiveForm()->Handle(), ClassicFace), 0)
                << Scheme << ": a dialog in the desktop's face";
        });
        ThenKey(VK_ESCAPE);
        Key('N', {VK_CONTROL});
        MainForm->SetModified(true);
        ThenPicture("colours/" + Scheme + "-message-box");
        Then([this, Scheme] {
            EXPECT_EQ(PixelsOf(ActiveForm()->Handle(), ClassicFace), 0)
                << Scheme << ": a message box in the desktop's face";
        });
        ThenKey(VK_ESCAPE);
        CloseMainWindow();
    }
};

TEST_F(AppWindowColoursTest, PicturesOfTheWindowInALightAndADarkScheme) {
    StartApp();
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    Drop({wav});
    // A scheme, another, and the first again: the window follows every change.
    for (const char* scheme : {"Silver", "Black", "Silver"})
        TakePictures(scheme);
}

TEST_F(AppWindowColoursTest, TheRoundApplicationButtonOfThe2007LookLeavesTheQuickAccessToolbarClear) {
    StartApp();
    auto* bars = dynamic_cast<TRibbonWindowBars*>(&MainForm->Bars());
    ASSERT_NE(bars, nullptr);
    TovCustomRibbon* ribbon = bars->RibbonControl();
    for (const char* scheme : {"Blue", "Black", "Silver"}) {
        ribbon->SetStyle(rs2007);
        ribbon->SetColorSchemeName(scheme);
        Pump();
        MainForm->Update();
        EXPECT_TRUE(
            olva::win::SaveWindowPng(MainForm->Handle(), PicturePath(std::string("colours/2007-") + scheme)));
        auto* view = dynamic_cast<TovRibbonViewInfo*>(ribbon->ViewInfo());
        ASSERT_NE(view, nullptr);
        // The toolbar's buttons go into its dock control's bounds: beside the round button, not under it.
        const TRect button = view->ApplicationButtonViewInfo()->Bounds;
        const TRect dock = view->GetQuickAccessToolbarDockControlBounds();
        EXPECT_GT(dock.right, dock.left) << scheme;
        EXPECT_GE(dock.left, button.right) << scheme << ": the toolbar starts under the application button";
    }
}

} // namespace app_test
