// What a decoder of MPEG audio must have been given before a frame for that frame to come out exactly as
// in a decode of the whole stream. A Layer III frame may begin its data (its "main data") up to 511 bytes
// back, in the frames before it: the bit reservoir, where an encoder leaves the bytes one frame did not
// need for a frame that needs more. A decoder that has not seen those bytes puts out silence for the
// frame. And each frame's sound leans on the frame before it: the second half of each block of the
// filter bank is added into the next block, and the synthesis filter bank goes on from the last 512
// samples, which ties a frame to the two before it at the lower sample rates (one block a frame). Layer I
// and II frames have no reservoir.
#pragma once

#include <cstddef>
#include <cstdint>

struct TMpegReservoir {
    int Reach = 0; // bytes of main data the frame begins in the frames before it
    int Holds = 0; // bytes of main data the frame carries, for itself and the frames after it
};

// The reservoir of the frame at `frame` (`size` bytes, a whole frame as the reader gives it); a frame
// that is no Layer III frame reaches for nothing and holds nothing.
TMpegReservoir MpegFrameReservoir(const std::uint8_t* frame, std::size_t size);

// Goes back from the first frame a decoder must give exactly (of a stretch decoded apart) through the
// frames before it, and says which one the decoder must start with.
class TMpegWarmUp {
public:
    explicit TMpegWarmUp(const TMpegReservoir& first) : FWanted(first.Reach) {}
    // Takes the frame before those taken so far; true when the decoder must start with it.
    bool Back(const TMpegReservoir& frame);

private:
    std::int64_t FWanted; // bytes of main data the frames taken must hold, counted back from the first
    std::int64_t FHeld = 0;
    int FTaken = 0;
    bool FEnough = false;
};
