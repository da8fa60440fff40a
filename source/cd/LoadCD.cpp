/*
 * Lists the audio tracks of the disc in the chosen drive, lets the user pick one, and can replace
 * the numbered titles with names from a CD database. Every read of the drive goes through
 * ReadSelectedDrive, whether a posted message, Refresh, the drive box or a change of medium asked
 * for it. A lookup settles the address, starts the query and goes on in the database client's
 * callbacks, which post the next step as a window message. An enabled Timer marks a lookup under
 * way, and FItems owns the records the list rows point to.
 */
#include "source/cd/LoadCD.h"

#include "cd/CDDevice.h"
#include "cd/Cddb.h"
#include "imaging/buttons/PngSpeedButton.h"
#include "imaging/png/PngPicture.h"
#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Format.h"
#include "platform/rtl/Numerics.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/Timer.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/UiFont.h"
#include "source/cd/CddbEmailForm.h"
#include "source/cd/LookupGlyph.h"
#include "source/cd/MultiFoundCDDB.h"

namespace load_cd_detail {

using namespace load_cd_messages;

// The owner deletes the control, so the form can keep plain pointers to what this returns.
template <class T>
T* Place(TComponent* Owner, TWinControl* Parent, const char* Name, int Left, int Top, int Width, int Height) {
    auto* control = new T(Owner);
    control->SetName(Name);
    control->SetBounds(Left, Top, Width, Height);
    control->SetParent(Parent);
    return control;
}

// Puts the action in the form's ActionList, which must therefore exist before the first call.
TAction* MakeAction(TLoadCDForm* Form, const char* Name, const char* Caption,
                    void (TLoadCDForm::*Handler)(TObject*)) {
    auto* action = new TAction(Form);
    action->SetName(Name);
    action->SetCaption(Caption);
    action->SetActionList(Form->ActionList);
    action->SetOnExecute(TNotifyEvent([Form, Handler](TObject* s) { (Form->*Handler)(s); }, Form));
    return action;
}

const char* const LookupCaption = "freecddb";
// The lookup button's caption while the database is asked, one step a tick.
const char* const AnimationSteps[] = {"- freecddb -", "\\ freecddb \\", "| freecddb |", "/ freecddb /"};

// The name of the field the address is set in, as the boxes name it.
const char* const EmailFieldName = "\"Your e-mail address\" field of this window";

// A failure's message with the reason below it, in a paragraph of its own.
std::string WithReason(const std::string& Message, const std::string& Reason) {
    return Reason.empty() ? Message : Message + "\n\n" + Reason;
}

} // namespace load_cd_detail

// Turns a match line of the database into the text shown for it: "rock 940aac0d Artist / Album"
// becomes "Artist / Album - rock".
std::string MatchLine(const std::string& Match) {
    const auto blank = Match.find(' ');
    const std::string category = Match.substr(0, blank);
    // Disc identifiers have eight characters. A line without a blank is all category and has no
    // identifier.
    const std::string discId = blank == std::string::npos ? std::string() : Match.substr(blank + 1, 8);
    // The title is what is left after the category, the identifier and their two blanks; a match too
    // short to have one has an empty title.
    const std::ptrdiff_t titleLength =
        std::ptrdiff_t(Match.size()) - std::ptrdiff_t(category.size()) - std::ptrdiff_t(discId.size()) - 2;
    // Taken from the end of the line. In the example above 28 characters less 4, 8 and 2 leave the
    // last 14, "Artist / Album"; for "rock" alone the length is -2 and the title stays empty.
    const std::string title =
        titleLength > 0 ? Match.substr(Match.size() - std::size_t(titleLength)) : std::string();
    return Format("%s - %s", {title, category});
}

TLoadCDForm::TLoadCDForm(TComponent* AOwner) : TForm(AOwner) {
    using namespace load_cd_detail;
    TComponentLoading loading(this);
    SetName("LoadCDForm");
    SetCaption("Load Audio CD Track(s)");
    SetBorderStyle(bsDialog);
    SetPosition(poDesigned);
    SetClientSize(370, 404);
    Font()->SetName("Tahoma");
    Font()->SetHeight(-11);

    // Created before the actions, since MakeAction puts each of them into it.
    ActionList = new TActionList(this);
    ActionList->SetName("ActionList");
    ActionList->OnUpdate = TActionEvent([this](TBasicAction* a, bool& h) { ActionListUpdate(a, h); }, this);
    ActionRefresh = MakeAction(this, "ActionRefresh", "&Refresh", &TLoadCDForm::ActionRefreshExecute);
    Actionfreecddb = MakeAction(this, "Actionfreecddb", LookupCaption, &TLoadCDForm::ActionfreecddbExecute);
    ActionLoad = MakeAction(this, "ActionLoad", "&Load", &TLoadCDForm::ActionLoadExecute);
    ActionCancel = MakeAction(this, "ActionCancel", "&Cancel", &TLoadCDForm::ActionCancelExecute);

    GroupBoxDrive = Place<TGroupBox>(this, this, "GroupBoxDrive", 8, 6, 354, 54);
    GroupBoxDrive->SetCaption("CD-ROM &Drive");
    ComboBoxCDROM = Place<TComboBox>(this, GroupBoxDrive, "ComboBoxCDROM", 10, 20, 248, 21);
    ComboBoxCDROM->SetStyle(csDropDownList);
    ComboBoxCDROM->OnChange = TNotifyEvent([this](TObject* s) { ComboBoxCDROMChange(s); }, this);
    ButtonRefresh = Place<TButton>(this, GroupBoxDrive, "ButtonRefresh", 266, 18, 78, 25);
    ButtonRefresh->SetAction(ActionRefresh);

    // The address the database is greeted with, which its users must give: kept with the settings.
    GroupBoxDatabase = Place<TGroupBox>(this, this, "GroupBoxDatabase", 8, 66, 354, 54);
    GroupBoxDatabase->SetCaption("CD database");
    EditEmail = Place<TEdit>(this, GroupBoxDatabase, "EditEmail", 142, 20, 202, 21);
    // FormClose and EmailForLookup write the address back to the settings.
    EditEmail->SetText(GlobalVars().CddbEmail);
    LabelEmail = Place<TLabel>(this, GroupBoxDatabase, "LabelEmail", 10, 23, 130, 13);
    LabelEmail->SetCaption("Your &e-mail address:");
    LabelEmail->SetFocusControl(EditEmail);

    GroupBoxSelect = Place<TGroupBox>(this, this, "GroupBoxSelect", 8, 126, 354, 228);
    GroupBoxSelect->SetCaption("Select &Track(s)");
    ListViewTracks = Place<TListView>(this, GroupBoxSelect, "ListViewTracks", 10, 20, 334, 160);
    ListViewTracks->SetViewStyle(vsReport);
    ListViewTracks->SetReadOnly(true);
    ListViewTracks->SetRowSelect(true);
    ListViewTracks->SetHideSelection(false);
    TListColumn* column = ListViewTracks->Columns()->Add();
    column->SetCaption("Track");
    column->SetWidth(280);
    ListViewTracks->OnDblClick = TNotifyEvent([this](TObject* s) { ListViewTracksDblClick(s); }, this);
    LabelConnect = Place<TLabel>(this, GroupBoxSelect, "LabelConnect", 10, 186, 233, 33);
    LabelConnect->SetAutoSize(false);
    LabelConnect->SetWordWrap(true);
    LabelConnect->SetCaption("Connected to freedb server...");

    ButtonFreeCDDB = Place<TPngSpeedButton>(this, this, "ButtonFreeCDDB", 8, 362, 118, 34);
    ButtonFreeCDDB->SetFlat(true);
    ButtonFreeCDDB->SetPngImage(MakeLookupGlyph().get());
    ButtonFreeCDDB->SetAction(Actionfreecddb);
    ButtonLoad = Place<TButton>(this, this, "ButtonLoad", 206, 368, 75, 25);
    ButtonLoad->SetAction(ActionLoad);
    ButtonLoad->SetModalResult(mrOk);
    ButtonLoad->SetDefault(true);
    ButtonCancel = Place<TButton>(this, this, "ButtonCancel", 287, 368, 75, 25);
    ButtonCancel->SetAction(ActionCancel);
    ButtonCancel->SetModalResult(mrCancel);
    ButtonCancel->SetCancel(true);

    Timer = new TTimer(this);
    Timer->SetName("Timer");
    // Off until StartAnimation: CddbStatusMessage takes a running Timer as the sign of a lookup.
    Timer->SetEnabled(false);
    // Four caption steps of 300 ms make a full turn in 1.2 seconds.
    Timer->SetInterval(300);
    Timer->OnTimer = TNotifyEvent([this](TObject* s) { TimerTimer(s); }, this);
    MediaTimer = new TTimer(this);
    MediaTimer->SetName("MediaTimer");
    MediaTimer->SetEnabled(false);
    // The drive is asked once a second whether its medium has changed.
    MediaTimer->SetInterval(1000);
    MediaTimer->OnTimer = TNotifyEvent([this](TObject* s) { MediaTimerTimer(s); }, this);

    Cddb = new TCddb(this);
    Cddb->SetName("Cddb");
    const TGlobalVars& settings = GlobalVars();
    Cddb->InternalTOCRetrieve = true;
    Cddb->LocalCDDBPath = ".\\";
    Cddb->LocalCDDBDLLPath = ".\\";
    Cddb->SetLocalCDDBType(lctWIN);
    Cddb->SetNoteToUser("discgrab");
    Cddb->ClientName = "discgrab";
    Cddb->ClientVersion = "2.0";
    Cddb->ClientComments = "discgrab";
    Cddb->ServerAdditionalAddr = settings.CddbServerPath;
    Cddb->ServerType = HTTP;
    Cddb->SetProxyPort("80");
    Cddb->SubmissionType = TEST;
    Cddb->MailServerPort = "smtp";
    Cddb->ServerAddr = settings.CddbServerAddr;
    Cddb->EmailUser = settings.CddbEmail;
    Cddb->OnStatusMessage =
        TStatusEvent([this](TObject* s, const std::string& t) { CddbStatusMessage(s, t); }, this);
    Cddb->OnDataExchange =
        TStatusEvent([this](TObject* s, const std::string& t) { CddbDataExchange(s, t); }, this);
    Cddb->OnMatch =
        TMatchEvent([this](TObject* s, const TMatchArray& m, int& r) { CddbMatch(s, m, r); }, this);

    OnCreate = TNotifyEvent([this](TObject* s) { FormCreate(s); }, this);
    OnShow = TNotifyEvent([this](TObject* s) { FormShow(s); }, this);
    OnClose = TCloseEvent([this](TObject* s, TCloseAction& a) { FormClose(s, a); }, this);
}

TLoadCDForm::~TLoadCDForm() = default;

// The record belongs to FItems, so the pointer is good only until ListTracks fills the list again.
// Null when no row is selected.
TCDItem* TLoadCDForm::SelectedItem() const {
    TListItem* item = ListViewTracks->Selected();
    return item != nullptr ? static_cast<TCDItem*>(item->Data()) : nullptr;
}

void TLoadCDForm::FormCreate(TObject*) {
    // The names count from 1 but the box and the drive list from 0: "CD-ROM 1" is item 0 and drive
    // 0.
    for (int i = 1; i <= Cddb->Drives().Count; ++i)
        ComboBoxCDROM->Items()->Add(Format("CD-ROM %d", {i}));
    if (ComboBoxCDROM->Items()->Count() > 0) {
        // The first read is posted, not made here, so that it runs from the message loop once this
        // handler has returned.
        ComboBoxCDROM->SetItemIndex(0);
        ::PostMessage(Handle(), load_cd_messages::WM_LOADCD, 0, 0);
        MediaTimer->SetEnabled(true);
    }
    // No lookup is under way yet; this also hides the connection label, whichever way the drive
    // search went.
    StopAnimation();
}

void TLoadCDForm::FormShow(TObject*) {
    ApplyUiFont(this, "Tahoma", Screen()->HintFont()->Name());
    FitLookupGlyph();
}

void TLoadCDForm::FitLookupGlyph() {
    // Drawn anew at the form's density from its shapes, never a 96-dpi picture left small.
    const int size = MulDiv(24, PixelsPerInch(), 96);
    const TPngPicture* glyph = ButtonFreeCDDB->PngImage();
    // Redrawn only when the width differs, so repeated calls at one density cost nothing.
    if (glyph == nullptr || glyph->Width() != size) ButtonFreeCDDB->SetPngImage(MakeLookupGlyph(size).get());
}

// The form's own three messages end here. The others go to the base class first, and the form adds
// its part afterwards.
void TLoadCDForm::Dispatch(TMessage& Message) {
    using namespace load_cd_messages;
    switch (Message.Msg) {
    case WM_LOADCD:
        WMLoad();
        return;
    case WM_READCDDB:
        WMRead(Message);
        return;
    case WM_FILLCDDB:
        WMFillCDDB(Message);
        return;
    default:
        break;
    }
    TForm::Dispatch(Message);
    // Comes after the base class has handled the change of density, as the glyph is sized from
    // PixelsPerInch.
    if (Message.Msg == WM_DPICHANGED) FitLookupGlyph();
    // These come from the system or from MediaTimerTimer, and both lead to a fresh read of the
    // selected drive.
    if (Message.Msg == WM_DEVICECHANGE &&
        (Message.WParam == DBT_DEVICEARRIVAL || Message.WParam == DBT_DEVICEREMOVECOMPLETE))
        ComboBoxCDROMChange(this);
}

void TLoadCDForm::WMLoad() {
    // Shown before the read, so that the box ListTracks opens for a missing audio disc comes up
    // over a visible window.
    Show();
    ReadSelectedDrive();
}

void TLoadCDForm::ReadSelectedDrive() {
    const int index = ComboBoxCDROM->ItemIndex();
    // With no drive selected the index is -1 and the drive is not asked at all. FTocRead has to be
    // set before ListTracks, which decides by it whether there is a disc to list.
    FTocRead = index >= 0 && Cddb->ReadDriveTOC(static_cast<std::uint8_t>(index));
    FMediumState = FTocRead ? 1 : -1;
    ListTracks();
}

void TLoadCDForm::ComboBoxCDROMChange(TObject*) {
    ReadSelectedDrive();
}

void TLoadCDForm::ActionRefreshExecute(TObject*) {
    ReadSelectedDrive();
}

bool TLoadCDForm::AudioDiscPresent() const {
    // Stands for the drive's "Audio CD" volume: a table of contents was read and lists an audio track.
    if (!FTocRead) return false;
    const TCDTOC& toc = Cddb->CDInfo().TOC;
    // One audio track is enough: a disc with a data track beside its music passes, one with data
    // alone does not.
    for (int i = 0; i < toc.TrackCount; ++i)
        if (toc.Tracks[static_cast<std::size_t>(i)].IsAudio) return true;
    return false;
}

void TLoadCDForm::ListTracks() {
    // The rows go before the records, because each row holds a bare pointer into FItems. Both are
    // emptied before the disc is looked at, so a missing disc leaves an empty list and not the
    // last one's tracks.
    ListViewTracks->Items()->Clear();
    FItems.clear();
    if (!AudioDiscPresent()) {
        ShowMessageBox("No Audio Disc have been detected. If you do have an Audio-CD inserted but see this "
                       "message please read the Help topic relating to Loading CD Tracks.",
                       MB_OK | MB_ICONERROR);
        return;
    }
    const TCDTOC& toc = Cddb->CDInfo().TOC;
    for (int i = 0; i < toc.TrackCount; ++i) {
        if (!toc.Tracks[static_cast<std::size_t>(i)].IsAudio) continue;
        auto item = std::make_unique<TCDItem>();
        // The position in the table of contents, data tracks counted, which can differ from the
        // row number. WMFillCDDB finds the track's title by it.
        item->TrackIndex = i;
        // The number shown is the disc's own, in two digits: with FirstTrack 1 and i = 4 the row
        // reads "Track - 05".
        item->Title = Format("Track - %s", {Format("%.2d", {toc.FirstTrack + i})});
        TListItem* listed = ListViewTracks->Items()->Add();
        listed->SetCaption(item->Title);
        // The record lives on the heap, so its address stays the same when the pointer is moved
        // into FItems and when that vector grows.
        listed->SetData(item.get());
        FItems.push_back(std::move(item));
    }
}

void TLoadCDForm::ListViewTracksDblClick(TObject*) {
    // Accepts the dialog only with a row selected; a double click that selects nothing leaves it
    // open.
    if (ListViewTracks->Selected() != nullptr) SetModalResult(mrOk);
}

void TLoadCDForm::ActionLoadExecute(TObject*) {
    if (ListViewTracks->Selected() != nullptr) SetModalResult(mrOk);
}

void TLoadCDForm::ActionCancelExecute(TObject*) {
    // The button's modal result closes the dialog.
}

void TLoadCDForm::ActionListUpdate(TBasicAction*, bool&) {
    // The Load button carries mrOk itself, so disabling its action without a selection is what
    // keeps the dialog from being accepted with no track.
    ActionLoad->SetEnabled(ListViewTracks->Selected() != nullptr);
}

// The modal result is not looked at, so an address typed here is kept after Cancel too.
void TLoadCDForm::FormClose(TObject*, TCloseAction&) {
    // What the field holds is kept unless it is no address: a typing slip does not lose the one kept.
    const std::string typed = Trim(EditEmail->Text());
    // An empty field is stored as well, which is how the user clears the address.
    if (typed.empty() || CddbEmailProblem(typed).empty()) GlobalVars().CddbEmail = typed;
}

// Gets an address fit to send, from the field or, if that is empty, from a dialog. Answers false
// when the user cancels or the field holds a faulty address; the settings are then left as they
// were.
bool TLoadCDForm::EmailForLookup(std::string& Address) {
    Address = Trim(EditEmail->Text());
    if (Address.empty()) {
        // Asked, saying why, rather than sending a lookup the database would refuse.
        std::unique_ptr<TCddbEmailForm> ask(TCustomForm::New<TCddbEmailForm>(this));
        ask->SetTop(Top() + (Height() - ask->Height()) / 2);
        ask->SetLeft(Left() + (Width() - ask->Width()) / 2);
        ask->OnRefused = [this](const std::string& Text) { ShowMessageBox(Text, MB_OK | MB_ICONERROR); };
        if (ask->ShowModal() != mrOk) return false;
        Address = ask->Address();
        // The field must get the answer too: FormClose stores what the field holds, and an empty
        // one would wipe the address just given.
        EditEmail->SetText(Address);
    } else if (const std::string problem = CddbEmailProblem(Address); !problem.empty()) {
        // The field is focused and selected before the box opens, so the user can type the
        // correction as soon as it closes.
        if (EditEmail->CanFocus()) EditEmail->SetFocus();
        EditEmail->SelectAll();
        ShowMessageBox(problem + "\n\nPlease correct it in the " + load_cd_detail::EmailFieldName + ".",
                       MB_OK | MB_ICONERROR);
        return false;
    }
    // Both ways arrive here with an address CddbEmailProblem accepts, since the dialog's OK
    // applies the same check.
    GlobalVars().CddbEmail = Address;
    return true;
}

void TLoadCDForm::ActionfreecddbExecute(TObject*) {
    if (!AudioDiscPresent()) return;
    std::string address;
    // Settled before the abort below, so that a cancelled question leaves a request already
    // running alone.
    if (!EmailForLookup(address)) return;
    const TGlobalVars& settings = GlobalVars();
    // A second press starts over: the earlier request is dropped before its address and server are
    // replaced.
    Cddb->AbortRequest();
    // The constructor set these once; they are taken again for each lookup, so settings changed
    // while the window is open count at once.
    Cddb->EmailUser = address;
    Cddb->ServerAddr = settings.CddbServerAddr;
    Cddb->ServerAdditionalAddr = settings.CddbServerPath;
    Cddb->ServerType = HTTP;
    Cddb->ServerPort = settings.CddbServerPort;
    // Started first, so that a query that cannot even start stops it again.
    StartAnimation();
    Cddb->Query();
}

void TLoadCDForm::ShowMessageBox(const std::string& Text, UINT Flags) {
    // A handler set by the owner of the form takes the place of the application's box.
    if (OnMessageBox)
        OnMessageBox(Text, Flags);
    else
        Application()->MessageBox(Text, Application()->Title(), Flags);
}

void TLoadCDForm::StartAnimation() {
    FAnimationStep = 0;
    Actionfreecddb->SetCaption(load_cd_detail::LookupCaption);
    // More than decoration: from here on CddbStatusMessage treats a failed state as the end of
    // this lookup and reports it.
    Timer->SetEnabled(true);
    LabelConnect->SetVisible(true);
}

void TLoadCDForm::StopAnimation() {
    // Also ends the lookup as far as CddbStatusMessage is concerned, so later status messages
    // raise no failure box.
    Timer->SetEnabled(false);
    Actionfreecddb->SetCaption(load_cd_detail::LookupCaption);
    LabelConnect->SetVisible(false);
}

void TLoadCDForm::TimerTimer(TObject*) {
    Actionfreecddb->SetCaption(load_cd_detail::AnimationSteps[FAnimationStep]);
    // Runs 0, 1, 2, 3 and back to 0; the 4 must match the number of entries in AnimationSteps.
    FAnimationStep = (FAnimationStep + 1) % 4;
}

// Notices a disc put in or taken out by asking the drive and comparing the answer with
// FMediumState.
void TLoadCDForm::MediaTimerTimer(TObject*) {
    const int index = ComboBoxCDROM->ItemIndex();
    if (index < 0 || index >= Cddb->Drives().Count) return;
    TCDStatus status;
    // Opened for this one question and closed again when the pointer goes out of scope, so the
    // drive is not kept open between ticks.
    std::unique_ptr<ICDDevice> device =
        CDDeviceSystem().Open(Cddb->Drives().Drives[static_cast<std::size_t>(index)].DevicePath, status);
    if (!device) return;
    const TCDStatus medium = device->MediumStatus();
    // 1 for a medium in the drive, 0 for an empty drive, -1 for any other answer.
    const int state = medium == TCDStatus::Ok ? 1 : medium == TCDStatus::NoMedium ? 0 : -1;
    // An unclear answer is no change: FMediumState keeps its value and the next tick asks again.
    if (state < 0) return;
    // Posted as a device message, so that Dispatch treats it just like one from the system.
    if (state != FMediumState)
        ::PostMessage(
            Handle(), WM_DEVICECHANGE,
            state == 1 ? load_cd_messages::DBT_DEVICEARRIVAL : load_cd_messages::DBT_DEVICEREMOVECOMPLETE, 0);
    FMediumState = state;
}

// Follows a lookup through the client's status messages: ends the animation when the request has
// reached an end state, tells the user why when it failed, and starts filling in the titles when
// an entry has been read.
void TLoadCDForm::CddbStatusMessage(TObject*, const std::string& Status) {
    using namespace cddb_state;
    // Read once, before a branch below can stop the timer. Each failure branch needs it, so a
    // lookup is reported once however many messages follow.
    const bool looking = Timer->Enabled();
    const int state = Cddb->RequestState();
    // A lookup that ends without names says so once, and why in the database client's words.
    const std::string why = Cddb->FailureReason().empty() ? Status : Cddb->FailureReason();
    // Which server was asked, and whether asking again later can help.
    const std::string server = Cddb->ServerLocation();
    const std::string later = Cddb->FailureMayPass() ? " Please try again later." : "";
    // A refusal may be of the greeting: the box says what was sent and where it is set.
    const std::string refusedAddress = Cddb->ServerRefused()
                                           ? "\n\nThe CD database is greeted with your e-mail address \"" +
                                                 Cddb->EmailUser + "\", which is set in the " +
                                                 load_cd_detail::EmailFieldName + "."
                                           : std::string();
    if (looking && state == ReadFailed) {
        // Stopped before the box opens: the box runs a message loop of its own, and a status
        // arriving meanwhile would otherwise find the lookup still marked as running and open a
        // second one.
        StopAnimation();
        ShowMessageBox(load_cd_detail::WithReason("Reading CDDB information from the CD database at " +
                                                      server + " failed." + later,
                                                  why) +
                           refusedAddress,
                       MB_OK | MB_ICONERROR);
    } else if (looking && state == QuitSent) {
        // The session has been closed in the ordinary way, so there is nothing to tell.
        StopAnimation();
    } else if (looking && state == HttpFailed) {
        StopAnimation();
        ShowMessageBox(
            load_cd_detail::WithReason(
                "The operation failed when trying to access the CD database at " + server + "." + later, why),
            MB_OK | MB_ICONERROR);
    } else if (looking && state == NoUsableMatch && Cddb->FoundNoMatch()) {
        // The database has no entry for the disc: nothing failed.
        StopAnimation();
        ShowMessageBox("No match found: the CD database at " + server + " has no entry for this disc.",
                       MB_OK | MB_ICONINFORMATION);
    } else if (looking && state == NoUsableMatch) {
        // The same state as in the branch above but without FoundNoMatch, so the lookup itself
        // failed. The narrower test has to come first, or a disc the database does not know would
        // be reported as an error.
        StopAnimation();
        ShowMessageBox(load_cd_detail::WithReason(
                           "Looking up the CD in the CD database at " + server + " failed." + later, why) +
                           refusedAddress,
                       MB_OK | MB_ICONERROR);
    }
    // Compared with the client's exact wording; a change of that text would leave the titles
    // unfilled.
    if (Status == "Entry read") {
        // The titles are filled in by a posted message, after the client has returned from this
        // callback.
        StopAnimation();
        ::PostMessage(Handle(), load_cd_messages::WM_FILLCDDB, reinterpret_cast<WPARAM>(Cddb), 0);
    }
    // Written for every status, even after StopAnimation has hidden the label.
    LabelConnect->SetCaption("Connected to freedb server, please wait ... \n\rStatus: " + LowerCase(Status) +
                             " ...");
}

void TLoadCDForm::CddbDataExchange(TObject*, const std::string&) {}

// Lets the user choose among several matches and answers the index of the chosen one in RightOne,
// or -1 for none.
void TLoadCDForm::CddbMatch(TObject*, const TMatchArray& Matches, int& RightOne) {
    RightOne = -1;
    auto* form = TCustomForm::New<TMatchForm>(this);
    form->SetTop(Top() + (Height() - form->Height()) / 2);
    form->SetLeft(Left() + (Width() - form->Width()) / 2);
    for (const std::string& match : Matches) {
        // The first empty entry ends the list. Stopping there, with no entry skipped before it,
        // keeps each line at the index its match has in Matches.
        if (match.empty()) break;
        form->LstMatches->Items()->Add(MatchLine(match));
    }
    // The line number can therefore be handed back as it is; it is -1 when no line is selected.
    if (form->ShowModal() == mrOk) RightOne = form->LstMatches->ItemIndex();
    // OK with no line chosen ends the lookup as Cancel does: nothing will be read.
    if (RightOne == -1) StopAnimation();
    delete form;
    // Only posted, because the client learns the choice from RightOne when this callback returns,
    // and ReadEntry must come after that.
    if (RightOne != -1)
        ::PostMessage(Handle(), load_cd_messages::WM_READCDDB, reinterpret_cast<WPARAM>(Cddb), 0);
}

void TLoadCDForm::WMRead(TMessage&) {
    const int state = Cddb->RequestState();
    // The request may have been aborted or started anew between the posting and now, so the entry
    // is read only if a match is still waiting for it.
    if (state == cddb_state::MatchChosen || state == cddb_state::MatchListComplete) Cddb->ReadEntry();
}

// Puts the titles of the entry read into the rows already listed; no row is added or removed.
void TLoadCDForm::WMFillCDDB(TMessage&) {
    const TCDInfo& info = Cddb->CDInfo();
    for (int i = 0; i < ListViewTracks->Items()->Count(); ++i) {
        TListItem* listed = ListViewTracks->Items()->Item(i);
        auto* item = static_cast<TCDItem*>(listed->Data());
        // By track number: the list holds only the audio tracks, so its order is not the disc's.
        const std::string& title = info.TrackTitles[static_cast<std::size_t>(item->TrackIndex)];
        // A track the entry has no title for keeps its numbered caption, such as "Track - 05".
        if (title.empty()) continue;
        // Record and row are changed together, so that SelectedItem gives the title the user sees.
        item->Title = title;
        listed->SetCaption(title);
    }
}
