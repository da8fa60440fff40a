// The rows of a TIFF picture's PackBits strips, decoded as one stream a strip. A writer may code a whole
// strip as one run-length stream whose runs cross row ends, as the format allows and libtiff's reading of
// a whole strip takes it; libtiff's reading by rows cuts each run at the row's end and loses the rest. The
// band reading of large strips takes its rows from here instead: the stream goes on from row to row.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

struct tiff;

class TTiffPackBitsRows {
public:
    // The rows of `plane` (0 where the samples are contiguous) of the current image of `file`, whose bytes
    // are `data`.
    TTiffPackBitsRows(tiff* file, const std::vector<unsigned char>& data, std::uint16_t plane);
    // Decodes row `y` into `row` (a scanline's bytes); rows are asked for in order from the top. False
    // when the strip's data end before the row does or lie outside the file.
    bool Read(unsigned char* row, std::uint32_t y);

private:
    bool StartStrip(std::uint32_t strip);
    bool NextByte(unsigned char& byte);

    tiff* FTiff;
    const std::vector<unsigned char>& FData;
    std::uint16_t FPlane;
    std::uint32_t FRowsPerStrip = 1, FStripsPerPlane = 1;
    std::size_t FScanline = 0;
    const unsigned char* FBitOrder = nullptr; // the bit reversal of each byte, where the fill order asks it
    std::uint32_t FStrip = UINT32_MAX;
    std::size_t FAt = 0, FEnd = 0; // of the current strip's bytes in FData
    // What the last control byte still gives: a byte repeated, or bytes copied.
    std::size_t FRepeats = 0, FLiterals = 0;
    unsigned char FRepeated = 0;
};
