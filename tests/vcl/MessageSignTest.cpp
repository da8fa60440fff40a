// The message sign: our picture of the message's kind, in its colour with its mark in the contrasting
// ink, filling the rectangle it is given and leaving the ground around it as it was.
#include "GraphicsTestUtil.h"

#include "platform/vcl/Font.h"
#include "platform/vcl/MessageSign.h"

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

} // namespace
} // namespace message_sign_test
