// The one list of every cut the ribbon skins take from their picture sheets: per cut its part ID, the
// sheet it lies on (common or colour), the skin families that cut it, the cell size, the fixed margins,
// how its cells follow each other, which skin state takes which cell, the interpolation mode and how the
// part is drawn. Plain data, so that the sheet generator (which packs and draws the cells) and the skins
// (which cut them) read the same table; the cells' places on the sheets are the generator's, written to a
// header it makes (RibbonSheetLayout.h reads it).
//
// A cut is a block of cells: Count cells one below the other (or side by side when Horizontal), or a grid
// of Columns such runs ColumnGap pixels apart. A state strip names the skin states that have a part and the
// cell (row) each of them takes; the part of state s gets the ID FirstID + s, so the IDs follow the states,
// not the cells. Any other block gives its cells the IDs FirstID + index, the index counting down a column
// first (FirstID + column × Count + row).
//
// A family re-cutting a part with another geometry has a cut of its own for the same IDs; a cut shared by
// several families lies at one place on each of their sheets, so a family that does not re-cut a part takes
// it from the same cell as the family it derives from.
//
// The sizes are those of the design, at 96 dpi. The sheets are drawn for every density of
// platform/gdi/PictureDensity.h; there a cut's cells, gaps and margins are the design's scaled by the
// density (TovCutGeometry), so that a part's fixed borders hold the lines the generator drew in them.
#pragma once

#include "platform/gdi/PictureDensity.h"

#include <cstdint>

namespace ribbon_sheets {

// Together with the Families mask this settles which sheets carry a cut: a Color cut of rf2007
// belongs to the three 2007 colour sheets of kRibbonSheets, a Common cut of rf2007 to one sheet.
enum class TovRibbonSheetKind : std::uint8_t { Common, Color };

// The skin families, as a mask.
constexpr std::uint8_t rf2007 = 1;
// The bit has to stay 1 shifted left by the style number, because FamilyOfStyle computes it that
// way: style 1 gives 2.
constexpr std::uint8_t rf2010 = 2;
constexpr std::uint8_t rf2013 = 4;
constexpr std::uint8_t rfAll = rf2007 | rf2010 | rf2013;
// 2 | 4 = 6. A part that 2007 cuts differently has one row for rf2007 and one for this mask; as 1
// and 6 share no bit, a family finds a single row for the part, as with CollapsedGroup and
// CollapsedGroup2010.
constexpr std::uint8_t rf2010On = rf2010 | rf2013;
// The number of bits in rfAll; a further family needs a bit there and a higher count here.
constexpr int ovRibbonFamilyCount = 3;

// How a part is drawn: stretched as a nine-slice frame over the target; tiled (the slices repeated);
// at its own size, centred in the target; or as a neutral layer tinted with a colour at draw time.
enum class TovCutDrawing : std::uint8_t { Stretched, Tiled, Centred, Tinted };

// Widths of the fixed borders in design pixels, one byte a side, so 255 is the limit. What the
// margins leave of the cell is its middle: the 18 pixel wide QatGlassBody with 0 left and 15 right
// keeps 3 pixels for it.
struct TovCutMargins {
    std::uint8_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The states 0..8 of a state strip and the cell of each, in state order.
struct TovCutStates {
    // Nine states need nine bits, one more than a byte holds.
    std::uint16_t Mask = 0; // bit s: state s has a part; 0: not a state strip
    // Indexed by the position of the state among the set bits, not by the state itself. With
    // states 0, 1, 2 and 4 listed, state 4 is the fourth, so its cell is in Rows[3]; a reader
    // counts the mask bits below the state to find the index. Entries past the last listed state
    // stay 0 and mean nothing.
    std::uint8_t Rows[9]{}; // the cell of the n-th state in the mask
};

// The value of a cut is its index in the table, so a new cut goes in at the same position here and
// there; CutsInOrder stops the build otherwise. Two cuts may share part IDs, so the enumerator,
// not the ID, identifies a cut.
enum class TovRibbonCut : std::uint16_t {
    // ---- Base: common sheet. The glass toolbar body is cut first of all: the first part of a skin's
    // list is never part of a state strip.
    QatGlassBody,
    QatGlassEndWithButton,
    QatGlassEnd,
    HelpGlyph,
    PinGlyph,
    MenuGlyph,
    MenuContent,
    MenuSeparatorHorz,
    MenuSeparatorVert,
    DropDownBorder,
    // ---- Base: colour sheet
    ScrollArrow,
    ScreenTip,
    TabSeparator,
    TabSeparator2010,
    ApplicationMenuButton,
    EditButton,
    ButtonGroupButton,
    // Five states on two cells: state 1 has row 1 to itself and the other four share row 0.
    TabGroupCaptionGlyph,
    ApplicationMenuBorder,
    ApplicationMenuHeader,
    ApplicationMenuFooter,
    MenuMark,
    SmallArrowGlyph,
    QatBelow,
    // Has two states and so takes 10059 and 10060, with QatEnd at 10061 and QatBody at 10063
    // following on. The 2010 cuts QatEnd2010 and QatBody2010 reuse 10059 and 10063 with a single
    // cell each.
    QatEndWithButton,
    QatEnd,
    QatBody,
    // Its last state is 8, which gives ID 10192 + 8 = 10200; QatMarkB starts right behind at
    // 10201. Both use the same states and rows, so a state takes the same cell position in either.
    QatMarkA,
    QatMarkB,
    GalleryTopSizeGrip,
    GalleryBottomSizeGrip,
    GalleryVerticalSizeGrip,
    // ---- Textured: common sheet
    SmallButton,
    // The main part and the drop-down part are both 22 high and both have a cell for each of the
    // states 2 to 8, so the two halves of a split button can be drawn in different states side by
    // side.
    SmallSplitMain,
    SmallSplitDropDown,
    LargeButton,
    // 39 high, and the drop-down part below is 27: together the 66 of LargeButton, so a change to
    // one height has to be made up in the others. The rows of the halves differ: state 5 takes row
    // 1 here and row 2 in the drop-down part.
    LargeSplitMain,
    LargeSplitDropDown,
    // Lists the states 2, 3 and 4 alone, so no part exists for the states 0 and 1: the IDs in use
    // are 10403 to 10405, and the first two of them show the same cell.
    TabGroupCaptionButton,
    ProgressBand,
    ProgressChunk,
    // The same size and margins as ContextCaption, on the other sheet and under the next ID, 10153
    // after 10152.
    ContextCaptionGlass,
    MenuDetachCaption,
    MenuCheck,
    MenuCheckMark,
    // Covers the states 2 and 4, IDs 10248 and 10250. State 0 of the same run, 10246, is the
    // separate cut MenuScrollAreaNormal, because it lies on the colour sheet and has narrower
    // cells and margins.
    MenuScrollArea,
    QatGroupButton,
    // ---- Textured: colour sheet
    MenuScrollAreaNormal,
    ProgressSubstrate,
    CollapsedGroup,
    CollapsedGroupGlyph,
    ScrollPageHorz,
    ScrollPageVert,
    // Four cells, 10614 to 10617, with the arrow's own cut ScrollVertLineDownGlyph next at 10618.
    // The other three line buttons are numbered the same way, so a fifth cell in one of them would
    // run into its glyph's ID.
    ScrollVertLineDown,
    ScrollVertLineUp,
    ScrollVertThumb,
    // The cells of both horizontal line buttons stand side by side, whereas those of
    // ScrollHorzThumb lie one below the other; the direction has to be read from the Horizontal
    // field, not from the part's orientation.
    ScrollHorzLineDown,
    ScrollHorzLineUp,
    ScrollHorzThumb,
    ScrollVertLineDownGlyph,
    ScrollVertLineUpGlyph,
    ScrollVertThumbGlyph,
    ScrollHorzLineDownGlyph,
    ScrollHorzLineUpGlyph,
    ScrollHorzThumbGlyph,
    TabScrollLeft,
    TabScrollRight,
    GroupsScrollLeft,
    GroupsScrollRight,
    ContextCaption,
    ContextGroupsArea,
    ContextTabSeparators,
    TabGroupBody,
    TabGroupCaption,
    SmallStateGlyph,
    GroupsArea,
    StatusPanelSeparator,
    StatusPanelSeparatorPlain,
    StatusToolbarSeparator,
    StatusGripSeparator,
    StatusRightSeparator,
    // Four cells, and the four border cuts follow each other without a gap: left 10100, plain left
    // 10104, right 10108, plain right 10112. The 2010 cuts keep these IDs and counts and change
    // the cell sizes.
    StatusBorderLeft,
    StatusBorderRight,
    StatusPlainBorderLeft,
    StatusPlainBorderRight,
    // This cut and FormCaptionMaximized serve all families with one geometry; the frame parts
    // after them, from ID 10004 to 10017, are cut once for 2007 and once more, with larger cells
    // for the sides and the rounded and square bottoms, for 2010 and 2013.
    FormCaption,
    FormCaptionMaximized,
    FormCaptionLeft,
    FormCaptionRight,
    FormBorderLeft,
    FormBorderRight,
    FormBottomThin,
    FormBottomRounded,
    FormBottomSquare,
    CaptionButton,
    // Seven columns of four rows, 28 IDs from 10163. The count runs down a column first, so column
    // 2, row 1 is 10163 + 2 × 4 + 1 = 10172. CaptionGlyphs2010 and CaptionGlyphs2013 keep the 7 by
    // 4 grid, which keeps the IDs the same for all families.
    CaptionGlyphs,
    // Three cells on the colour sheet for 2007. ApplicationButton2010 starts at the same ID but
    // has 15 cells on the common sheet; they end at 10595, right before ScrollPageHorz at 10596,
    // so there is no ID left for a sixteenth.
    ApplicationButton,
    // The three gallery buttons and their glyphs alternate at steps of nine IDs: 10453, glyph
    // 10462, 10471 and so on. Buttons and glyphs share GalleryStates and GalleryRows, so adding a
    // state plus its ID offset reaches a button and its matching glyph alike.
    GalleryUp,
    GalleryDown,
    GalleryDropDown,
    GalleryUpGlyph,
    GalleryDownGlyph,
    GalleryDropDownGlyph,
    GalleryFilterBand,
    GalleryGroupHeader,
    GalleryTopSizingBand,
    GalleryBottomSizingBand,
    // Nine states on three cells: 0, 6 and 7 take row 0, 1 and 8 take row 1, and 2 to 5 take row
    // 2.
    ArrowDown,
    MenuArrowDown,
    MenuArrowRight,
    ButtonGroupBorderLeft,
    ButtonGroupBorderRight,
    // The states 2 to 7 share one cell here; ButtonGroupSplitSeparator gives state 4 a cell of its
    // own, which moves state 8 from row 3 to row 4.
    ButtonGroupSeparator,
    ButtonGroupSplitSeparator,
    RibbonTopBand,
    QatPopup,
    Tab,
    ContextTab,
    // ---- 2010: common sheet
    ApplicationButton2010,
    MenuViewLine,
    // Five columns of four rows fill the IDs 10557 to 10576, directly followed by MenuViewTabGlyph
    // at 10577 and MenuViewSeparator at 10578.
    MenuViewTab,
    MenuViewItem,
    MenuViewSeparator,
    // ---- 2010: colour sheet
    SeparatorVert,
    SeparatorHorz,
    MenuViewNavigation,
    MenuViewTabGlyph,
    QatEnd2010,
    QatBody2010,
    FormCaptionLeft2010,
    FormCaptionRight2010,
    FormBorderLeft2010,
    FormBorderRight2010,
    FormBottomThin2010,
    FormBottomRounded2010,
    FormBottomSquare2010,
    CaptionGlyphs2010,
    CaptionButton2010,
    CloseButton,
    MinimizeCollapseGlyph,
    MinimizeExpandGlyph,
    MinimizePinGlyph,
    // Has no picture of its own: it stands for column 0 of CaptionGlyphs2010, and MdiRestoreGlyph
    // for column 2. Reordering the columns of that grid would change what these two show.
    // MdiCloseGlyph, by contrast, has four cells of its own.
    MdiMinimizeGlyph,
    MdiRestoreGlyph,
    MdiCloseGlyph,
    CollapsedGroup2010,
    CollapsedGroupGlyph2010,
    ContextCaptionLayer,
    ContextTabSeparators2010,
    ContextGroupsArea2010,
    // Two cells side by side, 10048 and 10049, where the 2007 cut GroupsArea has one wider cell at
    // 10048. Code that asks for 10049 therefore finds a part in 2010 and 2013 but not in 2007.
    GroupsArea2010,
    GroupsAreaPopup,
    TabGroupBody2010,
    TabGroupCaption2010,
    GalleryUpGlyph2010,
    GalleryDownGlyph2010,
    GalleryDropDownGlyph2010,
    StatusSeparator2010,
    StatusToolbarSeparator2010,
    StatusRightSeparator2010,
    StatusBorderLeft2010,
    StatusBorderRight2010,
    StatusPlainBorderLeft2010,
    StatusPlainBorderRight2010,
    ContextTab2010,
    // The same cells and margins as ContextTab2010 under its own IDs from 10532, but drawn as a
    // tinted layer instead of a stretched picture. ContextCaptionLayer stands in the same relation
    // to ContextCaption.
    ContextTabLayer,
    TabOverlay,
    // ---- 2013
    CaptionGlyphs2013,
    // The 2013 glyph cells are 15 wide instead of 13, hence cuts of their own; the two aliases
    // have to name CaptionGlyphs2013, as a 2013 sheet does not carry CaptionGlyphs2010.
    MdiMinimizeGlyph2013,
    MdiRestoreGlyph2013,
    MdiCloseGlyph2013,
    MenuViewButton,
    // Not a cut but the number of cuts, so it stays last.
    Count
};

// Ties the table's length to the enumeration through the assertion below the table.
constexpr int ovRibbonCutCount = static_cast<int>(TovRibbonCut::Count);

// One row of the catalogue. The defaults describe a single stretched cell on the common sheet for
// all families, and the builders in catalogue_detail overwrite what differs. A row is a state
// strip, a block of consecutive IDs or an alias, told apart by States.Mask and IsAlias.
struct TovRibbonCutInfo {
    TovRibbonCut Cut{};
    const char* Name = "";
    // For a state strip this is the ID state 0 would have, even when state 0 has no part:
    // SmallButton says 10282 but lists the states from 2, so its first real ID is 10284.
    int FirstID = 0;
    TovRibbonSheetKind Sheet = TovRibbonSheetKind::Common;
    std::uint8_t Families = rfAll;
    // Design pixels at 96 dpi. Two bytes, since MenuViewLine is 360 wide. Both stay 0 in an alias,
    // whose size is that of the cut in AliasOf.
    std::uint16_t CellWidth = 0, CellHeight = 0;
    TovCutMargins Margins{};
    // Cells down a column (side by side when Horizontal); Columns such runs ColumnGap pixels apart.
    std::uint8_t Count = 1;
    // Set for a single run laid out side by side. The block sizes then ignore Columns and
    // ColumnGap, so a grid can't be horizontal.
    bool Horizontal = false;
    std::uint8_t Columns = 1;
    // Lies between neighbouring columns, not after the last one and not between the rows.
    std::uint8_t ColumnGap = 0;
    // Left empty by Cells, Grid and Alias; Strip fills it.
    TovCutStates States{};
    std::uint8_t Interpolation = 0;
    // Holds for the families that TiledFamilies does not name.
    TovCutDrawing Drawing = TovCutDrawing::Stretched;
    // The families that draw the part tiled instead of stretched.
    std::uint8_t TiledFamilies = 0;
    // A cut of the cells of another cut's column (no cells of its own).
    bool IsAlias = false;
    // Means something just when IsAlias is set: the default value 0 is also the value of
    // QatGlassBody, so it can't serve as a sign for no alias.
    TovRibbonCut AliasOf{};
    std::uint8_t AliasColumn = 0;
    // Pinned at the sheet's origin rather than placed by the packing.
    bool AtOrigin = false;

    // Decides how IDs are worked out: FirstID plus the state for a strip, FirstID plus the cell's
    // index for other blocks.
    constexpr bool IsStateStrip() const { return States.Mask != 0; }
    // Counts pictures, not part IDs. In a strip several states may share a cell: SmallButton has
    // seven states and five cells. An alias answers 1 from the defaults, though it has no cell of
    // its own.
    constexpr int CellCount() const { return Count * Columns; }
    // The block the cells take on their sheet.
    constexpr int BlockWidth() const {
        // ScrollHorzLineDown, four cells of 17 side by side, takes 4 × 17 = 68 pixels.
        if (Horizontal) return CellWidth * Count;
        // One gap fewer than columns: CaptionGlyphs2010 takes 7 × 13 + 6 × 1 = 97 pixels. An alias
        // gives 0 here and in BlockHeight, so it asks for no room on the sheet.
        return Columns * CellWidth + (Columns - 1) * ColumnGap;
    }
    // Rows touch each other, so there is no gap to add: the four rows of CaptionGlyphs2010 take 4
    // × 11 = 44 pixels.
    constexpr int BlockHeight() const { return Horizontal ? CellHeight : CellHeight * Count; }
};

// A cut's cells at a density: the design's sizes scaled as every picture of the program is.
struct TovCutGeometry {
    // Sizes in pixels of one density. The counts and the direction don't depend on the density and
    // aren't copied, which is why the block methods ask for the cut again; it has to be the one
    // the geometry was made from.
    int CellWidth = 0, CellHeight = 0, ColumnGap = 0;
    int MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;

    // Multiplies the cell that is already scaled, so that the block stays a whole number of cells.
    // Scaling the design's block width in one go could round to another total, and the later cells
    // would then be cut beside their pictures.
    constexpr int BlockWidth(const TovRibbonCutInfo& ACut) const {
        if (ACut.Horizontal) return CellWidth * ACut.Count;
        return ACut.Columns * CellWidth + (ACut.Columns - 1) * ColumnGap;
    }
    constexpr int BlockHeight(const TovRibbonCutInfo& ACut) const {
        return ACut.Horizontal ? CellHeight : CellHeight * ACut.Count;
    }
};

// The way from the design's sizes to those of a sheet drawn for ADpi. The generator and the skins
// need the same rounding to agree on where a cell begins, so sizes for a density are best taken
// from here rather than scaled anew.
constexpr TovCutGeometry GeometryAt(const TovRibbonCutInfo& ACut, int ADpi) {
    using picture_density::Scaled;
    // The values are positional and follow the order in which TovCutGeometry declares its fields;
    // since they are all int, a swapped pair would compile.
    return TovCutGeometry{Scaled(ACut.CellWidth, ADpi),     Scaled(ACut.CellHeight, ADpi),
                          Scaled(ACut.ColumnGap, ADpi),     Scaled(ACut.Margins.Left, ADpi),
                          Scaled(ACut.Margins.Top, ADpi),   Scaled(ACut.Margins.Right, ADpi),
                          Scaled(ACut.Margins.Bottom, ADpi)};
}

namespace catalogue_detail {

// Left, top, right, bottom. The casts cut a value to one byte, so 256 would turn into 0 without a
// message.
constexpr TovCutMargins M(int L, int T, int R, int B) {
    return TovCutMargins{std::uint8_t(L), std::uint8_t(T), std::uint8_t(R), std::uint8_t(B)};
}
// With no fixed borders the whole cell is the middle.
constexpr TovCutMargins None = M(0, 0, 0, 0);
constexpr TovCutMargins All(int A) {
    return M(A, A, A, A);
}

// One cell, or Count cells with consecutive IDs.
constexpr TovRibbonCutInfo Cells(TovRibbonCut ACut, const char* AName, int AFirstID,
                                 TovRibbonSheetKind ASheet, std::uint8_t AFamilies, int AWidth, int AHeight,
                                 TovCutMargins AMargins, int ACount = 1, bool AHorizontal = false,
                                 int AInterpolation = 0) {
    // Whatever isn't set here keeps the defaults: one column, no states, stretched, no alias. The
    // other builders rely on that and change just their own fields.
    TovRibbonCutInfo info;
    info.Cut = ACut;
    info.Name = AName;
    info.FirstID = AFirstID;
    info.Sheet = ASheet;
    info.Families = AFamilies;
    // The builders take plain int so that the table's rows can be written without casts; the
    // narrowing happens here. Sizes fit up to 65535, and the count below up to 255.
    info.CellWidth = std::uint16_t(AWidth);
    info.CellHeight = std::uint16_t(AHeight);
    info.Margins = AMargins;
    info.Count = std::uint8_t(ACount);
    info.Horizontal = AHorizontal;
    info.Interpolation = std::uint8_t(AInterpolation);
    return info;
}

// A state strip: the states listed take the rows listed (rows 0, 1, ... in state order without rows).
template <int NS, int NR = 0>
constexpr TovRibbonCutInfo
Strip(TovRibbonCut ACut, const char* AName, int AFirstID, TovRibbonSheetKind ASheet, std::uint8_t AFamilies,
      int AWidth, int AHeight, TovCutMargins AMargins, const int (&AStates)[NS],
      const int (&ARows)[NR > 0 ? NR : 1], bool AHorizontal = false, int AInterpolation = 0) {
    // The cell count isn't known before the rows are read, so 1 is passed for now and replaced
    // after the loop.
    TovRibbonCutInfo info = Cells(ACut, AName, AFirstID, ASheet, AFamilies, AWidth, AHeight, AMargins, 1,
                                  AHorizontal, AInterpolation);
    // Becomes the highest row used plus one, which is the number of cells to draw.
    int cells = 0;
    // Reads the two lists in step, so with rows given NR has to equal NS. A braced list that is
    // shorter than its template argument is filled up with zeros and compiles, which would add
    // state 0 or row 0; a longer one does not compile.
    for (int n = 0; n < NS; ++n) {
        // The mask forgets the order in which the states were listed. They therefore have to be
        // listed in ascending order without repeats, or Rows would no longer match the order of
        // the bits.
        info.States.Mask = std::uint16_t(info.States.Mask | (1u << AStates[n]));
        // With NR at 0 the n-th state listed takes row n and ARows is not looked at; the parameter
        // still needs a length of at least 1, as C++ has no arrays of length zero.
        const int row = NR > 0 ? ARows[n] : n;
        info.States.Rows[n] = std::uint8_t(row);
        // States may share a row, so the maximum counts and not the number of states. EditButton
        // has the rows 0, 1, 2, 3, 4, 5, 1: seven states, six cells, with state 8 showing the cell
        // of state 1. A row number left out would still take up a cell.
        if (row + 1 > cells) cells = row + 1;
    }
    info.Count = std::uint8_t(cells);
    return info;
}

// Mind the order of the arguments: columns first, then rows. The rows become Count and the columns
// Columns, so that the IDs run down each column.
constexpr TovRibbonCutInfo Grid(TovRibbonCut ACut, const char* AName, int AFirstID, TovRibbonSheetKind ASheet,
                                std::uint8_t AFamilies, int AWidth, int AHeight, TovCutMargins AMargins,
                                int AColumns, int ARows, int AGap, int AInterpolation = 0) {
    // The direction is fixed to downwards, because a horizontal cut would ignore the columns set
    // below.
    TovRibbonCutInfo info = Cells(ACut, AName, AFirstID, ASheet, AFamilies, AWidth, AHeight, AMargins, ARows,
                                  false, AInterpolation);
    info.Columns = std::uint8_t(AColumns);
    info.ColumnGap = std::uint8_t(AGap);
    return info;
}

// Sets neither size, margins nor cell count. Anything that needs them has to follow AliasOf, start
// at the column AliasColumn and take the cells of that column in turn, AOf's Count of them.
constexpr TovRibbonCutInfo Alias(TovRibbonCut ACut, const char* AName, int AFirstID, std::uint8_t AFamilies,
                                 TovRibbonCut AOf, int AColumn) {
    TovRibbonCutInfo info;
    info.Cut = ACut;
    info.Name = AName;
    info.FirstID = AFirstID;
    // Fixed, since both grids that the table's aliases point to lie on colour sheets; an alias of
    // a common cut would need this as a parameter.
    info.Sheet = TovRibbonSheetKind::Color;
    info.Families = AFamilies;
    info.IsAlias = true;
    info.AliasOf = AOf;
    info.AliasColumn = std::uint8_t(AColumn);
    return info;
}

// Takes the row by value and returns the changed copy, so the wrappers can be nested around a
// builder in the table, as in AtOrigin(Tinted(Cells(...))). Centred and Tinted write the same
// field: of two nested ones the outer would win.
constexpr TovRibbonCutInfo Drawn(TovRibbonCutInfo AInfo, TovCutDrawing ADrawing) {
    AInfo.Drawing = ADrawing;
    return AInfo;
}
constexpr TovRibbonCutInfo Centred(TovRibbonCutInfo AInfo) {
    return Drawn(AInfo, TovCutDrawing::Centred);
}
constexpr TovRibbonCutInfo Tinted(TovRibbonCutInfo AInfo) {
    return Drawn(AInfo, TovCutDrawing::Tinted);
}
// Leaves Drawing alone, so the families outside the mask go on stretching the part:
// MenuSeparatorHorz is tiled in 2010 and 2013 and stretched in 2007.
constexpr TovRibbonCutInfo TiledIn(TovRibbonCutInfo AInfo, std::uint8_t AFamilies) {
    AInfo.TiledFamilies = AFamilies;
    return AInfo;
}
// A second cut pinned this way on the same sheet would overlap the first; the table pins
// MenuViewButton alone.
constexpr TovRibbonCutInfo AtOrigin(TovRibbonCutInfo AInfo) {
    AInfo.AtOrigin = true;
    return AInfo;
}

using C = TovRibbonCut;
constexpr auto Common = TovRibbonSheetKind::Common;
constexpr auto Colour = TovRibbonSheetKind::Color;
// Names for the AHorizontal argument. A row has to spell out Down, although it is the default,
// when it goes on to give an interpolation mode behind it.
constexpr bool Down = false;
constexpr bool Across = true;
constexpr int Nine[] = {0, 1, 2, 3, 4, 5, 6, 7, 8};
// For parts without a picture in the states 0 and 1. A strip using it has no IDs at FirstID and
// FirstID + 1.
constexpr int FromHot[] = {2, 3, 4, 5, 6, 7, 8};
// Row n for the n-th state, the same cells a strip gets without rows.
constexpr int Rows0to6[] = {0, 1, 2, 3, 4, 5, 6};
// Fills the rows argument of strips that give none; its content isn't read.
constexpr int NoRows[1] = {0};
constexpr int TwoStates[] = {0, 1};
constexpr int GalleryStates[] = {0, 1, 2, 4};
// Read with GalleryStates: state 0 takes row 0, 1 row 3, 2 row 1 and 4 row 2. State 3 is not
// listed, so for GalleryUp the ID 10453 + 3 = 10456 has no part.
constexpr int GalleryRows[] = {0, 3, 1, 2};
constexpr int CollapsedStates[] = {0, 2, 3, 4};
// Read with CollapsedStates: the states 3 and 4 take rows 3 and 2, so the cells don't lie in state
// order.
constexpr int CollapsedRows[] = {0, 1, 3, 2};
constexpr int MarkStates[] = {0, 1, 2, 3, 4, 5, 8};
// Read with MarkStates: seven states on four cells. The states 2, 3 and 8 share row 1, 4 and 5
// share row 2, and state 1 takes the last cell, row 3.
constexpr int MarkRows[] = {0, 3, 1, 1, 2, 2, 1};
constexpr int NormalHotPressed[] = {0, 2, 4};
// Read with NormalHotPressed: the states 0 and 2 show the first cell and state 4 the second, so
// two cells serve three IDs.
constexpr int TwoRowGlyphRows[] = {0, 0, 1};
constexpr int NormalDisabledHot[] = {0, 1, 2};
// Read with NormalDisabledHot: state 1 has the second cell to itself, and state 2 looks like state
// 0.
constexpr int CheckRows[] = {0, 1, 0};
// Used without rows, so state 2 takes row 1, yet its ID is still FirstID + 2: TabGroupBody has the
// parts 10363 and 10365.
constexpr int NormalHot[] = {0, 2};

// In the order of TovRibbonCut.
inline constexpr TovRibbonCutInfo Table[] = {
    // clang-format off
    // ---- Base: common sheet
    Cells(C::QatGlassBody, "QatGlassBody", 10057, Common, rfAll, 18, 26, M(0, 7, 15, 7), 1, Down, 7),
    Cells(C::QatGlassEndWithButton, "QatGlassEndWithButton", 10055, Common, rfAll, 16, 26, M(0, 2, 2, 2), 1, Down, 7),
    Cells(C::QatGlassEnd, "QatGlassEnd", 10056, Common, rfAll, 4, 26, M(3, 2, 0, 1), 1, Down, 7),
    Centred(Cells(C::HelpGlyph, "HelpGlyph", 10088, Common, rfAll, 16, 16, None, 1, Down, 7)),
    Centred(Strip<2>(C::PinGlyph, "PinGlyph", 10579, Common, rfAll, 16, 16, M(0, 0, 15, 13), TwoStates, NoRows, Across)),
    Cells(C::MenuGlyph, "MenuGlyph", 10075, Common, rfAll, 3, 4, M(1, 1, 0, 1)),
    Cells(C::MenuContent, "MenuContent", 10074, Common, rfAll, 3, 4, M(0, 1, 1, 1)),
    TiledIn(Cells(C::MenuSeparatorHorz, "MenuSeparatorHorz", 10077, Common, rfAll, 4, 2, None), rf2010On),
    Cells(C::MenuSeparatorVert, "MenuSeparatorVert", 10078, Common, rfAll, 2, 2, None),
    Cells(C::DropDownBorder, "DropDownBorder", 10073, Common, rfAll, 8, 8, All(3)),
    // ---- Base: colour sheet
    Cells(C::ScrollArrow, "ScrollArrow", 10086, Colour, rfAll, 5, 3, None),
    Cells(C::ScreenTip, "ScreenTip", 10087, Colour, rfAll, 6, 165, All(2)),
    Cells(C::TabSeparator, "TabSeparator", 10050, Colour, rf2007, 1, 22, None),
    Cells(C::TabSeparator2010, "TabSeparator2010", 10050, Colour, rf2010On, 2, 16, None),
    Cells(C::ApplicationMenuButton, "ApplicationMenuButton", 10089, Colour, rfAll, 6, 22, All(2)),
    Strip<7, 7>(C::EditButton, "EditButton", 10273, Colour, rfAll, 12, 20, All(2), {0, 1, 2, 3, 4, 5, 8}, {0, 1, 2, 3, 4, 5, 1}),
    Strip<9>(C::ButtonGroupButton, "ButtonGroupButton", 10336, Colour, rfAll, 3, 22, M(1, 2, 1, 2), Nine, NoRows),
    Strip<5, 5>(C::TabGroupCaptionGlyph, "TabGroupCaptionGlyph", 10408, Colour, rfAll, 12, 12, None, {0, 1, 2, 3, 4}, {0, 1, 0, 0, 0}, Down, 5),
    Cells(C::ApplicationMenuBorder, "ApplicationMenuBorder", 10070, Colour, rfAll, 8, 8, All(3)),
    Cells(C::ApplicationMenuHeader, "ApplicationMenuHeader", 10071, Colour, rfAll, 2, 14, None),
    Cells(C::ApplicationMenuFooter, "ApplicationMenuFooter", 10072, Colour, rfAll, 2, 25, None),
    Cells(C::MenuMark, "MenuMark", 10076, Colour, rfAll, 17, 17, None),
    Centred(Strip<3, 3>(C::SmallArrowGlyph, "SmallArrowGlyph", 10390, Colour, rfAll, 8, 6, None, NormalHotPressed, TwoRowGlyphRows)),
    Cells(C::QatBelow, "QatBelow", 10053, Colour, rfAll, 10, 26, All(3)),
    Strip<2>(C::QatEndWithButton, "QatEndWithButton", 10059, Colour, rf2007, 15, 26, M(13, 5, 0, 5), TwoStates, NoRows, Down, 5),
    Strip<2>(C::QatEnd, "QatEnd", 10061, Colour, rf2007, 7, 26, M(2, 5, 0, 5), TwoStates, NoRows, Down, 5),
    Strip<2>(C::QatBody, "QatBody", 10063, Colour, rf2007, 18, 26, M(0, 5, 13, 5), TwoStates, NoRows, Down, 5),
    Strip<7, 7>(C::QatMarkA, "QatMarkA", 10192, Colour, rfAll, 22, 22, All(2), MarkStates, MarkRows),
    Strip<7, 7>(C::QatMarkB, "QatMarkB", 10201, Colour, rfAll, 22, 22, All(2), MarkStates, MarkRows),
    Cells(C::GalleryTopSizeGrip, "GalleryTopSizeGrip", 10122, Colour, rfAll, 7, 7, None, 1, Down, 5),
    Cells(C::GalleryBottomSizeGrip, "GalleryBottomSizeGrip", 10123, Colour, rfAll, 7, 7, None, 1, Down, 5),
    // No family gives the vertical grip a size of its own: it takes the 7 x 7 of the other two grips.
    Cells(C::GalleryVerticalSizeGrip, "GalleryVerticalSizeGrip", 10124, Colour, rfAll, 7, 7, None),
    // ---- Textured: common sheet
    Strip<7, 7>(C::SmallButton, "SmallButton", 10282, Common, rfAll, 22, 22, All(2), FromHot, {0, 0, 1, 2, 2, 3, 4}),
    Strip<7, 7>(C::SmallSplitMain, "SmallSplitMain", 10291, Common, rfAll, 29, 22, All(2), FromHot, Rows0to6),
    Strip<7, 7>(C::SmallSplitDropDown, "SmallSplitDropDown", 10300, Common, rfAll, 12, 22, All(2), FromHot, Rows0to6),
    Strip<7, 7>(C::LargeButton, "LargeButton", 10309, Common, rfAll, 42, 66, All(2), FromHot, {0, 0, 1, 2, 2, 3, 4}),
    Strip<7, 7>(C::LargeSplitMain, "LargeSplitMain", 10318, Common, rfAll, 42, 39, All(2), FromHot, {0, 1, 2, 1, 3, 4, 0}),
    Strip<7, 7>(C::LargeSplitDropDown, "LargeSplitDropDown", 10327, Common, rfAll, 42, 27, All(2), FromHot, {0, 1, 1, 2, 2, 0, 3}),
    Strip<3, 3>(C::TabGroupCaptionButton, "TabGroupCaptionButton", 10401, Common, rfAll, 15, 14, All(2), {2, 3, 4}, {0, 0, 1}),
    Cells(C::ProgressBand, "ProgressBand", 10081, Common, rfAll, 86, 8, All(2)),
    Cells(C::ProgressChunk, "ProgressChunk", 10082, Common, rfAll, 5, 8, All(2)),
    Cells(C::ContextCaptionGlass, "ContextCaptionGlass", 10153, Common, rfAll, 17, 25, M(2, 9, 2, 1)),
    Strip<2>(C::MenuDetachCaption, "MenuDetachCaption", 10219, Common, rfAll, 5, 5, All(2), NormalHot, NoRows),
    Strip<3, 3>(C::MenuCheck, "MenuCheck", 10228, Common, rfAll, 6, 6, All(2), NormalDisabledHot, CheckRows),
    Centred(Strip<3, 3>(C::MenuCheckMark, "MenuCheckMark", 10237, Common, rfAll, 20, 20, All(2), NormalDisabledHot, CheckRows)),
    Strip<2>(C::MenuScrollArea, "MenuScrollArea", 10246, Common, rfAll, 6, 12, All(2), {2, 4}, NoRows),
    Cells(C::QatGroupButton, "QatGroupButton", 10052, Common, rfAll, 16, 16, None),
    // ---- Textured: colour sheet
    Cells(C::MenuScrollAreaNormal, "MenuScrollAreaNormal", 10246, Colour, rfAll, 4, 12, All(1)),
    Cells(C::ProgressSubstrate, "ProgressSubstrate", 10083, Colour, rfAll, 7, 7, All(2)),
    Strip<4, 4>(C::CollapsedGroup, "CollapsedGroup", 10255, Colour, rf2007, 7, 85, M(3, 15, 3, 3), CollapsedStates, CollapsedRows),
    Strip<4, 4>(C::CollapsedGroupGlyph, "CollapsedGroupGlyph", 10264, Colour, rf2007, 10, 31, M(4, 9, 4, 8), CollapsedStates, CollapsedRows),
    Cells(C::ScrollPageHorz, "ScrollPageHorz", 10596, Colour, rfAll, 10, 17, All(4), 4),
    Cells(C::ScrollPageVert, "ScrollPageVert", 10605, Colour, rfAll, 17, 10, All(4), 4),
    Cells(C::ScrollVertLineDown, "ScrollVertLineDown", 10614, Colour, rfAll, 17, 17, All(4), 4),
    Cells(C::ScrollVertLineUp, "ScrollVertLineUp", 10619, Colour, rfAll, 17, 17, All(4), 4),
    Cells(C::ScrollVertThumb, "ScrollVertThumb", 10609, Colour, rfAll, 17, 17, All(4), 4),
    Cells(C::ScrollHorzLineDown, "ScrollHorzLineDown", 10629, Colour, rfAll, 17, 17, All(4), 4, Across),
    Cells(C::ScrollHorzLineUp, "ScrollHorzLineUp", 10624, Colour, rfAll, 17, 17, All(4), 4, Across),
    Cells(C::ScrollHorzThumb, "ScrollHorzThumb", 10600, Colour, rfAll, 17, 17, All(4), 4),
    Centred(Cells(C::ScrollVertLineDownGlyph, "ScrollVertLineDownGlyph", 10618, Colour, rfAll, 9, 9, None)),
    Centred(Cells(C::ScrollVertLineUpGlyph, "ScrollVertLineUpGlyph", 10623, Colour, rfAll, 9, 9, None)),
    Centred(Cells(C::ScrollVertThumbGlyph, "ScrollVertThumbGlyph", 10604, Colour, rfAll, 11, 11, None)),
    Centred(Cells(C::ScrollHorzLineDownGlyph, "ScrollHorzLineDownGlyph", 10633, Colour, rfAll, 9, 9, None)),
    Centred(Cells(C::ScrollHorzLineUpGlyph, "ScrollHorzLineUpGlyph", 10628, Colour, rfAll, 9, 9, None)),
    Centred(Cells(C::ScrollHorzThumbGlyph, "ScrollHorzThumbGlyph", 10613, Colour, rfAll, 11, 11, None)),
    Cells(C::TabScrollLeft, "TabScrollLeft", 10426, Colour, rfAll, 9, 24, M(3, 4, 3, 5), 3),
    Cells(C::TabScrollRight, "TabScrollRight", 10417, Colour, rfAll, 9, 24, M(3, 4, 3, 5), 3),
    Cells(C::GroupsScrollLeft, "GroupsScrollLeft", 10444, Colour, rfAll, 8, 92, M(2, 4, 4, 4), 3),
    Cells(C::GroupsScrollRight, "GroupsScrollRight", 10435, Colour, rfAll, 8, 92, M(4, 4, 2, 4), 3),
    Cells(C::ContextCaption, "ContextCaption", 10152, Colour, rfAll, 17, 25, M(2, 9, 2, 1)),
    Cells(C::ContextGroupsArea, "ContextGroupsArea", 10148, Colour, rf2007, 11, 92, M(5, 17, 5, 7)),
    Cells(C::ContextTabSeparators, "ContextTabSeparators", 10150, Colour, rf2007, 1, 16, None, 2, Across),
    Strip<2>(C::TabGroupBody, "TabGroupBody", 10363, Colour, rf2007, 10, 20, M(3, 2, 3, 0), NormalHot, NoRows),
    Strip<2>(C::TabGroupCaption, "TabGroupCaption", 10372, Colour, rf2007, 10, 17, M(3, 0, 3, 3), NormalHot, NoRows),
    Centred(Strip<3, 3>(C::SmallStateGlyph, "SmallStateGlyph", 10381, Colour, rfAll, 7, 7, None, NormalHotPressed, TwoRowGlyphRows)),
    Cells(C::GroupsArea, "GroupsArea", 10048, Colour, rf2007, 11, 92, M(5, 17, 5, 7)),
    Cells(C::StatusPanelSeparator, "StatusPanelSeparator", 10090, Colour, rf2007, 2, 22, M(0, 2, 0, 3)),
    Cells(C::StatusPanelSeparatorPlain, "StatusPanelSeparatorPlain", 10093, Colour, rf2007, 2, 22, M(0, 2, 0, 3)),
    Cells(C::StatusToolbarSeparator, "StatusToolbarSeparator", 10094, Colour, rf2007, 3, 22, M(0, 2, 0, 3)),
    Cells(C::StatusGripSeparator, "StatusGripSeparator", 10095, Colour, rf2007, 5, 22, M(3, 2, 0, 3)),
    Cells(C::StatusRightSeparator, "StatusRightSeparator", 10096, Colour, rf2007, 2, 22, M(0, 2, 0, 3)),
    Cells(C::StatusBorderLeft, "StatusBorderLeft", 10100, Colour, rf2007, 4, 22, M(0, 2, 0, 3), 4),
    Cells(C::StatusBorderRight, "StatusBorderRight", 10108, Colour, rf2007, 4, 22, M(0, 2, 0, 3), 4),
    Cells(C::StatusPlainBorderLeft, "StatusPlainBorderLeft", 10104, Colour, rf2007, 4, 22, M(0, 2, 0, 3), 4),
    Cells(C::StatusPlainBorderRight, "StatusPlainBorderRight", 10112, Colour, rf2007, 4, 22, M(0, 2, 0, 3), 4),
    Cells(C::FormCaption, "FormCaption", 10000, Colour, rfAll, 14, 31, M(6, 10, 6, 5), 2, Down, 5),
    Cells(C::FormCaptionMaximized, "FormCaptionMaximized", 10002, Colour, rfAll, 2, 31, M(0, 10, 0, 5), 2, Down, 5),
    Cells(C::FormCaptionLeft, "FormCaptionLeft", 10004, Colour, rf2007, 4, 31, M(0, 9, 0, 2), 2, Down, 5),
    Cells(C::FormCaptionRight, "FormCaptionRight", 10006, Colour, rf2007, 4, 31, M(0, 9, 0, 2), 2, Down, 5),
    Cells(C::FormBorderLeft, "FormBorderLeft", 10008, Colour, rf2007, 4, 6, M(0, 0, 0, 5), 2, Down, 5),
    Cells(C::FormBorderRight, "FormBorderRight", 10010, Colour, rf2007, 4, 6, M(0, 0, 0, 5), 2, Down, 5),
    Cells(C::FormBottomThin, "FormBottomThin", 10012, Colour, rf2007, 2, 2, None, 2, Down, 5),
    Cells(C::FormBottomRounded, "FormBottomRounded", 10014, Colour, rf2007, 10, 4, M(4, 0, 4, 0), 2, Down, 5),
    Cells(C::FormBottomSquare, "FormBottomSquare", 10016, Colour, rf2007, 10, 4, M(4, 0, 4, 0), 2, Down, 5),
    Cells(C::CaptionButton, "CaptionButton", 10160, Colour, rf2007, 25, 25, All(2), 3, Down, 5),
    Grid(C::CaptionGlyphs, "CaptionGlyphs", 10163, Colour, rf2007, 9, 9, All(2), 7, 4, 0, 5),
    Cells(C::ApplicationButton, "ApplicationButton", 10581, Colour, rf2007, 42, 42, None, 3, Down, 7),
    Strip<4, 4>(C::GalleryUp, "GalleryUp", 10453, Colour, rfAll, 15, 20, All(2), GalleryStates, GalleryRows),
    Strip<4, 4>(C::GalleryDown, "GalleryDown", 10471, Colour, rfAll, 15, 20, All(2), GalleryStates, GalleryRows),
    Strip<4, 4>(C::GalleryDropDown, "GalleryDropDown", 10489, Colour, rfAll, 15, 20, All(2), GalleryStates, GalleryRows),
    Centred(Strip<4, 4>(C::GalleryUpGlyph, "GalleryUpGlyph", 10462, Colour, rf2007, 5, 4, None, GalleryStates, GalleryRows)),
    Centred(Strip<4, 4>(C::GalleryDownGlyph, "GalleryDownGlyph", 10480, Colour, rf2007, 5, 4, None, GalleryStates, GalleryRows)),
    Centred(Strip<4, 4>(C::GalleryDropDownGlyph, "GalleryDropDownGlyph", 10498, Colour, rf2007, 5, 7, None, GalleryStates, GalleryRows)),
    Cells(C::GalleryFilterBand, "GalleryFilterBand", 10125, Colour, rfAll, 4, 13, M(1, 1, 2, 1)),
    Cells(C::GalleryGroupHeader, "GalleryGroupHeader", 10126, Colour, rfAll, 4, 4, M(0, 0, 0, 2)),
    Cells(C::GalleryTopSizingBand, "GalleryTopSizingBand", 10120, Colour, rfAll, 4, 11, M(1, 1, 2, 2)),
    Cells(C::GalleryBottomSizingBand, "GalleryBottomSizingBand", 10121, Colour, rfAll, 4, 11, M(1, 1, 2, 2)),
    Strip<9, 9>(C::ArrowDown, "ArrowDown", 10210, Colour, rfAll, 5, 4, None, Nine, {0, 1, 2, 2, 2, 2, 0, 0, 1}),
    Centred(Cells(C::MenuArrowDown, "MenuArrowDown", 10079, Colour, rfAll, 7, 4, None)),
    Centred(Cells(C::MenuArrowRight, "MenuArrowRight", 10080, Colour, rfAll, 4, 7, None)),
    Cells(C::ButtonGroupBorderLeft, "ButtonGroupBorderLeft", 10084, Colour, rfAll, 2, 22, M(0, 2, 0, 2)),
    Cells(C::ButtonGroupBorderRight, "ButtonGroupBorderRight", 10085, Colour, rfAll, 2, 22, M(0, 2, 0, 2)),
    Strip<9, 9>(C::ButtonGroupSeparator, "ButtonGroupSeparator", 10345, Colour, rfAll, 1, 22, M(0, 2, 0, 2), Nine, {0, 1, 2, 2, 2, 2, 2, 2, 3}),
    Strip<9, 9>(C::ButtonGroupSplitSeparator, "ButtonGroupSplitSeparator", 10354, Colour, rfAll, 2, 22, M(0, 2, 0, 2), Nine, {0, 1, 2, 2, 3, 2, 2, 2, 4}),
    Cells(C::RibbonTopBand, "RibbonTopBand", 10054, Colour, rfAll, 2, 30, M(0, 9, 0, 5)),
    Cells(C::QatPopup, "QatPopup", 10058, Colour, rfAll, 6, 28, All(2)),
    Cells(C::Tab, "Tab", 10043, Colour, rfAll, 24, 23, All(4), 5),
    Cells(C::ContextTab, "ContextTab", 10143, Colour, rf2007, 24, 23, M(5, 3, 5, 1), 5),
    // ---- 2010: common sheet
    Cells(C::ApplicationButton2010, "ApplicationButton2010", 10581, Common, rf2010On, 34, 21, All(4), 15, Down, 7),
    Cells(C::MenuViewLine, "MenuViewLine", 10540, Common, rf2010On, 360, 2, None, 5),
    Grid(C::MenuViewTab, "MenuViewTab", 10557, Common, rf2010On, 120, 41, M(0, 4, 0, 4), 5, 4, 0),
    Cells(C::MenuViewItem, "MenuViewItem", 10547, Common, rf2010On, 115, 27, All(2), 10),
    Cells(C::MenuViewSeparator, "MenuViewSeparator", 10578, Common, rf2010On, 113, 3, None),
    // ---- 2010: colour sheet
    Cells(C::SeparatorVert, "SeparatorVert", 10517, Colour, rf2010On, 3, 22, None),
    Cells(C::SeparatorHorz, "SeparatorHorz", 10516, Colour, rf2010On, 22, 3, None),
    Cells(C::MenuViewNavigation, "MenuViewNavigation", 10545, Colour, rf2010On, 17, 115, M(0, 0, 7, 0)),
    Centred(Cells(C::MenuViewTabGlyph, "MenuViewTabGlyph", 10577, Colour, rf2010On, 15, 30, None)),
    Cells(C::QatEnd2010, "QatEnd2010", 10059, Colour, rf2010On, 5, 21, M(3, 4, 0, 4)),
    Cells(C::QatBody2010, "QatBody2010", 10063, Colour, rf2010On, 5, 21, M(0, 4, 3, 4)),
    Cells(C::FormCaptionLeft2010, "FormCaptionLeft2010", 10004, Colour, rf2010On, 8, 31, M(0, 9, 0, 2), 2, Down, 5),
    Cells(C::FormCaptionRight2010, "FormCaptionRight2010", 10006, Colour, rf2010On, 8, 31, M(0, 9, 0, 2), 2, Down, 5),
    Cells(C::FormBorderLeft2010, "FormBorderLeft2010", 10008, Colour, rf2010On, 8, 11, M(0, 0, 0, 7), 2, Down, 5),
    Cells(C::FormBorderRight2010, "FormBorderRight2010", 10010, Colour, rf2010On, 8, 11, M(0, 0, 0, 7), 2, Down, 5),
    Cells(C::FormBottomThin2010, "FormBottomThin2010", 10012, Colour, rf2010On, 3, 1, None, 2, Down, 5),
    Cells(C::FormBottomRounded2010, "FormBottomRounded2010", 10014, Colour, rf2010On, 16, 8, M(7, 0, 7, 0), 2, Down, 5),
    Cells(C::FormBottomSquare2010, "FormBottomSquare2010", 10016, Colour, rf2010On, 16, 8, M(7, 0, 7, 0), 2, Down, 5),
    Grid(C::CaptionGlyphs2010, "CaptionGlyphs2010", 10163, Colour, rf2010, 13, 11, All(2), 7, 4, 1, 5),
    Cells(C::CaptionButton2010, "CaptionButton2010", 10160, Colour, rf2010On, 17, 17, All(2), 3, Down, 5),
    Cells(C::CloseButton, "CloseButton", 10507, Colour, rf2010On, 17, 17, All(2), 3, Down, 5),
    Cells(C::MinimizeCollapseGlyph, "MinimizeCollapseGlyph", 10510, Colour, rf2010On, 9, 7, None, 2, Down, 5),
    Cells(C::MinimizeExpandGlyph, "MinimizeExpandGlyph", 10512, Colour, rf2010On, 9, 7, None, 2, Down, 5),
    Cells(C::MinimizePinGlyph, "MinimizePinGlyph", 10514, Colour, rf2010On, 12, 9, None, 2, Down, 5),
    Alias(C::MdiMinimizeGlyph, "MdiMinimizeGlyph", 10518, rf2010, C::CaptionGlyphs2010, 0),
    Alias(C::MdiRestoreGlyph, "MdiRestoreGlyph", 10522, rf2010, C::CaptionGlyphs2010, 2),
    Cells(C::MdiCloseGlyph, "MdiCloseGlyph", 10526, Colour, rf2010, 13, 11, None, 4, Down, 5),
    Strip<4, 4>(C::CollapsedGroup2010, "CollapsedGroup2010", 10255, Colour, rf2010On, 68, 68, M(0, 0, 3, 3), CollapsedStates, CollapsedRows),
    Strip<4, 4>(C::CollapsedGroupGlyph2010, "CollapsedGroupGlyph2010", 10264, Colour, rf2010On, 10, 31, All(2), CollapsedStates, CollapsedRows),
    Tinted(Cells(C::ContextCaptionLayer, "ContextCaptionLayer", 10531, Colour, rf2010On, 17, 25, M(2, 9, 2, 1))),
    Cells(C::ContextTabSeparators2010, "ContextTabSeparators2010", 10150, Colour, rf2010On, 2, 16, None, 2, Across),
    Cells(C::ContextGroupsArea2010, "ContextGroupsArea2010", 10148, Colour, rf2010On, 5, 92, M(0, 17, 0, 7), 2, Across),
    Cells(C::GroupsArea2010, "GroupsArea2010", 10048, Colour, rf2010On, 5, 92, M(0, 17, 0, 7), 2, Across),
    Cells(C::GroupsAreaPopup, "GroupsAreaPopup", 10051, Colour, rf2010On, 5, 89, M(2, 17, 2, 7)),
    Strip<2>(C::TabGroupBody2010, "TabGroupBody2010", 10363, Colour, rf2010On, 68, 68, M(0, 0, 3, 0), NormalHot, NoRows),
    Strip<2>(C::TabGroupCaption2010, "TabGroupCaption2010", 10372, Colour, rf2010On, 68, 20, M(0, 0, 3, 2), NormalHot, NoRows),
    Centred(Strip<4, 4>(C::GalleryUpGlyph2010, "GalleryUpGlyph2010", 10462, Colour, rf2010On, 5, 3, None, GalleryStates, GalleryRows)),
    Centred(Strip<4, 4>(C::GalleryDownGlyph2010, "GalleryDownGlyph2010", 10480, Colour, rf2010On, 5, 3, None, GalleryStates, GalleryRows)),
    Centred(Strip<4, 4>(C::GalleryDropDownGlyph2010, "GalleryDropDownGlyph2010", 10498, Colour, rf2010On, 7, 7, None, GalleryStates, GalleryRows)),
    Cells(C::StatusSeparator2010, "StatusSeparator2010", 10090, Colour, rf2010On, 3, 30, M(0, 2, 0, 0)),
    Cells(C::StatusToolbarSeparator2010, "StatusToolbarSeparator2010", 10094, Colour, rf2010On, 3, 30, M(0, 2, 0, 0)),
    Cells(C::StatusRightSeparator2010, "StatusRightSeparator2010", 10096, Colour, rf2010On, 3, 20, M(0, 2, 0, 0)),
    Cells(C::StatusBorderLeft2010, "StatusBorderLeft2010", 10100, Colour, rf2010On, 8, 21, M(0, 2, 0, 8), 4),
    Cells(C::StatusBorderRight2010, "StatusBorderRight2010", 10108, Colour, rf2010On, 8, 22, M(0, 2, 0, 8), 4),
    Cells(C::StatusPlainBorderLeft2010, "StatusPlainBorderLeft2010", 10104, Colour, rf2010On, 8, 21, M(0, 2, 0, 8), 4),
    Cells(C::StatusPlainBorderRight2010, "StatusPlainBorderRight2010", 10112, Colour, rf2010On, 8, 22, M(0, 2, 0, 8), 4),
    Cells(C::ContextTab2010, "ContextTab2010", 10143, Colour, rf2010On, 36, 20, M(5, 3, 5, 1), 5),
    Tinted(Cells(C::ContextTabLayer, "ContextTabLayer", 10532, Colour, rf2010On, 36, 20, M(5, 3, 5, 1), 5)),
    Cells(C::TabOverlay, "TabOverlay", 10530, Colour, rf2010On, 95, 36, M(42, 0, 42, 0), 1, Down, 7),
    // ---- 2013: the glyphs are neutral masks, tinted when drawn.
    Tinted(Grid(C::CaptionGlyphs2013, "CaptionGlyphs2013", 10163, Colour, rf2013, 15, 11, All(2), 7, 4, 1, 5)),
    Alias(C::MdiMinimizeGlyph2013, "MdiMinimizeGlyph2013", 10518, rf2013, C::CaptionGlyphs2013, 0),
    Alias(C::MdiRestoreGlyph2013, "MdiRestoreGlyph2013", 10522, rf2013, C::CaptionGlyphs2013, 2),
    Tinted(Cells(C::MdiCloseGlyph2013, "MdiCloseGlyph2013", 10526, Colour, rf2013, 15, 11, None, 4, Down, 5)),
    AtOrigin(Tinted(Cells(C::MenuViewButton, "MenuViewButton", 10538, Common, rf2013, 40, 40, None, 2))),
    // clang-format on
};

} // namespace catalogue_detail

// In the order of TovRibbonCut.
inline constexpr const auto& kRibbonCuts = catalogue_detail::Table;

// Catches a missing or surplus row. It stands before the order check, which loops up to
// ovRibbonCutCount and counts on the table being that long.
static_assert(sizeof(kRibbonCuts) / sizeof(kRibbonCuts[0]) == ovRibbonCutCount,
              "every cut has its row in the catalogue");

// Compares each row's own Cut with its index. That finds rows that were swapped or entered twice
// while the total stayed right, which the size check can't see.
constexpr bool CutsInOrder() {
    for (int i = 0; i < ovRibbonCutCount; ++i)
        if (static_cast<int>(kRibbonCuts[i].Cut) != i) return false;
    return true;
}
// CutInfo indexes the table without a search and depends on this: a misplaced row would hand out
// another cut's cells and IDs.
static_assert(CutsInOrder(), "the catalogue lists the cuts in the order of TovRibbonCut");

// Returns the row itself, which lives as long as the program, so the reference may be kept. ACut
// has to be a real cut; Count would index one past the end.
constexpr const TovRibbonCutInfo& CutInfo(TovRibbonCut ACut) {
    return kRibbonCuts[static_cast<int>(ACut)];
}

// Which family bit a style (0 2007, 1 2010, 2 2013) stands for.
constexpr std::uint8_t FamilyOfStyle(int AStyle) {
    // Styles 0, 1 and 2 give 1, 2 and 4, the values of rf2007, rf2010 and rf2013, ready to be
    // tested against a cut's Families. A style of 3 would give 8, a bit no cut carries.
    return std::uint8_t(1u << AStyle);
}

// The ten picture sheets, embedded under these names: per family one common sheet and its colour sheets.
struct TovRibbonSheetInfo {
    // A cut belongs on a sheet when its Sheet equals Kind and its Families contain
    // FamilyOfStyle(Style). Aliases pass that test too but bring no cells.
    const char* Name;
    int Style; // 0 2007, 1 2010, 2 2013
    TovRibbonSheetKind Kind;
};
// The styles 0 and 1 have one common and three colour sheets each, style 2 one of each kind, which
// makes 4 + 4 + 2. The names are the keys under which the pictures are embedded, so a name changed
// here has to change there too.
inline constexpr TovRibbonSheetInfo kRibbonSheets[] = {
    {"RIBBONCOMMON", 0, TovRibbonSheetKind::Common},     {"RIBBONBLUE", 0, TovRibbonSheetKind::Color},
    {"RIBBONBLACK", 0, TovRibbonSheetKind::Color},       {"RIBBONSILVER", 0, TovRibbonSheetKind::Color},
    {"RIBBONCOMMON2010", 1, TovRibbonSheetKind::Common}, {"RIBBONBLUE2010", 1, TovRibbonSheetKind::Color},
    {"RIBBONSILVER2010", 1, TovRibbonSheetKind::Color},  {"RIBBONBLACK2010", 1, TovRibbonSheetKind::Color},
    {"RIBBONCOMMON2013", 2, TovRibbonSheetKind::Common}, {"RIBBONALL2013", 2, TovRibbonSheetKind::Color},
};

} // namespace ribbon_sheets
