// The native painter's identity, colours, arrows, borders, buttons, headers, footers, filter buttons,
// popups, screen tips and tabs; the remaining families are in NativePainterParts.cpp.
#include "ui/painters/lookandfeel/NativePainter.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/gdi/Theme.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/platform/UxTheme.h"
#include "ui/painters/lookandfeel/NativeThemeCalls.h"
#include "ui/painters/lookandfeel/PaintersManager.h"
#include "ui/painters/office11/Office11Colors.h"

using namespace native_theme;

namespace native_painter_detail {

// 32-bit copies of the zoom glyphs; null when the resource is missing.
std::unique_ptr<TuiBitmap32> LoadGlyph(const char* AName) {
    auto glyph = std::make_unique<TuiBitmap32>();
    // As drawn for the screen's density: the glyph's size is the button's content.
    glyph->LoadFromResourceName(
        nullptr, picture_scaling::DrawnResourceName("BITMAP", AName, picture_scaling::ScreenDensity()).Name);
    // An empty bitmap after the load counts as a failed load, so callers have a single null test
    // to make instead of a look at the size.
    if (glyph->Empty()) return nullptr;
    return glyph;
}

} // namespace native_painter_detail

using namespace native_painter_detail;

TuiWinXPLookAndFeelPainter::TuiWinXPLookAndFeelPainter() = default;

TuiWinXPLookAndFeelPainter::~TuiWinXPLookAndFeelPainter() = default;

// The loader is handed over as a function to be called by the glyph member. LoadGlyph can give
// null, so a caller must be ready for a null pointer here.
TuiBitmap32* TuiWinXPLookAndFeelPainter::ZoomGlyph(bool AZoomIn) {
    return AZoomIn ? FZoomInGlyph.Get([] { return LoadGlyph("UI_ZOOMINBUTTONGLYPH"); })
                   : FZoomOutGlyph.Get([] { return LoadGlyph("UI_ZOOMOUTBUTTONGLYPH"); });
}

// The table is indexed by the enumerator's own value, so its order must follow
// TuiPainterButtonState: value 0 gives theme state 5, value 1 gives 1 and value 4 gives 4.
// Anything above ovbsDisabled gets state 1 and does not read past the five entries; an enumerator
// added before ovbsDisabled would need an entry of its own.
int TuiWinXPLookAndFeelPainter::PushButtonState(TuiPainterButtonState AState) {
    static constexpr int States[] = {5, 1, 2, 3, 4};
    return AState <= ovbsDisabled ? States[AState] : 1;
}

// ---- Identity and colours

void TuiWinXPLookAndFeelPainter::DrawSchedulerNavButtonContent(TuiCanvas* ACanvas, const TRect& R,
                                                               const TRect& AArrowRect, bool AIsNext,
                                                               TuiPainterButtonState AState) {
    // An empty rectangle takes the same way out as a missing theme, before a bitmap of that size
    // is asked for.
    HTHEME theme = OpenTheme(totTab);
    if (theme == nullptr || uiIsRectEmpty(R)) {
        TuiStandardLookAndFeelPainter::DrawSchedulerNavButtonContent(ACanvas, R, AArrowRect, AIsNext, AState);
        return;
    }
    // The tab part lies on its side: turned into the button, drawn, turned back.
    TuiBitmap32 bitmap(uiWidthOfRect(R), uiHeightOfRect(R));
    // The canvas's present pixels go in first, because the whole bitmap is copied back later:
    // whatever the theme part leaves uncovered must still show the old background.
    bitmap.Canvas()->CopyRect(bitmap.GetClientRect(), ACanvas->Canvas(), R);
    // Turning swaps the sides, so a button 20 wide and 60 high is drawn as a tab 60 wide and 20
    // high. The client rectangle must therefore be read again after each turn, as the calls below
    // do.
    bitmap.Rotate(AIsNext ? raMinus90 : raPlus90);
    DrawPart(theme, bitmap.GetuiCanvas(), 1, 1 + StateOffset(AState), bitmap.GetClientRect());
    bitmap.Rotate(AIsNext ? raPlus90 : raMinus90);
    ACanvas->CopyRect(R, bitmap.Canvas(), bitmap.GetClientRect());
    // The arrow comes last and goes straight onto the canvas: drawn earlier it would be covered by
    // the copy, and drawn into the bitmap it would be turned with it. Its colour is the theme's
    // push-button text colour for the same state.
    DrawSchedulerNavButtonArrow(ACanvas, AArrowRect, AIsNext, ButtonSignColor(AState, clDefault));
}

std::string TuiWinXPLookAndFeelPainter::PainterStyleName() {
    return "Native";
}
TuiLookAndFeelStyle TuiWinXPLookAndFeelPainter::LookAndFeelStyle() {
    return lfsNative;
}
// The answer follows the availability of visual styles as a whole, not whether one particular
// theme could be opened.
bool TuiWinXPLookAndFeelPainter::RedrawsOnResize() {
    return AreVisualStylesAvailable();
}

// This is the pattern for the theme queries in this painter: the handle goes in unchecked, a true
// result means the output was filled, and any failure leads to the standard painter. The local is
// left unset until then, so it must not be read after a false result.
TColor TuiWinXPLookAndFeelPainter::DefaultSplitterBorderColor() {
    TColor colour;
    if (Color(OpenTheme(totComboBox), 1, 1, PropBorderColor, colour)) return colour;
    return TuiStandardLookAndFeelPainter::DefaultSplitterBorderColor();
}
// TColor holds blue in its highest colour byte, so 0xD5FFFF is blue 213, green 255 and red 255.
TColor TuiWinXPLookAndFeelPainter::DefaultPaleYellowColor() {
    return static_cast<TColor>(0xD5FFFF);
}
// With a tab theme the index plays no part and each tab gets the colour for its state. Without one
// the index is passed on, so the standard painter can still tell tabs apart.
TColor TuiWinXPLookAndFeelPainter::DefaultTabTextColorAt(int AIndex, TuiPainterButtonState AState) {
    if (OpenTheme(totTab) != nullptr) return DefaultTabTextColor(AState);
    return TuiStandardLookAndFeelPainter::DefaultTabTextColorAt(AIndex, AState);
}
// The themed colour is the same for each state, so hot or disabled tabs differ in their background
// and not through this colour.
TColor TuiWinXPLookAndFeelPainter::DefaultTabTextColor(TuiPainterButtonState AState) {
    if (OpenTheme(totTab) != nullptr) return clWindowText;
    return TuiStandardLookAndFeelPainter::DefaultTabTextColor(AState);
}
TColor TuiWinXPLookAndFeelPainter::DefaultFaceColor21() {
    return DefaultContentBackColor();
}

// ---- Arrows, borders and separators

void TuiWinXPLookAndFeelPainter::DrawArrowButton(TuiCanvas* ACanvas, const TRect& R,
                                                 TuiPainterButtonState AState,
                                                 TuiPainterArrowDirection ADirection, bool ABordered) {
    // Four theme states per direction, in the order up, down, left, right, starting at 1.
    if (!DrawPart(OpenTheme(totScrollBar), ACanvas, 1, 1 + 4 * ADirection + StateOffset(AState), R))
        TuiStandardLookAndFeelPainter::DrawArrowButton(ACanvas, R, AState, ADirection, ABordered);
}

// The frame is the background of a themed push button, which is why the state goes through
// PushButtonState and not through the scroll-bar numbering of DrawArrowButton.
void TuiWinXPLookAndFeelPainter::DrawArrowFrame(TuiCanvas* ACanvas, const TRect& R,
                                                TuiPainterButtonState AState) {
    if (!DrawPart(OpenTheme(totButton), ACanvas, 1, PushButtonState(AState), R))
        TuiStandardLookAndFeelPainter::DrawArrowFrame(ACanvas, R, AState);
}

// The themed value must match DrawBorderFrame, which leaves exactly one pixel on each side
// unclipped. Both decide by the list-view theme, so they switch to the standard painter together.
int TuiWinXPLookAndFeelPainter::BorderThickness() {
    return OpenTheme(totListView) != nullptr ? 1 : TuiStandardLookAndFeelPainter::BorderThickness();
}
// The thickness does not depend on the theme, so it also holds when DrawSeparatorCore falls back
// to the standard painter.
int TuiWinXPLookAndFeelPainter::SeparatorThickness() {
    return 6;
}

void TuiWinXPLookAndFeelPainter::DrawBorderFrame(TuiCanvas* ACanvas, const TRect& R) {
    HTHEME theme = OpenTheme(totListView);
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawBorderFrame(ACanvas, R);
        return;
    }
    // The list-view frame part without its inside: a one-pixel themed frame.
    ACanvas->SaveDC();
    // For a rectangle of 0, 0, 100, 20 this shuts out 1, 1, 99, 19, so content already painted
    // there survives. The exclusion must sit between SaveDC and RestoreDC, or later drawing on the
    // canvas would be cut as well.
    ACanvas->ExcludeClipRect(uiGrowRect(R, -1, -1));
    DrawPart(theme, ACanvas, 5, 0, R);
    ACanvas->RestoreDC();
}

// A vertical separator is part 5 and a horizontal one part 6, both in state 1.
void TuiWinXPLookAndFeelPainter::DrawSeparatorCore(TuiCanvas* ACanvas, const TRect& R, bool AVertical) {
    if (!DrawPart(OpenTheme(totToolBar), ACanvas, AVertical ? 5 : 6, 1, R))
        TuiStandardLookAndFeelPainter::DrawSeparatorCore(ACanvas, R, AVertical);
}

// ---- Buttons

int TuiWinXPLookAndFeelPainter::ButtonBorderThickness(TuiPainterButtonState AState) {
    // The border is measured on a sample of 100 by 100 placed at the origin, so the left edge of
    // the content is itself the thickness: content starting at 3 means a border of 3. The left
    // side stands for all four.
    TRect content;
    if (ContentRect(OpenTheme(totButton), 1, PushButtonState(AState), TRect{0, 0, 100, 100}, content))
        return content.left;
    // The fallback asks for the normal state whatever AState is, so the unthemed thickness does
    // not change while a button is pressed or hot.
    return TuiStandardLookAndFeelPainter::ButtonBorderThickness(ovbsNormal);
}

TColor TuiWinXPLookAndFeelPainter::ButtonFaceColor(TuiPainterButtonState AState) {
    TColor colour;
    if (Color(OpenTheme(totButton), 1, PushButtonState(AState), PropFillColor, colour)) return colour;
    return TuiStandardLookAndFeelPainter::ButtonFaceColor(AState);
}

// State 1 is used for the content area whatever the button is doing, so the focus rectangle does
// not move between states. The canvas matters just to the fallback.
TRect TuiWinXPLookAndFeelPainter::ButtonFocusBounds(TuiCanvas* ACanvas, const TRect& R) {
    TRect content;
    if (ContentRect(OpenTheme(totButton), 1, 1, R, content)) return content;
    return TuiStandardLookAndFeelPainter::ButtonFocusBounds(ACanvas, R);
}

// A text colour found in the theme wins over ADefaultColor, which is used just when the query
// fails and the standard painter decides.
TColor TuiWinXPLookAndFeelPainter::ButtonSignColor(TuiPainterButtonState AState, TColor ADefaultColor) {
    TColor colour;
    if (Color(OpenTheme(totButton), 1, PushButtonState(AState), PropTextColor, colour)) return colour;
    return TuiStandardLookAndFeelPainter::ButtonSignColor(AState, ADefaultColor);
}

int TuiWinXPLookAndFeelPainter::ButtonTextIndent() {
    return 2;
}
// The caption stays in place when pressed, in line with DrawButton, which centres it in the same
// rectangle for each state.
int TuiWinXPLookAndFeelPainter::PressedButtonTextShift() {
    return 0;
}

// When a theme is open, the border flag, both colours and the word-wrap flag have no effect: the
// part brings its own look, and the caption is one centred line. They count again in the standard
// painter.
void TuiWinXPLookAndFeelPainter::DrawButton(TuiCanvas* ACanvas, const TRect& R, const std::string& ACaption,
                                            TuiPainterButtonState AState, bool ADrawBorder, TColor AColor,
                                            TColor ATextColor, bool AWordWrap, bool AIsToolButton) {
    // Tool buttons take the toolbar theme, but share part 1 and the PushButtonState numbering with
    // ordinary buttons.
    HTHEME theme = OpenTheme(AIsToolButton ? totToolBar : totButton);
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawButton(ACanvas, R, ACaption, AState, ADrawBorder, AColor,
                                                  ATextColor, AWordWrap, AIsToolButton);
        return;
    }
    const int state = PushButtonState(AState);
    DrawPart(theme, ACanvas, 1, state, R);
    // The background is complete at this point, so callers that want a bare button, such as
    // DrawPlainButton with its empty caption, stop here.
    if (ACaption.empty()) return;
    const RECT r = R;
    DrawThemeTextAnsi(theme, ACanvas->Handle(), 1, state, ACaption, DT_CENTER | DT_VCENTER | DT_SINGLELINE, 0,
                      &r);
}

// Part 6 is the one DrawPlainButton paints, so caption and background come from the same part and
// state. The version test stands first, so the part is not asked for on systems before Vista.
TColor TuiWinXPLookAndFeelPainter::ButtonCaptionColor(TuiPainterButtonState AState, TColor ADefaultColor) {
    TColor colour;
    if (IsWinVistaOrLater() && Color(OpenTheme(totButton), 6, PushButtonState(AState), PropTextColor, colour))
        return colour;
    return TuiStandardLookAndFeelPainter::ButtonCaptionColor(AState, ADefaultColor);
}

// There are three stages: button part 6 on Vista or later, then the flat painter, then this
// painter's own DrawButton.
void TuiWinXPLookAndFeelPainter::DrawPlainButton(TuiCanvas* ACanvas, const TRect& R,
                                                 TuiPainterButtonState AState, TColor AColor) {
    if (IsWinVistaOrLater() && DrawPart(OpenTheme(totButton), ACanvas, 6, PushButtonState(AState), R)) return;
    TuiLookAndFeelPaintersManager* manager = uiLookAndFeelPaintersManager();
    TuiCustomLookAndFeelPainter* flat = manager != nullptr ? manager->GetPainterByStyle(lfsFlat) : nullptr;
    // The manager or its flat painter can be absent. This object then stands in, so the call below
    // has a painter to go to in each case.
    if (flat == nullptr) flat = this;
    // The border is requested for a hot or pressed button alone, so at rest the button stays plain
    // when the flat painter draws it.
    flat->DrawButton(ACanvas, R, {}, AState, AState == ovbsHot || AState == ovbsPressed, AColor, clDefault);
}

void TuiWinXPLookAndFeelPainter::DrawCommandLinkGlyph(TuiCanvas* ACanvas, const TPoint& AOrigin,
                                                      TuiPainterButtonState AState) {
    // An older system is turned into a null theme, so the one test below covers both reasons for
    // falling back.
    HTHEME theme = IsWinVistaOrLater() ? OpenTheme(totButton) : nullptr;
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawCommandLinkGlyph(ACanvas, AOrigin, AState);
        return;
    }
    // The size comes from the same method that layout code can ask, so the glyph is drawn at its
    // reported extent with its top left corner at AOrigin.
    const TSize size = CommandLinkGlyphSize();
    DrawPart(theme, ACanvas, 7, PushButtonState(AState), uiRectOfPointAndSize(AOrigin, size.cx, size.cy));
}

// The size is asked for state 0 and not for a particular button state, so one extent serves all
// states.
TSize TuiWinXPLookAndFeelPainter::CommandLinkGlyphSize() {
    TSize size;
    if (IsWinVistaOrLater() && PartSize(OpenTheme(totButton), 7, 0, size)) return size;
    return TuiStandardLookAndFeelPainter::CommandLinkGlyphSize();
}

// The four content margins of part 6 come back in the sides of a TRect; they are distances and not
// a position.
TRect TuiWinXPLookAndFeelPainter::CommandLinkMargins() {
    TRect margins;
    if (IsWinVistaOrLater() && Margins(OpenTheme(totButton), 6, 1, PropContentMargins, margins))
        return margins;
    return TuiStandardLookAndFeelPainter::CommandLinkMargins();
}

void TuiWinXPLookAndFeelPainter::DrawExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                               TColor AColor) {
    if (!DrawPart(OpenTheme(totTreeView), ACanvas, 2, AExpanded ? 2 : 1, R)) {
        TuiStandardLookAndFeelPainter::DrawExpandBox(ACanvas, R, AExpanded, AColor);
        return;
    }
    // The box is taken out of the clip so that a row background or tree line painted afterwards
    // cannot cover it. The exclusion outlasts this call: a caller that needs to paint in R again
    // must save and restore the clip itself. The fallback returns earlier and leaves the clip to
    // the standard painter.
    ACanvas->ExcludeClipRect(R);
}

bool TuiWinXPLookAndFeelPainter::IsExpandButtonDrawnFirst() {
    return false;
}

void TuiWinXPLookAndFeelPainter::DrawGroupExpander(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                   TuiPainterButtonState AState) {
    // Disabled expanders look like normal ones.
    static constexpr int States[] = {1, 2, 3, 1};
    // An expanded group uses part 6 and a collapsed one part 7. The table has four entries, so
    // StateOffset must stay within 0 to 3.
    if (!DrawPart(OpenTheme(totExplorerBar), ACanvas, AExpanded ? 6 : 7, States[StateOffset(AState)], R))
        TuiStandardLookAndFeelPainter::DrawGroupExpander(ACanvas, R, AExpanded, AState);
}

// With a tree-view theme the small box is the ordinary one, including the clip exclusion
// DrawExpandBox leaves behind, and neither colour is used. SmallExpandBoxSize makes the same
// choice, so size and drawing agree.
void TuiWinXPLookAndFeelPainter::DrawSmallExpandBox(TuiCanvas* ACanvas, const TRect& R, bool AExpanded,
                                                    TColor, TColor AFillColor) {
    if (OpenTheme(totTreeView) != nullptr)
        DrawExpandBox(ACanvas, R, AExpanded, clDefault);
    else
        TuiCustomLookAndFeelPainter::DrawSmallExpandBox(ACanvas, R, AExpanded, AFillColor, clDefault);
}

// The width alone is returned, so the box is treated as square. It is measured in state 2, the
// expanded look in DrawExpandBox.
int TuiWinXPLookAndFeelPainter::ExpandBoxSize() {
    TSize size;
    if (PartSize(OpenTheme(totTreeView), 2, 2, size)) return size.cx;
    return TuiStandardLookAndFeelPainter::ExpandBoxSize();
}

// Measured on the collapsed part 7 in its first state and given as a width; the expanded part 6 is
// assumed to need the same room.
int TuiWinXPLookAndFeelPainter::GroupExpandButtonExtent() {
    TSize size;
    if (PartSize(OpenTheme(totExplorerBar), 7, 1, size)) return size.cx;
    return TuiStandardLookAndFeelPainter::GroupExpandButtonExtent();
}

bool TuiWinXPLookAndFeelPainter::ButtonHotTracks() {
    return true;
}

// The test follows the outline of the themed part and not its rectangle, so a point in a corner of
// R can miss a round button. P must be in the same coordinates as R, since the region is built
// from R.
bool TuiWinXPLookAndFeelPainter::GroupExpandButtonHitTest(const TRect& R, const TPoint& P) {
    HTHEME theme = OpenTheme(totExplorerBar);
    if (theme == nullptr) return TuiStandardLookAndFeelPainter::GroupExpandButtonHitTest(R, P);
    const RECT r = R;
    HRGN region = nullptr;
    // A negative result is a failed HRESULT. Failure and a missing region both count as no hit;
    // there is no return to the standard painter's test once the theme is open.
    if (ovGetThemeBackgroundRegion(theme, nullptr, 7, 2, &r, &region) < 0 || region == nullptr) return false;
    const bool inside = PtInRegion(region, P.x, P.y) != FALSE;
    // The region handed out by the theme call belongs to the caller and has to be deleted, or each
    // hit test would leak a GDI object.
    DeleteObject(region);
    return inside;
}

int TuiWinXPLookAndFeelPainter::SmallExpandBoxSize() {
    if (OpenTheme(totTreeView) != nullptr) return ExpandBoxSize();
    return TuiStandardLookAndFeelPainter::SmallExpandBoxSize();
}

// ---- Headers

void TuiWinXPLookAndFeelPainter::DrawHeader(
    TuiCanvas* ACanvas, const TRect& ABounds, const TRect& ATextArea, TuiNeighbors ANeighbors,
    TuiBorders ABorders, TuiPainterButtonState AState, TAlignment AHorz, TVerticalAlignment AVert,
    bool AMultiLine, bool AEndEllipsis, const std::string& AText, TFont* AFont, TColor ATextColor,
    TColor ABkColor, const TuiPainterBackgroundEvent& AOnDrawBackground, bool AIsLast, bool AIsGroup) {
    HTHEME theme = OpenTheme(totHeader);
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawHeader(ACanvas, ABounds, ATextArea, ANeighbors, ABorders, AState,
                                                  AHorz, AVert, AMultiLine, AEndEllipsis, AText, AFont,
                                                  ATextColor, ABkColor, AOnDrawBackground, AIsLast, AIsGroup);
        return;
    }
    static constexpr int States[] = {1, 2, 3, 1};
    // The fourth entry repeats state 1, so a disabled header looks like a normal one.
    const int state = States[StateOffset(AState)];
    // The last cell of a blue or olive theme closes the row with the right-hand item part.
    const TovOffice11Scheme scheme = GetOffice11Scheme();
    // The right-hand part is chosen just for state 1: a last cell in state 2 goes back to part 1,
    // as does any cell under another colour scheme. Disabled cells map to state 1 and so can get
    // part 3 too.
    const int part = AIsLast && state == 1 && (scheme == schBlue || scheme == schOlive) ? 3 : 1;
    DrawPart(theme, ACanvas, part, state, ABounds);
    // A pressed header moves its text one pixel right and down; the background stays where it is.
    const TRect textArea = AState == ovbsPressed ? uiShiftRect(ATextArea, 1, 1) : ATextArea;
    // Part and state are those of the background, so text settings taken from the theme belong to
    // the cell just drawn. Neighbours, borders, background colour and the background event have no
    // effect on this themed path.
    DrawThemedText(ACanvas, theme, part, state, textArea, AHorz, AVert, AMultiLine, AEndEllipsis, false,
                   AText, AFont, ATextColor);
}

// Nothing is inverted, with or without a theme. In the themed case DrawHeader already shows a
// press through the state and the shifted text.
void TuiWinXPLookAndFeelPainter::InvertHeaderArea(TuiCanvas*, const TRect&) {}

void TuiWinXPLookAndFeelPainter::DrawHeaderControlSection(
    TuiCanvas* ACanvas, const TRect& ABounds, const TRect& ATextAreaBounds, int, TuiBorders ABorders,
    TuiPainterButtonState AState, TAlignment AHorz, TVerticalAlignment AVert, bool AMultiLine,
    bool AEndEllipsis, const std::string& AText, TFont* AFont, TColor ATextColor, TColor ABkColor) {
    // The button face is laid down first, so any part of the section the themed item leaves
    // uncovered has a defined colour. The section is then drawn as a header cell with a neighbour
    // on the right, neither last nor a group.
    ACanvas->FillRect(ABounds, clBtnFace);
    DrawHeader(ACanvas, ABounds, ATextAreaBounds, TuiNeighbors{nRight}, ABorders, AState, AHorz, AVert,
               AMultiLine, AEndEllipsis, AText, AFont, ATextColor, ABkColor, {}, false, false);
}

// Both edge colours are the same, so the triangle looks flat and not raised.
void TuiWinXPLookAndFeelPainter::DrawSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) {
    DrawSortingTriangle(ACanvas, R, clBtnShadow, clBtnShadow, AAscending);
}
void TuiWinXPLookAndFeelPainter::DrawBarredSortingMark(TuiCanvas* ACanvas, const TRect& R, bool AAscending) {
    DrawBarredSortingTriangle(ACanvas, R, clBtnShadow, clBtnShadow, AAscending);
}

int TuiWinXPLookAndFeelPainter::HeaderBorderWidth() {
    TRect content;
    // The left and top borders are averaged in whole numbers: 3 and 4 give 3. The lower limit of 1
    // keeps a theme without borders from giving a width of 0.
    if (ContentRect(OpenTheme(totHeader), 1, 1, TRect{0, 0, 100, 100}, content))
        return std::max(1, (content.left + content.top) / 2);
    return TuiStandardLookAndFeelPainter::HeaderBorderWidth();
}
int TuiWinXPLookAndFeelPainter::HeaderControlSectionBorderWidth(TuiPainterButtonState) {
    return HeaderBorderWidth();
}
// The inset equals HeaderControlSectionBorderWidth on each side, so the two have to change
// together.
TRect TuiWinXPLookAndFeelPainter::HeaderControlSectionContentBounds(const TRect& R,
                                                                    TuiPainterButtonState AState) {
    if (OpenTheme(totHeader) != nullptr) {
        const int w = HeaderBorderWidth();
        return uiGrowRect(R, -w, -w);
    }
    return TuiStandardLookAndFeelPainter::HeaderControlSectionContentBounds(R, AState);
}
bool TuiWinXPLookAndFeelPainter::HeaderFlag2() {
    return true;
}
TSize TuiWinXPLookAndFeelPainter::SortingMarkExtent() {
    return TSize{7, 8};
}

void TuiWinXPLookAndFeelPainter::DrawMenuItemBackground(TuiCanvas* ACanvas, const TRect& R,
                                                        TuiPainterButtonState AState, bool AIgnored) {
    // The remaining states, normal among them, go straight to the standard painter even when a
    // menu theme is there. Hot and pressed share state 2 and disabled has state 4.
    const bool marked = AState == ovbsHot || AState == ovbsPressed || AState == ovbsDisabled;
    if (marked && DrawPart(OpenTheme(totMenu), ACanvas, 14, AState == ovbsDisabled ? 4 : 2, R)) return;
    TuiStandardLookAndFeelPainter::DrawMenuItemBackground(ACanvas, R, AState, AIgnored);
}

void TuiWinXPLookAndFeelPainter::DrawTabItemBackground(TuiCanvas* ACanvas, const TRect& R, int AIgnored,
                                                       bool AFlag, TuiPainterButtonState AState) {
    // The frame is drawn before the theme is tested, so both the themed and the standard
    // background are painted over it.
    DrawTabItemFrame(ACanvas, R, AState, uiBordersAll);
    if (OpenTheme(totTab) == nullptr) {
        TuiStandardLookAndFeelPainter::DrawTabItemBackground(ACanvas, R, AIgnored, AFlag, AState);
        return;
    }
    static constexpr int States[] = {1, 2, 3, 5};
    // The empty text makes DrawThemedTab stop after the background, and AFlag decides whether the
    // tab is drawn as vertical. The third table entry, 3, is the state that method treats as
    // selected.
    DrawThemedTab(ACanvas, R, States[StateOffset(AState)], uiBordersAll, AFlag, {});
}

// ---- Footers

int TuiWinXPLookAndFeelPainter::FooterBorderWidth() {
    // The width matches the edge drawn by DrawFooterFrame, and both depend on the edit theme.
    // Footer cells depend on the track-bar theme instead, so frame and cells can fall back
    // separately.
    return OpenTheme(totEdit) != nullptr ? 1 : TuiStandardLookAndFeelPainter::FooterBorderWidth();
}

int TuiWinXPLookAndFeelPainter::FooterCellBorderWidth() {
    TRect content;
    // The sample starts at 0, so the content's left edge is the border width. It uses the same
    // part and state as DrawFooterCell.
    if (ContentRect(OpenTheme(totTrackBar), 1, 1, TRect{0, 0, 100, 100}, content)) return content.left;
    return TuiStandardLookAndFeelPainter::FooterCellBorderWidth();
}

int TuiWinXPLookAndFeelPainter::FooterCellSpacing() {
    return OpenTheme(totTrackBar) != nullptr ? 1 : TuiStandardLookAndFeelPainter::FooterCellSpacing();
}

bool TuiWinXPLookAndFeelPainter::IsFooterCellDrawnFirst() {
    return false;
}

void TuiWinXPLookAndFeelPainter::DrawFooterCell(TuiCanvas* ACanvas, const TRect& R, TAlignment AHorz,
                                                TVerticalAlignment AVert, bool AMultiLine,
                                                const std::string& AText, TFont* AFont, TColor ATextColor,
                                                TColor ABkColor,
                                                const TuiPainterBackgroundEvent& AOnDrawBackground) {
    HTHEME theme = OpenTheme(totTrackBar);
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawFooterCell(ACanvas, R, AHorz, AVert, AMultiLine, AText, AFont,
                                                      ATextColor, ABkColor, AOnDrawBackground);
        return;
    }
    DrawPart(theme, ACanvas, 1, 1, R);
    // The text is kept within FooterCellTextBounds, while the background fills all of R. The
    // background colour and the background event count just in the fallback above.
    DrawThemedText(ACanvas, theme, 1, 1, FooterCellTextBounds(R), AHorz, AVert, AMultiLine, false, false,
                   AText, AFont, ATextColor);
}

void TuiWinXPLookAndFeelPainter::DrawFooterFrame(TuiCanvas* ACanvas, const TRect& R) {
    HTHEME theme = OpenTheme(totEdit);
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawFooterFrame(ACanvas, R);
        return;
    }
    const RECT r = R;
    // The edge runs along all four sides of R. The last argument is null because the content
    // rectangle left inside the edge is not needed.
    ovDrawThemeEdge(theme, ACanvas->Handle(), 0, 0, &r, BDR_RAISEDINNER, BF_RECT, nullptr);
}

// ---- Filter buttons

void TuiWinXPLookAndFeelPainter::DrawFilterClearButton(TuiCanvas* ACanvas, const TRect& R,
                                                       TuiPainterButtonState AState) {
    if (!DrawPart(OpenTheme(totWindow), ACanvas, 19, 1 + StateOffset(AState), R))
        TuiStandardLookAndFeelPainter::DrawFilterClearButton(ACanvas, R, AState);
}

// AActive has no influence on the themed button; the standard painter receives it in the fallback.
void TuiWinXPLookAndFeelPainter::DrawFilterComboButton(TuiCanvas* ACanvas, const TRect& R,
                                                       TuiPainterButtonState AState, bool AActive) {
    if (!DrawPart(OpenTheme(totComboBox), ACanvas, 1, 1 + StateOffset(AState), R))
        TuiStandardLookAndFeelPainter::DrawFilterComboButton(ACanvas, R, AState, AActive);
}

TSize TuiWinXPLookAndFeelPainter::FilterCheckButtonSize() {
    TSize size;
    if (PartSize(OpenTheme(totButton), 3, 5, size)) return size;
    return TuiStandardLookAndFeelPainter::FilterCheckButtonSize();
}

TSize TuiWinXPLookAndFeelPainter::FilterClearButtonSize() {
    if (OpenTheme(totWindow) == nullptr) return TuiStandardLookAndFeelPainter::FilterClearButtonSize();
    // The button leaves four pixels more than the small close button in each direction: a close
    // button of 13 by 13 gives 17 by 17.
    const TSize close = SmallCloseButtonExtent();
    return TSize{close.cx + 4, close.cy + 4};
}

// ---- Popups and screen tips

void TuiWinXPLookAndFeelPainter::DrawPopupFrame(TuiCanvas* ACanvas, TRect& R, TuiPopupBorderStyle, bool) {
    // Without Vista, or when the part cannot be drawn, a plain one-pixel frame takes its place, so
    // a popup has a border in either case. The border style is not looked at.
    if (!IsWinVistaOrLater() || !DrawPart(OpenTheme(totListBox), ACanvas, 3, 3, R))
        ACanvas->FrameRect(R, clBtnText);
    // R is an in-out argument: 0, 0, 100, 50 comes back as 1, 1, 99, 49, the area left inside the
    // frame. The step of one pixel must stay equal to PopupFrameWidth.
    R = uiGrowRect(R, -1, -1);
}

int TuiWinXPLookAndFeelPainter::PopupFrameWidth(TuiPopupBorderStyle) {
    return 1;
}
int TuiWinXPLookAndFeelPainter::PopupFrameInnerWidth(TuiPopupBorderStyle) {
    return 2;
}

TColor TuiWinXPLookAndFeelPainter::ScreenTipGetBorderColor() {
    if (OpenTheme(totToolTip) != nullptr) return clWindowFrame;
    return TuiStandardLookAndFeelPainter::ScreenTipGetBorderColor();
}

void TuiWinXPLookAndFeelPainter::ScreenTipDrawBackgroundFill(TuiCanvas* ACanvas, const TRect& R,
                                                             TColor AColor) {
    // The part is drawn four pixels larger on each side, which puts its own edge outside R and
    // leaves its inside as the fill. No clip is set here, so a caller that must keep the
    // surrounding pixels has to set one.
    if (!DrawPart(OpenTheme(totToolTip), ACanvas, 1, 1, uiGrowRect(R, 4, 4)))
        TuiStandardLookAndFeelPainter::ScreenTipDrawBackgroundFill(ACanvas, R, AColor);
}

TColor TuiWinXPLookAndFeelPainter::ScreenTipGetTitleTextColor() {
    TColor colour;
    if (Color(OpenTheme(totToolTip), 1, 1, PropTextColor, colour)) return colour;
    return TuiStandardLookAndFeelPainter::ScreenTipGetTitleTextColor();
}

// Title and description share one colour, so a change to the title colour reaches both.
TColor TuiWinXPLookAndFeelPainter::ScreenTipGetDescriptionTextColor() {
    return ScreenTipGetTitleTextColor();
}

// ---- Tabs

void TuiWinXPLookAndFeelPainter::DrawThemedTab(TuiCanvas* ACanvas, const TRect& R, int ATabState,
                                               TuiBorders ABorders, bool AVertical,
                                               const std::string& AText) {
    HTHEME theme = OpenTheme(totTab);
    if (theme == nullptr || uiIsRectEmpty(R)) return;
    // The caller hands in a theme state and not a button state; 3 is the one treated as selected
    // here.
    const bool selected = ATabState == 3;
    // Both rectangles in the coordinates the tab part is drawn in: the canvas's for a horizontal tab,
    // the turned bitmap's (the tab's right side at the bottom) for a vertical one.
    TRect place = AVertical ? TRect{0, 0, uiHeightOfRect(R), uiWidthOfRect(R)} : R;
    // Two rectangles start out equal: draw is where the part is laid out, and clip is what may be
    // seen of it. The steps below move them apart to hide single edges.
    TRect clip = place, draw = place;
    const bool openStart = AVertical ? !ABorders.Contains(bTop) : !ABorders.Contains(bLeft);
    const bool openEnd = AVertical ? !ABorders.Contains(bBottom) : !ABorders.Contains(bRight);
    // A missing border is hidden by pushing that edge out of the clip: a horizontal tab from 0 to
    // 80 without a left border is drawn from -2 but shown from 0.
    if (openStart) draw.left -= 2;
    if (openEnd) draw.right += 2;
    // With a height of 20, a selected tab is laid out 21 high and shown for 20, so its last row is
    // cut off and it stays open at the bottom. Another tab is laid out 20 high and shown for 19,
    // so the last row of R keeps what was there.
    if (selected)
        ++draw.bottom;
    else
        --clip.bottom;
    TRect textRect = draw;
    if (AVertical) {
        TuiBitmap32 bitmap(uiWidthOfRect(R), uiHeightOfRect(R));
        // The background has to be in the bitmap, because the row outside the clip is not painted
        // and would otherwise be copied back without the canvas's pixels.
        bitmap.Canvas()->CopyRect(bitmap.GetClientRect(), ACanvas->Canvas(), R);
        bitmap.Rotate(raMinus90);
        DrawPart(theme, bitmap.GetuiCanvas(), 1, ATabState, draw, &clip);
        bitmap.Rotate(raPlus90);
        ACanvas->CopyRect(R, bitmap.Canvas(), bitmap.GetClientRect());
        // Back in the canvas: the turned bitmap's rows are the tab's columns.
        textRect = TRect{R.left + draw.top, R.top + draw.left, R.left + draw.bottom, R.top + draw.right};
        // The clip was in the turned bitmap's coordinates; the caption is drawn on the canvas
        // itself, so the clip must be converted just like the text rectangle.
        clip = TRect{R.left + clip.top, R.top + clip.left, R.left + clip.bottom, R.top + clip.right};
        if (selected) textRect.right -= 2;
    } else {
        DrawPart(theme, ACanvas, 1, ATabState, draw, &clip);
        // The layout had grown by one row, so taking two off ends the text area one pixel above
        // R's bottom: for a height of 20, 21 becomes 19. The centred caption moves up slightly on
        // the selected tab.
        if (selected) textRect.bottom -= 2;
    }
    if (AText.empty()) return;
    ACanvas->SaveClipRegion();
    // The text rectangle can reach two pixels past R on an open side. The clip keeps a long
    // caption from running into the next tab, and it has to be saved and restored around the text.
    ACanvas->IntersectClipRect(clip);
    DrawThemedText(ACanvas, theme, 1, ATabState, textRect, taCenter, taVerticalCenter, false, false, true,
                   AText, nullptr, clDefault);
    ACanvas->RestoreClipRegion();
}

void TuiWinXPLookAndFeelPainter::DrawTab(TuiCanvas* ACanvas, const TRect& R, const TRect& ATextRect,
                                         TuiPainterButtonState AState, int ABorders, bool AFocused,
                                         bool AVertical, const std::string& AText) {
    if (OpenTheme(totTab) == nullptr) {
        TuiStandardLookAndFeelPainter::DrawTab(ACanvas, R, ATextRect, AState, ABorders, AFocused, AVertical,
                                               AText);
        return;
    }
    TuiBorders borders;
    // ABorders is a bit mask in which each side's bit number is its TuiBorder value; DrawThemedTab
    // wants a set, so the bits are moved over one by one. The text rectangle and the focus flag
    // have no effect on the themed path.
    for (TuiBorder side : {bLeft, bTop, bRight, bBottom})
        if ((ABorders & (1 << side)) != 0) borders.Include(side);
    DrawThemedTab(ACanvas, R, 1 + StateOffset(AState), borders, AVertical, AText);
}

void TuiWinXPLookAndFeelPainter::DrawTabFrame(TuiCanvas* ACanvas, const TRect& R, int ASide,
                                              TuiBorders ABorders, bool AVertical) {
    // With a theme nothing is drawn here, as the tab part painted by DrawThemedTab has its own
    // edges.
    if (OpenTheme(totTab) == nullptr)
        TuiStandardLookAndFeelPainter::DrawTabFrame(ACanvas, R, ASide, ABorders, AVertical);
}

void TuiWinXPLookAndFeelPainter::DrawTabStripFrame(TuiCanvas* ACanvas, const TRect& R, TuiBorders ABorders,
                                                   bool AVertical) {
    HTHEME theme = OpenTheme(totTab);
    if (theme == nullptr) {
        TuiStandardLookAndFeelPainter::DrawTabStripFrame(ACanvas, R, ABorders, AVertical);
        return;
    }
    // The pane part, larger than the strip so that only its edge shows through the strip's clip.
    TRect margins;
    Margins(theme, 9, 0, PropContentMargins, margins);
    // The ten extra pixels push the pane's far edge well out of sight: a horizontal strip 4 high
    // gets a pane 14 high, of which the clip shows the top 4. In the other direction the pane
    // grows by the difference of the two margins, so 2 on the left and 4 on the right add 2. A
    // vertical strip swaps the two directions.
    TRect pane = R;
    if (AVertical) {
        pane.right += 10;
        pane.bottom += margins.bottom - margins.top;
    } else {
        pane.right += margins.right - margins.left;
        pane.bottom += 10;
    }
    DrawPart(theme, ACanvas, 9, 0, pane, &R);
}

bool TuiWinXPLookAndFeelPainter::HasOwnTabDrawing() {
    return OpenTheme(totTab) != nullptr || TuiStandardLookAndFeelPainter::HasOwnTabDrawing();
}
bool TuiWinXPLookAndFeelPainter::AreTabsHotTracked() {
    return OpenTheme(totTab) != nullptr || TuiStandardLookAndFeelPainter::AreTabsHotTracked();
}
int TuiWinXPLookAndFeelPainter::TabBorderWidth(bool AVertical) {
    return OpenTheme(totTab) != nullptr ? 1 : TuiStandardLookAndFeelPainter::TabBorderWidth(AVertical);
}

void TuiWinXPLookAndFeelPainter::DrawIndicatorItem(TuiCanvas* ACanvas, const TRect& R, int AKind,
                                                   TColor ABkColor,
                                                   const TuiPainterBackgroundEvent& AOnDrawBackground) {
    // Indicators come from the flat painter whether or not a theme is active. A missing manager or
    // flat painter leads to the common base class's drawing.
    TuiLookAndFeelPaintersManager* manager = uiLookAndFeelPaintersManager();
    if (TuiCustomLookAndFeelPainter* flat =
            manager != nullptr ? manager->GetPainterByStyle(lfsFlat) : nullptr)
        flat->DrawIndicatorItem(ACanvas, R, AKind, ABkColor, AOnDrawBackground);
    else
        TuiCustomLookAndFeelPainter::DrawIndicatorItem(ACanvas, R, AKind, ABkColor, AOnDrawBackground);
}
