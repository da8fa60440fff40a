// Every text every registered skin draws reads against its own ground: the text cells of each skin's
// gallery, in every accent, reach a contrast of 4.5:1 (WCAG 2, normal text). Texts of disabled elements
// are faint on purpose and not judged.
#include "RibbonSkinGallery.h"
#include "RibbonSkinTestSupport.h"

#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/skins/RibbonSkinsManager.h"

#include <map>
#include <sstream>

using namespace ribbon_skin_test;

namespace ribbon_skin_contrast_test {

using RibbonSkinContrastTest = RibbonSkinTest;

TEST(RibbonSkinContrast, TheRatioFollowsTheDefinition) {
    EXPECT_NEAR(ContrastRatio(clBlack, clWhite), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(clWhite, clWhite), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(TColor(RGB(0x76, 0x76, 0x76)), clWhite), 4.54, 0.01);
    EXPECT_DOUBLE_EQ(ContrastRatio(clRed, clBlue), ContrastRatio(clBlue, clRed));
}

TEST_F(RibbonSkinContrastTest, EveryTextOfEverySchemeReachesFourAndAHalfToOne) {
    constexpr double kLeast = 4.5;
    TovRibbonSkinsManager* manager = SkinsManager();
    ASSERT_EQ(manager->Count(), 9);
    for (int i = 0; i < manager->Count(); ++i) {
        TovCustomRibbonSkin* skin = manager->Items(i);
        skin->AddRef();
        const std::string scheme = skin->GetName() + (skin->GetStyle() == rs2007   ? " 2007"
                                                      : skin->GetStyle() == rs2010 ? " 2010"
                                                                                   : " 2013");
        for (int accent = 0; accent < ovRibbonAccentCount; ++accent) {
            auto canvas = MakeGalleryCanvas();
            std::vector<TGalleryText> texts;
            PaintRibbonSkinGallery(*skin, *canvas, TovRibbonColorSchemeAccent(accent), &texts);
            ASSERT_GT(texts.size(), 60u) << scheme;
            for (const TGalleryText& text : texts) {
                std::ostringstream where;
                where << scheme << ", accent " << accent << ", " << text.Name << " at (" << text.Bounds.left
                      << ", " << text.Bounds.top << "): " << text.Contrast << ":1, text " << std::hex
                      << ColorToRGB(text.Color) << " on " << ColorToRGB(text.Ground) << std::dec;
                EXPECT_GE(text.Contrast, kLeast) << where.str();
            }
        }
        skin->Release();
    }
}

} // namespace ribbon_skin_contrast_test

namespace ribbon_skin_contrast_test {

// The strongest contrast of an arrow element's glyph against its face: the face is the element's most
// common colour inside its border, the glyph the pixel of the middle that stands out most from it.
double ArrowContrast(TovCustomRibbonSkin& ASkin, bool AHorizontal, int AElement, int AState) {
    constexpr int kSize = 17;
    auto canvas = MakeCanvas(kSize, kSize, Opaque(0xFFFFFF));
    ASkin.DrawScrollBarBackground(DCOf(*canvas), TRect{0, 0, kSize, kSize}, AHorizontal, rcsaBlue);
    ASkin.PaintScrollBarElement(DCOf(*canvas), TRect{0, 0, kSize, kSize}, AHorizontal, AState, AElement,
                                rcsaBlue);
    std::map<unsigned, int> counts;
    for (int y = 2; y < kSize - 2; ++y)
        for (int x = 2; x < kSize - 2; ++x)
            ++counts[ColorAt(*canvas, x, y)];
    unsigned face = 0;
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) face = colour, most = count;
    double strongest = 1;
    for (int y = kSize / 2 - 3; y <= kSize / 2 + 3; ++y)
        for (int x = kSize / 2 - 3; x <= kSize / 2 + 3; ++x)
            strongest = std::max(strongest, ContrastRatio(TColor(ColorAt(*canvas, x, y)), TColor(face)));
    return strongest;
}

TEST_F(RibbonSkinContrastTest, DisabledScrollBarArrowsAreFainterThanEnabledOnes) {
    TovRibbonSkinsManager* manager = SkinsManager();
    for (int i = 0; i < manager->Count(); ++i) {
        TovCustomRibbonSkin* skin = manager->Items(i);
        skin->AddRef();
        for (bool horizontal : {true, false})
            for (int element : {1, 2}) {
                const double enabled = ArrowContrast(*skin, horizontal, element, ovSkinStateNormal);
                const double disabled = ArrowContrast(*skin, horizontal, element, ovSkinStateDisabled);
                const std::string what = skin->GetName() + std::to_string(int(skin->GetStyle())) +
                                         (horizontal ? " horizontal" : " vertical") + " arrow " +
                                         std::to_string(element);
                // An enabled arrow stands out as a control's part must (3:1); a disabled one recedes.
                EXPECT_GE(enabled, 3.0) << what;
                EXPECT_LE(disabled, 1 + (enabled - 1) / 2) << what << ": enabled " << enabled;
            }
        skin->Release();
    }
}

} // namespace ribbon_skin_contrast_test
