// The host's events of one pump of SDL's queue, put in the order the user typed them. SDL hands the keys
// an input method takes to that method as it reads them, and sends the text the method commits only once
// it has read every event the server had for it: a program that could not run for a while (a busy
// machine) would find the committed text after keys typed later (a name composed, then Alt+S, saved the
// name as it was before). The method's text goes right after the last key it took.
#pragma once

#include <SDL_events.h>

#include <memory>
#include <vector>

namespace olva::win {

// One event of a pump, held until the pump is in order.
struct TPumpedEvent {
    SDL_Event Event{};
    // The host's own message of a host event (SDL_SYSWMEVENT), copied: SDL keeps its copy only until it is
    // next asked for an event. Event.syswm.msg points here.
    std::shared_ptr<SDL_SysWMmsg> Message;
    // The host's key press, which comes before SDL's events of the same key (none when an input method
    // takes the key), and whether that key types a character when no input method takes it (its text
    // then follows its SDL key event).
    bool KeyPress = false;
    bool PressTypesText = false;
};

// Moves the input method's text of the pump (text that is no key's own) that came after the last key the
// method took to right after that key, in the order it came. True when anything moved.
bool PutInputMethodTextInTypedOrder(std::vector<TPumpedEvent>& Pump);

} // namespace olva::win
