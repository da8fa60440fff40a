// The message sign: our picture of the message's kind, in its colour with its mark in the contrasting
// ink, filling the rectangle it is given and leaving the ground around it as it was.
#include "GraphicsTestUtil.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/MessageSign.h"
#include "platform/vcl/MessageSignNames.h"
#include "tests/support/DrawnPictureChecks.h"
#include "tests/support/TestPaths.h"

#include <filesystem>
#include <string>
#include <vector>

void OlvaRegisterResources_olva_vcl();

namespace message_sign_test {
namespace {

using graphics_test::At;
using graphics_test::MakeBitmap;

enum class THue { Red, Amber, Blue };

bool IsHue(TColor Colour, THue Hue) {
    const COLORREF c = ColorToRGB(Colour);
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    switch (Hue) {
    case THue::Red:
        return r > 170 && g < 90 && b < 90;
    case THue::Amber:
        return r > 220 && g > 140 && b < 90;
    case THue::Blue:
        return b > 150 && r < 100 && b > g + 40;
    }
    return false;
}

TEST(MessageSign, EachKindHasItsColourAndItsMarkInAContrastingInk) {
    OlvaRegisterResources_olva_vcl();
    struct Case {
        TMessageSign Sign;
        THue Hue;
        TColor Ink;
        POINT Body; // a point of the sign away from its mark
    };
    const Case cases[] = {{msInformation, THue::Blue, clWhite, {10, 20}},
                          {msQuestion, THue::Blue, clWhite, {10, 20}},
                          {msWarning, THue::Amber, TColor(RGB(0x2B, 0x20, 0x06)), {14, 30}},
                          {msError, THue::Red, clWhite, {20, 9}}};
    TFont font;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Sign));
        auto bitmap = MakeBitmap(40, 40, clGray);
        DrawMessageSign(bitmap->Canvas()->Handle(), RECT{4, 4, 36, 36}, c.Sign, &font);
        EXPECT_TRUE(IsHue(At(*bitmap, c.Body.x, c.Body.y), c.Hue));
        EXPECT_EQ(At(*bitmap, 5, 5), clGray) << "the corners stay as they were";
        EXPECT_EQ(At(*bitmap, 37, 20), clGray);
        int inked = 0;
        for (int y = 10; y < 32; ++y)
            for (int x = 12; x < 28; ++x)
                inked += At(*bitmap, x, y) == c.Ink;
        EXPECT_GT(inked, 12) << "the mark shows in the middle";
    }
}

// The generator's picture of a sign drawn for a density, as the program embeds it (Signs' order: information,
// question, warning, error, as TMessageSign counts them).
std::shared_ptr<TSurface> DrawnSign(TMessageSign Sign, int Dpi) {
    return picture_scaling::ReadEmbeddedPng(
        "PNG", picture_density::NameAt(box_icons::ResourceName(box_icons::Signs[Sign]), Dpi), 1 << 20);
}

std::shared_ptr<TSurface> DrawnErrorSign(int Dpi) {
    return DrawnSign(msError, Dpi);
}

// The sign as a box shows it on a grey ground, Size pixels square.
std::shared_ptr<TSurface> ShownSign(TMessageSign Sign, int Size) {
    auto bitmap = MakeBitmap(Size, Size, clGray);
    TFont font;
    DrawMessageSign(bitmap->Canvas()->Handle(), RECT{0, 0, Size, Size}, Sign, &font);
    return GdiGetBitmapSurface(bitmap->Handle());
}

std::shared_ptr<TSurface> ShownErrorSign(int Size) {
    return ShownSign(msError, Size);
}

// The four signs side by side on the grey ground, into build/test-output/vcl/.
void SaveSigns(const std::vector<std::shared_ptr<TSurface>>& Signs, const std::string& Name) {
    const int size = Signs[0]->Width(), gap = size / 4;
    TSurface sheet(int(Signs.size()) * (size + gap) + gap, size + 2 * gap);
    for (int y = 0; y < sheet.Height(); ++y)
        std::fill_n(sheet.Row(y), sheet.Width(), 0xFF808080u);
    for (std::size_t i = 0; i < Signs.size(); ++i)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                sheet.Row(gap + y)[gap + int(i) * (size + gap) + x] = Signs[i]->Row(y)[x] | 0xFF000000u;
    const std::filesystem::path folder = std::filesystem::path(OlvaTestOutputPath()) / "vcl";
    std::filesystem::create_directories(folder);
    EXPECT_TRUE(SaveSurfaceToPng(sheet, (folder / Name).string()));
}

// Expects the sign shown to be Picture laid over the grey ground, to the rounding of the blend.
void ExpectShows(const TSurface& Shown, const TSurface& Picture) {
    ASSERT_EQ(Shown.Width(), Picture.Width());
    ASSERT_EQ(Shown.Height(), Picture.Height());
    int off = 0;
    for (int y = 0; y < Shown.Height(); ++y)
        for (int x = 0; x < Shown.Width(); ++x) {
            const std::uint32_t want = drawn_pictures::Over(Picture.Row(y)[x], 0x808080);
            for (int shift = 0; shift < 24; shift += 8)
                off += std::abs(int((Shown.Row(y)[x] >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 1;
        }
    EXPECT_EQ(off, 0);
}

// Each kind at 96, 144 and 192 dpi; the signs at 96 and 192 are left in build/test-output/vcl/.
TEST(MessageSign, AtEachDensityTheSignIsTheOneDrawnForItsSize) {
    OlvaRegisterResources_olva_vcl();
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        const int size = picture_density::Scaled(box_icons::DesignSize, dpi);
        std::vector<std::shared_ptr<TSurface>> shown;
        for (TMessageSign sign : {msInformation, msQuestion, msWarning, msError}) {
            SCOPED_TRACE(box_icons::Signs[sign].Name);
            const std::shared_ptr<TSurface> drawn = DrawnSign(sign, dpi);
            ASSERT_NE(drawn, nullptr);
            EXPECT_EQ(drawn->Width(), size);
            shown.push_back(ShownSign(sign, size));
            ExpectShows(*shown.back(), *drawn);
            if (dpi > 96)
                drawn_pictures::ExpectDrawnAnew(*drawn, *DrawnSign(sign, 96), box_icons::Signs[sign].Name);
        }
        if (dpi != 144) SaveSigns(shown, picture_density::NameAt("message-signs.png", dpi));
    }
}

TEST(MessageSign, BetweenTheDrawnDensitiesTheNextLargerSignIsShrunk) {
    OlvaRegisterResources_olva_vcl();
    // 110 dpi: 37 pixels, between the signs drawn at 32 (96 dpi) and 40 (120 dpi).
    const int size = picture_density::Scaled(box_icons::DesignSize, 110);
    ASSERT_EQ(size, 37);
    const std::shared_ptr<TSurface> larger = DrawnErrorSign(120);
    ASSERT_NE(larger, nullptr);
    const std::shared_ptr<TSurface> shrunk = picture_scaling::ScalePremultiplied(*larger, size, size);
    ExpectShows(*ShownErrorSign(size), *shrunk);
}

TEST(MessageSign, BeyondTheDensestSignItIsCentredAtItsOwnSize) {
    OlvaRegisterResources_olva_vcl();
    const std::shared_ptr<TSurface> densest = DrawnErrorSign(picture_density::Drawn.back());
    ASSERT_NE(densest, nullptr);
    const int size = densest->Width() + 10;
    auto bitmap = MakeBitmap(size, size, clGray);
    TFont font;
    DrawMessageSign(bitmap->Canvas()->Handle(), RECT{0, 0, size, size}, msError, &font);
    EXPECT_EQ(At(*bitmap, 2, size / 2), clGray) << "never enlarged past the densest picture";
    EXPECT_TRUE(IsHue(At(*bitmap, 10, size / 2), THue::Red));
}

} // namespace
} // namespace message_sign_test
