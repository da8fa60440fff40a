// The main window and its dialogs in the ribbon's colour schemes: pictures of the window maximized and at
// 900 pixels, of a dialog and of a message box, under build/test-output/app/colours/.
#include "tests/source/AppTestSupport.h"

#include "platform/vcl/Form.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/MainWindowBars.h"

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

} // namespace app_test
