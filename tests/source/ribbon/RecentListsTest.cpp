// The main window's recent lists as its bars keep them: the recent-files list item (five entries, newest
// first, letter case counting), its file, and the application menu's recent-documents pane.
#include "source/mainform/RecentLists.h"

#include "platform/rtl/Exception.h"
#include "source/RecentFilesFile.h"
#include "tests/source/TestFolder.h"
#include "ui/bars/extitems/BarMRUListItem.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"

#include <gtest/gtest.h>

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

} // namespace
