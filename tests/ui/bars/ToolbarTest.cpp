#include "BarsTestSupport.h"

#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarManager.h"
#include "ui/core/base/ComponentCollection.h"

#include <functional>

using namespace bars_test;

TEST_F(BarsTest, ToolbarEdgeCases) {
    TovBarManager* manager = MakeManager();
    TovBar* first = manager->AddToolbar(false, false);
    TovBar* second = manager->AddToolbar(false, false);
    // AddToolbar named the bars "Custom 1" and "Custom 2", so this caption belongs to the first
    // bar and the second keeps its own.
    second->SetCaption("Custom 1");
    EXPECT_EQ(second->Caption(), "Custom 2") << "a duplicate caption is refused";
    second->SetDockedLeft(-10);
    EXPECT_EQ(second->DockedLeft(), 0);

    auto* top = static_cast<FakeDock*>(manager->Bars()->DockControls(dsTop));
    ASSERT_EQ(top->RowCount(), 2);
    // Rows 0 and 1 exist. A request far past the end does not create rows 2 to 5 but lands on one
    // new row, index 2.
    second->SetRow(5);
    EXPECT_EQ(top->RowCount(), 3) << "one row is appended";
    EXPECT_EQ(second->Row(), 2);

    first->SetIsMainMenu(true);
    // A manager has one main menu at a time, so naming the second bar takes the role from the
    // first.
    second->SetIsMainMenu(true);
    EXPECT_FALSE(first->IsMainMenu());
    EXPECT_EQ(manager->GetMainMenuBar(), second);
    second->SetMultiLine(false);
    EXPECT_TRUE(second->MultiLine()) << "the main menu stays multi-line";

    EXPECT_TRUE(first->CanDock());
    // The set names the four sides as well as dsNone, which leaves the bar no side to dock at.
    manager->SetNotDocking({dsNone, dsLeft, dsTop, dsRight, dsBottom});
    EXPECT_FALSE(first->CanDock());
}

TEST_F(BarsTest, ShowingAndHidingMakesAndFreesTheWindow) {
    TovBarManager* manager = MakeManager();
    TovBar* bar = manager->AddToolbar(false, false);
    ASSERT_NE(bar->GetControl(), nullptr);
    // Throws away the calls made while the bar was created, so that index 0 below is the first
    // call caused by hiding.
    TakeCalls();
    bar->SetVisible(false);
    EXPECT_EQ(bar->GetControl(), nullptr);
    const std::vector<std::string> calls = TakeCalls();
    ASSERT_GE(calls.size(), 2u);
    EXPECT_EQ(calls[0], "Custom 1.SavePosition") << "the window saves its place before it goes";
    // The position has to be saved while the window still exists. Other calls may come between
    // saving and freeing, so this one is searched for instead of being expected at a fixed index.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Custom 1.Freed"), calls.end());
}

TEST_F(BarsTest, DragTargetFollowsZonesStyleOrderAndCtrl) {
    TovBarManager* manager = MakeManager();
    TovBar* bar = manager->AddToolbar(false, false);
    TovBars* bars = manager->Bars();
    IovBarDock* dock = nullptr;
    struct Case {
        POINT point;
        bool ctrl;
        TovBarDockingStyle expected;
    };
    // The top dock ends at y = 27, as the 23 pixels at y = 50 show. At y = 54 the distance is 27
    // and the bar no longer docks, so the zone's edge lies between these distances. Where zones
    // overlap the order of the checks decides: {10, 40} is in the left and the top zone and goes
    // left.
    const Case cases[] = {
        {{400, 15}, false, dsTop},
        {{400, 50}, false, dsTop}, // 23 pixels below the top dock
        {{400, 54}, false, dsNone},
        {{30, 300}, false, dsLeft}, // inside the zone right of the left dock
        {{10, 40}, false, dsLeft},
        {{790, 560}, false, dsRight}, // in two zones: left before top, right before bottom
        {{400, 590}, false, dsBottom},
        {{400, 300}, false, dsNone},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bars->FindDockingTarget(bar, c.point, c.ctrl, dock), c.expected)
            << c.point.x << "," << c.point.y;
    // With the left side refused, the same point falls through to the top zone it also lies in.
    manager->SetNotDocking({dsLeft});
    EXPECT_EQ(bars->FindDockingTarget(bar, POINT{10, 40}, false, dock), dsTop);
}

TEST_F(BarsTest, AFloatingBarDocksOnlyAfterTheWait) {
    TovBarManager* manager = MakeManager();
    TovBar* bar = manager->AddToolbar(false, false);
    // The bar must float first, since the wait applies to a floating bar that is moved over a
    // dock.
    bar->SetDockingStyle(dsNone);
    auto* control = static_cast<FakeBarControl*>(bar->GetControl());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->DockingStyle(), dsNone);
    manager->Bars()->MoveBarTo(bar, POINT{400, 15}, false, false);
    EXPECT_EQ(bar->DockingStyle(), dsNone) << "resting shorter than WaitForDockingTime keeps it floating";
    EXPECT_TRUE(manager->Bars()->DockingWaitPending());
    // Stops one step short of the wait. Together with the Run(2) below that makes the waiting time
    // plus one, so the two checks enclose the moment of docking.
    Run(manager->WaitForDockingTime() - 1);
    EXPECT_EQ(bar->DockingStyle(), dsNone);
    // After the wait the drag is replayed where the mouse is (keeping the grab offset); now it docks.
    SetCursorPos(400, 15);
    Run(2);
    EXPECT_FALSE(manager->Bars()->DockingWaitPending());
    EXPECT_EQ(bar->DockingStyle(), dsTop);
    // The bar's setting and its window must agree after the replay, so both are read.
    EXPECT_EQ(control->DockingStyle(), dsTop);
}

TEST_F(BarsTest, AssignCopiesTheToolbarButNotATakenCaption) {
    TovBarManager* manager = MakeManager();
    TovBar* source = manager->AddToolbar(false, false);
    // These values differ from those of a newly added bar, so a property that Assign left out
    // would show up below.
    source->SetDockedLeft(40);
    source->SetFloatTop(77);
    source->SetShowMark(false);
    source->SetDockingStyle(dsBottom);
    TovBar* copy = manager->AddToolbar(false, false);
    copy->Assign(source);
    // Captions are unique within a manager, so this one value cannot be copied while the source
    // still exists. The bar keeps the name it was given.
    EXPECT_EQ(copy->Caption(), "Custom 2") << "the source's caption is taken";
    EXPECT_EQ(copy->DockedLeft(), 40);
    EXPECT_EQ(copy->FloatTop(), 77);
    EXPECT_FALSE(copy->ShowMark());
    EXPECT_EQ(copy->DockingStyle(), dsBottom);
    EXPECT_TRUE(copy->Visible());
}

TEST_F(BarsTest, DockingAtARowAndOffset) {
    TovBarManager* manager = MakeManager();
    TovBar* bar = manager->AddToolbar(false, false);
    auto* left = static_cast<FakeDock*>(manager->Bars()->DockControls(dsLeft));
    // The last two arguments are the row and the offset along the dock. On the left side that
    // offset is vertical, so 25 ends up in DockedTop and not in DockedLeft.
    bar->DockAt(dsLeft, nullptr, 0, 25);
    EXPECT_EQ(bar->DockingStyle(), dsLeft);
    EXPECT_EQ(bar->DockedTop(), 25) << "the offset runs along a vertical dock";
    EXPECT_EQ(bar->Row(), 0);
    EXPECT_EQ(left->RowCount(), 1);
    EXPECT_TRUE(bar->Visible());
}

namespace bars_toolbar_test {

// Drags the bar's window with scripted input: the cursor starts at AFrom, moves to ATo, the button is
// released; Ctrl is held on the way when asked.
void ScriptedDrag(TovBars* ABars, TovBar* ABar, HWND ACapture, POINT AFrom, POINT ATo, bool ACtrl) {
    using olva::win::InjectKey;
    using olva::win::InjectMouse;
    using olva::win::MouseAction;
    // Puts the cursor at the start and handles the resulting messages first, so that they cannot
    // be taken for part of the drag.
    SetCursorPos(AFrom.x, AFrom.y);
    olva::win::PumpMessages();
    if (ACtrl) InjectKey(VK_CONTROL, true);
    // Both events are queued before DragBar is called. It handles input until the button is
    // released, so the release must already be waiting or the call would have nothing to end it.
    InjectMouse(MouseAction::Move, ATo.x, ATo.y);
    InjectMouse(MouseAction::LeftUp, ATo.x, ATo.y);
    ABars->DragBar(ABar, ACapture);
    // Ctrl is released after the drag has ended, so it is held when the target is chosen. If it
    // stayed down, the next drag would see it too.
    if (ACtrl) InjectKey(VK_CONTROL, false);
    olva::win::PumpMessages();
}

} // namespace bars_toolbar_test
using namespace bars_toolbar_test;

TEST_F(BarsTest, DraggingADockedBarDocksElsewhereUnlessCtrlIsHeld) {
    TovBarManager* manager = MakeManager();
    form->Show();
    olva::win::PumpMessages();
    // Each pass uses a new bar docked at the top and deletes it afterwards, so the second drag
    // starts from the same state. The end point {10, 300} is at the left dock: Ctrl leaves the bar
    // floating there, and without it the bar docks left.
    for (bool ctrl : {true, false}) {
        TovBar* bar = manager->AddToolbar(false, false);
        ASSERT_EQ(bar->DockingStyle(), dsTop);
        // The press is over the form, so its message gives the starting point.
        ScriptedDrag(manager->Bars(), bar, form->Handle(), POINT{200, 200}, POINT{10, 300}, ctrl);
        EXPECT_EQ(bar->DockingStyle(), ctrl ? dsNone : dsLeft) << "Ctrl " << ctrl;
        // The drag must leave neither the moving state nor a mouse capture behind, or later input
        // would still go to the drag.
        EXPECT_FALSE(manager->Bars()->Moving());
        EXPECT_EQ(GetCapture(), nullptr) << "the capture is released";
        delete bar;
    }
}

TEST_F(BarsTest, AFloatingToolbarShowsOnlyWithAVisibleActiveOwner) {
    TovBarManager* manager = MakeManager();
    TovBar* bar = manager->AddToolbar(false, false);
    // The bar is hidden before it is made to float, so that the SetVisible calls below are what
    // could show its window.
    bar->SetVisible(false);
    bar->SetDockingStyle(dsNone);
    // Taking the log empties it, so each answer covers the calls since the log was last taken.
    auto shown = [&] {
        const std::vector<std::string> calls = TakeCalls();
        return std::find(calls.begin(), calls.end(), "Custom 1.Show") != calls.end();
    };
    TakeCalls();
    bar->SetVisible(true);
    EXPECT_FALSE(shown()) << "the owner form is hidden";
    bar->SetVisible(false);
    form->Show();
    olva::win::PumpMessages();
    bar->SetVisible(true);
    EXPECT_TRUE(shown()) << "the owner's form is active";
    bar->SetVisible(false);
    // The bar is docked while hidden and the form is hidden again, so docking is the one
    // difference from the first check, where the window was not shown.
    bar->SetDockingStyle(dsTop);
    form->Hide();
    bar->SetVisible(true);
    EXPECT_TRUE(shown()) << "a docked toolbar always shows";
}

TEST_F(BarsTest, ToolbarsFollowTheManagerFontUntilGivenTheirOwn) {
    TovBarManager* manager = MakeManager();
    TovBar* follower = manager->AddToolbar(false, false);
    TovBar* own = manager->AddToolbar(false, false);
    EXPECT_EQ(follower->Font()->Name(), manager->Font()->Name());
    EXPECT_FALSE(follower->UseOwnFont());
    TFont mine;
    mine.SetName("Bar Face");
    own->SetFont(&mine);
    EXPECT_TRUE(own->UseOwnFont()) << "assigning a font makes it the bar's own";
    TFont managerFont;
    managerFont.SetName("Manager Face");
    // No call is made on either bar here: the follower has to pick up the new font through the
    // manager, and the bar with its own font has to ignore it.
    manager->SetFont(&managerFont);
    EXPECT_EQ(follower->Font()->Name(), "Manager Face");
    EXPECT_FALSE(follower->UseOwnFont());
    EXPECT_EQ(own->Font()->Name(), "Bar Face");
    EXPECT_EQ(own->EditFont()->Name(), "Bar Face");
    // Giving up its own font returns the bar to the manager's current font, not to the one in use
    // when the bar was created.
    own->SetUseOwnFont(false);
    EXPECT_EQ(own->Font()->Name(), "Manager Face");
}

namespace {

// One row of the setter table: the state the bar is put in, the change made to it, and what its
// window and the collection should report.
struct TSetterCase {
    const char* Property;
    // Runs twice on the same bar, so it has to set a fixed value. A toggle would make a change the
    // second time as well.
    std::function<void(TovBar*)> Change;
    bool Floating;
    TovBarManagerStyle Style;
    // What the toolbar's window hears, "" for nothing; and whether the bars collection reports a change.
    std::vector<std::string> Calls;
    bool CollectionChange;
    // Extra setup that runs before the log is emptied, so its own calls are not compared. Most
    // rows leave it out.
    std::function<void(TovBar*)> Prepare = nullptr;
};

// The cast is unchecked, so the bar's first link must hold a large button. The row that uses this
// adds one in its Prepare step.
TovBarLargeButton* LargeButtonOf(TovBar* ABar) {
    return static_cast<TovBarLargeButton*>(ABar->ItemLinks()->Items(0)->Item());
}

} // namespace

TEST_F(BarsTest, EachAppearanceSetterTellsTheWindowOnceAndNothingWhenUnchanged) {
    // Several setters appear once floating and once docked because the window hears something
    // different. AllowClose changes the caption of a floating bar and tells a docked window
    // nothing, yet the collection reports a change in both cases. AllowQuickCustomizing also
    // depends on the style: docked it causes a rebuild in the flat style and no call in the
    // standard one.
    const std::vector<TSetterCase> cases = {
        {"AllowClose floating",
         [](TovBar* B) { B->SetAllowClose(false); },
         true,
         bmsFlat,
         {"CaptionChanged"},
         true},
        {"AllowClose docked", [](TovBar* B) { B->SetAllowClose(false); }, false, bmsFlat, {}, true},
        {"AllowQuickCustomizing floating",
         [](TovBar* B) { B->SetAllowQuickCustomizing(false); },
         true,
         bmsFlat,
         {"CaptionChanged"},
         false},
        {"AllowQuickCustomizing docked",
         [](TovBar* B) { B->SetAllowQuickCustomizing(false); },
         false,
         bmsFlat,
         {"Rebuild"},
         false},
        {"AllowQuickCustomizing docked Standard",
         [](TovBar* B) { B->SetAllowQuickCustomizing(false); },
         false,
         bmsStandard,
         {},
         false},
        {"BorderStyle",
         [](TovBar* B) { B->SetBorderStyle(bbsNone); },
         false,
         bmsFlat,
         {"UpdateFrame"},
         false},
        {"Color", [](TovBar* B) { B->SetColor(clRed); }, false, bmsFlat, {"UpdateFrame"}, false},
        {"RotateWhenVertical",
         [](TovBar* B) { B->SetRotateWhenVertical(false); },
         false,
         bmsFlat,
         {"FontChanged"},
         false},
        {"ShowMark", [](TovBar* B) { B->SetShowMark(false); }, false, bmsFlat, {"Rebuild"}, false},
        {"SizeGrip of a plain toolbar", [](TovBar* B) { B->SetSizeGrip(false); }, false, bmsFlat, {}, false},
        {"SizeGrip of a status bar",
         [](TovBar* B) { B->SetSizeGrip(false); },
         false,
         bmsFlat,
         {"UpdateFrame"},
         false,
         [](TovBar* B) {
             // These three settings together make the bar a status bar, where the size grip
             // counts. On the plain toolbar in the row above, the same change reaches no one.
             B->SetDockingStyle(dsBottom);
             B->SetWholeRow(true);
             B->SetBorderStyle(bbsNone);
         }},
        {"UseRestSpace", [](TovBar* B) { B->SetUseRestSpace(true); }, false, bmsFlat, {"Rebuild"}, false},
        {"AlphaBlendValue floating",
         [](TovBar* B) { B->SetAlphaBlendValue(160); },
         true,
         bmsFlat,
         {"UpdateTransparency"},
         false},
        {"AlphaBlendValue docked", [](TovBar* B) { B->SetAlphaBlendValue(160); }, false, bmsFlat, {}, false},
        {"GlyphLayout of a large button",
         [](TovBar* B) { LargeButtonOf(B)->SetGlyphLayout(glLeft); },
         false,
         bmsFlat,
         {"Rebuild"},
         false,
         [](TovBar* B) { B->ItemLinks()->AddItem(new TovBarLargeButton(B->Owner())); }},
    };
    for (const TSetterCase& c : cases) {
        SCOPED_TRACE(c.Property);
        // A new manager for each row restarts the numbering and the settings, so no row depends on
        // the one before it.
        TovBarManager* manager = MakeManager();
        manager->SetStyle(c.Style);
        TovBar* bar = manager->AddToolbar(false, false);
        if (c.Floating) bar->SetDockingStyle(dsNone);
        if (c.Prepare) c.Prepare(bar);
        ASSERT_NE(bar->GetControl(), nullptr);
        int changes = 0;
        // Connected after the setup steps, so the counter sees only what the tested change causes.
        manager->Bars()->OnChange =
            TuiComponentCollectionChangeEvent([&](TuiComponentCollection*, TuiComponentCollectionItem*,
                                                  TuiComponentCollectionNotification) { ++changes; },
                                              this);
        TakeCalls();
        c.Change(bar);
        std::vector<std::string> expected;
        // The log writes calls as caption, dot, name, so "Rebuild" is expected as "Custom
        // 1.Rebuild". The lists must match in number and order, so a window told twice fails too.
        for (const std::string& call : c.Calls)
            expected.push_back(bar->Caption() + "." + call);
        EXPECT_EQ(TakeCalls(), expected);
        // Here it matters whether the collection reported anything, not how often.
        EXPECT_EQ(changes > 0, c.CollectionChange);
        changes = 0;
        // The same value is set again. The log was emptied by the comparison above and the counter
        // by hand, so anything seen now comes from this call.
        c.Change(bar);
        EXPECT_TRUE(TakeCalls().empty()) << "the same value again changes nothing";
        EXPECT_EQ(changes, 0);
        // The handler refers to this pass's local counter, so it is disconnected before the
        // manager and its bars are deleted.
        manager->Bars()->OnChange = {};
        delete manager;
    }
}
