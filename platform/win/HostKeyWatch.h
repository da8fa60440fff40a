// Keys as the host reads them, shown to a watcher before the program or its input method sees them: the
// accessibility bridge hands each one to the screen reader, which keeps the keys of its own commands; a
// key the watcher keeps reaches nothing else (neither the program nor the input method's engine).
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace olva::win {

struct THostKeyEvent {
    bool Pressed = true;      // pressed, or let go
    std::uint32_t Symbol = 0; // the key symbol the layout gives it with the modifiers held
    std::uint32_t Code = 0;   // the host's own code of the key (the X key code)
    std::uint32_t State = 0;  // the modifiers held (the X state bits)
    std::uint32_t Time = 0;   // the host's time stamp, in milliseconds
    std::string Text;         // the character the symbol stands for (UTF-8); empty for none
    std::string Name;         // the symbol's name ("KP_Enter", "a")
};

// True when the watcher keeps the key. One watcher at a time; an empty one lets every key through.
using THostKeyWatcher = std::function<bool(const THostKeyEvent&)>;
void WatchHostKeys(THostKeyWatcher AWatcher);
bool HostKeyKept(const THostKeyEvent& AKey);

} // namespace olva::win
