// The main window's time labels and bar titles take the colours its skin is drawn for, in both looks:
// the skin's own panel texts and the labels on it never differ, whichever look the ribbon's scheme chooses.
#include "source/mainform/MainWindowSkin.h"
#include "tools/skingen/Palette.h"

#include <gtest/gtest.h>

namespace {

using main_window_skin::TLook;

TEST(MainWindowTextColors, LabelsTakeTheColoursTheSkinIsDrawnFor) {
    struct Case {
        TLook Look;
        const skingen::palette::TMainWindowLook& Skin;
    };
    const Case cases[] = {{TLook::Graphite, skingen::palette::GraphiteLook},
                          {TLook::Silver, skingen::palette::SilverLook}};
    for (const Case& c : cases) {
        const int look = int(c.Look);
        EXPECT_EQ(ColorToRGB(main_window_skin::DisplayTextColor(c.Look)),
                  COLORREF(c.Skin.DisplayText.ColorValue()))
            << look;
        EXPECT_EQ(ColorToRGB(main_window_skin::BarTextColor(c.Look)), COLORREF(c.Skin.BarText.ColorValue()))
            << look;
    }
}

} // namespace
