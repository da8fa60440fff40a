/*
 * Gives the cells of the ribbon sheet catalogue their positions and sheet sizes at one density,
 * checks the result and prints it as a C++ header. PackSheets places whole blocks, those fixed at
 * the origin first and the rest in a set order along a skyline, then measures each family's
 * sheets. CheckLayout tests the catalogue's own rules and then the boxes that Cell computes from
 * the places. The TSheetLayout carries everything between these steps, so Cell needs its Places
 * filled, and CheckLayout and PositionsHeader also need the Width and Height that PackSheets
 * writes last.
 */
#include "tools/ribbonsheets/SheetPacking.h"

#include <algorithm>
#include <sstream>
#include <stdexcept>

namespace ribbonsheets {

using namespace ribbon_sheets;

namespace {

// The packing widths: the colour sheets hold narrow strips; the common sheets the 600-pixel grid of menu
// view tabs.
constexpr int ColourWidth = 256;
constexpr int CommonWidth = 608;
// Blank pixels between two blocks, so that a sheet reads as separate cells.
constexpr int Gutter = 1;

// The second index of TSheetLayout::Width and Height. PositionsHeader writes the pairs in this
// order, so whoever reads the generated tables depends on it too.
int KindIndex(TovRibbonSheetKind AKind) {
    return AKind == TovRibbonSheetKind::Common ? 0 : 1;
}

// The order blocks are placed in: cuts every family shares first, so that the 2007 sheets end early, then
// the 2007 ones, then those of 2010 and 2013; within a group the tallest first.
int GroupOf(std::uint8_t AFamilies) {
    // The masks are compared whole, not bit by bit, so a cut held by some other set of families
    // falls into the last group.
    if (AFamilies == rfAll) return 0;
    if (AFamilies == rf2007) return 1;
    if (AFamilies == rf2010On) return 2;
    if (AFamilies == rf2010) return 3;
    return 4;
}

// Returns the exception for the caller to throw; the part's first ID and name lead the message, to
// find the catalogue entry by.
std::runtime_error Fault(const TovRibbonCutInfo& ACut, const std::string& AWhat) {
    return std::runtime_error("part " + std::to_string(ACut.FirstID) + " (" + ACut.Name + "): " + AWhat);
}

// Bottom-left skyline packing into a fixed width.
class TSkyline {
public:
    // One entry per pixel column: the first row still free below what was placed there.
    explicit TSkyline(int AWidth) : FHeights(AWidth, 0) {}
    int Width() const { return int(FHeights.size()); }

    // Tries every x at which the block fits; the block can go no higher there than the tallest
    // column under it. With a width of 10, a 4x5 block goes to (0, 0), a 4x3 block to (4, 0), and
    // a second 4x2 block to (4, 3), since row 3 is nearer the top than row 5. AWidth must be at
    // least 1, which the callers ensure by adding Gutter.
    bool Place(int AWidth, int AHeight, int& AX, int& AY) {
        int bestX = -1, bestY = 0;
        for (int x = 0; x + AWidth <= Width(); ++x) {
            const int y = *std::max_element(FHeights.begin() + x, FHeights.begin() + x + AWidth);
            // The strict comparison keeps the leftmost x among equal rows, so the result is the
            // same on every run.
            if (bestX < 0 || y < bestY) bestX = x, bestY = y;
        }
        // The height has no limit, so failure means that the block is wider than the whole
        // skyline. AX and AY are then left as they were.
        if (bestX < 0) return false;
        Occupy(bestX, bestY, AWidth, AHeight);
        AX = bestX, AY = bestY;
        return true;
    }
    // Columns past the right edge are ignored, and a column never gets lower. Free space under a
    // block that bridges lower columns is lost to later blocks.
    void Occupy(int AX, int AY, int AWidth, int AHeight) {
        for (int x = AX; x < AX + AWidth && x < Width(); ++x)
            FHeights[x] = std::max(FHeights[x], AY + AHeight);
    }

private:
    std::vector<int> FHeights;
};

} // namespace

art::TBox TSheetLayout::Cell(TovRibbonCut ACut, int AIndex) const {
    const TovRibbonCutInfo& info = CutInfo(ACut);
    // An alias has no place of its own, so its index is moved into the target's numbering. With 4
    // cells to a column, cell 1 of an alias of column 2 is the target's cell 2 * 4 + 1 = 9, which
    // the division below turns back into column 2, row 1. CheckLayout refuses an alias of an
    // alias, so one step is enough.
    if (info.IsAlias) {
        const TovRibbonCutInfo& target = CutInfo(info.AliasOf);
        return Cell(info.AliasOf, info.AliasColumn * target.Count + AIndex);
    }
    const TovCutGeometry g = GeometryAt(info, Dpi);
    const TPlace& place = Places[std::size_t(ACut)];
    // A horizontal cut is one row of touching cells; ColumnGap plays no part in it.
    if (info.Horizontal) return {place.X + AIndex * g.CellWidth, place.Y, g.CellWidth, g.CellHeight};
    const int column = AIndex / info.Count, row = AIndex % info.Count;
    return {place.X + column * (g.CellWidth + g.ColumnGap), place.Y + row * g.CellHeight, g.CellWidth,
            g.CellHeight};
}

TSheetLayout PackSheets(int ADpi) {
    TSheetLayout layout;
    layout.Dpi = ADpi;
    // Every place starts at -1, -1, and those of aliases stay so. The vector must not grow after
    // this, because the loops below hold references into it.
    layout.Places.resize(ovRibbonCutCount);
    auto width = [ADpi](const TovRibbonCutInfo* ACut) { return GeometryAt(*ACut, ADpi).BlockWidth(*ACut); };
    auto height = [ADpi](const TovRibbonCutInfo* ACut) { return GeometryAt(*ACut, ADpi).BlockHeight(*ACut); };
    for (TovRibbonSheetKind kind : {TovRibbonSheetKind::Common, TovRibbonSheetKind::Color}) {
        TSkyline skyline(
            picture_density::Scaled(kind == TovRibbonSheetKind::Common ? CommonWidth : ColourWidth, ADpi));
        std::vector<const TovRibbonCutInfo*> blocks;
        for (const TovRibbonCutInfo& cut : kRibbonCuts) {
            if (cut.IsAlias || cut.Sheet != kind) continue;
            // Blocks at the origin are marked in this first pass, before any other block looks for
            // room. Two of them on one kind of sheet get the same place, which CheckLayout accepts
            // only if no family holds both.
            if (cut.AtOrigin) {
                layout.Places[std::size_t(cut.Cut)] = {0, 0};
                skyline.Occupy(0, 0, width(&cut) + Gutter, height(&cut) + Gutter);
            } else {
                blocks.push_back(&cut);
            }
        }
        // The design's sizes order the blocks, so that every density packs them in one order.
        std::stable_sort(blocks.begin(), blocks.end(),
                         [](const TovRibbonCutInfo* A, const TovRibbonCutInfo* B) {
                             // Blocks equal in group, height and width keep their catalogue order,
                             // as the sort is stable.
                             if (GroupOf(A->Families) != GroupOf(B->Families))
                                 return GroupOf(A->Families) < GroupOf(B->Families);
                             if (A->BlockHeight() != B->BlockHeight())
                                 return A->BlockHeight() > B->BlockHeight();
                             return A->BlockWidth() > B->BlockWidth();
                         });
        for (const TovRibbonCutInfo* cut : blocks) {
            TPlace& place = layout.Places[std::size_t(cut->Cut)];
            // The gutter is part of the space asked for, so a block must be at least one pixel
            // narrower than the skyline. The position goes straight into the layout.
            if (!skyline.Place(width(cut) + Gutter, height(cut) + Gutter, place.X, place.Y))
                throw Fault(*cut, "its block is wider than the sheet");
        }
    }
    // Each family's sheet ends where its last cell does.
    for (const TovRibbonCutInfo& cut : kRibbonCuts) {
        // The places are common to all families but the sizes are not: a cut lower down that a
        // family does not hold leaves its sheet shorter. The gutter is left out here, so a block
        // 50 wide at X 100 needs a sheet width of 150.
        if (cut.IsAlias) continue;
        const TPlace& place = layout.Places[std::size_t(cut.Cut)];
        for (int family = 0; family < ovRibbonFamilyCount; ++family) {
            if (!(cut.Families & FamilyOfStyle(family))) continue;
            int& sheetWidth = layout.Width[family][KindIndex(cut.Sheet)];
            int& sheetHeight = layout.Height[family][KindIndex(cut.Sheet)];
            sheetWidth = std::max(sheetWidth, place.X + GeometryAt(cut, ADpi).BlockWidth(cut));
            sheetHeight = std::max(sheetHeight, place.Y + GeometryAt(cut, ADpi).BlockHeight(cut));
        }
    }
    return layout;
}

void CheckLayout(const TSheetLayout& ALayout) {
    struct TOwnedCell {
        art::TBox Box;
        const TovRibbonCutInfo* Cut;
    };
    for (const TovRibbonCutInfo& cut : kRibbonCuts) {
        if (cut.IsAlias) {
            const TovRibbonCutInfo& target = CutInfo(cut.AliasOf);
            // The last test finds families that hold the alias but not its target, whose sheets
            // would lack the cells: masks 011 and 001 leave 010.
            if (target.IsAlias || cut.AliasColumn >= target.Columns || (cut.Families & ~target.Families))
                throw Fault(cut, "it names a column its cut does not have");
            continue;
        }
        const TovCutGeometry g = GeometryAt(cut, ALayout.Dpi);
        if (g.MarginLeft + g.MarginRight > g.CellWidth || g.MarginTop + g.MarginBottom > g.CellHeight)
            throw Fault(cut, "its margins are larger than its cell");
        if (cut.IsStateStrip()) {
            std::vector<bool> used(cut.Count, false);
            int states = 0;
            for (int s = 0; s < 9; ++s)
                if (cut.States.Mask & (1u << s)) {
                    // Rows is packed: it has one entry for each set bit of Mask, in bit order.
                    // With bits 0 and 2 set, state 0 reads Rows[0] and state 2 reads Rows[1].
                    // Several states may name the same row.
                    const int row = cut.States.Rows[states++];
                    if (row >= cut.Count) throw Fault(cut, "a state names a row the strip does not have");
                    used[std::size_t(row)] = true;
                }
            if (std::find(used.begin(), used.end(), false) != used.end())
                throw Fault(cut, "the strip is missing a row: a cell no state takes");
        }
    }
    for (int family = 0; family < ovRibbonFamilyCount; ++family)
        for (TovRibbonSheetKind kind : {TovRibbonSheetKind::Common, TovRibbonSheetKind::Color}) {
            // PackSheets derived these sizes from whole blocks while Cell works out single cells,
            // so the test below also catches the two disagreeing.
            const art::TBox sheet{0, 0, ALayout.Width[family][KindIndex(kind)],
                                  ALayout.Height[family][KindIndex(kind)]};
            std::vector<TOwnedCell> cells;
            for (const TovRibbonCutInfo& cut : kRibbonCuts) {
                if (cut.IsAlias || cut.Sheet != kind || !(cut.Families & FamilyOfStyle(family))) continue;
                for (int i = 0; i < cut.CellCount(); ++i) {
                    const art::TBox box = ALayout.Cell(cut.Cut, i);
                    if (box.X < 0 || box.Y < 0 || box.Right() > sheet.W || box.Bottom() > sheet.H)
                        throw Fault(cut, "a cell lies outside its sheet");
                    // The list also holds the earlier cells of the same cut, so a cut that
                    // overlaps itself is found too. Cells that only share an edge pass.
                    for (const TOwnedCell& other : cells)
                        if (box.X < other.Box.Right() && other.Box.X < box.Right() &&
                            box.Y < other.Box.Bottom() && other.Box.Y < box.Bottom())
                            throw Fault(cut,
                                        "a cell overlaps one of part " + std::to_string(other.Cut->FirstID));
                    cells.push_back({box, &cut});
                }
            }
        }
}

// The text depends on nothing but the layouts and the catalogue, so equal input gives an equal
// file. At least one layout is needed, as C++ has no arrays of size 0.
std::string PositionsHeader(const std::vector<TSheetLayout>& ALayouts) {
    std::ostringstream out;
    out << "// Made by the ribbon sheet generator from RibbonSheetCatalogue.h: where each cut's cells begin "
           "on\n"
           "// its sheets, and how large each family's sheets are, at each density the sheets are drawn for. "
           "Do not\n"
           "// edit.\n"
           "#pragma once\n\n"
           "namespace ribbon_sheets::generated {\n\n"
           "// The densities, in the order of the tables below.\n"
           "inline constexpr int kDensities["
        << ALayouts.size() << "] = {";
    for (std::size_t d = 0; d < ALayouts.size(); ++d)
        out << (d ? ", " : "") << ALayouts[d].Dpi;
    out << "};\n\n// By density, family (2007, 2010, 2013), then common and colour sheet.\n";
    for (const char* what : {"Width", "Height"}) {
        // The 3 and the 2 are written out, while the rows come from ovRibbonFamilyCount; change
        // them together.
        out << "inline constexpr int kSheet" << what << "[" << ALayouts.size() << "][3][2] = {\n";
        for (const TSheetLayout& layout : ALayouts) {
            out << "    {";
            for (int family = 0; family < ovRibbonFamilyCount; ++family) {
                const auto& values =
                    std::string(what) == "Width" ? layout.Width[family] : layout.Height[family];
                out << (family ? ", " : "") << "{" << values[0] << ", " << values[1] << "}";
            }
            out << "}, // " << layout.Dpi << " dpi\n";
        }
        out << "};\n";
    }
    out << "\n// By density and TovRibbonCut; -1 for a cut that takes the cells of another.\n"
           "inline constexpr int kCutPlaces[]["
        << ovRibbonCutCount << "][2] = {\n";
    for (const TSheetLayout& layout : ALayouts) {
        out << "    { // " << layout.Dpi << " dpi\n";
        // The rows follow kRibbonCuts, so indexing them by TovRibbonCut works only while the
        // catalogue lists its cuts in the order of that enumeration.
        for (const TovRibbonCutInfo& cut : kRibbonCuts) {
            const TPlace& place = layout.Places[std::size_t(cut.Cut)];
            out << "        {" << place.X << ", " << place.Y << "}, // " << cut.Name << "\n";
        }
        out << "    },\n";
    }
    out << "};\n\n} // namespace ribbon_sheets::generated\n";
    return out.str();
}

} // namespace ribbonsheets
