// The recent-documents pane of the File tab's application menu as the program fills it: each file once,
// however it came to be opened.
#include "tests/source/AppTestSupport.h"

#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"
#include "ui/ribbon/appmenu/ExtraPaneControls.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <filesystem>
#include <string>
#include <vector>

namespace app_test {

namespace {

std::vector<std::string> PaneTexts(TMainForm& Form) {
    IRecentPaneItems& pane = Form.Bars().Ribbon().GetExtraPaneItems();
    std::vector<std::string> texts;
    for (int i = 0; i < pane.Count(); ++i)
        texts.push_back(pane.GetItem(i).Text());
    return texts;
}

} // namespace

class AppRecentPaneTest : public AppTest {
protected:
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
};

// A file given by a relative name at start and then dropped by its full path is one entry, under its full
// path; a file whose name differs only in its letter case is another.
TEST_F(AppRecentPaneTest, AFileOpenedUnderTwoNamesIsOneEntry) {
    WriteSound(Documents + "out1.wav", TestPiece(22050, 2, 0.5), 22050, 2, 1);
    WriteSound(Documents + "Out1.wav", TestPiece(22050, 2, 0.5), 22050, 2, 1);
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(Documents);
    const std::string here = std::filesystem::current_path().string() + "/";
    const std::string full = here + "out1.wav";
    std::filesystem::create_directories(here + "sub");
    StartApp({"./out1.wav"});
    std::filesystem::current_path(was);
    EXPECT_EQ(MainForm->FileName, full);
    EXPECT_EQ(PaneTexts(*MainForm), std::vector<std::string>{full});
    EXPECT_EQ(MainForm->Bars().MRUFiles().Items(), std::vector<std::string>{full});

    Drop({full});
    Drop({here + "sub/../out1.wav"});
    EXPECT_EQ(PaneTexts(*MainForm), std::vector<std::string>{full});
    EXPECT_EQ(MainForm->Bars().MRUFiles().Items(), std::vector<std::string>{full});

    Drop({here + "Out1.wav"});
    EXPECT_EQ(PaneTexts(*MainForm), (std::vector<std::string>{here + "Out1.wav", full}));
}

// Four files of one name from four folders are four entries of the application menu that read apart: the
// name with the folder that tells each from the others, newest first.
TEST_F(AppRecentPaneTest, FilesOfOneNameFromSeveralFoldersReadApart) {
    StartApp();
    MainForm->SetBounds(0, 0, 1400, 860);
    for (const char* folder : {"Strings", "Winds", "Brass", "Drums"}) {
        std::filesystem::create_directories(Documents + folder);
        const std::string path = Documents + folder + "/sf1.wav";
        WriteSound(path, TestPiece(22050, 1, 0.2), 22050, 1, 1);
        Drop({path});
        ASSERT_EQ(MainForm->FileName, path);
    }
    TovBarApplicationMenu* menu = Bars().ApplicationMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> shown;
    int waits = 0;
    WhenInputWaits([&] {
        auto* window = dynamic_cast<TovBarApplicationMenuControl*>(menu->GetSubMenuControl());
        TovBarExtraPaneControl* pane = window != nullptr ? window->ExtraPaneControl() : nullptr;
        if (pane == nullptr || pane->EntryControls().empty() || ++waits < 4) return false;
        EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("ribbon/application-menu-files-of-one-name")));
        for (TovBarItemControl* entry : pane->EntryControls())
            shown.push_back(entry->Item()->Caption());
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
        return true;
    });
    const TRect button = ovRibbonViewInfo(Bars().RibbonControl())->ApplicationButtonViewInfo()->Bounds;
    ClickAt(Bars().RibbonControl()->ClientToScreen(
        TPoint{(button.left + button.right) / 2, (button.top + button.bottom) / 2}));
    Pump();
    EXPECT_EQ(shown, (std::vector<std::string>{"&1 sf1 (Drums)", "&2 sf1 (Brass)", "&3 sf1 (Winds)",
                                               "&4 sf1 (Strings)"}));
}

} // namespace app_test
