// Shortcut values and their text form ("Shift+Ctrl+B"), as menus, actions and the shortcut file use them.
//
// Layout of a shortcut value: virtual-key code in bits 0-7, then the modifier bits Shift 0x2000, Ctrl
// 0x4000, Alt 0x8000. Zero means none.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

using TShortCut = std::uint16_t;

inline constexpr TShortCut scNone = 0;
inline constexpr TShortCut scShift = 0x2000;
inline constexpr TShortCut scCtrl = 0x4000;
inline constexpr TShortCut scAlt = 0x8000;

// The key with the given modifier bits; 0 when the key code does not fit in one byte.
TShortCut ShortCut(std::uint16_t key, TShortCut modifiers);
// The key code and the modifier bits of a shortcut.
void ShortCutToKey(TShortCut shortCut, std::uint16_t& key, TShortCut& modifiers);

// The modifiers that are set (Shift, Ctrl, Alt, always in that order, each followed by "+") and the
// key's name. Empty for no shortcut or a key we have no name for.
std::string ShortCutToText(TShortCut shortCut);

// The reverse of ShortCutToText, ignoring letter case and the order of the modifier prefixes; 0 when
// the text names no key.
TShortCut TextToShortCut(std::string_view text);
