// The name dialogs on a real SDL2 window under an X server with a window manager (the ctest
// olva_app_xvfb_wm runs these under xvfb-run with openbox); skipped without a display or a manager. The
// keys come from xdotool as a person's do: Ctrl+B and Ctrl+R open their name dialog with the proposed name
// selected, so that the name typed at once replaces it; a label's Alt+letter types nothing into the field.
#include "tests/source/AppRealWindowTest.h"

#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "source/dialogs/NumberFieldTip.h"
#include "source/effects/AmplifyForm.h"
#include "source/mainform/MainForm.h"

#include <functional>
#include <string>
#include <vector>

namespace app_test {

class AppFieldsSdlTest : public AppRealWindowTest {};

TEST_F(AppFieldsSdlTest, TheNameTypedIntoANameDialogReplacesTheProposal) {
    if (!Start()) return;
    const std::string wav = Documents + "piece.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    Quiet();
    struct TCase {
        const char* Keys; // as xdotool names them
        const char* Typed;
        std::function<void()> Before;
    };
    const std::vector<TCase> cases{
        {"ctrl+b", "Start", {}},
        {"ctrl+r", "Chorus",
         [&] {
             TAudioEditor2Position& position = MainForm->AudioEditor->Position();
             position.SetSelection(-1);
             position.SetSelectionStart(2205);
             position.SetSelectionEnd(4410);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Keys);
        if (c.Before) {
            ASSERT_NO_FATAL_FAILURE(c.Before());
        }
        TFieldSeen field;
        Then([&] {
            auto* edit = dynamic_cast<TEdit*>(Screen()->ActiveControl());
            ASSERT_NE(edit, nullptr);
            field = ReadField(*edit);
            Tool(std::string("type ") + c.Typed);
            field.TypedOver = edit->Text();
            Tool("key Escape");
        });
        Tool(std::string("key ") + c.Keys);
        EXPECT_FALSE(field.Shown.empty());
        EXPECT_TRUE(field.WholeSelected) << field.Shown;
        EXPECT_EQ(field.TypedOver, c.Typed);
    }
    EXPECT_TRUE(Unanswered.empty());
}

// Alt+A in Amplify is its gain label's key, which moves the focus to the gain field: the field keeps the
// number typed into it, takes no "a" and says nothing about a key it refused; what is typed next still
// reaches it.
TEST_F(AppFieldsSdlTest, AltAInAmplifyLeavesItsFieldsTextAsItWas) {
    if (!Start()) return;
    const std::string wav = Documents + "piece.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    Quiet();
    std::string typed, afterAltA, afterMore;
    bool focused = false, tipShown = true;
    Then([&] {
        auto* amplify = dynamic_cast<TAmplifyForm*>(Screen()->ActiveForm());
        ASSERT_NE(amplify, nullptr);
        TEdit* field = amplify->EditAmplify;
        Tool("key ctrl+a");
        Tool("type 150");
        typed = field->Text();
        Tool("key alt+a");
        afterAltA = field->Text();
        focused = Screen()->ActiveControl() == field;
        tipShown = NumbersOnlyTipShowing(field);
        Tool("key BackSpace");
        Tool("type 5");
        afterMore = field->Text();
        Tool("key Escape");
    });
    MainForm->ActionAmplify->Execute();
    EXPECT_EQ(typed, "150");
    EXPECT_EQ(afterAltA, typed);
    EXPECT_TRUE(focused) << "Alt+A did not leave the focus on the gain field";
    EXPECT_FALSE(tipShown) << "the field said it had refused a key";
    EXPECT_TRUE(afterMore != afterAltA && afterMore.find('5') != std::string::npos) << afterMore;
    EXPECT_TRUE(Unanswered.empty());
}

} // namespace app_test
