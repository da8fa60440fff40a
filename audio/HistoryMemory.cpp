#include "audio/HistoryMemory.h"

#include "audio/MemoryRoom.h"

#include <algorithm>

TMachineMemory TMachineMemory::Now() {
    return TMemoryRoom().Now();
}

std::int64_t HistoryMemoryAllowed(std::int64_t limit, std::int64_t held, std::int64_t documentBytes,
                                  const TMachineMemory& machine) {
    const std::int64_t eighth = machine.Total / 8;
    std::int64_t allowed = limit;
    // An edit's old version kept in memory makes the next edit take fresh memory for its new one: room for
    // that stays within the eighth, so the history gives way before the document's next version needs it.
    if (machine.Total > 0) allowed = std::min(allowed, eighth - documentBytes);
    // A machine short of memory (other programs took it) keeps a reserve of an eighth of its memory.
    if (machine.Total > 0 && machine.Available >= 0)
        allowed = std::min(allowed, held + machine.Available - eighth);
    return allowed;
}
