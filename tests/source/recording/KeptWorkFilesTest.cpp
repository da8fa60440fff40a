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
#include "tests/support/KilledMidway.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/file.h>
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
    details.Tags.AlbumArtist = "Кино\nи %25";
    details.Tags.Date = "1999-12-31";
    details.Tags.GenreText = "Synthwave";
    details.Tags.Track = 3;
    details.Tags.TrackCount = 12;
    details.Tags.Disc = 1;
    details.Tags.DiscCount = 2;
    details.Tags.Cover = {"image/png", {0x89, 'P', 'N', 'G', 0, '\n', 0xff}};
    details.Description = "MP3 (MPEG audio layer 3), 44,100 Hz, 192 kbps, Stereo\n%";
    details.Codec = "opus";
    details.BitRate = 96000;
    details.OriginalRate = 44100;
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
    EXPECT_TRUE(read->Tags == details.Tags) << "album artist, date, genre text, track, disc or cover";
    EXPECT_EQ(read->Description, details.Description);
    EXPECT_EQ(read->Codec, "opus");
    EXPECT_EQ(read->BitRate, 96000);
    EXPECT_EQ(read->OriginalRate, 44100);
    // Details an older version kept, without the file's description, are still read: the title then says
    // the kept file's own format.
    ASSERT_TRUE(
        WriteFileAtomically(detailsFile, "Document=/a.mp3\nBitsPerSample=16\nFileChannels=2\nGenre=1\n"));
    const std::optional<TKeptDocumentDetails> older = ReadKeptDetails(kept);
    ASSERT_TRUE(older.has_value());
    EXPECT_EQ(older->DocumentPath, "/a.mp3");
    EXPECT_EQ(older->Description, "");
    EXPECT_FALSE(older->Tags.HasMoreThanBasics());
    EXPECT_EQ(older->Codec, "");
    EXPECT_EQ(older->BitRate, 0);
    EXPECT_EQ(older->OriginalRate, 0);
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

// Work kept in the temporary folder, the lasting temporary folder or the session's runtime folder (the
// state folder could not take it) is offered as the state folder's is, saying where it is and what may
// empty that place; in the state folder nothing of the kind is said.
TEST_F(KeptWorkFiles, WorkKeptOutsideTheStateFolderIsOfferedSayingWhereAndForHowLong) {
    Environment.Set("XDG_RUNTIME_DIR", Scratch + "run");
    fs::create_directories(Scratch + "run");
    const std::vector<TSpareKeptWorkFolder> spare = SpareKeptWorkFolders();
    ASSERT_EQ(spare.size(), 3u);
    struct Place {
        std::string Folder;
        TKeptWorkLasts Lasts;
        const char* Said; // after the folder's name
    };
    const Place places[] = {
        {GlobalVars().TempFolder, TKeptWorkLasts::UntilRestart,
         ", a temporary place that a restart of the computer may empty."},
        {GlobalVars().LastingTempFolder, TKeptWorkLasts::AcrossRestarts,
         ", a temporary place that a restart of the computer leaves but the system may clear of old files."},
        {Scratch + "run/OLVA/", TKeptWorkLasts::UntilLogout, " only until you log out."},
        {KeptWorkFolder(), TKeptWorkLasts::ForGood, nullptr},
    };
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const Place& place = places[i];
        SCOPED_TRACE(place.Folder);
        if (i < spare.size()) {
            EXPECT_EQ(spare[i].Folder, place.Folder) << "not tried in this order";
            EXPECT_EQ(spare[i].Lasts, place.Lasts);
        }
        const std::string folder = PrivateFolder(place.Folder);
        ASSERT_EQ(folder, place.Folder);
        const std::string kept = KeepUnsavedSound(Sound(44100), 44100, "/music/song.wav", folder);
        Boxes.clear();
        BoxAnswers = {mrCancel};
        OfferInterruptedRecordings(*Host);
        ASSERT_EQ(Boxes.size(), 1u);
        if (place.Said == nullptr)
            EXPECT_EQ(Boxes[0].find("kept in"), std::string::npos) << Boxes[0];
        else
            EXPECT_NE(Boxes[0].find("They are kept in \"" + ExcludeTrailingPathDelimiter(folder) + "\"" +
                                    place.Said),
                      std::string::npos)
                << Boxes[0];
        ASSERT_TRUE(DeleteKeptFile(kept));
    }
    // A temporary folder that is the lasting one is tried once, as the lasting one.
    GlobalVars().TempFolder = GlobalVars().LastingTempFolder;
    const std::vector<TSpareKeptWorkFolder> same = SpareKeptWorkFolders();
    ASSERT_EQ(same.size(), 2u);
    EXPECT_EQ(same[0].Folder, GlobalVars().LastingTempFolder);
    EXPECT_EQ(same[0].Lasts, TKeptWorkLasts::AcrossRestarts);
}

// A keep killed after it wrote the details and before the sound landed leaves details without their
// sound (never a sound without the details it had); one killed while it wrote the details leaves their
// temporary file. The next start's sweep removes both, but leaves a keep that a live copy is making: its
// name is held, and its details' write holds their temporary file.
TEST_F(KeptWorkFiles, AKeepCutShortLeavesNothingTheNextStartKeeps) {
    const std::string folder = KeptWorkFolder();
    const std::string sound = folder + "Unsaved Changes to song.wav";
    // Samples that say when the keep is in the middle of writing its sound.
    class THalfWay : public TBlockStore {
    public:
        explicit THalfWay(std::function<void()> Reached) : FReached(std::move(Reached)) {}
        std::shared_ptr<const TStoredSamples> Store(const float* planar, int channels,
                                                    std::int64_t frames) override {
            return std::make_shared<const TSamples>(planar, channels, frames, FReached);
        }

    private:
        struct TSamples : TStoredSamples {
            TSamples(const float* planar, int channels, std::int64_t frames, std::function<void()>& reached)
                : Planar(planar, planar + channels * frames), Count(channels), Length(frames),
                  Reached(reached) {}
            int Channels() const override { return Count; }
            std::int64_t Frames() const override { return Length; }
            void Read(int channel, std::int64_t offset, std::int64_t count, float* dst) const override {
                if (offset >= Length / 2) Reached();
                std::copy_n(Planar.begin() + channel * Length + offset, count, dst);
            }
            std::vector<float> Planar;
            int Count;
            std::int64_t Length;
            std::function<void()>& Reached;
        };
        std::function<void()> FReached;
    };
    ASSERT_TRUE(KillWhenItSays([&](const std::function<void()>& HalfWay) {
        auto store = std::make_shared<THalfWay>(HalfWay);
        std::vector<float> samples(std::size_t(44100) * 2 * 4, 0.25f);
        TSequenceBuilder builder(store, 2);
        builder.AppendInterleaved(samples.data(), 44100 * 4);
        TKeptDocumentDetails details;
        details.DocumentPath = "/music/song.mp3";
        details.BitsPerSample = 24;
        KeepUnsavedSound(builder.Finish(), 44100, details, folder, true);
    })) << "the keep ended before half way";
    EXPECT_FALSE(fs::exists(sound)) << "the sound landed";
    ASSERT_TRUE(ReadKeptDetails(sound).has_value()) << "the details did not land before the sound";
    EXPECT_EQ(ReadKeptDetails(sound)->BitsPerSample, 24);

    // What writes of the details cut short leave: one abandoned, one a live write still holds.
    const std::string abandoned = folder + "..Unsaved Changes to a.wav.details.tmp-aB3xY9";
    std::ofstream(abandoned) << "Document=/music/a.wav\n";
    const std::string writing = folder + "..Unsaved Changes to b.wav.details.tmp-Qw2Er4";
    std::ofstream(writing) << "Document=/music/b.wav\n";
    const int writer = ::open(writing.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::flock(writer, LOCK_EX), 0);
    // A live copy keeping "c": it holds the name, its details are there and its sound is on its way.
    const std::optional<TToolSoundFile> keeping = TToolSoundFile::Hold(folder + "Unsaved Changes to c.wav");
    ASSERT_TRUE(keeping.has_value());
    TKeptDocumentDetails details;
    details.DocumentPath = "/music/c.wav";
    ASSERT_TRUE(WriteKeptDetails(keeping->Path(), details));
    // Another file of that form that is no write of the program's stays.
    const std::string others = folder + ".notes.txt.tmp-Zx8Cv7";
    std::ofstream(others) << "someone else's";

    EXPECT_FALSE(OfferInterruptedRecordings(*Host));
    EXPECT_TRUE(Boxes.empty()) << Boxes.front();
    EXPECT_FALSE(fs::exists(KeptDetailsFile(sound))) << "details without their sound stayed";
    EXPECT_FALSE(fs::exists(abandoned)) << "an abandoned write of details stayed";
    EXPECT_TRUE(fs::exists(writing)) << "a write under way went";
    EXPECT_TRUE(fs::exists(KeptDetailsFile(keeping->Path()))) << "a live keep's details went";
    EXPECT_TRUE(fs::exists(others));
    ::close(writer);
}

// Two kept copies that read alike in the offer (one document kept twice, two recordings): Delete's
// question names the file it would delete.
TEST_F(KeptWorkFiles, DeleteNamesTheFileOfACopyThatReadsLikeAnother) {
    const std::string folder = KeptWorkFolder();
    const std::string first = KeepUnsavedSound(Sound(44100), 44100, "/music/song.wav", folder);
    const std::string second = KeepUnsavedSound(Sound(44100), 44100, "/music/song.wav", folder);
    const std::string other = KeepUnsavedSound(Sound(44100), 44100, "/music/other.wav", folder);
    ASSERT_NE(first, second);
    // Each offer: Delete, then Back; then Later.
    BoxAnswers = {mrNo, mrNo, mrCancel, mrNo, mrNo, mrCancel, mrNo, mrNo, mrCancel};
    OfferInterruptedRecordings(*Host);
    std::vector<std::string> questions;
    for (const std::string& box : Boxes)
        if (box.rfind("Do you want to delete", 0) == 0) questions.push_back(box);
    ASSERT_EQ(questions.size(), 3u);
    for (const std::string& kept : {first, second}) {
        const auto asked = std::find_if(questions.begin(), questions.end(), [&](const std::string& question) {
            return question.find("(0:00:01), kept as \"" + kept + "\", for good?") != std::string::npos;
        });
        EXPECT_NE(asked, questions.end()) << "no question names " << kept;
    }
    const auto alone = std::find_if(questions.begin(), questions.end(), [](const std::string& question) {
        return question.find("\"other.wav\"") != std::string::npos;
    });
    ASSERT_NE(alone, questions.end());
    EXPECT_EQ(alone->find("kept as"), std::string::npos) << *alone;
    EXPECT_TRUE(fs::exists(first) && fs::exists(second) && fs::exists(other));
}

} // namespace kept_work_files_test
