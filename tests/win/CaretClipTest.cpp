// The caret shows only inside its window's client area: a caret of a window shrunk to nothing, or one
// placed beyond the client's edge, leaves the screen as it is; one straddling the edge is cut there.
#include "WinTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/win/Caret.h"

using namespace win_test;

namespace {

class CaretClipTest : public WinTest {};

} // namespace

TEST_F(CaretClipTest, TheCaretIsCutToItsWindowsClientArea) {
    HWND parent = MakeTop(0, 0, 300, 200, WS_POPUP | WS_VISIBLE);
    struct TCase {
        int Width, Height; // the window's client size
        int X;             // the caret's place
        LONG Left, Right;  // the caret shown on the screen (Left = Right: none)
    };
    const TCase cases[] = {
        {100, 20, 10, 110, 112}, {0, 0, 10, 0, 0}, {100, 20, 99, 199, 200}, {100, 20, 150, 0, 0}};
    for (const TCase& c : cases) {
        HWND child = CreateWindowEx(0, "STATIC", "", WS_CHILD | WS_VISIBLE, 100, 50, c.Width, c.Height,
                                    parent, nullptr, nullptr, nullptr);
        Pump();
        ASSERT_TRUE(CreateCaret(child, nullptr, 2, 10));
        SetCaretPos(c.X, 2);
        ShowCaret(child);
        RECT shown{};
        const bool visible = olva::win::VisibleCaretRect(shown);
        EXPECT_EQ(visible, c.Left != c.Right) << c.Width << " wide, caret at " << c.X;
        if (visible) {
            EXPECT_EQ(shown.left, c.Left);
            EXPECT_EQ(shown.right, c.Right);
        }
        DestroyCaret();
        DestroyWindow(child);
    }
    DestroyWindow(parent);
}
