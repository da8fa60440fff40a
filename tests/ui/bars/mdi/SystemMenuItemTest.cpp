// The system-menu item of a maximized MDI child on a real main-menu bar, driven by a test source of MDI
// children (the program has none): the child's icon at the front of the main menu, its menu made from
// the child's current system menu each time it opens (checked, disabled and tabbed entries, group lines,
// sub-menus), entries that send the child their command, and a double click sending the default one.
#include "tests/support/TestWindowClass.h"
#include "tests/ui/bars/extitems/RealBarWindowsTest.h"
#include "tests/ui/bars/mdi/MaximizedChildSource.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/win/Menus.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/mdi/BarMDIState.h"
#include "ui/bars/mdi/SystemMenuSubItem.h"
#include "ui/core/base/Geometry.h"

#include <string>
#include <vector>

using namespace bars_test;

namespace {

// The child window: answers WM_GETICON with a green square and records the system commands it gets.
std::vector<WPARAM>* SysCommands = nullptr;
// Kept at file scope because the window procedure has no access to the fixture. SetUp makes the
// icon and TearDown destroys it.
HICON ChildIconHandle = nullptr;
// System commands are recorded and swallowed: passing SC_CLOSE on to DefWindowProc would close the
// child in the middle of a test. With SysCommands null they take the default path again.
LRESULT ChildProc(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    if (AMsg == WM_GETICON) return reinterpret_cast<LRESULT>(ChildIconHandle);
    if (AMsg == WM_SYSCOMMAND && SysCommands != nullptr) {
        SysCommands->push_back(AWParam);
        return 0;
    }
    return DefWindowProc(AWnd, AMsg, AWParam, ALParam);
}

class SystemMenuItemTest : public RealBarWindowsTest {
protected:
    // The order matters. The globals are set before the child exists because its procedure reads
    // them, and the source is installed before CheckMDIState asks for the active child. File is
    // added first, so finding the icon item at index 0 shows that it was put in front of an
    // existing item.
    void SetUp() override {
        RealBarWindowsTest::SetUp();
        SysCommands = &commands;
        ChildIconHandle = MakeIcon();
        EnsureTestWindowClass("SystemMenuItemTestChild", &ChildProc);
        source.Child = CreateWindowEx(0, "SystemMenuItemTestChild", "Take 1.wav", WS_OVERLAPPEDWINDOW, 0, 0,
                                      200, 100, nullptr, nullptr, nullptr, nullptr);
        previous = ovSetBarMDISource(&source);
        mainMenu = manager->AddToolbar(true, false);
        auto* file = new TovBarSubItem(form);
        file->SetCaption("&File");
        mainMenu->ItemLinks()->AddItem(file);
        manager->CheckMDIState();
        olva::win::PumpMessages();
    }
    // The source and the command list are fixture members, so the pointers to them are withdrawn
    // before the base class tears down. The icon goes last, when the bars that draw it have been
    // through their teardown.
    void TearDown() override {
        ovSetBarMDISource(previous);
        SysCommands = nullptr;
        RealBarWindowsTest::TearDown();
        if (ChildIconHandle != nullptr) DestroyIcon(ChildIconHandle);
        ChildIconHandle = nullptr;
    }
    // Returns a 16 x 16 icon that the caller must destroy.
    static HICON MakeIcon() {
        HDC screen = GetDC(nullptr);
        // Made compatible with the screen, since a new memory DC holds a monochrome bitmap and
        // would yield one without colour.
        HBITMAP color = CreateCompatibleBitmap(screen, 16, 16);
        HBITMAP mask = CreateBitmap(16, 16, 1, 1, nullptr);
        HDC dc = CreateCompatibleDC(screen);
        HGDIOBJ old = SelectObject(dc, color);
        const RECT all{0, 0, 16, 16};
        HBRUSH green = CreateSolidBrush(RGB(0, 160, 0));
        FillRect(dc, &all, green);
        DeleteObject(green);
        SelectObject(dc, mask);
        // Black writes zeros into the mask, which makes every pixel of the icon opaque.
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        // Both bitmaps must be out of the DC before the icon is made from them and they are
        // deleted.
        SelectObject(dc, old);
        DeleteDC(dc);
        ReleaseDC(nullptr, screen);
        ICONINFO info{};
        info.fIcon = TRUE;
        info.hbmColor = color;
        info.hbmMask = mask;
        HICON icon = CreateIconIndirect(&info);
        // CreateIconIndirect copies the bitmaps, so they still belong to this function.
        DeleteObject(color);
        DeleteObject(mask);
        return icon;
    }
    // Looks the control up anew on each call, because the bar may replace its controls. Null when
    // the bar is empty or its first link has a control of another class.
    TSystemMenuSubItemControl* IconControl() const {
        if (mainMenu->ItemLinks()->Count() == 0) return nullptr;
        return dynamic_cast<TSystemMenuSubItemControl*>(mainMenu->ItemLinks()->Items(0)->Control());
    }
    // Needs at least one link on the main menu; the tests call it after IconControl has returned a
    // control.
    TSystemMenuSubItem* IconItem() const {
        return dynamic_cast<TSystemMenuSubItem*>(mainMenu->ItemLinks()->Items(0)->Item());
    }
    // "caption|shortcut|flags": d down, x disabled, g begins a group, > sub-menu.
    static std::vector<std::string> Entries(TovBarItemLinks* ALinks) {
        // A Close entry that follows a separator becomes "&Close|Alt+F4|g". Flags are appended in
        // the fixed order d, x, g, >, so an expected string must list them in that order.
        std::vector<std::string> entries;
        for (int i = 0; i < ALinks->Count(); ++i) {
            TovBarItemLink* link = ALinks->Items(i);
            TovBarItem* item = link->Item();
            std::string flags;
            // Only buttons have a down state, so a sub-menu entry cannot get the d flag.
            if (auto* button = dynamic_cast<TovBarButton*>(item); button != nullptr && button->Down())
                flags += "d";
            if (!item->Enabled()) flags += "x";
            if (link->BeginGroup()) flags += "g";
            if (dynamic_cast<TovBarSubItem*>(item) != nullptr) flags += ">";
            entries.push_back(item->Caption() + "|" + ShortCutToText(item->ShortCut()) + "|" + flags);
        }
        return entries;
    }

    // Installed by address in SetUp, so it must live until TearDown puts the previous source back.
    TMaximizedChildSource source;
    IovBarMDISource* previous = nullptr;
    TovBar* mainMenu = nullptr;
    // Filled by ChildProc through SysCommands, in the order the child receives the commands, and
    // not emptied between the steps of a test.
    std::vector<WPARAM> commands;
};

} // namespace

// Covers the item's registration, the icon it takes from the child, its width, and that it can be
// selected only outside customizing.
TEST_F(SystemMenuItemTest, TheChildsIconStandsAtTheFrontOfTheMainMenuAndIsNoCommandToCustomize) {
    EXPECT_EQ(BarItemList()->ItemControlClassOf(typeid(TSystemMenuSubItem)),
              &ovSystemMenuSubItemControlClass);
    TSystemMenuSubItemControl* control = IconControl();
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->ChildIcon(), ChildIconHandle);
    const TRect r = control->GetBoundsRect();
    // The item is exactly as wide as a small icon, with no margin added.
    EXPECT_EQ(uiWidthOfRect(r), GetSystemMetrics(SM_CXSMICON));
    auto* window = dynamic_cast<TovBarControl*>(mainMenu->GetControl());
    ASSERT_NE(window, nullptr);
    ::RedrawWindow(window->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    const TRect screen = window->ScreenBounds();
    SaveScreenPart(uiGrowRect(screen, 4, 4), "../completion/mdi-system-menu-icon-office11.png");
    // Customizing makes the bar's controls anew: each is asked afresh.
    manager->SetIsCustomizing(true);
    // The earlier control pointer is not used past this point, as it may refer to a control that
    // is gone.
    ASSERT_NE(IconControl(), nullptr);
    EXPECT_FALSE(IconControl()->CanSelect()) << "not while customizing";
    manager->SetIsCustomizing(false);
    ASSERT_NE(IconControl(), nullptr);
    EXPECT_TRUE(IconControl()->CanSelect());
}

TEST_F(SystemMenuItemTest, ItsMenuIsMadeFromTheChildsCurrentSystemMenuEachTimeItOpens) {
    // Passing FALSE gives the window's own copy of the system menu, so the changes below affect
    // this child alone.
    HMENU system = GetSystemMenu(source.Child, FALSE);
    CheckMenuItem(system, SC_MOVE, MF_BYCOMMAND | MF_CHECKED);
    EnableMenuItem(system, SC_SIZE, MF_BYCOMMAND | MF_GRAYED);
    HMENU more = CreatePopupMenu();
    // The tab divides the caption from the shortcut text, which must come back as the entry's
    // shortcut and not as part of its caption.
    AppendMenu(more, MF_STRING, 0x9000, "&Next window\tCtrl+F6");
    // From here on the sub-menu belongs to the system menu and is destroyed along with it, so the
    // test does not free it.
    AppendMenu(system, MF_POPUP, reinterpret_cast<UINT_PTR>(more), "&Window");
    TSystemMenuSubItemControl* control = IconControl();
    ASSERT_NE(control, nullptr);
    // Builds the entries from the system menu without dropping the menu down on screen.
    control->CreateSubMenuControl();
    TSystemMenuSubItem* item = IconItem();
    // The separator before Close gives no entry of its own but the g flag on Close. The menu's
    // eight positions therefore become seven links, with Close at 5 and the added sub-menu at 6.
    EXPECT_EQ(Entries(item->ItemLinks()),
              (std::vector<std::string>{"&Restore||", "&Move||d", "&Size||x", "Mi&nimize||", "Ma&ximize||",
                                        "&Close|Alt+F4|g", "&Window||>"}));
    auto* window = dynamic_cast<TovBarSubItem*>(item->ItemLinks()->Items(6)->Item());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Entries(window->ItemLinks()), (std::vector<std::string>{"&Next window|Ctrl+F6|"}));

    // An entry sends the child its command.
    item->ItemLinks()->Items(5)->Item()->Click();
    // The id 0x9000 comes from the nested menu, so entries below the first level must send their
    // commands to the child too.
    window->ItemLinks()->Items(0)->Item()->Click();
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_CLOSE, 0x9000}));

    // The next opening follows the menu as it is then, without the entries of the last one.
    DeleteMenu(system, 6, MF_BYPOSITION);
    // Menu position 6 is Close, as the separator takes position 5. What remains is five window
    // commands and the sub-menu, hence the six links expected below. The count is taken before
    // reopening to show that a second set of internal items does not pile up on the first.
    const int before = BarDesignController()->InternalItemCount();
    control->CreateSubMenuControl();
    EXPECT_EQ(item->ItemLinks()->Count(), 6);
    EXPECT_LE(BarDesignController()->InternalItemCount(), before);
}

TEST_F(SystemMenuItemTest, TheWindowCommandsShowTheProgramsGlyphsForTheMenusPredefinedBitmaps) {
    // The caption menus of the program's forms mark these entries with the predefined bitmaps.
    HMENU system = GetSystemMenu(source.Child, FALSE);
    // These are predefined handle values, not bitmaps whose pixels could be read, so the menu item
    // has to recognise each value and supply a glyph for it.
    const std::pair<UINT, HBITMAP> marked[] = {{SC_CLOSE, HBMMENU_POPUP_CLOSE},
                                               {SC_RESTORE, HBMMENU_POPUP_RESTORE},
                                               {SC_MAXIMIZE, HBMMENU_POPUP_MAXIMIZE},
                                               {SC_MINIMIZE, HBMMENU_POPUP_MINIMIZE}};
    for (const auto& [command, bitmap] : marked) {
        MENUITEMINFO info;
        info.fMask = MIIM_BITMAP;
        info.hbmpItem = bitmap;
        ASSERT_TRUE(SetMenuItemInfo(system, command, FALSE, &info));
    }
    TSystemMenuSubItemControl* control = IconControl();
    ASSERT_NE(control, nullptr);
    // Dropped down as a click drops it.
    control->DropDown(true);
    olva::win::PumpMessages();
    TSystemMenuSubItem* item = IconItem();
    // Restore, Move, Size, Minimize, Maximize and Close; the separator does not count. The
    // expected array below relies on this order.
    ASSERT_EQ(item->ItemLinks()->Count(), 6);
    // Entry by entry: the glyph drawn for it, or none.
    const char* expected[] = {"OVBARRESTORE",  nullptr,         nullptr,
                              "OVBARMINIMIZE", "OVBARMAXIMIZE", "OVBARCLOSE"};
    for (int i = 0; i < 6; ++i) {
        TovBarItem* entry = item->ItemLinks()->Items(i)->Item();
        SCOPED_TRACE(entry->Caption());
        // Move and Size were given no bitmap, so their glyphs must stay empty.
        if (expected[i] == nullptr) {
            EXPECT_TRUE(entry->Glyph()->Empty());
            continue;
        }
        TBitmap drawn;
        drawn.LoadFromResourceName(nullptr, expected[i]);
        // The sizes are asserted first, so that the pixel loop reads both bitmaps within the same
        // bounds.
        ASSERT_EQ(entry->Glyph()->Width(), drawn.Width());
        ASSERT_EQ(entry->Glyph()->Height(), drawn.Height());
        EXPECT_TRUE(entry->Glyph()->Transparent());
        // Differences are summed, so a wrong glyph is reported once by name and not once for each
        // pixel.
        int differing = 0;
        for (int y = 0; y < drawn.Height(); ++y)
            for (int x = 0; x < drawn.Width(); ++x)
                differing += entry->Glyph()->Canvas()->Pixels(x, y) != drawn.Canvas()->Pixels(x, y);
        EXPECT_EQ(differing, 0) << "the glyph is not " << expected[i];
    }
    auto* menu = dynamic_cast<TovBarSubMenuControl*>(item->ItemLinks()->BarControl());
    ASSERT_NE(menu, nullptr);
    // The window's rectangle is read next, which needs a real handle.
    ASSERT_TRUE(menu->HandleAllocated());
    RECT bounds{};
    GetWindowRect(menu->Handle(), &bounds);
    SaveScreenPart(uiGrowRect(bounds, 4, 4), "../completion/mdi-system-menu-glyphs-office11.png");
    // Closes the menu opened by DropDown, so that it is not still open when the fixture tears
    // down.
    TovBarManager::CloseActiveBarControl();
}

// The command has to be looked up at each double click: Close is the default of an unchanged
// system menu, and after SetMenuDefaultItem the same control must send Restore. The list keeps the
// first command, so the second check expects both.
TEST_F(SystemMenuItemTest, ADoubleClickSendsTheDefaultCommandOfTheChildsSystemMenu) {
    TSystemMenuSubItemControl* control = IconControl();
    ASSERT_NE(control, nullptr);
    control->DblClick();
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_CLOSE}));
    SetMenuDefaultItem(GetSystemMenu(source.Child, FALSE), SC_RESTORE, FALSE);
    control->DblClick();
    EXPECT_EQ(commands, (std::vector<WPARAM>{SC_CLOSE, SC_RESTORE}));
}
