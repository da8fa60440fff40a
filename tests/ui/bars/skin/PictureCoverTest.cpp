// A picture drawn by where it is opaque or clear: the same pixels as a blend of the whole picture, over
// any ground, whether its middle is opaque or clear, the whole picture one or the other, or the graphics
// copying its sources; and the graphics left as it was.
#include "SkinTestSupport.h"

#include "ui/bars/skin/PictureCover.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/platform/GdiPlusApi.h"
#include "ui/core/platform/GdiPlusDrawing.h"

#include <cstdint>
#include <functional>
#include <vector>

using namespace skin_test;

namespace picture_cover_test {

constexpr int kWidth = 200, kHeight = 120;
// The middle a nine-slice part of these margins has: 180 x 100, large enough to be drawn apart.
constexpr TRect kMiddle{10, 12, 190, 112};

GpBitmap* MakePicture(int AWidth, int AHeight, const std::function<std::uint32_t(int, int)>& APixel) {
    std::vector<std::uint32_t> pixels(std::size_t(AWidth) * AHeight);
    for (int y = 0; y < AHeight; ++y)
        for (int x = 0; x < AWidth; ++x)
            pixels[std::size_t(y) * AWidth + x] = APixel(x, y);
    GpBitmap* bitmap = nullptr;
    EXPECT_EQ(GdipCreateBitmapFromScan0(AWidth, AHeight, AWidth * 4, PixelFormat32bppPARGB,
                                        reinterpret_cast<BYTE*>(pixels.data()), &bitmap),
              Ok);
    return bitmap;
}

// A ground of many colours and alphas, so that any blend shows.
std::uint32_t Ground(int X, int Y) {
    const std::uint32_t alpha = (X * 7 + Y * 3) % 256;
    return Premultiplied((X * 5) % 256, (Y * 11) % 256, (X + Y) % 256, int(alpha));
}

// A frame of translucent pixels (and a few clear ones) around the middle.
std::uint32_t Frame(int X, int Y) {
    if ((X + Y) % 9 == 0) return 0;
    return Premultiplied((X * 3) % 256, (Y * 13) % 256, 200, 40 + (X * Y) % 200);
}

std::uint32_t OpaqueMiddle(int X, int Y) {
    return uiIsXYInRect(kMiddle, X, Y) ? Premultiplied(X % 256, Y % 256, (X * Y) % 256, 255) : Frame(X, Y);
}

std::uint32_t ClearMiddle(int X, int Y) {
    return uiIsXYInRect(kMiddle, X, Y) ? 0u : Frame(X, Y);
}

class PictureCoverTest : public SkinTest {
protected:
    void TearDown() override {
        for (GpBitmap* bitmap : FBitmaps)
            GdipDisposeImage(bitmap);
        SkinTest::TearDown();
    }
    GpBitmap* Keep(GpBitmap* ABitmap) {
        FBitmaps.push_back(ABitmap);
        return ABitmap;
    }
    // The picture drawn at (7, 5) of a ground 10 pixels larger each way, by ADraw on a graphics of the ground
    // in the compositing mode; the ground's pixels after it.
    std::vector<std::uint32_t> DrawnOnGround(CompositingMode AMode,
                                             const std::function<void(GpGraphics*, const TRect&)>& ADraw) {
        GpBitmap* ground = Keep(MakePicture(kWidth + 10, kHeight + 10, Ground));
        GpGraphics* graphics = nullptr;
        EXPECT_EQ(GdipGetImageGraphicsContext(ground, &graphics), Ok);
        GdipSetCompositingMode(graphics, AMode);
        ADraw(graphics, TRect{7, 5, 7 + kWidth, 5 + kHeight});
        CompositingMode after = CompositingModeSourceCopy;
        GdipGetCompositingMode(graphics, &after);
        EXPECT_EQ(after, AMode) << "the graphics' mode changed";
        GdipDeleteGraphics(graphics);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < kHeight + 10; ++y)
            for (int x = 0; x < kWidth + 10; ++x) {
                ARGB pixel = 0;
                GdipBitmapGetPremultipliedPixel(ground, x, y, &pixel);
                pixels.push_back(pixel);
            }
        return pixels;
    }
    // The picture drawn by its cover gives the pixels of the picture drawn whole, in the mode.
    void ExpectSameAsWhole(GpBitmap* APicture, const TovPictureCover& ACover, CompositingMode AMode) {
        const auto byCover = DrawnOnGround(
            AMode, [&](GpGraphics* AGraphics, const TRect& R) { ACover.Draw(AGraphics, R, APicture); });
        const auto whole = DrawnOnGround(AMode, [&](GpGraphics* AGraphics, const TRect& R) {
            ovGpDrawImage(AGraphics, R, TRect{0, 0, kWidth, kHeight}, 255, APicture);
        });
        ASSERT_EQ(byCover.size(), whole.size());
        for (std::size_t i = 0; i < whole.size(); ++i)
            ASSERT_EQ(byCover[i], whole[i]) << "at " << i % (kWidth + 10) << ", " << i / (kWidth + 10);
    }

private:
    std::vector<GpBitmap*> FBitmaps;
};

TEST_F(PictureCoverTest, AnOpaqueMiddleIsCopiedAndItsFrameBlended) {
    GpBitmap* picture = Keep(MakePicture(kWidth, kHeight, OpaqueMiddle));
    const TovPictureCover cover(picture, TSize{kWidth, kHeight}, kMiddle);
    EXPECT_EQ(cover.Whole(), PixelCoverageMixed);
    EXPECT_EQ(cover.Middle(), kMiddle);
    EXPECT_EQ(cover.MiddleCoverage(), PixelCoverageOpaque);
    ExpectSameAsWhole(picture, cover, CompositingModeSourceOver);
}

TEST_F(PictureCoverTest, AClearMiddleIsPassedOverAndItsFrameBlended) {
    GpBitmap* picture = Keep(MakePicture(kWidth, kHeight, ClearMiddle));
    const TovPictureCover cover(picture, TSize{kWidth, kHeight}, kMiddle);
    EXPECT_EQ(cover.Middle(), kMiddle);
    EXPECT_EQ(cover.MiddleCoverage(), PixelCoverageClear);
    ExpectSameAsWhole(picture, cover, CompositingModeSourceOver);
}

TEST_F(PictureCoverTest, AGraphicsThatCopiesGetsTheClearPixelsToo) {
    GpBitmap* picture = Keep(MakePicture(kWidth, kHeight, ClearMiddle));
    const TovPictureCover cover(picture, TSize{kWidth, kHeight}, kMiddle);
    ExpectSameAsWhole(picture, cover, CompositingModeSourceCopy);
    const auto copied = DrawnOnGround(CompositingModeSourceCopy, [&](GpGraphics* AGraphics, const TRect& R) {
        cover.Draw(AGraphics, R, picture);
    });
    EXPECT_EQ(copied[std::size_t(5 + 50) * (kWidth + 10) + 7 + 50],
              0u); // the clear middle replaced the ground
}

TEST_F(PictureCoverTest, APictureAllOpaqueOrAllClearIsOneOrTheOtherWhole) {
    GpBitmap* opaque = Keep(
        MakePicture(kWidth, kHeight, [](int X, int Y) { return Premultiplied(X % 256, Y % 256, 9, 255); }));
    const TovPictureCover opaqueCover(opaque, TSize{kWidth, kHeight}, kMiddle);
    EXPECT_EQ(opaqueCover.Whole(), PixelCoverageOpaque);
    ExpectSameAsWhole(opaque, opaqueCover, CompositingModeSourceOver);
    GpBitmap* clear = Keep(MakePicture(kWidth, kHeight, [](int, int) { return 0u; }));
    const TovPictureCover clearCover(clear, TSize{kWidth, kHeight}, kMiddle);
    EXPECT_EQ(clearCover.Whole(), PixelCoverageClear);
    ExpectSameAsWhole(clear, clearCover, CompositingModeSourceOver);
    ExpectSameAsWhole(clear, clearCover, CompositingModeSourceCopy);
}

TEST_F(PictureCoverTest, ASmallOrMixedMiddleIsDrawnWithTheRest) {
    GpBitmap* picture = Keep(MakePicture(kWidth, kHeight, OpaqueMiddle));
    const TovPictureCover small(picture, TSize{kWidth, kHeight}, TRect{10, 12, 100, 60});
    EXPECT_TRUE(uiIsRectEmpty(small.Middle()));
    GpBitmap* mixed = Keep(MakePicture(kWidth, kHeight, Frame));
    const TovPictureCover mixedCover(mixed, TSize{kWidth, kHeight}, kMiddle);
    EXPECT_TRUE(uiIsRectEmpty(mixedCover.Middle()));
    ExpectSameAsWhole(mixed, mixedCover, CompositingModeSourceOver);
}

} // namespace picture_cover_test
