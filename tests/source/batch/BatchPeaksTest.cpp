// A batch command list that pushes a file beyond full scale warns the same way whatever command does it:
// the equalizer's gain, echoes and reverbs adding to the sound, a mix of both channels into each. The
// file is not written unless clipping is allowed, and the peak given is the one the result reaches (as
// the editor's own result of the same effect on the whole file reaches it). A quiet file converts.
#include "audio/AudioEditor2.h"
#include "audio/AudioEditor2Interfaces.h"
#include "source/GlobalVars.h"
#include "source/batch/BatchCommands.h"
#include "source/batch/BatchConverterForm.h"
#include "source/batch/BatchFileConverter.h"
#include "source/batch/BatchOutputNames.h"
#include "source/effects/EffectModel.h"
#include "source/effects/EffectParameters.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/TestFolder.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <filesystem>

namespace batch_peaks_test {

using app_test::TestPiece;
using app_test::WriteSound;

struct TPeakCase {
    const char* Name;
    TBatchCommand Command;
};

void PrintTo(const TPeakCase& c, std::ostream* os) {
    *os << c.Name;
}

class BatchPeaks : public testing::TestWithParam<TPeakCase> {};

TEST_P(BatchPeaks, AnyCommandThatWouldClipWarnsWithTheResultsPeak) {
    const TPeakCase& c = GetParam();
    TTestFolder folder(std::string("batch-peaks-") + c.Name);
    TGlobalVars vars;
    SetInitialValues(vars, {"/data/", "/tmp/", "/music"});
    vars.BatchFileFormatUseTheSame = true;
    const std::string out = folder.Path() + "out/";
    std::filesystem::create_directories(out);
    const std::atomic<bool> stop{false};
    const auto none = [](int) {};
    for (double peak : {0.9, 0.2}) {
        SCOPED_TRACE(peak);
        std::vector<float> piece = TestPiece(22050, 2, 2.0); // peak 0.75
        for (float& s : piece)
            s = float(s * peak / 0.75);
        const std::string source = folder.Path() + "piece.wav";
        WriteSound(source, piece, 22050, 2, afWav);
        TBatchOutputNames names;
        TBatchFileConverter converter(vars, {c.Command}, names);
        const TBatchFileResult result = converter.Convert(source, out, stop, none);
        if (peak < 0.5) {
            EXPECT_EQ(result.Outcome, TBatchFileOutcome::Done) << result.Message;
            std::filesystem::remove(result.Output);
            continue;
        }
        ASSERT_EQ(result.Outcome, TBatchFileOutcome::WouldClip) << result.Message;
        EXPECT_TRUE(std::filesystem::is_empty(out));
        // The editor's result of the same effect on the whole file reaches the same peak.
        TAudioEditor2 editor;
        editor.Open(source);
        editor.Position().SetSelection(-1);
        editor.Position().SetSelectionStart(0);
        editor.Position().SetSelectionEnd(editor.Position().GetLength());
        ASSERT_TRUE(ApplyEditorEffect(editor.Transform(), BatchEffectModel(c.Command.Kind)->Identifier,
                                      BatchEffectSettings(c.Command, vars)));
        double edited = 0;
        for (float s : editor.GetSamples(editor.Position().GetLength()))
            edited = std::max(edited, double(std::fabs(s)));
        EXPECT_GT(edited, 1.0);
        EXPECT_NEAR(result.Peak, edited, 0.01 * edited);
        EXPECT_NE(BatchClipWarningText(1, result.Peak)
                      .find(std::to_string(int(std::lround(result.Peak * 100))) + "%"),
                  std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Commands, BatchPeaks,
    testing::Values(TPeakCase{"Equalizer",
                              {TBatchCommandKind::Equalizer, {0, 0, 0, 0, 120, 0, 0, 0, 0, 0, 0, 0}}},
                    TPeakCase{"Echo", {TBatchCommandKind::Echo, {200, 70, 40}}},
                    TPeakCase{"Reverb", {TBatchCommandKind::Reverb, {30, 100, 60, 100, 11025, 8}}},
                    TPeakCase{"MixStereo", {TBatchCommandKind::MixStereoChannels, {100, 100, 100, 100}}}),
    [](const auto& info) { return std::string(info.param.Name); });

} // namespace batch_peaks_test
