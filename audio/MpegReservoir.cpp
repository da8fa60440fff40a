#include "audio/MpegReservoir.h"

#include "audio/MpegFrameHeader.h"

#include <algorithm>

TMpegReservoir MpegFrameReservoir(const std::uint8_t* frame, std::size_t size) {
    if (size < 4) return {};
    const std::optional<TMpegFrameHeader> header = ParseMpegFrameHeader(frame);
    if (!header || header->Layer != 3) return {};
    // A decoder reads no further than the frame's own length where the reader gave more.
    if (header->FrameBytes > 0) size = std::min(size, header->FrameBytes);
    const bool mono = header->Mode == 3, mpeg1 = header->Version == 3;
    const std::size_t checksum = (frame[1] & 1) == 0 ? 2 : 0;
    const std::size_t sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const std::size_t start = 4 + checksum; // where the side information begins
    if (size < start + sideInfo) return {};
    // The side information opens with where the main data begins: 9 bits in MPEG-1, 8 in the others.
    const int reach = mpeg1 ? frame[start] << 1 | frame[start + 1] >> 7 : frame[start];
    return {reach, int(size - start - sideInfo)};
}

bool TMpegWarmUp::Back(const TMpegReservoir& frame) {
    // The two frames before the first come out exactly too: their data must be there as well.
    if (FTaken < 2) FWanted = std::max(FWanted, FHeld + frame.Holds + frame.Reach);
    ++FTaken;
    FHeld += frame.Holds;
    // One frame more than the data reaches back: the first frame a decoder is given finds none of the
    // data it reaches for, and where its own ends is not sure; the reservoir the frame after it
    // leaves is.
    const bool startHere = FEnough;
    FEnough = FTaken >= 2 && FHeld >= FWanted;
    return startHere;
}
