#include "tests/support/CaptureFeed.h"

#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <stdexcept>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Small enough that a change of input reaches the device soon, large enough not to wake the feeder for
// every few frames.
constexpr int PipeBytes = 16384;
constexpr std::size_t ChunkValues = 1024; // a whole number of frames for one or two channels
} // namespace

TCaptureFeed::TSource TCaptureFeed::Repeating(std::vector<float> Samples) {
    return [samples = std::move(Samples), at = std::size_t(0)](float* Values, std::size_t Count) mutable {
        for (std::size_t i = 0; i < Count; ++i) {
            if (at == samples.size()) at = 0;
            Values[i] = samples.empty() ? 0.0f : samples[at++];
        }
    };
}

TCaptureFeed::TSource TCaptureFeed::Once(std::vector<float> Samples) {
    return [samples = std::move(Samples), at = std::size_t(0)](float* Values, std::size_t Count) mutable {
        for (std::size_t i = 0; i < Count; ++i)
            Values[i] = at < samples.size() ? samples[at++] : 0.0f;
    };
}

TCaptureFeed::TCaptureFeed(std::string Path, TSource Source)
    : FPath(std::move(Path)), FSource(std::move(Source)) {
    ::unlink(FPath.c_str());
    if (::mkfifo(FPath.c_str(), 0600) != 0) throw std::runtime_error("cannot make the pipe " + FPath);
    FThread = std::thread([this] { Run(); });
}

TCaptureFeed::~TCaptureFeed() {
    FStop = true;
    // A feeder waiting for a reader to open the pipe is let through by this one.
    const int reader = ::open(FPath.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    FThread.join();
    if (reader >= 0) ::close(reader);
    ::unlink(FPath.c_str());
}

void TCaptureFeed::Play(TSource Source) {
    std::lock_guard lock(FLock);
    FSource = std::move(Source);
}

void TCaptureFeed::NextChunk(std::vector<float>& Chunk) {
    std::lock_guard lock(FLock);
    Chunk.resize(ChunkValues);
    FSource(Chunk.data(), Chunk.size());
}

void TCaptureFeed::Run() {
    // A write to a pipe whose reader has gone raises SIGPIPE on the writing thread: held back here, the
    // write fails with EPIPE instead, and the pending signal is taken away.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    std::vector<float> chunk;
    while (!FStop) {
        const int fd = ::open(FPath.c_str(), O_WRONLY | O_CLOEXEC); // waits for the device to open it
        if (fd < 0) {
            if (errno == EINTR) continue;
            return;
        }
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) | O_NONBLOCK);
        ::fcntl(fd, F_SETPIPE_SZ, PipeBytes);
        bool connected = true;
        while (connected && !FStop) {
            NextChunk(chunk);
            const char* at = reinterpret_cast<const char*>(chunk.data());
            std::size_t left = chunk.size() * sizeof(float);
            while (left > 0 && !FStop) {
                const ssize_t written = ::write(fd, at, left);
                if (written > 0) {
                    at += written;
                    left -= std::size_t(written);
                    FBytesFed += std::uint64_t(written);
                } else if (written < 0 && (errno == EAGAIN || errno == EINTR)) {
                    pollfd ready{fd, POLLOUT, 0};
                    ::poll(&ready, 1, 50); // wakes at once when the device reads or closes
                } else {
                    // The device closed its end: the next open gets a new connection.
                    const timespec now{0, 0};
                    ::sigtimedwait(&pipeSignal, nullptr, &now);
                    connected = false;
                    break;
                }
            }
        }
        ::close(fd);
    }
}
