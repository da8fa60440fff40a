// The files of kept work as the start-up offer finds them: only the user's own, with what copies of the
// program that are gone left beside them swept away (a live copy's lock stays), the details of a kept
// document read back whole or not at all, and work kept outside the state folder offered with where it is.
#include "ToolTestSupport.h"

#include "audio/BlockStore.h"
#include "audio/SampleSequence.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Application.h"
#include "source/GlobalVars.h"
#include "source/PrivateFolder.h"
#include "source/mainform/UnsavedChangesKeeper.h"
#include "source/recording/InterruptedRecordings.h"
#include "source/recording/KeptDocumentDetails.h"
#include "source/recording/RecordRoad.h"
#include "source/recording/ToolSound.h"
#include "source/recording/ToolSoundFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace kept_work_files_test {

using namespace tool_test;
namespace fs = std::filesystem;

class KeptWorkFiles : public ToolTest {
protected:
    TSampleSequence Sound(std::int64_t Frames) {
        std::vector<float> samples(std::size_t(Frames) * 2, 0.25f);
        TSequenceBuilder builder(MakeMemoryBlockStore(), 2);
        builder.AppendInterleaved(samples.data(), Frames);
        return builder.Finish();
    }
};

TEST_F(KeptWorkFiles, DetailsComeBackWholeOrNotAtAllAndGoWithTheirSoundFile) {
    const std::string folder = KeptWorkFolder();
    TKeptDocumentDetails details;
    details.DocumentPath = "/music/100% \"live\".mp3";
    details.BitsPerSample = 24;
    details.FileChannels = 6;
    details.Tags.Title = "A=B";
    details.Tags.Artist = "Line\r\nbreak %0A";
    details.Tags.Comment = "";
    details.Tags.Year = "1999";
    details.Tags.Genre = 147;
    details.Description = "MP3 (MPEG audio layer 3), 44,100 Hz, 192 kbps, Stereo\n%";
    const std::string kept = KeepUnsavedSound(Sound(4410), 44100, details, folder, true);
    const std::string detailsFile = KeptDetailsFile(kept);
    EXPECT_EQ(ExtractFileName(detailsFile), "." + ExtractFileName(kept) + ".details")
        << "not hidden beside it";
    const std::optional<TKeptDocumentDetails> read = ReadKeptDetails(kept);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->DocumentPath, details.DocumentPath);
    EXPECT_EQ(read->BitsPerSample, 24);
    EXPECT_EQ(read->FileChannels, 6);
    EXPECT_EQ(read->Tags.Title, details.Tags.Title);
    EXPECT_EQ(read->Tags.Artist, details.Tags.Artist);
    EXPECT_EQ(read->Tags.Year, details.Tags.Year);
    EXPECT_EQ(read->Tags.Comment, "");
    EXPECT_EQ(read->Tags.Genre, 147);
    EXPECT_EQ(read->Description, details.Description);
    // Details an older version kept, without the file's description, are still read: the title then says
    // the kept file's own format.
    ASSERT_TRUE(
        WriteFileAtomically(detailsFile, "Document=/a.mp3\nBitsPerSample=16\nFileChannels=2\nGenre=1\n"));
    const std::optional<TKeptDocumentDetails> older = ReadKeptDetails(kept);
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(older->DocumentPath, "/a.mp3");
    EXPECT_EQ(older->Description, "");
    // Anything not of the program's writing is no details: the sound is offered without them.
    struct Broken {
        const char* Name;
        std::string Text;
    };
    for (const Broken& broken : {Broken{"cut short", "Document=/a.mp3\nBitsPerSample=16\n"},
                                 Broken{"a bad number", "Document=/a.mp3\nBitsPerSample=x\nFileChannels=2\n"
                                                        "Genre=1\n"},
                                 Broken{"a genre out of the list", "Document=/a.mp3\nBitsPerSample=16\n"
                                                                   "FileChannels=2\nGenre=148\n"}}) {
        SCOPED_TRACE(broken.Name);
        ASSERT_TRUE(WriteFileAtomically(detailsFile, broken.Text));
        EXPECT_FALSE(ReadKeptDetails(kept).has_value());
    }
    fs::remove(detailsFile);
    fs::create_directory(detailsFile);
    EXPECT_FALSE(ReadKeptDetails(kept).has_value()) << "a folder read as details";
    fs::remove(detailsFile);
    ASSERT_TRUE(WriteKeptDetails(kept, details));
    // Delete takes both.
    EXPECT_TRUE(DeleteKeptFile(kept));
    EXPECT_FALSE(fs::exists(kept));
    EXPECT_FALSE(fs::exists(detailsFile));
}

// kill -9 leaves the lock files of the names a copy held, and a process ended between deleting a kept
// sound and its details leaves the details: the next start's offer sweeps them, never a live copy's lock
// nor the details of a sound that is there.
TEST_F(KeptWorkFiles, TheOfferSweepsWhatDeadCopiesLeftButNotALiveCopysLock) {
    const std::string folder = KeptWorkFolder();
    const std::string dead = folder + ".Recording.wav.lock";
    std::ofstream(dead).close();
    const std::string notEmpty = folder + ".notes.lock";
    std::ofstream(notEmpty) << "not a lock of ours";
    const std::optional<TToolSoundFile> live = TToolSoundFile::Hold(folder + "Recording (2).wav");
    ASSERT_TRUE(live.has_value());
    const std::string liveLock = folder + ".Recording (2).wav.lock";
    ASSERT_TRUE(fs::exists(liveLock));
    TKeptDocumentDetails details;
    details.DocumentPath = "/music/a.wav";
    const std::string kept = KeepUnsavedSound(Sound(4410), 44100, details, folder, true);
    const std::string gone = folder + "Unsaved Changes to b.wav";
    ASSERT_TRUE(WriteKeptDetails(gone, details));
    BoxAnswers = {mrCancel}; // Later
    OfferInterruptedRecordings(*Host);
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_FALSE(fs::exists(dead)) << "an abandoned lock stayed";
    EXPECT_FALSE(fs::exists(KeptDetailsFile(gone))) << "details without their sound stayed";
    EXPECT_TRUE(fs::exists(liveLock)) << "a live copy's lock went";
    EXPECT_FALSE(TToolSoundFile::Hold(folder + "Recording (2).wav").has_value());
    EXPECT_TRUE(fs::exists(notEmpty));
    EXPECT_TRUE(fs::exists(kept));
    EXPECT_TRUE(fs::exists(KeptDetailsFile(kept)));
}

// A state folder opened to others by hand: a sound another user put there is not offered as this user's
// work, nor kept there as such.
TEST_F(KeptWorkFiles, AFileOfAnotherUserIsNotOffered) {
    if (::geteuid() != 0) GTEST_SKIP() << "only the administrator can give a file to another user";
    const std::string folder = KeptWorkFolder();
    fs::permissions(folder, fs::perms::all);
    const std::string planted = folder + "Unsaved Changes to bank.wav";
    app_test::WriteSound(planted, std::vector<float>(8820, 0.25f), 44100, 2, 1);
    ASSERT_EQ(::chown(planted.c_str(), 65534, 65534), 0);
    EXPECT_TRUE(InterruptedRecordingsIn(folder).empty());
    EXPECT_FALSE(OfferInterruptedRecordings(*Host));
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
    EXPECT_TRUE(fs::exists(planted));
}

// Work kept in the temporary folder or the session's runtime folder (the state folder could not take it)
// is offered as the state folder's is, saying where it is kept.
TEST_F(KeptWorkFiles, WorkKeptOutsideTheStateFolderIsOfferedSayingWhere) {
    Environment.Set("XDG_RUNTIME_DIR", Scratch + "run");
    fs::create_directories(Scratch + "run");
    const std::vector<std::string> spare = SpareKeptWorkFolders();
    ASSERT_EQ(spare.size(), 2u);
    EXPECT_EQ(spare[0], GlobalVars().TempFolder);
    EXPECT_EQ(spare[1], Scratch + "run/OLVA/");
    for (const std::string& place : spare) {
        SCOPED_TRACE(place);
        const std::string folder = PrivateFolder(place);
        ASSERT_EQ(folder, place);
        const std::string kept = KeepUnsavedSound(Sound(44100), 44100, "/music/song.wav", folder);
        Boxes.clear();
        BoxAnswers = {mrCancel};
        OfferInterruptedRecordings(*Host);
        ASSERT_EQ(Boxes.size(), 1u);
        EXPECT_NE(Boxes[0].find("They are kept in \"" + ExcludeTrailingPathDelimiter(folder) + "\""),
                  std::string::npos)
            << Boxes[0];
        ASSERT_TRUE(DeleteKeptFile(kept));
    }
    // In the state folder it is said as before.
    const std::string kept = KeepUnsavedSound(Sound(44100), 44100, "/music/song.wav", KeptWorkFolder());
    Boxes.clear();
    BoxAnswers = {mrCancel};
    OfferInterruptedRecordings(*Host);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(Boxes[0].find("kept in"), std::string::npos) << Boxes[0];
}

} // namespace kept_work_files_test
