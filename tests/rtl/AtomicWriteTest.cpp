/*
 * Checks that WriteFileAtomically replaces a file completely or leaves it as it was, and that
 * RemoveAbandonedTemporaryFiles clears away only what dead writes left. Each test works in its own
 * TempFolder and counts the entries afterwards, because a forgotten temporary file would show
 * there. A write and a sweep cooperate through a file lock, which the last two tests examine,
 * first with prepared files and then with both running at once.
 */
#include "platform/rtl/FileUtils.h"

#include "TempFolder.h"

#include "tests/support/FileSizeLimit.h"
#include <atomic>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/file.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

namespace {

// Hidden files count as well, which matters since the temporary files start with a dot. Subfolders
// count as one entry and are not entered.
std::size_t EntriesIn(const std::string& folder) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++count;
    return count;
}

} // namespace

TEST(AtomicWrite, CreatesAndReplacesWholeFiles) {
    TempFolder dir;
    const std::string path = dir / "song.txt";
    ASSERT_TRUE(WriteFileAtomically(path, "first version, rather long"));
    EXPECT_EQ(ReadFileBytes(path), "first version, rather long");
    // The length is given explicitly, as a string built from the literal alone would end at the
    // zero byte: five letters, the zero and three more make 9.
    ASSERT_TRUE(WriteFileAtomically(path, std::string("short\0bin", 9)));
    EXPECT_EQ(ReadFileBytes(path), std::string("short\0bin", 9));
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    EXPECT_EQ(ReadFileBytes(path), "");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u) << "no temporary file may stay behind";
}

TEST(AtomicWrite, FailureLeavesTheOldFileIntact) {
    TempFolder dir;
    const std::string path = dir / "settings.ini";
    ASSERT_TRUE(WriteFileAtomically(path, "old"));
    {
        // Allows 8 bytes while 4096 are written, so the write fails part way. The limit ends with
        // the block, before the checks.
        TFileSizeLimit limit(8); // the new content cannot be written completely
        EXPECT_FALSE(WriteFileAtomically(path, std::string(4096, 'x')));
    }
    EXPECT_EQ(ReadFileBytes(path), "old");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicWrite, RefusesImpossibleTargets) {
    TempFolder dir;
    std::filesystem::create_directory(dir / "folder");
    ASSERT_TRUE(WriteFileAtomically(dir / "folder/inside", "kept"));
    // A missing parent folder, an existing folder as the target, and an empty path.
    const std::string cases[] = {dir / "missing/file.txt", dir / "folder", ""};
    for (const std::string& path : cases) {
        EXPECT_FALSE(WriteFileAtomically(path, "data")) << path;
    }
    EXPECT_TRUE(std::filesystem::is_directory(dir / "folder"));
    EXPECT_EQ(ReadFileBytes(dir / "folder/inside"), "kept");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(AtomicWrite, KeepsPermissionsAndFollowsLinks) {
    TempFolder dir;
    const std::string real = dir / "real.txt";
    ASSERT_TRUE(WriteFileAtomically(real, "a"));
    ::chmod(real.c_str(), 0640);
    std::filesystem::create_symlink(real, dir / "link.txt");
    // Written through the link: the link must survive and its target change, so the replacement
    // has to happen at the resolved path. The target's mode 0640 has to be carried over to the new
    // file.
    ASSERT_TRUE(WriteFileAtomically(dir / "link.txt", "b"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "link.txt"));
    EXPECT_EQ(ReadFileBytes(real), "b");
    struct stat info {};
    ASSERT_EQ(::stat(real.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(AtomicWrite, LongestNamesStillWork) {
    TempFolder dir;
    // A temporary name made of a dot, this name, ".tmp-" and six characters would have 267, so the
    // name has to be shortened for it.
    const std::string path = dir / std::string(255, 'n'); // the longest name a folder entry may have
    ASSERT_TRUE(WriteFileAtomically(path, "long"));
    EXPECT_EQ(ReadFileBytes(path), "long");
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}

TEST(ReadFileBytes, MissingFileOrFolderGivesNothing) {
    TempFolder dir;
    EXPECT_FALSE(ReadFileBytes(dir / "absent").has_value());
    EXPECT_FALSE(ReadFileBytes(dir.Path()).has_value());
}

// What writes cut short by a killed process left goes; what a running write holds, a fresh empty file a
// write may not have locked yet, and every file that is not such a leftover stay.
TEST(AtomicWrite, AbandonedTemporaryFilesAreRemovedAndLiveOnesKept) {
    TempFolder dir;
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    };
    const auto age = [](const std::string& path) {
        // Sets the modification time back by an hour and leaves the access time alone.
        const timespec old[2] = {{0, UTIME_OMIT}, {::time(nullptr) - 3600, 0}};
        ::utimensat(AT_FDCWD, path.c_str(), old, 0);
    };
    struct Case {
        std::string Name;
        std::string Bytes;
        bool Old;
        bool Locked;
        bool Removed;
    };
    // The three flags are Old, Locked and Removed. An unlocked leftover with content goes whatever
    // its age, but an empty one must also be old, since a young one may belong to a write that has
    // not locked it yet.
    const Case cases[] = {
        {".registry.dat.tmp-a1B2c3", std::string(56 * 1024, 'x'), false, false,
         true}, // complete, cut at rename
        {".system201201.dat.tmp-Zz0099", "[SYSTEM]\r\n", true, false, true},
        {".Favorite201201.dat.tmp-000000", "", true, false, true},          // killed before its first byte
        {".MRUList201201.dat.tmp-QWERTY", "", false, false, false},         // may be a write that just began
        {".Shortcut201201.dat.tmp-abcdef", "[Action1]", true, true, false}, // a running write
        {"registry.dat", "[HKEY_CURRENT_USER]", true, false, false},
        {"registry.dat.tmp-abcdef", "x", true, false, false}, // not hidden: not ours
        {".notes.tmp-abc", "x", true, false, false},          // too short a tail
        {".notes.tmp-abc-de", "x", true, false, false},       // not what mkostemp puts
        {".a.tmp-abcdefg", "x", true, false, false},          // seven characters
    };
    // The descriptors stay open during the first sweep, because closing them would release the
    // locks.
    std::vector<int> locks;
    for (const Case& c : cases) {
        const std::string path = write(c.Name, c.Bytes);
        if (c.Old) age(path);
        if (c.Locked) {
            locks.push_back(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
            ASSERT_EQ(::flock(locks.back(), LOCK_EX | LOCK_NB), 0);
        }
    }
    // Both names fit the pattern, but a folder and a link are not regular files and must stay.
    std::filesystem::create_directory(dir / ".folder.tmp-abcdef");
    ::symlink((dir / "registry.dat").c_str(), (dir / ".link.tmp-abcdef").c_str());

    EXPECT_EQ(RemoveAbandonedTemporaryFiles(dir.Path()), 3);
    for (const Case& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir / c.Name), !c.Removed) << c.Name;
    EXPECT_TRUE(std::filesystem::is_directory(dir / ".folder.tmp-abcdef"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / ".link.tmp-abcdef"));
    for (int fd : locks)
        ::close(fd);
    // With its lock released, the Shortcut file now counts as abandoned. The empty MRUList file is
    // still too young.
    EXPECT_EQ(RemoveAbandonedTemporaryFiles(dir.Path()), 1) << "the write's lock is gone with it";
    EXPECT_EQ(RemoveAbandonedTemporaryFiles(dir.Path() + "/absent"), 0);
}

// A write holds its temporary file locked, so that a sweep by another start at the same moment leaves it.
TEST(AtomicWrite, ASweepDuringAWriteLeavesItsFileAlone) {
    TempFolder dir;
    const std::string path = dir / "registry.dat";
    // Seen by the sweeping thread while the bytes go down: the temporary file, locked.
    std::atomic<bool> lockedWhileWriting{false};
    const std::string big(8 << 20, 'r');
    std::atomic<bool> done{false};
    std::thread sweeper([&] {
        while (!done) {
            for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
                const std::string name = entry.path().filename().string();
                if (name.rfind(".registry.dat.tmp-", 0) != 0) continue;
                const int fd = ::open(entry.path().c_str(), O_RDONLY | O_CLOEXEC);
                // The write may have renamed the file between listing and opening, so a failed
                // open is expected.
                if (fd < 0) continue;
                struct stat info {};
                // A non-blocking lock that fails on a file with content means that the writer
                // holds it at this moment.
                if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0)
                    lockedWhileWriting = true;
                ::close(fd);
                RemoveAbandonedTemporaryFiles(dir.Path());
            }
        }
    });
    // Repeats up to twenty times until the sweeper has met a locked file. A sweep that removed the
    // temporary file would make the final rename fail, and the write return false.
    for (int i = 0; i < 20 && !lockedWhileWriting; ++i)
        ASSERT_TRUE(WriteFileAtomically(path, big)) << "a sweep took a running write's file";
    done = true;
    sweeper.join();
    EXPECT_EQ(ReadFileBytes(path)->size(), big.size());
    EXPECT_EQ(EntriesIn(dir.Path()), 1u);
}
