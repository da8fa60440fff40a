// Fuzz target: the GDI+ stand-in's TIFF decoding (the strip limits, then libtiff's RGBA reading), then
// encoding a small picture that loaded back to TIFF.
#include "imaging/fuzz/GdiPlusRoundTrip.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Only files of this format: the stand-in picks its decoder by the first bytes.
    if (size < 4 || !((data[0] == 'I' && data[1] == 'I') || (data[0] == 'M' && data[1] == 'M'))) return 0;
    gdiplus_fuzz::LoadAndEncode(data, size, &ImageFormatTIFF);
    return 0;
}
