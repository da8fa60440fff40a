/*
 * Decodes PackBits strips one scanline at a time while keeping the decoder's position between
 * calls. Read picks the strip for a row, StartStrip sets the byte range when that strip changes,
 * and NextByte fetches control and repeat bytes from it. A run left unfinished at the end of a row
 * stays in FRepeats or FLiterals for the next Read. Rows of a strip must therefore be read in
 * order from its first row, since the row number only selects the strip.
 */
#include "platform/gdi/TiffPackBitsRows.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>

// Keeps the file handle and a reference to the data, so both must outlive this object. The layout
// is read once here, so the file must stay on the same image while rows are read.
TTiffPackBitsRows::TTiffPackBitsRows(TIFF* file, const std::vector<unsigned char>& data, std::uint16_t plane)
    : FTiff(file), FData(data), FPlane(plane) {
    std::uint32_t height = 0;
    TIFFGetField(file, TIFFTAG_IMAGELENGTH, &height);
    TIFFGetFieldDefaulted(file, TIFFTAG_ROWSPERSTRIP, &FRowsPerStrip);
    // The tag's default is the largest 32-bit value, meaning a single strip, so it is cut to the
    // height. The lower bound of 1 prevents a division by zero.
    FRowsPerStrip = std::clamp<std::uint32_t>(FRowsPerStrip, 1, std::max<std::uint32_t>(height, 1));
    // Rounds up for a short last strip: 100 rows at 32 a strip give 131 / 32 = 4.
    FStripsPerPlane = (height + FRowsPerStrip - 1) / FRowsPerStrip;
    FScanline = std::size_t(std::max<tmsize_t>(TIFFScanlineSize(file), 0));
    // libtiff reverses the bits of a strip's bytes before it decodes them where the fill order is not the
    // usual one.
    std::uint16_t fillOrder = FILLORDER_MSB2LSB;
    TIFFGetFieldDefaulted(file, TIFFTAG_FILLORDER, &fillOrder);
    if (fillOrder == FILLORDER_LSB2MSB) FBitOrder = TIFFGetBitRevTable(1);
}

bool TTiffPackBitsRows::StartStrip(std::uint32_t strip) {
    if (strip >= TIFFNumberOfStrips(FTiff)) return false;
    const std::uint64_t offset = TIFFGetStrileOffset(FTiff, strip);
    const std::uint64_t count = TIFFGetStrileByteCount(FTiff, strip);
    if (offset > FData.size()) return false;
    FStrip = strip;
    FAt = std::size_t(offset);
    // A strip that claims more bytes than the file holds ends with the file.
    FEnd = std::size_t(std::min<std::uint64_t>(offset + count, FData.size()));
    // A run must not carry over into another strip.
    FRepeats = FLiterals = 0;
    return true;
}

bool TTiffPackBitsRows::NextByte(unsigned char& byte) {
    if (FAt >= FEnd) return false;
    byte = FBitOrder ? FBitOrder[FData[FAt++]] : FData[FAt++];
    return true;
}

bool TTiffPackBitsRows::Read(unsigned char* row, std::uint32_t y) {
    // Separate planes store their strips one plane after another: with 32 rows a strip and 4
    // strips a plane, row 70 of plane 1 is in strip 2 + 4 = 6.
    const std::uint32_t strip = y / FRowsPerStrip + std::uint32_t(FPlane) * FStripsPerPlane;
    if (strip != FStrip && !StartStrip(strip)) return false;
    std::size_t filled = 0;
    while (filled < FScanline) {
        if (FRepeats > 0) {
            // A run of 100 in scanlines of 60 bytes fills this row with 60 and leaves 40 for the
            // next.
            const std::size_t n = std::min(FRepeats, FScanline - filled);
            std::memset(row + filled, FRepeated, n);
            filled += n;
            FRepeats -= n;
            continue;
        }
        if (FLiterals > 0) {
            const std::size_t n = std::min({FLiterals, FScanline - filled, FEnd - FAt});
            // Literals are still owed but the strip has no bytes left.
            if (n == 0) return false;
            // Literals bypass NextByte, so their bits are reversed here; FRepeated was already
            // reversed when it was fetched.
            if (FBitOrder) {
                for (std::size_t i = 0; i < n; ++i)
                    row[filled + i] = FBitOrder[FData[FAt + i]];
            } else {
                std::memcpy(row + filled, FData.data() + FAt, n);
            }
            FAt += n;
            filled += n;
            FLiterals -= n;
            continue;
        }
        unsigned char control = 0;
        if (!NextByte(control)) return false;
        const int n = static_cast<signed char>(control);
        if (n >= 0) {
            FLiterals = std::size_t(n) + 1;
        } else if (n != -128) { // -128 is no operation
            if (!NextByte(FRepeated)) return false;
            // Control byte 0x9D is -99 and gives 100 copies; a control byte of 2 gives 3 literals
            // above.
            FRepeats = std::size_t(1 - n);
        }
    }
    // Samples of more than a byte stand in the file's byte order, as libtiff's reading turns them.
    if (TIFFIsByteSwapped(FTiff)) {
        // Swapping waits for the full row because a run may end in the middle of a sample.
        std::uint16_t bits = 8;
        TIFFGetFieldDefaulted(FTiff, TIFFTAG_BITSPERSAMPLE, &bits);
        if (bits == 16)
            TIFFSwabArrayOfShort(reinterpret_cast<std::uint16_t*>(row), tmsize_t(FScanline / 2));
        else if (bits == 24)
            TIFFSwabArrayOfTriples(row, tmsize_t(FScanline / 3));
        else if (bits == 32)
            TIFFSwabArrayOfLong(reinterpret_cast<std::uint32_t*>(row), tmsize_t(FScanline / 4));
        else if (bits == 64)
            TIFFSwabArrayOfLong8(reinterpret_cast<std::uint64_t*>(row), tmsize_t(FScanline / 8));
    }
    return true;
}
