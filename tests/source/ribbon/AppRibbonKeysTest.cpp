// The main window's ribbon from the keyboard: Alt shows the key tips of the tabs and the application
// button, a tab's letter shows its commands' tips, and an item's tip runs its command.
#include "tests/source/AppTestSupport.h"

#include "audio/AudioEditor2.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/RecentFilesFile.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonLayout.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/popupcontrols/BarPopupControl.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/groups/RibbonBarPainter.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <set>

namespace app_test {

class AppRibbonKeysTest : public AppTest {
protected:
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    // The key tips on the screen now.
    std::vector<std::string> ShownTips() {
        std::vector<std::string> tips;
        auto* root =
            dynamic_cast<TovRibbonAccessibilityHelper*>(ovRibbonAccessibilityHelper(Bars().RibbonControl()));
        TovRibbonCustomKeyTipWindows* windows = root != nullptr ? root->KeyTipWindows() : nullptr;
        for (int i = 0; windows != nullptr && i < windows->Count(); ++i) {
            TovRibbonKeyTipWindow* window = windows->Window(i);
            if (window->HandleAllocated() && IsWindowVisible(window->Handle()))
                tips.push_back(window->Caption());
        }
        std::sort(tips.begin(), tips.end());
        return tips;
    }
    void Type(const std::string& Letters) {
        for (char c : Letters)
            Key(c);
    }
    std::int64_t Length() { return MainForm->AudioEditor->Document().Length(); }
    // A half-second stereo tone dropped on the window: 11025 samples.
    void OpenHalfSecondTone() {
        const std::string wav = Documents + "tone.wav";
        WriteSound(wav, TestPiece(22050, 2, 0.5), 22050, 2, 1);
        Drop({wav});
        ASSERT_EQ(Length(), 11025);
    }
};

TEST_F(AppRibbonKeysTest, AltThenHThenAnItemsTipRunsItsCommand) {
    StartApp();
    ASSERT_NO_FATAL_FAILURE(OpenHalfSecondTone());
    MainForm->Bars().Ribbon().SetActiveTab("Edit");
    MainForm->ActionSelectAll->Execute();
    Pump();

    // F10 shows the tips as Alt does; Escape leaves them.
    Key(VK_F10);
    EXPECT_FALSE(ShownTips().empty()) << "F10";
    Key(VK_ESCAPE);
    EXPECT_TRUE(ShownTips().empty());
    Key(VK_MENU);
    const std::vector<std::string> root = ShownTips();
    EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("ribbon/keytips-root")));
    for (const char* tip : {"H", "E"})
        EXPECT_NE(std::find(root.begin(), root.end(), tip), root.end()) << tip;
    // Every tip at one level chooses one thing: the application button and the File tab do not share "F".
    EXPECT_EQ(std::set<std::string>(root.begin(), root.end()).size(), root.size())
        << ::testing::PrintToString(root);

    Type("H");
    EXPECT_EQ(Bars().RibbonControl()->ActiveTab(), Bars().Tab("Home"));
    const std::vector<std::string> home = ShownTips();
    EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("ribbon/keytips-home")));
    for (const char* tip : {"V", "X", "C", "D", "U"})
        EXPECT_NE(std::find(home.begin(), home.end(), tip), home.end()) << tip;

    // "D" on Home: Delete, on the whole sound selected.
    Type("D");
    EXPECT_EQ(Length(), 0);
    EXPECT_TRUE(ShownTips().empty()) << "the tips go once a command ran";
    // Alt, H, U: Undo brings it back.
    Key(VK_MENU);
    Type("HU");
    EXPECT_EQ(Length(), 11025);
}

// Keys typed before the program went idle find each command as it stands when its key comes: the idle
// sweep that enables the commands may not have run since the sound changed (a busy machine, a document
// just read), and a tip collected from the state it left took its letter and ran nothing.
TEST_F(AppRibbonKeysTest, ATipsLetterFindsItsCommandAsItStandsWhenTheKeyComes) {
    StartApp();
    ASSERT_NO_FATAL_FAILURE(OpenHalfSecondTone());
    // Every key in the queue before the program takes any: no idle moment in between.
    auto typeAtOnce = [](std::initializer_list<int> Keys) {
        for (int key : Keys) {
            olva::win::InjectKey(key, true);
            olva::win::InjectKey(key, false);
        }
        Application()->ProcessMessages();
    };
    // Alt, H, D right after the whole sound was selected: the last sweep left Delete disabled.
    MainForm->ActionSelectAll->Execute();
    ASSERT_FALSE(MainForm->ActionDelete->Enabled());
    typeAtOnce({VK_MENU, 'H', 'D'});
    EXPECT_EQ(Length(), 0);

    // Home's tips shown while nothing is selected; the whole sound selected before D comes.
    Key(VK_MENU);
    Type("HU");
    ASSERT_EQ(Length(), 11025);
    MainForm->AudioEditor->Position().SetSelection(0);
    Pump();
    Key(VK_MENU);
    Type("H");
    ASSERT_FALSE(MainForm->ActionDelete->Enabled());
    MainForm->ActionSelectAll->Execute();
    typeAtOnce({'D'});
    EXPECT_EQ(Length(), 0);
}

TEST_F(AppRibbonKeysTest, AltThenFOpensTheApplicationMenuAndAltThenLTheFileTab) {
    StartApp();
    Key(VK_MENU);
    const std::vector<std::string> root = ShownTips();
    // The application button reads a plain "F", not a numbered one shared with the File tab.
    for (const char* tip : {"F", "L", "H", "E"})
        EXPECT_NE(std::find(root.begin(), root.end(), tip), root.end())
            << tip << " in " << ::testing::PrintToString(root);
    TovBarApplicationMenu* menu = Bars().ApplicationMenu();
    ASSERT_NE(menu, nullptr);
    bool opened = false;
    WhenInputWaits([&] {
        if (!menu->PopupVisible()) return false;
        opened = true;
        for (int i = 0; i < 2; ++i) {
            olva::win::InjectKey(VK_ESCAPE, true);
            olva::win::InjectKey(VK_ESCAPE, false);
        }
        return true;
    });
    Type("F");
    Pump();
    EXPECT_TRUE(opened) << "Alt, F did not open the application menu";
    EXPECT_FALSE(menu->PopupVisible());
    EXPECT_NE(Bars().RibbonControl()->ActiveTab(), Bars().Tab("File"));

    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    Key(VK_MENU);
    Type("L");
    EXPECT_EQ(Bars().RibbonControl()->ActiveTab(), Bars().Tab("File"));
    EXPECT_FALSE(menu->PopupVisible());
}

// The application button's key tip opens the menu from the loop, and the menu shows key tips of its
// own: the underlines stay on in between, so no bar repaints without them only to repaint with them again
// while the menu opens. Once the keyboard is put down they go.
TEST_F(AppRibbonKeysTest, AltThenFKeepsTheUnderlinesUntilTheMenusOwnKeyTipsShow) {
    StartApp();
    // Alt held: the key tips are awaited, and the captions underline their letters.
    olva::win::InjectKey(VK_MENU, true);
    Pump();
    TovBarNavigationController* controller = BarNavigationController();
    ASSERT_TRUE(controller->IsWaitingForKeyTips());
    ASSERT_TRUE(ovBarKeyboardCuesShown());
    HWND form = MainForm->Handle();
    RedrawWindow(form, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    std::vector<HWND> bars;
    EnumChildWindows(
        form,
        [](HWND AWnd, LPARAM AList) {
            if (TCustomovBarControl::FromHandle(AWnd) != nullptr && IsWindowVisible(AWnd))
                reinterpret_cast<std::vector<HWND>*>(AList)->push_back(AWnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&bars));
    ASSERT_FALSE(bars.empty());
    // F with Alt held: what the application button's key tip does. The menu opens from the loop.
    ovRibbonOpenApplicationMenuByKeyboard(Bars().RibbonControl(), rmrShowKeyTips);
    olva::win::InjectKey(VK_MENU, false);
    EXPECT_TRUE(ovBarKeyboardCuesShown()) << "the underlines went while the menu opens";
    for (HWND bar : bars) {
        RECT waiting{};
        EXPECT_FALSE(GetUpdateRect(bar, &waiting, FALSE)) << "a bar repaints while the menu opens";
    }
    TovBarApplicationMenu* menu = Bars().ApplicationMenu();
    ASSERT_NE(menu, nullptr);
    std::vector<std::string> menuTips;
    bool cuesWithMenuTips = false;
    WhenInputWaits([&] {
        if (!menu->PopupVisible() || !controller->AreKeyTipsShown()) return false;
        menuTips = ShownTips();
        cuesWithMenuTips = ovBarKeyboardCuesShown();
        for (int i = 0; i < 2; ++i) {
            olva::win::InjectKey(VK_ESCAPE, true);
            olva::win::InjectKey(VK_ESCAPE, false);
        }
        return true;
    });
    Pump();
    EXPECT_FALSE(menuTips.empty()) << "the application menu did not show its key tips";
    EXPECT_TRUE(cuesWithMenuTips);
    EXPECT_FALSE(menu->PopupVisible());
    for (int i = 0; i < 6 && ovBarKeyboardCuesShown(); ++i)
        Key(VK_ESCAPE);
    EXPECT_FALSE(ovBarKeyboardCuesShown()) << "the underlines stayed after the keyboard was put down";
}

TEST_F(AppRibbonKeysTest, CtrlF1AndADoubleClickOnTheActiveTabMinimizeAndTheWheelOverTheTabsSwitchesThem) {
    StartApp();
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    ASSERT_TRUE(ribbon->ShowTabGroups());
    Key(VK_F1, {VK_CONTROL});
    EXPECT_FALSE(ribbon->ShowTabGroups());
    Key(VK_F1, {VK_CONTROL});
    EXPECT_TRUE(ribbon->ShowTabGroups());

    TovRibbonTabsViewInfo* tabs = ovRibbonViewInfo(ribbon)->TabsViewInfo();
    auto tabCentre = [&](int Index) {
        const TRect r = tabs->GetTab(Index)->Bounds;
        return ribbon->ClientToScreen(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    };
    const TPoint home = tabCentre(0);
    using olva::win::MouseAction;
    olva::win::InjectMouse(MouseAction::Move, home.x, home.y);
    for (int i = 0; i < 2; ++i) {
        olva::win::InjectMouse(MouseAction::LeftDown, home.x, home.y);
        olva::win::InjectMouse(MouseAction::LeftUp, home.x, home.y);
    }
    Pump();
    EXPECT_FALSE(ribbon->ShowTabGroups()) << "a double click on the active tab minimizes";
    Key(VK_F1, {VK_CONTROL});
    ASSERT_TRUE(ribbon->ShowTabGroups());

    // The wheel turned towards the user moves to the next tab, away from the user back again.
    olva::win::InjectMouse(MouseAction::Wheel, home.x, home.y, -WHEEL_DELTA);
    Pump();
    EXPECT_EQ(ribbon->ActiveTab(), Bars().Tab("File"));
    olva::win::InjectMouse(MouseAction::Wheel, home.x, home.y, WHEEL_DELTA);
    Pump();
    EXPECT_EQ(ribbon->ActiveTab(), Bars().Tab("Home"));
}

TEST_F(AppRibbonKeysTest, EscapeFromTheCollapsedZoomGroupLeavesItSelectedAndLeftGoesToTheViewGroup) {
    StartApp();
    // Home's last group, Zoom, shows as one button (as on a narrow screen; the window itself keeps the
    // width its bottom bar needs).
    TovRibbonTab* home = Bars().Tab("Home");
    for (int g = 0; g < home->Groups()->Count(); ++g)
        if (home->Groups()->Items(g)->ToolBar() == Bars().Toolbar("BarManagerBarZoom"))
            home->Groups()->Items(g)->SetRestriction(rtgrNoExpand);
    SetWindowPos(MainForm->Handle(), nullptr, 0, 0, 760, 600, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
    auto* zoom = dynamic_cast<TovRibbonGroupBarControl*>(Bars().Toolbar("BarManagerBarZoom")->GetControl());
    auto* view = dynamic_cast<TovRibbonGroupBarControl*>(Bars().Toolbar("BarManagerBarView")->GetControl());
    ASSERT_NE(zoom, nullptr);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(zoom->IsCollapsed());
    TovBarAccessibilityHelper* zoomHelper = ovBarControlHelper(zoom);
    TovBarNavigationController* controller = BarNavigationController();

    Key(VK_F10);
    Key(VK_DOWN);
    for (int i = 0; i < 60 && controller->GetSelectedObject() != zoomHelper; ++i)
        Key(VK_RIGHT);
    ASSERT_EQ(controller->GetSelectedObject(), zoomHelper);
    Key(VK_RETURN);
    TovBarPopupControl* popup = zoom->QuickPopup();
    ASSERT_NE(popup, nullptr) << "Enter opens the group";
    EXPECT_EQ(controller->GetSelectedObject(), ovBarControlHelper(popup)->FirstSelectableObject());
    Key(VK_ESCAPE);
    EXPECT_EQ(zoom->QuickPopup(), nullptr);
    EXPECT_EQ(controller->GetSelectedObject(), zoomHelper) << "the group stays selected";
    Key(VK_LEFT);
    TovBarAccessibilityHelper* selected = controller->GetSelectedObject();
    ASSERT_NE(selected, nullptr) << "Left moved nowhere";
    TovBarAccessibilityHelper* viewHelper = ovBarControlHelper(view);
    EXPECT_TRUE(selected == viewHelper || selected->BarParent() == viewHelper)
        << "Left reaches the View group";
}

TEST_F(AppRibbonKeysTest, CaptionsUnderlineTheirLettersOnlyWhileTheKeyTipsShow) {
    StartApp();
    MainForm->SetBounds(0, 0, 1400, 700);
    Pump();
    TovCustomRibbon* control = Bars().RibbonControl();
    const TRect ribbon{control->Left(), control->Top(), control->Left() + control->Width(),
                       control->Top() + control->Height()};
    // The ribbon's pixels of the window as it shows now.
    auto ribbonPixels = [&] {
        MainForm->Update();
        std::shared_ptr<TSurface> image = olva::win::WindowImage(MainForm->Handle());
        const POINT origin = MainForm->ClientToScreen(POINT{0, 0});
        RECT window{};
        GetWindowRect(MainForm->Handle(), &window);
        std::vector<std::uint32_t> pixels;
        for (int y = ribbon.top; y < ribbon.bottom; ++y)
            for (int x = ribbon.left; x < ribbon.right; ++x)
                pixels.push_back(image->Pixel(x + origin.x - window.left, y + origin.y - window.top) &
                                 0xFFFFFF);
        return pixels;
    };
    const std::vector<std::uint32_t> atRest = ribbonPixels();
    Key(VK_MENU);
    ASSERT_FALSE(ShownTips().empty());
    const std::vector<std::uint32_t> withTips = ribbonPixels();
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/mnemonics-with-key-tips")));
    std::size_t changed = 0;
    for (std::size_t i = 0; i < atRest.size(); ++i)
        changed += atRest[i] != withTips[i];
    // One underline under a letter of every command caption on Home: a few pixels each, dozens in all.
    EXPECT_GT(changed, 40u) << "the captions show their underlines while the key tips show";
    Key(VK_ESCAPE);
    ASSERT_TRUE(ShownTips().empty());
    EXPECT_EQ(ribbonPixels(), atRest) << "and none once the keyboard is put down";
    EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(), PicturePath("ribbon/mnemonics-at-rest")));
}

// Every level of tips reads short and plain: one or two characters, no two alike, none the beginning of
// another (so none needs a number), on a wide window and on a narrow one where groups collapse.
TEST_F(AppRibbonKeysTest, TheTipsOfEveryTabAreShortUniqueAndNoneBeginsAnother) {
    StartApp();
    const auto check = [](const std::vector<std::string>& Tips, const std::string& Where) {
        EXPECT_FALSE(Tips.empty()) << Where;
        for (const std::string& tip : Tips) {
            EXPECT_TRUE(tip.size() == 1 || tip.size() == 2) << Where << ": " << tip;
            for (const std::string& other : Tips)
                if (&other != &tip) {
                    EXPECT_FALSE(other.rfind(tip, 0) == 0) << Where << ": " << tip << " begins " << other
                                                           << " in " << ::testing::PrintToString(Tips);
                }
        }
    };
    for (const int width : {1600, 700}) {
        SetWindowPos(MainForm->Handle(), nullptr, 0, 0, width, 700,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        Pump();
        Key(VK_MENU);
        const std::vector<std::string> root = ShownTips();
        check(root, "root at " + std::to_string(width));
        Key(VK_ESCAPE);
        for (const TRibbonTabEntry& tab : RibbonTabs()) {
            Key(VK_MENU);
            Type(tab.KeyTip);
            EXPECT_EQ(Bars().RibbonControl()->ActiveTab(), Bars().Tab(tab.Caption)) << tab.Caption;
            check(ShownTips(), std::string(tab.Caption) + " at " + std::to_string(width));
            if (width == 700 && std::string(tab.Caption) == "Home") {
                EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("ribbon/keytips-home-700")));
            }
            Key(VK_ESCAPE);
            Key(VK_ESCAPE);
        }
    }
}

// A command's tip is made of its caption's characters, where the layout gave it none.
TEST_F(AppRibbonKeysTest, ACommandsTipFollowsItsCaption) {
    StartApp();
    std::set<std::string> given;
    for (const TRibbonToolbarEntry& toolbar : RibbonToolbars())
        for (const TRibbonButtonEntry& button : toolbar.Buttons)
            if (button.KeyTip[0] != '\0') given.insert(button.Command);
    for (const TRibbonTabEntry& tab : RibbonTabs())
        for (const char* name : tab.Toolbars) {
            TovBar* bar = Bars().Toolbar(name);
            for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
                TovBarItem* item = bar->ItemLinks()->Items(i)->Item();
                std::string caption;
                for (char c : item->Caption())
                    if (c != '&') caption += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
                const std::string& tip = item->KeyTip;
                ASSERT_FALSE(tip.empty()) << item->Caption();
                const bool fromLayout =
                    std::any_of(given.begin(), given.end(), [&](const std::string& command) {
                        const auto items = Bars().ItemsOf(command);
                        return std::find(items.begin(), items.end(), item) != items.end();
                    });
                if (fromLayout) continue;
                EXPECT_NE(caption.find(tip[0]), std::string::npos) << item->Caption() << " " << tip;
            }
        }
}

// F10, Up to the quick access toolbar and Tab along it: the mark lights as under the mouse while the
// keyboard stands on it, and goes dark again when the keyboard moves on.
TEST_F(AppRibbonKeysTest, TheQuickAccessToolbarsMarkLightsWhileTheKeyboardStandsOnIt) {
    StartApp();
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    auto* toolbar = dynamic_cast<TovBarControl*>(ribbon->QuickAccessToolbar()->Toolbar()->GetControl());
    ASSERT_NE(toolbar, nullptr);
    ASSERT_TRUE(toolbar->HasMark());
    TovBarAccessibilityHelper* mark = ovBarMarkHelper(toolbar);
    TovBarNavigationController* controller = BarNavigationController();
    // The mark's pixels on the screen as it shows now.
    auto markPixels = [&] {
        MainForm->Update();
        Pump();
        std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
        const TRect r = toolbar->GetMarkScreenRect();
        std::vector<std::uint32_t> pixels;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                pixels.push_back(screen->Pixel(x, y) & 0xFFFFFF);
        return pixels;
    };
    const std::vector<std::uint32_t> atRest = markPixels();
    ASSERT_FALSE(atRest.empty());
    EXPECT_EQ(toolbar->GetMarkState(), 0);

    Key(VK_F10);
    Key(VK_UP);
    for (int i = 0; i < 20 && controller->GetSelectedObject() != mark; ++i)
        Key(VK_TAB);
    ASSERT_EQ(controller->GetSelectedObject(), mark);
    EXPECT_EQ(toolbar->GetMarkState(), 1) << "the mark the keyboard stands on reads selected";
    const std::vector<std::uint32_t> selected = markPixels();
    EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("ribbon/qat-mark-keyboard-selected")));
    std::size_t changed = 0;
    for (std::size_t i = 0; i < atRest.size(); ++i)
        changed += atRest[i] != selected[i];
    EXPECT_GT(changed, atRest.size() / 3) << "the selected mark shows its lit face";

    // Hover draws the same face as the keyboard's selection.
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    ASSERT_EQ(controller->GetSelectedObject(), nullptr);
    EXPECT_EQ(toolbar->GetMarkState(), 0);
    EXPECT_EQ(markPixels(), atRest) << "the mark goes dark when the keyboard leaves it";
    const TRect r = toolbar->GetMarkScreenRect();
    olva::win::InjectMouse(olva::win::MouseAction::Move, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
    Pump();
    EXPECT_EQ(toolbar->GetMarkState(), 1);
    EXPECT_EQ(markPixels(), selected) << "keyboard and mouse light the mark alike";

    // Shift+Tab from the first element of the ribbon after the toolbar lands on the mark again.
    olva::win::InjectMouse(olva::win::MouseAction::Move, 5, 500);
    Advance(200);
    EXPECT_EQ(toolbar->GetMarkState(), 0) << "the mouse left the mark";
    Key(VK_F10);
    Key(VK_UP);
    for (int i = 0; i < 20 && controller->GetSelectedObject() != mark; ++i)
        Key(VK_TAB);
    ASSERT_EQ(controller->GetSelectedObject(), mark);
    Key(VK_TAB);
    EXPECT_NE(controller->GetSelectedObject(), mark);
    EXPECT_EQ(toolbar->GetMarkState(), 0) << "Tab moved on";
    Key(VK_TAB, {VK_SHIFT});
    EXPECT_EQ(controller->GetSelectedObject(), mark);
    EXPECT_EQ(toolbar->GetMarkState(), 1) << "Shift+Tab lands on the mark";
}

// On every tab at three widths the key tips leave the captions readable: no tip lies over a group's
// caption, the caption of a small command beside its icon, the caption under a large command's picture
// or a collapsed group's caption. Every tip stays inside the ribbon, and the large commands' tips of a
// tab stand on one row.
TEST_F(AppRibbonKeysTest, TheTipsOfEveryTabCoverNoCaption) {
    StartApp();
    TovCustomRibbon* ribbon = Bars().RibbonControl();
    auto* root = dynamic_cast<TovRibbonAccessibilityHelper*>(ovRibbonAccessibilityHelper(ribbon));
    ASSERT_NE(root, nullptr);
    auto overlap = [](const TRect& A, const TRect& B) {
        return A.left < B.right && B.left < A.right && A.top < B.bottom && B.top < A.bottom;
    };
    // Every style, in one of its schemes (the lines and captions lie a little differently in each).
    const struct {
        TovRibbonStyle Style;
        const char* Scheme;
    } looks[] = {{rs2010, "Silver"}, {rs2007, "Blue"}, {rs2013, "White"}};
    for (const auto& look : looks)
        for (const int width : {1600, 1000, 720}) {
            ribbon->SetStyle(look.Style);
            ribbon->SetColorSchemeName(look.Scheme);
            SetWindowPos(MainForm->Handle(), nullptr, 0, 0, width, 700, SWP_NOZORDER | SWP_NOACTIVATE);
            Pump();
            for (const TRibbonTabEntry& entry : RibbonTabs()) {
                const std::string where = std::string(look.Scheme) + " " +
                                          std::to_string(2007 + 3 * int(look.Style)) + ", " + entry.Caption +
                                          " at " + std::to_string(width);
                SCOPED_TRACE(where);
                Key(VK_MENU);
                Type(entry.KeyTip);
                ASSERT_EQ(ribbon->ActiveTab(), Bars().Tab(entry.Caption));
                // The texts of the tab's groups on the screen.
                std::vector<std::pair<std::string, TRect>> texts;
                TovRibbonTab* tab = ribbon->ActiveTab();
                for (int g = 0; g < tab->Groups()->Count(); ++g) {
                    auto* group = dynamic_cast<TovRibbonGroupBarControl*>(
                        tab->Groups()->Items(g)->ToolBar()->GetControl());
                    if (group == nullptr || !IsWindowVisible(group->Handle())) continue;
                    RECT window{};
                    GetWindowRect(group->Handle(), &window);
                    if (group->IsCollapsed()) {
                        // Two lines at the top of the button's caption band.
                        auto* painter = dynamic_cast<TovRibbonBarPainter*>(group->GetPainter());
                        ASSERT_NE(painter, nullptr);
                        const TPoint origin = group->ClientToScreenPoint(TPoint{0, 0});
                        const TRect band =
                            uiShiftRect(painter->GetCollapsedGroupCaptionBounds(group->GetClientRect()),
                                        origin.x, origin.y);
                        texts.push_back({group->GetCaption() + "'s button",
                                         TRect{band.left, band.top, band.right,
                                               band.top + 2 * uiMeasureTextHeight(group->GetFont())}});
                        continue;
                    }
                    texts.push_back({group->GetCaption() + "'s caption",
                                     uiShiftRect(group->GetCaptionTextBounds(), window.left, window.top)});
                    TovBarItemLinks* links = group->ItemLinks();
                    for (int i = 0; links != nullptr && i < links->Count(); ++i) {
                        TovBarItemControl* control = links->Items(i)->Control();
                        if (control == nullptr || !control->DrawParams()->ViewStructure.Contains(ivpCaption))
                            continue;
                        const TRect bounds = control->GetBoundsRect();
                        if (uiIsRectEmpty(bounds)) continue;
                        const TPoint topLeft = group->ClientToScreenPoint(TPoint{bounds.left, bounds.top});
                        const TRect item =
                            uiShiftRect(bounds, topLeft.x - bounds.left, topLeft.y - bounds.top);
                        std::string caption;
                        for (char c : control->GetCaption())
                            if (c != '&') caption += c;
                        const int textWidth = uiMeasureTextWidth(group->GetFont(), caption);
                        if (control->ViewInfo()->GetViewLevel() == ivlLargeIconWithText) {
                            // Centred in the button's lower part, on one or two lines.
                            const int w = std::min<int>(textWidth, uiWidthOfRect(item));
                            const int centre = (item.left + item.right) / 2;
                            texts.push_back({caption, TRect{centre - w / 2, item.bottom - 2 * 13,
                                                            centre + w / 2, item.bottom - 1}});
                        } else if (control->DrawParams()->ViewStructure.Contains(ivpGlyph)) {
                            // Beside the icon, a few pixels after it.
                            const int imageRight =
                                group->ClientToScreenPoint(TPoint{control->ViewInfo()->ImageBounds.right, 0})
                                    .x;
                            texts.push_back({caption, TRect{imageRight + 3, item.top + 4,
                                                            imageRight + 3 + textWidth, item.bottom - 4}});
                        }
                    }
                }
                TovRibbonCustomKeyTipWindows* windows = root->KeyTipWindows();
                RECT ribbonRect{};
                GetWindowRect(ribbon->Handle(), &ribbonRect);
                // The tops of the large commands' tips.
                std::set<int> largeRows;
                for (int g = 0; g < tab->Groups()->Count(); ++g) {
                    TovBarItemLinks* links = tab->Groups()->Items(g)->ToolBar()->ItemLinks();
                    for (int i = 0; links != nullptr && i < links->Count(); ++i) {
                        TovBarItemControl* control = links->Items(i)->Control();
                        if (control == nullptr || uiIsRectEmpty(control->GetBoundsRect()) ||
                            control->ViewInfo()->GetViewLevel() != ivlLargeIconWithText)
                            continue;
                        TovBarKeyTipInfo info;
                        ovBarItemControlHelper(control)->GetKeyTipInfo(info);
                        const TSize size = ovKeyTipWindowSize(info.KeyTip);
                        largeRows.insert(
                            ovKeyTipWindowOrigin(info.BasePoint, size, info.HorzAlign, info.VertAlign).y);
                    }
                }
                EXPECT_LE(largeRows.size(), 1u) << "the large commands' tips stand on one row";
                int shown = 0;
                for (int i = 0; windows != nullptr && i < windows->Count(); ++i) {
                    TovRibbonKeyTipWindow* window = windows->Window(i);
                    if (!window->HandleAllocated() || !IsWindowVisible(window->Handle())) continue;
                    ++shown;
                    RECT r{};
                    GetWindowRect(window->Handle(), &r);
                    EXPECT_TRUE(r.left >= ribbonRect.left && r.right <= ribbonRect.right &&
                                r.top >= ribbonRect.top && r.bottom <= ribbonRect.bottom)
                        << window->Caption() << " lies outside the ribbon: tip " << r.left << "," << r.top
                        << "-" << r.right << "," << r.bottom << ", ribbon to " << ribbonRect.bottom;
                    for (const auto& [what, text] : texts)
                        EXPECT_FALSE(overlap(TRect(r), text))
                            << window->Caption() << " covers " << what << ": tip " << r.left << "," << r.top
                            << "-" << r.right << "," << r.bottom << " text " << text.left << "," << text.top
                            << "-" << text.right << "," << text.bottom;
                }
                EXPECT_GT(shown, 2);
                if (std::string(entry.Caption) == "Effect" ||
                    (width == 720 && std::string(entry.Caption) == "Edit")) {
                    EXPECT_TRUE(olva::win::SaveScreenPng(
                        PicturePath("ribbon/keytips-" + std::string(look.Scheme) + "-" +
                                    std::string(entry.Caption) + "-" + std::to_string(width))));
                }
                Key(VK_ESCAPE);
                Key(VK_ESCAPE);
            }
        }
}

} // namespace app_test
