// A picture file loaded through the GDI+ interface as a program using it would: the file's stream handed to
// the stand-in, the picture's width asked for and the picture let go.
#pragma once

#include "platform/gdi/GdiPlus.h"
#include "platform/rtl/FileStream.h"
#include "platform/rtl/StreamAdapter.h"

#include <string>

// The width of the picture in the file, or 0 when the interface does not load it.
inline UINT GdiPlusFileWidth(const std::string& path) {
    TFileStream file(path, fmOpenRead);
    IStream* stream = new TStreamAdapter(&file);
    GpImage* image = nullptr;
    const GpStatus status = GdipLoadImageFromStream(stream, &image);
    stream->Release();
    UINT width = 0;
    if (image) GdipGetImageWidth(image, &width);
    if (image) GdipDisposeImage(image);
    return status == Ok ? width : 0;
}
