// The pop-up window of a menu draws in the flat look of the standard controls: a one-pixel border on the
// field colours, no raised 3-D frame, thin one-pixel separators, and texts that read on their ground.
#include "StdCtrlsTestSupport.h"

#include "platform/gdi/GdiControlsFlat.h"
#include "platform/vcl/Menu.h"
#include "platform/vcl/PopupMenu.h"
#include "platform/vcl/PopupMenuWindow.h"
#include "platform/win/Presenter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <set>

namespace popup_menu_window_test {

using stdctrls_test::StdCtrlsTest;

class PopupMenuWindowTest : public StdCtrlsTest {};

TEST_F(PopupMenuWindowTest, DrawsFlatWithAOnePixelBorderAndThinSeparators) {
    auto* menu = new TPopupMenu(form);
    for (const char* caption : {"&Select", "-", "&Rename", "&Save", "&Delete"}) {
        auto* item = new TMenuItem(form);
        item->SetCaption(caption);
        menu->Items()->Add(item);
    }
    menu->Items()->Items(3)->SetEnabled(false);
    auto window = std::make_unique<TPopupMenuWindow>(menu->Items(), nullptr);
    window->ShowAt(300, 200, 300);
    window->Select(2);
    Pump();
    const std::string dir = stdctrls_test::TestOutDir() + "/vcl";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(olva::win::SaveWindowPng(window->Handle(), dir + "/popup-menu.png"));

    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    const auto at = [&](int x, int y) { return ColorToRGB(ColorAt(window.get(), x, y)); };
    const int w = window->Width(), h = window->Height();
    // One pixel of border all round, then the field: the old raised edge had two rings of light and
    // shadow.
    for (POINT p : {POINT{0, h / 2}, POINT{w - 1, h / 2}, POINT{w / 2, 0}, POINT{w / 2, h - 1}})
        EXPECT_EQ(at(p.x, p.y), colors.Border) << p.x << ", " << p.y;
    for (POINT p : {POINT{1, h - 2}, POINT{w - 2, 1}, POINT{w - 2, h - 2}})
        EXPECT_EQ(at(p.x, p.y), colors.Field) << p.x << ", " << p.y;
    // The separator: one line, no etched second one under it.
    const RECT line = window->ItemRect(1);
    std::set<COLORREF> lineRows;
    int rows = 0;
    for (int y = line.top; y < line.bottom; ++y)
        if (at(w / 2, y) != colors.Field) {
            ++rows;
            lineRows.insert(at(w / 2, y));
        }
    EXPECT_EQ(rows, 1) << "a separator of one line";
    EXPECT_EQ(lineRows, std::set<COLORREF>{colors.Line});
    // The highlighted item in the selection colours, the others on the field.
    const RECT selected = window->ItemRect(2);
    EXPECT_EQ(at(selected.right - 4, (selected.top + selected.bottom) / 2), colors.Selection);
    const RECT plain = window->ItemRect(0);
    EXPECT_EQ(at(plain.right - 4, (plain.top + plain.bottom) / 2), colors.Field);
    // The disabled item's text recedes yet reads.
    const RECT disabled = window->ItemRect(3);
    double strongest = 1;
    for (int y = disabled.top; y < disabled.bottom; ++y)
        for (int x = disabled.left + 20; x < disabled.left + 60; ++x) {
            const COLORREF c = at(x, y);
            if (c == colors.Field) continue;
            strongest = std::max(strongest, flat_look::ContrastRatio(c, colors.Field));
        }
    EXPECT_GE(strongest, 4.5) << "the disabled text reads";
}

} // namespace popup_menu_window_test
