/*
 * Checks the link lists behind toolbars and menus: which links are visible, how recent use,
 * accelerators and merging work, and what happens when a link or its item is deleted. The fixture
 * supplies a manager, one toolbar and that toolbar's list, while tests of menu behaviour build a
 * separate list without a bar and delete it themselves. Tests that look at item controls register
 * a control class for a button or sub-item class of their own, add links so that controls appear,
 * and unregister the class once its items are deleted.
 */
#include "BarsTestSupport.h"

#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarLabels.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/core/base/CoreServices.h"

using namespace bars_test;

namespace bars_links_test {

// An item control that records the notifications it hears.
class RecordingControl : public TovBarItemControl {
public:
    using TovBarItemControl::TovBarItemControl;
    // The three overrides record the call without passing it on to the base class.
    void CaptionChanged() override { Heard.push_back("Caption"); }
    void EnabledChanged() override { Heard.push_back("Enabled"); }
    void GlyphChanged() override { Heard.push_back("Glyph"); }
    // Shared by the recording controls, since the factory creates them out of the test's reach. An
    // entry does not say which control heard it, so two controls hearing one change give two equal
    // entries.
    static std::vector<std::string> Heard;
};
std::vector<std::string> RecordingControl::Heard;

// Registration takes this object's address, so it lives at namespace scope and outlasts the tests
// that register it.
const TovBarItemControlClass RecordingControlClass{
    "RecordingControl",
    [](TovBarItemLink* ALink) -> TovBarItemControl* { return new RecordingControl(ALink); }};

// A class of its own, so that registering a recording control for it leaves plain TovBarButton
// items as they are.
class RecordedButton : public TovBarButton {
public:
    using TovBarButton::TovBarButton;
};

class LinksTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        manager = MakeManager();
        bar = manager->AddToolbar(false, false);
        links = bar->ItemLinks();
        // The list is static and would otherwise carry entries over from an earlier test.
        RecordingControl::Heard.clear();
    }
    // The form owns the button, so a test need not delete it.
    TovBarButton* Button(const std::string& ACaption) {
        auto* button = new TovBarButton(form);
        button->SetCaption(ACaption);
        return button;
    }
    TovBarManager* manager = nullptr;
    TovBar* bar = nullptr;
    TovBarItemLinks* links = nullptr;
};

} // namespace bars_links_test
using namespace bars_links_test;

// The list is separator1, separator2, A, separator3. Of the two separators in a row the later one
// stays, and the one at the end has nothing after it to set apart, which leaves separator2 and A.
TEST_F(LinksTest, RedundantSeparatorItemsAreHidden) {
    auto* sub = new TovBarItemLinks(manager, nullptr); // a menu list that accepts any item
    TovBarItem* separator1 = new TovBarSeparator(form);
    TovBarItem* separator2 = new TovBarSeparator(form);
    TovBarItem* separator3 = new TovBarSeparator(form);
    sub->AddItem(separator1);
    sub->AddItem(separator2);
    TovBarItemLink* button = sub->AddItem(Button("A"));
    sub->AddItem(separator3);
    sub->Rebuild();
    ASSERT_EQ(sub->VisibleItemCount(), 2);
    EXPECT_EQ(sub->VisibleItems(0)->Item(), separator2);
    EXPECT_EQ(sub->VisibleItems(1), button);
    // The mode is set before Rebuild, which works out the visible links again; with customizing
    // on, the two hidden separators come back and the count goes from 2 to 4.
    manager->SetIsCustomizing(true);
    sub->Rebuild();
    EXPECT_EQ(sub->VisibleItemCount(), 4) << "customizing shows them all";
    manager->SetIsCustomizing(false);
    delete sub;
}

// A try block is used rather than EXPECT_THROW because the message is checked too. The count of 0
// afterwards shows that the refused link did not stay in the list.
TEST_F(LinksTest, ASeparatorItemIsRefusedOnAToolbarAfterTheLinkFreedItself) {
    try {
        links->AddItem(new TovBarSeparator(form));
        ADD_FAILURE() << "separator accepted";
    } catch (const EovException& E) {
        EXPECT_EQ(E.Message(), "A separator item cannot be placed on the specified toolbar");
    }
    EXPECT_EQ(links->Count(), 0);
}

// The group start set on B would vanish with it, so the next visible link, C, takes it over. A
// stands before B and is not affected.
TEST_F(LinksTest, BeginGroupPassesFromAHiddenLink) {
    TovBarItemLink* a = links->AddItem(Button("A"));
    TovBarItemLink* hidden = links->AddItem(Button("B"));
    TovBarItemLink* c = links->AddItem(Button("C"));
    hidden->SetBeginGroup(true);
    hidden->SetVisible(false);
    EXPECT_FALSE(a->BeginsGroupInEffect());
    EXPECT_TRUE(c->BeginsGroupInEffect());
}

TEST_F(LinksTest, RecentItemCountFollowsUseCounts) {
    TovBarItemLink* a = links->AddItem(Button("A"));
    TovBarItemLink* b = links->AddItem(Button("B"));
    TovBarItemLink* c = links->AddItem(Button("C"));
    a->UseCount = 10;
    b->UseCount = 0;
    c->UseCount = 0;
    // The uses are 10, 0 and 0 and the share is 50 percent. With a first in the recent order, one
    // entry already covers the share, so the count is 1.
    manager->SetMostRecentItemsPercents(50);
    links->MoveInRecent(a, 0);
    links->MoveInRecent(b, 1);
    links->MoveInRecent(c, 2);
    EXPECT_EQ(links->CalcRecentItemCount(), 1);
    links->SetRecentItemCount(1);
    ASSERT_EQ(links->VisibleItemCount(), 1);
    EXPECT_EQ(links->VisibleItems(0), a);
    // The recent order is now b, a, c. The unused b adds nothing to the share, so the count must
    // reach as far as a and becomes 2.
    links->MoveInRecent(b, 0);
    EXPECT_EQ(links->CalcRecentItemCount(), 2);
    links->SetRecentItemCount(2);
    ASSERT_EQ(links->VisibleItemCount(), 2);
    EXPECT_EQ(links->VisibleItems(0), a) << "shown in collection order";
    EXPECT_EQ(links->VisibleItems(1), b);
    // At 100 percent the result is -1 rather than a number of links, so callers must not take it
    // for a count. Setting the count to 0 is different: it hides the whole list.
    manager->SetMostRecentItemsPercents(100);
    EXPECT_EQ(links->CalcRecentItemCount(), -1);
    links->SetRecentItemCount(0);
    EXPECT_EQ(links->VisibleItemCount(), 0);
}

TEST_F(LinksTest, AcceleratorsAndShortcuts) {
    TovBarItemLink* save = links->AddItem(Button("&Save"));
    links->AddItem(Button("Fish && &Chips"));
    links->AddItem(Button("R&&D"));
    for (int i = 0; i < links->Count(); ++i)
        links->Items(i)->SetUserPaintStyle(psCaption);
    // This list gets links of its own to the same items, so the results below are compared by item
    // and not by link.
    auto* sub = new TovBarItemLinks(manager, nullptr);
    for (int i = 0; i < links->Count(); ++i)
        sub->AddItem(links->Items(i)->Item());
    EXPECT_EQ(sub->FindItemWithAccel('S', {}, nullptr)->Item(), save->Item());
    // The doubled ampersand is passed over as a pair and the single one after it marks C.
    EXPECT_EQ(sub->FindItemWithAccel('C', {}, nullptr)->Item()->Caption(), "Fish && &Chips");
    EXPECT_EQ(sub->FindItemWithAccel('D', {}, nullptr), nullptr) << "a doubled ampersand is no accelerator";
    EXPECT_EQ(sub->FindItemWithAccel('S', {ssCtrl}, nullptr), nullptr) << "not while Ctrl is held";
    int clicks = 0;
    auto* shortcut = Button("Cut");
    shortcut->SetShortCut(0x4058);
    shortcut->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }, this));
    sub->AddItem(shortcut);
    // IsShortCut does more than ask: a match also runs the item's click handler. The matching call
    // brings clicks to 1, and the call with 0 finds nothing and leaves it there.
    EXPECT_TRUE(sub->IsShortCut(0x4058));
    EXPECT_FALSE(sub->IsShortCut(0));
    EXPECT_EQ(clicks, 1);
    delete sub;
}

TEST_F(LinksTest, UserDefinedValuesAndControlNotifications) {
    // Registered before the links are added, so that their controls are made by the recording
    // factory.
    ovBarRegisterItem<RecordedButton>(&RecordingControlClass, false);
    auto* button = new RecordedButton(form);
    button->SetCaption("A");
    TovBarItemLink* plain = links->AddItem(button);
    TovBarItemLink* own = links->AddItem(button);
    ASSERT_NE(plain->Control(), nullptr);
    own->SetUserCaption("Mine");
    // Setting a user caption notifies the link's own control, as the check on "Again" shows, so
    // that entry is dropped before the item's caption changes.
    RecordingControl::Heard.clear();
    button->SetCaption("B");
    EXPECT_EQ(RecordingControl::Heard, std::vector<std::string>{"Caption"})
        << "the user caption's control is skipped";
    RecordingControl::Heard.clear();
    own->SetUserCaption("Again");
    EXPECT_EQ(RecordingControl::Heard, std::vector<std::string>{"Caption"});
    // Emptying the set of user-defined values also clears the stored caption, and the link shows
    // the item's caption "B" again.
    own->SetUserDefine({});
    EXPECT_EQ(own->UserCaption(), "");
    EXPECT_EQ(own->EffectiveCaption(), "B");
    RecordingControl::Heard.clear();
    button->SetEnabled(false);
    EXPECT_EQ(RecordingControl::Heard, (std::vector<std::string>{"Enabled", "Enabled"}))
        << "SetEnabled reaches every link's control";
    // Both links belong to this one button and leave the list with it. The class is unregistered
    // after that, when no button of it is left.
    delete button;
    EXPECT_EQ(links->Count(), 0) << "an item's links go with it";
    ovBarUnregisterItem(TuiClassRef::Of<RecordedButton>());
}

TEST_F(LinksTest, MovingOutOfRangeChangesNothing) {
    TovBarItemLink* a = links->AddItem(Button("A"));
    links->AddItem(Button("B"));
    // With two links the valid positions are 0 and 1. Moving a link onto itself or to position 5
    // must leave the order alone; the move to 1 then shows that a valid target does work.
    links->Move(0, 0);
    links->Move(0, 5);
    EXPECT_EQ(links->Items(0), a);
    links->Move(0, 1);
    EXPECT_EQ(links->Items(1), a);
}

// The bar holds First, File and Last (order 5); the child brings Middle (order 3), Skipped and its
// own File. Middle goes in before Last, Skipped stays out because of mkNone, and the child's File
// adds its entry to the existing File menu. The result is First, File, Middle, Last, so the count
// is 4 and not 6.
TEST_F(LinksTest, MergingAddsByOrderMergesByCaptionAndUnmergesAgain) {
    auto* first = Button("First");
    auto* last = Button("Last");
    last->SetMergeOrder(5);
    auto* fileMenu = new TovBarSubItem(form);
    fileMenu->SetCaption("&File");
    fileMenu->MergeKind = mkMergeByCaption;
    fileMenu->ItemLinks()->AddItem(Button("Open"));
    links->AddItem(first);
    links->AddItem(fileMenu);
    links->AddItem(last);

    TovBar* child = manager->AddToolbar(false, false);
    auto* middle = Button("Middle");
    middle->SetMergeOrder(3);
    auto* skipped = Button("Skipped");
    skipped->MergeKind = mkNone;
    auto* childFile = new TovBarSubItem(form);
    childFile->SetCaption("&File");
    childFile->MergeKind = mkMergeByCaption;
    childFile->ItemLinks()->AddItem(Button("Import"));
    child->ItemLinks()->AddItem(middle);
    child->ItemLinks()->AddItem(skipped);
    child->ItemLinks()->AddItem(childFile);

    // Set for the length of the merge and cleared straight after it. The added link carries the
    // child toolbar in MergedWith, and Unmerge is given that same toolbar.
    TovBarItemLinks::MergingToolbar = child;
    links->Merge(child->ItemLinks());
    TovBarItemLinks::MergingToolbar = nullptr;
    ASSERT_EQ(links->Count(), 4);
    EXPECT_EQ(links->Items(2)->Item(), middle) << "after the greatest MergeOrder not above its own";
    EXPECT_EQ(links->Items(2)->MergedWith, child);
    ASSERT_EQ(fileMenu->ItemLinks()->Count(), 2);
    EXPECT_EQ(fileMenu->ItemLinks()->Items(1)->Item()->Caption(), "Import");

    // Unmerging reaches into submenus as well: Middle leaves the bar and Import leaves the File
    // menu.
    links->Unmerge(child);
    EXPECT_EQ(links->Count(), 3);
    EXPECT_EQ(fileMenu->ItemLinks()->Count(), 1);
}

TEST_F(LinksTest, AddingAnItemByClassPutsItInTheDefaultCategory) {
    // The new category takes index 0 and pushes Default to 1, so the check below would catch code
    // that simply used the first category.
    manager->Categories()->Insert(0, "First");
    TovBarItemLink* link = links->AddItemByClass(TuiClassRef::Of<TovBarButton>());
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->Item()->Category(), 1) << "the category named Default";
    EXPECT_EQ(link->Item()->Owner(), form);
    const int items = manager->ItemCount();
    // The item has to be created before the toolbar can refuse it, so the item count is compared
    // to see that none is left behind.
    EXPECT_THROW(links->AddItemByClass(TuiClassRef::Of<TovBarSeparator>()), EovException);
    EXPECT_EQ(manager->ItemCount(), items) << "a refused item is freed again";
    EXPECT_EQ(links->GetMenuItemSize(), misNormal);
    EXPECT_TRUE(links->ShowsShortCuts());
}

namespace bars_links_test {

// Reports itself active at all times, so a link with this control passes for the entry whose
// submenu is open, without a menu being shown.
class ActiveControl : public TovBarItemControl {
public:
    using TovBarItemControl::TovBarItemControl;
    bool IsActive() const override { return true; }
};
const TovBarItemControlClass ActiveControlClass{
    "ActiveControl", [](TovBarItemLink* ALink) -> TovBarItemControl* { return new ActiveControl(ALink); }};

class OpenedSubItem : public TovBarSubItem {
public:
    using TovBarSubItem::TovBarSubItem;
};

} // namespace bars_links_test
using namespace bars_links_test;

// The use of Open is marked on its own link in the submenu, and the count of the toolbar link that
// leads there must rise with it.
TEST_F(LinksTest, AUseInASubMenuCountsForTheEntryThatOpenedIt) {
    ovBarRegisterItem<OpenedSubItem>(&ActiveControlClass, false);
    auto* file = new OpenedSubItem(form);
    TovBarItemLink* opener = links->AddItem(file);
    ASSERT_NE(opener->Control(), nullptr);
    TovBarItemLink* open = file->ItemLinks()->AddItem(Button("Open"));
    // The starting counts are read rather than taken as 0, so the checks rest on the difference
    // alone.
    const int openerUses = opener->UseCount, openUses = open->UseCount;
    open->MarkAsRecentlyUsed(true);
    EXPECT_EQ(open->UseCount, openUses + 1);
    EXPECT_EQ(opener->UseCount, openerUses + 1);
    open->MarkAsRecentlyUsed(false);
    EXPECT_EQ(opener->UseCount, openerUses + 1) << "a use that is not counted moves it only";
    // From here on a counted use changes nothing: Open keeps the one use it gained above.
    manager->SetStyle(bmsStandard);
    open->MarkAsRecentlyUsed(true);
    EXPECT_EQ(open->UseCount, openUses + 1) << "the standard style keeps no usage";
    delete file;
    ovBarUnregisterItem(TuiClassRef::Of<OpenedSubItem>());
}

TEST_F(LinksTest, TheSelectedControlIsDroppedWithItsLink) {
    ovBarRegisterItem<RecordedButton>(&RecordingControlClass, false);
    auto* button = new RecordedButton(form);
    TovBarItemLink* link = links->AddItem(button);
    ASSERT_NE(link->Control(), nullptr);
    manager->SetIsCustomizing(true);
    manager->SetSelectedItem(link->Control());
    // Drops the calls made while selecting, so that the next check sees just what clearing the
    // selection does.
    TakeCalls();
    manager->SetSelectedItem(nullptr);
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"Custom 1.ClearSelection"});
    // Selected again so that the link is deleted while its control is the selected one; the
    // manager must not keep a pointer to that control.
    manager->SetSelectedItem(link->Control());
    delete link;
    EXPECT_EQ(manager->SelectedItem(), nullptr);
    manager->SetIsCustomizing(false);
    delete button;
    ovBarUnregisterItem(TuiClassRef::Of<RecordedButton>());
}

TEST_F(LinksTest, AToolbarFindsAcceleratorsAmongItsFittingLinksOnly) {
    ovBarRegisterItem<RecordedButton>(&RecordingControlClass, false);
    const char* captions[] = {"&File", "&Edit", "&Hidden"};
    for (int i = 0; i < 3; ++i) {
        auto* button = new RecordedButton(form);
        button->SetCaption(captions[i]);
        TovBarItemLink* link = links->AddItem(button);
        // A toolbar button answers to its accelerator only while its caption is shown, as the
        // switch to psStandard further down proves.
        link->SetUserPaintStyle(psCaption);
        // The third lies beyond the window's client area (1000 x 30).
        link->SetItemRect(RECT{i * 400, 0, i * 400 + 300, 20});
    }
    // The rectangles run from 0 to 300, 400 to 700 and 800 to 1100. The last one passes the right
    // edge at 1000, so two links fit and H is not found.
    EXPECT_EQ(links->GetFittingItemCount(), 2);
    ASSERT_NE(links->FindItemWithAccel('E', {}, nullptr), nullptr);
    EXPECT_EQ(links->FindItemWithAccel('E', {}, nullptr)->Item()->Caption(), "&Edit");
    EXPECT_EQ(links->FindItemWithAccel('H', {}, nullptr), nullptr) << "not fitting";
    EXPECT_EQ(links->FindItemWithAccel('F', {ssAlt}, nullptr)->Item()->Caption(), "&File")
        << "Alt is ignored";
    links->Items(0)->SetUserPaintStyle(psStandard);
    EXPECT_EQ(links->FindItemWithAccel('F', {}, nullptr), nullptr) << "a toolbar button without its caption";
    EXPECT_EQ(links->GetFirstSelectableLink(), links->Items(0));
    EXPECT_EQ(links->GetNextSelectableLink(links->Items(1), false), links->Items(0)) << "cycling";
    // Deleting an item takes its link out of the list, so the loop deletes the first one until
    // none is left; a rising index would skip items.
    while (links->Count() > 0)
        delete links->Items(0)->Item();
    ovBarUnregisterItem(TuiClassRef::Of<RecordedButton>());
}

TEST_F(LinksTest, CustomizationActionsAndTheirCopies) {
    auto* button = Button("&Play");
    auto* large = new TovBarLargeButton(form);
    auto* separator = new TovBarSeparator(form);
    const TovBarCustomizationActions runTime{bcaReset, bcaDeleteLink, bcaCaption, bcaBeginGroup};
    EXPECT_TRUE(button->GetSupportedActions().Contains(bcaPaintStyle));
    // Taking the supported actions away from the run-time set leaves nothing, so the button
    // supports the whole set.
    EXPECT_TRUE((runTime - button->GetSupportedActions()).empty());
    EXPECT_FALSE(large->GetSupportedActions().Contains(bcaPaintStyle));
    EXPECT_FALSE(separator->GetSupportedActions().Contains(bcaMostRecentlyUsed));
    TovBarItemLink* target = links->AddItem(button);
    TovBarItemLink* model = links->AddItem(Button("Model"));
    model->SetBeginGroup(true);
    model->SetUserPaintStyle(psCaptionGlyph);
    // The action copies the value from the model link to the target.
    target->ExecuteCustomizationAction(bcaBeginGroup, model);
    EXPECT_TRUE(target->BeginGroup());
    target->ExecuteCustomizationAction(bcaPaintStyle, model);
    EXPECT_EQ(target->EffectivePaintStyle(), psCaptionGlyph);
    // Unlike the paint style, the caption goes to the item itself, so other links to this button
    // would show it too.
    target->ExecuteCustomizationAction(bcaCaption, model);
    EXPECT_EQ(button->Caption(), "Model");
    // Reset needs no model. It empties the user-defined values, and the paint style falls back
    // from psCaptionGlyph to psStandard.
    target->ExecuteCustomizationAction(bcaReset, nullptr);
    EXPECT_TRUE(target->UserDefine().empty());
    EXPECT_EQ(target->EffectivePaintStyle(), psStandard);
}

// A copy standing for a link elsewhere (the drop-down of a toolbar's hidden items) outlives the link it
// stands for when that link is deleted from the toolbar while the drop-down is open: it then stands for
// itself, and a use marked through it reaches no freed link.
TEST_F(LinksTest, ACopyWhoseSourceLinkWasDeletedStandsForItself) {
    TovBarButton* button = Button("Open");
    TovBarItemLink* source = links->AddItem(button);
    auto* dropDown = new TovBarItemLinks(manager, nullptr);
    // The copy is a link to the same button in another list, so deleting the source link leaves
    // both the button and the copy alive.
    TovBarItemLink* copy = dropDown->AddItem(button);
    copy->Assign(source);
    copy->SourceLink = source;
    ASSERT_EQ(copy->GetSourceItemLink(), source);
    delete source;
    EXPECT_EQ(copy->SourceLink, nullptr);
    EXPECT_EQ(copy->GetSourceItemLink(), copy);
    copy->GetSourceItemLink()->MarkAsRecentlyUsed(true); // on the copy itself, no freed link
    delete dropDown;
}
