// A plugin applied through the editor in one call: the selection (or the whole document) changed with
// progress, one step that Undo takes back; a plugin that crashes and a run cancelled from the progress
// leave the document as it was, in the same state.
#include "audio/plugins/PluginApply.h"
#include "audio/AudioDocument.h"
#include "audio/AudioEditor2.h"
#include "audio/BackgroundRelease.h"
#include "audio/KeptEditsFiles.h"
#include "audio/KeptEditsList.h"
#include "platform/rtl/Exceptions.h"
#include "tests/audio/plugins/PluginTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plugins;
using namespace plugin_test;

namespace plugin_apply_test {

// Counted in frames; in stereo this makes 40000 samples.
constexpr std::int64_t Frames = 20000;

// One sine runs through the interleaved samples, so left and right of a frame are neighbouring
// points of it and differ slightly. Mixed-up channels or shifted frames would therefore show.
std::vector<float> Interleaved() {
    std::vector<float> samples(std::size_t(Frames) * 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = 0.5f * float(std::sin(0.01 * double(i)));
    return samples;
}

// Reads all samples into a vector of its own, which later edits leave alone, so it can serve as
// the state before or after one. The size assumes two channels, as Open makes them.
std::vector<float> Document(TAudioEditor2& editor) {
    const TSampleSequence& samples = editor.Document().Samples();
    std::vector<float> all(std::size_t(samples.Frames()) * 2);
    samples.ReadInterleaved(0, samples.Frames(), all.data());
    return all;
}

void Open(TAudioEditor2& editor) {
    editor.New(44100, 2);
    editor.PutSamples(Interleaved());
}

// Selects the frames [from, to). The selection is set to -1 before its ends are given, while the
// test of the whole document sets it to 0 and gives no ends.
void Select(TAudioEditor2& editor, std::int64_t from, std::int64_t to) {
    editor.Position().SetSelection(-1);
    editor.Position().SetSelectionStart(from);
    editor.Position().SetSelectionEnd(to);
}

TEST(PluginApply, ChangesTheSelectionWithProgressAsOneUndoableStep) {
    TAudioEditor2 editor;
    Open(editor);
    const std::vector<float> before = Document(editor);
    Select(editor, 3000, 15000);
    std::vector<int> percents;
    editor.OnBlockOperation = [&](int percent) { percents.push_back(percent); };
    // A quarter is a power of two, so the scaled floats are exact here and can be compared with
    // ASSERT_EQ instead of a tolerance.
    ApplyPlugin(editor, HelperPath(), TestEffect("urn:olva:test:gain"), {{"gain", 0.25f}});
    const std::vector<float> after = Document(editor);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        // Two samples make a frame: index 6000 is the left sample of frame 3000, the first one
        // changed.
        const std::int64_t frame = std::int64_t(i / 2);
        ASSERT_EQ(after[i], frame >= 3000 && frame < 15000 ? before[i] * 0.25f : before[i])
            << "frame " << frame;
    }
    ASSERT_FALSE(percents.empty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_EQ(editor.Position().GetSelectionStart(), 3000);
    EXPECT_EQ(editor.Position().GetSelectionEnd(), 15000);
    // A single Undo must bring back every sample, which shows that the plugin's run was one step.
    editor.Undo();
    EXPECT_EQ(Document(editor), before);
}

TEST(PluginApply, TakesTheWholeDocumentWithoutASelection) {
    TAudioEditor2 editor;
    Open(editor);
    const std::vector<float> before = Document(editor);
    editor.Position().SetSelection(0);
    // This LADSPA effect's gain is addressed by the symbol "0". It also delays the sound, so the
    // comparison below holds only if that latency is taken off.
    ApplyPlugin(editor, HelperPath(), TestEffect(LadspaReference()), {{"0", 2.0f}});
    const std::vector<float> after = Document(editor);
    for (std::size_t i = 0; i < after.size(); ++i)
        ASSERT_EQ(after[i], before[i] * 2.0f) << "sample " << i;
}

TEST(PluginApply, LeavesTheDocumentAsItWasWhenThePluginCrashes) {
    TAudioEditor2 editor;
    Open(editor);
    const std::vector<float> before = Document(editor);
    Select(editor, 100, 9000);
    // Taken after the selection is made, so that only the failed run lies between the two
    // readings.
    const std::uint64_t state = editor.Document().State();
    EXPECT_THROW(ApplyPlugin(editor, HelperPath(), TestEffect("urn:olva:test:crash"), {}), EPluginError);
    EXPECT_EQ(Document(editor), before);
    EXPECT_EQ(editor.Document().State(), state);
}

TEST(PluginApply, LeavesTheDocumentAsItWasWhenCancelled) {
    TAudioEditor2 editor;
    Open(editor);
    const std::vector<float> before = Document(editor);
    Select(editor, 0, Frames);
    // The first report, as the helper starts, cancels: the helper is stopped, nothing is replaced.
    bool asked = false;
    // The exception thrown from the progress callback is what cancels; it must come out of
    // ApplyPlugin as the same EAbort.
    editor.OnBlockOperation = [&](int) {
        asked = true;
        throw EAbort("Cancelled");
    };
    const std::uint64_t state = editor.Document().State();
    EXPECT_THROW(ApplyPlugin(editor, HelperPath(), TestEffect("urn:olva:test:latency"), {}), EAbort);
    // Shows that the EAbort came by way of the callback.
    EXPECT_TRUE(asked);
    EXPECT_EQ(Document(editor), before);
    EXPECT_EQ(editor.Document().State(), state);
}

// The kept edits keep a plugin's result as they keep any edit's: what the next start reads back is the
// document as the plugin left it.
TEST(PluginApply, IsKeptForTheNextStartLikeAnyEdit) {
    const std::string folder = FreshFolder("kept-edits").string() + "/";
    std::vector<float> expected;
    {
        TAudioEditor2 editor;
        // Set before the document is opened, so that the samples put in are kept along with the
        // plugin's edit.
        editor.KeepEditsIn(folder);
        Open(editor);
        Select(editor, 500, 12000);
        ApplyPlugin(editor, HelperPath(), TestEffect("urn:olva:test:stereo"), {});
        expected = Document(editor);
        // The order matters: the kept edits are settled, then left for the next start, and only
        // then is the document closed.
        ASSERT_TRUE(editor.SettleKeptEdits());
        ASSERT_TRUE(editor.LeaveEditsForNextStart()) << editor.KeptEditsProblem();
        editor.Close();
    }
    // Waits for the release work running in the background, so that the folder is not read while
    // it is still going on.
    background_release::Wait();
    const std::vector<TKeptEdits> kept = TKeptEdits::Abandoned(folder);
    // One editor left one document, so exactly one set of edits may be found.
    ASSERT_EQ(kept.size(), 1u);
    const std::optional<TKeptEditsList> list = kept.front().List();
    ASSERT_TRUE(list);
    const TSampleSequence samples = kept.front().Load(*list, folder, 1ll << 30);
    // Sized by the channels of the loaded sequence, so a wrong channel count shows up as a
    // difference from the expected samples.
    std::vector<float> read(std::size_t(samples.Frames() * samples.Channels()));
    samples.ReadInterleaved(0, samples.Frames(), read.data());
    EXPECT_EQ(read, expected);
}

} // namespace plugin_apply_test
