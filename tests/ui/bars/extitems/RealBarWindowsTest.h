// Fixture of the item tests that need real bar windows on the headless screen: the bar unit's own window
// factory (docked toolbars, drop-down menus), a shown form of 640 x 480 at (100, 100), the look-and-feel
// painters, an Office11 manager without menu animations, and pictures of a part of the composed screen.
#pragma once

#include "tests/ui/bars/BarsTestSupport.h"

#include "platform/gdi/Surface.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarWindowFactory.h"
#include "ui/painters/PaintersInit.h"

#include <filesystem>
#include <string>

namespace bars_test {

class RealBarWindowsTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        uiPaintersInitialize();
        ovSetBarWindowFactory(ovBarWindows());
        form->SetBounds(100, 100, 640, 480);
        form->Show();
        olva::win::PumpMessages();
        manager = MakeManager();
        manager->SetStyle(bmsOffice11);
        manager->MenuAnimations = maNone;
    }
    void TearDown() override {
        delete form;
        form = nullptr;
        uiPaintersFinalize();
        BarsTest::TearDown();
    }
    // A part of the composed screen under build/test-output/bars/extitems/.
    static void SaveScreenPart(const TRect& AScreenRect, const std::string& AName) {
        std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
        ASSERT_TRUE(screen != nullptr);
        const RECT origin = olva::win::VirtualScreen();
        TSurface part(AScreenRect.right - AScreenRect.left, AScreenRect.bottom - AScreenRect.top);
        for (int y = 0; y < part.Height(); ++y)
            for (int x = 0; x < part.Width(); ++x)
                part.SetPixel(
                    x, y,
                    screen->Pixel(AScreenRect.left + x - origin.left, AScreenRect.top + y - origin.top));
        const std::filesystem::path dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / "extitems";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(SaveSurfaceToPng(part, (dir / AName).string()));
    }

    TovBarManager* manager = nullptr;
};

} // namespace bars_test
