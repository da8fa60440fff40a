// The main window's and the recording window's button pictures at the screen's density: the transport
// and command-bar glyphs, the zoom images and the recording images are those the generator drew for the
// density (their design's size at it), not the 96-dpi ones made larger; between two drawn densities the
// next larger ones as they were drawn, beyond the densest the densest.
#include "CommandImageListsFixture.h"

#include "assets/skins/SkinResourceNames.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/PngReader.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "skin/images/SkinPngImageList.h"
#include "source/mainform/MainWindowSkin.h"
#include "source/recording/RecordingSkin.h"
#include "tests/support/DrawnPictureChecks.h"
#include "tests/support/KeyedGlyphSurface.h"
#include "tests/support/ScreenDensityScope.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using SkinPictureDensity = CommandImageListsFixture;
using main_window_skin::TLook;

// The glyph LoadGlyph gives at a density.
std::unique_ptr<TBitmap> GlyphAt(int Dpi, const char* Name, TLook Look) {
    TScreenDensityScope density(Dpi);
    return main_window_skin::LoadGlyph(Name, Look);
}

struct TDensityCase {
    int Dpi;   // the screen's
    int Drawn; // the density of the pictures it takes
};
const TDensityCase Densities[] = {{96, 96}, {110, 120}, {144, 144}, {192, 192}, {288, 288}, {300, 288}};

TEST_F(SkinPictureDensity, TheButtonPicturesAreThoseDrawnForTheDensity) {
    using namespace skin_resources;
    for (const TDensityCase& c : Densities) {
        SCOPED_TRACE(c.Dpi);
        const int glyph = picture_density::Scaled(GlyphSize, c.Drawn);
        for (const TLook look : {TLook::Graphite, TLook::Silver}) {
            for (const char* name : TransportGlyphs) {
                const std::unique_ptr<TBitmap> picture = GlyphAt(c.Dpi, name, look);
                EXPECT_EQ(picture->Width(), glyph) << name;
                EXPECT_EQ(picture->Height(), glyph) << name;
            }
            EXPECT_EQ(GlyphAt(c.Dpi, CommandBarGlyphs[0], look)->Width(), glyph);
        }
        TScreenDensityScope density(c.Dpi);
        TComponent owner(nullptr);
        TImageList* zoom = main_window_skin::MakeZoomImages(&owner);
        EXPECT_EQ(zoom->Width(), picture_density::Scaled(ZoomImageSize, c.Drawn));
        EXPECT_EQ(zoom->Count(), int(std::size(ZoomImages)));
        TskPngImageList* recording = recording_skin::MakeRecordingImages(&owner);
        EXPECT_EQ(recording->PngWidth(), picture_density::Scaled(RecordingImageSize, c.Drawn));
        EXPECT_EQ(recording->Count(), int(std::size(RecordingImages)));
    }
}

// At 200 % each transport and command-bar glyph is drawn anew at 32 pixels: neither the 16-pixel glyph
// doubled pixel by pixel nor smoothed up (DrawnPictureChecks.h), in both looks.
TEST_F(SkinPictureDensity, At200PercentTheGlyphsAreDrawnAnewNotEnlarged) {
    using namespace skin_resources;
    std::vector<const char*> names(std::begin(TransportGlyphs), std::end(TransportGlyphs));
    names.insert(names.end(), std::begin(CommandBarGlyphs), std::end(CommandBarGlyphs));
    for (const TLook look : {TLook::Graphite, TLook::Silver})
        for (const char* name : names) {
            const std::unique_ptr<TBitmap> design = GlyphAt(96, name, look), dense = GlyphAt(192, name, look);
            const std::string what = name + std::string(look == TLook::Silver ? " light" : "");
            // Pause is two upright bars along whole pixels: drawn anew at twice the size it is its 96-dpi
            // self doubled, and sharp rather than smoothed is what tells it.
            if (std::string(name) == "GLYPH_PAUSE")
                drawn_pictures::ExpectSharp(*KeyedGlyphSurface(*dense), *KeyedGlyphSurface(*design), what);
            else
                drawn_pictures::ExpectDrawnAnew(*KeyedGlyphSurface(*dense), *KeyedGlyphSurface(*design),
                                                what);
        }
}

} // namespace
