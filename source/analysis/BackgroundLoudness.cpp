/*
 * Measures loudness on a worker thread started by the constructor, while the owner polls Percent
 * and Done and then reads Result or Error. Both sides meet in TShared; the progress callback
 * carries the percentage out and the stop request in. Done is also set after a caught failure, so
 * Error must be looked at as well.
 */
#include "source/analysis/BackgroundLoudness.h"

#include <atomic>
#include <exception>
#include <utility>

struct TBackgroundLoudness::TShared {
    std::atomic<int> Percent{0};
    std::atomic<bool> Stop{false};
    std::atomic<bool> Done{false}; // set after Result and Error, which are read only once it is
    TSequenceLoudness Result;
    std::string Error;
};

TBackgroundLoudness::TBackgroundLoudness(TSampleSequence Samples, std::int64_t Start, std::int64_t Frames,
                                         int SampleRate, effects::TLoudnessScope Scope, bool EachChannel)
    : FShared(std::make_shared<TShared>()) {
    // The worker holds its own samples object and its own reference to the shared state, so it
    // uses nothing through `this`.
    FWorker = std::thread(
        [shared = FShared, samples = std::move(Samples), Start, Frames, SampleRate, Scope, EachChannel] {
            try {
                shared->Result = MeasureSequenceLoudness(samples, Start, Frames, SampleRate, Scope,
                                                         EachChannel, [&shared](int percent) {
                                                             shared->Percent = percent;
                                                             return !shared->Stop.load();
                                                         });
            } catch (const std::exception& error) {
                shared->Error = error.what();
                // Keeps a failure distinguishable when the exception carries no text.
                if (shared->Error.empty()) shared->Error = "the measuring failed";
            }
            shared->Done = true;
        });
}

TBackgroundLoudness::~TBackgroundLoudness() {
    Stop();
}

void TBackgroundLoudness::Stop() {
    FShared->Stop = true;
    // joinable is false after the first join, so the destructor may follow an explicit Stop.
    if (FWorker.joinable()) FWorker.join();
}

int TBackgroundLoudness::Percent() const {
    return FShared->Percent;
}

bool TBackgroundLoudness::Done() const {
    return FShared->Done;
}

const TSequenceLoudness& TBackgroundLoudness::Result() const {
    return FShared->Result;
}

const std::string& TBackgroundLoudness::Error() const {
    return FShared->Error;
}
