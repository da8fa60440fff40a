// The main window's recent lists as its bars keep them: the recent-files list item (five entries, newest
// first, letter case counting), its file, and the application menu's recent-documents pane.
#include "source/mainform/RecentLists.h"

#include "platform/rtl/Exception.h"
#include "source/RecentFilesFile.h"
#include "tests/source/TestFolder.h"
#include "ui/bars/extitems/BarMRUListItem.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

TEST(RecentListsTest, TheRecentFilesListKeepsFiveNewestFirstAndMovesAKnownEntryUp) {
    TovBarMRUListItem item(nullptr);
    TRecentFilesOnItem list(item);
    for (const char* path : {"/a.wav", "/b.wav", "/c.wav", "/d.wav", "/e.wav", "/f.wav"})
        list.AddItem(path);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"/f.wav", "/e.wav", "/d.wav", "/c.wav", "/b.wav"}));
    list.AddItem("/c.wav"); // already there: moves up
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"/c.wav", "/f.wav", "/e.wav", "/d.wav", "/b.wav"}));
    list.AddItem("/C.wav"); // another file: paths differ by their letter case
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"/C.wav", "/c.wav", "/f.wav", "/e.wav", "/d.wav"}));
    list.RemoveItem("/E.wav"); // not in the list
    list.RemoveItem("/e.wav");
    list.RemoveItem("");
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"/C.wav", "/c.wav", "/f.wav", "/d.wav"}));
    list.Clear();
    EXPECT_TRUE(list.Items().empty());
}

TEST(RecentListsTest, TheListLoadsItsFileAsItIsAndSavesItWithCrLf) {
    TTestFolder folder("recent-list-file");
    const std::string path = folder.Write("MRUList201201.dat", "/one.wav\r\n/two.mp3\n\r\n/three.ogg");
    TovBarMRUListItem item(nullptr);
    TRecentFilesOnItem list(item);
    list.LoadFromFile(path);
    EXPECT_EQ(list.Items(), (std::vector<std::string>{"/one.wav", "/two.mp3", "/three.ogg"}));
    list.SaveToFile(path);
    EXPECT_EQ(folder.Read("MRUList201201.dat"), "/one.wav\r\n/two.mp3\r\n/three.ogg\r\n");
    EXPECT_TRUE(ReadRecentFilesFile(folder.Path() + "missing.dat").empty());
    EXPECT_THROW(list.SaveToFile(folder.Path() + "no/such/folder/list.dat"), Exception);
}

// A damaged or foreign file gives only entries that are paths, within a path's length, five at most.
TEST(RecentListsTest, TheFileGivesOnlyPathsAndAtMostFiveOfThem) {
    TTestFolder folder("recent-list-damaged");
    const std::string longPath = "/" + std::string(5000, 'a') + ".wav";
    struct Case {
        const char* Name;
        std::string Content;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"garbage between paths",
         std::string("\x01\x02 junk\r\n/one.wav\r\nrelative.wav\r\n\0\0\r\n/two.wav\r\n", 47),
         {"/one.wav", "/two.wav"}},
        {"a line longer than any path", longPath + "\r\n/short.wav\r\n", {"/short.wav"}},
        {"control characters inside", "/tab\there.wav\r\n/fine.wav\r\n", {"/fine.wav"}},
        {"more than five", "/1\r\n/2\r\n/3\r\n/4\r\n/5\r\n/6\r\n/7\r\n", {"/1", "/2", "/3", "/4", "/5"}},
        {"a huge file", std::string(20 << 20, 'x') + "\r\n/late.wav\r\n", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        const std::string path = folder.Write("MRUList201201.dat", c.Content);
        EXPECT_EQ(ReadRecentFilesFile(path), c.Expected);
        TovBarMRUListItem item(nullptr);
        TRecentFilesOnItem list(item);
        list.LoadFromFile(path);
        EXPECT_EQ(list.Items(), c.Expected);
    }
}

// A name may hold any byte but "/" and the zero: one with a newline or a tab is one entry, written so that
// it reads back as itself (the other entries as they always were written), and shown on one line.
TEST(RecentListsTest, ANameWithANewlineIsOneEntryThatReadsBackAndShowsOnOneLine) {
    TTestFolder folder("recent-list-newline");
    const std::string path = folder.Path() + "MRUList201201.dat";
    const std::vector<std::string> entries{"/music/Side A\nTake 2.wav", "/plain/song.wav",
                                           "/music/50% tab\there.mp3", "/music/caf\xC3\xA9.ogg"};
    WriteRecentFilesFile(path, entries);
    EXPECT_EQ(ReadRecentFilesFile(path), entries);
    const std::string text = folder.Read("MRUList201201.dat");
    // An entry a line holds as it is stays so, for every reader of the file.
    EXPECT_NE(text.find("\r\n/plain/song.wav\r\n"), std::string::npos) << text;
    EXPECT_NE(text.find("\r\n/music/caf\xC3\xA9.ogg\r\n"), std::string::npos) << text;
    // No line of the file starts a path that is not one: a reader that knows only plain paths passes the
    // escaped names over instead of making two dead entries of each.
    std::size_t lines = 0, plain = 0;
    for (std::size_t start = 0; start < text.size(); ++lines) {
        const std::size_t end = text.find("\r\n", start);
        ASSERT_NE(end, std::string::npos);
        plain += text[start] == '/';
        start = end + 2;
    }
    EXPECT_EQ(lines, 4u);
    EXPECT_EQ(plain, 2u);
    EXPECT_FALSE(CleanRecentFilesFile(path)) << "the file's own form was taken for junk";

    TovBarMRUListItem item(nullptr);
    TRecentFilesOnItem list(item);
    list.LoadFromFile(path);
    EXPECT_EQ(list.Items(), entries);
    const std::string shown = item.GetItemCaption(0);
    EXPECT_EQ(shown.find('\n'), std::string::npos) << shown;
    EXPECT_NE(shown.find("\xE2\x90\x8A"), std::string::npos) << "the newline does not show: " << shown;
}

// Two copies of the program share the file: the one that closes last keeps what the other wrote meanwhile,
// below its own entries, without the entries it took out of its list itself.
TEST(RecentListsTest, TheCopyClosedLastKeepsTheOtherCopysEntries) {
    TTestFolder folder("recent-list-merge");
    const std::string path = folder.Path() + "MRUList201201.dat";
    WriteRecentFilesFile(path, {"/old.wav", "/gone.wav"});
    TovBarMRUListItem item(nullptr);
    TRecentFilesOnItem list(item);
    list.LoadFromFile(path);
    list.AddItem("/mine.wav");
    list.RemoveItem("/gone.wav"); // found missing here
    // Meanwhile the other copy opened its file and closed.
    WriteRecentFilesFile(path, {"/theirs.wav", "/old.wav", "/gone.wav"});
    list.SaveToFile(path);
    EXPECT_EQ(ReadRecentFilesFile(path), (std::vector<std::string>{"/mine.wav", "/old.wav", "/theirs.wav"}));
    // A cleared list stays cleared, whatever the file held when it was cleared.
    list.Clear();
    list.SaveToFile(path);
    EXPECT_TRUE(ReadRecentFilesFile(path).empty());
    // Five at most, this copy's first.
    for (const char* entry : {"/1", "/2", "/3", "/4"})
        list.AddItem(entry);
    WriteRecentFilesFile(path, {"/a", "/b", "/c"});
    list.SaveToFile(path);
    EXPECT_EQ(ReadRecentFilesFile(path), (std::vector<std::string>{"/4", "/3", "/2", "/1", "/a"}));
}

TEST(RecentListsTest, ThePaneKeepsExactTextsOnTheMenusEntries) {
    TovBarExtraPaneItems entries(nullptr);
    TRecentPaneOnMenu pane(entries);
    pane.Insert(0).SetText("/b.wav");
    IRecentPaneItem& a = pane.Insert(0);
    a.SetText("/a.wav");
    ASSERT_EQ(entries.Count(), 2);
    EXPECT_EQ(entries.GetItem(0)->Text(), "/a.wav");
    EXPECT_EQ(entries.GetItem(1)->Text(), "/b.wav");
    EXPECT_EQ(&pane.GetItem(0), &a) << "one wrapper per entry";
    EXPECT_EQ(pane.IndexOfText("/b.wav"), 1);
    EXPECT_EQ(pane.IndexOfText("/B.wav"), -1);
    pane.Delete(0);
    EXPECT_EQ(pane.Count(), 1);
    EXPECT_EQ(pane.GetItem(0).Text(), "/b.wav");
    EXPECT_THROW(pane.GetItem(3), Exception);
    EXPECT_THROW(pane.Insert(5), Exception);
    EXPECT_THROW(pane.Delete(-1), Exception);
    pane.Clear();
    EXPECT_EQ(entries.Count(), 0);
    pane.Clear();
}

std::vector<std::string> Texts(TRecentPaneOnMenu& Pane) {
    std::vector<std::string> texts;
    for (int i = 0; i < Pane.Count(); ++i)
        texts.push_back(Pane.GetItem(i).Text());
    return texts;
}

// Each file is one entry of the pane, however it was named; names that differ in their letter case are
// other files.
TEST(RecentListsTest, ThePaneHoldsEachFileOnceUnderItsFullPath) {
    struct Case {
        const char* Name;
        std::vector<std::string> Before; // entries as an older pane or list file may hold them
        std::string Put;
        std::vector<std::string> Expected;
    };
    const Case cases[] = {
        {"the same text", {"/a/out1.wav", "/a/out2.wav"}, "/a/out1.wav", {"/a/out1.wav", "/a/out2.wav"}},
        {"a dot folder", {"/a/out1.wav"}, "/a/./out1.wav", {"/a/out1.wav"}},
        {"a doubled delimiter", {"/a/out1.wav"}, "/a//out1.wav", {"/a/out1.wav"}},
        {"a way up and back", {"/a/out1.wav", "/b/x.wav"}, "/a/b/../out1.wav", {"/a/out1.wav", "/b/x.wav"}},
        {"older entries spelt otherwise",
         {"/a/./out1.wav", "/b/x.wav", "//a/out1.wav"},
         "/a/out1.wav",
         {"/a/out1.wav", "/b/x.wav"}},
        {"another letter case", {"/a/out1.wav"}, "/a/Out1.wav", {"/a/Out1.wav", "/a/out1.wav"}},
        {"another extension", {"/a/out1.wav"}, "/a/out1.mp3", {"/a/out1.mp3", "/a/out1.wav"}},
        {"no name", {"/a/out1.wav"}, "", {"/a/out1.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        TovBarExtraPaneItems entries(nullptr);
        TRecentPaneOnMenu pane(entries);
        for (auto it = c.Before.rbegin(); it != c.Before.rend(); ++it)
            pane.Insert(0).SetText(*it);
        PutFileOnTopOfRecentPane(pane, c.Put);
        EXPECT_EQ(Texts(pane), c.Expected);
    }

    TovBarExtraPaneItems entries(nullptr);
    TRecentPaneOnMenu pane(entries);
    for (const char* text : {"/a/out1.wav", "/a/Out1.wav", "/a/./out1.wav", "/b/out1.wav"})
        pane.Insert(pane.Count()).SetText(text);
    RemoveFileFromRecentPane(pane, "/a/b/../out1.wav");
    EXPECT_EQ(Texts(pane), (std::vector<std::string>{"/a/Out1.wav", "/b/out1.wav"}));
}

// A relative name (a file given at start) is taken from the current folder.
TEST(RecentListsTest, ARelativeNameEntersThePaneAsTheFullPathOfItsFile) {
    TTestFolder folder("recent-pane-relative");
    const std::filesystem::path was = std::filesystem::current_path();
    std::filesystem::current_path(folder.Path());
    const std::string full = std::filesystem::current_path().string() + "/out1.wav";
    TovBarExtraPaneItems entries(nullptr);
    TRecentPaneOnMenu pane(entries);
    PutFileOnTopOfRecentPane(pane, full);
    PutFileOnTopOfRecentPane(pane, "out1.wav");
    PutFileOnTopOfRecentPane(pane, "./sub/../out1.wav");
    std::filesystem::current_path(was);
    EXPECT_EQ(Texts(pane), std::vector<std::string>{full});
    EXPECT_EQ(RecentEntryPath("out1.wav"), was.string() + "/out1.wav");
}

} // namespace
