// A key an input method hands back to the program (a key it does not use, as a Korean engine hands on
// Return, Backspace, digits and every Ctrl shortcut): the engine names it by its key symbol and the
// modifiers held, and the program takes it as the key it is, typing its character where it types one.
#pragma once

#include <cstdint>
#include <string>

namespace olva::win {

// The modifier bits of a key's state as IBus (and the X server) give them.
constexpr std::uint32_t IBusShiftMask = 1u << 0;
constexpr std::uint32_t IBusLockMask = 1u << 1;
constexpr std::uint32_t IBusControlMask = 1u << 2;
constexpr std::uint32_t IBusAltMask = 1u << 3; // the first modifier (Mod1), Alt on every layout
constexpr std::uint32_t IBusReleaseMask = 1u << 30;

struct TForwardedKey {
    int Vk = 0;           // the virtual-key code; 0 for a key the window system has none for
    bool Release = false; // let go rather than pressed
    bool Shift = false;
    bool Control = false;
    bool Alt = false;
    // The character the key types (UTF-8), when pressed without Ctrl or Alt and it types a printable one;
    // control characters (Return, Backspace, Tab, Escape) come from the key itself.
    std::string Text;
    bool operator==(const TForwardedKey&) const = default;
};

TForwardedKey ForwardedKeyOf(std::uint32_t keySymbol, std::uint32_t state);

} // namespace olva::win
