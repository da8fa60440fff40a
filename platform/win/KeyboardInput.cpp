// Keyboard input on a US keyboard layout: key state tables, key messages with their key-data bits,
// translation to characters, and the key mapping calls.
#include "platform/rtl/Utf8.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinInternal.h"
#include "platform/win/WinUser.h"

#include <cstring>

namespace olva::win {

namespace keyboard_detail {

// The hardware code of a key. The same `scan` can belong to two keys that differ only in
// `extended`; a `scan` of 0 means the key has none here.
struct KeyInfo {
    BYTE scan;
    bool extended;
};

// Gives each virtual key its scan code. The generic VK_SHIFT, VK_CONTROL and VK_MENU share the
// code of their left key, so the reverse searches in MapVirtualKey and GetKeyNameText have to
// choose which of the two they mean. The letter table is indexed by alphabet, not by place on the
// keyboard: 'Q' is entry 16, which is 0x10.
KeyInfo ScanOf(int vk) {
    static const BYTE letters[26] = {0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17,
                                     0x24, 0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13,
                                     0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C};
    if (vk >= 'A' && vk <= 'Z') return {letters[vk - 'A'], false};
    if (vk >= '1' && vk <= '9') return {BYTE(0x02 + vk - '1'), false};
    // On the keyboard 0 comes after 9, so it takes 0x0B, following the 0x0A that the line above
    // gives for '9'.
    if (vk == '0') return {0x0B, false};
    if (vk >= VK_F1 && vk <= VK_F10) return {BYTE(0x3B + vk - VK_F1), false};
    switch (vk) {
    case VK_F11:
        return {0x57, false};
    case VK_F12:
        return {0x58, false};
    case VK_ESCAPE:
        return {0x01, false};
    case VK_BACK:
        return {0x0E, false};
    case VK_TAB:
        return {0x0F, false};
    case VK_RETURN:
        return {0x1C, false};
    case VK_CONTROL:
    case VK_LCONTROL:
        return {0x1D, false};
    case VK_RCONTROL:
        return {0x1D, true};
    case VK_SHIFT:
    case VK_LSHIFT:
        return {0x2A, false};
    case VK_RSHIFT:
        return {0x36, false};
    case VK_MENU:
    case VK_LMENU:
        return {0x38, false};
    case VK_RMENU:
        return {0x38, true};
    case VK_SPACE:
        return {0x39, false};
    case VK_CAPITAL:
        return {0x3A, false};
    case VK_NUMLOCK:
        return {0x45, true};
    case VK_SCROLL:
        return {0x46, false};
    case VK_HOME:
        return {0x47, true};
    case VK_UP:
        return {0x48, true};
    case VK_PRIOR:
        return {0x49, true};
    case VK_LEFT:
        return {0x4B, true};
    case VK_RIGHT:
        return {0x4D, true};
    case VK_END:
        return {0x4F, true};
    case VK_DOWN:
        return {0x50, true};
    case VK_NEXT:
        return {0x51, true};
    case VK_INSERT:
        return {0x52, true};
    case VK_DELETE:
        return {0x53, true};
    case VK_LWIN:
        return {0x5B, true};
    case VK_RWIN:
        return {0x5C, true};
    case VK_APPS:
        return {0x5D, true};
    case VK_OEM_MINUS:
        return {0x0C, false};
    case VK_OEM_PLUS:
        return {0x0D, false};
    case VK_OEM_4:
        return {0x1A, false};
    case VK_OEM_6:
        return {0x1B, false};
    case VK_OEM_1:
        return {0x27, false};
    case VK_OEM_7:
        return {0x28, false};
    case VK_OEM_3:
        return {0x29, false};
    case VK_OEM_5:
        return {0x2B, false};
    case VK_OEM_COMMA:
        return {0x33, false};
    case VK_OEM_PERIOD:
        return {0x34, false};
    case VK_OEM_2:
        return {0x35, false};
    case VK_MULTIPLY:
        return {0x37, false};
    case VK_SUBTRACT:
        return {0x4A, false};
    case VK_ADD:
        return {0x4E, false};
    case VK_DIVIDE:
        return {0x35, true};
    case VK_DECIMAL:
        return {0x53, false};
    default:
        // The keypad shares its codes with the navigation keys and differs from them in the
        // extended flag alone: 0x47 is keypad 7 without it and Home with it.
        if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
            static const BYTE pad[10] = {0x52, 0x4F, 0x50, 0x51, 0x4B, 0x4C, 0x4D, 0x47, 0x48, 0x49};
            return {pad[vk - VK_NUMPAD0], false};
        }
        return {0, false};
    }
}

// The character a key gives, unshifted and shifted (0 when none).
void CharsOf(int vk, char& plain, char& shifted) {
    plain = shifted = 0;
    if (vk >= 'A' && vk <= 'Z') {
        plain = char(vk - 'A' + 'a');
        shifted = char(vk);
        return;
    }
    static const char digitsShifted[] = ")!@#$%^&*(";
    if (vk >= '0' && vk <= '9') {
        plain = char(vk);
        shifted = digitsShifted[vk - '0'];
        return;
    }
    if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) {
        plain = shifted = char('0' + vk - VK_NUMPAD0);
        return;
    }
    struct Pair {
        int vk;
        char plain, shifted;
    };
    static const Pair pairs[] = {{VK_SPACE, ' ', ' '},    {VK_RETURN, '\r', '\r'},  {VK_TAB, '\t', '\t'},
                                 {VK_BACK, '\b', '\b'},   {VK_ESCAPE, 0x1B, 0x1B},  {VK_OEM_MINUS, '-', '_'},
                                 {VK_OEM_PLUS, '=', '+'}, {VK_OEM_4, '[', '{'},     {VK_OEM_6, ']', '}'},
                                 {VK_OEM_1, ';', ':'},    {VK_OEM_7, '\'', '"'},    {VK_OEM_3, '`', '~'},
                                 {VK_OEM_5, '\\', '|'},   {VK_OEM_COMMA, ',', '<'}, {VK_OEM_PERIOD, '.', '>'},
                                 {VK_OEM_2, '/', '?'},    {VK_MULTIPLY, '*', '*'},  {VK_ADD, '+', '+'},
                                 {VK_SUBTRACT, '-', '-'}, {VK_DIVIDE, '/', '/'},    {VK_DECIMAL, '.', '.'}};
    for (const Pair& p : pairs)
        if (p.vk == vk) {
            plain = p.plain;
            shifted = p.shifted;
            return;
        }
}

// Each table entry uses two bits: 0x80 while the key is down, 0x01 as its toggle. A release keeps
// the toggle. Caps Lock pressed and let go twice runs 0x81, 0x01, 0x80, 0x00.
void SetKey(BYTE* table, int vk, bool down, bool toggle) {
    BYTE& s = table[vk & 0xFF];
    if (down) {
        if (toggle) s ^= 0x01;
        s |= 0x80;
    } else {
        s &= 0x01;
    }
}

// Updates a key and the generic key of its left/right pair (and the pair from the generic key).
void UpdateKeyTable(BYTE* table, int vk, bool down) {
    // Has to be read before SetKey marks the key down. Only a press of a key that was up flips the
    // toggle, so an auto-repeat does not switch Caps Lock back and forth.
    const bool toggle = down && !(table[vk & 0xFF] & 0x80);
    SetKey(table, vk, down, toggle);
    auto generic = [&](int g, int l, int r) {
        if (vk == l || vk == r) {
            // The generic key is down while either side is: with both Shift keys held, letting go
            // of the left one leaves VK_SHIFT down because the right one still has its 0x80.
            table[g] = BYTE((table[g] & 0x01) | ((table[l] | table[r]) & 0x80));
            if (toggle) table[g] ^= 0x01;
        } else if (vk == g) {
            // A press given as the generic key counts as the left one, so that asking for the left
            // key agrees with it.
            SetKey(table, l, down, toggle);
        }
    };
    generic(VK_SHIFT, VK_LSHIFT, VK_RSHIFT);
    generic(VK_CONTROL, VK_LCONTROL, VK_RCONTROL);
    generic(VK_MENU, VK_LMENU, VK_RMENU);
}

bool Down(const BYTE* table, int vk) {
    return (table[vk] & 0x80) != 0;
}

// The key data bit that says Ctrl was down as the key came (an unused bit of the repeat count, taken off
// before the message goes out).
constexpr DWORD CtrlDownBit = 0x0100u;

bool IsModifierKey(int vk) {
    switch (vk) {
    case VK_SHIFT:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_CONTROL:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_MENU:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
        return true;
    default:
        return false;
    }
}

// Whether the host's text for a key press is no character to type: a key with Alt (Alt+N, Alt+Shift+N,
// Alt and a digit of the keypad) is an accelerator, whose character translation makes a WM_SYSCHAR, and
// a key with Ctrl a command, whose character is a control character. With both down (AltGr, which this
// keyboard model holds as Ctrl+Alt) the host's text is the character the layout makes: AltGr+Q is "@" on
// a German keyboard.
bool KeyTextIsNoCharacter(const RawInput& raw) {
    // A modifier's own press is left out, although pressing Alt sets the Alt bit in its own key
    // data; otherwise that press alone would mark text as no character.
    if (raw.kind != RawInput::KeyDown || IsModifierKey(raw.vk)) return false;
    const bool alt = (raw.keyData & DWORD(KF_ALTDOWN_BIT)) != 0;
    // Taken from the key data, not from the key tables, so the answer is the modifier state at the
    // moment the key was injected, however long it waited in the queue.
    const bool ctrl = (raw.keyData & CtrlDownBit) != 0;
    return alt != ctrl;
}

} // namespace keyboard_detail

void PrepareKey(RawInput& raw) {
    WindowSystem& sys = Sys();
    raw.prepared = true;
    MSG& msg = raw.msg;
    msg = MSG{};
    msg.pt = sys.CursorPos;
    msg.time = raw.time;
    // A focus window that no longer exists counts as none, and the key then goes to the active
    // window.
    HWND target = sys.Focus && IsWindow(sys.Focus) ? sys.Focus : sys.Active;
    // A window that takes no input (one waiting behind a modal window, left active) gets no keys either.
    Window* targetWindow = sys.Find(target);
    if (!targetWindow || (TopLevelOf(targetWindow)->style & WS_DISABLED)) {
        raw.discard = true;
        return;
    }
    msg.hwnd = target;
    if (raw.kind == RawInput::Char) {
        msg.message = WM_CHAR;
        // One message carries the whole code point, and the lParam of 1 is a repeat count of one;
        // no scan code is given, as the text need not come from a key.
        msg.wParam = raw.ch;
        msg.lParam = 1;
        return;
    }
    const bool down = raw.kind == RawInput::KeyDown;
    const bool alt = (raw.keyData & DWORD(KF_ALTDOWN_BIT)) != 0;
    const bool ctrl = (raw.keyData & keyboard_detail::CtrlDownBit) != 0;
    // With no focus, keys go to the active window as system keys. Alt with Ctrl held (AltGr) is no
    // system key: it chooses the characters of the keys pressed with it.
    const bool sys_ = !sys.Focus || (alt && !ctrl) || raw.vk == VK_F10 || (raw.vk == VK_MENU && !ctrl);
    msg.message = down ? (sys_ ? WM_SYSKEYDOWN : WM_KEYDOWN) : (sys_ ? WM_SYSKEYUP : WM_KEYUP);
    msg.wParam = WPARAM(raw.vk);
    msg.lParam = LPARAM(raw.keyData & ~keyboard_detail::CtrlDownBit);
}

// Decides whether a prepared key or character reaches its window, and with `remove` also records
// it: the key state table and DropTextOfKey change only then, so that peeking at the same event
// repeatedly has no effect on them. False means the event yields no message.
bool DeliverKey(RawInput& raw, bool remove) {
    WindowSystem& sys = Sys();
    if (raw.discard) {
        // The keyboard's state follows the key all the same: a key pressed in one window and let go while
        // the window with the keyboard takes no input is up, not held for ever.
        if (remove && raw.kind != RawInput::Char)
            keyboard_detail::UpdateKeyTable(sys.KeyState, raw.vk, raw.kind == RawInput::KeyDown);
        return false;
    }
    // Text carries the sequence number of the press it belongs to. Text from InjectText carries 0
    // and is never dropped here, even while a command's text is being held back.
    if (raw.kind == RawInput::Char && remove && raw.keySequence != 0 && raw.keySequence == sys.DropTextOfKey)
        return false;
    const bool keyDown = raw.kind == RawInput::KeyDown;
    // The host's text of the key comes after it: an accelerator's or a command's is dropped (its
    // character comes from translation); any other key's is typed.
    const bool noCharacter = keyboard_detail::KeyTextIsNoCharacter(raw);
    // Set at each press: to this key's number when its text must go, otherwise to 0, which ends
    // the dropping begun by an earlier key.
    if (remove && keyDown) sys.DropTextOfKey = noCharacter ? raw.sequence : 0;
    // KeyState moves as the key is taken from the queue, before the hooks run, so GetKeyState in a
    // hook or a window procedure agrees with the key being handled rather than with later ones
    // still waiting.
    if (remove && raw.kind != RawInput::Char) keyboard_detail::UpdateKeyTable(sys.KeyState, raw.vk, keyDown);
    if (raw.kind != RawInput::Char && HasHooks(WH_KEYBOARD)) {
        // A key a hook takes types nothing: its text is dropped, also when it comes while the hook still
        // runs (a command the key ran opened a modal window, whose keys set their own).
        if (remove && keyDown) sys.DropTextOfKey = raw.sequence;
        const LRESULT eaten =
            RunHooks(WH_KEYBOARD, remove ? HC_ACTION : HC_NOREMOVE, WPARAM(raw.vk), raw.msg.lParam);
        // Undoes the precaution above once the hook has let the key through. The comparison
        // matters: a hook that ran its own message loop may have handled further keys, and the
        // value then belongs to one of them. An accelerator or command keeps its mark, since its
        // text is dropped in any case.
        if (remove && keyDown && !eaten && !noCharacter && sys.DropTextOfKey == raw.sequence)
            sys.DropTextOfKey = 0;
        // When only peeking, the hook's answer does not hide the key; the hook is asked again with
        // HC_ACTION when the key is really taken.
        if (remove && eaten) {
            if (HasHooks(WH_CBT)) RunHooks(WH_CBT, HCBT_KEYSKIPPED, WPARAM(raw.vk), raw.msg.lParam);
            return false;
        }
    }
    return IsWindow(raw.msg.hwnd) == TRUE;
}

void PrepareInput(RawInput& raw) {
    // Relies on the order of the kinds in RawInput: everything up to MouseWheel is treated as
    // mouse input, here and in DeliverInput, so a new kind that is not must come after it.
    if (raw.kind <= RawInput::MouseWheel)
        PrepareMouse(raw);
    else if (raw.kind == RawInput::Composition)
        PrepareComposition(raw);
    else
        PrepareKey(raw);
}

bool DeliverInput(RawInput& raw, bool remove) {
    if (raw.kind <= RawInput::MouseWheel) return DeliverMouse(raw, remove);
    return raw.kind == RawInput::Composition ? DeliverComposition(raw, remove) : DeliverKey(raw, remove);
}

} // namespace olva::win

using namespace olva::win;

// Queues a key and changes AsyncKeyState at once, while KeyState waits until DeliverKey takes the
// event. The key data is fixed here as well: for 'A' with nothing else held it is 0x001E0001, a
// repeat count of 1 and scan code 0x1E in bits 16 to 23, to which the flags are added. PrepareKey
// works out the target window later.
void olva::win::InjectKey(int vk, bool down) {
    using namespace keyboard_detail;
    WindowSystem& sys = Sys();
    vk &= 0xFF;
    RawInput raw;
    raw.kind = down ? RawInput::KeyDown : RawInput::KeyUp;
    raw.vk = vk;
    raw.time = TickNow();
    // Read before the table changes; afterwards a first press could not be told from an
    // auto-repeat.
    const bool wasDown = Down(sys.AsyncKeyState, vk);
    UpdateKeyTable(sys.AsyncKeyState, vk, down);
    KeyInfo info = ScanOf(vk);
    DWORD data = 1u | (DWORD(info.scan) << 16);
    if (info.extended) data |= DWORD(KF_EXTENDED_BIT);
    if (Down(sys.AsyncKeyState, VK_MENU)) data |= DWORD(KF_ALTDOWN_BIT);
    if (vk == VK_MENU || vk == VK_LMENU || vk == VK_RMENU) {
        if (down) data |= DWORD(KF_ALTDOWN_BIT); // the Alt key itself reports Alt down while pressed
    }
    // This bit says the key was down before the event, so an auto-repeat has it and so does every
    // release, even one whose press was not seen.
    if (wasDown || !down) data |= DWORD(KF_REPEAT_BIT);
    if (!down) data |= DWORD(KF_UP_BIT);
    if (Down(sys.AsyncKeyState, VK_CONTROL)) data |= CtrlDownBit;
    raw.keyData = data;
    raw.sequence = sys.NextInputSequence++;
    // The number InjectKeyText gives to the text that follows; a release leaves it alone, so text
    // arriving after the key went up still finds its press.
    if (down) sys.LastKeyDown = raw.sequence;
    sys.Input.push_back(raw);
}

namespace {

// Queues one Char event per code point, in order, each with its own sequence number but all with
// the same `keySequence`, so DeliverKey drops or keeps the text of a key as a whole. Utf8Next
// moves `pos` on; empty text queues nothing.
void QueueText(std::string_view utf8, std::uint64_t keySequence) {
    WindowSystem& sys = Sys();
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        RawInput raw;
        raw.kind = RawInput::Char;
        raw.ch = UINT(Utf8Next(utf8, pos));
        raw.time = TickNow();
        raw.sequence = sys.NextInputSequence++;
        raw.keySequence = keySequence;
        sys.Input.push_back(raw);
    }
}

} // namespace

void olva::win::InjectText(std::string_view utf8) {
    QueueText(utf8, 0);
}

void olva::win::InjectKeyText(std::string_view utf8) {
    // LastKeyDown is read now, not at delivery, so the call has to come before another key is
    // pressed.
    QueueText(utf8, Sys().LastKeyDown);
}

olva::win::THostTextInputHold::THostTextInputHold() {
    // Only the first hold tells the presenter, and only the last one to end tells it again, so
    // nested holds do not switch the host's text input back on early.
    if (++Sys().TextInputHolds == 1)
        if (IPresenter* presenter = CurrentPresenter()) presenter->TextInputHeld(true);
}

olva::win::THostTextInputHold::~THostTextInputHold() {
    // A reset of the window system (between tests) forgot the holds already.
    if (Sys().TextInputHolds > 0 && --Sys().TextInputHolds == 0)
        if (IPresenter* presenter = CurrentPresenter()) presenter->TextInputHeld(false);
}

void olva::win::SetLockKeyToggles(bool capsLock, bool numLock, bool scrollLock) {
    WindowSystem& sys = Sys();
    auto set = [&sys](int vk, bool on) {
        // Both tables are set, so the state seen by messages and the one changed by new input
        // agree; the down bit of each is kept, as the lock key may be held at that moment.
        for (BYTE* table : {sys.KeyState, sys.AsyncKeyState})
            table[vk] = BYTE((table[vk] & 0x80) | (on ? 0x01 : 0x00));
    };
    set(VK_CAPITAL, capsLock);
    set(VK_NUMLOCK, numLock);
    set(VK_SCROLL, scrollLock);
}

SHORT GetKeyState(int vk) {
    BYTE s = Sys().KeyState[vk & 0xFF];
    // A held key gives a negative SHORT, the usual test for it, and the low bit is the toggle:
    // 0x81 in the table gives 0xFF81.
    return SHORT((s & 0x80 ? 0xFF80 : 0) | (s & 0x01));
}

// The state as of the last injected key, which may be ahead of GetKeyState while events wait in
// the queue. Only the down bit is reported; the low bit is always 0.
SHORT GetAsyncKeyState(int vk) {
    BYTE s = Sys().AsyncKeyState[vk & 0xFF];
    return SHORT(s & 0x80 ? 0x8000 : 0);
}

BOOL GetKeyboardState(BYTE* state) {
    if (!state) return FALSE;
    std::memcpy(state, Sys().KeyState, 256);
    return TRUE;
}

BOOL SetKeyboardState(const BYTE* state) {
    if (!state) return FALSE;
    // Replaces only the table that goes with messages; AsyncKeyState keeps what was injected. The
    // caller's buffer must hold 256 bytes, as for GetKeyboardState.
    std::memcpy(Sys().KeyState, state, 256);
    return TRUE;
}

// Returns 1 with the character in chars[0], or 0 and leaves `chars` untouched. It reads the state
// passed in, not the live tables. Alt alone does not stop a character: TranslateMessage needs it
// for WM_SYSCHAR.
int ToAscii(UINT vk, UINT, const BYTE* keyState, WORD* chars, UINT) {
    using namespace keyboard_detail;
    if (!chars || !keyState) return 0;
    const bool shift = (keyState[VK_SHIFT] & 0x80) != 0;
    const bool ctrl = (keyState[VK_CONTROL] & 0x80) != 0;
    const bool alt = (keyState[VK_MENU] & 0x80) != 0;
    const bool caps = (keyState[VK_CAPITAL] & 0x01) != 0;
    if (ctrl && alt) return 0; // no AltGr characters on this layout
    char plain, shifted;
    CharsOf(int(vk & 0xFF), plain, shifted);
    if (!plain) return 0;
    if (ctrl) {
        if (vk >= 'A' && vk <= 'Z') {
            // Ctrl with a letter gives its place in the alphabet, 'A' 1 to 'Z' 26, whatever Shift
            // and Caps Lock say. Beyond the few keys below, Ctrl with another key, such as a
            // digit, gives nothing.
            chars[0] = WORD(vk - 'A' + 1);
            return 1;
        }
        if (vk == VK_OEM_4) return chars[0] = 0x1B, 1;
        if (vk == VK_OEM_5) return chars[0] = 0x1C, 1;
        if (vk == VK_OEM_6) return chars[0] = 0x1D, 1;
        if (vk == VK_RETURN) return chars[0] = '\n', 1;
        if (vk == VK_BACK) return chars[0] = 0x7F, 1;
        if (vk == VK_SPACE) return chars[0] = ' ', 1;
        return 0;
    }
    bool upper = shift;
    // Caps Lock swaps the case of letters alone: with it on, 'A' gives "A", Shift+'A' gives "a",
    // and '1' still gives "1".
    if (vk >= 'A' && vk <= 'Z' && caps) upper = !upper;
    chars[0] = WORD(static_cast<unsigned char>(upper ? shifted : plain));
    return 1;
}

int ToAsciiEx(UINT vk, UINT scanCode, const BYTE* keyState, WORD* chars, UINT flags, void*) {
    return ToAscii(vk, scanCode, keyState, chars, flags);
}

UINT MapVirtualKey(UINT code, UINT mapType) {
    using namespace keyboard_detail;
    switch (mapType) {
    case MAPVK_VK_TO_VSC:
        return ScanOf(int(code & 0xFF)).scan;
    case MAPVK_VSC_TO_VK:
    case MAPVK_VSC_TO_VK_EX:
        for (int vk = 1; vk < 256; ++vk) {
            // A modifier's code matches both its generic and its left key, and one of them is
            // skipped: 0x2A gives VK_SHIFT for MAPVK_VSC_TO_VK and VK_LSHIFT for the _EX form.
            if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) {
                if (mapType == MAPVK_VSC_TO_VK_EX) continue;
            } else if (mapType == MAPVK_VSC_TO_VK && (vk >= VK_LSHIFT && vk <= VK_RMENU)) {
                continue;
            }
            KeyInfo k = ScanOf(vk);
            if (k.scan && k.scan == code && !k.extended) return UINT(vk);
        }
        return 0;
    case MAPVK_VK_TO_CHAR: {
        char plain, shifted;
        CharsOf(int(code & 0xFF), plain, shifted);
        if (code >= 'A' && code <= 'Z') return code; // letters map to their capital
        return static_cast<unsigned char>(plain);
    }
    default:
        return 0;
    }
}

// Finds the key and modifiers that type a character: the virtual key in the low byte, 0x01 in the
// high byte for Shift, 0x02 for Ctrl. The lowest virtual key that gives it wins, so '1' is the
// main row's key, not the keypad's, 'A' is 0x0141 and '*' is 0x0138, Shift+8.
SHORT VkKeyScan(char ch) {
    using namespace keyboard_detail;
    unsigned char c = static_cast<unsigned char>(ch);
    for (int vk = 1; vk < 256; ++vk) {
        char plain, shifted;
        CharsOf(vk, plain, shifted);
        if (plain && static_cast<unsigned char>(plain) == c) return SHORT(vk);
        if (shifted && static_cast<unsigned char>(shifted) == c && shifted != plain)
            return SHORT(0x0100 | vk);
    }
    // Reached only by control characters without a key of their own: 13 was found above as
    // VK_RETURN, while 10 becomes Ctrl+J, 0x024A.
    if (c >= 1 && c <= 26) return SHORT(0x0200 | ('A' + c - 1)); // control characters: Ctrl + letter
    return -1;
}

int GetKeyNameText(LONG keyData, char* buffer, int size) {
    if (!buffer || size <= 0) return 0;
    UINT scan = (DWORD(keyData) >> 16) & 0xFF;
    bool extended = (keyData & KF_EXTENDED_BIT) != 0;
    std::string name;
    for (int vk = 1; vk < 256 && name.empty(); ++vk) {
        // The generic modifiers share their codes with the left keys and come first in the search;
        // passing over them lets the named left keys match.
        if (vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU) continue;
        auto k = keyboard_detail::ScanOf(vk);
        if (k.scan != scan || k.extended != extended) continue;
        if ((vk >= 'A' && vk <= 'Z') || (vk >= '0' && vk <= '9'))
            name = std::string(1, char(vk));
        else if (vk >= VK_F1 && vk <= VK_F24)
            name = "F" + std::to_string(vk - VK_F1 + 1);
        else {
            switch (vk) {
            case VK_ESCAPE:
                name = "Esc";
                break;
            case VK_BACK:
                name = "Backspace";
                break;
            case VK_TAB:
                name = "Tab";
                break;
            case VK_RETURN:
                name = "Enter";
                break;
            case VK_SPACE:
                name = "Space";
                break;
            case VK_LSHIFT:
                name = "Shift";
                break;
            case VK_RSHIFT:
                name = "Right Shift";
                break;
            case VK_LCONTROL:
                name = "Ctrl";
                break;
            case VK_RCONTROL:
                name = "Right Ctrl";
                break;
            case VK_LMENU:
                name = "Alt";
                break;
            case VK_RMENU:
                name = "Right Alt";
                break;
            case VK_HOME:
                name = "Home";
                break;
            case VK_END:
                name = "End";
                break;
            case VK_PRIOR:
                name = "Page Up";
                break;
            case VK_NEXT:
                name = "Page Down";
                break;
            case VK_INSERT:
                name = "Insert";
                break;
            case VK_DELETE:
                name = "Delete";
                break;
            case VK_LEFT:
                name = "Left";
                break;
            case VK_RIGHT:
                name = "Right";
                break;
            case VK_UP:
                name = "Up";
                break;
            case VK_DOWN:
                name = "Down";
                break;
            default: {
                char plain, shifted;
                keyboard_detail::CharsOf(vk, plain, shifted);
                // Takes the unshifted character as the name, for punctuation and for the keypad;
                // control characters and the space are kept out. A key left without a name lets
                // the search go on.
                if (plain > ' ') name = std::string(1, plain);
            }
            }
        }
    }
    // A name too long for the buffer is cut to leave room for the closing zero; the result counts
    // the characters written without it.
    int n = std::min<int>(int(name.size()), size - 1);
    std::memcpy(buffer, name.data(), std::size_t(n));
    buffer[n] = 0;
    return n;
}

// Posts the character of a key press and returns TRUE for every key message, releases included,
// whether or not a character came of it. The state used is KeyState, which stands as it was when
// the last key was taken from the queue.
BOOL TranslateMessage(const MSG* msg) {
    if (!msg) return FALSE;
    if (msg->message != WM_KEYDOWN && msg->message != WM_SYSKEYDOWN)
        return (msg->message == WM_KEYUP || msg->message == WM_SYSKEYUP) ? TRUE : FALSE;
    WORD ch[2] = {};
    const bool altOrCtrl = (Sys().KeyState[VK_MENU] | Sys().KeyState[VK_CONTROL]) & 0x80;
    // When the host types text, printable characters arrive through InjectKeyText, and posting
    // them here too would double them. Control characters and anything with Alt or Ctrl are still
    // made here, matching what DeliverKey drops from the host's text: plain 'N' is left to the
    // host, Alt+N becomes a WM_SYSCHAR.
    if (ToAscii(UINT(msg->wParam), 0, Sys().KeyState, ch, 0) == 1 &&
        (!Sys().HostTypesText() || ch[0] < 0x20 || ch[0] == 0x7F || altOrCtrl))
        PostMessage(msg->hwnd, msg->message == WM_KEYDOWN ? WM_CHAR : WM_SYSCHAR, ch[0], msg->lParam);
    return TRUE;
}

HKL GetKeyboardLayout(DWORD) {
    // The same handle for whatever thread is asked about, as there is just the one layout.
    return reinterpret_cast<HKL>(std::uintptr_t(0x04090409));
}

int GetKeyboardType(int what) {
    switch (what) {
    case 0:
        return 4; // enhanced 101/102-key keyboard
    case 1:
        return 0; // no subtype
    case 2:
        return 12; // function keys
    default:
        return 0;
    }
}
