/*
 * Describes the ribbon, its menus and some item captions as constant tables that are joined by
 * name. A tab lists toolbar names, which FindRibbonToolbar turns into toolbar entries; a button
 * may name a drop-down, which FindRibbonPopupMenu finds; a command that starts with "Menu." leads
 * through SubMenuOfCommand to FindRibbonSubMenu. Each table is built at its first use and handed
 * out by reference, so pointers to its entries hold for the rest of the run. Names have to match
 * letter for letter, as a search without a match answers nullptr.
 */
#include "source/mainform/RibbonLayout.h"

namespace {

// Short names for the sizes, local to this file, which keep the rows of the toolbar table narrow.
constexpr TRibbonButtonSize L = TRibbonButtonSize::Large;
constexpr TRibbonButtonSize S = TRibbonButtonSize::Small;
constexpr TRibbonButtonSize I = TRibbonButtonSize::Icon;

} // namespace

// Home carries what a session with a sound needs most: the clipboard, selecting and trimming, playing
// and recording, how the sound is shown and zoomed. The other tabs hold every command of their kind,
// the effects grouped as the command bar's effects tree groups them.
const std::vector<TRibbonTabEntry>& RibbonTabs() {
    // The second string is the tab's key tip, and the eight differ so that one key picks a tab.
    // The names after it must stand in RibbonToolbars with the same spelling. A toolbar may be
    // listed under more than one tab: BarManagerBarView is under Home and Options but described
    // once, so a change to its buttons reaches both.
    static const std::vector<TRibbonTabEntry> tabs{
        {"Home",
         "H",
         {"BarManagerBarClipboard", "BarManagerBarEditing", "BarManagerBarTransport", "BarManagerBarView",
          "BarManagerBarZoom"}},
        // "F" is the application button's, as everywhere: Alt, F opens the document menu at once. The tab
        // takes the last letter of its caption, which no other tab starts with; so do Effect and Help.
        {"File",
         "L",
         {"BarManagerBarDocument", "BarManagerBarRecent", "BarManagerBarSound", "BarManagerBarBatch"}},
        {"Edit",
         "E",
         {"BarManagerBarUndo", "BarManagerBarSelect", "BarManagerBarTrim", "BarManagerBarInsert"}},
        {"Effect",
         "T",
         {"BarManagerBarAmplitude", "BarManagerBarFade", "BarManagerBarDelay", "BarManagerBarModulation",
          "BarManagerBarFilters", "BarManagerBarStereo", "BarManagerBarTimePitch"}},
        {"Noise Reduction", "N", {"BarManagerBarNoise", "BarManagerBarAnalysis"}},
        {"Bookmark", "B", {"BarManagerBarBookmarks", "BarManagerBarRegions"}},
        {"Options",
         "O",
         {"BarManagerBarSettings", "BarManagerBarView", "BarManagerBarPanels", "BarManagerBarTools"}},
        {"Help",
         "P",
         {"BarManagerBarHelp", "BarManagerBarTutorials", "BarManagerBarWeb", "BarManagerBarAbout"}},
    };
    return tabs;
}

// Fixed key tips have to fit the whole tab, not just their toolbar, because none may begin
// another. Redo is "RE" on Home, where Record has "RC" and Rewind "RW", but "R" on Edit, where no
// other fixed tip starts with R. A fixed single letter also closes that letter to the tips
// AssignKeyTips makes: beside Paste's "V", a command captioned "Vertical Scale" goes on to S.
const std::vector<TRibbonToolbarEntry>& RibbonToolbars() {
    // A button gives its command, size, drop-down menu, key tip and caption, and the trailing
    // values may be left out. nullptr fills the drop-down's place when a tip follows without one,
    // as for Cut. The entry "-" is a separator and needs no size.
    static const std::vector<TRibbonToolbarEntry> toolbars{
        // Home
        {"BarManagerBarClipboard",
         "Clipboard",
         {{"ActionPaste", L, "DropPaste", "V"},
          {"ActionCut", S, nullptr, "X"},
          {"ActionCopy", S, nullptr, "C"},
          {"ActionCopyToNew", S},
          {"ActionDelete", S, nullptr, "D"}}},
        {"BarManagerBarEditing",
         "Editing",
         {{"Bar.Select", L, "DropSelect", "SE"},
          {"ActionTrim", L, "DropTrim", "T"},
          {"Bar.Effect", L, "DropEffect", "FX"},
          {"-"},
          {"ActionUndo", S, nullptr, "U"},
          {"ActionRedo", S, nullptr, "RE"}}},
        {"BarManagerBarTransport",
         "Transport",
         // Two letters where captions share their first: one letter never starts another tip.
         {{"ActionPlay", L, nullptr, "PL"},
          {"ActionRecord", L, nullptr, "RC"},
          {"ActionPause", I, nullptr, "PA"},
          {"ActionStop", I, nullptr, "ST"},
          {"ActionLoopPlay", I},
          {"ActionStart", I, nullptr, "GS"},
          {"ActionRewind", I, nullptr, "RW"},
          {"ActionForword", I, nullptr, "FF"},
          {"ActionEnd", I, nullptr, "GE"},
          {"ActionPlayToEnd", I, nullptr, "PE"},
          {"ActionPlayAndPause", S, nullptr, "PP", "Play/Pause"}}},
        {"BarManagerBarView",
         "View",
         {{"ActionWaveformMode", S},
          {"ActionSpectralMode", S},
          {"ActionWorkplaceBlackWhite", S},
          {"Bar.HorizontalScale", S, "DropHorizontalScale"},
          {"Bar.VerticalScale", S, "DropVerticalScale"},
          {"Bar.ShowCommandBar", S, "DropCommandBar"},
          {"Bar.LeftChannel", S},
          {"Bar.RightChannel", S},
          {"Bar.BothChannels", S}}},
        {"BarManagerBarZoom",
         "Zoom",
         {{"ActionZoomIn", S},
          {"ActionZoomOut", S},
          {"ActionZoomToSelection", S},
          {"ActionZoomFull", S},
          {"ActionZoomToLeft", S},
          {"ActionZoomToRight", S},
          {"ActionVerticalZoomIn", I},
          {"ActionVerticalZoomOut", I}}},
        // File
        {"BarManagerBarDocument",
         "Document",
         {{"ActionNewFile", L, nullptr, "N"},
          {"ActionOpenFile", L, nullptr, "O"},
          {"ActionSaveFile", L, nullptr, "S"},
          {"ActionSaveAs", L, nullptr, "A"},
          {"ActionSaveSelect", S},
          {"ActionCloseFile", S, nullptr, "C"},
          {"ActionLoadCD", S}}},
        {"BarManagerBarRecent", "Recent", {{"Menu.RecentFiles", L, nullptr, "R"}}},
        {"BarManagerBarSound", "Sound", {{"ActionConvertSampleRate", L}, {"ActionEditID3", L}}},
        {"BarManagerBarBatch", "Convert", {{"ActionBatch", L, nullptr, "B"}}},
        // Edit
        {"BarManagerBarUndo", "Undo", {{"ActionUndo", L, nullptr, "U"}, {"ActionRedo", L, nullptr, "R"}}},
        {"BarManagerBarSelect",
         "Select",
         {{"ActionSelectAll", L, nullptr, "A"},
          {"ActionSelectToStart", S},
          {"ActionSelectToEnd", S},
          {"ActionSelectSpecifiedTime", S}}},
        {"BarManagerBarTrim",
         "Trim",
         {{"ActionTrim", L, nullptr, "T"},
          {"ActionTrimStart", S},
          {"ActionTrimEnd", S},
          {"ActionSilenceSelect", S}}},
        {"BarManagerBarInsert",
         "Insert",
         {{"Menu.InsertSilence", L, nullptr, "IS"},
          {"Menu.InsertFile", L, nullptr, "IF"},
          {"ActionMixFile", S},
          {"ActionPasteMix", S},
          {"ActionRepeatLoop", S}}},
        // Effect
        {"BarManagerBarAmplitude",
         "Amplitude and Compression",
         {{"ActionAmplify", L, nullptr, "A"},
          {"ActionNormalize", L, nullptr, "N"},
          {"ActionDynamicRangeCompressor", S},
          {"ActionEnvelope", S},
          {"ActionLoudnessNormalize", S, nullptr, "LN"}}},
        {"BarManagerBarFade",
         "Fade",
         {{"ActionFadeIn", S}, {"ActionFadeOut", S}, {"ActionFadeOutAndTrim", S}, {"ActionCrossFade", S}}},
        {"BarManagerBarDelay", "Delay and Echo", {{"ActionEcho", L}, {"ActionReverb", L}}},
        {"BarManagerBarModulation",
         "Modulation",
         {{"ActionChorus", S}, {"ActionFlanger", S}, {"ActionPhaser", S}, {"Bar.Vibrato", S}}},
        {"BarManagerBarFilters",
         "Filters and EQ",
         {{"ActionEqualizer", L, nullptr, "Q"},
          {"ActionHighPass", S},
          {"Bar.LowPass", S},
          {"Bar.BandPass", S},
          {"Bar.NotchFilter", S},
          {"Bar.PeakEQ", S},
          {"Bar.LowShelf", S},
          {"Bar.HighShelf", S},
          {"Bar.Plugins", S}}},
        {"BarManagerBarStereo",
         "Stereo and Special",
         {{"ActionMixStereo", S}, {"ActionReverse", S}, {"Bar.Invert", S}}},
        {"BarManagerBarTimePitch", "Time and Pitch", {{"ActionSpeedChange", L}, {"ActionPitchChange", L}}},
        // Noise Reduction
        {"BarManagerBarNoise",
         "Noise Reduction",
         {{"ActionNoiseReduction", L, nullptr, "N"},
          {"Bar.CassetteNoiseReduction", L, nullptr, "C"},
          {"Bar.VoiceBreathNoiseReduction", L, nullptr, "V"}}},
        {"BarManagerBarAnalysis",
         "Analysis",
         {{"ActionFrequencyAnalysis", L, nullptr, "A"}, {"ActionLoudnessAnalysis", L, nullptr, "L"}}},
        // Bookmark
        {"BarManagerBarBookmarks",
         "Bookmarks",
         {{"ActionSetBookmark", L, nullptr, "B"}, {"ActionOpenBookmarkList", L, nullptr, "L"}}},
        {"BarManagerBarRegions",
         "Regions",
         {{"ActionAddRegion", L, nullptr, "R"}, {"ActionOpenRegionList", L, nullptr, "G"}}},
        // Options
        {"BarManagerBarSettings",
         "Settings",
         {{"ActionOptions", L, nullptr, "O"},
          {"Bar.KeyboardShortcuts", L, nullptr, "K"},
          {"Bar.EditFavorites", L, nullptr, "V"}}},
        {"BarManagerBarPanels",
         "Panels",
         {{"ActionShowCommandBar", S},
          {"ActionBarOntheLeft", S},
          {"ActionBarOntheRight", S},
          {"ActionTopTransportBar", S},
          {"ActionTopZoomBar", S},
          {"ActionLoudnessReadout", S}}},
        {"BarManagerBarTools",
         "Tools",
         {{"ActionTextToSpeech", L},
          {"ActionWindowsMixer", S},
          {"Bar.AudioConverter", S},
          {"Bar.CDBurner", S}}},
        // Help
        {"BarManagerBarHelp",
         "Help",
         {{"ActionHelp", L, nullptr, "H"}, {"ActionWelcomeWindow", L, nullptr, "W"}}},
        {"BarManagerBarTutorials",
         "Tutorials",
         {{"Bar.HelpAudioSource", S},
          {"Bar.HelpRecordQuickTour", S},
          {"Bar.HelpImportingAudioTracks", S},
          {"Bar.HelpBasicAudioEditing", S},
          {"Bar.HelpConnectingStereoEquipment", S},
          {"Bar.HelpBookmarksAndRegions", S}}},
        {"BarManagerBarWeb",
         "On the Web",
         {{"ActionProductPage", S},
          {"ActionTechnicalSupport", S},
          {"ActionCompanyHomepage", S},
          {"Bar.UpgradeToLatestVersion", S}}},
        {"BarManagerBarAbout", "About", {{"ActionAbout", L, nullptr, "A"}}},
        // The quick access toolbar's own toolbar: no tab shows it.
        {"BarManagerBarQAT", "Quick Access Toolbar", {}},
    };
    return toolbars;
}

// These menus are reached by a command made of "Menu." and the entry's first string:
// "Menu.InsertSilence", used in the Insert toolbar and in the editing popup, leads to
// "InsertSilence". Renaming an entry therefore means changing each command that names it.
const std::vector<TRibbonMenuEntry>& RibbonSubMenus() {
    // The last string is a command too, and not necessarily the one that opens the menu:
    // RecentFiles gives ActionOpenFile and Effects gives Bar.Effect.
    static const std::vector<TRibbonMenuEntry> menus{
        {"InsertSilence",
         "Insert Silence",
         {"ActionInsertSilenceBegin", "ActionInsertSilenceCurrent", "ActionInsertSilenceEnd"},
         "Menu.InsertSilence"},
        {"InsertFile",
         "Insert File",
         {"ActionInsertFileBegin", "ActionInsertFileCurrent", "ActionInsertFileEnd"},
         "Menu.InsertFile"},
        {"RecentFiles", "Recent Files", {RecentFilesCommand}, "ActionOpenFile"},
        // The editing menu's "&Effect": every effect, in the Effect tab's order.
        {"Effects",
         "&Effect",
         {"ActionAmplify",
          "ActionNormalize",
          "ActionDynamicRangeCompressor",
          "ActionEnvelope",
          "ActionLoudnessNormalize",
          "-",
          "ActionFadeIn",
          "ActionFadeOut",
          "ActionFadeOutAndTrim",
          "ActionCrossFade",
          "-",
          "ActionEcho",
          "ActionReverb",
          "ActionChorus",
          "ActionFlanger",
          "ActionPhaser",
          "-",
          "ActionEqualizer",
          "ActionHighPass",
          "-",
          "ActionMixStereo",
          "ActionReverse",
          "ActionSpeedChange",
          "ActionPitchChange"},
         "Bar.Effect"},
    };
    return menus;
}

// Context menus and the split buttons' drop-downs share one table, as both are found through
// FindRibbonPopupMenu. A "Drop" name has to equal the third value of the button that opens it,
// such as "DropPaste" at the Paste button.
const std::vector<TRibbonMenuEntry>& RibbonPopupMenus() {
    // "Menu.Effects" in the editing menu stands for the whole entry "Effects" of RibbonSubMenus,
    // while DropEffect lists nine effects directly. The lists are independent: an effect added to
    // a toolbar appears in neither menu until it is added there too. The scale formats likewise
    // stand both in a popup and in a drop-down.
    static const std::vector<TRibbonMenuEntry> menus{
        {EditingPopupMenu,
         "",
         {"ActionUndo",
          "-",
          "ActionCut",
          "ActionCopy",
          "ActionPaste",
          "ActionDelete",
          "-",
          "ActionSelectToStart",
          "ActionSelectToEnd",
          "ActionSelectSpecifiedTime",
          "ActionSelectAll",
          "-",
          "ActionTrim",
          "ActionTrimStart",
          "ActionTrimEnd",
          "-",
          "ActionSilenceSelect",
          "ActionSaveSelect",
          "-",
          "Menu.InsertSilence",
          "Menu.InsertFile",
          "-",
          "Menu.Effects",
          "-",
          "ActionSetBookmark",
          "ActionAddRegion"}},
        {NoFilePopupMenu,
         "",
         {"ActionWorkplaceBlackWhite", "-", "ActionNewFile", "ActionRecord", "-", "ActionOpenFile",
          "ActionLoadCD", "-", "ActionOptions", "ActionWindowsMixer", "-", "ActionShowCommandBar"}},
        {HorizontalScalePopupMenu,
         "",
         {"ActionHorizontalFormatDecimal", "ActionHorizontalFormatSample", "ActionHorizontalFormatVisible"}},
        {VerticalScalePopupMenu,
         "",
         {"ActionVerticalFormatSample", "ActionVerticalFormatNormalized", "ActionVerticalFormatDecibel",
          "ActionVerticalFormatVisible"}},
        // The split buttons' drop-downs.
        {"DropPaste", "", {"ActionPaste", "ActionPasteMix", "ActionMixFile"}},
        {"DropSelect",
         "",
         {"ActionSelectToStart", "ActionSelectToEnd", "ActionSelectSpecifiedTime", "ActionSelectAll"}},
        {"DropTrim", "", {"ActionTrim", "ActionTrimStart", "ActionTrimEnd"}},
        {"DropEffect",
         "",
         {"ActionAmplify", "ActionNormalize", "ActionFadeIn", "ActionFadeOut", "ActionEcho", "ActionReverb",
          "ActionEqualizer", "ActionSpeedChange", "ActionPitchChange"}},
        {"DropHorizontalScale",
         "",
         {"ActionHorizontalFormatDecimal", "ActionHorizontalFormatSample", "-",
          "ActionHorizontalFormatVisible"}},
        {"DropVerticalScale",
         "",
         {"ActionVerticalFormatSample", "ActionVerticalFormatNormalized", "ActionVerticalFormatDecibel", "-",
          "ActionVerticalFormatVisible"}},
        {"DropCommandBar",
         "",
         {"Bar.ShowCommandBar", "-", "Bar.CommandBarOnTheLeft", "Bar.CommandBarOnTheRight"}},
    };
    return menus;
}

// The seven commands are those of the Document toolbar in another order. The two lists share
// nothing, so a command meant for both has to be entered twice.
const std::vector<const char*>& ApplicationMenuItems() {
    static const std::vector<const char*> items{"ActionNewFile",  "ActionOpenFile", "ActionLoadCD",     "-",
                                                "ActionSaveFile", "ActionSaveAs",   "ActionSaveSelect", "-",
                                                "ActionCloseFile"};
    return items;
}

// ActionExit stands in no other table here, so taking it out of this list removes it from the
// whole layout.
const std::vector<const char*>& ApplicationMenuButtons() {
    static const std::vector<const char*> buttons{"ActionOptions", "ActionExit"};
    return buttons;
}

// BarManagerBarQAT has an empty button list in RibbonToolbars; the quick access commands are named
// here instead, without size or key tip.
const std::vector<const char*>& QuickAccessCommands() {
    static const std::vector<const char*> commands{"ActionOpenFile", "ActionSaveFile", "ActionUndo",
                                                   "ActionRedo"};
    return commands;
}

// Covers the items that the tables name with the prefix "Bar.". The result is a string literal, so
// it can be kept without a copy and is never to be freed. Split changes the answer for
// ShowCommandBar alone.
const char* BarItemCaption(TBarItem Item, bool Split) {
    switch (Item) {
    case TBarItem::ShowCommandBar:
        // The shorter text suits a button that heads a menu, where "On the Left" and "On the
        // Right" read on from it; the other says what the item does.
        return Split ? "Command Bar" : "Show Command Bar";
    case TBarItem::CommandBarOnTheLeft:
        return "On the Left";
    case TBarItem::CommandBarOnTheRight:
        return "On the Right";
    case TBarItem::HorizontalScale:
        return "Horizontal Scale";
    case TBarItem::VerticalScale:
        return "Vertical Scale";
    case TBarItem::LeftChannel:
        return "Left Channel";
    case TBarItem::RightChannel:
        return "Right Channel";
    case TBarItem::BothChannels:
        return "Both Channels";
    case TBarItem::Select:
        // The "&" marks the access letter. WordsOf skips it, so a key tip made from this caption
        // starts from "SELECT".
        return "&Select";
    case TBarItem::Effect:
        return "&Effect";
    case TBarItem::CassetteNoiseReduction:
        return "Cassette Noise Reduction";
    case TBarItem::VoiceBreathNoiseReduction:
        return "Voice Breath Noise Reduction";
    case TBarItem::Vibrato:
        return "Vibrato";
    case TBarItem::PeakEQ:
        return "Peak EQ";
    case TBarItem::NotchFilter:
        return "Notch Filter";
    case TBarItem::BandPass:
        return "Band Pass";
    case TBarItem::LowPass:
        return "Low Pass";
    case TBarItem::LowShelf:
        return "Low Shelf";
    case TBarItem::HighShelf:
        return "High Shelf";
    case TBarItem::Invert:
        return "Invert";
    case TBarItem::Plugins:
        return "Plugins";
    case TBarItem::HelpAudioSource:
        // WordsOf keeps digits, so the first word here is "1", and AssignKeyTips tries "1" as the
        // tip when none is fixed. The six captions start with 1 to 6 and so do not compete for a
        // letter. The numbers are written by hand in the order of the Tutorials toolbar: an entry
        // put in the middle means renumbering the later ones.
        return "1. How to change audio source";
    case TBarItem::HelpRecordQuickTour:
        return "2. Record Quick Tour";
    case TBarItem::HelpImportingAudioTracks:
        return "3. Importing Audio Tracks from CDs";
    case TBarItem::HelpBasicAudioEditing:
        return "4. Basic Audio Editing";
    case TBarItem::HelpConnectingStereoEquipment:
        return "5. Connecting Your Stereo Equipment";
    case TBarItem::HelpBookmarksAndRegions:
        return "6. Bookmarks and Regions";
    case TBarItem::UpgradeToLatestVersion:
        return "Upgrade to Latest Version";
    case TBarItem::AudioConverter:
        return "Audio Converter";
    case TBarItem::CDBurner:
        return "CD Burner";
    case TBarItem::KeyboardShortcuts:
        return "&Keyboard Shortcuts";
    case TBarItem::EditFavorites:
        return "Edit Favorites...";
    }
    // Reached by a value without a case, which gets an empty text and not a null pointer. As the
    // switch has no default label, a compiler that warns about unhandled enumerators can point out
    // a new TBarItem value that lacks a caption.
    return "";
}

// Compares whole names with their letter case and takes the first match, so a second entry of the
// same name would never be found. The pointer leads into the static table and is not the caller's
// to delete.
const TRibbonToolbarEntry* FindRibbonToolbar(std::string_view Name) {
    for (const TRibbonToolbarEntry& toolbar : RibbonToolbars())
        if (Name == toolbar.Name) return &toolbar;
    return nullptr;
}

namespace {

// One search for both menu tables, so that they follow the same rule. The result points into
// Menus, which therefore has to outlive it, as the two static tables do.
const TRibbonMenuEntry* FindMenu(const std::vector<TRibbonMenuEntry>& Menus, std::string_view Name) {
    for (const TRibbonMenuEntry& menu : Menus)
        if (Name == menu.Name) return &menu;
    return nullptr;
}

} // namespace

// Sees the popup table alone: "DropEffect" is found here, "Effects" is not.
const TRibbonMenuEntry* FindRibbonPopupMenu(std::string_view Name) {
    return FindMenu(RibbonPopupMenus(), Name);
}

// Expects the name without its prefix: "InsertFile" finds the entry, "Menu.InsertFile" gives
// nullptr. An empty name finds nothing either, so the answer of SubMenuOfCommand can be passed on
// untested.
const TRibbonMenuEntry* FindRibbonSubMenu(std::string_view Name) {
    return FindMenu(RibbonSubMenus(), Name);
}

// "Menu.RecentFiles" gives "RecentFiles", and "ActionUndo" gives an empty view. The result refers
// to the caller's characters, so it is good only while the text behind Command lives.
std::string_view SubMenuOfCommand(std::string_view Command) {
    constexpr std::string_view prefix = "Menu.";
    // substr cuts the count down to what is there, so a short command such as "-" compares unequal
    // and does not throw. Passing this test also ensures that the cut below starts within the
    // text; "Menu." alone leaves an empty view, the same answer as for a command without the
    // prefix.
    if (Command.substr(0, prefix.size()) != prefix) return {};
    return Command.substr(prefix.size());
}
