/*
 * Goes through the table of cuts, keeps those that belong to the requested sheet and style, and
 * draws their cells onto one picture of the layout's size. A single canvas serves the whole sheet
 * and is pointed at each cell in turn, so the design layout says what a cell looks like and the
 * density's layout says where it lands.
 */
#include "tools/ribbonsheets/SheetArt.h"

#include "tools/ribbonsheets/SheetDrawing.h"
#include "tools/ribbonsheets/SheetElements.h"
#include "tools/ribbonsheets/SheetPalette.h"

namespace ribbonsheets {

using namespace ribbon_sheets;

namespace {

// Cells the 2013 family cuts but never draws from (its own drawing fills those elements): left clear.
bool WithoutArt(const TovRibbonCutInfo& ACut, int AStyle) {
    if (AStyle != 2) return false;
    switch (ACut.Cut) {
    case TovRibbonCut::ApplicationButton2010:
    case TovRibbonCut::MenuViewLine:
    case TovRibbonCut::MenuViewTab:
    case TovRibbonCut::MenuViewItem:
    case TovRibbonCut::MenuViewSeparator:
    case TovRibbonCut::ScrollVertLineUp:
    case TovRibbonCut::ScrollHorzLineUp:
        return true;
    default:
        return false;
    }
}

} // namespace

std::unique_ptr<art::TArt> DrawSheet(const TSheetLayout& ADesign, const TSheetLayout& ALayout,
                                     const TovRibbonSheetInfo& ASheet) {
    const int kind = ASheet.Kind == TovRibbonSheetKind::Common ? 0 : 1;
    auto sheet =
        std::make_unique<art::TArt>(ALayout.Width[ASheet.Style][kind], ALayout.Height[ASheet.Style][kind]);
    TSheetCanvas canvas(*sheet, ALayout.Dpi);
    const TPalette& palette = PaletteOf(ASheet.Name);
    for (const TovRibbonCutInfo& cut : kRibbonCuts) {
        if (cut.IsAlias || cut.Sheet != ASheet.Kind || !(cut.Families & FamilyOfStyle(ASheet.Style)) ||
            WithoutArt(cut, ASheet.Style))
            continue;
        for (int i = 0; i < cut.CellCount(); ++i) {
            // Must come before DrawCell: the canvas maps through the boxes set last, so the cell
            // would otherwise land in the place of the previous one.
            canvas.SetCell(ADesign.Cell(cut.Cut, i), ALayout.Cell(cut.Cut, i));
            DrawCell(TCell{canvas, ADesign.Cell(cut.Cut, i), i, cut, palette});
        }
    }
    return sheet;
}

} // namespace ribbonsheets
