// The GDI+ stand-in's fuzz targets share one road: the bytes loaded as a picture and, when that picture is
// small, encoded again. Each target only says which files it takes and which encoders it writes with.
#pragma once

#include "platform/gdi/GdiPlus.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/rtl/StreamAdapter.h"

#include <cstdint>
#include <vector>

namespace gdiplus_fuzz {

// Loads the bytes and encodes a loaded picture with the encoder of `Format`, or with every encoder when
// `Format` is null. Small pictures only: encoding the largest ones accepted takes seconds and finds
// nothing more.
inline void LoadAndEncode(const std::uint8_t* Data, std::size_t Size, const GUID* Format) {
    TMemoryStream memory;
    memory.WriteBuffer(Data, std::int64_t(Size));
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
            if (!Format || codecs[i].FormatID == *Format) {
                TMemoryStream out;
                IStream* target = new TStreamAdapter(&out);
                GdipSaveImageToStream(image, target, &codecs[i].Clsid, nullptr);
                target->Release();
            }
    }
    if (image) GdipDisposeImage(image);
    stream->Release();
}

} // namespace gdiplus_fuzz
