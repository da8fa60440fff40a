// The document the editor-level effect tests work on: a stereo sound in an editor with part of it selected,
// and the whole sound read back after an effect.
#pragma once

#include "audio/AudioEditor2.h"
#include "tests/audio/effects/SignalTools.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace effects_test {

struct TSelectedEditor {
    TAudioEditor2 Editor;
    std::vector<float> Original;

    // A stereo document of the interleaved frames `original`, with frames [from, to) selected.
    TSelectedEditor(std::vector<float> original, std::int64_t from, std::int64_t to)
        : Original(std::move(original)) {
        Editor.New(Rate, 2);
        Editor.PutSamples(Original);
        Select(from, to);
    }
    void Select(std::int64_t from, std::int64_t to) {
        Editor.Position().SetSelection(-1);
        Editor.Position().SetSelectionStart(from);
        Editor.Position().SetSelectionEnd(to);
    }
    // The whole sound; selects it all.
    std::vector<float> All() {
        Select(0, Editor.Position().GetLength());
        return Editor.GetSamples(Editor.Position().GetLength());
    }
};

} // namespace effects_test
