// Graphics, brushes, image attributes and drawing of the imaging interface.
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiPlusObjects.h"
#include "platform/gdi/GdiRender.h"
#include "platform/gdi/SurfaceComposite.h"

#include <cmath>
#include <cstring>
#include <vector>

// Draws pictures and brush fills onto a device context's surface or straight into a bitmap. Each
// drawing call checks its arguments and has Resolve turn the graphics into a surface with a clip
// and an offset. The world rectangle then goes to PaintSpans, directly or through Paint, which
// cuts it to the clip and gives out runs of pixels; a picture part at its own size goes to
// TSurfaceComposite first, if that is ready. Pixels travel premultiplied, while brush colours stay
// straight until they are painted. A graphics does not own its target, which must outlive its use.
class GpGraphics {
public:
    HDC Dc = nullptr;
    // Takes precedence over Dc in Resolve; each create function sets just one of the two.
    TGpBitmapImpl* Image = nullptr;
    // Nearest neighbour is the one mode told apart when drawing; with any other, the sizes decide
    // between box average and bilinear.
    InterpolationMode Interpolation = InterpolationModeDefault;
    CompositingMode Compositing = CompositingModeSourceOver;
};

namespace gdiplus_graphics_detail {

// Where a graphics draws: a surface, its clip (surface coordinates) and the world -> surface offset.
struct TTarget {
    // Keeps the device context alive while Surface, a bare pointer, is in use; empty for a bitmap
    // target.
    std::shared_ptr<TDeviceContext> Dc;
    TSurface* Surface = nullptr;
    TBandedRegion Clip;
    int OffsetX = 0, OffsetY = 0;
};

// Done afresh for each call, so a changed clip, offset or surface of the context takes effect at
// the next draw. False means that the handle does not lead to a context with a surface.
bool Resolve(GpGraphics* g, TTarget& t) {
    if (g->Image) {
        t.Surface = g->Image->Pixels.get();
        // A bitmap is clipped to its own area and the offsets stay 0, so world and surface
        // coordinates are the same.
        t.Clip = TBandedRegion(RECT{0, 0, t.Surface->Width(), t.Surface->Height()});
        return true;
    }
    t.Dc = gdi_handles::Dc(g->Dc);
    if (!t.Dc || !t.Dc->Surface) return false;
    t.Surface = t.Dc->Surface.get();
    t.Clip = t.Dc->EffectiveClip();
    t.OffsetX = t.Dc->OffsetX();
    t.OffsetY = t.Dc->OffsetY();
    return true;
}

// A premultiplied source pixel composited onto a destination pixel; a monochrome target keeps to black
// and white.
inline std::uint32_t ComposePixel(std::uint32_t s, std::uint32_t d, bool copy, bool mono) {
    // Copy mode lets a transparent source pixel erase what was there. The reduction to black and
    // white comes last, on the blended value.
    const std::uint32_t v = copy ? s : gdi_render::SourceOver(s, d);
    return mono ? gdi_render::MonoOf(v) : v;
}

// Composites n source pixels onto a row; an opaque run over a colour surface is a copy.
inline void ComposeSpan(std::uint32_t* dst, const std::uint32_t* src, int n, bool copy, bool mono) {
    if (!mono && (copy || std::all_of(src, src + n, [](std::uint32_t p) { return (p >> 24) == 255; }))) {
        std::memcpy(dst, src, std::size_t(n) * sizeof(std::uint32_t));
        return;
    }
    for (int i = 0; i < n; ++i)
        dst[i] = ComposePixel(src[i], dst[i], copy, mono);
}

// Calls spanAt(worldX, worldY, n, dst, copy, mono) for every run of surface pixels of the world rectangle
// inside the clip; it composites the n pixels from (worldX, worldY) onto dst.
template <class SpanAt>
void PaintSpans(GpGraphics* g, TTarget& t, int x, int y, int w, int h, SpanAt spanAt) {
    // World to surface coordinates. With x 10, w 20 and an offset of 5 the area is 15 to 35; a
    // clip rectangle of 0 to 20 leaves 15 to 20, and spanAt is told world x 10 and 5 pixels.
    const RECT area{x + t.OffsetX, y + t.OffsetY, x + w + t.OffsetX, y + h + t.OffsetY};
    const bool copy = g->Compositing == CompositingModeSourceCopy;
    const bool mono = t.Surface->IsMonochrome();
    // A translucent pixel blended twice would come out too strong, so this relies on the clip's
    // rectangles not overlapping.
    for (const RECT& c : t.Clip.Rects()) {
        const RECT r = IntersectRectR(c, area);
        if (IsRectEmptyR(r)) continue;
        for (int py = r.top; py < r.bottom; ++py)
            spanAt(r.left - t.OffsetX, py - t.OffsetY, r.right - r.left, t.Surface->Row(py) + r.left, copy,
                   mono);
    }
}

// Calls colorAt(x, y) -> premultiplied colour for every surface pixel of the world rectangle inside the
// clip, and composites the result.
template <class ColorAt> void Paint(GpGraphics* g, TTarget& t, int x, int y, int w, int h, ColorAt colorAt) {
    PaintSpans(g, t, x, y, w, h, [&](int wx, int wy, int n, std::uint32_t* dst, bool copy, bool mono) {
        for (int i = 0; i < n; ++i)
            dst[i] = ComposePixel(colorAt(wx + i, wy), dst[i], copy, mono);
    });
}

// The comparison is exact: a matrix off by a trace merely takes the slower way through
// ApplyMatrix.
bool IsIdentityExceptAlpha(const ColorMatrix& m) {
    for (int i = 0; i < 5; ++i)
        for (int j = 0; j < 5; ++j) {
            if (i == 3 && j == 3) continue;
            if (m.m[i][j] != (i == j ? 1.0f : 0.0f)) return false;
        }
    return true;
}

// Multiplies the row R, G, B, A, constant by the matrix, on straight colour. The constant is 255
// because the channels run to 255: 0.5 in the matrix's last row adds 127.5. The last column is not
// read.
std::uint32_t ApplyMatrix(std::uint32_t premultiplied, const ColorMatrix& m) {
    const ARGB c = gdi_render::Unpremultiply(premultiplied);
    const float in[5] = {float((c >> 16) & 0xFF), float((c >> 8) & 0xFF), float(c & 0xFF), float(c >> 24),
                         255.0f};
    float out[4];
    for (int i = 0; i < 4; ++i) {
        float v = 0;
        for (int j = 0; j < 5; ++j)
            v += in[j] * m.m[j][i];
        // Keeps each channel within its byte; a larger value would spill into its neighbour in the
        // shifts below.
        out[i] = std::clamp(v, 0.0f, 255.0f);
    }
    const ARGB straight = (ARGB(std::lround(out[3])) << 24) | (ARGB(std::lround(out[0])) << 16) |
                          (ARGB(std::lround(out[1])) << 8) | ARGB(std::lround(out[2]));
    return gdi_render::Premultiply(straight);
}

// Blends each byte on its own, so it serves premultiplied pixels and straight gradient colours
// alike. From 10 to 20 at 0.25 gives 12.5, which becomes 13.
std::uint32_t Lerp(std::uint32_t a, std::uint32_t b, double t) {
    if (t == 0 || a == b) return a;
    std::uint32_t out = 0;
    for (int ch = 0; ch < 4; ++ch) {
        const double va = (a >> (8 * ch)) & 0xFF, vb = (b >> (8 * ch)) & 0xFF;
        // Rounded half up: the value lies between the two, never below 0.
        out |= std::uint32_t(va + (vb - va) * t + 0.5) << (8 * ch);
    }
    return out;
}

// Samples the source rectangle of an image for destination pixel (i, j) of a dw x dh destination.
class TSampler {
public:
    // Keeps a reference to the image, which must outlive the sampler. dw and dh must be above 0,
    // as they divide.
    TSampler(const TSurface& image, int sx, int sy, int sw, int sh, int dw, int dh, InterpolationMode mode)
        : FImage(image), FSx(sx), FSy(sy), FSw(sw), FSh(sh), FDw(dw), FDh(dh) {
        FNearest = mode == InterpolationModeNearestNeighbor || (sw == dw && sh == dh);
        // Shrinking along one axis is enough, even if the other grows: blending two neighbours
        // would skip source pixels there.
        FBox = !FNearest && (sw > dw || sh > dh);
        if (!FNearest && !FBox) {
            // Where each destination column samples, worked out once for all the rows.
            FColumns.resize(std::size_t(dw));
            for (int i = 0; i < dw; ++i) {
                // With 2 source pixels from 0 over 4 columns, column 1 samples at 0.5, half of
                // pixel 0 and half of pixel 1; column 3 samples at 1.5 and reaches pixel 2, if the
                // image has one.
                const double fx = FSx + double(i) * FSw / FDw;
                const int x0 = int(std::floor(fx));
                FColumns[std::size_t(i)] = {ClampX(x0), ClampX(x0 + 1), fx - x0};
            }
        }
    }
    std::uint32_t At(int i, int j) const {
        if (FNearest) {
            // The source pixel under the centre of the destination pixel, in whole numbers: 10
            // over 4 takes pixel 3 for i = 1 (3 * 10 / 8). 64 bits keep the product from
            // overflowing.
            const int x = FSx + int((2 * std::int64_t(i) + 1) * FSw / (2 * std::int64_t(FDw)));
            const int y = FSy + int((2 * std::int64_t(j) + 1) * FSh / (2 * std::int64_t(FDh)));
            return Pixel(x, y);
        }
        if (FBox) {
            // Area average over the covered source box.
            const double x0 = FSx + double(i) * FSw / FDw, x1 = FSx + double(i + 1) * FSw / FDw;
            const double y0 = FSy + double(j) * FSh / FDh, y1 = FSy + double(j + 1) * FSh / FDh;
            double sum[4] = {0, 0, 0, 0}, weight = 0;
            // Goes over each source pixel the box touches, wholly or in part. Shrinking 3 to 2,
            // the first box is 0 to 1.5: pixel 0 weighs 1 and pixel 1 weighs 0.5, and the sums are
            // divided by 1.5.
            for (int y = int(std::floor(y0)); y < int(std::ceil(y1)); ++y) {
                const double wy = std::min(y1, y + 1.0) - std::max(y0, double(y));
                for (int x = int(std::floor(x0)); x < int(std::ceil(x1)); ++x) {
                    const double wgt = wy * (std::min(x1, x + 1.0) - std::max(x0, double(x)));
                    const std::uint32_t p = Pixel(x, y);
                    for (int ch = 0; ch < 4; ++ch)
                        sum[ch] += wgt * ((p >> (8 * ch)) & 0xFF);
                    weight += wgt;
                }
            }
            std::uint32_t out = 0;
            // Averaging premultiplied channels keeps the colour of transparent pixels from tinting
            // the result.
            for (int ch = 0; ch < 4; ++ch)
                out |= std::uint32_t(std::lround(sum[ch] / weight)) << (8 * ch);
            return out;
        }
        // Bilinear on the default pixel grid: destination pixel i samples the source at sx + i * sw / dw,
        // so the near edge takes exactly the part's first pixel and never its neighbour before it. The
        // far edge reaches one pixel past the part; callers that must not blend in the picture's next
        // pixel draw one pixel less of the part (its last pixel is then the one reached).
        if (j != FRow) {
            // A row's values are kept for the next call, as drawing asks for all the columns of a
            // run before it moves down.
            const double fy = FSy + double(j) * FSh / FDh;
            const int y0 = int(std::floor(fy));
            FRow = j;
            FRowTop = FImage.Row(ClampY(y0));
            FRowBottom = FImage.Row(ClampY(y0 + 1));
            FTy = fy - y0;
        }
        const TColumn& c = FColumns[std::size_t(i)];
        const std::uint32_t top = Lerp(FRowTop[c.X0], FRowTop[c.X1], c.Tx);
        if (FTy == 0) return top;
        return Lerp(top, Lerp(FRowBottom[c.X0], FRowBottom[c.X1], c.Tx), FTy);
    }

private:
    struct TColumn {
        int X0, X1;
        double Tx;
    };
    // Clamps to the whole image and not to the part asked for, so a part that sticks out repeats
    // the edge pixels.
    int ClampX(int x) const { return std::clamp(x, 0, FImage.Width() - 1); }
    int ClampY(int y) const { return std::clamp(y, 0, FImage.Height() - 1); }
    std::uint32_t Pixel(int x, int y) const { return FImage.Row(ClampY(y))[ClampX(x)]; }
    const TSurface& FImage;
    int FSx, FSy, FSw, FSh, FDw, FDh;
    bool FNearest = true, FBox = false;
    std::vector<TColumn> FColumns;
    // The rows the destination row last asked for sampled.
    mutable int FRow = -1;
    // Written by At although it is const, so one sampler must not be used by two threads at once.
    mutable const std::uint32_t* FRowTop = nullptr;
    mutable const std::uint32_t* FRowBottom = nullptr;
    mutable double FTy = 0;
};

} // namespace gdiplus_graphics_detail

// Keeps the handle and not the context behind it; Resolve looks it up again at each draw.
GpStatus GdipCreateFromHDC(HDC dc, GpGraphics** graphics) {
    if (!graphics || !gdi_handles::Dc(dc)) return InvalidParameter;
    auto* g = new GpGraphics;
    g->Dc = dc;
    *graphics = g;
    return Ok;
}

// Drawing goes straight into the bitmap's own pixels; nothing has to be written back.
GpStatus GdipGetImageGraphicsContext(GpImage* image, GpGraphics** graphics) {
    if (!image || !graphics) return InvalidParameter;
    auto* g = new GpGraphics;
    g->Image = BitmapOf(image);
    *graphics = g;
    return Ok;
}

GpStatus GdipDeleteGraphics(GpGraphics* graphics) {
    if (!graphics) return InvalidParameter;
    delete graphics;
    return Ok;
}

GpStatus GdipSetInterpolationMode(GpGraphics* graphics, InterpolationMode mode) {
    if (!graphics || mode < InterpolationModeDefault || mode > InterpolationModeHighQualityBicubic)
        return InvalidParameter;
    graphics->Interpolation = mode;
    return Ok;
}

GpStatus GdipSetCompositingMode(GpGraphics* graphics, CompositingMode mode) {
    if (!graphics || (mode != CompositingModeSourceOver && mode != CompositingModeSourceCopy))
        return InvalidParameter;
    graphics->Compositing = mode;
    return Ok;
}

GpStatus GdipGetCompositingMode(GpGraphics* graphics, CompositingMode* mode) {
    if (!graphics || !mode) return InvalidParameter;
    *mode = graphics->Compositing;
    return Ok;
}

// An empty rectangle is not an error: the result is FALSE and the status Ok.
GpStatus GdipIsVisibleRectI(GpGraphics* graphics, INT x, INT y, INT width, INT height, BOOL* result) {
    if (!graphics || !result) return InvalidParameter;
    gdiplus_graphics_detail::TTarget t;
    if (!gdiplus_graphics_detail::Resolve(graphics, t)) return InvalidParameter;
    const RECT r{x + t.OffsetX, y + t.OffsetY, x + width + t.OffsetX, y + height + t.OffsetY};
    *result = width > 0 && height > 0 && t.Clip.Overlaps(r) ? TRUE : FALSE;
    return Ok;
}

GpStatus GdipDrawImageRectRectI(GpGraphics* graphics, GpImage* image, INT dstX, INT dstY, INT dstWidth,
                                INT dstHeight, INT srcX, INT srcY, INT srcWidth, INT srcHeight,
                                GpUnit srcUnit, const GpImageAttributes* attributes, DrawImageAbort, void*) {
    using namespace gdiplus_graphics_detail;
    if (!graphics || !image || srcUnit != UnitPixel) return InvalidParameter;
    // Nothing to draw counts as success. This also keeps zero sizes from the divisions in
    // TSampler.
    if (dstWidth <= 0 || dstHeight <= 0 || srcWidth <= 0 || srcHeight <= 0) return Ok;
    TTarget t;
    if (!Resolve(graphics, t)) return InvalidParameter;
    const TSurface& source = *BitmapOf(image)->Pixels;
    const bool matrix = attributes && attributes->MatrixEnabled;
    // The part must lie wholly inside the picture because this way reads rows without clamping. A
    // colour matrix has to change each pixel, so it goes to the sampler.
    if (!matrix && srcWidth == dstWidth && srcHeight == dstHeight && srcX >= 0 && srcY >= 0 &&
        srcX + srcWidth <= source.Width() && srcY + srcHeight <= source.Height()) {
        // A part drawn at its own size, as cells and cached pictures are: its pixels as they are.
        const bool copies = graphics->Compositing == CompositingModeSourceCopy;
        TSurfaceComposite composite(*t.Surface, source,
                                    copies ? TSurfaceCompositeKind::Copy : TSurfaceCompositeKind::Over);
        if (composite.Ready()) {
            const RECT area{dstX + t.OffsetX, dstY + t.OffsetY, dstX + dstWidth + t.OffsetX,
                            dstY + dstHeight + t.OffsetY};
            // The source start moves with what the clip cuts off: an area from 15, cut to start at
            // 20, with srcX 3 is read from 8.
            for (const RECT& c : t.Clip.Rects()) {
                const RECT r = IntersectRectR(c, area);
                if (!IsRectEmptyR(r))
                    composite.Composite(r, srcX + r.left - area.left, srcY + r.top - area.top);
            }
            return Ok;
        }
        PaintSpans(graphics, t, dstX, dstY, dstWidth, dstHeight,
                   [&](int x, int y, int n, std::uint32_t* dst, bool copy, bool mono) {
                       ComposeSpan(dst, source.Row(srcY + y - dstY) + srcX + x - dstX, n, copy, mono);
                   });
        return Ok;
    }
    const TSampler sampler(source, srcX, srcY, srcWidth, srcHeight, dstWidth, dstHeight,
                           graphics->Interpolation);
    // For plain fading the four channels can be scaled as they stand, without unpremultiplying.
    const bool alphaOnly = matrix && IsIdentityExceptAlpha(attributes->Matrix);
    const float alphaScale = matrix ? attributes->Matrix.m[3][3] : 1.0f;
    // In 256ths, so that full alpha is exact: 255 * 256 >> 8 is 255. Alpha 0.5 gives 128, which
    // turns 200 into 100.
    const std::uint32_t scale = std::uint32_t(std::lround(std::clamp(alphaScale, 0.0f, 1.0f) * 256));
    Paint(graphics, t, dstX, dstY, dstWidth, dstHeight, [&](int x, int y) {
        std::uint32_t p = sampler.At(x - dstX, y - dstY);
        if (!matrix) return p;
        if (!alphaOnly) return ApplyMatrix(p, attributes->Matrix);
        // Premultiplied pixels scale as a whole with the alpha.
        std::uint32_t out = 0;
        for (int ch = 0; ch < 4; ++ch)
            out |= ((((p >> (8 * ch)) & 0xFF) * scale) >> 8) << (8 * ch);
        return out;
    });
    return Ok;
}

GpStatus GdipDrawImageRectI(GpGraphics* graphics, GpImage* image, INT x, INT y, INT width, INT height) {
    // Checked here because the picture's size is read before the call; graphics is left to the
    // call.
    if (!image) return InvalidParameter;
    const TSurface& s = *BitmapOf(image)->Pixels;
    return GdipDrawImageRectRectI(graphics, image, x, y, width, height, 0, 0, s.Width(), s.Height(),
                                  UnitPixel, nullptr, nullptr, nullptr);
}

GpStatus GdipFillRectangleI(GpGraphics* graphics, GpBrush* brush, INT x, INT y, INT width, INT height) {
    using namespace gdiplus_graphics_detail;
    if (!graphics || !brush) return InvalidParameter;
    if (width <= 0 || height <= 0) return Ok;
    TTarget t;
    if (!Resolve(graphics, t)) return InvalidParameter;
    if (auto* solid = dynamic_cast<TGpSolidFillImpl*>(brush)) {
        const std::uint32_t color = gdi_render::Premultiply(solid->Color);
        Paint(graphics, t, x, y, width, height, [&](int, int) { return color; });
    } else if (auto* gradient = dynamic_cast<TGpLineGradientImpl*>(brush)) {
        const GpRect r = gradient->Rect;
        Paint(graphics, t, x, y, width, height, [&](int px, int py) {
            // Measured at the pixel's centre: in a rectangle 10 wide the first pixel is at 0.05.
            // GdipCreateLineBrushFromRectI refuses empty rectangles, so neither side is 0.
            const double u = (px + 0.5 - r.X) / r.Width, v = (py + 0.5 - r.Y) / r.Height;
            double along = 0;
            switch (gradient->Mode) {
            case LinearGradientModeHorizontal:
                along = u;
                break;
            case LinearGradientModeVertical:
                along = v;
                break;
            case LinearGradientModeForwardDiagonal:
                along = (u + v) / 2;
                break;
            default:
                // From the top right corner (0) to the bottom left (1).
                along = ((1 - u) + v) / 2;
                break;
            }
            if (gradient->Wrap == WrapModeClamp) {
                along = std::clamp(along, 0.0, 1.0);
            } else {
                // floor also places points before the rectangle: -0.25 lies in period -1 at 0.75,
                // and 1.25 in period 1 at 0.25. Both periods are odd, so a flipping mode mirrors
                // them to 0.25 and 0.75.
                const double period = std::floor(along);
                along -= period; // tiled; the flipping modes mirror every other period
                if (gradient->Wrap != WrapModeTile && (std::int64_t(period) & 1)) along = 1 - along;
            }
            return gdi_render::Premultiply(Lerp(gradient->Color1, gradient->Color2, along));
        });
    } else if (auto* texture = dynamic_cast<TGpTextureImpl*>(brush)) {
        const TSurface& tile = *texture->Pixels;
        // The % of C++ keeps the sign of v; the correction makes wrap(-1, 8) 7 instead of -1.
        auto wrap = [](int v, int size) {
            v %= size;
            return v < 0 ? v + size : v;
        };
        // Each row is the tile's row repeated: composed in runs of whole tile rows; an opaque row is laid
        // once and then doubled by copying what is laid.
        PaintSpans(graphics, t, x, y, width, height,
                   [&](int px, int py, int n, std::uint32_t* dst, bool copy, bool mono) {
                       // The tile repeats from the world origin and not from the filled
                       // rectangle's corner, so neighbouring fills join up.
                       const std::uint32_t* tileRow = tile.Row(wrap(py, tile.Height()));
                       const int period = tile.Width(), phase = wrap(px, period);
                       const bool opaque =
                           !mono && (copy || std::all_of(tileRow, tileRow + period,
                                                         [](std::uint32_t p) { return (p >> 24) == 255; }));
                       // An opaque row lays one period only, so that what is laid starts each period.
                       const int toLay = opaque ? std::min(n, period) : n;
                       int laid = 0;
                       // The first run starts at phase, later ones at the tile's first pixel. With
                       // period 8, phase 3 and 20 opaque pixels, runs of 5 and 3 lay the first 8.
                       for (int tx = phase; laid < toLay; tx = 0) {
                           const int run = std::min(toLay - laid, period - tx);
                           ComposeSpan(dst + laid, tileRow + tx, run, copy, mono);
                           laid += run;
                       }
                       // laid is a multiple of the period here, so copying from the start goes on
                       // in step; taking no more than laid keeps source and target apart. The 8
                       // become 16, then 20.
                       for (; laid < n; laid += std::min(laid, n - laid))
                           std::memcpy(dst + laid, dst,
                                       std::size_t(std::min(laid, n - laid)) * sizeof(std::uint32_t));
                   });
    } else {
        return InvalidParameter;
    }
    return Ok;
}

// The colour is stored straight; GdipFillRectangleI premultiplies it.
GpStatus GdipCreateSolidFill(ARGB color, GpSolidFill** brush) {
    if (!brush) return InvalidParameter;
    auto* b = new TGpSolidFillImpl;
    b->Color = color;
    *brush = b;
    return Ok;
}

GpStatus GdipCreateLineBrushFromRectI(const GpRect* rect, ARGB color1, ARGB color2, LinearGradientMode mode,
                                      GpWrapMode wrap, GpLineGradient** brush) {
    // An empty rectangle is refused here because filling divides by its sides.
    if (!rect || !brush || rect->Width <= 0 || rect->Height <= 0) return InvalidParameter;
    if (mode < LinearGradientModeHorizontal || mode > LinearGradientModeBackwardDiagonal)
        return InvalidParameter;
    auto* b = new TGpLineGradientImpl;
    b->Rect = *rect;
    b->Color1 = color1;
    b->Color2 = color2;
    b->Mode = mode;
    b->Wrap = wrap;
    *brush = b;
    return Ok;
}

// Copies the part, so the brush does not depend on the image afterwards.
GpStatus GdipCreateTexture2I(GpImage* image, GpWrapMode wrap, INT x, INT y, INT width, INT height,
                             GpTexture** brush) {
    if (!image || !brush || width <= 0 || height <= 0) return InvalidParameter;
    const TSurface& s = *BitmapOf(image)->Pixels;
    // A part outside the picture is reported as OutOfMemory, not as InvalidParameter.
    if (x < 0 || y < 0 || x + width > s.Width() || y + height > s.Height()) return OutOfMemory;
    auto* b = new TGpTextureImpl;
    b->Pixels = std::make_shared<TSurface>(width, height);
    for (int row = 0; row < height; ++row)
        std::copy(s.Row(y + row) + x, s.Row(y + row) + x + width, b->Pixels->Row(row));
    b->Wrap = wrap;
    *brush = b;
    return Ok;
}

GpStatus GdipDeleteBrush(GpBrush* brush) {
    if (!brush) return InvalidParameter;
    delete brush;
    return Ok;
}

GpStatus GdipCreateImageAttributes(GpImageAttributes** attributes) {
    if (!attributes) return InvalidParameter;
    *attributes = new GpImageAttributes;
    return Ok;
}

GpStatus GdipDisposeImageAttributes(GpImageAttributes* attributes) {
    if (!attributes) return InvalidParameter;
    delete attributes;
    return Ok;
}

// The adjust type, the second matrix and the flags are ignored: the one matrix applies to whatever
// picture is drawn with these attributes.
GpStatus GdipSetImageAttributesColorMatrix(GpImageAttributes* attributes, ColorAdjustType, BOOL enable,
                                           const ColorMatrix* matrix, const ColorMatrix*, ColorMatrixFlags) {
    if (!attributes || (enable && !matrix)) return InvalidParameter;
    attributes->MatrixEnabled = enable != FALSE;
    // A null matrix, allowed when disabling, leaves the last one in place, unused while
    // MatrixEnabled is false.
    if (matrix) attributes->Matrix = *matrix;
    return Ok;
}
