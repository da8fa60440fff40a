#include "tools/ribbonsheets/SheetDrawing.h"

#include <algorithm>
#include <cmath>

namespace ribbonsheets::draw {

namespace {

// The thickness of a glyph's stroke two units wide at the canvas's density.
int Stroke2(const TSheetCanvas& A) {
    return std::max(2, int(std::floor(2 * A.Scale() + 0.5)));
}

} // namespace

void Px(TSheetCanvas& A, int X, int Y, TRgb C, double Alpha) {
    if (Alpha <= 0) return;
    A.Fill({X, Y, 1, 1}, C, std::min(1.0, Alpha));
}

void HLine(TSheetCanvas& A, int X0, int X1, int Y, TRgb C, double Alpha) {
    if (X1 > X0 && Alpha > 0) A.Fill({X0, Y, X1 - X0, 1}, C, std::min(1.0, Alpha));
}

void VLine(TSheetCanvas& A, int X, int Y0, int Y1, TRgb C, double Alpha) {
    if (Y1 > Y0 && Alpha > 0) A.Fill({X, Y0, 1, Y1 - Y0}, C, std::min(1.0, Alpha));
}

void Gradient(TSheetCanvas& A, const TBox& B, TRgb Top, TRgb Bottom, double Alpha) {
    // One colour per row of pixels, exact at both ends.
    const TBox p = A.Band(B);
    if (p.W <= 0 || Alpha <= 0) return;
    for (int y = 0; y < p.H; ++y)
        A.FillPixels({p.X, p.Y + y, p.W, 1}, art::Mix(Top, Bottom, p.H > 1 ? double(y) / (p.H - 1) : 0),
                     std::min(1.0, Alpha));
}

void HGradient(TSheetCanvas& A, const TBox& B, TRgb Left, TRgb Right, double Alpha) {
    const TBox p = A.Band(B);
    if (p.H <= 0 || Alpha <= 0) return;
    for (int x = 0; x < p.W; ++x)
        A.FillPixels({p.X + x, p.Y, 1, p.H}, art::Mix(Left, Right, p.W > 1 ? double(x) / (p.W - 1) : 0),
                     std::min(1.0, Alpha));
}

namespace {

// The alpha of pixel I of a line N pixels long that fades in over the first AFadeIn pixels and out over
// the last AFadeOut ones.
double Faded(double Alpha, int I, int N, double AFadeIn, double AFadeOut) {
    double a = Alpha;
    if (AFadeIn > 0 && I < AFadeIn) a *= (I + 1) / (AFadeIn + 1);
    if (AFadeOut > 0 && N - 1 - I < AFadeOut) a *= (N - I) / (AFadeOut + 1);
    return a;
}

} // namespace

void FadingVLine(TSheetCanvas& A, int X, int Y0, int Y1, TRgb C, double Alpha, int AFadeTop,
                 int AFadeBottom) {
    const TBox p = A.Span({X, Y0, 1, Y1 - Y0});
    // The fades are as long as the line's: their lengths scale with it.
    const double fadeTop = std::round(A.Length(AFadeTop)), fadeBottom = std::round(A.Length(AFadeBottom));
    for (int y = 0; y < p.H; ++y) {
        const double a = Faded(Alpha, y, p.H, fadeTop, fadeBottom);
        if (a > 0) A.FillPixels({p.X, p.Y + y, p.W, 1}, C, std::min(1.0, a));
    }
}

void FadingHLine(TSheetCanvas& A, int X0, int X1, int Y, TRgb C, double Alpha, int AFadeLeft,
                 int AFadeRight) {
    const TBox p = A.Span({X0, Y, X1 - X0, 1});
    const double fadeLeft = std::round(A.Length(AFadeLeft)), fadeRight = std::round(A.Length(AFadeRight));
    for (int x = 0; x < p.W; ++x) {
        const double a = Faded(Alpha, x, p.W, fadeLeft, fadeRight);
        if (a > 0) A.FillPixels({p.X + x, p.Y, 1, p.H}, C, std::min(1.0, a));
    }
}

void Ring(TSheetCanvas& A, const TBox& B, TRgb C, double Alpha, bool ARounded, int ASides) {
    if (B.W <= 0 || B.H <= 0) return;
    const int x0 = B.X, y0 = B.Y, x1 = B.Right() - 1, y1 = B.Bottom() - 1;
    // Where two drawn sides meet, the corner pixel is faint (rounded) or full; elsewhere the side runs on.
    const bool tl = (ASides & sLeft) && (ASides & sTop), tr = (ASides & sRight) && (ASides & sTop);
    const bool bl = (ASides & sLeft) && (ASides & sBottom), br = (ASides & sRight) && (ASides & sBottom);
    const double corner = ARounded ? Alpha * 0.35 : Alpha;
    if (ASides & sTop)
        HLine(A, x0 + ((ASides & sLeft) ? 1 : 0), x1 + ((ASides & sRight) ? 0 : 1), y0, C, Alpha);
    if (ASides & sBottom)
        HLine(A, x0 + ((ASides & sLeft) ? 1 : 0), x1 + ((ASides & sRight) ? 0 : 1), y1, C, Alpha);
    if (ASides & sLeft)
        VLine(A, x0, y0 + ((ASides & sTop) ? 1 : 0), y1 + ((ASides & sBottom) ? 0 : 1), C, Alpha);
    if (ASides & sRight)
        VLine(A, x1, y0 + ((ASides & sTop) ? 1 : 0), y1 + ((ASides & sBottom) ? 0 : 1), C, Alpha);
    if (tl) Px(A, x0, y0, C, corner);
    if (tr) Px(A, x1, y0, C, corner);
    if (bl) Px(A, x0, y1, C, corner);
    if (br) Px(A, x1, y1, C, corner);
}

void Button(TSheetCanvas& A, const TBox& B, const TLook& L, bool ARounded, bool AGlossy, int ASides) {
    if (B.W <= 0 || B.H <= 0) return;
    // The face inside the border (the border's sides only where it is drawn).
    TBox face = B;
    if (ASides & sLeft) face.X += 1, face.W -= 1;
    if (ASides & sRight) face.W -= 1;
    if (ASides & sTop) face.Y += 1, face.H -= 1;
    if (ASides & sBottom) face.H -= 1;
    if (face.W > 0 && face.H > 0) {
        if (AGlossy && face.H >= 4) {
            const int half = face.H / 2;
            Gradient(A, {face.X, face.Y, face.W, half}, art::Mix(L.Top, art::Hex(0xFFFFFF), 0.45),
                     art::Mix(L.Top, L.Bottom, 0.3), L.FillAlpha);
            Gradient(A, {face.X, face.Y + half, face.W, face.H - half}, L.Bottom,
                     art::Mix(L.Bottom, L.Top, 0.55), L.FillAlpha);
        } else {
            Gradient(A, face, L.Top, L.Bottom, L.FillAlpha);
        }
        if (L.InnerAlpha > 0 && face.W > 2 && face.H > 2)
            Ring(A, face, L.Inner, L.InnerAlpha, ARounded, ASides);
    }
    Ring(A, B, L.Border, L.BorderAlpha, ARounded, ASides);
}

void Triangle(TSheetCanvas& A, int X, int Y, int ASize, TDirection ADirection, TRgb C, double Alpha) {
    const bool across = ADirection == dUp || ADirection == dDown;
    // The box the triangle fills at the design, and the largest triangle of the same shape (its sides at
    // 45 degrees, whole pixels a row) that the box holds at the density, centred in it.
    const TBox box = A.Band(across ? TBox{X, Y, 2 * ASize - 1, ASize} : TBox{X, Y, ASize, 2 * ASize - 1});
    const int base = across ? box.W : box.H, depth = across ? box.H : box.W;
    const int size = std::max(1, std::min(depth, (base + 1) / 2));
    const int baseLeft = (base - (2 * size - 1)) / 2, depthLeft = (depth - size) / 2;
    for (int i = 0; i < size; ++i) {
        const int from = baseLeft + i, length = 2 * (size - i) - 1;
        switch (ADirection) {
        case dDown:
            A.FillPixels({box.X + from, box.Y + depthLeft + i, length, 1}, C, Alpha);
            break;
        case dUp:
            A.FillPixels({box.X + from, box.Y + depthLeft + size - 1 - i, length, 1}, C, Alpha);
            break;
        case dRight:
            A.FillPixels({box.X + depthLeft + i, box.Y + from, 1, length}, C, Alpha);
            break;
        case dLeft:
            A.FillPixels({box.X + depthLeft + size - 1 - i, box.Y + from, 1, length}, C, Alpha);
            break;
        }
    }
}

void Chevron(TSheetCanvas& A, int X, int Y, int ASize, TDirection ADirection, TRgb C, double Alpha) {
    // Two design pixels thick: on step i one run of the stroke's thickness on each arm; the arms meet at
    // the apex. The chevron is 2 x ASize across and ASize deep, at the density as large as its box holds.
    const bool across = ADirection == dUp || ADirection == dDown;
    const TBox box = A.Band(across ? TBox{X, Y, 2 * ASize, ASize} : TBox{X, Y, ASize, 2 * ASize});
    const int span = across ? box.W : box.H, extent = across ? box.H : box.W;
    const int thick = A.AtDesign() ? 2 : Stroke2(A);
    const int depth = std::max(1, std::min(extent, span / 2));
    for (int i = 0; i < depth; ++i) {
        const int near = i, far = 2 * depth - thick - i;
        const int step = ADirection == dDown || ADirection == dRight ? i : depth - 1 - i;
        // The arms as runs along the chevron's span: two, or one where they meet.
        const int runs[2][2] = {{near, far > near + thick - 1 ? near + thick : far + thick},
                                {far, far + thick}};
        for (int r = 0; r < (far > near + thick - 1 ? 2 : 1); ++r) {
            const int from = runs[r][0], to = runs[r][1];
            if (across)
                A.FillPixels({box.X + from, box.Y + step, to - from, 1}, C, Alpha);
            else
                A.FillPixels({box.X + step, box.Y + from, 1, to - from}, C, Alpha);
        }
    }
}

void Cross(TSheetCanvas& A, int X, int Y, int ASize, TRgb C, double Alpha) {
    const TBox box = A.Band({X, Y, ASize, ASize});
    const int size = std::min(box.W, box.H), thick = A.AtDesign() ? 2 : Stroke2(A);
    for (int i = 0; i < size; ++i) {
        A.FillPixels({box.X + i, box.Y + i, std::min(i + thick, size) - i, 1}, C, Alpha);
        const int j = size - 1 - i, from = std::max(j - thick + 1, 0);
        A.FillPixels({box.X + from, box.Y + i, j + 1 - from, 1}, C, Alpha);
    }
}

void WindowBox(TSheetCanvas& A, const TBox& B, TRgb C, double Alpha) {
    Ring(A, B, C, Alpha, false);
    HLine(A, B.X, B.Right(), B.Y + 1, C, Alpha);
}

} // namespace ribbonsheets::draw
