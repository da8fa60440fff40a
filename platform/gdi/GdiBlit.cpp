// Blits, stretching, alpha blending, transparent blits, gradients, pixels and rectangle fills.
#include "platform/gdi/GdiBlit.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRender.h"
#include "platform/gdi/SurfaceComposite.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace gdi_blit_detail {

using gdi_render::TBrushSampler;

// A source picture already converted to the destination's format, one pixel per destination pixel.
struct TSourceImage {
    int Width = 0, Height = 0;
    // Row by row from the top, Width entries to a row; Valid uses the same layout.
    std::vector<std::uint32_t> Pixels;
    std::vector<std::uint8_t> Valid; // 0 where the source lies outside its surface
    // Neither accessor checks its range: callers must pass offsets from the destination area's
    // top-left corner that lie inside Width x Height.
    std::uint32_t At(int x, int y) const { return Pixels[std::size_t(y) * Width + x]; }
    bool IsValid(int x, int y) const { return Valid[std::size_t(y) * Width + x] != 0; }
};

// Converts one source pixel for the destination (monochrome <-> colour rules of the desktop API).
struct TColorConversion {
    // At most one of the two is set; with neither, pixels pass through unchanged, top byte
    // included.
    bool MonoToColor = false, ColorToMono = false;
    std::uint32_t Fore = 0, Back = 0; // destination text / background colour (for a monochrome source)
    std::uint32_t SourceBack = 0;     // source background colour (for a monochrome destination)
    std::uint32_t operator()(std::uint32_t p) const {
        // The colours come from the DC and not from the bitmap: a set source pixel takes the
        // background colour and a clear one the text colour.
        if (MonoToColor) return (p & 0xFFFFFF) ? Back : Fore;
        // Only an exact match with the source's background colour turns white; every other colour,
        // however close, turns black. The top byte is left out of the comparison.
        if (ColorToMono) return (p & 0xFFFFFF) == SourceBack ? 0xFFFFFFu : 0u;
        return p;
    }
};

// Both DCs must have a surface, since they are read here without a test; callers check this first.
// The text and background colours come from the destination, but SourceBack comes from the source
// DC.
TColorConversion ConversionFor(const TDeviceContext& dst, const TDeviceContext& src) {
    TColorConversion c;
    const bool srcMono = src.Surface->IsMonochrome(), dstMono = dst.Surface->IsMonochrome();
    c.MonoToColor = srcMono && !dstMono;
    c.ColorToMono = !srcMono && dstMono;
    c.Fore = ColorRefToPixel(dst.State.TextColor & 0xFFFFFF);
    c.Back = ColorRefToPixel(dst.State.BkColor & 0xFFFFFF);
    c.SourceBack = ColorRefToPixel(src.State.BkColor & 0xFFFFFF);
    return c;
}

// Source coordinate (surface) of destination column i for a stretch of sw source pixels over dw ones.
inline int NearestSource(int origin, int i, int sw, int dw) {
    // Samples at the centre of each destination pixel. Stretching 10 source pixels over 4 gives
    // 10/8, 30/8, 50/8 and 70/8, so offsets 1, 3, 6 and 8. For i below dw the offset stays below
    // sw.
    return origin + int((2 * std::int64_t(i) + 1) * sw / (2 * std::int64_t(dw)));
}

// Builds the source picture for a destination of dw x dh pixels from the source rectangle (surface
// coordinates sx, sy, sw, sh; negative sizes mirror). Halftone averages the covered source area.
TSourceImage BuildSource(const TSurface& src, int sx, int sy, int sw, int sh, int dw, int dh, bool halftone,
                         const TColorConversion& convert) {
    TSourceImage img;
    img.Width = dw;
    img.Height = dh;
    img.Pixels.assign(std::size_t(dw) * dh, 0u);
    img.Valid.assign(std::size_t(dw) * dh, 0);
    const bool mirrorX = sw < 0, mirrorY = sh < 0;
    const int aw = std::abs(sw), ah = std::abs(sh);
    // A negative size counts backwards from the start pixel, which is itself included: sx = 9 with
    // sw = -10 covers columns 0 to 9, so left is 9 - 10 + 1 = 0.
    const int left = mirrorX ? sx + sw + 1 : sx, top = mirrorY ? sy + sh + 1 : sy;
    // Averaging is used only if at least one direction shrinks; a pure enlargement takes the
    // nearest pixel even in halftone mode.
    const bool shrinking = aw > dw || ah > dh;
    // Nearest source column of each destination column, worked out once.
    std::vector<int> columns(static_cast<std::size_t>(dw), 0);
    // Columns are stored unmirrored and unchecked. The loop below looks them up through the
    // mirrored index and tests the range when it reads.
    for (int i = 0; i < dw; ++i)
        columns[std::size_t(i)] = left + (aw == dw ? i : NearestSource(0, i, aw, dw));
    for (int j = 0; j < dh; ++j) {
        const int jj = mirrorY ? dh - 1 - j : j;
        int rowOf = top + (ah == dh ? jj : NearestSource(0, jj, ah, dh));
        // -1 marks a whole row outside the source, so that the nearest-pixel branch needs only one
        // test for it.
        if (rowOf < 0 || rowOf >= src.Height()) rowOf = -1;
        for (int i = 0; i < dw; ++i) {
            // Mirroring swaps the destination index and leaves the source box as it is, so both
            // sampling methods share it.
            const int ii = mirrorX ? dw - 1 - i : i;
            std::uint32_t value = 0;
            bool valid = false;
            if (halftone && shrinking) {
                // Area average over the source box of this destination pixel, per channel.
                const double x0 = double(ii) * aw / dw, x1 = double(ii + 1) * aw / dw;
                const double y0 = double(jj) * ah / dh, y1 = double(jj + 1) * ah / dh;
                double sum[4] = {0, 0, 0, 0}, weight = 0;
                for (int y = int(y0); y < int(std::ceil(y1)); ++y) {
                    const double wy = std::min(y1, double(y + 1)) - std::max(y0, double(y));
                    for (int x = int(x0); x < int(std::ceil(x1)); ++x) {
                        const int px = left + x, py = top + y;
                        // Source pixels outside the surface add neither colour nor weight, so an
                        // edge pixel averages only what exists and is not darkened.
                        if (!src.Contains(px, py)) continue;
                        const double wgt = wy * (std::min(x1, double(x + 1)) - std::max(x0, double(x)));
                        // Conversion comes before averaging, so a monochrome source can give
                        // shades between the text and background colours.
                        const std::uint32_t p = convert(src.Row(py)[px]);
                        for (int c = 0; c < 4; ++c)
                            sum[c] += wgt * double((p >> (8 * c)) & 0xFF);
                        weight += wgt;
                    }
                }
                // No weight means that the whole box lay outside the source; the pixel stays
                // invalid, and this also avoids a division by zero.
                if (weight > 0) {
                    valid = true;
                    for (int c = 0; c < 4; ++c)
                        value |= std::uint32_t(std::lround(sum[c] / weight)) << (8 * c);
                }
            } else {
                // Used for unscaled copies as well, where the column and row map one to one.
                const int px = columns[std::size_t(ii)], py = rowOf;
                if (py >= 0 && px >= 0 && px < src.Width()) {
                    valid = true;
                    value = convert(src.Row(py)[px]);
                }
            }
            img.Pixels[std::size_t(j) * dw + i] = value;
            img.Valid[std::size_t(j) * dw + i] = valid ? 1 : 0;
        }
    }
    return img;
}

// Applies a ternary raster operation over the destination surface rectangle `area`, reading the source
// picture (may be null when the operation has no source) whose (0, 0) is at area's top-left.
void ApplyRop(TDeviceContext& dc, const RECT& area, const TSourceImage* source, DWORD rop) {
    // The operation's index is in bits 16 to 23 of the code; the cast drops the flag bits above
    // them.
    const std::uint8_t code = std::uint8_t(rop >> 16);
    const bool usesPattern = gdi_render::RopUsesPattern(code);
    TBrushSampler brush = gdi_render::BrushSampler(dc, dc.State.Brush.get());
    // Changes this local sampler only, not the DC's background mode.
    if (usesPattern && brush.Type == TBrushSampler::Kind::Hatch) brush.TransparentBack = false;
    TSurface& s = *dc.Surface;
    gdi_render::ForEachClipRect(dc, area, [&](const RECT& r) {
        for (int y = r.top; y < r.bottom; ++y) {
            std::uint32_t* row = s.Row(y);
            // Picture rows count from the top of `area`, not of the clip rectangle `r`, which may
            // start further down. The column offsets below follow the same rule.
            const int sy = y - area.top;
            // Monochrome surfaces are left to the general loop, because their pixels must pass
            // through Normalise.
            if (code == 0xCC && source && !s.IsMonochrome()) {
                // Plain copy: straight rows where the whole source run is valid.
                const std::uint8_t* valid = &source->Valid[std::size_t(sy) * source->Width];
                const std::uint32_t* px = &source->Pixels[std::size_t(sy) * source->Width];
                for (int x = r.left; x < r.right; ++x)
                    if (valid[x - area.left]) row[x] = px[x - area.left];
                continue;
            }
            for (int x = r.left; x < r.right; ++x) {
                std::uint32_t sv = 0, pv = 0;
                if (source) {
                    // Where the source has no pixel the destination is left untouched, whatever
                    // the operation.
                    if (!source->IsValid(x - area.left, sy)) continue;
                    sv = source->At(x - area.left, sy);
                }
                if (usesPattern) {
                    if (!brush.Sample(x, y, pv)) pv = 0;
                    if (s.IsMonochrome()) pv = gdi_render::MonoOf(pv);
                }
                // The old destination pixel is an input of the operation, so it is read before the
                // same element is overwritten.
                row[x] = gdi_render::Normalise(s, gdi_render::Rop3(code, pv, sv, row[x]));
            }
        }
    });
}

// Direct copy between surfaces without conversion or stretching, through the destination clip.
bool FastCopy(TDeviceContext& dst, const RECT& area, const TSurface& src, int sx, int sy) {
    TSurface& d = *dst.Surface;
    if (&d == &src) return false; // overlapping copies take the buffered path
    // The source surface's extent in destination coordinates. With area.left = 100, sx = -5 and a
    // source 50 wide it runs from 105 to 155, so columns 100 to 104 are not written, just as
    // invalid pixels are skipped on the buffered path.
    RECT srcBounds{area.left - sx, area.top - sy, area.left - sx + src.Width(), area.top - sy + src.Height()};
    RECT limited = IntersectRectR(area, srcBounds);
    // Nothing to copy still counts as done; false would send the caller down the slower path for
    // the same empty result.
    if (IsRectEmptyR(limited)) return true;
    gdi_render::ForEachClipRect(dst, limited, [&](const RECT& r) {
        // Every surface pixel takes 4 bytes, monochrome ones included, so one copy serves both
        // kinds. The caller must make sure that the two formats match.
        for (int y = r.top; y < r.bottom; ++y)
            std::memcpy(d.Row(y) + r.left, src.Row(y - area.top + sy) + (r.left - area.left + sx),
                        std::size_t(r.right - r.left) * 4);
    });
    return true;
}

// The common path of BitBlt, PatBlt and StretchBlt. It folds negative destination sizes into the
// source, then takes the direct copy if it can; otherwise it builds a converted picture of the
// source and applies the raster operation. As that picture is a separate buffer, source and
// destination may be the same surface.
bool Stretch(HDC hdest, int x, int y, int width, int height, HDC hsource, int sx, int sy, int sw, int sh,
             DWORD rop, bool forceHalftone) {
    auto dst = gdi_handles::Dc(hdest);
    if (!dst || !dst->Surface) return false;
    const std::uint8_t code = std::uint8_t(rop >> 16);
    const bool usesSource = gdi_render::RopUsesSource(code);
    // An empty blit succeeds before the source DC is looked at.
    if (width == 0 || height == 0) return true;
    // A negative destination size mirrors as well: fold it into the source.
    if (width < 0) {
        // The start pixel belongs to the area: x = 20 with width = -10 becomes x = 11 with width =
        // 10, covering 11 to 20. A source of sx = 0 and sw = 10 becomes sx = 9 and sw = -10, which
        // BuildSource reads as columns 0 to 9 mirrored.
        x += width + 1;
        width = -width;
        sx += sw - 1;
        sw = -sw;
    }
    if (height < 0) {
        y += height + 1;
        height = -height;
        sy += sh - 1;
        sh = -sh;
    }
    const RECT area = gdi_render::ToSurface(*dst, x, y, x + width, y + height);
    // Operations without a source never touch hsource, which is why PatBlt can pass null and zero
    // source sizes.
    if (!usesSource) {
        ApplyRop(*dst, area, nullptr, rop);
        return true;
    }
    auto src = gdi_handles::Dc(hsource);
    if (!src || !src->Surface || sw == 0 || sh == 0) return false;
    const int ssx = sx + src->OffsetX(), ssy = sy + src->OffsetY();
    const TColorConversion convert = ConversionFor(*dst, *src);
    const bool plain = !convert.MonoToColor && !convert.ColorToMono;
    // The destination size is positive by now, so equal sizes also rule out a mirrored source,
    // which the direct copy could not handle.
    if (code == 0xCC && plain && sw == width && sh == height && FastCopy(*dst, area, *src->Surface, ssx, ssy))
        return true;
    const bool halftone = forceHalftone || dst->State.StretchMode == HALFTONE;
    TSourceImage image = BuildSource(*src->Surface, ssx, ssy, sw, sh, width, height, halftone, convert);
    ApplyRop(*dst, area, &image, rop);
    return true;
}

// Premultiplied source over destination with a constant alpha, unstretched, by the compositing library.
// False when the surfaces do not suit it (the caller then blends itself).
bool CompositeOver(TDeviceContext& dst, const RECT& area, TSurface& src, int sx, int sy,
                   std::uint32_t constant) {
    TSurfaceComposite composite(*dst.Surface, src, TSurfaceCompositeKind::Over, constant);
    // Tested before anything is drawn, so on false the destination is unchanged and the caller can
    // blend from the start.
    if (!composite.Ready()) return false;
    gdi_render::ForEachClipRect(dst, area, [&](const RECT& r) {
        // Each clip rectangle needs its own source origin: if it starts 7 pixels right of
        // area.left, the source starts at sx + 7.
        composite.Composite(r, sx + (r.left - area.left), sy + (r.top - area.top));
    });
    return true;
}

} // namespace gdi_blit_detail

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, DWORD rop) {
    // Stretch would take a negative size as a request to mirror, so such sizes are refused here.
    if (width < 0 || height < 0) return FALSE;
    return gdi_blit_detail::Stretch(dest, x, y, width, height, source, sx, sy, width, height, rop, false)
               ? TRUE
               : FALSE;
}

BOOL PatBlt(HDC dc, int x, int y, int width, int height, DWORD rop) {
    // No source DC is passed on, so operations that need one are turned away first.
    if (gdi_render::RopUsesSource(std::uint8_t(rop >> 16))) return FALSE;
    return gdi_blit_detail::Stretch(dc, x, y, width, height, nullptr, 0, 0, 0, 0, rop, false) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC source, int sx, int sy, int sw, int sh,
                DWORD rop) {
    return gdi_blit_detail::Stretch(dest, x, y, width, height, source, sx, sy, sw, sh, rop, false) ? TRUE
                                                                                                   : FALSE;
}

// Blends from unconverted source pixels. An unstretched per-pixel blend goes to CompositeOver if
// that accepts the surfaces; all else is blended here from a separate copy of the source, so that
// overlapping areas do not read pixels already blended.
BOOL AlphaBlend(HDC hdest, int x, int y, int width, int height, HDC hsource, int sx, int sy, int sw, int sh,
                BLENDFUNCTION blend) {
    auto dst = gdi_handles::Dc(hdest);
    auto src = gdi_handles::Dc(hsource);
    if (!dst || !src || !dst->Surface || !src->Surface) return FALSE;
    if (width < 0 || height < 0 || sw < 0 || sh < 0 || blend.BlendOp != AC_SRC_OVER) return FALSE;
    const int ssx = sx + src->OffsetX(), ssy = sy + src->OffsetY();
    // The source rectangle must lie inside the source surface.
    if (ssx < 0 || ssy < 0 || ssx + sw > src->Surface->Width() || ssy + sh > src->Surface->Height())
        return FALSE;
    // Comes after the bounds check, so an empty blend whose source lies outside the surface still
    // fails.
    if (width == 0 || height == 0 || sw == 0 || sh == 0) return TRUE;
    const RECT area = gdi_render::ToSurface(*dst, x, y, x + width, y + height);
    const std::uint32_t constant = blend.SourceConstantAlpha;
    const bool perPixel = (blend.AlphaFormat & AC_SRC_ALPHA) != 0;
    if (perPixel && sw == width && sh == height &&
        gdi_blit_detail::CompositeOver(*dst, area, *src->Surface, ssx, ssy, constant))
        return TRUE;
    const gdi_blit_detail::TColorConversion none;
    gdi_blit_detail::TSourceImage image =
        gdi_blit_detail::BuildSource(*src->Surface, ssx, ssy, sw, sh, width, height, false, none);
    TSurface& d = *dst->Surface;
    gdi_render::ForEachClipRect(*dst, area, [&](const RECT& r) {
        for (int py = r.top; py < r.bottom; ++py) {
            std::uint32_t* row = d.Row(py);
            for (int px = r.left; px < r.right; ++px) {
                // Needs no IsValid test: the source rectangle was checked against the surface, and
                // nearest-pixel sampling stays inside it.
                const std::uint32_t s = image.At(px - area.left, py - area.top);
                const std::uint32_t dv = row[px];
                std::uint32_t out = 0;
                if (perPixel) {
                    // Premultiplied source: scale by the constant alpha, then source over destination.
                    out = gdi_render::SourceOver(gdi_render::ScaleAlpha(s, constant), dv);
                } else {
                    // Mixes all four bytes, the top one included; adding 127 rounds to the nearest
                    // value. Source 200 over destination 100 with a constant of 128 gives (25600 +
                    // 12700 + 127) / 255 = 150. A constant of 255 gives the source exactly and 0
                    // the destination.
                    for (int c = 0; c < 4; ++c) {
                        const std::uint32_t sc = (s >> (8 * c)) & 0xFF, dc = (dv >> (8 * c)) & 0xFF;
                        out |= ((sc * constant + dc * (255 - constant) + 127) / 255) << (8 * c);
                    }
                }
                row[px] = gdi_render::Normalise(d, out);
            }
        }
    });
    return TRUE;
}

BOOL TransparentBlt(HDC hdest, int x, int y, int width, int height, HDC hsource, int sx, int sy, int sw,
                    int sh, UINT transparent) {
    auto dst = gdi_handles::Dc(hdest);
    auto src = gdi_handles::Dc(hsource);
    if (!dst || !src || !dst->Surface || !src->Surface) return FALSE;
    if (width <= 0 || height <= 0 || sw <= 0 || sh <= 0) return FALSE;
    const int ssx = sx + src->OffsetX(), ssy = sy + src->OffsetY();
    // The picture is built unconverted because the key must be compared with the source's own
    // colours; `convert` is applied only to pixels that are written. Halftone is off too, since
    // averaging would mix the key colour into its neighbours and they would no longer match.
    const gdi_blit_detail::TColorConversion none;
    gdi_blit_detail::TSourceImage image =
        gdi_blit_detail::BuildSource(*src->Surface, ssx, ssy, sw, sh, width, height, false, none);
    const std::uint32_t key = ColorRefToPixel(transparent & 0xFFFFFF);
    const gdi_blit_detail::TColorConversion convert = gdi_blit_detail::ConversionFor(*dst, *src);
    const RECT area = gdi_render::ToSurface(*dst, x, y, x + width, y + height);
    TSurface& d = *dst->Surface;
    gdi_render::ForEachClipRect(*dst, area, [&](const RECT& r) {
        for (int py = r.top; py < r.bottom; ++py)
            for (int px = r.left; px < r.right; ++px) {
                const int ix = px - area.left, iy = py - area.top;
                // Unlike AlphaBlend, this call accepts a source rectangle that reaches beyond the
                // surface; the pixels outside are skipped.
                if (!image.IsValid(ix, iy)) continue;
                const std::uint32_t s = image.At(ix, iy);
                // The top byte is ignored, so a pixel matches the key whatever its alpha.
                if ((s & 0xFFFFFF) == key) continue;
                d.Row(py)[px] = convert(s);
            }
    });
    return TRUE;
}

BOOL GradientFill(HDC hdc, const TRIVERTEX* vertices, ULONG vertexCount, const void* mesh, ULONG meshCount,
                  ULONG mode) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc || !dc->Surface || !vertices || !mesh) return FALSE;
    if (mode != GRADIENT_FILL_RECT_H && mode != GRADIENT_FILL_RECT_V) return FALSE;
    const GRADIENT_RECT* rects = static_cast<const GRADIENT_RECT*>(mesh);
    TSurface& s = *dc->Surface;
    for (ULONG m = 0; m < meshCount; ++m) {
        // Checked one rectangle at a time, so a bad index fails the call but leaves the rectangles
        // before it drawn.
        if (rects[m].UpperLeft >= vertexCount || rects[m].LowerRight >= vertexCount) return FALSE;
        TRIVERTEX a = vertices[rects[m].UpperLeft], b = vertices[rects[m].LowerRight];
        // The vertex order decides the direction of the colours, whatever the corners' order.
        const bool horizontal = mode == GRADIENT_FILL_RECT_H;
        // The vertices are swapped whole, so each colour stays with its own edge. Only the axis of
        // the gradient is compared.
        if ((horizontal && a.x > b.x) || (!horizontal && a.y > b.y)) std::swap(a, b);
        const RECT area = gdi_render::ToSurface(*dc, a.x, a.y, b.x, b.y);
        const int span = horizontal ? area.right - area.left : area.bottom - area.top;
        // Skips an empty rectangle, and keeps the division by span below from dividing by zero.
        if (span <= 0) continue;
        auto channel = [&](COLOR16 from, COLOR16 to, int i) {
            // Interpolates the 16-bit channel and keeps its high byte. From 0 to 0xFF00 over 4
            // pixels the steps are 0, 63, 127 and 191: the first pixel has the start colour, and
            // the end colour would fall one pixel past the area.
            return std::uint32_t((int(from) + (int(to) - int(from)) * i / span) >> 8) & 0xFF;
        };
        gdi_render::ForEachClipRect(*dc, area, [&](const RECT& r) {
            for (int py = r.top; py < r.bottom; ++py)
                for (int px = r.left; px < r.right; ++px) {
                    // Measured from the area and not from the clip rectangle, so a partly covered
                    // gradient keeps its colours in place when only a part is redrawn.
                    const int i = horizontal ? px - area.left : py - area.top;
                    const std::uint32_t v = channel(a.Blue, b.Blue, i) | (channel(a.Green, b.Green, i) << 8) |
                                            (channel(a.Red, b.Red, i) << 16) |
                                            (channel(a.Alpha, b.Alpha, i) << 24);
                    s.Row(py)[px] = s.IsMonochrome() ? gdi_render::MonoOf(v) : v;
                }
        });
    }
    return TRUE;
}

namespace gdi_blit_detail {
// Draws DIB rows through a temporary memory DC so that the blit rules apply unchanged.
int DrawDib(HDC dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh, const void* bits,
            const BITMAPINFO* info, UINT usage, DWORD rop) {
    if (!info || !bits) return 0;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    // The height's sign only tells the row order; the temporary bitmap needs the number of rows.
    const int dibHeight = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (h.biWidth <= 0 || dibHeight == 0) return 0;
    HDC memory = CreateCompatibleDC(dc);
    HBITMAP bitmap = CreateBitmap(h.biWidth, dibHeight, 1, h.biBitCount == 1 ? 1 : 32, nullptr);
    // SetDIBits puts the rows in top-down surface order, so the blit below needs `sy` counted from
    // the top; both callers convert it beforehand.
    int lines = SetDIBits(memory, bitmap, 0, UINT(dibHeight), bits, info, usage);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BOOL ok = StretchBlt(dc, x, y, width, height, memory, sx, sy, sw, sh, rop);
    // The bitmap is taken out of the memory DC before either is deleted, as GDI does not delete a
    // bitmap that is still selected.
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return ok ? (lines > 0 ? lines : dibHeight) : 0;
}
} // namespace gdi_blit_detail

int StretchDIBits(HDC dc, int x, int y, int width, int height, int sx, int sy, int sw, int sh,
                  const void* bits, const BITMAPINFO* info, UINT usage, DWORD rop) {
    if (!info) return 0;
    // DIB source coordinates count from the bottom of a bottom-up DIB.
    const int dibHeight = info->bmiHeader.biHeight;
    // Turns the distance from the bottom into one from the top: in a bottom-up DIB of 100 rows, sy
    // = 10 with sh = 20 starts at row 70. Top-down DIBs already count from the top.
    const int topY = dibHeight > 0 ? dibHeight - sy - sh : sy;
    return gdi_blit_detail::DrawDib(dc, x, y, width, height, sx, topY, sw, sh, bits, info, usage, rop);
}

int SetDIBitsToDevice(HDC dc, int x, int y, DWORD width, DWORD height, int sx, int sy, UINT startScan,
                      UINT lines, const void* bits, const BITMAPINFO* info, UINT usage) {
    // Only transfers that begin at the first scan line are supported.
    if (!info || startScan != 0) return 0;
    const int dibHeight = info->bmiHeader.biHeight;
    const int topY = dibHeight > 0 ? dibHeight - sy - int(height) : sy;
    return gdi_blit_detail::DrawDib(dc, x, y, int(width), int(height), sx, topY, int(width), int(height),
                                    bits, info, usage, SRCCOPY);
}

COLORREF SetPixel(HDC hdc, int x, int y, COLORREF color) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc || !dc->Surface) return CLR_INVALID;
    const int px = x + dc->OffsetX(), py = y + dc->OffsetY();
    // The write below has no range check of its own, so this test must come first.
    if (!dc->EffectiveClip().Contains(px, py)) return CLR_INVALID;
    const std::uint32_t p = gdi_render::DevicePixel(*dc->Surface, color);
    dc->Surface->Row(py)[px] = p;
    // Returns the colour that was stored, which on a monochrome surface may differ from the one
    // asked for.
    return PixelToColorRef(p);
}

COLORREF GetNearestColor(HDC hdc, COLORREF color) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc || !dc->Surface) return CLR_INVALID;
    return PixelToColorRef(gdi_render::DevicePixel(*dc->Surface, color)) & 0xFFFFFF;
}

BOOL SetPixelV(HDC dc, int x, int y, COLORREF color) {
    return SetPixel(dc, x, y, color) != CLR_INVALID;
}

COLORREF GetPixel(HDC hdc, int x, int y) {
    auto dc = gdi_handles::Dc(hdc);
    if (!dc || !dc->Surface) return CLR_INVALID;
    const int px = x + dc->OffsetX(), py = y + dc->OffsetY();
    if (!dc->EffectiveClip().Contains(px, py)) return CLR_INVALID;
    // The mask clears the top byte, so a real pixel can never be mistaken for CLR_INVALID.
    return PixelToColorRef(dc->Surface->Row(py)[px]) & 0xFFFFFF;
}

int FillRect(HDC hdc, const RECT* rect, HBRUSH hbrush) {
    auto dc = gdi_handles::Dc(hdc);
    auto brush = gdi_render::ResolveBrush(hbrush);
    if (!dc || !rect || !brush || !dc->Surface) return 0;
    // An empty or reversed rectangle draws nothing but counts as success; 0 is kept for a bad DC,
    // rectangle or brush.
    if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
    const RECT area = gdi_render::ToSurface(*dc, rect->left, rect->top, rect->right, rect->bottom);
    gdi_render::FillSurfaceRect(*dc, area, gdi_render::BrushSampler(*dc, brush.get()), R2_COPYPEN);
    return 1;
}

int FrameRect(HDC hdc, const RECT* rect, HBRUSH hbrush) {
    auto dc = gdi_handles::Dc(hdc);
    auto brush = gdi_render::ResolveBrush(hbrush);
    if (!dc || !rect || !brush || !dc->Surface) return 0;
    if (rect->right <= rect->left || rect->bottom <= rect->top) return 1;
    const RECT a = gdi_render::ToSurface(*dc, rect->left, rect->top, rect->right, rect->bottom);
    const auto sampler = gdi_render::BrushSampler(*dc, brush.get());
    // The vertical sides leave out the corner rows, which the top and bottom sides cover. For (0,
    // 0, 10, 5) they run over rows 1 to 3. With a height of 1 or 2 they come out empty and are
    // skipped below.
    const RECT sides[4] = {{a.left, a.top, a.right, a.top + 1},
                           {a.left, a.bottom - 1, a.right, a.bottom},
                           {a.left, a.top + 1, a.left + 1, a.bottom - 1},
                           {a.right - 1, a.top + 1, a.right, a.bottom - 1}};
    for (const RECT& side : sides)
        if (!IsRectEmptyR(side)) gdi_render::FillSurfaceRect(*dc, side, sampler, R2_COPYPEN);
    return 1;
}

BOOL InvertRect(HDC dc, const RECT* rect) {
    if (!rect) return FALSE;
    // A reversed rectangle gives negative sizes, which Stretch folds back, so it is inverted too,
    // unlike in FillRect.
    return PatBlt(dc, rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, DSTINVERT);
}
