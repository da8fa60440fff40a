// Kept edits' lists as the real program's next start reads them, for a user whose state folder holds a
// list a program of ours did not write as it stands: the file the document came from replaced by a pipe,
// and a note naming a file of the user's outside the kept folders as the recovered work. The offer comes,
// Open says what is missing instead of waiting on the pipe, Later keeps the kept edits, and the user's file
// is never touched.
#include "audio/FileFingerprint.h"
#include "audio/KeptEditsFiles.h"
#include "audio/KeptEditsList.h"
#include "source/mainform/KeptEditsRecovery.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"
#include "tests/source/process/ProgramUser.h"
#include "tests/source/process/ProgramWindows.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>

namespace kept_lists_process_test {

namespace fs = std::filesystem;

TEST(KeptListsProcessTest, AListNamingAPipeAndAFileOutsideNeitherHangsTheStartNorTouchesTheFile) {
    TProgramUser user("kept-lists-pipe");
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    user.RecordsWithoutAsking();
    const std::string piece = user.WriteDocument("piece.wav", Tone(1));
    const std::string precious = user.WriteDocument("precious.wav", Tone(1));
    const std::string preciousBytes = [&] {
        std::ifstream file(precious, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    }();
    // The list a killed program left of the document read from piece.wav, its note naming precious.wav as
    // the recovered work its edits were made on.
    fs::create_directories(user.State());
    fs::permissions(user.State(), fs::perms::owner_all);
    std::string folder = AddKeptEditsFolderName(user.State());
    ASSERT_NE(mkdtemp(folder.data()), nullptr);
    folder += "/";
    std::ofstream(folder + KeptEditsLockName).close();
    TKeptEditsList list;
    list.SampleRate = 44100;
    list.Channels = 2;
    list.Origin = TFileFingerprint::Take(piece);
    ASSERT_TRUE(list.Origin.has_value());
    TKeptDocumentDetails details;
    details.DocumentPath = piece;
    list.Note = KeptEditsNoteText(details, precious);
    TKeptSlice slice;
    slice.FromOrigin = true;
    slice.Frames = 44100;
    list.Slices = {slice};
    std::ofstream(folder + KeptEditsListName, std::ios::binary) << KeptEditsListText(list);
    // Then a pipe in the file's place, with no writer: opened as a file, it would wait for ever.
    fs::remove(piece);
    ASSERT_EQ(::mkfifo(piece.c_str(), 0600), 0);

    TProgramProcess program(ProgramExecutable(), {}, user.Environment(display.Name()), user.Log());
    std::string offer, missing;
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$", "the offer", offer))
        << user.LogText();
    ASSERT_TRUE(PressKeys(display.Name(), offer, "Return")); // Open
    ASSERT_TRUE(AwaitWindow(program.Id(), display.Name(), "^OLVA Audio Editor$",
                            "the box saying what is missing", missing, offer))
        << user.LogText();
    ASSERT_TRUE(PressKeys(display.Name(), missing, "Return")); // Later
    ASSERT_EQ(::kill(program.Id(), SIGTERM), 0);
    int status = 0;
    ASSERT_TRUE(program.AwaitEndWhileWorking(status, "the program to end"));
    EXPECT_TRUE(fs::exists(folder + KeptEditsListName)) << "the kept edits went";
    std::ifstream file(precious, std::ios::binary);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>()),
              preciousBytes)
        << "a file outside the kept folders was touched";
    EXPECT_TRUE(fs::is_fifo(piece));
}

} // namespace kept_lists_process_test
