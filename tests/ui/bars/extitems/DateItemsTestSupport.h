// Fixture of the date item tests: the edit-control fixture's menu windows and scripted input, with the
// fake clock on Friday 15 March 2024 at noon, and a way to act inside a modal dialog a call opens.
#pragma once

#include "tests/ui/bars/editcontrols/EditControlsTestSupport.h"

#include "platform/rtl/DateTime.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/WinUser.h"

#include <gtest/gtest.h>

#include <functional>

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
    static RECT WindowRect(HWND AWindow) {
        RECT r{};
        ::GetWindowRect(AWindow, &r);
        return r;
    }

    const TDateTime friday = EncodeDate(2024, 3, 15);
};

} // namespace date_items_test
