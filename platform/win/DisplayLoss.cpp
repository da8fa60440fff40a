#include "platform/win/DisplayLoss.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace olva::win {

namespace display_loss_detail {

struct TActions {
    std::mutex Lock;
    std::vector<const std::function<void()>*> Living;
};

TActions& Actions() {
    static TActions actions;
    return actions;
}

std::thread::id KeepingThread;
std::terminate_handler TerminateBefore = nullptr;
std::atomic<bool> Terminating{false};

[[noreturn]] void KeepThenTerminate() {
    if (std::this_thread::get_id() == KeepingThread && !Terminating.exchange(true)) RunDisplayLossActions();
    if (TerminateBefore != nullptr) TerminateBefore();
    std::abort();
}

} // namespace display_loss_detail

TDisplayLossAction::TDisplayLossAction(std::function<void()> Action) : FAction(std::move(Action)) {
    using namespace display_loss_detail;
    std::lock_guard lock(Actions().Lock);
    Actions().Living.push_back(&FAction);
}

TDisplayLossAction::~TDisplayLossAction() {
    using namespace display_loss_detail;
    std::lock_guard lock(Actions().Lock);
    auto& living = Actions().Living;
    living.erase(std::remove(living.begin(), living.end(), &FAction), living.end());
}

void RunDisplayLossActions() {
    using namespace display_loss_detail;
    // One at a time, each taken off the list before it runs (so that none runs twice) and run without
    // the lock: an action may end an object that owns another action, whose destructor takes the lock.
    for (;;) {
        const std::function<void()>* action = nullptr;
        {
            std::lock_guard lock(Actions().Lock);
            if (Actions().Living.empty()) return;
            action = Actions().Living.back();
            Actions().Living.pop_back();
        }
        try {
            if (*action) (*action)();
        } catch (...) {
            // The process ends all the same: the next action still gets its turn.
        }
    }
}

TKeepOnTerminate::TKeepOnTerminate() {
    using namespace display_loss_detail;
    KeepingThread = std::this_thread::get_id();
    Terminating = false;
    TerminateBefore = std::set_terminate(&KeepThenTerminate);
}

TKeepOnTerminate::~TKeepOnTerminate() {
    using namespace display_loss_detail;
    std::set_terminate(TerminateBefore);
    TerminateBefore = nullptr;
    KeepingThread = {};
}

} // namespace olva::win
