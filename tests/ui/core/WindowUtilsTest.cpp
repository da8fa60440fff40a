/*
 * Checks the helpers for windows, controls, menus and buffered painting against a headless window
 * system. Tests of plain handles create windows of the recording class that SetUp registers, and
 * work out expected positions from the nested offsets. Tests of controls build a small form and
 * free it at the end, which takes the controls it owns along. The painting tests first pump and
 * clear their log, so that what they compare was caused by the call under test and not by creating
 * or showing the window.
 */
#include "UiCoreTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/CustomControl.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Menu.h"
#include "platform/vcl/PopupMenu.h"
#include "platform/win/Menus.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"
#include "ui/core/controls/ControlServices.h"
#include "ui/core/controls/GlassPainting.h"
#include "ui/core/controls/SystemMenu.h"
#include "ui/core/controls/WindowUtils.h"
#include "ui/core/graphics/Region.h"

#include <string>
#include <vector>

using namespace ui_core_test;

namespace {

// Adds nothing to the shared fixture but a name for the group.
class WindowUtilsTest : public UiCoreTest {};

TEST_F(WindowUtilsTest, RemoveAccelCharsTable) {
    struct Case {
        const char* text;
        bool underscore;
        const char* expected;
    };
    // The flag matters for a single & at the very end, which has no letter to mark: true turns it
    // into an underscore, false drops it. Pairs are read from the left, so "&&&x" is a literal &
    // followed by a marked x, and "a&&" ends in a pair and gets no underscore.
    const Case cases[] = {
        {"&File", true, "File"},
        {"Save &As", false, "Save As"},
        {"Fish && Chips", true, "Fish & Chips"},
        {"&&&x", true, "&x"},
        {"End&", true, "End_"},
        {"End&", false, "End"},
        {"", true, ""},
        {"&", false, ""},
        {"a&&", true, "a&"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(uiRemoveAccelChars(c.text, c.underscore), c.expected);
    }
    EXPECT_EQ(uiRemoveAccelCharsW(u"&Wide && more&", true), u"Wide & more_");
}

TEST_F(WindowUtilsTest, ShiftStatesBecomeKeyFlags) {
    // MK_ flags exist for Shift, Ctrl and the mouse buttons; ssAlt here and ssDouble below have no
    // counterpart and add no bits.
    EXPECT_EQ(uiShiftStateToKeys({ssShift, ssAlt, ssLeft}), MK_SHIFT | MK_LBUTTON);
    EXPECT_EQ(uiShiftStateToKeys({ssCtrl, ssRight, ssMiddle, ssDouble}),
              MK_CONTROL | MK_RBUTTON | MK_MBUTTON);
    // Four pixels away on both axes still counts as inside, five on one axis does not.
    EXPECT_TRUE(uiIsPointInDragDetectArea({100, 100}, 104, 96));
    EXPECT_FALSE(uiIsPointInDragDetectArea({100, 100}, 105, 100));
    // The key code is translated with no Shift held, hence the small letter; a key that yields no
    // character gives 0.
    EXPECT_EQ(uiGetCharFromKeyCode('A'), 'a');
    EXPECT_EQ(uiGetCharFromKeyCode(VK_SHIFT), 0);
    EXPECT_TRUE(uiIsCharCode(' '));
    EXPECT_FALSE(uiIsCharCode('\t'));
}

TEST_F(WindowUtilsTest, WindowAtPointSkipsAHiddenChild) {
    // On the screen top spans 100 to 300, visible 110 to 210, hidden 130 to 170 and deepest 170 to
    // 200, in both directions. The four points below are chosen from these ranges.
    HWND top = CreateWindowEx(0, "UiCoreTestWindow", "", WS_POPUP | WS_VISIBLE, 100, 100, 200, 200, nullptr,
                              nullptr, nullptr, nullptr);
    HWND visible = CreateWindowEx(0, "UiCoreTestWindow", "", WS_CHILD | WS_VISIBLE, 10, 10, 100, 100, top,
                                  nullptr, nullptr, nullptr);
    HWND hidden = CreateWindowEx(0, "UiCoreTestWindow", "", WS_CHILD, 20, 20, 40, 40, visible, nullptr,
                                 nullptr, nullptr);
    HWND deepest = CreateWindowEx(0, "UiCoreTestWindow", "", WS_CHILD | WS_VISIBLE, 60, 60, 30, 30, visible,
                                  nullptr, nullptr, nullptr);
    EXPECT_EQ(uiWindowAtPoint({135, 135}), visible); // over the hidden child
    EXPECT_EQ(uiWindowAtPoint({175, 175}), deepest);
    EXPECT_EQ(uiWindowAtPoint({290, 290}), top);
    EXPECT_EQ(uiWindowAtPoint({1000, 900}), nullptr);
    // Any depth of nesting counts, and a window counts as its own child, but a null parent has no
    // children.
    EXPECT_TRUE(uiIsChildEx(top, deepest));
    EXPECT_TRUE(uiIsChildEx(top, top));
    EXPECT_FALSE(uiIsChildEx(nullptr, top));
    EXPECT_TRUE(uiIsOwnerWindow(top, hidden));
    EXPECT_TRUE(uiIsChildClassWindow(hidden));
    // Disabling a parent leaves the child's own enabled state as it was; the Ex helper also looks
    // at the windows above it.
    EnableWindow(visible, FALSE);
    EXPECT_TRUE(IsWindowEnabled(deepest));
    EXPECT_FALSE(uiIsWindowEnabledEx(deepest));
    // The first rectangle is in screen coordinates, the second has the same size moved to (0, 0).
    // A handle that names no window gives an empty rectangle.
    EXPECT_EQ(uiWindowRectOf(visible), (TRect{110, 110, 210, 210}));
    EXPECT_EQ(uiWindowBoundsOf(visible), (TRect{0, 0, 100, 100}));
    EXPECT_EQ(uiWindowRectOf(reinterpret_cast<HWND>(0x7777)), TRect{});
    EXPECT_EQ(uiClientPointToScreen(visible, {1, 2}), (TPoint{111, 112}));
    SetWindowText(top, std::string(1500, 'x').c_str());
    // The text whole, however long.
    EXPECT_EQ(uiGetWindowText(top), std::string(1500, 'x'));
    // Destroying the top window destroys its children with it, so they need no calls of their own.
    DestroyWindow(top);
}

TEST_F(WindowUtilsTest, StylesAndLayeredOpacity) {
    HWND wnd = MakeWindow(WS_POPUP | WS_VISIBLE);
    // The last argument picks the action: 1 adds the style, 2 takes it away.
    uiSetWindowStyle(wnd, WS_BORDER, 1);
    EXPECT_TRUE(uiHasWindowStyle(wnd, WS_POPUP | WS_BORDER));
    uiSetWindowStyle(wnd, WS_BORDER, 2);
    EXPECT_FALSE(uiHasWindowStyle(wnd, WS_BORDER));
    uiSetLayeredWindowAlpha(wnd, 128);
    EXPECT_NE(GetWindowLong(wnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    BYTE alpha = 0;
    GetLayeredWindowAttributes(wnd, nullptr, &alpha, nullptr);
    EXPECT_EQ(alpha, 128);
    // Full opacity needs no layering, so 255 removes the extended style instead of storing the
    // value.
    uiSetLayeredWindowAlpha(wnd, 255);
    EXPECT_EQ(GetWindowLong(wnd, GWL_EXSTYLE) & WS_EX_LAYERED, 0);
    DestroyWindow(wnd);
}

TEST_F(WindowUtilsTest, WorkAreasOfTwoMonitors) {
    // Each entry is a monitor's full rectangle followed by its work area. The first monitor loses
    // 40 pixels at the bottom, the second 30 at the top.
    olva::win::SetMonitors(
        {{{0, 0, 1024, 768}, {0, 0, 1024, 728}}, {{1024, 0, 2304, 1024}, {1024, 30, 2304, 1024}}});
    EXPECT_EQ(uiGetWorkAreaAtPoint({1500, 500}), (TRect{1024, 30, 2304, 1024}));
    // This point lies on no monitor and gets the work area of the nearest one; a null monitor
    // gives the first one's.
    EXPECT_EQ(uiGetWorkAreaAtPoint({-50, 300}), (TRect{0, 0, 1024, 728}));
    EXPECT_EQ(uiGetMonitorWorkArea(nullptr), (TRect{0, 0, 1024, 728}));
    struct Case {
        TRect r;
        TPoint at;
        TRect expected;
    };
    // The point, not the rectangle, picks the monitor. In the first case (950, 700) is on the
    // first monitor, so a 200 by 100 rectangle moves to left 1024 - 200 = 824 and top 728 - 100 =
    // 628, although part of it lay on the second. The size is kept even when it can't fit: 1220 is
    // wider than 1024, so the left edge stays at 0 and the right one sticks out.
    const Case cases[] = {
        {{900, 700, 1100, 800}, {950, 700}, {824, 628, 1024, 728}}, // out right and bottom
        {{2200, 0, 2400, 100}, {2250, 10}, {2104, 30, 2304, 130}},  // second monitor, under its top
        {{-20, -20, 1200, 100}, {10, 10}, {0, 0, 1220, 120}},       // oversized: left and top win
        {{100, 100, 200, 200}, {150, 150}, {100, 100, 200, 200}},   // inside: unchanged
    };
    for (const Case& c : cases) {
        TRect r = c.r;
        uiAdjustRectToWorkArea(r, c.at);
        EXPECT_EQ(r, c.expected);
    }
    HWND small = CreateWindowEx(0, "UiCoreTestWindow", "", WS_POPUP, 1100, 100, 300, 300, nullptr, nullptr,
                                nullptr, nullptr);
    // This window fills the second work area exactly, 2304 - 1024 = 1280 by 1024 - 30 = 994, and
    // an equal size is not smaller.
    HWND full = CreateWindowEx(0, "UiCoreTestWindow", "", WS_POPUP, 1024, 30, 1280, 994, nullptr, nullptr,
                               nullptr, nullptr);
    EXPECT_TRUE(IsWindowSmallerThanWorkArea(small));
    EXPECT_FALSE(IsWindowSmallerThanWorkArea(full));
}

class TNamedControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
};

TEST_F(WindowUtilsTest, ClientToParentWalksTheChainAndNamesTheControlInItsErrors) {
    TForm* form = TForm::CreateNew(nullptr);
    form->SetName("Main");
    auto* outer = new TNamedControl(form);
    outer->SetBounds(10, 20, 200, 200);
    outer->SetParent(form);
    auto* inner = new TNamedControl(form);
    inner->SetName("Inner");
    inner->SetBounds(5, 7, 50, 50);
    inner->SetParent(outer);
    // A null target means the direct parent: 5 + 1 and 7 + 1. Going up to the form adds the outer
    // control's (10, 20) as well.
    EXPECT_EQ(uiClientToParent(inner, {1, 1}, nullptr), (TPoint{6, 8}));
    EXPECT_EQ(uiClientToParent(inner, {1, 1}, form), (TPoint{16, 28}));
    // A child of the same form, but not on the way up from inner, so the walk reaches the top
    // without meeting it.
    auto* stranger = new TNamedControl(form);
    stranger->SetParent(form);
    try {
        uiClientToParent(inner, {0, 0}, stranger);
        // Reached when no exception came, which must fail the test too.
        ADD_FAILURE();
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Parent given is not a parent of 'Inner'");
    }
    // Owned by the form but never given a parent. Ownership decides who frees it, while the walk
    // follows parents.
    auto* orphan = new TNamedControl(form);
    orphan->SetName("Orphan");
    try {
        uiClientToParent(orphan, {0, 0}, nullptr);
        ADD_FAILURE();
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Control 'Orphan' has no parent window");
    }
    // The prefix is the owner's name, not the parent's: inner sits in outer but is owned by the
    // form.
    EXPECT_EQ(uiGetFullComponentName(inner), "Main.Inner");
    EXPECT_EQ(uiLocateComponent<TNamedControl>(form), outer);
    EXPECT_TRUE(uiCanAllocateHandle(inner));
    // A handle needs a chain of parents that ends in a form; the orphan has none, while a form can
    // do without a parent.
    EXPECT_FALSE(uiCanAllocateHandle(orphan));
    EXPECT_TRUE(uiCanAllocateHandle(form));
    form->Show();
    EXPECT_EQ(uiControlOfHandle(inner->Handle()), inner);
    EXPECT_EQ(ovFindParentForm(inner->Handle()), form);
    EXPECT_TRUE(uiIsControlVisible(inner));
    form->Free();
}

TEST_F(WindowUtilsTest, SystemMenuFollowsPlainIconicAndZoomedWindows) {
    HWND wnd = CreateWindowEx(0, "UiCoreTestWindow", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300,
                              nullptr, nullptr, nullptr, nullptr);
    HMENU menu = uiLoadSystemMenu(0);
    ASSERT_NE(menu, nullptr);
    MENUINFO info;
    info.fMask = MIM_STYLE;
    GetMenuInfo(menu, &info);
    EXPECT_EQ(info.dwStyle, MNS_CHECKORBMP);
    MENUITEMINFO item;
    item.fMask = MIIM_BITMAP;
    GetMenuItemInfo(menu, SC_RESTORE, FALSE, &item);
    EXPECT_EQ(item.hbmpItem, HBMMENU_POPUP_RESTORE);
    auto enabled = [&](UINT ACommand) {
        return (GetMenuState(menu, ACommand, MF_BYCOMMAND) & MF_GRAYED) == 0;
    };
    struct Expect {
        bool size, move, minimize, maximize, restore;
        UINT defaultItem;
    };
    // Brings the one shared menu in line with the window's present state and then compares it, so
    // each call must follow the change of state it is meant to test.
    auto check = [&](const char* AWhat, const Expect& e) {
        SCOPED_TRACE(AWhat);
        uiUpdateSystemMenuItems(wnd, menu);
        EXPECT_EQ(enabled(SC_SIZE), e.size);
        EXPECT_EQ(enabled(SC_MOVE), e.move);
        EXPECT_EQ(enabled(SC_MINIMIZE), e.minimize);
        EXPECT_EQ(enabled(SC_MAXIMIZE), e.maximize);
        EXPECT_EQ(enabled(SC_RESTORE), e.restore);
        EXPECT_EQ(GetMenuDefaultItem(menu, FALSE, 0), e.defaultItem);
    };
    check("plain", {true, true, true, true, false, UINT(SC_CLOSE)});
    ShowWindow(wnd, SW_MAXIMIZE);
    check("zoomed", {false, false, true, false, true, UINT(SC_CLOSE)});
    ShowWindow(wnd, SW_MINIMIZE);
    // A minimized window can still be moved and maximized, and Restore takes over from Close as
    // the default item.
    check("iconic", {false, true, false, true, true, UINT(SC_RESTORE)});
    ShowWindow(wnd, SW_RESTORE);
    // The style is written whole, without a minimized or maximized bit, so the missing sizing
    // frame is the one difference from the plain case.
    SetWindowLong(wnd, GWL_STYLE, static_cast<LONG>((WS_OVERLAPPEDWINDOW | WS_VISIBLE) & ~WS_THICKFRAME));
    check("fixed frame", {false, true, true, true, false, UINT(SC_CLOSE)});

    // A dialog's menu loses task list, minimize, maximize, size, restore and the separator at 5.
    HMENU dialogMenu = uiLoadSystemMenu(0);
    uiAdjustSystemMenu(dialogMenu, wnd, true, true, 1);
    std::vector<UINT> commands;
    for (int i = 0; i < GetMenuItemCount(dialogMenu); ++i)
        commands.push_back(GetMenuItemID(dialogMenu, i));
    // The list is compared whole, so a separator left behind would show up as an extra entry.
    EXPECT_EQ(commands, (std::vector<UINT>{UINT(SC_MOVE), UINT(SC_CLOSE)}));
    HMENU untouched = uiLoadSystemMenu(0);
    uiAdjustSystemMenu(untouched, wnd, true, false, 0);
    EXPECT_EQ(GetMenuItemCount(untouched), 7);

    HMENU dialogResource = uiLoadSystemMenu(2);
    EXPECT_EQ(GetMenuItemCount(dialogResource), 4);
    EXPECT_EQ(uiLoadSystemMenu(3), nullptr);

    // Copying replaces every item, texts and bitmaps included.
    uiCopyMenuItems(menu, dialogMenu);
    ASSERT_EQ(GetMenuItemCount(dialogMenu), GetMenuItemCount(menu));
    char text[64] = {};
    GetMenuString(dialogMenu, SC_MAXIMIZE, text, sizeof(text), MF_BYCOMMAND);
    EXPECT_STREQ(text, "Ma&ximize");
    item.fMask = MIIM_BITMAP;
    GetMenuItemInfo(dialogMenu, SC_CLOSE, FALSE, &item);
    EXPECT_EQ(item.hbmpItem, HBMMENU_POPUP_CLOSE);
    EXPECT_TRUE(enabled(SC_CLOSE));
    // These menus were never attached to a window, so destroying the window would not free them.
    for (HMENU m : {menu, dialogMenu, untouched, dialogResource})
        DestroyMenu(m);
    DestroyWindow(wnd);
}

// A component that is no TPopupMenu but offers the popup interface, so the helpers have to find it
// through that interface. It accepts Q as its one shortcut and remembers where it was asked to
// open; the start value (-1, -1) differs from the point the test asks for.
class TFakePopup : public TComponent, public IuiPopupMenuComponent {
public:
    using TComponent::TComponent;
    bool IsShortCut(TMessage& AMessage) override { return AMessage.WParam == 'Q'; }
    void Popup(int X, int Y) override { at = {X, Y}; }
    TPoint at{-1, -1};
};

TEST_F(WindowUtilsTest, PopupMenuDispatch) {
    TForm* form = TForm::CreateNew(nullptr);
    // Both components have no owner and live on the stack, so freeing the form does not touch
    // them.
    TFakePopup fake(nullptr);
    TComponent plain(nullptr);
    EXPECT_TRUE(uiIsPopupMenu(&fake));
    EXPECT_FALSE(uiIsPopupMenu(&plain));
    TMessage key{WM_KEYDOWN, 'Q', 0, 0};
    EXPECT_TRUE(uiPopupMenuIsShortCut(&fake, key));
    EXPECT_FALSE(uiPopupMenuIsShortCut(&plain, key));
    EXPECT_TRUE(uiShowPopupMenu(form, &fake, 30, 40));
    EXPECT_EQ(fake.at, (TPoint{30, 40}));
    auto* menu = new TPopupMenu(form);
    EXPECT_TRUE(uiIsPopupMenu(menu));
    EXPECT_FALSE(uiPopupMenuIsShortCut(menu, key)); // no items
    // With automatic opening turned off the menu is not shown, and the helper reports false just
    // as it does for a component that is no menu.
    menu->SetAutoPopup(false);
    EXPECT_FALSE(uiShowPopupMenu(form, menu, 0, 0));
    EXPECT_FALSE(uiShowPopupMenu(form, &plain, 0, 0));
    form->Free();
}

// A control whose erase and paint leave marks in the DC they get.
class TPaintedControl : public TCustomControl {
public:
    using TCustomControl::TCustomControl;
    std::vector<std::string> log;
    HDC eraseDC = nullptr;

protected:
    void WndProc(TMessage& Message) override {
        // The erase is handled here in full and not passed on, so blue is the one background
        // colour the control gets. The result 1 tells the sender that the background is done.
        if (Message.Msg == WM_ERASEBKGND) {
            log.push_back(uiIsEraseBkgndFromPaint(Message) ? "erase-from-paint" : "erase");
            // Kept so that the test can ask later which window, if any, this DC belonged to.
            eraseDC = reinterpret_cast<HDC>(Message.WParam);
            RECT r{0, 0, 60, 40};
            HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
            FillRect(eraseDC, &r, brush);
            DeleteObject(brush);
            Message.Result = 1;
            return;
        }
        TCustomControl::WndProc(Message);
    }
    void Paint() override {
        log.push_back("paint");
        Canvas()->Brush()->SetColor(clRed);
        Canvas()->FillRect(RECT{10, 10, 20, 20});
    }
};

TEST_F(WindowUtilsTest, BufferedPaintErasesAndPaintsIntoAMemoryBitmapThenCopiesIt) {
    TForm* form = TForm::CreateNew(nullptr);
    form->SetBounds(0, 0, 200, 150);
    auto* control = new TPaintedControl(form);
    control->SetBounds(0, 0, 60, 40);
    control->SetParent(form);
    form->Show();
    Pump();
    control->log.clear();
    // Marks the whole control without asking for an erase; the erase in the log below therefore
    // comes from the buffered paint itself.
    InvalidateRect(control->Handle(), nullptr, FALSE);
    TuiRegion region;
    EXPECT_FALSE(uiGetUpdateRegion(control, &region)); // Windows 7 without composition
    uiPaintControlBuffered(control);
    EXPECT_EQ(control->log, (std::vector<std::string>{"erase-from-paint", "paint"}));
    EXPECT_EQ(WindowFromDC(control->eraseDC), nullptr); // a memory DC, not the window's
    RECT update;
    // The paint must also clear the update region, or the control would go on receiving WM_PAINT.
    EXPECT_FALSE(GetUpdateRect(control->Handle(), &update, FALSE));
    HDC dc = GetDC(control->Handle());
    // (15, 15) lies in the red square from 10 to 20 and (40, 30) outside it, on the blue. Reading
    // them from the window's own DC shows that the bitmap was copied over.
    EXPECT_EQ(GetPixel(dc, 15, 15), RGB(255, 0, 0));
    EXPECT_EQ(GetPixel(dc, 40, 30), RGB(0, 0, 255));
    ReleaseDC(control->Handle(), dc);
    form->Free();
}

TEST_F(WindowUtilsTest, GlassRenderingWithoutAPaintBufferGoesStraightToTheDC) {
    HWND wnd = MakeWindow(WS_POPUP | WS_VISIBLE);
    Pump();
    ReceivedLog().clear();
    HDC dc = GetDC(wnd);
    // An empty rectangle leaves nothing to draw, so the window gets no message at all.
    ovRenderWindowOnGlass(wnd, dc, TRect{}, false);
    EXPECT_TRUE(ReceivedLog().empty());
    ovRenderWindowOnGlass(wnd, dc, TRect{0, 0, 50, 50}, false);
    ReleaseDC(wnd, dc);
    std::vector<UINT> messages;
    for (const Received& r : ReceivedLog())
        messages.push_back(r.msg);
    // The window is asked to erase and then to print its client area into the given DC; no
    // WM_PAINT is involved. Both numbers lie below WM_USER, so the recording procedure logs them
    // and passes them on to DefWindowProc.
    EXPECT_EQ(messages, (std::vector<UINT>{WM_ERASEBKGND, WM_PRINTCLIENT}));
    ReceivedLog().clear();
    InvalidateRect(wnd, nullptr, FALSE);
    // Takes its area from the update region instead of an argument, sends the same two messages
    // and leaves the region empty.
    ovPaintUpdateRegionOnGlass(wnd);
    RECT update;
    EXPECT_FALSE(GetUpdateRect(wnd, &update, FALSE));
    messages.clear();
    for (const Received& r : ReceivedLog())
        messages.push_back(r.msg);
    EXPECT_EQ(messages, (std::vector<UINT>{WM_ERASEBKGND, WM_PRINTCLIENT}));
    EXPECT_FALSE(AreVisualStylesEnabled());
    DestroyWindow(wnd);
}

} // namespace
