// Saves whose target is a symbolic link: the file the link names gets the new contents, the link stays,
// the new file is made beside that file (in its own folder), and a target that cannot be written is
// refused with everything left as it was.
#include "AudioTestFiles.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioError.h"
#include "audio/AudioInformation2.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sys/stat.h>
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

} // namespace linked_save_test
