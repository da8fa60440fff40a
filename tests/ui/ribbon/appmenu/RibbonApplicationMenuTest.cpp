// The application menu as the ribbon opens it, and the ribbon's popup menus: where the menu opens and what
// it draws with, how it reports its closing, what it lets through to the ribbon, the ribbon's requests
// (first item, key tips) and its context menu; popup menus that follow their ribbon.
#include "RibbonAppMenuTestSupport.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"
#include "ui/ribbon/appmenu/ExtraPaneControls.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/appmenu/RibbonPopupMenus.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

namespace ribbon_appmenu_test {
namespace {

TovRibbonApplicationMenuControl* WindowOf(TovBarApplicationMenu* AMenu) {
    return dynamic_cast<TovRibbonApplicationMenuControl*>(AMenu->GetSubMenuControl());
}

TRect ApplicationButtonOnScreen(ribbon_demo::TRibbonDemoForm& ADemo) {
    const TRect r = ovRibbonViewInfo(ADemo.Ribbon())->ApplicationButtonViewInfo()->Bounds;
    const TPoint topLeft = ADemo.RibbonToScreen(TPoint{r.left, r.top});
    return uiShiftRect(uiMoveRectToZero(r), topLeft.x, topLeft.y);
}

TEST_F(RibbonAppMenuTest, OutsideTheRibbonTheMenuRefusesToOpen) {
    MakeMenu();
    try {
        menu->Popup(200, 200);
        ADD_FAILURE() << "the menu opened by itself";
    } catch (const EovException& E) {
        EXPECT_EQ(E.Message(), "The Application Menu cannot be displayed outside the Ribbon");
    }
    EXPECT_FALSE(menu->PopupVisible());
    EXPECT_EQ(menu->GetSubMenuControl(), nullptr);
}

TEST_F(RibbonAppMenuTest, FromTheRibbonItOpensUnderTheApplicationButtonDrawnWithTheRibbonsPainter) {
    MakeMenu();
    TovCustomRibbon* ribbon = demo->Ribbon();
    TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(ribbon);
    const TPoint expected = demo->RibbonToScreen(
        TPoint{viewInfo->ApplicationButtonViewInfo()->Bounds.left, viewInfo->GetTabsBounds().top});
    TRect window{};
    TovBarPainter* painter = nullptr;
    bool shownSeen = false, pressedSeen = false;
    int stateSeen = 0;
    PostScript([&] {
        TovRibbonApplicationMenuControl* control = WindowOf(menu);
        ASSERT_NE(control, nullptr);
        window = WindowRect(control->Handle());
        painter = control->GetPainter();
        shownSeen = ribbon->IsApplicationMenuShown();
        stateSeen = ribbon->GetApplicationMenuState();
        pressedSeen = viewInfo->ApplicationButtonViewInfo()->IsPressed();
        SaveScreenPicture("menu-open.png", uiUniteRects(window, ApplicationButtonOnScreen(*demo)));
        Key(VK_ESCAPE);
    });
    EXPECT_TRUE(ribbon->ShowApplicationMenu());
    EXPECT_EQ(window.left, expected.x);
    EXPECT_EQ(window.top, expected.y);
    EXPECT_EQ(painter, ribbon->BarPainter());
    EXPECT_TRUE(shownSeen);
    EXPECT_NE(stateSeen, 0) << "the ribbon knows its menu is open";
    EXPECT_TRUE(pressedSeen) << "the button shows pressed while the menu runs";
    EXPECT_TRUE(menu->ClosedByEscape());
    EXPECT_FALSE(ribbon->IsApplicationMenuShown());
    EXPECT_FALSE(viewInfo->ApplicationButtonViewInfo()->IsPressed());
    EXPECT_EQ(menu->OpeningRibbon(), nullptr);
    // Only the ribbon opens it: once closed, the guard holds again.
    EXPECT_THROW(menu->Popup(200, 200), EovException);
}

TEST_F(RibbonAppMenuTest, ClosePopupAnswersWhetherTheMenuWasOpenAndIsNoEscape) {
    MakeMenu();
    EXPECT_FALSE(menu->ClosePopup()) << "a closed menu";
    bool closed = false;
    TPoint clientOrigin{}, windowOrigin{};
    TRect window{};
    POINT client{0, 0};
    PostScript([&] {
        TovRibbonApplicationMenuControl* control = WindowOf(menu);
        ASSERT_NE(control, nullptr);
        window = WindowRect(control->Handle());
        ::ClientToScreen(control->Handle(), &client);
        clientOrigin = menu->GetOrigin(true);
        windowOrigin = menu->GetOrigin(false);
        closed = menu->ClosePopup();
    });
    bool byEscape = true;
    EXPECT_TRUE(menu->Popup(demo->Ribbon(), byEscape));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(byEscape);
    EXPECT_FALSE(menu->ClosedByEscape());
    EXPECT_EQ(windowOrigin, (TPoint{window.left, window.top}));
    EXPECT_EQ(clientOrigin, (TPoint{client.x, client.y}));
    EXPECT_FALSE(menu->ClosePopup());
}

TEST_F(RibbonAppMenuTest, ThePartOverTheApplicationButtonLetsTheMouseThroughToTheRibbon) {
    MakeMenu();
    LRESULT overButton = 0, overItems = 0;
    HWND underButton = nullptr, menuWindow = nullptr;
    PostScript([&] {
        TovRibbonApplicationMenuControl* control = WindowOf(menu);
        ASSERT_NE(control, nullptr);
        menuWindow = control->Handle();
        const TRect button = ApplicationButtonOnScreen(*demo);
        const TPoint centre{(button.left + button.right) / 2, (button.top + button.bottom) / 2};
        const TRect window = WindowRect(control->Handle());
        ASSERT_TRUE(uiIsPointInRect(window, centre)) << "the menu lies over the button";
        overButton = ::SendMessage(menuWindow, WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y));
        overItems =
            ::SendMessage(menuWindow, WM_NCHITTEST, 0, MAKELPARAM(window.left + 40, window.bottom - 60));
        underButton = ::WindowFromPoint(POINT{centre.x, centre.y});
        menu->ClosePopup();
    });
    demo->Ribbon()->ShowApplicationMenu();
    EXPECT_EQ(overButton, HTTRANSPARENT);
    EXPECT_NE(overItems, HTTRANSPARENT);
    EXPECT_NE(underButton, menuWindow);
    EXPECT_EQ(underButton, demo->Ribbon()->Handle());
}

TEST_F(RibbonAppMenuTest, TheRibbonsRequestsSelectTheFirstItemAndShowKeyTips) {
    MakeMenu();
    std::string selected;
    PostScript([&] {
        menu->SelectFirstItem();
        TovBarItemControl* control = WindowOf(menu)->CurrentControl();
        selected = control != nullptr ? control->Item()->Caption() : "";
        menu->ShowKeyTips();
        Key(VK_ESCAPE);
        if (menu->PopupVisible()) Key(VK_ESCAPE);
    });
    demo->Ribbon()->ShowApplicationMenu();
    EXPECT_EQ(selected, "&New");
    EXPECT_FALSE(menu->PopupVisible());
}

TEST_F(RibbonAppMenuTest, AMenuTakenFromTheButtonWhileItRunsCloses) {
    MakeMenu();
    PostScript([&] {
        ASSERT_NE(WindowOf(menu), nullptr);
        demo->Ribbon()->ApplicationButton()->SetMenu(nullptr);
        EXPECT_FALSE(menu->PopupVisible()) << "a menu taken from the button closes";
    });
    EXPECT_FALSE(demo->Ribbon()->IsApplicationMenuShown());
    demo->Ribbon()->ShowApplicationMenu();
    EXPECT_FALSE(demo->Ribbon()->IsApplicationMenuShown());
    EXPECT_EQ(menu->OpeningRibbon(), nullptr);
}

TEST_F(RibbonAppMenuTest, BothMenuWindowsBehaveAsTheRibbonsOwnBars) {
    MakeMenu();
    TovRibbonPopupMenuControl popupWindow(demo->BarManager());
    TovRibbonApplicationMenuControl menuWindow(demo->BarManager(), menu);
    EXPECT_EQ(popupWindow.GetBehaviorOptions(), menuWindow.GetBehaviorOptions());
    EXPECT_TRUE(menuWindow.GetBehaviorOptions().Contains(bboKeepSelection));
}

TEST_F(RibbonAppMenuTest, APopupMenuDrawsWithItsRibbonsPainterWhileItHasOne) {
    auto* popup = new TovRibbonPopupMenu(demo->Form());
    EXPECT_EQ(popup->Ribbon(), nullptr) << "made at run time it starts without a ribbon";
    popup->ItemLinks()->AddItem(Command("&Cut"));
    auto paintersOf = [&] {
        TovBarPainter* painter = nullptr;
        PostScript([&] {
            painter = popup->GetSubMenuControl()->GetPainter();
            Key(VK_ESCAPE);
        });
        popup->Popup(300, 300);
        return painter;
    };
    popup->SetRibbon(demo->Ribbon());
    EXPECT_EQ(paintersOf(), demo->Ribbon()->BarPainter());
    popup->SetRibbon(nullptr);
    TovBarPainter* plain = paintersOf();
    EXPECT_NE(plain, nullptr);
    EXPECT_NE(plain, demo->Ribbon()->BarPainter());
}

TEST_F(RibbonAppMenuTest, APopupMenuMadeWhileTheFormIsDesignedTakesItsRibbon) {
    demo->Form()->SetDesigning(true);
    auto* popup = new TovRibbonPopupMenu(demo->Form());
    demo->Form()->SetDesigning(false);
    EXPECT_EQ(popup->Ribbon(), demo->Ribbon());
}

} // namespace
} // namespace ribbon_appmenu_test
