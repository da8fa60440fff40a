// Every registered skin's gallery under build/test-output/ribbon/skins/, and the flat look every skin falls
// back to on a low-colour screen under build/test-output/ribbon/sheets/.
#include "RibbonSkinGallery.h"
#include "RibbonSkinTestSupport.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/Surface.h"
#include "ui/ribbon/skins/Ribbon2010Skins.h"
#include "ui/ribbon/skins/RibbonSkinsManager.h"

using namespace ribbon_skin_test;

namespace ribbon_skin_gallery_test {

using RibbonSkinGalleryTest = RibbonSkinTest;

// Any style other than rs2007 and rs2010 comes out as "2013".
const char* StyleName(TovRibbonStyle AStyle) {
    return AStyle == rs2007 ? "2007" : AStyle == rs2010 ? "2010" : "2013";
}

// The skin is held by AddRef while it is painted, because the gallery wants a loaded skin. After
// the matching Release a part count of 0 shows that painting kept no use of its own. The style
// goes into the file name so that skins sharing a name across styles do not overwrite each other's
// picture.
TEST_F(RibbonSkinGalleryTest, EveryRegisteredSkin) {
    TovRibbonSkinsManager* manager = SkinsManager();
    ASSERT_GT(manager->Count(), 0);
    for (int i = 0; i < manager->Count(); ++i) {
        TovCustomRibbonSkin* skin = manager->Items(i);
        skin->AddRef();
        auto canvas = MakeGalleryCanvas();
        PaintRibbonSkinGallery(*skin, *canvas, rcsaBlue);
        const std::string name = skin->GetName() + StyleName(skin->GetStyle());
        // The top left pixel is the reference, so this fails only when the whole canvas has one
        // colour.
        EXPECT_FALSE(IsUniform(*canvas, PixelOf(*canvas, 0, 0))) << name;
        EXPECT_TRUE(SaveSurfaceToPng(*GdiGetBitmapSurface(canvas->Handle()),
                                     RibbonOutputPath("skins", name + ".png")));
        skin->Release();
        EXPECT_EQ(0, skin->Count()) << name << ": the gallery's use is given back";
    }
}

// A skin on a palette display (256 colours or fewer).
class TLowColourSilver : public TovSilverRibbon2010Skin {
public:
    // Set in the constructor, so the flag already holds when AddRef loads the skin.
    TLowColourSilver() { SetLowColors(true); }
};

TEST_F(RibbonSkinGalleryTest, TheFlatLook) {
    TLowColourSilver skin;
    skin.AddRef();
    auto canvas = MakeGalleryCanvas();
    PaintRibbonSkinGallery(skin, *canvas, rcsaYellow);
    EXPECT_TRUE(SaveSurfaceToPng(*GdiGetBitmapSurface(canvas->Handle()),
                                 RibbonOutputPath("sheets", "flat-look.png")));
    skin.Release();
}

} // namespace ribbon_skin_gallery_test
