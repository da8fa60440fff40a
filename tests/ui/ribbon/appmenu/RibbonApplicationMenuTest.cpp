// The application menu as the ribbon opens it, and the ribbon's popup menus: where the menu opens and what
// it draws with, how it reports its closing, what it lets through to the ribbon, the ribbon's requests
// (first item, key tips) and its context menu; popup menus that follow their ribbon.
#include "RibbonAppMenuTestSupport.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/customize/BarCustomizingPopup.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarKeyTips.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"
#include "ui/ribbon/appmenu/ExtraPaneControls.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/appmenu/RibbonPopupMenus.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ribbon_appmenu_test {
namespace {

// Gives null while the menu is closed, since GetSubMenuControl then has no window to return.
// Scripts use it inside the menu's loop, where the window exists.
TovRibbonApplicationMenuControl* WindowOf(TovBarApplicationMenu* AMenu) {
    return dynamic_cast<TovRibbonApplicationMenuControl*>(AMenu->GetSubMenuControl());
}

// Maps the top left corner to the screen and keeps the size: bounds (4,2)-(60,26) whose corner
// lands on (104,152) become (104,152)-(160,176).
TRect ApplicationButtonOnScreen(ribbon_demo::TRibbonDemoForm& ADemo) {
    const TRect r = ovRibbonViewInfo(ADemo.Ribbon())->ApplicationButtonViewInfo()->Bounds;
    const TPoint topLeft = ADemo.RibbonToScreen(TPoint{r.left, r.top});
    return uiShiftRect(uiMoveRectToZero(r), topLeft.x, topLeft.y);
}

TEST_F(RibbonAppMenuTest, OutsideTheRibbonTheMenuRefusesToOpen) {
    MakeMenu();
    try {
        menu->Popup(200, 200);
        // Reached when Popup returns without throwing, which would otherwise let the test pass
        // unnoticed.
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
    // Taken before the menu opens, from two sources: the left edge of the application button and
    // the top of the tabs area. The window's corner must meet both.
    const TPoint expected = demo->RibbonToScreen(
        TPoint{viewInfo->ApplicationButtonViewInfo()->Bounds.left, viewInfo->GetTabsBounds().top});
    TRect window{};
    TovBarPainter* painter = nullptr;
    bool shownSeen = false, pressedSeen = false;
    int stateSeen = 0;
    // The script runs inside ShowApplicationMenu, which returns once the menu has closed. It
    // therefore writes what it sees into locals of the test body, which are still alive then, and
    // the checks follow after the call.
    PostScript([&] {
        TovRibbonApplicationMenuControl* control = WindowOf(menu);
        ASSERT_NE(control, nullptr);
        window = WindowRect(control->Handle());
        painter = control->GetPainter();
        shownSeen = ribbon->IsApplicationMenuShown();
        stateSeen = ribbon->GetApplicationMenuState();
        pressedSeen = viewInfo->ApplicationButtonViewInfo()->IsPressed();
        SaveScreenPicture("menu-open.png", uiUniteRects(window, ApplicationButtonOnScreen(*demo)));
        // Ends the menu's loop; without it ShowApplicationMenu would go on waiting.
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
    // The client area's own origin; ClientToScreen turns it into the screen point that
    // GetOrigin(true) has to report, while GetOrigin(false) has to report the corner of the whole
    // window.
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
    // Starts as the opposite of the expected answer, so the check shows that Popup wrote it.
    bool byEscape = true;
    EXPECT_TRUE(menu->Popup(demo->Ribbon(), byEscape));
    EXPECT_TRUE(closed);
    EXPECT_FALSE(byEscape);
    EXPECT_FALSE(menu->ClosedByEscape());
    EXPECT_EQ(windowOrigin, (TPoint{window.left, window.top}));
    EXPECT_EQ(clientOrigin, (TPoint{client.x, client.y}));
    // Asked again after the loop has ended, the menu counts as closed and the answer is false as
    // at the start.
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
        // WM_NCHITTEST carries screen coordinates. An answer of HTTRANSPARENT sends the search on
        // to the window beneath in the same thread, which is why WindowFromPoint below must find
        // the ribbon although the menu covers the point.
        overButton = ::SendMessage(menuWindow, WM_NCHITTEST, 0, MAKELPARAM(centre.x, centre.y));
        // The counterpart: a point 40 pixels in from the left and 60 up from the bottom of the
        // menu, away from the button, must still belong to the menu.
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
        // The first Escape may go to the key tips and leave the menu open, so a second is sent
        // just when it is still needed.
        if (menu->PopupVisible()) Key(VK_ESCAPE);
    });
    demo->Ribbon()->ShowApplicationMenu();
    EXPECT_EQ(selected, "&New");
    EXPECT_FALSE(menu->PopupVisible());
}

// Alt, F's tips: the column's letters, the buttons', and the pane's numbers, one for each entry listed,
// standing over its own row's number.
TEST_F(RibbonAppMenuTest, KeyTipsShowOverTheColumnTheButtonsAndThePanesEntriesAndEscapeReturnsToTheRibbons) {
    MakeMenu();
    std::vector<std::string> tips;
    // Starts true and is combined with every tip, so a single tip without a window turns it false
    // for good.
    bool allOnScreen = true, paneIsLastChild = false;
    TPoint exitTip{}, exitGlyph{};
    // Starts at a value the later check for 1 rejects, so a missing "X" tip fails the test.
    int exitHorz = -1;
    // Each tip of the column and of the buttons row, against its item's rectangle on the screen.
    std::vector<std::pair<std::string, std::pair<TRect, TRect>>> placed;
    TovBarAccessibilityHelper* containerAfterEscape = nullptr;
    // Each entry's row on the screen, top to bottom, and the tip shown with its number.
    std::vector<TRect> entryRows;
    std::vector<std::pair<std::string, TRect>> numberTips;
    PostScript([&] {
        menu->ShowKeyTips();
        // Collected in the pane's order, so the row at index 0 belongs to the tip "1".
        for (TovBarItemControl* entry : WindowOf(menu)->ExtraPaneControl()->EntryControls())
            entryRows.push_back(ovBarItemControlHelper(entry)->ScreenBounds());
        for (const auto& data : BarNavigationController()->KeyTipData()) {
            // Tips that begin with a digit are the pane's; those of the column and the buttons are
            // letters.
            if (!data->Info.KeyTip.empty() &&
                std::isdigit(static_cast<unsigned char>(data->Info.KeyTip[0]))) {
                // The tip's rectangle is worked out the way its window is placed: the size of the
                // upper-case text, then an origin from the base point and the two alignments.
                const TSize size = ovKeyTipWindowSize(UpperCase(data->Info.KeyTip));
                const TPoint origin = ovKeyTipWindowOrigin(data->Info.BasePoint, size, data->Info.HorzAlign,
                                                           data->Info.VertAlign);
                numberTips.push_back(
                    {data->Info.KeyTip, TRect{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy}});
            }
            tips.push_back(data->Info.KeyTip);
            allOnScreen = allOnScreen && data->Window != nullptr;
            if (data->Info.KeyTip == "X") {
                exitTip = TPoint{data->Info.BasePoint.x, data->Info.BasePoint.y};
                exitHorz = data->Info.HorzAlign;
            }
        }
        TovRibbonApplicationMenuControl* window = WindowOf(menu);
        // The column and the buttons row go through the same measuring. Links without a control
        // and tips that are not visible are skipped, and the later count of eight placed tips
        // catches any that went missing that way.
        for (TovBarItemLinks* links : {static_cast<TovBarItemLinks*>(window->ItemLinks()),
                                       static_cast<TovBarItemLinks*>(window->ButtonLinks())})
            for (int i = 0; links != nullptr && i < links->Count(); ++i) {
                TovBarItemControl* control = links->Items(i)->Control();
                if (control == nullptr) continue;
                TovBarKeyTipInfo info;
                ovBarItemControlHelper(control)->GetKeyTipInfo(info);
                if (!info.Visible) continue;
                const TSize size = ovKeyTipWindowSize(UpperCase(info.KeyTip));
                const TPoint origin =
                    ovKeyTipWindowOrigin(info.BasePoint, size, info.HorzAlign, info.VertAlign);
                placed.push_back({control->GetCaption(),
                                  {TRect{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy},
                                   window->GetItemControlRect(control)}});
            }
        // The pane's dock hangs last under the menu helper.
        TovBarAccessibilityHelper* menuHelper = ovBarControlHelper(window);
        TovBarAccessibilityHelper* paneHelper = ovDockControlHelper(window->ExtraPaneDockControl());
        // Six commands, two buttons and one dock make nine children, so the dock must be at index
        // 8. The link is checked from both ends: the menu helper lists the dock's helper, and that
        // helper names the menu's as its parent.
        paneIsLastChild = menuHelper->GetChildCount() == 6 + 2 + 1 &&
                          menuHelper->ChildHelperAt(menuHelper->GetChildCount() - 1) == paneHelper &&
                          paneHelper->GetParent() == menuHelper;
        // Index 1 is Exit, because MakeMenu adds Options before it.
        TovBarItemControl* exitButton = window->ButtonLinks()->Items(1)->Control();
        // The Exit button's tip stands on its glyph, at its left end on its middle line, not over its
        // caption.
        const TRect exitRect = window->GetItemControlRect(exitButton);
        exitGlyph = TPoint{exitRect.left + 2, CentreOf(exitRect).y};
        // Runs on a later turn of the loop, after the outer script has returned. It may therefore
        // use the test body's variables but none of the outer script's locals.
        PostScript([&] {
            // The tips paint once their windows take their paint messages.
            olva::win::PumpMessages();
            SaveScreenPicture("key-tips.png", WindowRect(WindowOf(menu)->Handle()));
            // Escape leaves the menu's key tips for the ribbon's.
            Key(VK_ESCAPE);
            containerAfterEscape = BarNavigationController()->KeyTipContainer();
            // Lets the loop end even if Escape left the menu open; the ClosedByEscape check then
            // tells the two ways of closing apart.
            if (menu->PopupVisible()) menu->ClosePopup();
        });
    });
    demo->Ribbon()->ShowApplicationMenu();
    // The six commands of the column, the two buttons and a number for each document listed.
    ASSERT_GE(entryRows.size(), 3u) << "the pane lists too few of the eight documents to tell";
    std::vector<std::string> expected{"A", "C", "I", "N", "O", "R", "S", "X"};
    for (std::size_t i = 0; i < entryRows.size(); ++i)
        expected.push_back(std::to_string(i + 1));
    // Both lists are sorted, so the test does not depend on the order in which the controller
    // keeps its tips.
    std::sort(expected.begin(), expected.end());
    std::sort(tips.begin(), tips.end());
    EXPECT_EQ(tips, expected);
    // Each number stands inside its own entry's row, at its left end, over the number the row reads.
    ASSERT_EQ(numberTips.size(), entryRows.size());
    for (const auto& [number, tip] : numberTips) {
        const TRect& row = entryRows[std::size_t(std::stoi(number) - 1)];
        // The tip has to stay within the left quarter of its row: in a row 400 pixels wide
        // starting at x = 100, its right edge may reach 200 at most.
        EXPECT_TRUE(tip.left >= row.left && tip.right <= row.left + (row.right - row.left) / 4 &&
                    tip.top >= row.top && tip.bottom <= row.bottom)
            << number << ": tip " << tip.left << "," << tip.top << "-" << tip.right << "," << tip.bottom
            << ", its row " << row.left << "," << row.top << "-" << row.right << "," << row.bottom;
    }
    EXPECT_TRUE(allOnScreen) << "the ribbon's key-tip windows show them";
    EXPECT_TRUE(paneIsLastChild);
    EXPECT_EQ(exitTip, exitGlyph);
    EXPECT_EQ(exitHorz, 1);
    // Every tip lies inside its item: none reaches into the next command or out of the menu.
    EXPECT_EQ(placed.size(), 8u);
    for (const auto& [caption, rects] : placed) {
        const auto& [tip, item] = rects;
        EXPECT_TRUE(tip.left >= item.left && tip.right <= item.right && tip.top >= item.top &&
                    tip.bottom <= item.bottom)
            << caption << ": tip " << tip.left << "," << tip.top << "-" << tip.right << "," << tip.bottom
            << " outside " << item.left << "," << item.top << "-" << item.right << "," << item.bottom;
    }
    EXPECT_TRUE(menu->ClosedByEscape());
    EXPECT_EQ(containerAfterEscape, ovRibbonAccessibilityHelper(demo->Ribbon()));
    // Escape has handed the keyboard to the ribbon's key tips, so that state is ended here instead
    // of being carried into the next test.
    BarNavigationController()->EndKeyboardHandling();
}

TEST_F(RibbonAppMenuTest, TypingAKeyTipRunsItsCommandButtonOrDocumentAndClosesTheMenu) {
    MakeMenu();
    // A command of the column, a button, and a recent document by its number (the second one listed).
    const struct {
        // For capital letters and digits the virtual-key code equals the character, so 'S' and '2'
        // can be sent as keys directly.
        WORD Key;
        std::vector<std::string> Command;
        std::vector<int> Document;
    } cases[] = {{'S', {"&Save"}, {}}, {'X', {"E&xit"}, {}}, {'2', {}, {1}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(1, char(c.Key)));
        // The vectors are shared by all three cases; without clearing them, the "X" case would
        // still hold "&Save".
        clicks.clear();
        documentClicks.clear();
        PostScript([&, key = c.Key] {
            menu->ShowKeyTips();
            Key(key);
            // A tip that did nothing leaves the menu open. Closing it here lets the loop return,
            // and the comparison of the clicks below then reports the failure.
            if (menu->PopupVisible()) menu->ClosePopup();
        });
        demo->Ribbon()->ShowApplicationMenu();
        EXPECT_EQ(clicks, c.Command);
        EXPECT_EQ(documentClicks, c.Document);
        EXPECT_FALSE(menu->PopupVisible());
        EXPECT_FALSE(menu->ClosedByEscape());
        BarNavigationController()->EndKeyboardHandling();
    }
}

TEST_F(RibbonAppMenuTest, AMenuTakenFromTheButtonWhileItRunsCloses) {
    MakeMenu();
    PostScript([&] {
        ASSERT_NE(WindowOf(menu), nullptr);
        // The next line checks the menu at once, without pumping: it has to be closed by the time
        // SetMenu returns.
        demo->Ribbon()->ApplicationButton()->SetMenu(nullptr);
        EXPECT_FALSE(menu->PopupVisible()) << "a menu taken from the button closes";
    });
    // The script is still waiting in the queue here. It runs inside the loop that the next call
    // starts, so that call opens the menu and the script takes it away.
    EXPECT_FALSE(demo->Ribbon()->IsApplicationMenuShown());
    demo->Ribbon()->ShowApplicationMenu();
    EXPECT_FALSE(demo->Ribbon()->IsApplicationMenuShown());
    EXPECT_EQ(menu->OpeningRibbon(), nullptr);
}

// The captions of the open context menu's entries.
std::vector<std::string> ContextMenuEntries() {
    std::vector<std::string> entries;
    // With no context menu open the result is an empty list.
    if (TovBarCustomizingPopup* popup = BarDesignController()->CustomizingPopup())
        for (int i = 0; i < popup->ItemLinks()->Count(); ++i)
            entries.push_back(popup->ItemLinks()->Items(i)->Item()->Caption());
    return entries;
}

// A right click on an item of the open menu opens the ribbon's context menu over it; AScript runs from
// the context menu's loop once its window is open.
class RibbonAppMenuContextMenuTest : public RibbonAppMenuTest {
protected:
    void TearDown() override {
        // The handler captures this fixture, so it is cleared before the fixture goes away.
        BarDesignController()->OnCustomizingPopup = nullptr;
        RibbonAppMenuTest::TearDown();
    }
    // Arms the controller's event, then right-clicks the item. The event comes when the context
    // menu is about to show, possibly before it has a window, so the handler posts WhenOpen, which
    // keeps asking until the window exists and then runs AScript.
    void RightClickThen(TovBarItemControl* AControl, std::function<void()> AScript) {
        FWaits = 0;
        FScript = std::move(AScript);
        BarDesignController()->OnCustomizingPopup = [this](TovBarCustomizingPopup*) {
            BarDesignController()->OnCustomizingPopup = nullptr;
            PostScript([this] { WhenOpen(); });
        };
        ClickAt(CentreOf(AControl->ParentBar()->GetItemControlRect(AControl)), true);
    }
    TovRibbonApplicationMenuControl* Window() const { return WindowOf(menu); }
    // The command of the item column and the first recent document's entry.
    TovBarItemControl* Target(bool ADocument) const {
        // Entry 0 is the first document. In the column the index is zero-based too: New, Open and
        // Record take 0 to 2, so 3 is "&Save".
        return ADocument ? Window()->ExtraPaneControl()->EntryControls().at(0)
                         : Window()->ItemLinks()->Items(3)->Control();
    }

private:
    // Needs both the popup and its window, since callers read the window's painter, handle and
    // links right away.
    void WhenOpen() {
        TovBarCustomizingPopup* popup = BarDesignController()->CustomizingPopup();
        if (popup != nullptr && popup->GetSubMenuControl() != nullptr) {
            FScript();
            return;
        }
        // Posting itself again, instead of looping here, gives the menu loop a turn to create the
        // window between tries. After the 200th call without a window it stops, and FScript is not
        // run.
        if (++FWaits < 200) PostScript([this] { WhenOpen(); });
    }
    std::function<void()> FScript;
    int FWaits = 0;
};

TEST_F(RibbonAppMenuContextMenuTest, ARightClickOpensTheRibbonsMenuOverTheOpenMenuWhichStaysOpenAfterIt) {
    struct TCase {
        bool Document;
        bool OffersQuickAccessToolbar;
    };
    MakeMenu();
    for (const TCase& c : {TCase{false, true}, TCase{true, false}}) {
        SCOPED_TRACE(c.Document ? "a recent document" : "a command");
        std::vector<std::string> entries;
        bool menuOpenUnder = false, menuWindowShown = false, contextMenuActive = false;
        bool menuOpenAfter = false, menuTakesKeysAgain = false;
        TovBarPainter* contextPainter = nullptr;
        // Three scripts follow one another: this one right-clicks in the application menu's loop,
        // the next looks at both menus from the context menu's loop, and the last looks again
        // after the context menu has gone.
        PostScript([&] {
            ASSERT_NE(Window(), nullptr);
            RightClickThen(Target(c.Document), [&] {
                entries = ContextMenuEntries();
                TovBarSubMenuControl* context =
                    BarDesignController()->CustomizingPopup()->GetSubMenuControl();
                contextPainter = context->GetPainter();
                // The context menu must be the bar that takes the keys, while the menu beneath it
                // stays open and visible.
                contextMenuActive = ovBarActiveBarControl() == context;
                menuOpenUnder = menu->PopupVisible();
                menuWindowShown = ::IsWindowVisible(Window()->Handle()) != FALSE;
                SaveScreenPicture(
                    c.Document ? "document-context-menu.png" : "command-context-menu.png",
                    uiUniteRects(WindowRect(Window()->Handle()), WindowRect(context->Handle())));
                Key(VK_ESCAPE);
                // Posted instead of run in place, so that the context menu's loop can finish
                // before the menu beneath is examined.
                PostScript([&] {
                    // Escape closed the context menu only: the menu under it has the keys again.
                    menuOpenAfter =
                        menu->PopupVisible() && BarDesignController()->CustomizingPopup() == nullptr;
                    TCustomovBarControl* active = ovBarActiveBarControl();
                    // Either window will do, because the right click was on the column in one case
                    // and on the pane in the other.
                    menuTakesKeysAgain =
                        active != nullptr && (active == Window() || active == Window()->ExtraPaneControl());
                    Key(VK_ESCAPE);
                    if (menu->PopupVisible()) menu->ClosePopup();
                });
            });
        });
        demo->Ribbon()->ShowApplicationMenu();
        EXPECT_TRUE(menuOpenUnder);
        EXPECT_TRUE(menuWindowShown);
        EXPECT_TRUE(contextMenuActive);
        EXPECT_EQ(contextPainter, demo->Ribbon()->BarPainter());
        EXPECT_TRUE(menuOpenAfter);
        EXPECT_TRUE(menuTakesKeysAgain);
        EXPECT_FALSE(menu->PopupVisible());
        EXPECT_TRUE(menu->ClosedByEscape()) << "the second Escape closed the menu";
        EXPECT_TRUE(clicks.empty()) << "the right click ran nothing";
        EXPECT_TRUE(documentClicks.empty());
        // The command can go on the quick access toolbar, a document cannot; the rest is the ribbon's.
        const auto addOrRemove = std::count_if(entries.begin(), entries.end(), [](const std::string& E) {
            // rfind with position 0 tests for a prefix: "&Add Save to Quick Access Toolbar"
            // counts, "&Show Quick Access Toolbar Below the Ribbon" does not.
            return E.rfind("&Add ", 0) == 0 || E.rfind("&Remove ", 0) == 0;
        });
        EXPECT_EQ(addOrRemove, c.OffersQuickAccessToolbar ? 1 : 0);
        if (c.OffersQuickAccessToolbar) {
            // The command's own mark is dropped from the text: "&Save" appears as "Save", and the
            // entry comes first.
            EXPECT_EQ(entries.front(), "&Add Save to Quick Access Toolbar");
        }
        EXPECT_NE(std::find(entries.begin(), entries.end(), "&Show Quick Access Toolbar Below the Ribbon"),
                  entries.end());
    }
}

TEST_F(RibbonAppMenuContextMenuTest, AnEntryOfTheContextMenuActsForTheRibbonAndClosesTheMenu) {
    MakeMenu();
    // The starting position is asserted because the entry clicked below exists to change it; a
    // toolbar already below the ribbon would prove nothing.
    ASSERT_EQ(demo->Ribbon()->QuickAccessToolbar()->Position(), qtpAboveRibbon);
    PostScript([&] {
        ASSERT_NE(Window(), nullptr);
        RightClickThen(Target(false), [&] {
            TovBarSubMenuControl* context = BarDesignController()->CustomizingPopup()->GetSubMenuControl();
            // Entries are found by caption, not by index, so others may come and go around the one
            // wanted. The click waits for the context menu's loop, which handles it after this
            // script returns.
            for (int i = 0; i < context->ItemLinks()->Count(); ++i) {
                TovBarItemLink* link = context->ItemLinks()->Items(i);
                if (link->Item()->Caption() == "&Show Quick Access Toolbar Below the Ribbon")
                    ClickAt(CentreOf(context->GetItemControlRect(link->Control())));
            }
        });
    });
    bool byEscape = true;
    EXPECT_TRUE(menu->Popup(demo->Ribbon(), byEscape));
    EXPECT_EQ(demo->Ribbon()->QuickAccessToolbar()->Position(), qtpBelowRibbon);
    // Choosing an entry closes both menus, yet it must not be reported as an Escape.
    EXPECT_FALSE(byEscape);
    EXPECT_FALSE(menu->PopupVisible());
    EXPECT_EQ(BarDesignController()->CustomizingPopup(), nullptr);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(RibbonAppMenuTest, AMenuFreedWhileItRunsLeavesTheRibbonWorking) {
    MakeMenu();
    PostScript([&] {
        ASSERT_NE(WindowOf(menu), nullptr);
        // Frees the menu from within the loop that it is itself running, so everything up the call
        // stack, through to ShowApplicationMenu, has to get by without it. The pointer is cleared
        // because later code must not reach the freed object.
        delete menu;
        menu = nullptr;
    });
    demo->Ribbon()->ShowApplicationMenu();
    EXPECT_FALSE(demo->Ribbon()->IsApplicationMenuShown());
    EXPECT_EQ(demo->Ribbon()->ApplicationButton()->Menu(), nullptr) << "the button forgot the freed menu";
    EXPECT_FALSE(ovRibbonViewInfo(demo->Ribbon())->ApplicationButtonViewInfo()->IsPressed());
    // Another menu opens as before.
    MakeMenu();
    // MakeMenu has put a new menu in the same member and on the same button; opening it shows that
    // the ribbon kept no state from the freed one.
    PostScript([&] { Key(VK_ESCAPE); });
    EXPECT_TRUE(demo->Ribbon()->ShowApplicationMenu());
    EXPECT_TRUE(menu->ClosedByEscape());
}

TEST_F(RibbonAppMenuContextMenuTest, AnEntryWhoseWorkFreesTheMenuLeavesNothingBehind) {
    MakeMenu();
    // The program rebuilds its menus when asked for more commands.
    demo->Ribbon()->OnMoreCommandsExecute = TovRibbonEvent(
        [this](TovCustomRibbon*) {
            // Runs as the work of a context menu entry, and frees the menu over which that context
            // menu was opened. The null pointer later proves that the handler was reached.
            delete menu;
            menu = nullptr;
        },
        this);
    PostScript([&] {
        ASSERT_NE(Window(), nullptr);
        // A document's entry is clicked here, so the freed menu also takes along the pane on which
        // the context menu was opened.
        RightClickThen(Target(true), [&] {
            TovBarSubMenuControl* context = BarDesignController()->CustomizingPopup()->GetSubMenuControl();
            for (int i = 0; i < context->ItemLinks()->Count(); ++i)
                if (TovBarItemLink* link = context->ItemLinks()->Items(i);
                    link->Item()->Caption() == "&More Commands...")
                    ClickAt(CentreOf(context->GetItemControlRect(link->Control())));
        });
    });
    demo->Ribbon()->ShowApplicationMenu();
    // Taken off before the checks, as the handler would delete the menu again on another call.
    demo->Ribbon()->OnMoreCommandsExecute = nullptr;
    EXPECT_EQ(menu, nullptr) << "the entry ran";
    EXPECT_FALSE(demo->Ribbon()->IsApplicationMenuShown());
    EXPECT_EQ(BarDesignController()->CustomizingPopup(), nullptr);
    // Neither the context menu nor the application menu may remain registered as the active bar.
    EXPECT_EQ(ovBarActiveBarControl(), nullptr) << "no menu is left open";
}

TEST_F(RibbonAppMenuTest, TheRibbonFreedWhileItsMenuRunsClosesTheMenu) {
    MakeMenu();
    // Starts true, so the test fails if the script does not run.
    bool openAfterTheRibbonWent = true;
    PostScript([&] {
        ASSERT_NE(WindowOf(menu), nullptr);
        // The ribbon goes while its own ShowApplicationMenu is still on the call stack. From here
        // on demo->Ribbon() must not be used; the checks after the call therefore ask the menu
        // alone.
        delete demo->Ribbon();
        openAfterTheRibbonWent = menu->PopupVisible() || menu->GetSubMenuControl() != nullptr;
        if (menu->PopupVisible()) menu->ClosePopup();
    });
    demo->Ribbon()->ShowApplicationMenu();
    EXPECT_FALSE(openAfterTheRibbonWent);
    EXPECT_FALSE(menu->PopupVisible());
    EXPECT_EQ(menu->OpeningRibbon(), nullptr);
    EXPECT_THROW(menu->Popup(200, 200), EovException) << "it opens from no other place";
}

TEST_F(RibbonAppMenuTest, BothMenuWindowsBehaveAsTheRibbonsOwnBars) {
    MakeMenu();
    // Both windows are made directly and not opened: their behaviour options can be read without
    // running a loop.
    TovRibbonPopupMenuControl popupWindow(demo->BarManager());
    TovRibbonApplicationMenuControl menuWindow(demo->BarManager(), menu);
    EXPECT_EQ(popupWindow.GetBehaviorOptions(), menuWindow.GetBehaviorOptions());
    EXPECT_TRUE(menuWindow.GetBehaviorOptions().Contains(bboKeepSelection));
}

TEST_F(RibbonAppMenuTest, APopupMenuDrawsWithItsRibbonsPainterWhileItHasOne) {
    auto* popup = new TovRibbonPopupMenu(demo->Form());
    EXPECT_EQ(popup->Ribbon(), nullptr) << "made at run time it starts without a ribbon";
    popup->ItemLinks()->AddItem(Command("&Cut"));
    // Opens the popup once and returns the painter its window had. Popup waits for the Escape sent
    // by the script, so the painter is known when it returns. Unlike the application menu, this
    // one opens at plain screen coordinates.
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
    // Without a ribbon there must still be a painter, and a different one: null would mean that
    // the script saw none, the ribbon's that the old link was kept.
    EXPECT_NE(plain, nullptr);
    EXPECT_NE(plain, demo->Ribbon()->BarPainter());
}

TEST_F(RibbonAppMenuTest, APopupMenuMadeWhileTheFormIsDesignedTakesItsRibbon) {
    // Designing is on just while the popup is constructed. The ribbon is therefore taken up by the
    // constructor and kept afterwards, whereas a popup made at run time starts with none.
    demo->Form()->SetDesigning(true);
    auto* popup = new TovRibbonPopupMenu(demo->Form());
    demo->Form()->SetDesigning(false);
    EXPECT_EQ(popup->Ribbon(), demo->Ribbon());
}

} // namespace
} // namespace ribbon_appmenu_test
