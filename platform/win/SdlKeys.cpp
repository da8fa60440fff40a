#include "platform/win/SdlKeys.h"

#include "platform/win/Input.h"
#include "platform/win/SdlHostX11.h"
#include "platform/win/SdlInputMap.h"
#include "platform/win/WinKeys.h"

#include <SDL.h>

namespace olva::win {

void TSdlKeys::HostEvent(const SDL_Event& event) {
    bool choosesCharacters = false;
    if (!HostKeyEventOf(event, choosesCharacters)) return;
    FNoted = true;
    FNotedChoosesCharacters = choosesCharacters;
}

void TSdlKeys::Key(const SDL_KeyboardEvent& key) {
    // Only the host event just before this key tells about it: SDL also makes key events of its own (the
    // keys held as a window gains the focus), which no host event comes with.
    const bool altGr = FNoted && FNotedChoosesCharacters;
    FNoted = false;
    FTextOfKey = false;
    const int vk = VirtualKeyOf(key.keysym);
    if (vk == 0) return;
    const int scancode = int(key.keysym.scancode);
    const bool down = key.type == SDL_KEYDOWN;
    FTextOfKey = down;
    if (vk == VK_MENU && (down ? altGr : FAltGrHeld.count(scancode) != 0)) {
        if (down) {
            FAltGrHeld.insert(scancode);
            InjectKey(VK_CONTROL, true);
            InjectKey(VK_MENU, true);
        } else {
            FAltGrHeld.erase(scancode);
            InjectKey(VK_MENU, false);
            InjectKey(VK_CONTROL, false);
        }
        return;
    }
    InjectKey(vk, down);
}

void TSdlKeys::Text(const char* utf8) {
    if (FTextOfKey)
        InjectKeyText(utf8);
    else
        InjectText(utf8);
    FTextOfKey = false;
}

void TSdlKeys::Reset() {
    FNoted = false;
    FTextOfKey = false;
    FNotedChoosesCharacters = false;
    FAltGrHeld.clear();
}

} // namespace olva::win
