// Popup-menu links: a right click on a control (or on a child of it) shows the bar popup menu linked to
// it, the menu key too; OnAction moves the point or refuses; the shortcut question reaches the links of
// the control, of a parent that takes its children, and of the manager of the window around; freed
// controls and menus leave the links; a control outside the manager's form is refused.
#include "MenusTestSupport.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/owner/BarShortCuts.h"
#include "ui/bars/popupmenus/PopupComponent.h"
#include "ui/bars/popupmenus/PopupMenuLinks.h"

#include <algorithm>
#include <vector>

namespace menus_test {
namespace {

// A popup menu that records where it was asked to pop up instead of opening.
class TRecordingPopup : public TovBarCustomPopupMenuComponent {
public:
    using TovBarCustomPopupMenuComponent::TovBarCustomPopupMenuComponent;
    // No window opens and no menu loop starts, so a right click in these tests returns at once and
    // the points can be compared afterwards.
    void Popup(int X, int Y) override { Shown.push_back(TPoint{X, Y}); }
    std::vector<TPoint> Shown;
};

// What OnAction was given, before the handler changed it: client coordinates of the control, or -1
// for both when there is no mouse point.
struct TActionSeen {
    int X, Y;
    bool ByMouse;
};

// A form with a panel and a smaller panel inside it. The link is set on the outer panel only, so
// whatever the child does reaches the menu through its parent. MoveBy and Refuse steer the link's
// OnAction from the test body.
class PopupMenuLinksTest : public MenusTest {
protected:
    void SetUp() override {
        MenusTest::SetUp();
        form->SetBounds(100, 100, 400, 300);
        area = new TPanel(form);
        area->SetParent(form);
        area->SetBounds(20, 20, 300, 200);
        child = new TPanel(form);
        child->SetParent(area);
        // The child covers 150 to 250 across and 100 to 160 down in the area, so the tests' clicks
        // at (30, 40) hit the area itself.
        child->SetBounds(150, 100, 100, 60);
        menu = new TRecordingPopup(form);
        link = manager->PopupMenuLinks()->Add();
        link->SetControl(area);
        link->SetPopupMenu(menu);
        link->OnAction = TovBarPopupMenuLinkActionEvent(
            [this](TObject*, int& X, int& Y, bool AByMouse, bool& AAllow) {
                // Recorded before the point is moved or the menu refused, so seen holds the
                // question as it was asked and also counts refusals.
                seen.push_back(TActionSeen{X, Y, AByMouse});
                if (MoveBy != 0) {
                    X += MoveBy;
                    Y += MoveBy;
                }
                if (Refuse) AAllow = false;
            },
            this);
        olva::win::PumpMessages();
    }
    // A right click at a client point of the control.
    void RightClick(TControl* AControl, POINT P) {
        const POINT screen = AControl->ClientToScreen(P);
        ClickAt(screen.x, screen.y, true);
        olva::win::PumpMessages();
    }

    TPanel* area = nullptr;
    TPanel* child = nullptr;
    TRecordingPopup* menu = nullptr;
    TovBarPopupMenuLink* link = nullptr;
    std::vector<TActionSeen> seen;
    int MoveBy = 0;
    bool Refuse = false;
};

TEST_F(PopupMenuLinksTest, ARightClickOnTheControlOrOnAChildShowsTheMenuUnlessChildrenAreLeftOut) {
    RightClick(area, POINT{30, 40});
    ASSERT_EQ(menu->Shown.size(), 1u);
    EXPECT_EQ(menu->Shown[0], TPoint(area->ClientToScreen(POINT{30, 40})));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_TRUE(seen[0].ByMouse);
    EXPECT_EQ(seen[0].X, 30);

    RightClick(child, POINT{10, 10});
    ASSERT_EQ(menu->Shown.size(), 2u) << "the child's context menu reaches the link";
    // The menu appears at the clicked point of the child, although the link belongs to the area.
    EXPECT_EQ(menu->Shown[1], TPoint(child->ClientToScreen(POINT{10, 10})));

    link->ProcessChildren = false;
    RightClick(child, POINT{10, 10});
    EXPECT_EQ(menu->Shown.size(), 2u) << "a click on a child shows nothing";
    RightClick(area, POINT{30, 40});
    EXPECT_EQ(menu->Shown.size(), 3u) << "the control itself still does";
    EXPECT_FALSE(area->OnContextPopup) << "the control's own handler is back after each message";
}

TEST_F(PopupMenuLinksTest, TheMenuKeyAsksNotByMouseAndOnActionMovesOrRefuses) {
    // A context-menu message with -1 for both coordinates is how Windows reports that the keyboard
    // asked for the menu.
    area->Perform(WM_CONTEXTMENU, 0, static_cast<LPARAM>(-1));
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].ByMouse);
    EXPECT_EQ(seen[0].X, -1);
    EXPECT_EQ(seen[0].Y, -1);
    EXPECT_EQ(menu->Shown.size(), 1u);

    // The handler adds 5 to both coordinates, so a click at (30, 40) shows the menu at (35, 45) of
    // the area.
    MoveBy = 5;
    RightClick(area, POINT{30, 40});
    ASSERT_EQ(menu->Shown.size(), 2u);
    EXPECT_EQ(menu->Shown[1], TPoint(area->ClientToScreen(POINT{35, 45})));

    MoveBy = 0;
    Refuse = true;
    RightClick(area, POINT{30, 40});
    EXPECT_EQ(menu->Shown.size(), 2u) << "refused";
    // The key, the moved click and the refused click were each asked about, but only the first two
    // showed the menu.
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(PopupMenuLinksTest, TheControlsOwnHandlerGoesFirstAndMayTakeTheClick) {
    int own = 0;
    area->OnContextPopup = TContextPopupEvent(
        [&](TObject*, POINT, bool& AHandled) {
            ++own;
            // The first click is left unhandled and goes on to the link; from the second on, the
            // handler takes it and the link's menu stays away.
            AHandled = own > 1;
        },
        this);
    RightClick(area, POINT{30, 40});
    EXPECT_EQ(own, 1);
    EXPECT_EQ(menu->Shown.size(), 1u);
    RightClick(area, POINT{30, 40});
    EXPECT_EQ(own, 2);
    EXPECT_EQ(menu->Shown.size(), 1u) << "handled by the control's own handler";
    EXPECT_TRUE(area->OnContextPopup) << "and that handler stays the control's";
}

TEST_F(PopupMenuLinksTest, TheShortCutQuestionGoesToTheControlItsParentAndTheManagerAround) {
    int runs = 0;
    TovBarButton* command = Command("Mark", &runs);
    command->SetShortCut(ShortCut('K', scCtrl));
    menu->ItemLinks()->AddItem(command);
    TovBarPopupMenuLinks* links = manager->PopupMenuLinks();
    const TShortCut ctrlK = ShortCut('K', scCtrl);

    // Asking is not just a test: a match runs the command, so each true answer adds one to runs.
    EXPECT_TRUE(links->IsShortCut(area, ctrlK));
    EXPECT_EQ(runs, 1) << "a shortcut typed is a click";
    EXPECT_TRUE(links->IsShortCut(child, ctrlK)) << "through the parent that takes its children";
    // With children left out, the child's question no longer reaches the area's link, and runs
    // stays at 2.
    link->ProcessChildren = false;
    EXPECT_FALSE(links->IsShortCut(child, ctrlK));
    EXPECT_FALSE(links->IsShortCut(area, ShortCut('J', scCtrl)));
    Refuse = true;
    EXPECT_FALSE(links->IsShortCut(area, ctrlK)) << "OnAction refuses as for the menu key";
    Refuse = false;
    ASSERT_FALSE(seen.empty());
    // A shortcut has no mouse point, so OnAction is told the same as for the menu key.
    EXPECT_FALSE(seen.back().ByMouse);

    // A manager inside the form (owned by the panel) has no link: its question goes up to the form's.
    link->ProcessChildren = true;
    auto* inner = new TovBarManager(area);
    EXPECT_TRUE(inner->PopupMenuLinks()->IsShortCut(child, ctrlK));
    // Freed before the focus check below, so that only the form's manager takes part in it.
    delete inner;
    // One run each for the area, the child and the question passed on by the inner manager; the
    // false answers ran nothing.
    EXPECT_EQ(runs, 3);

    // The bar keyboard's question starts with the focused control's links.
    int before = runs;
    ::SetFocus(child->Handle());
    EXPECT_TRUE(ovBarIsShortCut(manager, ctrlK));
    EXPECT_EQ(runs, before + 1);
}

TEST_F(PopupMenuLinksTest, FreedControlsAndMenusLeaveTheLinksAndForeignControlsAreRefused) {
    delete child;
    child = nullptr;
    TPanel* second = new TPanel(form);
    second->SetParent(area);
    // A second link, so that losing its control does not disturb the one the clicks below rely on.
    TovBarPopupMenuLink* other = manager->PopupMenuLinks()->Add();
    other->SetControl(second);
    EXPECT_EQ(other->Control(), second);
    delete second;
    // The link outlives its control and must not keep a pointer to freed memory.
    EXPECT_EQ(other->Control(), nullptr);

    delete menu;
    menu = nullptr;
    EXPECT_EQ(link->PopupMenu(), nullptr);
    // OnAction is still asked when the link has no menu, hence the one entry in seen.
    RightClick(area, POINT{30, 40});
    ASSERT_EQ(seen.size(), 1u) << "the link still acts, with no menu to show";

    // A form of its own with no owner, so its panel lies outside the manager's form, and the test
    // has to free it.
    auto* foreign = new TForm(nullptr);
    auto* outside = new TPanel(foreign);
    outside->SetParent(foreign);
    other->SetControl(outside);
    EXPECT_EQ(other->Control(), nullptr) << "a control outside the manager's form";
    // Takes the panel with it, since the form owns it.
    delete foreign;

    // The member is cleared before the link is freed, so the fixture keeps no stale pointer.
    TovBarPopupMenuLink* removed = link;
    link = nullptr;
    delete removed;
    RightClick(area, POINT{30, 40});
    EXPECT_EQ(seen.size(), 1u) << "a freed link leaves the control's messages alone";
}

// Here the link has a real popup, whose own loop runs inside RightClick. The test can act on the
// open menu only from within that loop, so OnPopup posts a script that measures the window, saves
// a picture and clicks an entry. The checks at the end run after the menu has closed.
TEST_F(PopupMenuLinksTest, ARightClickOpensTheLinkedBarMenuOverTheControl) {
    TovBarPopupMenu* real = MakePopup();
    int copies = 0;
    real->ItemLinks()->AddItem(Command("Cu&t"));
    real->ItemLinks()->AddItem(Command("&Copy", &copies));
    real->ItemLinks()->AddItem(Command("&Paste"));
    real->ItemLinks()->AddItem(Command("Select &all"))->SetBeginGroup(true);
    link->SetPopupMenu(real);
    // Filled in by the script. It would stay all zero if the script never ran, and the position
    // checks below would then fail.
    TRect shown{};
    real->OnPopup = TNotifyEvent(
        [&](TObject*) {
            // The window is placed after this notice: the script runs from the menu's loop.
            PostScript([&] {
                TovBarSubMenuControl* open = real->GetSubMenuControl();
                // Leaves only the script on failure, not the test, so the checks after the right
                // click still run.
                ASSERT_NE(open, nullptr);
                shown = WindowBounds(open);
                RECT around = shown;
                const POINT corner = area->ClientToScreen(POINT{0, 0});
                // The picture spans both the menu and the panel, with a margin of 8 pixels on
                // every side.
                around.left = std::min<LONG>(around.left, corner.x) - 8;
                around.top = std::min<LONG>(around.top, corner.y) - 8;
                around.right = std::max<LONG>(around.right, corner.x + area->Width()) + 8;
                around.bottom = std::max<LONG>(around.bottom, corner.y + area->Height()) + 8;
                SaveScreenPart(around, "completion/popup-menu-link-over-control.png");
                // The caption is matched with its ampersand, just as it was given to the command.
                const TPoint copy = ItemCentre(open, "&Copy");
                // Choosing the entry closes the menu, which ends its loop and lets the right click
                // return.
                ClickAt(copy.x, copy.y);
            });
        },
        this);
    // Worked out before the click, to be compared with the window's corner once the menu is gone.
    const POINT at = area->ClientToScreen(POINT{60, 50});
    RightClick(area, POINT{60, 50});
    EXPECT_EQ(seen.size(), 1u);
    EXPECT_EQ(shown.left, at.x) << "the menu opens at the click";
    EXPECT_EQ(shown.top, at.y);
    EXPECT_EQ(copies, 1) << "its entries work";
    EXPECT_FALSE(real->PopupVisible());
}

} // namespace
} // namespace menus_test
