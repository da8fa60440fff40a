// An input method's composition in the program's text fields: drawn at the caret in every kind of field,
// underlined with its converted clause selected, the caret at the method's own, the field's text untouched
// until the commit, and gone when the focus leaves.
#include "StdCtrlsTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Memo.h"
#include "platform/win/Caret.h"
#include "platform/win/Input.h"
#include "platform/win/InputComposition.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "tests/support/LiveScreenDensity.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace edit_composition_test {

using olva::win::CompositionWindow;
using olva::win::InjectComposition;
using olva::win::TComposition;
using olva::win::TCompositionLook;
using stdctrls_test::StdCtrlsTest;

class EditCompositionTest : public StdCtrlsTest {
protected:
    // The window that shows the text of a field made on the form.
    struct TFieldKind {
        const char* Name;
        std::function<HWND(TForm*)> Make;
    };

    static std::string TextOf(HWND Field) {
        char text[256] = {};
        ::GetWindowText(Field, text, sizeof text);
        return text;
    }
    // The caret's rectangle on the screen with the caret at Pos of the field's text.
    RECT CaretAt(HWND Field, int Pos) {
        ::SendMessage(Field, EM_SETSEL, WPARAM(Pos), LPARAM(Pos));
        return Caret();
    }
    RECT Caret() {
        Pump();
        RECT caret{};
        EXPECT_TRUE(olva::win::VisibleCaretRect(caret));
        return caret;
    }
    static COLORREF At(const TSurface& Screen, int X, int Y) { return PixelToColorRef(Screen.Pixel(X, Y)); }
};

// "a|b" composing "XYZ" with its caret after "XY": "X" underlined, "YZ" the clause being converted.
TComposition Converting() {
    return TComposition{"XYZ", 2, {{0, 1, TCompositionLook::Underlined}, {1, 3, TCompositionLook::Selected}}};
}

TEST_F(EditCompositionTest, EveryKindOfFieldDrawsTheCompositionAtTheCaretUntilTheCommitIsTyped) {
    const TFieldKind kinds[] = {
        {"edit",
         [](TForm* Form) {
             auto* edit = new TEdit(Form);
             edit->SetBounds(10, 10, 150, 21);
             edit->SetParent(Form);
             return edit->Handle();
         }},
        {"memo",
         [](TForm* Form) {
             auto* memo = new TMemo(Form);
             memo->SetBounds(10, 10, 150, 60);
             memo->SetParent(Form);
             return memo->Handle();
         }},
        {"combo box",
         [](TForm* Form) {
             auto* combo = new TComboBox(Form);
             combo->SetBounds(10, 10, 150, 21);
             combo->SetParent(Form);
             return combo->EditControl()->Handle();
         }},
        {"system edit",
         [](TForm* Form) {
             return ::CreateWindowEx(0, "EDIT", nullptr, WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 10, 10, 150,
                                     21, Form->Handle(), nullptr, nullptr, nullptr);
         }},
    };
    ShowForm();
    for (const TFieldKind& kind : kinds) {
        SCOPED_TRACE(kind.Name);
        const HWND field = kind.Make(form);
        auto* other = new TButton(form);
        other->SetBounds(10, 100, 75, 23);
        other->SetParent(form);
        ::SetFocus(field);
        ::SendMessage(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>("ab"));
        const RECT start = CaretAt(field, 1);

        InjectComposition(Converting());
        Pump();
        EXPECT_EQ(TextOf(field), "ab");
        EXPECT_EQ(CompositionWindow(), field);
        const RECT composing = Caret();
        // The memory screen is made anew for each look: what showed is kept as a copy.
        const auto shown = std::make_shared<const TSurface>(*olva::win::ComposeScreen());
        olva::win::SaveWindowPng(form->Handle(),
                                 stdctrls_test::TestOutDir() + "/composition-" + kind.Name + ".png");

        // The commit: the composition ends and its text is typed.
        InjectComposition(TComposition{});
        olva::win::InjectText("XYZ");
        Pump();
        EXPECT_EQ(TextOf(field), "aXYZb");
        EXPECT_EQ(CompositionWindow(), nullptr);
        // The caret stood where the committed text puts position 3, after "aXY".
        const RECT afterY = CaretAt(field, 3);
        EXPECT_EQ(composing.left, afterY.left);
        EXPECT_EQ(composing.top, afterY.top);
        const int afterX = CaretAt(field, 2).left, afterZ = CaretAt(field, 4).left;
        ASSERT_LT(start.left, afterX);
        const std::shared_ptr<TSurface> committed = olva::win::ComposeScreen();
        const int bottom = start.bottom - 1;
        const COLORREF text = ColorToRGB(clWindowText), selected = ColorToRGB(clHighlight);
        // "X" is underlined: its cell's last row is the text's colour, which the committed text leaves blank.
        EXPECT_EQ(At(*shown, start.left + 1, bottom), text);
        EXPECT_NE(At(*committed, start.left + 1, bottom), text);
        // "YZ" is drawn selected, and underlined in the selection's text colour.
        EXPECT_EQ(At(*shown, afterX + 1, start.top), selected);
        EXPECT_EQ(At(*shown, afterZ - 2, start.top), selected);
        EXPECT_EQ(At(*shown, afterX + 1, bottom), ColorToRGB(clHighlightText));
        EXPECT_NE(At(*committed, afterX + 1, start.top), selected);

        // A composition that the focus leaves is dropped, the text as it was.
        InjectComposition(TComposition{"Q", 1, {}});
        Pump();
        ASSERT_EQ(CompositionWindow(), field);
        other->SetFocus();
        Pump();
        EXPECT_EQ(CompositionWindow(), nullptr);
        EXPECT_EQ(TextOf(field), "aXYZb");
        ::DestroyWindow(field);
        other->Free();
        Pump();
    }
}

TEST_F(EditCompositionTest, TheCompositionReplacesTheSelectionAsItShowsAndKeepsItsCaretInView) {
    auto* edit = new TEdit(form);
    edit->SetBounds(10, 10, 60, 21);
    edit->SetParent(form);
    ShowForm();
    edit->SetFocus();
    edit->SetText("0123456789");
    edit->SetSelStart(2);
    edit->SetSelLength(8); // "23456789" selected, the composition takes its place
    Pump();
    InjectComposition(TComposition{"WWWWWWWWWWWW", 12, {}});
    Pump();
    EXPECT_EQ(edit->Text(), "0123456789");
    EXPECT_EQ(edit->SelStart(), 2);
    EXPECT_EQ(edit->SelLength(), 8);
    // The long composition scrolled the field so that its end, the caret, shows.
    POINT caret{};
    ::GetCaretPos(&caret);
    EXPECT_GT(caret.x, 0);
    EXPECT_LT(caret.x, edit->ClientWidth());
    EXPECT_EQ(edit->XFromChar(2 + 12), caret.x);
    // No character of the selection shows: the text past the composition is the composition's own.
    EXPECT_EQ(edit->CharFromX(caret.x), 2 + 12);
}

TEST_F(EditCompositionTest, KeysTheMethodPassesOnWhileItComposesLeaveTheFieldAndTheDialogAlone) {
    auto* ok = new TButton(form);
    ok->SetBounds(10, 40, 75, 23);
    ok->SetDefault(true);
    ok->SetParent(form);
    int clicks = 0;
    ok->OnClick = TNotifyEvent([&clicks](TObject*) { ++clicks; }, ok);
    auto* edit = new TEdit(form);
    edit->SetBounds(10, 10, 150, 21);
    edit->SetParent(form);
    auto* combo = new TComboBox(form);
    combo->SetBounds(10, 70, 150, 21);
    combo->Items()->Add("ab");
    combo->Items()->Add("cd");
    combo->SetParent(form);
    ShowForm();
    const std::pair<const char*, TCustomEdit*> fields[] = {{"edit", edit},
                                                           {"combo box", combo->EditControl()}};
    for (const auto& [name, field] : fields) {
        SCOPED_TRACE(name);
        field->SetFocus();
        field->SetText("ab");
        field->SetSelStart(1);
        InjectComposition(TComposition{"X", 1, {}});
        Pump();
        for (int key : {VK_RETURN, VK_ESCAPE, VK_TAB, VK_DELETE, VK_BACK, VK_LEFT, VK_HOME, VK_DOWN}) {
            SCOPED_TRACE(key);
            Key(key);
            EXPECT_EQ(clicks, 0);
            EXPECT_TRUE(field->Focused());
            EXPECT_EQ(field->Text(), "ab");
            EXPECT_EQ(field->SelStart(), 1);
            EXPECT_EQ(CompositionWindow(), field->Handle());
        }
        Chord({VK_CONTROL}, 'A');
        EXPECT_EQ(field->SelLength(), 0);
        InjectComposition(TComposition{});
        Pump();
    }
    // Once the composition is done, the keys are the field's and the dialog's again.
    edit->SetFocus();
    Key(VK_RETURN);
    EXPECT_EQ(clicks, 1);
}

// Pictures for the eye, in the desktop's own fonts at 96 and 192 dpi: a Japanese composition being
// converted in a field and in a memo, "にほ" underlined and "んご" the clause being converted.
TEST_F(EditCompositionTest, PicturesInTheDesktopsFontsAt96And192Dpi) {
    GdiSetTestFontEverywhere(false);
    const TComposition japanese{"\xE3\x81\xAB\xE3\x81\xBB\xE3\x82\x93\xE3\x81\x94",
                                4,
                                {{0, 2, TCompositionLook::Underlined}, {2, 4, TCompositionLook::Selected}}};
    for (const int dpi : {96, 192}) {
        SCOPED_TRACE(dpi);
        TLiveScreenDensity density(dpi);
        auto scaled = [dpi](int Length) { return MulDiv(Length, dpi, 96); };
        TForm* sheet = TCustomForm::New<TForm>(nullptr);
        sheet->SetBounds(20, 20, scaled(260), scaled(150));
        auto* edit = new TEdit(sheet);
        edit->SetBounds(scaled(10), scaled(10), scaled(200), scaled(21));
        edit->SetParent(sheet);
        auto* memo = new TMemo(sheet);
        memo->SetBounds(scaled(10), scaled(40), scaled(200), scaled(60));
        memo->SetParent(sheet);
        sheet->Show();
        Pump();
        ::SetForegroundWindow(sheet->Handle());
        for (TCustomEdit* field : {static_cast<TCustomEdit*>(edit), static_cast<TCustomEdit*>(memo)}) {
            field->SetFocus();
            field->SetText("Take \xE9\x8C\xB2\xE9\x9F\xB3 "); // Take 録音
            field->SetSelStart(static_cast<int>(EditUtf8ToChars(field->Text()).size()));
            InjectComposition(japanese);
            Pump();
            ASSERT_EQ(CompositionWindow(), field->Handle());
            const RECT caret = Caret();
            const RECT box = [&] {
                RECT r{};
                ::GetWindowRect(field->Handle(), &r);
                return r;
            }();
            EXPECT_GT(caret.left, box.left);
            EXPECT_LT(caret.right, box.right);
            EXPECT_GE(caret.bottom - caret.top, scaled(12));
            olva::win::SaveWindowPng(sheet->Handle(), stdctrls_test::TestOutDir() + "/composition-" +
                                                          (field == edit ? "edit" : "memo") + "@" +
                                                          std::to_string(dpi) + ".png");
        }
        sheet->Free();
        Pump();
    }
}

} // namespace edit_composition_test
