// The folders the settings name for the program to write into, on a fresh profile and after one has
// gone: the region export's default folder (the user's music folder, not made yet on a new desktop) and
// the editor's working folder are made when they are needed, so that nothing fails for want of them.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ListView.h"
#include "platform/win/WinKeys.h"
#include "source/GlobalVars.h"
#include "source/SettingsFile.h"
#include "source/mainform/MainForm.h"
#include "source/markers/RegionForm.h"

#include <filesystem>
#include <string>

namespace app_test {

class AppSettingsFoldersTest : public AppTest {};

// A new user's first export: the export folder shown is the music folder below the home folder, which
// does not exist yet; OK makes it and the region is written there.
TEST_F(AppSettingsFoldersTest, TheFirstRegionExportOfAFreshProfileMakesTheMusicFolder) {
    const std::string piece = Documents + "piece.wav";
    WriteSound(piece, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    const std::string music = Root->Path() + "home/Music";
    ASSERT_FALSE(std::filesystem::exists(music));
    StartApp();
    Drop({piece});
    ASSERT_TRUE(MainForm->DocumentOpen);
    auto* regions = dynamic_cast<TRegionForm*>(Application()->FindComponent("RegionForm"));
    ASSERT_NE(regions, nullptr);
    TAudioEditor2Position& position = MainForm->AudioEditor->Position();
    position.SetSelection(-1);
    position.SetSelectionStart(0);
    position.SetSelectionEnd(11025);
    ThenKey(VK_RETURN); // the proposed name
    Command(MainForm->ActionAddRegion);
    ASSERT_EQ(regions->ListView->Items()->Count(), 1);
    regions->ListView->SelectAll();
    std::string shown;
    Then([&] {
        EXPECT_EQ(ActiveForm()->Caption(), "Export Region(s)");
        shown = GlobalVars().ExportFolder;
    });
    ThenKey(VK_RETURN);
    ASSERT_TRUE(regions->ActionExport->Execute());
    EXPECT_EQ(shown, music);
    ASSERT_TRUE(std::filesystem::is_directory(music));
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(music))
        files += entry.path().extension() == ".wav" ? 1 : 0;
    EXPECT_EQ(files, 1);
    EXPECT_TRUE(BoxTexts.empty()) << BoxTexts.front();
    EXPECT_TRUE(Unanswered.empty());
}

// The working folder the settings name (the user's own) was removed while the program was closed: the
// next document opened makes it again, and the editor keeps its large documents and history there.
TEST_F(AppSettingsFoldersTest, AWorkingFolderOfTheSettingsThatHasGoneIsMadeAgainWhenADocumentOpens) {
    const std::string work = Root->Path() + "gone/work";
    std::filesystem::create_directories(DataFolder);
    const std::string settings = DataFolder + "system201201.dat";
    WriteSettingBool("SYSTEM", "OP_UseDefFolder", false, settings);
    WriteSettingString("SYSTEM", "OP_WorkingFolder", work, settings);
    const std::string piece = Documents + "piece.wav";
    WriteSound(piece, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    StartApp();
    Drop({piece});
    ASSERT_TRUE(MainForm->DocumentOpen);
    EXPECT_EQ(MainForm->AudioEditor->TempDirectory(), work);
    EXPECT_TRUE(std::filesystem::is_directory(work));
}

} // namespace app_test
