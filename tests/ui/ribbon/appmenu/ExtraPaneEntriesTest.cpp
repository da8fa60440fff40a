// The recent documents of the application menu's pane: which are listed for the rows there are, how an
// entry reads (number, display text, hint), what a click on its text or its pin does.
#include "AppMenuTestSupport.h"

#include "platform/rtl/StringList.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/appmenu/ApplicationMenu.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"
#include "ui/ribbon/appmenu/ExtraPaneControls.h"
#include "ui/ribbon/appmenu/ExtraPaneEntryNames.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"
#include "ui/ribbon/appmenu/ExtraPaneListItem.h"

namespace appmenu_test {
namespace {

// Pinned documents take their rows first and the newest unpinned ones fill what is left. The
// result keeps the documents' order, and it is longer than Rows when more are pinned than fit.
TEST(ExtraPaneShownEntries, OldestUnpinnedGoFirstAndPinnedOnesAlwaysStay) {
    struct TCase {
        const char* Name;
        std::vector<bool> Pinned;
        int Rows;
        std::vector<int> Shown;
    };
    // In the first case the pinned 1 and 4 use two of the three rows, and the one left goes to 0,
    // the newest unpinned, which gives 0, 1, 4.
    const TCase cases[] = {
        {"five, three rows, the 2nd and 5th pinned", {false, true, false, false, true}, 3, {0, 1, 4}},
        {"four pinned in three rows", {true, true, true, true}, 3, {0, 1, 2, 3}},
        {"no rows", {false, true, false}, 0, {}},
        {"room for all", {false, false}, 5, {0, 1}},
        {"the oldest unpinned go", {false, false, false, false}, 2, {0, 1}},
        {"a pinned oldest stays, the next oldest go", {false, false, false, true}, 2, {0, 3}},
        {"pinned ones beyond the rows push every unpinned out", {false, true, true}, 1, {1, 2}},
        {"nothing to show", {}, 4, {}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(TovBarExtraPaneListItem::ChooseShownEntries(c.Pinned, c.Rows), c.Shown) << c.Name;
}

// Documents that would read alike in the pane are told apart by what differs: their extensions, else the
// fewest folders nearest their names; a name no other has stays bare.
TEST(ExtraPaneEntryNames, FilesOfOneNameAreToldApart) {
    struct TCase {
        const char* Name;
        std::vector<std::string> Paths;
        std::vector<std::string> Names;
    };
    // An extension is enough only when no other file of that name shares it. In the case with a
    // second folder, sf1.mp3 is the one mp3 and keeps its extension, while the two wav files need
    // their folders. Where the nearest folders are alike the path grows from the right: mix and
    // take/mix do not separate the first two files, a/take/mix does. The dot that starts .profile
    // does not begin an extension.
    const TCase cases[] = {
        {"four of one name in four folders",
         {"/music/Strings/sf1.wav", "/music/Winds/sf1.wav", "/home/ann/sf1.wav", "/tmp/sf1.wav"},
         {"sf1 (Strings)", "sf1 (Winds)", "sf1 (ann)", "sf1 (tmp)"}},
        {"the nearest folders alike: as many as tell them apart",
         {"/a/take/mix/sf1.wav", "/b/take/mix/sf1.wav", "/c/other.wav"},
         {"sf1 (a/take/mix)", "sf1 (b/take/mix)", "other"}},
        {"one name, two kinds", {"/music/sf1.wav", "/music/sf1.mp3"}, {"sf1.wav", "sf1.mp3"}},
        {"two kinds and a second folder",
         {"/music/sf1.wav", "/music/sf1.mp3", "/old/sf1.wav"},
         {"sf1 (music)", "sf1.mp3", "sf1 (old)"}},
        {"a file at the root", {"/sf1.wav", "/music/sf1.wav"}, {"sf1 (/)", "sf1 (music)"}},
        {"letter case differs", {"/music/Take.wav", "/music/take.wav"}, {"Take", "take"}},
        {"all different", {"/music/a.wav", "/music/b.wav", "/home/user/.profile"}, {"a", "b", ".profile"}},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ovDistinctEntryNames(c.Paths), c.Names) << c.Name;
}

TEST(ExtraPaneItems, IndexOfTextComparesWithLetterCase) {
    TovBarExtraPaneItems items(nullptr);
    items.Add()->SetText("/music/Take.wav");
    items.Add()->SetText("/music/take.wav");
    // Inserting at the front moves the other two down by one, so Take.wav is now at 1 and take.wav
    // at 2.
    items.Insert(0)->SetText("/music/new.wav");
    EXPECT_EQ(items.IndexOfText("/music/take.wav"), 2);
    EXPECT_EQ(items.IndexOfText("/music/Take.wav"), 1);
    EXPECT_EQ(items.IndexOfText("/music/TAKE.wav"), -1);
    EXPECT_EQ(items.GetItem(0)->Text(), "/music/new.wav");
    // Assign has to carry over every property set on the item here, not just its path; the values
    // are arbitrary but differ from those of a new item.
    TovBarExtraPaneItems copy(nullptr);
    items.GetItem(1)->SetPin(true);
    items.GetItem(1)->SetDisplayText("Take");
    items.GetItem(1)->SetImageIndex(3);
    items.GetItem(1)->Data = 42;
    copy.Assign(&items);
    ASSERT_EQ(copy.Count(), 3);
    EXPECT_TRUE(copy.GetItem(1)->Pin());
    EXPECT_EQ(copy.GetItem(1)->DisplayText(), "Take");
    EXPECT_EQ(copy.GetItem(1)->ImageIndex(), 3);
    EXPECT_EQ(copy.GetItem(1)->Data, 42u);
}

// The five commands give the column its height, and that decides how many rows the pane has for
// documents. Tests add their own documents, and a test that needs more rows adds commands.
class ExtraPaneEntriesTest : public AppMenuTest {
protected:
    void SetUp() override {
        AppMenuTest::SetUp();
        MakeMenu();
        for (const char* caption : {"&New", "&Open...", "&Save", "Save &As...", "&Close"})
            menu->ItemLinks()->AddItem(Command(caption));
    }
};

TEST_F(ExtraPaneEntriesTest, AnEntryShowsItsNumberAndDisplayTextAndHintsItsFullPath) {
    struct TCase {
        const char* Path;
        const char* DisplayText;
        const char* FromHook;
        const char* Caption;
    };
    // The hook's text comes first, then the display text, then the file name without its last
    // extension. An empty text from the hook drops the display text too, so z.wav reads "z" and
    // not "Given". An ampersand in a name is doubled so that it is drawn and does not mark a
    // shortcut key. After nine the numbering goes on with letters.
    const TCase cases[] = {
        {"/music/Interview take 3.wav", "", nullptr, "&1 Interview take 3"},
        {"/music/Drums & bass.mp3", "", nullptr, "&2 Drums && bass"},
        {"/music/session.tar.ogg", "", nullptr, "&3 session.tar"},
        {"/home/user/.profile", "", nullptr, "&4 .profile"},
        {"/music/x.wav", "Shown instead", nullptr, "&5 Shown instead"},
        {"/music/y.wav", "Given", "From the hook", "&6 From the hook"},
        {"/music/z.wav", "Given", "", "&7 z"},
        {"/music/no extension", "", nullptr, "&8 no extension"},
        {"/music/nine.wav", "", nullptr, "&9 nine"},
        {"/music/ten.wav", "", nullptr, "&A ten"},
    };
    // A taller column: room for every entry.
    for (const char* caption : {"&Record", "&Import...", "&Export...", "&Print"})
        menu->ItemLinks()->AddItem(Command(caption));
    for (const TCase& c : cases) {
        TovBarExtraPaneItem* item = menu->ExtraPaneItems()->Add();
        item->SetText(c.Path);
        item->SetDisplayText(c.DisplayText);
    }
    std::vector<int> hookIndexes;
    menu->ExtraPane()->OnGetItemDisplayText = TovBarExtraPaneGetDisplayTextEvent(
        [&](TObject* ASender, int AIndex, std::string& AText) {
            EXPECT_EQ(ASender, menu);
            hookIndexes.push_back(AIndex);
            // A null FromHook leaves AText as it came in, which stands for a hook that does not
            // interfere. AIndex can index the cases because the documents were added in the same
            // order.
            if (cases[AIndex].FromHook != nullptr) AText = cases[AIndex].FromHook;
        },
        this);
    // Filled while the menu is open and checked after it has closed, when the entries' controls
    // can no longer be asked.
    std::vector<std::string> captions, hints;
    OpenAt(150, 150, [&] {
        for (TovBarItemControl* entry : Pane()->EntryControls()) {
            captions.push_back(entry->Item()->Caption());
            hints.push_back(entry->Item()->GetHint());
        }
        Key(VK_ESCAPE);
    });
    // Stops the test on a wrong count, since the loop below uses the same index for the captions
    // and the cases.
    ASSERT_EQ(captions.size(), std::size(cases)) << "the pane has room for all";
    for (std::size_t i = 0; i < captions.size(); ++i) {
        EXPECT_EQ(captions[i], cases[i].Caption);
        EXPECT_EQ(hints[i], cases[i].Path) << "the hint is the full path";
    }
    EXPECT_EQ(hookIndexes.size(), std::size(cases))
        << "the hook is asked once per entry, by collection index";
    EXPECT_EQ(hookIndexes.front(), 0);
    EXPECT_EQ(hookIndexes.back(), static_cast<int>(std::size(cases)) - 1);
}

TEST_F(ExtraPaneEntriesTest, TheRowsThatFitDecideWhichDocumentsAreListed) {
    // More documents than rows; the two oldest are pinned.
    std::vector<bool> pinned;
    for (int i = 0; i < 30; ++i) {
        TovBarExtraPaneItem* item = menu->ExtraPaneItems()->Add();
        item->SetText("/music/take " + std::to_string(i) + ".wav");
        // Documents 28 and 29, the oldest, are the pinned ones, so they must push out newer
        // documents to be listed.
        item->SetPin(i >= 28);
        pinned.push_back(i >= 28);
    }
    int rows = 0;
    std::vector<std::string> captions;
    OpenAt(150, 150, [&] {
        rows = Pane()->GetVisibleItemCount();
        captions = EntryCaptions();
        Key(VK_ESCAPE);
    });
    // The row count comes from the real layout, so it is only bounded here. More than two rows
    // leaves space for both pinned documents and at least one unpinned; fewer than 30 means that
    // some are left out.
    ASSERT_GT(rows, 2);
    ASSERT_LT(rows, 30);
    const std::vector<int> shown = TovBarExtraPaneListItem::ChooseShownEntries(pinned, rows);
    ASSERT_EQ(captions.size(), shown.size());
    ASSERT_EQ(static_cast<int>(captions.size()), rows) << "the list fills the rows exactly";
    // The number follows the row, but the name follows the document. With ten rows, the first
    // eight would list take 0 to take 7, followed by "&9 take 28" and "&A take 29".
    for (std::size_t i = 0; i < captions.size(); ++i)
        EXPECT_EQ(captions[i],
                  "&" + std::string(1, "123456789ABCDEFGHIJK"[i]) + " take " + std::to_string(shown[i]));
    EXPECT_EQ(captions.back(), "&" + std::string(1, "123456789ABCDEFGHIJK"[rows - 1]) + " take 29");
}

TEST_F(ExtraPaneEntriesTest, AClickOnAnEntryReportsItsDocumentsIndexAndClosesTheMenu) {
    for (int i = 0; i < 30; ++i)
        menu->ExtraPaneItems()->Add()->SetText("/music/take " + std::to_string(i) + ".wav");
    // The oldest is pinned: it is listed last although twenty-odd newer documents were left out.
    menu->ExtraPaneItems()->GetItem(29)->SetPin(true);
    OpenAt(150, 150, [&] {
        // The last row holds document 29, so its row and its collection index differ, and a report
        // of the row would be noticed.
        TovBarItemControl* last = Entry(static_cast<int>(Pane()->EntryControls().size()) - 1);
        const TRect r = ScreenRectOf(last);
        // A point 20 pixels from the left edge lies on the entry's text, away from the pin at the
        // right. The click closes the menu, so the script needs no Escape.
        ClickAt(r.left + 20, (r.top + r.bottom) / 2);
    });
    EXPECT_EQ(clickedDocuments, std::vector<int>{29});
    ASSERT_EQ(closeReasons.size(), 1u);
    // Just rules out Escape; the exact reason for a click is left open.
    EXPECT_NE(closeReasons[0], bcrEscape);
    EXPECT_FALSE(menu->PopupVisible());
}

TEST_F(ExtraPaneEntriesTest, AClickOnThePinTogglesItAndLeavesTheMenuOpen) {
    AddDocuments({"/music/a.wav", "/music/b.wav"});
    bool openAfterPin = false;
    // The start values are the opposite of what is expected below, so the test fails if the script
    // never gets to set them.
    bool pinnedAfterFirst = false, pinnedAfterSecond = true;
    OpenAt(150, 150, [&] {
        // Taken once and used for all three clicks: toggling the pin leaves the menu open, and
        // with two documents that both fit the entry keeps its row.
        const TRect r = ScreenRectOf(Entry(1));
        // Five pixels in from the right edge is on the pin part.
        ClickAt(r.right - 5, (r.top + r.bottom) / 2);
        // Lets pending messages run before the state is read, so that it shows the outcome of the
        // click.
        olva::win::PumpMessages();
        openAfterPin = menu->PopupVisible();
        pinnedAfterFirst = menu->ExtraPaneItems()->GetItem(1)->Pin();
        ClickAt(r.right - 5, (r.top + r.bottom) / 2);
        olva::win::PumpMessages();
        pinnedAfterSecond = menu->ExtraPaneItems()->GetItem(1)->Pin();
        // Ends the menu's loop through the text part. It is also the one click that may report a
        // document, hence the single 1 expected below.
        ClickAt(r.left + 20, (r.top + r.bottom) / 2);
    });
    EXPECT_TRUE(openAfterPin);
    EXPECT_TRUE(pinnedAfterFirst);
    EXPECT_FALSE(pinnedAfterSecond);
    EXPECT_EQ(clickedDocuments, std::vector<int>{1}) << "only the click on the text ran the entry";
}

TEST_F(ExtraPaneEntriesTest, AnEmptyHeaderStillTakesTheHeadersHeight) {
    AddDocuments({"/music/a.wav"});
    int withHeader = 0, withoutHeader = 0, firstEntryTop = 0, headerBottom = 0;
    OpenAt(150, 150, [&] {
        withHeader = uiHeightOfRect(Pane()->HeaderRect());
        Key(VK_ESCAPE);
    });
    // Changed between two openings, so the second one lays out the pane with an empty header.
    menu->ExtraPane()->SetHeader("");
    OpenAt(150, 150, [&] {
        withoutHeader = uiHeightOfRect(Pane()->HeaderRect());
        headerBottom = Pane()->HeaderRect().bottom;
        firstEntryTop = Entry(0)->GetBoundsRect().top;
        Key(VK_ESCAPE);
    });
    // A header without height would make the comparison below hold for nothing, so a real height
    // is required first.
    EXPECT_GT(withHeader, 8);
    EXPECT_EQ(withoutHeader, withHeader);
    EXPECT_EQ(firstEntryTop, headerBottom);
}

TEST_F(ExtraPaneEntriesTest, WithoutPinsEveryDocumentGetsAnEntryWithoutAPinPart) {
    menu->ExtraPane()->SetAllowPinItems(false);
    AddDocuments({"/music/a.wav", "/music/b.wav", "/music/c.wav"});
    // The pin is stored on the document even though pinning is switched off; it must not change
    // which entries are listed.
    menu->ExtraPaneItems()->GetItem(2)->SetPin(true);
    std::vector<std::string> captions;
    std::size_t parts = 0;
    OpenAt(150, 150, [&] {
        captions = EntryCaptions();
        parts = Entry(0)->Parts().size();
        Key(VK_ESCAPE);
    });
    EXPECT_EQ(captions, (std::vector<std::string>{"&1 a", "&2 b", "&3 c"}));
    // The one part left is the text; with pins allowed an entry has a pin part as well.
    EXPECT_EQ(parts, 1u);
}

TEST_F(ExtraPaneEntriesTest, ADocumentDeletedWhileTheMenuIsOpenIsNotReportedWhenItsEntryIsClicked) {
    AddDocuments({"/music/a.wav", "/music/b.wav"});
    OpenAt(150, 150, [&] {
        // The entries were built when the menu opened, so the second one is still there to be
        // clicked after its document has gone. The click closes the menu as usual but reports no
        // index.
        menu->ExtraPaneItems()->Delete(1);
        const TRect r = ScreenRectOf(Entry(1));
        ClickAt(r.left + 20, (r.top + r.bottom) / 2);
    });
    EXPECT_TRUE(clickedDocuments.empty());
    EXPECT_FALSE(menu->PopupVisible());
}

} // namespace
} // namespace appmenu_test

namespace appmenu_test {
namespace {

TEST_F(ExtraPaneEntriesTest, OpeningAgainLeavesTheListAloneUnlessTheDocumentsChanged) {
    // The list's change makes the bar manager lay out and repaint all its bars: it happens only when the
    // documents differ from the list's strings, and the entries follow the documents either way.
    for (const char* path : {"/music/one.wav", "/music/two.wav"})
        menu->ExtraPaneItems()->Add()->SetText(path);
    // The cast gives access to OnChanging, which the test uses to notice that an opening rewrites
    // the list.
    auto* strings = dynamic_cast<TStringList*>(menu->ExtraPane()->ListItem()->Items());
    ASSERT_NE(strings, nullptr);
    int changes = 0;
    strings->OnChanging = TNotifyEvent([&](TObject*) { ++changes; }, this);
    // Opens the menu once and returns the captions read from it. The local vector can be captured
    // by reference because OpenAt does not return before the script has run.
    auto entries = [&] {
        std::vector<std::string> captions;
        OpenAt(150, 150, [&] {
            for (TovBarItemControl* entry : Pane()->EntryControls())
                captions.push_back(entry->Item()->Caption());
            Key(VK_ESCAPE);
        });
        return captions;
    };
    // The steps build on each other, so their order matters. After the insertion the documents are
    // new, first, Second; moving the third to the front gives Second, new, first; deleting index 1
    // then removes new. A display text alone leaves the list untouched, yet the caption still
    // follows it.
    const struct {
        const char* Name;
        std::function<void()> Change;
        bool ListChanges;
        std::vector<std::string> Entries;
    } steps[] = {
        {"the first opening fills the list", [] {}, true, {"&1 one", "&2 two"}},
        {"nothing changed", [] {}, false, {"&1 one", "&2 two"}},
        {"a display text changed",
         [&] { menu->ExtraPaneItems()->GetItem(1)->SetDisplayText("Second"); },
         false,
         {"&1 one", "&2 Second"}},
        {"a path changed",
         [&] { menu->ExtraPaneItems()->GetItem(0)->SetText("/music/first.wav"); },
         true,
         {"&1 first", "&2 Second"}},
        {"a document added",
         [&] { menu->ExtraPaneItems()->Insert(0)->SetText("/music/new.wav"); },
         true,
         {"&1 new", "&2 first", "&3 Second"}},
        {"the documents reordered",
         [&] { menu->ExtraPaneItems()->GetItem(2)->SetIndex(0); },
         true,
         {"&1 Second", "&2 new", "&3 first"}},
        {"a document deleted", [&] { menu->ExtraPaneItems()->Delete(1); }, true, {"&1 Second", "&2 first"}},
        {"nothing changed again", [] {}, false, {"&1 Second", "&2 first"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.Name);
        step.Change();
        // Reset after the step's own change, so that only what the opening does to the list is
        // counted.
        changes = 0;
        EXPECT_EQ(entries(), step.Entries);
        // Whether the list changed is what matters, not how many notifications one refill sends.
        EXPECT_EQ(changes > 0, step.ListChanges);
    }
    // The handler refers to the local counter, while the list lives on with the menu until
    // TearDown, so it is detached before the counter goes out of scope.
    strings->OnChanging = nullptr;
}

} // namespace
} // namespace appmenu_test
