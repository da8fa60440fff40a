// The heap a program's start-up fills, made ready while the program starts. The heap grows at once by
// what the first windows need and a thread of its own faults those pages in, as huge pages where the
// system gives them, while the program goes on; otherwise the first touch of every page is a fault taken
// by the thread that builds and paints the window, a few microseconds each on a virtual machine.
#pragma once

#include <cstddef>
#include <thread>

class TWarmHeap {
public:
    // To be made first, before the program starts other threads.
    explicit TWarmHeap(std::size_t Bytes);
    ~TWarmHeap(); // waits for the thread
    TWarmHeap(const TWarmHeap&) = delete;
    TWarmHeap& operator=(const TWarmHeap&) = delete;

    // What the heap grew by to be warmed: 0 where the allocator is not the C library's own heap.
    std::size_t Warming() const { return FBytes; }

private:
    std::thread FThread;
    std::size_t FBytes = 0;
};
