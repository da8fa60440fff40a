/*
 * Builds the main window in code and keeps its pictures matched to the colour scheme and screen
 * density. The constructor creates the skin, components and actions first, then the panels and
 * buttons that use them, and attaches handlers last, so moving a step up can make it use something
 * that is still null. A scheme change goes through FollowColorScheme, which reloads only when the
 * look differs, while a density change calls LoadLookPictures directly. Positions and sizes are
 * written for a window of 900 by 560, and alignment and anchors carry them to other sizes.
 */
#include "source/mainform/MainForm.h"

#include "assets/skins/SkinResourceNames.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioInformation2.h"
#include "audio/devices/AudioPlayer2.h"
#include "audio/effects/AudioTransform2.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/vcl/Splitter.h"
#include "platform/vcl/Timer.h"
#include "platform/vcl/TreeView.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinPanel.h"
#include "skin/framed/FrProgressBar.h"
#include "source/controls/LoudnessReadout.h"
#include "source/mainform/CdTrackLoader.h"
#include "source/mainform/CommandImageLists.h"
#include "source/mainform/EffectCommands.h"
#include "source/mainform/MainWindowSkin.h"
#include "source/recording/EditorHost.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

namespace main_form_detail {

// The effects tree as the form stores it: each group with its effects.
struct TEffectGroup {
    // The text of a top-level node of the tree. A group with an empty effect list, such as "Apply
    // Mute", ends up as a node without children.
    const char* Caption;
    std::vector<const char*> Effects;
};

// Built on the first call and then shared by reference. CreateCommandBar walks it from top to
// bottom, so the order here is the order the user sees in the tree.
const std::vector<TEffectGroup>& EffectTree() {
    static const std::vector<TEffectGroup> groups{
        {"Amplitude and Compression",
         {"Amplify", "Fade", "Dynamic Compressor", "Envelope", "Normalize", "Loudness Normalize"}},
        {"Delay and Echo", {"Delay", "Echo"}},
        {"Filters and EQ",
         {"Band-Pass Filter", "High-Pass Filter", "Low-Pass Filter", "High-Shelf Filter", "Low-Shelf Filter",
          "Notch Filter", "PeakEQ Filter", "Equalizer"}},
        {"Modulation", {"Chorus", "Flanger", "Sweeping Phaser"}},
        {"Restoration", {"Expander", "Noise Reduction"}},
        {"Special", {"Phaser", "Reverb"}},
        {"Stereo Imagery", {"Channel Mixer"}},
        {"Time and Pitch", {"Change Pitch", "Stretch"}},
        {"Generate", {"Insert File", "Silence"}},
        {"Apply Invert", {}},
        {"Apply Reverse", {}},
        {"Apply Mute", {}},
    };
    return groups;
}

// A button of the main window's skin: its faces stretch to the button's own size.
TskSkinButton* SkinButton(TMainForm* Form, TWinControl* Parent, const char* Name, const char* SkinName) {
    // The form owns the button while Parent shows it. The form's skin data has to exist before
    // this call. Callers set the bounds afterwards, and turning off the skin's own size lets those
    // bounds stand.
    auto* button = new TskSkinButton(Form);
    button->SetName(Name);
    button->SetParent(Parent);
    main_window_skin::ApplySkin(button, Form->skMainSkinData, SkinName);
    button->SetUseSkinSize(false);
    button->SetShowHint(true);
    return button;
}

// The top of 6 and height of 22 put the panel in the same row as the transport and zoom buttons.
// PanelBottom has to exist, since it becomes the parent.
TskSkinPanel* PositionPanel(TMainForm* Form, const char* Name, int Left, int Width) {
    auto* panel = new TskSkinPanel(Form);
    panel->SetName(Name);
    panel->SetCaption("");
    panel->SetParent(Form->PanelBottom);
    main_window_skin::ApplySkin(panel, Form->skMainSkinData, "panelTime");
    panel->SetBounds(Left, 6, Width, 22);
    return panel;
}

// The caption is the zero time shown until a real one is set. The Graphite colour is only a
// starting value: LoadLookPictures recolours these labels when another look is loaded.
TLabel* PositionLabel(TMainForm* Form, TWinControl* Parent, const char* Name, const char* Hint, int Left) {
    auto* label = new TLabel(Form);
    label->SetName(Name);
    label->SetCaption("0:00:00.000");
    label->SetHint(Hint);
    label->SetShowHint(true);
    label->SetTransparent(true);
    label->Font()->SetColor(main_window_skin::DisplayTextColor(main_window_skin::TLook::Graphite));
    label->SetLeft(Left);
    label->SetTop(4);
    label->SetParent(Parent);
    return label;
}

// Unlike a position label, this one lies on the bar itself and takes the bar's text colour. Its
// top of 10 equals the panel's 6 plus the position label's 4, which puts title and time on one
// line.
TLabel* TitleLabel(TMainForm* Form, const char* Name, const char* Caption, int Left) {
    auto* label = new TLabel(Form);
    label->SetName(Name);
    label->SetCaption(Caption);
    label->SetTransparent(true);
    label->Font()->SetColor(main_window_skin::BarTextColor(main_window_skin::TLook::Graphite));
    label->SetLeft(Left);
    label->SetTop(10);
    label->SetParent(Form->PanelBottom);
    return label;
}

} // namespace main_form_detail

// The order of the steps follows what they need from one another; the Bind calls come last, when
// the actions and controls made above them exist.
TMainForm::TMainForm(TComponent* AOwner) : TovRibbonForm(AOwner) {
    TComponentLoading loading(this);
    SetName("MainForm");
    SetPosition(poDesigned);
    // The numbers used later are laid out against this width: the bottom panel is 900 wide, and
    // the meter panel starts at 876 and is 24 wide, which ends at 900.
    SetBounds(0, 0, 900, 560);
    // The skin data and the zoom pictures come before any control, because the creating methods
    // hand them to the controls as they make them.
    skMainSkinData = main_window_skin::MakeMainWindowSkin(this);
    ZoomImageList = main_window_skin::MakeZoomImages(this);
    CreateComponents();
    // Has to run before CreateBottomPanel, which copies the action pointers into its tables and
    // reads their hints.
    CreateActions();
    const TCommandImageLists commandImages = MakeCommandImageLists(this);
    SmallCommandImages = commandImages.Small;
    LargeCommandImages = commandImages.Large;
    AssignCommandImages(*ActionList, SmallCommandImages);
    // At a new density of the screen the command pictures and the look's skin and glyphs are loaded again
    // as drawn for it, before the window hears of the change and lays out with their new sizes.
    FDensityFollower = std::make_unique<olva::win::TScreenDensityFollower>([this, commandImages] {
        // The image lists are captured by copy, because the constructor's variable is gone by the
        // time a density change arrives. FBars is tested because it is still unset when this
        // handler is installed.
        LoadCommandImages(commandImages, picture_scaling::ScreenDensity());
        if (FBars) FBars->TakePicturesAgain();
        LoadLookPictures();
    });
    CreateBottomPanel();
    CreateNoticeLine();
    CreateCommandBar();
    CreateMeters();
    CreateSelectionControls();
    // The editor was created in CreateComponents, before there was a panel to hold it;
    // CreateSelectionControls has just made PanelWave.
    AudioEditor->SetParent(PanelWave);
    FBars = CreateMainWindowBars(*this);
    // The handler covers later scheme changes only, so FollowColorScheme is also called once
    // directly to match the window to the scheme in force at the start.
    FBars->OnColorSchemeChange = [this] { FollowColorScheme(); };
    FollowColorScheme();
    // These are the default implementations; SetEffectCommands and SetCdTrackLoader can put others
    // in their place.
    FEffectCommands = CreateEffectCommands(*this);
    FCdTrackLoader = CreateCdTrackLoader();

    BindLifecycle();
    BindDocumentCommands();
    BindEffectCommands();
    BindToolCommands();
    BindHelpCommands();
    BindFavoriteCommands();
    BindEditingCommands();
    BindTransportCommands();
    BindEditorEvents();
    BindViewCommands();
    BindAvailability();
    BindBatchCommands();
}

TMainForm::~TMainForm() {
    // A plain delete does not fire OnDestroy for the form's own handler: the hooks go here too.
    FormDestroy(this);
}

// Asks FWindowScheme which look belongs to the ribbon's scheme and reloads the pictures only if
// that look is new.
void TMainForm::FollowColorScheme() {
    using namespace main_window_skin;
    // The cast gives null both when no component has this name and when the one found is of
    // another class; in either case the look stays as it was.
    auto* ribbon = dynamic_cast<TovCustomRibbon*>(FindComponent("Ribbon"));
    if (ribbon == nullptr) return;
    const TLook look = FWindowScheme.Follow(*ribbon);
    // Stops the reload when a scheme change leads to the same look. FLook is stored before
    // LoadLookPictures runs, because that method reads the look from the field.
    if (look == FLook) return;
    FLook = look;
    LoadLookPictures();
}

// Loads for the current FLook without comparing it with an earlier one, so that a density change,
// where the look stays the same, still brings new pictures. It uses the buttons and labels without
// testing them, so CreateBottomPanel and CreateCommandBar have to have run.
void TMainForm::LoadLookPictures() {
    using namespace main_window_skin;
    const TLook look = FLook;
    LoadLook(skMainSkinData, look);
    LoadZoomImages(ZoomImageList, look);
    // The transport buttons in the order of their glyphs.
    TskSkinButton* const transport[] = {ButtonStart,      ButtonRewind,    ButtonStop,  ButtonPlay,
                                        ButtonPlayLooped, ButtonPlayToEnd, ButtonPause, ButtonForword,
                                        ButtonEnd,        ButtonRecord};
    // The index ties a button to its glyph, so this array, the table in CreateBottomPanel and
    // TransportGlyphs must keep one order. Index 4, for instance, is ButtonPlayLooped in both
    // tables; a button inserted in only one of them would shift the pictures of those after it.
    for (std::size_t i = 0; i < std::size(transport); ++i)
        transport[i]->SetGlyph(LoadGlyph(skin_resources::TransportGlyphs[i], look).get());
    // Glyph 0 belongs to Effects and 1 to Favorites, the same pairing as in CreateCommandBar.
    ButtonEffects->SetGlyph(LoadGlyph(skin_resources::CommandBarGlyphs[0], look).get());
    ButtonFavorites->SetGlyph(LoadGlyph(skin_resources::CommandBarGlyphs[1], look).get());
    // The four times lie on display panels and the two titles on the bar, so they take different
    // text colours, either of which can change with the look.
    for (TLabel* label : {LabelStart, LabelEnd, LabelSelLength, LabelFileLength})
        label->Font()->SetColor(DisplayTextColor(look));
    for (TLabel* label : {PanelSelectionTitle, PanelViewTitle})
        label->Font()->SetColor(BarTextColor(look));
}

// Takes ownership of the given commands and lets go of the ones held before, so a pointer to the
// earlier ones must not be kept across this call.
void TMainForm::SetEffectCommands(std::unique_ptr<IEffectCommands> Commands) {
    FEffectCommands = std::move(Commands);
}

// Ownership passes as in SetEffectCommands, replacing the loader made in the constructor.
void TMainForm::SetCdTrackLoader(std::unique_ptr<ICdTrackLoader> Loader) {
    FCdTrackLoader = std::move(Loader);
}

// Creates the parts that need no panel yet. The editor, the transform and the timers have the form
// as their owner, while the player and the audio information are held by smart pointers.
void TMainForm::CreateComponents() {
    AudioEditor = new TAudioEditor2(this);
    AudioEditor->SetName("AudioEditor");
    AudioEditor->SetAlign(alClient);
    AudioEditor->OnBlockOperation = [this](int Percent) { AudioEditorBlockOperation(Percent); };
    AudioEditor->OnEndOperation = [this] { AudioEditorEndOperation(); };
    BindKeptEdits();
    AudioPlayer = std::make_unique<TAudioPlayer2>();
    AudioInfo = std::make_unique<TAudioInformation2>();
    AudioTransform = new TAudioTransform2(this);
    AudioTransform->SetName("AudioTransform");
    AudioTransform->OnTransformBlock =
        TAudioTransform2::TTransformBlockEvent(this, &TMainForm::AudioTransformBlock);
    AudioTransform->OnEndTransform = TNotifyEvent(this, &TMainForm::AudioTransformEnd);

    // Timers start disabled, so none ticks before some handler enables it. Intervals are in
    // milliseconds: 200 for the one after showing, 10 for the two that serve rewind and fast
    // forward.
    auto timer = [this](const char* Name, UINT Interval) {
        auto* t = new TTimer(this);
        t->SetName(Name);
        t->SetEnabled(false);
        t->SetInterval(Interval);
        return t;
    };
    TimerAfterShow = timer("TimerAfterShow", 200);
    TimerRewind = timer("TimerRewind", 10);
    TimerForword = timer("TimerForword", 10);
}

// Builds the left side of the window: a panel holding a group box, in which two switch buttons sit
// above two pages, the favorites list and the effects tree.
void TMainForm::CreateCommandBar() {
    using namespace main_form_detail;
    PanelCommandBar = new TPanel(this);
    PanelCommandBar->SetName("PanelCommandBar");
    PanelCommandBar->SetCaption("");
    PanelCommandBar->SetBevelOuter(bvNone);
    PanelCommandBar->SetBounds(0, 0, 210, 400);
    PanelCommandBar->SetAlign(alLeft);
    PanelCommandBar->SetParent(this);
    SplitterCommandBar = new TSplitter(this);
    SplitterCommandBar->SetName("SplitterCommandBar");
    // Starts at 210, right where the panel ends. Among controls aligned left the position decides
    // the order, and a splitter resizes the neighbour on its aligned side, so it has to lie to the
    // right of the panel.
    SplitterCommandBar->SetBounds(210, 0, 4, 400);
    SplitterCommandBar->SetAlign(alLeft);
    SplitterCommandBar->SetParent(this);

    ButtonHideCommandBar = SkinButton(this, PanelCommandBar, "ButtonHideCommandBar", "buttonShowEffects");
    ButtonHideCommandBar->SetCaption("x");
    // A click here leaves the keyboard focus where it was, so hiding the list does not take it
    // from the control in use.
    ButtonHideCommandBar->SetCanFocused(false);
    ButtonHideCommandBar->SetHint("Show/Hide Command List");
    // Ends at 189 + 16 = 205, 5 short of the panel's 210. The right anchor keeps that distance
    // when the splitter changes the width.
    ButtonHideCommandBar->SetBounds(189, 1, 16, 16);
    ButtonHideCommandBar->SetAnchors(TAnchors{akTop, akRight});
    // Goes through the action instead of hiding the panel here, so the button takes the same path
    // as other uses of that action.
    ButtonHideCommandBar->OnClick = TNotifyEvent([this](TObject*) { ActionShowCommandBar->Execute(); }, this);

    GroupBoxCommandBar = new TskSkinGroupBox(this);
    GroupBoxCommandBar->SetName("GroupBoxCommandBar");
    GroupBoxCommandBar->SetCaption("");
    GroupBoxCommandBar->SetParent(PanelCommandBar);
    main_window_skin::ApplySkin(GroupBoxCommandBar, skMainSkinData, "panelLeft");
    // Leaves a margin of 4 at the left, right and bottom: 4 + 202 = 206 of 210, and 18 + 378 = 396
    // of 400. The anchors keep the margins, measured from the parent's size, which is why the
    // parent gets its bounds first.
    GroupBoxCommandBar->SetBounds(4, 18, 202, 378);
    GroupBoxCommandBar->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});

    auto switchButton = [this](const char* Name, const char* Caption, int Left, const char* Glyph) {
        TskSkinButton* button = SkinButton(this, GroupBoxCommandBar, Name, "buttonEffectFav");
        button->SetCaption(Caption);
        button->SetGlyph(main_window_skin::LoadGlyph(Glyph).get());
        // The shared group number makes the two buttons alternatives of one another, like the two
        // pages they stand for.
        button->SetGroupIndex(1);
        // With lefts of 8 and 104 the buttons span 8 to 98 and 104 to 194, which leaves 8 free at
        // the right of the 202 wide box.
        button->SetBounds(Left, 10, 90, 22);
        return button;
    };
    ButtonEffects = switchButton("ButtonEffects", "Effects", 8, skin_resources::CommandBarGlyphs[0]);
    ButtonFavorites = switchButton("ButtonFavorites", "Favorites", 104, skin_resources::CommandBarGlyphs[1]);
    ButtonFavorites->SetAnchors(TAnchors{akTop, akRight});

    // Both pages get the same bounds and so lie on top of each other; which one is seen depends on
    // their visibility, not on their place.
    auto page = [this](const char* Name) {
        auto* panel = new TPanel(this);
        panel->SetName(Name);
        panel->SetCaption("");
        panel->SetBevelOuter(bvNone);
        panel->SetBounds(8, 38, 186, 332);
        panel->SetAnchors(TAnchors{akLeft, akTop, akRight, akBottom});
        panel->SetParent(GroupBoxCommandBar);
        return panel;
    };
    PanelFavorites = page("PanelFavorites");
    FavoriteListBox = new TListBox(this);
    FavoriteListBox->SetName("FavoriteListBox");
    FavoriteListBox->SetAlign(alClient);
    FavoriteListBox->SetParent(PanelFavorites);
    ButtonEditF = SkinButton(this, PanelFavorites, "ButtonEditF", "buttonShowEffects");
    ButtonEditF->SetCaption("Edit Favorites...");
    // Bottom alignment takes the width from the page but keeps this height; the list box, aligned
    // to the client area, fills what remains above.
    ButtonEditF->SetHeight(24);
    ButtonEditF->SetAlign(alBottom);

    PanelEffects = page("PanelEffects");
    TreeViewEffects = new TTreeView(this);
    TreeViewEffects->SetName("TreeViewEffects");
    TreeViewEffects->SetAlign(alClient);
    // Read-only stops the user from renaming nodes in place. Keeping the selection visible shows
    // which effect is chosen even after the focus has moved elsewhere.
    TreeViewEffects->SetReadOnly(true);
    TreeViewEffects->SetHideSelection(false);
    TreeViewEffects->SetParent(PanelEffects);
    // A null parent makes a top-level node. "Delay and Echo" gets two children this way, while for
    // "Apply Invert" the inner loop does not run.
    for (const TEffectGroup& group : EffectTree()) {
        TTreeNode* node = TreeViewEffects->Items()->AddChild(nullptr, group.Caption);
        for (const char* effect : group.Effects)
            TreeViewEffects->Items()->AddChild(node, effect);
    }
}

namespace main_form_meters_detail {
// A dark grey; its three channels are equal, so the blue-green-red byte order of TColor makes no
// difference here.
constexpr TColor MeterSlotColor = TColor(0x00303030);
constexpr int MeterMargin = 4; // at 96 dpi
// The panel's width without and with the loudness readout, and the readout's height, at 96 dpi.
constexpr int MeterWidth = 24, ReadoutMeterWidth = 40, ReadoutHeight = 30;
} // namespace main_form_meters_detail

void TMainForm::CreateMeters() {
    using namespace main_form_meters_detail;
    PanelMeter = new TPanel(this);
    PanelMeter->SetName("PanelMeter");
    PanelMeter->SetCaption("");
    PanelMeter->SetBevelOuter(bvNone);
    // Has to be off for the black to hold, as a control that follows its parent's colour would
    // take the form's.
    PanelMeter->SetParentColor(false);
    PanelMeter->SetColor(clBlack);
    PanelMeter->SetBounds(876, 0, 24, 400);
    PanelMeter->SetAlign(alRight);
    PanelMeter->SetParent(this);
    auto meter = [this](const char* Name, int Left) {
        auto* bar = new TFrProgressBar(this);
        bar->SetName(Name);
        bar->SetThemeAware(false);
        bar->SetBarStyle(bsGradient);
        bar->SetShowPercent(false);
        bar->SetBorderOuter(fsNone);
        bar->SetBarColor(RGB(255, 13, 20));
        bar->SetBarColorStop(RGB(0, 120, 20));
        // The empty bar shows its slot, so that the meters at rest read as meters, not as a black strip.
        bar->SetBackColor(MeterSlotColor);
        bar->SetBackColorStop(MeterSlotColor);
        bar->SetGradientDirection(gdHorizontalEnd);
        // The height is 400 - 2 * 4 = 392, for the panel's starting size; the resize handler below
        // sets it anew.
        bar->SetBounds(Left, MeterMargin, 8, 400 - 2 * MeterMargin);
        bar->SetParent(PanelMeter);
        return bar;
    };
    // Two bars 8 wide at 3 and 13 leave a gap of 2 between them and 3 on either side of the 24
    // wide panel. The resize handler reads width and gap back from these positions.
    LeftBar = meter("LeftBar", 3);
    RightBar = meter("RightBar", 13);
    // Both bars span the panel's height whatever sizes it went through, their margins at the window's
    // density.
    LabelLoudness = new TLoudnessReadout(this);
    LabelLoudness->SetName("LabelLoudness");
    LabelLoudness->SetParent(PanelMeter);
    // Set only after the bars and the readout exist, because the handler uses all three without
    // testing them.
    PanelMeter->OnResize = TNotifyEvent(
        [this](TObject*) {
            // Scales the 96 dpi values to the window: at 144 dpi the margin of 4 becomes 6. A
            // hidden readout counts as height 0, which gives its room to the bars.
            const int margin = MulDiv(MeterMargin, PixelsPerInch(), 96);
            const int readout = LabelLoudness->Visible() ? MulDiv(ReadoutHeight, PixelsPerInch(), 96) : 0;
            // The bars stand side by side in the middle of the panel, the readout under them.
            const int width = LeftBar->Width(), gap = RightBar->Left() - LeftBar->Left() - width;
            // At 96 dpi with the readout shown, the panel is 40 wide and the left bar goes to (40
            // - 16 - 2) / 2 = 11, the right one to 21. Both shift by the same amount, so the next
            // resize reads the same gap of 2 again.
            const int left = (PanelMeter->Width() - 2 * width - gap) / 2;
            // For a panel 400 high with the readout, the bars get 400 - 8 - 30 = 362. The lower
            // limit of 0 covers a panel shorter than its margins and readout, where the difference
            // would be negative.
            LeftBar->SetBounds(left, margin, width, std::max(0, PanelMeter->Height() - 2 * margin - readout));
            RightBar->SetBounds(left + width + gap, margin, width,
                                std::max(0, PanelMeter->Height() - 2 * margin - readout));
            LabelLoudness->SetBounds(0, PanelMeter->Height() - margin - readout, PanelMeter->Width(),
                                     readout);
        },
        PanelMeter);
}

// Shows or hides the readout and lays the meter panel out for it. The visibility has to be set
// before the width, since the resize handler reads it to divide the height.
void TMainForm::ShowLoudnessReadout(bool Shown) {
    using namespace main_form_meters_detail;
    // Keeps the command's check mark in step with the readout whichever way this method was
    // reached.
    ActionLoudnessReadout->SetChecked(Shown);
    LabelLoudness->SetVisible(Shown);
    PanelMeter->SetWidth(MulDiv(Shown ? ReadoutMeterWidth : MeterWidth, PixelsPerInch(), 96));
    // Runs the layout directly as well, so that it is right even when the width was already the
    // wanted one and setting it raised no resize.
    if (PanelMeter->OnResize) PanelMeter->OnResize(PanelMeter);
}

void TMainForm::ShowLoudness(double Lufs) {
    LabelLoudness->ShowLoudness(Lufs);
}

void TMainForm::CreateBottomPanel() {
    using namespace main_form_detail;
    PanelBottom = new TskSkinPanel(this);
    PanelBottom->SetName("PanelBottom");
    PanelBottom->SetCaption("");
    PanelBottom->SetParent(this);
    main_window_skin::ApplySkin(PanelBottom, skMainSkinData, "panelbottom");
    // The height of 34 is the 22 of a button with 6 above and below.
    PanelBottom->SetBounds(0, 400, 900, 34);
    PanelBottom->SetAlign(alBottom);

    // The transport buttons run their actions; rewind and fast forward work by holding them down.
    // The transport buttons (glyphs in this order in the program's resources) run their actions when
    // clicked, after taking the focus; rewind and fast forward work by holding them down.
    struct TTransportButton {
        // Points at the form's own field, which the loop fills in once the button is ready; the
        // field cannot be used through the table before that.
        TskSkinButton** Button;
        const char* Name;
        TAction* Action;
        // When false, the action still supplies the hint, but no click handler is set here.
        bool RunsOnClick;
    };
    const TTransportButton transport[] = {
        {&ButtonStart, "ButtonStart", ActionStart, true},
        {&ButtonRewind, "ButtonRewind", ActionRewind, false},
        {&ButtonStop, "ButtonStop", ActionStop, true},
        {&ButtonPlay, "ButtonPlay", ActionPlay, true},
        {&ButtonPlayLooped, "ButtonPlayLooped", ActionLoopPlay, true},
        {&ButtonPlayToEnd, "ButtonPlayToEnd", ActionPlayToEnd, true},
        {&ButtonPause, "ButtonPause", ActionPause, true},
        {&ButtonForword, "ButtonForword", ActionForword, false},
        {&ButtonEnd, "ButtonEnd", ActionEnd, true},
        {&ButtonRecord, "ButtonRecord", ActionRecord, true},
    };
    // Buttons are 22 wide and 24 apart, so the ten start at 6, 30 and so on up to 222 and end at
    // 244, before the first title at 258.
    int left = 6;
    for (std::size_t i = 0; i < std::size(transport); ++i) {
        const TTransportButton& t = transport[i];
        TskSkinButton* button = SkinButton(this, PanelBottom, t.Name, "buttonbottomPlay");
        button->SetGlyph(main_window_skin::LoadGlyph(skin_resources::TransportGlyphs[i]).get());
        button->SetBounds(left, 6, 22, 22);
        button->SetHint(t.Action->Hint());
        // The handler copies the button and action pointers, because the table is a local variable
        // and no longer exists when the button is clicked.
        if (t.RunsOnClick)
            button->OnClick = TNotifyEvent(
                [button, action = t.Action](TObject*) {
                    // Moving the focus first lets a field that was being edited lose it before the
                    // action runs. The test is needed because focusing a control that is hidden or
                    // disabled raises an error.
                    if (button->CanFocus()) button->SetFocus();
                    action->Execute();
                },
                button);
        *t.Button = button;
        left += 24;
    }

    // From here the row runs on by sums: the selection panel from 314 to 478, the second title at
    // 488, its panel from 534 to 698. At a width of 900 the zoom buttons begin at 768, so 70 stays
    // free between them.
    PanelSelectionTitle = TitleLabel(this, "PanelSelectionTitle", "Selection", 258);
    PanelPlay = PositionPanel(this, "PanelPlay", 258 + 56, 164);
    LabelStart = PositionLabel(this, PanelPlay, "LabelStart", "Selection Start", 6);
    LabelEnd = PositionLabel(this, PanelPlay, "LabelEnd", "Selection End", 86);
    PanelViewTitle = TitleLabel(this, "PanelViewTitle", "Length", 258 + 56 + 164 + 10);
    PanelTime = PositionPanel(this, "PanelTime", 258 + 56 + 164 + 10 + 46, 164);
    LabelSelLength = PositionLabel(this, PanelTime, "LabelSelLength", "Selection Length", 6);
    LabelFileLength = PositionLabel(this, PanelTime, "LabelFileLength", "File Total Length", 86);

    // Laid out from the right edge leftwards, in the order of their pictures in the image list.
    struct TZoomButton {
        TskSkinButton** Button;
        const char* Name;
        TAction* Action;
    };
    const TZoomButton zoom[] = {
        {&ButtonVerticalZoomOut, "ButtonVerticalZoomOut", ActionVerticalZoomOut},
        {&ButtonVerticalZoomIn, "ButtonVerticalZoomIn", ActionVerticalZoomIn},
        {&ButtonZoomFull, "ButtonZoomFull", ActionZoomFull},
        {&ButtonZoomToSelection, "ButtonZoomToSelection", ActionZoomToSelection},
        {&ButtonZoomOut, "ButtonZoomOut", ActionZoomOut},
        {&ButtonZoomIn, "ButtonZoomIn", ActionZoomIn},
    };
    // Read from the panel instead of assuming 900, since alignment may already have given it
    // another width.
    int right = PanelBottom->Width();
    for (std::size_t i = 0; i < std::size(zoom); ++i) {
        const TZoomButton& z = zoom[i];
        TskSkinButton* button = SkinButton(this, PanelBottom, z.Name, "buttonZoom");
        button->SetImageList(ZoomImageList);
        // The index is both the place in the row and the picture, so moving an entry of the table
        // changes its picture too. Entry 0 sits at the far right, and entry 5 starts 6 * 22 = 132
        // left of the edge.
        button->SetImageIndex(static_cast<int>(i));
        button->SetBounds(right - 22, 6, 22, 22);
        // Anchored to the right without the left, the buttons keep their size and move with the
        // edge as the window widens.
        button->SetAnchors(TAnchors{akTop, akRight});
        button->SetHint(z.Action->Hint());
        button->OnClick = TNotifyEvent(
            [button, action = z.Action](TObject*) {
                if (button->CanFocus()) button->SetFocus();
                action->Execute();
            },
            button);
        *z.Button = button;
        right -= 22;
    }
}

void TMainForm::CreateNoticeLine() {
    PanelNotice = new TPanel(this);
    PanelNotice->SetName("PanelNotice");
    PanelNotice->SetCaption("");
    PanelNotice->SetBevelOuter(bvNone);
    PanelNotice->SetAlignment(taLeftJustify);
    PanelNotice->SetBorderWidth(4);
    // The top of 434 is 400 + 34, just under PanelBottom; among controls aligned to the bottom
    // this position puts the notice below it. It stays hidden until there is something to say.
    PanelNotice->SetBounds(0, 434, 900, 20);
    PanelNotice->SetAlign(alBottom);
    PanelNotice->SetVisible(false);
    PanelNotice->SetHint("Click to close this notice.");
    PanelNotice->SetShowHint(true);
    PanelNotice->SetParent(this);
    PanelNotice->OnClick = TNotifyEvent([this](TObject*) { HideNotice(); }, PanelNotice);
    // The panel's own caption is one line, cut at its edge: a label wraps the text instead.
    PanelNotice->SetShowCaption(false);
    LabelNotice = new TLabel(this);
    LabelNotice->SetName("LabelNotice");
    LabelNotice->SetCaption("");
    // With automatic sizing off, the label keeps the width its alignment gives it, and the text
    // wraps within that width.
    LabelNotice->SetAutoSize(false);
    LabelNotice->SetWordWrap(true);
    LabelNotice->SetShowAccelChar(false); // a folder's name may hold "&"
    LabelNotice->SetTransparent(true);
    LabelNotice->SetAlign(alClient);
    LabelNotice->SetParent(PanelNotice);
    // The label covers the inside of the panel and receives the clicks there, so it needs the
    // handler as well; the panel's own still serves the border around it.
    LabelNotice->OnClick = TNotifyEvent([this](TObject*) { HideNotice(); }, LabelNotice);
    // A new width changes where the text wraps and so how many lines it needs, which is why the
    // fit is worked out again on resizing.
    PanelNotice->OnResize = TNotifyEvent([this](TObject*) { FitNotice(); }, PanelNotice);
}

void TMainForm::CreateSelectionControls() {
    // The waveform with its bars along its bottom: the view's own bar, then the selection's start above
    // its end, each named on its left.
    PanelWave = new TPanel(this);
    PanelWave->SetName("PanelWave");
    PanelWave->SetCaption("");
    PanelWave->SetBevelOuter(bvNone);
    // Fills the space between the splitter, which ends at 214, and the meters at 876; client
    // alignment keeps it filling what the other panels leave.
    PanelWave->SetBounds(214, 0, 662, 400);
    PanelWave->SetAlign(alClient);
    PanelWave->SetParent(this);
    PanelScrollBars = new TPanel(this);
    PanelScrollBars->SetName("PanelScrollBars");
    PanelScrollBars->SetCaption("");
    PanelScrollBars->SetBevelOuter(bvNone);
    // The height of 51 is three rows of 17: the view's bar at 0, the start at 17 and the end at
    // 34.
    PanelScrollBars->SetBounds(0, 349, 660, 51);
    PanelScrollBars->SetAlign(alBottom);
    PanelScrollBars->SetParent(PanelWave);
    constexpr int BarLabelWidth = 34;
    auto bar = [this](const char* Name, const char* Hint, int Left, int Top) {
        auto* scrollBar = new TScrollBar(this);
        scrollBar->SetName(Name);
        // Reaches from Left to the panel's right edge, so the view's bar takes the full width and
        // the two selection bars leave 34 for their labels. Anchoring both sides keeps this as the
        // panel widens.
        scrollBar->SetBounds(Left, Top, PanelScrollBars->Width() - Left, 17);
        scrollBar->SetAnchors(TAnchors{akLeft, akTop, akRight});
        // The range is fixed and does not depend on the length of the audio, so a position is a
        // share of the whole and not a sample number. The large step of 655 is about one hundredth
        // of it, the small step of 65 about one thousandth.
        scrollBar->SetParams(0, 0, 65535);
        scrollBar->SetLargeChange(655);
        scrollBar->SetSmallChange(65);
        // With no page size the thumb can reach 65535 itself; a larger page would make the last
        // reachable position smaller.
        scrollBar->SetPageSize(0);
        scrollBar->SetHint(Hint);
        scrollBar->SetShowHint(true);
        scrollBar->SetParent(PanelScrollBars);
        return scrollBar;
    };
    auto barLabel = [this](const char* Name, const char* Caption, const char* Hint, int Top) {
        auto* label = new TLabel(this);
        label->SetName(Name);
        label->SetCaption(Caption);
        label->SetHint(Hint);
        label->SetShowHint(true);
        // A fixed size gives the vertical centring the full 17 of the row to work with, which
        // lines the text up with its bar.
        label->SetAutoSize(false);
        label->SetLayout(tlCenter);
        label->SetBounds(4, Top, BarLabelWidth - 4, 17);
        label->SetParent(PanelScrollBars);
        return label;
    };
    ScrollBarView = bar("ScrollBarView", "Scroll the waveform", 0, 0);
    LabelBarStart = barLabel("LabelBarStart", "Start", "Selection Start", 17);
    ScrollBarStart = bar("ScrollBarStart", "Selection Start", BarLabelWidth, 17);
    LabelBarEnd = barLabel("LabelBarEnd", "End", "Selection End", 34);
    ScrollBarEnd = bar("ScrollBarEnd", "Selection End", BarLabelWidth, 34);

    LabelSeletionSample = new TLabel(this);
    LabelSeletionSample->SetName("LabelSeletionSample");
    LabelSeletionSample->SetCaption("0");
    LabelSeletionSample->SetVisible(false);
    LabelSeletionSample->SetParent(PanelBottom);
    // Makes a hidden time field in the row of the position panels, with the same top and height.
    // The three fields start with the same bounds at the left edge, so one has to be moved into
    // place when it is shown.
    auto field = [this](const char* Name, const char* Hint) {
        auto* edit = new TEdit(this);
        edit->SetName(Name);
        edit->SetHint(Hint);
        edit->SetShowHint(true);
        edit->SetVisible(false);
        edit->SetBounds(0, 6, 80, 22);
        edit->SetParent(PanelBottom);
        edit->SetNumberField(true); // a time: full-width digits and colons typed in full-width mode count
        return edit;
    };
    EditStart = field("EditStart", "Set selection start, press Enter to apply.");
    EditEnd = field("EditEnd", "Set selection end, press Enter to apply.");
    EditLength = field("EditLength", "Set selection length, press Enter to apply.");
}
