// The pace of a long operation's progress events: one when the percentage grows, and one at least every
// QuietMs while the work goes on even when it does not. The caller's progress window then shows that the
// work moves, and a Cancel pressed there is heard, also while a stretch of the work takes long.
#pragma once

#include "audio/AudioDocument.h"
#include "platform/rtl/Clock.h"

#include <cstdint>

class TProgressPace {
public:
    static constexpr std::uint64_t QuietMs = 50;

    // Keeps a reference to the caller's function, which must outlive the pace: no temporaries.
    explicit TProgressPace(const TProgressFunc& AProgress) : FProgress(AProgress) {}
    explicit TProgressPace(TProgressFunc&&) = delete;
    // Reports APercent (never less than reported before) when it grew or when QuietMs have passed.
    void Report(int APercent) {
        if (!FProgress) return;
        const std::uint64_t now = CurrentClock().TickCount64();
        if (APercent <= FLast && now - FAt < QuietMs) return;
        if (APercent > FLast) FLast = APercent;
        FAt = now;
        FProgress(FLast);
    }

private:
    const TProgressFunc& FProgress;
    int FLast = -1;
    std::uint64_t FAt = 0;
};
