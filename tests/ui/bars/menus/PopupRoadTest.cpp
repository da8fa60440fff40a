// The popup road end to end on the headless screen: a popup menu opened at the cursor runs its own loop
// while scripted mouse and keys reach its windows, and returns when the menu closes.
#include "MenusTestSupport.h"

#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "tests/support/LiveScreenDensity.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/SubMenuControl.h"

#include <optional>

namespace menus_test {
namespace {

// Each test gets a fresh menu of Cut, Copy and a separate Effects group. OpenAt returns when the
// menu's loop has ended, so state that exists just while the menu is up, such as window bounds,
// has to be copied into locals by the script and checked afterwards.
class PopupRoadTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        popup = MakePopup();
        popup->ItemLinks()->AddItem(Command("Cut", &cutClicks));
        popup->ItemLinks()->AddItem(Command("Copy", &copyClicks));
        effects = SubMenu("Effects");
        effects->ItemLinks()->AddItem(Command("Normalize", &normalizeClicks));
        effects->ItemLinks()->AddItem(Command("Fade in"));
        popup->ItemLinks()->AddItem(effects)->SetBeginGroup(true);
        popup->OnPopup = TNotifyEvent(
            [this](TObject*) {
                ++popups;
                // Fetched again at each opening, because closing discards the control and a second
                // popup has another one.
                root = popup->GetSubMenuControl();
                // The window is made and placed after this notice: the script runs from the loop.
                if (script) PostScript(script);
            },
            this);
        // One entry is added per close notice of the popup itself, so comparing the whole vector
        // with a single reason also proves that the menu closed exactly once.
        popup->OnCloseUpWithReason = [this](TObject*, TovBarCloseUpReason AReason) {
            reasons.push_back(AReason);
        };
    }

    // Runs AScript once the menu is open (its windows exist), from the menu's loop.
    void OpenAt(int X, int Y, std::function<void()> AScript) {
        // The script must be stored before the popup opens, since OnPopup reads it. It stays set
        // after the close, so opening the menu again by another call would post it a second time.
        script = std::move(AScript);
        PlaceCursor(X, Y);
        popup->PopupFromCursorPos();
    }

    TovBarPopupMenu* popup = nullptr;
    TovBarSubItem* effects = nullptr;
    // Not reset when the menu closes, so it may be used just while the menu is up.
    TovBarSubMenuControl* root = nullptr;
    // When empty, an opening posts nothing.
    std::function<void()> script;
    int cutClicks = 0, copyClicks = 0, normalizeClicks = 0, popups = 0;
    std::vector<TovBarCloseUpReason> reasons;
};

TEST_F(PopupRoadTest, OpensAtTheCursorAndAClickRunsTheItemOnceAndClosesWithItemClick) {
    TRect bounds{};
    OpenAt(300, 200, [&] {
        bounds = WindowBounds(root);
        const TPoint copy = ItemCentre(root, "Copy");
        MoveMouse(copy.x, copy.y);
        ClickAt(copy.x, copy.y);
    });
    EXPECT_EQ(bounds.left, 300);
    EXPECT_EQ(bounds.top, 200);
    EXPECT_EQ(copyClicks, 1);
    EXPECT_EQ(cutClicks, 0);
    ASSERT_EQ(reasons.size(), 1u);
    EXPECT_EQ(reasons[0], bcrItemClick);
    EXPECT_FALSE(popup->PopupVisible());
    EXPECT_EQ(popup->GetSubMenuControl(), nullptr);
    EXPECT_EQ(CurrentBarControl(), nullptr);
    // Delivers whatever the loop left in the queue, so that a click run from a late message would
    // raise the count to 2.
    olva::win::PumpMessages();
    EXPECT_EQ(copyClicks, 1) << "nothing runs it again after the loop";
}

TEST_F(PopupRoadTest, ARightClickOnAnItemOfAContextMenuRunsIt) {
    OpenAt(300, 200, [&] {
        const TPoint cut = ItemCentre(root, "Cut");
        MoveMouse(cut.x, cut.y);
        // The last argument makes it a click of the right button.
        ClickAt(cut.x, cut.y, true);
    });
    EXPECT_EQ(cutClicks, 1);
    EXPECT_EQ(reasons, std::vector<TovBarCloseUpReason>{bcrItemClick});
}

TEST_F(PopupRoadTest, AnItemOfAnOpenSubMenuRunsOnceAndClosesTheWholeChain) {
    TovBarSubMenuControl* child = nullptr;
    TRect itemBounds{}, childBounds{};
    menuFactory.OnCreate = [&](TovBarSubMenuControl* AMenu) {
        // The inner lambdas reach the menu through this local, not through AMenu: they capture by
        // reference, and the parameter is gone once OnCreate returns, while the local outlives the
        // popup's loop.
        child = AMenu;
        AMenu->OnPopupNotify = [&](TovBarSubMenuControl*) {
            // Posted rather than run in the notice, so that the sub-menu's window is there to be
            // measured and clicked.
            PostScript([&] {
                childBounds = WindowBounds(child);
                const TPoint normalize = ItemCentre(child, "Normalize");
                MoveMouse(normalize.x, normalize.y);
                ClickAt(normalize.x, normalize.y);
            });
        };
    };
    OpenAt(300, 200, [&] {
        // The link is found by its item, and its rectangle has to be read before the click, while
        // the root menu still has its controls.
        for (int i = 0; i < root->ItemLinks()->VisibleItemCount(); ++i)
            if (root->ItemLinks()->VisibleItems(i)->Item() == effects)
                itemBounds = root->GetItemControlRect(root->ItemLinks()->VisibleItems(i)->Control());
        const TPoint sub = ItemCentre(root, "Effects");
        MoveMouse(sub.x, sub.y);
        ClickAt(sub.x, sub.y);
    });
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(childBounds.left, itemBounds.right) << "the sub-menu opens beside its item";
    EXPECT_LT(childBounds.top, itemBounds.top) << "its first item level with the opening one";
    EXPECT_EQ(normalizeClicks, 1);
    // The click lands in the sub-menu, yet the popup that owns the chain reports the item click,
    // and reports it once.
    EXPECT_EQ(reasons, std::vector<TovBarCloseUpReason>{bcrItemClick});
    EXPECT_EQ(child->Handle(), nullptr);
    EXPECT_EQ(CurrentBarControl(), nullptr);
}

// A menu laid out at one density does not stay up through a change of the screen's to another: the open
// menu and the sub-menu opened from it close, and the loop ends with nothing run; opened again, the menu is
// laid out at the new density, larger.
TEST_F(PopupRoadTest, AChangeOfTheScreensDensityClosesTheWholeChain) {
    // Filled in the middle of the script and alive until the test ends, so the second opening
    // below happens at the new density too.
    std::optional<TLiveScreenDensity> density;
    TovBarSubMenuControl* child = nullptr;
    bool openAfterTheChange = false;
    TRect at96{};
    menuFactory.OnCreate = [&](TovBarSubMenuControl* AMenu) {
        child = AMenu;
        AMenu->OnPopupNotify = [&](TovBarSubMenuControl*) {
            PostScript([&] {
                // Taken before the density changes; it is the size that the reopened menu is
                // compared with.
                at96 = WindowBounds(root);
                density.emplace(192);
                // Whatever is still open then goes by the keys, so that the test ends on the fault.
                PostScript([&] {
                    openAfterTheChange = popup->PopupVisible();
                    if (!openAfterTheChange) return;
                    // Each Escape closes one level, so a chain that wrongly stayed open needs two:
                    // one for the sub-menu and one for the popup.
                    Key(VK_ESCAPE);
                    Key(VK_ESCAPE);
                });
            });
        };
    };
    OpenAt(300, 200, [&] {
        const TPoint sub = ItemCentre(root, "Effects");
        MoveMouse(sub.x, sub.y);
        ClickAt(sub.x, sub.y);
    });
    // The density change can end the loop before the last posted script has had its turn; pumping
    // lets it run and set openAfterTheChange.
    olva::win::PumpMessages();
    ASSERT_NE(child, nullptr) << "the sub-menu did not open";
    EXPECT_FALSE(openAfterTheChange) << "the menu laid out at 96 dpi stayed open";
    EXPECT_EQ(reasons, std::vector<TovBarCloseUpReason>{bcrOther});
    // Either outcome counts as closed: the window destroyed, or kept but hidden.
    EXPECT_TRUE(child->Handle() == nullptr || !IsWindowVisible(child->Handle()));
    EXPECT_EQ(CurrentBarControl(), nullptr);
    EXPECT_EQ(normalizeClicks, 0);

    TRect at192{};
    // The OnCreate hook from above is still installed, but this script never opens Effects, so its
    // density change is not repeated.
    OpenAt(300, 200, [&] {
        at192 = WindowBounds(root);
        Key(VK_ESCAPE);
    });
    // Asks for larger, not for exactly double, so rounding in the layout does not matter.
    EXPECT_GT(at192.bottom - at192.top, at96.bottom - at96.top) << "the menu opened again is not larger";
}

TEST_F(PopupRoadTest, EscapeClosesOneLevelAtATime) {
    bool rootOpenWhenChildClosed = false;
    TovBarCloseUpReason childReason = bcrNone;
    menuFactory.OnCreate = [&](TovBarSubMenuControl* AMenu) {
        AMenu->OnCloseUpNotify = [&](TovBarSubMenuControl*, TovBarCloseUpReason AReason) {
            // Sampled inside the sub-menu's own close notice, the one moment that tells a
            // level-by-level close from the whole chain going at once.
            rootOpenWhenChildClosed = popup->PopupVisible();
            childReason = AReason;
        };
    };
    OpenAt(300, 200, [&] {
        const TPoint sub = ItemCentre(root, "Effects");
        MoveMouse(sub.x, sub.y);
        ClickAt(sub.x, sub.y);
        // The first Escape goes to the sub-menu and the second to the popup, which then reports
        // bcrEscape.
        Key(VK_ESCAPE);
        Key(VK_ESCAPE);
    });
    EXPECT_TRUE(rootOpenWhenChildClosed);
    EXPECT_NE(childReason, bcrNone) << "the sub-menu did close";
    EXPECT_EQ(reasons, std::vector<TovBarCloseUpReason>{bcrEscape});
    EXPECT_EQ(normalizeClicks, 0);
}

TEST_F(PopupRoadTest, AClickElsewhereClosesTheMenuAndReachesThatWindowAfterTheLoop) {
    int formClicks = 0;
    // The form covers x 600 to 900 and y 500 to 700, so the click at (700, 600) falls inside it,
    // well away from a menu opened at (100, 100).
    form->SetBounds(600, 500, 300, 200);
    olva::win::PumpMessages();
    form->OnMouseDown =
        TMouseEvent([&](TObject*, TMouseButton, TShiftState, int, int) { ++formClicks; }, form);
    OpenAt(100, 100, [&] { ClickAt(700, 600); });
    EXPECT_EQ(reasons, std::vector<TovBarCloseUpReason>{bcrOther});
    EXPECT_EQ(formClicks, 0) << "not while the menu's loop runs";
    olva::win::PumpMessages();
    EXPECT_EQ(formClicks, 1) << "the click reaches the form once the loop has ended";
}

TEST_F(PopupRoadTest, AQuitDuringTheLoopEndsItAndIsPostedAgain) {
    OpenAt(100, 100, [&] { ::PostQuitMessage(7); });
    EXPECT_FALSE(popup->PopupVisible());
    MSG msg;
    // The menu's loop takes WM_QUIT out of the queue, so it has to post it again with the same
    // exit code, 7, or an outer loop would never end. PM_REMOVE also keeps the message from
    // reaching later pumps.
    ASSERT_TRUE(::PeekMessage(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(msg.wParam, 7u);
}

TEST_F(PopupRoadTest, CommandsPostedWhileTheMenuIsOpenAreDroppedOtherMessagesArrive) {
    HWND target = CountingWindow();
    OpenAt(100, 100, [&] {
        ::PostMessage(target, WM_COMMAND, 1, 0);
        ::PostMessage(target, WM_APP + 77, 0, 0);
        Key(VK_ESCAPE);
    });
    // Pumping after the close gives a command that was merely held back its chance to arrive, so a
    // count of 0 means it was dropped.
    olva::win::PumpMessages();
    EXPECT_EQ(MessagesReceived(WM_COMMAND), 0);
    EXPECT_EQ(MessagesReceived(WM_APP + 77), 1);
}

TEST_F(PopupRoadTest, PopupWhileOpenReturnsAtOnce) {
    int nested = 0;
    OpenAt(100, 100, [&] {
        // Were this call to run a loop of its own, the Escape below would not be reached while
        // that loop waited. A second OnPopup would also post this script again and raise popups to
        // 2.
        popup->Popup(50, 50);
        ++nested;
        Key(VK_ESCAPE);
    });
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(popups, 1);
}

TEST_F(PopupRoadTest, PopupExWithoutItsLoopReturnsOpenAndThenPopupIsModalAgain) {
    // No script is set yet, so the opening posts nothing, and the test has to close the menu
    // itself through root.
    popup->PopupEx(100, 100, 0, 0, false, nullptr, false, nullptr);
    EXPECT_TRUE(popup->PopupVisible()) << "returned with the menu open";
    EXPECT_TRUE(popup->UseOwnMessageLoop()) << "defaults restored";
    root->CloseUp(bcrOther);
    EXPECT_FALSE(popup->PopupVisible());
    bool loopRan = false;
    OpenAt(100, 100, [&] {
        loopRan = true;
        Key(VK_ESCAPE);
    });
    EXPECT_TRUE(loopRan);
    // The last entry is checked, as the CloseUp above may have left one of its own in the list.
    EXPECT_EQ(reasons.back(), bcrEscape) << "the second popup ran its own loop until Escape";
}

TEST_F(PopupRoadTest, PopupAtRectKeepsTheAlignmentAfterwards) {
    popup->SetPopupAlignment(paCenter);
    TRect bounds{};
    // Set directly because OpenAt would open at the cursor, while this test needs PopupAtRect.
    script = [&] {
        bounds = WindowBounds(root);
        Key(VK_ESCAPE);
    };
    popup->PopupAtRect(500, 300, TRect{400, 280, 500, 300}, paRight);
    // The alignment passed with the call wins over the stored paCenter: the right edge, not the
    // middle, lies at x = 500.
    EXPECT_EQ(bounds.right, 500) << "right-aligned at the point";
    EXPECT_EQ(popup->PopupAlignment(), paCenter);
}

TEST_F(PopupRoadTest, AnItemWhoseActionFreesThePopupMenuRunsOnceAndTheLoopEnds) {
    int frees = 0;
    TovBarButton* drop = Command("Drop menu");
    drop->SetOnClick(TNotifyEvent(
        [&](TObject*) {
            ++frees;
            // The menu is deleted by its own item's click. The code that unwinds from the click
            // and the loop must not touch it afterwards, and neither may OpenAt, which does
            // nothing after PopupFromCursorPos.
            delete popup;
            popup = nullptr;
        },
        drop));
    popup->ItemLinks()->AddItem(drop);
    OpenAt(300, 200, [&] {
        const TPoint p = ItemCentre(root, "Drop menu");
        MoveMouse(p.x, p.y);
        ClickAt(p.x, p.y);
    });
    EXPECT_EQ(frees, 1);
    EXPECT_EQ(popup, nullptr);
    EXPECT_EQ(CurrentBarControl(), nullptr);
    // No expectation follows: a leftover message that still used the deleted menu would show
    // itself here.
    olva::win::PumpMessages();
}

TEST_F(PopupRoadTest, BarSizeIsNeverNegative) {
    popup->SetBarSize(-5);
    EXPECT_EQ(popup->BarSize(), 0);
}

} // namespace
} // namespace menus_test
