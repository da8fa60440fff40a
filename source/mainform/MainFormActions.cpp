/*
 * Builds the main window's commands from a fixed table and gives them their keys. CreateActions
 * turns each table row into an action owned by the form, stores it in the form member the row
 * points to and sets its default key. ApplyShortcuts then lays the user's saved keys over those
 * defaults and finishes with ApplyRedoAlternateKeys, which works out Redo's extra keys from what
 * the other commands now use. CreateActions has to come first: the later steps find actions by
 * component name or through the form's members.
 */
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "source/GlobalVars.h"
#include "source/ShortcutCommands.h"
#include "source/ShortcutFile.h"
#include "source/mainform/MainForm.h"

#include <vector>

namespace main_form_actions_detail {

// One row of the command table. The texts are plain pointers that the row does not own, so they
// must outlive the table; string literals do.
struct TActionEntry {
    // Serves as the component name and as the key for every lookup: the default shortcut,
    // FindComponent in ApplyShortcuts and the availability rule in BindAvailability. A name
    // changed here alone makes DefaultShortCut return scNone, and the saved key no longer reaches
    // the action.
    const char* Name;
    // A pointer to a data member, so one loop can fill a different field of the form for each row.
    // The compiler checks that it is a TAction* of TMainForm, but not that it matches Name: a row
    // that pairs the wrong two still compiles.
    TAction* TMainForm::*Member;
    // The letter after "&" is the menu access key. Captions are not unique ("Begin" and "Visible"
    // each occur twice), so a command must be identified by Name.
    const char* Caption;
    // An empty string, not a null pointer, stands for no hint; CreateActions passes it on
    // unchecked.
    const char* Hint;
};

// Every command of the main window, in the order that numbers the sections of the shortcut file.
const std::vector<TActionEntry>& ActionEntries() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid. A new command needs a row here and a TAction* member in TMainForm; without the
    // row CreateActions leaves that member unset, and a Bind method that uses it would go through
    // a pointer nobody filled.
    static const std::vector<TActionEntry> entries{
        {"ActionUndo", &TMainForm::ActionUndo, "&Undo", "Reverse (undo) the last action."},
        {"ActionRedo", &TMainForm::ActionRedo, "Redo", "Redo the last action."},
        {"ActionCut", &TMainForm::ActionCut, "Cu&t", "Cuts the selection and keep it on the Clipboard."},
        {"ActionCopy", &TMainForm::ActionCopy, "&Copy", "Copies the selection to the Clipboard."},
        {"ActionCopyToNew", &TMainForm::ActionCopyToNew, "Copy To &New",
         "Copies the selection region to a new file."},
        {"ActionPaste", &TMainForm::ActionPaste, "&Paste", "Inserts clipboard contents."},
        {"ActionDelete", &TMainForm::ActionDelete, "&Delete", "Deletes current selection."},
        {"ActionSelectAll", &TMainForm::ActionSelectAll, "&Select All", "Selects the entire file."},
        {"ActionSelectToStart", &TMainForm::ActionSelectToStart, "Select To Start",
         "Selects everything before the current postion."},
        {"ActionSelectToEnd", &TMainForm::ActionSelectToEnd, "Select To End",
         "Selects everything after the current postion."},
        {"ActionSelectSpecifiedTime", &TMainForm::ActionSelectSpecifiedTime, "Select Specified Time",
         "Selects specified time."},
        {"ActionMixFile", &TMainForm::ActionMixFile, "&Mix File...",
         "Mixes the current file with another file."},
        {"ActionRepeatLoop", &TMainForm::ActionRepeatLoop, "Repeat &Loop...", "Repeats the selected region."},
        {"ActionNewFile", &TMainForm::ActionNewFile, "&New File...", ""},
        {"ActionOpenFile", &TMainForm::ActionOpenFile, "&Open File...", ""},
        {"ActionLoadCD", &TMainForm::ActionLoadCD, "&Load Audio CD Track(s)...", ""},
        {"ActionSaveFile", &TMainForm::ActionSaveFile, "&Save File", ""},
        {"ActionSaveAs", &TMainForm::ActionSaveAs, "Save File &As...", ""},
        {"ActionSaveSelect", &TMainForm::ActionSaveSelect, "Save S&election As...",
         "Save the select region as a new file."},
        {"ActionCloseFile", &TMainForm::ActionCloseFile, "Close File", ""},
        {"ActionConvertSampleRate", &TMainForm::ActionConvertSampleRate,
         "&Convert Sample Rate and Channels...", ""},
        {"ActionPasteMix", &TMainForm::ActionPasteMix, "Paste Mi&x...",
         "Mixes the the selected parts of an audio file with copied contents."},
        {"ActionTrim", &TMainForm::ActionTrim, "Tri&m", "The selected region becames the entire file."},
        {"ActionEditID3", &TMainForm::ActionEditID3, "Edit ID3 Tags...", ""},
        {"ActionOptions", &TMainForm::ActionOptions, "O&ptions...", ""},
        {"ActionExit", &TMainForm::ActionExit, "E&xit", "Quit."},
        {"ActionBatch", &TMainForm::ActionBatch, "Batch Converter",
         "Applies multiple effect or edit functions on the current file at once."},
        {"ActionHelp", &TMainForm::ActionHelp, "&Contents", "Displays the manual. "},
        {"ActionAbout", &TMainForm::ActionAbout, "Version",
         "Displays program information including version number."},
        {"ActionTrimStart", &TMainForm::ActionTrimStart, "Trim St&art",
         "Deletes everything before the current position."},
        {"ActionTrimEnd", &TMainForm::ActionTrimEnd, "Trim En&d",
         "Deletes everything after the current position."},
        {"ActionSilenceSelect", &TMainForm::ActionSilenceSelect, "Silence Select Re&gion",
         "Silences the select region."},
        {"ActionInsertSilenceBegin", &TMainForm::ActionInsertSilenceBegin, "Begin",
         "Inserts silence at the start."},
        {"ActionInsertSilenceCurrent", &TMainForm::ActionInsertSilenceCurrent, "Current",
         "Inserts silence at the current position."},
        {"ActionInsertSilenceEnd", &TMainForm::ActionInsertSilenceEnd, "End", "Inserts silence at the end."},
        {"ActionInsertFileBegin", &TMainForm::ActionInsertFileBegin, "Begin",
         "Inserts another file at the start."},
        {"ActionInsertFileCurrent", &TMainForm::ActionInsertFileCurrent, "Current",
         "Inserts another file at the current position."},
        {"ActionInsertFileEnd", &TMainForm::ActionInsertFileEnd, "End", "Inserts another file at the end."},
        {"ActionRecord", &TMainForm::ActionRecord, "&Record",
         "Records at the current position (or over selection)."},
        {"ActionPlay", &TMainForm::ActionPlay, "&Play", "Plays the current file from the current position. "},
        {"ActionPlayToEnd", &TMainForm::ActionPlayToEnd, "Play To End",
         "Plays the current file from the current position to end. "},
        {"ActionLoopPlay", &TMainForm::ActionLoopPlay, "L&oop Play",
         "Repeats playing the current selection. "},
        {"ActionPause", &TMainForm::ActionPause, "&Pause", "Pauses playback."},
        {"ActionStop", &TMainForm::ActionStop, "&Stop", "Stops playback."},
        {"ActionStart", &TMainForm::ActionStart, "&Go to Start", "Moves to the start of the file. "},
        {"ActionRewind", &TMainForm::ActionRewind, "Re&wind", "Rewinds."},
        {"ActionForword", &TMainForm::ActionForword, "&Fast Forword", "Fast-forwards."},
        {"ActionEnd", &TMainForm::ActionEnd, "Go To &End", "Moves to the end of the current file."},
        {"ActionAmplify", &TMainForm::ActionAmplify, "&Amplify...", ""},
        {"ActionNormalize", &TMainForm::ActionNormalize, "&Normalize...", ""},
        {"ActionDynamicRangeCompressor", &TMainForm::ActionDynamicRangeCompressor,
         "Dynamic Range Co&mpressor...", ""},
        {"ActionHighPass", &TMainForm::ActionHighPass, "&High-Pass Filter...", ""},
        {"ActionEqualizer", &TMainForm::ActionEqualizer, "E&qualizer", ""},
        {"ActionEcho", &TMainForm::ActionEcho, "Ech&o...", ""},
        {"ActionReverb", &TMainForm::ActionReverb, "&Reverb...", ""},
        {"ActionReverse", &TMainForm::ActionReverse, "Re&verse", ""},
        {"ActionFadeIn", &TMainForm::ActionFadeIn, "&Fade In", ""},
        {"ActionFadeOut", &TMainForm::ActionFadeOut, "&Fade Out", ""},
        {"ActionFadeOutAndTrim", &TMainForm::ActionFadeOutAndTrim, "Fade Out &Trim", ""},
        {"ActionCrossFade", &TMainForm::ActionCrossFade, "CrossFade...", ""},
        {"ActionEnvelope", &TMainForm::ActionEnvelope, "En&velope...", ""},
        {"ActionMixStereo", &TMainForm::ActionMixStereo, "&Mix Stereo Channels...", ""},
        {"ActionNoiseReduction", &TMainForm::ActionNoiseReduction, "&Noise Reduction...", ""},
        {"ActionSpeedChange", &TMainForm::ActionSpeedChange, "S&peed Change...", ""},
        {"ActionPitchChange", &TMainForm::ActionPitchChange, "&Pitch Change...", ""},
        {"ActionPhaser", &TMainForm::ActionPhaser, "Phaser...", ""},
        {"ActionFlanger", &TMainForm::ActionFlanger, "Flanger...", ""},
        {"ActionChorus", &TMainForm::ActionChorus, "Chorus...", ""},
        {"ActionSetBookmark", &TMainForm::ActionSetBookmark, "&Set Bookmark",
         "Remembers the current position of the file."},
        {"ActionOpenBookmarkList", &TMainForm::ActionOpenBookmarkList, "&Open Bookmark List",
         "Set a specified bookmark at the current position. "},
        {"ActionAddRegion", &TMainForm::ActionAddRegion, "&Add Region",
         "Remembers the current selection of the file."},
        {"ActionOpenRegionList", &TMainForm::ActionOpenRegionList, "&Open Region List",
         "Select a specified region. "},
        {"ActionFrequencyAnalysis", &TMainForm::ActionFrequencyAnalysis, "&Frequency Analysis",
         "Views the spectral content of an audio signal."},
        {"ActionTextToSpeech", &TMainForm::ActionTextToSpeech, "Text To &Speech", "Converts text to audio."},
        {"ActionShowCommandBar", &TMainForm::ActionShowCommandBar, "Show Command List",
         "Show/Hide Command List"},
        {"ActionBarOntheLeft", &TMainForm::ActionBarOntheLeft, "On the Left", "Command Bar On the Left"},
        {"ActionBarOntheRight", &TMainForm::ActionBarOntheRight, "On the Right", "Command Bar On the Right"},
        {"ActionZoomIn", &TMainForm::ActionZoomIn, "&Zoom In", "Zooms in."},
        {"ActionZoomOut", &TMainForm::ActionZoomOut, "Zoom &Out", "Zooms out."},
        {"ActionZoomToSelection", &TMainForm::ActionZoomToSelection, "Zoom To &Selection",
         "Zooms to the selected region."},
        {"ActionZoomFull", &TMainForm::ActionZoomFull, "Zoom &Full", "Displays the entire wave length."},
        {"ActionPlayAndPause", &TMainForm::ActionPlayAndPause, "...", ""},
        {"ActionProductPage", &TMainForm::ActionProductPage, "Product Page", ""},
        {"ActionTechnicalSupport", &TMainForm::ActionTechnicalSupport, "&Technical Support", ""},
        {"ActionCompanyHomepage", &TMainForm::ActionCompanyHomepage, "Company &Homepage", ""},
        {"ActionWelcomeWindow", &TMainForm::ActionWelcomeWindow, "Welcome Window", "Show Welcome Window"},
        {"ActionWaveformMode", &TMainForm::ActionWaveformMode, "Waveform Mode",
         "Switch visual expression to waveform mode"},
        {"ActionSpectralMode", &TMainForm::ActionSpectralMode, "Spectral Mode",
         "Switch visual expression to spectral mode"},
        {"ActionWorkplaceBlackWhite", &TMainForm::ActionWorkplaceBlackWhite, "Workplace Black/White Style",
         "Workplace Black or White Style"},
        {"ActionHorizontalFormatDecimal", &TMainForm::ActionHorizontalFormatDecimal, "Decimal (m:ss.dddd)",
         ""},
        {"ActionHorizontalFormatSample", &TMainForm::ActionHorizontalFormatSample, "Sample", ""},
        {"ActionHorizontalFormatVisible", &TMainForm::ActionHorizontalFormatVisible, "Visible", ""},
        {"ActionVerticalFormatSample", &TMainForm::ActionVerticalFormatSample, "Sample Values", ""},
        {"ActionVerticalFormatNormalized", &TMainForm::ActionVerticalFormatNormalized, "Normalized Values",
         ""},
        {"ActionVerticalFormatDecibel", &TMainForm::ActionVerticalFormatDecibel, "Decibel Values", ""},
        {"ActionVerticalFormatVisible", &TMainForm::ActionVerticalFormatVisible, "Visible", ""},
        {"ActionVerticalZoomIn", &TMainForm::ActionVerticalZoomIn, "Vertical Zoom In", "Vertical Zoom In"},
        {"ActionVerticalZoomOut", &TMainForm::ActionVerticalZoomOut, "Vertical Zoom Out",
         "Vertical Zoom Out"},
        {"ActionZoomToRight", &TMainForm::ActionZoomToRight, "Zoom To Right", "Zoom To Right"},
        {"ActionZoomToLeft", &TMainForm::ActionZoomToLeft, "Zoom To Left", "Zoom To Left"},
        {"ActionWindowsMixer", &TMainForm::ActionWindowsMixer, "&Windows Mixer", "Show Windows Mixer"},
        {"ActionTopTransportBar", &TMainForm::ActionTopTransportBar, "Transport (Ribbon)",
         "Show/Hide Top Transport Bar"},
        {"ActionTopZoomBar", &TMainForm::ActionTopZoomBar, "Zoom (Ribbon)", "Show/Hide Top Zoom Bar"},
        // Commands added later come last, as in the shortcut commands' table.
        {"ActionLoudnessNormalize", &TMainForm::ActionLoudnessNormalize, "&Loudness Normalize...",
         "Brings the loudness to a target in LUFS, the true peaks under a ceiling."},
        {"ActionLoudnessAnalysis", &TMainForm::ActionLoudnessAnalysis, "&Loudness Analysis",
         "Measures the loudness, loudness range and true peak of the selection or the file."},
        {"ActionLoudnessReadout", &TMainForm::ActionLoudnessReadout, "Loudness Readout",
         "Show/Hide the short-term loudness under the level meters while playing"},
    };
    return entries;
}

// The built-in key of a command, from the shortcut commands' table.
TShortCut DefaultShortCut(const char* Name) {
    // A negative index means that the shortcut table does not list the command.
    const int index = ShortcutCommandIndex(Name);
    // The sign is tested before the cast because a negative int turns into a huge std::size_t: -1
    // would become the largest value the type holds and index far outside the table.
    return index < 0 ? scNone
                     : TextToShortCut(ShortcutCommands()[static_cast<std::size_t>(index)].DefaultShortcut);
}

} // namespace main_form_actions_detail

// Has to run before ApplyShortcuts and the Bind methods, which use the action members without
// testing them for null.
void TMainForm::CreateActions() {
    using namespace main_form_actions_detail;
    // The form is the owner and frees the list along with its other components.
    ActionList = new TActionList(this);
    ActionList->SetName("ActionList");
    // Table order becomes list order. The update handler in BindAvailability refreshes the bar and
    // panel buttons when it meets Actions(0), which is the first row here, but it compares with
    // whatever action is first, so rows may be moved.
    for (const TActionEntry& entry : ActionEntries()) {
        auto* action = new TAction(this);
        // The name is what FindComponent matches later; it works because the action was created
        // with the form as its owner.
        action->SetName(entry.Name);
        action->SetCaption(entry.Caption);
        action->SetHint(entry.Hint);
        // This key stays in force unless ApplyShortcuts finds saved keys to replace it.
        action->SetShortCut(DefaultShortCut(entry.Name));
        // Ownership by the form does not put an action in the list. This call does, and through it
        // the list's OnUpdate handler and the scan in ApplyRedoAlternateKeys reach the action.
        action->SetActionList(ActionList);
        // Reads as (this->*(entry.Member)) = action: for the first row it assigns the form's
        // ActionUndo.
        this->*entry.Member = action;
    }
}

// Replaces the current keys with the saved ones. When none can be loaded the keys are left as they
// are, which after CreateActions means the defaults; nothing is reset here.
void TMainForm::ApplyShortcuts() {
    const std::vector<TShortcutCommand>& commands = ShortcutCommands();
    // The folder and the file name are joined as they stand, with no separator added. The command
    // count is passed along because the loop below reads one key for each command, by position.
    const auto keys = LoadCommandShortcuts(GlobalVars().DataFolder + ShortcutFileName, commands.size());
    // Keys pair with commands by index, so the order of ShortcutCommands decides who gets which
    // key, not the order of ActionEntries. A command without a matching TAction is skipped and
    // does not shift the rest: if commands[2] is not found, commands[3] still takes key 3.
    if (keys)
        for (std::size_t i = 0; i < commands.size(); ++i)
            if (auto* action = dynamic_cast<TAction*>(FindComponent(commands[i].Name)))
                action->SetShortCut((*keys)[i]);
    // Stands outside the condition, so Redo gets its alternates with the default keys too. It must
    // follow the loop, since it reads the keys the loop has just set.
    ApplyRedoAlternateKeys();
}

// Rebuilds Redo's secondary shortcuts from the main shortcuts of the other actions. The result is
// a snapshot: after a main key changes, this has to run again. ActionRedo must already exist.
void TMainForm::ApplyRedoAlternateKeys() {
    // Holds keys as text, the form RedoAlternateShortcuts takes and returns. A key shared by two
    // actions is simply listed twice.
    std::vector<std::string> taken;
    for (TActionList* list : {ActionList, ActionListFavorite}) {
        // A list that has not been created is passed over, so the method also works with
        // ActionList alone.
        if (list == nullptr) continue;
        // Redo is left out so that its own main key does not count as taken by another command,
        // and actions without a key add nothing. If one action has Ctrl+Z, another has none and
        // the third is Redo, the result is just "Ctrl+Z". The cast to TCustomAction rather than
        // TAction takes in other action classes derived from it.
        for (int i = 0; i < list->ActionCount(); ++i)
            if (auto* action = dynamic_cast<TCustomAction*>(list->Actions(i));
                action != nullptr && action != ActionRedo && action->ShortCut() != scNone)
                taken.push_back(ShortCutToText(action->ShortCut()));
    }
    // A reference, so the changes below act on the action's list and not on a copy.
    TShortCutList& alternates = ActionRedo->SecondaryShortCuts();
    // Without this, a second run would add to the alternates of the first and keep one whose key
    // has since gone to another command.
    alternates.Clear();
    // If no alternate comes back, Redo is left with its main key alone.
    for (const std::string& key : RedoAlternateShortcuts(taken))
        alternates.Add(key);
}
