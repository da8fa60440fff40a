#include "audio/devices/CaptureHub.h"

#include "audio/devices/CaptureConversion.h"
#include "audio/devices/DeviceMessageWindow.h"
#include "audio/devices/SdlAudioDevice.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <map>
#include <mutex>
#include <vector>

namespace capture_hub_detail {
constexpr UINT CaptureWatchTimer = 1;
constexpr UINT CaptureWatchMs = 100;
} // namespace capture_hub_detail

struct TCaptureHub::TListener::TState {
    std::string DeviceName;
    TSink Sink;
    TLostHandler Lost;
    // Touched by the audio thread while the listener is on its device's list, and by the listener's
    // owner once it has left it (Finish).
    std::unique_ptr<TCaptureConversion> Conversion;
    std::atomic<bool> Paused{false};
};

namespace capture_hub_detail {

using TListenerState = TCaptureHub::TListener::TState;

// One open capture device with its listeners.
struct TOpenDevice {
    std::string Name;
    TSdlAudioDevice Device;
    std::mutex Lock; // guards Listeners between the audio thread and the user-interface thread
    std::vector<std::shared_ptr<TListenerState>> Listeners;
    std::unique_ptr<TDeviceMessageWindow> Watch;

    void Deliver(const float* samples, int frames) {
        std::lock_guard lock(Lock);
        for (auto& listener : Listeners) {
            if (listener->Paused) continue;
            if (listener->Conversion->Passthrough()) {
                listener->Sink(samples, frames);
                continue;
            }
            const std::vector<float>* converted = nullptr;
            try {
                converted = &listener->Conversion->Convert(samples, frames);
            } catch (const std::exception&) {
                continue; // nothing may leave the audio thread's callback; the converter only fails on memory
            }
            const int outFrames = int(converted->size()) / listener->Conversion->Channels();
            if (outFrames > 0) listener->Sink(converted->data(), outFrames);
        }
    }

    // Takes `listener` off the list; after it the audio thread no longer touches it. False when it was
    // not there (its device was lost).
    bool Leave(const std::shared_ptr<TListenerState>& listener, bool& last) {
        std::lock_guard lock(Lock); // waits for a delivery in progress on the audio thread
        auto it = std::find(Listeners.begin(), Listeners.end(), listener);
        if (it == Listeners.end()) return false;
        Listeners.erase(it);
        last = Listeners.empty();
        return true;
    }
};

std::mutex RegistryLock;
std::map<std::string, std::shared_ptr<TOpenDevice>>& Devices() {
    static std::map<std::string, std::shared_ptr<TOpenDevice>> devices;
    return devices;
}

std::shared_ptr<TOpenDevice> Find(const std::string& name) {
    std::lock_guard lock(RegistryLock);
    auto it = Devices().find(name);
    return it == Devices().end() ? nullptr : it->second;
}

void Remove(const std::string& name) {
    std::shared_ptr<TOpenDevice> device;
    {
        std::lock_guard lock(RegistryLock);
        auto it = Devices().find(name);
        if (it == Devices().end()) return;
        device = it->second;
        Devices().erase(it);
    }
    device->Device.Close();
    if (device->Watch) KillTimer(device->Watch->Handle(), CaptureWatchTimer);
    // The device may be removed from inside its own watch's handler: its window is destroyed later.
    static std::vector<std::shared_ptr<TOpenDevice>> closed;
    closed.clear();
    closed.push_back(device);
}

} // namespace capture_hub_detail

using namespace capture_hub_detail;

std::unique_ptr<TCaptureHub::TListener> TCaptureHub::Listen(const std::string& deviceName, int sampleRate,
                                                            int channels, TSink sink, TLostHandler lost,
                                                            std::string& error) {
    error.clear();
    if (sampleRate <= 0 || channels < 1 || channels > 2 || !sink) {
        error = "Invalid recording format.";
        return nullptr;
    }
    auto state = std::make_shared<TListenerState>();
    state->DeviceName = deviceName;
    state->Sink = std::move(sink);
    state->Lost = std::move(lost);
    try {
        state->Conversion =
            std::make_unique<TCaptureConversion>(DeviceRate, DeviceChannels, sampleRate, channels);
    } catch (const std::exception& e) {
        error = e.what();
        return nullptr;
    }

    std::shared_ptr<TOpenDevice> device = Find(deviceName);
    if (!device) {
        device = std::make_shared<TOpenDevice>();
        device->Name = deviceName;
        TOpenDevice* raw = device.get();
        if (!device->Device.Open(true, deviceName, DeviceRate, DeviceChannels,
                                 TSdlAudioDevice::BufferFramesFor(DeviceRate),
                                 [raw](float* samples, int frames) { raw->Deliver(samples, frames); })) {
            error = device->Device.LastError();
            if (error.empty()) error = "No capture device.";
            return nullptr;
        }
        // The first listener is on the list before the device runs, so that it hears the first block.
        device->Listeners.push_back(state);
        // The watch notices a device that stops by itself.
        device->Watch =
            std::make_unique<TDeviceMessageWindow>([raw, deviceName](UINT message, WPARAM, LPARAM) {
                if (message == WM_TIMER && !raw->Device.IsAlive()) TCaptureHub::DeviceLost(deviceName);
            });
        if (device->Watch->Handle())
            SetTimer(device->Watch->Handle(), CaptureWatchTimer, CaptureWatchMs, nullptr);
        {
            std::lock_guard lock(RegistryLock);
            Devices()[deviceName] = device;
        }
        device->Device.SetPaused(false);
    } else {
        std::lock_guard lock(device->Lock);
        device->Listeners.push_back(state);
    }
    return std::unique_ptr<TListener>(new TListener(state));
}

void TCaptureHub::DeviceLost(const std::string& deviceName) {
    std::shared_ptr<TOpenDevice> device = Find(deviceName);
    if (!device) return;
    std::vector<std::shared_ptr<TListenerState>> listeners;
    {
        std::lock_guard lock(device->Lock);
        listeners = device->Listeners;
    }
    Remove(deviceName);
    for (auto& listener : listeners)
        if (listener->Lost) listener->Lost();
}

TCaptureHub::TListener::~TListener() {
    Leave();
}

void TCaptureHub::TListener::Leave() {
    std::shared_ptr<TOpenDevice> device = Find(FState->DeviceName);
    bool last = false;
    // A device lost (and perhaps opened anew) meanwhile no longer has the listener.
    if (device && device->Leave(FState, last) && last) Remove(FState->DeviceName);
}

void TCaptureHub::TListener::Finish() {
    Leave();
    const std::vector<float>& rest = FState->Conversion->Finish();
    const int frames = int(rest.size()) / FState->Conversion->Channels();
    if (frames > 0) FState->Sink(rest.data(), frames);
}

void TCaptureHub::TListener::SetPaused(bool paused) {
    FState->Paused = paused;
}
