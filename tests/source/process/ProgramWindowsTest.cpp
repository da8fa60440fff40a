// The window search the process tests rely on answers truly while other programs' windows come and go: a
// window going while the search walks the server's windows is passed over, and the others are still found.
#include "tests/source/process/ProgramWindows.h"
#include "tests/source/process/Installation.h"
#include "tests/source/process/OwnDisplay.h"
#include "tests/source/process/ProgramProcess.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace program_windows_test {

TEST(ProgramWindowsTest, AShownWindowIsFoundEveryTimeWhileOtherWindowsComeAndGo) {
    if (CommandPath("xmessage").empty()) GTEST_SKIP() << "xmessage (x11-utils) is not installed";
    TOwnDisplay display;
    if (!display.Ready()) GTEST_SKIP() << "no " << display.Missing();
    const std::vector<std::string> environment = EnvironmentWith({{"DISPLAY", display.Name()}});
    TProgramProcess kept(CommandPath("xmessage"), {"-title", "kept - [window]", "stays"}, environment);
    std::vector<std::string> shown;
    ASSERT_TRUE(AwaitProgress(kept.Id(), "the kept window to show", [&] {
        shown = WindowsNamed(display.Name(), "^kept - \\[window\\]$");
        return !shown.empty();
    }));
    // Short-lived windows, a new one every 50 ms for as long as the test runs.
    TProgramProcess churn(
        "/bin/sh", {"-c", "while :; do xmessage -timeout 1 passing >/dev/null 2>&1 & sleep 0.05; done"},
        environment);
    for (int search = 0; search < 100; ++search)
        ASSERT_EQ(WindowsNamed(display.Name(), "^kept - \\[window\\]$"), shown) << "search " << search;
}

} // namespace program_windows_test
