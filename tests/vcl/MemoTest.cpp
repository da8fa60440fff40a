/*
 * Drives a multi-line edit control through injected keys, wheel turns and direct calls, and checks
 * its text, caret, selection, wrapping and scrolling. A fixture puts one focused memo on a shown
 * form, so typed input lands in it without further setup. The tests read results back both as one
 * string with CRLF breaks and as separate lines. The last test runs the form modally to see which
 * keys the memo keeps from the dialog's buttons.
 */
#include "StdCtrlsTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace memo_test {

using stdctrls_test::StdCtrlsTest;

class MemoTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        memo = new TMemo(form);
        memo->SetBounds(10, 10, 200, 80);
        memo->SetParent(form);
        // The form is shown before the memo takes the focus, and the pump lets pending messages
        // run before a test starts typing.
        ShowForm();
        memo->SetFocus();
        Pump();
    }
    TMemo* memo = nullptr;
};

TEST_F(MemoTest, EnterStartsLinesAndTheArrowsMoveBetweenThem) {
    Type("first");
    Key(VK_RETURN);
    Type("second line");
    Key(VK_RETURN);
    Type("3");
    EXPECT_EQ(memo->Text(), "first\r\nsecond line\r\n3");
    ASSERT_EQ(memo->Lines()->Count(), 3);
    EXPECT_EQ(memo->Lines()->Strings(1), "second line");
    Key(VK_UP);
    EXPECT_EQ(memo->CaretPos().y, 1);
    Key(VK_END);
    EXPECT_EQ(memo->CaretPos().x, 11);
    // The caret stood at column 11, but "first" has only 5 characters, so the column is clamped to
    // 5.
    Key(VK_UP); // the shorter line above: its end
    EXPECT_EQ(memo->CaretPos().y, 0);
    EXPECT_EQ(memo->CaretPos().x, 5);
    Chord({VK_SHIFT}, VK_DOWN);
    // Shift+End carries the selection to the end of the line, whatever column Shift+Down reached.
    // It therefore holds the break after "first" and the whole second line, but not the break
    // before "3".
    Chord({VK_SHIFT}, VK_END);
    EXPECT_EQ(memo->SelText(), "\r\nsecond line");
    Key(VK_DELETE);
    EXPECT_EQ(memo->Text(), "first\r\n3");
}

TEST_F(MemoTest, LinesEditTheTextLineByLine) {
    memo->Lines()->Add("alpha");
    memo->Lines()->Add("beta");
    memo->Lines()->Insert(1, "between");
    EXPECT_EQ(memo->Text(), "alpha\r\nbetween\r\nbeta\r\n");
    memo->Lines()->SetStrings(0, "ALPHA");
    memo->Lines()->Delete(2);
    EXPECT_EQ(memo->Text(), "ALPHA\r\nbetween\r\n");
    // The text ends in a break, yet that opens no third line: two breaks, two lines.
    EXPECT_EQ(memo->Lines()->Count(), 2);
    memo->SetText("one\ntwo\rthree");
    EXPECT_EQ(memo->Lines()->Count(), 3); // every kind of line break counts
    EXPECT_EQ(memo->Text(), "one\r\ntwo\r\nthree");
}

TEST_F(MemoTest, LongLinesWrapAtWordsAndTheMemoScrolls) {
    memo->SetScrollBars(ssVertical);
    std::string words;
    for (int i = 0; i < 100; ++i)
        words += "word" + std::to_string(i) + " ";
    memo->SetText(words);
    const int wrapped = memo->VisualLineCount();
    EXPECT_GT(wrapped, 12);
    memo->SetWordWrap(false);
    EXPECT_EQ(memo->VisualLineCount(), 1);
    // Wrapping again must give the same count as before, since the caret check below compares with
    // the earlier value.
    memo->SetWordWrap(true);
    // Ctrl+End goes to the end and scrolls it into view; the wheel scrolls back.
    Chord({VK_CONTROL}, VK_END);
    EXPECT_GT(memo->TopLine(), 0);
    // The text holds no line break, so the caret's y counts wrapped lines here, from 0.
    EXPECT_EQ(memo->CaretPos().y, wrapped - 1);
    Wheel(memo, 50, 30, 5 * WHEEL_DELTA);
    EXPECT_EQ(memo->TopLine(), 0);
}

// A paragraph of a megabyte wraps into thousands of lines measuring it about once, and a click on a
// line measures that line, not the text before it once per character.
TEST_F(MemoTest, AMegabyteParagraphWrapsMeasuringItAboutOnce) {
    std::string words;
    while (words.size() < 1024 * 1024)
        words += "word ";
    const std::uint64_t before = GdiMeasuredCharacters();
    memo->SetText(words);
    // The count is asked for before the counter is read again, so wrapping put off until then is
    // measured too.
    const int wrapped = memo->VisualLineCount();
    EXPECT_LE(GdiMeasuredCharacters() - before, 4 * words.size());
    EXPECT_GT(wrapped, 1000);
    // A point in the middle of the second line.
    const int lineHeight = StdCtrlsLineHeight(memo->Font());
    const std::uint64_t clickBefore = GdiMeasuredCharacters();
    const int pos = memo->CharFromPoint(100, 3 + lineHeight + lineHeight / 2);
    EXPECT_LE(GdiMeasuredCharacters() - clickBefore, 1000u);
    memo->SetSelStart(pos);
    EXPECT_EQ(memo->CaretPos().y, 1);
    EXPECT_GT(memo->CaretPos().x, 0);
}

TEST_F(MemoTest, EnterIsTheMemosButEscStillCancelsTheDialog) {
    auto* cancel = new TButton(form);
    cancel->SetParent(form);
    cancel->SetBounds(300, 200, 75, 25);
    cancel->SetCancel(true);
    cancel->SetModalResult(mrCancel);
    auto* ok = new TButton(form);
    ok->SetParent(form);
    ok->SetBounds(200, 200, 75, 25);
    ok->SetDefault(true);
    ok->SetModalResult(mrOk);
    form->Hide();
    form->SetActiveControl(memo);
    // The keys are queued first because ShowModal returns only when the dialog ends. Had either
    // Enter reached the default button, the result would be mrOk.
    for (int vk : {VK_RETURN, VK_RETURN, VK_ESCAPE}) {
        olva::win::InjectKey(vk, true);
        olva::win::InjectKey(vk, false);
    }
    EXPECT_EQ(form->ShowModal(), mrCancel);
    // Two Enters leave two breaks, which count as two empty lines.
    EXPECT_EQ(memo->Lines()->Count(), 2);
    // Without WantReturns, Enter presses the default button.
    memo->SetWantReturns(false);
    form->Hide();
    form->SetActiveControl(memo);
    olva::win::InjectKey(VK_RETURN, true);
    olva::win::InjectKey(VK_RETURN, false);
    EXPECT_EQ(form->ShowModal(), mrOk);
}

} // namespace memo_test
