/*
 * Feeds compositions, typed text and focus changes to a top window with two child fields, and
 * checks which field hears of a composition, in what order, and when the input method is told to
 * drop it. An injected composition waits in the queue like a key: nothing is shown until Pump
 * takes it, and an empty one ends what is shown. The fixture logs the text a window reads while it
 * handles WM_IME_COMPOSITION and installs a presenter that counts cancels, so the tests can tell
 * an end made by the method from one forced on it.
 */
#include "WinTestSupport.h"

#include "platform/win/InputComposition.h"

#include <string>
#include <vector>

using namespace win_test;
using olva::win::CompositionWindow;
using olva::win::CurrentComposition;
using olva::win::InjectComposition;
using olva::win::InjectText;
using olva::win::TComposition;

namespace {

// A host whose input method counts the compositions it was told to drop.
class CountingPresenter : public olva::win::IPresenter {
public:
    void WindowChanged(HWND) override {}
    void WindowDestroyed(HWND) override {}
    void CancelComposition() override { ++Cancelled; }
    int Cancelled = 0;
};

class InputCompositionTest : public WinTest {
protected:
    void SetUp() override {
        WinTest::SetUp();
        // The window system keeps a pointer to this member, so TearDown takes it back before the
        // fixture is destroyed.
        olva::win::SetPresenter(&presenter);
        top = MakeTop(0, 0, 400, 300);
        first = MakeChild(top, 10, 10, 100, 20);
        second = MakeChild(top, 10, 40, 100, 20);
        SetFocus(first);
        // What each window read as the composition while it heard of it.
        rec.forAll = [this](HWND hwnd, UINT msg, WPARAM, LPARAM) -> std::optional<LRESULT> {
            // Read inside the message, because the current composition has moved on by the time
            // Pump returns.
            if (msg == WM_IME_COMPOSITION) seen.push_back({hwnd, CurrentComposition().Text});
            return std::nullopt;
        };
        // Drops what creating the windows and setting the focus logged, so that the tests see
        // their own messages alone.
        rec.Clear();
    }
    void TearDown() override {
        olva::win::SetPresenter(nullptr);
        WinTest::TearDown();
    }
    // The caret is fixed at 1 and there are no marks; the tests look at the text and the messages.
    static TComposition Composing(const std::string& text) { return TComposition{text, 1, {}}; }
    // The typing and composing messages one window heard, in order.
    std::vector<UINT> Typing(HWND hwnd) const {
        // WM_KILLFOCUS is included so that a test can see whether the composition ended before the
        // focus left.
        return rec.MessagesOf(hwnd, {WM_CHAR, WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION,
                                     WM_IME_ENDCOMPOSITION, WM_KILLFOCUS});
    }

    struct Seen {
        HWND hwnd;
        std::string text;
        bool operator==(const Seen&) const = default;
    };
    CountingPresenter presenter;
    HWND top = nullptr, first = nullptr, second = nullptr;
    std::vector<Seen> seen;
};

TEST_F(InputCompositionTest, KeepsItsPlaceAmongTheTextTypedBeforeAndAfterIt) {
    InjectText("a");
    InjectComposition(Composing("\xE3\x81\x8B"));             // か
    InjectComposition(Composing("\xE3\x81\x8B\xE3\x81\xAA")); // かな
    // An empty composition is the method's own way of ending, and gives WM_IME_ENDCOMPOSITION
    // without a further WM_IME_COMPOSITION.
    InjectComposition(TComposition{});
    InjectText("b");
    EXPECT_EQ(CompositionWindow(), nullptr) << "shown before it was taken from the queue";
    Pump();
    EXPECT_EQ(Typing(first), (std::vector<UINT>{WM_CHAR, WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION,
                                                WM_IME_COMPOSITION, WM_IME_ENDCOMPOSITION, WM_CHAR}));
    // Two entries for two updates: the text read in each message is that of its own step, not the
    // latest one injected.
    EXPECT_EQ(seen, (std::vector<Seen>{{first, "\xE3\x81\x8B"}, {first, "\xE3\x81\x8B\xE3\x81\xAA"}}));
    EXPECT_EQ(CompositionWindow(), nullptr);
    EXPECT_TRUE(CurrentComposition().Empty());
    EXPECT_EQ(presenter.Cancelled, 0) << "an end the method made itself needs no cancel";
}

TEST_F(InputCompositionTest, GoesToTheWindowThatHasTheFocusWhenItIsTaken) {
    // Injected while first has the focus but taken after second got it, so first must hear
    // nothing.
    InjectComposition(Composing("x"));
    SetFocus(second);
    Pump();
    EXPECT_EQ(seen, (std::vector<Seen>{{second, "x"}}));
    EXPECT_EQ(CompositionWindow(), second);
    EXPECT_EQ(rec.Count(first, WM_IME_STARTCOMPOSITION), 0);
}

TEST_F(InputCompositionTest, AFocusChangeEndsTheCompositionShownInTheWindowThatLosesIt) {
    InjectComposition(Composing("x"));
    Pump();
    ASSERT_EQ(CompositionWindow(), first);
    // With a composition on show this cancels it at once, without waiting for Pump.
    SetFocus(second);
    EXPECT_EQ(presenter.Cancelled, 1);
    EXPECT_EQ(CompositionWindow(), nullptr);
    // The field hears the end while it still has the focus, so it draws its own text again.
    EXPECT_EQ(Typing(first), (std::vector<UINT>{WM_IME_STARTCOMPOSITION, WM_IME_COMPOSITION,
                                                WM_IME_ENDCOMPOSITION, WM_KILLFOCUS}));
    // The method's own end that follows its cancel finds nothing to end.
    InjectComposition(TComposition{});
    Pump();
    EXPECT_EQ(rec.Count(second, WM_IME_ENDCOMPOSITION), 0);
    EXPECT_EQ(rec.Count(first, WM_IME_ENDCOMPOSITION), 1);
    // A focus change with nothing shown leaves the method alone: what it composes next is the new field's.
    SetFocus(first);
    // Still 1: the cancel depends on a composition being shown, not on the focus moving.
    EXPECT_EQ(presenter.Cancelled, 1);
}

TEST_F(InputCompositionTest, AWindowDestroyedWithItShownLeavesNothingBehind) {
    InjectComposition(Composing("x"));
    Pump();
    ASSERT_EQ(CompositionWindow(), first);
    // Destroying the field counts as a forced end: the text is cleared and the method is told
    // once. The next composition then has to start afresh in second.
    DestroyWindow(first);
    EXPECT_EQ(CompositionWindow(), nullptr);
    EXPECT_TRUE(CurrentComposition().Empty());
    EXPECT_EQ(presenter.Cancelled, 1);
    SetFocus(second);
    InjectComposition(Composing("y"));
    Pump();
    EXPECT_EQ(seen.back(), (Seen{second, "y"}));
    EXPECT_EQ(rec.Count(second, WM_IME_STARTCOMPOSITION), 1);
}

TEST_F(InputCompositionTest, NoWindowThatTakesNoInputIsShownOne) {
    // Two cases: first no window has the focus, then the field sits in a disabled top window. In
    // both the composition is taken from the queue and shown nowhere.
    SetFocus(nullptr);
    InjectComposition(Composing("x"));
    Pump();
    EXPECT_EQ(CompositionWindow(), nullptr);
    SetFocus(first);
    EnableWindow(top, FALSE);
    InjectComposition(Composing("x"));
    Pump();
    EXPECT_EQ(CompositionWindow(), nullptr);
    EXPECT_TRUE(seen.empty());
}

} // namespace
