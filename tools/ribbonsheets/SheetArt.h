// The pictures of the ribbon sheets: every cell of a sheet drawn by the routine of its element kind over
// the palette of the sheet's colour scheme.
#pragma once

#include "tools/art/Art.h"
#include "tools/ribbonsheets/SheetPacking.h"

#include <memory>

namespace ribbonsheets {

// The sheet at the size its family's layout at a density gives, transparent where no cell lies: each cell
// drawn in the design's units (where ADesign, the layout at 96 dpi, puts it) onto the density's pixels.
std::unique_ptr<art::TArt> DrawSheet(const TSheetLayout& ADesign, const TSheetLayout& ALayout,
                                     const ribbon_sheets::TovRibbonSheetInfo& ASheet);

} // namespace ribbonsheets
