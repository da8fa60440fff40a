// Frees what the editor lets go of on a thread of its own: a closed or replaced document, undo steps
// dropped or no longer reachable. A long document edited many times holds thousands of blocks, in memory
// and in the temporary file, and freeing them costs seconds that the window's thread must not wait for.
// What is handed over goes in the order given; the process waits for the last of it as it ends.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace background_release {

// Drops `owned` on the release thread, then runs `after` there (when given). Never call Wait from `after`.
void Release(std::shared_ptr<void> owned, std::function<void()> after = {});

// The same for a value moved in.
template <typename T> void ReleaseValue(T&& value, std::function<void()> after = {}) {
    Release(std::make_shared<std::decay_t<T>>(std::forward<T>(value)), std::move(after));
}

// Returns once everything handed over so far has been freed.
void Wait();

// Whether the calling thread is the release thread.
bool OnReleaseThread();

} // namespace background_release
