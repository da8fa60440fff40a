// The envelope dialog: the display it shows and how, its X scale set to the selection (never crossed,
// never empty), and the levels it gives turned into the gains the effect takes.
#include "EffectTestSupport.h"

#include "audio/AudioEditor2.h"
#include "audio/views/AudioTransformDisplay2.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Bevel.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Font.h"
#include "source/GlobalVars.h"
#include "source/effects/EffectParameters.h"
#include "source/effects/EnvelopeForm.h"
#include "tests/support/LiveScreenDensity.h"

#include <gtest/gtest.h>

#include <cmath>

namespace envelope_dialog_test {

using effect_test::EffectDialogTest;

TEST_F(EffectDialogTest, EnvelopeShowsItsDisplayOverTheButtons) {
    // The 7 is a marker: StoreParams would show itself by changing it. Likewise the preview flag
    // is raised beforehand, so that a stop by the dialog would be seen.
    GlobalVars().PreviewOperationTypes = 7;
    Host.PreviewingFlag = true;
    auto* d = Open<TEnvelopeForm>();
    EXPECT_EQ(d->Caption(), "Envelope");
    ASSERT_NE(d->TD, nullptr);
    EXPECT_EQ(d->FindComponent("TD"), d->TD);
    EXPECT_EQ(d->TD->Font()->Name(), "Tahoma");
    EXPECT_EQ(d->TD->Font()->Size(), 7);
    EXPECT_EQ(d->TD->Font()->Color(), RGB(168, 220, 248));
    EXPECT_TRUE(d->TD->GridVisible());
    EXPECT_EQ(d->TD->ScaleXCaption(), "smpl");
    EXPECT_EQ(d->TD->LineArraySize(), 100000);
    // Only OK, Cancel and Help, below the display; nothing stored, nothing previewed.
    EXPECT_EQ(d->ButtonPreview, nullptr);
    EXPECT_EQ(d->ComboBoxPreset, nullptr);
    EXPECT_EQ(d->ButtonOK->ModalResult(), mrOk);
    d->StoreParams();
    EXPECT_EQ(GlobalVars().PreviewOperationTypes, 7);
    EXPECT_TRUE(Host.PreviewingFlag);
    // The click is expected to reach the host, which logs one address for each help call.
    ClickCentre(d->ButtonHelp);
    EXPECT_EQ(Host.HelpAddresses.size(), 1u);
}

// The dialog and its display grow with the screen's density it is opened at, the buttons below the
// display at every one.
TEST_F(EffectDialogTest, EnvelopeGrowsWithTheScreensDensity) {
    auto expectLaidOutAt = [](TEnvelopeForm* d, int Dpi) {
        // MulDiv rounds to the nearest whole number, so at 144 the design width 555 becomes 832.5
        // and then 833.
        auto at = [Dpi](int Design) { return MulDiv(Design, Dpi, 96); };
        EXPECT_EQ(d->ClientWidth(), at(555));
        EXPECT_EQ(d->ClientHeight(), at(252));
        EXPECT_EQ(d->TD->Left(), at(8));
        EXPECT_EQ(d->TD->Top(), 0);
        EXPECT_EQ(d->TD->Width(), at(553) - at(8));
        EXPECT_EQ(d->TD->Height(), at(200));
        for (TControl* c : {static_cast<TControl*>(d->Bevel), static_cast<TControl*>(d->ButtonOK),
                            static_cast<TControl*>(d->ButtonCancel), static_cast<TControl*>(d->ButtonHelp)}) {
            EXPECT_GE(c->Top(), d->TD->Top() + d->TD->Height()) << c->Name();
            EXPECT_LE(c->Top() + c->Height(), d->ClientHeight()) << c->Name();
            EXPECT_LE(c->Left() + c->Width(), d->TD->Left() + d->TD->Width()) << c->Name();
        }
        // Edges are scaled first and subtracted afterwards. At 144 that gives 708 - 596 = 112,
        // whereas scaling the width 75 by itself would give 113.
        EXPECT_EQ(d->ButtonCancel->Width(), at(472) - at(397));
    };
    for (const int dpi : {96, 144, 192, 288}) {
        SCOPED_TRACE(dpi);
        // Declared inside the loop, so it holds for one pass: the dialog has to be opened after it
        // and closed before the pass ends.
        TLiveScreenDensity density(dpi);
        expectLaidOutAt(Open<TEnvelopeForm>(), dpi);
        Close();
    }
}

// One row holds the scale before the call, the selection in samples and the scale expected
// afterwards. Samples are 64-bit integers but the scale is float, so distinct sample numbers can
// fall on one scale value.
struct TScaleCase {
    const char* Name;
    float InitialMin, InitialMax;
    std::int64_t Start, End;
    float Min, Max;
};

TEST_F(EffectDialogTest, EnvelopeScaleBecomesTheSelection) {
    const float big = 33554433.0f; // 2^25 + 1 is no float: neighbours are 2 apart there
    // In the last row 33554433 and 33554434 both round to the float 33554432. Adding one sample
    // would not separate the ends there, so the maximum has to step to the next float, 33554436.
    // In the empty rows one sample is enough: 500 to 501.
    const TScaleCase cases[] = {
        {"selection above the scale", 0, 100, 44100, 88200, 44100, 88200},
        {"selection inside the scale", 0, 100000, 300, 700, 300, 700},
        // Left to itself the maximum would keep 2000 here.
        {"selection below the scale", 1000, 2000, 10, 20, 10, 20},
        {"empty selection", 0, 100, 500, 500, 500, 501},
        {"empty selection at the start", 0, 100, 0, 0, 0, 1},
        {"one sample far out", 0, 100, 33554433, 33554434, big, std::nextafter(big, 1e30f)},
    };
    auto* d = Open<TEnvelopeForm>();
    // All rows share one dialog, so each first sets its own starting scale; otherwise the result
    // of the row before would decide which end has to move first.
    for (const TScaleCase& c : cases) {
        d->TD->SetScaleXMin(c.InitialMin);
        d->TD->SetScaleXMax(c.InitialMax);
        d->SetScaleToSamples(c.Start, c.End);
        EXPECT_EQ(d->TD->ScaleXMin(), c.Min) << c.Name;
        EXPECT_EQ(d->TD->ScaleXMax(), c.Max) << c.Name;
        EXPECT_LT(d->TD->ScaleXMin(), d->TD->ScaleXMax()) << c.Name;
    }
    // From the editor's selection.
    TAudioEditor2 editor;
    editor.New(8000, 1);
    editor.PutSamples(std::vector<float>(8000, 0.1f));
    editor.Position().SetSelection(-1);
    // Both ends lie inside the 8000 samples, so neither expected value could come from the start
    // or the length of the sound.
    editor.Position().SetSelectionStart(1234);
    editor.Position().SetSelectionEnd(5678);
    d->SetScaleToSelection(editor.Position());
    EXPECT_EQ(d->TD->ScaleXMin(), 1234.0f);
    EXPECT_EQ(d->TD->ScaleXMax(), 5678.0f);
}

TEST(EnvelopeGainsTest, DecibelsBecomeLinearGains) {
    std::vector<float> levels{-6, 0, -60, 12, -20};
    // The levels are converted in place by 10 to the power dB/20: -20 gives 0.1, -60 gives 0.001
    // and 12 gives about 3.98. For 0 dB the result must be exactly 1, so that level changes no
    // sample; the others are allowed a rounding error.
    EnvelopeGainsFromDecibels(levels);
    EXPECT_NEAR(levels[0], 0.501187f, 1e-6f);
    EXPECT_EQ(levels[1], 1.0f);
    EXPECT_NEAR(levels[2], 0.001f, 1e-9f);
    EXPECT_NEAR(levels[3], 3.981072f, 1e-6f);
    EXPECT_NEAR(levels[4], 0.1f, 1e-8f);
}

} // namespace envelope_dialog_test
