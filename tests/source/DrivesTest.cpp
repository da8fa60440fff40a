/*
 * Checks the drive helpers: reading a mount table, telling fixed drives from others, choosing the
 * folder with the most free space, naming the temporary folder and counting optical drives. The
 * parsing, classifying and choosing tests work on made-up entries and so do not depend on the
 * machine's disks. The others use the real file system or the environment.
 */
#include "source/Drives.h"

#include "TestFolder.h"
#include "tests/support/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

namespace {

TEST(DrivesTest, ParsesMountTableWithEscapes) {
    // The doubled backslash puts the four characters \040 into the table, the octal escape for a
    // space. The blank line and the one-word line yield no entry, which leaves three.
    const char* table = "/dev/sda1 / ext4 rw,relatime 0 0\n"
                        "proc /proc proc rw 0 0\n"
                        "/dev/sdb1 /media/my\\040disk vfat rw 0 0\n"
                        "\n"
                        "broken-line\n";
    std::vector<TMountEntry> entries = ParseMountTable(table);
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0], (TMountEntry{"/dev/sda1", "/", "ext4"}));
    EXPECT_EQ(entries[1], (TMountEntry{"proc", "/proc", "proc"}));
    EXPECT_EQ(entries[2], (TMountEntry{"/dev/sdb1", "/media/my disk", "vfat"}));
}

TEST(DrivesTest, FixedDrivesAreLocalDiskFileSystems) {
    struct Case {
        TMountEntry Entry;
        bool Fixed;
    };
    for (const Case& c :
         {Case{{"/dev/sda1", "/", "ext4"}, true}, Case{{"/dev/nvme0n1p2", "/home", "btrfs"}, true},
          Case{{"/dev/sdb1", "/media/usb", "vfat"}, true}, Case{{"/dev/sr0", "/media/cd", "iso9660"}, false},
          Case{{"/dev/loop3", "/snap/x", "squashfs"}, false}, Case{{"tmpfs", "/run", "tmpfs"}, false},
          Case{{"server:/x", "/net", "nfs"}, false}, Case{{"overlay", "/", "overlay"}, false}})
        EXPECT_EQ(IsFixedDrive(c.Entry), c.Fixed) << c.Entry.Device;
}

TEST(DrivesTest, MostFreeSpaceFirstWinsTies) {
    EXPECT_EQ(PickMostFreeSpace({{"/", 10.0f}, {"/data", 20.0f}, {"/home", 20.0f}, {"/x", 5.0f}}), "/data");
    // A lone drive with nothing free is still picked, so 0 must not be taken for "none found".
    EXPECT_EQ(PickMostFreeSpace({{"/a", 0.0f}}), "/a");
    EXPECT_EQ(PickMostFreeSpace({}), "");
}

// The value -1 keeps a folder that cannot be measured apart from a full disk, which has 0 free.
TEST(DrivesTest, FreeGigabytesOfMissingFolderIsMinusOne) {
    EXPECT_EQ(FreeGigabytes("/no/such/folder/anywhere"), -1.0f);
    EXPECT_EQ(FreeGigabytes(""), -1.0f);
    EXPECT_GE(FreeGigabytes("/"), 0.0f);
}

// The temporary folder follows $TMPDIR (else /tmp), in a folder of the user's own, also for a user who
// may write the root of a data disk (these tests run as root): never "<mount point>/temp/".
TEST(DrivesTest, TempFolderIsTheUsersOwnInTheSystemsTemporaryFolder) {
    TEnvironmentGuard env;
    const std::string own = "olva-" + std::to_string(::geteuid()) + "/";
    env.Set("TMPDIR", "/var/tmp");
    EXPECT_EQ(TempFolderPath(), "/var/tmp/" + own);
    // A slash already at the end must not be doubled.
    env.Set("TMPDIR", "/var/tmp/");
    EXPECT_EQ(TempFolderPath(), "/var/tmp/" + own);
    env.Set("TMPDIR", "relative/folder"); // not a place the conventions allow
    EXPECT_EQ(TempFolderPath(), "/tmp/" + own);
    env.Set("TMPDIR", std::nullopt);
    EXPECT_EQ(TempFolderPath(), "/tmp/" + own);
}

TEST(DrivesTest, CountsOpticalBlockDevices) {
    TTestFolder block("block");
    // The name must be "sr" followed by a number: sr0 and sr1 count, srx and the bare sr do not.
    for (const char* name : {"sda", "sr0", "sr1", "srx", "loop0", "sr"})
        std::filesystem::create_directory(block.Path() + name);
    EXPECT_EQ(CountCdDrivesIn(block.Path()), 2);
    EXPECT_EQ(CountCdDrivesIn(block.Path() + "missing"), 0);
}

} // namespace
