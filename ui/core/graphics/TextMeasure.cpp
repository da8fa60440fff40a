/*
 * Measures text either on a DC given by the caller or, for a bare font, on the shared screen
 * canvas through MeasureOnScreen. Rectangles come from DrawText with DT_CALCRECT, which computes
 * the size without drawing. The narrowest rectangle for several rows is found by bisecting the
 * width, and shortening lets DrawText or ShortenInMiddle set the ellipsis.
 */
#include "ui/core/graphics/TextMeasure.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiText.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/TextShortening.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/ScreenCanvas.h"

#include <algorithm>
#include <vector>

namespace text_measure_detail {

// Runs AMeasure on the screen canvas with AFont (sized AFontSize points when not 0) and gives the
// desktop DC back at once.
template <class F> void MeasureOnScreen(TFont* AFont, int AFontSize, F&& AMeasure) {
    TuiScreenCanvas* canvas = uiScreenCanvas();
    // AMeasure is not run here, so callers set their result to zero or false beforehand.
    if (canvas == nullptr || AFont == nullptr) return;
    canvas->SetFont(AFont);
    // The size is set after SetFont, which would otherwise replace it with that of AFont.
    if (AFontSize != 0) canvas->Font()->SetSize(AFontSize);
    canvas->Canvas()->RequiredState({csHandleValid, csFontValid});
    AMeasure(canvas);
    canvas->ReleaseHandle();
}

int CalcHeight(HDC ADC, const std::string& AText, int AWidth, UINT AFormat, TRect& R) {
    // DrawText wraps at the width given here and moves the bottom down to fit the text, so the
    // rectangle has to be set up afresh for each trial.
    R = TRect{0, 0, AWidth, 0};
    DrawTextA(ADC, AText.c_str(), static_cast<int>(AText.size()), &R, AFormat | DT_CALCRECT);
    return uiHeightOfRect(R);
}

} // namespace text_measure_detail

bool uiGetTextExtentPoint(HDC ADC, const std::string& AText, TSize& ASize, int ALength) {
    // The size stays zero when the measuring call fails.
    ASize = TSize{0, 0};
    const int whole = static_cast<int>(AText.size());
    const int length = ALength < 0 || ALength > whole ? whole : ALength;
    return GetTextExtentPoint32A(ADC, AText.data(), length, &ASize) != FALSE;
}

bool uiTextOutEx(HDC ADC, const std::string& AText, const TPoint& P, int ALength, UINT AOptions,
                 const TRect* AClip) {
    const int whole = static_cast<int>(AText.size());
    const int length = ALength < 0 || ALength > whole ? whole : ALength;
    return ExtTextOutA(ADC, P.x, P.y, AOptions, AClip, AText.data(), static_cast<UINT>(length), nullptr) !=
           FALSE;
}

int uiMeasureTextHeight(TFont* AFont) {
    TEXTMETRIC metrics{};
    return uiReadTextMetrics(AFont, metrics) ? metrics.tmHeight : 0;
}

int uiGetTextHeightOfDC(HDC ADC) {
    TEXTMETRIC metrics{};
    return GetTextMetricsA(ADC, &metrics) ? metrics.tmHeight : 0;
}

int uiMeasureTextWidth(TFont* AFont, const std::string& AText, int AFontSize) {
    return uiMeasureTextExtent(AFont, AText, AFontSize).cx;
}

TSize uiMeasureTextExtent(TFont* AFont, const std::string& AText, int AFontSize) {
    TSize size{0, 0};
    text_measure_detail::MeasureOnScreen(
        AFont, AFontSize, [&](TuiScreenCanvas* ACanvas) { size = ACanvas->TextExtent(AText); });
    return size;
}

bool uiReadTextMetrics(TFont* AFont, TEXTMETRIC& AMetrics) {
    bool result = false;
    text_measure_detail::MeasureOnScreen(AFont, 0, [&](TuiScreenCanvas* ACanvas) {
        result = GetTextMetricsA(ACanvas->Handle(), &AMetrics) != FALSE;
    });
    return result;
}

TSize uiMeasureTextSize(HDC ADC, const std::string& AText) {
    TRect r;
    uiMeasureTextRect(ADC, AText, 1, r);
    return uiSizeOfRect(r);
}

void uiMeasureTextRect(HDC ADC, const std::string& AText, int ARowCount, TRect& R, bool AReturnMaxHeight) {
    using text_measure_detail::CalcHeight;
    R = uiZeroRect;
    // With three rows of 16 pixels the limit is 48. With a count of 0 or less it is 32000 pixels,
    // which also becomes R.bottom if AReturnMaxHeight is set.
    const int limit = ARowCount <= 0 ? 32000 : ARowCount * uiGetTextHeightOfDC(ADC);
    const int length = static_cast<int>(AText.size());
    if (ARowCount == 1) {
        DrawTextA(ADC, AText.c_str(), length, &R, DT_CALCRECT | DT_SINGLELINE);
    } else {
        // Wrapping in a rectangle one pixel wide makes DrawText widen it to the widest piece it
        // cannot break, the lower bound of the search. The width of the text on one line is the
        // upper bound.
        TRect r{0, 0, 1, 1};
        DrawTextA(ADC, AText.c_str(), length, &r, DT_CALCRECT | DT_WORDBREAK | DT_NOFULLWIDTHCHARBREAK);
        int lo = uiWidthOfRect(r);
        r = uiZeroRect;
        DrawTextA(ADC, AText.c_str(), length, &r, DT_CALCRECT | DT_SINGLELINE);
        int hi = uiWidthOfRect(r);
        // The narrowest width whose wrapped height stays within the rows.
        while (hi - lo > 1) {
            // From lo 40 and hi 43, a width of 41 that is too tall gives lo 41, then 42 that fits
            // gives hi 42, and the search ends with the two one apart.
            const int mid = (lo + hi) / 2;
            if (CalcHeight(ADC, AText, mid, DT_WORDBREAK, r) > limit)
                lo = mid;
            else
                hi = mid;
        }
        // The loop measures only middle values, so the starting lo may be untested and gets its
        // turn here. R is filled by the last call made, with hi if lo is too narrow.
        if (CalcHeight(ADC, AText, lo, DT_WORDBREAK, R) > limit) CalcHeight(ADC, AText, hi, DT_WORDBREAK, R);
    }
    if (AReturnMaxHeight) R.bottom = limit;
}

std::string uiGetStringAdjustedToWidth(HDC ADC, HFONT AFont, const std::string& AText,
                                       TuiTextEllipsis AEllipsis, int AWidth) {
    if (AText.empty() || AWidth <= 0) return std::string();
    // The text whole, however long, with its terminating zero: the shortened text is written over it.
    std::vector<char> buffer(AText.begin(), AText.end());
    buffer.push_back('\0');
    // Set only when the caller gave no DC, so it also tells the exits below whether there is a
    // desktop DC to give back.
    TuiScreenCanvas* screen = ADC == nullptr ? uiScreenCanvas() : nullptr;
    HDC dc = ADC != nullptr ? ADC : (screen != nullptr ? screen->Handle() : nullptr);
    // With no DC to measure on, the text comes back unshortened.
    if (dc == nullptr) return AText;
    if (AFont != nullptr) SelectObject(dc, AFont);
    // DrawText has no flag for this kind of shortening, so it takes its own way out and releases
    // the screen DC itself.
    if (AEllipsis == teMiddle) {
        std::string shown = ShortenInMiddle(dc, AText, AWidth, PathHeadChars(AText));
        if (screen != nullptr) screen->ReleaseHandle();
        return shown;
    }
    RECT r{0, 0, AWidth, 32};
    const UINT ellipsis = AEllipsis == teEnd ? DT_END_ELLIPSIS : DT_PATH_ELLIPSIS;
    // The length -1 makes DrawText rely on the terminating zero. DT_MODIFYSTRING writes the
    // shortened text into the buffer, and DT_CALCRECT keeps anything from being drawn.
    DrawTextA(dc, buffer.data(), -1, &r, ellipsis | DT_MODIFYSTRING | DT_SINGLELINE | DT_CALCRECT);
    if (screen != nullptr) screen->ReleaseHandle();
    // Reading up to the first zero drops what remains of the longer original behind it.
    return std::string(buffer.data());
}

bool uiIsSpecialTextCharset(std::uint8_t ACharset, const std::string& AText) {
    // The system's default charset on this desktop is the ANSI one.
    if (ACharset == DEFAULT_CHARSET) ACharset = ANSI_CHARSET;
    // With charset 134, "abc" gives false and a text starting with the byte 0xE4 gives true. An
    // empty text is judged by its charset alone.
    if (!AText.empty() && static_cast<unsigned char>(AText[0]) < 0x80) return false;
    return ACharset == 134 || ACharset == 136 || ACharset == 178;
}

void uiSetFontNonAntialiased(TFont* AFont) {
    LOGFONT font;
    // If the font cannot be read, AFont stays as it was; otherwise it gets a new font that differs
    // only in its quality.
    if (GetObject(AFont->Handle(), sizeof(font), &font) == 0) return;
    font.lfQuality = NONANTIALIASED_QUALITY;
    AFont->SetHandle(CreateFontIndirect(&font));
}

void uiAssignDefaultFont(TFont* AFont) {
    // Just the five properties below are taken over; others, such as the colour, keep their value
    // in AFont.
    const TFont defaults;
    AFont->SetCharset(defaults.Charset());
    AFont->SetName(defaults.Name());
    AFont->SetHeight(defaults.Height());
    AFont->SetPitch(defaults.Pitch());
    AFont->SetStyle(defaults.Style());
}
