/*
 * Cuts a ribbon skin's parts out of two sheet images and draws them by slot and entry. The first
 * AddRef loads the common sheet and then the colour sheet; Cut turns the catalogue's cells into
 * parts of the base class's list and notes their indexes in FParts, where -1 means no part.
 * Drawing looks parts up through PartOf, which first cuts everything again if the screen density
 * has changed, so a part pointer should be fetched anew for each use. The last Release clears the
 * parts. Colours and most sizes come from the shared base tables or constants and need no loaded
 * sheet.
 */
#include "ui/ribbon/skins/RibbonSkin.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Resources.h"
#include "platform/win/Painting.h"
#include "ui/bars/skin/SkinBaseTables.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/bars/skin/SkinnedRect.h"
#include "ui/core/base/BitmapBits.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Finally.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/platform/GdiPlusDrawing.h"
#include "ui/core/platform/GdiPlusImage.h"
#include "ui/painters/lookandfeel/LookAndFeelPainter.h"
#include "ui/painters/office11/Office11Drawing.h"
#include "ui/ribbon/skins/RibbonSheetLayout.h"

#include <algorithm>

using namespace ribbon_sheets;

const char* const ovRibbonColorSchemeAccentNames[ovRibbonAccentCount] = {"Yellow", "Blue", "Green", "Orange",
                                                                         "Purple"};

// One matching condition is enough: a minimized form has square corners whatever its border style
// and its RoundedCorners value.
bool RibbonFormHasSquareCorners(const TovRibbonFormPaintData& AData) {
    return AData.BorderStyle == 1 || AData.BorderStyle == 3 || AData.BorderStyle == 4 ||
           AData.FormStyle == 1 || AData.WindowState == ovRibbonFormMinimized || AData.RoundedCorners == 0;
}

namespace {

// The answer is for the screen, not for a window or a target DC; 8 bits per pixel or fewer count
// as low.
bool ScreenHasLowColors() {
    HDC screen = GetDC(nullptr);
    const int bits = GetDeviceCaps(screen, BITSPIXEL);
    ReleaseDC(nullptr, screen);
    return bits < 9;
}

} // namespace

// The colour depth is asked for when the skin is made, and drawing and the base tables then go by
// the stored answer. No sheet is loaded here; that waits for the first AddRef.
TovCustomRibbonSkin::TovCustomRibbonSkin() : FLowColors(ScreenHasLowColors()) {
    ResetParts();
}

TovCustomRibbonSkin::~TovCustomRibbonSkin() = default;

void TovCustomRibbonSkin::AddRef() {
    // The count rises only once the parts are there: a sheet that failed to load leaves the skin unused,
    // and the next user tries again instead of finding half a skin.
    if (FUseCount == 0) LoadSkinBitmaps();
    ++FUseCount;
}

void TovCustomRibbonSkin::Release() {
    // A Release without a user is ignored, so the count cannot fall below zero and Clear does not
    // run twice.
    if (FUseCount == 0) return;
    if (--FUseCount == 0) Clear();
}

// The part list and the index tables have to be emptied together: an index left in FParts would
// point into a list that is empty or filled anew.
void TovCustomRibbonSkin::Clear() {
    TovCustomBarSkin::Clear();
    ResetParts();
}

void TovCustomRibbonSkin::ResetParts() {
    for (TPartTable& table : FParts)
        table.fill(-1);
    FCut.reset();
}

// FDensity is the screen's density held within the drawn range, and sets the sizes and margins of
// the parts. FSheetDensity is the drawn density chosen for it, and says which sheets are read.
// Both must be set before loading, as LoadSkinSheet and Cut depend on them. If the highest drawn
// density were 192, a screen at 240 would get parts for 192.
void TovCustomRibbonSkin::LoadSkinBitmaps() {
    Clear();
    FDensity = std::clamp(GdiPixelsPerInch(), picture_density::DesignDpi, picture_density::Drawn.back());
    FSheetDensity = picture_density::DrawnFor(FDensity);
    // A failure in either sheet drops the parts cut so far and passes the exception on, which is
    // how AddRef comes to leave the count at zero.
    try {
        TovGPImage image;
        // One image object is handed to both loads, so the common parts must be cut before the
        // colour sheet is loaded into it.
        LoadCommonTexture(image);
        InitializeCommonParts(image.GetHandle());
        LoadColorTexture(image);
        InitializeColorParts(image.GetHandle());
    } catch (...) {
        Clear();
        throw;
    }
}

void TovCustomRibbonSkin::LoadSkinSheet(TovGPImage& AImage, const std::string& AName) const {
    TResourceStream stream(picture_density::NameAt(AName, FSheetDensity), "RCDATA");
    AImage.LoadFromStream(&stream);
}

// An unused skin has no parts to renew; its first AddRef reads the density anyway. The clamp must
// stay the same as in LoadSkinBitmaps: with other limits the comparison could fail at every
// lookup, and each one would load the sheets again.
void TovCustomRibbonSkin::FollowDensity() {
    if (FUseCount == 0) return;
    const int density =
        std::clamp(GdiPixelsPerInch(), picture_density::DesignDpi, picture_density::Drawn.back());
    if (density != FDensity) LoadSkinBitmaps();
}

void TovCustomRibbonSkin::LoadCommonTexture(TovGPImage& AImage) {
    LoadSkinSheet(AImage, "RIBBONCOMMON");
}

// ---- Cutting

int TovCustomRibbonSkin::AddCell(GpImage* ASheet, const TRect& ACell, const TRect& AMargins, TSize ACellSize,
                                 int AID, int AInterpolationMode) {
    const TSize size = uiSizeOfRect(ACell);
    // A cell goes straight from the sheet when no target size is given or it already has that
    // size. AMargins is passed on unscaled on both paths, so the caller must give margins that fit
    // the target size, not the sheet's cell.
    if (ACellSize.cx <= 0 || ACellSize.cy <= 0 || ACellSize == size)
        return AddPartWithMargins(ASheet, ACell, AMargins, AID, std::string(), AInterpolationMode);
    // Between the densities the sheets were drawn for: the cell of the denser sheet, shrunk as a whole.
    TSurface cell(size.cx, size.cy);
    // The pixels are read premultiplied because scaling mixes neighbours: with plain ARGB the
    // hidden colour of transparent pixels would tint the edges.
    for (int y = 0; y < size.cy; ++y)
        for (int x = 0; x < size.cx; ++x) {
            ARGB pixel = 0;
            GdipBitmapGetPremultipliedPixel(static_cast<GpBitmap*>(ASheet), ACell.left + x, ACell.top + y,
                                            &pixel);
            cell.Row(y)[x] = pixel;
        }
    const std::shared_ptr<TSurface> shrunk =
        picture_scaling::ScalePremultiplied(cell, ACellSize.cx, ACellSize.cy);
    // The scaled pixels are taken as one run without padding between rows: a cell of 20 by 10
    // gives 200 values.
    TovGPImage image(
        ACellSize.cx, ACellSize.cy,
        TRGBColors(shrunk->Pixels(), shrunk->Pixels() + std::size_t(ACellSize.cx) * ACellSize.cy), true);
    return AddPartWithMargins(image.GetHandle(), uiRectOfSize(ACellSize), AMargins, AID, std::string(),
                              AInterpolationMode);
}

void TovCustomRibbonSkin::AddStateParts(GpImage* ASheet, TPartTable& AParts, const TRect& AFirstCell,
                                        int AFirstID, const TRect& AMargins, const std::uint8_t* ARows,
                                        int ARowCount, std::uint16_t AStates, bool AVertical,
                                        int AInterpolationMode, TSize ACellSize) {
    // Parts are stored and numbered by state, but the sheet is stepped through by n, the count of
    // states kept so far. With the mask 1011 in binary, states 0, 1 and 3 are kept: state 3 has n
    // = 2, so it takes row ARows[2], yet goes to entry 3 with the ID AFirstID + 3. State 2 gets no
    // part and its entry is left as it was.
    const int width = uiWidthOfRect(AFirstCell), height = uiHeightOfRect(AFirstCell);
    int n = 0;
    for (int state = 0; state < ovSkinStateCount; ++state) {
        // A mask of 0 stands for all states, not for none.
        if (AStates != 0 && !(AStates & (1u << state))) continue;
        // Without a row table the cells follow each other in order; a state past the end of the
        // table uses row 0.
        const int row = ARowCount == 0 ? n : (n < ARowCount ? ARows[n] : 0);
        const TRect cell =
            AVertical ? uiShiftRectVert(AFirstCell, row * height) : uiShiftRectHorz(AFirstCell, row * width);
        AParts[std::size_t(state)] =
            AddCell(ASheet, cell, AMargins, ACellSize, AFirstID + state, AInterpolationMode);
        ++n;
    }
}

// Fills the table of ASlot from the cells of ACut, so a slot can hold cells that the catalogue
// lists under another cut. The parts join the list in the order of the calls, and their IDs count
// up from the cut's FirstID.
void TovCustomRibbonSkin::Cut(GpImage* ASheet, TovRibbonCut ACut, TovRibbonCut ASlot) {
    const TovRibbonCutInfo& info = CutInfo(ACut);
    const std::uint8_t family = FamilyOfStyle(GetStyle());
    // A cut the catalogue does not give this family lies elsewhere on its sheets, or nowhere.
    if (!(info.Families & family))
        throw EovException(Format("The %s sheets hold no cells of part %d", GetName(), info.FirstID));
    // The cells on the sheets drawn for the sheet density, the margins and sizes at the skin's (an alias
    // has margins of its own and the cells of the cut it names).
    const TovCutGeometry g = GeometryAt(info, FDensity);
    const TovCutGeometry cells = info.IsAlias ? GeometryAt(CutInfo(info.AliasOf), FDensity) : g;
    const TRect margins{g.MarginLeft, g.MarginTop, g.MarginRight, g.MarginBottom};
    const TSize size{cells.CellWidth, cells.CellHeight};
    // An alias stands for a single column of the cut it names, so it has that cut's Count of
    // cells.
    const int cellCount = info.IsAlias ? CutInfo(info.AliasOf).Count : info.CellCount();
    TPartTable& parts = Parts(ASlot);
    if (info.IsStateStrip()) {
        // The row table has one entry for each state in the mask, so its length is the number of
        // bits set. A mask of 0 gives length 0, which AddStateParts reads as all states in sheet
        // order, without touching Rows.
        int states = 0;
        for (int s = 0; s < ovSkinStateCount; ++s)
            if (info.States.Mask & (1u << s)) ++states;
        AddStateParts(ASheet, parts, CutCell(ACut, 0, FSheetDensity), info.FirstID, margins, info.States.Rows,
                      states, info.States.Mask, !info.Horizontal, info.Interpolation, size);
    } else {
        // Outside a state strip the entry number is simply the cell number, column by column for a
        // vertical cut.
        for (int i = 0; i < cellCount; ++i)
            parts[std::size_t(i)] = AddCell(ASheet, CutCell(ACut, i, FSheetDensity), margins, size,
                                            info.FirstID + i, info.Interpolation);
    }
    // The setting belongs to the family, so the same cut can have it in one family and not in
    // another. Entries at -1 have no part to set it on.
    if (info.TiledFamilies & family)
        for (int index : parts)
            if (index >= 0) GetPart(index)->SetStretch(true);
    FCut.set(std::size_t(ACut));
}

// Copies the index, not the part, so both entries draw the same part. The source must be cut
// first, or the -1 of an empty entry is copied. ResetParts wipes the sharing too, so it has to be
// repeated with each load.
void TovCustomRibbonSkin::SharePart(TovRibbonCut ASlot, int AEntry, TovRibbonCut AFromSlot, int AFromEntry) {
    Parts(ASlot)[std::size_t(AEntry)] = Parts(AFromSlot)[std::size_t(AFromEntry)];
}

int TovCustomRibbonSkin::PartIndex(TovRibbonCut ASlot, int AEntry) const {
    // Every part is asked for through here: the first one asked for at a new density cuts them all again
    // (the tables keep their indexes, as the cuts come in one order).
    const_cast<TovCustomRibbonSkin*>(this)->FollowDensity();
    // An entry out of range and an entry never cut both give -1, so callers need a single test.
    if (AEntry < 0 || AEntry >= MaxPartEntries) return -1;
    return FParts[std::size_t(ASlot)][std::size_t(AEntry)];
}

TovSkinnedRect* TovCustomRibbonSkin::PartOf(TovRibbonCut ASlot, int AEntry) const {
    // The index comes first because asking for it may rebuild the part list; Count and GetPart
    // then speak of the new list.
    const int index = PartIndex(ASlot, AEntry);
    return index >= 0 && index < Count() ? GetPart(index) : nullptr;
}

// ---- Initialisation: the base cuts, in the loading order.

void TovCustomRibbonSkin::InitializeCommonParts(GpImage* ASheet) {
    // The glass toolbar body first: it is the list's first part.
    Cut(ASheet, TovRibbonCut::QatGlassBody);
    Cut(ASheet, TovRibbonCut::QatGlassEndWithButton);
    Cut(ASheet, TovRibbonCut::QatGlassEnd);
    Cut(ASheet, TovRibbonCut::HelpGlyph);
    Cut(ASheet, TovRibbonCut::PinGlyph);
    // The menu parts are cut from the common sheet as well, while its image is still loaded.
    InitializeMenuParts(ASheet);
}

void TovCustomRibbonSkin::InitializeMenuParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::MenuGlyph);
    Cut(ASheet, TovRibbonCut::MenuContent);
    Cut(ASheet, TovRibbonCut::MenuSeparatorHorz);
    Cut(ASheet, TovRibbonCut::MenuSeparatorVert);
    Cut(ASheet, TovRibbonCut::DropDownBorder);
}

// All of these come from the colour sheet and follow the common parts in the list. Moving, adding
// or removing a call shifts the index of each part cut after it.
void TovCustomRibbonSkin::InitializeColorParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::ScrollArrow);
    Cut(ASheet, TovRibbonCut::ScreenTip);
    InitializeTabSeparator(ASheet);
    InitializeControlParts(ASheet);
    InitializeApplicationMenuParts(ASheet);
    InitializeQuickAccessToolbarButtonParts(ASheet);
    InitializeDropDownGalleryParts(ASheet);
    InitializeQuickAccessToolbarParts(ASheet);
}

void TovCustomRibbonSkin::InitializeTabSeparator(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::TabSeparator);
}

// Cut throws when the style's family lacks the cells, and that ends the whole load. A cut named in
// these steps must therefore be in the catalogue for the family of each skin that runs them.
void TovCustomRibbonSkin::InitializeControlParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::EditButton);
    Cut(ASheet, TovRibbonCut::ButtonGroupButton);
    Cut(ASheet, TovRibbonCut::TabGroupCaptionGlyph);
    Cut(ASheet, TovRibbonCut::SmallArrowGlyph);
}

void TovCustomRibbonSkin::InitializeApplicationMenuParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::ApplicationMenuBorder);
    Cut(ASheet, TovRibbonCut::ApplicationMenuHeader);
    Cut(ASheet, TovRibbonCut::ApplicationMenuFooter);
    Cut(ASheet, TovRibbonCut::ApplicationMenuButton);
    Cut(ASheet, TovRibbonCut::MenuMark);
}

void TovCustomRibbonSkin::InitializeQuickAccessToolbarButtonParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::QatMarkA);
    Cut(ASheet, TovRibbonCut::QatMarkB);
}

void TovCustomRibbonSkin::InitializeDropDownGalleryParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::GalleryTopSizeGrip);
    Cut(ASheet, TovRibbonCut::GalleryBottomSizeGrip);
    Cut(ASheet, TovRibbonCut::GalleryVerticalSizeGrip);
}

void TovCustomRibbonSkin::InitializeQuickAccessToolbarParts(GpImage* ASheet) {
    Cut(ASheet, TovRibbonCut::QatBelow);
    Cut(ASheet, TovRibbonCut::QatEndWithButton);
    Cut(ASheet, TovRibbonCut::QatEnd);
    Cut(ASheet, TovRibbonCut::QatBody);
}

// ---- Drawing parts

void TovCustomRibbonSkin::DrawPart(TovRibbonCut ASlot, int AEntry, HDC DC, const TRect& R,
                                   std::uint8_t AAlpha) {
    // A missing part draws nothing and raises no error.
    if (TovSkinnedRect* part = PartOf(ASlot, AEntry)) part->Draw(DC, R, AAlpha);
}

void TovCustomRibbonSkin::DrawStatePart(TovRibbonCut ASlot, HDC DC, int AState, const TRect& R) {
    if (AState < 0 || AState >= ovSkinStateCount) return;
    TovSkinnedRect* part = PartOf(ASlot, AState);
    // This test stands before the low colour branch so that a state without a part stays undrawn
    // there too, instead of getting a flat frame.
    if (part == nullptr) return;
    if (FLowColors)
        DrawFlatButtonFrame(DC, R, AState);
    else
        part->Draw(DC, R, 255);
}

void TovCustomRibbonSkin::DrawCenteredPart(TovRibbonCut ASlot, int AEntry, HDC DC, const TRect& R, int ADX,
                                           int ADY, std::uint8_t AAlpha) {
    TovSkinnedRect* part = PartOf(ASlot, AEntry);
    if (part == nullptr) return;
    // The part keeps its own size, even where R is smaller. A glyph 9 wide in a rectangle 20 wide
    // starts 5 pixels in; in one 6 wide, -3 / 2 gives -1, so it sticks out by 1 pixel on the left
    // and 2 on the right.
    const TSize size = part->ImageSize();
    // Offsets round toward zero, as the glyphs were drawn for.
    const int left = R.left + (uiWidthOfRect(R) - size.cx) / 2 + ADX;
    const int top = R.top + (uiHeightOfRect(R) - size.cy) / 2 + ADY;
    part->Draw(DC, TRect{left, top, left + size.cx, top + size.cy}, AAlpha);
}

void TovCustomRibbonSkin::DrawScrollArrowGlyph(TovRibbonCut AGlyph, HDC DC, const TRect& R, int AState) {
    // The sheets hold one arrow per direction; a disabled one shows through at a third of its strength.
    DrawCenteredPart(AGlyph, 0, DC, R, 0, 0, ovSkinStateIsDisabled(AState) ? 85 : 255);
}

// ---- Shared drawing routines

void TovCustomRibbonSkin::DrawRibbonFrame(HDC DC, const TRect& R, TColor AFill, int ABorderWidth,
                                          TovRibbonFrameSides ASides, TColor ABorderColor,
                                          bool AGdiPlusFill) {
    if (uiIsRectEmpty(R)) return;
    // Each side is painted over the full length of R, so the corners are covered even when only
    // one of the two sides meeting there is asked for. The inner rectangle shrinks only by the
    // sides painted: 100 by 20 with all sides 1 wide leaves 98 by 18 to fill.
    TRect inner = R;
    if (ABorderColor != clNone && ABorderColor != clDefault && ABorderWidth > 0) {
        if (ASides & rfsLeft) {
            FillRectWithColor(DC, uiResizeRectWidth(R, ABorderWidth), ABorderColor);
            inner.left += ABorderWidth;
        }
        if (ASides & rfsTop) {
            FillRectWithColor(DC, uiResizeRectHeight(R, ABorderWidth), ABorderColor);
            inner.top += ABorderWidth;
        }
        if (ASides & rfsRight) {
            FillRectWithColor(DC, uiPlaceRectRightWidth(R, R.right, ABorderWidth), ABorderColor);
            inner.right -= ABorderWidth;
        }
        if (ASides & rfsBottom) {
            FillRectWithColor(DC, uiPlaceRectBottomHeight(R, R.bottom, ABorderWidth), ABorderColor);
            inner.bottom -= ABorderWidth;
        }
    }
    // Borders can use up the whole rectangle: a width of 2 with 1 pixel on the left and on the
    // right leaves nothing to fill.
    if (AFill == clNone || AFill == clDefault || uiIsRectEmpty(inner)) return;
    if (AGdiPlusFill)
        ovGpFillRect(DC, inner, AFill, 255);
    else
        FillRectWithColor(DC, inner, AFill);
}

void TovCustomRibbonSkin::DrawEtchedLine(HDC DC, const TRect& R, TColor AColor1, TColor AColor2,
                                         bool AHorizontal) {
    if (AHorizontal) {
        // In a height of 6 the two lines take rows 3 and 4, counted from 0. R needs a height of at
        // least 3, or the second line falls below it.
        const int y = R.top + uiFloorHalf(uiHeightOfRect(R));
        FillRectWithColor(DC, TRect{R.left, y, R.right, y + 1}, AColor1);
        FillRectWithColor(DC, TRect{R.left, y + 1, R.right, y + 2}, AColor2);
    } else {
        // AColor2 comes first here, on the left, whereas the horizontal line has AColor1 first, on
        // top. Swapping the arguments for one direction must not be carried over to the other.
        const int x = R.left + uiFloorHalf(uiWidthOfRect(R));
        FillRectWithColor(DC, TRect{x, R.top, x + 1, R.bottom}, AColor2);
        FillRectWithColor(DC, TRect{x + 1, R.top, x + 2, R.bottom}, AColor1);
    }
}

// Stands in for the part pictures on screens with few colours, using system colours and white. The
// hot and checked states share one look, and a pressed button differs from them only in its
// border.
void TovCustomRibbonSkin::DrawFlatButtonFrame(HDC DC, const TRect& R, int AState) {
    switch (AState) {
    case ovSkinStateHot:
    case ovSkinStateChecked:
    case ovSkinStateCheckedHot:
        DrawRibbonFrame(DC, R, clHighlight, 1, rfsAll, clWhite);
        break;
    case ovSkinStatePressed:
        DrawRibbonFrame(DC, R, clHighlight, 1, rfsAll, clBtnShadow);
        break;
    // States not named above, the disabled ones among them, get the plain button face.
    default:
        DrawRibbonFrame(DC, R, clBtnFace, 1, rfsAll, clBtnShadow);
        break;
    }
}

void TovCustomRibbonSkin::DrawArrowGlyph(HDC DC, const TRect& R, int AState, int ADirection) {
    TuiArrowPoints points;
    // The points come from the shared painter code; when it reports that it has none for R,
    // nothing is drawn.
    if (!TuiCustomLookAndFeelPainter::ComputeArrowPoints(R, points, ADirection, false, 4)) return;
    if (ADirection == ovRibbonArrowUp) --points.P[2].y;
    if (ADirection == ovRibbonArrowUp || ADirection == ovRibbonArrowDown) {
        --points.P[0].x;
        --points.P[2].x;
    }
    // The colour is that of ovSkinPartArrowDown whatever the direction, as ADirection affects only
    // the points. A colour that is none or default ends the call here, before there are GDI
    // objects to free.
    const TColor color = GetPartColor(ovSkinPartArrowDown, AState, rcsaYellow);
    if (color == clNone || color == clDefault) return;
    const COLORREF rgb = ColorToRGB(color);
    HBRUSH brush = CreateSolidBrush(rgb);
    HPEN pen = CreatePen(PS_SOLID, 1, rgb);
    HGDIOBJ oldBrush = SelectObject(DC, brush);
    HGDIOBJ oldPen = SelectObject(DC, pen);
    POINT p[3] = {points.P[0], points.P[1], points.P[2]};
    Polygon(DC, p, 3);
    // The old pen and brush go back into the DC before the new ones are deleted, since GDI objects
    // must not be deleted while selected.
    SelectObject(DC, oldPen);
    SelectObject(DC, oldBrush);
    DeleteObject(pen);
    DeleteObject(brush);
}

void TovCustomRibbonSkin::DrawVerticalSizeGrip(HDC DC, const TRect& R) {
    TovSkinnedRect* part = PartOf(TovRibbonCut::GalleryVerticalSizeGrip, 0);
    // The picture's height is the divisor below, so an empty picture has to leave here.
    if (part == nullptr || part->ImageSize().cy <= 0) return;
    // The grip fills the height of R and keeps the picture's proportions: a picture of 10 by 20 in
    // a height of 40 becomes 20 wide, centred. Multiplying before dividing matters in whole
    // numbers, as 10 / 20 alone would give 0.
    const int width = uiHeightOfRect(R) * part->ImageSize().cx / part->ImageSize().cy;
    part->Draw(DC, uiCentreRectHorz(R, width), 255);
}

// ---- Metrics and colours

TRect TovCustomRibbonSkin::GetApplicationMenuContentOffset(const TRect& AButtonBounds) {
    // The base answer does not depend on the button's bounds.
    return GetContentOffsets(ovSkinPartApplicationMenuContent);
}

// This and the other plain numbers below are constants that take no account of FDensity.
TSize TovCustomRibbonSkin::GetApplicationButtonSize() {
    return TSize{42, 42};
}

TColor TovCustomRibbonSkin::GetDefaultTextColor() {
    return clWindowText;
}

int TovCustomRibbonSkin::AdjustCaptionFontSize(int ASize, bool ADrawsOnGlass) {
    return ASize;
}

void TovCustomRibbonSkin::HandleRibbonNotification(int AValue1, int AValue2, int AValue3) {}

bool TovCustomRibbonSkin::IsApplicationButtonTab() {
    return GetStyle() != rs2007;
}

// AFlag thins only the bottom border, from 4 to 1; the top has none in either case.
TRect TovCustomRibbonSkin::GetWindowBordersWidth(bool AFlag) {
    return TRect{4, 0, 4, AFlag ? 1 : 4};
}

bool TovCustomRibbonSkin::UseFlatWindowBorders() {
    return false;
}

bool TovCustomRibbonSkin::UseRoundedWindowCorners() {
    return true;
}

int TovCustomRibbonSkin::GetMenuSeparatorSize() {
    return 2;
}

int TovCustomRibbonSkin::QuickAccessToolbarStartIndent() {
    return 0;
}

// Only the position below the ribbon matters here; the application button makes no difference.
int TovCustomRibbonSkin::QuickAccessToolbarMarkButtonIndent(bool AHasApplicationButton, bool ABelow) {
    return ABelow ? 5 : 12;
}

int TovCustomRibbonSkin::QuickAccessToolbarWidthOverride(bool AHasApplicationButton, bool ADrawsOnGlass) {
    return AHasApplicationButton ? 14 : 0;
}

int TovCustomRibbonSkin::QuickAccessToolbarEndIndent() {
    return 0;
}

int TovCustomRibbonSkin::GetStatusBarSeparatorSize() {
    return 3;
}

bool TovCustomRibbonSkin::IsScrollButtonArrowNeeded() {
    return true;
}

TuiLookAndFeelPainterBase* TovCustomRibbonSkin::GetScrollBarPainter() {
    // Without a painters registry the result is null, so callers have to test for it.
    TuiPaintersRegistry* registry = uiPaintersRegistry();
    return registry != nullptr ? registry->GetPainterByStyle(lfsNative) : nullptr;
}

bool TovCustomRibbonSkin::GetIsAlphaUsed(int APart) {
    return false;
}

TColor TovCustomRibbonSkin::GetPartColor(int APart, int AState, TovRibbonColorSchemeAccent AAccent) {
    // A key the base answers with another key's colour asks the skin again, so that a scheme's colour of
    // the target shows through.
    // Key 10133 only shares the rule of 335 (the textured skins answer 335 with 10133's colour).
    int target = 0, targetState = 0;
    // A negative targetState keeps the caller's state; otherwise the alias sets the state as well.
    // The search goes on from key to key until one has no alias, so the alias table must not form
    // a loop.
    if (APart != 10133 && ovSkinBaseColorAlias(APart, target, targetState))
        return GetPartColor(target, targetState < 0 ? AState : targetState, AAccent);
    // The base colours do not depend on the accent, which is only handed on through the aliases
    // above.
    TovSkinBaseInputs inputs;
    inputs.LowColors = FLowColors;
    return ovSkinBasePartColor(APart, AState, inputs);
}

TRect TovCustomRibbonSkin::GetContentOffsets(int APart) {
    return ovSkinBaseContentOffsets(APart);
}

int TovCustomRibbonSkin::GetPartSize(int APart) {
    TovSkinBaseInputs inputs;
    inputs.LowColors = FLowColors;
    inputs.MenuSeparatorSize = GetMenuSeparatorSize();
    // The lookup may cut the parts again for a new density, so the width belongs to the current
    // one. Without a pin part, PinGlyphWidth keeps the value the inputs start with.
    if (TovSkinnedRect* pin = PartOf(TovRibbonCut::PinGlyph, 0)) inputs.PinGlyphWidth = pin->ImageSize().cx;
    return ovSkinBasePartSize(APart, inputs);
}

std::string TovCustomRibbonSkin::GetSkinName() {
    return std::string();
}
