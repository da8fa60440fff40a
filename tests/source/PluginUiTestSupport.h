// What the plugin list's and dialog's tests share: the effect tests' window system, with the message
// boxes that come up answered with Enter once their words were kept.
#pragma once

#include "tests/source/EffectTestSupport.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"

#include <string>
#include <vector>

namespace plugin_ui_test {

class PluginUiTest : public effect_test::EffectTest {
protected:
    void SetUp() override {
        EffectTest::SetUp();
        Application()->OnIdle = TIdleEvent(
            [this](TObject*, bool& Done) {
                Done = false;
                TCustomForm* active = ::Screen()->ActiveForm();
                if (active == nullptr || active == form || OwnWindowUp(*active)) return;
                Boxes.push_back(MessageBoxText(active));
                olva::win::InjectKey(VK_RETURN, true);
                olva::win::InjectKey(VK_RETURN, false);
            },
            this);
    }
    // Whether Active is a window of the test's own (which it may act on now), not a message box.
    virtual bool OwnWindowUp(TCustomForm& Active) = 0;

    std::vector<std::string> Boxes; // the words of the message boxes answered, in turn
};

} // namespace plugin_ui_test
