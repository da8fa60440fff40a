#include "tests/support/RealWindowTestSupport.h"

#include "platform/win/Input.h"
#include "platform/win/SdlHostX11.h"
#include "platform/win/SdlPresenter.h"
#include "tests/win/XServerProbe.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace real_window {

bool StartOrSkip(olva::win::TSdlPresenter& APresenter, bool ANeedsXServer) {
    // The skip and failure macros return from the function they are written in: a lambda here.
    if (!APresenter.Start()) {
        [&] { GTEST_SKIP() << "no display: " << APresenter.LastError(); }();
        return false;
    }
    if (ANeedsXServer && std::string(SDL_GetCurrentVideoDriver()) != "x11") {
        [] { GTEST_SKIP() << "not an X server"; }();
        return false;
    }
    return true;
}

bool WindowManagerExpected() {
    return std::getenv("OLVA_EXPECT_WINDOW_MANAGER") != nullptr;
}

bool AwaitWindowManager(const std::function<SDL_Window*()>& AHost, const TTick& ATick) {
    const bool expected = WindowManagerExpected();
    if (Until([&] { return olva::win::HostWindowManager(AHost()).Runs; }, expected ? 10000 : 300, ATick))
        return true;
    if (expected)
        [] { FAIL() << "the window manager never came"; }();
    else
        [] { GTEST_SKIP() << "no window manager runs"; }();
    return false;
}

bool Until(const std::function<bool()>& ADone, int ATimeoutMs, const TTick& ATick) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ATimeoutMs);
    for (;;) {
        olva::win::PumpMessages();
        if (ADone()) return true;
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (ATick) ATick();
    }
}

void Settle(int AMs, const TTick& ATick) {
    Until([] { return false; }, AMs, ATick);
}

void Tool(const std::string& AArguments, const TTick& ATick) {
    ASSERT_TRUE(x_probe::Run("xdotool " + AArguments)) << AArguments;
    Settle(150, ATick);
}

} // namespace real_window
