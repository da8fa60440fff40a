/*
 * Draws headers, buttons, tabs, menus, separators and small marks in the Office11 look, with
 * colours from the shared Office11 palette and the system colours. A few small colour methods,
 * such as HeaderFaceColor and DarkLineColor, feed many of the drawing methods, so a change to one
 * shows in several places. Drawing goes straight onto the canvas passed in, and later calls cover
 * earlier ones, so the order inside a method decides what stays visible. Some elements go to the
 * native painter when one is registered and otherwise to an ancestor class. The palette reference
 * taken on construction must be matched by the release on destruction.
 */
#include "ui/painters/lookandfeel/Office11Painter.h"

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Pen.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/WindowPainting.h"
#include "ui/core/platform/ThemeManager.h"
#include "ui/painters/lookandfeel/PaintersManager.h"
#include "ui/painters/office11/Office11Colors.h"
#include "ui/painters/office11/Office11Drawing.h"

// The palette's colours are computed and its brushes built only while it is referenced; without them the
// size grip's dots come out empty. Holding a reference for the painter's life keeps this look drawable
// wherever it is used, with or without a bar manager.
TuiOffice11LookAndFeelPainter::TuiOffice11LookAndFeelPainter() {
    ReferenceOffice11Colors();
}

TuiOffice11LookAndFeelPainter::~TuiOffice11LookAndFeelPainter() {
    // Pairs with the constructor's reference, one release for one reference; an extra release here
    // would take the palette away from other holders that still draw with it.
    ReleaseOffice11Palette();
}

// Looks the painter up again at each call instead of keeping a pointer, so a native painter
// registered or removed later is noticed. The result can be null, either because there is no
// manager or because the manager has no painter for that style, and callers must test it before
// use.
TuiCustomLookAndFeelPainter* TuiOffice11LookAndFeelPainter::NativePainter() {
    TuiLookAndFeelPaintersManager* manager = uiLookAndFeelPaintersManager();
    return manager != nullptr ? manager->GetPainterByStyle(lfsNative) : nullptr;
}

// ---- Added operations

TColor TuiOffice11LookAndFeelPainter::HeaderGradientColor() {
    return Office11ToolbarColor2;
}
TColor TuiOffice11LookAndFeelPainter::DarkLineColor() {
    return Office11SeparatorColor1;
}
TColor TuiOffice11LookAndFeelPainter::LightLineColor() {
    return Office11SeparatorColor2;
}
// Mixes the two toolbar colours with weight 50, so the face lies between them, while
// HeaderGradientColor is the second colour itself. That difference is what makes the band at the
// bottom of a header visible.
TColor TuiOffice11LookAndFeelPainter::HeaderFaceColor() {
    return BlendRGB(Office11ToolbarColor1, Office11ToolbarColor2, 50);
}

// ---- Identity and content

TColor TuiOffice11LookAndFeelPainter::DefaultAccentTextColor() {
    return clHighlightText;
}

// Paints in three layers: background, text, then the hot band. The band comes last and does not
// depend on AOnDrawBackground, so a hot area shows it even when the handler has painted the
// background itself. It also reaches one row below ABounds: with a bottom of 20 it covers rows 18,
// 19 and 20, so a caller that clips or repaints exactly ABounds would lose or leave behind that
// last row.
void TuiOffice11LookAndFeelPainter::DrawContentArea(
    TuiCanvas* ACanvas, const TRect& ABounds, const TRect& ATextArea, int AState, TAlignment AHorz,
    TVerticalAlignment AVert, bool AMultiLine, bool AEndEllipsis, const std::string& AText, TFont* AFont,
    TColor ATextColor, TColor, const TuiPainterBackgroundEvent& AOnDrawBackground, bool AIsFooter) {
    const bool hot = AState == ovbsHot;
    HDC dc = ACanvas->Handle();
    // The handler's result decides: true means it has painted the background, while false or a
    // missing handler leads to the fill below, which covers whatever a handler returning false has
    // drawn.
    if (!AOnDrawBackground || !AOnDrawBackground(ACanvas, ABounds)) {
        // When hot, face and gradient are the same colour, so the bottom band comes out flat and
        // the orange band drawn at the end is what marks the state.
        const TColor face = hot ? Office11ToolbarColor1 : HeaderFaceColor();
        const TColor gradient = hot ? Office11ToolbarColor1 : HeaderGradientColor();
        if (AIsFooter)
            FillRectWithColor(dc, ABounds, face);
        else {
            // The plain face and the gradient share one row so that no gap can open between them.
            // For an area from 0 to 20 the face fills rows 0 to 16 and the gradient, drawn second,
            // covers rows 16 to 19.
            FillRectWithColor(dc, TRect{ABounds.left, ABounds.top, ABounds.right, ABounds.bottom - 3}, face);
            FillGradientBand(dc, TRect{ABounds.left, ABounds.bottom - 4, ABounds.right, ABounds.bottom}, face,
                             gradient, false);
        }
    }
    if (!AText.empty()) {
        // A clear brush keeps the text from painting a box of its own over the gradient behind it.
        ACanvas->Brush()->SetStyle(bsClear);
        // Without a font the text uses whatever font the canvas holds at the moment; the colour is
        // set after the font so that it applies to the one in use.
        if (AFont != nullptr) ACanvas->SetFont(AFont);
        ACanvas->Font()->SetColor(ATextColor);
        ACanvas->DrawText(AText, ATextArea, uiPainterTextFlags(AHorz, AVert, AMultiLine, AEndEllipsis), true);
        // The canvas is shared with later drawing, so the brush goes back to solid. The font and
        // text colour are not put back, and code that follows has to set its own.
        ACanvas->Brush()->SetStyle(bsSolid);
    }
    // The hot band reaches one pixel further left, over the neighbour's separator.
    if (hot)
        FillGradientBand(dc, TRect{ABounds.left - 1, ABounds.bottom - 2, ABounds.right, ABounds.bottom + 1},
                         Office11HotColor1, Office11HotColor2, false);
}

void TuiOffice11LookAndFeelPainter::DrawSchedulerNavButtonContent(TuiCanvas* ACanvas, const TRect& R,
                                                                  const TRect& AArrowRect, bool AIsNext,
                                                                  TuiPainterButtonState AState) {
    // The dock colour stands for the states that are neither hot nor pressed, disabled included;
    // for a disabled button it is the arrow's colour that shows the difference.
    TColor fill = Office11DockColor1;
    if (AState == ovbsHot) fill = Office11HotColor1;
    if (AState == ovbsPressed) fill = Office11PressedColor1;
    ACanvas->FillRect(R, fill);
    // The side left without a line is the right one for a next button and the left one for a
    // previous button. The frame is drawn after the fill, which covers the whole of R and would
    // otherwise hide it.
    const TuiBorders sides = AIsNext ? TuiBorders{bLeft, bTop, bBottom} : TuiBorders{bTop, bRight, bBottom};
    ACanvas->FrameRect(R, Office11SplitterBorderColor, 1, sides);
    DrawSchedulerNavButtonArrow(ACanvas, AArrowRect, AIsNext, ButtonSignColor(AState, clDefault));
}

std::string TuiOffice11LookAndFeelPainter::PainterStyleName() {
    return "Office11";
}
TuiLookAndFeelStyle TuiOffice11LookAndFeelPainter::LookAndFeelStyle() {
    return lfsOffice11;
}
bool TuiOffice11LookAndFeelPainter::RedrawsOnResize() {
    return true;
}

// ---- Default colours

TColor TuiOffice11LookAndFeelPainter::DefaultShadowColor1() {
    return Office11FloatingBorderColor1;
}
TColor TuiOffice11LookAndFeelPainter::DefaultLightColor1() {
    return Office11FloatingCaptionTextColor;
}
TColor TuiOffice11LookAndFeelPainter::DefaultFaceColor1() {
    return Office11DockColor1;
}
// Forwards to another colour method instead of naming a colour, so the two stay equal.
// DefaultShadowColor4, DefaultWindowColor3 and DefaultWhiteColor2 are tied to their sources in the
// same way.
TColor TuiOffice11LookAndFeelPainter::DefaultButtonTextColor2() {
    return DefaultButtonTextColor4();
}
TColor TuiOffice11LookAndFeelPainter::DefaultShadowColor3() {
    return Office11ShadowColor;
}
TColor TuiOffice11LookAndFeelPainter::DefaultFaceColor3() {
    return Office11ToolbarColor1;
}
TColor TuiOffice11LookAndFeelPainter::DefaultFaceColor4() {
    return Office11ItemFaceColor;
}
TColor TuiOffice11LookAndFeelPainter::DefaultShadowColor4() {
    return DefaultShadowColor3();
}
// Goes through HeaderFaceColor, as DefaultFaceColor21 does, so a descendant that overrides the
// header face changes these two colours with it.
TColor TuiOffice11LookAndFeelPainter::DefaultFaceColor6() {
    return HeaderFaceColor();
}
TColor TuiOffice11LookAndFeelPainter::DefaultFaceColor10() {
    return Office11DockColor1;
}
TColor TuiOffice11LookAndFeelPainter::DefaultHighlightColor1() {
    return Office11HighlightColor;
}
TColor TuiOffice11LookAndFeelPainter::DefaultHighlightTextColor1() {
    return clWindowText;
}
TColor TuiOffice11LookAndFeelPainter::DefaultSplitterBorderColor() {
    return Office11SplitterBorderColor;
}
TColor TuiOffice11LookAndFeelPainter::DefaultFaceColor11() {
    return Office11PanelFaceColor;
}
TColor TuiOffice11LookAndFeelPainter::DefaultFaceColor15() {
    return Office11DockColor2;
}
TColor TuiOffice11LookAndFeelPainter::DefaultWindowColor3() {
    return DefaultFaceColor15();
}
TColor TuiOffice11LookAndFeelPainter::DefaultFaceColor17() {
    return Office11DockColor1;
}
TColor TuiOffice11LookAndFeelPainter::DefaultWhiteColor2() {
    return DefaultFaceColor11();
}
TColor TuiOffice11LookAndFeelPainter::DefaultFaceColor21() {
    return HeaderFaceColor();
}

// ---- Borders and separators

int TuiOffice11LookAndFeelPainter::SeparatorThickness() {
    return 2;
}

void TuiOffice11LookAndFeelPainter::DrawBorderFrame(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FrameRect(R, Office11ControlBorderColor);
}

// Works for both directions without the orientation flag, because the light line is the dark one
// moved by one pixel right and down. For a rectangle 100 wide and 2 high, the dark line takes row
// 0 from x 0 to 98 and the light one row 1 from x 1 to 99. A rectangle one pixel thick leaves
// nothing to draw, as the dark part is then empty.
void TuiOffice11LookAndFeelPainter::DrawSeparatorCore(TuiCanvas* ACanvas, const TRect& R, bool) {
    const TRect dark{R.left, R.top, R.right - 1, R.bottom - 1};
    ACanvas->FillRect(dark, Office11SeparatorColor1);
    ACanvas->FillRect(uiShiftRect(dark, 1, 1), Office11SeparatorColor2);
}

// ---- Buttons

TColor TuiOffice11LookAndFeelPainter::ButtonFaceColor(TuiPainterButtonState AState) {
    switch (AState) {
    case ovbsHot:
        return Office11HotColor1;
    case ovbsPressed:
        return Office11PressedColor1;
    case ovbsDisabled:
        return clBtnFace;
    default:
        return Office11DockColor1;
    }
}

TColor TuiOffice11LookAndFeelPainter::ButtonSignColor(TuiPainterButtonState AState, TColor) {
    // Without a scheme the pressed face is the system highlight, so the sign takes its text colour.
    if (AState == ovbsPressed && !Office11SchemeColorsActive()) return clHighlightText;
    // The caller's suggested colour is ignored. A pressed sign with a scheme active falls through
    // to the ordinary text colour, the same as a normal or hot one.
    if (AState == ovbsDisabled) return Office11DisabledTextColor;
    return Office11TextColor;
}

void TuiOffice11LookAndFeelPainter::DrawButtonFrame(TuiCanvas* ACanvas, const TRect& R,
                                                    TuiPainterButtonState AState) {
    // The default-button frame is left to the UltraFlat ancestor. Hot and pressed have no case of
    // their own and share the selected border colour in the last branch.
    switch (AState) {
    case ovbsDefault:
        TuiUltraFlatLookAndFeelPainter::DrawButtonFrame(ACanvas, R, AState);
        break;
    case ovbsNormal:
        ACanvas->FrameRect(R, clBtnText);
        break;
    case ovbsDisabled:
        ACanvas->FrameRect(R, Office11DisabledTextColor);
        break;
    default:
        ACanvas->FrameRect(R, Office11SelectedBorderColor);
        break;
    }
}

// Draws the ready-made plus or minus picture at the top left of R in its own size, without
// scaling, so R should be ExpandBoxSize pixels in each direction for the corners to blend with the
// right background. The colour argument has no effect.
void TuiOffice11LookAndFeelPainter::DrawExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                  TColor) {
    TBitmap* source = AExpanded ? Office11ExpandButtonMinusBitmap() : Office11ExpandButtonPlusBitmap();
    // A missing or too small picture means that nothing is drawn; 11 is also the size that
    // ExpandBoxSize falls back on.
    if (source == nullptr || source->Width() < 11 || source->Height() < 11) return;
    // The shared bitmap stays as it is: the corners are blended into this background on a copy.
    TBitmap box;
    box.Assign(source);
    TCanvas* target = ACanvas->Canvas();
    // The background has to be read before the box is drawn over it. Right and bottom are
    // exclusive, hence the -1 to stay on the last pixel inside R.
    const TColor topLeft = target->Pixels(R.left, R.top);
    const TColor bottomRight = target->Pixels(R.right - 1, R.bottom - 1);
    TCanvas* pixels = box.Canvas();
    // The corner pixels, wherever the picture drawn for the density puts its far sides.
    const int right = box.Width() - 1, bottom = box.Height() - 1;
    pixels->SetPixels(0, 0, BlendRGB(Office11ExpandButtonColor1, topLeft, 25));
    // One blended colour serves three corners: the bottom-left and top-right ones also take the
    // background sampled at the bottom right. On a background that varies across R they follow
    // that one sample.
    const TColor corner = BlendRGB(Office11ExpandButtonColor2, bottomRight, 25);
    pixels->SetPixels(right, bottom, corner);
    pixels->SetPixels(0, bottom, corner);
    pixels->SetPixels(right, 0, corner);
    // Drawing comes after the four corner pixels are set, since the copy is a local bitmap that
    // ends with this call.
    ACanvas->Draw(R.left, R.top, &box);
}

bool TuiOffice11LookAndFeelPainter::IsExpandButtonDrawnFirst() {
    return false;
}

void TuiOffice11LookAndFeelPainter::DrawSmallExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                       TColor, TColor AFillColor) {
    // The small box is the same picture as the large one, which is why SmallExpandBoxSize returns
    // the same size. The fill colour is passed along but DrawExpandBox does not use it.
    DrawExpandBox(ACanvas, R, AExpanded, AFillColor);
}

int TuiOffice11LookAndFeelPainter::ExpandBoxSize() {
    // The box is its picture, drawn for the screen's density.
    TBitmap* picture = Office11ExpandButtonPlusBitmap();
    // Only the plus picture's width is measured and it serves for both pictures and both
    // directions. A picture 16 wide gives 16; a missing one, or one 8 wide, gives 11, so layout
    // still gets a usable size.
    return picture != nullptr && picture->Width() >= 11 ? picture->Width() : 11;
}
int TuiOffice11LookAndFeelPainter::SmallExpandBoxSize() {
    return ExpandBoxSize();
}

// ---- Headers

void TuiOffice11LookAndFeelPainter::DrawHeader(TuiCanvas* ACanvas, const TRect& ABounds,
                                               const TRect& ATextArea, TuiNeighbors ANeighbors,
                                               TuiBorders ABorders, TuiPainterButtonState AState,
                                               TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine,
                                               bool AEndEllipsis, const std::string& AText, TFont* AFont,
                                               TColor ATextColor, TColor ABkColor,
                                               const TuiPainterBackgroundEvent&, bool AIsLast, bool) {
    // Calls the root painter class by name and so skips the UltraFlat level. The caller's
    // background handler and group flag are replaced by an empty handler and false, so neither has
    // any effect on a header of this look.
    TuiCustomLookAndFeelPainter::DrawHeader(ACanvas, ABounds, ATextArea, ANeighbors, ABorders, AState, AHorz,
                                            AVert, AMultiLine, AEndEllipsis, AText, AFont, ATextColor,
                                            ABkColor, {}, AIsLast, false);
}

// Draws the lines around a header one pixel wide, on the sides listed in ABorders. Where two
// headers meet, the dark right line of one and the light left line of the next form the same dark
// and light pair as a separator, shortened at the ends so that it fades into the face above and
// the gradient below.
void TuiOffice11LookAndFeelPainter::DrawHeaderFrame(TuiCanvas* ACanvas, const TRect& R,
                                                    TuiNeighbors ANeighbors, TuiBorders ABorders) {
    const TColor face = HeaderFaceColor(), gradient = HeaderGradientColor();
    auto pixel = [&](int X, int Y, TColor AColor) { ACanvas->FillRect(TRect{X, Y, X + 1, Y + 1}, AColor); };
    // Rows from AFirst up to (not including) ALast of column X.
    auto column = [&](int X, int AFirst, int ALast, TColor AColor) {
        ACanvas->FillRect(TRect{X, AFirst, X + 1, ALast}, AColor);
    };
    // The top and bottom rows go first because the right side without a neighbour later recolours
    // the top row's last pixel. The side lines stop above the bottom row, so the dark line there
    // runs unbroken.
    if (ABorders.Contains(bTop)) ACanvas->FillRect(TRect{R.left, R.top, R.right, R.top + 1}, face);
    if (ABorders.Contains(bBottom))
        ACanvas->FillRect(TRect{R.left, R.bottom - 1, R.right, R.bottom}, DarkLineColor());
    // Each side's line first, then the pixels that soften its ends.
    if (ABorders.Contains(bLeft)) {
        const int x = R.left;
        if (ANeighbors.Contains(nLeft)) {
            // For a header from 0 to 20 the line covers rows 2 to 16. The pixels after it put the
            // face on rows 1 and 2, a blend on row 17 and the gradient colour on row 18, so light
            // pixels remain on rows 3 to 16.
            column(x, R.top + 2, R.bottom - 3, LightLineColor());
            pixel(x, R.top + 1, face);
            pixel(x, R.top + 2, face);
            pixel(x, R.bottom - 3, BlendRGB(face, gradient, 25));
            pixel(x, R.bottom - 2, gradient);
        } else {
            // Without a neighbour the line is longer: for 0 to 20 it covers rows 1 to 17, row 1 is
            // then set back to the face and row 18 takes the gradient colour, leaving rows 2 to 17
            // light.
            column(x, R.top + 1, R.bottom - 2, LightLineColor());
            pixel(x, R.top + 1, face);
            pixel(x, R.bottom - 2, gradient);
        }
    }
    if (ABorders.Contains(bRight)) {
        const int x = R.right - 1;
        // Next to a neighbour the right side uses the same rows as the left one, so the dark and
        // light lines of adjoining headers start and end level.
        if (ANeighbors.Contains(nRight)) {
            column(x, R.top + 2, R.bottom - 3, DarkLineColor());
            pixel(x, R.top + 1, face);
            pixel(x, R.top + 2, face);
            pixel(x, R.bottom - 3, BlendRGB(face, gradient, 25));
            pixel(x, R.bottom - 2, gradient);
        } else {
            // An outer right edge keeps its dark line from the row below the top and only softens
            // the ends, with half-dark pixels on the top row and on the row above the bottom line.
            column(x, R.top + 1, R.bottom - 2, DarkLineColor());
            pixel(x, R.top, BlendRGB(face, DarkLineColor(), 50));
            pixel(x, R.bottom - 2, BlendRGB(gradient, DarkLineColor(), 50));
        }
    }
}

void TuiOffice11LookAndFeelPainter::DrawHeaderControlSection(
    TuiCanvas* ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, int, TuiBorders ABorders,
    TuiPainterButtonState AState, TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine,
    bool AEndEllipsis, const std::string& AText, TFont* AFont, TColor ATextColor, TColor ABkColor) {
    // A section is drawn as a header with a neighbour on its right, whatever really stands there,
    // so its right line has the shortened form.
    DrawHeader(ACanvas, ABounds, ATextAreaBounds, TuiNeighbors{nRight}, ABorders, AState, AHorz, AVert,
               AMultiLine, AEndEllipsis, AText, AFont, ATextColor, ABkColor, {}, false, false);
    // Inverting comes after the header is complete, so it acts on the finished picture, text
    // included. Calling it earlier would have the header painted over it.
    if (AState == ovbsPressed) InvertHeaderArea(ACanvas, ABounds);
}

void TuiOffice11LookAndFeelPainter::DrawSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) {
    DrawSortingTriangle(ACanvas, R, DarkLineColor(), LightLineColor(), AAscending);
}
void TuiOffice11LookAndFeelPainter::DrawBarredSortingMark(TuiCanvas* ACanvas, const TRect& R,
                                                          bool AAscending) {
    DrawBarredSortingTriangle(ACanvas, R, DarkLineColor(), LightLineColor(), AAscending);
}
// Every side is asked for whether or not there are neighbours; DrawHeaderFrame adapts the line
// ends to the neighbours instead of leaving a side out.
TuiBorders TuiOffice11LookAndFeelPainter::HeaderBorderSides(TuiNeighbors) {
    return uiBordersAll;
}
int TuiOffice11LookAndFeelPainter::HeaderBorderWidth() {
    return 1;
}
bool TuiOffice11LookAndFeelPainter::HeaderFlag2() {
    return true;
}
int TuiOffice11LookAndFeelPainter::AreaFlag1() {
    return 0;
}

void TuiOffice11LookAndFeelPainter::DrawTabItemBackground(TuiCanvas* ACanvas, const TRect& R, int, bool AFlag,
                                                          TuiPainterButtonState AState) {
    DrawTabItemFrame(ACanvas, R, AState, uiBordersAll);
    // With the flag the header's bottom gradient is drawn; without it the plain footer face.
    DrawContentArea(ACanvas, R, TRect{}, AState, taLeftJustify, taVerticalCenter, false, false, {}, nullptr,
                    clDefault, clDefault, {}, !AFlag);
}

TColor TuiOffice11LookAndFeelPainter::FooterSeparatorColor() {
    return DarkLineColor();
}

// ---- Scroll bars, grips, navigators

int TuiOffice11LookAndFeelPainter::ScrollBarMinimalThumbSize(bool AVertical) {
    if (TuiCustomLookAndFeelPainter* native = NativePainter())
        return native->ScrollBarMinimalThumbSize(AVertical);
    return TuiUltraFlatLookAndFeelPainter::ScrollBarMinimalThumbSize(AVertical);
}

void TuiOffice11LookAndFeelPainter::DrawScrollBarElement(TuiCanvas* ACanvas, bool AHorizontal, const TRect& R,
                                                         TuiScrollBarPart APart,
                                                         TuiPainterButtonState AState) {
    if (TuiCustomLookAndFeelPainter* native = NativePainter())
        native->DrawScrollBarElement(ACanvas, AHorizontal, R, APart, AState);
    else
        TuiUltraFlatLookAndFeelPainter::DrawScrollBarElement(ACanvas, AHorizontal, R, APart, AState);
}

void TuiOffice11LookAndFeelPainter::DrawSizeGripCore(TuiCanvas* ACanvas, const TRect& R) {
    Office11PaintSizeGrip(ACanvas->Handle(), R, clDefault, clDefault);
}

void TuiOffice11LookAndFeelPainter::DrawNavigatorHeader(TuiCanvas* ACanvas, const TRect& R,
                                                        const std::string& AText, TuiNeighbors,
                                                        const TuiViewParams& AParams, int AArrowFlags,
                                                        int ASideWidth,
                                                        const TuiPainterBackgroundEvent& AOnDrawBackground) {
    // The background and text stay one pixel inside R, and a handler is given this smaller
    // rectangle. The outermost ring is not filled here.
    const TRect inner = uiGrowRect(R, -1, -1);
    if (!AOnDrawBackground || !AOnDrawBackground(ACanvas, inner)) ACanvas->FillRectWithParams(inner, AParams);
    if (!AText.empty()) {
        ACanvas->Brush()->SetStyle(bsClear);
        if (AParams.Font != nullptr) ACanvas->SetFont(AParams.Font);
        ACanvas->Font()->SetColor(AParams.TextColor);
        ACanvas->DrawText(AText, inner, 100, true);
        ACanvas->Brush()->SetStyle(bsSolid);
    }
    // The side arrows use the full R and come last, so that neither the background nor the text
    // can cover them.
    DrawHeaderSideArrows(ACanvas, R, AArrowFlags, ASideWidth, clWindowText);
}

void TuiOffice11LookAndFeelPainter::DrawContentBorder(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FrameRect(R, DefaultSplitterBorderColor());
}

// Unlike the group box methods, this asks only whether a native painter is registered and leaves
// the question of visual styles to that painter.
void TuiOffice11LookAndFeelPainter::DrawNavigatorButton(TuiCanvas* ACanvas, const TRect& R,
                                                        TuiPainterButtonState AState) {
    if (TuiCustomLookAndFeelPainter* native = NativePainter())
        native->DrawNavigatorButton(ACanvas, R, AState);
    else
        TuiUltraFlatLookAndFeelPainter::DrawNavigatorButton(ACanvas, R, AState);
}

void TuiOffice11LookAndFeelPainter::DrawHeaderPanelBackground(TuiCanvas* ACanvas, TRect& R) {
    ACanvas->FillRect(R, DefaultFaceColor10());
}

int TuiOffice11LookAndFeelPainter::GlyphButtonBorderSize() {
    return 1;
}

// ---- Group boxes, check boxes, radio buttons, areas

void TuiOffice11LookAndFeelPainter::DrawGroupBoxBorder(TuiCanvas* ACanvas, const TRect& R, bool AEnabled,
                                                       int AIgnored, TuiBorders ABorders) {
    TuiCustomLookAndFeelPainter* native = NativePainter();
    // Two conditions must hold here: a registered native painter and available visual styles for
    // buttons. GroupBoxTextColorByState repeats the test so that border and caption come from the
    // same look; change them together.
    if (native != nullptr && AreVisualStylesAvailable({totButton}))
        native->DrawGroupBoxBorder(ACanvas, R, AEnabled, AIgnored, ABorders);
    else
        TuiUltraFlatLookAndFeelPainter::DrawGroupBoxBorder(ACanvas, R, AEnabled, AIgnored, ABorders);
}

TColor TuiOffice11LookAndFeelPainter::GroupBoxTextColorByState(bool AEnabled, int AIgnored) {
    TuiCustomLookAndFeelPainter* native = NativePainter();
    if (native != nullptr && AreVisualStylesAvailable({totButton}))
        return native->GroupBoxTextColorByState(AEnabled, AIgnored);
    // The fallback is the root painter class, whereas the border falls back on the UltraFlat one.
    return TuiCustomLookAndFeelPainter::GroupBoxTextColorByState(AEnabled, AIgnored);
}

TColor TuiOffice11LookAndFeelPainter::CheckBoxFaceColor(TuiPainterButtonState AState,
                                                        TuiPainterCheckState ACheckState) {
    // Just these three states take the button colours; a normal or default box keeps the inherited
    // face, which can also depend on the check state.
    if (AState == ovbsHot || AState == ovbsPressed || AState == ovbsDisabled) return ButtonFaceColor(AState);
    return TuiCustomLookAndFeelPainter::CheckBoxFaceColor(AState, ACheckState);
}

TColor TuiOffice11LookAndFeelPainter::RadioButtonFillColor(TuiPainterButtonState AState) {
    // Normal is singled out because ButtonFaceColor would give it the dock colour instead of the
    // window colour. A default state does get the dock colour.
    return AState == ovbsNormal ? clWindow : ButtonFaceColor(AState);
}

void TuiOffice11LookAndFeelPainter::DrawAreaFrame1(TuiCanvas* ACanvas, const TRect& R, TControl* AControl,
                                                   TColor AColor1, TColor AColor2) {
    // The first colour is tested first: when it is clDefault the control's background is drawn and
    // AColor2 does not matter. One given colour makes a flat fill, two make a gradient from
    // AColor1 to AColor2.
    if (AColor1 == clDefault)
        uiDrawTransparentControlBackground(AControl, ACanvas, R, true);
    else if (AColor2 == clDefault)
        ACanvas->FillRect(R, AColor1);
    else
        FillGradientBand(ACanvas->Handle(), R, AColor1, AColor2, false);
}

// ---- Track bars and splitters

void TuiOffice11LookAndFeelPainter::DrawTrackBarTrackFrame(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FrameRect(R, clBtnText);
}

void TuiOffice11LookAndFeelPainter::DrawTrackBarThumbEdges(TuiCanvas* ACanvas, const TuiPolyline& ALight,
                                                           const TuiPolyline&, const TuiPolyline& AShadow) {
    // Light and shadow edges share one dark colour and the third polyline is not drawn, so the
    // thumb gets a flat outline instead of a raised one. The pen keeps this colour afterwards.
    ACanvas->Pen()->SetColor(clBtnText);
    ACanvas->Polyline(ALight);
    ACanvas->Polyline(AShadow);
}

void TuiOffice11LookAndFeelPainter::DrawTrackBarThumbFrame(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FrameRect(R, clBtnText);
}

TColor TuiOffice11LookAndFeelPainter::SplitterInnerColor() {
    return Office11SeparatorColor2;
}

TColor TuiOffice11LookAndFeelPainter::SplitterOuterColor(bool AHighlighted) {
    return AHighlighted ? Office11SelectedBorderColor : Office11SeparatorColor1;
}

void TuiOffice11LookAndFeelPainter::FillWithFaceColor(TuiCanvas* ACanvas, const TRect& R) {
    FillGradientBand(ACanvas->Handle(), R, Office11ToolbarColor1, Office11ToolbarColor2, false);
}

// ---- Breadcrumb edit

void TuiOffice11LookAndFeelPainter::DrawBreadcrumbEditBorder(TuiCanvas* ACanvas, const TRect& R,
                                                             TuiBorders ABorders, int) {
    ACanvas->FrameRect(R, Office11ControlBorderColor, 1, ABorders);
}

void TuiOffice11LookAndFeelPainter::DrawBreadcrumbEditButtonFrame(TuiCanvas* ACanvas, const TRect& R,
                                                                  TuiPainterButtonState AState,
                                                                  TuiBorders ABorders) {
    if (uiIsRectEmpty(R)) return;
    // The header face remains for states without a branch below, such as disabled. Normal gives a
    // flat hot colour, hot runs from the first hot colour to the second, and pressed from the
    // checked colour to the first hot one.
    TColor top = HeaderFaceColor(), bottom = HeaderFaceColor();
    if (AState == ovbsNormal || AState == ovbsHot) {
        top = Office11HotColor1;
        bottom = AState == ovbsNormal ? Office11HotColor1 : Office11HotColor2;
    } else if (AState == ovbsPressed) {
        top = Office11CheckedHotColor;
        bottom = Office11HotColor1;
    }
    FillDoubleGradientRect(ACanvas->Handle(), R, top, bottom, false);
    // The frame follows the fill, which covers all of R and would paint over it.
    ACanvas->FrameRect(R, Office11MenuBorderColor, 1, ABorders);
}

// ---- Drop-down lists

void TuiOffice11LookAndFeelPainter::DrawDropDownListBackground(TuiCanvas* ACanvas, const TRect& R,
                                                               bool ABordered) {
    TRect r = R;
    // Each border takes one pixel off every side. For a list of 100 by 50 the outer frame follows
    // the edge, the inner one runs around 98 by 48, and the menu colour fills the remaining 96 by
    // 46; without borders it fills the whole list.
    if (ABordered) {
        ACanvas->FrameRect(r, Office11MenuBorderColor);
        r = uiGrowRect(r, -1, -1);
        ACanvas->FrameRect(r, Office11MenuInnerBorderColor);
        r = uiGrowRect(r, -1, -1);
    }
    ACanvas->FillRect(r, Office11MenuColor);
}

void TuiOffice11LookAndFeelPainter::DrawDropDownListGutter(TuiCanvas* ACanvas, const TRect& R) {
    FillDoubleGradientRect(ACanvas->Handle(), R, Office11MenuBandColor1, Office11MenuBandColor2, true);
}

void TuiOffice11LookAndFeelPainter::DrawDropDownListSelection(TuiCanvas* ACanvas, const TRect& R, int) {
    ACanvas->FillRect(R, Office11HotColor1);
    // Framing must follow the fill, since both work on the same rectangle.
    Office11FrameSelection(ACanvas->Handle(), R);
}

void TuiOffice11LookAndFeelPainter::DrawDropDownListSeparator(TuiCanvas* ACanvas, const TRect& R,
                                                              const TRect& AGutterRect) {
    // The line is one pixel high at the middle of R, rounded down for positive positions: a top of
    // 10 and a bottom of 15 give row 12. It starts 8 pixels right of the gutter, so with a gutter
    // ending at 24 it begins at 32.
    const int y = (R.top + R.bottom) / 2;
    ACanvas->FillRect(TRect{AGutterRect.right + 8, y, R.right, y + 1}, Office11SeparatorColor1);
}

// ---- Small buttons, edges, frames

void TuiOffice11LookAndFeelPainter::DrawSmallButtonBackground(TuiCanvas* ACanvas, const TRect& R) {
    ACanvas->FrameRect(R, Office11ControlBorderColor);
    // The gradient is kept one pixel inside R so that the frame drawn before it stays visible.
    FillGradientBand(ACanvas->Handle(), uiGrowRect(R, -1, -1), Office11DockColor2, Office11DockColor1, false);
}

TSize TuiOffice11LookAndFeelPainter::EdgeSize(int) {
    // Two pixels on each axis, whatever the kind, leave room for the outer and inner shades that
    // EdgeColors returns.
    return TSize{2, 2};
}

void TuiOffice11LookAndFeelPainter::EdgeColors(TColor& AOuter, TColor& AInner) {
    AOuter = Office11SeparatorColor1;
    AInner = Office11SeparatorColor2;
}

TColor TuiOffice11LookAndFeelPainter::FilterButtonFrameColor(TuiPainterButtonState AState) {
    // Every state other than normal, disabled included, gets the selected border colour.
    return AState == ovbsNormal ? DarkLineColor() : Office11SelectedBorderColor;
}

TColor TuiOffice11LookAndFeelPainter::TabFrameColor() {
    return DarkLineColor();
}

TColor TuiOffice11LookAndFeelPainter::HighlightBorderColor() {
    return Office11SelectedBorderColor;
}
