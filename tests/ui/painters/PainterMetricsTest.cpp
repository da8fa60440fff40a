// The painter interface's metrics and geometry: arrow points, touch sizes, sign colours, details, header,
// footer and popup-panel geometry, frame widths and the default colours of every painter.
#include "PaintersTestSupport.h"

#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/core/controls/LookAndFeel.h"
#include "ui/core/graphics/Colors.h"
#include "ui/core/skins/SkinDetails.h"
#include "ui/painters/lookandfeel/UltraFlatPainter.h"

using namespace painters_test;

namespace {

// Asks painters for their layout numbers and colours and compares the answers with fixed
// expectations. Tests fetch a painter by name, the empty name giving the base painter, and mostly
// walk tables in which a row holds one case or one operation. Bitmaps serve where a call needs a
// canvas or where drawn pixels are examined. Touch mode outlives a single call and changes several
// sizes, so the test that turns it on turns it off again; the size tables expect the normal
// values.
class PainterMetricsTest : public PaintersTest {};

// Size 0 lets the arrow be derived from R. Expected runs clockwise on the screen with the tip
// always at index 1, so an up arrow lists left base, tip, right base and a down arrow right base,
// tip, left base.
struct ArrowCase {
    TRect R;
    int Direction;
    bool Proportional;
    int Size;
    TPoint Expected[3];
};

TEST_F(PainterMetricsTest, ArrowPointsFollowTheDirectionTheSizeAndTheSquaring) {
    // Coordinates are pixels, ends included: the down arrow of size 4 spans x 6 to 12 (7 wide,
    // twice 4 less 1) and y 8 to 11 (4 high). A 16 x 16 box gives size 4 as well. The last row
    // moves that box to (10, 10) to show that the points follow the origin of R: its tip at (17,
    // 16) is (7, 6) from the corner.
    const ArrowCase cases[] = {
        // 9 x 5 up, proportional: squared to 5 x 5 at (2, 0); s = 2, the arrow 3 wide and 2 high, centred.
        {{0, 0, 9, 5}, adUp, true, 0, {{3, 3}, {4, 2}, {5, 3}}},
        {{0, 0, 9, 5}, adUp, false, 0, {{2, 3}, {4, 1}, {6, 3}}},
        // An explicit size is used as it is: down, 7 wide and 4 high.
        {{0, 0, 20, 20}, adDown, false, 4, {{12, 8}, {9, 11}, {6, 8}}},
        {{0, 0, 16, 16}, adLeft, true, 0, {{9, 11}, {6, 8}, {9, 5}}},
        {{0, 0, 16, 16}, adRight, true, 0, {{6, 5}, {9, 8}, {6, 11}}},
        {{10, 10, 26, 26}, adUp, true, 0, {{14, 19}, {17, 16}, {20, 19}}},
    };
    for (const ArrowCase& c : cases) {
        TuiArrowPoints points;
        ASSERT_TRUE(TuiCustomLookAndFeelPainter::ComputeArrowPoints(c.R, points, c.Direction, c.Proportional,
                                                                    c.Size));
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(points.P[i].x, c.Expected[i].x) << "direction " << c.Direction << " point " << i;
            EXPECT_EQ(points.P[i].y, c.Expected[i].y) << "direction " << c.Direction << " point " << i;
        }
    }
}

TEST_F(PainterMetricsTest, AnUnknownDirectionYieldsNoPointsAndDrawsNothing) {
    TuiArrowPoints points;
    // A marker value that no arrow in this box would have; finding it again afterwards proves that
    // a refused call leaves the output untouched.
    points.P[0] = TPoint{-7, -7};
    EXPECT_FALSE(TuiCustomLookAndFeelPainter::ComputeArrowPoints(TRect{0, 0, 16, 16}, points, 4, true));
    EXPECT_EQ(points.P[0].x, -7);
    auto bitmap = Draw(16, 16, clWhite, [&](TuiCanvas* c) {
        Painter("UltraFlat")
            ->DrawArrowShape(c, TRect{0, 0, 16, 16}, static_cast<TuiPainterArrowDirection>(7), clRed);
    });
    // With no red pixel on the white bitmap the bounds stay empty, hence a right edge of 0.
    EXPECT_EQ(BoundsOfColor(*bitmap, clRed).right, 0);
}

TEST_F(PainterMetricsTest, TouchModeRaisesPositiveSizesToTwentySevenPixels) {
    // The 27 pixels are a floor, not a scale: 15 rises to 27 while 40 stays. Zero and negative
    // values pass through unchanged, so a size that means "nothing" does not become a visible one.
    struct {
        bool Touch;
        int Value, Expected;
    } const cases[] = {{false, 15, 15}, {true, 15, 27}, {true, 40, 40}, {true, 0, 0}, {true, -3, -3}};
    TuiLookAndFeelController controller(nullptr);
    for (const auto& c : cases) {
        controller.SetTouchMode(c.Touch);
        int value = c.Value;
        // The function gets only the value, so it must find the mode set through the controller by
        // itself; the painter calls below depend on it in the same way.
        ovAdjustToTouchableSize(value);
        EXPECT_EQ(value, c.Expected) << c.Value << (c.Touch ? " in touch mode" : "");
    }
    TuiCustomLookAndFeelPainter* flat = Painter("Flat");
    controller.SetTouchMode(true);
    EXPECT_EQ(flat->TouchExpandBoxSize(), 27);
    // The sorting mark area does not follow the 27-pixel floor: it goes from 16 to 20.
    EXPECT_EQ(flat->SortingMarkAreaSize().cx, 20);
    // The normal height for 13-pixel text is 13 + 2 + 4 = 19, which is below 27 and is therefore
    // raised.
    EXPECT_EQ(flat->HeaderHeight(13), 27);
    EXPECT_EQ(flat->FilterGlyphButtonSize().cx, 27);
    controller.SetTouchMode(false);
    EXPECT_EQ(flat->TouchExpandBoxSize(), 11);
    EXPECT_EQ(flat->SortingMarkAreaSize().cx, 16);
    EXPECT_EQ(flat->HeaderHeight(13), 13 + 2 + 4);
}

TEST_F(PainterMetricsTest, SignColoursOfTheStates) {
    for (const char* name : {"", "Flat", "Standard", "UltraFlat"}) {
        TuiCustomLookAndFeelPainter* p = Painter(name);
        // The disabled state overrides the caller's colour, even an explicit red. In the hot state
        // the second argument counts: clDefault turns into the button text colour and a real
        // colour is kept.
        EXPECT_EQ(p->ButtonSignColor(ovbsDisabled, clRed), clBtnShadow) << name;
        EXPECT_EQ(p->ButtonSignColor(ovbsHot, clDefault), clBtnText) << name;
        EXPECT_EQ(p->ButtonSignColor(ovbsHot, clRed), clRed) << name;
    }
    // UltraFlat writes pressed captions in the highlight text colour; the others keep the default.
    EXPECT_EQ(Painter("UltraFlat")->ButtonSignColor(ovbsPressed, clRed), clHighlightText);
    EXPECT_EQ(Painter("Standard")->ButtonSignColor(ovbsPressed, clRed), clRed);
}

TEST_F(PainterMetricsTest, DetailsAreMadeOnceWithTheBuiltInGroupAndDefaultIcons) {
    TuiCustomLookAndFeelPainter* standard = Painter("Standard");
    TovSkinDetails* details = standard->GetDetails();
    // Comparing pointers, not contents: repeated calls must hand out the same object, and
    // QueryPainterDetails below must return that one too.
    EXPECT_EQ(details, standard->GetDetails());
    EXPECT_EQ(details->Name(), "Standard");
    EXPECT_EQ(details->DisplayName(), "Standard");
    // The doubled ampersand is part of the stored string. VCL captions read a single one as the
    // accelerator prefix and show a pair as one character.
    EXPECT_EQ(details->GroupName(), "Built-In Look && Feel Styles");
    TovSkinDetails* queried = nullptr;
    EXPECT_TRUE(standard->QueryPainterDetails(queried));
    EXPECT_EQ(queried, details);
    EXPECT_NE(details->GetIcon(0), nullptr);
    EXPECT_NE(details->GetIcon(1), nullptr);
}

TEST_F(PainterMetricsTest, FooterHeaderAndSeparatorGeometry) {
    TuiCustomLookAndFeelPainter* base = Painter("");
    TuiCustomLookAndFeelPainter* flat = Painter("Flat");
    TuiCustomLookAndFeelPainter* ultra = Painter("UltraFlat");
    // The text keeps 2 pixels from the cell's edge plus the painter's footer border: 2 + 0 for the
    // base painter, 2 + 1 = 3 for Flat, which turns 50 x 20 into 3..47 by 3..17.
    EXPECT_EQ(base->FooterCellTextBounds(TRect{0, 0, 50, 20}), (TRect{2, 2, 48, 18}));
    EXPECT_EQ(flat->FooterCellTextBounds(TRect{0, 0, 50, 20}), (TRect{3, 3, 47, 17}));
    // Only the sides named in the set are inset. Left and right each lose 1 pixel here, while top
    // and bottom keep 0 and 20.
    EXPECT_EQ(flat->HeaderContentBounds(TRect{0, 0, 80, 20}, TuiBorders{bLeft, bRight}),
              (TRect{1, 0, 79, 20}));
    // Text width + 4, + the border for a left border, − it for a right one.
    {
        TestFontScope font;
        auto bitmap = MakeBitmap(10, 10);
        TuiCanvas canvas(bitmap->Canvas());
        UseTestFont(canvas.Font());
        const std::string text = "12345"; // 5 x 8 = 40 pixels
        // The widths below rest on 8 pixels per character, so the test stops here if the font
        // measures otherwise. With both borders the +1 and the -1 cancel out: 40 + 4 = 44.
        ASSERT_EQ(canvas.TextWidth(text), 40);
        EXPECT_EQ(flat->HeaderWidth(&canvas, TuiBorders{bLeft, bRight}, text, nullptr), 44);
        EXPECT_EQ(flat->HeaderWidth(&canvas, TuiBorders{bLeft}, text, nullptr), 45);
        EXPECT_EQ(flat->HeaderWidth(&canvas, TuiBorders{bRight}, text, nullptr), 43);
    }
    // UltraFlat cells share lines with their left and top neighbours.
    EXPECT_EQ(ultra->HeaderBorderSides(TuiNeighbors{nLeft, nRight}), (TuiBorders{bTop, bRight, bBottom}));
    // The left neighbour makes the cell start at 9 instead of 10, so that its left edge falls on
    // the neighbour's right line and no double line appears.
    EXPECT_EQ(ultra->HeaderCellBoundsByNeighbors(TRect{10, 0, 50, 20}, TuiNeighbors{nLeft}, uiBordersAll),
              (TRect{9, 0, 50, 20}));
    EXPECT_EQ(flat->HeaderBorderSides(TuiNeighbors{nLeft}), uiBordersAll);
    // The band is centred across the chosen axis: 2 of 20 pixels leave 9 on each side. When the
    // rest is odd the extra pixel goes before the band, so 3 of 10 leave 4 above and 3 below.
    EXPECT_EQ(base->SeparatorBandBounds(TRect{0, 0, 20, 10}, 2, true), (TRect{9, 0, 11, 10}));
    EXPECT_EQ(base->SeparatorBandBounds(TRect{0, 0, 20, 10}, 3, false), (TRect{0, 4, 20, 7}));
    EXPECT_EQ(base->ButtonFocusBounds(nullptr, TRect{0, 0, 20, 20}), (TRect{4, 4, 16, 16}));
    // An inset of 4 on both sides would need 8 pixels, more than the width of 6, so the rectangle
    // comes back whole instead of inverted. The null canvas shows that these answers come from the
    // rectangle alone.
    EXPECT_EQ(base->ButtonFocusBounds(nullptr, TRect{0, 0, 6, 20}), (TRect{0, 0, 6, 20}));
    EXPECT_EQ(ultra->ButtonFocusBounds(nullptr, TRect{0, 0, 20, 20}), (TRect{3, 3, 17, 17}));
}

TEST_F(PainterMetricsTest, PopupFramesAndTheSizingPanel) {
    TuiCustomLookAndFeelPainter* base = Painter("");
    auto bitmap = MakeBitmap(100, 100);
    TuiCanvas canvas(bitmap->Canvas());
    const struct {
        TuiPopupBorderStyle Style;
        TRect Client;
    } frames[] = {{pbsNone, {0, 0, 100, 100}},
                  {pbsSingle, {1, 1, 99, 99}},
                  {pbsFrame3D, {4, 4, 96, 96}},
                  {pbsFlat3D, {2, 2, 98, 98}}};
    for (const auto& f : frames) {
        TRect r{0, 0, 100, 100};
        // The call draws the frame and also shrinks r to the client area. Its inset has to equal
        // PopupFrameWidth for the same style, or callers that reserve room beforehand would lay
        // out wrongly.
        base->DrawPopupFrame(&canvas, r, f.Style, true);
        EXPECT_EQ(r, f.Client) << int(f.Style);
        EXPECT_EQ(base->PopupFrameWidth(f.Style), f.Client.left);
    }
    EXPECT_EQ(base->DefaultPopupPanelHeight(), 21);

    TRect client{0, 0, 200, 100}, panel, grip, close;
    // The client rectangle is both input and output. The frame of 1 leaves 1..199 by 1..99; height
    // 0 selects the default of 21, so the panel starts at 99 - 21 = 78 and the client ends there.
    base->ComputePopupPanelClientBounds(client, panel, grip, close, coBottomRight, TRect{1, 1, 1, 1},
                                        TuiBorders{bTop}, 0, true, true);
    EXPECT_EQ(client, (TRect{1, 1, 199, 78}));
    EXPECT_EQ(panel, (TRect{1, 78, 199, 99}));
    const TSize g = base->SizeGripExtent();
    // The grip sits 2 pixels inside the panel's corner: 199 - 2 = 197 and 99 - 2 = 97. The close
    // button measures 14 x 15, and below the 1-pixel line a 20 x 20 square remains at (1, 79).
    // Centring gives x = 1 + 3 = 4 and y = 79 + 2 = 81, with the odd pixel left over below.
    EXPECT_EQ(grip, (TRect{197 - g.cx, 97 - g.cy, 197, 97}));
    // The close button is centred in the square at the panel's left end (below its top line).
    EXPECT_EQ(close, (TRect{4, 81, 18, 96}));

    // The client was cut down by the previous call and must be reset. With the corner at the top
    // left the panel moves to the top and takes the explicit height of 30, pushing the client down
    // to start at 30.
    client = TRect{0, 0, 200, 100};
    base->ComputePopupPanelClientBounds(client, panel, grip, close, coTopLeft, TRect{}, TuiBorders{bBottom},
                                        30, false, true);
    EXPECT_EQ(panel, (TRect{0, 0, 200, 30}));
    EXPECT_EQ(client, (TRect{0, 30, 200, 100}));
    EXPECT_EQ(grip, (TRect{2, 2, 2 + g.cx, 2 + g.cy}));
    // The variable still held the previous button's rectangle, so an empty result shows that the
    // call clears it when no close button is wanted.
    EXPECT_EQ(close, (TRect{}));
}

// One painter's expected answers. The fields are filled by position, so a new one must be added at
// the same place in each row of the table.
struct WidthRow {
    const char* Painter;
    int Border, Separator, ButtonDefault, ButtonNormal, Header, FooterCell, FooterSpacing, ExpandBox,
        TextIndent, PressedShift;
    TSize SortingMark, ClearButton;
};

TEST_F(PainterMetricsTest, FrameWidthsAndSizesOfEachPainter) {
    // The base painter answers 0 for its borders, separator, expand box and sorting mark; the
    // derived painters supply real values. Their default button has a border 1 pixel thicker than
    // in the hot state, such as 3 against 2 for Standard.
    const WidthRow rows[] = {
        {"", 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, {0, 0}, {16, 14}},
        {"Flat", 1, 2, 2, 1, 1, 1, 1, 11, 1, 1, {8, 7}, {16, 14}},
        {"Standard", 2, 2, 3, 2, 1, 1, 1, 12, 1, 1, {8, 7}, {16, 14}},
        {"UltraFlat", 1, 1, 2, 1, 1, 1, 2, 11, 2, 0, {7, 8}, {16, 15}},
    };
    for (const WidthRow& row : rows) {
        TuiCustomLookAndFeelPainter* p = Painter(row.Painter);
        SCOPED_TRACE(row.Painter);
        EXPECT_EQ(p->BorderThickness(), row.Border);
        EXPECT_EQ(p->SeparatorThickness(), row.Separator);
        EXPECT_EQ(p->ButtonBorderThickness(ovbsDefault), row.ButtonDefault);
        EXPECT_EQ(p->ButtonBorderThickness(ovbsHot), row.ButtonNormal);
        EXPECT_EQ(p->HeaderBorderWidth(), row.Header);
        EXPECT_EQ(p->FooterCellBorderWidth(), row.FooterCell);
        EXPECT_EQ(p->FooterCellSpacing(), row.FooterSpacing);
        EXPECT_EQ(p->ExpandBoxSize(), row.ExpandBox);
        EXPECT_EQ(p->ButtonTextIndent(), row.TextIndent);
        EXPECT_EQ(p->PressedButtonTextShift(), row.PressedShift);
        EXPECT_EQ(p->SortingMarkExtent(), row.SortingMark);
        EXPECT_EQ(p->FilterClearButtonSize(), row.ClearButton);
        // Indexed by the numeric value of the border style and the same for all four painters, so
        // reordering that enumeration would break these expectations.
        const int containerWidths[7] = {0, 1, 2, 2, 2, 1, 1};
        for (int style = 0; style < 7; ++style)
            EXPECT_EQ(p->ContainerBorderWidth(static_cast<TuiContainerBorderStyle>(style)),
                      containerWidths[style]);
    }
    EXPECT_EQ(Painter("Standard")->HeaderControlSectionBorderWidth(ovbsPressed), 1);
    EXPECT_EQ(Painter("Standard")->HeaderControlSectionBorderWidth(ovbsNormal), 2);
    // The flag picks the long axis: true gives 17 pixels across, false 17 pixels down. The other
    // dimension is the grip's thickness, 1 for UltraFlat and 2 for Flat.
    EXPECT_EQ(Painter("UltraFlat")->SplitterGripSize(true), (TSize{17, 1}));
    EXPECT_EQ(Painter("Flat")->SplitterGripSize(false), (TSize{2, 17}));
    EXPECT_EQ(Painter("UltraFlat")->EdgeSize(3), (TSize{1, 1}));
    EXPECT_EQ(Painter("")->SmallCloseButtonExtent(), (TSize{14, 15}));
    // Compared with the system's own scroll bar metrics, since these vary with the desktop
    // settings and a fixed number would fail on some machines.
    EXPECT_EQ(Painter("")->SizeGripExtent(),
              (TSize{GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL)}));
    EXPECT_EQ(Painter("")->CheckBoxSize(), (TSize{13, 13}));
}

// Answer is a plain function pointer, which works because the lambdas capture nothing; the painter
// is passed in, so one row can question all four.
struct ColourRow {
    const char* Operation;
    TColor (*Answer)(TuiCustomLookAndFeelPainter*);
    TColor Base, Flat, Standard, UltraFlat;
};

// Expands to two initialisers, the method's name as text and a lambda calling it, and so fills the
// first two fields of a row. It adds the parentheses itself and therefore suits only methods that
// can be called without arguments.
#define COLOUR(op) #op, [](TuiCustomLookAndFeelPainter * p) { return p->op(); }

TEST_F(PainterMetricsTest, DefaultColoursOfEveryPainter) {
    // System colours such as clWindow are compared as symbolic values, not as the RGB they resolve
    // to, so the desktop theme does not matter. Literal values are in TColor order, blue, green,
    // red: 0xD5FFFF is full red and green with slightly less blue, a pale yellow.
    const ColourRow rows[] = {
        {COLOUR(DefaultContentBackColor), clWindow, clWindow, clWindow, clWindow},
        {COLOUR(DefaultContentForeColor), clWindowText, clWindowText, clWindowText, clWindowText},
        {COLOUR(DefaultSizeGripAreaColor), clBtnFace, clBtnFace, clBtnFace, clBtnFace},
        {COLOUR(DefaultShadowColor4), clBtnShadow, clBtnShadow, clBtnShadow, clBtnShadow},
        {COLOUR(DefaultFaceColor6), clBtnFace, clBtnFace, clBtnFace, clBtnFace},
        {COLOUR(DefaultFaceColor7), clBtnFace, clBtnFace, clBtnFace, clBtnFace},
        {COLOUR(DefaultButtonTextColor4), clBtnText, clBtnText, clBtnText, clBtnText},
        {COLOUR(DefaultHighlightTextColor2), clHighlightText, clHighlightText, clHighlightText,
         clHighlightText},
        {COLOUR(DefaultSplitterBorderColor), TColor(0x9D9DA1), TColor(0x9D9DA1), TColor(0x9D9DA1),
         clBtnShadow},
        {COLOUR(DefaultPaleYellowColor), TColor(0xD5FFFF), TColor(0xD5FFFF), clWindow, TColor(0xD5FFFF)},
        {COLOUR(DefaultEditorOrContentColor), clWindow, clWindow, clWindow, clWindow},
        {COLOUR(DefaultUnsetColor1), clDefault, clDefault, clDefault, clDefault},
        {COLOUR(DefaultSkyBlueColor), TColor(0xF0CAA6), TColor(0xF0CAA6), TColor(0xF0CAA6), TColor(0xF0CAA6)},
        {COLOUR(DefaultLightGrayColor), TColor(0xCFCFCF), TColor(0xCFCFCF), TColor(0xCFCFCF),
         TColor(0xCFCFCF)},
        {COLOUR(DefaultBlackColor2), clBlack, clBlack, clBlack, clBlack},
        {COLOUR(DefaultShadowColor12), clBtnShadow, clBtnShadow, clBtnShadow, clBtnShadow},
        {COLOUR(PopupTextColor), clBtnText, clBtnText, clBtnText, clBtnText},
        {COLOUR(ScreenTipGetBorderColor), clDefault, clDefault, clDefault, clDefault},
        {COLOUR(ScreenTipGetTitleTextColor), clDefault, clDefault, clDefault, clDefault},
        {COLOUR(FooterSeparatorColor), clBtnShadow, clBtnShadow, clBtnShadow, clBtnShadow},
        {COLOUR(ContainerBorderColor), clBtnText, clBtnText, clBtnText, clBtnText},
        {COLOUR(SplitterInnerColor), clWhite, clWhite, clWhite, clWhite},
        {COLOUR(CaptionTextColor), clWindowText, clWindowText, clWindowText, clWindowText},
        {COLOUR(ItemLightColor), TColor(0xE2E4E6), TColor(0xE2E4E6), TColor(0xE2E4E6), TColor(0xE2E4E6)},
    };
    for (const ColourRow& row : rows) {
        EXPECT_EQ(row.Answer(Painter("")), row.Base) << row.Operation;
        EXPECT_EQ(row.Answer(Painter("Flat")), row.Flat) << row.Operation;
        EXPECT_EQ(row.Answer(Painter("Standard")), row.Standard) << row.Operation;
        EXPECT_EQ(row.Answer(Painter("UltraFlat")), row.UltraFlat) << row.Operation;
    }
    TuiCustomLookAndFeelPainter* base = Painter("");
    EXPECT_EQ(base->DefaultEditorBackgroundColor(false), clDefault);
    EXPECT_EQ(base->DefaultEditorTextColor(false), clDefault);
    EXPECT_EQ(base->DefaultTabTextColor(ovbsPressed), clHighlightText);
    EXPECT_EQ(base->DefaultTabTextColor(ovbsDisabled), clInactiveCaptionText);
    EXPECT_EQ(base->DefaultTabTextColor(ovbsHot), clWindowText);
    // Index 0 gives the symbolic window colour and index 2 a literal white. The two may look alike
    // on the screen but are different TColor values.
    EXPECT_EQ(base->DefaultColorByIndex(0), clWindow);
    EXPECT_EQ(base->DefaultColorByIndex(2), TColor(0xFFFFFF));
    EXPECT_EQ(base->DefaultHighlightOrShadowColor(true), clHighlight);
    EXPECT_EQ(base->DefaultHighlightOrButtonTextColor(false), clBtnText);
    // Vista and later (the platform's answer) make the accent a fixed blue.
    EXPECT_EQ(base->DefaultAccentOrButtonTextColor(true), TColor(0xCC6600));
    EXPECT_EQ(base->DefaultAccentOrButtonTextColor(false), clBtnText);
    // The pairing is easy to get wrong: the hot state takes the function named for the selected
    // colour, and the pressed state the one named for the hot colour. Flat, checked below, keeps
    // the plain button face when hot.
    EXPECT_EQ(Painter("UltraFlat")->ButtonFaceColor(ovbsHot), uiGetUltraFlatSelectedColor());
    EXPECT_EQ(Painter("UltraFlat")->ButtonFaceColor(ovbsPressed), uiGetUltraFlatHotColor());
    EXPECT_EQ(Painter("Flat")->ButtonFaceColor(ovbsHot), clBtnFace);
}

} // namespace

namespace {

// Covers operations for which only the base painter and UltraFlat are compared, which is why the
// row types below have two expected columns.
class PainterFamilyMetricsTest : public PaintersTest {};

struct RectRow {
    const char* Operation;
    TRect (*Answer)(TuiCustomLookAndFeelPainter*);
    TRect Base, UltraFlat;
};
struct SizeRow {
    const char* Operation;
    TSize (*Answer)(TuiCustomLookAndFeelPainter*);
    TSize Base, UltraFlat;
};
struct IntRow {
    const char* Operation;
    int (*Answer)(TuiCustomLookAndFeelPainter*);
    int Base, UltraFlat;
};

// Unlike COLOUR this takes the whole call with its arguments. Commas inside the call's parentheses
// do not split the macro argument, and the text includes the argument values, so two rows for the
// same method can be told apart in a failure message.
#define ANSWER(op) #op, [](TuiCustomLookAndFeelPainter * p) { return p->op; }

TEST_F(PainterFamilyMetricsTest, GeometryOfTheOtherFamilies) {
    // Empty braces stand for a rectangle of zeros. The two breadcrumb button rows differ in the
    // second flag: UltraFlat already has 2 instead of 3 on the left, and setting the flag brings
    // the right margin down to 2 as well.
    const RectRow rects[] = {
        {ANSWER(CommandLinkMargins()), {7, 10, 7, 10}, {7, 10, 7, 10}},
        {ANSWER(EventProgressMargins()), {2, 2, 2, 2}, {2, 2, 2, 2}},
        {ANSWER(GlyphButtonGlyphMargins()), {3, 4, 3, 4}, {3, 4, 3, 4}},
        {ANSWER(ContentMargins()), {2, 2, 4, 4}, {2, 2, 4, 4}},
        {ANSWER(BreadcrumbEditBorderWidths()), {1, 1, 1, 1}, {1, 1, 1, 1}},
        {ANSWER(BreadcrumbEditButtonContentMargins(true, false)), {3, 3, 3, 3}, {2, 3, 3, 3}},
        {ANSWER(BreadcrumbEditButtonContentMargins(true, true)), {3, 3, 3, 3}, {2, 3, 2, 3}},
        {ANSWER(BreadcrumbEditNodeTextOffsets()), {4, 4, 4, 4}, {4, 4, 4, 4}},
        {ANSWER(BreadcrumbEditProgressChunkOffsets()), {1, 1, 1, 1}, {1, 1, 1, 1}},
        {ANSWER(DropDownListItemImageMargins()), {5, 3, 5, 3}, {5, 3, 5, 3}},
        {ANSWER(DropDownListItemTextMargins()), {5, 2, 5, 2}, {5, 2, 5, 2}},
        {ANSWER(SmallButtonGlyphMargins()), {3, 3, 3, 3}, {3, 3, 3, 3}},
        {ANSWER(SmallButtonMargins()), {4, 4, 4, 4}, {4, 4, 4, 4}},
        {ANSWER(ItemMargins()), {7, 2, 7, 2}, {7, 2, 7, 2}},
        {ANSWER(ItemContentMargins1()), {}, {}},
        {ANSWER(AreaMargins()), {}, {}},
    };
    const SizeRow sizes[] = {
        {ANSWER(CommandLinkGlyphSize()), {20, 20}, {20, 20}},
        {ANSWER(ClockFaceSize()), {130, 130}, {130, 130}},
        {ANSWER(ZoomInButtonSize()), {15, 15}, {15, 15}},
        {ANSWER(GlyphButtonGlyphSize()), {11, 11}, {11, 11}},
        {ANSWER(GlyphButtonSpacing()), {1, 1}, {1, 1}},
        {ANSWER(GlyphButtonSize()), {17, 19}, {17, 19}},
        {ANSWER(FilterCheckButtonSize()), {13, 13}, {13, 13}},
        {ANSWER(FilterSmallGlyphSize()), {10, 10}, {10, 10}},
        {ANSWER(EditButtonExtent()), {0, 0}, {0, 0}},
        {ANSWER(TrackBarThumbSize()), {0, 0}, {0, 0}},
        {ANSWER(BarredSortingMarkSize()), {0, 0}, {7, 9}},
        {ANSWER(SplitterGripSize(true)), {17, 2}, {17, 1}},
        {ANSWER(EdgeSize(1)), {2, 2}, {1, 1}},
        {ANSWER(BreadcrumbEditProgressChunkSize()), {0, 0}, {0, 0}},
    };
    const IntRow ints[] = {
        {ANSWER(GroupExpandButtonExtent()), 15, 15},
        {ANSWER(SmallExpandBoxSize()), 9, 9},
        {ANSWER(CheckBoxBorderWidth()), 2, 2},
        {ANSWER(SunkenFrameWidth()), 2, 2},
        {ANSWER(GlyphButtonBorderSize()), 0, 1},
        {ANSWER(BreadcrumbEditSeparatorWidth()), 2, 1},
        {ANSWER(BreadcrumbEditNodeDelimiterSize()), 16, 16},
        {ANSWER(DropDownListBorderWidth()), 3, 3},
        {ANSWER(DropDownListSeparatorHeight()), 8, 8},
        {ANSWER(SmallButtonCornerRadius()), 0, 0},
        {ANSWER(ScrollBarMinimalThumbSize(true)), 8, 8},
        {ANSWER(AreaFlag1()), 0, 1},
        {ANSWER(AreaMetric2()), 1, 1},
        {ANSWER(FooterSeparatorSize()), 1, 1},
        {ANSWER(TabBorderWidth(false)), 0, 1},
        {ANSWER(PopupFrameInnerWidth(pbsFrame3D)), 2, 2},
    };
    TuiCustomLookAndFeelPainter* base = Painter("");
    TuiCustomLookAndFeelPainter* ultra = Painter("UltraFlat");
    for (const RectRow& row : rects) {
        EXPECT_EQ(row.Answer(base), row.Base) << row.Operation;
        EXPECT_EQ(row.Answer(ultra), row.UltraFlat) << row.Operation;
    }
    for (const SizeRow& row : sizes) {
        EXPECT_EQ(row.Answer(base), row.Base) << row.Operation;
        EXPECT_EQ(row.Answer(ultra), row.UltraFlat) << row.Operation;
    }
    for (const IntRow& row : ints) {
        EXPECT_EQ(row.Answer(base), row.Base) << row.Operation;
        EXPECT_EQ(row.Answer(ultra), row.UltraFlat) << row.Operation;
    }
    // The size is an in-out argument: kind 5 leaves the caller's 3 x 4 alone while kind 2
    // overwrites it with 10 x 10. Callers therefore have to initialise it first.
    TSize glyph{3, 4};
    base->SmallButtonGlyphSize(5, glyph);
    EXPECT_EQ(glyph, (TSize{3, 4}));
    base->SmallButtonGlyphSize(2, glyph);
    EXPECT_EQ(glyph, (TSize{10, 10}));
    TRect track{10, 10, 20, 20};
    // Changes the rectangle in place, moving right and bottom out by 1 pixel while left and top
    // stay: 20 becomes 21.
    base->TrackBarTrackContentBounds(track, true, 0);
    EXPECT_EQ(track, (TRect{10, 10, 21, 21}));
    // In TColor order the lowest byte is red, so 0x80 is a dark red and 0xFF the full red.
    EXPECT_EQ(base->MarkerColorByIndex(2), TColor(0x80));
    EXPECT_EQ(base->MarkerColorByIndex(3), TColor(0xFF));
    EXPECT_EQ(base->BreadcrumbEditArrowColor(ovbsDisabled), clBtnShadow);
    EXPECT_EQ(base->DropDownListItemTextColor(true), clHighlightText);
    EXPECT_EQ(ultra->DropDownListItemTextColor(true), clMenuText);
    EXPECT_EQ(base->GroupBoxTextColorByState(false), clBtnShadow);
    // The right edge is exclusive, as usual for a TRect: in a box 15 wide x = 14 is the last hit
    // and x = 15 misses.
    EXPECT_TRUE(base->GroupExpandButtonHitTest(TRect{0, 0, 15, 15}, TPoint{14, 14}));
    EXPECT_FALSE(base->GroupExpandButtonHitTest(TRect{0, 0, 15, 15}, TPoint{15, 3}));
    TColor outer, inner;
    ultra->EdgeColors(outer, inner);
    // UltraFlat reports no inner edge colour, which agrees with its edge size of 1 x 1 in the
    // table above. The outer colour is fetched but not checked.
    EXPECT_EQ(inner, clNone);
    // The method is called through the concrete class. A static_cast does no check at run time, so
    // this holds only as long as the name "UltraFlat" yields that class.
    EXPECT_EQ(static_cast<TuiUltraFlatLookAndFeelPainter*>(ultra)->FilterButtonFrameColor(ovbsNormal),
              clBtnShadow);
    EXPECT_EQ(static_cast<TuiUltraFlatLookAndFeelPainter*>(ultra)->FilterButtonFrameColor(ovbsHot),
              clHighlight);
}

TEST_F(PainterFamilyMetricsTest, NavigationButtonRects) {
    TuiCustomLookAndFeelPainter* base = Painter("");
    // Arrow only: the height is three arrows plus the borders, centred on the old extent; the arrow centred.
    TRect bounds{0, 0, 24, 100}, text, arrow;
    // The bounds are read as the available area and written back as the button's. Empty text sizes
    // give an empty text rectangle.
    base->CalculateSchedulerNavigationButtonRects(true, true, TSize{}, TSize{}, bounds, text, arrow);
    // The height of 33 is centred in 100, (100 - 33) / 2 = 33 rounded down, giving 33..66. The 7 x
    // 7 arrow then starts at (24 - 7) / 2 = 8 across and 33 + (33 - 7) / 2 = 46 down.
    EXPECT_EQ(bounds, (TRect{0, 33, 24, 66}));
    EXPECT_EQ(text, (TRect{}));
    EXPECT_EQ(arrow, (TRect{8, 46, 15, 53}));
    // With text (the previous button, 2-pixel border on the right): the arrow in a 21-pixel band at the top
    // of the content, the text below it.
    bounds = TRect{0, 0, 24, 100};
    base->CalculateSchedulerNavigationButtonRects(false, false, TSize{30, 12}, TSize{20, 12}, bounds, text,
                                                  arrow);
    EXPECT_EQ(arrow, (TRect{7, 13, 14, 20}));
    // The text runs along the height, so its length of 30 is measured against the 48 pixels from
    // 32 to 80. It fits, and the bounds come back unchanged, ready for the next call without a
    // reset.
    EXPECT_EQ(text, (TRect{0, 32, 22, 80}));
    EXPECT_EQ(bounds, (TRect{0, 0, 24, 100}));
    // Text longer than the room: everything grows by the difference at both ends, the arrow moves up.
    base->CalculateSchedulerNavigationButtonRects(false, false, TSize{58, 12}, TSize{20, 12}, bounds, text,
                                                  arrow);
    // The length of 58 exceeds the room of 48 by 10, which is added at each end: text 32..80
    // becomes 22..90 and the arrow's top goes from 13 to 3.
    EXPECT_EQ(arrow, (TRect{7, 3, 14, 10}));
    EXPECT_EQ(text, (TRect{0, 22, 22, 90}));
    // The result is not clipped to the original area, so the top may become negative; a caller has
    // to expect bounds larger than those it passed in.
    EXPECT_EQ(bounds, (TRect{0, -10, 24, 110}));
}

} // namespace
