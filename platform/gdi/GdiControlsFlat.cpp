// The flat look of the standard controls.
#include "platform/gdi/GdiControlsFlat.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiRender.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace flat_look {

namespace {

namespace sc {
constexpr int ScrollBar = 0;
// These numbers follow the desktop API's COLOR_ indexes, because Sys passes them straight to
// SysColor. Renumbering one would quietly fetch another colour.
constexpr int Window = 5;
constexpr int WindowText = 8;
constexpr int Highlight = 13;
constexpr int HighlightText = 14;
constexpr int BtnFace = 15;
constexpr int GrayText = 17;
constexpr int BtnText = 18;
} // namespace sc

// Coordinates are fractional so that strokes can run through pixel centres and scale smoothly with
// density.
struct TPointF {
    double X, Y;
};

constexpr COLORREF White = RGB(255, 255, 255);
constexpr COLORREF Black = RGB(0, 0, 0);

// The top byte is cut off so that results can be compared with ==, as FlatColorsOn does with its
// own masked arguments.
COLORREF Sys(int Index) {
    return gdi_render::SysColor(Index) & 0xFFFFFF;
}

// Undoes the sRGB transfer curve: a channel of 0 to 255 becomes a light intensity of 0 to 1.
// Channels up to 10 (10 / 255 = 0.0392) take the straight part, higher ones the power curve.
double Linear(int Channel) {
    const double c = Channel / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// The weights add up to 1, so black gives 0 and white gives 1. ContrastRatio depends on that
// range.
double Luminance(COLORREF C) {
    return 0.2126 * Linear(GetRValue(C)) + 0.7152 * Linear(GetGValue(C)) + 0.0722 * Linear(GetBValue(C));
}

// Light means that black reads on the ground at least as well as white. The switch lies near a
// luminance of 0.18, well below one half, so a mid grey of 128 (about 0.216) already counts as
// light.
bool IsLight(COLORREF Ground) {
    return ContrastRatio(Ground, Black) >= ContrastRatio(Ground, White);
}

// The wanted colour when it reads on every ground given (4.5:1), else black or white.
COLORREF TextOn(COLORREF Wanted, std::initializer_list<COLORREF> Grounds) {
    // Grounds must hold at least one colour, since its first element is read below. List the most
    // important ground first: it alone decides whether a failing colour moves toward black or
    // toward white.
    bool reads = true;
    for (COLORREF g : Grounds)
        reads = reads && ContrastRatio(Wanted, g) >= 4.5;
    if (reads) return Wanted;
    // The colour goes toward black or white in small steps and stops at the first one that reads,
    // so it keeps as much of its own hue as the contrast allows.
    return ReachContrast(Wanted, IsLight(*Grounds.begin()) ? Black : White, Grounds, 4.5);
}

// Everything derived from the few colours a ground is made of.
TFlatColors Derive(COLORREF Ground, COLORREF Text, COLORREF Field, COLORREF FieldText, COLORREF Accent,
                   COLORREF AccentText, COLORREF Selection, COLORREF SelectionText, COLORREF DisabledText) {
    // The order of the assignments matters, since later colours are mixed from earlier ones: Text
    // and Face come before Accent, Accent before the hot and pressed faces, and Track before Thumb
    // and Glyph.
    TFlatColors c;
    const bool light = IsLight(Ground);
    const COLORREF away = light ? Black : White; // the way colours go to stand out from the ground
    c.Ground = Ground;
    // Settled first, because the borders, thumbs, glyphs and lines below are mixed toward this
    // corrected text colour and not toward the raw argument.
    c.Text = TextOn(Text, {Ground});
    c.Field = Field;
    c.FieldText = TextOn(FieldText, {Field});
    // Faces are lifted toward white on dark grounds too, just far less. A light grey of 240
    // becomes 248 (240 + 15 * 0.55), while a dark 32 becomes 52 (32 + 223 * 0.09).
    c.Face = light ? MixColors(Ground, White, 0.55) : MixColors(Ground, White, 0.09);
    // The accent serves as border, ring and fill, so it has to stand out from the ground, the
    // field and the face alike. For shapes 3:1 is asked, for text 4.5:1.
    c.Accent = ReachContrast(Accent, away, {Ground, Field, c.Face}, 3.0);
    c.AccentText = TextOn(AccentText, {c.Accent});
    c.HotFace = MixColors(c.Face, c.Accent, 0.12);
    c.PressedFace = MixColors(c.Face, c.Accent, 0.26);
    // The faces give way to the text: a face the text does not read on moves away from it.
    const COLORREF fromText = IsLight(c.Text) ? Black : White;
    // Runs after the hot and pressed faces are mixed and before Glyph is measured against
    // PressedFace. Here the text colour stays fixed and the face moves, so one text colour serves
    // all three states.
    for (COLORREF* face : {&c.Face, &c.HotFace, &c.PressedFace})
        *face = ReachContrast(*face, fromText, {c.Text}, 4.5);
    c.Border = MixColors(Ground, c.Text, light ? 0.32 : 0.34);
    c.HotBorder = MixColors(c.Border, c.Accent, 0.7);
    // The outline of an empty check box or radio button is what shows it is there, so unlike
    // Border it is held to 3:1 against both the ground and the field.
    c.MarkBorder = ReachContrast(MixColors(Ground, c.Text, 0.4), c.Text, {Ground, Field}, 3.0);
    c.Selection = Selection;
    c.SelectionText = TextOn(SelectionText, {Selection});
    c.Track = MixColors(Ground, Field, 0.5);
    // The thumb is pushed toward the text colour until it has 3:1 on the track; the hot and
    // pressed shades below go further the same way, starting from this corrected colour.
    c.Thumb = ReachContrast(MixColors(c.Track, c.Text, 0.3), c.Text, {c.Track}, 3.0);
    c.ThumbHot = MixColors(c.Thumb, c.Text, 0.2);
    c.ThumbPressed = MixColors(c.Thumb, c.Text, 0.4);
    // Scroll arrows are drawn on the bare track and on the pressed face, so the glyph is checked
    // against both.
    c.Glyph = ReachContrast(MixColors(c.Track, c.Text, 0.5), c.Text, {c.Track, c.PressedFace}, 4.5);
    c.DisabledGlyph = MixColors(c.Track, c.Text, 0.25);
    c.Line = MixColors(Ground, c.Text, 0.25);
    // Disabled texts still tell their words, and stay fainter than enabled ones.
    c.DisabledText = ReachContrast(DisabledText, c.Text, {Ground}, 2.0);
    return c;
}

// ---- Smooth shapes: each pixel takes the colour by how much of it the shape covers (4 x 4 samples).

constexpr int Samples = 4;

// Writes pixels straight into the device context's surface, so clipping, the logical offset and
// monochrome surfaces are handled here and not by a brush. Inside is asked for sixteen points per
// visible pixel, so Bounds should fit the shape closely.
class TSmoothPainter {
public:
    explicit TSmoothPainter(HDC Dc) : FDc(gdi_handles::Dc(Dc)) {}

    // Covers the pixels of Bounds (logical) that Inside(x, y) takes, x and y at sample points.
    template <class F> void Paint(const RECT& Bounds, COLORREF Colour, F&& Inside) {
        // A handle without a context, or a context without a surface, draws nothing.
        if (!FDc || !FDc->Surface) return;
        TDeviceContext& dc = *FDc;
        TSurface& surface = *dc.Surface;
        const TBandedRegion& clip = dc.EffectiveClip();
        // Bounds and the sample points stay in logical coordinates. The offset is added just to
        // find the device pixel and to test it against the clip.
        const int dx = dc.OffsetX(), dy = dc.OffsetY();
        const std::uint32_t ink = gdi_render::DevicePixel(surface, Colour);
        for (int y = Bounds.top; y < Bounds.bottom; ++y)
            for (int x = Bounds.left; x < Bounds.right; ++x) {
                const int sx = x + dx, sy = y + dy;
                // The surface limits are tested before the clip, and both before Row is indexed
                // below, so a shape partly off the surface is cut there instead of writing outside
                // the pixels.
                if (sx < 0 || sy < 0 || sx >= surface.Width() || sy >= surface.Height() ||
                    !clip.Contains(sx, sy))
                    continue;
                int covered = 0;
                // Samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel in each direction, never on
                // its edge, so neighbouring shapes that share a pixel border do not both claim it.
                for (int j = 0; j < Samples; ++j)
                    for (int i = 0; i < Samples; ++i)
                        covered += Inside(x + (i + 0.5) / Samples, y + (j + 0.5) / Samples) ? 1 : 0;
                if (covered == 0) continue;
                std::uint32_t& p = surface.Row(sy)[sx];
                // A monochrome surface cannot hold blended shades, so there a pixel takes the full
                // ink from half coverage up (8 of 16 samples) and is left alone below that. The
                // top byte of the pixel is kept in either case.
                if (covered == Samples * Samples || surface.IsMonochrome()) {
                    if (covered * 2 >= Samples * Samples) p = (p & 0xFF000000u) | (ink & 0xFFFFFFu);
                    continue;
                }
                p = Blend(p, ink, covered);
            }
    }

private:
    // Weights each of the three low bytes by the covered samples, with 8 added to round to the
    // nearest. White under black ink with 4 of 16 covered gives (255 * 12 + 0 * 4 + 8) / 16 = 191.
    // The top byte of Under passes through.
    static std::uint32_t Blend(std::uint32_t Under, std::uint32_t Ink, int Covered) {
        std::uint32_t out = Under & 0xFF000000u;
        for (int shift = 0; shift < 24; shift += 8) {
            const int u = int((Under >> shift) & 0xFF), k = int((Ink >> shift) & 0xFF);
            out |= std::uint32_t((u * (Samples * Samples - Covered) + k * Covered + 8) / (Samples * Samples))
                   << shift;
        }
        return out;
    }

    // Shared ownership keeps the context alive for as long as the painter exists.
    std::shared_ptr<TDeviceContext> FDc;
};

// Whether a point lies inside a box with corners rounded by R (all in pixels).
bool InRoundBox(double X, double Y, double L, double T, double R_, double B, double R) {
    // The point is pulled to the nearest spot of the box shrunk by R; the distance to that spot
    // decides. Along the straight sides it is at most R, so just the corners are cut. In a box
    // from 0 to 10 with R = 3, the point (0.5, 0.5) is pulled to (3, 3), and 12.5 > 9 leaves it
    // outside.
    if (X < L || X > R_ || Y < T || Y > B) return false;
    // R must be at most half of each side, otherwise clamp gets a lower limit above its upper one,
    // which is undefined. FlatRoundBox and FlatRoundRing cut their radius for this.
    const double cx = std::clamp(X, L + R, R_ - R), cy = std::clamp(Y, T + R, B - R);
    const double ddx = X - cx, ddy = Y - cy;
    return ddx * ddx + ddy * ddy <= R * R;
}

// The distance from a point to a segment.
double SegmentDistance(double X, double Y, double X0, double Y0, double X1, double Y1) {
    const double vx = X1 - X0, vy = Y1 - Y0;
    const double length = vx * vx + vy * vy;
    // The position of the nearest point along the segment, held between its ends, so strokes get
    // round caps. A segment of no length uses its first point instead of dividing by zero.
    const double t = length > 0 ? std::clamp(((X - X0) * vx + (Y - Y0) * vy) / length, 0.0, 1.0) : 0.0;
    const double px = X0 + t * vx - X, py = Y0 + t * vy - Y;
    return std::sqrt(px * px + py * py);
}

// A length in pixels at 96 dpi at the screen's density: glyphs and their lines grow with the text beside
// them instead of thinning to hairlines at 200 %.
double AtDensity(double At96) {
    // The result stays fractional: 1.4 becomes 2.8 at 192 dpi. Callers that need whole pixels
    // round it themselves.
    return At96 * GdiPixelsPerInch() / 96.0;
}

// A stroke along a polyline of points, Width wide.
void Stroke(HDC Dc, const std::vector<TPointF>& Points, double Width, COLORREF Colour) {
    // A single point or an empty list has no segment to draw.
    if (Points.size() < 2) return;
    double l = Points[0].X, t = Points[0].Y, r = l, b = t;
    for (const TPointF& p : Points) {
        l = std::min(l, p.X), t = std::min(t, p.Y), r = std::max(r, p.X), b = std::max(b, p.Y);
    }
    // The box is grown by the full width, more than the half a stroke reaches to each side, and
    // rounded outward, so no partly covered pixel is lost at the rim.
    const RECT bounds{int(std::floor(l - Width)), int(std::floor(t - Width)), int(std::ceil(r + Width)),
                      int(std::ceil(b + Width))};
    // All segments are tested in one pass. Painting them one by one would blend the pixels at a
    // joint twice and darken it.
    TSmoothPainter(Dc).Paint(bounds, Colour, [&](double x, double y) {
        for (std::size_t i = 1; i < Points.size(); ++i)
            if (SegmentDistance(x, y, Points[i - 1].X, Points[i - 1].Y, Points[i].X, Points[i].Y) <=
                Width / 2)
                return true;
        return false;
    });
}

int Width(const RECT& R) {
    return R.right - R.left;
}
int Height(const RECT& R) {
    return R.bottom - R.top;
}

} // namespace

// ---- Colour arithmetic

double ContrastRatio(COLORREF A, COLORREF B) {
    const double a = Luminance(A), b = Luminance(B);
    // The order of the arguments does not matter. Results run from 1 for equal luminances to 21
    // for black and white (1.05 / 0.05); the 0.05 also keeps black from dividing by zero.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

COLORREF MixColors(COLORREF A, COLORREF B, double T) {
    // T = 0 gives A and T = 1 gives B, with each channel rounded to the nearest: halfway from 0 to
    // 255 is 128. The clamp keeps a channel within its byte.
    auto channel = [T](int X, int Y) { return std::clamp(int(std::lround(X + (Y - X) * T)), 0, 255); };
    return RGB(channel(GetRValue(A), GetRValue(B)), channel(GetGValue(A), GetGValue(B)),
               channel(GetBValue(A), GetBValue(B)));
}

COLORREF ReadableOn(COLORREF Ground) {
    // Where both contrasts are equal, white wins.
    return ContrastRatio(White, Ground) >= ContrastRatio(Black, Ground) ? White : Black;
}

COLORREF ReachContrast(COLORREF From, COLORREF Toward, std::initializer_list<COLORREF> Against,
                       double Ratio) {
    // Goes from From to Toward in steps of one percent and returns the first mix that passes
    // against every colour, thus the one nearest to From. Step 0 is From itself, so a colour that
    // already passes comes back unchanged.
    for (int step = 0; step <= 100; ++step) {
        const COLORREF c = MixColors(From, Toward, step / 100.0);
        bool enough = true;
        for (COLORREF a : Against)
            enough = enough && ContrastRatio(c, a) >= Ratio;
        if (enough) return c;
    }
    // Not even Toward passed. It is returned all the same, so a caller may get less than Ratio,
    // for instance when the colours in Against lie on both sides of Toward's reach.
    return Toward;
}

TFlatColors SystemFlatColors() {
    // The system's highlight pair is used twice: as the accent, which Derive may shift for
    // contrast, and as the selection, whose background is kept exactly.
    return Derive(Sys(sc::BtnFace), Sys(sc::BtnText), Sys(sc::Window), Sys(sc::WindowText),
                  Sys(sc::Highlight), Sys(sc::HighlightText), Sys(sc::Highlight), Sys(sc::HighlightText),
                  Sys(sc::GrayText));
}

TFlatColors FlatColorsOn(COLORREF Ground, COLORREF Text) {
    // Without the masks, a colour with something in its top byte would fail the comparison with
    // the system colours below.
    Ground &= 0xFFFFFF;
    Text &= 0xFFFFFF;
    // The system's own pair takes the system path, which brings the system's grey text; other
    // pairs get a disabled colour mixed below.
    if (Ground == Sys(sc::BtnFace) && Text == Sys(sc::BtnText)) return SystemFlatColors();
    const bool light = IsLight(Ground);
    // A ground of its own keeps the system's fields when they read on it, else makes its own.
    COLORREF field = Sys(sc::Window), fieldText = Sys(sc::WindowText);
    if (IsLight(field) != light) {
        // The system field lies on the other side of light and dark, for example a white field on
        // a dark ground. The new one stays on the ground's side, and the given text colour
        // replaces the system's field text, which was meant for the other field.
        field = light ? MixColors(Ground, White, 0.7) : MixColors(Ground, Black, 0.25);
        fieldText = Text;
    }
    // Halfway between ground and text is a starting point; Derive moves it nearer to the text if
    // it is too faint.
    const COLORREF disabled = MixColors(Ground, Text, 0.5);
    return Derive(Ground, Text, field, fieldText, Sys(sc::Highlight), Sys(sc::HighlightText),
                  Sys(sc::Highlight), Sys(sc::HighlightText), disabled);
}

// ---- Drawing

void FlatFill(HDC DC, const RECT& Rect, COLORREF Colour) {
    // FlatRoundBox and FlatRoundRing count on this check: with a radius of half a side, the strip
    // between two corners is empty.
    if (Rect.right <= Rect.left || Rect.bottom <= Rect.top) return;
    HBRUSH brush = CreateSolidBrush(Colour);
    // The brush belongs to this call and is deleted right after use; leaving that out would leak
    // one object per fill.
    FillRect(DC, &Rect, brush);
    DeleteObject(brush);
}

void FlatFrame(HDC DC, const RECT& Rect, COLORREF Colour) {
    if (Rect.right <= Rect.left || Rect.bottom <= Rect.top) return;
    HBRUSH brush = CreateSolidBrush(Colour);
    FrameRect(DC, &Rect, brush);
    DeleteObject(brush);
}

void FlatRoundBox(HDC DC, const RECT& Rect, int Radius, COLORREF Fill, COLORREF Border) {
    if (Width(Rect) <= 0 || Height(Rect) <= 0) return;
    // More than half the shorter side would make the corners overlap and break the limits
    // InRoundBox needs. Callers can therefore pass a generous radius and get round ends.
    Radius = std::max(0, std::min({Radius, Width(Rect) / 2, Height(Rect) / 2}));
    if (Radius == 0) {
        FlatFill(DC, Rect, Fill);
        FlatFrame(DC, Rect, Border);
        return;
    }
    const double l = Rect.left, t = Rect.top, r = Rect.right, b = Rect.bottom, rad = Radius;
    // The straight middle parts at once, the corners smooth.
    FlatFill(DC, RECT{Rect.left + Radius, Rect.top, Rect.right - Radius, Rect.bottom}, Border);
    FlatFill(DC, RECT{Rect.left, Rect.top + Radius, Rect.right, Rect.bottom - Radius}, Border);
    // The fill goes over the border strips one pixel further in, so what remains of them is a
    // one-pixel border. These two fills have to follow the two above.
    FlatFill(DC, RECT{Rect.left + Radius, Rect.top + 1, Rect.right - Radius, Rect.bottom - 1}, Fill);
    FlatFill(DC, RECT{Rect.left + 1, Rect.top + Radius, Rect.right - 1, Rect.bottom - Radius}, Fill);
    // The strips leave these four squares untouched, so the smooth edges blend with whatever was
    // behind the box.
    const RECT corners[] = {{Rect.left, Rect.top, Rect.left + Radius, Rect.top + Radius},
                            {Rect.right - Radius, Rect.top, Rect.right, Rect.top + Radius},
                            {Rect.left, Rect.bottom - Radius, Rect.left + Radius, Rect.bottom},
                            {Rect.right - Radius, Rect.bottom - Radius, Rect.right, Rect.bottom}};
    for (const RECT& corner : corners) {
        TSmoothPainter(DC).Paint(corner, Border,
                                 [&](double x, double y) { return InRoundBox(x, y, l, t, r, b, rad); });
        // The inner shape is one pixel in with a radius one less, which gives it the same corner
        // centres as the outer one, so the border keeps its width around the curve. It is painted
        // over the border colour.
        TSmoothPainter(DC).Paint(corner, Fill, [&](double x, double y) {
            return InRoundBox(x, y, l + 1, t + 1, r - 1, b - 1, std::max(0.0, rad - 1));
        });
    }
}

void FlatRoundRing(HDC DC, const RECT& Rect, int Radius, COLORREF Colour) {
    if (Width(Rect) <= 0 || Height(Rect) <= 0) return;
    Radius = std::max(0, std::min({Radius, Width(Rect) / 2, Height(Rect) / 2}));
    const double l = Rect.left, t = Rect.top, r = Rect.right, b = Rect.bottom, rad = Radius;
    // Inside the outer shape but outside the one a pixel further in. The middle is not painted, so
    // a ring can go over finished content.
    auto ring = [&](double x, double y) {
        return InRoundBox(x, y, l, t, r, b, rad) &&
               !InRoundBox(x, y, l + 1, t + 1, r - 1, b - 1, std::max(0.0, rad - 1));
    };
    // The straight sides at once, the corners smooth.
    FlatFill(DC, RECT{Rect.left + Radius, Rect.top, Rect.right - Radius, Rect.top + 1}, Colour);
    FlatFill(DC, RECT{Rect.left + Radius, Rect.bottom - 1, Rect.right - Radius, Rect.bottom}, Colour);
    FlatFill(DC, RECT{Rect.left, Rect.top + Radius, Rect.left + 1, Rect.bottom - Radius}, Colour);
    FlatFill(DC, RECT{Rect.right - 1, Rect.top + Radius, Rect.right, Rect.bottom - Radius}, Colour);
    // With square corners the four strips above already meet and close the frame.
    if (Radius == 0) return;
    const RECT corners[] = {{Rect.left, Rect.top, Rect.left + Radius, Rect.top + Radius},
                            {Rect.right - Radius, Rect.top, Rect.right, Rect.top + Radius},
                            {Rect.left, Rect.bottom - Radius, Rect.left + Radius, Rect.bottom},
                            {Rect.right - Radius, Rect.bottom - Radius, Rect.right, Rect.bottom}};
    for (const RECT& corner : corners)
        TSmoothPainter(DC).Paint(corner, Colour, ring);
}

void FlatDisc(HDC DC, const RECT& Rect, COLORREF Colour) {
    // The shorter side sets the diameter, and the disc is centred along the longer one.
    const double size = std::min(Width(Rect), Height(Rect));
    const double cx = Rect.left + Width(Rect) / 2.0, cy = Rect.top + Height(Rect) / 2.0, radius = size / 2;
    TSmoothPainter(DC).Paint(Rect, Colour, [&](double x, double y) {
        return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius;
    });
}

// Returns the colour for the caption, matched to the face just drawn, so the caller should write
// its text with the result. Disabled outranks pressed, and pressed outranks hot.
COLORREF FlatPushButton(HDC DC, const RECT& Rect, const TFlatColors& Colors, unsigned State) {
    const bool disabled = State & FlatDisabled;
    COLORREF face = Colors.Face, border = Colors.Border;
    if (disabled) {
        face = MixColors(Colors.Ground, Colors.Face, 0.5);
        border = MixColors(Colors.Ground, Colors.Border, 0.6);
    } else if (State & FlatPressed) {
        face = Colors.PressedFace;
        border = Colors.Accent;
    } else if (State & FlatHot) {
        face = Colors.HotFace;
        border = Colors.HotBorder;
    }
    // Comes after the state colours on purpose: a default or focused button keeps the full accent
    // border even under the pointer, where HotBorder would be a weaker mix.
    if (!disabled && (State & (FlatDefault | FlatFocused))) border = Colors.Accent;
    FlatRoundBox(DC, Rect, 3, face, border);
    // Focus: a second ring inside the border, so that it reads beside a default button's.
    if (!disabled && (State & FlatFocused))
        FlatRoundRing(DC, RECT{Rect.left + 1, Rect.top + 1, Rect.right - 1, Rect.bottom - 1}, 2,
                      Colors.Accent);
    if (disabled) return Colors.DisabledText;
    return TextOn(Colors.Text, {face});
}

// A mark's box under the pointer takes a tint of the accent, stronger while pressed, inside an accent
// border; false while the pointer is elsewhere.
static bool TintUnderPointer(unsigned State, const TFlatColors& Colors, COLORREF& Fill, COLORREF& Border) {
    // Fill and Border stay as they were when this returns false, so callers set their resting
    // colours first. The disabled state is not looked at here; both callers rule it out before
    // calling.
    if (!(State & (FlatPressed | FlatHot))) return false;
    Fill = MixColors(Colors.Field, Colors.Accent, (State & FlatPressed) ? 0.25 : 0.08);
    Border = Colors.Accent;
    return true;
}

void FlatCheckMark(HDC DC, const RECT& Box, const TFlatColors& Colors, unsigned State) {
    const bool disabled = State & FlatDisabled;
    const bool marked = State & (FlatChecked | FlatMixed);
    COLORREF fill = Colors.Field, border = Colors.MarkBorder, ink = Colors.AccentText;
    if (disabled) {
        fill = MixColors(Colors.Ground, Colors.Field, 0.5);
        border = MixColors(Colors.Ground, Colors.MarkBorder, 0.5);
        ink = Colors.DisabledText;
        // A disabled box that is marked swaps the empty look for a faded accent, with the border
        // in the same colour so that no outline shows.
        if (marked) fill = MixColors(Colors.Ground, Colors.Accent, 0.35), border = fill;
    } else if (marked) {
        fill = border = (State & FlatPressed) ? MixColors(Colors.Accent, Colors.Text, 0.25)
                        : (State & FlatHot)   ? MixColors(Colors.Accent, Colors.Ground, 0.15)
                                              : Colors.Accent;
        // The fill may have shifted with the pointer state, so the mark's colour is checked
        // against the actual fill and not against the plain accent.
        ink = TextOn(Colors.AccentText, {fill});
    } else {
        // The result can be ignored: the two colours change just when the pointer is on the box.
        TintUnderPointer(State, Colors, fill, border);
    }
    FlatRoundBox(DC, Box, int(std::lround(AtDensity(2))), fill, border);
    // The marks are placed as fractions of the shorter side, measured from the top left corner, so
    // they scale with the box.
    const double x = Box.left, y = Box.top, s = std::min(Width(Box), Height(Box));
    // When both flags are set, the dash of the mixed state is drawn and the tick is not.
    if (State & FlatMixed) {
        Stroke(DC, {{x + s * 0.27, y + s / 2.0}, {x + s * 0.73, y + s / 2.0}}, AtDensity(2.0), ink);
    } else if (State & FlatChecked) {
        // Down to the low point, then up to the right. In a 13-pixel box at the origin the points
        // are (3.12, 6.76), (5.46, 9.1) and (9.88, 4.16).
        Stroke(DC, {{x + s * 0.24, y + s * 0.52}, {x + s * 0.42, y + s * 0.70}, {x + s * 0.76, y + s * 0.32}},
               AtDensity(1.7), ink);
    }
}

void FlatRadioMark(HDC DC, const RECT& Box, const TFlatColors& Colors, unsigned State) {
    const bool disabled = State & FlatDisabled;
    const bool checked = State & FlatChecked;
    COLORREF fill = Colors.Field, border = checked ? Colors.Accent : Colors.MarkBorder;
    COLORREF dot = Colors.Accent;
    if (disabled) {
        fill = MixColors(Colors.Ground, Colors.Field, 0.5);
        border = MixColors(Colors.Ground, Colors.MarkBorder, 0.5);
        dot = Colors.DisabledText;
    } else if (TintUnderPointer(State, Colors, fill, border) && !(State & FlatPressed)) {
        // The call in the condition has already tinted fill and border, for pressed as well as
        // hot. The dot is softened just for hot; while pressed it keeps the full accent.
        dot = MixColors(Colors.Accent, Colors.Ground, checked ? 0.15 : 0.0);
    }
    const int size = std::min(Width(Box), Height(Box));
    const RECT square{Box.left, Box.top, Box.left + size, Box.top + size};
    const int line = std::max(1, int(std::lround(AtDensity(1))));
    // The outline is what remains of this larger disc once the fill disc covers its middle, so the
    // order of the two cannot be swapped.
    FlatDisc(DC, square, border);
    FlatDisc(DC, RECT{square.left + line, square.top + line, square.right - line, square.bottom - line},
             fill);
    if (checked) {
        // Leaves a dot of a bit under half the size: 13 pixels give an inset of 14 / 4 + 1 = 4 and
        // a dot 5 wide, 26 pixels give 7 and a dot 12 wide.
        const int inset = (size + 1) / 4 + 1;
        FlatDisc(DC,
                 RECT{square.left + inset, square.top + inset, square.right - inset, square.bottom - inset},
                 dot);
    }
}

void FlatFocusRing(HDC DC, const RECT& Rect, const TFlatColors& Colors) {
    // As wide as a pixel at 96 dpi is at the screen's density: rings inside one another.
    const int width = std::max(1, int(std::lround(AtDensity(1))));
    const int radius = int(std::lround(AtDensity(2)));
    // Each ring lies one pixel further in with a radius one less, so the corners nest without
    // gaps. At 192 dpi these are two rings with radii 4 and 3.
    for (int i = 0; i < width; ++i)
        FlatRoundRing(DC, RECT{Rect.left + i, Rect.top + i, Rect.right - i, Rect.bottom - i}, radius - i,
                      Colors.Accent);
}

void FlatFieldFrame(HDC DC, const RECT& Rect, const TFlatColors& Colors, unsigned State) {
    // Disabled is tested before focused, and focused before hot, so the first that applies decides
    // the whole frame.
    if (State & FlatDisabled) {
        FlatFrame(DC, Rect, MixColors(Colors.Ground, Colors.Border, 0.6));
        return;
    }
    if (State & FlatFocused) {
        FlatFrame(DC, Rect, Colors.Accent);
        // A second line directly above the bottom border makes the lower edge two pixels thick
        // while the field has the focus.
        FlatFill(DC, RECT{Rect.left + 1, Rect.bottom - 2, Rect.right - 1, Rect.bottom - 1}, Colors.Accent);
        return;
    }
    FlatFrame(DC, Rect, (State & FlatHot) ? Colors.HotBorder : Colors.Border);
}

void FlatChevron(HDC DC, const RECT& Rect, TFlatArrow Direction, COLORREF Colour) {
    const double cx = Rect.left + Width(Rect) / 2.0, cy = Rect.top + Height(Rect) / 2.0;
    // A quarter of the shorter side, held between 2.5 and 4 pixels at 96 dpi: a side of 16 gives
    // 4, a side of 8 would give 2 and is raised to 2.5. The limits keep the arrow legible in small
    // boxes and modest in large ones.
    const double half = std::clamp(std::min(Width(Rect), Height(Rect)) / 4.0, AtDensity(2.5), AtDensity(4.0)),
                 depth = half / 2;
    std::vector<TPointF> points;
    switch (Direction) {
    case TFlatArrow::Down:
        points = {{cx - half, cy - depth}, {cx, cy + depth}, {cx + half, cy - depth}};
        break;
    case TFlatArrow::Up:
        points = {{cx - half, cy + depth}, {cx, cy - depth}, {cx + half, cy + depth}};
        break;
    case TFlatArrow::Left:
        points = {{cx + depth, cy - half}, {cx - depth, cy}, {cx + depth, cy + half}};
        break;
    case TFlatArrow::Right:
        points = {{cx - depth, cy - half}, {cx + depth, cy}, {cx - depth, cy + half}};
        break;
    }
    Stroke(DC, points, AtDensity(1.5), Colour);
}

void FlatTriangle(HDC DC, const RECT& Rect, TFlatArrow Direction, COLORREF Colour) {
    const double cx = Rect.left + Width(Rect) / 2.0, cy = Rect.top + Height(Rect) / 2.0;
    // Same idea as in FlatChevron with other limits. A 17-pixel square at 96 dpi gives a half base
    // of 4.25 and a depth of 3.4: the tip lies 3.4 from the centre and the base 2.27 behind it.
    const double half = std::clamp(std::min(Width(Rect), Height(Rect)) / 4.0, AtDensity(2.0), AtDensity(4.5)),
                 depth = half * 0.8;
    // The triangle's corners: a tip and a base, by direction.
    double ax, ay, bx, by, tx, ty;
    switch (Direction) {
    case TFlatArrow::Up:
        tx = cx, ty = cy - depth, ax = cx - half, ay = cy + depth / 1.5, bx = cx + half, by = ay;
        break;
    case TFlatArrow::Down:
        tx = cx, ty = cy + depth, ax = cx - half, ay = cy - depth / 1.5, bx = cx + half, by = ay;
        break;
    case TFlatArrow::Left:
        tx = cx - depth, ty = cy, ax = cx + depth / 1.5, ay = cy - half, bx = ax, by = cy + half;
        break;
    // Right is handled as the default, so the corners have values whichever direction comes in.
    default:
        tx = cx + depth, ty = cy, ax = cx - depth / 1.5, ay = cy - half, bx = ax, by = cy + half;
        break;
    }
    // The sign tells on which side of the line from the first point to the second (x, y) lies;
    // zero is on the line.
    auto side = [](double x0, double y0, double x1, double y1, double x, double y) {
        return (x1 - x0) * (y - y0) - (y1 - y0) * (x - x0);
    };
    // The corners run clockwise for some directions and the other way for others. The sign for the
    // tip tells which, so the test below knows whether inside means all positive or all negative.
    // Points on an edge count as inside.
    const double turn = side(ax, ay, bx, by, tx, ty);
    TSmoothPainter(DC).Paint(Rect, Colour, [&](double x, double y) {
        const double s1 = side(ax, ay, bx, by, x, y), s2 = side(bx, by, tx, ty, x, y),
                     s3 = side(tx, ty, ax, ay, x, y);
        return turn > 0 ? (s1 >= 0 && s2 >= 0 && s3 >= 0) : (s1 <= 0 && s2 <= 0 && s3 <= 0);
    });
}

void FlatCaptionGlyph(HDC DC, const RECT& Rect, UINT Kind, COLORREF Colour) {
    // A square of about half the button's height, on whole pixels.
    const int size = std::max(int(AtDensity(6)), (std::min(Width(Rect), Height(Rect)) / 2) | 1);
    const double line = AtDensity(1.4);
    const int bar = int(std::lround(AtDensity(2)));
    const int x = Rect.left + (Width(Rect) - size) / 2, y = Rect.top + (Height(Rect) - size) / 2;
    // Half a pixel in from the square, so that strokes run through the centres of its outermost
    // pixels and not along their edges.
    const double l = x + 0.5, t = y + 0.5, r = x + size - 0.5, b = y + size - 0.5;
    switch (Kind) {
    case DFCS_CAPTIONCLOSE:
        Stroke(DC, {{l, t}, {r, b}}, line, Colour);
        Stroke(DC, {{r, t}, {l, b}}, line, Colour);
        break;
    case DFCS_CAPTIONMIN:
        FlatFill(DC, RECT{x, y + size - bar, x + size, y + size}, Colour);
        break;
    case DFCS_CAPTIONMAX:
        FlatFrame(DC, RECT{x, y, x + size, y + size}, Colour);
        // Thickens the top edge of the frame into a title bar.
        FlatFill(DC, RECT{x, y, x + size, y + bar}, Colour);
        break;
    case DFCS_CAPTIONRESTORE: {
        // The window behind shows its top and right edges past the one in front.
        const int s2 = size * 3 / 4, back = x + size - s2;
        // With a size of 9, s2 is 6 and back is x + 3: the rear window covers columns 3 to 8 and
        // rows 0 to 5, the front one columns 0 to 5 and rows 3 to 8.
        FlatFill(DC, RECT{back, y, x + size, y + 1}, Colour);
        FlatFill(DC, RECT{x + size - 1, y, x + size, y + s2}, Colour);
        // The rear window's left and bottom edges are drawn as short stubs that stop where the
        // front window begins, so nothing has to be erased and the button's background stays
        // visible inside both.
        FlatFill(DC, RECT{back, y, back + 1, y + size - s2}, Colour);
        FlatFill(DC, RECT{x + s2, y + s2 - 1, x + size, y + s2}, Colour);
        FlatFrame(DC, RECT{x, y + size - s2, x + s2, y + size}, Colour);
        break;
    }
    default: // help: a hook and a dot
        Stroke(DC,
               {{l + 1, t + 1.5}, {l + 2, t}, {r - 2, t}, {r - 1, t + 1.5}, {x + size / 2.0, y + size * 0.6}},
               line, Colour);
        // Taking bar / 2 to the left and the rest to the right keeps the dot's full width when bar
        // is odd: 3 becomes 1 and 2.
        FlatFill(DC, RECT{x + size / 2 - bar / 2, y + size - bar, x + size / 2 + bar - bar / 2, y + size},
                 Colour);
        break;
    }
}

void FlatScrollTrack(HDC DC, const RECT& Rect, const TFlatColors& Colors) {
    FlatFill(DC, Rect, Colors.Track);
}

void FlatScrollArrow(HDC DC, const RECT& Rect, TFlatArrow Direction, const TFlatColors& Colors,
                     unsigned State) {
    const bool disabled = State & FlatDisabled;
    // A disabled arrow keeps the track colour whatever the pointer does, and takes the fainter
    // glyph below.
    COLORREF face = Colors.Track;
    if (!disabled && (State & FlatPressed))
        face = Colors.PressedFace;
    else if (!disabled && (State & FlatHot))
        face = Colors.HotFace;
    FlatFill(DC, Rect, face);
    FlatTriangle(DC, Rect, Direction, disabled ? Colors.DisabledGlyph : Colors.Glyph);
}

void FlatScrollThumb(HDC DC, const RECT& Rect, bool Vertical, const TFlatColors& Colors, unsigned State) {
    // A bar narrower than the track, with round ends, so that it reads on any track.
    const int across = Vertical ? Width(Rect) : Height(Rect);
    // A 17-pixel track leaves a bar 11 wide. Below 8 pixels the bar takes the whole width, as an
    // inset would leave too little of it to see or grab.
    const int inset = across >= 12 ? 3 : across >= 8 ? 2 : 0;
    RECT bar = Rect;
    if (Vertical)
        bar.left += inset, bar.right -= inset, bar.top += 1, bar.bottom -= 1;
    else
        bar.top += inset, bar.bottom -= inset, bar.left += 1, bar.right -= 1;
    const COLORREF colour = (State & FlatPressed) ? Colors.ThumbPressed
                            : (State & FlatHot)   ? Colors.ThumbHot
                                                  : Colors.Thumb;
    // Half the shorter side makes the ends full half circles. Passing one colour for both fill and
    // border then gives a bar without an outline.
    const int radius = std::min(Width(bar), Height(bar)) / 2;
    FlatRoundBox(DC, bar, radius, colour, colour);
}

void FlatSliderChannel(HDC DC, const RECT& Channel, const RECT& Filled, const TFlatColors& Colors,
                       unsigned State) {
    const COLORREF rest = MixColors(Colors.Ground, Colors.Text, 0.3);
    const int radius = std::min(Width(Channel), Height(Channel)) / 2;
    FlatRoundBox(DC, Channel, radius, rest, rest);
    // At the start of the range the filled part may be empty, and then the plain channel stands
    // alone.
    if (Width(Filled) > 0 && Height(Filled) > 0) {
        const COLORREF done =
            (State & FlatDisabled) ? MixColors(Colors.Ground, Colors.Text, 0.45) : Colors.Accent;
        // The radius comes from the channel so that both ends match; FlatRoundBox cuts it down
        // while the filled part is still shorter than that.
        FlatRoundBox(DC, Filled, radius, done, done);
    }
}

void FlatSliderThumb(HDC DC, const RECT& Rect, const TFlatColors& Colors, unsigned State) {
    const bool disabled = State & FlatDisabled;
    const COLORREF fill = disabled                ? MixColors(Colors.Ground, Colors.Text, 0.45)
                          : (State & FlatPressed) ? MixColors(Colors.Accent, Colors.Text, 0.25)
                          : (State & FlatHot)     ? MixColors(Colors.Accent, Colors.Ground, 0.15)
                                                  : Colors.Accent;
    // The field colour around the thumb keeps it apart from the accent part of the channel.
    const int radius = std::min(Width(Rect), Height(Rect)) / 2;
    FlatRoundBox(DC, Rect, radius, fill, Colors.Field);
    // This ring reaches two pixels beyond Rect on each side, so the caller has to leave that room
    // and repaint it when the focus goes.
    if (State & FlatFocused)
        FlatRoundRing(DC, RECT{Rect.left - 2, Rect.top - 2, Rect.right + 2, Rect.bottom + 2}, radius + 2,
                      Colors.Accent);
}

void FlatProgress(HDC DC, const RECT& Frame, const RECT& Done, const TFlatColors& Colors) {
    FlatRoundBox(DC, Frame, 2, Colors.Field, Colors.Border);
    // Done is filled as given, with square corners and no inset, so a caller that wants the
    // frame's border to stay visible must pass a rectangle inside it. An empty one leaves just the
    // frame.
    if (Width(Done) > 0 && Height(Done) > 0) FlatFill(DC, Done, Colors.Accent);
}

} // namespace flat_look
