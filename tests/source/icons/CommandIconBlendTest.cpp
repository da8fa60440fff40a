// Pictures with their own alpha as the program draws them: every soft edge of every command picture (from
// the main window's image lists, on the toolbar grey, the ribbon's face and the honey face of a checked
// button) and of the skins' pictures comes out as the file's straight alpha over that ground: no light
// rims, no dark ones.
#include "CommandImageListsFixture.h"

#include "assets/skins/SkinResourceNames.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PngReader.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Clock.h"
#include "platform/rtl/Resources.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Presenter.h"
#include "skin/images/SkinPngImageList.h"
#include "source/mainform/CommandIcons.h"
#include "source/mainform/CommandImageLists.h"
#include "source/mainform/MainWindowSkin.h"
#include "source/recording/RecordingSkin.h"
#include "ui/core/UiCoreInit.h"
#include "ui/core/graphics/ImageDrawing.h"
#include "ui/core/graphics/ImageList.h"
#include "ui/painters/PaintersInit.h"
#include "ui/painters/office11/Office11Colors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

class CommandIconBlend : public CommandImageListsFixture {
protected:
    void InitializeDrawing() override { ReferenceOffice11Colors(); }
    void FinalizeDrawing() override { ReleaseOffice11Palette(); }
};

// A PNG resource as the program holds it: straight blue, green, red, alpha.
std::shared_ptr<TSurface> DecodedPng(const char* Type, const char* Resource) {
    const TResourceData* data = FindResource(Type, Resource);
    std::shared_ptr<TSurface> surface;
    if (data == nullptr || png_reader::ReadPng(data->Data, data->Size, std::int64_t(1) << 24, surface) !=
                               png_reader::TPngReadResult::Ok)
        return nullptr;
    return surface;
}

int Channel(std::uint32_t Pixel, int Shift) {
    return int((Pixel >> Shift) & 0xFF);
}

// One road pictures take from their file to the screen: how many pictures, their size, the straight
// pixel (x, y) of picture I as the file holds it, and the picture drawn at (0, 0) of a canvas.
struct TPictureRoad {
    std::string Name;
    int Count = 0;
    int Size = 0;
    std::function<std::uint32_t(int I, int X, int Y)> Straight;
    std::function<void(int I, TCanvas* Canvas)> Draw;
};

struct TGround {
    const char* Name;
    TColor Color;
};

// Draws every picture of the road on every ground and compares each pixel with the picture's straight
// alpha over the ground; at most one level off, and some soft pixels must have been judged.
void ExpectStraightAlphaBlend(const TPictureRoad& Road, std::initializer_list<TGround> Grounds) {
    const int n = Road.Size;
    ASSERT_GT(Road.Count, 0) << Road.Name;
    for (const TGround& ground : Grounds) {
        const std::uint32_t g = ColorRefToPixel(ColorToRGB(ground.Color));
        int softPixels = 0, worst = 0;
        std::string worstAt;
        for (int i = 0; i < Road.Count; ++i) {
            TBitmap canvas;
            canvas.SetPixelFormat(pf32bit);
            canvas.SetSize(n, n);
            canvas.Canvas()->Brush()->SetColor(ground.Color);
            canvas.Canvas()->FillRect(RECT{0, 0, n, n});
            Road.Draw(i, canvas.Canvas());
            const TSurface& drawn = *GdiGetBitmapSurface(canvas.Handle());
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const std::uint32_t s = Road.Straight(i, x, y);
                    const int a = int(s >> 24);
                    if (a != 0 && a != 255) ++softPixels;
                    for (int shift = 0; shift < 24; shift += 8) {
                        const int want = (Channel(g, shift) * (255 - a) + Channel(s, shift) * a + 127) / 255;
                        const int off = std::abs(Channel(drawn.Pixel(x, y), shift) - want);
                        if (off > worst) {
                            worst = off;
                            worstAt = "picture " + std::to_string(i) + " (" + std::to_string(x) + ", " +
                                      std::to_string(y) + ") alpha " + std::to_string(a);
                        }
                    }
                }
        }
        EXPECT_GT(softPixels, 0) << Road.Name << ": no soft edge to judge";
        EXPECT_LE(worst, 1) << Road.Name << " on the " << ground.Name << ": " << worstAt << " is " << worst
                            << " levels off";
    }
}

TEST_F(CommandIconBlend, SoftEdgesOnTheToolbarTheRibbonAndTheCheckedFaceAreTheStraightAlphaBlend) {
    struct TStripCase {
        TuiImageList* List;
        const char* Resource;
        int Size;
    };
    const TStripCase strips[] = {{lists.Small, SmallCommandIconResource, SmallCommandIconSize},
                                 {lists.Large, LargeCommandIconResource, LargeCommandIconSize}};
    for (const TStripCase& strip : strips) {
        std::shared_ptr<TSurface> straight = DecodedPng(CommandIconResourceType, strip.Resource);
        ASSERT_TRUE(straight) << strip.Resource;
        ASSERT_EQ(strip.List->Count(), int(CommandIcons().size()));
        const int n = strip.Size;
        TPictureRoad road{"command pictures at " + std::to_string(n), strip.List->Count(), n,
                          [&](int I, int X, int Y) { return straight->Pixel(I * n + X, Y); },
                          [&](int I, TCanvas* Canvas) {
                              const TRect r{0, 0, n, n};
                              uiDrawImage(Canvas->Handle(), r, r, nullptr, strip.List, I, gdmNormal);
                          }};
        ExpectStraightAlphaBlend(road, {{"toolbar grey", Office11ToolbarColor1},
                                        // the Silver ribbon's face around its group buttons
                                        {"ribbon face", TColor(RGB(0xF9, 0xFA, 0xFB))},
                                        {"honey checked face", Office11CheckedColor}});
    }
}

TEST_F(CommandIconBlend, TheSkinsPicturesWithTheirOwnAlphaAreTheStraightAlphaBlendToo) {
    using namespace skin_resources;
    // The zoom buttons' 32-bit pictures, through their image list, on the transport bar's dark face and
    // a light one.
    TImageList* zoom = main_window_skin::MakeZoomImages(form);
    std::vector<std::unique_ptr<TBitmap>> files;
    for (const char* name : ZoomImages)
        files.push_back(main_window_skin::LoadGlyph(name));
    ExpectStraightAlphaBlend(
        TPictureRoad{"zoom pictures", zoom->Count(), ZoomImageSize,
                     [&](int I, int X, int Y) {
                         return static_cast<const std::uint32_t*>(files[std::size_t(I)]->ScanLine(Y))[X];
                     },
                     [&](int I, TCanvas* Canvas) { zoom->Draw(Canvas, 0, 0, I, true); }},
        {{"dark bar", TColor(RGB(0x2B, 0x2E, 0x33))}, {"light face", TColor(RGB(0xF0, 0xF2, 0xF5))}});
    // The recording window's PNG pictures, through their PNG image list.
    TskPngImageList* recording = recording_skin::MakeRecordingImages(form);
    std::vector<std::shared_ptr<TSurface>> pngs;
    for (const char* name : RecordingImages)
        pngs.push_back(DecodedPng(PngType, name));
    ExpectStraightAlphaBlend(
        TPictureRoad{"recording pictures", recording->Count(), RecordingImageSize,
                     [&](int I, int X, int Y) { return pngs[std::size_t(I)]->Pixel(X, Y); },
                     [&](int I, TCanvas* Canvas) { recording->Draw(Canvas, 0, 0, I, true); }},
        {{"dark bar", TColor(RGB(0x2B, 0x2E, 0x33))}, {"light face", TColor(RGB(0xF0, 0xF2, 0xF5))}});
}

} // namespace
