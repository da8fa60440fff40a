// The module the program loads when an accessibility bus runs: the program's elements as ATK objects, put
// on the bus by the desktop's own bridge (atk-bridge), whose GLib main context the program's loop serves.
#include "platform/atk/AtkElementObject.h"
#include "platform/atk/KeyListeners.h"
#include "platform/atk/RegistryPing.h"
#include "platform/atk/Utf8Offsets.h"

#include <atk-bridge.h>
#include <atk/atk.h>

#include <memory>
#include <string_view>
#include <vector>

namespace olva::atk_export {

using a11y::TAccessibleElement;

namespace {

// Kept outside the class because ATK's get_root hook takes no argument through which an exporter
// could be passed. Start sets it and Stop sets it back to null, after which GetRoot answers null.
TAccessibleElement* ApplicationElement = nullptr;

AtkObject* GetRoot() {
    return ObjectOf(ApplicationElement);
}
const gchar* GetToolkitName() {
    return "OLVA";
}
const gchar* GetToolkitVersion() {
    return "1.0";
}

// The bridge asks the toolkit for its root and names: ours answer from the application element.
void InstallToolkit() {
    // The reference taken on the class is kept, so the class and the function pointers written
    // into it stay in place after Stop.
    AtkUtilClass* util = ATK_UTIL_CLASS(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = GetRoot;
    util->get_toolkit_name = GetToolkitName;
    util->get_toolkit_version = GetToolkitVersion;
    InstallKeyListeners(util);
}

// Carries the program's events to ATK signals and lends the GLib context to the program's own
// loop. Start comes first; then each turn of the loop calls PrepareWait, polls, and calls Dispatch
// with the results; Stop ends it. Most events look up an existing object only, so an element no
// client has asked about costs nothing, while focus, window signals and added children make the
// object they tell of.
class TAtkExport final : public a11y::IAccessibleExport {
public:
    bool Start(TAccessibleElement* AApplication) override {
        // Set before the bridge starts, since the bridge asks for the root through GetRoot while
        // it initialises.
        ApplicationElement = AApplication;
        InstallToolkit();
        FContext = g_main_context_default();
        // The bridge's connection is served from the default context, which this thread now owns.
        FOwnsContext = g_main_context_acquire(FContext);
        FStarted = atk_bridge_adaptor_init(nullptr, nullptr) == 0;
        // The bridge registers the application from an idle call of its own: the pings go after it.
        if (FStarted)
            FRegistrationIdle = g_idle_add_full(
                G_PRIORITY_LOW,
                [](gpointer AExport) {
                    auto* self = static_cast<TAtkExport*>(AExport);
                    // Returning G_SOURCE_REMOVE ends this source, so its id is cleared here;
                    // otherwise Stop would try to remove a source that no longer exists.
                    self->FRegistrationIdle = 0;
                    self->AwaitRegistration(2);
                    return G_SOURCE_REMOVE;
                },
                this, nullptr);
        return FStarted;
    }

    void Stop() override {
        FRegistration.reset();
        // An idle call still waiting would start the pings after the bridge has ended.
        if (FRegistrationIdle) g_source_remove(FRegistrationIdle);
        FRegistrationIdle = 0;
        if (FStarted) atk_bridge_adaptor_cleanup();
        FStarted = false;
        FFocused = nullptr;
        FActiveWindow = nullptr;
        ForgetKeyListeners();
        ForgetAllElements();
        // The context is given back last, once the bridge and the objects are done with it. With
        // FOwnsContext false, PrepareWait and Dispatch do nothing.
        if (FOwnsContext) g_main_context_release(FContext);
        FOwnsContext = false;
        ApplicationElement = nullptr;
    }

    // Adds GLib's descriptors behind those already in the list and shortens the wait if GLib needs
    // to wake sooner. Only the context's owner may prepare or query it, hence the early return.
    void PrepareWait(std::vector<pollfd>& ADescriptors, int& ATimeoutMs) override {
        if (!FOwnsContext) return;
        g_main_context_prepare(FContext, &FPriority);
        int timeout = -1;
        // The query returns how many descriptors it needs, even when the array is too small. With
        // 3 needed, the 8 shrink to 3 and the loop ends; with 11 needed, the array grows to 11 and
        // the query is asked again.
        FPolled.resize(8);
        for (;;) {
            const int needed =
                g_main_context_query(FContext, FPriority, &timeout, FPolled.data(), gint(FPolled.size()));
            if (needed <= int(FPolled.size())) {
                FPolled.resize(std::size_t(needed));
                break;
            }
            FPolled.resize(std::size_t(needed));
        }
        for (const GPollFD& fd : FPolled)
            ADescriptors.push_back(pollfd{fd.fd, short(fd.events), 0});
        // A negative timeout means no limit. With GLib at 50, a caller's -1 becomes 50 and its 20
        // stays 20; with GLib at -1 the caller's value is untouched.
        if (timeout >= 0 && (ATimeoutMs < 0 || timeout < ATimeoutMs)) ATimeoutMs = timeout;
    }

    // ADescriptors must point at the first entry PrepareWait appended, not at the start of the
    // caller's whole list: results are matched to FPolled by position alone.
    void Dispatch(const pollfd* ADescriptors, std::size_t ACount) override {
        if (!FOwnsContext) return;
        for (std::size_t i = 0; i < ACount && i < FPolled.size(); ++i)
            FPolled[i].revents = gushort(ADescriptors[i].revents);
        // Sources run from here on the calling thread, the registration idle call among them.
        if (g_main_context_check(FContext, FPriority, FPolled.data(), gint(FPolled.size())))
            g_main_context_dispatch(FContext);
    }

    // Both pointers are unowned, so they are cleared before the element goes; TellStart and the
    // next FocusMoved would otherwise use a dead element.
    void ElementGone(TAccessibleElement* AElement) override {
        if (FFocused == AElement) FFocused = nullptr;
        if (FActiveWindow == AElement) FActiveWindow = nullptr;
        ForgetElement(AElement);
    }

    // The old element is told of its loss before the new one gains focus. A null element leaves
    // nothing focused. When TellStart passes the element already focused, it is told FALSE and
    // then TRUE, so readers see a fresh change.
    void FocusMoved(TAccessibleElement* AElement) override {
        if (FFocused)
            if (AtkObject* old = ExistingObjectOf(FFocused))
                atk_object_notify_state_change(old, ATK_STATE_FOCUSED, FALSE);
        FFocused = AElement;
        if (AtkObject* focused = ObjectOf(AElement)) {
            atk_object_notify_state_change(focused, ATK_STATE_FOCUSED, TRUE);
            G_GNUC_BEGIN_IGNORE_DEPRECATIONS
            atk_focus_tracker_notify(focused);
            G_GNUC_END_IGNORE_DEPRECATIONS
        }
    }

    void StateChanged(TAccessibleElement* AElement, a11y::TStates AState, bool AOn) override {
        const AtkStateType type = AtkStateOf(AState);
        // A state with no ATK counterpart maps to ATK_STATE_INVALID and is not told.
        if (AtkObject* object = ExistingObjectOf(AElement); object && type != ATK_STATE_INVALID) {
            atk_object_notify_state_change(object, type, AOn);
            // ATK splits being usable into two states, enabled and sensitive; the program's single
            // one drives both.
            if (AState == a11y::stEnabled) atk_object_notify_state_change(object, ATK_STATE_SENSITIVE, AOn);
        }
    }

    void NameChanged(TAccessibleElement* AElement) override { Notify(AElement, "accessible-name"); }
    void DescriptionChanged(TAccessibleElement* AElement) override {
        Notify(AElement, "accessible-description");
    }

    void ValueChanged(TAccessibleElement* AElement) override {
        AtkObject* object = ExistingObjectOf(AElement);
        // The signal belongs to the AtkValue interface, and GLib would warn if it were emitted on
        // an object without it.
        if (!object || !ATK_IS_VALUE(object)) return;
        a11y::IAccessibleValue* value = AElement->Value();
        const std::string text = value ? value->ValueText() : std::string();
        g_signal_emit_by_name(object, "value-changed", value ? value->Current() : 0.0, text.c_str());
        // The older property notification goes out as well, for listeners that watch it instead of
        // the signal.
        Notify(AElement, "accessible-value");
    }

    void SelectionChanged(TAccessibleElement* AElement) override {
        if (AtkObject* object = ExistingObjectOf(AElement); object && ATK_IS_SELECTION(object))
            g_signal_emit_by_name(object, "selection-changed");
    }

    // A replacement is told as a removal and then an insertion at the same offset. ATK counts
    // characters, not bytes: replacing "abc" at 4 with "é" gives a removal of 3 at 4, then an
    // insertion of 1 at 4, though "é" takes two bytes.
    void TextChanged(TAccessibleElement* AElement, int AStart, const std::string& ARemoved,
                     const std::string& AInserted) override {
        AtkObject* object = ExistingObjectOf(AElement);
        if (!object || !ATK_IS_TEXT(object)) return;
        if (!ARemoved.empty())
            g_signal_emit_by_name(object, "text-remove", AStart, gint(Utf8Length(ARemoved)),
                                  ARemoved.c_str());
        if (!AInserted.empty())
            g_signal_emit_by_name(object, "text-insert", AStart, gint(Utf8Length(AInserted)),
                                  AInserted.c_str());
    }

    void CaretMoved(TAccessibleElement* AElement, int AOffset) override {
        if (AtkObject* object = ExistingObjectOf(AElement); object && ATK_IS_TEXT(object))
            g_signal_emit_by_name(object, "text-caret-moved", AOffset);
    }

    void ChildAdded(TAccessibleElement* AParent, int AIndex, TAccessibleElement* AChild) override {
        ChildrenChanged(AParent, AIndex, AChild, "children-changed::add");
    }
    void ChildRemoved(TAccessibleElement* AParent, int AIndex, TAccessibleElement* AChild) override {
        ChildrenChanged(AParent, AIndex, AChild, "children-changed::remove");
    }

    void WindowShown(TAccessibleElement* AWindow) override { WindowSignal(AWindow, "create"); }
    void WindowHidden(TAccessibleElement* AWindow) override { WindowSignal(AWindow, "destroy"); }
    void WindowActivated(TAccessibleElement* AWindow, bool AActive) override {
        if (AActive)
            FActiveWindow = AWindow;
        else if (FActiveWindow == AWindow)
            FActiveWindow = nullptr;
        // WindowSignal makes the object if there is none yet, so the lookup below finds it for the
        // state change.
        WindowSignal(AWindow, AActive ? "activate" : "deactivate");
        if (AtkObject* object = ExistingObjectOf(AWindow))
            atk_object_notify_state_change(object, ATK_STATE_ACTIVE, AActive);
    }

    bool KeyStroke(const a11y::TKeyStroke& AKey) override { return FStarted && TellKeyListeners(AKey); }

private:
    // The bridge registers the application, and then learns which events readers listen to, each by an
    // answer of the registry's: the window and focus the program starts with, told before, reach no
    // reader. Each ping goes after what the bridge sent before it, so after the last one's answer they
    // are told again.
    void AwaitRegistration(int APings) {
        // Counts down by one ping per answer: with 2, the first answer sends the second ping, and
        // the second answer leads to TellStart.
        FRegistration = std::make_unique<TRegistryPing>([this, APings] {
            if (APings > 1) {
                AwaitRegistration(APings - 1);
                return;
            }
            FRegistration.reset();
            TellStart();
        });
        // A ping that could not be sent gets no answer, so it is dropped and the start is not told
        // again.
        if (!FRegistration->Sent()) FRegistration.reset();
    }

    void TellStart() {
        if (FActiveWindow) WindowActivated(FActiveWindow, true);
        if (FFocused) FocusMoved(FFocused);
    }

    void Notify(TAccessibleElement* AElement, const char* AProperty) {
        if (AtkObject* object = ExistingObjectOf(AElement)) g_object_notify(G_OBJECT(object), AProperty);
    }

    void ChildrenChanged(TAccessibleElement* AParent, int AIndex, TAccessibleElement* AChild,
                         const char* ASignal) {
        AtkObject* parent = ExistingObjectOf(AParent);
        // Without an object for the parent there is nothing to emit the signal on, and none is
        // made for it.
        if (!parent) return;
        // A child that went is told of only while its object is still held: the element may be gone.
        const bool added = std::string_view(ASignal).ends_with("add");
        AtkObject* child = added ? ObjectOf(AChild) : ExistingObjectOf(AChild);
        if (child) g_signal_emit_by_name(parent, ASignal, AIndex, child);
    }

    void WindowSignal(TAccessibleElement* AWindow, const char* ASignal) {
        AtkObject* object = ObjectOf(AWindow);
        if (object && ATK_IS_WINDOW(object)) g_signal_emit_by_name(object, ASignal);
    }

    GMainContext* FContext = nullptr;
    bool FOwnsContext = false;
    bool FStarted = false;
    gint FPriority = 0;
    // Filled by PrepareWait and read by Dispatch in the same order; it must not change between the
    // two.
    std::vector<GPollFD> FPolled;
    TAccessibleElement* FFocused = nullptr;
    TAccessibleElement* FActiveWindow = nullptr;
    std::unique_ptr<TRegistryPing> FRegistration;
    guint FRegistrationIdle = 0;
};

} // namespace

} // namespace olva::atk_export

// C linkage keeps the symbol's name unmangled, so the program can look it up in the loaded module.
// Every call returns the same static object, which the module owns: the caller must not delete it,
// nor use it once the module is unloaded.
extern "C" __attribute__((visibility("default"))) olva::a11y::IAccessibleExport* OlvaMakeAccessibleExport() {
    static olva::atk_export::TAtkExport exporter;
    return &exporter;
}
