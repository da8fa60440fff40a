#include "source/SettingsWriteQueue.h"

#include "TestFolder.h"
#include "platform/rtl/Exceptions.h"
#include "source/SettingsFile.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// A write that waits for the disk must not hold up the thread that asked for it, and the writes keep
// their order.
TEST(SettingsWriteQueueTest, WritesRunAfterOneAnotherWhileTheCallerGoesOn) {
    TSettingsWriteQueue queue;
    std::promise<void> diskDone;
    std::shared_future<void> disk = diskDone.get_future().share();
    std::promise<std::thread::id> writerPromise;
    std::vector<int> order; // touched by the writes only, read after Wait
    std::atomic<bool> firstEnded{false};
    queue.Post([&] {
        writerPromise.set_value(std::this_thread::get_id());
        // Generous: the test fails by its assertions below, not by this wait, when Post does not return.
        disk.wait_for(120s);
        order.push_back(1);
        firstEnded = true;
    });
    for (int i = 2; i <= 50; ++i)
        queue.Post([&order, i] { order.push_back(i); });
    // Still waiting for the first write's disk: Post returned all the same.
    EXPECT_NE(writerPromise.get_future().get(), std::this_thread::get_id());
    EXPECT_FALSE(firstEnded);
    diskDone.set_value();
    queue.Wait();
    ASSERT_EQ(order.size(), 50u);
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(order[std::size_t(i)], i + 1);
}

TEST(SettingsWriteQueueTest, AFailedWriteIsToldOnceAndTheNextWritesStillRun) {
    TSettingsWriteQueue queue;
    bool laterRan = false;
    queue.Post([] { throw EIniFileException("Unable to write to /full/system201201.dat"); });
    queue.Post([] { throw std::runtime_error("a second failure"); });
    queue.Post([&] { laterRan = true; });
    queue.Wait();
    EXPECT_TRUE(laterRan);
    EXPECT_EQ(queue.TakeFailure(), "Unable to write to /full/system201201.dat");
    EXPECT_EQ(queue.TakeFailure(), "");
}

// The queue's end waits for the writes asked for: a view option changed just before Exit is kept.
TEST(SettingsWriteQueueTest, TheQueueEndsAfterItsWrites) {
    bool written = false;
    {
        TSettingsWriteQueue queue;
        queue.Post([&] {
            std::this_thread::sleep_for(50ms);
            written = true;
        });
    }
    EXPECT_TRUE(written);
}

// A dialog's OK waits for its write, which comes after the writes asked for before it, while the
// window's messages are still taken (the callback) and the write's failure comes back to it.
TEST(SettingsWriteQueueTest, RunAndWaitCallsBackWhileTheWriteWaitsAndRaisesItsFailure) {
    TSettingsWriteQueue queue;
    std::promise<void> diskDone;
    std::shared_future<void> disk = diskDone.get_future().share();
    std::vector<int> order; // touched by the writes only
    queue.Post([&] {
        disk.wait_for(120s); // released by the callback below
        order.push_back(1);
    });
    int calls = 0;
    std::thread::id writer;
    queue.RunAndWait(
        [&] {
            writer = std::this_thread::get_id();
            order.push_back(2);
        },
        [&] {
            if (++calls == 3) diskDone.set_value();
        });
    EXPECT_GE(calls, 3);
    EXPECT_EQ(order, (std::vector<int>{1, 2}));
    EXPECT_NE(writer, std::this_thread::get_id());

    try {
        queue.RunAndWait([] { throw EIniFileException("Unable to write to /full/favorite.dat"); }, nullptr);
        ADD_FAILURE() << "the failure was not raised";
    } catch (const EIniFileException& e) {
        EXPECT_EQ(e.Message(), "Unable to write to /full/favorite.dat");
    }
    // Said by the dialog already: not told a second time.
    EXPECT_EQ(queue.TakeFailure(), "");
}

// Reads and writes of the settings file made at once see the values of the writes asked for before.
TEST(SettingsWriteQueueTest, ReadsAndWritesOfTheSettingsFileComeAfterTheLaterWrites) {
    TTestFolder folder("settings-later");
    const std::string path = folder.Path() + SettingsFileName;
    for (int format = 1; format <= 3; ++format)
        WriteSettingLater([=] { WriteSettingInteger("Horizontal", "Format", format, path); });
    EXPECT_EQ(ReadSettingInteger("Horizontal", "Format", 0, path), 3);
    WriteSettingLater([=] { WriteSettingBool("System", "BlackWhite", false, path); });
    WriteSettingInteger("Vertical", "Format", 1, path); // a read-change-write of the same file
    EXPECT_FALSE(ReadSettingBool("System", "BlackWhite", true, path));
    EXPECT_EQ(ReadSettingInteger("Vertical", "Format", 0, path), 1);
    EXPECT_EQ(TakeLaterSettingWriteFailure(), "");
}

} // namespace
