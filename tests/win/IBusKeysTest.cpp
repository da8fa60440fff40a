// The keys an engine hands back as the window system's keys, and where the session's daemon listens.
#include "platform/win/IBusAddress.h"
#include "platform/win/IBusForwardedKey.h"
#include "platform/win/WinKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using olva::win::ForwardedKeyOf;
using olva::win::IBusAltMask;
using olva::win::IBusControlMask;
using olva::win::IBusReleaseMask;
using olva::win::IBusShiftMask;
using olva::win::TForwardedKey;

// Key symbols as the engines name them.
constexpr std::uint32_t Return = 0xFF0D, BackSpace = 0xFF08, Escape = 0xFF1B, KeypadSeven = 0xFFB7,
                        ControlLeft = 0xFFE3, Hangul = 0xFF31, EAcute = 0xE9;

// Checks the translation of a key symbol and modifier state into a virtual key, its flags and the
// text it types, one row a case.
TEST(IBusForwardedKeyTest, KeysWithTheirModifiersAndText) {
    struct Case {
        std::uint32_t Symbol, State;
        // In the rows below: virtual key, released, Shift, Ctrl, Alt, text.
        TForwardedKey Want;
    };
    // A shifted symbol maps to the key that bears it: '%' gives the key '5' with Shift, while the
    // text stays "%". Where neither a key nor a character fits, as with Hangul, the key is 0 and
    // the text empty.
    const Case cases[] = {
        {Return, 0, {VK_RETURN, false, false, false, false, ""}},
        {BackSpace, 0, {VK_BACK, false, false, false, false, ""}},
        {Escape, IBusReleaseMask, {VK_ESCAPE, true, false, false, false, ""}},
        {'a', 0, {'A', false, false, false, false, "a"}},
        {'A', IBusShiftMask, {'A', false, true, false, false, "A"}},
        // Ctrl and Alt combinations are shortcuts: no letter typed.
        {'a', IBusControlMask, {'A', false, false, true, false, ""}},
        {'s', IBusAltMask, {'S', false, false, false, true, ""}},
        {'5', 0, {'5', false, false, false, false, "5"}},
        {'%', IBusShiftMask, {'5', false, true, false, false, "%"}},
        {' ', 0, {VK_SPACE, false, false, false, false, " "}},
        {'-', 0, {VK_OEM_MINUS, false, false, false, false, "-"}},
        {KeypadSeven, 0, {VK_NUMPAD0 + 7, false, false, false, false, "7"}},
        {ControlLeft, IBusControlMask | IBusReleaseMask, {VK_CONTROL, true, false, true, false, ""}},
        // A character no key of the window system's stands for is typed as text alone.
        {EAcute, 0, {0, false, false, false, false, "\xC3\xA9"}},
        {Hangul, 0, {0, false, false, false, false, ""}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ForwardedKeyOf(c.Symbol, c.State), c.Want) << std::hex << c.Symbol << " " << c.State;
}

// The file name joins the machine id, the host and the display number. An empty host becomes
// "unix" and a screen number after the dot is dropped, so ":12.0" gives "abc-unix-12".
TEST(IBusAddressTest, TheAddressFileOfTheDisplay) {
    struct Case {
        const char* MachineId;
        const char* Display;
        const char* Want;
    };
    // The last four rows give an empty name: no display, no number, a number that is not one, no
    // machine id.
    const Case cases[] = {
        {"abc", ":0", "abc-unix-0"},
        {"abc", ":12.0", "abc-unix-12"},
        {"abc", "box:3", "abc-box-3"},
        {"abc", "box:3.1", "abc-box-3"},
        {"abc", "", ""},
        {"abc", ":", ""},
        {"abc", ":x", ""},
        {"", ":0", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(olva::win::IBusAddressFileName(c.MachineId, c.Display), c.Want) << c.Display;
    // The first folder wins when it is given; otherwise .config under the second is used, and with
    // neither the result is empty.
    EXPECT_EQ(olva::win::IBusBusFolder("/c", "/h"), "/c/ibus/bus");
    EXPECT_EQ(olva::win::IBusBusFolder("", "/h"), "/h/.config/ibus/bus");
    EXPECT_EQ(olva::win::IBusBusFolder("", ""), "");
    // The value holds '=' and ',' itself, so it must run from the first '=' to the end of the
    // line.
    EXPECT_EQ(olva::win::IBusAddressInFile("# written by the daemon\n"
                                           "IBUS_ADDRESS=unix:path=/tmp/ibus-x,guid=1\n"
                                           "IBUS_DAEMON_PID=42\n"),
              "unix:path=/tmp/ibus-x,guid=1");
    // A file without the address line yields an empty string, not the value of another line.
    EXPECT_EQ(olva::win::IBusAddressInFile("IBUS_DAEMON_PID=42\n"), "");
}

} // namespace
