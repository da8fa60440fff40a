// The caret's place, which an input method is told for its candidate window, stays put in both halves of
// its blink (the caret drawn on the screen is there only in the first), and is gone while it is hidden.
#include "WinTestSupport.h"

#include "platform/win/Caret.h"

using namespace win_test;

namespace {

class CaretPlaceTest : public WinTest {};

} // namespace

TEST_F(CaretPlaceTest, ThePlaceIgnoresTheBlinkButNotHiding) {
    HWND top = MakeTop(40, 30, 300, 200, WS_POPUP | WS_VISIBLE);
    HWND field = MakeChild(top, 10, 20, 100, 20);
    Pump();
    ASSERT_TRUE(CreateCaret(field, nullptr, 1, 14));
    SetCaretPos(5, 3);
    ShowCaret(field);
    const RECT want{55, 53, 56, 67};
    for (const bool firstHalf : {true, false}) {
        RECT place{}, shown{};
        ASSERT_TRUE(olva::win::CaretPlace(place)) << (firstHalf ? "shown" : "blinked off");
        EXPECT_TRUE(EqualRect(&place, &want)) << place.left << "," << place.top;
        EXPECT_EQ(olva::win::VisibleCaretRect(shown), firstHalf);
        clock->Advance(GetCaretBlinkTime());
    }
    HideCaret(field);
    RECT place{};
    EXPECT_FALSE(olva::win::CaretPlace(place));
    DestroyCaret();
    DestroyWindow(top);
}
