/*
 * Draws shapes given in design units on a cairo ARGB32 surface and reads the result back as
 * bitmaps or a PNG. Box shapes go through PixelBox, which rounds the corners to whole pixels and
 * leaves the context saved and untransformed; Reset undoes that, so each shape begins with Reset
 * and each one that used PixelBox ends with it. Circles, polygons and strokes skip this step and
 * are scaled by cairo's own transformation. The conversions all read through Pixel, which turns
 * cairo's premultiplied values into straight ones.
 */
#include "tools/art/Art.h"

#include "imaging/png/PngBitmapData.h"
#include "imaging/png/PngPicture.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/vcl/Bitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace art {

namespace {

constexpr double Degree = M_PI / 180.0;

// The caller must destroy the pattern. Its coordinates are read under the transformation in force
// when it becomes the source, so a box in pixels needs PixelBox to have run first. A box at Y 10
// with 4 rows gets a gradient from 10.5 to 13.5, and its rows take 0, 1/3, 2/3 and 1 of the way.
cairo_pattern_t* VerticalPattern(const TBox& Box, TRgb Top, TRgb Bottom) {
    // The stops sit on the centres of the first and the last row, so both rows get their colour exactly.
    cairo_pattern_t* pattern = cairo_pattern_create_linear(0, Box.Y + 0.5, 0, Box.Bottom() - 0.5);
    cairo_pattern_add_color_stop_rgb(pattern, 0, Top.R / 255.0, Top.G / 255.0, Top.B / 255.0);
    cairo_pattern_add_color_stop_rgb(pattern, 1, Bottom.R / 255.0, Bottom.G / 255.0, Bottom.B / 255.0);
    return pattern;
}

} // namespace

void SetSourceColour(cairo_t* Cr, TRgb Colour, double Alpha) {
    cairo_set_source_rgba(Cr, Colour.R / 255.0, Colour.G / 255.0, Colour.B / 255.0, Alpha);
}

void AddRoundedRectangle(cairo_t* Cr, double X, double Y, double W, double H, double R) {
    // Limited to half the shorter side, so opposite arcs meet at most and never cross.
    R = std::min({R, W / 2, H / 2});
    if (R <= 0) {
        cairo_rectangle(Cr, X, Y, W, H);
        return;
    }
    // Without a new sub-path, cairo would join the first arc by a line to the current point of a
    // path already begun, such as the outer outline in Ring.
    cairo_new_sub_path(Cr);
    cairo_arc(Cr, X + W - R, Y + R, R, -90 * Degree, 0);
    cairo_arc(Cr, X + W - R, Y + H - R, R, 0, 90 * Degree);
    cairo_arc(Cr, X + R, Y + H - R, R, 90 * Degree, 180 * Degree);
    cairo_arc(Cr, X + R, Y + R, R, 180 * Degree, 270 * Degree);
    cairo_close_path(Cr);
}

TRgb Mix(TRgb A, TRgb B, double T) {
    auto channel = [T](int a, int b) { return int(std::lround(a + (b - a) * T)); };
    return TRgb(channel(A.R, B.R), channel(A.G, B.G), channel(A.B, B.B));
}

TArt::TArt(int Width, int Height, double Scale)
    : FWidth(Width), FHeight(Height), FScale(Scale),
      FSurface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height)), FCr(cairo_create(FSurface)) {
    // cairo_create returns a context in an error state rather than null when its surface failed,
    // so this one check covers both.
    if (cairo_status(FCr) != CAIRO_STATUS_SUCCESS) throw std::runtime_error("cannot make a picture surface");
    // Written as a negation so that a NaN is refused too; the scale divides just below.
    if (!(Scale > 0)) throw std::invalid_argument("a picture's scale must be positive");
    cairo_scale(FCr, Scale, Scale);
    FPiece = {0, 0, int(std::lround(Width / Scale)), int(std::lround(Height / Scale))};
}

// Changes the transformation for all later shapes; the surface keeps its size. At scale 1.25 the
// density comes back as 120 and the pitch is 2, so a piece at X 10 starts at pixel 20. The
// translation is 20 - 12.5 = 7.5, and unit 10 then lands on 7.5 + 12.5 = 20.
void TArt::AlignOn(const TBox& Piece) {
    const int dpi = int(std::lround(FScale * picture_density::DesignDpi));
    FPiece = Piece;
    FPieceLeft = Piece.X * PiecePitch(dpi);
    FPieceTop = Piece.Y * PiecePitch(dpi);
    cairo_identity_matrix(FCr);
    cairo_translate(FCr, FPieceLeft - Piece.X * FScale, FPieceTop - Piece.Y * FScale);
    cairo_scale(FCr, FScale, FScale);
}

std::unique_ptr<TArt> TArt::AtDensity(int DesignWidth, int DesignHeight, int Dpi) {
    return std::make_unique<TArt>(picture_density::Scaled(DesignWidth, Dpi),
                                  picture_density::Scaled(DesignHeight, Dpi),
                                  double(Dpi) / picture_density::DesignDpi);
}

TArt::~TArt() {
    cairo_destroy(FCr);
    cairo_surface_destroy(FSurface);
}

void TArt::Reset() const {
    // A helper that drew in pixels left its transformation saved.
    while (FDrawsInPixels > 0) {
        cairo_restore(FCr);
        --FDrawsInPixels;
    }
    // cairo_save does not keep the path, so restoring the state would leave an unfinished one
    // behind.
    cairo_new_path(FCr);
    cairo_reset_clip(FCr);
    cairo_set_operator(FCr, CAIRO_OPERATOR_OVER);
}

void TArt::PixelPoint(int X, int Y, int& PX, int& PY) const {
    double x = X, y = Y;
    cairo_user_to_device(FCr, &x, &y);
    // Along each axis: the distance in pixels from the piece's corner, rounded from the nearer side.
    const auto round = [this](double Pixel, int Corner, int Size) {
        const double from = Pixel - Corner, size = Size * FScale;
        const long whole = std::lround(size);
        // For a piece 22 units wide at 1.25, size is 27.5 and whole is 28. An edge 1 unit in from
        // the left falls at 1.25, so 1; one 1 unit in from the right falls at 26.25, so 28 - 1 =
        // 27. Both insets are 1 pixel, where plain rounding would give 26 and a right inset of 2.
        return Corner + int(from <= size / 2 ? std::lround(from) : whole - std::lround(size - from));
    };
    PX = round(x, FPieceLeft, FPiece.W);
    PY = round(y, FPieceTop, FPiece.H);
}

TBox TArt::PixelBox(const TBox& Box) const {
    int left, top, right, bottom;
    PixelPoint(Box.X, Box.Y, left, top);
    PixelPoint(Box.Right(), Box.Bottom(), right, bottom);
    // The corners had to be converted before this point, as PixelPoint needs the design's
    // transformation. Each save is counted so that Reset restores exactly as many. From here on
    // the caller must scale radii and widths itself.
    cairo_save(FCr);
    ++FDrawsInPixels;
    cairo_identity_matrix(FCr);
    // The size is the difference of rounded edges, so boxes that touch in the design still touch
    // in pixels.
    return {left, top, right - left, bottom - top};
}

int TArt::PixelWidth(int Width) const {
    // A thin line never vanishes at a small scale; 0 or less passes through unchanged.
    return Width <= 0 ? Width : std::max(1, int(std::lround(Width * FScale)));
}

void TArt::Fill(const TBox& Box, TRgb Colour, double Alpha) {
    Reset();
    const TBox box = PixelBox(Box);
    SetSourceColour(FCr, Colour, Alpha);
    cairo_rectangle(FCr, box.X, box.Y, box.W, box.H);
    cairo_fill(FCr);
    Reset();
}

void TArt::Clear(const TBox& Box) {
    Reset();
    const TBox box = PixelBox(Box);
    // This operator erases within the filled path and leaves the rest alone; Reset puts the normal
    // one back.
    cairo_set_operator(FCr, CAIRO_OPERATOR_CLEAR);
    cairo_rectangle(FCr, box.X, box.Y, box.W, box.H);
    cairo_fill(FCr);
    Reset();
}

void TArt::ClearCorner(const TBox& Given, double GivenRadius, TCorner Corner) {
    Reset();
    const TBox Box = PixelBox(Given);
    const double Radius = GivenRadius * FScale;
    const bool right = Corner == TCorner::TopRight || Corner == TCorner::BottomRight;
    const bool bottom = Corner == TCorner::BottomLeft || Corner == TCorner::BottomRight;
    const double x = right ? Box.Right() : Box.X, y = bottom ? Box.Bottom() : Box.Y;
    const double cx = right ? x - Radius : x + Radius, cy = bottom ? y - Radius : y + Radius;
    // The corner's point, along the box's edge to where the arc begins, round the arc and back.
    const double start = right ? (bottom ? 0 : 270) : (bottom ? 90 : 180);
    cairo_set_operator(FCr, CAIRO_OPERATOR_CLEAR);
    cairo_move_to(FCr, x, y);
    cairo_arc(FCr, cx, cy, Radius, start * Degree, (start + 90) * Degree);
    cairo_close_path(FCr);
    cairo_fill(FCr);
    Reset();
}

void TArt::FillVertical(const TBox& Given, TRgb Top, TRgb Bottom) {
    Reset();
    const TBox Box = PixelBox(Given);
    cairo_pattern_t* pattern = VerticalPattern(Box, Top, Bottom);
    cairo_set_source(FCr, pattern);
    cairo_rectangle(FCr, Box.X, Box.Y, Box.W, Box.H);
    cairo_fill(FCr);
    // The context holds its own reference to the pattern, so ours can go.
    cairo_pattern_destroy(pattern);
    Reset();
}

void TArt::FillRounded(const TBox& Given, double Radius, TRgb Colour, double Alpha) {
    Reset();
    const TBox Box = PixelBox(Given);
    SetSourceColour(FCr, Colour, Alpha);
    AddRoundedRectangle(FCr, Box.X, Box.Y, Box.W, Box.H, Radius * FScale);
    cairo_fill(FCr);
    Reset();
}

void TArt::FillRoundedVertical(const TBox& Given, double Radius, TRgb Top, TRgb Bottom) {
    Reset();
    const TBox Box = PixelBox(Given);
    cairo_pattern_t* pattern = VerticalPattern(Box, Top, Bottom);
    cairo_set_source(FCr, pattern);
    AddRoundedRectangle(FCr, Box.X, Box.Y, Box.W, Box.H, Radius * FScale);
    cairo_fill(FCr);
    cairo_pattern_destroy(pattern);
    Reset();
}

void TArt::Ring(const TBox& Given, double GivenRadius, TRgb Colour, double Alpha, int GivenWidth) {
    Reset();
    const TBox Box = PixelBox(Given);
    const double Radius = GivenRadius * FScale;
    const int Width = PixelWidth(GivenWidth);
    SetSourceColour(FCr, Colour, Alpha);
    cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_EVEN_ODD);
    AddRoundedRectangle(FCr, Box.X, Box.Y, Box.W, Box.H, Radius);
    // Under the even-odd rule the inner outline cuts a hole in the outer one. Reducing the radius
    // by the width keeps both arcs on one centre: radius 6 and width 2 give an inner radius of 4,
    // so the ring is equally thick round the corner.
    AddRoundedRectangle(FCr, Box.X + Width, Box.Y + Width, Box.W - 2 * Width, Box.H - 2 * Width,
                        std::max(0.0, Radius - Width));
    cairo_fill(FCr);
    cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_WINDING);
    Reset();
}

// Drawn in design units without rounding, so nothing is saved and no closing Reset is needed.
void TArt::FillCircle(double CX, double CY, double Radius, TRgb Colour, double Alpha) {
    Reset();
    SetSourceColour(FCr, Colour, Alpha);
    cairo_arc(FCr, CX, CY, Radius, 0, 360 * Degree);
    cairo_fill(FCr);
}

// XY must hold 2 * N values and N must be at least 1, as the first point is read unconditionally.
void TArt::FillPolygon(const double* XY, int N, TRgb Colour, double Alpha) {
    Reset();
    SetSourceColour(FCr, Colour, Alpha);
    cairo_move_to(FCr, XY[0], XY[1]);
    for (int i = 1; i < N; ++i)
        cairo_line_to(FCr, XY[2 * i], XY[2 * i + 1]);
    cairo_close_path(FCr);
    cairo_fill(FCr);
}

void TArt::StrokePolyline(const double* XY, int N, double LineWidth, TRgb Colour, double Alpha) {
    Reset();
    SetSourceColour(FCr, Colour, Alpha);
    cairo_set_line_width(FCr, LineWidth);
    cairo_set_line_cap(FCr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(FCr, CAIRO_LINE_JOIN_ROUND);
    cairo_move_to(FCr, XY[0], XY[1]);
    for (int i = 1; i < N; ++i)
        cairo_line_to(FCr, XY[2 * i], XY[2 * i + 1]);
    cairo_stroke(FCr);
}

void TArt::StrokeArc(double CX, double CY, double Radius, double From, double To, double LineWidth,
                     TRgb Colour, double Alpha) {
    Reset();
    SetSourceColour(FCr, Colour, Alpha);
    cairo_set_line_width(FCr, LineWidth);
    // Set explicitly because Reset leaves line settings alone, and StrokePolyline may have left
    // round caps.
    cairo_set_line_cap(FCr, CAIRO_LINE_CAP_BUTT);
    // When To is less than From, cairo adds full turns: 350 to 10 draws the 20 degrees through
    // three o'clock.
    cairo_arc(FCr, CX, CY, Radius, From * Degree, To * Degree);
    cairo_stroke(FCr);
}

void TArt::Draw(const TArt& Source, int X, int Y, double Alpha) {
    Reset();
    // An empty box, as just the corner is wanted. PixelBox also drops the scale, so the source's
    // pixels are copied one to one.
    const TBox at = PixelBox({X, Y, 0, 0});
    cairo_surface_flush(Source.FSurface);
    cairo_set_source_surface(FCr, Source.FSurface, at.X, at.Y);
    cairo_paint_with_alpha(FCr, Alpha);
    Reset();
}

void TArt::DrawSilhouette(const TArt& Source, int X, int Y, TRgb Colour, double Alpha) {
    Reset();
    const TBox at = PixelBox({X, Y, 0, 0});
    cairo_surface_flush(Source.FSurface);
    SetSourceColour(FCr, Colour, Alpha);
    // The source serves as a mask, so its alpha counts and its colours do not.
    cairo_mask_surface(FCr, Source.FSurface, at.X, at.Y);
    Reset();
}

// X and Y must lie inside the picture; they are not checked.
TRgba TArt::Pixel(int X, int Y) const {
    cairo_surface_flush(FSurface);
    const unsigned char* data = cairo_image_surface_get_data(FSurface);
    std::uint32_t value;
    // A pixel is one 32-bit number in the machine's byte order with alpha on top, so it is read
    // whole and split by shifts. Rows are a stride apart, which may exceed 4 * Width.
    std::memcpy(&value, data + Y * cairo_image_surface_get_stride(FSurface) + 4 * X, 4);
    const int a = int(value >> 24);
    TRgba pixel;
    pixel.A = std::uint8_t(a);
    if (a == 0) return pixel;
    // Divides by alpha, rounding to nearest: 64 at alpha 128 gives (16320 + 64) / 128 = 128. The
    // return above keeps a zero alpha out of the division.
    auto straight = [a](std::uint32_t premultiplied) { return int((premultiplied * 255 + a / 2) / a); };
    pixel.Colour = TRgb(straight((value >> 16) & 255), straight((value >> 8) & 255), straight(value & 255));
    return pixel;
}

void TArt::Flatten(TRgb Background) {
    Reset();
    // Paints beneath what is there, so opaque pixels stay, soft ones blend and empty ones take the
    // background.
    cairo_set_operator(FCr, CAIRO_OPERATOR_DEST_OVER);
    SetSourceColour(FCr, Background, 1.0);
    cairo_paint(FCr);
    cairo_set_operator(FCr, CAIRO_OPERATOR_OVER);
}

std::unique_ptr<TBitmap> TArt::ToBitmap(int Bytes,
                                        const std::function<void(std::uint8_t*, const TRgba&)>& Put) const {
    auto bitmap = std::make_unique<TBitmap>();
    bitmap->SetPixelFormat(Bytes == 4 ? pf32bit : pf24bit);
    bitmap->SetSize(FWidth, FHeight);
    for (int y = 0; y < FHeight; ++y) {
        auto* row = static_cast<std::uint8_t*>(bitmap->ScanLine(y));
        for (int x = 0; x < FWidth; ++x)
            Put(row + Bytes * x, Pixel(x, y));
    }
    return bitmap;
}

namespace {

void PutColour(std::uint8_t* Bgr, TRgb C) {
    Bgr[0] = C.B, Bgr[1] = C.G, Bgr[2] = C.R;
}

} // namespace

std::unique_ptr<TBitmap> TArt::ToBitmap24() const {
    return ToBitmap(3, [](std::uint8_t* bgr, const TRgba& p) {
        if (p.A != 255) throw std::logic_error("a 24-bit picture must be opaque");
        PutColour(bgr, p.Colour);
    });
}

std::unique_ptr<TBitmap> TArt::ToKeyedGlyph(TRgb Matte, TRgb Key) const {
    return ToBitmap(3, [Matte, Key](std::uint8_t* bgr, const TRgba& p) {
        TRgb c = Key;
        if (p.A != 0) {
            c = Mix(Matte, p.Colour, p.A / 255.0);
            // Flipping the lowest bit of green is invisible but keeps the pixel from turning
            // transparent: a mix equal to a key of (255, 0, 255) becomes (255, 1, 255).
            if (c == Key) c.G = std::uint8_t(c.G ^ 1); // never the key by accident
        }
        PutColour(bgr, c);
    });
}

std::unique_ptr<TBitmap> TArt::ToBitmap32() const {
    return ToBitmap(4, [](std::uint8_t* bgra, const TRgba& p) {
        PutColour(bgra, p.Colour);
        bgra[3] = p.A;
    });
}

std::string TArt::ToPng() const {
    TPngBitmapData data;
    data.Width = FWidth;
    data.Height = FHeight;
    data.BitsPerPixel = 32;
    data.Bits.resize(data.Stride() * std::size_t(FHeight));
    for (int y = 0; y < FHeight; ++y)
        for (int x = 0; x < FWidth; ++x) {
            // PutColour fills three of the four bytes; the alpha travels separately, through the
            // plane added below.
            PutColour(data.Row(y) + 4 * x, Pixel(x, y).Colour);
        }
    TPngPicture png;
    png.FromBitmapData(data, false, 0);
    png.AddAlphaPlane();
    for (int y = 0; y < FHeight; ++y) {
        std::uint8_t* alpha = png.AlphaRow(y);
        for (int x = 0; x < FWidth; ++x)
            alpha[x] = Pixel(x, y).A;
    }
    TMemoryStream stream;
    png.SaveToStream(&stream);
    // The length is given because the file's bytes may include zeros, which would end a plain C
    // string.
    return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

std::string BmpFileOf(TBitmap& Bitmap) {
    TMemoryStream stream;
    Bitmap.SaveToStream(&stream);
    return std::string(static_cast<const char*>(stream.Memory()), std::size_t(stream.Size()));
}

} // namespace art
