/*
 * Tests a registry kept in a store file, first through TRegistry and then through
 * TRegistryIniFile, which maps sections to sub-keys and idents to values. Open registries share
 * one store, and SetRegistryStoreFileName chooses its file. Changes are normally saved when a key
 * is closed or the registry is destroyed. To prove that something reached the disk, a test copies
 * the file after such a save and switches to the copy, so that later reads cannot be answered from
 * what was in memory.
 */
#include "platform/rtl/Registry.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/RegistryIniFile.h"
#include "platform/rtl/RegistryStore.h"
#include "platform/rtl/StringList.h"

#include "TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace registry_test {

// A vector lets one EXPECT_EQ compare number, order and text of the items, and prints both sides
// when they differ.
std::vector<std::string> ToVector(const TStrings& list) {
    std::vector<std::string> items;
    for (int i = 0; i < list.Count(); ++i)
        items.push_back(list.Strings(i));
    return items;
}

// When nothing is raised the result is a text that matches no expected message, so the comparison
// at the caller fails and shows it. Exceptions of other types pass through to the test.
std::string MessageOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ERegistryException& error) {
        return error.Message();
    }
    return "<no ERegistryException>";
}

// Every test works on its own store file.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { SetRegistryStoreFileName(StorePath()); }
    // Members are destroyed after TearDown, so the store lets go of its file while the temporary
    // folder still exists.
    void TearDown() override { SetRegistryStoreFileName(""); }
    // The config folder does not exist at first, so the first save has to create it. Tests that
    // put a store file there by hand must create the folder themselves.
    std::string StorePath() const { return FDir / "config/registry.dat"; }
    // A copy of the current store file, to be opened as a store of its own: proves what reached the disk.
    std::string CopyOfStoreFile() {
        // A new number for each copy matters when a test copies twice: the store in use is then
        // the first copy, which must not be written over.
        std::string copy = FDir / ("copy" + std::to_string(++FCopies) + ".dat");
        std::optional<std::string> bytes = ReadFileBytes(RegistryStoreFileName());
        // A store file that cannot be read is copied as an empty one, so the test then fails at
        // the values it misses.
        EXPECT_TRUE(WriteFileAtomically(copy, bytes.value_or("")));
        return copy;
    }

    TempFolder FDir;
    int FCopies = 0;
};

TEST(RegistryRootKeys, KeepTheirDesktopValues) {
    // The desktop values are 32-bit numbers extended with their sign to pointer width: 0x80000000
    // becomes 0xFFFFFFFF80000000 where pointers have 64 bits. Without the step through int32_t the
    // upper half would be zero and the comparison would fail there.
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(HKEY_CLASSES_ROOT), std::intptr_t(std::int32_t(0x80000000u)));
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(HKEY_CURRENT_USER), std::intptr_t(std::int32_t(0x80000001u)));
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(HKEY_LOCAL_MACHINE), std::intptr_t(std::int32_t(0x80000002u)));
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(HKEY_USERS), std::intptr_t(std::int32_t(0x80000003u)));
    EXPECT_EQ(reinterpret_cast<std::intptr_t>(HKEY_CURRENT_CONFIG), std::intptr_t(std::int32_t(0x80000005u)));
}

TEST_F(RegistryTest, ValuesSurviveReopeningTheStore) {
    // The store file is text with quoted fields and percent escapes. This string holds the
    // characters that would end a field or a line, or begin an escape, if they were written as
    // they are.
    const std::string awkward = "quote \" percent % back\\slash\nnew line\ttab Größe ♫";
    // The length is given because the first byte is zero and would otherwise end the string at
    // once.
    const std::string bytes("\x00\x01\xFF\x7F\"%", 6);
    {
        // The inner scope destroys the registry, which saves the store before its file is looked
        // at.
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA\\Settings", true));
        reg.WriteString("Awkward", awkward);
        reg.WriteString("", "default value");
        reg.WriteString("Empty", "");
        reg.WriteInteger("Negative", -42);
        reg.WriteBool("Flag", true);
        reg.WriteBinaryData("Bytes", bytes.data(), static_cast<int>(bytes.size()));
        // No bytes is still a value: it exists with size 0, whereas a missing value has size -1.
        reg.WriteBinaryData("NoBytes", nullptr, 0);
        ASSERT_TRUE(reg.CreateKey("Empty Key"));
        ASSERT_TRUE(reg.CreateKey("Quote\"Percent%Key"));
        // Changing the root key also leaves the open key. The path below has no leading backslash
        // and yet starts at the new root, as the absolute path near the end of the test confirms.
        reg.SetRootKey(HKEY_LOCAL_MACHINE);
        ASSERT_TRUE(reg.OpenKey("Software\\OLVA", true));
        reg.WriteString("Machine", "wide");
    }
    ASSERT_TRUE(std::filesystem::exists(StorePath())) << "the folder is created as needed";
    SetRegistryStoreFileName(CopyOfStoreFile());

    TRegistry reg;
    // The path and some of the names below differ in case from those written, so the lookup in the
    // reloaded store must ignore case too.
    ASSERT_TRUE(reg.OpenKeyReadOnly("software\\olva\\SETTINGS"));
    EXPECT_EQ(reg.ReadString("awkward"), awkward);
    EXPECT_EQ(reg.ReadString(""), "default value");
    EXPECT_TRUE(reg.ValueExists("Empty"));
    EXPECT_EQ(reg.ReadString("Empty"), "");
    EXPECT_EQ(reg.ReadInteger("Negative"), -42);
    EXPECT_TRUE(reg.ReadBool("Flag"));
    std::string back(16, '\0');
    // The buffer is larger than the data; the result is the number of bytes stored, and only those
    // are compared.
    EXPECT_EQ(reg.ReadBinaryData("Bytes", back.data(), 16), 6);
    EXPECT_EQ(back.substr(0, 6), bytes);
    EXPECT_TRUE(reg.ValueExists("NoBytes"));
    EXPECT_EQ(reg.ReadBinaryData("NoBytes", back.data(), 16), 0);
    EXPECT_TRUE(reg.KeyExists("Empty Key"));
    EXPECT_TRUE(reg.KeyExists("quote\"percent%key"));

    struct TypeCase {
        const char* Name;
        TRegDataType Type;
        int Size;
    };
    // The size of a string counts its terminating zero, so the empty string has size 1. Size 0 and
    // -1 tell an empty binary value from a missing one.
    const TypeCase types[] = {{"Awkward", rdString, static_cast<int>(awkward.size()) + 1},
                              {"Empty", rdString, 1},
                              {"Negative", rdInteger, 4},
                              {"Bytes", rdBinary, 6},
                              {"NoBytes", rdBinary, 0},
                              {"Missing", rdUnknown, -1}};
    for (const TypeCase& c : types) {
        EXPECT_EQ(reg.GetDataType(c.Name), c.Type) << c.Name;
        EXPECT_EQ(reg.GetDataSize(c.Name), c.Size) << c.Name;
    }
    reg.SetRootKey(HKEY_LOCAL_MACHINE);
    ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA", false));
    EXPECT_EQ(reg.ReadString("Machine"), "wide");
    EXPECT_FALSE(reg.ValueExists("Awkward")) << "root keys are separate trees";
}

TEST_F(RegistryTest, KeyPathsAreRelativeAbsoluteAndCaseInsensitive) {
    TRegistry reg;
    struct Case {
        const char* Key;
        bool CanCreate;
        bool Opens;
        const char* PathAfter; // CurrentPath after the call
    };
    // The cases run on one registry, and each starts from the key the previous one left open, so
    // their order matters. "Bars" opens below Software\OLVA only because the first case opened
    // that key. The current path keeps the spelling of the call, not that of the stored key.
    const Case cases[] = {
        {"Software\\OLVA", true, true, "Software\\OLVA"},    // nothing open: from the root
        {"Bars", true, true, "Software\\OLVA\\Bars"},        // relative to the open key
        {"\\SOFTWARE\\olva", false, true, "SOFTWARE\\olva"}, // absolute, any case
        {"bars\\", false, true, "SOFTWARE\\olva\\bars"},     // a trailing '\' is allowed
        {"Missing", false, false, "SOFTWARE\\olva\\bars"},   // a failed open keeps the open key
        {"a\\\\b", true, false, "SOFTWARE\\olva\\bars"},     // an empty name is no key path
        {"\\", false, true, ""},                             // the root key itself
    };
    for (const Case& c : cases) {
        EXPECT_EQ(reg.OpenKey(c.Key, c.CanCreate), c.Opens) << c.Key;
        EXPECT_EQ(reg.CurrentPath(), c.PathAfter) << c.Key;
    }
    EXPECT_TRUE(reg.KeyExists("\\software\\OLVA\\BARS"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\OLVA\\Bars\\Missing"));
    // The same kind of path makes OpenKey return false but CreateKey raise. The message repeats
    // the path as it was passed.
    EXPECT_THROW(reg.CreateKey("x\\\\y"), ERegistryException);
    EXPECT_EQ(MessageOf([&] { reg.CreateKey("x\\\\y"); }), "Failed to create key x\\\\y");
    reg.CloseKey();
    EXPECT_EQ(reg.CurrentPath(), "");
    // With an unknown root even "\\", which names the root key itself, does not exist.
    reg.SetRootKey(reinterpret_cast<HKEY>(std::intptr_t(1)));
    EXPECT_FALSE(reg.OpenKey("Software", true)) << "no such root key";
    EXPECT_FALSE(reg.KeyExists("\\"));
}

TEST_F(RegistryTest, DeleteKeyRemovesTheWholeSubtree) {
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA\\Layout\\Bar0\\ItemLink0", true));
        reg.WriteString("ItemName", "Open");
        // The leading backslash makes this path absolute. Without it, Bar1 would be created far
        // below the ItemLink0 key that is still open.
        ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA\\Layout\\Bar1", true));
        reg.WriteInteger("Row", 1);
        ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA", false));
        EXPECT_TRUE(reg.DeleteKey("layout\\BAR0"));
        EXPECT_FALSE(reg.DeleteKey("Layout\\Bar0")) << "already gone";
        EXPECT_FALSE(reg.DeleteKey("\\")) << "a root key cannot be removed";
        // Doomed becomes the open key and is then removed by its absolute path, which leaves the
        // registry with an open key that no longer exists. Writing to it must raise instead of
        // creating the key anew.
        ASSERT_TRUE(reg.OpenKey("Doomed", true));
        EXPECT_TRUE(reg.DeleteKey("\\Software\\OLVA\\Doomed"));
        EXPECT_THROW(reg.WriteString("Orphan", "x"), ERegistryException) << "the open key is gone";
        EXPECT_FALSE(reg.KeyExists("\\Software\\OLVA\\Doomed"))
            << "and a failed write does not bring it back";
    }
    // Removing keys must reach the file as well as the memory, so the result is checked on a copy.
    SetRegistryStoreFileName(CopyOfStoreFile());
    TRegistry reg;
    EXPECT_FALSE(reg.KeyExists("\\Software\\OLVA\\Layout\\Bar0"));
    EXPECT_FALSE(reg.KeyExists("\\Software\\OLVA\\Layout\\Bar0\\ItemLink0"));
    ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA\\Layout\\Bar1", false));
    EXPECT_EQ(reg.ReadInteger("Row"), 1);
}

TEST_F(RegistryTest, WrongTypesAndMissingValuesRaiseClearErrors) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA", true));
    reg.WriteString("Text", "12");
    reg.WriteInteger("Number", 12);
    reg.WriteBinaryData("Bytes", "abcd", 4);
    char buffer[4];
    struct Case {
        std::function<void()> Read;
        const char* Message;
    };
    // A value is never converted: even the text "12" is refused as an integer. Data too long for
    // the buffer is refused instead of being cut to 3 bytes.
    const Case cases[] = {
        {[&] { reg.ReadInteger("Text"); }, "Invalid data type for 'Text'"},
        {[&] { reg.ReadBool("Bytes"); }, "Invalid data type for 'Bytes'"},
        {[&] { reg.ReadString("Number"); }, "Invalid data type for 'Number'"},
        {[&] { reg.ReadBinaryData("Text", buffer, 4); }, "Invalid data type for 'Text'"},
        {[&] { reg.ReadInteger("Missing"); }, "Failed to get data for 'Missing'"},
        {[&] { reg.ReadBinaryData("Bytes", buffer, 3); },
         "The data of 'Bytes' (4 bytes) does not fit into 3 bytes"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MessageOf(c.Read), c.Message);
    // A missing value is an error for ReadInteger, as in the table above, but gives an empty
    // string here and 0 bytes below. Callers that must tell missing from empty need ValueExists or
    // GetDataSize.
    EXPECT_EQ(reg.ReadString("Missing"), "");
    EXPECT_EQ(reg.ReadBinaryData("Missing", buffer, 4), 0);
    EXPECT_EQ(reg.ReadString("Text"), "12") << "a failed read changes nothing";
}

TEST_F(RegistryTest, WritesNeedAWritableOpenKey) {
    {
        TRegistry setup;
        ASSERT_TRUE(setup.OpenKey("\\Software\\OLVA", true));
        setup.WriteString("Kept", "yes");
    }
    TRegistry reg;
    // No key has been opened yet, so there is nothing to write to; the message is the same as for
    // a key opened read-only.
    EXPECT_EQ(MessageOf([&] { reg.WriteString("Loose", "x"); }), "Failed to set data for 'Loose'");
    EXPECT_FALSE(reg.OpenKeyReadOnly("\\Software\\Missing"));
    ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\OLVA"));
    EXPECT_EQ(reg.ReadString("Kept"), "yes");
    EXPECT_EQ(MessageOf([&] { reg.WriteInteger("Kept", 1); }), "Failed to set data for 'Kept'");
    // Under a read-only key the deleting calls answer false, while writing and creating raise.
    // Code that deletes has to look at the result, as no exception will tell it.
    EXPECT_FALSE(reg.DeleteValue("Kept"));
    EXPECT_THROW(reg.CreateKey("Child"), ERegistryException);
    EXPECT_FALSE(reg.DeleteKey("Child"));
    EXPECT_EQ(reg.ReadString("Kept"), "yes");
    // Opening the same key again with OpenKey makes it writable, even though CanCreate is false:
    // that argument is about creating keys, not about access.
    ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA", false));
    reg.WriteString("Kept", "changed");
    EXPECT_TRUE(reg.DeleteValue("KEPT"));
    EXPECT_FALSE(reg.ValueExists("Kept"));
}

TEST_F(RegistryTest, NamesAreListedKeysByNameValuesByCreation) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA", true));
    for (const char* key : {"zeta", "Alpha", "beta"})
        ASSERT_TRUE(reg.CreateKey(key));
    for (const char* value : {"z", "A", "m"})
        reg.WriteString(value, value);
    // "a" finds the existing "A", so the text is replaced while the value keeps its place and its
    // spelling in the list below.
    reg.WriteString("a", "overwritten in place");
    TStringList names;
    // This entry must be gone afterwards, which shows that the listing calls replace the contents
    // of the list instead of adding to them.
    names.Add("stale");
    reg.GetKeyNames(names);
    EXPECT_EQ(ToVector(names), (std::vector<std::string>{"Alpha", "beta", "zeta"}));
    reg.GetValueNames(names);
    EXPECT_EQ(ToVector(names), (std::vector<std::string>{"z", "A", "m"}));
    EXPECT_EQ(reg.ReadString("A"), "overwritten in place");
    EXPECT_TRUE(reg.HasSubKeys());
    ASSERT_TRUE(reg.OpenKey("beta", false));
    EXPECT_FALSE(reg.HasSubKeys());
    reg.CloseKey();
    reg.GetValueNames(names);
    EXPECT_EQ(names.Count(), 0) << "no key open, no values";
}

TEST_F(RegistryTest, ChangesReachTheFileOnCloseOrAtOnceWithoutLazyWrite) {
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA", true));
    reg.WriteString("Lazy", "1");
    EXPECT_FALSE(std::filesystem::exists(StorePath())) << "lazy: nothing written before the key is closed";
    reg.CloseKey();
    ASSERT_TRUE(std::filesystem::exists(StorePath()));

    // From here on each write is saved at once. The copy below is taken while the key is still
    // open, so "Eager" can only be in it if the write itself saved the store.
    reg.SetLazyWrite(false);
    ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA", false));
    reg.WriteString("Eager", "2");
    SetRegistryStoreFileName(CopyOfStoreFile());
    TRegistry copy;
    ASSERT_TRUE(copy.OpenKey("\\Software\\OLVA", false));
    EXPECT_EQ(copy.ReadString("Lazy"), "1");
    EXPECT_EQ(copy.ReadString("Eager"), "2");
}

TEST_F(RegistryTest, TwoOpenRegistriesShareOneStore) {
    auto first = std::make_unique<TRegistry>();
    auto second = std::make_unique<TRegistry>();
    ASSERT_TRUE(first->OpenKey("\\Software\\OLVA", true));
    // CanCreate is false, so this succeeds only if the second registry sees the key before the
    // first one has closed it.
    ASSERT_TRUE(second->OpenKey("\\Software\\OLVA", false)) << "the key created by the first is visible";
    first->WriteString("First", "1");
    second->WriteString("Second", "2");
    EXPECT_EQ(second->ReadString("First"), "1");
    // Both registries close, one after the other. If each had a store of its own, the later save
    // would write over the value of the other one.
    first.reset();
    second.reset();
    TRegistry reg;
    ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA", false));
    EXPECT_EQ(reg.ReadString("First"), "1");
    EXPECT_EQ(reg.ReadString("Second"), "2");
}

TEST_F(RegistryTest, ADamagedStoreIsKeptAsideAndStartsEmpty) {
    // The files break the format at different places: the header, a value with no key before it,
    // an unknown root, an empty key name, an integer followed by a letter, a quote left open and
    // an escape that is not hexadecimal. One bad line rejects the whole file, even when the lines
    // before it are well formed.
    const std::string damagedFiles[] = {
        "not a registry\n\x01\x02",
        "OLVA registry 1\nS \"value before any key\" \"x\"\n",
        "OLVA registry 1\nK \"HKEY_NOWHERE\\Software\"\n",
        "OLVA registry 1\nK \"HKEY_CURRENT_USER\\\\Software\"\n",
        "OLVA registry 1\nK \"HKEY_CURRENT_USER\\Software\"\nD \"Number\" 12x\n",
        "OLVA registry 1\nK \"HKEY_CURRENT_USER\\Software\"\nS \"Unclosed\n",
        "OLVA registry 1\nK \"HKEY_CURRENT_USER\\Software\"\nS \"Bad escape\" \"%G0\"\n",
    };
    ASSERT_TRUE(std::filesystem::create_directories(std::filesystem::path(StorePath()).parent_path()));
    for (const std::string& damaged : damagedFiles) {
        // The round before left \Software\OLVA in the store. That KeyExists is false below
        // therefore also shows that the exchanged file was read anew.
        ASSERT_TRUE(WriteFileAtomically(StorePath(), damaged));
        {
            TRegistry reg;
            EXPECT_FALSE(reg.KeyExists("\\Software")) << damaged;
            ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA", true));
            reg.WriteInteger("Fresh", 1);
        }
        // The damaged file is kept byte for byte. There is one such name, so each round replaces
        // the file kept by the round before.
        EXPECT_EQ(ReadFileBytes(StorePath() + ".bad"), damaged);
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA", false)) << damaged;
        EXPECT_EQ(reg.ReadInteger("Fresh"), 1);
        EXPECT_EQ(reg.GetDataSize("Number"), -1);
    }
}

// A store file far larger than a store can be (here a 20 GB sparse file, which reading whole would exhaust
// the memory) is not read: the store starts empty, the file is moved aside whole and said, and a new store
// is written in its place. Where it cannot be moved aside (every aside name taken), it is never written
// over: saving says why, and the file stays as it was.
TEST_F(RegistryTest, AStoreTooLargeToReadIsMovedAsideWholeAndSaid) {
    namespace fs = std::filesystem;
    fs::create_directories(fs::path(StorePath()).parent_path());
    // 20 << 30 is 21474836480 bytes, which the notice gives as 20480 MB.
    const std::uintmax_t huge = std::uintmax_t(20) << 30;
    for (bool asideTaken : {false, true}) {
        SCOPED_TRACE(asideTaken ? "every aside name taken" : "moved aside");
        // The files of the first round are removed, as its aside file and its new store would
        // otherwise change what the second round starts with.
        for (const auto& entry : fs::directory_iterator(fs::path(StorePath()).parent_path()))
            fs::remove(entry.path());
        // The header is well formed, so size alone is the reason to refuse the file. Growing it
        // afterwards leaves a hole that takes up hardly any disk space.
        ASSERT_TRUE(WriteFileAtomically(StorePath(), "OLVA registry 1\n"));
        fs::resize_file(StorePath(), huge);
        if (asideTaken) {
            // The first aside name has no number and the others run from -2 to -9, which makes
            // nine names to occupy.
            for (int n = 1; n <= 9; ++n) {
                const std::string aside = StorePath() + ".too-large" + (n > 1 ? "-" + std::to_string(n) : "");
                ASSERT_TRUE(WriteFileAtomically(aside, "an earlier one"));
            }
        }
        // Empties the list of notices, so that the count below covers this round only.
        TakeRegistryStoreNotices();
        {
            TRegistry reg;
            EXPECT_FALSE(reg.KeyExists("\\Software"));
            ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA", true));
            reg.WriteInteger("Fresh", 1);
            if (asideTaken) {
                // The write itself succeeds in memory; the refusal comes when closing the key
                // tries to save. CloseKey is called here because the destructor would not raise.
                EXPECT_NE(MessageOf([&] { reg.CloseKey(); }).find("too large to be read"), std::string::npos);
            }
        }
        const std::vector<std::string> notices = TakeRegistryStoreNotices();
        // One notice for the round, although the store was both read and saved in it.
        ASSERT_EQ(notices.size(), 1u);
        EXPECT_NE(notices[0].find(StorePath()), std::string::npos) << notices[0];
        EXPECT_NE(notices[0].find("20480 MB"), std::string::npos) << notices[0];
        if (asideTaken) {
            EXPECT_EQ(fs::file_size(StorePath()), huge) << "written over";
            EXPECT_EQ(ReadFileBytes(StorePath() + ".too-large-9"), "an earlier one");
            // Nothing was saved in this round, so there is no new store to open.
            continue;
        }
        EXPECT_NE(notices[0].find(StorePath() + ".too-large"), std::string::npos) << notices[0];
        EXPECT_EQ(fs::file_size(StorePath() + ".too-large"), huge);
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKey("\\Software\\OLVA", false));
        EXPECT_EQ(reg.ReadInteger("Fresh"), 1);
    }
}

TEST_F(RegistryTest, AStoreThatCannotBeWrittenRaisesOnClose) {
    // A plain file stands where the folder of the store would have to be, so creating that folder
    // fails. Unlike missing permissions, this also stops a user with full rights.
    ASSERT_TRUE(WriteFileAtomically(FDir / "blocker", "a file, not a folder"));
    SetRegistryStoreFileName(FDir / "blocker/registry.dat");
    auto reg = std::make_unique<TRegistry>();
    ASSERT_TRUE(reg->OpenKey("\\Software\\OLVA", true));
    reg->WriteString("Value", "v");
    EXPECT_NE(MessageOf([&] { reg->CloseKey(); }).find("blocker/registry.dat"), std::string::npos);
    // The change is still unsaved when the destructor runs. An exception leaving a destructor
    // would normally end the program.
    EXPECT_NO_THROW(reg.reset()) << "the destructor reports, it does not raise";
    EXPECT_EQ(ReadFileBytes(FDir / "blocker"), "a file, not a folder");
}

// ---- the settings-file interface over the registry ----

TEST_F(RegistryTest, IniFileSectionsAreSubKeysAndIdentsAreValues) {
    {
        // The backslash at the end is allowed, and FileName returns the path exactly as given. The
        // second file object in this test names the same key without either outer backslash.
        TRegistryIniFile ini("\\Software\\OLVA\\Layout\\");
        ini.WriteInteger("Bar0", "Row", 2);
        ini.WriteString("Bar0", "Caption", "Main menu");
        ini.WriteBool("Bar0", "Visible", true);
        // A section that starts with a backslash is an absolute key path, not one below the file's
        // own key. It names the same key as "Bar0\\ItemLink0" further down.
        ini.WriteString("\\Software\\OLVA\\Layout\\Bar0\\ItemLink0", "ItemName", "FileOpen");
        ini.WriteString("Bar1", "Caption", "Tools");
        TMemoryStream set;
        set.WriteBuffer("\x0F", 1);
        // Writing left the position after the byte; going back puts the byte ahead of whoever
        // reads the stream next.
        set.SetPosition(0);
        ini.WriteBinaryStream("Bar0\\ItemLink0", "UserDefine", set);
        EXPECT_EQ(ini.FileName(), "\\Software\\OLVA\\Layout\\");
    }
    SetRegistryStoreFileName(CopyOfStoreFile());
    {
        TRegistry reg;
        ASSERT_TRUE(reg.OpenKeyReadOnly("\\Software\\OLVA\\Layout\\Bar0"));
        EXPECT_EQ(reg.GetDataType("Row"), rdInteger);
        EXPECT_EQ(reg.ReadInteger("Row"), 2);
        EXPECT_EQ(reg.ReadString("Caption"), "Main menu");
        // Relative to the open Bar0, so the absolute section name did lead to a sub-key of it.
        ASSERT_TRUE(reg.OpenKeyReadOnly("ItemLink0"));
        EXPECT_EQ(reg.ReadString("ItemName"), "FileOpen");
        EXPECT_EQ(reg.GetDataType("UserDefine"), rdBinary);
    }
    TRegistryIniFile ini("Software\\OLVA\\Layout");
    TStringList list;
    ini.ReadSections(list);
    // Sections are the direct sub-keys only: ItemLink0 below Bar0 is not listed.
    EXPECT_EQ(ToVector(list), (std::vector<std::string>{"Bar0", "Bar1"}));
    ini.ReadSection("bar0", list);
    EXPECT_EQ(ToVector(list), (std::vector<std::string>{"Row", "Caption", "Visible"}));
    ini.ReadSectionValues("Bar0", list);
    EXPECT_EQ(ToVector(list), (std::vector<std::string>{"Row=2", "Caption=Main menu", "Visible=1"}));
    EXPECT_EQ(ini.ReadInteger("Bar0", "Row", -1), 2);
    // This interface is more lenient than TRegistry, which raises when an integer is read as a
    // string. Here the number is converted, and text that cannot be converted gives the caller's
    // default.
    EXPECT_EQ(ini.ReadString("Bar0", "Row", ""), "2") << "an integer read as text";
    EXPECT_TRUE(ini.ReadBool("Bar0", "Visible", false)) << "a Boolean written as text";
    EXPECT_EQ(ini.ReadInteger("Bar0", "Caption", -1), -1) << "text that is no number";
    EXPECT_EQ(ini.ReadString("Bar9", "Caption", "none"), "none");
    TMemoryStream set;
    EXPECT_EQ(ini.ReadBinaryStream("Bar0\\ItemLink0", "UserDefine", set), 1);
    unsigned char first = 0;
    // The byte is read without moving the position first, so ReadBinaryStream leaves the stream at
    // the start of what it delivered.
    set.ReadBuffer(&first, 1);
    EXPECT_EQ(first, 0x0F);
    EXPECT_TRUE(ini.ValueExists("BAR0", "caption"));
    EXPECT_TRUE(ini.SectionExists("Bar1"));

    // Despite its name this removes a value, not a registry key. Bar1 stays behind as an empty
    // section, which the last check of the test relies on.
    ini.DeleteKey("Bar1", "Caption");
    EXPECT_FALSE(ini.ValueExists("Bar1", "Caption"));
    ini.EraseSection("\\Software\\OLVA\\Layout\\Bar0");
    EXPECT_FALSE(ini.SectionExists("Bar0"));
    EXPECT_FALSE(ini.SectionExists("Bar0\\ItemLink0")) << "erasing a section takes its sub-keys along";
    // This object lives until the end of the test, so the deletions are saved explicitly before
    // the file is copied.
    ini.UpdateFile();

    SetRegistryStoreFileName(CopyOfStoreFile());
    TRegistry reg;
    EXPECT_FALSE(reg.KeyExists("\\Software\\OLVA\\Layout\\Bar0"));
    EXPECT_TRUE(reg.KeyExists("\\Software\\OLVA\\Layout\\Bar1"));
}

TEST_F(RegistryTest, IniFileOnAnInvalidKeyPathRaises) {
    EXPECT_THROW(TRegistryIniFile("Software\\\\OLVA"), ERegistryException);
    TRegistryIniFile ini("Software\\OLVA");
    EXPECT_THROW(ini.WriteString("a\\\\b", "k", "v"), ERegistryException);
    // The same invalid section that makes a write raise gives the default on a read, so a reader
    // cannot tell a wrong path from a missing value.
    EXPECT_EQ(ini.ReadString("a\\\\b", "k", "default"), "default");
}

} // namespace registry_test
