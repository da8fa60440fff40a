// The host's keys as the window system's key presses. The right Alt of a layout that makes it AltGr
// (it chooses other characters of the keys: "@" on Q of a German keyboard) is held as Ctrl+Alt, as this
// keyboard model holds AltGr: the key pressed with it then types the host's character and is no
// accelerator, while the right Alt of a layout without AltGr stays an Alt key.
// The host's text belongs to a key only when it comes right after that key's press, as the host sends
// the text a key types: text with no key before it (an input method's commit, a character the keyboard
// has no key for) is text of its own, typed whatever keys came earlier.
#pragma once

#include <set>

union SDL_Event;
struct SDL_KeyboardEvent;

namespace olva::win {

class TSdlKeys {
public:
    // A host event before SDL's key event of the same key: what the layout makes of that key.
    void HostEvent(const SDL_Event& event);
    // SDL's key event (pressed, repeated or let go) into the window system's input.
    void Key(const SDL_KeyboardEvent& key);
    // SDL's text: the key's pressed just before, else text of its own.
    void Text(const char* utf8);
    // Any other host event: text after it belongs to no key.
    void OtherEvent() { FTextOfKey = false; }
    // Forgets what was noted (the presenter stops).
    void Reset();

private:
    bool FNoted = false;                  // a host key event came, not yet followed by SDL's
    bool FNotedChoosesCharacters = false; // that key is AltGr
    std::set<int> FAltGrHeld;             // the scan codes of keys pressed as AltGr, let go as it
    bool FTextOfKey = false;              // the last event was a key press the window system took
};

} // namespace olva::win
