// Pictures of the colour, font-name and image combos for looking at, under
// build/test-output/bars/extitems/: each closed, focused and dropped down, in a real menu window on the
// headless screen, in the Office11 look and the bars' test skin.
#include "tests/ui/bars/extitems/ComboTestSupport.h"
#include "tests/ui/bars/gallery/BarGallery.h"
#include "tests/ui/bars/gallery/BarGalleryArt.h"
#include "tests/ui/bars/skin/TestSkinPainter.h"

#include "platform/gdi/Surface.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/combos/BarDropDownListBox.h"
#include "ui/bars/extitems/BarColorCombo.h"
#include "ui/bars/extitems/BarFontNameCombo.h"
#include "ui/bars/extitems/BarImageCombo.h"
#include "ui/core/base/Geometry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

using namespace edit_controls_test;
using namespace ext_combos_test;

namespace bars_combos_pictures_test {

// Opens a menu of four combos in each look, drops down the first three in turn and saves a cropped
// picture of the composed screen at every stage. The look comes from the fixture's painter, which
// is replaced before the menu opens. WriteScreen joins the rectangles of the windows it is given
// and cuts that area out, and PicturePath makes the folder and the file name. The checks cover
// only that lists open, scroll when they are long, and close; how things look is left to the eye.
class CombosPictures : public ComboItemsTest {
protected:
    static std::string PicturePath(const std::string& AName) {
        const std::filesystem::path dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / "extitems";
        std::filesystem::create_directories(dir);
        return (dir / (AName + ".png")).string();
    }
    // The screen around the windows, with a margin.
    void WriteScreen(const std::vector<HWND>& AWindows, const std::string& AName) {
        RECT area{};
        bool first = true;
        for (HWND window : AWindows) {
            // A hidden window still has a rectangle, which would widen the crop for nothing.
            if (window == nullptr || !::IsWindowVisible(window)) continue;
            RECT r{};
            ::GetWindowRect(window, &r);
            // The first window replaces the zero rectangle, since joining with it would stretch
            // the area to 0,0. For example {60,40,220,140} and {70,130,210,300} join to
            // {60,40,220,300}.
            area = first ? r
                         : RECT{std::min(area.left, r.left), std::min(area.top, r.top),
                                std::max(area.right, r.right), std::max(area.bottom, r.bottom)};
            first = false;
        }
        // A fatal assertion here leaves only this helper; the calling test carries on with its
        // next step.
        ASSERT_FALSE(first) << AName << ": nothing shown";
        const std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
        // The margin is cut at the screen's edges so that the row copy stays inside the surface: a
        // left edge of 60 becomes 52, one of 5 becomes 0. The explicit int is needed because RECT
        // holds LONG values.
        const int left = std::max<int>(0, area.left - 8), top = std::max<int>(0, area.top - 8);
        const int right = std::min<int>(screen->Width(), area.right + 8);
        const int bottom = std::min<int>(screen->Height(), area.bottom + 8);
        TSurface crop(right - left, bottom - top);
        for (int y = top; y < bottom; ++y)
            std::copy(screen->Row(y) + left, screen->Row(y) + right, crop.Row(y - top));
        EXPECT_TRUE(SaveSurfaceToPng(crop, PicturePath(AName)));
    }
};

} // namespace bars_combos_pictures_test
using namespace bars_combos_pictures_test;

TEST_F(CombosPictures, ColourFontAndImageCombosClosedFocusedAndDroppedDown) {
    const char* looks[] = {"office11", "testskin"};
    for (const char* look : looks) {
        // Menus from the previous look go before the assignment below replaces the painter.
        menus.clear();
        painter = std::string(look) == "office11" ? bar_gallery::MakeGalleryPainter("Office11")
                                                  : std::make_unique<skin_test::TTestSkinPainter>();
        auto* color = new TovBarColorCombo(form);
        color->SetCaption("Colour");
        color->SetWidth(140);
        color->SetShowAutoColor(true);
        color->SetShowCustomColorButton(true);
        color->SetColor(0x0000FF);
        auto* font = new TovBarFontNameCombo(form);
        font->SetCaption("Font");
        // Picks the fourth font, or the last one if there are fewer: two fonts give index 1. With
        // none the result would be -1, so the selection is skipped.
        if (font->Items()->Count() > 0) font->SetItemIndex(std::min(3, font->Items()->Count() - 1));
        auto* image = new TovBarImageCombo(form);
        image->SetCaption("Marker");
        image->SetWidth(140);
        for (const char* name : {"Cue", "Loop start", "Loop end", "Region", "Fade", "Silence"})
            image->Items()->Add(name);
        image->SetImages(bar_gallery::MakeGalleryImages(form, 16));
        // One image index for each name added above, in the same order, so index 1 selects "Loop
        // start" with image 1.
        image->ReadImageIndexes({0, 1, 2, 3, 4, 5});
        image->SetItemIndex(1);
        auto* custom = new TovBarColorCombo(form);
        custom->SetCaption("Custom");
        custom->SetWidth(140);
        custom->SetColor(0x3080C0);
        TRecordingMenu* menu = OpenItemsMenu(60, 40, {color, font, image, custom});
        const std::string suffix = std::string("-") + look;
        WriteScreen({menu->Handle()}, "combos-closed" + suffix);

        // Index is the combo's place in the list given to OpenItemsMenu, so the two must be
        // changed together.
        struct TDrop {
            TovBarCustomCombo* Combo;
            int Index;
            const char* Name;
        };
        for (const TDrop& drop :
             {TDrop{color, 0, "color"}, TDrop{font, 1, "font"}, TDrop{image, 2, "image"}}) {
            // Part 3 works as a toggle here: this click opens the list and the same click after
            // the picture closes it.
            Click(PartCentre(menu, drop.Index, 3));
            TovBarDropDownListBox* list = drop.Combo->DropDownList();
            ASSERT_NE(list, nullptr) << drop.Name;
            EXPECT_TRUE(::IsWindowVisible(list->Handle())) << drop.Name;
            // A list needs its scroll bar only when it has more entries than it shows at once;
            // with a DropDownCount of 8, nine entries need it and eight do not.
            if (drop.Combo->Items()->Count() > drop.Combo->DropDownCount) {
                EXPECT_TRUE(list->ScrollBar()->Visible()) << drop.Name;
                EXPECT_TRUE(list->ScrollBar()->HandleAllocated() &&
                            ::IsWindowVisible(list->ScrollBar()->Handle()))
                    << drop.Name;
            }
            WriteScreen({menu->Handle(), list->Handle()},
                        std::string("combo-") + drop.Name + "-dropped" + suffix);
            // The picture is cut from the whole screen, so a list left open could show up in the
            // next one.
            Click(PartCentre(menu, drop.Index, 3));
            EXPECT_FALSE(::IsWindowVisible(list->Handle())) << drop.Name;
        }
        // Focused without its list: a press on the field opens it, F4 closes it again.
        Click(PartCentre(menu, 0, 0));
        PressKey(VK_F4);
        WriteScreen({menu->Handle()}, "combo-color-focused" + suffix);
    }
}
