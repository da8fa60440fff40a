// The base skin's drawing: system colours and plain shapes, what every skin shows on a low-colour screen.
#include "ui/ribbon/skins/RibbonSkin.h"

#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/vcl/Font.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/bars/skin/SkinnedRect.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/LookAndFeelPainterBase.h"
#include "ui/core/graphics/PaintCanvas.h"
#include "ui/core/platform/ThemeManager.h"
#include "ui/painters/office11/Office11Drawing.h"

using namespace ribbon_sheets;

namespace {

// A fill with a colour key's answer; clDefault leaves the choice to a painter, so nothing is filled.
void FillWith(HDC DC, const TRect& R, TColor AColor) {
    // The empty-rectangle test lets callers pass strips they have worked out by subtraction, such
    // as the side strips of the application menu, without checking first that anything is left of
    // them.
    if (AColor == clDefault || uiIsRectEmpty(R)) return;
    FillRectWithColor(DC, R, AColor);
}

// The DC's state kept for the life of the object.
class TSavedDC {
public:
    // SaveDC pushes the clip region, the selected objects and the colours and returns the level it
    // pushed. Keeping that number lets the destructor return to exactly this level.
    explicit TSavedDC(HDC DC) : FDC(DC), FIndex(SaveDC(DC)) {}
    // Restoring by level also drops any later save still open above this one, so clipping done
    // during the object's life ends with its scope. The DC itself is borrowed and must outlive the
    // object.
    ~TSavedDC() { RestoreDC(FDC, FIndex); }
    // A copy would restore the same level a second time, so copying is ruled out.
    TSavedDC(const TSavedDC&) = delete;
    TSavedDC& operator=(const TSavedDC&) = delete;

private:
    HDC FDC;
    int FIndex;
};

// Draws a system caption button. AKind is one of the DFCS_CAPTION values, and the pushed flag is
// merged into it.
void CaptionFrameControl(HDC DC, const TRect& R, UINT AKind, bool APushed) {
    // DrawFrameControl takes a pointer to a rectangle it may write to, so it gets a copy and the
    // caller's R stays as it was.
    RECT r = R;
    DrawFrameControl(DC, &r, DFC_CAPTION, AKind | (APushed ? DFCS_PUSHED : 0));
}

// The button state of the painters for a skin state: disabled, hot, pressed, or normal.
TuiPainterButtonState SkinStateToButtonState(int AState) {
    // The painters' states have no checked or dropped-down look here, so those skin states end up
    // as normal. A checked scroll bar part, for instance, is drawn like an idle one.
    switch (AState) {
    case ovSkinStateDisabled:
        return ovbsDisabled;
    case ovSkinStateHot:
        return ovbsHot;
    case ovSkinStatePressed:
        return ovbsPressed;
    default:
        return ovbsNormal;
    }
}

// The flat tab: R filled or framed by the tab state.
void DrawFlatTab(HDC DC, const TRect& R, int AState) {
    // Tab states are compared as plain numbers. 0 is a bare fill in the button face colour, 2 is a
    // highlight fill with white lines on the left, top and right, and any other value is a
    // highlight fill with a single top line. The bottom stays open in all three cases.
    if (AState == 0)
        FillRectWithColor(DC, R, clBtnFace);
    else if (AState == 2)
        TovCustomRibbonSkin::DrawRibbonFrame(DC, R, clHighlight, 1, rfsLeft | rfsTop | rfsRight, clWhite);
    else
        TovCustomRibbonSkin::DrawRibbonFrame(DC, R, clHighlight, 1, rfsTop, clBtnFace);
}

// Shared by the whole large button and its two halves, which differ in ASides alone. The hot and
// checked states get a white edge and the pressed and dropped-down ones a shadow edge, over the
// same highlight fill.
void DrawFlatLargeButton(HDC DC, const TRect& R, int AState, TovRibbonFrameSides ASides) {
    switch (AState) {
    case ovSkinStateHot:
    case ovSkinStateHighlighted:
    case ovSkinStateChecked:
    case ovSkinStateCheckedHot:
        TovCustomRibbonSkin::DrawRibbonFrame(DC, R, clHighlight, 1, ASides, clWhite);
        break;
    case ovSkinStatePressed:
    case ovSkinStateDroppedDown:
        TovCustomRibbonSkin::DrawRibbonFrame(DC, R, clHighlight, 1, ASides, clBtnShadow);
        break;
    // Normal, disabled and unknown states are filled without a frame, so ASides has no effect on
    // them.
    default:
        FillRectWithColor(DC, R, clBtnFace);
        break;
    }
}

// A grip part in the square of R's height at R's right end.
void DrawGripAtRight(TovSkinnedRect* APart, HDC DC, const TRect& R) {
    // A cut without a loaded part gives a null pointer, and the grip is then left out.
    if (APart == nullptr || uiIsRectEmpty(R)) return;
    // The width is taken from the height to keep the grip square. With R {0, 3, 98, 19} the size
    // is 16 and the grip lands in {82, 3, 98, 19}. An R narrower than it is high makes the square
    // start left of R.
    const int size = uiHeightOfRect(R);
    APart->Draw(DC, TRect{R.right - size, R.top, R.right, R.bottom}, 255);
}

} // namespace

// Small buttons have no background at rest: states other than hot and highlighted leave R
// untouched, so whatever lies behind shows through. Highlighted borrows the pressed look of
// DrawButton.
void TovCustomRibbonSkin::DrawSmallButton(HDC DC, const TRect& R, int AState,
                                          TovRibbonColorSchemeAccent AAccent) {
    if (AState == ovSkinStateHot)
        DrawButton(DC, R, ovSkinStateHot, AAccent);
    else if (AState == ovSkinStateHighlighted)
        DrawButton(DC, R, ovSkinStatePressed, AAccent);
}

// All three colours are set on each call, so callers may pass uninitialised variables. A TColor
// holds blue in its high byte, so 0xEDD3BE is red 190, green 211, blue 237, a light blue.
void TovCustomRibbonSkin::GetApplicationMenuColors(TColor& AInnerBorder, TColor& AOuterBorder,
                                                   TColor& ASideFill) {
    AInnerBorder = 0xCAAF9B;
    AOuterBorder = clWhite;
    ASideFill = 0xEDD3BE;
}

void TovCustomRibbonSkin::DrawApplicationButton(HDC DC, const TRect& R, int AState,
                                                TovRibbonColorSchemeAccent AAccent) {
    // The round button belongs to the rs2007 style. In the other styles the application button is
    // a tab like its neighbours and takes the tab's state numbers.
    if (GetStyle() != rs2007) {
        DrawTab(DC, R, AState, AAccent);
        return;
    }
    // A pen three pixels wide reaches one pixel to each side of its path, so the ellipse is pulled
    // in by one to keep the ring inside R.
    const TRect r = uiGrowRect(R, -1, -1);
    // State 2 darkens the ring from white to the shadow colour. The filling tells just state 0
    // from the rest, so states 1 and 2 share the highlight colour and differ by their ring.
    HPEN pen = CreatePen(PS_SOLID, 3, ColorToRGB(AState == 2 ? clBtnShadow : clWhite));
    HBRUSH brush = CreateSolidBrush(ColorToRGB(AState == 0 ? clBtnFace : clHighlight));
    HGDIOBJ oldPen = SelectObject(DC, pen);
    HGDIOBJ oldBrush = SelectObject(DC, brush);
    Ellipse(DC, r.left, r.top, r.right, r.bottom);
    // The second ellipse runs along the same path with a thin black pen, which puts a dark line in
    // the middle of the wide ring.
    HPEN outline = CreatePen(PS_SOLID, 1, ColorToRGB(clBlack));
    SelectObject(DC, outline);
    // With the null brush the second ellipse leaves the filled inside alone. The stock object
    // belongs to the system and isn't deleted.
    SelectObject(DC, GetStockObject(NULL_BRUSH));
    Ellipse(DC, r.left, r.top, r.right, r.bottom);
    // The DC gets its old pen and brush back before the deletes, because GDI objects must not be
    // deleted while they are selected into a DC.
    SelectObject(DC, oldPen);
    SelectObject(DC, oldBrush);
    DeleteObject(outline);
    DeleteObject(pen);
    DeleteObject(brush);
}

// ABounds is the inner panel, in the same coordinates as R. The space around it is split into a
// header, a footer and two side strips, and two thin frames are laid round the panel.
void TovCustomRibbonSkin::DrawApplicationMenuBackground(HDC DC, const TRect& R, const TRect& ABounds,
                                                        TovRibbonColorSchemeAccent AAccent) {
    // With R {0, 0, 300, 400} and ABounds {10, 20, 290, 360}, inner is {2, 2, 298, 398}, b1 {9,
    // 19, 291, 361} and b2 {8, 18, 292, 362}. The header then covers rows 2 to 18, the footer rows
    // 362 to 398, and each side strip is 6 pixels wide.
    const TRect inner = uiGrowRect(R, -2, -2);
    const TRect b1 = uiGrowRect(ABounds, 1, 1), b2 = uiGrowRect(ABounds, 2, 2);
    const TRect header{inner.left, inner.top, inner.right, b2.top};
    const TRect footer{inner.left, b2.bottom, inner.right, inner.bottom};
    // On a low-colour screen system colours replace the pictures. The frame fills R with the menu
    // colour as well, so it has to come before the two rings and the side strips, which would
    // otherwise be covered.
    if (FLowColors) {
        FillRectWithColor(DC, header, clMenu);
        FillRectWithColor(DC, footer, clMenu);
        DrawRibbonFrame(DC, R, clMenu, 1, rfsAll, clBlack);
    } else {
        DrawPart(TovRibbonCut::ApplicationMenuHeader, 0, DC, header);
        DrawPart(TovRibbonCut::ApplicationMenuFooter, 0, DC, footer);
        DrawPart(TovRibbonCut::ApplicationMenuBorder, 0, DC, R);
    }
    TColor innerBorder, outerBorder, sideFill;
    GetApplicationMenuColors(innerBorder, outerBorder, sideFill);
    // clNone as the inside colour draws the frame lines alone and keeps what is already within
    // them. b1 touches the panel and b2 lies one pixel further out.
    DrawRibbonFrame(DC, b1, clNone, 1, rfsAll, innerBorder);
    DrawRibbonFrame(DC, b2, clNone, 1, rfsAll, outerBorder);
    // The side strips run between header and footer and stop at the outer ring, so no pixel of the
    // ring is painted over. If the panel is as wide as inner, the strips are empty and FillWith
    // skips them.
    FillWith(DC, TRect{inner.left, b2.top, b2.left, b2.bottom}, sideFill);
    FillWith(DC, TRect{b2.right, b2.top, inner.right, b2.bottom}, sideFill);
}

void TovCustomRibbonSkin::DrawApplicationMenuButton(HDC DC, const TRect& R, int AState,
                                                    TovRibbonColorSchemeAccent AAccent) {
    // Pressed and disabled buttons share the resting picture; just the hot state turns to the
    // ordinary button look with its accent.
    if (AState == ovSkinStateHot)
        DrawButton(DC, R, ovSkinStateHot, AAccent);
    else
        DrawPart(TovRibbonCut::ApplicationMenuButton, 0, DC, R);
}

void TovCustomRibbonSkin::DrawApplicationMenuExtraPaneItem(HDC DC, const TRect& R, int AState,
                                                           TovRibbonColorSchemeAccent AAccent) {
    // Checked alone draws nothing here: a pinned item looks like any other until the mouse is over
    // it, and the pin glyph is what shows its state.
    if (AState == ovSkinStateHot || AState == ovSkinStateCheckedHot)
        DrawButton(DC, R, ovSkinStateHot, AAccent);
}

void TovCustomRibbonSkin::DrawApplicationMenuExtraPanePinButton(HDC DC, const TRect& R, int AState,
                                                                TovRibbonColorSchemeAccent AAccent) {
    // The background goes first so that the pin lies on top of it. For checked-hot the result is a
    // hot button with the pinned picture, for plain hot the same button with the unpinned one.
    DrawApplicationMenuExtraPaneItem(DC, R, AState, AAccent);
    DrawApplicationMenuExtraPanePinButtonGlyph(
        DC, R, AState == ovSkinStateChecked || AState == ovSkinStateCheckedHot, AState, AAccent);
}

void TovCustomRibbonSkin::DrawApplicationMenuExtraPanePinButtonGlyph(HDC DC, const TRect& R, bool APinned,
                                                                     int AState,
                                                                     TovRibbonColorSchemeAccent AAccent) {
    // The glyph cut holds two pictures, 0 for unpinned and 1 for pinned. Callers work out APinned
    // from the state, and the state has no further influence on the picture.
    DrawCenteredPart(TovRibbonCut::PinGlyph, APinned ? 1 : 0, DC, R);
}

// The whole button and both halves of a split one use the same cut. A half therefore shows the
// complete button picture fitted to its own rectangle.
void TovCustomRibbonSkin::DrawButtonGroupButton(HDC DC, const TRect& R, int AState,
                                                TovRibbonColorSchemeAccent AAccent) {
    DrawStatePart(TovRibbonCut::ButtonGroupButton, DC, AState, R);
}

void TovCustomRibbonSkin::DrawButtonGroupButtonDropDown(HDC DC, const TRect& R, int AState,
                                                        TovRibbonColorSchemeAccent AAccent) {
    DrawStatePart(TovRibbonCut::ButtonGroupButton, DC, AState, R);
}

void TovCustomRibbonSkin::DrawButtonGroupButtonMainPart(HDC DC, const TRect& R, int AState,
                                                        TovRibbonColorSchemeAccent AAccent) {
    DrawStatePart(TovRibbonCut::ButtonGroupButton, DC, AState, R);
}

// Borders and separators of a button group are blank in this skin, so the button pictures are all
// that is seen of a group.
void TovCustomRibbonSkin::DrawButtonGroupBorderLeft(HDC DC, const TRect& R) {}
void TovCustomRibbonSkin::DrawButtonGroupSeparator(HDC DC, const TRect& R, int AState) {}
void TovCustomRibbonSkin::DrawButtonGroupBorderRight(HDC DC, const TRect& R) {}
void TovCustomRibbonSkin::DrawButtonGroupSplitButtonSeparator(HDC DC, const TRect& R, int AState) {}

void TovCustomRibbonSkin::DrawCollapsedTabGroup(HDC DC, const TRect& R, int AState) {
    DrawFlatButtonFrame(DC, R, AState);
}

void TovCustomRibbonSkin::DrawCollapsedTabGroupGlyphBackground(HDC DC, const TRect& R, int AState) {
    DrawFlatButtonFrame(DC, R, AState);
}

void TovCustomRibbonSkin::DrawDropDownGalleryBackground(HDC DC, const TRect& R) {
    // No accent reaches this method, so the colour is asked for with yellow, the same accent a
    // skin context starts with.
    FillWith(DC, R, GetPartColor(ovSkinColorDropDownGalleryBackground, 0, rcsaYellow));
}

// The grip keeps 3 pixels from the band's top, 2 from its right and 1 from its bottom. A band {0,
// 0, 100, 20} gives {0, 3, 98, 19} and so a 16-pixel grip. The top band mirrors this, with 1 pixel
// above and 3 below.
void TovCustomRibbonSkin::DrawDropDownGalleryBottomSizeGrip(HDC DC, const TRect& R) {
    DrawGripAtRight(PartOf(TovRibbonCut::GalleryBottomSizeGrip, 0), DC,
                    TRect{R.left, R.top + 3, R.right - 2, R.bottom - 1});
}

void TovCustomRibbonSkin::DrawDropDownGalleryBottomSizingBand(HDC DC, const TRect& R) {
    FillRectWithColor(DC, R, clWindow);
}

// The row left out lies on the side next to the gallery: the first row for a band at the bottom,
// the last row for one at the top.
void TovCustomRibbonSkin::DrawDropDownGalleryBottomVerticalSizeGrip(HDC DC, const TRect& R) {
    DrawVerticalSizeGrip(DC, TRect{R.left, R.top + 1, R.right, R.bottom});
}

void TovCustomRibbonSkin::DrawDropDownGalleryTopSizeGrip(HDC DC, const TRect& R) {
    DrawGripAtRight(PartOf(TovRibbonCut::GalleryTopSizeGrip, 0), DC,
                    TRect{R.left, R.top + 1, R.right - 2, R.bottom - 3});
}

void TovCustomRibbonSkin::DrawDropDownGalleryTopSizingBand(HDC DC, const TRect& R) {
    FillRectWithColor(DC, R, clWindow);
}

void TovCustomRibbonSkin::DrawDropDownGalleryTopVerticalSizeGrip(HDC DC, const TRect& R) {
    DrawVerticalSizeGrip(DC, TRect{R.left, R.top, R.right, R.bottom - 1});
}

// Edit button glyphs are blank in this skin; DrawEditButton supplies the button picture for its
// state and nothing is laid over it.
void TovCustomRibbonSkin::DrawEditArrowButtonGlyph(HDC DC, const TRect& R, int AState) {}

void TovCustomRibbonSkin::DrawEditButton(HDC DC, const TRect& R, int AState,
                                         TovRibbonColorSchemeAccent AAccent) {
    DrawStatePart(TovRibbonCut::EditButton, DC, AState, R);
}

void TovCustomRibbonSkin::DrawEditEllipsisButtonGlyph(HDC DC, const TRect& R, int AState) {}
void TovCustomRibbonSkin::DrawEditButtonAuxiliaryGlyph(HDC DC, const TRect& R, int AState) {}
void TovCustomRibbonSkin::DrawEditButtonAuxiliaryGlyph2(HDC DC, const TRect& R, int AState) {}

void TovCustomRibbonSkin::DrawFormBorderIcon(HDC DC, const TRect& R, int AIcon, int AState,
                                             TovRibbonColorSchemeAccent AAccent) {
    // AIcon indexes this table, so its order is part of the contract: 0 minimise, 1 maximise, 2
    // restore, 3 close, 4 help.
    static constexpr UINT Kinds[] = {DFCS_CAPTIONMIN, DFCS_CAPTIONMAX, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE,
                                     DFCS_CAPTIONHELP};
    // An icon outside the table is skipped before the lookup, so a caller may pass a negative or
    // unknown number.
    if (AIcon < 0 || AIcon >= int(std::size(Kinds))) return;
    // The button is inset by 1 pixel left and right and by 2 at the top. State 2 means pressed
    // here, while DrawMDIButtonGlyph looks for 3.
    CaptionFrameControl(DC, TRect{R.left + 1, R.top + 2, R.right - 1, R.bottom}, Kinds[AIcon], AState == 2);
}

// AWidths is a set of four margins rather than a rectangle: the border's thickness on each side of
// the window.
void TovCustomRibbonSkin::DrawFormBorders(HDC DC, const TRect& AWidths, const TovRibbonSkinPaintData& AData) {
    const TRect bounds = AData.FormData.WindowBounds;
    if (uiIsRectEmpty(bounds)) return;
    // The clip change below has to end with this call, or later drawing on the same DC would lose
    // the window's content area.
    const TSavedDC saved(DC);
    const TRect content = uiShrinkRectByMargins(bounds, AWidths);
    // With the content cut out of the clip region, the fill of the full bounds reaches the border
    // strips alone. The cut also holds for the highlight ring, so a side whose width is 0 shows no
    // ring.
    ExcludeClipRect(DC, content.left, content.top, content.right, content.bottom);
    FillRectWithColor(DC, bounds, clBtnFace);
    // The highlight ring follows the window's rounded corners; square lower corners where the form has them.
    const bool square = RibbonFormHasSquareCorners(AData.FormData);
    // Builds a rounded region, with its lower corners squared on request. The caller owns the
    // region it gets back and has to delete it.
    auto shape = [square](const TRect& B) {
        // A rounded region stops one pixel short of the right and bottom coordinates it is given,
        // so one is added to each to cover B fully.
        HRGN region = CreateRoundRectRgn(B.left, B.top, B.right + 1, B.bottom + 1, 9, 9);
        if (square) {
            // Joining a plain rectangle over the lower half fills in the two lower corner
            // cut-outs. For B {0, 0, 200, 100} it is {0, 50, 200, 100}, and the upper corners stay
            // round.
            HRGN lower = CreateRectRgn(B.left, B.top + uiHeightOfRect(B) / 2, B.right, B.bottom);
            CombineRgn(region, region, lower, RGN_OR);
            DeleteObject(lower);
        }
        return region;
    };
    HRGN outer = shape(bounds);
    // The same shape one pixel smaller is taken away from the outer one, which leaves a ring one
    // pixel wide. CombineRgn may write to one of its sources, so outer is reused for the result.
    HRGN inner = shape(uiGrowRect(bounds, -1, -1));
    CombineRgn(outer, outer, inner, RGN_DIFF);
    HBRUSH brush = CreateSolidBrush(ColorToRGB(clBtnHighlight));
    FillRgn(DC, outer, brush);
    // FillRgn doesn't take over the brush or the region, and neither was selected into the DC, so
    // they can be deleted straight away.
    DeleteObject(brush);
    DeleteObject(inner);
    DeleteObject(outer);
}

void TovCustomRibbonSkin::DrawFormCaption(HDC DC, const TRect& R, const TovRibbonSkinPaintData& AData) {
    TRect rest = R;
    // A window that isn't maximised has its top border inside the caption: one face row, one
    // highlight row and two face rows. With R 30 high the caption colour fills rows 4 to 30. A
    // maximised window has no such border and is coloured from the first row.
    if (AData.FormData.WindowState != ovRibbonFormMaximized) {
        FillRectWithColor(DC, uiResizeRectHeight(rest, 1), clBtnFace);
        FillRectWithColor(DC, TRect{rest.left, rest.top + 1, rest.right, rest.top + 2}, clBtnHighlight);
        FillRectWithColor(DC, TRect{rest.left, rest.top + 2, rest.right, rest.top + 4}, clBtnFace);
        // The limit keeps rest from turning upside down when the caption is less than 4 pixels
        // high; it becomes empty instead.
        rest.top = std::min(rest.bottom, rest.top + 4);
    }
    FillRectWithColor(DC, rest, AData.FormData.IsActive ? clActiveCaption : clInactiveCaption);
}

// Side, kind and activity make no difference here: each piece of the status bar's border is the
// same flat fill.
void TovCustomRibbonSkin::DrawFormStatusBarBorder(HDC DC, const TRect& R, int ASide, int AKind, bool AActive,
                                                  bool AStatusBarKind, TovRibbonColorSchemeAccent AAccent) {
    FillRectWithColor(DC, R, clBtnFace);
}

void TovCustomRibbonSkin::DrawHelpButton(HDC DC, const TRect& R, int AState,
                                         TovRibbonColorSchemeAccent AAccent) {
    DrawSmallButton(DC, R, AState, AAccent);
}

void TovCustomRibbonSkin::DrawHelpButtonGlyph(HDC DC, const TRect& R) {
    DrawCenteredPart(TovRibbonCut::HelpGlyph, 0, DC, R);
}

void TovCustomRibbonSkin::DrawInRibbonGalleryBackground(HDC DC, const TRect& R, int AState) {
    // Fill and border come from two colour keys asked for with the same state, so a hot gallery
    // can change both.
    DrawRibbonFrame(DC, R, GetPartColor(ovSkinColorInRibbonGalleryBackground, AState, rcsaYellow), 1, rfsAll,
                    GetPartColor(ovSkinColorInRibbonGalleryBorder, AState, rcsaYellow));
}

void TovCustomRibbonSkin::DrawGalleryItemBackground(HDC DC, const TRect& R, int AState) {}

// The three buttons stand in a column, and AKind tells them apart: 0 scrolls up, 1 scrolls down
// and 2 opens the gallery. The background is drawn first and the glyph goes over it.
void TovCustomRibbonSkin::DrawInRibbonGalleryScrollBarButton(HDC DC, const TRect& R, int AKind, int AState,
                                                             TovRibbonColorSchemeAccent AAccent) {
    {
        // The inner block ends the saved state before the glyph is drawn, and the glyph method
        // then sets up its own clip.
        const TSavedDC saved(DC);
        IntersectClipRect(DC, R.left, R.top, R.right, R.bottom);
        // The upper two buttons get a frame one pixel taller than R, and the clip cuts that last
        // row off. With R {0, 0, 16, 20} the frame's bottom line falls on row 20 and is lost, so
        // the next button's top line serves both. The last button keeps its own bottom line.
        const TRect r = AKind == 2 ? R : TRect{R.left, R.top, R.right, R.bottom + 1};
        switch (AState) {
        case ovSkinStateHot:
        case ovSkinStateChecked:
        case ovSkinStateCheckedHot:
            DrawRibbonFrame(DC, r, clHighlight, 1, rfsAll, clWhite);
            break;
        case ovSkinStatePressed:
            DrawRibbonFrame(DC, r, clHighlight, 1, rfsAll, clBtnShadow);
            break;
        default:
            DrawRibbonFrame(DC, r, clBtnFace, 1, rfsAll, clBtnShadow);
            break;
        }
    }
    DrawInRibbonGalleryScrollBarButtonGlyph(DC, R, AKind, AState, AAccent);
}

void TovCustomRibbonSkin::DrawInRibbonGalleryScrollBarButtonGlyph(HDC DC, const TRect& R, int AKind,
                                                                  int AState,
                                                                  TovRibbonColorSchemeAccent AAccent) {
    const TSavedDC saved(DC);
    IntersectClipRect(DC, R.left, R.top, R.right, R.bottom);
    // A 4 by 4 square in the middle of R, moved one pixel to the right. For R {0, 0, 16, 20} it is
    // {7, 8, 11, 12}.
    TRect square = uiShiftRectHorz(uiCentreRectIn(R, 4, 4), 1);
    switch (AKind) {
    case 0:
        DrawArrowGlyph(DC, square, AState, ovRibbonArrowUp);
        break;
    case 1:
        DrawArrowGlyph(DC, square, AState, ovRibbonArrowDown);
        break;
    case 2: {
        // The arrow moves down by 2 to make room for a bar on the square's first row, 3 pixels
        // wider on each side. In the same R the square becomes {7, 10, 11, 14} and the bar {4, 10,
        // 14, 11}, in the arrow's own colour.
        square = uiShiftRectVert(square, 2);
        DrawArrowGlyph(DC, square, AState, ovRibbonArrowDown);
        FillWith(DC, TRect{square.left - 3, square.top, square.right + 3, square.top + 1},
                 GetPartColor(ovSkinColorArrowGlyph, AState, AAccent));
        break;
    }
    default:
        break;
    }
}

void TovCustomRibbonSkin::DrawLargeButton(HDC DC, const TRect& R, int AState,
                                          TovRibbonColorSchemeAccent AAccent) {
    DrawFlatLargeButton(DC, R, AState, rfsAll);
}

void TovCustomRibbonSkin::DrawLargeButtonMainPart(HDC DC, const TRect& R, int AState,
                                                  TovRibbonColorSchemeAccent AAccent) {
    // The upper part never has a bottom border: the lower part joins it there.
    DrawFlatLargeButton(DC, R, AState, rfsLeft | rfsTop | rfsRight);
}

// The lower part has all four lines, so its top line is the divider between the two halves of a
// split button.
void TovCustomRibbonSkin::DrawLargeButtonDropDown(HDC DC, const TRect& R, int AState,
                                                  TovRibbonColorSchemeAccent AAccent) {
    DrawFlatLargeButton(DC, R, AState, rfsAll);
}

// Button and glyph both draw the same flat frame, so no separate dialog symbol appears in the
// caption of a group.
void TovCustomRibbonSkin::DrawTabGroupCaptionButton(HDC DC, const TRect& R, int AState,
                                                    TovRibbonColorSchemeAccent AAccent) {
    DrawFlatButtonFrame(DC, R, AState);
}

void TovCustomRibbonSkin::DrawTabGroupCaptionButtonGlyph(HDC DC, const TRect& R, int AState,
                                                         TovRibbonColorSchemeAccent AAccent) {
    DrawFlatButtonFrame(DC, R, AState);
}

// The MDI buttons have no background of their own, because the glyph method below draws complete
// system caption buttons.
void TovCustomRibbonSkin::DrawMDIButton(HDC DC, const TRect& R, int AButton, int AState,
                                        TovRibbonColorSchemeAccent AAccent) {}

void TovCustomRibbonSkin::DrawMDIButtonGlyph(HDC DC, const TRect& R, int AButton, int AState) {
    // The order is fixed by AButton: 0 minimise, 1 restore, 2 close. It differs from the form
    // icons' table, which has maximise in second place.
    static constexpr UINT Kinds[] = {DFCS_CAPTIONMIN, DFCS_CAPTIONRESTORE, DFCS_CAPTIONCLOSE};
    // The number is clamped instead of refused, so a value such as 7 draws the close button. This
    // is unlike DrawFormBorderIcon, which skips unknown icons.
    CaptionFrameControl(DC, TRect{R.left + 1, R.top + 3, R.right - 1, R.bottom - 3},
                        Kinds[std::clamp(AButton, 0, 2)], AState == 3);
}

void TovCustomRibbonSkin::DrawMenuArrowDown(HDC DC, const TRect& R) {
    // Menu arrows have no state of their own and take the normal arrow colour.
    DrawArrowGlyph(DC, R, ovSkinStateNormal, ovRibbonArrowDown);
}

void TovCustomRibbonSkin::DrawMenuArrowRight(HDC DC, const TRect& R) {
    DrawArrowGlyph(DC, R, ovSkinStateNormal, ovRibbonArrowRight);
}

// The check's background and its mark are both a flat frame for the state, so in this skin a
// checked item is marked by frames and not by a tick.
void TovCustomRibbonSkin::DrawMenuCheck(HDC DC, const TRect& R, int AState,
                                        TovRibbonColorSchemeAccent AAccent) {
    DrawFlatButtonFrame(DC, R, AState);
}

void TovCustomRibbonSkin::DrawMenuCheckMark(HDC DC, const TRect& R, int AState,
                                            TovRibbonColorSchemeAccent AAccent) {
    DrawFlatButtonFrame(DC, R, AState);
}

void TovCustomRibbonSkin::DrawMenuContent(HDC DC, const TRect& R) {
    DrawPart(TovRibbonCut::MenuContent, 0, DC, R);
}

void TovCustomRibbonSkin::DrawMenuDetachCaption(HDC DC, const TRect& R, int AState) {
    DrawFlatButtonFrame(DC, R, AState);
}

// Two light greys side by side give the engraved look. DrawSeparator works the same way with a
// darker pair.
void TovCustomRibbonSkin::DrawItemSeparator(HDC DC, const TRect& R, bool AHorizontal) {
    DrawEtchedLine(DC, R, 0xD8D8D8, 0xF5F5F5, AHorizontal);
}

void TovCustomRibbonSkin::DrawMenuGlyph(HDC DC, const TRect& R) {
    DrawPart(TovRibbonCut::MenuGlyph, 0, DC, R);
}

// Menu items go through the ordinary button methods, whole or in halves, so a change to those
// alters the menus too.
void TovCustomRibbonSkin::DrawMenuItemButton(HDC DC, const TRect& R, int AState,
                                             TovRibbonColorSchemeAccent AAccent) {
    DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbonSkin::DrawMenuItemButtonDropDown(HDC DC, const TRect& R, int AState,
                                                     TovRibbonColorSchemeAccent AAccent) {
    DrawButtonDropDown(DC, R, AState, AAccent);
}

void TovCustomRibbonSkin::DrawMenuItemButtonMainPart(HDC DC, const TRect& R, int AState,
                                                     TovRibbonColorSchemeAccent AAccent) {
    DrawButtonMainPart(DC, R, AState, AAccent);
}

void TovCustomRibbonSkin::DrawMenuMark(HDC DC, const TRect& R) {
    DrawPart(TovRibbonCut::MenuMark, 0, DC, R);
}

void TovCustomRibbonSkin::DrawMenuScrollArea(HDC DC, const TRect& R, int AState) {
    DrawFlatButtonFrame(DC, R, AState);
}

void TovCustomRibbonSkin::DrawMenuSeparatorHorz(HDC DC, const TRect& R) {
    DrawPart(TovRibbonCut::MenuSeparatorHorz, 0, DC, R);
}

void TovCustomRibbonSkin::DrawMenuSeparatorVert(HDC DC, const TRect& R) {
    DrawPart(TovRibbonCut::MenuSeparatorVert, 0, DC, R);
}

void TovCustomRibbonSkin::DrawMinimizeButton(HDC DC, const TRect& R, int AState,
                                             TovRibbonColorSchemeAccent AAccent) {
    DrawSmallButton(DC, R, AState, AAccent);
}

// The minimise button has no glyph in this skin; its hot and highlighted backgrounds are all that
// is drawn.
void TovCustomRibbonSkin::DrawMinimizeButtonGlyph(HDC DC, const TRect& R, int AGlyphKind, int AState,
                                                  TovRibbonColorSchemeAccent AAccent) {}

void TovCustomRibbonSkin::DrawProgressDiscreteBand(HDC DC, const TRect& R) {
    FillRectWithColor(DC, R, clHighlight);
}

void TovCustomRibbonSkin::DrawProgressSolidBand(HDC DC, const TRect& R) {
    FillRectWithColor(DC, R, clHighlight);
}

void TovCustomRibbonSkin::DrawProgressSubstrate(HDC DC, const TRect& R) {
    FillRectWithColor(DC, R, clBtnFace);
}

// Many other parts end up here, among them small buttons, menu items, the menu view's items and
// tabs, and the scroll buttons. The flat frame depends on the state alone, so the accent makes no
// difference.
void TovCustomRibbonSkin::DrawButton(HDC DC, const TRect& R, int AState, TovRibbonColorSchemeAccent AAccent) {
    DrawFlatButtonFrame(DC, R, AState);
}

void TovCustomRibbonSkin::DrawButtonDropDown(HDC DC, const TRect& R, int AState,
                                             TovRibbonColorSchemeAccent AAccent) {
    DrawFlatButtonFrame(DC, R, AState);
}

void TovCustomRibbonSkin::DrawButtonMainPart(HDC DC, const TRect& R, int AState,
                                             TovRibbonColorSchemeAccent AAccent) {
    DrawFlatButtonFrame(DC, R, AState);
}

void TovCustomRibbonSkin::DrawMenuViewButton(HDC DC, const TRect& R, int AState,
                                             TovRibbonColorSchemeAccent AAccent) {
    DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbonSkin::DrawMenuViewBackground(HDC DC, const TRect& R, TovRibbonColorSchemeAccent AAccent) {
    FillWith(DC, R, GetPartColor(ovSkinColorMenuViewBackground, 0, AAccent));
}

void TovCustomRibbonSkin::DrawMenuViewNavigationBackground(HDC DC, const TRect& R,
                                                           TovRibbonColorSchemeAccent AAccent) {
    // Both fills below rely on R having at least one column, as the last one is painted
    // separately.
    if (uiIsRectEmpty(R)) return;
    // The last column is a slightly darker edge line. For R {0, 0, 200, 50} the light fill covers
    // columns 0 to 198 and the line is column 199.
    FillRectWithColor(DC, TRect{R.left, R.top, R.right - 1, R.bottom}, 0xFCFCFC);
    FillRectWithColor(DC, TRect{R.right - 1, R.top, R.right, R.bottom}, 0xF0F0F0);
}

void TovCustomRibbonSkin::DrawMenuViewItem(HDC DC, const TRect& R, int AState,
                                           TovRibbonColorSchemeAccent AAccent) {
    DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbonSkin::DrawMenuViewTab(HDC DC, const TRect& R, int AState,
                                          TovRibbonColorSchemeAccent AAccent) {
    DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbonSkin::DrawMenuViewContentBackground(HDC DC, const TRect& R,
                                                        TovRibbonColorSchemeAccent AAccent) {
    // Shares the navigation pane's drawing, so the content area has the darker edge line on its
    // right as well.
    DrawMenuViewNavigationBackground(DC, R, AAccent);
}

void TovCustomRibbonSkin::DrawMenuViewSeparator(HDC DC, const TRect& R, int AState,
                                                TovRibbonColorSchemeAccent AAccent) {
    // Four pixels stay free at each end, so an R up to 8 pixels wide has no room for a line and is
    // left alone.
    const TRect r{R.left + 4, R.top, R.right - 4, R.bottom};
    if (uiIsRectEmpty(r)) return;
    // The shadow line lies on the first row and the highlight line on the last. In an R one pixel
    // high both fall on the same row, and the highlight, drawn second, is what remains.
    FillRectWithColor(DC, uiResizeRectHeight(r, 1), clBtnShadow);
    FillRectWithColor(DC, uiPlaceRectBottomHeight(r, r.bottom, 1), clBtnHighlight);
}

// The extra pane is put together from gallery parts, its background from the drop-down gallery and
// its header from the group header, so both follow changes made there.
void TovCustomRibbonSkin::DrawApplicationMenuExtraPaneBackground(HDC DC, const TRect& R) {
    DrawDropDownGalleryBackground(DC, R);
}

void TovCustomRibbonSkin::DrawApplicationMenuExtraPaneHeader(HDC DC, const TRect& R) {
    DrawGalleryGroupHeaderBackground(DC, R);
}

void TovCustomRibbonSkin::DrawApplicationMenuExtraPaneButton(HDC DC, const TRect& R, int AState,
                                                             TovRibbonColorSchemeAccent AAccent) {
    DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbonSkin::DrawApplicationMenuExtraPaneCheckButton(HDC DC, const TRect& R, int AState,
                                                                  TovRibbonColorSchemeAccent AAccent) {
    // The check is taken out of the state before drawing: checked becomes normal and checked-hot
    // becomes hot. The pin glyph shows whether the item is checked, so the button under it needs
    // to react to the mouse alone.
    const int state = AState == ovSkinStateChecked      ? ovSkinStateNormal
                      : AState == ovSkinStateCheckedHot ? ovSkinStateHot
                                                        : AState;
    DrawButton(DC, R, state, AAccent);
}

// Draws the pin without a background, unlike DrawApplicationMenuExtraPanePinButton, for callers
// that have painted the button already.
void TovCustomRibbonSkin::DrawApplicationMenuExtraPanePinGlyph(HDC DC, const TRect& R, int AState,
                                                               TovRibbonColorSchemeAccent AAccent) {
    DrawApplicationMenuExtraPanePinButtonGlyph(
        DC, R, AState == ovSkinStateChecked || AState == ovSkinStateCheckedHot, AState, AAccent);
}

void TovCustomRibbonSkin::DrawApplicationMenuExtraPanePinGlyphButton(HDC DC, const TRect& R, int AState,
                                                                     TovRibbonColorSchemeAccent AAccent) {
    DrawApplicationMenuExtraPanePinGlyph(DC, R, AState, AAccent);
}

void TovCustomRibbonSkin::DrawApplicationMenuExtraPaneSeparator(HDC DC, const TRect& R,
                                                                TovRibbonColorSchemeAccent AAccent) {
    DrawMenuSeparatorHorz(DC, R);
}

void TovCustomRibbonSkin::DrawSmallStateGlyph(HDC DC, const TRect& R, int AState) {
    // The frame stands in for a glyph and is placed in sevenths of the height. R {0, 0, 20, 21}
    // gives h = 3 and a frame in {3, 9, 17, 15}. Below 7 pixels h is 0 and the frame takes the
    // full height.
    const int h = uiHeightOfRect(R) / 7;
    const TRect r{R.left + 3, R.top + 3 * h, R.right - 3, R.bottom - 2 * h};
    if (!uiIsRectEmpty(r)) DrawFlatButtonFrame(DC, r, AState);
}

void TovCustomRibbonSkin::DrawSmallArrowGlyph(HDC DC, const TRect& R, int AState) {
    // Low-colour screens get a frame in place of the picture. Here the side margins depend on h
    // too, and the frame sits one pixel to the right: R {0, 0, 20, 21} gives {4, 9, 18, 15}.
    if (FLowColors) {
        const int h = uiHeightOfRect(R) / 7;
        const TRect r{R.left + h + 1, R.top + 3 * h, R.right - h + 1, R.bottom - 2 * h};
        if (!uiIsRectEmpty(r)) DrawFlatButtonFrame(DC, r, AState);
        return;
    }
    // The state is handed on as the picture's index, so the cut's pictures have to follow the
    // order of the skin states.
    DrawCenteredPart(TovRibbonCut::SmallArrowGlyph, AState, DC, R);
}

void TovCustomRibbonSkin::DrawTab(HDC DC, const TRect& R, int AState, TovRibbonColorSchemeAccent AAccent) {
    // The last row of R is left unpainted, so the line below the tabs isn't covered.
    // DrawContextTab draws the same shape over the full height.
    DrawFlatTab(DC, TRect{R.left, R.top, R.right, R.bottom - 1}, AState);
}

void TovCustomRibbonSkin::DrawTabsAreaBackground(HDC DC, const TRect& R, bool AActive, bool AOnGlass,
                                                 int AApplicationMenuState) {
    // On glass nothing is painted, because an opaque fill would hide the translucent caption
    // behind the tabs.
    if (!AOnGlass) DrawRibbonBackground(DC, R);
}

void TovCustomRibbonSkin::DrawTabGroupBackground(HDC DC, const TRect& R, bool AInPopup, int AState) {
    // The frame is open at the bottom. DrawTabGroupHeaderBackground draws the left, right and
    // bottom lines of the caption strip, and the two together look like one box.
    DrawRibbonFrame(DC, R, clBtnFace, 1, rfsLeft | rfsTop | rfsRight, clBtnShadow);
}

void TovCustomRibbonSkin::DrawTabGroupHeaderBackground(HDC DC, const TRect& R, bool AInPopup, int AState) {
    const TSavedDC saved(DC);
    // A short divider between content and caption, 4 pixels in from each side: R {0, 0, 60, 16}
    // gives {4, 0, 56, 1}. A strip up to 8 pixels wide gets none.
    const TRect line{R.left + 4, R.top, R.right - 4, R.top + 1};
    if (!uiIsRectEmpty(line)) {
        FillRectWithColor(DC, line, clBtnShadow);
        // The frame's fill comes later and covers all of R, so the divider is taken out of the
        // clip region to survive it. The saved DC brings the clip back.
        ExcludeClipRect(DC, line.left, line.top, line.right, line.bottom);
    }
    DrawRibbonFrame(DC, R, clBtnFace, 1, rfsLeft | rfsRight | rfsBottom, clBtnShadow);
}

void TovCustomRibbonSkin::DrawTabGroupsArea(HDC DC, const TRect& R, bool AQuickAccessToolbarBelow,
                                            bool AInPopup) {
    DrawRibbonFrame(DC, R, clBtnFace, 1, rfsAll, clBtnShadow);
}

void TovCustomRibbonSkin::DrawTabScrollButton(HDC DC, const TRect& R, int AKind, int AState,
                                              TovRibbonColorSchemeAccent AAccent) {
    // The scroll buttons of the tab row and of the groups area look the same, so one method draws
    // both.
    DrawTabGroupsScrollButton(DC, R, AKind, AState, AAccent);
}

void TovCustomRibbonSkin::DrawTabSeparator(HDC DC, const TRect& R, std::uint8_t AAlpha) {
    DrawPart(TovRibbonCut::TabSeparator, 0, DC, R, AAlpha);
}

void TovCustomRibbonSkin::SetCaptionAreaFontColor(TFont* AFont, bool AOnGlass, TColor AColor,
                                                  TovRibbonColorSchemeAccent AAccent) {
    // The font belongs to the caller and is changed in place; without one there is nothing to do.
    if (AFont == nullptr) return;
    // Captions on glass and on a solid background have separate colour keys, so a skin can keep
    // the text readable on either.
    AFont->SetColor(GetPartColor(AOnGlass ? 10140 : 10139, ovSkinStateNormal, AAccent));
}

void TovCustomRibbonSkin::SetTabFontColor(TFont* AFont, int AState, TColor AColor,
                                          TovRibbonColorSchemeAccent AAccent) {
    if (AFont == nullptr) return;
    AFont->SetColor(GetPartColor(ovSkinColorTabText, AState, AAccent));
}

// AColor ends up as a rim round a highlight-coloured middle. With R {0, 0, 100, 30} the middle is
// {2, 4, 98, 28}, which leaves 4 pixels of the context's colour at the top and 2 on the other
// sides.
void TovCustomRibbonSkin::DrawContextBackground(HDC DC, const TRect& R, TColor AColor) {
    const TSavedDC saved(DC);
    const TRect inner{R.left + 2, R.top + 4, R.right - 2, R.bottom - 2};
    if (!uiIsRectEmpty(inner)) {
        FillRectWithColor(DC, inner, clHighlight);
        // The middle is painted first and then shut out of the clip, so the fill with AColor can
        // take all of R. If R is too small for a middle, AColor covers it completely.
        ExcludeClipRect(DC, inner.left, inner.top, inner.right, inner.bottom);
    }
    FillWith(DC, R, AColor);
}

void TovCustomRibbonSkin::DrawContextBackgroundGlass(HDC DC, const TRect& R, TColor AColor) {
    FillRectWithColor(DC, R, clBtnFace);
}

void TovCustomRibbonSkin::DrawContextTab(HDC DC, const TRect& R, TColor AColor, int AState,
                                         TovRibbonColorSchemeAccent AAccent) {
    FillWith(DC, R, AColor);
    DrawFlatTab(DC, R, AState);
}

void TovCustomRibbonSkin::DrawContextTabGroupsArea(HDC DC, const TRect& R, TColor AColor,
                                                   bool AQuickAccessToolbarBelow, bool AInPopup) {
    DrawRibbonFrame(DC, R, clBtnFace, 1, rfsAll, clBtnShadow);
}

void TovCustomRibbonSkin::DrawContextTabSeparator(HDC DC, const TRect& R, int AKind) {}

// Trims the toolbar's height to its visible band and leaves left and right as they are. R {0, 0,
// 200, 30} becomes rows 4 to 27 in a non-client area without glass, 3 to 28 on glass, and 3 to 26
// inside the client area.
void TovCustomRibbonSkin::AdjustQuickAccessToolbarBounds(TRect& R, bool ANonClient, bool ANotOnGlass) {
    if (ANonClient && (!IsCompositionEnabled() || ANotOnGlass)) {
        R.top += 4;
        R.bottom -= 3;
    } else {
        R.top += 3;
        R.bottom -= ANonClient ? 2 : 4;
    }
}

// Below the ribbon the toolbar is one stretched part. Above it, a left end with the picture's own
// width is followed by a body that fills the rest, and half the toolbar's height stays free on the
// right.
void TovCustomRibbonSkin::DrawQuickAccessToolbar(HDC DC, const TRect& R, bool ABelow, bool ANonClient,
                                                 bool AHasApplicationButton, bool AIsActive,
                                                 bool ANotOnGlass) {
    if (ABelow) {
        DrawPart(TovRibbonCut::QatBelow, 0, DC, R);
        return;
    }
    const int h = uiHeightOfRect(R) / 2;
    // Below a width of about its own height the toolbar has no room for end and body and isn't
    // drawn.
    if (uiWidthOfRect(R) < 2 * h) return;
    TovSkinnedRect* end;
    TovSkinnedRect* body;
    // This is the opposite of the test in AdjustQuickAccessToolbarBounds. The two have to stay in
    // step, or the glass pictures would be drawn into the band meant for the solid ones.
    if (ANonClient && IsCompositionEnabled() && !ANotOnGlass) {
        end = PartOf(AHasApplicationButton ? TovRibbonCut::QatGlassEndWithButton : TovRibbonCut::QatGlassEnd,
                     0);
        body = PartOf(TovRibbonCut::QatGlassBody, 0);
    } else {
        // Picture 1 is the inactive look. It applies to a toolbar in the form's caption, which
        // fades with the window; one in the client area keeps picture 0.
        const int inactive = ANonClient && !AIsActive ? 1 : 0;
        end = PartOf(AHasApplicationButton ? TovRibbonCut::QatEndWithButton : TovRibbonCut::QatEnd, inactive);
        body = PartOf(TovRibbonCut::QatBody, inactive);
    }
    TRect r = R;
    AdjustQuickAccessToolbarBounds(r, ANonClient, ANotOnGlass);
    // Without an end part the body starts at the left edge. With R {0, 0, 200, 30} in the client
    // area and an end 12 pixels wide, the end is {0, 3, 12, 26} and the body {12, 3, 185, 26}.
    int bodyLeft = r.left;
    if (end != nullptr) {
        end->Draw(DC, TRect{r.left, r.top, r.left + end->ImageSize().cx, r.bottom}, 255);
        bodyLeft = r.left + end->ImageSize().cx;
    }
    if (body != nullptr) body->Draw(DC, TRect{bodyLeft, r.top, R.right - h, r.bottom}, 255);
}

void TovCustomRibbonSkin::DrawQuickAccessToolbarGroupButton(HDC DC, const TRect& R) {
    FillRectWithColor(DC, R, clBtnFace);
}

void TovCustomRibbonSkin::DrawQuickAccessToolbarMarkButton(HDC DC, const TRect& R, int AState,
                                                           bool ANonClientWithTabs, bool ANonClient,
                                                           bool ABelow, TovRibbonColorSchemeAccent AAccent) {
    // Set B is for a toolbar below the ribbon and for one in a caption with no tab headers under
    // it; in other positions set A is used.
    const bool setB = ABelow || (ANonClient && !ANonClientWithTabs);
    DrawStatePart(setB ? TovRibbonCut::QatMarkB : TovRibbonCut::QatMarkA, DC, AState, R);
}

void TovCustomRibbonSkin::DrawQuickAccessToolbarPopup(HDC DC, const TRect& R) {
    FillRectWithColor(DC, R, clBtnFace);
}

// Panel and grip separators are filled like the bar itself, so in this skin they are gaps and not
// visible lines.
void TovCustomRibbonSkin::DrawStatusBarPanelSeparator(HDC DC, const TRect& R,
                                                      TovRibbonColorSchemeAccent AAccent) {
    FillRectWithColor(DC, R, clBtnFace);
}

void TovCustomRibbonSkin::DrawStatusBarGripSeparator(HDC DC, const TRect& R,
                                                     TovRibbonColorSchemeAccent AAccent) {
    FillRectWithColor(DC, R, clBtnFace);
}

void TovCustomRibbonSkin::DrawStatusBarPanelSeparatorEx(HDC DC, const TRect& R, bool AFlag,
                                                        TovRibbonColorSchemeAccent AAccent) {
    FillRectWithColor(DC, R, clBtnFace);
}

void TovCustomRibbonSkin::DrawStatusBarToolbarSeparator(HDC DC, const TRect& R,
                                                        TovRibbonColorSchemeAccent AAccent) {
    FillRectWithColor(DC, R, clBtnFace);
    // A one-pixel shadow line at the left edge, one row short at both ends.
    // DrawStatusBarSeparatorRight starts its line at the very top and is short at the bottom
    // alone.
    FillRectWithColor(DC, TRect{R.left, R.top + 1, R.left + 1, R.bottom - 1}, clBtnShadow);
}

void TovCustomRibbonSkin::DrawStatusBarSizeGrip(HDC DC, const TRect& R, TovRibbonColorSchemeAccent AAccent) {
    Office11PaintSizeGrip(DC, R, GetPartColor(10098, ovSkinStateNormal, AAccent),
                          GetPartColor(10099, ovSkinStateNormal, AAccent));
}

void TovCustomRibbonSkin::DrawStatusBarSeparatorRight(HDC DC, const TRect& R,
                                                      TovRibbonColorSchemeAccent AAccent) {
    FillRectWithColor(DC, R, clBtnFace);
    FillRectWithColor(DC, TRect{R.left, R.top, R.left + 1, R.bottom - 1}, clBtnShadow);
}

// Scroll bars are drawn by a look-and-feel painter that works on a canvas, so the DC is wrapped in
// one for the length of the call. Without a painter or a canvas nothing is drawn.
void TovCustomRibbonSkin::DrawScrollBarBackground(HDC DC, const TRect& R, bool AHorizontal,
                                                  TovRibbonColorSchemeAccent AAccent) {
    TuiLookAndFeelPainterBase* painter = GetScrollBarPainter();
    TuiPaintCanvas* canvas = uiPaintCanvas();
    if (painter == nullptr || canvas == nullptr) return;
    // The returns come before this line, so each BeginPaint is matched by its EndPaint and the
    // canvas isn't left tied to the DC.
    canvas->BeginPaint(DC);
    painter->DrawScrollBarBackground(canvas, R, AHorizontal);
    canvas->EndPaint();
}

void TovCustomRibbonSkin::PaintScrollBarElement(HDC DC, const TRect& R, bool AHorizontal, int AState,
                                                int AElement, TovRibbonColorSchemeAccent AAccent) {
    TuiLookAndFeelPainterBase* painter = GetScrollBarPainter();
    TuiPaintCanvas* canvas = uiPaintCanvas();
    // AElement arrives as a plain number and is cast to the painter's enumeration below, so values
    // outside the range from sbpLineUp to sbpPageDown are turned away first.
    if (painter == nullptr || canvas == nullptr || AElement < sbpLineUp || AElement > sbpPageDown) return;
    canvas->BeginPaint(DC);
    painter->DrawScrollBarElement(canvas, AHorizontal, R, static_cast<TuiScrollBarPart>(AElement),
                                  SkinStateToButtonState(AState));
    canvas->EndPaint();
}

void TovCustomRibbonSkin::DrawScrollBarCorner(HDC DC, const TRect& R, TovRibbonColorSchemeAccent AAccent) {
    TuiLookAndFeelPainterBase* painter = GetScrollBarPainter();
    // The corner is painted even without a painter, then in the button face colour, so no
    // unpainted square stays between the two scroll bars.
    FillRectWithColor(DC, R, painter != nullptr ? painter->DefaultSizeGripAreaColor() : clBtnFace);
}

void TovCustomRibbonSkin::DrawTabGroupsScrollButton(HDC DC, const TRect& R, int AKind, int AState,
                                                    TovRibbonColorSchemeAccent AAccent) {
    // The black frame gives a base in every state, and the button for the state is drawn over it
    // in the same rectangle, so the order matters.
    DrawRibbonFrame(DC, R, clBtnFace, 1, rfsAll, clBlack);
    DrawButton(DC, R, AState, AAccent);
}

void TovCustomRibbonSkin::DrawArrowDown(HDC DC, const TRect& R, int AState) {
    DrawArrowGlyph(DC, R, AState, ovRibbonArrowDown);
}

void TovCustomRibbonSkin::DrawDropDownBorder(HDC DC, const TRect& R) {
    DrawPart(TovRibbonCut::DropDownBorder, 0, DC, R);
}

void TovCustomRibbonSkin::DrawGalleryFilterBand(HDC DC, const TRect& R) {
    FillRectWithColor(DC, R, clWindow);
}

void TovCustomRibbonSkin::DrawGalleryGroupHeaderBackground(HDC DC, const TRect& R) {
    FillRectWithColor(DC, R, clBtnShadow);
}

void TovCustomRibbonSkin::DrawSeparator(HDC DC, const TRect& R, bool AHorizontal) {
    // A darker pair of colours than DrawItemSeparator uses, with the same etched line.
    DrawEtchedLine(DC, R, 0xAAA6A2, 0xEBE8E6, AHorizontal);
}

void TovCustomRibbonSkin::DrawKeyTip(HDC DC, const TRect& R) {
    // Key tips are drawn as screen tips, so both change together.
    DrawScreenTip(DC, R);
}

void TovCustomRibbonSkin::DrawGalleryBackground(HDC DC, const TRect& R) {
    // The colour is asked for with the normal state and the yellow accent, since this method
    // receives neither. The ribbon and form backgrounds do the same.
    FillWith(DC, R, GetPartColor(ovSkinColorGalleryBackground, ovSkinStateNormal, rcsaYellow));
}

void TovCustomRibbonSkin::DrawRibbonBackground(HDC DC, const TRect& R) {
    FillWith(DC, R, GetPartColor(10065, ovSkinStateNormal, rcsaYellow));
}

// The ribbon's top part has no drawing of its own here, so the plain fill of DrawRibbonBackground
// stays visible.
void TovCustomRibbonSkin::DrawRibbonBackgroundTopPart(HDC DC, const TRect& R) {}

void TovCustomRibbonSkin::DrawFormBackground(HDC DC, const TRect& R, int ARibbonHeight) {
    FillWith(DC, R, GetPartColor(ovSkinColorFormBackground, ovSkinStateNormal, rcsaYellow));
}

// The overlay on the tabs area and the ribbon's bottom edge are blank in this skin.
void TovCustomRibbonSkin::DrawTabsAreaOverlay(HDC DC, const TRect& R, bool AFlag) {}

void TovCustomRibbonSkin::DrawRibbonBottomEdge(HDC DC, const TRect& R) {}

void TovCustomRibbonSkin::DrawScreenTip(HDC DC, const TRect& R) {
    DrawPart(TovRibbonCut::ScreenTip, 0, DC, R);
}

void TovCustomRibbonSkin::DrawScrollArrow(HDC DC, const TRect& R) {
    DrawPart(TovRibbonCut::ScrollArrow, 0, DC, R);
}

void TovCustomRibbonSkin::DrawMenuCaptionSeparator(HDC DC, const TRect& R) {
    // A plain fill in the separator's colour; when the colour key answers clDefault, the
    // background is kept.
    FillWith(DC, R, GetPartColor(ovSkinColorMenuCaptionSeparator, ovSkinStateNormal, rcsaYellow));
}

void TovCustomRibbonSkin::DrawMenuCaptionSeparatorLine(HDC DC, const TRect& R) {
    DrawMenuSeparatorHorz(DC, R);
}
