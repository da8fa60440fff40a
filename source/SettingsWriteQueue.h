// Runs file writes on a thread of its own, one after the other in the order asked. Each settings write
// waits until the disk holds it, and right after long edits the disk first takes the undo history moved
// past the file cache: a second or more on a virtual machine, which the window would freeze for when a
// view option changes. The writes asked for end before the queue goes.
#pragma once

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class TSettingsWriteQueue {
public:
    TSettingsWriteQueue() = default;
    ~TSettingsWriteQueue();
    TSettingsWriteQueue(const TSettingsWriteQueue&) = delete;
    TSettingsWriteQueue& operator=(const TSettingsWriteQueue&) = delete;

    // Runs `write` after the writes asked for before it; returns at once. A write that raises leaves
    // its message for TakeFailure, and the next writes still run.
    void Post(std::function<void()> write);
    // Runs `write` after the writes asked for before it and returns once it has ended, calling
    // `whileWaiting` every few milliseconds meanwhile (a dialog's window keeps painting while its files
    // reach the disk); what `write` raised is raised here and is not left for TakeFailure. On the queue's
    // own thread `write` runs at once.
    void RunAndWait(std::function<void()> write, const std::function<void()>& whileWaiting);
    // Returns once every write asked for so far has ended; at once on the queue's own thread.
    void Wait();
    // The message of the first write that failed since the last call; empty when none did.
    std::string TakeFailure();

private:
    void Run();

    std::mutex FMutex;
    std::condition_variable FChanged;
    std::deque<std::function<void()>> FWrites;
    bool FWriting = false, FStop = false;
    std::string FFailure;
    std::thread FThread; // started with the first write
};
