// What an input method is composing for the focused window before it commits (its pre-edit text), handed
// to that window the way the window system hands it everything typed: through the input queue, in the
// order it was typed. The focused window hears WM_IME_STARTCOMPOSITION as a composition begins,
// WM_IME_COMPOSITION (lParam GCS_COMPSTR) each time it changes and WM_IME_ENDCOMPOSITION as it ends; a
// committed composition's text follows as WM_CHAR, like any text the method types. A window draws the
// composition it reads with `CurrentComposition` at its caret (a window that does not answer these
// messages shows none of it), and puts the system caret where the composition's own caret is, so that the
// presenter can tell the input method where to open its candidates.
#pragma once

#include "platform/rtl/WinTypes.h"

#include <string>
#include <vector>

namespace olva::win {

// How a stretch of the composition looks: every stretch is underlined; the clause the method converts
// now is shown selected.
enum class TCompositionLook { Underlined, Selected };

// A stretch of the composition, in code points from its start: [Start, End).
struct TCompositionSpan {
    int Start = 0;
    int End = 0;
    TCompositionLook Look = TCompositionLook::Underlined;
    bool operator==(const TCompositionSpan&) const = default;
};

struct TComposition {
    std::string Text; // UTF-8; empty: no composition
    int Caret = 0;    // the method's own caret, in code points from the start of Text
    // Stretches as the method marks them; where it marks none, the whole text is one underlined stretch.
    std::vector<TCompositionSpan> Spans;
    bool Empty() const { return Text.empty(); }
    bool operator==(const TComposition&) const = default;
};

// The host's input method: the composition as it stands now (an empty one ends it, without committing
// anything: the commit's text comes separately, as InjectText). Queued with the other input, and handed to
// the window that has the focus when it is taken from the queue.
void InjectComposition(const TComposition& composition);

// The composition the focused window is shown now, and the window it is shown in (null: none).
const TComposition& CurrentComposition();
HWND CompositionWindow();

// A window that loses the focus, or asks to, drops the composition: the presenter's input method is reset
// (its composition cancelled, nothing committed) and the window hears WM_IME_ENDCOMPOSITION.
void CancelComposition();

} // namespace olva::win
