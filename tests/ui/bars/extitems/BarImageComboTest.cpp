// The image combo: image indexes kept in the entries and stored as one list (fewer values than entries
// leave the rest without images), entries drawn with their picture before the text or centred without
// text, no picture for an index past the list, sizes from the images, the image list watched for changes
// and for its end; and the "Select item" dialog run with scripted keys.
#include "tests/ui/bars/extitems/ComboTestSupport.h"

#include "platform/rtl/StringList.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/ListBox.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/extitems/BarImageCombo.h"
#include "ui/bars/extitems/ImageComboControl.h"
#include "ui/core/graphics/Canvas.h"

#include <gtest/gtest.h>

using namespace ext_combos_test;

namespace bars_image_combo_test {

constexpr TColor Swatches[] = {0x0000FF, 0x00C000};

class ImageComboTest : public ComboItemsTest {
protected:
    void SetUp() override {
        ComboItemsTest::SetUp();
        images = new TCustomImageList(form, 16, 16);
        for (TColor swatch : Swatches) {
            TBitmap bitmap;
            bitmap.SetPixelFormat(pf24bit);
            bitmap.SetSize(16, 16);
            bitmap.Canvas()->Brush()->SetColor(swatch);
            bitmap.Canvas()->FillRect(RECT{0, 0, 16, 16});
            images->AddMasked(&bitmap, clFuchsia);
        }
    }
    TovBarImageCombo* NewImageCombo() {
        auto* combo = new TovBarImageCombo(form);
        combo->SetCaption("Marker");
        combo->SetWidth(120);
        for (const char* name : {"Start", "Loop", "End"})
            combo->Items()->Add(name);
        combo->SetImages(images);
        return combo;
    }
    // Entry AIndex drawn on white, 100 x 20, as the list draws it.
    TPicture DrawEntry(TovBarImageCombo* ACombo, int AIndex) {
        TPicture picture = Picture(100, 20);
        picture.Canvas->SetBrushColor(clWhite);
        picture.Canvas->Font()->SetColor(clBlack);
        ACombo->DrawEntry(nullptr, picture.Canvas.get(), AIndex, TRect{0, 0, 100, 20}, {});
        return picture;
    }
    // The leftmost column holding a colour other than white.
    static int FirstInk(const TPicture& APicture) {
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 20; ++y)
                if (APicture.At(x, y) != clWhite) return x;
        return -1;
    }
    TCustomImageList* images = nullptr;
};

} // namespace bars_image_combo_test
using namespace bars_image_combo_test;

TEST_F(ImageComboTest, ImageIndexesLiveInTheEntriesAndAreStoredAsOneList) {
    TovBarImageCombo* combo = NewImageCombo();
    EXPECT_EQ(combo->ImageIndexes(0), -1) << "an entry without object has no image";
    combo->SetImageIndexes(1, 1);
    EXPECT_EQ(combo->WriteImageIndexes(), (std::vector<int>{-1, 1, -1}));
    TovBarImageCombo* loaded = NewImageCombo();
    loaded->ReadImageIndexes({1, 0});
    EXPECT_EQ(loaded->WriteImageIndexes(), (std::vector<int>{1, 0, -1})) << "fewer values: the rest none";
    loaded->ReadImageIndexes({0, 0, 0, 1, 1});
    EXPECT_EQ(loaded->WriteImageIndexes(), (std::vector<int>{0, 0, 0})) << "extra values are not read";
}

TEST_F(ImageComboTest, EntriesShowTheirPictureBeforeTheTextOrCentredWithoutIt) {
    TovBarImageCombo* combo = NewImageCombo();
    combo->ReadImageIndexes({0, 1, 7});
    const TPicture start = DrawEntry(combo, 0);
    EXPECT_EQ(start.At(1, 2), Swatches[0]) << "the picture 1 pixel in, centred vertically";
    EXPECT_EQ(start.At(16, 17), Swatches[0]);
    EXPECT_EQ(start.At(1, 1), clWhite);
    EXPECT_EQ(DrawEntry(combo, 1).At(8, 10), Swatches[1]);
    // Index 7 is past the list: only the text, where the picture would have been.
    const TPicture end = DrawEntry(combo, 2);
    EXPECT_EQ(end.Count(Swatches[0]) + end.Count(Swatches[1]), 0);
    const int textWithout = FirstInk(end);
    const int textWith = FirstInk(DrawEntry(combo, 0));
    EXPECT_EQ(textWith, 1);
    EXPECT_LT(textWithout, 1 + 16) << "the text moved left into the empty picture's place";
    combo->SetShowText(false);
    const TPicture centred = DrawEntry(combo, 0);
    EXPECT_EQ(centred.At(42, 10), Swatches[0]);
    EXPECT_EQ(centred.At(57, 10), Swatches[0]);
    EXPECT_EQ(centred.At(41, 10), clWhite) << "centred: (100 - 16) / 2 = 42";
    EXPECT_EQ(centred.Count(clBlack), 0) << "no text";
}

TEST_F(ImageComboTest, SizesFollowTheImages) {
    TovBarImageCombo* combo = NewImageCombo();
    int height = 0;
    combo->MeasureItem(0, height);
    EXPECT_GE(height, 16 + 2);
    int width = 0, plainWidth = 0;
    combo->MeasureItemWidth(0, width);
    combo->SetImages(nullptr);
    combo->MeasureItemWidth(0, plainWidth);
    EXPECT_EQ(width, plainWidth + 16 + 2);
    combo->SetImages(images);
    combo->SetShowText(false);
    combo->MeasureItemWidth(0, width);
    EXPECT_EQ(width, 16 + 2) << "pictures only";
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {combo});
    auto* control = dynamic_cast<TovBarImageComboControl*>(ControlOf(menu, 0));
    ASSERT_NE(control, nullptr);
    EXPECT_GE(control->GetHeight(), 16 + 6);
}

TEST_F(ImageComboTest, WithoutImagesItIsAPlainTextCombo) {
    TovBarImageCombo* combo = NewImageCombo();
    combo->ReadImageIndexes({0, 1, 0});
    EXPECT_TRUE(combo->DrawsEntries());
    delete images;
    images = nullptr;
    EXPECT_EQ(combo->Images(), nullptr) << "the freed list is let go";
    EXPECT_FALSE(combo->DrawsEntries());
    const TPicture plain = DrawEntry(combo, 0);
    EXPECT_EQ(plain.Count(Swatches[0]), 0);
    EXPECT_EQ(FirstInk(plain), 2) << "the plain entry's text, 2 pixels in";
}

TEST_F(ImageComboTest, TheDialogChoosesWithTheKeysAndCancelKeepsTheEntry) {
    TovBarImageCombo* combo = NewImageCombo();
    combo->SetItemIndex(0);
    int changes = 0;
    combo->OnChange = TNotifyEvent([&](TObject*) { ++changes; }, this);
    auto script = [&](std::initializer_list<int> AKeys) {
        for (int key : AKeys) {
            olva::win::InjectKey(key, true);
            olva::win::InjectKey(key, false);
        }
    };
    script({VK_DOWN, VK_DOWN, VK_RETURN});
    combo->Click();
    EXPECT_EQ(combo->ItemIndex(), 2);
    EXPECT_EQ(changes, 1);
    script({VK_UP, VK_ESCAPE});
    combo->Click();
    EXPECT_EQ(combo->ItemIndex(), 2) << "cancelled";
    EXPECT_EQ(combo->DialogList(), nullptr) << "the dialog is gone";
    // With a handler of its own the click is the handler's: the Down queued here would move a dialog's
    // list, and the Enter would take it.
    int clicks = 0;
    combo->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }, this));
    script({VK_DOWN, VK_RETURN});
    combo->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(combo->ItemIndex(), 2);
}
