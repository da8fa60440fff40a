/*
 * Gives a form a strip of tab buttons that drop down menus, together with popup menus opened by
 * code. The constructor describes each menu as a nested list of entries, and AddItems turns these
 * into menu items: actions are found by name among the form's components, while bar items report
 * their clicks through OnItemClick. The form's actions and small pictures must therefore exist
 * before this object is made. Bar items are also indexed by their identifier, which is how later
 * calls check or disable them, and the two recent lists refill their part of the File menu
 * whenever they change.
 */
#include "source/interim/InterimCommandMenu.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Menu.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/PopupMenu.h"
#include "platform/vcl/SpeedButton.h"
#include "platform/win/WinUser.h"
#include "source/mainform/CommandIcons.h"

#include <memory>

// One line of a menu description. Name is the component name of an action, a caption for submenus
// and bar items, "-" for a separator, or a marker starting with "@". BarItem counts only when
// IsBarItem is set; its default value has no meaning by itself.
struct TInterimCommandMenu::TEntry {
    std::string Name;
    std::vector<TEntry> Items{};
    bool Submenu = false;
    TBarItem BarItem = TBarItem::ShowCommandBar;
    bool IsBarItem = false;
};

namespace interim_menu_detail {

// The flag is set explicitly instead of being inferred from Items, so a submenu may start out
// empty, as "Recent Documents" does.
TInterimCommandMenu::TEntry Sub(const std::string& Caption, std::vector<TInterimCommandMenu::TEntry> Items) {
    return {Caption, std::move(Items), true};
}

// A submenu whose heading is also a bar item: the heading gets an icon and can be checked or
// disabled through its identifier, but it has no click handler.
TInterimCommandMenu::TEntry BarSub(const std::string& Caption, TBarItem Item,
                                   std::vector<TInterimCommandMenu::TEntry> Items) {
    return {Caption, std::move(Items), true, Item, true};
}

// A bar button without an action: its click goes to the bars' OnItemClick.
TInterimCommandMenu::TEntry BarButton(const std::string& Caption, TBarItem Item) {
    return {Caption, {}, false, Item, true};
}

// The Home tab and the editing popup both use this list, so a change here shows in both. Each use
// creates its own menu items.
const std::vector<TInterimCommandMenu::TEntry>& InsertSilence() {
    static const std::vector<TInterimCommandMenu::TEntry> items{
        {"ActionInsertSilenceBegin"}, {"ActionInsertSilenceCurrent"}, {"ActionInsertSilenceEnd"}};
    return items;
}

const std::vector<TInterimCommandMenu::TEntry>& InsertFile() {
    static const std::vector<TInterimCommandMenu::TEntry> items{
        {"ActionInsertFileBegin"}, {"ActionInsertFileCurrent"}, {"ActionInsertFileEnd"}};
    return items;
}

// Used twice: as the first part of the Effect tab and as the Effect submenu of the editing popup.
const std::vector<TInterimCommandMenu::TEntry>& EffectItems() {
    static const std::vector<TInterimCommandMenu::TEntry> items{{"ActionAmplify"},
                                                                {"ActionNormalize"},
                                                                {"ActionDynamicRangeCompressor"},
                                                                {"-"},
                                                                {"ActionFadeIn"},
                                                                {"ActionFadeOut"},
                                                                {"ActionFadeOutAndTrim"},
                                                                {"ActionCrossFade"},
                                                                {"ActionEnvelope"},
                                                                {"-"},
                                                                {"ActionEcho"},
                                                                {"ActionReverb"},
                                                                {"ActionPhaser"},
                                                                {"ActionFlanger"},
                                                                {"ActionChorus"},
                                                                {"-"},
                                                                {"ActionHighPass"},
                                                                {"ActionEqualizer"},
                                                                {"-"},
                                                                {"ActionMixStereo"},
                                                                {"ActionReverse"},
                                                                {"ActionSpeedChange"},
                                                                {"ActionPitchChange"}};
    return items;
}

const std::vector<TInterimCommandMenu::TEntry>& HorizontalScale() {
    static const std::vector<TInterimCommandMenu::TEntry> items{{"ActionHorizontalFormatDecimal"},
                                                                {"ActionHorizontalFormatSample"},
                                                                {"ActionHorizontalFormatVisible"}};
    return items;
}

// Serves both the submenu on the View tab and the vertical scale's own popup.
const std::vector<TInterimCommandMenu::TEntry>& VerticalScale() {
    static const std::vector<TInterimCommandMenu::TEntry> items{{"ActionVerticalFormatSample"},
                                                                {"ActionVerticalFormatNormalized"},
                                                                {"ActionVerticalFormatDecibel"},
                                                                {"ActionVerticalFormatVisible"}};
    return items;
}

// Drops each ampersand, so "Effec&t" becomes "Effect" and a tab can be found by its plain name
// wherever its access key sits.
std::string WithoutAccelerators(const std::string& Caption) {
    std::string text;
    for (char c : Caption)
        if (c != '&') text += c;
    return text;
}

} // namespace interim_menu_detail

TInterimCommandMenu::TInterimCommandMenu(TCustomForm& Form) : FForm(Form) {
    using namespace interim_menu_detail;
    FMenuBar = new TPanel(&Form);
    FMenuBar->SetName("InterimMenuBar");
    FMenuBar->SetCaption("");
    FMenuBar->SetBevelOuter(bvNone);
    FMenuBar->SetHeight(22);
    FMenuBar->SetAlign(alTop);
    FMenuBar->SetParent(&Form);

    // The "@" entries are markers that tell AddItems where the recent lists belong. Each may occur
    // only once in all the menus, since AddItems remembers a single place for each and a second
    // marker would replace the first.
    AddTab("&File", {{"ActionNewFile"},
                     {"ActionOpenFile"},
                     {"ActionLoadCD"},
                     {"-"},
                     {"ActionSaveFile"},
                     {"ActionSaveAs"},
                     {"ActionSaveSelect"},
                     {"ActionCloseFile"},
                     {"-"},
                     {"ActionConvertSampleRate"},
                     {"ActionEditID3"},
                     {"-"},
                     {"@RecentFiles"},
                     Sub("Recent &Documents", {{"@RecentDocuments"}}),
                     {"-"},
                     {"ActionOptions"},
                     {"ActionExit"}});
    AddTab("&Home", {{"ActionUndo"},
                     {"ActionRedo"},
                     {"-"},
                     {"ActionCut"},
                     {"ActionCopy"},
                     {"ActionCopyToNew"},
                     {"ActionPaste"},
                     {"ActionPasteMix"},
                     {"ActionMixFile"},
                     {"ActionDelete"},
                     {"-"},
                     BarSub("&Select", TBarItem::Select,
                            {{"ActionSelectToStart"},
                             {"ActionSelectToEnd"},
                             {"ActionSelectSpecifiedTime"},
                             {"ActionSelectAll"}}),
                     {"ActionTrim"},
                     {"ActionTrimStart"},
                     {"ActionTrimEnd"},
                     {"ActionSilenceSelect"},
                     Sub("Insert Silence", InsertSilence()),
                     Sub("Insert File", InsertFile()),
                     {"ActionRepeatLoop"},
                     {"-"},
                     Sub("Transport", {{"ActionPlay"},
                                       {"ActionPlayToEnd"},
                                       {"ActionLoopPlay"},
                                       {"ActionPause"},
                                       {"ActionStop"},
                                       {"-"},
                                       {"ActionStart"},
                                       {"ActionRewind"},
                                       {"ActionForword"},
                                       {"ActionEnd"},
                                       {"-"},
                                       {"ActionPlayAndPause"}}),
                     {"ActionRecord"},
                     {"-"},
                     {"ActionSetBookmark"},
                     {"ActionOpenBookmarkList"},
                     {"ActionAddRegion"},
                     {"ActionOpenRegionList"}});
    // The effect tab holds the effect commands and the ribbon's filter and one-click buttons.
    std::vector<TEntry> effectTab = EffectItems();
    // These are added to a copy, so the editing popup's Effect submenu, which reads the same
    // source list, stays without them.
    effectTab.insert(effectTab.end(), {{"-"},
                                       BarButton("Vibrato", TBarItem::Vibrato),
                                       BarButton("Peak EQ", TBarItem::PeakEQ),
                                       BarButton("Notch Filter", TBarItem::NotchFilter),
                                       BarButton("Band Pass", TBarItem::BandPass),
                                       BarButton("Low Pass", TBarItem::LowPass),
                                       BarButton("Low Shelf", TBarItem::LowShelf),
                                       BarButton("High Shelf", TBarItem::HighShelf),
                                       BarButton("Invert", TBarItem::Invert)});
    AddTab("Effec&t", effectTab);
    AddTab("&Noise Reduction",
           {{"ActionNoiseReduction"},
            BarButton("Cassette Noise Reduction", TBarItem::CassetteNoiseReduction),
            BarButton("Voice Breath Noise Reduction", TBarItem::VoiceBreathNoiseReduction)});
    // The entries that name a bar item, such as the three channels and the two scales, can be
    // checked from outside through SetDown. The plain names take their state from their actions.
    AddTab("&View",
           {{"ActionZoomIn"},
            {"ActionZoomOut"},
            {"ActionZoomToSelection"},
            {"ActionZoomFull"},
            {"ActionZoomToLeft"},
            {"ActionZoomToRight"},
            {"ActionVerticalZoomIn"},
            {"ActionVerticalZoomOut"},
            {"-"},
            {"ActionWaveformMode"},
            {"ActionSpectralMode"},
            BarSub("Horizontal Scale", TBarItem::HorizontalScale, HorizontalScale()),
            BarSub("Vertical Scale", TBarItem::VerticalScale, VerticalScale()),
            Sub("Channels", {BarButton("Left Channel", TBarItem::LeftChannel),
                             BarButton("Right Channel", TBarItem::RightChannel),
                             BarButton("Both Channels", TBarItem::BothChannels)}),
            {"ActionWorkplaceBlackWhite"},
            {"-"},
            Sub("Command Bar", {{"ActionShowCommandBar"}, {"ActionBarOntheLeft"}, {"ActionBarOntheRight"}}),
            {"ActionTopTransportBar"},
            {"ActionTopZoomBar"}});
    AddTab("T&ools", {{"ActionBatch"},
                      {"ActionFrequencyAnalysis"},
                      {"ActionTextToSpeech"},
                      {"ActionWindowsMixer"},
                      {"-"},
                      BarButton("Audio Converter", TBarItem::AudioConverter),
                      BarButton("CD Burner", TBarItem::CDBurner),
                      {"-"},
                      BarButton("Edit Favorites...", TBarItem::EditFavorites),
                      BarButton("&Keyboard Shortcuts", TBarItem::KeyboardShortcuts)});
    AddTab("He&lp",
           {{"ActionHelp"},
            {"ActionWelcomeWindow"},
            {"-"},
            BarButton("1. How to change audio source", TBarItem::HelpAudioSource),
            BarButton("2. Record Quick Tour", TBarItem::HelpRecordQuickTour),
            BarButton("3. Importing Audio Tracks from CDs", TBarItem::HelpImportingAudioTracks),
            BarButton("4. Basic Audio Editing", TBarItem::HelpBasicAudioEditing),
            BarButton("5. Connecting Your Stereo Equipment", TBarItem::HelpConnectingStereoEquipment),
            BarButton("6. Bookmarks and Regions", TBarItem::HelpBookmarksAndRegions),
            {"-"},
            {"ActionProductPage"},
            {"ActionTechnicalSupport"},
            {"ActionCompanyHomepage"},
            BarButton("Upgrade to Latest Version", TBarItem::UpgradeToLatestVersion),
            {"-"},
            {"ActionAbout"}});

    // These menus have no button. They are filed under their identifier for Popup to find, and
    // with AutoPopup off they wait for that call.
    auto popup = [this](TMainPopupMenu Which, const std::vector<TEntry>& Entries) {
        auto* menu = new TPopupMenu(&FForm);
        menu->SetAutoPopup(false);
        menu->SetImages(CommandImages());
        AddItems(menu->Items(), Entries);
        FPopups[Which] = menu;
    };
    // The Effect heading is registered as a bar item here and nowhere else; the Effect tab of the
    // strip is a plain button, so enabling or checking TBarItem::Effect acts on this submenu.
    popup(TMainPopupMenu::Editing, {{"ActionUndo"},
                                    {"-"},
                                    {"ActionCut"},
                                    {"ActionCopy"},
                                    {"ActionPaste"},
                                    {"ActionDelete"},
                                    {"-"},
                                    {"ActionSelectToStart"},
                                    {"ActionSelectToEnd"},
                                    {"ActionSelectSpecifiedTime"},
                                    {"ActionSelectAll"},
                                    {"-"},
                                    {"ActionTrim"},
                                    {"ActionTrimStart"},
                                    {"ActionTrimEnd"},
                                    {"-"},
                                    {"ActionSilenceSelect"},
                                    {"ActionSaveSelect"},
                                    {"-"},
                                    Sub("Insert Silence", InsertSilence()),
                                    Sub("Insert File", InsertFile()),
                                    {"-"},
                                    BarSub("&Effect", TBarItem::Effect, EffectItems()),
                                    {"-"},
                                    {"ActionSetBookmark"},
                                    {"ActionAddRegion"}});
    popup(TMainPopupMenu::NoFile, {{"ActionWorkplaceBlackWhite"},
                                   {"-"},
                                   {"ActionNewFile"},
                                   {"ActionRecord"},
                                   {"-"},
                                   {"ActionOpenFile"},
                                   {"ActionLoadCD"},
                                   {"-"},
                                   {"ActionOptions"},
                                   {"ActionWindowsMixer"},
                                   {"-"},
                                   {"ActionShowCommandBar"}});
    // The two scale popups hold the same entries as the View tab's submenus, but without a
    // heading, so nothing is registered for them as a bar item.
    popup(TMainPopupMenu::HorizontalScale, HorizontalScale());
    popup(TMainPopupMenu::VerticalScale, VerticalScale());

    // Both lists must be connected after the File tab is built, because the rebuild methods need
    // the places AddItems recorded there. The direct calls that follow set the starting state:
    // with empty lists, the separator is hidden and the documents submenu disabled.
    FRecentFiles.OnChange = [this] { RebuildRecentFiles(); };
    FPane.OnChange = [this] { RebuildRecentDocuments(); };
    RebuildRecentFiles();
    RebuildRecentDocuments();
}

TInterimCommandMenu::~TInterimCommandMenu() {
    // The menus and the bar belong to the form; only the lists' callbacks point back here.
    FRecentFiles.OnChange = nullptr;
    FPane.OnChange = nullptr;
}

// Gives null when there is no component of that name or it is not an image list. The menus ask for
// the list while they are being built, so pictures created later do not reach them.
TCustomImageList* TInterimCommandMenu::CommandImages() const {
    // The main window's small command pictures, when it has made them.
    return dynamic_cast<TCustomImageList*>(FForm.FindComponent("SmallCommandImages"));
}

// Builds the menu first and then the button that opens it. Tabs stand in the order of the calls,
// because each one is placed against the tab before it.
void TInterimCommandMenu::AddTab(const std::string& Caption, const std::vector<TEntry>& Entries) {
    auto* menu = new TPopupMenu(&FForm);
    menu->SetAutoPopup(false);
    menu->SetImages(CommandImages());
    AddItems(menu->Items(), Entries);
    auto* button = new TSpeedButton(&FForm);
    button->SetCaption(Caption);
    button->SetFlat(true);
    const int left = FTabs.empty() ? 2 : FTabs.back().first->Left() + FTabs.back().first->Width();
    // The width is estimated from the caption's length, ampersand included: "&File" has 5
    // characters and gets 24 + 30 = 54, so it spans 2 to 56 and "&Home" starts at 56.
    button->SetBounds(left, 1, 24 + static_cast<int>(Caption.size()) * 6, 20);
    button->SetParent(FMenuBar);
    button->OnClick = TNotifyEvent([this, button, menu](TObject*) { TabClick(button, menu); }, button);
    FTabs.emplace_back(button, menu);
}

// Turns entries into menu items below Parent, calling itself for submenus. The order of the tests
// matters: markers come first because they are not items, and submenus come before the last
// branch, which would otherwise take their caption for an action name.
void TInterimCommandMenu::AddItems(TMenuItem* Parent, const std::vector<TEntry>& Entries) {
    for (const TEntry& entry : Entries) {
        if (entry.Name == "@RecentFiles") {
            // The recent files go before this separator.
            FRecentFilesEnd = new TMenuItem(&FForm);
            FRecentFilesEnd->SetCaption("-");
            Parent->Add(FRecentFilesEnd);
            continue;
        }
        if (entry.Name == "@RecentDocuments") {
            // The marker creates no item. Its parent, the "Recent Documents" submenu, is
            // remembered and filled later by RebuildRecentDocuments.
            FRecentDocuments = Parent;
            continue;
        }
        auto* item = new TMenuItem(&FForm);
        if (entry.IsBarItem) item->SetImageIndex(BarItemIconIndex(entry.BarItem));
        if (entry.Submenu) {
            item->SetCaption(entry.Name);
            AddItems(item, entry.Items);
            // One bar item may stand in several menus, so each identifier keeps a list of its menu
            // items.
            if (entry.IsBarItem) FBarItemMenus[entry.BarItem].push_back(item);
        } else if (entry.Name == "-") {
            item->SetCaption("-");
        } else if (entry.IsBarItem) {
            item->SetCaption(entry.Name);
            // The identifier is copied because the click comes long after the entry, which belongs
            // to a temporary list, is gone.
            const TBarItem barItem = entry.BarItem;
            item->OnClick = TNotifyEvent(
                [this, barItem](TObject*) {
                    // OnItemClick is read at the moment of the click, so it may be assigned after
                    // construction; while it is unset the click does nothing.
                    if (OnItemClick) OnItemClick(barItem);
                },
                item);
            FBarItemMenus[barItem].push_back(item);
        } else {
            // The action supplies the item's caption, state and click. A name that matches no
            // component, or one that is not an action, gives null here, and the item is added all
            // the same.
            item->SetAction(dynamic_cast<TBasicAction*>(FForm.FindComponent(entry.Name)));
        }
        Parent->Add(item);
    }
}

// Only the button's caption is stripped of ampersands, so callers pass the plain name: "Tools"
// finds "T&ools", while "T&ools" finds nothing. The comparison is case-sensitive, and null means
// no such tab.
TSpeedButton* TInterimCommandMenu::TabButton(const std::string& Caption) const {
    for (const auto& [button, menu] : FTabs)
        if (interim_menu_detail::WithoutAccelerators(button->Caption()) == Caption) return button;
    return nullptr;
}

// Matches in the same way as TabButton, but returns the menu paired with that button.
TPopupMenu* TInterimCommandMenu::TabMenu(const std::string& Caption) const {
    for (const auto& [button, menu] : FTabs)
        if (interim_menu_detail::WithoutAccelerators(button->Caption()) == Caption) return menu;
    return nullptr;
}

void TInterimCommandMenu::TabClick(TSpeedButton* Button, TPopupMenu* Menu) {
    // The form's actions are brought up to date first, so that the items show what can run now.
    FForm.UpdateActions();
    // The point at the button's lower left corner, in screen coordinates as Popup expects, so the
    // menu hangs directly below its tab.
    const POINT corner = Button->ClientToScreen(POINT{0, Button->Height()});
    Menu->Popup(corner.x, corner.y);
}

// Keeps the base caption apart from the document name so that names don't pile up. With the
// caption "Editor", the name "a.wav" shows "Editor - a.wav"; "b.wav" then gives "Editor - b.wav",
// since the caption still equals the one shown last and the base stays "Editor". An empty name
// brings back the base alone.
void TInterimCommandMenu::SetDocumentName(const std::string& Name) {
    // The caption the window was given (when it is not the one shown last) is the base of the text.
    if (FShownCaption.empty() || FForm.Caption() != FShownCaption) FBaseCaption = FForm.Caption();
    // The name alone is not enough to skip the work: if the window was given another caption
    // meanwhile, the document name has to be appended to it again.
    if (Name == FDocumentName && FForm.Caption() == FShownCaption) return;
    FDocumentName = Name;
    FShownCaption = Name.empty() ? FBaseCaption : FBaseCaption + " - " + Name;
    FForm.SetCaption(FShownCaption);
}

// Marks the tab with this plain name as pressed and releases the others. A name that matches no
// tab releases them all.
void TInterimCommandMenu::SetActiveTab(const std::string& Caption) {
    if (Caption == FActiveTab) return;
    FActiveTab = Caption;
    for (const auto& [button, menu] : FTabs) {
        // The group index has to be set before SetDown, because a VCL speed button with group
        // index 0 cannot stay down. Going back to 0 makes the other tabs ordinary push buttons
        // again.
        button->SetGroupIndex(interim_menu_detail::WithoutAccelerators(button->Caption()) == Caption ? 1 : 0);
        button->SetDown(button->GroupIndex() == 1);
    }
}

// Sets or clears the check mark on each menu item registered for this bar item. An identifier
// without menu items gets an empty list from the lookup, and the call has no visible effect.
void TInterimCommandMenu::SetDown(TBarItem Item, bool Down) {
    for (TMenuItem* item : FBarItemMenus[Item])
        item->SetChecked(Down);
}

void TInterimCommandMenu::SetEnabled(TBarItem Item, bool Enabled) {
    auto found = FBarItemEnabled.find(Item);
    // Repeated calls with the same value stop here. The first call for an item passes even when it
    // enables, as nothing has been recorded yet.
    if (found != FBarItemEnabled.end() && found->second == Enabled) return;
    FBarItemEnabled[Item] = Enabled;
    for (TMenuItem* item : FBarItemMenus[Item])
        item->SetEnabled(Enabled);
}

// Answers from the recorded values, not from the menu items, so it also works for a bar item that
// stands in no menu. One that was never set counts as enabled.
bool TInterimCommandMenu::Enabled(TBarItem Item) const {
    auto found = FBarItemEnabled.find(Item);
    return found == FBarItemEnabled.end() || found->second;
}

// X and Y are screen coordinates. As with the tabs, the actions are refreshed before the menu
// appears; at() throws for an identifier the constructor built no menu for, instead of adding an
// empty entry.
void TInterimCommandMenu::Popup(TMainPopupMenu Menu, int X, int Y) {
    FForm.UpdateActions();
    FPopups.at(Menu)->Popup(X, Y);
}

// Passes through Popup, so the actions are refreshed on this path as well.
void TInterimCommandMenu::PopupFromCursorPos(TMainPopupMenu Menu) {
    POINT cursor{0, 0};
    GetCursorPos(&cursor);
    Popup(Menu, cursor.x, cursor.y);
}

// Replaces the recent file items in the File menu and leaves its other commands alone. That is why
// the items made here are kept in their own list, and why their place is found through the
// separator that follows them.
void TInterimCommandMenu::RebuildRecentFiles() {
    if (FRecentFilesEnd == nullptr) return;
    TMenuItem* menu = FRecentFilesEnd->Parent();
    for (TMenuItem* item : FRecentFileItems) {
        // Each item is taken out of the menu before it is deleted, so the menu never holds a
        // pointer to a freed item.
        menu->Remove(item);
        delete item;
    }
    FRecentFileItems.clear();
    const std::vector<std::string>& files = FRecentFiles.Items();
    for (std::size_t i = 0; i < files.size(); ++i) {
        auto* item = new TMenuItem(&FForm);
        // The number becomes the access key, and ampersands in the name are doubled so that they
        // show as text: a second file "R&B.wav" reads "&2 R&&B.wav".
        std::string caption = "&" + std::to_string(i + 1) + " ";
        for (char c : files[i])
            caption += c == '&' ? std::string("&&") : std::string(1, c);
        item->SetCaption(caption);
        // The handler passes the position in the list, not the name. The positions stay right
        // because the items are made anew when the list reports a change.
        const int index = static_cast<int>(i);
        item->OnClick = TNotifyEvent(
            [this, index](TObject*) {
                if (FRecentFiles.OnClick) FRecentFiles.OnClick(index);
            },
            item);
        // The separator's position is looked up again each time, since every insertion moves it
        // down by one. With the separator at 5, the first file goes to 5 and the second to 6,
        // which keeps the list's order.
        menu->Insert(menu->IndexOf(FRecentFilesEnd), item);
        FRecentFileItems.push_back(item);
    }
    // Without files this separator would stand next to the one above the list, so it is hidden.
    FRecentFilesEnd->SetVisible(!files.empty());
}

void TInterimCommandMenu::RebuildRecentDocuments() {
    if (FRecentDocuments == nullptr) return;
    // The whole submenu can be cleared, unlike the File menu, because it holds nothing but the
    // items made below.
    FRecentDocuments->Clear();
    for (int i = 0; i < FPane.Count(); ++i) {
        auto* item = new TMenuItem(&FForm);
        const std::string path = FPane.GetItem(i).Text();
        std::string caption;
        for (char c : path)
            caption += c == '&' ? std::string("&&") : std::string(1, c);
        item->SetCaption(caption);
        // The handler keeps its own copy of the path as the pane gave it, not the caption with its
        // doubled ampersands, so a click reports the real path.
        item->OnClick = TNotifyEvent(
            [this, path](TObject*) {
                if (OnRecentDocumentClick) OnRecentDocumentClick(path);
            },
            item);
        FRecentDocuments->Add(item);
    }
    // With no documents the heading is disabled, so that no empty submenu can be opened.
    FRecentDocuments->SetEnabled(FPane.Count() > 0);
}

// The caller owns the returned object, while the panel and menus belong to the form. The object
// keeps a reference to the form and serves the menus' clicks, so it has to stay alive for as long
// as they can be used.
std::unique_ptr<IMainWindowBars> CreateInterimMenuBars(TCustomForm& Form) {
    return std::make_unique<TInterimCommandMenu>(Form);
}
