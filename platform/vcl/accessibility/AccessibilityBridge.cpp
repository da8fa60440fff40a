/*
 * Joins the program to the accessibility module by way of one forwarding object. A probe thread
 * finds out whether the module is wanted and wakes the message loop through a descriptor; the loop
 * then takes the answer on the window's thread, loads the module and puts the forwarder in place
 * as the receiver of what the elements report. From then on each round of the loop refreshes the
 * change watcher in PrepareWait and passes the poll results on in Dispatch, while a window hook
 * and a key watch supply structure changes and keystrokes. Shutdown cuts off these sources before
 * it stops the module.
 */
#include "platform/vcl/accessibility/AccessibilityBridge.h"

#include "platform/rtl/Clock.h"
#include "platform/vcl/accessibility/AccessibilityBusProbe.h"
#include "platform/vcl/accessibility/AccessibleEvents.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/vcl/accessibility/FormElements.h"
#include "platform/vcl/accessibility/RefreshCadence.h"
#include "platform/win/HostKeyWatch.h"
#include "platform/win/LoopSources.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinUser.h"

#include <dlfcn.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <filesystem>
#include <thread>

namespace olva::a11y {

namespace {

constexpr const char* ModuleName = "olva-atk.so";
// How long each question to the session bus may take: a bus that does not answer is no screen reader's.
constexpr int ProbeTimeoutMs = 2000;
// How often the changes are looked for while the window's thread never sleeps.
constexpr std::uint64_t BusyRefreshMs = 200;

// The hook procedure is a static function and gets no object, so it finds the bridge here. Set
// only when an export has succeeded, and cleared only by the bridge that set it.
TAccessibilityBridge::TImpl* HookedBridge = nullptr;

} // namespace

// Forwards everything to the module, and tells the watcher of changes of the elements that go first.
class TAccessibilityBridge::TImpl : public win::ILoopSource, public IAccessibleExport {
public:
    explicit TImpl(std::string AModuleFolder) : FModuleFolder(std::move(AModuleFolder)) {
        FAnswered = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        FStop = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
        // Without both descriptors there is neither a probe nor a loop source, and Exported()
        // stays false.
        if (FAnswered < 0 || FStop < 0) return;
        win::AddLoopSource(this);
        FProbe = std::thread([this] {
            // The answer is stored before the signal, so a loop woken by FAnswered reads a
            // finished one.
            FWanted = AwaitAccessibility(FStop, ProbeTimeoutMs);
            Signal(FAnswered);
        });
    }

    ~TImpl() override {
        // The probe may be in a wait without a time limit and uses members of this object, so it
        // is woken and joined before anything is torn down. After TakeAnswer it is no longer
        // joinable.
        if (FProbe.joinable()) {
            Signal(FStop);
            FProbe.join();
        }
        win::RemoveLoopSource(this);
        if (FModule) {
            // Hook and key watch go first, then the elements' way in, and only then is the module
            // stopped: nothing may call the forwarder once FModule has ended.
            if (HookedBridge == this) {
                UnhookWindowsHookEx(FHook);
                win::WatchHostKeys({});
                HookedBridge = nullptr;
            }
            SetElementExport(nullptr);
            FModule->Stop();
            FEvents.reset();
            ::dlclose(FLibrary);
        }
        // Closed last: the probe, which polls one and writes the other, has been joined by now.
        for (int descriptor : {FAnswered, FStop})
            if (descriptor >= 0) ::close(descriptor);
    }

    bool Exported() const { return FModule != nullptr; }

    // ---- ILoopSource
    void PrepareWait(std::vector<pollfd>& ADescriptors, int& ATimeoutMs, bool AAboutToSleep) override {
        // Must be the first descriptor added here, and under the same condition that Dispatch
        // tests, because Dispatch finds it by position.
        if (FAnswered >= 0 && !FAnswerTaken) ADescriptors.push_back(pollfd{FAnswered, POLLIN, 0});
        // Dispatch may itself load the module through TakeAnswer. This records whether the module
        // took part in this round's wait, so a module just loaded is not handed results it never
        // asked for.
        FModulePrepared = FModule != nullptr;
        if (!FModule) return;
        if (const std::uint64_t now = NowMs(); FEvents && FCadence.Due(now, AAboutToSleep)) {
            FEvents->Refresh(now);
            // A change a throttle held back is told when its time comes, however quiet the program is.
            if (const std::uint64_t due = FEvents->NextDueMs(); due != 0) {
                // With now 1200 and due 1500 the wait is 300: a timeout of -1 (no limit) or 500
                // becomes 300, one of 100 stays. A time already past gives 0, so the loop does not
                // sleep, and the cap keeps the difference within an int.
                const int wait = due > now ? int(std::min<std::uint64_t>(due - now, 60000)) : 0;
                if (ATimeoutMs < 0 || wait < ATimeoutMs) ATimeoutMs = wait;
            }
        }
        FModule->PrepareWait(ADescriptors, ATimeoutMs);
    }

    void Dispatch(const pollfd* ADescriptors, std::size_t ACount) override {
        // The probe's answer, when it was waited for, comes first; the module's descriptors after it.
        std::size_t first = 0;
        const bool prepared = FModulePrepared;
        FModulePrepared = false;
        if (FAnswered >= 0 && !FAnswerTaken) {
            first = 1;
            if (ACount > 0 && (ADescriptors[0].revents & POLLIN)) TakeAnswer();
        }
        // While the probe's answer is outstanding, first is 1 and the module was not prepared, so
        // nothing is passed on; afterwards first is 0 and the module gets the whole array. The
        // count is compared before subtracting because 0 - 1 would wrap around in an unsigned
        // type.
        if (prepared && FModule && ACount >= first) FModule->Dispatch(ADescriptors + first, ACount - first);
    }

    // ---- IAccessibleExport: the module's, with the watcher told first of an element's end
    bool Start(TAccessibleElement* AApplication) override { return FModule->Start(AApplication); }
    void Stop() override { FModule->Stop(); }
    // Left empty because the loop reaches the module through the three-argument PrepareWait above.
    void PrepareWait(std::vector<pollfd>&, int&) override {}
    void ElementGone(TAccessibleElement* AElement) override {
        if (FEvents) FEvents->Forget(AElement);
        FModule->ElementGone(AElement);
    }
    void FocusMoved(TAccessibleElement* AElement) override { FModule->FocusMoved(AElement); }
    void StateChanged(TAccessibleElement* AElement, TStates AState, bool AOn) override {
        FModule->StateChanged(AElement, AState, AOn);
    }
    void NameChanged(TAccessibleElement* AElement) override { FModule->NameChanged(AElement); }
    void DescriptionChanged(TAccessibleElement* AElement) override { FModule->DescriptionChanged(AElement); }
    void ValueChanged(TAccessibleElement* AElement) override { FModule->ValueChanged(AElement); }
    void SelectionChanged(TAccessibleElement* AElement) override { FModule->SelectionChanged(AElement); }
    void TextChanged(TAccessibleElement* AElement, int AStart, const std::string& ARemoved,
                     const std::string& AInserted) override {
        FModule->TextChanged(AElement, AStart, ARemoved, AInserted);
    }
    void CaretMoved(TAccessibleElement* AElement, int AOffset) override {
        FModule->CaretMoved(AElement, AOffset);
    }
    void ChildAdded(TAccessibleElement* AParent, int AIndex, TAccessibleElement* AChild) override {
        FModule->ChildAdded(AParent, AIndex, AChild);
    }
    void ChildRemoved(TAccessibleElement* AParent, int AIndex, TAccessibleElement* AChild) override {
        FModule->ChildRemoved(AParent, AIndex, AChild);
    }
    void WindowShown(TAccessibleElement* AWindow) override { FModule->WindowShown(AWindow); }
    void WindowHidden(TAccessibleElement* AWindow) override { FModule->WindowHidden(AWindow); }
    void WindowActivated(TAccessibleElement* AWindow, bool AActive) override {
        FModule->WindowActivated(AWindow, AActive);
    }
    bool KeyStroke(const TKeyStroke& AKey) override { return FModule->KeyStroke(AKey); }

    void StructureChanged() {
        if (FEvents) FEvents->StructureChanged();
    }

private:
    static std::uint64_t NowMs() { return std::uint64_t(GetTickCount64()); }
    // Adding 1 to the eventfd's counter makes it readable. Each descriptor is signalled at most
    // once, so the counter cannot fill up and the result of the write can be dropped.
    static void Signal(int ADescriptor) {
        const std::uint64_t one = 1;
        [[maybe_unused]] auto written = ::write(ADescriptor, &one, sizeof one);
    }

    void TakeAnswer() {
        // FAnswered is never read and so stays readable; without this flag it would wake the loop
        // in every round. The join is short, since signalling is the last thing the probe does.
        FAnswerTaken = true;
        if (FProbe.joinable()) FProbe.join();
        if (FWanted) Export();
    }

    // Runs at most once, as the answer is taken once. Every failure leaves FModule null, which
    // keeps Exported() false and the forwarding calls unreachable.
    void Export() {
        const std::string path = (std::filesystem::path(FModuleFolder) / ModuleName).string();
        // Once loaded the module stays for the life of the process: the object types it registers with the
        // desktop's accessibility libraries, and what those libraries keep of them, cannot be taken back.
        FLibrary = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (!FLibrary) {
            std::fprintf(stderr,
                         "OLVA: a screen reader asks for the program, but %s could not be loaded: %s\n",
                         path.c_str(), ::dlerror());
            return;
        }
        auto make = reinterpret_cast<TMakeAccessibleExport>(::dlsym(FLibrary, MakeAccessibleExportSymbol));
        FModule = make ? make() : nullptr;
        if (!FModule) {
            ::dlclose(FLibrary);
            return;
        }
        FEvents = std::make_unique<TAccessibleEvents>(*this);
        // In place before Start, so that whatever an element reports while the module starts
        // already has a receiver.
        SetElementExport(this);
        if (!FModule->Start(ApplicationElement())) {
            std::fprintf(stderr, "OLVA: the accessibility bus did not take the program\n");
            // Undone in the destructor's order; FModule is cleared after Stop because the
            // forwarding methods use it unchecked.
            SetElementExport(nullptr);
            FModule->Stop();
            FEvents.reset();
            FModule = nullptr;
            ::dlclose(FLibrary);
            return;
        }
        // Set before the hook is installed, so the first message it sees finds the bridge. The
        // hook covers this thread's windows only.
        HookedBridge = this;
        FHook = SetWindowsHookEx(WH_CALLWNDPROC, WatchWindows, nullptr, GetCurrentThreadId());
        // Every key goes to the screen reader before the program: the reader's own commands are its.
        win::WatchHostKeys([this](const win::THostKeyEvent& AKey) {
            return KeyStroke(TKeyStroke{AKey.Pressed, AKey.Symbol, AKey.Code, AKey.State, AKey.Time,
                                        AKey.Text, AKey.Name});
        });
    }

    // Windows made, shown, hidden, destroyed or renamed change what a screen reader's tree holds.
    static LRESULT WatchWindows(int ACode, WPARAM AWParam, LPARAM ALParam) {
        // By the rules of Windows hooks a negative code is passed on without being looked at.
        if (ACode >= 0 && HookedBridge) {
            const auto* message = reinterpret_cast<const CWPSTRUCT*>(ALParam);
            switch (message->message) {
            case WM_CREATE:
            case WM_DESTROY:
            case WM_SHOWWINDOW:
            case WM_SETTEXT:
            case WM_WINDOWPOSCHANGED:
                HookedBridge->StructureChanged();
                break;
            default:
                break;
            }
        }
        return CallNextHookEx(nullptr, ACode, AWParam, ALParam);
    }

    std::string FModuleFolder;
    int FAnswered = -1, FStop = -1;
    bool FAnswerTaken = false;
    // Written by the probe's thread and read by the window's, hence atomic.
    std::atomic<bool> FWanted{false};
    std::thread FProbe;
    void* FLibrary = nullptr;
    // Once Export has returned, non-null also means that FLibrary is open and FEvents exists.
    IAccessibleExport* FModule = nullptr;
    std::unique_ptr<TAccessibleEvents> FEvents;
    TRefreshCadence FCadence{BusyRefreshMs};
    bool FModulePrepared = false;
    HHOOK FHook = nullptr;
};

TAccessibilityBridge::TAccessibilityBridge(std::string AModuleFolder)
    : FImpl(std::make_unique<TImpl>(std::move(AModuleFolder))) {}

TAccessibilityBridge::~TAccessibilityBridge() {
    // Reset by hand, since a member would otherwise outlive this body: the module has to be
    // stopped before the control elements it was told of are forgotten.
    FImpl.reset();
    ForgetControlElements();
}

bool TAccessibilityBridge::Exported() const {
    return FImpl->Exported();
}

} // namespace olva::a11y
