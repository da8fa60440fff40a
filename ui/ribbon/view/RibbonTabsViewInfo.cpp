/*
 * Lays out, paints and hit-tests a row of ribbon tabs. RecreateTabs builds the cells and marks the
 * ends of the contexts; Calculate must follow, because new cells have no widths or bounds until it
 * has measured them, chosen a layout from the two width sums and placed them. The layouts talk to
 * the cells through Width and the shared SeparatorOpacity, and to the scroll buttons through
 * ScrollButtons. Draw and GetHitInfo then only read the resulting bounds, which are in the row's
 * own coordinates and can lie outside it while it scrolls. A scroll request stores the new
 * position and tells the ribbon it changed, rather than moving cells itself.
 */
#include "ui/ribbon/view/RibbonTabsViewInfo.h"

#include "platform/rtl/Numerics.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "ui/bars/BarSelectableItem.h"
#include "ui/bars/skin/SkinnedRect.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/controls/GlassPainting.h"
#include "ui/core/graphics/AlphaBlend.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/graphics/TextFlags.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/painters/effects/Fader.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonContexts.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonHitInfo.h"
#include "ui/ribbon/view/RibbonPainter.h"
#include "ui/ribbon/view/RibbonTabsAreaButtons.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Every tab gives up at most this much spare width around its caption before captions shrink (at 96 dpi,
// grown with the density, as the indent of a context's first tab).
constexpr int SpareWidthPerTab = 17;
// Taken from the left side of the cell only, so the next cell does not move.
constexpr int ContextIndent = 2;
// The skin part whose size is the width of a context's edge.
constexpr int ContextEdgePart = 10150;

// The first ACount characters of a UTF-8 text.
std::string FirstCharacters(const std::string& AText, int ACount) {
    // Counts code points, not bytes, so a multi-byte character is never split. With a count of 3,
    // "Über" yields four bytes: two for the first letter and one for each of the next two. A
    // shorter text comes back whole.
    std::size_t end = 0;
    while (end < AText.size() && ACount > 0) {
        ++end;
        // UTF-8 continuation bytes have 10 as their top two bits; they belong to the character
        // whose lead byte was just taken.
        while (end < AText.size() && (static_cast<unsigned char>(AText[end]) & 0xC0) == 0x80)
            ++end;
        --ACount;
    }
    return AText.substr(0, end);
}

} // namespace

// ---- Tab painter

void TovRibbonTabPainter::DrawBackground(TuiCanvas* ACanvas, const TRect& R, int AState) {
    if (TovCustomRibbonSkin* skin = FRibbon->Skin())
        skin->DrawTab(ACanvas->Handle(), R, AState, FRibbon->ColorSchemeAccent());
}

void TovRibbonTabPainter::DrawContextBackground(TuiCanvas* ACanvas, TColor AContextColor, int AState,
                                                const TRect& R) {
    if (TovCustomRibbonSkin* skin = FRibbon->Skin())
        skin->DrawContextTab(ACanvas->Handle(), R, AContextColor, AState, FRibbon->ColorSchemeAccent());
}

void TovRibbonTabPainter::DrawContextSeparator(TuiCanvas* ACanvas, const TRect& R, bool ABegin) {
    if (TovCustomRibbonSkin* skin = FRibbon->Skin())
        skin->DrawContextTabSeparator(ACanvas->Handle(), R, ABegin ? 0 : 1);
}

void TovRibbonTabPainter::DrawSeparator(TuiCanvas* ACanvas, const TRect& R, std::uint8_t AAlpha) {
    if (TovCustomRibbonSkin* skin = FRibbon->Skin()) skin->DrawTabSeparator(ACanvas->Handle(), R, AAlpha);
}

void TovRibbonTabPainter::DrawText(TuiCanvas* ACanvas, const TRect& R, bool AOnGlass, bool ALeftAligned,
                                   const std::string& ACaption) {
    // Both branches below take the font, and the glass branch its colour too, from the canvas, so
    // the caller sets the tab's font before calling.
    const int horizontal = ALeftAligned ? uiTextLeft : uiTextCentre;
    // A shrunken tab shows the characters that fit whole and an ellipsis for the rest: no letter is cut
    // in half, and a cut caption reads as one.
    const std::string caption = uiGetStringAdjustedToWidth(ACanvas->Handle(), ACanvas->Font()->Handle(),
                                                           ACaption, teEnd, uiWidthOfRect(R));
    if (AOnGlass) {
        uiDrawTextOnGlass(ACanvas->Handle(), caption, ACanvas->Font()->Handle(), false, 0,
                          uiTextFlagsToDrawFlags(uiTextSingleLine | uiTextVCentre | horizontal),
                          ACanvas->Font()->Color(), R);
        return;
    }
    // With a clear brush the text leaves the tab's background visible between its letters. The
    // solid style is put back for whatever draws on this canvas next.
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->DrawText(caption, R, uiTextSingleLine | uiTextVCentre | horizontal);
    ACanvas->Brush()->SetStyle(bsSolid);
}

// ---- Tab cell

TovRibbonTabViewInfo::TovRibbonTabViewInfo(TovRibbonTabsViewInfo* AOwner, TovRibbonTab* ATab)
    : FOwner(AOwner), FTab(ATab), FPainter(std::make_unique<TovRibbonTabPainter>(AOwner->GetRibbon())) {}

TovRibbonTabViewInfo::~TovRibbonTabViewInfo() = default;

// Reads FirstOfContext and LastOfContext, so the cells of a context must be marked before this
// runs.
void TovRibbonTabViewInfo::CalculateWidths() {
    TFont* font = FOwner->GetRibbon()->Fonts()->TabHeader();
    const std::string& caption = FTab->Caption();
    TextWidth = uiMeasureTextWidth(font, caption);
    // The room around the caption is given at 96 dpi and grows with the density, as the text does.
    PreferredWidth = TextWidth + uiScaleToCurrentDPI(27);
    if (FirstOfContext) {
        // The two extra pixels make up for the indent the optimal layout cuts from this cell's
        // left side, leaving the caption the same 27 as in other tabs.
        PreferredWidth = TextWidth + uiScaleToCurrentDPI(29);
        // A context of one tab makes room for its header's caption.
        if (LastOfContext && FTab->Context() != nullptr)
            PreferredWidth =
                std::max(PreferredWidth, FOwner->Owner()->GetContextCaptionWidth(FTab->Context()->Caption()) +
                                             uiScaleToCurrentDPI(2));
    }
    // At 96 dpi, three characters 24 pixels wide give 34, while 15 pixels give 25 and the floor of
    // 27 applies, which keeps a tab with a very short caption wide enough to hit.
    MinWidth = std::max(uiMeasureTextWidth(font, FirstCharacters(caption, 3)) + uiScaleToCurrentDPI(10),
                        uiScaleToCurrentDPI(27));
}

void TovRibbonTabViewInfo::Calculate(const TRect& R, std::uint8_t AAlpha) {
    // The order matters: the separator and text rectangles are derived from Bounds, and the
    // separator's also from the opacity. SeparatorAllowed has to be set before this call.
    Bounds = R;
    SeparatorOpacity = AAlpha;
    SeparatorBounds = GetSeparatorBounds();
    TextBounds = GetTextBounds();
}

TRect TovRibbonTabViewInfo::GetTextBounds() {
    return uiShrinkRectByMargins(Bounds, FOwner->Owner()->GetTabContentMargins());
}

TRect TovRibbonTabViewInfo::GetSeparatorBounds() {
    if (!SeparatorAllowed || SeparatorOpacity == 0) return TRect{0, 0, 0, 0};
    // The separator keeps the width of the skin's picture (a two-tone line is two pixels wide): squeezed
    // into one pixel its two tones blend into the background.
    int width = 1;
    if (TovCustomRibbonSkin* skin = FOwner->GetRibbon()->Skin())
        if (TovSkinnedRect* part = skin->PartOf(ribbon_sheets::TovRibbonCut::TabSeparator, 0))
            width = std::max(1, part->ImageSize().cx);
    // The separator lies inside the cell, along its right edge, and stops one pixel above the
    // bottom.
    return TRect{Bounds.right - width, Bounds.top, Bounds.right, Bounds.bottom - 1};
}

bool TovRibbonTabViewInfo::IsHot() {
    // The ribbon remembers the hot tab, not its cell, so the answer stays right after the cells
    // are recreated.
    return FOwner->GetRibbon()->HotObject() == FTab;
}

bool TovRibbonTabViewInfo::IsKeyboardSelected() {
    return ovRibbonIsKeyboardSelected(FTab);
}

bool TovRibbonTabViewInfo::IsActiveWithGroups() {
    TovCustomRibbon* ribbon = FOwner->GetRibbon();
    return ribbon->ActiveTab() == FTab && ribbon->AreGroupsVisible() && ribbon->GetApplicationMenuState() < 2;
}

// Takes the hot flag as a parameter so that a fade can ask for the state it will end in, whatever
// the mouse is over now.
int TovRibbonTabViewInfo::StateForHot(bool AHot) {
    TovCustomRibbon* ribbon = FOwner->GetRibbon();
    if (!AHot && ribbon->ActiveTab() != FTab) return ovRibbonTabNormal;
    // Reached by a hot tab or by the active one. An active tab whose groups are not showing looks
    // like an ordinary tab: hot under the mouse, normal otherwise.
    if (!IsActiveWithGroups()) return AHot ? ovRibbonTabHot : ovRibbonTabNormal;
    // While the groups are open in a popup, the active tab does not light up further under the
    // mouse.
    return !AHot || ribbon->IsTabGroupsPopupVisible() ? ovRibbonTabActive : ovRibbonTabActiveHot;
}

int TovRibbonTabViewInfo::GetState() {
    // Keyboard selection takes precedence over both the hot and the active state.
    if (IsKeyboardSelected())
        return FOwner->GetRibbon()->AreGroupsVisible() ? ovRibbonTabFocused : ovRibbonTabHot;
    return StateForHot(IsHot());
}

int TovRibbonTabViewInfo::GetFontState() {
    // Tested before the state, so an active tab with its groups shown keeps font state 3 even when
    // it is hot or has the keyboard focus.
    if (IsActiveWithGroups()) return 3;
    return GetState() != ovRibbonTabNormal ? 2 : 0;
}

void TovRibbonTabViewInfo::DrawBackgroundParts(TuiCanvas* ACanvas, const TRect& R, int AState) {
    // The context's colouring goes over the plain tab background, so this order must stay. Draw
    // and PrepareFadeImage both come through here, which keeps a fade's images the same as the tab
    // drawn without one.
    FPainter->DrawBackground(ACanvas, R, AState);
    if (TovRibbonContext* context = FTab->Context())
        FPainter->DrawContextBackground(ACanvas, context->Color(), AState, R);
}

void TovRibbonTabViewInfo::Draw(TuiCanvas* ACanvas) {
    TovCustomRibbon* ribbon = FOwner->GetRibbon();
    const int state = GetState();
    TovFader* fader = ovFader();
    // Only the background takes part in a fade. When the fader has not drawn a step, the
    // background is painted directly; the caption, separator and edges are drawn over either
    // result.
    if (fader == nullptr || !fader->DrawFadeStep(FTab, ACanvas->Handle(), Bounds))
        DrawBackgroundParts(ACanvas, Bounds, state);
    ACanvas->SetFont(ribbon->Fonts()->GetTabHeaderFont(GetFontState(), FTab->Context()));
    // At opacity 255 the spare room around the caption is used up, so the caption starts at the
    // left and loses characters only at its end. Below that it stays centred.
    FPainter->DrawText(ACanvas, TextBounds, FOwner->Owner()->IsTabsOnGlass(), SeparatorOpacity == 255,
                       FTab->Caption());
    if (SeparatorAllowed && SeparatorOpacity > 0)
        FPainter->DrawSeparator(ACanvas, SeparatorBounds, SeparatorOpacity);
    const int edge = ribbon->GetPartSize(ContextEdgePart);
    // A context of a single tab carries both marks and so gets both edges. A skin that gives the
    // edge no width gets none.
    if (FirstOfContext && edge > 0)
        FPainter->DrawContextSeparator(ACanvas, uiResizeRectWidth(Bounds, edge), true);
    if (LastOfContext && edge > 0)
        FPainter->DrawContextSeparator(
            ACanvas, TRect{Bounds.right - edge, Bounds.top, Bounds.right, Bounds.bottom}, false);
    if (ribbon->IsDesigning() && FTab->DesignSelectionHelper() != nullptr &&
        FTab->DesignSelectionHelper()->IsSelected())
        ACanvas->DrawFocusRect(uiGrowRect(Bounds, -2, -2), 2);
}

TuiBitmap32* TovRibbonTabViewInfo::PrepareFadeImage(bool AHot) {
    // The image has its own origin, so the cell is drawn at zero rather than at its place in the
    // row. The bitmap is created here and no pointer to it is kept: it passes to the caller.
    const TRect r = uiMoveRectToZero(Bounds);
    auto* image = new TuiBitmap32(uiWidthOfRect(r), uiHeightOfRect(r), true);
    TuiCanvas* canvas = image->GetuiCanvas();
    canvas->SetFont(FOwner->GetRibbon()->Fonts()->GetTabHeaderFont(GetFontState(), FTab->Context()));
    DrawBackgroundParts(canvas, r, IsKeyboardSelected() ? ovRibbonTabFocused : StateForHot(AHot));
    return image;
}

// ---- Scroll buttons of the tab row

void TovRibbonTabsScrollButtonViewInfo::DrawBackground(TuiCanvas* ACanvas, const TRect& R, int AState) {
    if (TovRibbonPainter* painter = GetPainter())
        painter->DrawTabScrollButton(ACanvas, R, AState, ScrollButton == 0);
}

void TovRibbonTabsScrollButtonViewInfo::DrawGlyph(TuiCanvas* ACanvas, const TRect& R, int) {
    if (TovRibbonPainter* painter = GetPainter())
        painter->DrawTabScrollButtonGlyph(ACanvas, R, ScrollButton == 0);
}

std::uint8_t TovRibbonTabsScrollButtonViewInfo::HitCode() {
    return ScrollButton == 0 ? ribbonHitTabScrollLeft : ribbonHitTabScrollRight;
}

// ---- Tab row

TovRibbonTabsViewInfo::TovRibbonTabsViewInfo(TovRibbonViewInfo* AOwner)
    : TovRibbonCustomContainerViewInfo(AOwner), FBitmap(std::make_unique<TuiBitmap32>()),
      FScrollButtonLeft(std::make_unique<TovRibbonTabsScrollButtonViewInfo>(this, 0)),
      FScrollButtonRight(std::make_unique<TovRibbonTabsScrollButtonViewInfo>(this, 1)) {}

TovRibbonTabsViewInfo::~TovRibbonTabsViewInfo() {
    // The scroll buttons and the cells were given this row as their owner, so they are released
    // while the row still exists in full.
    FScrollButtonRight.reset();
    FScrollButtonLeft.reset();
    Clear();
    FBitmap.reset();
}

int TovRibbonTabsViewInfo::AddCell(TovRibbonTab* ATab) {
    // The returned index is what AddContextTabs uses to mark a context's first and last cell.
    return Add(std::make_unique<TovRibbonTabViewInfo>(this, ATab));
}

void TovRibbonTabsViewInfo::RecreateTabs() {
    Clear();
    AddTabs();
    AddContextTabs();
}

void TovRibbonTabsViewInfo::AddTabs() {
    TovRibbonTabCollection* tabs = GetRibbon()->Tabs();
    for (int i = 0; i < tabs->Count(); ++i) {
        TovRibbonTab* tab = tabs->Items(i);
        if (tab->Visible() && tab->Context() == nullptr) AddCell(tab);
    }
}

// Gathers each context's tabs side by side, even when they are scattered through the collection.
// For tabs X, Y, Z where X and Z share the first context and Y has the second, the cells run X, Z,
// Y; X is marked first and Z last of their context, and Y both.
void TovRibbonTabsViewInfo::AddContextTabs() {
    TovRibbonContexts* contexts = GetRibbon()->Contexts();
    TovRibbonTabCollection* tabs = GetRibbon()->Tabs();
    for (int c = 0; c < contexts->Count(); ++c) {
        TovRibbonContext* context = contexts->Items(c);
        if (!context->Visible()) continue;
        int first = -1, last = -1;
        for (int i = 0; i < tabs->Count(); ++i) {
            TovRibbonTab* tab = tabs->Items(i);
            if (!tab->Visible() || tab->Context() != context) continue;
            last = AddCell(tab);
            if (first < 0) first = last;
        }
        // A visible context without visible tabs adds no cells, so there is nothing to mark.
        if (first < 0) continue;
        GetTab(first)->FirstOfContext = true;
        GetTab(last)->LastOfContext = true;
    }
}

TovRibbonTabViewInfo* TovRibbonTabsViewInfo::FindTab(const TovRibbonTab* ATab) const {
    for (int i = 0; i < TabCount(); ++i)
        if (GetTab(i)->Tab() == ATab) return GetTab(i);
    return nullptr;
}

int TovRibbonTabsViewInfo::GetTabMinWidth(int AIndex) const {
    return GetTab(AIndex)->MinWidth + (AIndex < TabCount() - 1 ? 1 : 0);
}

void TovRibbonTabsViewInfo::Calculate(const TRect& ABounds) {
    Bounds = ABounds;
    // The results of the previous layout are cleared, but ScrollPosition is kept: a row that still
    // has to scroll stays where the user left it.
    HintNeeded = false;
    ScrollButtons = 0;
    SeparatorOpacity = 0;
    TotalMinimumWidth = 0;
    TotalPreferredWidth = 0;
    ButtonAtRight = Owner()->TabsAreaButtonsViewInfo()->GetCount() > 0;
    for (int i = 0; i < TabCount(); ++i) {
        TovRibbonTabViewInfo* cell = GetTab(i);
        cell->CalculateWidths();
        // Set before the layout is chosen, because placing a cell already works out its
        // separator's rectangle. The last tab has a separator only when buttons follow it on the
        // right.
        cell->SeparatorAllowed = i < TabCount() - 1 || ButtonAtRight;
    }
    // The minimum counts the separator pixel every tab but the last keeps: the reduced layout never
    // shrinks a tab below that, so a row narrower than this sum must scroll rather than overflow.
    for (int i = 0; i < TabCount(); ++i) {
        TotalPreferredWidth += GetTab(i)->PreferredWidth;
        TotalMinimumWidth += GetTabMinWidth(i);
    }
    const int available = uiWidthOfRect(Bounds);
    // For three tabs preferring 80 each, with minimum widths of 39, the sums are 240 and 40 + 40 +
    // 39 = 119: a row of 250 is optimal, 200 is reduced and 100 scrolls. Exactly 240 is still
    // optimal and exactly 119 still reduced. Without tabs both sums are 0, so the reduced layout,
    // which divides by the tab count, is not reached.
    if (available >= TotalPreferredWidth)
        CalculateOptimalLayout();
    else if (available < TotalMinimumWidth)
        CalculateScrollingLayout();
    else
        CalculateReducedLayout();
    // Has to follow the layout, which decides which buttons show.
    CalculateScrollButtons();
    FBitmap->SetSize(uiWidthOfRect(Bounds), uiHeightOfRect(Bounds));
}

void TovRibbonTabsViewInfo::ResetScrolling() {
    ScrollPosition = 0;
    ScrollButtons = 0;
}

void TovRibbonTabsViewInfo::PlaceCells(int ALeft, bool AContextIndent, bool APreferred) {
    int x = ALeft;
    for (int i = 0; i < TabCount(); ++i) {
        TovRibbonTabViewInfo* cell = GetTab(i);
        const int width = APreferred ? cell->PreferredWidth : cell->Width;
        // Only the left edge is indented. At 96 dpi a context's first cell with x = 100 and a
        // width of 80 covers 102 to 180, and the next one starts at 180.
        const int left = AContextIndent && cell->FirstOfContext ? x + uiScaleToCurrentDPI(ContextIndent) : x;
        cell->Calculate(TRect{left, Bounds.top, x + width, Bounds.bottom}, SeparatorOpacity);
        x += width;
    }
}

void TovRibbonTabsViewInfo::CalculateOptimalLayout() {
    ResetScrolling();
    SeparatorOpacity = 0;
    // Places the cells from PreferredWidth and leaves their Width alone, so after this layout the
    // actual size is found in Bounds. Room left over stays empty at the right.
    PlaceCells(Bounds.left, true, true);
}

void TovRibbonTabsViewInfo::CalculateReducedLayout() {
    ResetScrolling();
    const int count = TabCount();
    const int excess = TotalPreferredWidth - uiWidthOfRect(Bounds);
    const int spare = uiScaleToCurrentDPI(SpareWidthPerTab);
    // Three tabs at 96 dpi can spare 51 pixels. With an excess of 20 the opacity is 20 * 255 / 51
    // = 100, the share is 6 and the remainder 2, so the tabs give up 6, 7 and 7. The condition
    // also keeps the opacity within a byte.
    if (excess <= spare * count) {
        SeparatorOpacity = static_cast<std::uint8_t>(MulDiv(excess, 255, spare * count));
        const int share = excess / count;
        const int remainder = excess - share * count;
        for (int i = 0; i < count; ++i) {
            TovRibbonTabViewInfo* cell = GetTab(i);
            // The pixels the equal share leaves come one each from the last tabs.
            cell->Width = cell->PreferredWidth - share - (i >= count - remainder ? 1 : 0);
        }
    } else {
        // Only the part of the excess that the spare widths cannot cover is left to take from the
        // captions.
        ReduceTabWidths(excess - spare * count);
    }
    PlaceCells(Bounds.left, false, false);
}

void TovRibbonTabsViewInfo::ReduceTabWidths(int ACount) {
    SeparatorOpacity = 255;
    int widest = 0;
    for (int i = 0; i < TabCount(); ++i) {
        TovRibbonTabViewInfo* cell = GetTab(i);
        // At 96 dpi an ordinary tab prefers its text plus 27; without the 17 spare pixels that is
        // its text plus 10. The loop below therefore starts with the spare width already gone.
        cell->Width = cell->TextWidth + uiScaleToCurrentDPI(10);
        widest = std::max(widest, cell->Width);
    }
    // The widest captions give up a pixel at a time, never going below their minimum. The line drops
    // while any tab can still shrink: a wide tab already at its minimum does not stop the narrower ones.
    int line = widest - 1;
    int remaining = ACount;
    while (remaining > 0) {
        bool canShrink = false;
        for (int i = 0; i < TabCount() && remaining > 0; ++i) {
            TovRibbonTabViewInfo* cell = GetTab(i);
            if (GetTabMinWidth(i) >= cell->Width) continue;
            canShrink = true;
            if (cell->Width > line) {
                --cell->Width;
                --remaining;
                HintNeeded = true;
            }
        }
        // With every tab at its minimum nothing more can be taken, and without this exit the loop
        // would not end.
        if (!canShrink) break;
        --line;
    }
}

void TovRibbonTabsViewInfo::CalculateScrollingLayout() {
    SeparatorOpacity = 255;
    // Above zero here, since Calculate comes this way only when the row is narrower than the
    // minimum sum; the first and last scroll positions are therefore distinct. A minimum sum of
    // 500 in a row of 420 gives 80, and a kept position of 100 is clamped to 80, where only the
    // left button shows.
    ScrollWidth = TotalMinimumWidth - uiWidthOfRect(Bounds);
    ScrollPosition = std::clamp(ScrollPosition, 0, ScrollWidth);
    for (int i = 0; i < TabCount(); ++i)
        GetTab(i)->Width = GetTabMinWidth(i);
    // Scrolling is a shift of the starting point, so cells can lie partly or wholly outside the
    // row.
    PlaceCells(Bounds.left - ScrollPosition, false, false);
    if (ScrollPosition == 0)
        ScrollButtons = ovRibbonScrollRight;
    else if (ScrollPosition == ScrollWidth)
        ScrollButtons = ovRibbonScrollLeft;
    else
        ScrollButtons = ovRibbonScrollLeft | ovRibbonScrollRight;
    HintNeeded = true;
}

void TovRibbonTabsViewInfo::CalculateScrollButtons() {
    const int width = Owner()->GetScrollButtonWidth();
    // A button that does not show gets a rectangle of zero width at its end of the row. Draw skips
    // it, and GetHitInfo can use the inner edges of both rectangles without asking which buttons
    // show.
    const int left = ScrollButtons & ovRibbonScrollLeft ? width : 0;
    const int right = ScrollButtons & ovRibbonScrollRight ? width : 0;
    FScrollButtonLeft->Bounds = TRect{Bounds.left, Bounds.top, Bounds.left + left, Bounds.bottom};
    FScrollButtonRight->Bounds = TRect{Bounds.right - right, Bounds.top, Bounds.right, Bounds.bottom};
    UpdateScrollButtonsState();
}

void TovRibbonTabsViewInfo::UpdateScrollButtonsState() {
    FScrollButtonLeft->UpdateState();
    FScrollButtonRight->UpdateState();
}

void TovRibbonTabsViewInfo::MakeTabVisible(TovRibbonTab* ATab) {
    if (ScrollButtons == 0) return;
    int index = -1;
    for (int i = 0; i < TabCount(); ++i)
        if (GetTab(i)->Tab() == ATab) index = i;
    if (index < 0) return;
    // The bounds already include the current scroll position, so the distances below are added to
    // or taken from it.
    const TRect cell = GetTab(index)->Bounds;
    const int buttonWidth = Owner()->GetScrollButtonWidth();
    int position = ScrollPosition;
    if (cell.left < Bounds.left) {
        position -= Bounds.left - cell.left;
        if (index > 0) position -= buttonWidth;
    }
    if (cell.right > Bounds.right) {
        position += cell.right - Bounds.right;
        // Leaves room for the scroll button that would cover the tab. In a row from 0 to 200 with
        // buttons 20 wide, a cell from 190 to 240 moves the position by 40 + 20, ending at 130 to
        // 180, just clear of the button. The last tab needs no such room, because the right button
        // is gone at the end of the scroll range.
        if (index < TabCount() - 1) position += buttonWidth;
    }
    SetScrollPosition(position);
}

void TovRibbonTabsViewInfo::SetScrollPosition(int AValue) {
    const int value = std::clamp(AValue, 0, std::max(ScrollWidth, 0));
    // An unchanged position, also one that was clamped back to the same value, causes no new
    // layout or repaint.
    if (value == ScrollPosition) return;
    ScrollPosition = value;
    TovCustomRibbon* ribbon = GetRibbon();
    ribbon->Changed();
    if (ribbon->HandleAllocated()) ribbon->Update();
}

void TovRibbonTabsViewInfo::UpdateTabsGroupsDockControls() {
    for (int i = 0; i < TabCount(); ++i)
        GetTab(i)->Tab()->UpdateDockControl();
}

void TovRibbonTabsViewInfo::Draw(TuiCanvas* ACanvas) {
    const int width = uiWidthOfRect(Bounds), height = uiHeightOfRect(Bounds);
    if (width <= 0 || height <= 0) return;
    FBitmap->SetSize(width, height);
    TuiCanvas* canvas = FBitmap->GetuiCanvas();
    // The tabs blend over what is painted under them already.
    uiBlitRect(canvas->Handle(), ACanvas->Handle(), TRect{0, 0, width, height}, SRCCOPY,
               TPoint{Bounds.left, Bounds.top});
    // From here the cells and buttons draw in row coordinates: with Bounds.left at 40, x = 100
    // lands on pixel 60 of the bitmap. It is set after the background is copied in and reset
    // before the result is copied out, since both copies address the bitmap from its own zero.
    canvas->SetWindowOrg(TPoint{Bounds.left, Bounds.top});
    for (int i = 0; i < TabCount(); ++i) {
        TovRibbonTabViewInfo* cell = GetTab(i);
        if (cell->Bounds.right > Bounds.left && cell->Bounds.left < Bounds.right) cell->Draw(canvas);
    }
    // A scroll button covers the tabs under it: the row's background first, then the button.
    for (TovRibbonTabsScrollButtonViewInfo* button : {FScrollButtonRight.get(), FScrollButtonLeft.get()}) {
        if (uiIsRectEmpty(button->Bounds)) continue;
        if (TovRibbonPainter* painter = GetPainter()) {
            // The painter is given the whole tabs area so that the background under the button
            // matches its surroundings; the clip keeps it from painting over the tabs beside the
            // button.
            canvas->SaveClipRegion();
            canvas->IntersectClipRect(button->Bounds);
            painter->DrawTabsArea(canvas, Owner()->GetTabsAreaBounds());
            canvas->RestoreClipRegion();
        }
        button->Draw(canvas);
    }
    canvas->SetWindowOrg(TPoint{0, 0});
    uiBlitRect(ACanvas->Handle(), canvas->Handle(), Bounds, SRCCOPY, TPoint{0, 0});
}

bool TovRibbonTabsViewInfo::GetHitInfo(TovRibbonHitInfo& AHitInfo) {
    if (FScrollButtonLeft->GetHitInfo(AHitInfo) || FScrollButtonRight->GetHitInfo(AHitInfo)) return true;
    const TPoint& p = AHitInfo.HitPoint;
    // Scrolled cells continue under the buttons and past the row's ends, so only points between
    // the buttons are tested against them.
    if (p.x < FScrollButtonLeft->Bounds.right || p.x >= FScrollButtonRight->Bounds.left) return false;
    for (int i = 0; i < TabCount(); ++i)
        if (uiIsPointInRect(GetTab(i)->Bounds, p)) {
            AHitInfo.HitTest = ribbonHitTab;
            // Reports the tab itself, not its cell, which is also what IsHot compares with the
            // ribbon's hot object.
            AHitInfo.HitObject = GetTab(i)->Tab();
            return true;
        }
    // In the optimal layout the indent before a context's first tab belongs to no cell, so a point
    // there hits nothing.
    return false;
}
