// The memory that the samples of blocks are kept in: a few in-memory files of the process (TBlockFile's
// in-memory kind), filled and read by the system's own copies and never mapped into the process.
//
// Why not the process's own pages: on a virtual machine whose host shadows the guest's page tables, the
// first write of the process to each fresh 4 KB page traps to the host, and a fresh 2 MB page is cleared
// at the host's pace once the host has taken the memory back (free runs the guest reports); those clears
// do not even run side by side. Measured on the build machine, 1.27 GB filled: 4.9 s of processor time
// as 4 KB pages, 3.4 s as 2 MB pages (2.3 s on one thread and on eight alike), 0.35 s copied into an
// in-memory file (0.6 s of wall time for 2.5 GB on eight threads, each writing a file of its own).
#pragma once

#include <cstdint>
#include <memory>

class TBlockFile;

// Where a block's samples are in the sample memory; an empty File when they are not there.
struct TSampleMemoryExtent {
    std::shared_ptr<TBlockFile> File;
    std::int64_t Offset = 0;
    explicit operator bool() const { return File != nullptr; }
};

namespace sample_memory {

// Copies `bytes` from `data` into the sample memory. An empty extent when the system makes no in-memory
// files or has not the memory for these (the caller keeps the samples in its own memory then).
TSampleMemoryExtent Put(const void* data, std::int64_t bytes);
// Copies `bytes` from `offset` bytes into the extent to `data`.
void Read(const TSampleMemoryExtent& extent, std::int64_t offset, void* data, std::int64_t bytes);
// Lets go of an extent of `bytes`. Its memory is kept for the samples stored next, while what is kept
// stays within what TSampleBuffer::RoomToKeep allows (a kept page takes a copy, a page given back and
// taken again costs the system far more); past that, what the files keep goes back to the system.
void Release(const TSampleMemoryExtent& extent, std::int64_t bytes);
// Gives the system back all the memory kept for reuse (TSampleBuffer::GiveBackKept calls it when a
// document closes).
void GiveBackKept();
// The bytes held in the sample memory by the whole process now (what is kept for reuse apart).
std::int64_t BytesInUse();

} // namespace sample_memory
