// The ribbon skins at the screen's density: the sheets drawn for every density are the sizes the catalogue
// gives there; a skin cuts its parts from the sheets of the density in use, with the catalogue's cells and
// margins scaled, so that a part is the generator's own art at that size (not the 96-dpi one enlarged) and
// its border stays in the fixed slices when it is stretched; between the drawn densities each cell of the
// next denser sheet is shrunk to its size; and a change of density cuts the parts again.
#include "RibbonSkinTestSupport.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiPlus.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Bitmap.h"
#include "tests/support/DrawnPictureChecks.h"
#include "tests/support/ScreenDensityScope.h"
#include "ui/bars/skin/SkinnedRect.h"
#include "ui/ribbon/skins/Ribbon2010Skins.h"
#include "ui/ribbon/skins/RibbonSheetLayout.h"

#include <cstdlib>
#include <memory>
#include <string>

using namespace ribbon_skin_test;
using namespace ribbon_sheets;

namespace ribbon_skin_density_test {

using RibbonSkinDensityTest = RibbonSkinTest;

// The generator's sheet of the main window's skin drawn for a density (premultiplied).
std::shared_ptr<TSurface> DrawnSheet(TovRibbonSheetKind AKind, int ADpi) {
    const char* name = AKind == TovRibbonSheetKind::Common ? "RIBBONCOMMON2010" : "RIBBONSILVER2010";
    return picture_scaling::ReadEmbeddedPng("RCDATA", picture_density::NameAt(name, ADpi), 1 << 24);
}

// A rectangle of a picture, copied.
std::shared_ptr<TSurface> Cut(const TSurface& APicture, const TRect& R) {
    auto cell = std::make_shared<TSurface>(R.right - R.left, R.bottom - R.top);
    for (int y = 0; y < cell->Height(); ++y)
        for (int x = 0; x < cell->Width(); ++x)
            cell->Row(y)[x] = APicture.Pixel(R.left + x, R.top + y);
    return cell;
}

// A part's own picture (premultiplied).
std::shared_ptr<TSurface> PixelsOf(TovSkinnedRect& APart) {
    auto pixels = std::make_shared<TSurface>(APart.ImageSize().cx, APart.ImageSize().cy);
    for (int y = 0; y < pixels->Height(); ++y)
        for (int x = 0; x < pixels->Width(); ++x) {
            ARGB pixel = 0;
            GdipBitmapGetPremultipliedPixel(APart.Image(), x, y, &pixel);
            pixels->Row(y)[x] = pixel;
        }
    return pixels;
}

// How many channels of two pictures of one size differ by more than a level (the decoders' rounding of
// premultiplied pixels).
int ChannelsApart(const TSurface& A, const TSurface& B) {
    if (A.Width() != B.Width() || A.Height() != B.Height()) return -1;
    int apart = 0;
    for (int y = 0; y < A.Height(); ++y)
        for (int x = 0; x < A.Width(); ++x)
            for (int shift = 0; shift < 32; shift += 8)
                apart +=
                    std::abs(int((A.Row(y)[x] >> shift) & 0xFF) - int((B.Row(y)[x] >> shift) & 0xFF)) > 1;
    return apart;
}

// Parts of every kind of drawing: a button's state, a frame's side, a stretched surface and glyphs; the
// 2010 skins cut some into the element of the 2007 cut they stand for.
struct TPartCase {
    TovRibbonCut Cut;
    TovRibbonCut Slot;
    int Entry;   // the state of a strip, the cell of any other cut
    int Row;     // the cell the entry takes
    bool Curved; // with curves or slopes, which an enlarged picture would show in blocks
};
const TPartCase Parts[] = {
    {TovRibbonCut::SmallButton, TovRibbonCut::SmallButton, 2, 0, false},
    {TovRibbonCut::LargeButton, TovRibbonCut::LargeButton, 4, 1, false},
    {TovRibbonCut::FormCaptionLeft2010, TovRibbonCut::FormCaptionLeft, 0, 0, true},
    {TovRibbonCut::TabGroupCaption2010, TovRibbonCut::TabGroupCaption, 0, 0, false},
    {TovRibbonCut::CaptionGlyphs2010, TovRibbonCut::CaptionGlyphs, 12, 12, true},
    {TovRibbonCut::CaptionGlyphs2010, TovRibbonCut::CaptionGlyphs, 16, 16, true},
    {TovRibbonCut::GalleryDropDownGlyph2010, TovRibbonCut::GalleryDropDownGlyph, 0, 0, true}};

TEST_F(RibbonSkinDensityTest, EverySheetIsTheSizeTheCatalogueGivesAtEveryDensity) {
    for (int dpi : picture_density::Drawn)
        for (const TovRibbonSheetInfo& sheet : kRibbonSheets) {
            SCOPED_TRACE(picture_density::NameAt(sheet.Name, dpi));
            const std::shared_ptr<TSurface> drawn =
                picture_scaling::ReadEmbeddedPng("RCDATA", picture_density::NameAt(sheet.Name, dpi), 1 << 24);
            ASSERT_NE(drawn, nullptr);
            const TSize size = SheetSize(sheet.Style, sheet.Kind, dpi);
            EXPECT_EQ(drawn->Width(), size.cx);
            EXPECT_EQ(drawn->Height(), size.cy);
        }
}

TEST_F(RibbonSkinDensityTest, AtEachDensityThePartsAreTheGeneratorsArtDrawnForIt) {
    std::vector<std::shared_ptr<TSurface>> design;
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        TScreenDensityScope density(dpi);
        TovSilverRibbon2010Skin skin;
        skin.AddRef();
        EXPECT_EQ(skin.Density(), dpi);
        for (std::size_t i = 0; i < std::size(Parts); ++i) {
            const TPartCase& c = Parts[i];
            const TovRibbonCutInfo& info = CutInfo(c.Cut);
            SCOPED_TRACE(std::string(info.Name) + " " + std::to_string(c.Entry));
            TovSkinnedRect* part = skin.PartOf(c.Slot, c.Entry);
            ASSERT_NE(part, nullptr);
            const TovCutGeometry g = GeometryAt(info, dpi);
            EXPECT_EQ(part->ImageSize(), (TSize{g.CellWidth, g.CellHeight}));
            EXPECT_EQ(part->FixedMargins(),
                      (TRect{g.MarginLeft, g.MarginTop, g.MarginRight, g.MarginBottom}));
            const std::shared_ptr<TSurface> sheet = DrawnSheet(info.Sheet, dpi);
            ASSERT_NE(sheet, nullptr);
            const std::shared_ptr<TSurface> pixels = PixelsOf(*part);
            EXPECT_EQ(ChannelsApart(*pixels, *Cut(*sheet, CutCell(c.Cut, c.Row, dpi))), 0);
            if (dpi == 96)
                design.push_back(pixels);
            else if (c.Curved)
                drawn_pictures::ExpectDrawnAnew(*pixels, *design[i], info.Name);
            else
                drawn_pictures::ExpectSharp(*pixels, *design[i], info.Name);
        }
        skin.Release();
    }
}

TEST_F(RibbonSkinDensityTest, AStretchedPartKeepsItsBorderCrispInItsFixedSlices) {
    TScreenDensityScope density(192);
    TovSilverRibbon2010Skin skin;
    skin.AddRef();
    TovSkinnedRect* part = skin.PartOf(TovRibbonCut::SmallButton, 2);
    ASSERT_NE(part, nullptr);
    const std::shared_ptr<TSurface> cell = PixelsOf(*part);
    const int margin = part->FixedMargins().left;
    ASSERT_EQ(margin, 4);
    // Drawn far wider and taller than its cell: every row of the stretched middle shows the cell's left
    // border as it is (but for the vertical shading its rows stretch), its lines whole pixels, not spread
    // into the stretched face beside them.
    const int width = 160, height = 100;
    auto canvas = MakeCanvas(width, height, 0);
    part->Draw(DCOf(*canvas), TRect{0, 0, width, height});
    const int middleRow = cell->Height() / 2;
    for (int y = height / 4; y < height * 3 / 4; ++y)
        for (int x = 0; x < margin; ++x) {
            const std::uint32_t want = drawn_pictures::Over(cell->Row(middleRow)[x], 0);
            const std::uint32_t shown = PixelOf(*canvas, x, y) | 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8)
                EXPECT_NEAR(int((shown >> shift) & 0xFF), int((want >> shift) & 0xFF), 4) << x << "," << y;
        }
    skin.Release();
}

TEST_F(RibbonSkinDensityTest, BetweenTheDrawnDensitiesEachCellIsTheNextDenserOneShrunk) {
    // 110 dpi: the cells of the sheets drawn for 120 dpi, each shrunk to its size at 110.
    TScreenDensityScope density(110);
    TovSilverRibbon2010Skin skin;
    skin.AddRef();
    EXPECT_EQ(skin.Density(), 110);
    EXPECT_EQ(skin.SheetDensity(), 120);
    for (const TPartCase& c : Parts) {
        const TovRibbonCutInfo& info = CutInfo(c.Cut);
        SCOPED_TRACE(info.Name);
        TovSkinnedRect* part = skin.PartOf(c.Slot, c.Entry);
        ASSERT_NE(part, nullptr);
        const TovCutGeometry g = GeometryAt(info, 110);
        ASSERT_EQ(part->ImageSize(), (TSize{g.CellWidth, g.CellHeight}));
        EXPECT_EQ(part->FixedMargins(), (TRect{g.MarginLeft, g.MarginTop, g.MarginRight, g.MarginBottom}));
        const std::shared_ptr<TSurface> larger =
            Cut(*DrawnSheet(info.Sheet, 120), CutCell(c.Cut, c.Row, 120));
        const std::shared_ptr<TSurface> shrunk =
            picture_scaling::ScalePremultiplied(*larger, g.CellWidth, g.CellHeight);
        EXPECT_EQ(ChannelsApart(*PixelsOf(*part), *shrunk), 0);
    }
    skin.Release();
}

TEST_F(RibbonSkinDensityTest, ThePartsFollowAChangeOfDensity) {
    TovSilverRibbon2010Skin skin;
    skin.AddRef();
    ASSERT_NE(skin.PartOf(TovRibbonCut::SmallButton, 2), nullptr);
    EXPECT_EQ(skin.PartOf(TovRibbonCut::SmallButton, 2)->ImageSize().cx, 22);
    {
        TScreenDensityScope density(192);
        EXPECT_EQ(skin.PartOf(TovRibbonCut::SmallButton, 2)->ImageSize().cx, 44);
        EXPECT_EQ(skin.Density(), 192);
    }
    EXPECT_EQ(skin.PartOf(TovRibbonCut::SmallButton, 2)->ImageSize().cx, 22);
    EXPECT_EQ(skin.UseCount(), 1);
    skin.Release();
}

// A piece of a ribbon at a density: the tab row with three tabs and the caption buttons, and a group with a
// hot large button, small buttons in three states, a separator and the group's caption button; every place
// the design's scaled to the density, as the ribbon lays it out there.
std::unique_ptr<TBitmap> RibbonPiece(TovCustomRibbonSkin& ASkin, int ADpi) {
    using picture_density::Scaled;
    auto at = [ADpi](int ALeft, int ATop, int ARight, int ABottom) {
        return TRect{Scaled(ALeft, ADpi), Scaled(ATop, ADpi), Scaled(ARight, ADpi), Scaled(ABottom, ADpi)};
    };
    auto canvas = MakeCanvas(Scaled(300, ADpi), Scaled(126, ADpi), 0xFFFFFFFF);
    HDC dc = DCOf(*canvas);
    const TovRibbonColorSchemeAccent accent = rcsaBlue;
    ASkin.DrawTabsAreaBackground(dc, at(0, 0, 300, 24), true, false, 0);
    const int tabStates[] = {2, 1, 0};
    for (int i = 0; i < 3; ++i)
        ASkin.DrawTab(dc, at(6 + 56 * i, 1, 60 + 56 * i, 24), tabStates[i], accent);
    for (int i = 0; i < 3; ++i)
        ASkin.DrawFormBorderIcon(dc, at(216 + 28 * i, 0, 244 + 28 * i, 22), i == 2 ? 3 : i, i == 2 ? 1 : 0,
                                 accent);
    ASkin.DrawTabGroupsArea(dc, at(0, 24, 300, 118), false, false);
    ASkin.DrawTabGroupBackground(dc, at(3, 27, 180, 113), false, 0);
    ASkin.DrawLargeButton(dc, at(7, 29, 49, 95), 2, accent);
    ASkin.DrawSeparator(dc, at(51, 29, 59, 95), false);
    const int smallStates[] = {1, 4, 6};
    for (int i = 0; i < 3; ++i)
        ASkin.DrawButton(dc, at(61, 29 + 22 * i, 160, 51 + 22 * i), smallStates[i], accent);
    ASkin.DrawTabGroupCaptionButton(dc, at(164, 97, 179, 112), 2, accent);
    ASkin.DrawTabGroupCaptionButtonGlyph(dc, at(165, 98, 177, 110), 0, accent);
    return canvas;
}

// The piece of a ribbon at 192 dpi is drawn with the parts drawn for it: far sharper than the same piece
// at 96 dpi smoothed up to its size. Both are left in build/test-output/ribbon/density/.
TEST_F(RibbonSkinDensityTest, APieceOfARibbonIsSharpAtTwiceTheDensity) {
    std::shared_ptr<TSurface> design;
    for (int dpi : {96, 192}) {
        TScreenDensityScope density(dpi);
        TovSilverRibbon2010Skin skin;
        skin.AddRef();
        const auto canvas = RibbonPiece(skin, dpi);
        skin.Release();
        auto shown = std::make_shared<TSurface>(*GdiGetBitmapSurface(canvas->Handle()));
        for (int y = 0; y < shown->Height(); ++y)
            for (int x = 0; x < shown->Width(); ++x)
                shown->Row(y)[x] |= 0xFF000000u; // GDI drawing leaves alpha 0
        EXPECT_TRUE(SaveSurfaceToPng(
            *shown, RibbonOutputPath("density", picture_density::NameAt("ribbon.png", dpi))));
        if (dpi == 96)
            design = shown;
        else
            drawn_pictures::ExpectSharp(*shown, *design, "the ribbon at 192 dpi");
    }
}

} // namespace ribbon_skin_density_test
