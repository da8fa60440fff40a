/*
 * Runs one plugin over float samples in memory shared with a helper process. The constructor
 * creates and maps that memory, and the samples must be in it before Execute, which starts the
 * helper, sends the request and follows its messages until Done or a failure. The output replaces
 * the input in the same memory, so after a failure the samples may be partly changed.
 */
#include "audio/plugins/PluginRun.h"

#include "audio/plugins/PluginHelperProcess.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <sys/mman.h>
#include <unistd.h>

namespace plugins {

TPluginRun::TPluginRun(std::string helperPath, TPluginDescription plugin,
                       std::vector<TPluginSetting> settings, int sampleRate, int channels,
                       std::int64_t frames)
    : FHelperPath(std::move(helperPath)), FPlugin(std::move(plugin)), FSettings(std::move(settings)),
      FSampleRate(sampleRate), FChannels(channels), FFrames(frames) {
    // Must precede the size below, where a negative number would turn into a huge unsigned one.
    if (channels <= 0 || frames <= 0 || sampleRate <= 0)
        throw EPluginError("There is no sound to run the plugin over.");
    if (!FPlugin.Problem.empty()) Fail(FPlugin.Problem);
    // Two channels of 48000 frames take 2 * 48000 * 4 = 384000 bytes.
    FBytes = std::size_t(channels) * std::size_t(frames) * sizeof(float);
    FMemory = ::memfd_create("olva-plugin-samples", MFD_CLOEXEC);
    if (FMemory < 0 || ::ftruncate(FMemory, off_t(FBytes)) != 0) {
        // The reason is put into words before close, which may change errno. The destructor does
        // not run when a constructor throws, so each failure here closes the descriptor itself.
        const std::string why = std::strerror(errno);
        if (FMemory >= 0) ::close(FMemory);
        throw EPluginError("There is no memory for the plugin's samples: " + why);
    }
    // Mapped with its pages at once: page by page, the faults of an hour's samples cost seconds.
    void* mapped = ::mmap(nullptr, FBytes, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_POPULATE, FMemory, 0);
    if (mapped == MAP_FAILED) {
        const std::string why = std::strerror(errno);
        ::close(FMemory);
        throw EPluginError("There is no memory for the plugin's samples: " + why);
    }
    FSamples = static_cast<float*>(mapped);
}

TPluginRun::~TPluginRun() {
    ::munmap(FSamples, FBytes);
    ::close(FMemory);
}

// Always throws, so code after a call to it is not reached; the switch in Execute relies on this
// in place of a break.
void TPluginRun::Fail(const std::string& why) const {
    throw EPluginError("The plugin \"" + FPlugin.Name + "\" did not finish: " + why);
}

std::int64_t TPluginRun::Execute(const std::function<void(std::int64_t)>& progress) {
    // What goes in is a number: the plugin is not asked to make sense of anything else.
    for (std::size_t i = 0, n = FBytes / sizeof(float); i < n; ++i)
        if (!std::isfinite(FSamples[i])) FSamples[i] = 0.0f;
    // Local to this call: when anything below raises, the caller's progress included, its
    // destructor kills the helper.
    THelperProcess helper(FHelperPath, "run", FMemory);
    TRunRequest request{FPlugin, FSettings, std::uint32_t(FSampleRate), std::uint32_t(FChannels), FFrames};
    // The result is not looked at: if the helper has gone, Receive reports Closed and its end is
    // put into words there.
    helper.Send(TMessageKind::Run, EncodeRunRequest(request));
    // The run has begun: a caller that cancels can do so at once, whatever the plugin does.
    if (progress) progress(0);
    TMessage message;
    for (;;) {
        // The limit starts anew with each message, so it bounds the helper's silence and not the
        // length of the run.
        switch (helper.Receive(FWatchdogMs, message)) {
        case TReceiveResult::TimedOut:
            Fail("it stopped answering for " + SecondsInWords(FWatchdogMs) + " and was stopped.");
        case TReceiveResult::Closed: {
            const std::string end = helper.EndInWords();
            Fail(end.empty() ? "it ended without a result." : end + ".");
        }
        case TReceiveResult::Message:
            break;
        }
        if (message.Kind == TMessageKind::Progress) {
            if (message.Payload.size() != sizeof(std::int64_t)) Fail("it answered out of turn.");
            if (progress) progress(TWireReader(message.Payload).I64());
            continue;
        }
        if (message.Kind == TMessageKind::Failed) Fail(message.Payload);
        if (message.Kind != TMessageKind::Done || message.Payload.size() != sizeof(std::int64_t))
            Fail("it answered out of turn.");
        break;
    }
    TWireReader reader(message.Payload);
    const std::int64_t latency = reader.I64();
    // Done only after the Done message, when the output is complete. A single infinite or
    // undefined value fails the whole run, whereas such values in the input were set to 0.
    for (std::size_t i = 0, n = FBytes / sizeof(float); i < n; ++i)
        if (!std::isfinite(FSamples[i])) Fail("it gave out values that are not numbers.");
    // Reports the full length, whatever count the helper's last progress message gave.
    if (progress) progress(FFrames);
    return latency;
}

} // namespace plugins
