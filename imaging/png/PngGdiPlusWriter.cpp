// The GDI+ stand-in saves PNG files through this codec: a picture that the program saves through the
// class library's picture or the user-interface library's images comes out as the codec writes it, not
// through a second encoder.
#include "imaging/png/PngGdiPlusWriter.h"

#include "imaging/png/PngPicture.h"
#include "platform/gdi/GdiPlusPngWriter.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/MemoryStream.h"

#include <new>

namespace png_gdiplus_writer_detail {

bool WriteWithCodec(const std::uint32_t* Pixels, int Width, int Height, bool HasAlpha,
                    std::vector<std::uint8_t>& Out) {
    try {
        TPngPicture picture;
        picture.FromStraightPixels(Pixels, Width, Height, HasAlpha);
        TMemoryStream stream;
        picture.SaveToStream(&stream);
        const auto* bytes = static_cast<const std::uint8_t*>(stream.Memory());
        Out.assign(bytes, bytes + stream.Size());
        return true;
    } catch (const Exception&) {
    } catch (const std::bad_alloc&) {
    }
    return false;
}

} // namespace png_gdiplus_writer_detail

void PngCodecInstallGdiPlusWriter() {
    gdiplus_codecs::SetPngWriter(&png_gdiplus_writer_detail::WriteWithCodec);
}
