#include "platform/atk/KeyListeners.h"

#include "platform/atk/RegistryPing.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

namespace olva::atk_export {

namespace {

// The Control modifier's bit in a key's state.
constexpr std::uint32_t ControlMask = 1u << 2;

struct TListener {
    AtkKeySnoopFunc Function;
    gpointer Data;
};

std::map<guint, TListener> Listeners;
guint LastId = 0;
// Set while the registry is taken as stalled: its answer to the ping lets the keys go to it again.
std::unique_ptr<TRegistryPing> Stall;

guint AddKeyEventListener(AtkKeySnoopFunc AListener, gpointer AData) {
    if (!AListener) return 0;
    Listeners.emplace(++LastId, TListener{AListener, AData});
    return LastId;
}

void RemoveKeyEventListener(guint AId) {
    Listeners.erase(AId);
}

// The key's words as toolkits give them: its character when it is a visible one (or Ctrl is held),
// otherwise its symbol's name, which readers match their commands with.
std::string EventString(const a11y::TKeyStroke& AKey) {
    const bool visible = !AKey.Text.empty() && g_unichar_isgraph(g_utf8_get_char(AKey.Text.c_str()));
    if (!AKey.Text.empty() && (visible || (AKey.State & ControlMask) != 0)) return AKey.Text;
    return AKey.Name;
}

} // namespace

void InstallKeyListeners(AtkUtilClass* AUtil) {
    AUtil->add_key_event_listener = AddKeyEventListener;
    AUtil->remove_key_event_listener = RemoveKeyEventListener;
}

bool TellKeyListeners(const a11y::TKeyStroke& AKey) {
    if (Listeners.empty() || Stall) return false;
    std::string text = EventString(AKey);
    AtkKeyEventStruct event{};
    event.type = AKey.Pressed ? ATK_KEY_EVENT_PRESS : ATK_KEY_EVENT_RELEASE;
    event.state = guint(AKey.State);
    event.keyval = guint(AKey.Symbol);
    event.length = gint(text.size());
    event.string = text.data();
    event.keycode = guint16(AKey.Code);
    event.timestamp = guint32(AKey.Time);
    const auto start = std::chrono::steady_clock::now();
    bool kept = false;
    // A copy: a listener may remove itself or another while it runs.
    const std::map<guint, TListener> listeners = Listeners;
    for (const auto& [id, listener] : listeners)
        if (Listeners.count(id) && listener.Function(&event, listener.Data)) kept = true;
    if (std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(KeyAnswerWaitMs)) {
        Stall = std::make_unique<TRegistryPing>([] { Stall.reset(); });
        if (!Stall->Sent()) Stall.reset();
    }
    return kept;
}

void ForgetKeyListeners() {
    Listeners.clear();
    Stall.reset();
}

} // namespace olva::atk_export
