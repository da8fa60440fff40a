/*
 * Checks the table of shortcut commands and the file that stores their keys, which are tied
 * together by position alone: section i of the file belongs to command i of the table. The first
 * test pins that order. The others let the code write a file, or supply one by hand, in a folder
 * of their own, and compare it as raw lines, as section texts or as key codes. Missing files and
 * refused writes are covered too.
 */
#include "source/ShortcutFile.h"

#include "TestFolder.h"
#include "platform/rtl/Exceptions.h"
#include "source/ShortcutCommands.h"

#include <gtest/gtest.h>

namespace {

// Moving a command in the table would hand its key in an existing file to another command, so a
// few indexes are fixed here, among them both ends and entry 102.
TEST(ShortcutCommandsTest, CommandOrderAndBuiltInKeys) {
    const auto& commands = ShortcutCommands();
    ASSERT_EQ(commands.size(), 106u);
    EXPECT_STREQ(commands.front().Name, "ActionUndo");
    EXPECT_STREQ(commands[102].Name, "ActionTopZoomBar");
    EXPECT_STREQ(commands.back().Name, "ActionLoudnessReadout");
    int withKey = 0;
    // Reads the first character, so an empty text counts as no key; a null DefaultShortcut is not
    // allowed.
    for (const TShortcutCommand& command : commands)
        withKey += *command.DefaultShortcut != 0;
    EXPECT_EQ(withKey, 30);
    struct Case {
        const char* Name;
        int Index;
        const char* Key;
    };
    for (const Case& c :
         {Case{"ActionUndo", 0, "Ctrl+Z"}, Case{"ActionRedo", 1, ""}, Case{"ActionHelp", 27, "F1"},
          Case{"ActionOpenBookmarkList", 69, "Shift+Ctrl+B"}, Case{"ActionPlayAndPause", 81, "Space"},
          Case{"ActionStop", 43, "Esc"}, Case{"ActionWindowsMixer", 100, ""}}) {
        // Has to stop the test on a mismatch: an unknown name gives -1, which the cast below would
        // turn into a huge index.
        ASSERT_EQ(ShortcutCommandIndex(c.Name), c.Index) << c.Name;
        EXPECT_STREQ(commands[static_cast<std::size_t>(c.Index)].DefaultShortcut, c.Key);
    }
    EXPECT_EQ(ShortcutCommandIndex("ActionNothing"), -1);
}

TEST(ShortcutFileTest, FirstStartWritesOneSectionPerCommand) {
    TTestFolder folder("shortcuts-first");
    const std::string path = folder.Path() + ShortcutFileName;
    EXPECT_TRUE(SaveDefaultShortcuts(path));
    EXPECT_FALSE(SaveDefaultShortcuts(path)); // only when missing
    const std::vector<std::string> lines = NonBlankLines(folder.Read(ShortcutFileName));
    ASSERT_EQ(lines.size(), 2 * ShortcutCommands().size());
    for (std::size_t n = 1; n <= ShortcutCommands().size(); ++n) {
        EXPECT_EQ(lines[2 * n - 2], "[Action" + std::to_string(n) + "]");
        EXPECT_EQ(lines[2 * n - 1], std::string("Shortcut=") + ShortcutCommands()[n - 1].DefaultShortcut);
    }
    EXPECT_EQ(lines[0 * 2 + 1], "Shortcut=Ctrl+Z");
    EXPECT_EQ(lines[1 * 2 + 1], "Shortcut=");
    EXPECT_EQ(lines[69 * 2 + 1], "Shortcut=Shift+Ctrl+B"); // Shift before Ctrl

    auto sections = ReadShortcutSections(path);
    // The optional is dereferenced from here on, so an empty one must end the test.
    ASSERT_TRUE(sections);
    ASSERT_EQ(sections->size(), ShortcutCommands().size());
    for (std::size_t i = 0; i < sections->size(); ++i)
        EXPECT_EQ((*sections)[i], ShortcutCommands()[i].DefaultShortcut);

    auto shortcuts = LoadCommandShortcuts(path, ShortcutCommands().size());
    ASSERT_TRUE(shortcuts);
    // A shortcut is the modifier bits combined with a key code, which for a letter is its capital;
    // no shortcut is 0.
    EXPECT_EQ((*shortcuts)[0], scCtrl | 'Z');
    EXPECT_EQ((*shortcuts)[1], 0);
    EXPECT_EQ((*shortcuts)[69], scShift | scCtrl | 'B');
}

TEST(ShortcutFileTest, SectionsGoByPositionNotByName) {
    TTestFolder folder("shortcuts-renamed");
    const std::string path =
        folder.Write(ShortcutFileName, "[Zebra]\r\nShortcut=F2\r\n[Action1]\r\nShortcut=F3\r\n"
                                       "[NoKey]\r\n[x]\r\nshortcut=ctrl+q\r\n");
    // Section names are ignored: F2 (0x71) goes to command 0 although [Action1] comes second.
    // [NoKey] has no Shortcut line but still takes its place, giving 0, so ctrl+q lands on command
    // 3. Command 4 has no section and gets 0 as well.
    auto shortcuts = LoadCommandShortcuts(path, 5);
    ASSERT_TRUE(shortcuts);
    EXPECT_EQ(*shortcuts, (std::vector<TShortCut>{0x71, 0x72, 0, scCtrl | 'Q', 0}));
}

TEST(ShortcutFileTest, MoreOrFewerSectionsThanCommands) {
    const std::vector<std::string> sections{"F1", "F2", "F3"};
    // The result has exactly the asked number of entries: surplus sections are cut off and absent
    // ones become empty texts.
    EXPECT_EQ(ShortcutTextsForCommands(sections, 2), (std::vector<std::string>{"F1", "F2"}));
    EXPECT_EQ(ShortcutTextsForCommands(sections, 5), (std::vector<std::string>{"F1", "F2", "F3", "", ""}));
    EXPECT_EQ(ShortcutTextsForCommands({}, 2), (std::vector<std::string>{"", ""}));
    EXPECT_TRUE(ShortcutTextsForCommands(sections, 0).empty());
}

TEST(ShortcutFileTest, MissingFileChangesNothing) {
    TTestFolder folder("shortcuts-missing");
    // A missing file gives an empty optional, which differs from a list of empty shortcuts: the
    // caller can keep the keys it has.
    EXPECT_FALSE(ReadShortcutSections(folder.Path() + ShortcutFileName));
    EXPECT_FALSE(LoadCommandShortcuts(folder.Path() + ShortcutFileName, 103));
}

TEST(ShortcutFileTest, RewriteNumbersTheSectionsAnew) {
    TTestFolder folder("shortcuts-rewrite");
    const std::string path =
        folder.Write(ShortcutFileName, "[Zebra]\r\nShortcut=F2\r\n[Extra]\r\nShortcut=F4\r\n");
    // The whole file is replaced, so neither the old names nor the old number of sections survive.
    WriteShortcutFile(path, {"Ctrl+Q", ""});
    EXPECT_EQ(NonBlankLines(folder.Read(ShortcutFileName)),
              (std::vector<std::string>{"[Action1]", "Shortcut=Ctrl+Q", "[Action2]", "Shortcut="}));
}

TEST(ShortcutFileTest, UnwritableFolderKeepsTheOldFile) {
    TTestFolder folder("shortcuts-unwritable");
    const std::string old = "[Action1]\r\nShortcut=F2\r\n";
    const std::string path = folder.Write(ShortcutFileName, old);
    {
        // The block ends the lock before the file is read back and the folder is removed.
        TUnwritableFolder locked(folder.Path());
        try {
            WriteShortcutFile(path, {"F3"});
            ADD_FAILURE() << "no error raised";
        } catch (const EIniFileException& e) {
            // The error names the file asked for, not any other file used on the way.
            EXPECT_EQ(e.Message(), "Unable to write to " + path);
        }
    }
    EXPECT_EQ(folder.Read(ShortcutFileName), old);
}

} // namespace
