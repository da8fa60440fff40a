// A file of more channels than a document keeps: the window says so when it opens, Save asks before it
// would leave the file fewer channels (No, the default, leaves it as it was), and Save As writes freely.
#include "AppTestSupport.h"
#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Panel.h"
#include "platform/win/WinKeys.h"
#include "source/mainform/MainForm.h"

#include <cstdlib>
#include <filesystem>

namespace app_test {

class AppFoldedChannelsTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs ffmpeg";
        Surround = Documents + "surround.wav";
        ASSERT_EQ(
            std::system(("ffmpeg -v error -y -f lavfi -i 'aevalsrc=0.5*sin(2*PI*440*t)|0.5*sin(2*PI*550*t)|"
                         "0.3*sin(2*PI*330*t)|0|0.2*sin(2*PI*660*t)|0.2*sin(2*PI*770*t):s=44100:d=1:c=5.1' "
                         "-c:a pcm_s16le '" +
                         Surround + "'")
                            .c_str()),
            0);
    }
    // Opens the file and deletes its first half, as a user's edit.
    void OpenAndEdit() {
        Drop({Surround});
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        position.SetSelection(-1);
        position.SetSelectionStart(0);
        position.SetSelectionEnd(position.GetLength() / 2);
        Key(VK_DELETE);
    }
    std::string Question() const {
        return "\"" + Surround +
               "\" has 6 channels. Saving over it keeps two, mixed from them, and the others are "
               "lost.\r\n\r\n"
               "Do you want to save over it anyway? To keep the file as it is, choose No and save under "
               "another name with Save As.";
    }
    std::string Surround;
};

TEST_F(AppFoldedChannelsTest, OpeningSaysTheChannelsWereMixedIntoStereo) {
    StartApp();
    Drop({Surround});
    EXPECT_EQ(MainForm->AudioEditor->FileInfo().GetChannels(), 2);
    EXPECT_TRUE(MainForm->PanelNotice->Visible());
    EXPECT_EQ(MainForm->PanelNotice->Caption(),
              "The file has 6 channels; a sound is edited in one or two, so they were mixed into stereo. "
              "Saving over the file asks first.");
    // A stereo file says nothing.
    const std::string stereo = Documents + "stereo.wav";
    WriteSound(stereo, TestPiece(44100, 2, 0.5), 44100, 2, 1);
    Drop({stereo});
    EXPECT_FALSE(MainForm->PanelNotice->Visible());
}

TEST_F(AppFoldedChannelsTest, SaveAsksBeforeItDropsChannelsAndEnterKeepsTheFile) {
    StartApp();
    OpenAndEdit();
    const auto before = std::filesystem::last_write_time(Surround);
    // Ctrl+S, Enter: the question's default is No.
    ThenReadBox();
    ThenKey(VK_RETURN);
    Key('S', {VK_CONTROL});
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_EQ(BoxTexts[0], Question());
    EXPECT_EQ(TAudioDecoder(Surround).SourceChannels(), 6);
    EXPECT_EQ(std::filesystem::last_write_time(Surround), before);
    EXPECT_TRUE(MainForm->Modified());

    // Yes saves the two channels; the file then has them, and the next save asks nothing.
    ThenReadBox();
    ThenKey('Y');
    ThenKey(VK_RETURN); // the WAV dialog, as it opens
    Key('S', {VK_CONTROL});
    ASSERT_EQ(BoxTexts.size(), 2u);
    EXPECT_EQ(BoxTexts[1], Question());
    EXPECT_EQ(TAudioDecoder(Surround).SourceChannels(), 2);
    EXPECT_FALSE(MainForm->Modified());
    MainForm->SetModified(true);
    ThenKey(VK_RETURN); // the WAV dialog
    Key('S', {VK_CONTROL});
    EXPECT_EQ(BoxTexts.size(), 2u);
    EXPECT_FALSE(MainForm->Modified());
}

TEST_F(AppFoldedChannelsTest, SaveAsWritesWithoutAsking) {
    StartApp();
    OpenAndEdit();
    const std::string copy = Documents + "stereo-copy.wav";
    ThenChooseFile(copy);
    ThenKey(VK_RETURN); // the WAV dialog
    Command(MainForm->ActionSaveAs);
    EXPECT_TRUE(BoxTexts.empty());
    EXPECT_EQ(TAudioDecoder(copy).SourceChannels(), 2);
    EXPECT_EQ(TAudioDecoder(Surround).SourceChannels(), 6);
    EXPECT_EQ(MainForm->FileName, copy);
}

} // namespace app_test
