// Saves whose target is a symbolic link: the file the link names gets the new contents, the link stays,
// the new file is made beside that file (in its own folder), and a target that cannot be written is
// refused with everything left as it was.
#include "AudioTestFiles.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"
#include "audio/AudioInformation2.h"
#include "platform/rtl/FileUtils.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace linked_save_test {

using namespace audio_test_files;
namespace fs = std::filesystem;

// A fresh folder with two subfolders, "here" (where the link lies) and "there".
fs::path FreshFolders(const std::string& name) {
    const fs::path root = fs::path(Scratch("linked-" + name));
    fs::remove_all(root);
    fs::create_directories(root / "here");
    fs::create_directories(root / "there");
    return root;
}

std::int64_t FramesIn(const fs::path& path) {
    TAudioDecoder decoder(path.string());
    std::vector<float> block(8192 * decoder.Channels());
    std::int64_t total = 0;
    while (std::int64_t n = decoder.Read(block.data(), 8192))
        total += n;
    return total;
}

void SaveSecondOfSound(const fs::path& path) {
    TAudioEditor2 editor;
    editor.New(44100, 2);
    editor.PutSamples(Sine(44100, 2, 1.0, 440));
    editor.Save(path.string(), 0, 1);
}

// Nothing but the named entries is left in a folder (no new file of a save under another name).
void ExpectOnly(const fs::path& folder, std::set<std::string> names) {
    std::set<std::string> found;
    for (const auto& entry : fs::directory_iterator(folder))
        found.insert(entry.path().filename().string());
    EXPECT_EQ(found, names) << folder;
}

struct TLinkCase {
    const char* Name;
    const char* LinkText; // what the link "here/song.wav" holds
    const char* File;     // the file it leads to, from the root
    bool FileExists;      // false: a dangling link
};

void PrintTo(const TLinkCase& c, std::ostream* os) {
    *os << c.Name;
}

class SaveThroughLink : public ::testing::TestWithParam<TLinkCase> {};

TEST_P(SaveThroughLink, WritesTheFileTheLinkNamesAndKeepsTheLink) {
    const TLinkCase& c = GetParam();
    const fs::path root = FreshFolders(c.Name), link = root / "here" / "song.wav", file = root / c.File;
    if (c.FileExists) std::ofstream(file) << "old contents";
    fs::create_symlink(c.LinkText, link);
    SaveSecondOfSound(link);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link))) << "the link was replaced";
    EXPECT_EQ(fs::read_symlink(link).string(), c.LinkText);
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
    EXPECT_EQ(FramesIn(file), 44100);
    // The new file was made beside the file it replaced, and nothing else is left anywhere.
    if (file.parent_path() == link.parent_path()) {
        ExpectOnly(root / "here", {"song.wav", file.filename().string()});
    } else {
        ExpectOnly(root / "here", {"song.wav"});
        ExpectOnly(file.parent_path(), {file.filename().string()});
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveThroughLink,
                         ::testing::Values(TLinkCase{"same-folder", "real.wav", "here/real.wav", true},
                                           TLinkCase{"other-folder", "../there/real.wav", "there/real.wav",
                                                     true},
                                           TLinkCase{"dangling", "../there/new.wav", "there/new.wav", false}),
                         [](const auto& info) {
                             std::string name = info.param.Name;
                             std::replace(name.begin(), name.end(), '-', '_');
                             return name;
                         });

TEST(SaveThroughLinkSpecial, AnAbsoluteLinkAndAChainOfLinksLeadToTheLastFile) {
    const fs::path root = FreshFolders("chain"), first = root / "here" / "song.wav",
                   second = root / "here" / "chain.wav", file = root / "there" / "real.wav";
    std::ofstream(file) << "old contents";
    fs::create_symlink(file, second); // absolute
    fs::create_symlink("chain.wav", first);
    SaveSecondOfSound(first);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(first)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(second)));
    EXPECT_EQ(FramesIn(file), 44100);
    ExpectOnly(root / "here", {"song.wav", "chain.wav"});
    ExpectOnly(root / "there", {"real.wav"});
}

TEST(SaveThroughLinkSpecial, AReadOnlyFileBehindALinkIsRefusedAndKept) {
    const fs::path root = FreshFolders("read-only"), link = root / "here" / "song.wav",
                   file = root / "there" / "real.wav";
    std::ofstream(file) << "precious";
    chmod(file.c_str(), 0444);
    fs::create_symlink("../there/real.wav", link);
    TAudioEditor2 editor;
    editor.New(44100, 2);
    editor.PutSamples(Sine(44100, 2, 0.5, 440));
    EXPECT_THROW(editor.Save(link.string(), 0, 1), EAudioError);
    EXPECT_EQ(ReadBytes(file.string()), "precious");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    chmod(file.c_str(), 0644);
    ExpectOnly(root / "here", {"song.wav"});
    ExpectOnly(root / "there", {"real.wav"});
}

TEST(SaveThroughLinkSpecial, ALoopOfLinksIsRefused) {
    const fs::path root = FreshFolders("loop"), a = root / "here" / "a.wav", b = root / "here" / "b.wav";
    fs::create_symlink("b.wav", a);
    fs::create_symlink("a.wav", b);
    TAudioEditor2 editor;
    editor.New(44100, 1);
    editor.PutSamples(std::vector<float>(4410, 0.25f));
    EXPECT_THROW(editor.Save(a.string(), 0, 1), EAudioError);
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(a)));
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(b)));
}

TEST(SaveThroughLinkSpecial, TagsWrittenThroughALinkReachTheFile) {
    const fs::path root = FreshFolders("tags"), link = root / "here" / "song.wav",
                   file = root / "there" / "real.wav";
    SaveSecondOfSound(file);
    fs::create_symlink("../there/real.wav", link);
    TAudioInformation2 info;
    info.Open(link.string());
    TAudioTags tags = info.Tags();
    tags.Title = "Through the link";
    info.SetTags(tags);
    info.WriteTags(link.string());
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    TAudioInformation2 check;
    check.Open(file.string());
    EXPECT_EQ(check.Tags().Title, "Through the link");
    ExpectOnly(root / "here", {"song.wav"});
    ExpectOnly(root / "there", {"real.wav"});
}

namespace planted {

constexpr uid_t OtherUser = 65534; // "nobody" on Debian

// A folder shared as /tmp is: everybody writes into it, and its sticky bit keeps each one's entries.
struct TPlantedCase {
    const char* Name;
    mode_t FolderMode;
    bool FolderOthers; // the folder belongs to the other user
    bool LinkOthers;   // the link belongs to the other user
    bool TargetExists; // false: a dangling link
    bool Followed;     // what the system's own rule says
};

void PrintTo(const TPlantedCase& c, std::ostream* os) {
    *os << c.Name;
}

class PlantedLink : public ::testing::TestWithParam<TPlantedCase> {};

// A link in a sticky world-writable folder is followed only when it is the user's own or the folder
// owner's; otherwise the save is refused with a message that says why, and the file the link names
// (or, for a dangling link, the place it leads to) is left as it was. A non-sticky folder or a link of
// the user's own is followed as any link.
TEST_P(PlantedLink, IsFollowedOnlyAsTheSystemsOwnRuleAllows) {
    const TPlantedCase& c = GetParam();
    const fs::path root = FreshFolders(std::string("planted-") + c.Name), shared = root / "here",
                   link = shared / "song.wav", precious = root / "there" / "precious.txt";
    if (c.TargetExists) std::ofstream(precious) << "precious";
    fs::create_symlink("../there/precious.txt", link);
    ASSERT_EQ(::chmod(shared.c_str(), c.FolderMode), 0);
    if ((c.LinkOthers && ::lchown(link.c_str(), OtherUser, OtherUser) != 0) ||
        (c.FolderOthers && ::chown(shared.c_str(), OtherUser, OtherUser) != 0))
        GTEST_SKIP() << "only the administrator can give an entry to another user";
    TAudioEditor2 editor;
    editor.New(44100, 2);
    editor.PutSamples(Sine(44100, 2, 0.5, 440));
    if (c.Followed) {
        editor.Save(link.string(), 0, 1);
        EXPECT_EQ(FramesIn(precious), 22050);
    } else {
        try {
            editor.Save(link.string(), 0, 1);
            ADD_FAILURE() << "the planted link was followed";
        } catch (const EAudioError& e) {
            EXPECT_EQ(std::string(e.what()),
                      "Cannot write \"" + link.string() + "\": \"" + link.string() +
                          "\" is a link that another user put in a shared folder, and it is not followed. "
                          "Please choose another name, or remove the link.");
        }
        if (c.TargetExists) {
            EXPECT_EQ(ReadBytes(precious.string()), "precious");
        } else {
            EXPECT_FALSE(fs::exists(fs::symlink_status(precious))) << "a file was made where the link leads";
        }
        // The settings' writer walks links the same way.
        EXPECT_FALSE(WriteFileAtomically(link.string(), "settings"));
        EXPECT_EQ(errno, EACCES);
        if (c.TargetExists) {
            EXPECT_EQ(ReadBytes(precious.string()), "precious");
        }
    }
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    ::chmod(shared.c_str(), 0755);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedLink,
    ::testing::Values(TPlantedCase{"others_link_over_a_file", 01777, false, true, true, false},
                      TPlantedCase{"others_dangling_link", 01777, false, true, false, false},
                      TPlantedCase{"own_link", 01777, false, false, true, true},
                      TPlantedCase{"folder_owners_link", 01777, true, true, true, true},
                      TPlantedCase{"not_sticky", 00777, false, true, true, true}),
    [](const auto& info) { return std::string(info.param.Name); });

// Two real users where the machine has them: the other one plants the link itself in a folder made as
// /tmp is, and this user's save is refused.
TEST(PlantedLinkByAnotherUser, IsRefused) {
    const fs::path root = FreshFolders("planted-by-user"), shared = root / "here", link = shared / "song.wav",
                   precious = root / "there" / "precious.txt";
    std::ofstream(precious) << "precious";
    ASSERT_EQ(::chmod(root.c_str(), 0755), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
    // The other user may not be able to walk down to our scratch folder, so it is handed the shared
    // folder already open, as a user who could reach /tmp would have it.
    const int sharedFolder = ::open(shared.c_str(), O_PATH | O_DIRECTORY);
    ASSERT_GE(sharedFolder, 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const bool became = ::setgid(OtherUser) == 0 && ::setuid(OtherUser) == 0;
        ::_exit(became ? (::symlinkat("../there/precious.txt", sharedFolder, "song.wav") == 0 ? 0 : 2) : 1);
    }
    ::close(sharedFolder);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 1) GTEST_SKIP() << "no second user can be taken on here";
    ASSERT_EQ(WEXITSTATUS(status), 0);
    struct stat info {};
    ASSERT_EQ(::lstat(link.c_str(), &info), 0);
    ASSERT_EQ(info.st_uid, OtherUser);
    TAudioEditor2 editor;
    editor.New(44100, 2);
    editor.PutSamples(Sine(44100, 2, 0.5, 440));
    EXPECT_THROW(editor.Save(link.string(), 0, 1), EAudioError);
    EXPECT_EQ(ReadBytes(precious.string()), "precious");
    ::chmod(shared.c_str(), 0755);
}

} // namespace planted

} // namespace linked_save_test
