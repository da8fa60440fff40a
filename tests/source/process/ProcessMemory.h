// The memory a running program holds, as the system counts it: its in-memory sample files (which the
// system counts as shared memory, not in the program's resident size) and its own resident pages.
#pragma once

#include <cstdint>
#include <sys/types.h>

// The bytes of memory that `Program`'s in-memory sample files take (what their pages hold, not their
// size): the samples it holds in memory, the history's among them, and what it keeps of them for reuse.
std::int64_t InMemorySampleBytes(pid_t Program);

// What `Program` holds in memory: its anonymous resident pages and its in-memory sample files; 0 once it
// has ended.
std::int64_t HeldMemoryBytes(pid_t Program);
