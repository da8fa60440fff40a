// How much sample memory the process may hold while the undo history's samples stay in memory, from what
// the machine has: past it the history's oldest samples move to the temporary folder.
//
// The samples of everything edited in memory, the history's with them, may take an eighth of the machine's
// memory, less room for the version that the next change over the whole document makes (as large as the
// document), and only while the system still has an eighth of its memory available (MemAvailable: what
// other programs take counts). So a short document on a machine with memory to spare never writes its
// history to the disk, and a long one keeps only what fits beside it and its next version.
#pragma once

#include <cstdint>

// What the machine has for the program, as the system says it (MemoryRoom.h: the machine's figures, or
// its control group's where those are smaller).
struct TMachineMemory {
    std::int64_t Total = 0;      // the memory the program may use (MemTotal, or its group's limit)
    std::int64_t Available = -1; // what it can still take (MemAvailable, ...); -1 when nothing says
    // The figures now.
    static TMachineMemory Now();
};

// The most sample memory the process may hold with the history's samples in memory. `held` is what it
// holds now (TSampleBuffer::InUseBytes, less what is on its way to the disk), `documentBytes` the samples
// of the document being edited, `limit` the most that all samples may take whatever the machine has (the
// in-memory limit of the editor).
std::int64_t HistoryMemoryAllowed(std::int64_t limit, std::int64_t held, std::int64_t documentBytes,
                                  const TMachineMemory& machine);
