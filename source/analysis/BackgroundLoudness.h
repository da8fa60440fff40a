// A loudness measuring (audio/SequenceLoudness.h) on a thread of its own, over a copy of the sound that
// shares the document's blocks, so that the window that started it goes on answering: it polls Percent
// and Done, and once Done takes the figures. Stop, and the destructor, end the measuring and wait for the
// thread; the document is only read, so stopping leaves it as it was.
#pragma once

#include "audio/SampleSequence.h"
#include "audio/SequenceLoudness.h"

#include <cstdint>
#include <memory>
#include <string>
#include <thread>

class TBackgroundLoudness {
public:
    TBackgroundLoudness(TSampleSequence Samples, std::int64_t Start, std::int64_t Frames, int SampleRate,
                        effects::TLoudnessScope Scope, bool EachChannel);
    ~TBackgroundLoudness();
    TBackgroundLoudness(const TBackgroundLoudness&) = delete;
    TBackgroundLoudness& operator=(const TBackgroundLoudness&) = delete;

    // The share measured so far, 0..100.
    int Percent() const;
    // The measuring has ended, measured or failed.
    bool Done() const;
    // Once Done: the figures, and what went wrong (empty when it was measured).
    const TSequenceLoudness& Result() const;
    const std::string& Error() const;
    void Stop();

private:
    struct TShared; // what the thread hands over
    std::shared_ptr<TShared> FShared;
    std::thread FWorker;
};
