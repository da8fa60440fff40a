/*
 * Runs a plugin over the editor's selection, or over the whole sound when nothing is selected, and
 * puts the result in the selection's place. The editor's rebuild calls back with the source range;
 * each channel is copied into the run's buffers, the plugin executes, and the output is appended.
 */
#include "audio/plugins/PluginApply.h"

#include "audio/AudioDocument.h"
#include "audio/AudioEditor2.h"

namespace plugins {

void ApplyPlugin(TAudioEditor2& editor, const std::string& helperPath, const TPluginDescription& plugin,
                 const std::vector<TPluginSetting>& settings, int watchdogMs) {
    TAudioEditor2Position& position = editor.Position();
    // An end at or before the start counts as no selection.
    if (position.GetSelectionEnd() <= position.GetSelectionStart()) {
        position.SetSelection(-1);
        position.SetSelectionStart(0);
        position.SetSelectionEnd(position.GetLength());
    }
    const int sampleRate = editor.Document().SampleRate();
    editor.RebuildSelection([&](const TSampleSequence& source, std::int64_t start, std::int64_t count,
                                TSequenceBuilder& result, const std::function<void(std::int64_t)>& done) {
        const int channels = source.Channels();
        TPluginRun run(helperPath, plugin, settings, sampleRate, channels, count);
        run.SetWatchdog(watchdogMs);
        // These point into the run's own buffers, so the run must live until AppendPlanar has read
        // them.
        std::vector<const float*> planes;
        for (int c = 0; c < channels; ++c) {
            source.ReadChannel(c, start, count, run.Channel(c));
            planes.push_back(run.Channel(c));
        }
        run.Execute(done);
        result.AppendPlanar(planes.data(), count);
    });
}

} // namespace plugins
