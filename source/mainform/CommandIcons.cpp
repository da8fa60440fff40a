/*
 * Maps the names of commands and bar items to image indexes in the main window's two picture
 * lists. The index is never stored: it is the row number in one static table, and a second table
 * lends rows to commands that reuse a picture. A lookup by name goes through a hash map built from
 * both tables on its first call, and a lookup by bar item first turns the item into its name. The
 * tables, the map and the item list are function-local statics, so they are built on first use,
 * need no set-up call and never change afterwards. Names are the only link between the parts, so
 * they must agree to the letter.
 */
#include "source/mainform/CommandIcons.h"

#include <string>
#include <unordered_map>

namespace {

using F = TIconFamily;

} // namespace

// A row's place is counted from 0, so "ActionNewFile" is 0, "ActionExit" is 9 and "ActionCut" is
// 12. A row put in the middle moves every later index up by one, and the embedded strips have to
// be drawn again to match. LoadStrip asks for a strip as wide as the row count times the cell
// size, which tells a table that has grown or shrunk from the strips; two rows swapped leave that
// width as it was. Names are compared exactly, so a name such as "ActionForword" is changed only
// together with the component that carries it.
const std::vector<TCommandIcon>& CommandIcons() {
    // Built once, on the first call, and kept until the program ends, so callers may hold the
    // reference and the pointers in the rows, which point to string literals.
    static const std::vector<TCommandIcon> icons{
        // ---- Files and documents
        {"ActionNewFile", F::Document, "page-new"},
        {"ActionOpenFile", F::Document, "folder-open"},
        {"ActionLoadCD", F::Document, "disc-load"},
        {"ActionSaveFile", F::Document, "save"},
        {"ActionSaveAs", F::Document, "save-as"},
        {"ActionSaveSelect", F::Document, "save-selection"},
        {"ActionCloseFile", F::Document, "page-close"},
        {"ActionConvertSampleRate", F::Document, "convert-rate"},
        {"ActionEditID3", F::Document, "tag"},
        {"ActionExit", F::Document, "exit"},
        // ---- Clipboard and editing
        {"ActionUndo", F::Edit, "undo"},
        {"ActionRedo", F::Edit, "redo"},
        {"ActionCut", F::Edit, "cut"},
        {"ActionCopy", F::Edit, "copy"},
        {"ActionCopyToNew", F::Edit, "copy-to-new"},
        {"ActionPaste", F::Edit, "paste"},
        {"ActionPasteMix", F::Edit, "paste-mix"},
        {"ActionMixFile", F::Edit, "mix-file"},
        {"ActionDelete", F::Edit, "delete"},
        {"ActionTrim", F::Edit, "trim"},
        {"ActionTrimStart", F::Edit, "trim-start"},
        {"ActionTrimEnd", F::Edit, "trim-end"},
        {"ActionSilenceSelect", F::Edit, "silence-selection"},
        {"Menu.InsertSilence", F::Edit, "insert-silence"},
        {"ActionInsertSilenceBegin", F::Edit, "insert-silence-begin"},
        {"ActionInsertSilenceCurrent", F::Edit, "insert-silence-cursor"},
        {"ActionInsertSilenceEnd", F::Edit, "insert-silence-end"},
        {"Menu.InsertFile", F::Edit, "insert-file"},
        {"ActionInsertFileBegin", F::Edit, "insert-file-begin"},
        {"ActionInsertFileCurrent", F::Edit, "insert-file-cursor"},
        {"ActionInsertFileEnd", F::Edit, "insert-file-end"},
        {"ActionRepeatLoop", F::Edit, "repeat-loop"},
        // ---- Selection
        {"ActionSelectAll", F::Selection, "select-all"},
        {"ActionSelectToStart", F::Selection, "select-to-start"},
        {"ActionSelectToEnd", F::Selection, "select-to-end"},
        {"ActionSelectSpecifiedTime", F::Selection, "select-time"},
        // ---- Playing and recording
        {"ActionPlay", F::Transport, "play"},
        {"ActionPlayToEnd", F::Transport, "play-to-end"},
        {"ActionLoopPlay", F::Transport, "loop-play"},
        {"ActionPlayAndPause", F::Transport, "play-pause"},
        {"ActionPause", F::Transport, "pause"},
        {"ActionStop", F::Transport, "stop"},
        {"ActionStart", F::Transport, "go-to-start"},
        {"ActionRewind", F::Transport, "rewind"},
        {"ActionForword", F::Transport, "fast-forward"},
        {"ActionEnd", F::Transport, "go-to-end"},
        {"ActionRecord", F::Transport, "record"},
        // ---- Effects and filters
        {"Bar.Effect", F::Effects, "effects"},
        {"ActionAmplify", F::Effects, "amplify"},
        {"ActionNormalize", F::Effects, "normalize"},
        {"ActionLoudnessNormalize", F::Effects, "loudness-normalize"},
        {"ActionDynamicRangeCompressor", F::Effects, "compressor"},
        {"ActionFadeIn", F::Effects, "fade-in"},
        {"ActionFadeOut", F::Effects, "fade-out"},
        {"ActionFadeOutAndTrim", F::Effects, "fade-out-trim"},
        {"ActionCrossFade", F::Effects, "cross-fade"},
        {"ActionEnvelope", F::Effects, "envelope"},
        {"ActionEcho", F::Effects, "echo"},
        {"ActionReverb", F::Effects, "reverb"},
        {"ActionChorus", F::Effects, "chorus"},
        {"ActionFlanger", F::Effects, "flanger"},
        {"ActionPhaser", F::Effects, "phaser"},
        {"Bar.Vibrato", F::Effects, "vibrato"},
        {"ActionEqualizer", F::Effects, "equalizer"},
        {"ActionHighPass", F::Effects, "high-pass"},
        {"Bar.LowPass", F::Effects, "low-pass"},
        {"Bar.BandPass", F::Effects, "band-pass"},
        {"Bar.NotchFilter", F::Effects, "notch"},
        {"Bar.PeakEQ", F::Effects, "peak-eq"},
        {"Bar.LowShelf", F::Effects, "low-shelf"},
        {"Bar.HighShelf", F::Effects, "high-shelf"},
        {"ActionMixStereo", F::Effects, "mix-stereo"},
        {"ActionReverse", F::Effects, "reverse"},
        {"Bar.Invert", F::Effects, "invert"},
        {"Bar.Plugins", F::Effects, "plugins"},
        {"ActionSpeedChange", F::Effects, "speed"},
        {"ActionPitchChange", F::Effects, "pitch"},
        // ---- Noise reduction
        {"ActionNoiseReduction", F::NoiseReduction, "noise-reduction"},
        {"Bar.CassetteNoiseReduction", F::NoiseReduction, "cassette"},
        {"Bar.VoiceBreathNoiseReduction", F::NoiseReduction, "breath"},
        // ---- View, zoom, scales and panels
        {"ActionZoomIn", F::View, "zoom-in"},
        {"ActionZoomOut", F::View, "zoom-out"},
        {"ActionZoomToSelection", F::View, "zoom-selection"},
        {"ActionZoomFull", F::View, "zoom-full"},
        {"ActionZoomToLeft", F::View, "zoom-left"},
        {"ActionZoomToRight", F::View, "zoom-right"},
        {"ActionVerticalZoomIn", F::View, "vertical-zoom-in"},
        {"ActionVerticalZoomOut", F::View, "vertical-zoom-out"},
        {"ActionWaveformMode", F::View, "waveform-mode"},
        {"ActionSpectralMode", F::View, "spectral-mode"},
        {"ActionHorizontalFormatVisible", F::View, "time-scale"},
        {"ActionHorizontalFormatDecimal", F::View, "time-scale-decimal"},
        {"ActionHorizontalFormatSample", F::View, "time-scale-samples"},
        {"ActionVerticalFormatVisible", F::View, "level-scale"},
        {"ActionVerticalFormatSample", F::View, "level-scale-samples"},
        {"ActionVerticalFormatNormalized", F::View, "level-scale-normalized"},
        {"ActionVerticalFormatDecibel", F::View, "level-scale-decibel"},
        {"Bar.LeftChannel", F::View, "channel-left"},
        {"Bar.RightChannel", F::View, "channel-right"},
        {"Bar.BothChannels", F::View, "channel-both"},
        {"ActionWorkplaceBlackWhite", F::View, "workplace-colours"},
        {"ActionShowCommandBar", F::View, "command-bar"},
        {"ActionBarOntheLeft", F::View, "command-bar-left"},
        {"ActionBarOntheRight", F::View, "command-bar-right"},
        {"ActionTopTransportBar", F::View, "top-transport-bar"},
        {"ActionTopZoomBar", F::View, "top-zoom-bar"},
        {"ActionLoudnessReadout", F::View, "loudness-readout"},
        // ---- Bookmarks and regions
        {"ActionSetBookmark", F::Markers, "bookmark"},
        {"ActionOpenBookmarkList", F::Markers, "bookmark-list"},
        {"ActionAddRegion", F::Markers, "region"},
        {"ActionOpenRegionList", F::Markers, "region-list"},
        // ---- Tools and options
        {"ActionBatch", F::Tools, "batch"},
        {"ActionFrequencyAnalysis", F::Tools, "frequency-analysis"},
        {"ActionLoudnessAnalysis", F::Tools, "loudness-analysis"},
        {"ActionTextToSpeech", F::Tools, "text-to-speech"},
        {"ActionWindowsMixer", F::Tools, "volume-mixer"},
        {"Bar.AudioConverter", F::Tools, "audio-converter"},
        {"Bar.CDBurner", F::Tools, "disc-burn"},
        {"Bar.EditFavorites", F::Tools, "favorites-edit"},
        {"Bar.KeyboardShortcuts", F::Tools, "keyboard"},
        {"ActionOptions", F::Tools, "options"},
        // ---- Help, pages and information
        {"ActionHelp", F::Help, "help"},
        {"ActionWelcomeWindow", F::Help, "welcome"},
        {"Bar.HelpAudioSource", F::Help, "guide-audio-source"},
        {"Bar.HelpRecordQuickTour", F::Help, "guide-recording"},
        {"Bar.HelpImportingAudioTracks", F::Help, "guide-cd-import"},
        {"Bar.HelpBasicAudioEditing", F::Help, "guide-editing"},
        {"Bar.HelpConnectingStereoEquipment", F::Help, "guide-stereo"},
        {"Bar.HelpBookmarksAndRegions", F::Help, "guide-markers"},
        {"ActionProductPage", F::Help, "product-page"},
        {"ActionTechnicalSupport", F::Help, "support"},
        {"ActionCompanyHomepage", F::Help, "homepage"},
        {"Bar.UpgradeToLatestVersion", F::Help, "upgrade"},
        {"ActionAbout", F::Help, "about"},
        // ---- The program
        {"ApplicationButton", F::Program, "program"},
    };
    return icons;
}

// Rows here take no cell in the strips, so adding one needs no new drawing. SameAs must name a
// command that has a picture: with one that has none, CommandIconIndex leaves the row out and
// answers -1 for its Command.
const std::vector<TSharedCommandIcon>& SharedCommandIcons() {
    static const std::vector<TSharedCommandIcon> shared{
        // "&Select" runs Select Specified Time (and drops down the other selections).
        {"Bar.Select", "ActionSelectSpecifiedTime"},
        // "Horizontal Scale" and "Vertical Scale" show and hide their scale (and drop down its formats).
        {"Bar.HorizontalScale", "ActionHorizontalFormatVisible"},
        {"Bar.VerticalScale", "ActionVerticalFormatVisible"},
        // "Command Bar" shows and hides the command bar; its drop-down holds the two sides.
        {"Bar.ShowCommandBar", "ActionShowCommandBar"},
        {"Bar.CommandBarOnTheLeft", "ActionBarOntheLeft"},
        {"Bar.CommandBarOnTheRight", "ActionBarOntheRight"},
    };
    return shared;
}

// The names returned here are keys in one of the two tables above, which is how a bar item gets
// its picture. A new item needs a case here and a row in one of the tables: without the row its
// index is -1, and without the case AllBarItems ends early.
const char* BarItemCommandName(TBarItem Item) {
    // There is no default label, so a compiler that checks switches over enumerations can point
    // out an item without a case. The order of the cases has no effect.
    switch (Item) {
    case TBarItem::ShowCommandBar:
        return "Bar.ShowCommandBar";
    case TBarItem::CommandBarOnTheLeft:
        return "Bar.CommandBarOnTheLeft";
    case TBarItem::CommandBarOnTheRight:
        return "Bar.CommandBarOnTheRight";
    case TBarItem::HorizontalScale:
        return "Bar.HorizontalScale";
    case TBarItem::VerticalScale:
        return "Bar.VerticalScale";
    case TBarItem::LeftChannel:
        return "Bar.LeftChannel";
    case TBarItem::RightChannel:
        return "Bar.RightChannel";
    case TBarItem::BothChannels:
        return "Bar.BothChannels";
    case TBarItem::Select:
        return "Bar.Select";
    case TBarItem::Effect:
        return "Bar.Effect";
    case TBarItem::CassetteNoiseReduction:
        return "Bar.CassetteNoiseReduction";
    case TBarItem::VoiceBreathNoiseReduction:
        return "Bar.VoiceBreathNoiseReduction";
    case TBarItem::Vibrato:
        return "Bar.Vibrato";
    case TBarItem::PeakEQ:
        return "Bar.PeakEQ";
    case TBarItem::NotchFilter:
        return "Bar.NotchFilter";
    case TBarItem::BandPass:
        return "Bar.BandPass";
    case TBarItem::LowPass:
        return "Bar.LowPass";
    case TBarItem::LowShelf:
        return "Bar.LowShelf";
    case TBarItem::HighShelf:
        return "Bar.HighShelf";
    case TBarItem::Invert:
        return "Bar.Invert";
    case TBarItem::Plugins:
        return "Bar.Plugins";
    case TBarItem::HelpAudioSource:
        return "Bar.HelpAudioSource";
    case TBarItem::HelpRecordQuickTour:
        return "Bar.HelpRecordQuickTour";
    case TBarItem::HelpImportingAudioTracks:
        return "Bar.HelpImportingAudioTracks";
    case TBarItem::HelpBasicAudioEditing:
        return "Bar.HelpBasicAudioEditing";
    case TBarItem::HelpConnectingStereoEquipment:
        return "Bar.HelpConnectingStereoEquipment";
    case TBarItem::HelpBookmarksAndRegions:
        return "Bar.HelpBookmarksAndRegions";
    case TBarItem::UpgradeToLatestVersion:
        return "Bar.UpgradeToLatestVersion";
    case TBarItem::AudioConverter:
        return "Bar.AudioConverter";
    case TBarItem::CDBurner:
        return "Bar.CDBurner";
    case TBarItem::KeyboardShortcuts:
        return "Bar.KeyboardShortcuts";
    case TBarItem::EditFavorites:
        return "Bar.EditFavorites";
    }
    // Reached only by a value without a case. AllBarItems takes this null as the end of the
    // enumeration, so an empty string or a placeholder name here would keep its loop from ending
    // there.
    return nullptr;
}

// The list is found by asking for names, not written out a second time, so a new enumerator with
// its case in BarItemCommandName appears here by itself.
const std::vector<TBarItem>& AllBarItems() {
    static const std::vector<TBarItem> items = [] {
        std::vector<TBarItem> all;
        // Counts up from 0 until a value has no name. This needs the enumerators to be numbered
        // from 0 without gaps: if value 5 had no name, the list would hold the items 0 to 4 and
        // none of those after it.
        for (int i = 0; BarItemCommandName(static_cast<TBarItem>(i)) != nullptr; ++i)
            all.push_back(static_cast<TBarItem>(i));
        return all;
    }();
    return items;
}

// Unlike BarItemCommandName, this gives an empty string and not null for a value outside the
// enumeration, so the result can be used as text without a check.
const char* IconFamilyName(TIconFamily Family) {
    switch (Family) {
    case F::Document:
        return "Files and documents";
    case F::Edit:
        return "Clipboard and editing";
    case F::Selection:
        return "Selection";
    case F::Transport:
        return "Playing and recording";
    case F::Effects:
        return "Effects and filters";
    case F::NoiseReduction:
        return "Noise reduction";
    case F::View:
        return "View and zoom";
    case F::Markers:
        return "Bookmarks and regions";
    case F::Tools:
        return "Tools and options";
    case F::Help:
        return "Help";
    case F::Program:
        return "Program";
    }
    return "";
}

// Matches the whole name, upper and lower case told apart. "Bar.Select" gives 35, the row of
// "ActionSelectSpecifiedTime"; at 96 dpi that is the cell starting at pixel 560 of the small strip
// (35 x 16) and at 1120 of the large one (35 x 32).
int CommandIconIndex(std::string_view Command) {
    // Filled inside the initializer, so the map is complete before the first lookup reads it.
    // CommandIcons and SharedCommandIcons must not call back into this function, since it would
    // then be entered again while the map is still being made.
    static const std::unordered_map<std::string, int> indexes = [] {
        std::unordered_map<std::string, int> map;
        const std::vector<TCommandIcon>& icons = CommandIcons();
        // emplace keeps the entry already there: if a command stood in two rows, the first row's
        // index would count and the second picture would not be reached by name.
        for (std::size_t i = 0; i < icons.size(); ++i)
            map.emplace(icons[i].Command, static_cast<int>(i));
        // Runs after the table's own rows are in the map, because each shared command copies the
        // index found under SameAs. A shared row could also name another shared command, but only
        // one listed before it.
        for (const TSharedCommandIcon& shared : SharedCommandIcons()) {
            auto found = map.find(shared.SameAs);
            // A command with a row of its own keeps its own picture even if it is listed as shared
            // too, as emplace does not replace an entry.
            if (found != map.end()) map.emplace(shared.Command, found->second);
        }
        return map;
    }();
    // The map's keys are std::string and its default hash takes nothing else, so the view is
    // copied into a string for the search.
    auto found = indexes.find(std::string(Command));
    // An unknown or empty name is an ordinary answer, not an error: AssignCommandImages hands the
    // -1 straight to the action as its image index.
    return found == indexes.end() ? -1 : found->second;
}

// Goes by way of the name, so shared pictures are found as well: Vibrato becomes "Bar.Vibrato" and
// gives its own row, 62, while Select becomes "Bar.Select" and gives the borrowed 35.
int BarItemIconIndex(TBarItem Item) {
    const char* name = BarItemCommandName(Item);
    // The null has to be caught before the call, because making a std::string_view from a null
    // pointer is undefined behaviour.
    return name == nullptr ? -1 : CommandIconIndex(name);
}
