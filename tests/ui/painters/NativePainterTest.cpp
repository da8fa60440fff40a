// The native-theme painter: with visual styles off (the platform's answer) it draws every gallery cell as
// the Standard painter does, except where its own rules say otherwise; with a recording test theme, the
// parts, states and properties each themed operation asks for.
#include "PaintersTestSupport.h"
#include "RecordingTheme.h"
#include "gallery/PainterGallery.h"

#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Geometry.h"
#include "ui/painters/lookandfeel/NativePainter.h"
#include "ui/painters/office11/Office11Colors.h"

using namespace painters_test;

namespace {

// Tests here run with visual styles off. NativeThemedTest below derives from this class and binds
// a recording theme first.
class NativePainterTest : public PaintersTest {
protected:
    // Looks the painter up by name at each call and casts without a check, so the painter that
    // answers to "Native" must be a TuiWinXPLookAndFeelPainter.
    TuiWinXPLookAndFeelPainter* Native() {
        return static_cast<TuiWinXPLookAndFeelPainter*>(Painter("Native"));
    }
};

// Cells of the gallery in which the native painter, without a theme, follows a rule of its own.
struct OwnRule {
    // Compared with the start of a cell's label. A trailing space, as in "edge ", makes the prefix
    // end at a whole word.
    const char* LabelPrefix;
    // Shown in the failure message when the rule matched no differing cell.
    const char* Why;
};
// No prefix in the table begins another one. Were a short prefix placed before a longer one that
// starts with it, RuleOf would stop at the short one and the longer rule would never be marked as
// seen.
const OwnRule OwnRules[] = {
    {"default", "ButtonBorderThickness answers the Standard value of the normal state"},
    {"pressed", "PressedButtonTextShift 0"},
    {"wrap default", "ButtonBorderThickness of the normal state"},
    {"wrap pressed", "PressedButtonTextShift 0"},
    {"plain ", "DrawPlainButton borrows the Flat painter's button"},
    {"glyph u pressed", "PressedButtonTextShift 0"},
    {"glyph d pressed", "PressedButtonTextShift 0"},
    {"glyph l pressed", "PressedButtonTextShift 0"},
    {"glyph r pressed", "PressedButtonTextShift 0"},
    {"small box ", "DrawSmallExpandBox passes the fill colour as the frame colour"},
    {"separator ", "SeparatorThickness 6"},
    {"edge ", "EdgeSize 6 x 6"},
    {"section ", "header sections: a clBtnFace fill, then the header"},
    {"sort ", "sorting marks in clBtnShadow, SortingMarkExtent 7 x 8"},
    {"barred ", "sorting marks in clBtnShadow"},
    {"inverted", "InvertHeaderArea does nothing"},
    {"navigator header", "the header over the whole rectangle"},
    {"frame ", "popup frames: one clBtnText line, PopupFrameWidth 1"},
    {"navigator default", "ButtonBorderThickness of the normal state"},
    {"event progress", "EventProgressMargins 3"},
    {"glyph button default", "ButtonBorderThickness of the normal state"},
    {"splitter ", "DrawSplitterBar draws nothing"},
    {"delimiter", "the breadcrumb delimiter is a right arrow in a deflated rectangle"},
    {"scroll arrow", "the breadcrumb scroll arrow is a double chevron"},
    {"progress", "BreadcrumbEditProgressChunkOffsets (0, 0, 0, 0)"},
};

// Returns a pointer into the static table, so it stays valid and its prefix can be stored; null
// means that the cell has to match the Standard look.
const OwnRule* RuleOf(const std::string& ALabel) {
    // rfind with position 0 looks at the start of the label alone, so "event progress" is not
    // taken by the "progress" rule.
    for (const OwnRule& rule : OwnRules)
        if (ALabel.rfind(rule.LabelPrefix, 0) == 0) return &rule;
    return nullptr;
}

TEST_F(NativePainterTest, WithStylesOffEveryCellIsStandardButWhereItsOwnRulesSayOtherwise) {
    // With a theme available the native painter would draw themed parts and the comparison would
    // mean nothing, so the test stops here.
    ASSERT_FALSE(AreVisualStylesAvailable());
    painter_gallery::TPainterGallery gallery;
    TFont font;
    std::set<std::string> rulesSeen;
    int same = 0;
    for (const auto& cell : gallery.Cells()) {
        // Four extra pixels give a margin of 2 on each side of the cell, so a painter that draws
        // beyond its rectangle shows up in the comparison too.
        const int w = cell.Bounds.right - cell.Bounds.left + 4, h = cell.Bounds.bottom - cell.Bounds.top + 4;
        auto paint = [&](TuiCustomLookAndFeelPainter* APainter) {
            // Fuchsia marks what a painter leaves untouched: a pixel drawn by one painter and
            // skipped by the other then differs.
            return Draw(w, h, clFuchsia, [&](TuiCanvas* c) {
                // Both painters get the same font, so a difference in a text cell comes from the
                // painter and not from the text settings.
                c->SetFont(&font);
                cell.Draw(c, APainter, TRect{2, 2, w - 2, h - 2});
            });
        };
        // Each painter draws into a bitmap of its own, so nothing of the first picture can show
        // through in the second.
        auto native = paint(Native()), standard = paint(Painter("Standard"));
        // Both loop conditions test this flag, so the scan ends at the first differing pixel.
        bool equal = true;
        for (int y = 0; y < h && equal; ++y)
            for (int x = 0; x < w && equal; ++x)
                equal = PixelAt(*native, x, y) == PixelAt(*standard, x, y);
        const OwnRule* rule = RuleOf(cell.Label);
        // A cell that has a rule but still equals the Standard picture counts as the same and does
        // not mark its rule as seen. The check after the loop therefore needs a real difference
        // for every rule.
        if (equal)
            ++same;
        else {
            // EXPECT rather than ASSERT lets the loop go on, so one run names all the cells that
            // differ without a rule.
            EXPECT_NE(rule, nullptr) << "cell \"" << cell.Label << "\" differs from the Standard look";
            if (rule != nullptr) rulesSeen.insert(rule->LabelPrefix);
        }
    }
    // A change that altered many cells under a listed prefix would pass the check in the loop.
    // This floor on the number of identical cells catches it, and also a gallery that has lost
    // many of its cells.
    EXPECT_GT(same, 300);
    // Every listed rule shows somewhere, so the list stays honest.
    for (const OwnRule& rule : OwnRules)
        EXPECT_EQ(rulesSeen.count(rule.LabelPrefix), 1u) << rule.LabelPrefix << ": " << rule.Why;
}

// Pins plain return values that layout code can depend on. They are read without a theme; the
// themed values of some of them are checked in ButtonsColoursAndMetricsComeFromTheTheme.
TEST_F(NativePainterTest, TheConstantsOfTheLook) {
    TuiWinXPLookAndFeelPainter* p = Native();
    EXPECT_EQ(p->PainterStyleName(), "Native");
    EXPECT_EQ(p->LookAndFeelStyle(), lfsNative);
    EXPECT_FALSE(p->RedrawsOnResize());
    EXPECT_EQ(p->SeparatorThickness(), 6);
    EXPECT_EQ(p->ButtonTextIndent(), 2);
    EXPECT_EQ(p->PressedButtonTextShift(), 0);
    EXPECT_TRUE(p->ButtonHotTracks());
    EXPECT_FALSE(p->IsExpandButtonDrawnFirst());
    EXPECT_FALSE(p->IsFooterCellDrawnFirst());
    EXPECT_TRUE(p->HeaderFlag2());
    EXPECT_EQ(p->SortingMarkExtent().cx, 7);
    EXPECT_EQ(p->SortingMarkExtent().cy, 8);
    EXPECT_EQ(p->EventProgressMargins().left, 3);
    EXPECT_EQ(p->EventProgressMargins().bottom, 3);
    EXPECT_EQ(p->PopupFrameWidth(pbsSingle), 1);
    EXPECT_EQ(p->PopupFrameInnerWidth(pbsSingle), 2);
    EXPECT_EQ(p->GlyphButtonSize().cx, 18);
    EXPECT_EQ(p->GlyphButtonSize().cy, 19);
    EXPECT_EQ(p->GlyphButtonSpacing().cx, 0);
    EXPECT_EQ(p->SmallButtonCornerRadius(), 5);
    EXPECT_EQ(p->EdgeSize(1).cx, 6);
    // The bytes of a TColor run blue, green, red from high to low: D5 is the blue, and green and
    // red are both FF, which gives the pale yellow.
    EXPECT_EQ(p->DefaultPaleYellowColor(), static_cast<TColor>(0xD5FFFF));
    // Without a theme the metrics are the Standard look's.
    EXPECT_EQ(p->BorderThickness(), 2);
    EXPECT_EQ(p->ExpandBoxSize(), 12);
    // Compared with the live Standard painter instead of a number, so the test holds whatever size
    // the Standard images have.
    EXPECT_EQ(p->RadioButtonExtent().cx, Painter("Standard")->RadioButtonExtent().cx);
}

// Runs the native painter against RecordingTheme, which notes each theme call with its class,
// part, state and rectangle. The tests draw something and then read those notes, or set sizes and
// colours first and look at what the painter makes of them.
class NativeThemedTest : public NativePainterTest {
protected:
    // The recorder is reset and bound before the base SetUp, so whatever that step asks of the
    // theme already reaches the recorder. The Office11 colours are referenced once the base is
    // ready.
    void SetUp() override {
        RecordingTheme::Reset();
        ovBindUxTheme(&RecordingTheme::Entries());
        NativePainterTest::SetUp();
        ReferenceOffice11Colors();
        // Drops the calls recorded during the setup itself, so a test starts with an empty list.
        RecordingTheme::Calls.clear();
    }
    // Undoes SetUp in reverse order: the colours first, then the base fixture, and the theme
    // binding last, so that it still stands while the others shut down.
    void TearDown() override {
        ReleaseOffice11Palette();
        NativePainterTest::TearDown();
        ovBindUxTheme(nullptr);
    }
    // White is the untouched colour here; tests compare with clWhite to see that nothing was drawn
    // at a spot.
    std::unique_ptr<TBitmap> Canvas(const std::function<void(TuiCanvas*)>& ADraw) {
        return Draw(60, 40, clWhite, ADraw);
    }
    // The class, part and state of the one background drawn by ADraw.
    TThemeCall OnlyBackground(const std::function<void(TuiCanvas*)>& ADraw) {
        // Calls left from an earlier draw would break the count below, so helper calls can follow
        // one another within a test.
        RecordingTheme::Calls.clear();
        Canvas(ADraw);
        const auto drawn = RecordingTheme::CallsOf("DrawThemeBackground");
        // An ASSERT needs a function that returns void, so a wrong count is only noted here. The
        // next line then hands back a default call instead of reading the front of an empty list.
        EXPECT_EQ(drawn.size(), 1u);
        return drawn.empty() ? TThemeCall{} : drawn.front();
    }
};

TEST_F(NativeThemedTest, ArrowButtonsTakeStatesOneToSixteen) {
    // The order matters: the index k is the offset of the state within its group of four, so
    // normal is 0 and disabled is 3.
    const TuiPainterButtonState states[] = {ovbsNormal, ovbsHot, ovbsPressed, ovbsDisabled};
    for (int direction = 0; direction < 4; ++direction)
        for (int k = 0; k < 4; ++k) {
            const TThemeCall call = OnlyBackground([&](TuiCanvas* c) {
                Native()->DrawArrowButton(c, TRect{0, 0, 17, 17}, states[k],
                                          static_cast<TuiPainterArrowDirection>(direction));
            });
            EXPECT_EQ(call.Class, u"ScrollBar");
            EXPECT_EQ(call.Part, 1);
            // The cast relies on the direction enum running from 0 to 3. For direction 2 and
            // pressed, k is 2 and the state is 1 + 8 + 2 = 11. adRight is direction 3, hence the
            // 13 below for the default state, the same as 1 + 12 + 0 for normal.
            EXPECT_EQ(call.State, 1 + 4 * direction + k) << direction << " " << k;
        }
    // The default state counts as normal.
    EXPECT_EQ(OnlyBackground([&](TuiCanvas* c) {
                  Native()->DrawArrowButton(c, TRect{0, 0, 17, 17}, ovbsDefault, adRight);
              }).State,
              13);
}

TEST_F(NativeThemedTest, CheckBoxesTakeStatesOneToTwelve) {
    // As with the arrows, the position in this array is the offset within each group of four
    // states.
    const TuiPainterButtonState states[] = {ovbsNormal, ovbsHot, ovbsPressed, ovbsDisabled};
    for (int check = 0; check < 3; ++check)
        for (int k = 0; k < 4; ++k) {
            const TThemeCall call = OnlyBackground([&](TuiCanvas* c) {
                Native()->DrawCheck(c, TRect{0, 0, 13, 13}, states[k],
                                    static_cast<TuiPainterCheckState>(check), clBlack);
            });
            EXPECT_EQ(call.Class, u"Button");
            EXPECT_EQ(call.Part, 3);
            // The check state, 0 to 2, picks the group: the last one, 2, starts at 9, so its
            // disabled state is 1 + 8 + 3 = 12.
            EXPECT_EQ(call.State, 1 + 4 * check + k) << check << " " << k;
        }
    // A themed check box draws no frame of its own and has no border.
    RecordingTheme::Calls.clear();
    auto frame = Canvas([&](TuiCanvas* c) {
        Native()->DrawCheckBoxFrame(c, TRect{0, 0, 13, 13}, ovbsNormal);
    });
    // The pixel lies on the left edge of the 13 by 13 box, where a frame would show first.
    EXPECT_EQ(ColorAt(*frame, 0, 5), clWhite);
    EXPECT_EQ(Native()->CheckBoxBorderWidth(), 0);
}

// Part 3 needs three things at once: a blue or olive colour name, the last cell, and a state of
// normal or disabled. The other rows each break one of these conditions and fall back to part 1.
TEST_F(NativeThemedTest, TheLastHeaderCellOfABlueOrOliveThemeTakesTheRightHandPart) {
    struct Row {
        const char16_t* Colour;
        bool Last;
        TuiPainterButtonState State;
        // HeaderState is the state number expected in the theme call. A disabled header is
        // expected with 1, the same as a normal one.
        int Part, HeaderState;
    } const rows[] = {
        {u"NormalColor", true, ovbsNormal, 3, 1}, {u"HomeStead", true, ovbsDisabled, 3, 1},
        {u"Metallic", true, ovbsNormal, 1, 1},    {u"NormalColor", false, ovbsNormal, 1, 1},
        {u"NormalColor", true, ovbsHot, 1, 2},    {u"HomeStead", true, ovbsPressed, 1, 3},
    };
    for (const Row& row : rows) {
        RecordingTheme::Colour = row.Colour;
        // The order counts: the new colour name must be in place before the change is announced,
        // and the Office11 colours are refreshed after that so that they follow the new name.
        RecordingTheme::Changed();
        RefreshOffice11Colors();
        SCOPED_TRACE(std::string(row.Last ? "last " : "") + "state " + std::to_string(row.State));
        const TThemeCall call = OnlyBackground([&](TuiCanvas* c) {
            Native()->DrawHeader(c, TRect{0, 0, 60, 20}, TRect{4, 2, 56, 18}, {}, uiBordersAll, row.State,
                                 taLeftJustify, taVerticalCenter, false, false, "Name", nullptr, clBlack,
                                 clBtnFace, {}, row.Last);
        });
        EXPECT_EQ(call.Class, u"Header");
        EXPECT_EQ(call.Part, row.Part);
        EXPECT_EQ(call.State, row.HeaderState);
    }
}

TEST_F(NativeThemedTest, PressedHeadersDrawTheirTextOnePixelRightAndDown) {
    for (TuiPainterButtonState state : {ovbsNormal, ovbsPressed}) {
        RecordingTheme::Calls.clear();
        Canvas([&](TuiCanvas* c) {
            Native()->DrawHeader(c, TRect{0, 0, 60, 20}, TRect{4, 2, 56, 18}, {}, uiBordersAll, state,
                                 taCenter, taVerticalCenter, false, true, "Name", nullptr, clBlack,
                                 clBtnFace);
        });
        const auto text = RecordingTheme::CallsOf("DrawThemeText", u"Header");
        ASSERT_EQ(text.size(), 1u);
        // The text rectangle starts at (4, 2), so a pressed header is expected to draw from (5,
        // 3).
        const int shift = state == ovbsPressed ? 1 : 0;
        EXPECT_EQ(text[0].Rect.left, 4 + shift);
        EXPECT_EQ(text[0].Rect.top, 2 + shift);
        EXPECT_EQ(text[0].Text, u"Name");
        // Centred, single line, end ellipsis, no prefix, edit-control rules.
        EXPECT_EQ(text[0].Flags, DWORD(DT_EDITCONTROL | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS |
                                       DT_NOPREFIX | DT_SINGLELINE));
    }
}

// The parts follow no single formula: kinds 0, 1 and 2 give 5, 4 and 3 for a horizontal bar but 7,
// 8 and 6 for a vertical one, so all six pairs are listed.
TEST_F(NativeThemedTest, TrackBarThumbPartsByTickPositionAndOrientation) {
    struct Row {
        bool Horizontal;
        int Kind, Part;
    } const rows[] = {{true, 0, 5}, {true, 1, 4}, {true, 2, 3}, {false, 0, 7}, {false, 1, 8}, {false, 2, 6}};
    for (const Row& row : rows) {
        const TThemeCall call = OnlyBackground([&](TuiCanvas* c) {
            Native()->DrawTrackBarThumb(c, TRect{0, 0, 11, 20}, ovbsDisabled, row.Horizontal, row.Kind,
                                        clBtnFace);
        });
        EXPECT_EQ(call.Class, u"TrackBar");
        EXPECT_EQ(call.Part, row.Part) << row.Horizontal << " " << row.Kind;
        // The disabled state of a track bar is 5, not the 4 that scroll arrows, check boxes and
        // push buttons use.
        EXPECT_EQ(call.State, 5);
    }
    // The track content: the thumb's drawing size centred, offsets rounded toward zero.
    RecordingTheme::PartSizes[{u"TrackBar", 3}] = SIZE{11, 21};
    TRect r{0, 0, 30, 24};
    // Horizontal with kind 2 is part 3, whose size was set above. The rectangle is changed in
    // place: (30 - 11) / 2 gives 9 and 9 + 11 = 20; (24 - 21) / 2 gives 1 and 1 + 21 = 22.
    Native()->TrackBarTrackContentBounds(r, true, 2);
    EXPECT_EQ(r.left, 9);
    EXPECT_EQ(r.top, 1);
    EXPECT_EQ(r.right, 20);
    EXPECT_EQ(r.bottom, 22);
    // For a size request the recorder keeps the kind of size asked for in Property.
    EXPECT_EQ(RecordingTheme::CallsOf("GetThemePartSize").back().Property, 2); // TS_DRAW
}

TEST_F(NativeThemedTest, VerticalTabsAreDrawnTurned) {
    RecordingTheme::Calls.clear();
    auto bitmap = Draw(40, 60, clWhite, [&](TuiCanvas* c) {
        // Borders on the left, top and bottom: the open right end lets the part run 2 pixels further.
        Native()->DrawTab(c, TRect{10, 5, 30, 55}, TRect{}, ovbsNormal, 1 | 2 | 8, false, true, {});
    });
    const auto drawn = RecordingTheme::CallsOf("DrawThemeBackground", u"Tab");
    ASSERT_EQ(drawn.size(), 1u);
    // In the turned bitmap the tab is 50 wide and 20 high; a tab that is not selected is clipped one row
    // short at its foot.
    EXPECT_EQ(drawn[0].Rect.left, 0);
    // The sides swap by turning: 55 - 5 = 50 becomes the width and 30 - 10 = 20 the height, and
    // the clip ends at 20 - 1 = 19.
    EXPECT_EQ(drawn[0].Rect.right, 50);
    EXPECT_EQ(drawn[0].Rect.bottom, 20);
    EXPECT_EQ(drawn[0].Clip.bottom, 19);
    EXPECT_EQ(drawn[0].Part, 1);
    EXPECT_EQ(drawn[0].State, 1);
    // Turned back, the painted part fills the tab but the clipped column at its right.
    const TColor part = static_cast<TColor>(RecordingTheme::PartColour(1, 1));
    // Turned back, row y of the turned bitmap becomes column 10 + y. The last row inside the clip,
    // 18, lands in column 28, while the clipped row 19 is column 29 and stays white.
    EXPECT_EQ(ColorAt(*bitmap, 10, 5), part);
    EXPECT_EQ(ColorAt(*bitmap, 28, 54), part);
    EXPECT_EQ(ColorAt(*bitmap, 29, 30), clWhite);
    EXPECT_EQ(ColorAt(*bitmap, 9, 30), clWhite);
    // A horizontal selected tab without side borders grows 2 pixels each way and one row at the foot.
    RecordingTheme::Calls.clear();
    Canvas([&](TuiCanvas* c) {
        // The pressed state stands for a selected tab and gives theme state 3. With bits 2 and 8
        // alone both sides are open: 10 - 2 = 8, 40 + 2 = 42, and the foot moves from 25 to 26.
        Native()->DrawTab(c, TRect{10, 5, 40, 25}, TRect{}, ovbsPressed, 2 | 8, false, false, "Tab");
    });
    const auto selected = RecordingTheme::CallsOf("DrawThemeBackground", u"Tab");
    ASSERT_EQ(selected.size(), 1u);
    EXPECT_EQ(selected[0].Rect.left, 8);
    EXPECT_EQ(selected[0].Rect.right, 42);
    EXPECT_EQ(selected[0].Rect.bottom, 26);
    EXPECT_EQ(selected[0].State, 3);
    const auto text = RecordingTheme::CallsOf("DrawThemeText", u"Tab");
    ASSERT_EQ(text.size(), 1u);
    // Counted from the grown foot: 26 - 2 = 24.
    EXPECT_EQ(text[0].Rect.bottom, 24); // the selected tab's text rectangle loses 2 pixels at the foot
}

// The theme reports 9 by 9 throughout. Without the Windows 8 flag that size is used as it is; with
// the flag the painter answers 13 in both directions.
TEST_F(NativeThemedTest, SmallCloseButtonsOfWindows8AreDrawnAtThirteenPixels) {
    RecordingTheme::PartSizes[{u"Window", 19}] = SIZE{9, 9};
    // A copy, so a single flag can be switched while the others keep the values of the running
    // system.
    TovOSVersionFlags flags = ovOSVersion();
    flags.IsWin8OrLater = false;
    ovSetOSVersionFlags(flags);
    EXPECT_EQ(Native()->SmallCloseButtonExtent().cx, 9);
    flags.IsWin8OrLater = true;
    ovSetOSVersionFlags(flags);
    EXPECT_EQ(Native()->SmallCloseButtonExtent().cx, 13);
    EXPECT_EQ(Native()->SmallCloseButtonExtent().cy, 13);
    EXPECT_EQ(Native()->FilterClearButtonSize().cx, 17);
    // Called for its effect on the stored flags, as the result is not used. The checks above are
    // EXPECTs, so a mismatch there does not skip this line.
    ovGetOSVersionFlags();
}

TEST_F(NativeThemedTest, RadioButtonsWithoutTheButtonThemeShowTheStandardImages) {
    // Themed: part 2, states 1..8, the part's size.
    RecordingTheme::PartSizes[{u"Button", 2}] = SIZE{15, 15};
    EXPECT_EQ(Native()->RadioButtonExtent().cx, 15);
    const TThemeCall checkedHot =
        OnlyBackground([&](TuiCanvas* c) { Native()->DrawRadioButton(c, 3, 4, ovbsHot, true, false); });
    EXPECT_EQ(checkedHot.Class, u"Button");
    EXPECT_EQ(checkedHot.Part, 2);
    // Unchecked buttons take states 1 to 4 and checked ones 5 to 8, so checked and hot is 4 + 2 =
    // 6.
    EXPECT_EQ(checkedHot.State, 6);
    EXPECT_EQ(checkedHot.Rect.left, 3);
    // The left edge 3 plus the part's width of 15.
    EXPECT_EQ(checkedHot.Rect.right, 18);
    // Styles on but no button class: the radio image list of the Standard look, not an empty square.
    RecordingTheme::OpenAll = false;
    // Announces the change, so that a button class opened earlier in this test does not stay in
    // use.
    RecordingTheme::Changed();
    // Confirms that this is the case of styles on with a missing class, and not the path with
    // styles off that the first test covers.
    ASSERT_TRUE(AreVisualStylesAvailable());
    const TSize extent = Native()->RadioButtonExtent();
    EXPECT_GT(extent.cx, 0);
    EXPECT_EQ(extent.cx, Painter("Standard")->RadioButtonExtent().cx);
    auto native = Canvas([&](TuiCanvas* c) { Native()->DrawRadioButton(c, 2, 2, ovbsNormal, true, false); });
    auto standard =
        Canvas([&](TuiCanvas* c) { Painter("Standard")->DrawRadioButton(c, 2, 2, ovbsNormal, true, false); });
    int drawn = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(PixelAt(*native, x, y), PixelAt(*standard, x, y)) << x << "," << y;
            if (ColorAt(*native, x, y) != clWhite) ++drawn;
        }
    // Two blank pictures would also be equal, so this makes sure that a button was really drawn.
    EXPECT_GT(drawn, 20);
}

TEST_F(NativeThemedTest, ButtonsColoursAndMetricsComeFromTheTheme) {
    RecordingTheme::Colours[{u"Button", 1, 3803}] = RGB(1, 2, 3);
    RecordingTheme::Colours[{u"ComboBox", 1, 3801}] = RGB(4, 5, 6);
    EXPECT_EQ(Native()->ButtonSignColor(ovbsPressed), static_cast<TColor>(RGB(1, 2, 3)));
    // The colour table is keyed by class, part and property without a state, so the state asked
    // for has to be read from the recorded call.
    EXPECT_EQ(RecordingTheme::CallsOf("GetThemeColor", u"Button").back().State, 3);
    EXPECT_EQ(Native()->DefaultSplitterBorderColor(), static_cast<TColor>(RGB(4, 5, 6)));
    // A colour the theme does not have falls back to the base rule.
    EXPECT_EQ(Native()->ButtonFaceColor(ovbsNormal), clBtnFace);
    // The fallback comes after the theme was asked: the request is recorded even though the table
    // has no such colour.
    EXPECT_EQ(RecordingTheme::CallsOf("GetThemeColor", u"Button").back().Property, 204);
    // The push-button states of every button state.
    for (auto [state, expected] :
         {std::pair{ovbsDefault, 5}, {ovbsNormal, 1}, {ovbsHot, 2}, {ovbsPressed, 3}, {ovbsDisabled, 4}})
        EXPECT_EQ(OnlyBackground([&](TuiCanvas* c) {
                      // A default push button has a state of its own, 5, whereas an arrow button
                      // treats the default state as normal.
                      Native()->DrawButton(c, TRect{0, 0, 40, 20}, {}, state);
                  }).State,
                  expected);
    // Borders: the content rectangle's left inset.
    EXPECT_EQ(Native()->ButtonBorderThickness(ovbsNormal), 3);
    // Without a theme the same method answers 2, as TheConstantsOfTheLook expects.
    EXPECT_EQ(Native()->BorderThickness(), 1);
    EXPECT_EQ(Native()->HeaderBorderWidth(), 3);
    // Scroll-bar thumbs: the minimal size plus the content margins along the bar.
    RecordingTheme::PartSizes[{u"ScrollBar", 3}] = SIZE{17, 8};
    // The height of 8 counts for this bar and not the width of 17, so the expected result is 14.
    EXPECT_EQ(Native()->ScrollBarMinimalThumbSize(true), 8 + 3 + 3); // top and bottom margins
    EXPECT_EQ(RecordingTheme::CallsOf("GetThemePartSize", u"ScrollBar").back().Property, 0); // TS_MIN
}

// Starts from the full table and removes two entries, which shows that a missing entry fails by
// itself and leaves the remaining ones working.
TEST_F(NativeThemedTest, TheThemeBindingAnswersNotImplementedForEntriesATestLeavesOut) {
    TovUxThemeEntries partial = RecordingTheme::Entries();
    partial.DrawThemeBackground = nullptr;
    partial.GetThemeColor = nullptr;
    ovBindUxTheme(&partial);
    const RECT r{0, 0, 5, 5};
    // The handle is a dummy value; with the entry missing the call has to fail before a real theme
    // handle would matter.
    EXPECT_EQ(ovDrawThemeBackground(reinterpret_cast<HTHEME>(1), nullptr, 1, 1, &r, nullptr), E_NOTIMPL);
    // Starts at a nonzero value, so a binding that left the output alone on failure would be
    // noticed.
    COLORREF colour = 12345;
    EXPECT_EQ(ovGetThemeColor(reinterpret_cast<HTHEME>(1), 1, 1, 3803, &colour), E_NOTIMPL);
    EXPECT_EQ(colour, 0u); // cleared, never stale
    SIZE size{};
    // This entry was kept in the partial table, so the call gets through to the recorder and
    // succeeds.
    EXPECT_EQ(ovGetThemePartSize(reinterpret_cast<HTHEME>(1), nullptr, 1, 1, nullptr, 1, &size), S_OK);
    // Binds the full table again before the local one goes out of scope, and so that TearDown
    // finds the same binding as after the other tests.
    ovBindUxTheme(&RecordingTheme::Entries());
}

} // namespace
