/*
 * Decides, for each key the host reads, whether the program gets it or an input method does, and
 * tells the input method where the caret is. Start picks the road: FIBus is set when the program's
 * own client started, and stays null where SDL's text input serves. BeforeHostStart and
 * AfterHostStart bracket SDL's video start and come after Start. From then on Takes settles a key
 * at its SDL_SYSWMEVENT and keeps the answer in FDropKeyEvents for the SDL events that follow.
 */
#include "platform/win/SdlInputMethod.h"

#include "platform/win/Caret.h"
#include "platform/win/HostKeyWatch.h"
#include "platform/win/IBusInputMethod.h"
#include "platform/win/InputComposition.h"
#include "platform/win/SdlHostX11.h"
#include "platform/win/WinUser.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace olva::win {

namespace {

// An address that leads nowhere, read as a file name or as an address.
constexpr const char* NoAddress = "unix:path=/nonexistent/olva-own-input-method-client";

// An unset variable (nullopt) is kept apart from one set to nothing, so that Restore can unset it
// again.
std::optional<std::string> Saved(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? std::optional<std::string>(value) : std::nullopt;
}

void Restore(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

int CodePoints(const char* utf8) {
    int count = 0;
    // UTF-8 continuation bytes (10xxxxxx) are not counted: the two bytes C3 A9 make one character.
    for (; *utf8 != 0; ++utf8)
        count += (static_cast<unsigned char>(*utf8) & 0xC0) != 0x80;
    return count;
}

} // namespace

TSdlInputMethod::TSdlInputMethod() = default;

TSdlInputMethod::~TSdlInputMethod() {
    Stop();
}

void TSdlInputMethod::Start() {
    if (FIBus) return;
    auto ibus = std::make_unique<TIBusInputMethod>();
    if (ibus->Started()) FIBus = std::move(ibus);
}

bool TSdlInputMethod::OwnClient() const {
    return FIBus != nullptr;
}

void TSdlInputMethod::BeforeHostStart() {
    // A second call before AfterHostStart would save the overrides as if they were the session's
    // values.
    if (!FIBus || FOverridden) return;
    FSavedAddress = Saved("IBUS_ADDRESS");
    FSavedModifiers = Saved("XMODIFIERS");
    setenv("IBUS_ADDRESS", NoAddress, 1);
    setenv("XMODIFIERS", "@im=none", 1);
    FOverridden = true;
}

void TSdlInputMethod::AfterHostStart() {
    if (!FOverridden) return;
    Restore("IBUS_ADDRESS", FSavedAddress);
    Restore("XMODIFIERS", FSavedModifiers);
    FOverridden = false;
}

bool TSdlInputMethod::Takes(const SDL_Event& e, bool enginesKeys) {
    switch (e.type) {
    case SDL_SYSWMEVENT: {
        // The host's own message of a key comes before SDL's events of it: the screen reader's watcher, then
        // the engine, decide here. A key the reader keeps (its own command) goes to neither the program nor
        // the engine.
        THostKey key;
        THostKeyEvent watched;
        if (!HostKeyOf(e, key) || !HostWatchedKeyOf(e, watched)) {
            // A message that is no key ends the last key's verdict, so later text is not dropped
            // for it.
            FDropKeyEvents = false;
            return false;
        }
        if (HostKeyKept(watched)) {
            FDropKeyEvents = true;
            return false;
        }
        // The message itself passes either way; only the SDL events after it are held back.
        FDropKeyEvents = FIBus && enginesKeys && FIBus->Key(key.Symbol, key.Code, key.State);
        return false;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
        return FDropKeyEvents;
    case SDL_TEXTEDITING: {
        // SDL's own input method's composition (where the program is no client of its own).
        TComposition composition;
        composition.Text = e.edit.text;
        // With three characters of text, a start of 5 becomes 3 and -1 becomes 0.
        composition.Caret = std::clamp(e.edit.start, 0, CodePoints(e.edit.text));
        InjectComposition(composition);
        return true;
    }
    default:
        return false;
    }
}

void TSdlInputMethod::Follow(bool focused) {
    RECT caret{};
    const bool placed = CaretPlace(caret);
    if (FIBus) {
        FIBus->Focus(focused);
        if (placed) FIBus->CaretAt(caret);
        return;
    }
    if (!placed || (FHostCaret && EqualRect(&*FHostCaret, &caret))) return;
    SDL_Window* host = SDL_GetKeyboardFocus();
    if (host == nullptr) return;
    // Remembered only once a window has the focus, so a caret placed earlier is still told later.
    FHostCaret = caret;
    int x = 0, y = 0;
    SDL_GetWindowPosition(host, &x, &y);
    // From screen to window coordinates: a caret at 500 in a window at 300 gives 200.
    SDL_Rect rect{caret.left - x, caret.top - y, caret.right - caret.left, caret.bottom - caret.top};
    SDL_SetTextInputRect(&rect);
}

void TSdlInputMethod::CancelComposition() {
    if (FIBus)
        FIBus->CancelComposition();
    else if (SDL_IsTextInputActive())
        SDL_ClearComposition();
}

void TSdlInputMethod::Stop() {
    AfterHostStart();
    FIBus.reset();
    FDropKeyEvents = false;
    FHostCaret.reset();
}

} // namespace olva::win
