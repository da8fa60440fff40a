// The class library's hint window with texts of a megabyte: it never grows past the work area, a word
// wider than the hint is broken, and what does not fit is cut with "...".
#include "StdCtrlsTestSupport.h"

#include "platform/vcl/HintWindow.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"

#include <gtest/gtest.h>

namespace hint_window_test {

class HintWindowTest : public stdctrls_test::StdCtrlsTest {};

TEST_F(HintWindowTest, AHintOfAMegabyteFitsTheWorkArea) {
    std::string words, word(1024 * 1024, 'w');
    while (words.size() < 1024 * 1024)
        words += "hint text ";
    MONITORINFO monitor;
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfo(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT work = monitor.rcWork;
    for (const std::string* text : {&words, &word}) {
        THintWindow hint(nullptr);
        RECT r = hint.CalcHintRect(300, *text, nullptr);
        EXPECT_LE(r.right - r.left, 300 + 6);
        EXPECT_LE(r.bottom - r.top, work.bottom - work.top);
        ::OffsetRect(&r, work.left + 10, work.top + 10);
        hint.ActivateHint(r, *text);
        RECT shown{};
        ::GetWindowRect(hint.Handle(), &shown);
        EXPECT_GE(shown.top, work.top);
        EXPECT_LE(shown.bottom, work.bottom);
        EXPECT_LE(shown.right - shown.left, 300 + 6);
        const std::string caption = hint.Caption();
        ASSERT_GT(caption.size(), 3u);
        EXPECT_LT(caption.size(), 200000u);
        EXPECT_EQ(caption.substr(caption.size() - 3), "...");
        EXPECT_EQ(text->compare(0, caption.size() - 3, caption, 0, caption.size() - 3), 0);
        hint.ReleaseHandle();
    }
    // A short hint is shown whole.
    THintWindow hint(nullptr);
    const RECT r = hint.CalcHintRect(300, "Volume", nullptr);
    hint.ActivateHint(r, "Volume");
    EXPECT_EQ(hint.Caption(), "Volume");
    hint.ReleaseHandle();
}

} // namespace hint_window_test
