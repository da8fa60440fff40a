// MP3 files state their frame count (in a LAME or Xing header), and the reader cuts the encoder's padding
// from the frames at that count. A count that lies puts the cut in the middle of the sound: a gap of up to
// a few thousand samples there, and the padding left at the end. So a cut at the end is only taken where
// the sound ends: a packet that carries one is held back until the next one shows whether more sound
// follows, and when a packet without a cut follows, the cuts held back were wrong and are dropped.
#pragma once

#include <cstdint>
#include <deque>
#include <memory>

struct AVPacket;

class TEndCutCheck {
public:
    TEndCutCheck() = default;
    ~TEndCutCheck();
    TEndCutCheck(const TEndCutCheck&) = delete;
    TEndCutCheck& operator=(const TEndCutCheck&) = delete;

    // Takes the packet's data; the packet is left empty.
    void Push(AVPacket& packet);
    // The input has ended: the packets held back keep their cut.
    void Finish();
    // Moves the next packet that may go to the decoder into `into` (which must be empty); false when
    // none is ready.
    bool Pop(AVPacket& into);

private:
    struct TFree {
        void operator()(AVPacket* packet) const;
    };
    using TPacket = std::unique_ptr<AVPacket, TFree>;
    std::deque<TPacket> FHeld, FReady;
};

// The cut at the start (the encoder's delay) can be longer than the first packet, as in MP3 at the lower
// sample rates (a delay of 1,105 in frames of 576). The decoder carries the rest of it on to the next
// packets, but takes the cuts of the next packet that has any as a whole: where a very short sound puts
// the cut at its end into the second packet, the rest of the start cut was lost, and the sound came out
// that much longer. This carries the rest into the cuts of such a packet.
// A file may also state its start cut where the reader does not look (ExactLength.h): that cut is put
// on the first packet, where the reader would have put it.
class TStartCutCarry {
public:
    // `unstated` frames are cut at the start of a stream whose first packet carries no cut of its own.
    explicit TStartCutCarry(std::int64_t unstated = 0) : FUnstated(unstated) {}
    // `frames` is what the packet decodes to; 0 when not known, which ends the carrying.
    void Apply(AVPacket& packet, std::int64_t frames);

private:
    std::int64_t FLeft = 0;
    std::int64_t FUnstated;
    bool FFirst = true;
};
