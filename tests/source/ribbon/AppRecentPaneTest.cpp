// The recent-documents pane of the File tab's application menu as the program fills it: each file once,
// however it came to be opened.
#include "tests/source/AppTestSupport.h"

#include "source/mainform/MainForm.h"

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

class AppRecentPaneTest : public AppTest {};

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

} // namespace app_test
