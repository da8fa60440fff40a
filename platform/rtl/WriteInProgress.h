// Writes that a process end asked for by a signal handler does not cut in half: a file replaced at the
// moment the process ends is either the old one or the whole new one, and no half-written copy stays
// beside it.
#pragma once

// Held by a write that must land whole (WriteFileAtomically holds one from its temporary file to the
// rename). While any lives, ExitWhenWritesEnd waits for the last to end.
class TWriteInProgress {
public:
    TWriteInProgress();
    ~TWriteInProgress(); // ends the process when an exit waits for this write alone
    TWriteInProgress(const TWriteInProgress&) = delete;
    TWriteInProgress& operator=(const TWriteInProgress&) = delete;
};

// Ends the process with `Code` as _exit does: at once when no write is in progress, otherwise as soon
// as the last write in progress has ended (on the thread that ran it). Safe in a signal handler.
void ExitWhenWritesEnd(int Code);

// Whether an exit waits for writes in progress.
bool ExitWaitsForWrites();

// Whether any write is in progress now. Safe in a signal handler.
bool WritesInProgress();
