// Fuzz target: the GDI+ stand-in's GIF decoding (the LZW limits, then giflib), then encoding a small picture
// that loaded back to GIF.
#include "platform/gdi/GdiPlus.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/StreamAdapter.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Only files of this format: the stand-in picks its decoder by the first bytes.
    if (size < 6 || std::memcmp(data, "GIF8", 4) != 0) return 0;
    TMemoryStream memory;
    memory.WriteBuffer(data, std::int64_t(size));
    memory.SetPosition(0);
    IStream* stream = new TStreamAdapter(&memory);
    GpImage* image = nullptr;
    UINT width = 0, height = 0;
    if (GdipLoadImageFromStream(stream, &image) == Ok && image && GdipGetImageWidth(image, &width) == Ok &&
        GdipGetImageHeight(image, &height) == Ok && width * height <= 256 * 256) {
        UINT count = 0, bytes = 0;
        GdipGetImageEncodersSize(&count, &bytes);
        std::vector<char> buffer(bytes);
        auto* codecs = reinterpret_cast<ImageCodecInfo*>(buffer.data());
        GdipGetImageEncoders(count, bytes, codecs);
        for (UINT i = 0; i < count; ++i)
            if (codecs[i].FormatID == ImageFormatGIF) {
                TMemoryStream out;
                IStream* target = new TStreamAdapter(&out);
                GdipSaveImageToStream(image, target, &codecs[i].Clsid, nullptr);
                target->Release();
            }
    }
    if (image) GdipDisposeImage(image);
    stream->Release();
    return 0;
}
