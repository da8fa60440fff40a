// Where the cells of the ribbon sheet catalogue lie on the sheets the build drew: each cut's place (the
// generator's packing), each cell's rectangle, and each family's sheet size, on the sheets drawn for each
// density of PictureDensity.h.
#pragma once

#include "platform/rtl/WinTypes.h"
#include "ui/ribbon/skins/RibbonSheetCatalogue.h"

namespace ribbon_sheets {

// Cell AIndex of the cut on the sheets of ADpi (a drawn density): a column's cells first, as the IDs count
// them; an alias gives the cells of the column of the cut it names.
TRect CutCell(TovRibbonCut ACut, int AIndex, int ADpi = picture_density::DesignDpi);
// The whole block of a cut (of the cut it names, for an alias's column).
TRect CutBlock(TovRibbonCut ACut, int ADpi = picture_density::DesignDpi);
// The size of a family's sheet (AStyle 0 2007, 1 2010, 2 2013).
TSize SheetSize(int AStyle, TovRibbonSheetKind AKind, int ADpi = picture_density::DesignDpi);

} // namespace ribbon_sheets
