// One run of a plugin over a signal, in the plugin helper: the samples lie in memory both processes map
// (a memory file), filled by the caller, changed in place by the helper and checked before the caller
// takes them. A plugin that crashes, stops answering (the watchdog) or gives out values that are not
// numbers ends the run with EPluginError in words; the caller's samples elsewhere are untouched.
#pragma once

#include "audio/AudioError.h"
#include "audio/plugins/PluginDescription.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plugins {

class EPluginError : public EAudioError {
public:
    using EAudioError::EAudioError;
};

class TPluginRun {
public:
    // How long the helper may go without a sign of life (it gives several a second) before it is taken
    // for hung and stopped.
    static constexpr int DefaultWatchdogMs = 10000;

    TPluginRun(std::string helperPath, TPluginDescription plugin, std::vector<TPluginSetting> settings,
               int sampleRate, int channels, std::int64_t frames);
    ~TPluginRun();
    TPluginRun(const TPluginRun&) = delete;
    TPluginRun& operator=(const TPluginRun&) = delete;

    // Channel c's frames: the source before Execute, the result after it.
    float* Channel(int c) { return FSamples + std::size_t(c) * std::size_t(FFrames); }
    void SetWatchdog(int milliseconds) { FWatchdogMs = milliseconds; }

    // Runs the plugin; progress(frames done) may raise to cancel (the helper is stopped, the exception goes
    // on). Returns the latency taken off, in frames.
    std::int64_t Execute(const std::function<void(std::int64_t)>& progress);

private:
    [[noreturn]] void Fail(const std::string& why) const;
    std::string FHelperPath;
    TPluginDescription FPlugin;
    std::vector<TPluginSetting> FSettings;
    int FSampleRate, FChannels;
    std::int64_t FFrames;
    int FWatchdogMs = DefaultWatchdogMs;
    int FMemory = -1;
    float* FSamples = nullptr;
    std::size_t FBytes = 0;
};

} // namespace plugins
