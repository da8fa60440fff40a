// The customizing popup in the designing state: editors' "Add" entries and where their items land,
// "Group"/"Ungroup" on selected links, every view-level entry, a multiple selection changing together,
// deleting the designer's selection (an item with several links asked about first), which clicks select
// (WantsDefaultSelection), and the registries of design helpers and editors.
#include "tests/ui/bars/controls/BarWindowTestSupport.h"
#include "tests/ui/bars/menus/MenusTestSupport.h"

#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "tests/ui/bars/BarDesignerDouble.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarComponents.h"
#include "ui/bars/BarDesigner.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/customize/BarControlEditors.h"
#include "ui/bars/customize/BarCustomizingPopup.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/customize/BarDesignHelpers.h"
#include "ui/core/base/ClassRefs.h"

#include "platform/vcl/Application.h"
#include "tests/support/TestWindowClass.h"
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using bars_test::TWindowedMenu;

// The layout entries of ribbon-like bars: nothing forbidden.
class TOpenHelper : public TCustomovBarControlDesignHelper {
public:
    // Read from the field on each call, so a test can switch modes between two popups without
    // registering the helper again.
    bool IsViewLevelsMultiChoice() const override { return MultiChoice; }
    // An empty mask, so nothing is filtered out; the full entry list compared in the first test
    // depends on this.
    unsigned GetForbiddenActions() const override { return 0; }
    bool MultiChoice = false;
};

// Each test opens a menu with OpenDesignedMenu, fills the designer double's selection with Select,
// and acts inside the popup through InPopup. The link passed to InPopup is the one right-clicked
// and is independent of the selection, so the two must be set separately.
class DesignTimePopupTest : public menus_test::MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        form->Show();
        olva::win::PumpMessages();
        // The controller is shared by the whole process and gets the address of a fixture member,
        // so this registration must be taken back in TearDown before the fixture dies. It makes
        // the helper answer for every TWindowedMenu.
        BarDesignController()->RegisterBarControlDesignHelper(uiClassOf<TWindowedMenu>(), &helper);
    }
    // Everything that points into the fixture is detached first: the helper, then the hook, whose
    // closure captures this. The menu was built on the manager, so it is destroyed while the
    // manager still exists, and the base class comes last.
    void TearDown() override {
        BarDesignController()->UnregisterBarControlDesignHelper(uiClassOf<TWindowedMenu>());
        BarDesignController()->OnCustomizingPopup = nullptr;
        menu.reset();
        manager->SetDesigner(nullptr);
        MenusTest::TearDown();
    }
    // Designing is switched on and the designer attached before the menu and its buttons exist.
    // Each button is marked as designing as well, since the flag is set per item here.
    void OpenDesignedMenu(const std::vector<std::string>& ACaptions) {
        manager->SetDesigning(true);
        manager->SetDesigner(&designer);
        menu = std::make_unique<TWindowedMenu>(manager);
        menu->SetPainter(painter.get());
        for (const std::string& caption : ACaptions) {
            TovBarButton* button = Command(caption);
            button->SetDesigning(true);
            menu->Add(button);
        }
        // Layout has to run before the client rectangle is read, because the window is sized from
        // the result. With a client area of 160 by 60, for example, the bounds become 200, 100,
        // 360, 160.
        menu->Layout(160);
        const TRect client = menu->GetClientRect();
        menu->SetBounds(TRect{200, 100, 200 + client.right, 100 + client.bottom});
        menu->HandleNeeded();
        menu->Show();
        olva::win::PumpMessages();
    }
    // Looks the link up by its current position on every call. After an insertion or deletion the
    // same index can mean another link, so tests that need the old one keep a pointer beforehand.
    TovBarItemLink* Link(int AIndex) const { return menu->ItemLinks()->Items(AIndex); }
    // Replaces the selection and keeps the order of the indexes given, which lets a test select in
    // another order than the list's.
    void Select(std::initializer_list<int> AIndexes) {
        designer.Selection.clear();
        for (int i : AIndexes)
            designer.Selection.push_back(Link(i));
    }
    // Opens the customizing popup of the link, runs AScript in it, then closes it.
    void InPopup(int AIndex, std::function<void(TovBarCustomizingPopup*)> AScript) {
        // The hook only posts the script, so it runs later from the message loop, with the popup
        // up, rather than in the middle of opening it. AScript is copied into both closures and
        // therefore survives the clearing of the hook.
        BarDesignController()->OnCustomizingPopup = [this, AScript](TovBarCustomizingPopup*) {
            PostScript([this, AScript] {
                // Cleared before the script acts, so that another popup opened meanwhile would not
                // post the script a second time.
                BarDesignController()->OnCustomizingPopup = nullptr;
                TovBarCustomizingPopup* popup = BarDesignController()->CustomizingPopup();
                AScript(popup);
                // An entry the script clicked may already have ended the popup; Escape is sent
                // only while there is one, or the key would reach some other window.
                if (BarDesignController()->CustomizingPopup() != nullptr) Key(VK_ESCAPE);
            });
        };
        PlaceCursor(400, 300);
        // Tests read the variables their scripts fill as soon as this returns, so they rely on the
        // call lasting until the popup has closed. A failed ASSERT leaves only InPopup, and the
        // test body goes on.
        ASSERT_TRUE(BarDesignController()->ShowLinkCustomizingPopup(menu.get(), Link(AIndex)));
    }
    // The entry with the caption, searched in the popup and one level of its sub-menus.
    static TovBarItem* Entry(TovBarCustomizingPopup* APopup, const std::string& ACaption) {
        // The popup's own list comes first and the sub-menus follow in order, so a caption present
        // on both levels resolves to the top-level entry.
        std::vector<TovBarItemLinks*> lists{APopup->ItemLinks()};
        for (int i = 0; i < APopup->ItemLinks()->Count(); ++i)
            if (auto* sub = dynamic_cast<TovBarSubItem*>(APopup->ItemLinks()->Items(i)->Item()))
                lists.push_back(sub->ItemLinks());
        // Captions are compared exactly, ampersands included: "Add &Button" is found, "Add Button"
        // is not. The first match wins.
        for (TovBarItemLinks* links : lists)
            for (int i = 0; i < links->Count(); ++i)
                if (links->Items(i)->Item()->Caption() == ACaption) return links->Items(i)->Item();
        // Most callers click the result without a check, so a renamed entry shows up as a null
        // dereference in the test rather than as a failed expectation.
        return nullptr;
    }
    static std::vector<std::string> Captions(TovBarItemLinks* ALinks) {
        std::vector<std::string> captions;
        for (int i = 0; i < ALinks->Count(); ++i)
            captions.push_back(ALinks->Items(i)->Item()->Caption());
        return captions;
    }

    // The manager and the controller work with the address of this object, which is why TearDown
    // resets the manager's designer before the members are destroyed.
    bars_test::TBarDesignerDouble designer;
    TOpenHelper helper;
    std::unique_ptr<TWindowedMenu> menu;
};

TEST_F(DesignTimePopupTest, OneSelectedLinkOffersTheEditorsAndTheDesignersEntries) {
    OpenDesignedMenu({"Cut", "Copy"});
    Select({1});
    std::vector<std::string> entries;
    // The captions are copied as strings while the popup is open, so the comparison afterwards
    // needs none of its items.
    InPopup(1, [&](TovBarCustomizingPopup* APopup) { entries = Captions(APopup->ItemLinks()); });
    // The four "Add" entries at the front come from the editors, the others follow from the
    // designer. The whole vector is compared, so adding, renaming or moving an entry means
    // changing this list too.
    const std::vector<std::string> expected{"Add &SubItem",
                                            "Add &Button",
                                            "Add L&argeButton",
                                            "Add &Item",
                                            "&Reset",
                                            "&Delete",
                                            "Delete Item",
                                            "Delete Link",
                                            "Select Link",
                                            "&Caption:",
                                            "Defa&ult style",
                                            "&Text Only (Always)",
                                            "Text &Only (in Menus)",
                                            "Image &and Text",
                                            "&Position",
                                            "View&Levels",
                                            "ButtonG&roup",
                                            "Dis&tributed",
                                            "Begin a &Group",
                                            "&Visible",
                                            "&Most recently used"};
    EXPECT_EQ(expected, entries);

    // Two selected objects: no editors (they add at one place only).
    Select({0, 1});
    // With the editors gone, the list must begin with the entry that stood fifth before, "&Reset".
    InPopup(1, [&](TovBarCustomizingPopup* APopup) { entries = Captions(APopup->ItemLinks()); });
    EXPECT_EQ("&Reset", entries.front());
}

TEST_F(DesignTimePopupTest, AddButtonPlacesANewButtonAfterTheRightClickedLink) {
    OpenDesignedMenu({"Cut", "Copy", "Paste"});
    manager->Categories()->Add("Edit");
    // "Edit" is added ahead of it, so the expected category is the one named "Default" and not
    // simply the first of the two.
    manager->Categories()->Add("Default");
    const int defaultCategory = manager->Categories()->IndexOf("Default");
    // Asked for before the button is made. Afterwards that name would be taken and the call would
    // have to give a different one.
    const std::string expectedName = manager->MakeUniqueItemName("TovBarButton");
    Select({1});
    InPopup(1, [&](TovBarCustomizingPopup* APopup) { Entry(APopup, "Add &Button")->Click(); });
    // The right-clicked link has index 1 of three, so the new link is expected at 2 and "Paste"
    // moves from 2 to 3.
    ASSERT_EQ(4, menu->ItemLinks()->Count());
    TovBarItem* made = Link(2)->Item();
    EXPECT_NE(nullptr, dynamic_cast<TovBarButton*>(made));
    EXPECT_EQ("New Button", made->Caption());
    EXPECT_EQ(defaultCategory, made->Category());
    EXPECT_EQ(expectedName, made->Name());
    EXPECT_EQ(form, made->Owner()) << "owned by the manager's owner";
    EXPECT_GE(manager->IndexOfItem(made), 0) << "a real command, not an internal entry";
    EXPECT_EQ("Paste", Link(3)->Item()->Caption());
    // Comparing with a one-element vector also shows that the link selected before, Link(1), has
    // left the selection.
    EXPECT_EQ(std::vector<TPersistent*>{Link(2)}, designer.Selection) << "the new link is selected";

    // "Add &Item" lists the classes users may create, and its entries make them.
    Select({0});
    InPopup(0, [&](TovBarCustomizingPopup* APopup) {
        TovBarItem* sub = Entry(APopup, "Add &Item");
        ASSERT_NE(nullptr, sub);
        TovBarItemLinks* classes = static_cast<TovBarSubItem*>(sub)->ItemLinks();
        const std::vector<std::string> names = Captions(classes);
        // An ASSERT inside the script ends only the script; InPopup still closes the popup, and
        // the count below then fails as well.
        ASSERT_NE(names.end(), std::find(names.begin(), names.end(), "TovBarSubItem"));
        // The class entry sits one level down, under "Add &Item", and is found there by its class
        // name.
        Entry(APopup, "TovBarSubItem")->Click();
    });
    // Four links have become five. The popup belonged to link 0, so the new sub-item is at index
    // 1, in front of the older links.
    ASSERT_EQ(5, menu->ItemLinks()->Count());
    EXPECT_NE(nullptr, dynamic_cast<TovBarSubItem*>(Link(1)->Item()));
    EXPECT_EQ("New SubItem", Link(1)->Item()->Caption());
}

TEST_F(DesignTimePopupTest, GroupOnThreeSelectedLinksStartsWithTheFirstAndUngroupUndoesIt) {
    OpenDesignedMenu({"Bold", "Italic", "Underline", "Strike"});
    // Deliberately out of order: if the selection order decided, link 2 would become the start of
    // the group instead of link 0.
    Select({2, 0, 1});
    InPopup(1, [&](TovBarCustomizingPopup* APopup) { Entry(APopup, "Group")->Click(); });
    EXPECT_EQ(bgpStart, Link(0)->ButtonGroup) << "the first in list order, not in selection order";
    EXPECT_EQ(bgpMember, Link(1)->ButtonGroup);
    EXPECT_EQ(bgpMember, Link(2)->ButtonGroup);
    EXPECT_EQ(bgpNone, Link(3)->ButtonGroup);

    // The selection is not set again, so this also relies on "Group" having left the three links
    // selected.
    InPopup(1, [&](TovBarCustomizingPopup* APopup) { Entry(APopup, "Ungroup")->Click(); });
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bgpNone, Link(i)->ButtonGroup) << i;
}

TEST_F(DesignTimePopupTest, EverySingleViewLevelEntryLeavesExactlyThatLevel) {
    OpenDesignedMenu({"Paste"});
    Select({0});
    const std::vector<TovBarItemViewLevel> levels{ivlLargeIconWithText, ivlLargeControlOnly,
                                                  ivlSmallIconWithText, ivlSmallIcon, ivlControlOnly};
    // Counts the runs in which an entry was really inspected. Without it the test would pass even
    // if no level entry were ever found, because such runs skip the check of the entry.
    int shown = 0;
    for (bool multi : {false, true}) {
        // Set before the popup opens, since the kind of entries offered depends on it.
        helper.MultiChoice = multi;
        for (TovBarItemViewLevel level : levels) {
            // Two levels are set at the start of each run, so every "only" choice has something to
            // remove, even when its own level is already among them.
            Link(0)->ViewLevels = TovBarItemViewLevels{ivlSmallIcon, ivlControlOnly};
            // -1: the link's control offers no entry for the level (the value still holds for it).
            int down = -1;
            // Records what the entry looked like: 0 or 1 is the down state in single-choice mode,
            // while in multi-choice mode 2 stands for a check entry and 3 for a plain one.
            InPopup(0, [&](TovBarCustomizingPopup* APopup) {
                // Performs the action by its tag instead of clicking an entry, so levels for which
                // the control offers no entry are exercised too.
                APopup->Perform(ovCustomizeTag(bcaViewLevels, ovViewLevelOnly | level));
                auto* sub = static_cast<TovBarSubItem*>(Entry(APopup, "View&Levels"));
                for (int j = 0; j < sub->ItemLinks()->Count(); ++j) {
                    auto* entry = static_cast<TovBarButton*>(sub->ItemLinks()->Items(j)->Item());
                    // The low 16 bits of a tag carry the value of the action; the mask strips the
                    // action itself, so the rest can be compared with the value performed above.
                    const int value = static_cast<int>(entry->Tag()) & 0xFFFF;
                    if (value == (ovViewLevelOnly | level)) {
                        // The suffix is five characters long with its leading space, so the
                        // caption must have at least that many.
                        EXPECT_EQ(" ONLY", entry->Caption().substr(entry->Caption().size() - 5));
                        // Single entries are check entries only when they are the only choice.
                        down = multi ? (entry->ButtonStyle() == bsChecked ? 2 : 3) : entry->Down();
                    }
                }
            });
            EXPECT_EQ(TovBarItemViewLevels{level}, Link(0)->ViewLevels)
                << "multi " << multi << " level " << level;
            // At most 10 runs can count here, five levels in each of the two modes.
            if (down >= 0) ++shown;
            if (down >= 0) {
                // In single-choice mode the chosen entry must be down, giving 1. In multi-choice
                // mode it must not be a check entry, giving 3; 0 or 2 is the failing answer.
                EXPECT_EQ(multi ? 3 : 1, down) << "its entry shows it, the menu still open";
            }
        }
    }
    EXPECT_GT(shown, 0) << "the entries of the levels the control offers were checked";
    // In multi-choice mode a level entry toggles, and "All" sets the five.
    helper.MultiChoice = true;
    // The set is traced through three steps: adding ivlControlOnly gives two levels, performing
    // ivlSmallIcon again takes that one out, and "All" fills the set whatever it holds. The tags
    // lack ovViewLevelOnly, which is what makes them toggle.
    Link(0)->ViewLevels = TovBarItemViewLevels{ivlSmallIcon};
    InPopup(0, [&](TovBarCustomizingPopup* APopup) {
        APopup->Perform(ovCustomizeTag(bcaViewLevels, ivlControlOnly));
        EXPECT_EQ((TovBarItemViewLevels{ivlSmallIcon, ivlControlOnly}), Link(0)->ViewLevels);
        APopup->Perform(ovCustomizeTag(bcaViewLevels, ivlSmallIcon));
        EXPECT_EQ(TovBarItemViewLevels{ivlControlOnly}, Link(0)->ViewLevels);
        Entry(APopup, "All")->Click();
    });
    EXPECT_EQ((TovBarItemViewLevels{ivlLargeIconWithText, ivlLargeControlOnly, ivlSmallIconWithText,
                                    ivlSmallIcon, ivlControlOnly}),
              Link(0)->ViewLevels);
}

TEST_F(DesignTimePopupTest, AMultipleSelectionChangesTogether) {
    OpenDesignedMenu({"One", "Two", "Three"});
    Select({0, 2});
    // All three entries are clicked in the same popup, so each click must leave it usable for the
    // next. "ipContinuesRow" and "bgpStart" are captions from its sub-menus.
    InPopup(0, [&](TovBarCustomizingPopup* APopup) {
        Entry(APopup, "ipContinuesRow")->Click();
        Entry(APopup, "Dis&tributed")->Click();
        Entry(APopup, "bgpStart")->Click();
    });
    for (int i : {0, 2}) {
        EXPECT_EQ(ipContinuesRow, Link(i)->Position) << i;
        // The entry toggles: the links start out distributed, as the untouched link 1 still shows
        // below, and one click turns that off.
        EXPECT_FALSE(Link(i)->Distributed) << i;
        EXPECT_EQ(bgpStart, Link(i)->ButtonGroup) << i;
    }
    // Link 1 lies between the two selected ones, so a change applied to the range from 0 to 2
    // would be caught here.
    EXPECT_EQ(ipBeginsNewRow, Link(1)->Position) << "not selected, not changed";
    EXPECT_TRUE(Link(1)->Distributed);
}

// Answers the next message box with AResult and keeps its text.
struct TBoxAnswer {
    // A window procedure is a plain function without an object, so the live answer is reached
    // through this static pointer. Only one TBoxAnswer can be in use at a time.
    static TBoxAnswer*& Current() {
        static TBoxAnswer* current = nullptr;
        return current;
    }
    // Runs inside the message box's own modal loop, which dispatches the posted message while the
    // code under test is blocked. It looks through the forms for one with message box text, and
    // ends the search once a box is answered.
    static LRESULT Proc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
        if (AMsg == WM_USER + 1 && Current() != nullptr) {
            for (int i = 0; i < Screen()->FormCount(); ++i)
                if (std::string text = MessageBoxText(Screen()->Forms(i)); !text.empty()) {
                    Current()->Text = text;
                    // Setting the modal result closes the box as if its button had been pressed,
                    // so the caller gets IDYES or IDNO.
                    Screen()->Forms(i)->SetModalResult(Current()->Result);
                    return 0;
                }
            // The box may not be up yet, so the message is posted again. The first look plus 49
            // repeats make 50 looks, after which the search stops and cannot keep the queue busy
            // forever.
            if (++Current()->Waits < 50) PostMessage(AWnd, WM_USER + 1, 0, 0);
        }
        return DefWindowProc(AWnd, AMsg, AWParam, ALParam);
    }
    // Must be constructed before the call that shows the box, because that call does not return
    // until the box is answered.
    explicit TBoxAnswer(int AResult) : Result(AResult) {
        EnsureTestWindowClass("DesignTimeBoxAnswer", &Proc);
        Window = CreateWindowEx(0, "DesignTimeBoxAnswer", "", WS_OVERLAPPED, 0, 0, 10, 10, nullptr, nullptr,
                                nullptr, nullptr);
        // Set before the message is posted, since Proc ignores the message while there is no
        // current answer.
        Current() = this;
        PostMessage(Window, WM_USER + 1, 0, 0);
    }
    ~TBoxAnswer() {
        // Cleared first, so a message that still arrives while the window is being destroyed finds
        // nothing to write to.
        Current() = nullptr;
        DestroyWindow(Window);
    }
    int Result;
    int Waits = 0;
    // Stays empty if no box was found, so comparing it with the expected question also proves that
    // one was shown.
    std::string Text;
    HWND Window = nullptr;
};

TEST_F(DesignTimePopupTest, DeletingAnItemWithSeveralLinksAsksFirst) {
    OpenDesignedMenu({"Cut", "Copy", "Paste"});
    TovBarItem* copy = Link(1)->Item();
    // The new link goes to the end, so "Copy" now has the links 1 and 3 of four.
    menu->ItemLinks()->AddItem(copy); // a second link of the same item
    // The selection mixes an item with a link; the item is what brings up the question, as it has
    // two links.
    designer.Selection = {copy, Link(2)};
    {
        TBoxAnswer no(IDNO);
        EXPECT_FALSE(BarDesignController()->DeleteSelectedObjects(bdkLinks, false));
        EXPECT_EQ("One of the selected objects is an item which has several links. Are you sure you want to "
                  "delete these links?",
                  no.Text);
    }
    EXPECT_EQ(4, menu->ItemLinks()->Count()) << "No changes nothing";
    {
        TBoxAnswer yes(IDYES);
        EXPECT_TRUE(BarDesignController()->DeleteSelectedObjects(bdkLinks, false));
    }
    // Of four links, 1 and 3 go with their item and 2 was selected itself, which leaves "Cut".
    ASSERT_EQ(1, menu->ItemLinks()->Count());
    EXPECT_EQ("Cut", Link(0)->Item()->Caption());
    // The item is gone by now. The test uses the old pointer only as an address to search for and
    // must not dereference it.
    EXPECT_EQ(-1, manager->IndexOfItem(copy)) << "a selected item goes as an item";

    // Kind 1 deletes the items behind selected links, without asking.
    TovBarItem* cut = Link(0)->Item();
    designer.Selection = {Link(0)};
    // No TBoxAnswer is alive here, so a question would find nobody to answer it.
    EXPECT_TRUE(BarDesignController()->DeleteSelectedObjects(bdkItems, false));
    EXPECT_EQ(0, menu->ItemLinks()->Count());
    EXPECT_EQ(-1, manager->IndexOfItem(cut));
}

TEST_F(DesignTimePopupTest, DeletingLinksSelectsTheNextOneThatStays) {
    OpenDesignedMenu({"A", "B", "C", "D"});
    // Kept before the deletion, because Link(1) names "D" afterwards.
    TovBarItem* b = Link(1)->Item();
    designer.Selection = {Link(1), Link(2)};
    EXPECT_TRUE(BarDesignController()->CanDeleteSelection());
    EXPECT_TRUE(BarDesignController()->DeleteSelectedObjects(bdkLinks, false));
    ASSERT_EQ(2, menu->ItemLinks()->Count());
    EXPECT_EQ("D", Link(1)->Item()->Caption());
    EXPECT_GE(manager->IndexOfItem(b), 0) << "kind 0 leaves the item";
    // With 1 and 2 removed from A, B, C, D, the first link behind them that stays is "D", which
    // moves from index 3 to 1.
    EXPECT_EQ(std::vector<TPersistent*>{Link(1)}, designer.Selection);
}

// At run time a click selects a link unless it already is the last selected one (which keeps the solid
// frame); at design time only a single selection is the default one, and a complex item only when it is
// the customized object.
TEST_F(DesignTimePopupTest, WhichClicksSelect) {
    OpenDesignedMenu({"A", "B"});
    manager->SetDesigning(false);
    manager->SetIsCustomizing(true);
    TovBarDesignController* controller = BarDesignController();
    // Selected through the controller, because the selection of the customizing state is not the
    // designer double's vector.
    controller->SelectLink(Link(0), dsoExclusive);
    EXPECT_FALSE(controller->WantsDefaultSelection(Link(0)));
    EXPECT_TRUE(controller->WantsDefaultSelection(Link(1)));
    manager->SetIsCustomizing(false);

    // The design environment's designer again (the Customize window's own selection went with it).
    manager->SetDesigner(&designer);
    manager->SetDesigning(true);
    struct Case {
        std::vector<int> Selected;
        bool Complex;
        bool Wanted;
    };
    // In order: a single selected link is wanted, two are not, an empty selection is not, and a
    // single link whose item has a second link is not.
    const Case cases[] = {{{0}, false, true}, {{0, 1}, false, false}, {{}, false, false}, {{0}, true, false}};
    for (const Case& c : cases) {
        designer.Selection.clear();
        for (int i : c.Selected)
            designer.Selection.push_back(Link(i));
        // A second link to the same item is what makes it complex; it exists for this one case
        // only.
        TovBarItemLink* extra = c.Complex ? menu->ItemLinks()->AddItem(Link(0)->Item()) : nullptr;
        EXPECT_EQ(c.Wanted, controller->WantsDefaultSelection(Link(0))) << c.Selected.size() << c.Complex;
        // Takes the extra link away again, so no later step starts with a complex item. For the
        // other cases the pointer is null and delete does nothing.
        delete extra;
    }
    // The complex item's link is wanted while it is the customized one.
    menu->ItemLinks()->AddItem(Link(0)->Item());
    Select({0});
    bool wanted = false;
    // Asked inside the script, as the link is the customized object only while its popup is open.
    // The same selection with the same two links gave false in the last case above.
    InPopup(0, [&](TovBarCustomizingPopup*) { wanted = controller->WantsDefaultSelection(Link(0)); });
    EXPECT_TRUE(wanted);
}

TEST_F(DesignTimePopupTest, TheCustomizingPopupCanBeMadeTopmostAndBack) {
    OpenDesignedMenu({"A"});
    Select({0});
    // Each flag starts with the value the test rejects, so a script that never ran fails all four
    // expectations.
    bool onPopup = false, onMenu = false, offPopup = true, offMenu = true;
    InPopup(0, [&](TovBarCustomizingPopup* APopup) {
        HWND popup = APopup->GetSubMenuControl()->Handle();
        // Reads the extended style from the window itself, so the check covers the real window
        // state and not a flag kept by the controller.
        auto topmost = [](HWND AWnd) { return (::GetWindowLong(AWnd, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0; };
        BarDesignController()->SetCustomizingPopupTopmost(true);
        onPopup = topmost(popup);
        onMenu = topmost(menu->Handle());
        BarDesignController()->SetCustomizingPopupTopmost(false);
        offPopup = topmost(popup);
        offMenu = topmost(menu->Handle());
    });
    EXPECT_TRUE(onPopup);
    EXPECT_TRUE(onMenu) << "the bar of the customized link stays with the popup";
    EXPECT_FALSE(offPopup);
    EXPECT_FALSE(offMenu);
}

TEST_F(DesignTimePopupTest, TheCaptionEntryNamesTheCommandAndAKeyboardRequestFindsThePopup) {
    OpenDesignedMenu({"Cut", "Copy"});
    Select({1});
    EXPECT_TRUE(BarDesignController()->CanShowSelectionPopup()) << "the selected link is shown on a bar";
    InPopup(1, [&](TovBarCustomizingPopup* APopup) {
        // The cast also checks the kind of entry: the caption has to be an edit, not a button.
        auto* edit = dynamic_cast<TovBarEdit*>(Entry(APopup, "&Caption:"));
        ASSERT_NE(nullptr, edit);
        EXPECT_EQ("Copy", edit->GetText());
        // Only the text is set, with no Enter. InPopup then sends Escape if the popup is still
        // open, and the new caption must have reached the item all the same.
        edit->SetText("Duplicate");
    });
    EXPECT_EQ("Duplicate", Link(1)->Item()->Caption()) << "at design time the item itself is renamed";
    designer.Selection.clear();
    EXPECT_FALSE(BarDesignController()->CanShowSelectionPopup());
}

TEST(DesignRegistriesTest, TheMostRecentlyRegisteredAncestorAnswersAndTheEditorsComeInOrder) {
    // A controller of its own, so these registrations never touch the shared one that the popup
    // tests use.
    TovBarDesignController controller;
    const std::vector<const TovBarControlEditor*> editors{ovAddSubItemEditor(), ovAddButtonEditor(),
                                                          ovAddLargeButtonEditor(), ovItemsEditorEx()};
    EXPECT_EQ(editors, controller.Editors());
    TOpenHelper open;
    TovBarControl toolbar(nullptr, nullptr);
    EXPECT_EQ(ovBarControlDesignHelper(), controller.GetDesignHelper(&toolbar));
    // TovBarControl has a helper already, and the new one is registered for its ancestor. The
    // order of registration therefore decides, not how near the class is.
    controller.RegisterBarControlDesignHelper(uiClassOf<TCustomovBarControl>(), &open);
    EXPECT_EQ(&open, controller.GetDesignHelper(&toolbar)) << "an ancestor registered later wins";
    controller.UnregisterBarControlDesignHelper(uiClassOf<TCustomovBarControl>());
    // Unregistering brings the earlier answer back, so the first helper was only covered and not
    // replaced.
    EXPECT_EQ(ovBarControlDesignHelper(), controller.GetDesignHelper(&toolbar));
    // A null control gets the general helper and not a null pointer, so a caller may use the
    // answer directly.
    EXPECT_EQ(ovCustomBarControlDesignHelper(), controller.GetDesignHelper(nullptr));

    std::vector<const TovBarControlEditor*> menuEditors;
    ovBarSubMenuControlDesignHelper()->GetEditors(menuEditors);
    // One more than the four editors above; the separator editor has to be the last of them.
    ASSERT_EQ(5u, menuEditors.size());
    EXPECT_EQ(ovAddSeparatorEditor(), menuEditors.back());
    EXPECT_EQ(0x2780u, ovBarControlDesignHelper()->GetForbiddenActions());
    // Three actions go in and two come out: bcaPaintStyle is forbidden for sub-menus, the other
    // two pass.
    const TovBarCustomizationActions left = ovBarSubMenuControlDesignHelper()->RemoveForbiddenActions(
        {bcaPaintStyle, bcaMostRecentlyUsed, bcaReset});
    EXPECT_EQ((TovBarCustomizationActions{bcaMostRecentlyUsed, bcaReset}), left);
}

} // namespace
