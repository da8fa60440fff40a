// The main window and its dialogs in the ribbon's colour schemes: pictures of the window maximized and at
// 900 pixels, of a dialog and of a message box, under build/test-output/app/colours/.
#include "tests/source/AppTestSupport.h"

#include "platform/vcl/Form.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/MainWindowBars.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <string>

namespace app_test {

class AppWindowColoursTest : public AppTest {
protected:
    void TakePictures(const std::string& Scheme) {
        MainForm->Bars().Ribbon().SetColorSchemeName(Scheme);
        MainForm->SetWindowState(wsMaximized);
        Pump();
        MainForm->Update();
        EXPECT_TRUE(
            olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("colours/" + Scheme + "-maximized")));
        MainForm->SetWindowState(wsNormal);
        MainForm->SetBounds(0, 0, 900, 640);
        Pump();
        MainForm->Update();
        EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("colours/" + Scheme + "-900")));
        ThenPicture("colours/" + Scheme + "-dialog");
        ThenKey(VK_ESCAPE);
        Key('N', {VK_CONTROL});
        MainForm->SetModified(true);
        ThenPicture("colours/" + Scheme + "-message-box");
        ThenKey(VK_ESCAPE);
        CloseMainWindow();
    }
};

TEST_F(AppWindowColoursTest, PicturesOfTheWindowInALightAndADarkScheme) {
    StartApp();
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    Drop({wav});
    for (const char* scheme : {"Silver", "Black"})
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
