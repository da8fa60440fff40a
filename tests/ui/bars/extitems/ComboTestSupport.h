// What the ready-made combos' tests share: scripted colour and font dialogs put in place of the shared
// ones (they record how they were opened and answer as told), and a fixture that removes them again.
#pragma once

#include "tests/ui/bars/editcontrols/EditControlsTestSupport.h"

#include "platform/vcl/ColorDialog.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/FontDialog.h"
#include "ui/bars/extitems/ExtItemsShared.h"

#include <functional>
#include <optional>
#include <string>

namespace ext_combos_test {

using edit_controls_test::TRecordingMenu;

class TScriptedColorDialog : public TColorDialog {
public:
    TScriptedColorDialog() : TColorDialog(nullptr) {}
    bool Execute() override {
        ++Runs;
        OpenedWith = Color();
        if (OnRun) OnRun();
        if (Answer) SetColor(*Answer);
        return Answer.has_value();
    }
    int Runs = 0;
    TColor OpenedWith = clNone;
    std::optional<TColor> Answer;
    std::function<void()> OnRun;
};

class TScriptedFontDialog : public TFontDialog {
public:
    TScriptedFontDialog() : TFontDialog(nullptr) {}
    bool Execute() override {
        ++Runs;
        OpenedWith = Font()->Name();
        if (Answer) Font()->SetName(*Answer);
        return Answer.has_value();
    }
    int Runs = 0;
    std::string OpenedWith;
    std::optional<std::string> Answer;
};

class ComboItemsTest : public edit_controls_test::EditControlsTest {
protected:
    void SetUp() override {
        EditControlsTest::SetUp();
        auto color = std::make_unique<TScriptedColorDialog>();
        colorDialog = color.get();
        ovBarExtItemsSetColorDialog(std::move(color));
        auto font = std::make_unique<TScriptedFontDialog>();
        fontDialog = font.get();
        ovBarExtItemsSetFontDialog(std::move(font));
    }
    void TearDown() override {
        EditControlsTest::TearDown();
        ovBarExtItemsSetColorDialog(nullptr);
        ovBarExtItemsSetFontDialog(nullptr);
    }

    TScriptedColorDialog* colorDialog = nullptr;
    TScriptedFontDialog* fontDialog = nullptr;
};

} // namespace ext_combos_test
