// Termination signals as a quit: one SIGTERM or SIGINT posts WM_QUIT (128 + the signal) once, waking a
// waiting loop; a second one of either kind is the default action again; with a deadline, work that
// never looks at its messages is cut short with 128 + the signal; the old handling comes back afterwards.
#include "WinTestSupport.h"

#include "platform/win/TerminationSignals.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

namespace {

class TerminationSignalsTest : public win_test::WinTest {};

TEST_F(TerminationSignalsTest, ASignalEndsTheWaitingLoopWithAQuitOnce) {
    for (int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        struct sigaction before {};
        ::sigaction(signal, nullptr, &before);
        {
            olva::win::TTerminationSignals signals;
            EXPECT_EQ(olva::win::TerminationSignal(), 0);
            ::raise(signal);
            EXPECT_EQ(olva::win::TerminationSignal(), signal);
            MSG msg;
            // GetMessage would wait for ever without the quit.
            EXPECT_EQ(GetMessage(&msg, nullptr, 0, 0), FALSE);
            EXPECT_EQ(msg.wParam, WPARAM(128 + signal));
            EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)); // once
            // The next one of either kind would end the process: their default action is back.
            for (int next : {SIGTERM, SIGINT}) {
                struct sigaction now {};
                ::sigaction(next, nullptr, &now);
                EXPECT_EQ(now.sa_handler, SIG_DFL) << next;
            }
        }
        struct sigaction after {};
        ::sigaction(signal, nullptr, &after);
        EXPECT_EQ(after.sa_handler, before.sa_handler);
    }
}

// In a process of its own: SIGINT asks for the orderly end, and a SIGTERM after it is not swallowed.
TEST(TerminationSignalsDeathTest, ASecondSignalOfTheOtherKindEndsTheProcessAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            olva::win::TTerminationSignals signals;
            ::raise(SIGINT);
            ::raise(SIGTERM);
            std::exit(0); // the SIGTERM was lost
        },
        ::testing::KilledBySignal(SIGTERM), "");
}

// Work that never looks at its messages: the deadline ends the process with the signal's code.
TEST(TerminationSignalsDeathTest, WorkThatIgnoresTheQuitIsCutShortAtTheDeadline) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            olva::win::TTerminationSignals signals(100);
            ::raise(SIGTERM);
            for (int i = 0; i < 600; ++i) // a minute of work, far past the deadline
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGTERM), "");
}

} // namespace
