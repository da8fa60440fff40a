// A WAV file whose header was left without its sizes (a recorder killed while it wrote) opens whole, and
// the window says that its length was read from the file's end; the next file, whose header is right,
// says nothing.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "platform/vcl/Panel.h"
#include "source/mainform/MainForm.h"

#include <fstream>
#include <string>

namespace app_test {

namespace {

std::string ReadAll(const std::string& Path) {
    std::ifstream in(Path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), {});
}

// The file at `Path` as a recorder leaves it that is killed before it goes back to its header: the data
// chunk's size 0 (and the file's).
void LoseSizes(const std::string& Path) {
    std::string bytes = ReadAll(Path);
    const std::size_t data = bytes.find("data");
    ASSERT_NE(data, std::string::npos);
    bytes.replace(data + 4, 4, std::string(4, '\0'));
    bytes.replace(4, 4, std::string(4, '\0'));
    std::ofstream(Path, std::ios::binary | std::ios::trunc) << bytes;
}

} // namespace

TEST_F(AppTest, AWavFileWithoutItsSizesOpensWholeAndSaysSo) {
    StartApp();
    const std::string killed = Documents + "killed.wav", whole = Documents + "whole.wav";
    WriteSound(killed, TestPiece(8000, 1, 3), 8000, 1, 1);
    WriteSound(whole, TestPiece(8000, 1, 1), 8000, 1, 1);
    LoseSizes(killed);
    Drop({killed});
    EXPECT_EQ(MainForm->AudioEditor->Position().GetLength(), 3 * 8000);
    EXPECT_TRUE(MainForm->PanelNotice->Visible());
    EXPECT_EQ(
        MainForm->PanelNotice->Caption(),
        "The file's header does not give the length of its sound (the program that wrote it was stopped "
        "before it could). The sound was read to the end of the file.");
    Drop({whole});
    EXPECT_EQ(MainForm->AudioEditor->Position().GetLength(), 8000);
    EXPECT_FALSE(MainForm->PanelNotice->Visible());
}

} // namespace app_test
