// Termination signals as a quit: one SIGTERM, SIGINT, SIGHUP, SIGUSR1 or SIGUSR2 posts WM_QUIT (128 + the
// signal) once, waking a waiting loop; a second one of any kind is the default action again; with a deadline,
// work that never looks at its messages is cut short with 128 + the signal, but a file write in progress is
// finished first, and so is a close in order once the loop took the quit; the old handling comes back
// afterwards.
#include "WinTestSupport.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/WriteInProgress.h"
#include "platform/win/TerminationSignals.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

namespace {

class TerminationSignalsTest : public win_test::WinTest {};

TEST_F(TerminationSignalsTest, ASignalEndsTheWaitingLoopWithAQuitOnce) {
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2}) {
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
            // The next one of any kind would end the process: their default action is back.
            for (int next : {SIGTERM, SIGINT, SIGHUP, SIGUSR1, SIGUSR2}) {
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

// A program started with SIGHUP ignored (nohup) outlives its terminal, as asked: the signal stays ignored.
TEST(TerminationSignalsDeathTest, AHangUpIgnoredAtTheStartStaysIgnored) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            ::signal(SIGHUP, SIG_IGN);
            {
                olva::win::TTerminationSignals signals;
                ::raise(SIGHUP);
                if (olva::win::TerminationSignal() != 0) std::exit(1);
            }
            struct sigaction after {};
            ::sigaction(SIGHUP, nullptr, &after);
            std::exit(after.sa_handler == SIG_IGN ? 0 : 2);
        },
        ::testing::ExitedWithCode(0), "");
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

// A write in progress when the deadline comes is finished, and the process ends right after it.
TEST(TerminationSignalsDeathTest, AWriteInProgressAtTheDeadlineIsFinishedFirst) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            olva::win::TTerminationSignals signals(20);
            {
                TWriteInProgress write;
                ::raise(SIGHUP);
                // A minute at most for the deadline to come (it comes after 20 ms).
                for (int i = 0; i < 6000 && !ExitWaitsForWrites(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                std::fprintf(stderr, ExitWaitsForWrites() ? "deadline passed;" : "no deadline;");
                std::fprintf(stderr, "write finished;");
            }
            std::fprintf(stderr, "went on after the write");
            std::exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGHUP),
        ::testing::AllOf(::testing::HasSubstr("deadline passed;write finished;"),
                         ::testing::Not(::testing::HasSubstr("went on"))));
}

// A settings file written as the deadline comes: the process ends with the signal's code, and the file
// is either not written yet or written whole, with no temporary copy left beside it.
TEST(TerminationSignalsDeathTest, AFileWrittenAsTheDeadlineComesLandsWholeOrNotAtAll) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path folder = std::filesystem::path(OLVA_TEST_OUT_DIR) / "deadline-write";
    const std::string target = (folder / "registry.dat").string();
    const std::string bytes(32 << 20, 'b'); // many milliseconds of writing
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        EXPECT_EXIT(
            {
                olva::win::TTerminationSignals signals(1);
                ::raise(SIGTERM);
                WriteFileAtomically(target, bytes);
                std::this_thread::sleep_for(std::chrono::seconds(60)); // the deadline ends it first
                std::exit(0);
            },
            ::testing::ExitedWithCode(128 + SIGTERM), "");
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.push_back(entry.path().filename().string());
        if (names.empty()) continue; // ended before the write began
        EXPECT_EQ(names, std::vector<std::string>{"registry.dat"});
        EXPECT_EQ(std::filesystem::file_size(target), bytes.size());
    }
    std::filesystem::remove_all(folder);
}

// The loop took the quit, so the program is ending in order; on a busy machine the deadline passes
// before that close has begun to write the settings. It is not cut short: what it writes lands whole,
// and the process ends with the signal's code once it says its writes are done.
class TerminationCloseDeathTest : public win_test::WinTest {};

TEST_F(TerminationCloseDeathTest, TheCloseInOrderAfterTheQuitWritesItsSettingsPastTheDeadline) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path folder = std::filesystem::path(OLVA_TEST_OUT_DIR) / "close-after-deadline";
    const std::string target = (folder / "registry.dat").string();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    EXPECT_EXIT(
        {
            olva::win::TTerminationSignals signals(20);
            ::raise(SIGTERM);
            MSG msg;
            if (GetMessage(&msg, nullptr, 0, 0) != FALSE) std::exit(3); // the loop ends with the quit
            // A minute at most for the deadline to pass (it passes after 20 ms).
            for (int i = 0; i < 6000 && !ExitWaitsForWrites(); ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (!ExitWaitsForWrites()) std::exit(4);
            WriteFileAtomically(target, "the bars' layout");
            std::fprintf(stderr, "written;");
            olva::win::TerminationWritesDone();
            std::fprintf(stderr, "went on after the close");
            std::exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGTERM),
        ::testing::AllOf(::testing::HasSubstr("written;"), ::testing::Not(::testing::HasSubstr("went on"))));
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"registry.dat"});
    EXPECT_EQ(std::filesystem::file_size(target), std::string("the bars' layout").size());
    std::filesystem::remove_all(folder);
}

} // namespace
