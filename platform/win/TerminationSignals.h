// Termination signals (SIGTERM, SIGINT, SIGHUP, and SIGUSR1/SIGUSR2, which would end the program as
// suddenly) as a quit of the user-interface thread's message loops,
// so that every loop, modal ones included, ends as it does on WM_QUIT and the program can close in order.
// SIGQUIT keeps its default action (a core dump on request). SIGXFSZ, which would end the program as a
// write passes the process's file size limit, is ignored so that the write fails as on a full disk.
#pragma once

namespace olva::win {

// While it lives, SIGTERM, SIGINT, SIGHUP, SIGUSR1 and SIGUSR2 (all but the first unless the program was
// started with them ignored, as a shell does for background jobs and nohup for SIGHUP) post WM_QUIT with the
// code 128 + the signal's number to the user-interface thread, once. After the first signal a SIGHUP changes
// nothing (a closed terminal or a logout sends more than one for the same end), and a second signal of
// another kind ends the process by that signal at once, or, while a write is in progress
// (TWriteInProgress: a settings file, the close in order, unsaved changes being kept), with 128 + that
// signal as soon as the write has landed: a write that has begun is never cut. With a deadline, the
// process ends with 128 + the signal when it is still running that long after the first signal, whatever
// it is doing, except that a file write in progress then (TWriteInProgress) is finished first, and that a
// program whose user-interface thread has taken the quit (it looks at its messages, so it is ending in
// order) is given until it has written what its close keeps (TerminationWritesDone). The old
// dispositions come back when it goes.
class TTerminationSignals {
public:
    explicit TTerminationSignals(int DeadlineMs = 0);
    ~TTerminationSignals();
    TTerminationSignals(const TTerminationSignals&) = delete;
    TTerminationSignals& operator=(const TTerminationSignals&) = delete;
};

// The signal that asked the program to end while a TTerminationSignals lives, or 0.
int TerminationSignal();

// Called by message retrieval: posts the quit of a signal that arrived since the last call.
void DeliverTerminationSignal();

// The close in order that followed the quit has written the settings it keeps: a deadline that passed
// meanwhile ends the process now; otherwise the deadline is off, and the program ends as it does.
void TerminationWritesDone();

} // namespace olva::win
