// Fixture of the date item tests: the edit-control fixture's menu windows and scripted input, with the
// fake clock on Friday 15 March 2024 at noon, a way to act inside a modal dialog a call opens, and
// pictures of parts of the screen under build/test-output/bars/extitems/.
#pragma once

#include "tests/ui/bars/editcontrols/EditControlsTestSupport.h"
#include "tests/ui/bars/gallery/BarGallery.h"
#include "tests/ui/bars/skin/TestSkinPainter.h"

#include "platform/gdi/Surface.h"
#include "platform/rtl/DateTime.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace date_items_test {

class DateItemsTest : public edit_controls_test::EditControlsTest {
protected:
    void SetUp() override {
        EditControlsTest::SetUp();
        clock->SetNow(EncodeDate(2024, 3, 15) + 0.5);
    }
    void TearDown() override {
        Application()->OnIdle = nullptr;
        EditControlsTest::TearDown();
    }
    // Runs AOpen, which shows a modal dialog; AScript acts in it once it is the active form.
    void WithDialog(const std::function<void()>& AOpen, const std::function<void(TCustomForm*)>& AScript) {
        bool ran = false;
        Application()->OnIdle = TIdleEvent(
            [&](TObject*, bool& ADone) {
                ADone = false;
                TCustomForm* active = Screen()->ActiveForm();
                if (ran || active == nullptr || active == form) return;
                ran = true;
                AScript(active);
            },
            this);
        AOpen();
        Application()->OnIdle = nullptr;
        EXPECT_TRUE(ran) << "the dialog never came up";
    }
    // The item alone in an open menu (kept in AMenu), focused by a click on its text field.
    template <class TControlClass>
    TControlClass* OpenFocused(TovBarItem* AItem, edit_controls_test::TRecordingMenu*& AMenu) {
        AMenu = OpenItemsMenu(100, 100, {AItem});
        auto* control = dynamic_cast<TControlClass*>(ControlOf(AMenu, 0));
        EXPECT_NE(control, nullptr);
        if (control == nullptr) return nullptr;
        const TRect field = control->Parts()[0];
        Click(ScreenPoint(AMenu, TPoint{field.left + 6, (field.top + field.bottom) / 2}));
        return control;
    }
    // The looks the pictures are drawn in, each with its file name part.
    static std::vector<std::pair<std::string, std::unique_ptr<TovBarPainter>>> Looks() {
        std::vector<std::pair<std::string, std::unique_ptr<TovBarPainter>>> looks;
        looks.emplace_back("office11", bar_gallery::MakeGalleryPainter("Office11"));
        looks.emplace_back("testskin", std::make_unique<skin_test::TTestSkinPainter>());
        return looks;
    }
    static RECT WindowRect(HWND AWindow) {
        RECT r{};
        ::GetWindowRect(AWindow, &r);
        return r;
    }
    static std::string PicturePath(const std::string& AName) {
        const std::filesystem::path dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / "extitems";
        std::filesystem::create_directories(dir);
        return (dir / (AName + ".png")).string();
    }
    // The part of the screen that holds the windows, cut out and written.
    void WriteScreen(RECT AArea, const std::string& AName) {
        std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
        RECT area = AArea;
        area.left = std::max<int>(area.left, 0);
        area.top = std::max<int>(area.top, 0);
        area.right = std::min(area.right, static_cast<LONG>(screen->Width()));
        area.bottom = std::min(area.bottom, static_cast<LONG>(screen->Height()));
        AArea = area;
        const int width = AArea.right - AArea.left, height = AArea.bottom - AArea.top;
        TSurface part(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                part.Row(y)[x] = screen->Row(AArea.top + y)[AArea.left + x];
        EXPECT_TRUE(SaveSurfaceToPng(part, PicturePath(AName))) << AName;
    }
    static RECT Union(const RECT& A, const RECT& B, int AMargin) {
        return RECT{std::min(A.left, B.left) - AMargin, std::min(A.top, B.top) - AMargin,
                    std::max(A.right, B.right) + AMargin, std::max(A.bottom, B.bottom) + AMargin};
    }

    const TDateTime friday = EncodeDate(2024, 3, 15);
};

} // namespace date_items_test
