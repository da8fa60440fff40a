// Default painter code for the basic pieces (content, buttons, arrows, borders and separators, expand
// boxes, check and radio marks) plus the painter's name and kind.
#include "platform/gdi/PictureScaling.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Pen.h"
#include "ui/core/base/Components.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/ResourceStrings.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/ImageDrawing.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/graphics/TextFlags.h"
#include "ui/core/platform/GdiPlusImage.h"
#include "ui/core/skins/SkinDetails.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"
#include "ui/painters/lookandfeel/PainterResources.h"
#include "ui/painters/lookandfeel/RadioButtonImageList.h"

#include "platform/rtl/Resources.h"

#include <algorithm>
#include <cctype>

// Draws the basic parts of controls with plain canvas calls and gives the sizes and colours those
// parts use. Drawing methods ask small hooks such as ButtonFaceColor, ButtonSignColor and
// ButtonBorderThickness for their values, so a look can change a part by overriding a hook and
// keep the drawing code. Several frame hooks are empty here and their thicknesses are zero, which
// leaves a flat appearance. Arrows are made in two steps, first computing three points and then
// filling them. Drawing changes the brush, pen and font of the canvas passed in, and much of it
// leaves those changes behind. The painter itself keeps its details object, built on first
// request.
TResStringRec sovBuiltInLookAndFeelStyles{"sovBuiltInLookAndFeelStyles", "Built-In Look && Feel Styles"};

TuiCustomLookAndFeelPainter::TuiCustomLookAndFeelPainter() = default;

TuiCustomLookAndFeelPainter::~TuiCustomLookAndFeelPainter() {
    FDetails.reset();
    FBackButtonImage.Reset();
}

// ---- Identity and details

std::unique_ptr<TovSkinDetails> TuiCustomLookAndFeelPainter::CreatePainterDetails() {
    // The style name serves as both internal and display name, and its upper-case form selects the
    // icons. A look therefore has to return the name its icon resources use.
    auto details = std::make_unique<TovSkinDetails>();
    details->SetName(PainterStyleName());
    details->SetDisplayName(PainterStyleName());
    details->SetGroupName(uiGetResourceString(sovBuiltInLookAndFeelStyles));
    std::string upper = PainterStyleName();
    // The parameter is unsigned char because toupper is undefined for negative values, which a
    // plain char can hold for non-ASCII letters.
    std::transform(upper.begin(), upper.end(), upper.begin(),
                   [](unsigned char c) { return std::toupper(c); });
    static const char* const Suffixes[2] = {"16", "48"};
    // Index 0 takes the "16" picture and index 1 the "48" one. With the base's empty style name
    // the first lookup is UI_LOOKANDFEELSTYLEICON_16. Each icon is checked separately, so one
    // missing resource gives a default icon for that size and leaves the other alone.
    for (int index = 0; index < 2; ++index) {
        const std::string name = "UI_LOOKANDFEELSTYLEICON_" + upper + Suffixes[index];
        if (FindResource("PNG", name) != nullptr)
            details->GetIcon(index)->LoadFromResource(nullptr, name, "PNG");
        else
            details->LoadDefaultIcon(index);
    }
    return details;
}

TovSkinDetails* TuiCustomLookAndFeelPainter::GetDetails() {
    // Details are built once and then reused. The returned pointer stays owned by the painter and
    // dies with it, so callers must not delete it or keep it longer.
    if (!FDetails) FDetails = CreatePainterDetails();
    return FDetails.get();
}

TColor TuiCustomLookAndFeelPainter::DefaultAccentTextColor() {
    // The Vista value is red 0, green 102, blue 204 in TColor order, a fixed blue; older systems
    // use the scheme's highlighted text colour.
    return IsWinVistaOrLater() ? static_cast<TColor>(0xCC6600) : clHighlightText;
}

void TuiCustomLookAndFeelPainter::DrawBackgroundArea(TuiCanvas* ACanvas, const TRect& R, bool ATransparent,
                                                     TColor AColor, TBitmap* ABitmap) {
    // An opaque area ignores the bitmap. A transparent one ignores AColor and is filled from the
    // bitmap, or left untouched when there is none.
    if (!ATransparent)
        ACanvas->FillRect(R, AColor);
    else if (ABitmap != nullptr)
        ACanvas->FillRect(R, ABitmap);
}

void TuiCustomLookAndFeelPainter::DrawButtonDropArrow(TuiCanvas* ACanvas, const TRect& R, TColor AColor) {
    int w = (R.right - R.left) / 2;
    // An odd width gives the arrow a single middle column for its tip. For a rectangle from 0,0 to
    // 16,15 the half width 8 becomes 9, the height is 5, and the points are (3,5), (11,5) and
    // (7,9).
    if (w % 2 == 0) ++w;
    const int h = w / 2 + 1;
    const int x0 = (R.left + R.right - w) / 2;
    const int y0 = MulDiv(R.top + R.bottom - h, 1, 2);
    ACanvas->SetBrushColor(AColor);
    ACanvas->Pen()->SetColor(AColor);
    ACanvas->Polygon({TPoint{x0, y0}, TPoint{x0 + w - 1, y0}, TPoint{x0 + w / 2, y0 + h - 1}});
}

void TuiCustomLookAndFeelPainter::DrawContentArea(TuiCanvas* ACanvas, const TRect& ABounds,
                                                  const TRect& ATextArea, int, TAlignment AHorz,
                                                  TVerticalAlignment AVert, bool AMultiLine,
                                                  bool AEndEllipsis, const std::string& AText, TFont* AFont,
                                                  TColor ATextColor, TColor ABkColor,
                                                  const TuiPainterBackgroundEvent& AOnDrawBackground, bool) {
    // A handler that returns true has painted the background itself, so the fill is skipped. With
    // no handler, or one that returns false, the whole of ABounds is filled with ABkColor.
    if (!AOnDrawBackground || !AOnDrawBackground(ACanvas, ABounds)) {
        ACanvas->SetBrushColor(ABkColor);
        ACanvas->FillRect(ABounds);
    }
    if (AText.empty()) return;
    // A clear brush keeps the text from painting its own background over what the handler or the
    // fill has drawn. The brush is set back to solid afterwards, whatever style it had before.
    ACanvas->Brush()->SetStyle(bsClear);
    // Without a font the canvas keeps its current one. The colour is set after this step because
    // assigning a font would otherwise replace it.
    if (AFont != nullptr) ACanvas->SetFont(AFont);
    ACanvas->Font()->SetColor(ATextColor);
    ACanvas->DrawText(AText, ATextArea, uiPainterTextFlags(AHorz, AVert, AMultiLine, AEndEllipsis), true);
    ACanvas->Brush()->SetStyle(bsSolid);
}

TRect TuiCustomLookAndFeelPainter::FooterCellContentBounds(const TRect& R) {
    const int w = FooterCellBorderWidth();
    return uiGrowRect(R, -w, -w);
}

TRect TuiCustomLookAndFeelPainter::FooterCellTextBounds(const TRect& R) {
    // The text keeps two more pixels clear on each side inside the footer cell's border, so a look
    // that overrides the border width or the content bounds moves the text as well.
    return uiGrowRect(FooterCellContentBounds(R), -2, -2);
}

TColor TuiCustomLookAndFeelPainter::FilterGlyphColor(TuiPainterButtonState AState, bool AActive) {
    // AActive matters only in the default branch, which takes the states not listed, such as
    // pressed. There an active filter is blue (red 0, green 38, blue 255) and an inactive one is
    // the same grey as a disabled glyph.
    switch (AState) {
    case ovbsNormal:
        return static_cast<TColor>(0x848484);
    case ovbsHot:
        return static_cast<TColor>(0x303030);
    case ovbsDisabled:
        return static_cast<TColor>(0x909090);
    default:
        return static_cast<TColor>(AActive ? 0xFF2600 : 0x909090);
    }
}

TRect TuiCustomLookAndFeelPainter::SeparatorBandBounds(const TRect& R, int AWidth, bool AVertical) {
    TRect result = R;
    if (AVertical) {
        // The far edge is derived from the near one, so the band is exactly AWidth wide despite
        // the rounding. Between 0 and 20 a width of 5 gives 8 to 13. The other axis keeps the full
        // extent of R.
        result.left = (R.left + R.right) / 2 - AWidth / 2;
        result.right = result.left + AWidth;
    } else {
        result.top = (R.top + R.bottom) / 2 - AWidth / 2;
        result.bottom = result.top + AWidth;
    }
    return result;
}

bool TuiCustomLookAndFeelPainter::QueryPainterData(void*&) {
    return false;
}

bool TuiCustomLookAndFeelPainter::QueryPainterDetails(TovSkinDetails*& ADetails) {
    // Goes through GetDetails, so the first query builds the details. ADetails receives a borrowed
    // pointer.
    ADetails = GetDetails();
    return ADetails != nullptr;
}

bool TuiCustomLookAndFeelPainter::IsBuiltInPainter() {
    return false;
}
std::string TuiCustomLookAndFeelPainter::PainterStyleName() {
    return {};
}
TuiLookAndFeelStyle TuiCustomLookAndFeelPainter::LookAndFeelStyle() {
    return lfsStandard;
}
bool TuiCustomLookAndFeelPainter::RedrawsOnResize() {
    return false;
}

// ---- Arrows

bool TuiCustomLookAndFeelPainter::ComputeArrowPoints(const TRect& R, TuiArrowPoints& APoints, int ADirection,
                                                     bool AProportional, int ASize) {
    // Rejects directions outside adUp to adRight before touching APoints, so on false the caller
    // must not use the points. The range test relies on the four arrow values being adjacent in
    // the enumeration.
    if (ADirection < adUp || ADirection > adRight) return false;
    TRect r = R;
    if (AProportional) {
        // Trims the longer side so the arrow is sized from a roughly square area. When d is
        // negative, d / 2 is negative too and shrinks the height; an odd difference leaves the
        // sides one pixel apart.
        const int d = (r.right - r.left) - (r.bottom - r.top);
        r = d > 0 ? uiGrowRect(r, -(d / 2), 0) : uiGrowRect(r, 0, d / 2);
    }
    const bool vertical = ADirection == adUp || ADirection == adDown;
    int s = ASize;
    // ASize 0 means the size is derived from the side along the arrow's base. A 16-pixel side
    // gives 15 / 4 + 1 = 4, so the arrow is 4 deep and 2 * 4 - 1 = 7 wide, and the odd base leaves
    // one middle pixel for the tip.
    if (s == 0) s = vertical ? (r.right - r.left - 1) / 4 + 1 : (r.bottom - r.top - 1) / 4 + 1;
    const int w = vertical ? 2 * s - 1 : s;
    const int h = vertical ? s : 2 * s - 1;
    const int L = r.left, T = r.top, Rr = r.right, B = r.bottom;
    switch (ADirection) {
    case adUp: {
        // In a rectangle from 0,0 to 16,16 with size 4 the tip is at (7,6) and the base runs from
        // (4,9) to (10,9).
        const TPoint apex{(L + Rr - 1) / 2, MulDiv(T + B - h, 1, 2)};
        const TPoint left{(L + Rr - w) / 2, apex.y + h - 1};
        APoints.P[0] = left;
        APoints.P[1] = apex;
        APoints.P[2] = TPoint{left.x + w - 1, left.y};
        break;
    }
    case adDown: {
        const TPoint topLeft{(L + Rr - w) / 2, MulDiv(T + B - h, 1, 2)};
        APoints.P[0] = TPoint{topLeft.x + w - 1, topLeft.y};
        APoints.P[1] = TPoint{(L + Rr - 1) / 2, topLeft.y + h - 1};
        APoints.P[2] = topLeft;
        break;
    }
    case adLeft: {
        const TPoint apex{(L + Rr - w) / 2, (T + B) / 2};
        // MulDiv rounds a half up where integer division drops it. For a 16-pixel side and height
        // 7 the top is 5, so the arrow spans 5 to 11 around its tip at row 8; truncation would
        // give 4 to 10 and make it lopsided.
        const TPoint top{apex.x + w - 1, MulDiv(T + B - h, 1, 2)};
        APoints.P[0] = TPoint{top.x, top.y + h - 1};
        APoints.P[1] = apex;
        APoints.P[2] = top;
        break;
    }
    default: {
        const TPoint top{(L + Rr - w) / 2, MulDiv(T + B - h, 1, 2)};
        APoints.P[0] = top;
        APoints.P[1] = TPoint{top.x + w - 1, (T + B) / 2};
        APoints.P[2] = TPoint{top.x, top.y + h - 1};
        break;
    }
    }
    return true;
}

void TuiCustomLookAndFeelPainter::FillArrow(TuiCanvas* ACanvas, const TuiArrowPoints& APoints,
                                            TColor AColor) {
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->SetBrushColor(AColor);
    // The polygon's outline is drawn with the pen, so the pen takes the fill colour too; otherwise
    // the edge would show in whatever colour was last set.
    ACanvas->Pen()->SetColor(AColor);
    ACanvas->Polygon({APoints.P[0], APoints.P[1], APoints.P[2]});
}

void TuiCustomLookAndFeelPainter::DrawArrowShape(TuiCanvas* ACanvas, const TRect& R,
                                                 TuiPainterArrowDirection ADirection, TColor AColor) {
    TuiArrowPoints points;
    if (ComputeArrowPoints(R, points, ADirection, true)) FillArrow(ACanvas, points, AColor);
}

void TuiCustomLookAndFeelPainter::DrawArrowButton(TuiCanvas* ACanvas, const TRect& R,
                                                  TuiPainterButtonState AState,
                                                  TuiPainterArrowDirection ADirection, bool ABordered) {
    TuiArrowPoints points;
    // The points are computed from R as given, without squaring it. The result is kept until after
    // the face is painted, so an unknown direction still gives a complete button, only without an
    // arrow.
    const bool known = ComputeArrowPoints(R, points, ADirection, false);
    if (ABordered)
        DrawArrowFrame(ACanvas, R, AState);
    else
        ACanvas->FillRect(R, ButtonFaceColor(AState));
    if (known) FillArrow(ACanvas, points, ButtonSignColor(AState, clDefault));
}

void TuiCustomLookAndFeelPainter::DrawArrowFrame(TuiCanvas* ACanvas, const TRect& R,
                                                 TuiPainterButtonState AState) {
    ACanvas->Brush()->SetStyle(bsSolid);
    // The face is filled before the frame because the fill covers all of R and would wipe out a
    // frame drawn first.
    ACanvas->FillRect(R, ButtonFaceColor(AState));
    DrawButtonFrame(ACanvas, R, AState);
}

void TuiCustomLookAndFeelPainter::DrawDoubleChevron(TuiCanvas* ACanvas, const TRect& R, TColor AColor,
                                                    int ALineWidth) {
    const int t = ALineWidth;
    // The shape is 2 * s - 1 rows high. A 17-pixel square gives s = 4, so with a line width of 2
    // the glyph is 7 rows high and 4 + 3 * 2 - 1 = 9 pixels wide. A shorter side below 5 gives s =
    // 0 and nothing is drawn.
    const int s = (std::min(R.right - R.left, R.bottom - R.top) - 1) / 4;
    const TRect r = uiCentreRectHorz(R, s + 3 * t - 1);
    const int y = uiFloorHalf(r.top + r.bottom);
    // Right-pointing: the two bars of a column meet at the middle row in the chevron's last column.
    for (int chevron = 0; chevron < 2; ++chevron) {
        const int x = r.left + chevron * 2 * t;
        for (int i = 0; i < s; ++i) {
            // The spread falls from s - 1 to 0 as i moves right, so the upper and lower bars close
            // in on the middle row and form the tip there.
            const int spread = s - 1 - i;
            ACanvas->FillRect(TRect{x + i, y - spread, x + i + t, y - spread + 1}, AColor);
            ACanvas->FillRect(TRect{x + i, y + spread, x + i + t, y + spread + 1}, AColor);
        }
    }
}

void TuiCustomLookAndFeelPainter::DrawArrowGlyph(TuiCanvas* ACanvas, const TRect& R,
                                                 TuiPainterButtonState AState,
                                                 TuiPainterArrowDirection ADirection) {
    TRect r = R;
    // The rectangle is moved before the points are computed, so the arrow follows a pressed button
    // by the same shift as its caption in DrawButton.
    if (AState == ovbsPressed) r = uiShiftRect(r, PressedButtonTextShift(), PressedButtonTextShift());
    TuiArrowPoints points;
    if (!ComputeArrowPoints(r, points, ADirection, true)) return;
    if (AState == ovbsDisabled) {
        TuiArrowPoints embossed = points;
        for (TPoint& p : embossed.P)
            p = TPoint{p.x + 1, p.y + 1};
        // The light copy, one pixel down and right, goes first. The shadow copy then covers all
        // but its edge, which gives the engraved disabled look; in the reverse order the light
        // arrow would hide the dark one.
        FillArrow(ACanvas, embossed, clBtnHighlight);
        FillArrow(ACanvas, points, clBtnShadow);
    } else
        FillArrow(ACanvas, points, ButtonSignColor(AState, clDefault));
}

// ---- Borders and separators

int TuiCustomLookAndFeelPainter::BorderThickness() {
    return 0;
}
int TuiCustomLookAndFeelPainter::SeparatorThickness() {
    // Follows BorderThickness, so a look that thickens its borders thickens separators too unless
    // it overrides this as well.
    return BorderThickness();
}
void TuiCustomLookAndFeelPainter::DrawBorderFrame(TuiCanvas*, const TRect&) {}

void TuiCustomLookAndFeelPainter::DrawContainerBorder(TuiCanvas* ACanvas, const TRect& R,
                                                      TuiContainerBorderStyle AStyle, int AWidth,
                                                      TColor AColor, TuiBorders ABorders) {
    // AWidth and AColor count for the single and thick styles, while the flat and 3D styles take
    // their colours from the system and ignore both. Styles with no case draw nothing.
    switch (AStyle) {
    case cbsSingle:
    case cbsThick:
        ACanvas->FrameRect(R, AColor, AWidth);
        break;
    case cbsFlat:
        ACanvas->DrawEdge(R, true, true, ABorders);
        // The edge forms the outer ring and this frame the inner one, together the two pixels that
        // ContainerBorderWidth reports for this style.
        ACanvas->FrameRect(uiGrowRect(R, -1, -1), clBtnFace);
        break;
    case cbs3D:
        ACanvas->DrawEdge(R, true, true, ABorders);
        ACanvas->DrawComplexFrame(uiGrowRect(R, -1, -1), cl3DDkShadow, cl3DLight, ABorders);
        break;
    case cbsUltraFlat:
    case cbsOffice11:
        // One pixel wide, so it is drawn: a popup under these looks keeps no unpainted ring.
        ACanvas->FrameRect(R, AColor);
        break;
    default:
        break;
    }
}

TColor TuiCustomLookAndFeelPainter::ContainerBorderColor() {
    return clBtnText;
}

int TuiCustomLookAndFeelPainter::ContainerBorderWidth(TuiContainerBorderStyle AStyle) {
    static constexpr int Widths[] = {0, 1, 2, 2, 2, 1, 1};
    // The table is indexed by the enumeration's value, so its entries must stay in the same order
    // as the styles and end at cbsOffice11. Later values give 0 instead of reading past the table.
    return AStyle <= cbsOffice11 ? Widths[AStyle] : 0;
}

void TuiCustomLookAndFeelPainter::DrawSeparatorCore(TuiCanvas* ACanvas, const TRect& R, bool) {
    const TRect r{R.left, R.top, R.right - 1, R.bottom - 1};
    ACanvas->FillRect(r, clBtnShadow);
    // The light rectangle is the dark one moved one pixel down and right, drawn second so it lies
    // on top. On a strip 2 pixels high this leaves a dark row above a light row, an etched line.
    ACanvas->FillRect(uiShiftRect(r, 1, 1), clBtnHighlight);
}

// ---- Buttons

int TuiCustomLookAndFeelPainter::ButtonBorderThickness(TuiPainterButtonState) {
    return 0;
}
TColor TuiCustomLookAndFeelPainter::ButtonFaceColor(TuiPainterButtonState) {
    return clBtnFace;
}
TColor TuiCustomLookAndFeelPainter::ButtonSubTextColor(TuiPainterButtonState, TColor ADefaultColor) {
    return ADefaultColor;
}

TRect TuiCustomLookAndFeelPainter::ButtonFocusBounds(TuiCanvas*, const TRect& R) {
    const TRect result = uiGrowRect(R, -4, -4);
    // A button too small to lose 4 pixels on each side gets its full bounds, so the focus
    // rectangle does not become empty or inverted.
    return uiIsRectEmpty(result) ? R : result;
}

TColor TuiCustomLookAndFeelPainter::ButtonSignColor(TuiPainterButtonState AState, TColor ADefaultColor) {
    // The disabled colour wins even when the caller passes an explicit one. For other states
    // clDefault stands for the button text colour.
    if (AState == ovbsDisabled) return clBtnShadow;
    return ADefaultColor == clDefault ? clBtnText : ADefaultColor;
}

int TuiCustomLookAndFeelPainter::ButtonTextIndent() {
    return 0;
}
int TuiCustomLookAndFeelPainter::PressedButtonTextShift() {
    return 0;
}
TuiPainterButtonState TuiCustomLookAndFeelPainter::ButtonGlyphState(TuiPainterButtonState AState) {
    return AState;
}

void TuiCustomLookAndFeelPainter::DrawButton(TuiCanvas* ACanvas, const TRect& R, const std::string& ACaption,
                                             TuiPainterButtonState AState, bool ADrawBorder, TColor AColor,
                                             TColor ATextColor, bool AWordWrap, bool) {
    TRect r = R;
    if (ADrawBorder) {
        // The frame is drawn first and the face is then filled inside it. A look that draws a
        // frame must report the matching ButtonBorderThickness: with the base's 0 the fill covers
        // the whole rectangle, frame included.
        DrawButtonFrame(ACanvas, r, AState);
        const int border = ButtonBorderThickness(AState);
        r = uiGrowRect(r, -border, -border);
    }
    // clDefault for either colour asks the look for one suited to the state; an explicit colour is
    // used even when the button is disabled.
    if (AColor == clDefault) AColor = ButtonFaceColor(AState);
    ACanvas->Brush()->SetStyle(bsSolid);
    ACanvas->FillRect(r, AColor);
    if (ATextColor == clDefault) ATextColor = ButtonSignColor(AState, clDefault);
    ACanvas->Font()->SetColor(ATextColor);
    ACanvas->Brush()->SetStyle(bsClear);
    // These changes come after the fill, so they move the caption and not the face. A height of 17
    // is cut to 16, and because that is under 18 the top goes up by one, which raises the centred
    // text slightly on small buttons.
    r.bottom -= (r.bottom - r.top) % 2;
    if (r.bottom - r.top < 18) --r.top;
    if (AState == ovbsPressed) r = uiShiftRect(r, PressedButtonTextShift(), PressedButtonTextShift());
    if (!ACaption.empty()) {
        // uiTextShowPrefix is set in both cases, so an ampersand in the caption marks an
        // accelerator and a literal one has to be doubled.
        const int flags = AWordWrap ? uiTextCentre | uiTextVCentre | uiTextShowPrefix | uiTextWordBreak
                                    : uiTextCentre | uiTextVCentre | uiTextSingleLine | uiTextShowPrefix;
        ACanvas->DrawText(ACaption, r, flags, AState != ovbsDisabled);
    }
    ACanvas->Brush()->SetStyle(bsSolid);
}

TColor TuiCustomLookAndFeelPainter::ButtonCaptionColor(TuiPainterButtonState AState, TColor ADefaultColor) {
    return ButtonSignColor(AState, ADefaultColor);
}

void TuiCustomLookAndFeelPainter::DrawPlainButton(TuiCanvas* ACanvas, const TRect& R,
                                                  TuiPainterButtonState AState, TColor AColor) {
    DrawButton(ACanvas, R, {}, AState, true, AColor, clDefault, false);
}

void TuiCustomLookAndFeelPainter::DrawCommandLinkGlyph(TuiCanvas* ACanvas, const TPoint& AOrigin,
                                                       TuiPainterButtonState AState) {
    // The picture is loaded anew on each call and nothing is cached, which matters if this is
    // called often.
    TovSmartImage image;
    // The arrows drawn for the screen's density (or the next denser one, shrunk to the glyph's size).
    image.LoadFromResource(
        nullptr,
        picture_scaling::DrawnResourceName("PNG", "UI_COMMANDLINKGLYPH", picture_scaling::ScreenDensity())
            .Name,
        "PNG");
    const TSize size = CommandLinkGlyphSize();
    // Normal above hot, each as wide as the picture.
    TRect source{0, 0, image.Width(), image.Height() / 2};
    // States other than hot, pressed and disabled included, use the upper half of the picture.
    if (AState == ovbsHot) source = uiShiftRect(source, 0, image.Height() / 2);
    image.StretchDrawPart(ACanvas->Handle(),
                          TRect{AOrigin.x, AOrigin.y, AOrigin.x + size.cx, AOrigin.y + size.cy}, 255, source);
}

TSize TuiCustomLookAndFeelPainter::CommandLinkGlyphSize() {
    const int side = uiScaleToCurrentDPI(20);
    return TSize{side, side};
}
TRect TuiCustomLookAndFeelPainter::CommandLinkMargins() {
    // The values are insets for left, top, right and bottom, not the corners of a rectangle.
    return TRect{7, 10, 7, 10};
}
void TuiCustomLookAndFeelPainter::DrawButtonFrame(TuiCanvas*, const TRect&, TuiPainterButtonState) {}
void TuiCustomLookAndFeelPainter::DrawExpandBox(TuiCanvas*, const TRect&, bool, TColor) {}

void TuiCustomLookAndFeelPainter::DrawExpandSign(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                 TColor AColor) {
    const int cx = uiGetRangeCenter(R.left, R.right), cy = uiGetRangeCenter(R.top, R.bottom);
    // Both strokes take their length from the width, so R is expected to be square. A 9-pixel box
    // gives h = 2 and strokes of 5 pixels, clear of the frame.
    const int h = (R.right - R.left - 4) / 2;
    ACanvas->SetBrushColor(AColor);
    ACanvas->FillRect(TRect{cx - h, cy, cx + h + 1, cy + 1});
    // The vertical stroke turns the minus of an expanded item into the plus of a collapsed one.
    if (!AExpanded) ACanvas->FillRect(TRect{cx, cy - h, cx + 1, cy + h + 1});
}

void TuiCustomLookAndFeelPainter::DrawSmallExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                     TColor AFrameColor, TColor AFillColor) {
    ACanvas->SetBrushColor(AFrameColor);
    ACanvas->FrameRect(R, AFrameColor);
    // clDefault here means the inside is left as it is, so what was painted behind the box shows
    // through; the sign is drawn last to stay on top.
    if (AFillColor != clDefault) ACanvas->FillRect(uiGrowRect(R, -1, -1), AFillColor);
    DrawExpandSign(ACanvas, R, AExpanded, clBtnText);
}

void TuiCustomLookAndFeelPainter::DrawGroupExpandChevrons(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                          TuiPainterButtonState AState) {
    constexpr int S = 3;
    ACanvas->Pen()->SetColor(ButtonSignColor(AState, clDefault));
    const int x0 = (R.left + R.right - 2 * S - 1) / 2;
    const int y0 = (R.top + R.bottom - 2 * S - 2) / 2;
    const int c = AExpanded ? 1 : -1;
    // Rows 0 and 1 form one chevron two lines thick, rows 4 and 5 the second. Expanded chevrons
    // point up and collapsed ones down, with c flipping the vertical direction and p insetting one
    // line of each pair by a pixel.
    for (int row : {0, 1, 4, 5}) {
        int y = y0 + row;
        int p = row % 2;
        if (!AExpanded) p = 1 - p;
        if (AExpanded) y += S;
        ACanvas->MoveTo(x0 + p, y - c * p);
        ACanvas->LineTo(x0 + S, y - S * c);
        // LineTo leaves out its end point, so the target lies one pixel beyond the last wanted
        // one. Expanded row 0 goes from (x0, y0 + 3) through (x0 + 3, y0) and its last pixel is
        // (x0 + 6, y0 + 3).
        ACanvas->LineTo(x0 + 2 * S + 1 - p, y + (1 - p) * c);
    }
}

void TuiCustomLookAndFeelPainter::DrawGroupExpander(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                    TuiPainterButtonState AState) {
    DrawButton(ACanvas, R, {}, AState, true, clDefault, clDefault, false);
    DrawGroupExpandChevrons(ACanvas, R, AExpanded, AState);
}

void TuiCustomLookAndFeelPainter::DrawRotatedGroupExpandButton(TuiCanvas* ACanvas, const TRect& R,
                                                               TuiPainterButtonState AState, bool AExpanded,
                                                               TuiRotationAngle ARotation) {
    // The button keeps its lighting; only the mark turns. The mark is drawn upright into a bitmap of the
    // face colour, turned, and laid over the button with the face colour transparent.
    DrawButton(ACanvas, R, {}, AState);
    const bool quarter = ARotation == raPlus90 || ARotation == raMinus90;
    // A quarter turn swaps width and height, so the mark is drawn in a rectangle with its axes
    // swapped. A 15 by 20 button uses a 20 by 15 bitmap, which has the button's size again once
    // turned.
    const TRect work = uiMoveRectToZero(quarter ? uiSwapRectAxes(R) : R);
    // System colours are resolved to real RGB first, because the transparent colour has to equal
    // the pixel values stored in the 24-bit bitmap.
    const TColor face = static_cast<TColor>(ColorToRGB(ButtonFaceColor(AState)) & 0xFFFFFF);
    TuiBitmap bitmap(work.right, work.bottom, pf24bit);
    TuiCanvas* canvas = bitmap.GetuiCanvas();
    canvas->FillRect(work, face);
    DrawGroupExpandChevrons(canvas, work, AExpanded, AState);
    bitmap.Rotate(ARotation);
    uiDrawImage(ACanvas->Handle(), R, R, &bitmap, nullptr, -1, gdmNormal, false, nullptr, face, false);
}

bool TuiCustomLookAndFeelPainter::IsExpandButtonDrawnFirst() {
    return true;
}
int TuiCustomLookAndFeelPainter::TouchExpandBoxSize() {
    // Starts from ExpandBoxSize, so a look that overrides the plain size also changes the touch
    // size; the helper adjusts the local variable in place.
    int size = ExpandBoxSize();
    ovAdjustToTouchableSize(size);
    return size;
}
int TuiCustomLookAndFeelPainter::ExpandBoxSize() {
    return 0;
}
int TuiCustomLookAndFeelPainter::GroupExpandButtonExtent() {
    return 15;
}
bool TuiCustomLookAndFeelPainter::ButtonHotTracks() {
    return false;
}
bool TuiCustomLookAndFeelPainter::GroupExpandButtonHitTest(const TRect& R, const TPoint& P) {
    return uiIsPointInRect(R, P);
}
int TuiCustomLookAndFeelPainter::SmallExpandBoxSize() {
    // An odd size gives the plus sign a true middle row and column.
    return 9;
}

// ---- Check boxes and radio buttons

TSize TuiCustomLookAndFeelPainter::TouchCheckBoxSize() {
    TSize size = CheckBoxSize();
    ovAdjustSizeToTouchableSize(size);
    return size;
}
int TuiCustomLookAndFeelPainter::CheckBoxBorderWidth() {
    return 2;
}

TColor TuiCustomLookAndFeelPainter::CheckBoxFaceColor(TuiPainterButtonState AState,
                                                      TuiPainterCheckState ACheckState) {
    // A grayed check has the button face colour in the normal state but the window colour when
    // hot. Pressed and disabled use the face colour whatever the check state.
    if (AState == ovbsNormal) return ACheckState == cbsGrayed ? clBtnFace : clWindow;
    return AState == ovbsPressed || AState == ovbsDisabled ? clBtnFace : clWindow;
}

TSize TuiCustomLookAndFeelPainter::CheckBoxSize() {
    return uiSystemCheckBoxSize();
}

void TuiCustomLookAndFeelPainter::DrawCheckMark(TuiCanvas* ACanvas, const TRect& R,
                                                TuiPainterButtonState AState, bool AChecked, TColor AColor) {
    DrawCheck(ACanvas, R, AState, AChecked ? cbsChecked : cbsUnchecked, AColor);
}

void TuiCustomLookAndFeelPainter::DrawCheck(TuiCanvas* ACanvas, const TRect& R, TuiPainterButtonState AState,
                                            TuiPainterCheckState ACheckState, TColor AMarkColor) {
    // The fill depends on the brush the caller left set: with a clear brush the existing
    // background stays and just the mark is drawn.
    if (ACanvas->Brush()->Style() == bsSolid) ACanvas->FillRect(R, CheckBoxFaceColor(AState, ACheckState));
    if (ACheckState == cbsUnchecked) return;
    const int W = (R.right - R.left) - 2, H = (R.bottom - R.top) - 4;
    const int xc = (R.left + R.right) / 2 - 1;
    ACanvas->Pen()->SetColor(AMarkColor);
    // The same tick is drawn three times, each one pixel lower, to thicken it. In a 9 by 9 area
    // the first goes from (1,3) down to (3,5) and up towards (8,0), whose end pixel LineTo leaves
    // out.
    for (int d = 0; d < 3; ++d) {
        const int yd = (R.top + R.bottom + H) / 2 - 2 + d;
        ACanvas->MoveTo(xc - W / 2 + 1, yd - H / 2);
        ACanvas->LineTo(xc, yd);
        ACanvas->LineTo(xc + W / 2 + 2, yd - H);
    }
}

void TuiCustomLookAndFeelPainter::DrawCheckBoxFrame(TuiCanvas*, const TRect&, TuiPainterButtonState) {}

void TuiCustomLookAndFeelPainter::DrawCheckButton(TuiCanvas* ACanvas, const TRect& R,
                                                  TuiPainterButtonState AState, bool AChecked) {
    DrawCheckBox(ACanvas, R, AState, AChecked ? cbsChecked : cbsUnchecked);
}

void TuiCustomLookAndFeelPainter::DrawCheckBox(TuiCanvas* ACanvas, const TRect& R,
                                               TuiPainterButtonState AState,
                                               TuiPainterCheckState ACheckState) {
    DrawCheckBoxFrame(ACanvas, R, AState);
    const int border = CheckBoxBorderWidth();
    const TColor mark = AState == ovbsDisabled || ACheckState == cbsGrayed ? clGrayText : clBtnText;
    // The border is taken off before the fill in DrawCheck, so the frame survives; a 13-pixel box
    // leaves a 9-pixel area. A grayed mark has the same colour as a disabled one.
    DrawCheck(ACanvas, uiGrowRect(R, -border, -border), AState, ACheckState, mark);
}

void TuiCustomLookAndFeelPainter::DrawRadioButton(TuiCanvas* ACanvas, int X, int Y,
                                                  TuiPainterButtonState AState, bool AChecked,
                                                  bool AEmphasisB, TColor ABkColor, bool AEmphasisA) {
    // The picture kind comes from LookAndFeelStyle, so a look that overrides its style gets
    // matching radio images. Note that AEmphasisB is passed before AEmphasisA, as in this method's
    // own parameters.
    RadioButtonImageList()->PaintRadioImage(ACanvas, X, Y, ABkColor, uiRadioKindOfStyle(LookAndFeelStyle()),
                                            AState, AChecked, AEmphasisB, AEmphasisA);
}

TColor TuiCustomLookAndFeelPainter::RadioButtonFillColor(TuiPainterButtonState AState) {
    return AState == ovbsPressed || AState == ovbsDisabled ? clBtnFace : clWindow;
}

TSize TuiCustomLookAndFeelPainter::RadioButtonExtent() {
    // Asks the same image list that DrawRadioButton paints from, so the space reserved in a layout
    // agrees with the picture drawn.
    return RadioButtonImageList()->RadioImageSize();
}
