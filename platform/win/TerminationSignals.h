// Termination signals (SIGTERM, SIGINT) as a quit of the user-interface thread's message loops, so that
// every loop, modal ones included, ends as it does on WM_QUIT and the program can close in order.
#pragma once

namespace olva::win {

// While it lives, SIGTERM and SIGINT (unless the program was started with SIGINT ignored, as a shell does
// for background jobs) post WM_QUIT with the code 128 + the signal's number to the user-interface
// thread, once. After the first signal both have their default action again, so a second one of either
// kind ends the process at once. With a deadline, the process ends with 128 + the signal when it is still
// running that long after the first signal, whatever it is doing. The old dispositions come back when it
// goes.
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

} // namespace olva::win
