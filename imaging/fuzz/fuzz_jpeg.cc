// Fuzz target: the GDI+ stand-in's JPEG decoding (the scan limits read from the markers, then libjpeg),
// then encoding a small picture that loaded back to JPEG. Seeded with files that claim pictures their scans
// cannot fill.
#include "imaging/fuzz/GdiPlusRoundTrip.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Only JPEG files: the stand-in picks its decoder by the first three bytes.
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8 || data[2] != 0xFF) return 0;
    gdiplus_fuzz::LoadAndEncode(data, size, &ImageFormatJPEG);
    return 0;
}
