// The plugin helper's protocol: framed messages on a socket between the program and the helper process
// (a kind, a length, a payload of TWireWriter records). Samples never pass here: they lie in memory both
// processes map.
#pragma once

#include "audio/plugins/PluginWire.h"

#include <cstdint>
#include <optional>
#include <string>

namespace plugins {

enum class TMessageKind : std::uint32_t {
    Scan = 1,       // program: a format and a path (an LV2 bundle folder or a LADSPA library)
    ScanResult = 2, // helper: a problem in words (empty when none) and the effects found
    Run = 3,        // program: a TRunRequest; the samples' memory is the helper's descriptor given at start
    Progress = 4,   // helper: frames done
    Done = 5,       // helper: the latency taken off, in frames
    Failed = 6,     // helper: what went wrong, in words
    Ready = 7,      // helper: the scan's view of the installed plugins is made; Scan messages may come
};

struct TMessage {
    TMessageKind Kind{};
    std::string Payload;
};

// What to run and over what: channels planar in the shared memory, each Frames long, changed in place.
struct TRunRequest {
    TPluginDescription Plugin;
    std::vector<TPluginSetting> Settings;
    std::uint32_t SampleRate = 0, Channels = 0;
    std::int64_t Frames = 0;
};

std::string EncodeRunRequest(const TRunRequest& request);
TRunRequest DecodeRunRequest(const std::string& payload);

// Writes a whole message; false when the other side has gone.
bool SendMessage(int fd, TMessageKind kind, const std::string& payload);

// The next message, waiting at most timeoutMs for all of it (negative: without limit): Closed when the
// other side has gone or sent a frame no helper sends, TimedOut when it did not answer in time.
enum class TReceiveResult { Message, Closed, TimedOut };
TReceiveResult ReceiveMessage(int fd, int timeoutMs, TMessage& message);

} // namespace plugins
