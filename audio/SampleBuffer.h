// An uninitialised float buffer for block samples; large ones are mapped with their pages present and
// reused once released (see SampleBuffer.cpp for how much is kept).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

class TSampleBuffer {
public:
    TSampleBuffer() = default;
    explicit TSampleBuffer(std::size_t count);

    float* Data() { return FData.get(); }
    const float* Data() const { return FData.get(); }
    std::size_t Size() const { return FSize; }
    bool Empty() const { return FSize == 0; }
    // The bytes from Data() on that are whole pages of the buffer's own, starting on a page boundary,
    // for writes that go from memory straight to a disk (see TBlockFile::Put); 0 for a small buffer.
    std::size_t WholePages() const;

    // Gives the system back the memory of released buffers kept for reuse, and what the sample memory
    // keeps (when a document closes).
    static void GiveBackKept();
    // How many more bytes of released sample memory may be kept for reuse now (see SampleBuffer.cpp).
    static std::int64_t RoomToKeep();
    // The bytes of samples the whole process holds in memory now: the large buffers alive (those kept for
    // reuse apart) and what blocks keep in the sample memory (SampleMemory.h).
    static std::int64_t InUseBytes();
    // A quarter of the machine's memory: what the editor keeps samples in memory up to, and the most
    // that live and kept buffers together hold before released ones go back to the system.
    static std::int64_t QuarterOfMemory();
    // What the system says it can still give (MemAvailable); -1 when it says nothing.
    static std::int64_t SystemAvailableBytes();

private:
    struct TFree {
        std::size_t Count;
        void operator()(float* p) const;
    };
    std::unique_ptr<float, TFree> FData{nullptr, TFree{0}};
    std::size_t FSize = 0;
};
