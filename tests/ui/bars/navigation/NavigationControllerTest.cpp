// The navigation controller over a fake helper tree: key tips shown, narrowed by typing, run by a whole
// key tip, kept with a beep by a letter that matches nothing, left one container at a time by Escape;
// the 500 ms wait on the fake clock; arrows to the nearest object in their direction and Tab in logical
// order; a mouse-down and a dying owner ending what refers to them.
#include "NavigationTestSupport.h"

#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/core/base/CoreServices.h"

using namespace navigation_test;

namespace {

// Gives the tests a controller and an empty, unselectable root to which they add the items they
// need. What the controller does is read back from the recorded key-tip windows, the event list
// and the helpers' own counters.
class NavigationControllerTest : public NavigationTest {
protected:
    void SetUp() override {
        NavigationTest::SetUp();
        rootRef = MakeRoot("root", TRect{0, 0, 500, 100});
        root = static_cast<FakeHelper*>(rootRef.Get());
        // Both pointers are set before any item is added, because FakeHelper::Add copies them from
        // the parent at that moment. A child added earlier would keep null pointers and record no
        // events.
        root->Windows = &windows;
        root->Events = &events;
        controller = BarNavigationController();
    }

    RecordingKeyTipWindows windows;
    std::vector<std::string> events;
    // This reference keeps the tree alive; the raw root pointer below is only a typed view of the
    // same object. Being declared after the recorder and the event list, it is released before
    // them.
    TovBarHelperRef rootRef;
    FakeHelper* root = nullptr;
    TovBarNavigationController* controller = nullptr;
};

TEST_F(NavigationControllerTest, TypingNarrowsTheKeyTipsAndAWholeKeyTipRunsItsItem) {
    FakeHelper* f = root->Add("file", TRect{0, 0, 40, 20});
    f->UserKeyTip = "F";
    FakeHelper* fa = root->Add("format", TRect{40, 0, 80, 20});
    // "F" is also the beginning of "FA", so after one F the controller could not tell a finished
    // key tip from a started one. The shorter one is therefore shown numbered, as "F1", and takes
    // a second key to run.
    fa->UserKeyTip = "FA";
    FakeHelper* h = root->Add("help", TRect{80, 0, 120, 20});
    h->UserKeyTip = "H";

    controller->ShowKeyTips(root, "");
    EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"F1", "FA", "H"}));
    EXPECT_EQ(windows.Updates, 0) << "every BeginUpdate has its EndUpdate";

    controller->ProcessKey('F', {});
    EXPECT_EQ(controller->TypedText(), "F");
    EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"F1", "FA"})) << "H does not begin with F";
    // After F both "F1" and "FA" are still possible, so neither item may have run yet.
    EXPECT_EQ(f->Executed + fa->Executed, 0);

    controller->ProcessKey('1', {});
    EXPECT_EQ(f->Executed, 1);
    EXPECT_EQ(fa->Executed, 0);
}

TEST_F(NavigationControllerTest, ALetterThatBeginsNoKeyTipBeepsAndKeepsThem) {
    root->Add("file", TRect{0, 0, 40, 20})->UserKeyTip = "F";
    root->Add("edit", TRect{40, 0, 80, 20})->UserKeyTip = "E";
    controller->ShowKeyTips(root, "");
    // BeepCount is a running total, so the test compares it with the count taken just before the
    // key.
    const int beeps = olva::win::BeepCount();
    controller->ProcessKey('Q', {});
    EXPECT_EQ(olva::win::BeepCount(), beeps + 1);
    EXPECT_TRUE(controller->AreKeyTipsShown());
    EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"F", "E"}));
    // The rejected letter is not kept, so the next one typed is again matched from the start of
    // the key tips.
    EXPECT_EQ(controller->TypedText(), "");
}

TEST_F(NavigationControllerTest, ADisabledKeyTipIsShownButDoesNotRun) {
    FakeHelper* item = root->Add("cut", TRect{0, 0, 40, 20});
    item->UserKeyTip = "X";
    // FakeHelper::GetKeyTipInfo copies this flag into the key tip's Enabled field, which is how
    // the controller learns of it. The key matches the whole key tip, so only the flag keeps the
    // item from running.
    item->KeyTipEnabled = false;
    controller->ShowKeyTips(root, "");
    controller->ProcessKey('X', {});
    EXPECT_EQ(item->Executed, 0);
}

TEST_F(NavigationControllerTest, EscapeStepsOutOneContainerAndAtTheTopEndsKeyboardHandling) {
    // Root and tab both act as key-tip containers, so Escape has a level to step out to: from the
    // tab's key tips to the root's, and from the root, which has no parent, out of keyboard
    // handling.
    root->Container = true;
    FakeHelper* tab = root->Add("home", TRect{0, 0, 60, 20});
    tab->UserKeyTip = "H";
    tab->Container = true;
    FakeHelper* paste = tab->Add("paste", TRect{0, 30, 40, 60});
    paste->UserKeyTip = "V";
    tab->Selectable = false; // its items carry the key tips while its own are shown
    controller->ShowKeyTips(tab, "");
    EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"V"}));

    // The tab has to be selectable again before Escape, because the root's key tips are gathered
    // then: the tab must show its "H" among them and take the selection.
    tab->Selectable = true;
    controller->ProcessKey(VK_ESCAPE, {});
    EXPECT_EQ(controller->KeyTipContainer(), root) << "the enclosing container's key tips are back";
    EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"H"}));
    EXPECT_EQ(controller->GetSelectedObject(), tab) << "with the container that was left selected";

    controller->ProcessKey(VK_ESCAPE, {});
    EXPECT_FALSE(controller->AreKeyTipsShown());
    EXPECT_TRUE(windows.Shown().empty());
    EXPECT_EQ(controller->GetSelectedObject(), nullptr);
}

TEST_F(NavigationControllerTest, AltHeldFiveHundredMillisecondsShowsTheKeyTips) {
    root->Add("file", TRect{0, 0, 40, 20})->UserKeyTip = "F";
    // In the first pass Alt stops being alone at 499 ms, so the wait runs out without showing
    // anything. In the second it stays alone, and the last millisecond, 499 + 1 = 500, brings the
    // key tips up.
    for (const bool held : {false, true}) {
        controller->SetAltAlone(true);
        controller->BeginKeyTipWait(root);
        Run(499);
        EXPECT_FALSE(controller->AreKeyTipsShown());
        EXPECT_TRUE(controller->IsWaitingForKeyTips());
        if (!held) controller->SetAltAlone(false); // another key came between
        Run(1);
        EXPECT_EQ(controller->AreKeyTipsShown(), held);
        EXPECT_EQ(windows.Shown().size(), held ? 1u : 0u);
        // Clears both the shown key tips and any wait still running, so that the second pass
        // starts from the same state as the first.
        controller->HideKeyTips();
        controller->EndKeyTipWait(false);
    }
}

TEST_F(NavigationControllerTest, AWaitForAnotherContainerIsReplacedNotRefused) {
    // The keyboard hook starts waits on Alt-down: an exception there would leave the hook.
    TovBarHelperRef otherRef = MakeRoot("other", TRect{0, 200, 100, 220});
    auto* other = static_cast<FakeHelper*>(otherRef.Get());
    // This second tree has its own root, so it needs the recorder set as well, again before its
    // item is added.
    other->Windows = &windows;
    other->Add("x", TRect{0, 200, 20, 220})->UserKeyTip = "X";
    root->Add("file", TRect{0, 0, 40, 20})->UserKeyTip = "F";

    // A null root is a caller's mistake and throws, unlike a second wait with a valid root, which
    // must go through quietly.
    EXPECT_THROW(controller->BeginKeyTipWait(nullptr), EovException);
    controller->SetAltAlone(true);
    controller->BeginKeyTipWait(root);
    // The first wait would end at 500 ms, but it is replaced at 300, so the new one ends at 800.
    // At 600 nothing may be shown, though 500 ms have passed since the first began; the last 200
    // ms reach 800.
    Run(300);
    EXPECT_NO_THROW(controller->BeginKeyTipWait(other));
    EXPECT_EQ(controller->KeyTipWaitRoot(), other);
    Run(300);
    EXPECT_FALSE(controller->AreKeyTipsShown()) << "the new wait runs its own 500 ms";
    Run(200);
    EXPECT_EQ(controller->KeyTipContainer(), other);
    EXPECT_EQ(windows.Shown(), (std::vector<std::string>{"X"}));
}

TEST_F(NavigationControllerTest, ATypedKeyTipWhileWaitingRunsWithoutWaiting) {
    FakeHelper* file = root->Add("file", TRect{0, 0, 40, 20});
    file->UserKeyTip = "F";
    controller->SetAltAlone(true);
    controller->BeginKeyTipWait(root);
    // While the wait runs, a key counts as a key-tip key only if it begins one of the root's key
    // tips, so Q is refused and F taken although nothing is on screen yet.
    EXPECT_FALSE(controller->IsKeyTipKey('Q', {ssAlt})) << "Alt+Q begins no key tip: an accelerator";
    EXPECT_TRUE(controller->IsKeyTipKey('F', {ssAlt}));
    EXPECT_TRUE(controller->IsKeyForNavigation('F', {ssAlt}));
    controller->ProcessKey('F', {ssAlt});
    EXPECT_EQ(file->Executed, 1);
    EXPECT_FALSE(controller->IsWaitingForKeyTips());
    // Twice the length of the wait: had typing the key tip not ended it, the tips would come up
    // during this time.
    Run(1000);
    EXPECT_FALSE(controller->AreKeyTipsShown());
}

// A grid of items: A B on the first row, C under A, D far away, E overlapping A's row only in part.
class DirectionalNavigationTest : public NavigationControllerTest {
protected:
    void SetUp() override {
        NavigationControllerTest::SetUp();
        a = root->Add("A", TRect{0, 0, 50, 20});
        b = root->Add("B", TRect{60, 0, 110, 20});
        c = root->Add("C", TRect{0, 30, 50, 50});
        d = root->Add("D", TRect{300, 60, 350, 80});
        // E spans 10 to 40 down the screen, so it shares 10 pixels with the row of A and B (0 to
        // 20) and 10 with that of C (30 to 50). That partial overlap is enough for Right to go
        // from B to E.
        e = root->Add("E", TRect{120, 10, 170, 40});
        all = {a, b, c, d, e};
    }
    FakeHelper *a, *b, *c, *d, *e;
    std::vector<FakeHelper*> all;
};

TEST_F(DirectionalNavigationTest, ArrowsGoToTheNearestObjectInTheirDirection) {
    // The table holds the addresses of the fixture's pointers, so a null To can stand for a move
    // that finds nothing. The selection is then expected to stay on From.
    const struct {
        FakeHelper** From;
        WORD Key;
        FakeHelper** To;
    } cases[] = {
        {&a, VK_RIGHT, &b},     {&b, VK_RIGHT, &e}, {&b, VK_LEFT, &a},
        {&a, VK_DOWN, &c},      {&c, VK_UP, &a},    {&a, VK_UP, nullptr}, // nothing above
        {&b, VK_DOWN, nullptr}, // C is below but does not overlap B across
        {&d, VK_UP, nullptr},
    };
    for (const auto& k : cases) {
        controller->ChangeSelectedObject(false, *k.From);
        controller->ProcessKey(k.Key, {});
        FakeHelper* expected = k.To != nullptr ? *k.To : *k.From;
        EXPECT_EQ(controller->GetSelectedObject(), expected) << (*k.From)->Name << " key " << k.Key;
    }
}

TEST_F(DirectionalNavigationTest, NeverTheSourceNeverWithoutCrossAxisOverlap) {
    // Tries every item in every direction, whichever target is chosen, so it checks the rule
    // itself and not particular moves. The inner loop relies on the direction constants from
    // bndLeft to bndDown being consecutive.
    for (FakeHelper* from : all)
        for (int direction = bndLeft; direction <= bndDown; ++direction) {
            controller->ChangeSelectedObject(false, from);
            TovBarAccessibilityHelper* to = from->GetNextAccessibleObject(direction);
            if (to == nullptr) continue;
            EXPECT_NE(to, from);
            // Up and Down require the two rectangles to overlap across, the other directions down
            // the screen. The comparisons are strict, so rectangles that merely touch at an edge
            // do not count: spans 0 to 50 and 50 to 90 share nothing.
            const TRect S = from->ScreenBounds(), B = to->ScreenBounds();
            if (direction == bndUp || direction == bndDown)
                EXPECT_TRUE(S.left < B.right && B.left < S.right) << from->Name << " " << direction;
            else
                EXPECT_TRUE(S.top < B.bottom && B.top < S.bottom) << from->Name << " " << direction;
        }
}

TEST_F(NavigationControllerTest, TabGoesInLogicalOrderAndShiftTabBack) {
    // The groups g1 and g2 are not selectable themselves, yet Tab has to go through them to reach
    // their items. With c unselectable and e hidden, the logical order is a, b, d.
    FakeHelper* g1 = root->Add("g1", TRect{0, 0, 100, 20}, false);
    FakeHelper* a = g1->Add("a", TRect{0, 0, 40, 20});
    g1->Add("b", TRect{50, 0, 90, 20});
    FakeHelper* g2 = root->Add("g2", TRect{0, 30, 100, 50}, false);
    g2->Add("c", TRect{0, 30, 40, 50}, false); // not selectable: skipped
    g2->Add("d", TRect{50, 30, 90, 50});
    FakeHelper* hidden = g2->Add("e", TRect{50, 60, 90, 80});
    hidden->Visible = false;

    controller->ChangeSelectedObject(true, a);
    std::vector<std::string> order;
    for (int i = 0; i < 4; ++i) {
        controller->ProcessKey(VK_TAB, {});
        order.push_back(static_cast<FakeHelper*>(controller->GetSelectedObject())->Name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"b", "d", "a", "b"})) << "round at the end";
    order.clear();
    // Starts on b, where the forward pass ended: back to a, round to d at the beginning, then b
    // and a.
    for (int i = 0; i < 4; ++i) {
        controller->ProcessKey(VK_TAB, {ssShift});
        order.push_back(static_cast<FakeHelper*>(controller->GetSelectedObject())->Name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "d", "b", "a"}));
}

TEST_F(NavigationControllerTest, AMouseDownEndsNavigation) {
    root->Add("a", TRect{0, 0, 40, 20});
    root->Add("b", TRect{50, 0, 90, 20});
    controller->EnterNavigationMode(root);
    EXPECT_TRUE(controller->NavigationMode());
    ASSERT_NE(controller->GetSelectedObject(), nullptr);
    // Drops what was recorded on entering navigation mode, so that the list below holds only what
    // the mouse-down caused.
    events.clear();
    controller->MouseDown();
    EXPECT_FALSE(controller->NavigationMode());
    EXPECT_EQ(controller->GetSelectedObject(), nullptr);
    EXPECT_EQ(events, (std::vector<std::string>{"lose a"}));
}

TEST_F(NavigationControllerTest, AnObjectWhoseOwnerIsGoneIsForgotten) {
    FakeHelper* a = root->Add("a", TRect{0, 0, 40, 20});
    a->UserKeyTip = "A";
    controller->ChangeSelectedObject(false, a);
    // Only the owner goes; the helper itself stays in the root's child list. The controller must
    // therefore notice the dead owner by itself, since the pointer it was given still leads to a
    // helper.
    a->Owner.reset();
    EXPECT_EQ(controller->GetSelectedObject(), nullptr);
    controller->ShowKeyTips(root, "");
    EXPECT_TRUE(windows.Shown().empty()) << "a dead owner gives no key tip";
    // The root is the container whose key tips were asked for. Its owner dies without any call to
    // the controller, so the next key is processed with a container that is already gone.
    root->Owner.reset();
    controller->ProcessKey(VK_RIGHT, {});
    EXPECT_FALSE(controller->AreKeyTipsShown()) << "the container went with its owner";
}

// A menu the keyboard went into closes when the command chosen in it runs: its items go, and the menu,
// hidden, is no longer the parent of the selection. Alt afterwards is the menu key again rather than a
// key of a selection that nothing shows.
TEST_F(NavigationControllerTest, AMenuThatClosedUnderTheSelectionHoldsNoKeys) {
    FakeHelper* menu = root->Add("menu", TRect{0, 30, 100, 90}, false);
    FakeHelper* item = menu->Add("item", TRect{0, 30, 100, 50});
    controller->ChangeSelectedObject(false, item);
    ASSERT_EQ(controller->GetSelectedObjectParent(), menu);
    EXPECT_TRUE(controller->IsKeyForNavigation(VK_MENU, {})) << "an open menu with a selection takes Alt";
    // The item loses its owner, but the menu keeps its own and is only hidden. Being invisible
    // must be enough to stop the menu counting as the selection's parent, or it would go on
    // claiming Alt and the arrows.
    item->Owner.reset();
    menu->Visible = false;
    EXPECT_EQ(controller->GetSelectedObjectParent(), nullptr);
    EXPECT_FALSE(controller->IsKeyForNavigation(VK_MENU, {}));
    EXPECT_FALSE(controller->IsKeyForNavigation(VK_DOWN, {}));
}

} // namespace
