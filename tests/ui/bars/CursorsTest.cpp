#include "BarsTestSupport.h"

#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Screen.h"
#include "tests/support/DrawnPictureChecks.h"
#include "tests/support/ScreenDensityScope.h"
#include "tests/support/TestPaths.h"
#include "ui/bars/BarCursors.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>

using namespace bars_test;

namespace {

struct TCursorCase {
    TCursor Slot;
    const char* Picture; // the embedded picture's name at 96 dpi
    int HotX, HotY;      // at 96 dpi
};

constexpr std::array<TCursorCase, 4> Cursors{{{crovBarDragCursor, "OVBARDRAGCURSOR", 0, 0},
                                              {crovBarDragCopyCursor, "OVBARDRAGCOPYCURSOR", 0, 0},
                                              {crovBarDragNoDropCursor, "OVBARDRAGNODROPCURSOR", 0, 0},
                                              {crovBarEditSizingCursor, "OVBAREDITSIZINGCURSOR", 16, 16}}};

// A light blue ground, so that both the black outline and the white body show.
constexpr std::uint32_t Ground = 0xFF8CB4E6u;

// The cursor as the screen shows it: drawn at its own size over the ground.
TSurface Shown(HCURSOR Cursor, int Size) {
    TSurface shown(Size, Size);
    HDC dc = CreateCompatibleDC(nullptr);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = Size;
    info.bmiHeader.biHeight = -Size;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP target = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(dc, target);
    auto* pixels = static_cast<std::uint32_t*>(bits);
    std::fill(pixels, pixels + Size * Size, Ground);
    EXPECT_TRUE(DrawIconEx(dc, 0, 0, Cursor, Size, Size, 0, nullptr, DI_NORMAL));
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x)
            shown.Row(y)[x] = pixels[y * Size + x] | 0xFF000000u;
    SelectObject(dc, old);
    DeleteObject(target);
    DeleteDC(dc);
    return shown;
}

// The picture the generator drew for Dpi (a drawn density), as it was written.
std::shared_ptr<TSurface> Drawn(const TCursorCase& Cursor, int Dpi) {
    const int size = picture_density::Scaled(32, Dpi);
    return picture_scaling::ReadEmbeddedPng("CURSOR", picture_density::NameAt(Cursor.Picture, Dpi),
                                            static_cast<long long>(size) * size);
}

// Expects Shown to be Picture over the ground, within the rounding of a cursor's stored colours.
void ExpectShows(const TSurface& Shown, const TSurface& Picture) {
    ASSERT_EQ(Shown.Width(), Picture.Width());
    ASSERT_EQ(Shown.Height(), Picture.Height());
    int off = 0;
    for (int y = 0; y < Shown.Height(); ++y)
        for (int x = 0; x < Shown.Width(); ++x) {
            const std::uint32_t want = drawn_pictures::Over(Picture.Row(y)[x], Ground);
            for (int shift = 0; shift < 24; shift += 8)
                off += std::abs(int((Shown.Row(y)[x] >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 2;
        }
    EXPECT_EQ(off, 0);
}

// The four cursors side by side, each enlarged Scale times, on a slate ground.
void SaveSheet(const std::array<TSurface, 4>& AShown, int Scale, const std::string& AName) {
    const int cell = AShown[0].Width() * Scale + 16;
    TSurface sheet(4 * cell, cell);
    for (int i = 0; i < 4; ++i)
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                const int sx = (x - 8) / Scale, sy = (y - 8) / Scale;
                const bool inside = x >= 8 && y >= 8 && sx < AShown[i].Width() && sy < AShown[i].Height();
                sheet.Row(y)[i * cell + x] = inside ? AShown[i].Row(sy)[sx] : 0xFF506070u;
            }
    const std::filesystem::path folder = std::filesystem::path(OlvaTestOutputPath()) / "bars";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(SaveSurfaceToPng(sheet, (folder / AName).string()));
}

// The screen's density for a test's span, with the cursors made again at its start and at its end.
class TCursorDensityScope {
public:
    explicit TCursorDensityScope(int Dpi) : FDensity(Dpi) { ovBarLoadCursors(); }
    ~TCursorDensityScope() {
        GdiSetPixelsPerInch(0);
        ovBarLoadCursors();
    }

private:
    TScreenDensityScope FDensity;
};

} // namespace

// At each density the four cursors are in their slots, their hot spots where the design puts them, and
// show the generator's picture drawn for that density (at 192 dpi drawn anew, not the 96-dpi one made
// larger); the cursors at 96 and 192 dpi are left enlarged in build/test-output/bars/.
TEST_F(BarsTest, CursorsAreTheGeneratorsPicturesOfTheScreensDensity) {
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        TCursorDensityScope density(dpi);
        const int size = picture_density::Scaled(32, dpi);
        std::array<TSurface, 4> shown;
        for (std::size_t i = 0; i < Cursors.size(); ++i) {
            SCOPED_TRACE(Cursors[i].Picture);
            HCURSOR cursor = Screen()->Cursors(Cursors[i].Slot);
            ASSERT_NE(cursor, nullptr);
            EXPECT_NE(cursor, Screen()->Cursors(crDefault));
            ICONINFO icon{};
            ASSERT_TRUE(GetIconInfo(cursor, &icon));
            EXPECT_FALSE(icon.fIcon);
            EXPECT_EQ(int(icon.xHotspot), picture_density::Scaled(Cursors[i].HotX, dpi));
            EXPECT_EQ(int(icon.yHotspot), picture_density::Scaled(Cursors[i].HotY, dpi));
            BITMAP color{};
            ASSERT_TRUE(GetObject(icon.hbmColor, sizeof(color), &color));
            EXPECT_EQ(color.bmWidth, size);
            EXPECT_EQ(color.bmHeight, size);
            if (icon.hbmColor) DeleteObject(icon.hbmColor);
            if (icon.hbmMask) DeleteObject(icon.hbmMask);

            const std::shared_ptr<TSurface> drawn = Drawn(Cursors[i], dpi);
            ASSERT_NE(drawn, nullptr);
            shown[i] = Shown(cursor, size);
            ExpectShows(shown[i], *drawn);
            if (dpi > 96) drawn_pictures::ExpectDrawnAnew(*drawn, *Drawn(Cursors[i], 96), Cursors[i].Picture);
        }
        if (dpi == 96) SaveSheet(shown, 6, "cursors.png");
        if (dpi == 192) SaveSheet(shown, 3, "cursors@200.png");
    }
}

// Between two drawn densities a cursor is the next denser one's picture shrunk to the density's size.
TEST_F(BarsTest, BetweenTheDrawnDensitiesACursorIsTheNextDenserOneShrunk) {
    TCursorDensityScope density(132); // 44 pixels, between 40 (120 dpi) and 48 (144 dpi)
    const TCursorCase& sizing = Cursors[3];
    const std::shared_ptr<TSurface> denser = Drawn(sizing, 144);
    ASSERT_NE(denser, nullptr);
    const std::shared_ptr<TSurface> shrunk = picture_scaling::ScalePremultiplied(*denser, 44, 44);
    ASSERT_NE(shrunk, nullptr);
    HCURSOR cursor = Screen()->Cursors(sizing.Slot);
    ASSERT_NE(cursor, nullptr);
    ExpectShows(Shown(cursor, 44), *shrunk);
    ICONINFO icon{};
    ASSERT_TRUE(GetIconInfo(cursor, &icon));
    EXPECT_EQ(icon.xHotspot, 22u);
    if (icon.hbmColor) DeleteObject(icon.hbmColor);
    if (icon.hbmMask) DeleteObject(icon.hbmMask);
}
