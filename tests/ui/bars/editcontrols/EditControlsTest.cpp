// Edit items in a menu window on the headless screen: a click shows the real edit window over the text
// field and gives it the keyboard; leaving stores the text, hides the window and gives the keyboard back;
// Escape, Enter and the modifiers; the right button; the formatting rectangle; read-only windows; text
// longer than any old 255-character buffer; and the edit layout.
#include "EditControlsTestSupport.h"

#include "platform/vcl/CommCtrl.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/InputComposition.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/hooks/BarHooks.h"
#include "ui/bars/itemcontrols/EditControls.h"
#include "ui/core/base/Geometry.h"

#include <gtest/gtest.h>

using namespace edit_controls_test;

namespace {

// Gives null when the item has another kind of control. EditItemsGetTheEditControl checks for
// that; the other tests use the result directly.
TovBarEditControl* EditControl(TovBarItemControl* AControl) {
    return dynamic_cast<TovBarEditControl*>(AControl);
}

// Holds at most 1023 characters and the terminator, and cuts off anything longer. The test of long
// texts reads through the control's GetText instead.
std::string WindowText(HWND AWnd) {
    char buffer[1024] = {};
    ::GetWindowText(AWnd, buffer, sizeof(buffer));
    return buffer;
}

} // namespace

TEST_F(EditControlsTest, EditItemsGetTheEditControl) {
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {NewEdit("Name", "x")});
    EXPECT_NE(nullptr, EditControl(ControlOf(menu, 0)));
    EXPECT_TRUE(ControlOf(menu, 0)->IsWinControl());
}

TEST_F(EditControlsTest, FocusInShowsTheWindowOverTheFieldAndFocusOutStoresHidesAndGivesTheKeyboardBack) {
    TovBarEdit* edit = NewEdit("Name", "old");
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {edit, Button("Other")});
    // Taken before the click, since the click moves the focus. The same handle is expected in
    // RememberedFocus now and back in GetFocus at the end.
    HWND before = ::GetFocus();
    TovBarEditControl* control = EditControl(ControlOf(menu, 0));
    Click(PartCentre(menu, 0, 0));
    ASSERT_TRUE(control->Focused());
    HWND window = control->GetHandle();
    ASSERT_NE(nullptr, window);
    EXPECT_TRUE(::IsWindowVisible(window));
    EXPECT_EQ(window, ::GetFocus());
    EXPECT_EQ(before, control->RememberedFocus());
    EXPECT_EQ("old", WindowText(window));
    // The window lies on the text field, and its formatting rectangle is the painter's inner rectangle.
    RECT placed{};
    ::GetWindowRect(window, &placed);
    const TRect field = control->Parts()[0];
    // Parts are in the menu's client coordinates while GetWindowRect answers in screen
    // coordinates, so the corner is converted before the two are compared.
    const TPoint origin = ScreenPoint(menu, TPoint{field.left, field.top});
    EXPECT_EQ(origin.x, placed.left);
    EXPECT_EQ(origin.y, placed.top);
    EXPECT_EQ(uiWidthOfRect(field), placed.right - placed.left);
    RECT formatting{};
    ::SendMessage(window, EM_GETRECT, 0, reinterpret_cast<LPARAM>(&formatting));
    // EM_GETRECT answers in the edit window's own coordinates, so the expected rectangle starts at
    // 0, 0 with the field's size, and the painter then shrinks it in place.
    TRect expected{0, 0, uiWidthOfRect(field), uiHeightOfRect(field)};
    painter->EditGetInnerRect(iptMenu, expected);
    EXPECT_EQ(expected.left, formatting.left);
    EXPECT_EQ(expected.top, formatting.top);
    EXPECT_EQ(expected.right, formatting.right);
    EXPECT_EQ(expected.bottom, formatting.bottom);

    // All the old text is selected: typing replaces it, and the item hears of the change.
    int changes = 0;
    // Attached only after the focusing click, so the count covers the typing alone.
    edit->OnCurChange = TNotifyEvent([&](TObject*) { ++changes; }, this);
    Type("new");
    EXPECT_EQ("new", WindowText(window));
    // Typed text stays in the window until it is stored: here the window says "new" and the item
    // still "old".
    EXPECT_EQ("old", edit->GetText());
    EXPECT_GT(changes, 0);

    // Takes the focus away without any key, so the text is stored by leaving the control and not
    // by Enter or Tab.
    menu->ClearSelection();
    olva::win::PumpMessages();
    EXPECT_FALSE(control->Focused());
    EXPECT_FALSE(::IsWindowVisible(window));
    EXPECT_EQ("new", edit->GetText());
    EXPECT_EQ(before, ::GetFocus());
}

// One way of pressing Escape: the modifiers held, the manager's AlwaysSaveText setting, and
// whether the typed text is expected to reach the item.
struct TEscapeCase {
    const char* Name;
    std::vector<int> Modifiers;
    bool AlwaysSaveText;
    bool Stored;
};

class EditEscapeTest : public EditControlsTest, public ::testing::WithParamInterface<TEscapeCase> {};

// Each case types over "old" and leaves with Escape. The window must be hidden in every case; only
// the fate of the text differs. Plain Escape leaves "old" in the item, while Ctrl+Escape stores
// "typed" although AlwaysSaveText is off.
TEST_P(EditEscapeTest, EscapeDiscardsTheTypedTextUnlessSavedAlwaysOrWithCtrlOrAlt) {
    const TEscapeCase& c = GetParam();
    // Set before the menu opens, so that the setting holds for the whole life of the control.
    manager->AlwaysSaveText = c.AlwaysSaveText;
    TovBarEdit* edit = NewEdit("Name", "old");
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {edit});
    TovBarEditControl* control = EditControl(ControlOf(menu, 0));
    Click(PartCentre(menu, 0, 0));
    ASSERT_TRUE(control->Focused());
    Type("typed");
    PressKeyWith(VK_ESCAPE, c.Modifiers);
    EXPECT_FALSE(control->Focused());
    EXPECT_FALSE(::IsWindowVisible(control->GetHandle()));
    EXPECT_EQ(c.Stored ? "typed" : "old", edit->GetText()) << c.Name;
}

// The case names become part of the test names, where googletest takes only letters, digits and
// underscores and wants no duplicates.
INSTANTIATE_TEST_SUITE_P(Cases, EditEscapeTest,
                         ::testing::Values(TEscapeCase{"Escape", {}, false, false},
                                           TEscapeCase{"EscapeAlwaysSave", {}, true, true},
                                           TEscapeCase{"CtrlEscape", {VK_CONTROL}, false, true},
                                           TEscapeCase{"AltEscape", {VK_MENU}, false, true}),
                         [](const auto& AInfo) { return std::string(AInfo.param.Name); });

TEST_F(EditControlsTest, EnterStoresTheTextAndClosesTheChainWithItemClick) {
    TovBarEdit* edit = NewEdit("Name", "old");
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {edit});
    TovBarEditControl* control = EditControl(ControlOf(menu, 0));
    Click(PartCentre(menu, 0, 0));
    ASSERT_TRUE(control->Focused());
    Type("entered");
    PressKey(VK_RETURN);
    EXPECT_EQ("entered", edit->GetText());
    // Stops the test here when nothing was recorded, as front() on an empty container is
    // undefined.
    ASSERT_FALSE(menu->CloseUps.empty());
    EXPECT_EQ(bcrItemClick, menu->CloseUps.front());
    EXPECT_FALSE(menu->IsActive());
}

// An input method composing in the edit window: Return and Escape that it passes on neither store nor
// close (the composition's text would be lost), and its committed text is typed whole, however wide its
// characters, before Return stores it.
TEST_F(EditControlsTest, WhileAnInputMethodComposesTheKeysAreTheEditWindowsAndItsTextIsTypedWhole) {
    TovBarEdit* edit = NewEdit("Name", "");
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {edit});
    TovBarEditControl* control = EditControl(ControlOf(menu, 0));
    Click(PartCentre(menu, 0, 0));
    ASSERT_TRUE(control->Focused());
    // Two characters of three UTF-8 bytes each, so code that took one byte for one character would
    // split them.
    olva::win::InjectComposition(olva::win::TComposition{"\xE6\x97\xA5\xE6\x9C\xAC", 2, {}}); // 日本
    olva::win::PumpMessages();
    // Makes sure the composition belongs to this edit window. Otherwise the two keys below would
    // not test what a composing window does with them.
    ASSERT_EQ(olva::win::CompositionWindow(), control->GetHandle());
    PressKey(VK_RETURN);
    PressKey(VK_ESCAPE);
    EXPECT_TRUE(menu->CloseUps.empty());
    EXPECT_TRUE(control->Focused());
    // An empty composition replaces the running one, so the next Return acts on the edit again and
    // stores the text.
    olva::win::InjectComposition(olva::win::TComposition{});
    Type("\xE6\x97\xA5\xE6\x9C\xAC");
    EXPECT_EQ(WindowText(control->GetHandle()), "\xE6\x97\xA5\xE6\x9C\xAC");
    PressKey(VK_RETURN);
    EXPECT_EQ(edit->GetText(), "\xE6\x97\xA5\xE6\x9C\xAC");
    ASSERT_FALSE(menu->CloseUps.empty());
    EXPECT_EQ(bcrItemClick, menu->CloseUps.front());
}

TEST_F(EditControlsTest, ARightPressInTheEditWindowGoesToTheBarNotToTheEdit) {
    TovBarEdit* edit = NewEdit("Name", "text");
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {edit});
    TovBarEditControl* control = EditControl(ControlOf(menu, 0));
    Click(PartCentre(menu, 0, 0));
    ASSERT_TRUE(control->Focused());
    // Drops what was recorded while opening and focusing, so a WM_RBUTTONDOWN found later comes
    // from the press below.
    menu->Messages.clear();
    const TPoint p = PartCentre(menu, 0, 0);
    MoveTo(p);
    // The edit window must be the one under the pointer. If the menu itself were hit, its
    // receiving the press would prove nothing about the edit window passing it on.
    ASSERT_EQ(control->GetHandle(), ::WindowFromPoint(p));
    olva::win::InjectMouse(olva::win::MouseAction::RightDown, p.x, p.y);
    olva::win::PumpMessages();
    olva::win::InjectMouse(olva::win::MouseAction::RightUp, p.x, p.y);
    olva::win::PumpMessages();
    EXPECT_NE(std::find(menu->Messages.begin(), menu->Messages.end(), UINT(WM_RBUTTONDOWN)),
              menu->Messages.end());
    // The edit window opened no menu of its own and kept the keyboard.
    EXPECT_EQ(control->GetHandle(), ::GetFocus());
}

TEST_F(EditControlsTest, AReadOnlyEditShowsAReadOnlyWindowThatKeepsTheText) {
    TovBarEdit* edit = NewEdit("Name", "fixed");
    edit->ReadOnly = true;
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {edit});
    TovBarEditControl* control = EditControl(ControlOf(menu, 0));
    Click(PartCentre(menu, 0, 0));
    ASSERT_TRUE(control->Focused());
    EXPECT_NE(0, ::GetWindowLong(control->GetHandle(), GWL_STYLE) & ES_READONLY);
    // The whole text is selected after the focusing click, so a window that accepted input would
    // now hold "zzz" and Return would store that.
    Type("zzz");
    PressKey(VK_RETURN);
    EXPECT_EQ("fixed", edit->GetText());
}

// The edit window once was read into a 256-byte buffer: everything after 255 characters was lost.
TEST_F(EditControlsTest, TextsLongerThan255CharactersComeBackWhole) {
    // Runs once with MaxLength 0 and once with 400. The final text has 300 + 2 = 302 characters,
    // which must come back whole in both rounds.
    for (int maxLength : {0, 400}) {
        const std::string longText(300, 'a');
        TovBarEdit* edit = NewEdit("Long", longText);
        edit->SetMaxLength(maxLength);
        TRecordingMenu* menu = OpenItemsMenu(100, 100, {edit});
        TovBarEditControl* control = EditControl(ControlOf(menu, 0));
        Click(PartCentre(menu, 0, 0));
        ASSERT_TRUE(control->Focused());
        EXPECT_EQ(longText, control->GetText());
        // The focusing click selected all the text, so without End the typed "bc" would replace
        // the 300 characters instead of following them.
        PressKey(VK_END);
        Type("bc");
        PressKey(VK_RETURN);
        EXPECT_EQ(longText + "bc", edit->GetText()) << "MaxLength " << maxLength;
        // Destroys this round's menu before the next round opens another at the same place.
        menus.clear();
    }
}

TEST_F(EditControlsTest, MaxLengthStaysTheInputLimit) {
    TovBarEdit* edit = NewEdit("Short", "");
    edit->SetMaxLength(3);
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {edit});
    TovBarEditControl* control = EditControl(ControlOf(menu, 0));
    Click(PartCentre(menu, 0, 0));
    // Six characters are typed against a limit of three: "abc" is kept and "def" is refused.
    Type("abcdef");
    EXPECT_EQ("abc", control->GetText());
}

TEST_F(EditControlsTest, AnOnKeyDownThatFreesTheItemDropsTheKey) {
    TovBarEdit* edit = NewEdit("Doomed", "text");
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {edit, Button("Stay")});
    TovBarEditControl* control = EditControl(ControlOf(menu, 0));
    Click(PartCentre(menu, 0, 0));
    ASSERT_TRUE(control->Focused());
    // The item is deleted inside its own key event. From then on edit and control both dangle, so
    // the check below asks only the menu, where one of the two items remains.
    edit->OnKeyDown = TKeyEvent([&](TObject*, WORD&, TShiftState) { delete edit; }, this);
    PressKey('X');
    EXPECT_EQ(1, menu->ItemLinks()->VisibleItemCount());
}

TEST_F(EditControlsTest, TabAndShiftTabStoreTheTextAndGoThroughTheTabHandler) {
    std::vector<bool> moves;
    // Records the direction and moves nowhere, so the Shift+Tab that follows still reaches the
    // same control.
    ovBarWinControlTabHandler() = [&](TovBarItemControl*, bool AForward) {
        moves.push_back(AForward);
        return true;
    };
    TovBarEdit* edit = NewEdit("Name", "old");
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {edit});
    TovBarEditControl* control = EditControl(ControlOf(menu, 0));
    Click(PartCentre(menu, 0, 0));
    ASSERT_TRUE(control->Focused());
    Type("tabbed");
    PressKey(VK_TAB);
    EXPECT_EQ("tabbed", edit->GetText());
    PressKeyWith(VK_TAB, {VK_SHIFT});
    // The handler outlives this test and refers to the local vector, so it is removed before that
    // vector goes out of scope.
    ovBarWinControlTabHandler() = nullptr;
    // Tab gives true for forward and Shift+Tab false for backward, in the order pressed.
    EXPECT_EQ((std::vector<bool>{true, false}), moves);
}

TEST_F(EditControlsTest, F10InTheEditWindowClosesTheChainAndGoesToTheBarKeyboardHook) {
    std::vector<WORD> menuKeys;
    ovBarHookPoints().ProcessMenuKey = [&](WORD AKey, LPARAM) {
        menuKeys.push_back(AKey);
        return true;
    };
    TovBarEdit* edit = NewEdit("Name", "old");
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {edit});
    TovBarEditControl* control = EditControl(ControlOf(menu, 0));
    Click(PartCentre(menu, 0, 0));
    ASSERT_TRUE(control->Focused());
    // The thread's keyboard hook sees a typed F10 first; the edit window's own handling is what a key
    // that reaches it gets.
    ::SendMessage(control->GetHandle(), WM_KEYDOWN, VK_F10, 0);
    EXPECT_FALSE(menu->IsActive());
    // Searched for rather than compared as a whole list, so other keys passed to the hook do not
    // matter.
    EXPECT_NE(std::find(menuKeys.begin(), menuKeys.end(), WORD(VK_F10)), menuKeys.end());
}
