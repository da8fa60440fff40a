// Paste Mix and Mix File ask before a mix that would pass full scale, as the effects that raise the
// level do: the question names the peak; No leaves the document as it was (silence made room with
// too, nothing to redo) and goes back to the dialog; Yes keeps the mix. A mix within full scale asks
// nothing.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinKeys.h"
#include "source/GlobalVars.h"
#include "source/editing/PasteMixForm.h"
#include "source/mainform/MainForm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace app_test {

class AppMixClipTest : public AppTest {
protected:
    std::vector<float> Whole() {
        const std::int64_t length = MainForm->AudioEditor->Position().GetLength();
        Select(0, length);
        return MainForm->AudioEditor->GetSamples(length);
    }
    void Select(std::int64_t Start, std::int64_t End) {
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();
        position.SetSelection(-1);
        position.SetSelectionStart(Start);
        position.SetSelectionEnd(End);
    }
    bool RedoAvailable() {
        MainForm->UpdateActions();
        return MainForm->ActionRedo->Enabled();
    }
    static double PeakOf(const std::vector<float>& Samples) {
        double peak = 0;
        for (float s : Samples)
            peak = std::max(peak, double(std::fabs(s)));
        return peak;
    }
};

TEST_F(AppMixClipTest, AMixThatWouldClipAsksFirstAndNoLeavesTheDocumentAsItWas) {
    // 0.5 s at 22050 Hz, peak 0.9: mixed with itself at full volume it reaches 1.8.
    std::vector<float> piece = TestPiece(22050, 2, 0.5);
    for (float& s : piece)
        s = float(s * 0.9 / 0.75);
    const std::string wav = Documents + "loud.wav";
    WriteSound(wav, piece, 22050, 2, 1);
    StartApp();
    Drop({wav});
    ASSERT_TRUE(MainForm->DocumentOpen);
    const std::vector<float> source = Whole();
    ASSERT_NEAR(PeakOf(source), 0.9, 0.01);
    Command(MainForm->ActionCopy);
    const std::int64_t length = MainForm->AudioEditor->Position().GetLength();

    struct TCase {
        const char* What;
        bool FromFile;
        bool InsertSilence; // "Insert silence" with a selection shorter than the mix
    };
    for (const TCase c :
         {TCase{"Paste Mix", false, false}, TCase{"Mix File", true, false},
          TCase{"Paste Mix with silence", false, true}, TCase{"Mix File with silence", true, true}}) {
        SCOPED_TRACE(c.What);
        TGlobalVars& vars = GlobalVars();
        vars.SelectePartPercent = 100;
        vars.AudioInBufferPercent = 100;
        vars.IncreaseSelection = !c.InsertSilence;
        // Silence: the selection is the first half, the mix the whole piece.
        const std::int64_t end = c.InsertSilence ? length / 2 : length;
        // The mix command over the selection 0 .. end, with the dialog and the question answered by
        // `Answers`.
        const auto mix = [&](const std::function<void()>& Answers) {
            Select(0, end);
            if (c.FromFile) ThenChooseFile(wav);
            Answers();
            Command(c.FromFile ? MainForm->ActionMixFile : MainForm->ActionPasteMix);
        };
        // No: back in the dialog with its levels, then Cancel; the document as it was.
        BoxTexts.clear();
        bool backInTheDialog = false;
        mix([&] {
            ThenKey(VK_RETURN);
            ThenReadBox();
            ThenKey('N');
            Then([&] { backInTheDialog = dynamic_cast<TPasteMixForm*>(ActiveForm()) != nullptr; });
            ThenKey(VK_ESCAPE);
        });
        EXPECT_TRUE(Unanswered.empty());
        EXPECT_TRUE(backInTheDialog);
        ASSERT_EQ(BoxTexts.size(), 1u);
        EXPECT_TRUE(BoxTexts[0].starts_with("The result would clip: its peak would reach +")) << BoxTexts[0];
        EXPECT_TRUE(BoxTexts[0].ends_with("Choose No to change the mix volume.")) << BoxTexts[0];
        EXPECT_EQ(Whole(), source);
        EXPECT_FALSE(MainForm->Modified());
        EXPECT_FALSE(RedoAvailable());
        TAudioEditor2Position& position = MainForm->AudioEditor->Position();

        // Yes: the mix is kept, past full scale.
        BoxTexts.clear();
        mix([&] {
            ThenKey(VK_RETURN);
            ThenReadBox();
            ThenKey('Y');
        });
        ASSERT_EQ(BoxTexts.size(), 1u);
        EXPECT_TRUE(MainForm->Modified());
        EXPECT_GT(PeakOf(Whole()), 1.5);
        if (c.InsertSilence) {
            EXPECT_GT(position.GetLength(), length);
        }
        MainForm->AudioEditor->Undo();
        if (c.InsertSilence) MainForm->AudioEditor->Undo();
        EXPECT_EQ(Whole(), source);
        MainForm->SetModified(false);

        // Within full scale: nothing is asked.
        BoxTexts.clear();
        vars.SelectePartPercent = 50;
        vars.AudioInBufferPercent = 50;
        mix([&] { ThenKey(VK_RETURN); });
        EXPECT_TRUE(BoxTexts.empty()) << BoxTexts.front();
        EXPECT_TRUE(MainForm->Modified());
        MainForm->AudioEditor->Undo();
        if (c.InsertSilence) MainForm->AudioEditor->Undo();
        MainForm->SetModified(false);
        EXPECT_TRUE(Unanswered.empty());
    }
}

} // namespace app_test
