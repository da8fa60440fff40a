// Key tips and a window that comes up over the main window while they show: the window takes the keys,
// the key tips go, and no letter typed into it runs a command of the ribbon behind it.
#include "tests/source/AppTestSupport.h"

#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <ostream>
#include <string>
#include <vector>

namespace app_test {

class AppKeyTipsUnderModalTest : public AppTest {
protected:
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    int ShownTips() {
        int shown = 0;
        auto* root =
            dynamic_cast<TovRibbonAccessibilityHelper*>(ovRibbonAccessibilityHelper(Bars().RibbonControl()));
        TovRibbonCustomKeyTipWindows* windows = root != nullptr ? root->KeyTipWindows() : nullptr;
        for (int i = 0; windows != nullptr && i < windows->Count(); ++i) {
            TovRibbonKeyTipWindow* window = windows->Window(i);
            shown += window->HandleAllocated() && IsWindowVisible(window->Handle()) ? 1 : 0;
        }
        return shown;
    }
    // The captions of the program's forms shown now, the main window's aside.
    std::vector<std::string> OtherFormsShown() {
        std::vector<std::string> shown;
        for (int i = 0; i < Screen()->FormCount(); ++i) {
            TCustomForm* form = Screen()->Forms(i);
            if (form != reinterpret_cast<TCustomForm*>(MainForm) && form->Visible())
                shown.push_back(form->Caption());
        }
        return shown;
    }
    // A changed sound, and the Effect tab's key tips shown (Alt, T): "N" there is Normalize.
    void ChangedSoundWithEffectKeyTips() {
        const std::string wav = Documents + "tone.wav";
        WriteSound(wav, TestPiece(22050, 2, 0.5), 22050, 2, 1);
        Drop({wav});
        MainForm->ActionSelectAll->Execute();
        Command(MainForm->ActionReverse);
        ASSERT_TRUE(MainForm->Modified());
        Key(VK_MENU);
        Key('T');
        ASSERT_EQ(Bars().RibbonControl()->ActiveTab(), Bars().Tab("Effect"));
        ASSERT_GT(ShownTips(), 0) << "Alt, T shows no key tips";
    }
};

// How the window comes up while the key tips show, and the key that answers it.
enum class TOpenedBy { WindowManagerClose, AltF4, AltF4OfTheManager, RefusedDrop };
struct TOpener {
    const char* Name;
    TOpenedBy By;
    int Answer;
    bool Closes; // the answer closes the program
};
void PrintTo(const TOpener& AOpener, std::ostream* AOut) {
    *AOut << AOpener.Name;
}

class AppKeyTipsUnderModalOpenerTest : public AppKeyTipsUnderModalTest,
                                       public ::testing::WithParamInterface<TOpener> {
protected:
    void Open(TOpenedBy ABy) {
        switch (ABy) {
        case TOpenedBy::WindowManagerClose:
            // What the presenter makes of the manager's close button.
            PostMessage(MainForm->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            Pump();
            break;
        case TOpenedBy::AltF4:
            Key(VK_F4, {VK_MENU});
            break;
        case TOpenedBy::AltF4OfTheManager:
            // A manager that keeps Alt+F4 to itself lets the program see Alt go down and up alone.
            Key(VK_MENU);
            PostMessage(MainForm->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
            Pump();
            break;
        case TOpenedBy::RefusedDrop:
            Root->Write("documents/notes.txt", "not a sound");
            Drop({Documents + "notes.txt"});
            break;
        }
    }
};

// The save question comes up from a close by the window manager or Alt+F4 while the Effect tab's key
// tips show: "N" answers No (the program closes without saving and without opening Normalize), and the
// key tips are gone while the question is up. A box from another road (a drop the program refuses) is
// held the same way: Enter answers it and runs no command.
TEST_P(AppKeyTipsUnderModalOpenerTest, TheWindowTakesTheKeysAndTheKeyTipsGo) {
    const TOpener& c = GetParam();
    StartApp();
    ASSERT_NO_FATAL_FAILURE(ChangedSoundWithEffectKeyTips());
    std::string question;
    int tipsUnderTheQuestion = -1;
    std::vector<std::string> opened;
    Then([&] {
        TCustomForm* box = ActiveForm();
        ASSERT_NE(box, nullptr);
        question = box->Caption() + ": " + MessageBoxText(box);
        tipsUnderTheQuestion = ShownTips();
        EXPECT_FALSE(BarNavigationController()->AreKeyTipsShown());
        EXPECT_FALSE(BarNavigationController()->IsWaitingForKeyTips());
        olva::win::InjectKey(c.Answer, true);
        olva::win::InjectKey(c.Answer, false);
    });
    // Whatever a key behind the box opens is seen and closed, so that the test goes on.
    Then([&] {
        TCustomForm* form = ActiveForm();
        opened.push_back(form != nullptr ? form->Caption() : "?");
        if (form != nullptr) form->SetModalResult(mrCancel);
    });
    const std::vector<std::string> shownBefore = OtherFormsShown();
    Open(c.By);
    EXPECT_EQ(Steps.size(), 1u) << (Steps.empty() ? "a key behind the question opened a window"
                                                  : "no question came up");
    Steps.clear();
    EXPECT_EQ(tipsUnderTheQuestion, 0) << "key tips stayed under " << question;
    EXPECT_TRUE(opened.empty()) << "the key opened " << opened.front() << " under " << question;
    EXPECT_EQ(Application()->Terminated(), c.Closes) << question;
    if (!c.Closes) {
        EXPECT_EQ(ActiveForm(), reinterpret_cast<TCustomForm*>(MainForm));
        EXPECT_EQ(OtherFormsShown(), shownBefore);
    } else {
        MainForm = nullptr;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Openers, AppKeyTipsUnderModalOpenerTest,
    ::testing::Values(TOpener{"WindowManagerClose", TOpenedBy::WindowManagerClose, 'N', true},
                      TOpener{"AltF4", TOpenedBy::AltF4, 'N', true},
                      TOpener{"AltF4OfTheManager", TOpenedBy::AltF4OfTheManager, 'N', true},
                      TOpener{"RefusedDrop", TOpenedBy::RefusedDrop, VK_RETURN, false}),
    [](const ::testing::TestParamInfo<TOpener>& AInfo) { return std::string(AInfo.param.Name); });

} // namespace app_test
