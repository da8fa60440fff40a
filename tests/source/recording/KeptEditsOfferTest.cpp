// Kept edits at the next start, through the start's offer: offered from their lists alone, any number of
// them, and made a kept document only as Open is answered; a file their note names is deleted only when it
// is the program's own kept document in a folder of kept work; what cannot be brought back as it is (the
// file they came from moved, their list damaged) is kept and asked about (Later keeps it for the next
// start, Delete removes it once confirmed, Find the file… brings it back from the file pointed at); an
// empty document's edits come back as an empty document; the kept document is written under the window's
// progress, whose Cancel keeps the edits.
#include "ToolTestSupport.h"

#include "audio/KeptEditsFiles.h"
#include "audio/KeptEditsList.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileNames.h"
#include "platform/vcl/Application.h"
#include "source/mainform/KeptEditsRecovery.h"
#include "source/recording/InterruptedRecordings.h"
#include "source/recording/KeptDocumentDetails.h"
#include "source/recording/RecordRoad.h"
#include "source/recording/ToolSound.h"
#include "tests/audio/KeptEditsTestSteps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <stdlib.h>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace kept_edits_offer_test {

using namespace tool_test;
namespace fs = std::filesystem;

constexpr int Rate = 22050;

class KeptEditsOffer : public ToolTest {
protected:
    // A folder of kept edits in the state folder as a killed program leaves it, for a document of
    // `Document`, recovered from `RecoveredFrom` (when not empty): `Samples` (mono) in `Blocks` blocks of
    // one size, or the stretches of `Origin` (a file) whole when it is given.
    std::string LeaveKeptEdits(const std::string& Document, const std::vector<float>& Samples,
                               const std::string& RecoveredFrom = {}, const std::string& Origin = {},
                               std::size_t Blocks = 1) {
        std::string folder = AddKeptEditsFolderName(KeptWorkFolder());
        if (mkdtemp(folder.data()) == nullptr) return {};
        folder += "/";
        std::ofstream(folder + KeptEditsLockName).close();
        TKeptEditsList list;
        list.SampleRate = Rate;
        list.Channels = 1;
        TKeptDocumentDetails details;
        details.DocumentPath = Document;
        list.Note = KeptEditsNoteText(details, RecoveredFrom);
        if (!Origin.empty()) {
            TKeptSlice slice;
            list.Origin = TFileFingerprint::Take(Origin);
            slice.FromOrigin = true;
            slice.Frames = std::int64_t(ReadSound(Origin).Samples.size());
            list.Slices = {slice};
        } else if (!Samples.empty()) {
            kept_edits_test_steps::WriteKeptBlocks(folder, list, Samples, Blocks);
        }
        std::ofstream(folder + KeptEditsListName, std::ios::binary) << KeptEditsListText(list);
        return folder;
    }
    std::vector<float> Tone(std::size_t Frames) {
        std::vector<float> samples(Frames);
        for (std::size_t i = 0; i < Frames; ++i)
            samples[i] = float(i % 100) / 200.0f;
        return samples;
    }
    // The kept documents the offer would offer now.
    std::vector<std::string> KeptDocuments() { return InterruptedRecordingsIn(KeptWorkFolder()); }
};

// Only the program's own kept document in a folder of kept work is the recovered work a note may name for
// the start to delete; any other file stays as it is, whatever the note says.
TEST_F(KeptEditsOffer, ANoteDeletesOnlyTheProgramsOwnKeptDocument) {
    const std::string folder = KeptWorkFolder();
    const std::string outside = Scratch + "/precious/";
    fs::create_directories(outside);
    // The program's own kept document, with its details, of "/music/<Name>.wav".
    const auto keptDocumentOf = [&](const std::string& Name) {
        TKeptDocumentDetails details;
        details.DocumentPath = "/music/" + Name + ".wav";
        const std::string kept = folder + "Unsaved Changes to " + Name + ".wav";
        app_test::WriteSound(kept, Tone(2000), Rate, 1, 1);
        WriteKeptDetails(kept, details);
        return kept;
    };
    struct TNamed {
        const char* Name;
        std::function<std::string()> Make; // the file the note names
        bool Goes;
    };
    const std::vector<TNamed> cases{
        {"a file of the user's",
         [&] {
             app_test::WriteSound(outside + "precious.wav", Tone(2000), Rate, 1, 1);
             std::ofstream(outside + ".precious.wav.details") << "mine";
             return outside + "precious.wav";
         },
         false},
        {"a kept document's name outside the kept folders",
         [&] {
             app_test::WriteSound(outside + "Unsaved Changes to song.wav", Tone(2000), Rate, 1, 1);
             return outside + "Unsaved Changes to song.wav";
         },
         false},
        {"a link in the kept folder to a file outside",
         [&] {
             app_test::WriteSound(outside + "linked.wav", Tone(2000), Rate, 1, 1);
             fs::create_symlink(outside + "linked.wav", folder + "Unsaved Changes to linked.wav");
             return folder + "Unsaved Changes to linked.wav";
         },
         false},
        {"a path that climbs out of the kept folder",
         [&] {
             const std::string beside = ExcludeTrailingPathDelimiter(folder) + "-elsewhere/";
             fs::create_directories(beside);
             app_test::WriteSound(beside + "Unsaved Changes to climbed.wav", Tone(2000), Rate, 1, 1);
             return folder + "../" + ExtractFileName(ExcludeTrailingPathDelimiter(beside)) +
                    "/Unsaved Changes to climbed.wav";
         },
         false},
        {"another document's kept file in the kept folder", [&] { return keptDocumentOf("other"); }, false},
        {"the program's own kept document of the edited document", [&] { return keptDocumentOf("edited"); },
         true},
    };
    for (const TNamed& named : cases) {
        SCOPED_TRACE(named.Name);
        const std::string file = named.Make();
        const fs::file_status before = fs::symlink_status(file);
        ASSERT_TRUE(fs::exists(before)) << file;
        const std::string target = fs::is_symlink(before) ? fs::read_symlink(file).string() : file;
        const std::string kept = LeaveKeptEdits("/music/edited.wav", Tone(4000), file);
        BoxAnswers = {mrYes}; // Open
        EXPECT_TRUE(OfferInterruptedRecordings(*Host));
        EXPECT_FALSE(fs::exists(kept)) << "the kept edits were not brought back";
        Host->RecoveredHolds.clear();
        EXPECT_EQ(fs::exists(fs::symlink_status(file)), !named.Goes);
        EXPECT_TRUE(fs::exists(target) || named.Goes) << "a file outside was deleted";
        if (!named.Goes) {
            EXPECT_EQ(ReadSound(target).Samples.size(), 2000u);
        }
        EXPECT_TRUE(fs::exists(outside + ".precious.wav.details")) << "the details beside a file went";
        for (const std::string& document : KeptDocuments())
            DeleteKeptFile(document);
        fs::remove(folder + "Unsaved Changes to linked.wav");
        fs::remove(folder + "Unsaved Changes to other.wav");
    }
}

// Kept edits the start cannot bring back as they are stay on the disk, said in words with where they
// are, until the user says otherwise.
TEST_F(KeptEditsOffer, WhatCannotBeBroughtBackIsKeptAndAskedAbout) {
    const std::string music = Scratch + "/music/";
    fs::create_directories(music);
    const std::string song = music + "song.wav";
    const std::vector<float> tone = Tone(5000);
    app_test::WriteSound(song, tone, Rate, 1, 1);
    // The file moved: Later keeps the edits, and the next start asks again.
    const std::string kept = LeaveKeptEdits(song, {}, {}, song);
    fs::rename(song, music + "moved.wav");
    BoxAnswers = {mrYes, mrCancel}; // Open, then Later
    EXPECT_FALSE(OfferInterruptedRecordings(*Host));
    ASSERT_EQ(Boxes.size(), 2u);
    EXPECT_NE(Boxes[1].find("\"" + song + "\", is not there"), std::string::npos) << Boxes[1];
    EXPECT_NE(Boxes[1].find(ExcludeTrailingPathDelimiter(kept)), std::string::npos) << Boxes[1];
    EXPECT_TRUE(fs::exists(kept + KeptEditsListName)) << "Later lost the kept edits";
    EXPECT_TRUE(KeptDocuments().empty());
    // Find the file… at a file with other samples: that file is named as the one pointed at, the file they
    // came from as the original, and they are asked about again.
    const std::string other = music + "other.wav";
    app_test::WriteSound(other, Tone(4000), Rate, 1, 1);
    Boxes.clear();
    Host->ChosenFiles = {other};
    BoxAnswers = {mrYes, mrYes, mrCancel}; // Open, Find the file…, then Later
    EXPECT_FALSE(OfferInterruptedRecordings(*Host));
    ASSERT_EQ(Boxes.size(), 3u);
    EXPECT_NE(Boxes[2].find("the file you pointed at, \"" + other + "\""), std::string::npos) << Boxes[2];
    EXPECT_NE(Boxes[2].find("the original, \"" + song + "\""), std::string::npos) << Boxes[2];
    EXPECT_EQ(Boxes[2].find("came from, \"" + other), std::string::npos) << Boxes[2];
    EXPECT_NE(Boxes[2].find("Find the file…"), std::string::npos) << "the original is still missing";
    EXPECT_TRUE(fs::exists(kept + KeptEditsListName));
    // Asked again at the next start: Find the file… points at it where it is now, and they come back.
    Boxes.clear();
    Host->ChosenFiles = {music + "moved.wav"};
    Host->ProgressSeen.clear();
    Host->ProgressHidden = 0;
    BoxAnswers = {mrYes, mrYes}; // Open, then Find the file…: what it brought back opens
    EXPECT_TRUE(OfferInterruptedRecordings(*Host));
    EXPECT_FALSE(fs::exists(kept));
    // Brought back under the window's progress too, the kept document's write with it.
    ASSERT_FALSE(Host->ProgressSeen.empty());
    EXPECT_GE(*std::max_element(Host->ProgressSeen.begin(), Host->ProgressSeen.end()), 50);
    EXPECT_EQ(Host->ProgressHidden, 2);
    ASSERT_EQ(Host->Recovered.size(), 1u);
    Host->RecoveredHolds.clear();
    const std::vector<std::string> documents = KeptDocuments();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_EQ(ReadSound(documents[0]).Samples.size(), tone.size());
    DeleteKeptFile(documents[0]);

    // A damaged list: Later keeps it; Delete, confirmed, removes it.
    const std::string damaged = LeaveKeptEdits("/music/other.wav", Tone(3000));
    std::ofstream(damaged + KeptEditsListName, std::ios::app) << "x";
    Boxes.clear();
    BoxAnswers = {mrNo}; // Later (of Delete and Later)
    OfferInterruptedRecordings(*Host);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("damaged"), std::string::npos) << Boxes[0];
    EXPECT_TRUE(fs::exists(damaged + KeptEditsSamplesName)) << "a damaged list's folder went";
    Boxes.clear();
    BoxAnswers = {mrYes, mrYes}; // Delete, and Delete again
    OfferInterruptedRecordings(*Host);
    EXPECT_EQ(Boxes.size(), 2u);
    EXPECT_FALSE(fs::exists(damaged));
}

// Kept samples that cannot be read whole (cut short by a restore that stopped, replaced) are never
// deleted by Open: what was read opens, with silence for the rest, and the kept edits are asked about,
// Later keeping them as they are for the next start, Delete (confirmed) removing them.
TEST_F(KeptEditsOffer, KeptSamplesNotReadWholeAreKeptAndAskedAbout) {
    struct TDamage {
        const char* Name;
        std::function<void(const std::string& Samples)> Do;
        bool HalfRead; // the first of the two blocks is still read
    };
    const std::vector<TDamage> damages{
        {"cut to half", kept_edits_test_steps::CutToHalf, true},
        {"replaced", kept_edits_test_steps::ReplaceWithOtherBytes, false},
    };
    const auto bytesOf = [](const std::string& Path) {
        std::ifstream file(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    for (const TDamage& damage : damages) {
        SCOPED_TRACE(damage.Name);
        const std::vector<float> tone = Tone(4000);
        const std::string kept = LeaveKeptEdits("/music/damaged.wav", tone, {}, {}, 2);
        damage.Do(kept + KeptEditsSamplesName);
        const std::string samples = bytesOf(kept + KeptEditsSamplesName);
        Boxes.clear();
        BoxAnswers = {mrYes, mrNo}; // Open, then Later (of Delete and Later)
        EXPECT_EQ(OfferInterruptedRecordings(*Host), damage.HalfRead);
        ASSERT_EQ(Boxes.size(), 2u);
        EXPECT_NE(Boxes[1].find(kept + KeptEditsSamplesName), std::string::npos) << Boxes[1];
        EXPECT_NE(Boxes[1].find("Later"), std::string::npos) << Boxes[1];
        EXPECT_TRUE(fs::exists(kept + KeptEditsListName)) << "Later lost the kept edits";
        EXPECT_TRUE(bytesOf(kept + KeptEditsSamplesName) == samples) << "the kept samples were touched";
        const std::vector<std::string> documents = KeptDocuments();
        if (damage.HalfRead) {
            ASSERT_EQ(documents.size(), 1u);
            std::vector<float> expected(tone.begin(), tone.begin() + 2000);
            expected.resize(tone.size(), 0.0f);
            EXPECT_TRUE(ReadSound(documents[0]).Samples == expected) << "what was read did not open";
            EXPECT_EQ(Host->Recovered.size(), 1u);
        } else {
            EXPECT_TRUE(documents.empty()) << "a document of silence alone was made";
        }
        Host->RecoveredHolds.clear();
        Host->Recovered.clear();
        for (const std::string& document : KeptDocuments())
            DeleteKeptFile(document);
        // Asked again, Delete (confirmed) removes them.
        Boxes.clear();
        BoxAnswers = {mrYes, mrYes, mrYes}; // Open, Delete, and Delete again
        OfferInterruptedRecordings(*Host);
        EXPECT_EQ(Boxes.size(), 3u);
        EXPECT_FALSE(fs::exists(kept));
        Host->RecoveredHolds.clear();
        Host->Recovered.clear();
        for (const std::string& document : KeptDocuments())
            DeleteKeptFile(document);
    }
}

// Ctrl+A, Delete, then a kill: the emptied document's edits are offered as its document, empty.
TEST_F(KeptEditsOffer, AnEmptiedDocumentIsOffered) {
    const std::string kept = LeaveKeptEdits("/music/emptied.wav", {});
    BoxAnswers = {mrCancel}; // Later
    OfferInterruptedRecordings(*Host);
    ASSERT_EQ(Boxes.size(), 1u);
    EXPECT_NE(Boxes[0].find("\"emptied.wav\" (0:00:00)"), std::string::npos) << Boxes[0];
    EXPECT_TRUE(fs::exists(kept + KeptEditsListName)) << "Later lost them";
    BoxAnswers = {mrYes}; // Open
    EXPECT_TRUE(OfferInterruptedRecordings(*Host));
    EXPECT_FALSE(fs::exists(kept));
    const std::vector<std::string> documents = KeptDocuments();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_TRUE(ReadSound(documents[0]).Samples.empty());
}

// However many kept edits there are, the offer comes from their lists alone: nothing is rebuilt before
// it, and only the one opened is made a kept document.
TEST_F(KeptEditsOffer, AnyNumberOfKeptEditsIsOfferedFromTheirListsAlone) {
    constexpr int Many = 2000;
    std::vector<std::string> folders;
    for (int i = 0; i < Many; ++i)
        folders.push_back(LeaveKeptEdits("/music/take " + std::to_string(i) + ".wav", Tone(64)));
    BoxAnswers = {mrYes}; // Open, the first offered
    EXPECT_TRUE(OfferInterruptedRecordings(*Host));
    EXPECT_EQ(Boxes.size(), 1u);
    EXPECT_EQ(KeptDocuments().size(), 1u) << "kept edits were rebuilt before they were chosen";
    const auto left = std::count_if(folders.begin(), folders.end(),
                                    [](const std::string& f) { return fs::exists(f + KeptEditsListName); });
    EXPECT_EQ(left, Many - 1);
    // The one opened was made under the window's progress, which went as it was done.
    EXPECT_FALSE(Host->ProgressSeen.empty());
    EXPECT_EQ(Host->ProgressHidden, 1);
}

// The kept document the start makes of kept edits as Open is answered is written under the window's
// progress, which moves on through the write to its end; Cancel in the write leaves the kept edits as they
// were and nothing of the kept document in any place kept work goes to, and they are offered again.
TEST_F(KeptEditsOffer, TheKeptDocumentIsWrittenUnderTheProgressWhoseCancelKeepsTheEdits) {
    constexpr std::size_t Frames = 600000; // about ten of the write's steps
    const std::vector<float> tone = Tone(Frames);
    const std::string kept = LeaveKeptEdits("/music/long.wav", tone);
    const auto bytesOf = [](const std::string& Path) {
        std::ifstream file(Path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    };
    const std::string list = bytesOf(kept + KeptEditsListName);
    const std::string samples = bytesOf(kept + KeptEditsSamplesName);
    // Anything of a document named after "long.wav" in the kept folder or the places after it.
    const auto keptDocumentsAnywhere = [] {
        std::vector<std::string> found;
        std::vector<std::string> places{KeptWorkFolder()};
        for (const TSpareKeptWorkFolder& spare : SpareKeptWorkFolders())
            places.push_back(spare.Folder);
        for (const std::string& place : places) {
            std::error_code error;
            for (const auto& entry : fs::recursive_directory_iterator(place, error))
                if (entry.path().filename().string().find("long") != std::string::npos)
                    found.push_back(entry.path().string());
        }
        return found;
    };
    // Cancel once the write has begun: the second half of the bar.
    Host->OnProgress = [](int Percent) {
        if (Percent > 60) throw EAbort("Cancelled");
    };
    BoxAnswers = {mrYes}; // Open
    EXPECT_FALSE(OfferInterruptedRecordings(*Host));
    ASSERT_FALSE(Host->ProgressSeen.empty());
    EXPECT_GT(Host->ProgressSeen.back(), 60) << "the write showed no progress to cancel";
    EXPECT_EQ(Host->ProgressHidden, 1);
    EXPECT_TRUE(bytesOf(kept + KeptEditsListName) == list) << "the cancel touched the kept edits' list";
    EXPECT_TRUE(bytesOf(kept + KeptEditsSamplesName) == samples) << "the cancel touched the kept samples";
    EXPECT_EQ(keptDocumentsAnywhere(), std::vector<std::string>{}) << "the cancelled write left a file";
    EXPECT_TRUE(Host->Recovered.empty());

    // Offered again and let run: the bar moves through the write to its end, and the document is whole.
    Host->OnProgress = nullptr;
    Host->ProgressSeen.clear();
    BoxAnswers = {mrYes}; // Open
    EXPECT_TRUE(OfferInterruptedRecordings(*Host));
    EXPECT_FALSE(fs::exists(kept));
    const std::vector<std::string> documents = KeptDocuments();
    ASSERT_EQ(documents.size(), 1u);
    EXPECT_TRUE(ReadSound(documents[0]).Samples == tone) << "the kept document is not what was kept";
    const std::vector<int>& seen = Host->ProgressSeen;
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    const std::set<int> writing(std::upper_bound(seen.begin(), seen.end(), 50), seen.end());
    EXPECT_GE(writing.size(), 5u) << "the write's progress did not move";
    EXPECT_GE(seen.empty() ? 0 : seen.back(), 95);
    Host->RecoveredHolds.clear();
}

} // namespace kept_edits_offer_test
