// The system-colour brushes across changes of the system colours: one lasting brush per colour, recoloured
// in place, so a handle kept from before a change paints in the new colour and switching colour schemes
// back and forth makes no new brushes.
#include "WinTestSupport.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiStock.h"
#include "tests/gdi/GdiTestUtil.h"

#include <array>
#include <filesystem>
#include <string>

using namespace win_test;

namespace {

class SysColorBrushTest : public WinTest {};

// Two colour schemes as a ribbon look sets them, each through one SetSysColors call.
constexpr std::array<INT, 4> kSchemeIndexes{COLOR_BTNFACE, COLOR_WINDOW, COLOR_HIGHLIGHT, COLOR_BTNSHADOW};
constexpr std::array<COLORREF, 4> kBlueScheme{RGB(191, 219, 255), RGB(250, 252, 255), RGB(51, 153, 255),
                                              RGB(101, 147, 207)};
constexpr std::array<COLORREF, 4> kBlackScheme{RGB(83, 83, 83), RGB(32, 32, 32), RGB(255, 160, 0),
                                               RGB(45, 45, 45)};

void ApplyScheme(const std::array<COLORREF, 4>& scheme) {
    ASSERT_TRUE(SetSysColors(int(kSchemeIndexes.size()), kSchemeIndexes.data(), scheme.data()));
}

// Fills one 8-pixel column per brush, left to right.
void PaintSwatches(gdi_test::TMemoryCanvas& canvas, int top, const std::array<HBRUSH, COLOR_COUNT>& brushes) {
    for (int index = 0; index < COLOR_COUNT; ++index) {
        RECT swatch{index * 8, top, index * 8 + 8, top + 8};
        FillRect(canvas.Dc, &swatch, brushes[std::size_t(index)]);
    }
}

TEST_F(SysColorBrushTest, SwitchingSchemesManyTimesMakesNoNewBrushes) {
    for (int index = 0; index < COLOR_COUNT; ++index)
        ASSERT_NE(GetSysColorBrush(index), nullptr);
    const std::size_t brushesBefore = gdi_handles::CountOf(OBJ_BRUSH);
    for (int round = 0; round < 200; ++round) {
        ApplyScheme(round % 2 ? kBlackScheme : kBlueScheme);
        // Painting after each switch asks for every system brush again.
        for (int index = 0; index < COLOR_COUNT; ++index)
            ASSERT_NE(GetSysColorBrush(index), nullptr);
    }
    EXPECT_EQ(gdi_handles::CountOf(OBJ_BRUSH), brushesBefore);
}

TEST_F(SysColorBrushTest, AHandleKeptFromBeforeASwitchPaintsTheNewColour) {
    std::array<HBRUSH, COLOR_COUNT> kept{};
    std::array<COLORREF, COLOR_COUNT> classic{};
    for (int index = 0; index < COLOR_COUNT; ++index) {
        kept[std::size_t(index)] = GetSysColorBrush(index);
        classic[std::size_t(index)] = GetSysColor(index);
    }
    gdi_test::TMemoryCanvas canvas(COLOR_COUNT * 8, 24);
    PaintSwatches(canvas, 0, kept);
    // One brush stays selected into the DC across the switch, as a painter that selects it once would.
    HGDIOBJ old = SelectObject(canvas.Dc, kept[COLOR_BTNFACE]);

    ApplyScheme(kBlackScheme);
    PaintSwatches(canvas, 8, kept);
    PatBlt(canvas.Dc, 0, 16, COLOR_COUNT * 8, 8, PATCOPY);
    SelectObject(canvas.Dc, old);
    std::filesystem::create_directories(OLVA_TEST_OUT_DIR);
    SaveSurfaceToPng(canvas.Surface(), std::string(OLVA_TEST_OUT_DIR) + "/win-sys-color-brushes.png");

    for (std::size_t i = 0; i < kSchemeIndexes.size(); ++i) {
        const int index = kSchemeIndexes[i];
        EXPECT_EQ(GetSysColorBrush(index), kept[std::size_t(index)]) << index;
        EXPECT_EQ(canvas.At(index * 8 + 4, 4), classic[std::size_t(index)]) << index;
        EXPECT_EQ(canvas.At(index * 8 + 4, 12), kBlackScheme[i]) << index;
        LOGBRUSH log{};
        ASSERT_EQ(GetObject(kept[std::size_t(index)], sizeof(log), &log), int(sizeof(log)));
        EXPECT_EQ(log.lbColor, kBlackScheme[i]) << index;
    }
    // Colours the scheme leaves alone keep theirs.
    EXPECT_EQ(canvas.At(COLOR_BTNTEXT * 8 + 4, 12), GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(canvas.At(4, 20), kBlackScheme[0]); // the selected button-face brush
}

TEST_F(SysColorBrushTest, DeletingASystemBrushLeavesItUsable) {
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    EXPECT_TRUE(DeleteObject(face));
    EXPECT_EQ(GetObjectType(face), DWORD(OBJ_BRUSH));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE), face);
    gdi_test::TMemoryCanvas canvas(4, 4);
    RECT all{0, 0, 4, 4};
    EXPECT_TRUE(FillRect(canvas.Dc, &all, face));
    EXPECT_EQ(canvas.At(1, 1), GetSysColor(COLOR_BTNFACE));
}

TEST_F(SysColorBrushTest, ResettingTheSystemColoursRecolorsTheBrushes) {
    HBRUSH face = GetSysColorBrush(COLOR_BTNFACE);
    const COLORREF classic = GetSysColor(COLOR_BTNFACE);
    ApplyScheme(kBlueScheme);
    olva::win::ResetSystemOverrides();
    LOGBRUSH log{};
    ASSERT_EQ(GetObject(face, sizeof(log), &log), int(sizeof(log)));
    EXPECT_EQ(log.lbColor, classic);
}

TEST_F(SysColorBrushTest, StockBrushesAreNotRecolored) {
    HBRUSH white = HBRUSH(GetStockObject(WHITE_BRUSH));
    HBRUSH own = CreateSolidBrush(RGB(1, 2, 3));
    gdi_stock::RecolorBrush(white, RGB(9, 9, 9));
    gdi_stock::RecolorBrush(own, RGB(9, 9, 9));
    LOGBRUSH log{};
    ASSERT_EQ(GetObject(white, sizeof(log), &log), int(sizeof(log)));
    EXPECT_EQ(log.lbColor, RGB(255, 255, 255));
    ASSERT_EQ(GetObject(own, sizeof(log), &log), int(sizeof(log)));
    EXPECT_EQ(log.lbColor, RGB(1, 2, 3));
    DeleteObject(own);
}

} // namespace
