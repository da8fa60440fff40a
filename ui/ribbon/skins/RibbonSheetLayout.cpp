/*
 * Turns a cut, a cell number and a density into a pixel rectangle on the generated sheets. The
 * density picks a table row, the cut picks the block's corner in it, and the catalogue's geometry
 * at that row's density gives the offset of the cell. Rows and cuts are plain array indexes, so
 * the two assertions stop the build when the tables and the catalogue differ in length.
 */
#include "ui/ribbon/skins/RibbonSheetLayout.h"

#include "RibbonSheetPlaces.h"

#include <algorithm>
#include <iterator>

namespace ribbon_sheets {

static_assert(sizeof(generated::kCutPlaces[0]) / sizeof(generated::kCutPlaces[0][0]) == ovRibbonCutCount,
              "the sheets were drawn from this catalogue");
static_assert(std::size(generated::kDensities) == picture_density::Drawn.size(),
              "the sheets were drawn for every density");

namespace {

// The tables' row of a drawn density; the design's for one the sheets were not drawn for.
int DensityRow(int ADpi) {
    const auto* found = std::find(std::begin(generated::kDensities), std::end(generated::kDensities), ADpi);
    return found == std::end(generated::kDensities) ? 0 : int(found - std::begin(generated::kDensities));
}

} // namespace

TRect CutCell(TovRibbonCut ACut, int AIndex, int ADpi) {
    const TovRibbonCutInfo& info = CutInfo(ACut);
    // AliasColumn counts whole columns of the named cut: with a Count of 4 there and AliasColumn
    // 2, index 1 becomes its cell 9.
    if (info.IsAlias)
        return CutCell(info.AliasOf, info.AliasColumn * CutInfo(info.AliasOf).Count + AIndex, ADpi);
    const int row = DensityRow(ADpi);
    const TovCutGeometry g = GeometryAt(info, generated::kDensities[row]);
    const int x = generated::kCutPlaces[row][int(ACut)][0], y = generated::kCutPlaces[row][int(ACut)][1];
    if (info.Horizontal) {
        const int left = x + AIndex * g.CellWidth;
        return TRect{left, y, left + g.CellWidth, y + g.CellHeight};
    }
    // The quotient picks the column and the remainder the row: with a Count of 4, cell 6 lies in
    // column 1, row 2. Columns have a gap between them, rows touch.
    const int left = x + AIndex / info.Count * (g.CellWidth + g.ColumnGap);
    const int top = y + AIndex % info.Count * g.CellHeight;
    return TRect{left, top, left + g.CellWidth, top + g.CellHeight};
}

TRect CutBlock(TovRibbonCut ACut, int ADpi) {
    const TovRibbonCutInfo& info = CutInfo(ACut);
    const int row = DensityRow(ADpi);
    if (info.IsAlias) {
        const TRect first = CutCell(ACut, 0, ADpi);
        const TovRibbonCutInfo& of = CutInfo(info.AliasOf);
        return TRect{first.left, first.top, first.right,
                     first.top + GeometryAt(of, generated::kDensities[row]).BlockHeight(of)};
    }
    const TovCutGeometry g = GeometryAt(info, generated::kDensities[row]);
    const int x = generated::kCutPlaces[row][int(ACut)][0], y = generated::kCutPlaces[row][int(ACut)][1];
    return TRect{x, y, x + g.BlockWidth(info), y + g.BlockHeight(info)};
}

TSize SheetSize(int AStyle, TovRibbonSheetKind AKind, int ADpi) {
    const int kind = AKind == TovRibbonSheetKind::Common ? 0 : 1, row = DensityRow(ADpi);
    return TSize{generated::kSheetWidth[row][AStyle][kind], generated::kSheetHeight[row][AStyle][kind]};
}

} // namespace ribbon_sheets
