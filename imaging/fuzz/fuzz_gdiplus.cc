// Fuzz target: the GDI+ stand-in's image decoding (PNG, BMP in every form, JPEG), then encoding whatever
// loaded as PNG and BMP.
#include "imaging/fuzz/GdiPlusRoundTrip.h"

#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    gdiplus_fuzz::LoadAndEncode(data, size, nullptr);
    return 0;
}
