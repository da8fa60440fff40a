// The geometry of groups and cells: the grid, margins, headers, desired and fitted sizes, which texts a
// cell shows, which rows get cells, painting a range of cells, and pull-highlighting.
#include "GalleryTestSupport.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/gallery/GalleryGroupOptions.h"
#include "ui/ribbon/gallery/GalleryGroupViewInfo.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryItemSize.h"
#include "ui/ribbon/gallery/GalleryOptions.h"

#include <memory>

namespace gallery_test {
namespace {

// One gallery and one host view info serve all the cases of a test. Tables that change the host or
// the gallery's options therefore set them anew in each pass, and every pass adds a group of its
// own or resets the shared ones.
class GalleryLayoutTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        font.SetName("Tahoma");
        font.SetHeight(-11);
        gallery = MakeGallery();
        // The host is built on the gallery and keeps the address of the fixture's font. As the
        // last member declared, it is destroyed first, while the font still exists.
        host = std::make_unique<TTestControlViewInfo>(gallery);
        host->Font = &font;
    }
    // A group of ACount items in cells of the given size (no measuring) and horizontal spacing.
    TovRibbonGalleryGroup* SizedGroup(int ACount, TSize ACell, int AHorizontalSpace = 0) {
        TovRibbonGalleryGroup* group = AddGroup(gallery, ACount);
        // A set cell size replaces measuring, so grid results do not depend on the font. A width
        // of 0 leaves the width to be measured, which the grid test uses to reach cells with no
        // width.
        group->Options()->ItemSize()->SetSize(ACell);
        group->Options()->SetSpaceBetweenItemsHorizontally(AHorizontalSpace);
        return group;
    }
    // The result keeps pointing at the host and the group, so it must not outlive the fixture.
    // Tests set the size options before asking for sizes.
    std::unique_ptr<TovRibbonGalleryGroupViewInfo> ViewInfo(TovRibbonGalleryGroup* AGroup) {
        return std::make_unique<TovRibbonGalleryGroupViewInfo>(host.get(), AGroup);
    }
    // The picture is a plain red block, as only its size matters here. The caller's bitmap is
    // filled and handed back, so the call can stand directly inside SetGlyph.
    static TBitmap* Picture(TBitmap* AGlyph, int AWidth, int AHeight) {
        TBitmap picture(AWidth, AHeight);
        picture.Canvas()->Brush()->SetColor(clRed);
        picture.Canvas()->FillRect(TRect{0, 0, AWidth, AHeight});
        AGlyph->Assign(&picture);
        return AGlyph;
    }

    TFont font;
    TTestGalleryItem* gallery = nullptr;
    std::unique_ptr<TTestControlViewInfo> host;
};

// Rows lists how many items each row holds, and its length is the expected row count. An empty
// list stands for a grid without any row.
struct TGridCase {
    const char* Name;
    int Count;
    int CellWidth;
    int Space;
    int Width;
    int Left;
    int Right;
    int Columns;
    std::vector<int> Rows; // items in each row
};

// The expected columns agree with (width - indents + space) / (cell + space), rounded down. A
// width of 65 with a right indent of 1 gives (65 - 1 + 2) / 22 = 3 columns, so seven items fall
// into 3, 3 and 1. Two more pixels of left indent leave 64 / 22, which is 2 columns. The last two
// cases have a negative room and a step of 0 - 1 = -1, and both must end in 0 columns instead of a
// negative count.
TEST_F(GalleryLayoutTest, TheGrid) {
    const TGridCase cases[] = {
        {"seven in three", 7, 20, 2, 3 * 20 + 2 * 2 + 1, 0, 1, 3, {3, 3, 1}},
        {"a full last row", 6, 20, 2, 3 * 20 + 2 * 2 + 1, 0, 1, 3, {3, 3}},
        {"indents take room", 7, 20, 2, 3 * 20 + 2 * 2 + 1, 2, 1, 2, {2, 2, 2, 1}},
        {"one wide column", 3, 50, 0, 60, 0, 0, 1, {1, 1, 1}},
        {"narrower than the indents", 4, 20, 4, 3, 6, 6, 0, {}},
        {"no cell width, no spacing", 4, 0, -1, 100, 0, 1, 0, {}},
    };
    for (const TGridCase& c : cases) {
        host->LeftIndent = c.Left;
        host->RightIndent = c.Right;
        TovRibbonGalleryGroup* group = SizedGroup(c.Count, TSize{c.CellWidth, 16}, c.Space);
        // Captions are emptied as well, since any text would give the cells a width again. Along
        // with touching frames this leaves a measured width of 0, which the ASSERT below makes
        // sure of before the case is judged.
        if (c.CellWidth == 0) {
            // Cells measured from empty items with touching frames: no width at all.
            for (int i = 0; i < c.Count; ++i)
                group->Items()->Items(i)->SetCaption("");
            group->Options()->SetSpaceBetweenItemsHorizontally(-1);
        }
        auto info = ViewInfo(group);
        if (c.CellWidth == 0) {
            ASSERT_EQ(0, info->ItemSize().cx) << c.Name;
        }
        EXPECT_EQ(c.Columns, info->GetColumnCount(c.Width)) << c.Name;
        ASSERT_EQ(static_cast<int>(c.Rows.size()), info->GetRowCount(c.Width)) << c.Name;
        for (int row = 0; row < static_cast<int>(c.Rows.size()); ++row)
            EXPECT_EQ(c.Rows[row], info->GetItemCountInRow(row, c.Width)) << c.Name << " row " << row;
        // The row after the last one holds no items. For the cases without rows this asks for row
        // 0, so an empty grid must answer 0 there too.
        EXPECT_EQ(0, info->GetItemCountInRow(static_cast<int>(c.Rows.size()), c.Width)) << c.Name;
        EXPECT_GE(info->GetHeight(c.Width), 0) << c.Name;
        // With no rows there are no gaps either. The height must come out as exactly 0, not as a
        // row formula that has taken one gap away.
        if (c.Rows.empty()) {
            EXPECT_EQ(0, info->GetHeight(c.Width)) << c.Name << ": only the (hidden) header";
        }
    }
}

// Across, the first cell starts at the clip's left of 10 plus the indent of 2, and the next ones
// follow every 30 + 4 = 34 pixels: 12, 46, 80. Down, the rows start at the group's top of 50 and
// follow every 20 + 6 = 26 pixels: 50 and 76.
TEST_F(GalleryLayoutTest, CellsArePlacedFromTheIndentsWithEvenGaps) {
    host->LeftIndent = 2;
    TovRibbonGalleryGroup* group = SizedGroup(5, TSize{30, 20}, 4);
    group->Options()->SetSpaceBetweenItemsVertically(6);
    auto info = ViewInfo(group);
    // The clip is 2 + 90 + 8 + 1 = 101 pixels wide, just enough for three columns, so the fourth
    // and fifth items open a second row.
    const TRect clip{10, 0, 10 + 2 + 3 * 30 + 2 * 4 + 1, 500};
    info->Calculate(50, 500, clip);
    ASSERT_EQ(5, info->ItemViewInfoCount());
    const TRect expected[] = {
        {12, 50, 42, 70}, {46, 50, 76, 70}, {80, 50, 110, 70}, {12, 76, 42, 96}, {46, 76, 76, 96}};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(expected[i], info->ItemViewInfos(i)->Bounds()) << i;
    // Gaps count only between rows: two rows of 20 with one gap of 6 make 46.
    EXPECT_EQ(2 * 20 + 6, info->GetHeight(uiWidthOfRect(clip)));
}

TEST_F(GalleryLayoutTest, OnlyRowsThatOverlapTheViewGetCells) {
    TovRibbonGalleryGroup* group = SizedGroup(12, TSize{20, 20}, 0);
    auto info = ViewInfo(group);
    // Rows of 20 at 0, 20, 40, 60 (three columns); the view runs from 20 to 40: only the row that starts
    // at 20 overlaps it — rows that only touch an end do not.
    info->Calculate(0, 80, TRect{0, 20, 61, 40});
    ASSERT_EQ(3, info->ItemViewInfoCount());
    // Cell view infos are numbered from the first one laid out, not from the first item. Number 0
    // belongs to item 3 here, so code that goes from a cell to its item has to ask the cell.
    EXPECT_EQ(3, info->ItemViewInfos(0)->Item()->Index());
    // From 25 to 45 the view cuts through the row at 20 and the row at 40. Rows that are only
    // partly visible get all their cells, which makes 2 * 3 = 6.
    info->Calculate(0, 80, TRect{0, 25, 61, 45});
    EXPECT_EQ(6, info->ItemViewInfoCount()) << "a view across two rows";
    // The ends of a span may come in either order, as the reversed pair 10, 0 shows. Spans that
    // merely share an end point, such as 0 to 10 and 10 to 20, do not overlap.
    EXPECT_TRUE(TovRibbonGalleryGroupViewInfo::SpansOverlap(0, 10, 0, 10));
    EXPECT_TRUE(TovRibbonGalleryGroupViewInfo::SpansOverlap(0, 10, 10, 0));
    EXPECT_FALSE(TovRibbonGalleryGroupViewInfo::SpansOverlap(0, 10, 10, 20));
}

// A margin is 3 on each side, and a spacing of -1 removes it on that axis alone. In the ribbon the
// vertical margin shrinks to 1, except when a caption is shown above or below the picture, where
// it stays 3. A picture on top is not enough for that: without a visible caption the last case is
// back at 1.
TEST_F(GalleryLayoutTest, CellMarginsBySpacingAndPlace) {
    struct TMarginCase {
        const char* Name;
        bool InRibbon;
        int Horizontal;
        int Vertical;
        TovRibbonGalleryImagePosition Position;
        bool AlwaysCaption;
        int ExpectedH;
        int ExpectedV;
    };
    const TMarginCase cases[] = {
        {"menu", false, 0, 0, gipLeft, false, 3, 3},
        {"menu, minimal", false, -1, -1, gipLeft, false, 0, 0},
        {"menu, minimal across", false, -1, 0, gipLeft, false, 0, 3},
        {"ribbon, image left", true, 0, 0, gipLeft, true, 3, 1},
        {"ribbon, caption over image", true, 0, 0, gipTop, true, 3, 3},
        {"ribbon, image top without caption", true, 0, 0, gipTop, false, 3, 1},
    };
    for (const TMarginCase& c : cases) {
        // The host's place and the gallery's caption option outlast a pass, so each case sets
        // both, even when its value is the same as before.
        host->InRibbon = c.InRibbon;
        TovRibbonGalleryGroup* group = AddGroup(gallery, 1);
        TBitmap glyph;
        group->Items()->Items(0)->SetGlyph(Picture(&glyph, 16, 16));
        group->Options()->SetSpaceBetweenItemsHorizontally(c.Horizontal);
        group->Options()->SetSpaceBetweenItemsVertically(c.Vertical);
        group->Options()->SetItemImagePosition(c.Position);
        gallery->GalleryInRibbonOptions()->SetAlwaysShowItemCaption(c.AlwaysCaption);
        auto info = ViewInfo(group);
        // Margins depend only on options and place, so the cell is asked directly without laying
        // out the group first.
        TovRibbonGalleryGroupItemViewInfo cell(info.get(), group->Items()->Items(0));
        EXPECT_EQ(c.ExpectedH, cell.HorizontalMargin()) << c.Name;
        EXPECT_EQ(c.ExpectedV, cell.VerticalMargin()) << c.Name;
    }
}

// The second argument of the header's GetHeight tells whether the space after the header is
// included. With a text height of 13 the header is 19.5, rounded by MulDiv to 20, then 24 with its
// space of 4, and the group with its one row of 20 is 44.
TEST_F(GalleryLayoutTest, HeaderHeightIsOneAndAHalfRowsScaledWithItsSpace) {
    TovRibbonGalleryGroup* group = SizedGroup(1, TSize{20, 20});
    group->Header()->SetCaption("Fade in");
    group->Header()->SetVisible(true);
    group->Options()->SetSpaceAfterGroupHeader(4);
    auto info = ViewInfo(group);
    const int text = uiMeasureTextHeight(&font);
    EXPECT_EQ(MulDiv(text, 3, 2), info->Header()->GetHeight(100, false));
    EXPECT_EQ(MulDiv(text, 3, 2) + 4, info->Header()->GetHeight(100, true));
    EXPECT_EQ(0, info->Header()->GetHeight(0, true)) << "no width, no header";
    EXPECT_EQ(MulDiv(text, 3, 2) + 4 + 20, info->GetHeight(100));

    // The new resolution takes two calls: the first changes it, the second makes the library read
    // it again. The text height measured before stays in use, so only the header's own scaling is
    // tested.
    GdiSetPixelsPerInch(144);
    uiReadScreenPixelsPerInch();
    // Rounding happens twice, first for the one and a half rows and then for the resolution. A
    // text height of 13 gives 20 and then 30, while a single step of 13 * 9 / 4 would give 29.
    EXPECT_EQ(MulDiv(MulDiv(text, 3, 2), 144, 96), info->Header()->GetHeight(100, false));
    // Both calls are repeated to restore 96, or later tests would run scaled. The check above is
    // an EXPECT so that a failure still gets here.
    GdiSetPixelsPerInch(96);
    uiReadScreenPixelsPerInch();

    host->InRibbon = true;
    EXPECT_EQ(0, info->Header()->GetHeight(100, true)) << "the ribbon shows no header";
    // Now the other cause is tested alone: outside the ribbon, but with the header switched off.
    // In both cases the space after the header disappears together with it.
    group->Header()->SetVisible(false);
    host->InRibbon = false;
    EXPECT_EQ(0, info->Header()->GetHeight(100, true));
}

// Along the axis on which picture and text follow each other, their sizes add up, with the gap and
// both margins. On the other axis the larger of the two counts. With a caption 13 high, a picture
// on top needs 13 + 5 + 6 + 24 = 48 in height, and one on the left needs max(24, 13) + 6 = 30.
TEST_F(GalleryLayoutTest, DesiredSizeForEachImagePosition) {
    const int captionWidth = uiMeasureTextWidth(&font, "Linear");
    const int captionHeight = uiMeasureTextHeight(&font);
    struct TSizeCase {
        TovRibbonGalleryImagePosition Position;
        TSize Expected;
    };
    // A 32 x 24 picture, image-text space 2 (+3), margins 3.
    const TSizeCase cases[] = {
        {gipLeft, {32 + 5 + 6 + captionWidth, std::max(24, captionHeight) + 6}},
        {gipRight, {32 + 5 + 6 + captionWidth, std::max(24, captionHeight) + 6}},
        {gipTop, {std::max(captionWidth, 32) + 6, captionHeight + 5 + 6 + 24}},
        {gipBottom, {std::max(captionWidth, 32) + 6, captionHeight + 5 + 6 + 24}},
    };
    for (const TSizeCase& c : cases) {
        TovRibbonGalleryGroup* group = AddGroup(gallery, 1);
        TBitmap glyph;
        group->Items()->Items(0)->SetGlyph(Picture(&glyph, 32, 24));
        group->Items()->Items(0)->SetCaption("Linear");
        group->Options()->SetItemImagePosition(c.Position);
        group->Options()->SetSpaceBetweenItemImageAndText(2);
        auto info = ViewInfo(group);
        EXPECT_EQ(c.Expected, info->ItemSize()) << int(c.Position);
    }
}

// The margins leave 34 x 34 of a 40 x 40 cell. A 68 x 34 picture is halved to 34 x 17 and a 20 x
// 68 one to 10 x 34, keeping their proportions, while a smaller picture is never enlarged. In a
// cell 11 high, 5 remain, so 5 x 10 becomes 2.5 wide, which rounds to the even 2. A 6 x 6 cell is
// all margin, and the picture gets no size.
TEST_F(GalleryLayoutTest, PicturesAreFittedToTheirCells) {
    struct TFitCase {
        const char* Name;
        TSize Picture;
        TRect Cell;
        TSize Expected;
    };
    // Cells with no caption; margins 3 all round.
    const TFitCase cases[] = {
        {"smaller kept", {16, 16}, {0, 0, 40, 40}, {16, 16}},
        {"wider scaled by the width", {68, 34}, {0, 0, 40, 40}, {34, 17}},
        {"taller scaled by the height", {20, 68}, {0, 0, 40, 40}, {10, 34}},
        {"halves to even", {5, 10}, {0, 0, 40, 11}, {2, 5}},
        {"no room", {16, 16}, {0, 0, 6, 6}, {0, 0}},
    };
    for (const TFitCase& c : cases) {
        TovRibbonGalleryGroup* group = AddGroup(gallery, 1, "", "");
        TBitmap glyph;
        group->Items()->Items(0)->SetGlyph(Picture(&glyph, c.Picture.cx, c.Picture.cy));
        group->Items()->Items(0)->SetCaption("");
        auto info = ViewInfo(group);
        TovRibbonGalleryGroupItemViewInfo cell(info.get(), group->Items()->Items(0));
        // The image rectangle exists only after the cell has been given its bounds, so this must
        // come before both checks. They make sure that the reported size and the placed rectangle
        // agree.
        cell.Calculate(c.Cell);
        EXPECT_EQ(c.Expected, cell.GetImageSize()) << c.Name;
        EXPECT_EQ(c.Expected, uiSizeOfRect(cell.ImageRect())) << c.Name;
    }
}

// The height less the two margins of 3 is the room for the picture, and the width follows in
// proportion. At 16 there are 10 left, so 40 x 20 becomes 20 x 10. At 40 there are 34, more than
// needed, and the picture stays as it is. At 6 nothing is left, and at 4 the room would be -2,
// which has to end as 0 and not as a negative size.
TEST_F(GalleryLayoutTest, APredefinedHeightShrinksThePictureAndNeverGoesNegative) {
    TovRibbonGalleryGroup* group = AddGroup(gallery, 1, "", "");
    TBitmap glyph;
    group->Items()->Items(0)->SetGlyph(Picture(&glyph, 40, 20));
    auto info = ViewInfo(group);
    struct TCase {
        int Height;
        TSize Expected;
    };
    for (const TCase& c : {TCase{16, {20, 10}}, TCase{40, {40, 20}}, TCase{6, {0, 0}}, TCase{4, {0, 0}}}) {
        // Each height gets a new cell, and the height is set before anything is measured on it.
        TovRibbonGalleryGroupItemViewInfo cell(info.get(), group->Items()->Items(0));
        cell.PredefinedHeight = c.Height;
        EXPECT_EQ(c.Expected, cell.GetImageSize()) << c.Height;
        const TSize size = cell.CalculateSize(0);
        EXPECT_GE(size.cx, 0) << c.Height;
        EXPECT_GE(size.cy, 0) << c.Height;
    }
}

// In a menu the text kind decides, but a spacing of -1 hides the texts of a cell that has a
// picture. Without a picture the caption stays, so the cell is not blank. In the ribbon the kind
// is ignored: the caption shows when the option asks for it or when there is no picture, and
// descriptions do not show at all.
TEST_F(GalleryLayoutTest, WhichTextsACellShows) {
    struct TTextCase {
        const char* Name;
        bool InRibbon;
        TovRibbonGalleryGroupItemTextKind Kind;
        bool Image;
        bool Minimal;
        bool AlwaysCaption;
        bool Caption;
        bool Description;
        bool Bold;
    };
    const TTextCase cases[] = {
        {"menu caption", false, itkCaption, true, false, false, true, false, false},
        {"menu both", false, itkCaptionAndDescription, true, false, false, true, true, true},
        {"menu none", false, itkNone, true, false, false, false, false, false},
        {"menu minimal with image", false, itkCaptionAndDescription, true, true, false, false, false, true},
        {"menu minimal without image", false, itkCaption, false, true, false, true, false, false},
        {"ribbon with image", true, itkCaptionAndDescription, true, false, false, false, false, false},
        {"ribbon always caption", true, itkCaptionAndDescription, true, false, true, true, false, false},
        {"ribbon without image", true, itkNone, false, false, false, true, false, false},
    };
    for (const TTextCase& c : cases) {
        host->InRibbon = c.InRibbon;
        gallery->GalleryInRibbonOptions()->SetAlwaysShowItemCaption(c.AlwaysCaption);
        TovRibbonGalleryGroup* group = AddGroup(gallery, 1);
        TovRibbonGalleryGroupItem* item = group->Items()->Items(0);
        item->SetDescription("Starts slowly, then rises");
        TBitmap glyph;
        if (c.Image) item->SetGlyph(Picture(&glyph, 16, 16));
        group->Options()->SetItemTextKind(c.Kind);
        if (c.Minimal) group->Options()->SetSpaceBetweenItems(-1);
        auto info = ViewInfo(group);
        TovRibbonGalleryGroupItemViewInfo cell(info.get(), item);
        EXPECT_EQ(c.Caption, cell.IsCaptionVisible()) << c.Name;
        EXPECT_EQ(c.Description, cell.IsDescriptionVisible()) << c.Name;
        // Bold follows the text kind in a menu, not what is visible: the minimal case with an
        // image hides both texts and still answers true. In the ribbon cases it is false
        // throughout.
        EXPECT_EQ(c.Bold, cell.IsCaptionBold()) << c.Name;
    }
}

TEST_F(GalleryLayoutTest, ADescriptionWrapsToItsLimitAndAWordTooWideStillEnds) {
    TovRibbonGalleryGroup* group = AddGroup(gallery, 2);
    group->Options()->SetItemTextKind(itkCaptionAndDescription);
    TovRibbonGalleryGroupItem* wrapping = group->Items()->Items(0);
    wrapping->SetDescription("Starts slowly then rises faster and faster until the end of the selection");
    TovRibbonGalleryGroupItem* wide = group->Items()->Items(1);
    wide->SetDescription("Supercalifragilisticexpialidocious");
    auto info = ViewInfo(group);

    const int oneLine = uiMeasureTextWidth(&font, wrapping->Description());
    TovRibbonGalleryGroupItemViewInfo cell(info.get(), wrapping);
    // A third of the one-line width cannot hold the text in fewer than three rows, which the row
    // check below relies on.
    const int limit = oneLine / 3;
    // This call also settles the row count, which DescriptionRowCount and GetDescriptionHeight use
    // afterwards, so it has to come first.
    const int width = cell.GetDescriptionWidth(limit);
    EXPECT_LE(width, limit);
    EXPECT_GE(cell.DescriptionRowCount(), 3);
    EXPECT_EQ(cell.DescriptionRowCount() * uiMeasureTextHeight(&font), cell.GetDescriptionHeight());

    // One word cannot be broken, so no number of rows gets it down to these limits, and -20 could
    // not be met by any text. The search has to stop by itself, with a positive width that may
    // exceed the limit.
    for (int tight : {10, 1, -20}) {
        TovRibbonGalleryGroupItemViewInfo narrow(info.get(), wide);
        const int w = narrow.GetDescriptionWidth(tight);
        EXPECT_GT(w, 0) << tight;
        EXPECT_LE(narrow.DescriptionRowCount(), 2)
            << tight << ": rows that do not narrow the word are not added";
    }
    TovRibbonGalleryGroupItemViewInfo shortOne(info.get(), wide);
    wide->SetCaption("A caption wider than the one long word above");
    TovRibbonGalleryGroupItemViewInfo wideCaption(info.get(), wide);
    // The call is made for the row count it leaves behind, and its result is dropped. The caption
    // set above is wider than the word, so a second row would not make the cell narrower.
    wideCaption.GetDescriptionWidth(0);
    EXPECT_EQ(1, wideCaption.DescriptionRowCount())
        << "two rows only when the description is wider than the caption";
}

// Paints the cells of a range and reports the items whose cells were painted (each paints its
// background once).
class TPaintCounter : public TTestControlViewInfo {
public:
    using TTestControlViewInfo::TTestControlViewInfo;
    // Nothing is drawn here. Only the rectangle is noted, so the length of the list is the number
    // of cells painted.
    void DrawBackground(TuiCanvas*, const TRect& R) override { Painted.push_back(R); }
    std::vector<TRect> Painted;
};

// The range is given in item indexes of the group, and cells exist only for items 3 to 8. A range
// of 0 to 4 therefore paints items 3 and 4. The ends may be swapped: 10 and 7 paint 7 and 8. With
// girToItem only the second index counts, with girFromItem only the first, and girAll paints all
// six cells.
TEST_F(GalleryLayoutTest, PaintItemRangePaintsTheLaidOutCellsOfTheRange) {
    TPaintCounter counter(gallery);
    counter.Font = &font;
    TovRibbonGalleryGroup* group = AddGroup(gallery, 12);
    group->Options()->ItemSize()->SetSize(TSize{20, 20});
    TovRibbonGalleryGroupViewInfo info(&counter, group);
    // Rows 1 and 2 of four (items 3 to 8) are laid out.
    info.Calculate(0, 80, TRect{0, 21, 61, 59});
    ASSERT_EQ(6, info.ItemViewInfoCount());
    auto bitmap = std::make_unique<TBitmap>(100, 100);
    TuiCanvas canvas(bitmap->Canvas());
    struct TRangeCase {
        int From;
        int To;
        TovRibbonGalleryItemRange Kind;
        int Cells;
    };
    const TRangeCase cases[] = {
        {0, 11, girBetween, 6}, {4, 5, girBetween, 2},  {0, 4, girBetween, 2}, {10, 7, girBetween, 2},
        {0, 4, girToItem, 2},   {7, 0, girFromItem, 2}, {0, 0, girAll, 6},     {0, 1, girBetween, 1},
    };
    for (const TRangeCase& c : cases) {
        // The counter is shared by all cases, so it is emptied first, or each count would include
        // the ones before it.
        counter.Painted.clear();
        info.PaintItemRange(c.From, c.To, c.Kind, &canvas);
        EXPECT_EQ(c.Cells, static_cast<int>(counter.Painted.size())) << c.From << ".." << c.To;
    }
}

TEST_F(GalleryLayoutTest, PullHighlightMembership) {
    TovRibbonGalleryGroup* first = AddGroup(gallery, 4);
    TovRibbonGalleryGroup* second = AddGroup(gallery, 4);
    auto one = ViewInfo(first);
    auto two = ViewInfo(second);
    // The result has one mark per item in group order, x for hot. A cell is made just for the
    // question and needs no layout, because being hot depends only on the modes and the hot item.
    auto pulled = [&](TovRibbonGalleryGroupViewInfo* AInfo, TovRibbonGalleryGroup* AGroup) {
        std::string marks;
        for (int i = 0; i < AGroup->Items()->Count(); ++i) {
            TovRibbonGalleryGroupItemViewInfo cell(AInfo, AGroup->Items()->Items(i));
            marks += cell.IsHot() ? 'x' : '.';
        }
        return marks;
    };
    struct TPullCase {
        const char* Name;
        TovRibbonGalleryItemPullHighlightingMode Gallery;
        TovRibbonGalleryItemPullHighlightingMode First;
        TovRibbonGalleryItemPullHighlightingMode Second;
        int HotGroup;
        int HotItem;
        const char* FirstMarks;
        const char* SecondMarks;
    };
    const TPullCase cases[] = {
        {"start to finish, whole gallery", iphmStartToFinish, iphmStartToFinish, iphmStartToFinish, 1, 1,
         "xxxx", "xx.."},
        {"finish to start, whole gallery", iphmFinishToStart, iphmFinishToStart, iphmFinishToStart, 0, 2,
         "..xx", "xxxx"},
        {"own group only", iphmNone, iphmStartToFinish, iphmStartToFinish, 1, 2, "....", "xxx."},
        {"no pulling: hot alone", iphmNone, iphmNone, iphmNone, 1, 2, "....", "..x."},
        {"other mode than the gallery's", iphmStartToFinish, iphmFinishToStart, iphmStartToFinish, 1, 1,
         "....", "xx.."},
    };
    // A range reaches beyond the hot item's group only into groups that use the same mode as the
    // gallery. With the hot cell at item 1 of the second group, start to finish marks the whole
    // first group and then two cells. When the first group has another mode, it stays unmarked,
    // while the second still pulls within itself.
    for (const TPullCase& c : cases) {
        // The modes are read when a cell is asked, so the two group view infos made once above
        // serve all the cases.
        gallery->GalleryInMenuOptions()->SetItemPullHighlightingMode(c.Gallery);
        first->Options()->SetItemPullHighlightingMode(c.First);
        second->Options()->SetItemPullHighlightingMode(c.Second);
        host->Hot = (c.HotGroup == 0 ? first : second)->Items()->Items(c.HotItem);
        EXPECT_EQ(std::string(c.FirstMarks), pulled(one.get(), first)) << c.Name;
        EXPECT_EQ(std::string(c.SecondMarks), pulled(two.get(), second)) << c.Name;
    }
    // The last case left start to finish switched on for the gallery and the second group. In a
    // menu, item 2 would now give "xxx.", so the single mark is due to the ribbon alone.
    host->InRibbon = true;
    host->Hot = second->Items()->Items(2);
    EXPECT_EQ("..x.", pulled(two.get(), second)) << "the ribbon never pulls";
}

TEST_F(GalleryLayoutTest, CheckItemWidthMeasuresAgainForANarrowView) {
    TovRibbonGalleryGroup* group = AddGroup(gallery, 2);
    group->Options()->SetItemTextKind(itkCaptionAndDescription);
    group->Items()->Items(0)->SetDescription("A long description that wraps when the view is narrow enough");
    auto info = ViewInfo(group);
    const int wide = info->ItemSize().cx;
    // This makes sure that the 60 pixels used below are narrower than the measured cell. Otherwise
    // the second call would have no reason to measure again.
    ASSERT_GT(wide, 60);
    // A view with room for the cell keeps the first measurement and must not reset the cache.
    info->CheckItemWidth(TRect{0, 0, wide + 10, 100});
    EXPECT_EQ(0, host->CacheResets);
    info->CheckItemWidth(TRect{0, 0, 60, 100});
    // The narrow view resets the host's cache exactly once. The item size then has to be smaller
    // than before, as the description wraps into more rows.
    EXPECT_EQ(1, host->CacheResets);
    EXPECT_LT(info->ItemSize().cx, wide);
}

} // namespace
} // namespace gallery_test
