/*
 * Translates a key symbol and its modifier bits into a TForwardedKey. The virtual key and the text
 * are worked out separately from the same symbol, so a character such as é, which has no virtual
 * key here, still arrives as text with Vk 0.
 */
#include "platform/win/IBusForwardedKey.h"

#include "platform/win/WinKeys.h"

#include <xkbcommon/xkbcommon.h>

namespace olva::win {

namespace {

int VirtualKeyOfSymbol(std::uint32_t s) {
    // Both cases of a letter give the same virtual key: 'c' and 'C' each become 'C'. The
    // difference survives only in the Shift flag and the text.
    if (s >= XKB_KEY_a && s <= XKB_KEY_z) return 'A' + int(s - XKB_KEY_a);
    if (s >= XKB_KEY_A && s <= XKB_KEY_Z) return 'A' + int(s - XKB_KEY_A);
    if (s >= XKB_KEY_0 && s <= XKB_KEY_9) return '0' + int(s - XKB_KEY_0);
    if (s >= XKB_KEY_F1 && s <= XKB_KEY_F24) return VK_F1 + int(s - XKB_KEY_F1);
    if (s >= XKB_KEY_KP_0 && s <= XKB_KEY_KP_9) return VK_NUMPAD0 + int(s - XKB_KEY_KP_0);
    struct Pair {
        std::uint32_t Symbol;
        int Vk;
    };
    // Symbols that share a key on a US keyboard share a virtual key, so minus and underscore both
    // give VK_OEM_MINUS. The keypad's navigation symbols map to the same codes as the separate
    // navigation keys, whereas its digits were already matched by range above.
    static const Pair pairs[] = {
        {XKB_KEY_Return, VK_RETURN},
        {XKB_KEY_KP_Enter, VK_RETURN},
        {XKB_KEY_BackSpace, VK_BACK},
        {XKB_KEY_Tab, VK_TAB},
        {XKB_KEY_ISO_Left_Tab, VK_TAB},
        {XKB_KEY_Escape, VK_ESCAPE},
        {XKB_KEY_space, VK_SPACE},
        {XKB_KEY_Delete, VK_DELETE},
        {XKB_KEY_Insert, VK_INSERT},
        {XKB_KEY_Home, VK_HOME},
        {XKB_KEY_End, VK_END},
        {XKB_KEY_Prior, VK_PRIOR},
        {XKB_KEY_Next, VK_NEXT},
        {XKB_KEY_Left, VK_LEFT},
        {XKB_KEY_Up, VK_UP},
        {XKB_KEY_Right, VK_RIGHT},
        {XKB_KEY_Down, VK_DOWN},
        {XKB_KEY_KP_Home, VK_HOME},
        {XKB_KEY_KP_End, VK_END},
        {XKB_KEY_KP_Prior, VK_PRIOR},
        {XKB_KEY_KP_Next, VK_NEXT},
        {XKB_KEY_KP_Left, VK_LEFT},
        {XKB_KEY_KP_Up, VK_UP},
        {XKB_KEY_KP_Right, VK_RIGHT},
        {XKB_KEY_KP_Down, VK_DOWN},
        {XKB_KEY_KP_Insert, VK_INSERT},
        {XKB_KEY_KP_Delete, VK_DELETE},
        {XKB_KEY_KP_Begin, VK_CLEAR},
        {XKB_KEY_KP_Decimal, VK_DECIMAL},
        {XKB_KEY_KP_Add, VK_ADD},
        {XKB_KEY_KP_Subtract, VK_SUBTRACT},
        {XKB_KEY_KP_Multiply, VK_MULTIPLY},
        {XKB_KEY_KP_Divide, VK_DIVIDE},
        {XKB_KEY_Shift_L, VK_SHIFT},
        {XKB_KEY_Shift_R, VK_SHIFT},
        {XKB_KEY_Control_L, VK_CONTROL},
        {XKB_KEY_Control_R, VK_CONTROL},
        {XKB_KEY_Alt_L, VK_MENU},
        {XKB_KEY_Alt_R, VK_MENU},
        {XKB_KEY_Meta_L, VK_MENU},
        {XKB_KEY_Meta_R, VK_MENU},
        {XKB_KEY_Super_L, VK_LWIN},
        {XKB_KEY_Super_R, VK_RWIN},
        {XKB_KEY_Menu, VK_APPS},
        {XKB_KEY_Caps_Lock, VK_CAPITAL},
        {XKB_KEY_Num_Lock, VK_NUMLOCK},
        {XKB_KEY_Scroll_Lock, VK_SCROLL},
        {XKB_KEY_Pause, VK_PAUSE},
        {XKB_KEY_Print, VK_SNAPSHOT},
        {XKB_KEY_minus, VK_OEM_MINUS},
        {XKB_KEY_underscore, VK_OEM_MINUS},
        {XKB_KEY_equal, VK_OEM_PLUS},
        {XKB_KEY_plus, VK_OEM_PLUS},
        {XKB_KEY_bracketleft, VK_OEM_4},
        {XKB_KEY_braceleft, VK_OEM_4},
        {XKB_KEY_bracketright, VK_OEM_6},
        {XKB_KEY_braceright, VK_OEM_6},
        {XKB_KEY_backslash, VK_OEM_5},
        {XKB_KEY_bar, VK_OEM_5},
        {XKB_KEY_semicolon, VK_OEM_1},
        {XKB_KEY_colon, VK_OEM_1},
        {XKB_KEY_apostrophe, VK_OEM_7},
        {XKB_KEY_quotedbl, VK_OEM_7},
        {XKB_KEY_grave, VK_OEM_3},
        {XKB_KEY_asciitilde, VK_OEM_3},
        {XKB_KEY_comma, VK_OEM_COMMA},
        {XKB_KEY_less, VK_OEM_COMMA},
        {XKB_KEY_period, VK_OEM_PERIOD},
        {XKB_KEY_greater, VK_OEM_PERIOD},
        {XKB_KEY_slash, VK_OEM_2},
        {XKB_KEY_question, VK_OEM_2},
    };
    for (const Pair& pair : pairs)
        if (pair.Symbol == s) return pair.Vk;
    // The shifted digits of a US keyboard are their digit keys.
    static const char shiftedDigits[] = ")!@#$%^&*(";
    // The position in the string is the digit: '(' is at index 9 and gives '9', ')' at index 0
    // gives '0'. Stopping at 10 keeps the terminating zero out of the comparison, so symbol 0
    // still yields 0.
    for (int digit = 0; digit < 10; ++digit)
        if (s == std::uint32_t(static_cast<unsigned char>(shiftedDigits[digit]))) return '0' + digit;
    return 0;
}

std::string PrintableText(std::uint32_t keySymbol) {
    char utf8[8] = {};
    // The count returned includes the terminating zero: 'a' gives 2, a symbol without a character
    // gives 0, and a buffer that is too small gives -1. Anything up to 1 therefore means no text.
    if (xkb_keysym_to_utf8(keySymbol, utf8, sizeof utf8) <= 1) return "";
    const auto first = static_cast<unsigned char>(utf8[0]);
    // Testing the first byte is enough, because the lead byte of a multi-byte UTF-8 character is
    // above 0x7F. Return (0x0D) and Delete (0x7F) are dropped here.
    if (first < 0x20 || first == 0x7F) return "";
    return utf8;
}

} // namespace

TForwardedKey ForwardedKeyOf(std::uint32_t keySymbol, std::uint32_t state) {
    TForwardedKey key;
    key.Vk = VirtualKeyOfSymbol(keySymbol);
    key.Release = (state & IBusReleaseMask) != 0;
    key.Shift = (state & IBusShiftMask) != 0;
    key.Control = (state & IBusControlMask) != 0;
    key.Alt = (state & IBusAltMask) != 0;
    // Shift alone does not suppress the text, since the symbol already names the shifted
    // character.
    if (!key.Release && !key.Control && !key.Alt) key.Text = PrintableText(keySymbol);
    return key;
}

} // namespace olva::win
