// Text from an input method, which comes with no key before it, in the program's windows: after the
// keys of commands and key tips, whose own text is never typed, the composed characters are typed whole.
// Keys come as the desktop presenter gives them: each key's text (if any) right after its press.
#include "tests/source/AppTestSupport.h"

#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WindowSystem.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"

#include <filesystem>
#include <string>
#include <vector>

namespace app_test {

namespace {

// A key pressed with the modifiers held, followed by the text the host sends for it (none for a key
// with Ctrl, whose character is a control character, which the host does not send).
void QueueHostKey(int AKey, const std::string& AText, const std::vector<int>& AModifiers = {}) {
    for (int modifier : AModifiers)
        olva::win::InjectKey(modifier, true);
    olva::win::InjectKey(AKey, true);
    if (!AText.empty()) olva::win::InjectKeyText(AText);
    olva::win::InjectKey(AKey, false);
    for (auto modifier = AModifiers.rbegin(); modifier != AModifiers.rend(); ++modifier)
        olva::win::InjectKey(*modifier, false);
}

} // namespace

class AppInputMethodTextTest : public AppTest {
protected:
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
};

// Save As from the key tips (Alt, F, S, A), then in the File name field Ctrl+A and 日明 composed through an
// input method, Alt+S: the file on disk is "日明.wav", not "明.wav". While the key tips show, the host's
// input method is held off so that their letters reach them as keys.
TEST_F(AppInputMethodTextTest, ComposedNameAfterKeyTipsAndCtrlAIsSavedWhole) {
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 0.5), 22050, 2, 1);
    StartApp();
    Drop({wav});
    olva::win::WindowSystem& sys = olva::win::Sys();
    sys.HostTextInput = true;
    QueueHostKey(VK_MENU, "");
    Pump();
    ASSERT_TRUE(BarNavigationController()->AreKeyTipsShown()) << "Alt shows no key tips";
    EXPECT_FALSE(sys.HostTypesText()) << "the input method takes letters while the key tips show";
    TovBarApplicationMenu* menu = Bars().ApplicationMenu();
    ASSERT_NE(menu, nullptr);
    bool menuTips = false;
    WhenInputWaits([&] {
        if (!menu->PopupVisible() || !BarNavigationController()->AreKeyTipsShown()) return false;
        menuTips = true;
        EXPECT_FALSE(sys.HostTypesText()) << "the input method takes the application menu's letters";
        QueueHostKey('S', "s"); // Save As: "SA"
        QueueHostKey('A', "a");
        return true;
    });
    std::string field;
    bool typesText = false;
    Then([&] {
        ASSERT_EQ(ActiveForm()->Caption(), "Save As");
        typesText = sys.HostTypesText();
        QueueHostKey('A', "", {VK_CONTROL});
    });
    // The input method's commits, one character each, with no key event of their own.
    Then([] {
        olva::win::InjectText("\xE6\x97\xA5");
        olva::win::InjectText("\xE6\x98\x8E");
    });
    Then([&] {
        if (auto* name = dynamic_cast<TEdit*>(ActiveForm()->ActiveControl())) field = name->Text();
        QueueHostKey('S', "s", {VK_MENU});
    });
    ThenKey(VK_RETURN); // the WAV dialog, as it opens
    QueueHostKey('F', "f");
    Pump();
    EXPECT_TRUE(menuTips) << "Alt, F did not open the application menu with its key tips";
    EXPECT_TRUE(typesText) << "the input method is still held off in the Save As dialog";
    EXPECT_EQ(field, "\xE6\x97\xA5\xE6\x98\x8E");
    const std::string saved = Documents + "\xE6\x97\xA5\xE6\x98\x8E.wav";
    EXPECT_TRUE(std::filesystem::exists(saved));
    EXPECT_FALSE(std::filesystem::exists(Documents + "\xE6\x98\x8E.wav"));
    EXPECT_EQ(MainForm->FileName, saved);
    EXPECT_EQ(ReadSound(saved).Samples.size(), TestPiece(22050, 2, 0.5).size());
}

} // namespace app_test
