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
