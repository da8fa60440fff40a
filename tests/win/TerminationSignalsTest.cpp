// Termination signals as a quit: one SIGTERM, SIGINT, SIGHUP, SIGUSR1 or SIGUSR2 posts WM_QUIT (128 + the
// signal) once, waking a waiting loop; after it a SIGHUP is the same end again, and a second of another kind
// ends the process at once, or right after a write in progress lands; with a deadline, work that never looks
// at its messages is cut short with 128 + the signal, but a file write in progress is finished first, and so
// is a close in order once the loop took the quit; the old handling comes back afterwards.
#include "WinTestSupport.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/WriteInProgress.h"
#include "platform/win/TerminationSignals.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>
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
            // A hang-up after it is the same end arriving again: no second quit, nothing else.
            ::raise(SIGHUP);
            EXPECT_EQ(olva::win::TerminationSignal(), signal);
            EXPECT_FALSE(PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE));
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

// A second signal of another kind while a write is in progress (the unsaved changes being kept): the write
// is finished, and the process ends right after it with 128 + that signal; it goes on no further.
TEST(TerminationSignalsDeathTest, ASecondSignalDuringAWriteEndsTheProcessOnceTheWriteHasLanded) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            olva::win::TTerminationSignals signals;
            ::raise(SIGINT);
            {
                TWriteInProgress write;
                ::raise(SIGTERM);
                std::fprintf(stderr, ExitWaitsForWrites() ? "waits;" : "does not wait;");
                std::fprintf(stderr, "write finished;");
            }
            std::fprintf(stderr, "went on after the write");
            std::exit(0);
        },
        ::testing::ExitedWithCode(128 + SIGTERM),
        ::testing::AllOf(::testing::HasSubstr("waits;write finished;"),
                         ::testing::Not(::testing::HasSubstr("went on"))));
}

// A closed terminal sends its hang-up twice (the shell passes it on, then the system as the session ends),
// and a logout's session manager follows its SIGTERM with a SIGHUP: neither later hang-up ends the program,
// which goes on ending in order.
TEST(TerminationSignalsDeathTest, AHangUpAfterTheFirstSignalIsTheSameEnd) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (int first : {SIGHUP, SIGTERM}) {
        SCOPED_TRACE(first);
        EXPECT_EXIT(
            {
                olva::win::TTerminationSignals signals;
                ::raise(first);
                ::raise(SIGHUP);
                ::raise(SIGHUP);
                std::exit(olva::win::TerminationSignal() == first ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

// A file size limit (ulimit -f) reached while writing: the write fails as on a full disk, and the program
// goes on to say so, rather than ending on the spot by SIGXFSZ with the work open lost.
TEST(TerminationSignalsDeathTest, AWritePastTheFileSizeLimitFailsWithoutEndingTheProgram) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const std::filesystem::path folder = std::filesystem::path(OLVA_TEST_OUT_DIR) / "file-size-limit";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string target = (folder / "recording.raw").string();
    EXPECT_EXIT(
        {
            ::signal(SIGXFSZ, SIG_DFL);
            olva::win::TTerminationSignals signals;
            rlimit limit{};
            limit.rlim_cur = limit.rlim_max = 4096;
            ::setrlimit(RLIMIT_FSIZE, &limit);
            const int fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
            const std::string block(8192, 'r');
            const ssize_t first = ::write(fd, block.data(), block.size());  // as far as the limit
            const ssize_t second = ::write(fd, block.data(), block.size()); // past it
            std::fprintf(stderr, "first %zd, second %zd, %s", first, second, errno == EFBIG ? "EFBIG" : "?");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "first 4096, second -1, EFBIG");
    std::filesystem::remove_all(folder);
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
