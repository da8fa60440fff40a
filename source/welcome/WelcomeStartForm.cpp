/*
 * Builds the welcome window in code and turns a click into a result for the caller. The
 * constructor creates the controls, many at a top of 0, then FillRecentFiles fills the recent-file
 * labels and LayOut gives those controls their places. Step links, "More..." and recent files end
 * in Choose, which stores a code and perhaps a path before ending the modal loop. Tutorial links,
 * "Clear" and the check box leave the window open. The start-up setting goes straight to
 * GlobalVars when the check box is clicked.
 */
#include "source/welcome/WelcomeStartForm.h"

#include "imaging/png/PngPicture.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/PictureScaling.h"
#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Exception.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Picture.h"
#include "platform/win/Screen.h"
#include "source/GlobalVars.h"
#include "source/HelpAddress.h"
#include "source/ProgramEnvironment.h"
#include "source/dialogs/DialogSupport.h"
#include "source/welcome/LinkLabel.h"

#include <algorithm>
#include <utility>

namespace welcome_form_detail {

constexpr int WindowWidth = 600;
constexpr int StepsLeft = 28;
constexpr int ListsLeft = 232;
// The right column: a heading, then its links one under the other.
constexpr int HeadingTop = 118;
constexpr int FirstLinkBelowHeading = 22;
constexpr int LinkPitch = 20;
// The foot (the check box and Close) stands this far below the lowest link, and the window ends this
// far below the foot's top.
constexpr int FootGap = 25;
constexpr int FootHeight = 35;
constexpr TColor HeadingColor = RGB(120, 180, 215);
// The banner picture in the program's folder; without it the banner stays empty.
constexpr const char* WelcomePictureName = "welcome.png";

// The tutorial links and the manual pages they open.
constexpr std::array<std::pair<const char*, const char*>, 4> Tutorials{{
    {"1. Record Quick Tour", "RecordQuicktour"},
    {"2. Importing Audio Tracks from CDs", "ImportingAudioTracksfromCD"},
    {"3. Basic Audio Editing", "BasicAudioEditing"},
    {"4. Connecting Your Stereo Equipment", "ConnectingYourStereoEquipment"},
}};

// Callers pass a Top of 0 where LayOut places the link later. Form is both the link's owner and
// its parent, so callers keep the pointer without freeing it.
TLinkLabel* Link(TWelcomeStartForm* Form, const char* Name, const std::string& Caption, int Left, int Top,
                 const TNotifyEvent& Click) {
    auto* link = new TLinkLabel(Form);
    link->SetName(Name);
    link->SetCaption(Caption);
    link->SetLeft(Left);
    link->SetTop(Top);
    link->OnClick = Click;
    link->SetParent(Form);
    return link;
}

// One of the first steps: larger and bold, as the window's main choices.
TLinkLabel* StepLink(TWelcomeStartForm* Form, const char* Name, const std::string& Caption, int Top,
                     const TNotifyEvent& Click) {
    TLinkLabel* link = Link(Form, Name, Caption, StepsLeft, Top, Click);
    link->Font()->SetSize(10);
    link->Font()->SetStyle(TFontStyles{fsBold});
    return link;
}

TLabel* Heading(TWelcomeStartForm* Form, const char* Name, const std::string& Caption, int Top) {
    auto* heading = new TLabel(Form);
    heading->SetName(Name);
    heading->SetCaption(Caption);
    heading->SetTransparent(true);
    heading->Font()->SetStyle(TFontStyles{fsBold});
    heading->Font()->SetColor(HeadingColor);
    heading->SetLeft(ListsLeft);
    heading->SetTop(Top);
    heading->SetParent(Form);
    return heading;
}

} // namespace welcome_form_detail

// FRecentFiles is this window's own copy of the list, so ClearClick has to empty it besides the
// caller's list.
TWelcomeStartForm::TWelcomeStartForm(TComponent* AOwner, std::vector<std::string> RecentFiles,
                                     std::function<void()> ClearRecentList)
    : TForm(AOwner), FRecentFiles(std::move(RecentFiles)), FClearRecentList(std::move(ClearRecentList)) {
    using namespace welcome_form_detail;
    TComponentLoading loading(this);
    SetName("WelcomeStartForm");
    SetBorderStyle(bsDialog);
    SetBorderIcons(TBorderIcons{biSystemMenu, biMinimize});
    SetCaption("Welcome");
    SetColor(BackgroundColor);
    SetShowHint(true);
    // A first height only: FillRecentFiles below ends in LayOut, which sets the real one.
    SetClientSize(WindowWidth, 392);

    ImageMain = new TImage(this);
    ImageMain->SetName("ImageMain");
    ImageMain->SetBounds(0, 0, WindowWidth, 100);
    ImageMain->SetParent(this);

    // Code is captured by value, since the handler runs long after this lambda's call has
    // returned.
    auto choose = [this](int Code) { return TNotifyEvent([this, Code](TObject*) { Choose(Code); }, this); };
    LabelNewFile = StepLink(this, "LabelNewFile", "New File", 124, choose(1));
    LabelNewRecording = StepLink(this, "LabelNewRecording", "New Recording", 156, choose(2));
    LabelLoadFromCD = StepLink(this, "LabelLoadFromCD", "Load from CD", 188, choose(4));
    LabelTextToSpeech = StepLink(this, "LabelTextToSpeech", "Text to Speech", 220, choose(5));

    LabelRecentFiles = Heading(this, "LabelRecentFiles", "Recent Files", HeadingTop);
    const TNotifyEvent recent(this, &TWelcomeStartForm::RecentFileClick);
    lab1 = Link(this, "lab1", "", ListsLeft + 8, 0, recent);
    lab2 = Link(this, "lab2", "", ListsLeft + 8, 0, recent);
    lab3 = Link(this, "lab3", "", ListsLeft + 8, 0, recent);
    for (TLinkLabel* label : {lab1, lab2, lab3}) {
        // A fixed width keeps a long file name from running out of the window: 600 - 232 - 24 =
        // 344, which from a left of 240 ends 16 short of the right edge.
        label->SetAutoSize(false);
        label->SetWidth(WindowWidth - ListsLeft - 24);
        label->SetHeight(16);
    }
    LabelMore = Link(this, "LabelMore", "More...", ListsLeft + 8, 0, choose(3));
    labClear = Link(this, "labClear", "Clear", ListsLeft + 72, 0,
                    TNotifyEvent(this, &TWelcomeStartForm::ClearClick));

    LabelTutorial = Heading(this, "LabelTutorial", "Tutorial", 0);
    // Label i belongs to Tutorials[i], the pairing TutorialClick uses to find the page.
    for (std::size_t i = 0; i < Tutorials.size(); ++i)
        LabelTutorials[i] = Link(this, ("LabelTutorial" + std::to_string(i + 1)).c_str(), Tutorials[i].first,
                                 ListsLeft + 8, 0, TNotifyEvent(this, &TWelcomeStartForm::TutorialClick));

    // The foot in the page's own look: the check box and Close are drawn on its dark ground.
    CheckBoxShowAtStart = new TCheckBox(this);
    CheckBoxShowAtStart->SetName("CheckBoxShowAtStart");
    // The caption is empty because LabelShowAtStart beside the box carries the text, and
    // ShowAtStartLinkClick lets a click on that text toggle the box.
    CheckBoxShowAtStart->SetCaption("");
    CheckBoxShowAtStart->SetBounds(StepsLeft, 0, 16, 16);
    CheckBoxShowAtStart->Font()->SetColor(TLinkLabel::NormalColor);
    CheckBoxShowAtStart->SetParent(this);
    LabelShowAtStart = Link(this, "LabelShowAtStart", "Show this dialog at startup", StepsLeft + 20, 0,
                            TNotifyEvent(this, &TWelcomeStartForm::ShowAtStartLinkClick));
    // Closing with mrCancel bypasses Choose, so ResultCode stays 0.
    ButtonClose = AddDialogButton(this, this, "&Close", WindowWidth - 16 - 75, 0, mrCancel);
    ButtonClose->SetName("ButtonClose");
    ButtonClose->SetColor(BackgroundColor);
    ButtonClose->Font()->SetColor(TLinkLabel::NormalColor);
    // Escape closes the window as Close does, no choice made.
    ButtonClose->SetCancel(true);

    const std::string title = Application()->Title();
    if (!title.empty()) SetCaption("Welcome to " + title + "!");
    LoadPicture();
    // The callback holds this; as a member the follower is destroyed with the form.
    FDensityFollower = std::make_unique<olva::win::TScreenDensityFollower>([this] { LoadPicture(); });
    // Set before OnClick is assigned, so showing the stored setting cannot run the handler that
    // writes it.
    CheckBoxShowAtStart->SetChecked(GlobalVars().ShowStartDialog);
    CheckBoxShowAtStart->OnClick = TNotifyEvent(this, &TWelcomeStartForm::CheckBoxShowAtStartClick);
    FillRecentFiles();
    SetActiveControl(ButtonClose);
    OnShow = TNotifyEvent(this, &TWelcomeStartForm::FormShow);
}

// Kept out of the header, where TScreenDensityFollower is only declared and unique_ptr could not
// delete it.
TWelcomeStartForm::~TWelcomeStartForm() = default;

void TWelcomeStartForm::LoadPicture() {
    // The banner drawn for the screen's density; between two drawn densities the next denser one, shrunk
    // to the banner's place.
    const std::string path = picture_scaling::DrawnFileName(ProgramEnvironment().DataFolder,
                                                            welcome_form_detail::WelcomePictureName,
                                                            picture_scaling::ScreenDensity())
                                 .Name;
    if (!FileExists(path)) return;
    try {
        TPngPicture picture;
        picture.LoadFromFile(path);
        ImageMain->Picture()->SetGraphic(&picture);
        // Never enlarged: only a picture wider than the banner at the screen's density is fitted to it.
        ImageMain->SetStretch(picture.Width() > GdiAtScreenDensity(welcome_form_detail::WindowWidth));
    } catch (const Exception&) {
        // A picture that cannot be read leaves the banner empty, as a missing one does.
    }
}

void TWelcomeStartForm::FormShow(TObject*) {
    ApplyDialogFont(this);
}

void TWelcomeStartForm::FillRecentFiles() {
    const std::array<TLinkLabel*, 3> labels{lab1, lab2, lab3};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const bool shown = i < FRecentFiles.size();
        // The caption is for reading only; the hint keeps the unchanged path, which
        // RecentFileClick passes on as the chosen file.
        labels[i]->SetCaption(shown ? WithVisibleControls(ExtractFileName(FRecentFiles[i])) : std::string());
        labels[i]->SetHint(shown ? FRecentFiles[i] : std::string());
        // LayOut skips hidden labels, so visibility has to be settled before it runs.
        labels[i]->SetVisible(shown);
    }
    labClear->SetVisible(!FRecentFiles.empty());
    LayOut();
}

void TWelcomeStartForm::LayOut() {
    using namespace welcome_form_detail;
    // With three files the labels stand at 140, 160 and 180, "More..." at 204, the tutorial
    // heading at 238 and its links at 260 to 320. With none, "More..." moves up to 140, the
    // heading to 174 and the links to 196 to 256.
    int top = HeadingTop + FirstLinkBelowHeading;
    for (TLinkLabel* label : {lab1, lab2, lab3})
        if (label->Visible()) {
            label->SetTop(top);
            top += LinkPitch;
        }
    // "More..." and "Clear" follow the files, a little apart from them.
    if (lab1->Visible()) top += 4;
    LabelMore->SetTop(top);
    labClear->SetTop(top);
    LabelTutorial->SetTop(top + 34);
    top += 34 + FirstLinkBelowHeading;
    for (TLinkLabel* link : LabelTutorials) {
        link->SetTop(top);
        top += LinkPitch;
    }
    // The foot below the lower of the two columns.
    const int steps = LabelTextToSpeech->Top() + LabelTextToSpeech->Height();
    // top has already moved one pitch past the last link, so the pitch is taken back before the
    // link's height is added: 340 - 20 = 320 with three files.
    const int lowest = std::max(steps, top - LinkPitch + LabelTutorials.back()->Height());
    const int foot = lowest + FootGap;
    CheckBoxShowAtStart->SetTop(foot + 3);
    LabelShowAtStart->SetTop(foot + 5);
    ButtonClose->SetTop(foot);
    // foot is the top of the Close button. With three files, and the tutorials as the lower
    // column, the client height is 320 + 25 + 35 = 380 plus the last link's height.
    SetClientSize(WindowWidth, foot + FootHeight);
}

void TWelcomeStartForm::Choose(int Code, const std::string& File) {
    // Both results are stored before mrOk ends the modal loop; for codes other than 6 the path is
    // empty.
    FResultCode = Code;
    FChosenFile = File;
    SetModalResult(mrOk);
}

void TWelcomeStartForm::RecentFileClick(TObject* Sender) {
    // The cast holds because lab1, lab2 and lab3 are the senders this handler is attached to.
    Choose(6, static_cast<TLinkLabel*>(Sender)->Hint());
}

void TWelcomeStartForm::ClearClick(TObject*) {
    // The callback may be empty; this window's copy is cleared either way, and refilling hides the
    // file labels and "Clear" and pulls the rest up.
    if (FClearRecentList) FClearRecentList();
    FRecentFiles.clear();
    FillRecentFiles();
}

void TWelcomeStartForm::TutorialClick(TObject* Sender) {
    for (std::size_t i = 0; i < LabelTutorials.size(); ++i)
        if (Sender == LabelTutorials[i]) ShowHelpPage(Handle(), welcome_form_detail::Tutorials[i].second);
}

void TWelcomeStartForm::ShowAtStartLinkClick(TObject*) {
    CheckBoxShowAtStart->SetChecked(!CheckBoxShowAtStart->Checked());
}

void TWelcomeStartForm::CheckBoxShowAtStartClick(TObject*) {
    // Written at once, so the setting holds even when the window is closed without a choice.
    GlobalVars().ShowStartDialog = CheckBoxShowAtStart->Checked();
}
