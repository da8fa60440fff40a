// Fuzz target: the GDI+ stand-in's GIF decoding (the LZW limits, then giflib), then encoding a small picture
// that loaded back to GIF.
#include "imaging/fuzz/GdiPlusRoundTrip.h"

#include <cstdint>
#include <cstring>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Only files of this format: the stand-in picks its decoder by the first bytes.
    if (size < 6 || std::memcmp(data, "GIF8", 4) != 0) return 0;
    gdiplus_fuzz::LoadAndEncode(data, size, &ImageFormatGIF);
    return 0;
}
