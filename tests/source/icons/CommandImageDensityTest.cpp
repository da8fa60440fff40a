// The command pictures at the screen's density: the image lists take the sizes of the density (24 and 48
// at 144 dpi) and hold the generator's own pictures drawn for it, not the 96-dpi ones made larger; between
// the drawn densities each picture is the next larger one shrunk on its own.
#include "CommandImageListsFixture.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "source/mainform/CommandIcons.h"
#include "tests/support/DrawnPictureChecks.h"
#include "tests/support/ScreenDensityScope.h"
#include "ui/core/graphics/ImageDrawing.h"
#include "ui/core/graphics/ImageList.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using CommandImageDensity = CommandImageListsFixture;

struct TListCase {
    const char* Resource;
    int DesignSize;
};
const TListCase Lists[] = {{SmallCommandIconResource, SmallCommandIconSize},
                           {LargeCommandIconResource, LargeCommandIconSize}};

TuiImageList* ListOf(const TCommandImageLists& Lists, int DesignSize) {
    return DesignSize == SmallCommandIconSize ? Lists.Small : Lists.Large;
}

// The strip as the generator drew it for a drawn density (premultiplied).
std::shared_ptr<TSurface> DrawnStrip(const char* Resource, int Dpi) {
    return picture_scaling::ReadEmbeddedPng(CommandIconResourceType, picture_density::NameAt(Resource, Dpi),
                                            1 << 24);
}

// How many channels of the list's pictures, drawn on a grey ground, are more than a level off the
// strip's cells over that ground.
int PixelsOffTheStrip(TuiImageList& List, const TSurface& Strip) {
    const int n = List.Width();
    const std::uint32_t ground = 0x808080;
    TBitmap canvas;
    canvas.SetPixelFormat(pf32bit);
    canvas.SetSize(n, n);
    int off = 0;
    for (int i = 0; i < List.Count(); ++i) {
        canvas.Canvas()->Brush()->SetColor(TColor(ground));
        canvas.Canvas()->FillRect(RECT{0, 0, n, n});
        const TRect r{0, 0, n, n};
        uiDrawImage(canvas.Canvas()->Handle(), r, r, nullptr, &List, i, gdmNormal);
        const std::shared_ptr<TSurface> shown = GdiGetBitmapSurface(canvas.Handle());
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const std::uint32_t want = drawn_pictures::Over(Strip.Row(y)[i * n + x], ground);
                for (int shift = 0; shift < 24; shift += 8)
                    off +=
                        std::abs(int((shown->Row(y)[x] >> shift) & 0xFF) - int((want >> shift) & 0xFF)) > 1;
            }
    }
    return off;
}

TEST_F(CommandImageDensity, AtEachDensityTheListsHoldThePicturesDrawnForIt) {
    for (int dpi : {96, 144, 192}) {
        SCOPED_TRACE(dpi);
        TScreenDensityScope density(dpi);
        TComponent owner(nullptr);
        const TCommandImageLists made = MakeCommandImageLists(&owner);
        for (const TListCase& list : Lists) {
            SCOPED_TRACE(list.Resource);
            TuiImageList* images = ListOf(made, list.DesignSize);
            const int size = picture_density::Scaled(list.DesignSize, dpi);
            EXPECT_EQ(images->Width(), size);
            EXPECT_EQ(images->Height(), size);
            ASSERT_EQ(images->Count(), int(CommandIcons().size()));
            const std::shared_ptr<TSurface> strip = DrawnStrip(list.Resource, dpi);
            ASSERT_NE(strip, nullptr);
            EXPECT_EQ(PixelsOffTheStrip(*images, *strip), 0);
            if (dpi > 96)
                drawn_pictures::ExpectDrawnAnew(*strip, *DrawnStrip(list.Resource, 96),
                                                std::string(list.Resource) + " at " + std::to_string(dpi));
        }
    }
}

TEST_F(CommandImageDensity, BetweenTheDrawnDensitiesEachPictureIsTheNextLargerOneShrunk) {
    // 110 dpi: 18 and 37 pixels, from the pictures of 120 dpi (20 and 40).
    LoadCommandImages(lists, 110);
    for (const TListCase& list : Lists) {
        SCOPED_TRACE(list.Resource);
        TuiImageList* images = ListOf(lists, list.DesignSize);
        const int size = picture_density::Scaled(list.DesignSize, 110);
        ASSERT_EQ(images->Width(), size);
        ASSERT_EQ(images->Count(), int(CommandIcons().size()));
        const std::shared_ptr<TSurface> larger = DrawnStrip(list.Resource, 120);
        ASSERT_NE(larger, nullptr);
        const std::shared_ptr<TSurface> shrunk =
            picture_scaling::ScaleRowOfCells(*larger, images->Count(), size, size);
        ASSERT_NE(shrunk, nullptr);
        EXPECT_EQ(PixelsOffTheStrip(*images, *shrunk), 0);
    }
    // And back at the desktop's density, the design's own pictures.
    LoadCommandImages(lists, 96);
    EXPECT_EQ(lists.Small->Width(), SmallCommandIconSize);
    EXPECT_EQ(PixelsOffTheStrip(*lists.Large, *DrawnStrip(LargeCommandIconResource, 96)), 0);
}

} // namespace
