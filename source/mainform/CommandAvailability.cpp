/*
 * Decides whether a command can be used in two steps: its action name or bar item is mapped to an
 * availability class, and that class is then tested against the facts about the document. The
 * mapping depends on the command alone, so a change in the document calls only for the second
 * step. Commands without a listed class get Always and stay enabled with no document open.
 */
#include "source/mainform/CommandAvailability.h"

#include <map>
#include <string>

bool CommandEnabled(TAvailability Class, const TDocumentFacts& Facts) {
    const bool document = Facts.DocumentOpen;
    // Includes the open-document test, so a length left in the facts after closing enables
    // nothing.
    const bool length = document && Facts.Length > 0;
    switch (Class) {
    case TAvailability::Always:
        return true;
    case TAvailability::NamedFile:
        // A document whose name has no extension fails here, while Save As asks only for a length
        // above 0.
        return document && Facts.FileNameHasExtension;
    case TAvailability::Document:
        return document;
    case TAvailability::Length:
        return length;
    case TAvailability::Selection:
        // Both lengths must be positive: a length of 1000 with a selection of 0 gives false, and
        // so does a length of 0 with a selection of 5.
        return length && Facts.SelectionLength > 0;
    case TAvailability::Clipboard:
        // Needs no length, so an open but empty document can still take a paste.
        return document && Facts.ClipboardFilled;
    case TAvailability::Undo:
        return document && Facts.UndoAvailable;
    case TAvailability::Redo:
        return document && Facts.RedoAvailable;
    }
    // Reached only by a value outside the cases above, which then counts as enabled.
    return true;
}

TAvailability ActionAvailability(std::string_view ActionName) {
    using enum TAvailability;
    // Built on the first call and reused afterwards. std::less<> lets find compare the string_view
    // directly, without making a std::string for each lookup.
    static const std::map<std::string, TAvailability, std::less<>> classes = [] {
        std::map<std::string, TAvailability, std::less<>> map;
        // emplace keeps an existing entry, so a name listed under two classes would keep the one
        // added first.
        auto add = [&map](TAvailability Class, std::initializer_list<const char*> Names) {
            for (const char* name : Names)
                map.emplace(name, Class);
        };
        add(NamedFile, {"ActionSaveFile"});
        // These need a length above 0, playback and zoom as well as the effects.
        add(Length, {"ActionSaveAs",
                     "ActionSelectAll",
                     "ActionSelectToStart",
                     "ActionSelectToEnd",
                     "ActionSelectSpecifiedTime",
                     "ActionTrimStart",
                     "ActionTrimEnd",
                     "ActionAmplify",
                     "ActionNormalize",
                     "ActionLoudnessNormalize",
                     "ActionDynamicRangeCompressor",
                     "ActionHighPass",
                     "ActionEqualizer",
                     "ActionEcho",
                     "ActionReverb",
                     "ActionReverse",
                     "ActionEnvelope",
                     "ActionMixStereo",
                     "ActionNoiseReduction",
                     "ActionSpeedChange",
                     "ActionPitchChange",
                     "ActionPhaser",
                     "ActionFlanger",
                     "ActionChorus",
                     "ActionSetBookmark",
                     "ActionOpenBookmarkList",
                     "ActionFrequencyAnalysis",
                     "ActionLoudnessAnalysis",
                     "ActionPlay",
                     "ActionPlayToEnd",
                     "ActionPause",
                     "ActionStop",
                     "ActionStart",
                     "ActionRewind",
                     "ActionForword",
                     "ActionEnd",
                     "ActionPlayAndPause",
                     "ActionZoomIn",
                     "ActionZoomOut",
                     "ActionZoomFull",
                     "ActionZoomToRight",
                     "ActionZoomToLeft"});
        // These also work on an empty document: at length 0 ActionInsertFileBegin is enabled while
        // ActionTrimStart is not.
        add(Document, {"ActionCloseFile",
                       "ActionConvertSampleRate",
                       "ActionEditID3",
                       "ActionMixFile",
                       "ActionInsertSilenceBegin",
                       "ActionInsertSilenceCurrent",
                       "ActionInsertSilenceEnd",
                       "ActionInsertFileBegin",
                       "ActionInsertFileCurrent",
                       "ActionInsertFileEnd",
                       "ActionWaveformMode",
                       "ActionSpectralMode",
                       "ActionHorizontalFormatDecimal",
                       "ActionHorizontalFormatSample",
                       "ActionHorizontalFormatVisible",
                       "ActionVerticalFormatSample",
                       "ActionVerticalFormatNormalized",
                       "ActionVerticalFormatDecibel",
                       "ActionVerticalFormatVisible",
                       "ActionVerticalZoomIn",
                       "ActionVerticalZoomOut"});
        // The strictest group, as it needs an open document, a length and a selection together.
        add(Selection, {"ActionCut", "ActionCopy", "ActionCopyToNew", "ActionDelete", "ActionRepeatLoop",
                        "ActionTrim", "ActionSilenceSelect", "ActionSaveSelect", "ActionFadeIn",
                        "ActionFadeOut", "ActionFadeOutAndTrim", "ActionCrossFade", "ActionAddRegion",
                        "ActionOpenRegionList", "ActionLoopPlay", "ActionZoomToSelection"});
        add(Clipboard, {"ActionPaste", "ActionPasteMix"});
        add(Undo, {"ActionUndo"});
        add(Redo, {"ActionRedo"});
        return map;
    }();
    // The match is exact and case-sensitive, so a misspelled or renamed action falls back to
    // Always instead of failing. A renamed action must therefore be renamed in the table too.
    const auto found = classes.find(ActionName);
    return found == classes.end() ? Always : found->second;
}

// Gives bar items the same classes as actions, so CommandEnabled can judge both. The compiler
// checks the enumerators, but the default also catches any item not listed, so a new one that
// needs a document has to be added to a case here.
TAvailability BarItemAvailability(TBarItem Item) {
    switch (Item) {
    case TBarItem::Select:
    case TBarItem::Effect:
    case TBarItem::CassetteNoiseReduction:
    case TBarItem::VoiceBreathNoiseReduction:
    case TBarItem::Vibrato:
    case TBarItem::PeakEQ:
    case TBarItem::NotchFilter:
    case TBarItem::BandPass:
    case TBarItem::LowPass:
    case TBarItem::LowShelf:
    case TBarItem::HighShelf:
    case TBarItem::Invert:
    case TBarItem::Plugins:
        return TAvailability::Length;
    // Enabled for any open document, even at length 0, like the format actions in the table above.
    case TBarItem::HorizontalScale:
    case TBarItem::VerticalScale:
    case TBarItem::LeftChannel:
    case TBarItem::RightChannel:
    case TBarItem::BothChannels:
        return TAvailability::Document;
    default:
        return TAvailability::Always;
    }
}
