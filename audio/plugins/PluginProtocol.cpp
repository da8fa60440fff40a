/*
 * Carries framed messages over a stream socket and packs the run request that travels in one of
 * them. A frame is two 32-bit numbers, the kind and the payload's length, followed by the payload.
 * Sending and receiving both loop, because a stream may pass on any part of a frame at a time.
 */
#include "audio/plugins/PluginProtocol.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace plugins {

namespace {
// Larger than any scan result (a bundle of a few hundred plugins): a longer frame is a broken helper.
constexpr std::uint32_t MaxPayload = 32 * 1024 * 1024;

using TClock = std::chrono::steady_clock;

// Reads exactly size bytes before the deadline.
TReceiveResult ReadAll(int fd, char* into, std::size_t size, std::optional<TClock::time_point> deadline) {
    // A size of 0 returns Message at once, so a frame with an empty payload is complete after its
    // head.
    while (size > 0) {
        int wait = -1;
        if (deadline) {
            // Worked out anew on each turn, so bytes that trickle in cannot stretch the limit.
            const auto left =
                std::chrono::duration_cast<std::chrono::milliseconds>(*deadline - TClock::now()).count();
            if (left <= 0) return TReceiveResult::TimedOut;
            wait = int(std::min<long long>(left, 1 << 30));
        }
        pollfd p{fd, POLLIN, 0};
        const int ready = ::poll(&p, 1, wait);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) return TReceiveResult::Closed;
        if (ready == 0) return TReceiveResult::TimedOut;
        const ssize_t got = ::read(fd, into, size);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        // A read of 0 is the end of the stream; in the middle of a frame it gives Closed as well.
        if (got <= 0) return TReceiveResult::Closed;
        into += got;
        size -= std::size_t(got);
    }
    return TReceiveResult::Message;
}
} // namespace

std::string EncodeRunRequest(const TRunRequest& request) {
    TWireWriter w;
    w.Description(request.Plugin);
    w.U32(std::uint32_t(request.Settings.size()));
    for (const TPluginSetting& s : request.Settings) {
        w.Text(s.Symbol);
        w.F32(s.Value);
    }
    w.U32(request.SampleRate);
    w.U32(request.Channels);
    w.I64(request.Frames);
    return w.Bytes();
}

TRunRequest DecodeRunRequest(const std::string& payload) {
    TWireReader r(payload);
    TRunRequest request;
    request.Plugin = r.Description();
    // A setting takes at least 8 bytes: 4 for an empty symbol and 4 for its value.
    request.Settings.resize(r.Count(2 * 4));
    for (TPluginSetting& s : request.Settings) {
        s.Symbol = r.Text();
        s.Value = r.F32();
    }
    request.SampleRate = r.U32();
    request.Channels = r.U32();
    request.Frames = r.I64();
    return request;
}

bool SendMessage(int fd, TMessageKind kind, const std::string& payload) {
    std::string frame(8, '\0');
    const std::uint32_t head[2] = {std::uint32_t(kind), std::uint32_t(payload.size())};
    std::memcpy(frame.data(), head, sizeof head);
    frame += payload;
    const char* from = frame.data();
    std::size_t left = frame.size();
    while (left > 0) {
        // MSG_NOSIGNAL turns a vanished reader into an error return; the SIGPIPE sent otherwise
        // would by default end the program.
        const ssize_t sent = ::send(fd, from, left, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        from += sent;
        left -= std::size_t(sent);
    }
    return true;
}

TReceiveResult ReceiveMessage(int fd, int timeoutMs, TMessage& message) {
    std::optional<TClock::time_point> deadline;
    if (timeoutMs >= 0) deadline = TClock::now() + std::chrono::milliseconds(timeoutMs);
    std::uint32_t head[2];
    TReceiveResult result = ReadAll(fd, reinterpret_cast<char*>(head), sizeof head, deadline);
    if (result != TReceiveResult::Message) return result;
    // Checked before the payload is allocated, as a broken head could ask for nearly 4 GB.
    if (head[1] > MaxPayload) return TReceiveResult::Closed;
    message.Kind = TMessageKind(head[0]);
    message.Payload.assign(head[1], '\0');
    // The same deadline covers both reads: of 10000 ms, a head that took 4000 leaves 6000 for the
    // payload.
    return ReadAll(fd, message.Payload.data(), head[1], deadline);
}

} // namespace plugins
