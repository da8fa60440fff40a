#include "source/SettingsWriteQueue.h"

#include <exception>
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
        if (!FThread.joinable()) FThread = std::thread([this] { Run(); });
    }
    FChanged.notify_all();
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
        if (FFailure.empty()) FFailure = std::move(failure);
        FChanged.notify_all();
    }
}
