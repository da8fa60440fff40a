// Pictures of the windows that are drawn in the flat look of the rest of the program, in three looks (a
// light, a mid and a dark one): the effect dialogs with their sliders (the first one focused), the side
// panel's tree with an open and a closed group, the Region List's right-click menu, About, Open and
// Save As. They land under build/test-output/app/flat/<look>-<window>.png for the eye; each window's
// rules are checked by its own tests.
#include "AppTestSupport.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Menu.h"
#include "platform/vcl/PopupMenu.h"
#include "platform/vcl/PopupMenuWindow.h"
#include "platform/vcl/TreeView.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "source/controls/ImageSlider.h"
#include "source/mainform/MainForm.h"
#include "source/markers/RegionForm.h"

#include <algorithm>
#include <memory>

namespace app_test {

class AppFlatLookPicturesTest : public AppTest, public ::testing::WithParamInterface<TRibbonLook> {
protected:
    std::string Name(const std::string& Window) const {
        std::string look = GetParam().Name();
        std::replace(look.begin(), look.end(), ' ', '-');
        return "flat/" + look + "-" + Window;
    }
    // The picture of the active window with its first slider focused.
    void ThenPictureWithFocusedSlider(const std::string& Window) {
        Then([this, Window] {
            TCustomForm* form = ActiveForm();
            for (int i = 0; i < form->ComponentCount(); ++i)
                if (auto* slider = dynamic_cast<TImageSlider*>(form->Components(i));
                    slider != nullptr && slider->CanFocus()) {
                    slider->SetFocus();
                    break;
                }
            Pump();
        });
        ThenPicture(Name(Window));
        ThenKey(VK_ESCAPE);
    }
};

TEST_P(AppFlatLookPicturesTest, PicturesOfTheWindowsInTheFlatLook) {
    RibbonLook = GetParam();
    StartApp();
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    Drop({wav});
    MainForm->SetBounds(0, 0, 1000, 640);
    if (TTreeNode* first = MainForm->TreeViewEffects->Items()->GetFirstNode()) first->Expand(false);
    Pump();
    MainForm->Update();
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath(Name("main-window"))));

    // The Region List's right-click menu, its first item highlighted.
    auto* regions = dynamic_cast<TRegionForm*>(Application()->FindComponent("RegionForm"));
    ASSERT_NE(regions, nullptr);
    {
        TPopupMenuWindow menu(regions->PopupMenu->Items(), nullptr);
        menu.ShowAt(200, 200, 200);
        menu.Select(0);
        Pump();
        EXPECT_TRUE(olva::win::SaveWindowPng(menu.Handle(), PicturePath(Name("region-list-menu"))));
    }

    ThenPictureWithFocusedSlider("echo");
    Command(MainForm->ActionEcho);
    ThenPictureWithFocusedSlider("equalizer");
    Command(MainForm->ActionEqualizer);
    ThenPictureWithFocusedSlider("noise-reduction");
    Command(MainForm->ActionNoiseReduction);
    ThenPicture(Name("about"));
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionAbout);
    ThenPicture(Name("open"));
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionOpenFile);
    ThenPicture(Name("save-as"));
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionSaveAs);
    EXPECT_TRUE(Unanswered.empty());
}

INSTANTIATE_TEST_SUITE_P(ThreeLooks, AppFlatLookPicturesTest,
                         ::testing::Values(TRibbonLook{1, "Silver"}, TRibbonLook{1, "Black"},
                                           TRibbonLook{2, "DarkGray"}),
                         [](const ::testing::TestParamInfo<TRibbonLook>& Info) {
                             std::string name = Info.param.Name();
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace app_test
