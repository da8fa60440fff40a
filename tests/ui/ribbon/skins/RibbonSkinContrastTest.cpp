// Every text every registered skin draws reads against its own ground: the text cells of each skin's
// gallery, in every accent, reach a contrast of 4.5:1 (WCAG 2, normal text). Texts of disabled elements
// are faint on purpose and not judged.
#include "RibbonSkinGallery.h"
#include "RibbonSkinTestSupport.h"

#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/skins/RibbonSkinsManager.h"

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
