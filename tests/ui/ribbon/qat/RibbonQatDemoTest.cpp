/*
 * Sets up the demo form for each quick access toolbar test and cuts pictures of its popups out of
 * the composed screen. The library is created before the form and released after it, so the form
 * has it for its whole life. The picture helper works in screen coordinates and does not depend on
 * the fixture.
 */
#include "RibbonQatDemoTest.h"

#include "platform/gdi/Surface.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

void SaveScreenPictureAround(const TRect& AFirst, const TRect& ASecond, const std::string& AName) {
    std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
    ASSERT_TRUE(screen != nullptr);
    const RECT origin = olva::win::VirtualScreen();
    const RECT wanted{std::min(AFirst.left, ASecond.left) - 8, std::min(AFirst.top, ASecond.top) - 8,
                      std::max(AFirst.right, ASecond.right) + 8, std::max(AFirst.bottom, ASecond.bottom) + 8};
    RECT area{};
    ::IntersectRect(&area, &wanted, &origin);
    // A failed assertion here leaves this helper alone; the calling test goes on.
    ASSERT_FALSE(::IsRectEmpty(&area));
    // The surface's pixel 0,0 is the virtual screen's corner, which can be negative. With a left
    // edge of -1920, screen column 100 is read from column 2020.
    TSurface part(area.right - area.left, area.bottom - area.top);
    for (int y = 0; y < part.Height(); ++y)
        for (int x = 0; x < part.Width(); ++x)
            part.SetPixel(x, y, screen->Pixel(area.left + x - origin.left, area.top + y - origin.top));
    const std::filesystem::path path = std::filesystem::path(OLVA_TEST_OUT_DIR) / "ribbon" / "qat" / AName;
    std::filesystem::create_directories(path.parent_path());
    EXPECT_TRUE(SaveSurfaceToPng(part, path.string())) << path;
}

void QatDemoTest::SetUp() {
    library = std::make_unique<ribbon_demo::TRibbonDemoLibrary>();
    demo = std::make_unique<ribbon_demo::TRibbonDemoForm>();
    demo->Pump();
}

void QatDemoTest::TearDown() {
    // The handler may refer to objects of the test, so it is taken off while the manager still
    // exists.
    demo->BarManager()->OnShowCustomizingPopup = nullptr;
    demo.reset();
    library.reset();
}

TovRibbonQuickAccessBarControl* QatDemoTest::Window() const {
    return dynamic_cast<TovRibbonQuickAccessBarControl*>(demo->QuickAccessBar()->GetControl());
}

void QatDemoTest::FillQuickAccessToolbar(int ACount) {
    TovBarItemLinks* links = demo->QuickAccessBar()->ItemLinks();
    // Links already on the toolbar count too: with 3 present and ACount 5, Command 4 and Command 5
    // are added. A toolbar that holds enough is left as it is.
    while (links->Count() < ACount) {
        auto* button = new TovBarButton(demo->Form());
        button->SetCaption("Command " + std::to_string(links->Count() + 1));
        links->AddItem(button);
    }
}
