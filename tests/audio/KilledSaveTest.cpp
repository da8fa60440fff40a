// Saves whose process is killed half way: the user's file stays as it was and nothing else is left in
// its folder, whether the new file was written without a name or as a hidden file beside the target
// (which the next save into the folder removes, while a save still going keeps its own).
#include "AudioTestFiles.h"

#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"
#include "audio/SafeFileTarget.h"
#include "tests/support/KilledMidway.h"

#include <csignal>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace killed_save_test {

using namespace audio_test_files;

// An empty folder of the test's own.
std::string Folder(const std::string& name) {
    const std::string folder = Scratch("killed-saves/" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::set<std::string> Entries(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.insert(entry.path().filename().string());
    return names;
}

TEST(KilledSave, AnEditorSaveKilledHalfWayLeavesOnlyTheUntouchedFile) {
    if (!TSafeFileTarget(Folder("probe") + "/probe.wav").Unnamed())
        GTEST_SKIP() << "the file system of the scratch folder has no unnamed files";
    for (int format : {1, 2}) {
        const std::string folder = Folder("editor-" + std::to_string(format));
        const std::string path = folder + "/song." + (format == 1 ? "wav" : "mp3");
        std::ofstream(path) << "precious";
        ASSERT_TRUE(KillWhenItSays([&](const std::function<void()>& halfWay) {
            TAudioEditor2 editor;
            editor.New(44100, 2);
            editor.PutSamples(Sine(44100, 2, 20.0, 440));
            editor.OnBlockOperation = [&](int percent) {
                if (percent >= 50) halfWay();
            };
            editor.FileFormat().SetMP3CBR(44100, 128, 2);
            editor.Save(path, 0, format);
        })) << format;
        EXPECT_EQ(Entries(folder), std::set<std::string>{std::filesystem::path(path).filename().string()})
            << format;
        EXPECT_EQ(ReadBytes(path), "precious") << format;
    }
}

TEST(KilledSave, HiddenFilesOfKilledSavesGoWithTheNextSaveIntoTheFolder) {
    const std::string folder = Folder("hidden");
    const std::string path = folder + "/song.wav";
    std::ofstream(path) << "precious";
    for (int killed = 0; killed < 2; ++killed)
        ASSERT_TRUE(KillWhenItSays([&](const std::function<void()>& halfWay) {
            TSafeFileTarget target(path, TSafeFileTarget::TKind::Hidden);
            std::ofstream(target.TemporaryPath()) << "half a song";
            halfWay();
        }));
    // What the fallback cannot help: a killed save's hidden file is there until the next save, which
    // removed the first killed one's.
    EXPECT_EQ(Entries(folder).size(), 2u);
    std::set<std::string> stale = Entries(folder);
    stale.erase("song.wav");
    // A file the user named like one of them, without the six letters, is not one of them.
    std::ofstream(folder + "/.song.wav.olva-notes") << "mine";
    {
        TSafeFileTarget target(path, TSafeFileTarget::TKind::Hidden);
        for (const std::string& name : stale)
            EXPECT_FALSE(std::filesystem::exists(folder + "/" + name)) << name;
        EXPECT_EQ(Entries(folder).size(), 3u);
        EXPECT_EQ(ReadBytes(path), "precious");
        // A save into the same folder while this one is going leaves its file alone.
        TSafeFileTarget other(folder + "/other.wav", TSafeFileTarget::TKind::Hidden);
        EXPECT_TRUE(std::filesystem::exists(target.TemporaryPath()));
        std::ofstream(target.TemporaryPath()) << "a whole song";
        target.Commit();
    }
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"song.wav", ".song.wav.olva-notes"}));
    EXPECT_EQ(ReadBytes(path), "a whole song");
}

TEST(KilledSave, AnUnnamedFileTakesTheTargetsPlaceWholeAndKeepsItsPermissions) {
    const std::string folder = Folder("unnamed");
    const std::string existing = folder + "/existing.ogg", fresh = folder + "/fresh.ogg";
    std::ofstream(existing) << "precious";
    std::filesystem::permissions(existing, std::filesystem::perms(0640));
    for (const std::string& path : {existing, fresh}) {
        {
            TSafeFileTarget target(path);
            std::ofstream(target.TemporaryPath()) << "new " << path;
            EXPECT_EQ(Entries(folder).count(std::filesystem::path(path).filename().string()),
                      path == existing)
                << path;
            // Dropped without a commit: the folder is as it was.
        }
        EXPECT_EQ(Entries(folder).size(), 1u) << path;
        TSafeFileTarget target(path);
        std::ofstream(target.TemporaryPath()) << "new " << path;
        target.Commit();
        EXPECT_EQ(ReadBytes(path), "new " + path);
    }
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"existing.ogg", "fresh.ogg"}));
    EXPECT_EQ(std::filesystem::status(existing).permissions() & std::filesystem::perms::all,
              std::filesystem::perms(0640));
}

} // namespace killed_save_test
