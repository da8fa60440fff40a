/*
 * Picks one of the pictures drawn at fixed densities, decodes it from an embedded PNG and shrinks
 * it to the size asked for. The loaders first turn a density into pixels, then take the least
 * dense picture that covers that size, and scale it with pixman if it is still too large. Pixels
 * are premultiplied straight after decoding, and the scaler relies on that. Two further functions
 * settle only the name of a resource or file and leave the reading to the caller. Failure comes
 * back as a null surface, an empty result or, for names, the plain name.
 */
#include "platform/gdi/PictureScaling.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRender.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/PixmanScaling.h"
#include "platform/gdi/PngReader.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Resources.h"

#include <algorithm>

namespace picture_scaling {

int ScreenDensity() {
    return GdiPixelsPerInch();
}

// Gives a new surface and leaves From alone; null for an empty or bottom-up source or a size that
// isn't positive. The pixels must already be premultiplied, or the filter would mix the colour of
// transparent pixels into their neighbours.
std::shared_ptr<TSurface> ScalePremultiplied(const TSurface& From, int Width, int Height) {
    if (Width <= 0 || Height <= 0 || From.Empty() || From.BottomUp()) return nullptr;
    auto to = std::make_shared<TSurface>(Width, Height);
    if (Width == From.Width() && Height == From.Height()) {
        *to = From;
        return to;
    }
    // Both pixman images work directly on the surfaces' own rows, so the surfaces must outlive
    // them; the source is only read, hence the const_cast.
    pixman_image_t* source = pixman_image_create_bits(PIXMAN_a8r8g8b8, From.Width(), From.Height(),
                                                      const_cast<std::uint32_t*>(From.Row(0)), From.Stride());
    pixman_image_t* target =
        pixman_image_create_bits(PIXMAN_a8r8g8b8, Width, Height, to->Row(0), to->Stride());
    if (source != nullptr && target != nullptr) {
        const double scaleX = double(Width) / From.Width(), scaleY = double(Height) / From.Height();
        pixman_transform_t transform;
        // pixman maps target positions back to the source, so it takes the inverse of the scale:
        // 24 pixels to 20 is a scale of 0.833 and a step of 1.2.
        pixman_transform_init_scale(&transform, pixman_double_to_fixed(1 / scaleX),
                                    pixman_double_to_fixed(1 / scaleY));
        pixman_image_set_transform(source, &transform);
        // The picture's edge pixels continue beyond it: its border keeps its colour instead of fading.
        pixman_image_set_repeat(source, PIXMAN_REPEAT_PAD);
        PixmanSetScalingFilter(source, scaleX, scaleY);
        // SRC replaces the target's pixels, alpha included, instead of blending over them.
        pixman_image_composite32(PIXMAN_OP_SRC, source, nullptr, target, 0, 0, 0, 0, 0, 0, Width, Height);
    }
    if (source != nullptr) pixman_image_unref(source);
    if (target != nullptr) pixman_image_unref(target);
    return to;
}

std::shared_ptr<TSurface> ReadEmbeddedPng(std::string_view Type, std::string_view Name, long long MaxPixels) {
    const TResourceData* data = FindResource(Type, Name);
    std::shared_ptr<TSurface> surface;
    if (data == nullptr ||
        png_reader::ReadPng(data->Data, data->Size, MaxPixels, surface) != png_reader::TPngReadResult::Ok)
        return nullptr;
    for (int y = 0; y < surface->Height(); ++y) {
        std::uint32_t* row = surface->Row(y);
        for (int x = 0; x < surface->Width(); ++x)
            row[x] = gdi_render::Premultiply(row[x]);
    }
    return surface;
}

// Chooses by size, not density: a 16-pixel design wanted at 22 skips 16 and 20 and takes the 24
// drawn at 144 dpi.
TDrawnPicture ReadDrawnPng(std::string_view Type, std::string_view Name, int DesignWidth, int DesignHeight,
                           int Width, int Height) {
    using namespace picture_density;
    for (int drawn : Drawn) {
        const int width = Scaled(DesignWidth, drawn), height = Scaled(DesignHeight, drawn);
        // The pictures too small for the size pass; beyond the densest drawn the densest is taken.
        if ((width < Width || height < Height) && drawn != Drawn.back()) continue;
        std::shared_ptr<TSurface> picture =
            ReadEmbeddedPng(Type, NameAt(Name, drawn), static_cast<long long>(width) * height);
        // A picture that is absent or can't be read gives way to the next denser one, never to a
        // sparser one.
        if (picture == nullptr) continue;
        // One of an unexpected size ends the search with an empty result.
        if (picture->Width() != width || picture->Height() != height) return {};
        return {std::move(picture), drawn};
    }
    return {};
}

TDrawnPicture ReadDrawnPng(std::string_view Type, std::string_view Name, int DesignWidth, int DesignHeight,
                           int Dpi) {
    using picture_density::Scaled;
    return ReadDrawnPng(Type, Name, DesignWidth, DesignHeight, Scaled(DesignWidth, Dpi),
                        Scaled(DesignHeight, Dpi));
}

std::shared_ptr<TSurface> LoadDrawnPngAtSize(std::string_view Type, std::string_view Name, int DesignWidth,
                                             int DesignHeight, int Width, int Height) {
    TDrawnPicture drawn = ReadDrawnPng(Type, Name, DesignWidth, DesignHeight, Width, Height);
    if (drawn.Pixels == nullptr) return nullptr;
    // Never enlarged: past the densest picture it is taken as it is.
    if (drawn.Pixels->Width() <= Width && drawn.Pixels->Height() <= Height) return drawn.Pixels;
    // Each side is capped separately, so the result can be smaller than asked: 288x48 wanted at
    // 400x40 gives 288x40.
    return ScalePremultiplied(*drawn.Pixels, std::min(Width, drawn.Pixels->Width()),
                              std::min(Height, drawn.Pixels->Height()));
}

std::shared_ptr<TSurface> LoadDrawnPng(std::string_view Type, std::string_view Name, int DesignWidth,
                                       int DesignHeight, int Dpi) {
    using picture_density::Scaled;
    return LoadDrawnPngAtSize(Type, Name, DesignWidth, DesignHeight, Scaled(DesignWidth, Dpi),
                              Scaled(DesignHeight, Dpi));
}

// Chooses by density alone: 97 dpi starts at the 120 picture, though a 16-pixel design would still
// round to 16 there.
TDrawnName DrawnResourceName(std::string_view Type, std::string_view Name, int Dpi) {
    using namespace picture_density;
    for (int drawn : Drawn) {
        if (drawn < Dpi && drawn != Drawn.back()) continue;
        std::string named = NameAt(Name, drawn);
        if (FindResource(Type, named) != nullptr) return {std::move(named), drawn};
    }
    // The fallback name is returned without a check that it exists.
    return {std::string(Name), DesignDpi};
}

// Folder is joined as it stands, so it must end with its separator.
TDrawnName DrawnFileName(const std::string& Folder, std::string_view Name, int Dpi) {
    using namespace picture_density;
    for (int drawn : Drawn) {
        if (drawn < Dpi && drawn != Drawn.back()) continue;
        std::string path = Folder + NameAt(Name, drawn);
        if (FileExists(path)) return {std::move(path), drawn};
    }
    return {Folder + std::string(Name), DesignDpi};
}

// Scales each cell by itself, so that the filter never blends a cell with its neighbour. Four
// cells in a row 96 wide are 24 each; at a CellWidth of 20 the new row is 80 wide. A width that
// doesn't divide evenly gives null.
std::shared_ptr<TSurface> ScaleRowOfCells(const TSurface& Row, int Cells, int CellWidth, int CellHeight) {
    if (Cells <= 0 || Row.Width() % Cells != 0 || CellWidth <= 0 || CellHeight <= 0 || Row.BottomUp())
        return nullptr;
    const int from = Row.Width() / Cells;
    if (from == CellWidth && Row.Height() == CellHeight) return std::make_shared<TSurface>(Row);
    auto to = std::make_shared<TSurface>(CellWidth * Cells, CellHeight);
    TSurface cell(from, Row.Height());
    for (int i = 0; i < Cells; ++i) {
        for (int y = 0; y < Row.Height(); ++y)
            std::copy_n(Row.Row(y) + i * from, from, cell.Row(y));
        const std::shared_ptr<TSurface> scaled = ScalePremultiplied(cell, CellWidth, CellHeight);
        for (int y = 0; y < CellHeight; ++y)
            std::copy_n(scaled->Row(y), CellWidth, to->Row(y) + i * CellWidth);
    }
    return to;
}

} // namespace picture_scaling
