/*
 * Shows a value within a range as a bar with optional text, cut from a skin picture or drawn
 * plainly. The value becomes a fraction, the fraction a part of the progress area, and that part
 * is filled with a bar made of two fixed caps and a stretched or tiled middle. The area depends on
 * the control's size, so the description and GetSkinSize come before painting. When the control
 * does not keep to the skin's size, the finished picture is stretched first and the text is drawn
 * afterwards.
 */
#include "skin/controls/SkinGauge.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "skin/controls/SkinFaces.h"
#include "skin/data/SkinControls.h"
#include "skin/data/SkinData.h"
#include "skin/draw/SkinEffectBitmap.h"
#include "skin/draw/SkinGeometry.h"

#include <algorithm>
#include <cmath>

namespace {

// The plain look's bar.
constexpr TColor PlainBarColor = 1290752;

// Copies rows (or columns, Across) [From, To) of the source rectangle S to [DestFrom, …) of G.
void CopyBand(TBitmap* G, int DestFrom, TBitmap* Source, const TRect& S, int From, int To, bool Across) {
    // An empty band is normal: a cap of width 0 or a tile cut away completely ends here.
    if (To <= From) return;
    HDC dest = G->Canvas()->Handle(), source = Source->Canvas()->Handle();
    if (Across)
        BitBlt(dest, DestFrom, 0, To - From, G->Height(), source, S.left + From, S.top, SRCCOPY);
    else
        BitBlt(dest, 0, DestFrom, G->Width(), To - From, source, S.left, S.top + From, SRCCOPY);
}

} // namespace

TskSkinGauge::TskSkinGauge(TComponent* AOwner) : TskSkinCustomControl(AOwner) {
    SetSkinDataName("gauge");
    FWidth = 100;
    FHeight = 20;
}

// ---- Values

void TskSkinGauge::SetValue(int Value) {
    // The upper limit is raised to at least the minimum, because std::clamp requires ordered
    // limits. With minimum 50 and maximum 20 the result is 50.
    Value = std::clamp(Value, FMinValue, std::max(FMinValue, FMaxValue));
    if (Value == FValue) return;
    FValue = Value;
    Invalidate();
}

void TskSkinGauge::SetMinValue(int Value) {
    FMinValue = Value;
    // The value is pulled up to the new minimum; the maximum is left alone.
    if (FValue < Value) FValue = Value;
    Repaint();
}

void TskSkinGauge::SetMaxValue(int Value) {
    FMaxValue = Value;
    if (FValue > Value) FValue = Value;
    Repaint();
}

void TskSkinGauge::SetVertical(bool Value) {
    FVertical = Value;
    Repaint();
    // Follows the direction only when it is changed in the designer; while a form is loading, the
    // name stored with it must not be overwritten.
    if (Designing() && !Loading()) SetSkinDataName(Value ? "vgauge" : "gauge");
}

void TskSkinGauge::SetShowProgressText(bool Value) {
    FShowProgressText = Value;
    Repaint();
}

void TskSkinGauge::SetProgressText(const std::string& Value) {
    FProgressText = Value;
    Repaint();
}

void TskSkinGauge::SetShowPercent(bool Value) {
    FShowPercent = Value;
    Repaint();
}

void TskSkinGauge::SetTextAlphaBlend(bool Value) {
    FTextAlphaBlend = Value;
    // Repaints only if the change can be seen, that is with a skin and with text.
    if (FSkinIndex != -1 && TextShown()) Repaint();
}

void TskSkinGauge::SetTextAlphaBlendValue(BYTE Value) {
    FTextAlphaBlendValue = Value;
    if (FSkinIndex != -1 && FTextAlphaBlend && TextShown()) Repaint();
}

double TskSkinGauge::Fraction() const {
    return ValueFraction(FValue, FMinValue, FMaxValue);
}

int TskSkinGauge::Percent() const {
    // Cut, not rounded: 0.999 gives 99, so 100 appears only when the fraction reaches 1.
    return int(std::trunc(Fraction() * 100));
}

TRect TskSkinGauge::ProgressRectIn(const TRect& Area) const {
    // A vertical bar grows upwards from the bottom, a horizontal one to the right from the left
    // edge. Half of an area 75 wide gives 37 pixels, as the remainder is cut.
    TRect r = Area;
    if (FVertical)
        r.top = Area.bottom - int(std::trunc(Fraction() * RectHeight(Area)));
    else
        r.right = Area.left + int(std::trunc(Fraction() * RectWidth(Area)));
    return r;
}

std::string TskSkinGauge::GaugeText() const {
    std::string text = FShowProgressText ? FProgressText : std::string();
    // The percentage follows the text with no separator: "Load " and 42 give "Load 42%".
    if (FShowPercent) text += std::to_string(Percent()) + "%";
    return text;
}

// ---- Description and geometry

void TskSkinGauge::FindSkinIndex() {
    TskSkinCustomControl::FindSkinIndex();
    auto* data = dynamic_cast<TskDataSkinGaugeControl*>(SkinControlData());
    if (FSkinIndex == -1 || !data) return;
    FVertical = data->Vertical;
    ProgressRect = data->ProgressRect;
    SkinProgressArea = data->ProgressArea;
    BeginOffset = data->BeginOffset;
    EndOffset = data->EndOffset;
    FontName = data->FontName;
    FontHeight = data->FontHeight;
    FontStyle = data->FontStyle;
    FontColor = data->FontColor;
    ProgressTransparent = data->ProgressTransparent;
    ProgressTransparentColor = data->ProgressTransparentColor;
    ProgressStretch = data->ProgressStretch;
    // The mask fits the skin's own size. A control that is free of that size drops it, and
    // SetControlRegion then removes the region.
    if (!FUseSkinSize) MaskPicture = nullptr;
}

void TskSkinGauge::GetSkinSize(int& AWidth, int& AHeight) {
    // Kept because the base call replaces them with the sizes the skin allows, which are still
    // needed for the progress area below.
    const int requestedWidth = AWidth, requestedHeight = AHeight;
    TskSkinCustomControl::GetSkinSize(AWidth, AHeight);
    // Starts from the description's area each time, so repeated calls do not add up their
    // stretches.
    ProgressArea = SkinProgressArea;
    // The area grows by as much as the skin does: with a picture 100 wide and an allowed width of
    // 160, a right edge of 95 becomes 155. In a direction the mode does not stretch, the
    // difference is 0.
    if (FSkinIndex != -1 && FResizeMode >= 1 && FResizeMode <= 3) {
        if (FVertical)
            ProgressArea.bottom += AHeight - RectHeight(SkinRect);
        else
            ProgressArea.right += AWidth - RectWidth(SkinRect);
    }
    if (!FUseSkinSize) AWidth = requestedWidth, AHeight = requestedHeight;
}

// ---- Painting

void TskSkinGauge::Paint() {
    FindSkinIndex();
    if (FUseSkinSize || FSkinIndex == -1) {
        TskSkinCustomControl::Paint();
        return;
    }
    if (Width() < 1 || Height() < 1) return;
    int w = Width(), h = Height();
    GetSkinSize(w, h);
    TBitmap skin, image(Width(), Height());
    PaintSkinImage(&skin);
    // The skin with its bar is stretched to the control's size. PaintSkinImage leaves the text out
    // in this case, so the letters are drawn on the result undistorted.
    image.Canvas()->StretchDraw(TRect{0, 0, Width(), Height()}, &skin);
    DrawText(image.Canvas(), true);
    DrawControlImage(&image);
}

bool TskSkinGauge::BuildBar(TBitmap* G, const TRect& P) {
    const TRect& s = ProgressRect;
    const int b = BeginOffset, e = EndOffset;
    const bool across = !FVertical;
    const int length = across ? RectWidth(P) : RectHeight(P);
    // What remains between the caps. It is zero or negative for a bar shorter than both caps, and
    // then only the caps are copied.
    const int middle = length - b - e;
    if (middle > 0) {
        const int m = (across ? RectWidth(s) : RectHeight(s)) - b - e;
        // A bar picture without a middle has nothing to repeat: the loop below would never
        // advance, or the division would be by zero. The caller then draws no bar.
        if (m <= 0) return false;
        if (ProgressStretch) {
            const TRect dest =
                across ? TRect{b, 0, b + middle, G->Height()} : TRect{0, b, G->Width(), b + middle};
            const TRect source = across ? TRect{s.left + b, s.top, s.right - e, s.bottom}
                                        : TRect{s.left, s.top + b, s.right, s.bottom - e};
            G->Canvas()->CopyRect(dest, Picture->Canvas(), source);
        } else if (across) {
            // Tiles go left to right; the last one is clipped, so only its left part shows.
            for (int x = 0; x < middle; x += m)
                CopyBand(G, b + x, Picture, s, b, b + std::min(m, middle - x), true);
        } else {
            // From the bottom upwards: a cut copy at the top shows the picture's lower part.
            const int bottom = b + middle;
            // With a middle of 50 and tiles of 20, the third tile overshoots by 10: ov is 10, so
            // its lower 10 rows go to the very top. With a middle of 40, ov for the extra round is
            // 20 and CopyBand gets an empty band.
            for (int i = 0; i <= middle / m; ++i) {
                const int ov = std::max(0, m * (i + 1) - middle);
                CopyBand(G, bottom - m * (i + 1) + ov, Picture, s, b + ov, b + m, false);
            }
        }
    }
    // The caps keep their size at both ends.
    const int total = across ? RectWidth(s) : RectHeight(s);
    CopyBand(G, 0, Picture, s, 0, b, across);
    // The end cap comes from the picture's far end: with total 40, e 6 and a length of 100,
    // columns 34 to 40 go to position 94.
    CopyBand(G, length - e, Picture, s, total - e, total, across);
    return true;
}

void TskSkinGauge::PaintSkinImage(TBitmap* B) {
    TskSkinCustomControl::PaintSkinImage(B);
    const TRect p = ProgressRectIn(ProgressArea);
    if (OnGaugePaint) {
        // The handler takes over the bar, and the text drawn further down in this method is left
        // out too.
        OnGaugePaint(B->Canvas(), ProgressArea, p);
        return;
    }
    // A control smaller than its skin gives negative sizes: no bar then.
    if (RectWidth(p) > 0 && RectHeight(p) > 0) {
        TBitmap bar(RectWidth(p), RectHeight(p));
        if (!BuildBar(&bar, p)) return;
        if (ProgressTransparent) {
            // Pixels of this colour are skipped by Draw, so the skin shows through them.
            bar.SetTransparentColor(ProgressTransparentColor);
            bar.SetTransparent(true);
        }
        B->Canvas()->Draw(p.left, p.top, &bar);
    }
    // Paint adds the text itself after stretching.
    if (!FUseSkinSize) return;
    if (!FTextAlphaBlend || GaugeText().empty()) {
        DrawText(B->Canvas(), true);
        return;
    }
    TBitmap copy;
    // Keeps the picture without text. The text is then drawn at full strength and the whole image
    // faded back towards this copy, which changes only the pixels the text touched. A value of 51
    // gives a fade of 0.8, so a fifth of the text's strength remains.
    copy.Assign(B);
    DrawText(B->Canvas(), true);
    TskEffectBmp image(B->Handle());
    image.CrossFade(TskEffectBmp(copy.Handle()), 1.0 - FTextAlphaBlendValue / 255.0);
    image.DrawAt(B->Canvas()->Handle(), 0, 0);
}

void TskSkinGauge::PaintDefaultImage(TBitmap* B) {
    TCanvas* canvas = B->Canvas();
    TRect r{0, 0, B->Width(), B->Height()};
    canvas->Brush()->SetColor(clWindow);
    canvas->FillRect(r);
    Frame3D(canvas->Handle(), r, clBtnShadow, clBtnShadow, 1);
    // Leaves out the frame of one pixel on each side.
    const TRect area{1, 1, Width() - 1, Height() - 1};
    const TRect p = ProgressRectIn(area);
    if (OnGaugePaint) {
        OnGaugePaint(canvas, area, p);
        return;
    }
    if (RectWidth(p) > 0 && RectHeight(p) > 0) {
        canvas->Brush()->SetColor(PlainBarColor);
        canvas->FillRect(p);
    }
    DrawText(canvas, false);
}

void TskSkinGauge::DrawText(TCanvas* Canvas, bool Skinned) {
    // Reads the text once for both measuring and drawing; empty text leaves the canvas untouched.
    const std::string text = GaugeText();
    if (text.empty()) return;
    TFont* font = Canvas->Font();
    if (Skinned) {
        SetSkinFont(font, FontName, FontHeight, FontStyle);
        font->SetColor(FontColor);
    } else {
        SetDefaultFontOn(font);
    }
    const SIZE extent = Canvas->TextExtent(text);
    // Text in a font of odd height is drawn one pixel higher.
    const int lift = (std::abs(font->Height()) % 2 == 1) ? 1 : 0;
    // A clear brush keeps TextOut from filling a box behind the letters.
    Canvas->Brush()->SetStyle(bsClear);
    if (FVertical) {
        // Read from the bottom up, centred.
        font->SetOrientation(900);
        // The extent was measured before turning the font, so cx is now the length upwards. With a
        // height of 100 and a cx of 40 the text starts at 70 and runs up to 30, less the lift.
        Canvas->TextOut(Width() / 2 - extent.cy / 2, extent.cx / 2 + Height() / 2 - lift, text);
        // The canvas keeps its font, so later text would be turned as well without this.
        font->SetOrientation(0);
    } else {
        Canvas->TextOut(Width() / 2 - extent.cx / 2, Height() / 2 - extent.cy / 2 - lift, text);
    }
}

void TskSkinGauge::WMEraseBkgnd(TMessage& Message) {
    // The whole control is painted in place of an erased background, unless a paint is already
    // under way. Result 1 tells Windows that the erasing is done.
    if (!FInPaint) PaintInto(reinterpret_cast<HDC>(Message.WParam));
    Message.Result = 1;
}
