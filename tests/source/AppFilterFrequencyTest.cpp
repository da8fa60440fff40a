// The filters take only a frequency the sound can carry: one at or above half the document's sample
// rate (or 0) is refused on OK with the range it may take, and the dialog stays open with the value
// typed; a frequency just below half the rate is applied.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinKeys.h"
#include "source/effects/EffectForm.h"
#include "source/mainform/MainForm.h"

#include <gtest/gtest.h>

#include <string>

namespace app_test {

class AppFilterFrequencyTest : public AppTest {};

TEST_F(AppFilterFrequencyTest, AFrequencyTheSoundCannotCarryIsRefusedWithItsRange) {
    const std::string wav = Documents + "piece.wav";
    WriteSound(wav, TestPiece(22050, 2, 0.5), 22050, 2, 1);
    StartApp();
    Drop({wav});
    ASSERT_TRUE(MainForm->DocumentOpen);
    const std::string range = "Frequency must be from 1 Hz to 11024 Hz";
    // The high pass has its action; the others are buttons of the bar, run by their captions.
    const auto open = [this](const std::string& Filter) {
        if (Filter == "High-Pass")
            Command(MainForm->ActionHighPass);
        else
            BarCommand(Filter);
    };
    for (const std::string filter :
         {"High-Pass", "Low Pass", "Band Pass", "Notch Filter", "Low Shelf", "High Shelf", "Peak EQ"}) {
        SCOPED_TRACE(filter);
        for (const char* refused : {"11025", "20000", "0"}) {
            SCOPED_TRACE(refused);
            BoxTexts.clear();
            std::string kept;
            bool stillOpen = false;
            Then([&] {
                auto* edit = dynamic_cast<TEdit*>(ActiveForm()->FindComponent("EditFrequency"));
                ASSERT_NE(edit, nullptr);
                edit->SetText(refused);
                dynamic_cast<TEffectForm*>(ActiveForm())->ButtonOK->Click();
            });
            ThenReadBox();
            ThenKey(VK_RETURN);
            Then([&] {
                auto* dialog = dynamic_cast<TEffectForm*>(ActiveForm());
                stillOpen = dialog != nullptr;
                if (stillOpen) kept = dynamic_cast<TEdit*>(dialog->FindComponent("EditFrequency"))->Text();
            });
            ThenKey(VK_ESCAPE);
            open(filter);
            ASSERT_EQ(BoxTexts.size(), 1u);
            EXPECT_TRUE(BoxTexts[0].starts_with(range)) << BoxTexts[0];
            EXPECT_NE(BoxTexts[0].find("22050 Hz"), std::string::npos) << BoxTexts[0];
            EXPECT_TRUE(stillOpen);
            EXPECT_EQ(kept, refused);
            EXPECT_FALSE(MainForm->Modified());
        }
        // Just below half the rate: the filter runs.
        BoxTexts.clear();
        Then([&] {
            dynamic_cast<TEdit*>(ActiveForm()->FindComponent("EditFrequency"))->SetText("11024");
            dynamic_cast<TEffectForm*>(ActiveForm())->ButtonOK->Click();
        });
        open(filter);
        EXPECT_TRUE(BoxTexts.empty()) << BoxTexts.front();
        EXPECT_TRUE(MainForm->Modified());
        MainForm->AudioEditor->Undo();
        MainForm->SetModified(false);
    }
    EXPECT_TRUE(Unanswered.empty());
}

} // namespace app_test
