// The textured skin on coded sheets: which part and cell each operation draws in each state, the form
// frame and caption, the caption buttons and their glyphs, scroll bars, the colour table, and the flat look
// it falls back to on a low-colour screen.
#include "RibbonSkinTestSupport.h"
#include "TexturedTestSkin.h"

#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/bars/skin/SkinnedRect.h"

#include <functional>

using namespace ribbon_skin_test;
using namespace ribbon_sheets;

namespace ribbon_textured_skin_test {

// The fixture holds one textured skin and the coded sheets its parts are recognised by. A test
// draws an operation on a canvas and reads back, from a single pixel, which cell of which cut
// landed there. GoogleTest builds the fixture anew for each test, so a state set on the skin, such
// as low colours, does not reach the next one.
class RibbonTexturedSkinTest : public RibbonSkinTest {
protected:
    void SetUp() override {
        RibbonSkinTest::SetUp();
        sheets = std::make_unique<TCodedSheets>();
        // The reference is taken once the coded sheets are in place, because the cells the tests
        // expect are those of the coded sheets.
        skin.AddRef();
    }
    void TearDown() override {
        // Teardown mirrors the setup: the skin lets go before the sheets are destroyed, and the
        // base fixture is taken down last.
        skin.Release();
        sheets.reset();
        RibbonSkinTest::TearDown();
    }
    // The cell drawn in the middle of R by ADraw on a fresh canvas.
    std::optional<TCellName> Drawn(const std::function<void(HDC, const TRect&)>& ADraw,
                                   TRect R = {0, 0, 40, 40}) {
        // A new canvas for each call keeps an operation that draws nothing from showing the cell
        // of the one before. At 60 x 90 it has room for the default 40 x 40 rectangle; a caller's
        // own R must keep its middle inside.
        auto canvas = MakeCanvas(60, 90, kBackground);
        ADraw(DCOf(*canvas), R);
        // For the default R this is pixel (20, 20). One pixel tells the cell but not its extent,
        // so tests of edges and glyph positions use canvases of their own.
        return CellAt(*canvas, (R.left + R.right) / 2, (R.top + R.bottom) / 2);
    }

    // A pointer rather than a plain member, so that SetUp and TearDown decide when the sheets
    // exist, within the base fixture's own setup and teardown.
    std::unique_ptr<TCodedSheets> sheets;
    TTexturedTestSkin skin;
};

// Gives an optional so that a drawn cell and None can stand in the same expectation table and be
// compared directly with what Drawn returns.
std::optional<TCellName> Cell(int AFirstID, int ACell) {
    return TCellName{AFirstID, ACell};
}
// Expects that no coded cell is found at the pixel read; two empty optionals compare equal.
constexpr std::nullopt_t None = std::nullopt;

TEST_F(RibbonTexturedSkinTest, TheFamilyCutsExactlyItsCataloguedCells) {
    // The equality checks both directions: a catalogued cut of this family that was not made
    // fails, and so does one made although its family bits leave out rf2007.
    for (const TovRibbonCutInfo& cut : kRibbonCuts)
        EXPECT_EQ((cut.Families & rf2007) != 0, skin.WasCut(cut.Cut)) << cut.Name;
}

// Runs 13 operations through states 0 to 8, 117 drawings in all, to pin down how each one maps a
// state to a cell of its strip. The mappings differ between operations, so none can be inferred
// from another.
TEST_F(RibbonTexturedSkinTest, StateStripsByState) {
    struct TCase {
        const char* What;
        std::function<void(HDC, const TRect&, int)> Draw;
        std::optional<TCellName> ByState[9];
    };
    // One accent serves all the operations that take one, which leaves the state as the only thing
    // that varies along a row.
    const auto a = rcsaYellow;
    // The position in each list is the state. For the small button, states 0 and 1 draw nothing, 2
    // and 3 share cell 0, 4 takes cell 1, 5 and 6 share cell 2, 7 takes cell 3 and 8 takes cell 4.
    // A list with fewer than nine entries would still compile, its missing states expecting no
    // cell, so write out all nine.
    const TCase cases[] = {
        {"small button",
         [&](HDC D, const TRect& R, int S) { skin.DrawButton(D, R, S, a); },
         {None, None, Cell(10282, 0), Cell(10282, 0), Cell(10282, 1), Cell(10282, 2), Cell(10282, 2),
          Cell(10282, 3), Cell(10282, 4)}},
        {"large button",
         [&](HDC D, const TRect& R, int S) { skin.DrawLargeButton(D, R, S, a); },
         {None, None, Cell(10309, 0), Cell(10309, 0), Cell(10309, 1), Cell(10309, 2), Cell(10309, 2),
          Cell(10309, 3), Cell(10309, 4)}},
        {"large split, upper",
         [&](HDC D, const TRect& R, int S) { skin.DrawLargeButtonMainPart(D, R, S, a); },
         {None, None, Cell(10318, 0), Cell(10318, 1), Cell(10318, 2), Cell(10318, 1), Cell(10318, 3),
          Cell(10318, 4), Cell(10318, 0)}},
        {"large split, lower",
         [&](HDC D, const TRect& R, int S) { skin.DrawLargeButtonDropDown(D, R, S, a); },
         {None, None, Cell(10327, 0), Cell(10327, 1), Cell(10327, 1), Cell(10327, 2), Cell(10327, 2),
          Cell(10327, 0), Cell(10327, 3)}},
        {"collapsed group",
         [&](HDC D, const TRect& R, int S) { skin.DrawCollapsedTabGroup(D, R, S); },
         {Cell(10255, 0), Cell(10255, 0), Cell(10255, 1), Cell(10255, 3), Cell(10255, 2), Cell(10255, 0),
          Cell(10255, 0), Cell(10255, 0), Cell(10255, 0)}},
        {"collapsed group glyph",
         [&](HDC D, const TRect& R, int S) { skin.DrawCollapsedTabGroupGlyphBackground(D, R, S); },
         {Cell(10264, 0), None, Cell(10264, 1), Cell(10264, 3), Cell(10264, 2), None, None, None, None}},
        {"edit button",
         [&](HDC D, const TRect& R, int S) { skin.DrawEditButton(D, R, S, a); },
         {Cell(10273, 0), Cell(10273, 1), Cell(10273, 2), Cell(10273, 3), Cell(10273, 4), Cell(10273, 5),
          None, None, Cell(10273, 1)}},
        {"mark button",
         [&](HDC D, const TRect& R, int S) {
             // The three flags stay fixed at true, false, false, so this row covers the states for
             // that one combination.
             skin.DrawQuickAccessToolbarMarkButton(D, R, S, true, false, false, a);
         },
         {Cell(10192, 0), Cell(10192, 3), Cell(10192, 1), Cell(10192, 1), Cell(10192, 2), Cell(10192, 2),
          None, None, Cell(10192, 1)}},
        {"drop-down arrow",
         [&](HDC D, const TRect& R, int S) { skin.DrawArrowDown(D, R, S); },
         {Cell(10210, 0), Cell(10210, 1), Cell(10210, 2), Cell(10210, 2), Cell(10210, 2), Cell(10210, 2),
          Cell(10210, 0), Cell(10210, 0), Cell(10210, 1)}},
        {"group separator",
         [&](HDC D, const TRect& R, int S) { skin.DrawButtonGroupSeparator(D, R, S); },
         {Cell(10345, 0), Cell(10345, 1), Cell(10345, 2), Cell(10345, 2), Cell(10345, 2), Cell(10345, 2),
          Cell(10345, 2), Cell(10345, 2), Cell(10345, 3)}},
        {"tab group body",
         [&](HDC D, const TRect& R, int S) { skin.DrawTabGroupBackground(D, R, false, S); },
         {Cell(10363, 0), None, Cell(10363, 1), None, None, None, None, None, None}},
        {"menu scroll area",
         [&](HDC D, const TRect& R, int S) { skin.DrawMenuScrollArea(D, R, S); },
         {Cell(10246, 0), None, Cell(10246, 0), None, Cell(10246, 1), None, None, None, None}},
        {"menu check",
         [&](HDC D, const TRect& R, int S) { skin.DrawMenuCheck(D, R, S, a); },
         {Cell(10228, 0), Cell(10228, 1), Cell(10228, 0), None, None, None, None, None, None}},
    };
    // The lambda binds the current state so that Drawn can call a three-argument operation as a
    // two-argument one. Failures do not stop the loop, and the message names the operation and
    // state.
    for (const TCase& c : cases)
        for (int state = 0; state < 9; ++state)
            EXPECT_EQ(c.ByState[state], Drawn([&](HDC D, const TRect& R) { c.Draw(D, R, state); }))
                << c.What << " in state " << state;
}

// Reading cells cannot settle this: in the strips test states 0 and 2 of the menu scroll area both
// read as cell 0 of 10246, though they come from different parts. Here the parts themselves are
// asked for their IDs.
TEST_F(RibbonTexturedSkinTest, MenuScrollAreaTakesItsNormalStateFromTheColourSheet) {
    // The coded cells name their cut: the normal area is the colour sheet's single 4 x 12 cell, whose part
    // has the ID 10246; the hot and pressed parts are 10248 and 10250 of the common sheet.
    EXPECT_EQ(10246, skin.PartOf(TovRibbonCut::MenuScrollArea, 0)->ID());
    // The indices 0, 2 and 4 are the same states in which the strips test sees this area drawn.
    EXPECT_EQ(10248, skin.PartOf(TovRibbonCut::MenuScrollArea, 2)->ID());
    EXPECT_EQ(10250, skin.PartOf(TovRibbonCut::MenuScrollArea, 4)->ID());
}

// Covers operations whose part is picked by their arguments, or which have just one part, with one
// representative call for most of them instead of a full run of states.
TEST_F(RibbonTexturedSkinTest, SinglePartsAndCellTables) {
    struct TCase {
        const char* What;
        std::function<void(HDC, const TRect&)> Draw;
        std::optional<TCellName> Expected;
    };
    const auto a = rcsaYellow;
    // The arguments choose the part first and then the cell. DrawTabScrollButton with 1 takes part
    // 10417 and with 0 part 10426; state 2 then gives cell 1 and state 4 cell 2. DrawTab uses the
    // state directly, 2 giving cell 2 and 4 giving cell 4. Some entries share an expected cell on
    // purpose: the screen tip and the key tip both draw 10087.
    const TCase cases[] = {
        {"application button hot", [&](HDC D, const TRect& R) { skin.DrawApplicationButton(D, R, 1, a); },
         Cell(10581, 1)},
        {"tab active", [&](HDC D, const TRect& R) { skin.DrawTab(D, R, 2, a); }, Cell(10043, 2)},
        {"tab focused", [&](HDC D, const TRect& R) { skin.DrawTab(D, R, 4, a); }, Cell(10043, 4)},
        {"tab scroll right hot", [&](HDC D, const TRect& R) { skin.DrawTabScrollButton(D, R, 1, 2, a); },
         Cell(10417, 1)},
        {"tab scroll left pressed", [&](HDC D, const TRect& R) { skin.DrawTabScrollButton(D, R, 0, 4, a); },
         Cell(10426, 2)},
        {"groups scroll left disabled",
         [&](HDC D, const TRect& R) { skin.DrawTabGroupsScrollButton(D, R, 0, 1, a); }, Cell(10444, 0)},
        {"groups area, toolbar below",
         [&](HDC D, const TRect& R) { skin.DrawTabGroupsArea(D, R, true, false); }, Cell(10048, 0)},
        {"groups area in a popup", [&](HDC D, const TRect& R) { skin.DrawTabGroupsArea(D, R, false, true); },
         Cell(10048, 0)},
        {"context groups area",
         [&](HDC D, const TRect& R) { skin.DrawContextTabGroupsArea(D, R, 0xFF, true, false); },
         Cell(10148, 0)},
        {"context separator 1", [&](HDC D, const TRect& R) { skin.DrawContextTabSeparator(D, R, 1); },
         Cell(10150, 1)},
        {"progress band", [&](HDC D, const TRect& R) { skin.DrawProgressSolidBand(D, R); }, Cell(10081, 0)},
        {"progress chunk", [&](HDC D, const TRect& R) { skin.DrawProgressDiscreteBand(D, R); },
         Cell(10082, 0)},
        {"progress substrate", [&](HDC D, const TRect& R) { skin.DrawProgressSubstrate(D, R); },
         Cell(10083, 0)},
        {"status panel separator", [&](HDC D, const TRect& R) { skin.DrawStatusBarPanelSeparator(D, R, a); },
         Cell(10090, 0)},
        {"status separator, plain",
         [&](HDC D, const TRect& R) { skin.DrawStatusBarPanelSeparatorEx(D, R, false, a); }, Cell(10093, 0)},
        {"status grip separator", [&](HDC D, const TRect& R) { skin.DrawStatusBarGripSeparator(D, R, a); },
         Cell(10095, 0)},
        {"status toolbar separator",
         [&](HDC D, const TRect& R) { skin.DrawStatusBarToolbarSeparator(D, R, a); }, Cell(10094, 0)},
        {"status right separator", [&](HDC D, const TRect& R) { skin.DrawStatusBarSeparatorRight(D, R, a); },
         Cell(10096, 0)},
        {"status border, kind 1 inactive, right",
         [&](HDC D, const TRect& R) { skin.DrawFormStatusBarBorder(D, R, 1, 1, false, true, a); },
         Cell(10108, 3)},
        {"status border, plain, left",
         [&](HDC D, const TRect& R) { skin.DrawFormStatusBarBorder(D, R, 0, 0, true, false, a); },
         Cell(10104, 0)},
        {"ribbon top band", [&](HDC D, const TRect& R) { skin.DrawRibbonBackgroundTopPart(D, R); },
         Cell(10054, 0)},
        {"toolbar popup", [&](HDC D, const TRect& R) { skin.DrawQuickAccessToolbarPopup(D, R); },
         Cell(10058, 0)},
        {"toolbar group button", [&](HDC D, const TRect& R) { skin.DrawQuickAccessToolbarGroupButton(D, R); },
         Cell(10052, 0)},
        {"gallery filter band", [&](HDC D, const TRect& R) { skin.DrawGalleryFilterBand(D, R); },
         Cell(10125, 0)},
        {"gallery group header", [&](HDC D, const TRect& R) { skin.DrawGalleryGroupHeaderBackground(D, R); },
         Cell(10126, 0)},
        {"gallery top band", [&](HDC D, const TRect& R) { skin.DrawDropDownGalleryTopSizingBand(D, R); },
         Cell(10120, 0)},
        {"gallery bottom band",
         [&](HDC D, const TRect& R) { skin.DrawDropDownGalleryBottomSizingBand(D, R); }, Cell(10121, 0)},
        {"button group border left", [&](HDC D, const TRect& R) { skin.DrawButtonGroupBorderLeft(D, R); },
         Cell(10084, 0)},
        {"scroll bar background",
         [&](HDC D, const TRect& R) { skin.DrawScrollBarBackground(D, R, false, a); }, Cell(10605, 0)},
        {"vertical page area pressed",
         [&](HDC D, const TRect& R) { skin.PaintScrollBarElement(D, R, false, 4, 4, a); }, Cell(10605, 2)},
        {"horizontal thumb disabled",
         [&](HDC D, const TRect& R) { skin.PaintScrollBarElement(D, R, true, 1, 3, a); }, Cell(10613, 0)},
        {"context background", [&](HDC D, const TRect& R) { skin.DrawContextBackground(D, R, 0xFF); },
         Cell(10152, 0)},
        {"context tab hot", [&](HDC D, const TRect& R) { skin.DrawContextTab(D, R, 0xFF, 1, a); },
         Cell(10143, 1)},
        {"screen tip", [&](HDC D, const TRect& R) { skin.DrawScreenTip(D, R); }, Cell(10087, 0)},
        {"key tip", [&](HDC D, const TRect& R) { skin.DrawKeyTip(D, R); }, Cell(10087, 0)},
    };
    // Each entry is already in the form Drawn takes, so it goes in unchanged and is read at the
    // middle of the default rectangle.
    for (const TCase& c : cases)
        EXPECT_EQ(c.Expected, Drawn(c.Draw)) << c.What;
}

// Checks the layering of a button. The face fills the whole rectangle, so a glyph drawn before it
// would be covered and the middle would show the face.
TEST_F(RibbonTexturedSkinTest, ScrollBarButtonsDrawTheirCellThenTheirGlyph) {
    auto canvas = MakeCanvas(17, 17, kBackground);
    skin.PaintScrollBarElement(DCOf(*canvas), TRect{0, 0, 17, 17}, true, 2, 1, rcsaYellow);
    // Pixel (1, 1) lies near the corner, clear of the centred glyph, so it shows the face.
    EXPECT_EQ(Cell(10624, 1), CellAt(*canvas, 1, 1)) << "the hot cell around the glyph";
    // In a 17-pixel square the middle pixel is 17 / 2 = 8 in both directions.
    EXPECT_EQ(Cell(10628, 0), CellAt(*canvas, 8, 8)) << "the glyph centred";
}

// Draws one button in five states and checks the face and the glyph apart, because the two follow
// the state differently: some states have a glyph but no face.
TEST_F(RibbonTexturedSkinTest, CaptionButtonsOfTheFormAndTheirGlyphs) {
    // Form buttons: the normal, hot and pressed faces, then the two of an inactive window.
    struct TCase {
        int State;
        std::optional<TCellName> Background;
        int GlyphRow;
    };
    // States 0 and 3 leave the background bare, while states 3 and 4 differ in their face but
    // share glyph row 3.
    const TCase cases[] = {
        {0, None, 0}, {1, Cell(10160, 0), 1}, {2, Cell(10160, 1), 2}, {3, None, 3}, {4, Cell(10160, 2), 3}};
    for (const TCase& c : cases) {
        auto canvas = MakeCanvas(25, 25, kBackground);
        skin.DrawFormBorderIcon(DCOf(*canvas), TRect{0, 0, 25, 25}, 3, c.State, rcsaYellow);
        // Without a face the raw pixel must equal the canvas colour. This is stricter than finding
        // no coded cell, which would also pass if some uncoded colour had been painted.
        if (c.Background)
            EXPECT_EQ(c.Background, CellAt(*canvas, 1, 1)) << "state " << c.State;
        else
            EXPECT_EQ(kBackground, PixelOf(*canvas, 1, 1)) << "state " << c.State << " has no background";
        // The 9 x 9 glyph centred, one pixel lower: columns 8..16, rows 9..17.
        EXPECT_EQ(Cell(10163, 3 * 4 + c.GlyphRow), CellAt(*canvas, 8, 9)) << "state " << c.State;
        // The opposite corner of the glyph: 8 + 8 = 16 across and 9 + 8 = 17 down. The cell index
        // counts four rows to a glyph column, so column 3 in state 1 is 3 * 4 + 1 = 13.
        EXPECT_EQ(Cell(10163, 3 * 4 + c.GlyphRow), CellAt(*canvas, 16, 17)) << "state " << c.State;
    }
}

// Places the same glyph in a 30 x 20 rectangle with each alignment, then checks recolouring
// separately, since a recoloured glyph no longer carries its cell code.
TEST_F(RibbonTexturedSkinTest, AlignedGlyphsSitLeftRightOrCentred) {
    for (int alignment : {0, 1, 2}) {
        auto canvas = MakeCanvas(30, 20, kBackground);
        // clDefault leaves the glyph's own pixels, which keeps the code readable. The last two
        // arguments are row 1 and column 6, hence cell 6 * 4 + 1 = 25.
        skin.DrawAlignedGlyph(DCOf(*canvas), TRect{0, 0, 30, 20}, alignment, clDefault, 1, 6);
        // For a 9-pixel glyph in 30 pixels: alignment 0 starts at 0, alignment 1 at 30 - 9 = 21,
        // and alignment 2 at (30 - 9) / 2 = 10, the half pixel dropped.
        const int left = alignment == 0 ? 0 : alignment == 1 ? 21 : 10;
        EXPECT_EQ(Cell(10163, 6 * 4 + 1), CellAt(*canvas, left, 6)) << alignment;
        // Rows follow the same sum plus the one-pixel drop: (20 - 9) / 2 = 5, so the glyph covers
        // rows 6 to 14 and row 5 stays bare.
        EXPECT_EQ(Cell(10163, 6 * 4 + 1), CellAt(*canvas, left + 8, 14)) << alignment;
        EXPECT_EQ(kBackground, PixelOf(*canvas, left, 5)) << alignment << ": one pixel below the centre";
    }
    // Recoloured: every pixel takes the colour, its alpha kept.
    auto canvas = MakeCanvas(30, 20, 0xFF000000);
    // Centred, the glyph covers columns 10 to 18 and rows 6 to 14, so (14, 10) is its middle
    // pixel. A TColor keeps red in its low byte, so 0x0000FF is pure red, easily told from the
    // black canvas.
    skin.DrawAlignedGlyph(DCOf(*canvas), TRect{0, 0, 30, 20}, 2, 0x0000FF, 0, 0);
    EXPECT_EQ(0x0000FFu, ColorAt(*canvas, 14, 10));
}

// The MDI buttons reuse the form's glyph cells, so what needs checking is the mapping from button
// and state to column and row.
TEST_F(RibbonTexturedSkinTest, MdiGlyphsAreFormGlyphsAtNineByNine) {
    struct TCase {
        int Button, State, Column, Row;
    };
    // The row is the state less one. Buttons 0, 1 and 2 go to columns 0, 2 and 3, and button 7
    // shares column 3 with button 2. Button 7 in state 4 is therefore cell 3 * 4 + 3 = 15.
    for (const TCase& c : {TCase{0, 1, 0, 0}, TCase{1, 2, 2, 1}, TCase{2, 3, 3, 2}, TCase{7, 4, 3, 3}}) {
        auto canvas = MakeCanvas(21, 21, kBackground);
        skin.DrawMDIButtonGlyph(DCOf(*canvas), TRect{0, 0, 21, 21}, c.Button, c.State);
        // At (6, 7): (21 - 9) / 2 across, one pixel lower down.
        EXPECT_EQ(Cell(10163, c.Column * 4 + c.Row), CellAt(*canvas, 6, 7)) << c.Button;
        // The pixel just above the glyph's first row must stay bare, which would fail if the glyph
        // were centred without the one-pixel drop.
        EXPECT_EQ(kBackground, PixelOf(*canvas, 6, 6)) << c.Button;
    }
}

// Goes through normal, maximized and minimized windows, each active and inactive. The window state
// picks the part and the activity picks the cell, 0 for active and 1 for inactive.
TEST_F(RibbonTexturedSkinTest, FormCaptionByWindowState) {
    TovRibbonSkinPaintData data;
    for (bool active : {true, false}) {
        data.FormData.IsActive = active;
        const int cell = active ? 0 : 1;
        data.FormData.WindowState = ovRibbonFormNormal;
        auto normal = MakeCanvas(40, 30, kBackground);
        skin.DrawFormCaption(DCOf(*normal), TRect{0, 0, 40, 30}, data);
        // Row 29 is the last of the 30 rows. In a normal window the caption part reaches it, in
        // contrast to the minimized case below.
        EXPECT_EQ(Cell(10000, cell), CellAt(*normal, 20, 29));
        data.FormData.WindowState = ovRibbonFormMaximized;
        auto maximized = MakeCanvas(40, 30, kBackground);
        skin.DrawFormCaption(DCOf(*maximized), TRect{0, 0, 40, 30}, data);
        // A maximized window has a caption part of its own, 10002 instead of 10000.
        EXPECT_EQ(Cell(10002, cell), CellAt(*maximized, 20, 15));
        data.FormData.WindowState = ovRibbonFormMinimized;
        auto minimized = MakeCanvas(40, 30, kBackground);
        skin.DrawFormCaption(DCOf(*minimized), TRect{0, 0, 40, 30}, data);
        EXPECT_EQ(Cell(10000, cell), CellAt(*minimized, 20, 28));
        // Rows 28 and 29 together fix the border's height at one pixel: the caption part still
        // shows in the row above.
        EXPECT_EQ(Cell(10012, cell), CellAt(*minimized, 20, 29))
            << "a minimized caption ends in the thin border";
    }
}

// Draws the frame of an inactive 60 x 80 window, so cell 1 is expected throughout, and samples
// every side plus the corner where side and bottom meet.
TEST_F(RibbonTexturedSkinTest, FormBordersAroundCaptionSidesAndBottom) {
    TovRibbonSkinPaintData data;
    data.FormData.WindowBounds = TRect{0, 0, 60, 80};
    data.FormData.BorderStyle = 2;
    data.FormData.IsActive = false;
    data.CaptionHeight = 25;
    for (bool rounded : {true, false}) {
        data.FormData.RoundedCorners = rounded ? 1 : 0;
        auto canvas = MakeCanvas(60, 80, kBackground);
        // The TRect holds the four border widths here, not a position: 4 left, 0 top, 4 right, 4
        // bottom. With a caption of 25, the caption's sides take rows 0 to 24, the window's sides
        // rows 25 to 75 and the bottom rows 76 to 79.
        skin.DrawFormBorders(DCOf(*canvas), TRect{4, 0, 4, 4}, data);
        EXPECT_EQ(Cell(10004, 1), CellAt(*canvas, 1, 10)) << "left of the caption";
        EXPECT_EQ(Cell(10006, 1), CellAt(*canvas, 58, 10)) << "right of the caption";
        EXPECT_EQ(Cell(10008, 1), CellAt(*canvas, 1, 50));
        EXPECT_EQ(Cell(10010, 1), CellAt(*canvas, 58, 50));
        // Rounded corners change the bottom part alone among the pieces sampled here: 10014 when
        // rounded, 10016 when square.
        EXPECT_EQ(Cell(rounded ? 10014 : 10016, 1), CellAt(*canvas, 30, 78)) << rounded;
        EXPECT_EQ(Cell(rounded ? 10014 : 10016, 1), CellAt(*canvas, 1, 77))
            << "the sides stop above the bottom";
        // The middle of the window must keep the canvas colour, as the frame is drawn around the
        // content and not under it.
        EXPECT_EQ(kBackground, PixelOf(*canvas, 30, 40)) << "the content stays";
    }
    // A one-pixel bottom: the thin part between the sides.
    auto thin = MakeCanvas(60, 80, kBackground);
    // data comes out of the loop with RoundedCorners at 0, so the thin bottom is tested on a
    // square window.
    skin.DrawFormBorders(DCOf(*thin), TRect{4, 0, 4, 1}, data);
    EXPECT_EQ(Cell(10012, 1), CellAt(*thin, 30, 79));
    // With a bottom of one pixel the layout changes: the sides run down to the last row, 79, and
    // the thin part fits between them. In the four-pixel case the bottom took the corners.
    EXPECT_EQ(Cell(10008, 1), CellAt(*thin, 1, 79));
}

// Checks the face, the glyph's place and the refusal of an unknown kind. The glyph's first row and
// the face just above it are both read, so a shift of one pixel either way fails.
TEST_F(RibbonTexturedSkinTest, GalleryButtonsDrawTheirGlyphOnePixelLower) {
    auto canvas = MakeCanvas(15, 20, kBackground);
    skin.DrawInRibbonGalleryScrollBarButton(DCOf(*canvas), TRect{0, 0, 15, 20}, 2, 4, rcsaYellow);
    EXPECT_EQ(Cell(10489, 2), CellAt(*canvas, 1, 1)) << "pressed takes row 2";
    // The 5 x 7 glyph: columns 5..9, rows 7..13 once moved one pixel down.
    EXPECT_EQ(Cell(10498, 2), CellAt(*canvas, 5, 7));
    // Centring gives (15 - 5) / 2 = 5 across and (20 - 7) / 2 = 6 down, and the drop makes the
    // first row 7. Row 6 must still show the face.
    EXPECT_EQ(Cell(10489, 2), CellAt(*canvas, 5, 6));
    auto none = MakeCanvas(15, 20, kBackground);
    skin.DrawInRibbonGalleryScrollBarButton(DCOf(*none), TRect{0, 0, 15, 20}, 3, 4, rcsaYellow);
    // The whole canvas is compared, so neither a face nor a glyph may appear for kind 3.
    EXPECT_TRUE(IsUniform(*none, kBackground)) << "kinds other than 0..2 draw nothing";
}

// The frame fills the rectangle and the mark lies over it. Reading both sides of the mark's edge
// shows that it is not stretched to the frame's size.
TEST_F(RibbonTexturedSkinTest, CheckMarkDrawsTheFrameThenTheMarkAtItsOwnSize) {
    auto canvas = MakeCanvas(30, 30, kBackground);
    skin.DrawMenuCheckMark(DCOf(*canvas), TRect{0, 0, 30, 30}, 1, rcsaYellow);
    EXPECT_EQ(Cell(10228, 1), CellAt(*canvas, 2, 2));
    EXPECT_EQ(Cell(10237, 1), CellAt(*canvas, 15, 15));
    EXPECT_EQ(Cell(10237, 1), CellAt(*canvas, 5, 5));
    // Together with (5, 5) this puts the mark's top left corner at column 5, row 5; a mark
    // stretched over the 30 x 30 rectangle would cover (4, 4) too.
    EXPECT_EQ(Cell(10228, 1), CellAt(*canvas, 4, 4));
}

// Pins the fixed colours by key and state, and the system colour a key falls back to in a state
// without a colour of its own.
TEST_F(RibbonTexturedSkinTest, ColourTable) {
    struct TCase {
        int Key, State;
        TColor Color;
    };
    // Key 67 has colours for states 2, 6 and 7 and gives clHighlight in state 0; key 335 has one
    // for states 1 and 8 and gives clWindowText in states 0 and 4. The system colours are compared
    // as the constants themselves, not resolved to RGB. Values are in TColor order, so 0x3694F2 is
    // red F2, green 94, blue 36.
    const TCase cases[] = {
        {44, 0, 0x4C4C4C},      {56, 3, 0xFAFAFA},    {67, 2, 0x3694F2},    {67, 6, 0x1048EF},
        {67, 7, 0x3695F2},      {67, 0, clHighlight}, {68, 6, 0x94E2FF},    {68, 7, 0x95E3FF},
        {68, 4, clHighlight},   {71, 0, 0xF5F5F5},    {451, 0, 0xF5F5F5},   {250, 0, clWhite},
        {315, 0, 0x646464},     {335, 1, 0x8D8D8D},   {335, 8, 0x8D8D8D},   {335, 0, clWindowText},
        {335, 4, clWindowText}, {362, 8, 0xA7A7A7},   {362, 0, clMenuText}, {375, 0, 0xF7F7F7},
        {391, 0, 0xEEEAE9},     {420, 0, 0xBDB6A5},   {10140, 0, clBlack},  {10133, 2, clHighlightText}};
    // The same table must hold in both modes: low colours change how parts are drawn, but not
    // these answers.
    for (bool low : {false, true}) {
        skin.SetLowColors(low);
        for (const TCase& c : cases)
            EXPECT_EQ(c.Color, skin.GetPartColor(c.Key, c.State, rcsaYellow))
                << c.Key << "/" << c.State << " low " << low;
    }
}

// With low colours on, the operations paint with system colours in place of sheet cells, so the
// checks read plain colours instead of cells.
TEST_F(RibbonTexturedSkinTest, LowColoursDrawTheFlatLook) {
    skin.SetLowColors(true);
    auto canvas = MakeCanvas(20, 20, kBackground);
    skin.DrawLargeButton(DCOf(*canvas), TRect{0, 0, 20, 20}, 4, rcsaYellow);
    // A pixel from the left edge and one from the middle tell the outline from the fill.
    // ColorToRGB resolves the system colours, since the canvas holds actual pixel values.
    EXPECT_EQ(ColorToRGB(clBtnShadow), ColorAt(*canvas, 0, 10));
    EXPECT_EQ(ColorToRGB(clHighlight), ColorAt(*canvas, 10, 10));
    auto tab = MakeCanvas(20, 20, kBackground);
    skin.DrawTab(DCOf(*tab), TRect{0, 0, 20, 20}, 0, rcsaYellow);
    EXPECT_EQ(ColorToRGB(clBtnFace), ColorAt(*tab, 10, 10));
    auto separator = MakeCanvas(20, 20, kBackground);
    // State 2 would draw cell 2 of 10345 from the sheets, so an untouched canvas shows that the
    // flat look has taken over for this operation as well.
    skin.DrawButtonGroupSeparator(DCOf(*separator), TRect{0, 0, 20, 20}, 2);
    EXPECT_TRUE(IsUniform(*separator, kBackground)) << "the base draws no group separator";
}

} // namespace ribbon_textured_skin_test
