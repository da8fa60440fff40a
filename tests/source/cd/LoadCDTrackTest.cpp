// The main window's road to a CD track: the dialog shown modally, the chosen track ripped into a
// temporary WAV file with progress, or nothing.
#include "source/cd/LoadCDTrack.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Paths.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Presenter.h"
#include "source/FileNameHelpers.h"
#include "source/GlobalVars.h"
#include "source/cd/CdScratchFolder.h"
#include "source/cd/CdTrackCopy.h"
#include "source/cd/LoadCD.h"
#include "source/recording/ToolSoundFile.h"
#include "tests/cd/SimulatedCDDevice.h"
#include "tests/source/TestFolder.h"
#include "tests/source/cd/CDDialogTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace load_cd_track_test {

using namespace cd_test;

class LoadCDTrack : public cd_dialog_test::CDDialogTest {
protected:
    // Answers the modal dialogs: the CD dialog with the track at `index` (-1: cancel), any message box
    // with its default button after noting its caption.
    void Answer(int index) {
        Application()->OnIdle = TIdleEvent(
            [this, index](TObject*, bool& Done) {
                Done = false;
                TCustomForm* active = Screen()->ActiveForm();
                for (int i = 0; i < Screen()->FormCount(); ++i)
                    if (Screen()->Forms(i)->FormState().Contains(fsModal)) active = Screen()->Forms(i);
                if (active == nullptr || active->ModalResult() != mrNone) return;
                if (auto* dialog = dynamic_cast<TLoadCDForm*>(active)) {
                    if (dialog->ListViewTracks->Items()->Count() == 0 && index >= 0) return;
                    dialog->ListViewTracks->SetItemIndex(index);
                    dialog->SetModalResult(index >= 0 ? mrOk : mrCancel);
                } else {
                    boxes.push_back(active->Caption());
                    active->SetModalResult(mrOk);
                }
            },
            this);
    }

    std::vector<std::string> boxes;
};

// What a folder holds, by name, hidden files (the locks that hold names) included.
std::vector<std::string> EntriesOf(const std::string& Folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// A CD road whose copies go to a tools' folder of the test's own.
class CdTrackCopies : public LoadCDTrack {
protected:
    void SetUp() override {
        LoadCDTrack::SetUp();
        GlobalVars().TempFolder = Tools.Path();
    }
    TTestFolder Tools{"cd-track-copies"};
};

TEST_F(LoadCDTrack, TheChosenTrackComesBackAsAWavFileWithItsName) {
    sim.AddDrive(RawToc(1, {{0}, {300}}, 700));
    std::vector<int> progress;
    int ends = 0;
    Answer(1);
    const std::optional<TCDTrackFile> file =
        LoadAudioCDTrack(nullptr, {[&](int p) { progress.push_back(p); }, [&] { ++ends; }});
    ASSERT_TRUE(file);
    EXPECT_EQ(file->Title, "Track - 02");
    const auto bytes = ReadFileBytes(file->Path);
    ASSERT_TRUE(bytes);
    ASSERT_EQ(bytes->size(), 44u + 400u * AudioFrameBytes);
    bool same = true;
    for (int f = 0; f < 400 && same; ++f)
        for (int i = 0; i < AudioFrameBytes; ++i)
            same = same && std::uint8_t((*bytes)[44 + std::size_t(f) * AudioFrameBytes + std::size_t(i)]) ==
                               AudioByte(300 + f, i);
    EXPECT_TRUE(same);
    EXPECT_EQ(progress.back(), 100);
    EXPECT_EQ(ends, 1);
    EXPECT_TRUE(boxes.empty());
    ::unlink(file->Path.c_str());
}

TEST_F(LoadCDTrack, CancelGivesNothingAndAnUnreadableTrackSaysWhy) {
    TSimDrive& drive = sim.AddDrive(RawToc(1, {{0}, {300}}, 700));
    Answer(-1);
    EXPECT_FALSE(LoadAudioCDTrack(nullptr));

    drive.BadFrames = {310};
    int ends = 0;
    Answer(1);
    EXPECT_FALSE(LoadAudioCDTrack(nullptr, {nullptr, [&] { ++ends; }}));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(boxes, std::vector<std::string>{"OLVA Audio Editor"});
}

// The track's copy lies in the tools' folder, held against other copies of the program while the document
// may still need it, and goes with its last holder: nothing of it stays, the lock that held it neither.
TEST_F(CdTrackCopies, TheCopyIsHeldWhileItLivesAndGoesWithItsLastHolder) {
    sim.AddDrive(RawToc(1, {{0}, {300}}, 700));
    Answer(0);
    std::optional<TCDTrackFile> file = LoadAudioCDTrack(nullptr);
    ASSERT_TRUE(file);
    ASSERT_TRUE(file->Copy);
    EXPECT_EQ(file->Path.rfind(Tools.Path() + "olva-cd-track-", 0), 0u) << file->Path;
    ASSERT_TRUE(std::filesystem::exists(file->Path));
    EXPECT_FALSE(TToolSoundFile::Hold(file->Path)) << "another copy of the program could take it";
    RemoveLeftCdTrackCopies(); // another start meanwhile
    EXPECT_TRUE(std::filesystem::exists(file->Path));
    file.reset();
    EXPECT_EQ(EntriesOf(Tools.Path()), std::vector<std::string>{});
}

// A read cancelled midway (the progress window's Cancel, a termination signal) or failed leaves nothing,
// neither the copy nor the part of it that was read.
TEST_F(CdTrackCopies, AReadThatIsCancelledOrFailsLeavesNothing) {
    TSimDrive& drive = sim.AddDrive(RawToc(1, {{0}, {300}}, 700));
    Answer(1);
    int ends = 0;
    EXPECT_THROW(LoadAudioCDTrack(nullptr, {[](int Percent) {
                                                if (Percent >= 50) throw EAbort("Cancelled");
                                            },
                                            [&] { ++ends; }}),
                 EAbort);
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(EntriesOf(Tools.Path()), std::vector<std::string>{});
    drive.BadFrames = {310};
    Answer(1);
    EXPECT_FALSE(LoadAudioCDTrack(nullptr));
    EXPECT_EQ(EntriesOf(Tools.Path()), std::vector<std::string>{});
}

// At the start, the copies (and their parts) a copy of the program that is gone left are removed, in the
// tools' folder and where earlier versions left them, in the temporary folder; a live copy's stays, and
// so does every other file.
TEST_F(CdTrackCopies, CopiesLeftByACopyOfTheProgramThatIsGoneAreRemovedAtTheStart) {
    const std::string temp = AddTrailingBackslash(GetTempFolder());
    const std::vector<std::string> left{Tools.Path() + "olva-cd-track-AbC123.wav",
                                        Tools.Path() + "olva-cd-track-AbC123.wav.part",
                                        temp + "olva-cd-track-Xy9876.wav"};
    const std::vector<std::string> kept{Tools.Path() + "olva-cd-track-Live00.wav",
                                        Tools.Path() + "olva-cd-track-notes.txt",
                                        Tools.Path() + "SynthesizeSpeech.wav"};
    for (const std::string& path : left)
        std::ofstream(path) << "RIFF";
    for (const std::string& path : kept)
        std::ofstream(path) << "RIFF";
    // The live copy's name, held as another copy of the program holds it.
    const std::optional<TToolSoundFile> live = TToolSoundFile::Hold(kept[0]);
    ASSERT_TRUE(live);
    RemoveLeftCdTrackCopies();
    for (const std::string& path : left)
        EXPECT_FALSE(std::filesystem::exists(path)) << path;
    for (const std::string& path : kept)
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    for (const std::string& path : kept)
        std::filesystem::remove(path);
}

// The folders of the temporary folder named as a rip's working folder that a live copy holds.
std::vector<std::string> HeldScratchFolders() {
    std::vector<std::string> held;
    const std::string temp = AddTrailingBackslash(GetTempFolder());
    for (const TFoundFile& found : FindFiles(temp, "olva-cd-??????", faAnyFile)) {
        const std::string path = temp + found.Name;
        if (std::filesystem::is_directory(std::filesystem::symlink_status(path)) &&
            !TToolSoundFile::Hold(path))
            held.push_back(path);
    }
    return held;
}

// The rip works in a folder of its own, held against other copies of the program while it reads (another
// start meanwhile leaves it) and gone with all in it once the track is read, whether or not it was read.
TEST_F(CdTrackCopies, TheRipsWorkingFolderIsHeldWhileItReadsAndGoesAfterwards) {
    TSimDrive& drive = sim.AddDrive(RawToc(1, {{0}, {300}}, 700));
    const std::vector<std::string> before = HeldScratchFolders();
    for (const bool readable : {true, false}) {
        drive.BadFrames.clear();
        if (!readable) drive.BadFrames = {650}; // late in the track: the read is well under way
        std::vector<std::string> during;
        Answer(1);
        std::optional<TCDTrackFile> file = LoadAudioCDTrack(nullptr, {[&](int) {
                                                                          if (!during.empty()) return;
                                                                          RemoveLeftCdScratchFolders();
                                                                          during = HeldScratchFolders();
                                                                      },
                                                                      nullptr});
        EXPECT_EQ(file.has_value(), readable);
        ASSERT_EQ(during.size(), before.size() + 1) << "readable " << readable;
        const std::string working = *std::find_if(during.begin(), during.end(), [&](const std::string& path) {
            return std::find(before.begin(), before.end(), path) == before.end();
        });
        EXPECT_FALSE(std::filesystem::exists(working)) << working;
        EXPECT_FALSE(std::filesystem::exists(HiddenCompanionPath(working, ".lock"))) << working;
    }
}

// At the start, the working folders a copy of the program that is gone left (killed while it read a track)
// are removed with all in them, and their locks; a live copy's stays, and so does every other entry: a file
// or a link under such a name, and what the link leads to.
TEST_F(CdTrackCopies, WorkingFoldersLeftByACopyOfTheProgramThatIsGoneAreRemovedAtTheStart) {
    namespace fs = std::filesystem;
    const std::string temp = AddTrailingBackslash(GetTempFolder());
    const std::string left = temp + "olva-cd-Gone42";
    const std::string live = temp + "olva-cd-Live42";
    const std::string other = temp + "olva-cd-kept-folder-42";
    const std::string file = temp + "olva-cd-File42";
    const std::string link = temp + "olva-cd-Link42";
    for (const std::string& folder : {left, live, other})
        fs::create_directories(folder + "/inner");
    for (const std::string& folder : {left, live, other}) {
        std::ofstream(folder + "/track.bin") << "frames";
        std::ofstream(folder + "/inner/track.cue") << "FILE";
    }
    std::ofstream(file) << "RIFF";
    fs::create_directory_symlink(other, link);
    // The lock a killed copy left beside its folder, and the live copy's name, held as it holds it.
    std::ofstream(HiddenCompanionPath(left, ".lock"));
    const std::optional<TToolSoundFile> held = TToolSoundFile::Hold(live);
    ASSERT_TRUE(held);

    RemoveLeftCdScratchFolders();

    EXPECT_FALSE(fs::exists(fs::symlink_status(left)));
    EXPECT_FALSE(fs::exists(HiddenCompanionPath(left, ".lock")));
    for (const std::string& kept : {live + "/inner/track.cue", other + "/inner/track.cue", file})
        EXPECT_TRUE(fs::exists(kept)) << kept;
    EXPECT_TRUE(fs::is_symlink(link));
    for (const std::string& path : {live, other, file, link})
        fs::remove_all(path);
}

} // namespace load_cd_track_test
