// The settings manager announces another density while the recording window is open (the ctest
// olva_app_density_xvfb_wm runs these on a real screen with a window manager): the window takes its skin
// and its button pictures again as drawn for the new density, at their size for it. Pictures of the
// window after each change under build/test-output/app/density.
#include "tests/source/AppDensityStartTest.h"

#include "assets/skins/SkinResourceNames.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Form.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "skin/data/SkinData.h"
#include "skin/images/SkinPngImageList.h"
#include "source/mainform/MainForm.h"
#include "source/recording/RecordControlForm.h"
#include "source/recording/RecordingSkin.h"

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

namespace app_test {

namespace {

// The sizes of a skin's pictures: its main one, then each active one.
std::vector<std::pair<int, int>> PictureSizes(TskSkinData& ASkin) {
    std::vector<std::pair<int, int>> sizes{{ASkin.Picture()->Width(), ASkin.Picture()->Height()}};
    for (int i = 0; i < ASkin.ActivePictureCount(); ++i)
        sizes.emplace_back(ASkin.ActivePicture(i)->Width(), ASkin.ActivePicture(i)->Height());
    return sizes;
}

// The sizes of the recording skin's pictures as the program reads it at the screen's density now.
std::vector<std::pair<int, int>> DrawnSkinPictureSizes() {
    TComponent owner(nullptr);
    return PictureSizes(*recording_skin::MakeRecordingSkin(&owner));
}

} // namespace

class AppDensityChangeRecordingSdlTest : public AppDensityChangeTest {
protected:
    // SDL's disk driver as the input, silent: the window opens with a device to meter.
    void UseSilentInput() {
        const std::string path = Root->Path() + "capture-in.raw";
        const std::vector<float> silence(std::size_t(48000) * 2);
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(silence.data()), std::streamsize(silence.size() * 4));
        Environment.Set("SDL_AUDIODRIVER", "disk");
        Environment.Set("SDL_DISKAUDIOFILEIN", path);
        Environment.Set("SDL_DISKAUDIOFILE", Root->Path() + "capture-out.raw");
    }
    // The window's skin and button pictures are those drawn for ADpi, at their size for it.
    void CheckPictures(TRecordControlForm& AWindow, int ADpi) {
        SCOPED_TRACE("at " + std::to_string(ADpi) + " dpi");
        using namespace skin_resources;
        const int drawn = picture_density::DrawnFor(ADpi);
        const int glyph = picture_density::Scaled(RecordingImageSize, drawn);
        EXPECT_EQ(AWindow.PngImageList->Width(), glyph);
        EXPECT_EQ(AWindow.PngImageList->Height(), glyph);
        ASSERT_EQ(AWindow.PngImageList->PngImages()->Count(), int(std::size(RecordingImages)));
        for (int i = 0; i < AWindow.PngImageList->PngImages()->Count(); ++i) {
            const TskPngImage* image = AWindow.PngImageList->PngImages()->Items(i)->PngImage();
            EXPECT_EQ(image->Width(), glyph) << RecordingImages[i];
            EXPECT_EQ(image->Height(), glyph) << RecordingImages[i];
        }
        EXPECT_EQ(PictureSizes(*AWindow.skSkinData), DrawnSkinPictureSizes());
    }
};

TEST_P(AppDensityChangeRecordingSdlTest, TheOpenRecordingWindowTakesItsPicturesDrawnForTheNewDensity) {
    UseSilentInput();
    if (!Running || !StartManaged()) return;
    const int from = GetParam().From, to = GetParam().To;
    ASSERT_TRUE(Quiet());
    ThenKey(VK_RETURN); // "New Sample": the default format
    Then([&] {
        auto* window = dynamic_cast<TRecordControlForm*>(ActiveForm());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(Quiet());
        CheckPictures(*window, from);
        const std::vector<std::pair<int, int>> skinBefore = PictureSizes(*window->skSkinData);
        const int glyphBefore = window->PngImageList->Width();

        ASSERT_TRUE(ChangeDensity(to));
        EXPECT_EQ(window->PixelsPerInch(), to);
        CheckPictures(*window, to);
        // The two densities take pictures of different sizes: what is checked is the change.
        EXPECT_NE(PictureSizes(*window->skSkinData), skinBefore);
        EXPECT_NE(window->PngImageList->Width(), glyphBefore);
        EXPECT_TRUE(olva::win::SaveWindowPng(window->Handle(),
                                             PicturePath("density/changed-from-" + std::to_string(from) +
                                                         "-to-" + std::to_string(to) + "-recording-window")));
        window->SetModalResult(mrCancel);
    });
    MainForm->ActionRecord->Execute();
    EXPECT_TRUE(Unanswered.empty());
}

INSTANTIATE_TEST_SUITE_P(Changes, AppDensityChangeRecordingSdlTest,
                         ::testing::Values(TDensityChange{96, 192}, TDensityChange{192, 96}),
                         DensityChangeName);

} // namespace app_test
