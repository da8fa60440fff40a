// The Office11 painter: its colour rules with and without a scheme, the header frame and the hot band,
// expand boxes blended into their background, separators, and scroll bars borrowed from the native
// painter or, without one, drawn by the UltraFlat rules.
#include "PaintersTestSupport.h"
#include "RecordingTheme.h"

#include "ui/core/base/Geometry.h"
#include "ui/painters/lookandfeel/Office11Painter.h"
#include "ui/painters/lookandfeel/UltraFlatPainter.h"
#include "ui/painters/office11/Office11Colors.h"
#include "ui/painters/office11/Office11Drawing.h"

using namespace painters_test;

namespace {

// Runs the Office11 painter under a theme that has a colour name but opens no class, so its own
// colour rules are tested apart from native parts. Tests choose a scheme through UseScheme, and
// the group box test lets the classes open.
class Office11PainterTest : public PaintersTest {
protected:
    // The theme is in place before the colours are referenced, so they are worked out from it. The
    // painter is looked up last, after the base fixture is ready.
    void SetUp() override {
        RecordingTheme::Reset();
        // A named theme of which no class opens: the scheme comes from the name, nothing is themed.
        RecordingTheme::OpenAll = false;
        ovBindUxTheme(&RecordingTheme::Entries());
        PaintersTest::SetUp();
        ReferenceOffice11Colors();
        office11 = static_cast<TuiOffice11LookAndFeelPainter*>(Painter("Office11"));
    }
    // Releases in reverse order; the theme is unbound last because the steps before it may still
    // ask for it.
    void TearDown() override {
        ReleaseOffice11Palette();
        PaintersTest::TearDown();
        ovBindUxTheme(nullptr);
    }
    // Sets the name and the active flag first, then announces the change and refreshes the
    // colours. The refresh rewrites the shared Office11 colour variables, so a test must read them
    // after this call.
    void UseScheme(const std::u16string& AColour, bool AActive = true) {
        RecordingTheme::Colour = AColour;
        RecordingTheme::Active = AActive;
        RecordingTheme::Changed();
        RefreshOffice11Colors();
    }
    // Borrowed from the registered painters and not owned by the fixture.
    TuiOffice11LookAndFeelPainter* office11 = nullptr;
};

TEST_F(Office11PainterTest, ButtonSignsAndFacesWithAndWithoutAScheme) {
    struct Row {
        bool Scheme;
        TuiPainterButtonState State;
        // A pointer and not a value, because UseScheme changes the colour variables during the
        // loop. Copies taken when the table is built would be out of date.
        TColor* Sign; // null: clHighlightText
        TColor* Face; // null: clBtnFace
    } const rows[] = {
        {false, ovbsPressed, nullptr, &Office11PressedColor1},
        {true, ovbsPressed, &Office11TextColor, &Office11PressedColor1},
        {false, ovbsNormal, &Office11TextColor, &Office11DockColor1},
        {true, ovbsHot, &Office11TextColor, &Office11HotColor1},
        {true, ovbsDisabled, &Office11DisabledTextColor, nullptr},
        {true, ovbsDefault, &Office11TextColor, &Office11DockColor1},
    };
    for (const Row& row : rows) {
        // Without a scheme both the name is empty and the theme is inactive.
        UseScheme(row.Scheme ? u"NormalColor" : u"", row.Scheme);
        SCOPED_TRACE(std::string(row.Scheme ? "blue" : "no scheme") + " state " + std::to_string(row.State));
        // If the wrong scheme were active, the rows below would compare against the wrong rule, so
        // the test stops instead.
        ASSERT_EQ(Office11SchemeColorsActive(), row.Scheme);
        // Red is passed as the colour argument and expected in no row, so a painter that merely
        // returned its argument would fail.
        EXPECT_EQ(office11->ButtonSignColor(row.State, clRed), row.Sign ? *row.Sign : clHighlightText);
        EXPECT_EQ(office11->ButtonFaceColor(row.State), row.Face ? *row.Face : clBtnFace);
    }
    // The radio body follows the faces, the normal one stays the window colour.
    EXPECT_EQ(office11->RadioButtonFillColor(ovbsNormal), clWindow);
    // The last row left the blue scheme active, and these checks run under it.
    EXPECT_EQ(office11->RadioButtonFillColor(ovbsHot), Office11HotColor1);
    EXPECT_EQ(office11->CheckBoxFaceColor(ovbsPressed, cbsChecked), Office11PressedColor1);
    EXPECT_EQ(office11->CheckBoxFaceColor(ovbsNormal, cbsGrayed), clBtnFace);
}

// Checks the pixels where the rules of the frame meet: the ends of the side lines, the corners,
// and the rows at the foot where the face passes into the gradient colour.
TEST_F(Office11PainterTest, HeaderFramePixelsByNeighbours) {
    UseScheme(u"NormalColor");
    // Read after UseScheme, since these colours depend on the scheme.
    const TColor F = office11->HeaderFaceColor(), G = office11->HeaderGradientColor();
    const TColor dark = office11->DarkLineColor(), light = office11->LightLineColor();
    // The face is the even mix of the two toolbar colours.
    EXPECT_EQ(F, BlendRGB(Office11ToolbarColor1, Office11ToolbarColor2, 50));
    const TRect r{0, 0, 20, 16};
    struct Pixel {
        int X, Y;
        TColor Expected;
    };
    // For a header alone, the light line on the left is there at rows 2 and 13, and the dark line
    // on the right runs into blended corners at rows 0 and 14. Between neighbours both lines are
    // shorter: they show at rows 3 and 12, while rows 1, 13 and 14 keep face and gradient colours,
    // so adjoining headers look joined.
    struct Case {
        const char* Name;
        TuiNeighbors Neighbours;
        std::vector<Pixel> Pixels;
    } const cases[] = {
        {"alone",
         {},
         {{5, 0, F},
          {5, 15, dark},
          {0, 1, F},
          {0, 14, G},
          {0, 2, light},
          {0, 13, light},
          {19, 0, BlendRGB(F, dark, 50)},
          {19, 14, BlendRGB(G, dark, 50)},
          {19, 1, dark},
          {19, 13, dark}}},
        {"between",
         TuiNeighbors{nLeft, nRight},
         {{0, 1, F},
          {0, 13, BlendRGB(F, G, 25)},
          {0, 14, G},
          {0, 3, light},
          {0, 12, light},
          {19, 1, F},
          {19, 13, BlendRGB(F, G, 25)},
          {19, 14, G},
          {19, 3, dark},
          {19, 12, dark}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        auto bitmap = Draw(20, 16, clFuchsia, [&](TuiCanvas* canvas) {
            // The rectangle fills the whole bitmap, so column 19 and row 15 are the last ones of
            // the frame.
            office11->DrawHeaderFrame(canvas, r, c.Neighbours, uiBordersAll);
        });
        for (const Pixel& p : c.Pixels)
            EXPECT_EQ(ColorAt(*bitmap, p.X, p.Y), p.Expected) << p.X << "," << p.Y;
    }
    // Only the sides in the border set are drawn.
    auto top = Draw(20, 16, clFuchsia,
                    [&](TuiCanvas* canvas) { office11->DrawHeaderFrame(canvas, r, {}, TuiBorders{bTop}); });
    // With bTop alone the top row has the face colour, while the left column and the bottom row
    // still show the fuchsia background.
    EXPECT_EQ(ColorAt(*top, 5, 0), F);
    EXPECT_EQ(ColorAt(*top, 0, 5), clFuchsia);
    EXPECT_EQ(ColorAt(*top, 5, 15), clFuchsia);
}

// The band reaches outside the cell's own rectangle, so the bitmap is larger than the cell and the
// pixels beside the band are checked as well.
TEST_F(Office11PainterTest, AHotHeaderShowsAnOrangeBandOnePixelWiderOnTheLeft) {
    UseScheme(u"NormalColor");
    const TRect bounds{10, 5, 70, 25};
    auto hot = Draw(80, 30, clFuchsia, [&](TuiCanvas* canvas) {
        office11->DrawContentArea(canvas, bounds, bounds, ovbsHot, taLeftJustify, taVerticalCenter, false,
                                  false, {}, nullptr, clBlack, clDefault, {});
    });
    // The cell ends at row 25, so the band covers its last two rows, 23 and 24, and one row below
    // it. On the left it starts at 9, one pixel before the cell; on the right it ends with the
    // cell at 70.
    const TRect band{9, 23, 70, 26};
    for (int y = 23; y < 26; ++y) {
        // The gradient is measured over the band and not over the cell, so it starts at row 23.
        EXPECT_EQ(ColorAt(*hot, 9, y), GetGradientColor(band, y, Office11HotColor1, Office11HotColor2, false))
            << y;
        EXPECT_EQ(ColorAt(*hot, 69, y), ColorAt(*hot, 9, y)) << y;
    }
    EXPECT_EQ(ColorAt(*hot, 8, 24), clFuchsia);
    EXPECT_EQ(ColorAt(*hot, 70, 24), clFuchsia);
    // Above the band a hot header is the toolbar's light colour; a normal one has the header face and its
    // gradient over the last four rows instead, and no band.
    EXPECT_EQ(ColorAt(*hot, 30, 10), Office11ToolbarColor1);
    // Red is passed as the background here, yet the expected colours are the painter's own face
    // and gradient.
    auto normal = Draw(80, 30, clFuchsia, [&](TuiCanvas* canvas) {
        office11->DrawContentArea(canvas, bounds, bounds, ovbsNormal, taLeftJustify, taVerticalCenter, false,
                                  false, {}, nullptr, clBlack, clRed, {});
    });
    EXPECT_EQ(ColorAt(*normal, 30, 10), office11->HeaderFaceColor());
    // The last four rows of the cell are 21 to 24, so row 24 is the final step of the gradient.
    EXPECT_EQ(ColorAt(*normal, 30, 24),
              GetGradientColor(TRect{10, 21, 70, 25}, 24, office11->HeaderFaceColor(),
                               office11->HeaderGradientColor(), false));
    EXPECT_EQ(ColorAt(*normal, 9, 24), clFuchsia);
    // As a footer the face fills the whole cell.
    auto footer = Draw(80, 30, clFuchsia, [&](TuiCanvas* canvas) {
        // The trailing true asks for a footer. Row 24, which lies in the gradient of a header,
        // then has the plain face colour.
        office11->DrawContentArea(canvas, bounds, bounds, ovbsNormal, taLeftJustify, taVerticalCenter, false,
                                  false, {}, nullptr, clBlack, clRed, {}, true);
    });
    EXPECT_EQ(ColorAt(*footer, 30, 24), office11->HeaderFaceColor());
}

TEST_F(Office11PainterTest, ExpandBoxCornersBlendIntoTheBackgroundAndTheColourIsIgnored) {
    auto draw = [&](TColor AColour) {
        // Built by hand because the background needs two colours: blue everywhere and red under
        // one corner. That shows whether each corner blends with the pixel beneath it or with one
        // colour sampled for the whole box.
        auto bitmap = MakeBitmap(11, 11, clBlue);
        SetPixelAt(*bitmap, 0, 0, Bgra(0, 0, 255, 0)); // red under the top-left corner
        TuiCanvas canvas(bitmap->Canvas());
        office11->DrawExpandBox(&canvas, TRect{0, 0, 11, 11}, true, AColour);
        return bitmap;
    };
    auto box = draw(clLime);
    // The top-left corner blends the first button colour with the red pixel; the other three
    // corners blend the second colour with blue.
    EXPECT_EQ(ColorAt(*box, 0, 0), BlendRGB(Office11ExpandButtonColor1, clRed, 25));
    for (auto [x, y] : {std::pair{10, 10}, {0, 10}, {10, 0}})
        EXPECT_EQ(ColorAt(*box, x, y), BlendRGB(Office11ExpandButtonColor2, clBlue, 25)) << x << "," << y;
    // The shared picture is not changed by the blend, and the colour argument plays no part.
    EXPECT_NE(Office11ExpandButtonMinusBitmap()->Canvas()->Pixels(0, 0), ColorAt(*box, 0, 0));
    // Drawn after the first box, so equal pixels also show that the first draw left nothing behind
    // in the shared picture.
    auto other = draw(clYellow);
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 11; ++x)
            ASSERT_EQ(PixelAt(*other, x, y), PixelAt(*box, x, y)) << x << "," << y;
    // Both sizes equal the side of the rectangle drawn above.
    EXPECT_EQ(office11->ExpandBoxSize(), 11);
    EXPECT_EQ(office11->SmallExpandBoxSize(), 11);
}

// The separator is two copies of one shape, the dark one first and the light one shifted right and
// down over it.
TEST_F(Office11PainterTest, SeparatorsAndBordersInTheLineShades) {
    auto separator = Draw(6, 6, clFuchsia, [&](TuiCanvas* canvas) {
        office11->DrawSeparatorCore(canvas, TRect{1, 1, 5, 5}, false);
    });
    // Only the dark copy reaches (1, 1), the light one shows at (4, 4), and neither touches (4,
    // 1), which stays fuchsia.
    EXPECT_EQ(ColorAt(*separator, 1, 1), Office11SeparatorColor1);
    EXPECT_EQ(ColorAt(*separator, 4, 4), Office11SeparatorColor2);
    EXPECT_EQ(ColorAt(*separator, 2, 2), Office11SeparatorColor2); // the light copy covers the dark one
    EXPECT_EQ(ColorAt(*separator, 4, 1), clFuchsia);
    EXPECT_EQ(office11->SeparatorThickness(), 2);
    auto border = Draw(10, 10, clFuchsia, [&](TuiCanvas* canvas) {
        office11->DrawBorderFrame(canvas, TRect{0, 0, 10, 10});
    });
    EXPECT_EQ(ColorAt(*border, 0, 5), Office11ControlBorderColor);
    // The inside is left alone: the frame draws its lines without filling the rectangle.
    EXPECT_EQ(ColorAt(*border, 5, 5), clFuchsia);
}

TEST_F(Office11PainterTest, ScrollBarsComeFromTheNativePainterOrElseFromUltraFlat) {
    const TRect r{0, 0, 17, 17};
    // Collects the pixels row by row into one list, so a single comparison covers the whole
    // picture.
    auto pixels = [&](TuiCustomLookAndFeelPainter* APainter, TuiScrollBarPart APart,
                      TuiPainterButtonState AState) {
        auto bitmap = Draw(17, 17, clFuchsia, [&](TuiCanvas* canvas) {
            APainter->DrawScrollBarElement(canvas, false, r, APart, AState);
        });
        std::vector<std::uint32_t> result;
        for (int y = 0; y < 17; ++y)
            for (int x = 0; x < 17; ++x)
                result.push_back(PixelAt(*bitmap, x, y));
        return result;
    };
    // With the native painter registered and styles off, its Standard scroll bars.
    const TuiScrollBarPart parts[] = {sbpLineUp, sbpThumbnail, sbpPageDown};
    // The hot state is used on purpose: Office11 has hot colours of its own, so equal pixels prove
    // that the drawing was handed over.
    for (TuiScrollBarPart part : parts)
        EXPECT_EQ(pixels(office11, part, ovbsHot), pixels(Painter("Standard"), part, ovbsHot)) << int(part);
    EXPECT_EQ(office11->ScrollBarMinimalThumbSize(true), Painter("Native")->ScrollBarMinimalThumbSize(true));
    // A manager without the native painter: the UltraFlat rules (flat one-pixel buttons) in the Office11
    // colours.
    TuiLookAndFeelPaintersManager* registered = uiLookAndFeelPaintersManager();
    // A local manager, so it has to be taken out of use before the test ends and it is destroyed.
    TuiLookAndFeelPaintersManager alone;
    // A second Office11 painter fills this manager, but the calls below still go to the fixture's
    // own one. The test thus relies on that painter looking for its helpers in the current manager
    // at the time of drawing.
    alone.Register(std::make_unique<TuiOffice11LookAndFeelPainter>());
    alone.Register(std::make_unique<TuiUltraFlatLookAndFeelPainter>());
    uiSetLookAndFeelPaintersManager(&alone);
    for (TuiScrollBarPart part : {sbpLineUp, sbpThumbnail}) {
        auto bitmap = Draw(17, 17, clFuchsia, [&](TuiCanvas* canvas) {
            office11->DrawScrollBarElement(canvas, false, r, part, ovbsHot);
        });
        // Columns 0 and 16 are the two edges of the 17 pixel button, and (2, 2) is already inside
        // the border.
        EXPECT_EQ(ColorAt(*bitmap, 0, 8), Office11SelectedBorderColor) << int(part);
        EXPECT_EQ(ColorAt(*bitmap, 16, 8), Office11SelectedBorderColor) << int(part);
        EXPECT_EQ(ColorAt(*bitmap, 2, 2), Office11HotColor1) << int(part);
    }
    // Without a native painter to ask, the answer is 8.
    EXPECT_EQ(office11->ScrollBarMinimalThumbSize(true), 8);
    // Puts the fixture's manager back. The checks since the switch are EXPECTs, so a mismatch does
    // not leave the local manager in place.
    uiSetLookAndFeelPaintersManager(registered);
}

TEST_F(Office11PainterTest, GroupBoxesGoNativeOnlyWhenTheButtonThemeOpens) {
    const TRect r{0, 0, 30, 20};
    // Draws a fresh picture at each call, so the same drawing can be repeated after the theme has
    // changed.
    auto box = [&] {
        return Draw(30, 20, clFuchsia, [&](TuiCanvas* canvas) {
            office11->DrawGroupBoxBorder(canvas, r, true, 0, uiBordersAll);
        });
    };
    // No class opens: the UltraFlat highlight frame.
    EXPECT_EQ(ColorAt(*box(), 0, 10), Rgb(clHighlight));
    // This also proves that the list holds no background call yet, so the single one counted below
    // comes from the second drawing.
    EXPECT_TRUE(RecordingTheme::CallsOf("DrawThemeBackground").empty());
    // With the button theme the native group box part is drawn.
    RecordingTheme::OpenAll = true;
    // Without this notice the painter could go on with the earlier answer that the button class
    // does not open.
    RecordingTheme::Changed();
    // The bitmap is dropped because this half of the test looks at the recorded calls and not at
    // pixels.
    box();
    const auto drawn = RecordingTheme::CallsOf("DrawThemeBackground", u"Button");
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].Part, 4);
    EXPECT_EQ(drawn[0].State, 1);
}

} // namespace
