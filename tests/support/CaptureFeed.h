// The capture input of SDL's disk driver fed through a named pipe, as fast as the device reads it: a
// test's input that lasts as long as the test waits, however slowly the machine lets it look. A file
// read by the driver runs out after its length (at the driver's pace, not the test's) and the driver
// captures silence from then on; the pipe goes on with what the test chose.
//
// The stream runs on from one open of the device to the next; what the pipe held when a device closed
// is lost. A test that needs each open to start at the beginning of its input uses a file.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class TCaptureFeed {
public:
    // Fills `Count` values (interleaved frames) with what comes next; called on the feeding thread.
    using TSource = std::function<void(float* Values, std::size_t Count)>;
    // `Samples` over and over, or once and then silence.
    static TSource Repeating(std::vector<float> Samples);
    static TSource Once(std::vector<float> Samples);

    // Makes the pipe at `Path` (the driver's SDL_DISKAUDIOFILEIN) and feeds it from `Source`.
    TCaptureFeed(std::string Path, TSource Source);
    // Ends the feeding: a device still reading sees the end of its input and captures silence.
    ~TCaptureFeed();
    TCaptureFeed(const TCaptureFeed&) = delete;
    TCaptureFeed& operator=(const TCaptureFeed&) = delete;

    // What follows what was fed so far. The pipe still holds a few milliseconds of what came before.
    void Play(TSource Source);

    const std::string& Path() const { return FPath; }
    // How many values the device has taken from the pipe so far (and the pipe still holds).
    std::uint64_t ValuesFed() const { return FBytesFed / sizeof(float); }

private:
    void Run();
    void NextChunk(std::vector<float>& Chunk);

    const std::string FPath;
    std::mutex FLock; // guards FSource
    TSource FSource;
    std::atomic<bool> FStop{false};
    std::atomic<std::uint64_t> FBytesFed{0};
    std::thread FThread;
};
