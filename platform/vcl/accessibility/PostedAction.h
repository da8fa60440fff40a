// Work an accessibility client asks for (press a button, select an item) runs as the keys do it: on the
// window's thread, from its queue, after the client's call has returned, so that a dialog it opens runs
// its own loop as it would after a key press.
#pragma once

#include <functional>

namespace olva::a11y {

// Queues the work; false when there is no queue to run it from.
bool PostAction(std::function<void()> AWork);

} // namespace olva::a11y
