/*
 * One worker thread takes writes from the front of a deque and runs them outside the lock. FMutex
 * guards the deque, the flags and the failure text, and FChanged serves both directions: it wakes
 * the worker for work or stopping, and waiters when a write ends. Waiters check FWriting too,
 * since a running write has already left the deque.
 */
#include "source/SettingsWriteQueue.h"

#include <chrono>
#include <exception>
#include <memory>
#include <utility>

TSettingsWriteQueue::~TSettingsWriteQueue() {
    {
        std::unique_lock lock(FMutex);
        FChanged.wait(lock, [&] { return FWrites.empty() && !FWriting; });
        FStop = true;
    }
    FChanged.notify_all();
    if (FThread.joinable()) FThread.join();
}

void TSettingsWriteQueue::Post(std::function<void()> write) {
    {
        std::lock_guard lock(FMutex);
        FWrites.push_back(std::move(write));
        // Started under the lock, so two first calls cannot create two threads.
        if (!FThread.joinable()) FThread = std::thread([this] { Run(); });
    }
    FChanged.notify_all();
}

void TSettingsWriteQueue::RunAndWait(std::function<void()> write, const std::function<void()>& whileWaiting) {
    // Often enough for a window to keep up with what is moved over it.
    constexpr std::chrono::milliseconds kCallEvery{15};
    {
        std::unique_lock lock(FMutex);
        if (std::this_thread::get_id() == FThread.get_id()) {
            // Waiting here would block the worker on itself; the lock is released first because
            // the write may call Post.
            lock.unlock();
            write();
            return;
        }
    }
    struct TOutcome {
        bool Done = false;
        std::exception_ptr Error;
    };
    // Shared ownership keeps the outcome alive for the queued write even if whileWaiting raises
    // and this call ends early.
    auto outcome = std::make_shared<TOutcome>();
    Post([this, outcome, write = std::move(write)] {
        std::exception_ptr error;
        try {
            write();
        } catch (...) {
            error = std::current_exception();
        }
        std::lock_guard lock(FMutex);
        outcome->Error = std::move(error);
        outcome->Done = true;
        // The queue's thread tells FChanged once this function has returned.
    });
    std::unique_lock lock(FMutex);
    while (!outcome->Done) {
        lock.unlock();
        if (whileWaiting) whileWaiting();
        lock.lock();
        FChanged.wait_for(lock, kCallEvery, [&] { return outcome->Done; });
    }
    if (outcome->Error) std::rethrow_exception(outcome->Error);
}

void TSettingsWriteQueue::Wait() {
    std::unique_lock lock(FMutex);
    if (std::this_thread::get_id() == FThread.get_id()) return;
    FChanged.wait(lock, [&] { return FWrites.empty() && !FWriting; });
}

std::string TSettingsWriteQueue::TakeFailure() {
    std::lock_guard lock(FMutex);
    return std::exchange(FFailure, {});
}

void TSettingsWriteQueue::Run() {
    std::unique_lock lock(FMutex);
    for (;;) {
        FChanged.wait(lock, [&] { return FStop || !FWrites.empty(); });
        // FStop alone does not end the loop; remaining writes run first.
        if (FWrites.empty()) return; // stopping, nothing left
        std::function<void()> write = std::move(FWrites.front());
        FWrites.pop_front();
        FWriting = true;
        lock.unlock();
        std::string failure;
        try {
            write();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        write = nullptr; // what it held goes outside the lock
        lock.lock();
        FWriting = false;
        // Keeps the earliest message until TakeFailure empties it.
        if (FFailure.empty()) FFailure = std::move(failure);
        FChanged.notify_all();
    }
}
