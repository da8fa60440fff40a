/*
 * Edits the four numbers, a time and a level each for attack and release, that decide how
 * recording leaves out silence. LoadParams fills the fields from the global settings and
 * StoreParams writes them back; the dialog itself does neither, so its caller loads before showing
 * it and stores after mrOk. Key filters limit what is typed, but the OK button's checks decide
 * what is accepted, as text can also arrive by other ways, such as pasting.
 */
#include "source/recording/RecordingWithoutSilenceForm.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/StrConvert.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "source/GlobalVars.h"
#include "source/HelpAddress.h"
#include "source/dialogs/DialogSupport.h"
#include "source/dialogs/NumberFieldTip.h"

namespace recording_without_silence_detail {

// The lower bound CheckLevel accepts, in decibels; the upper one is 0.
constexpr int LowestLevel = -90;

// One group: "Time:" with its edit and "ms", "Level:" with its edit and "db".
void BuildGroup(TRecordingWithoutSilenceForm* Form, TGroupBox* Group, const char* TimeName, TEdit*& Time,
                const char* LevelName, TEdit*& Level) {
    // Time and Level are references to the form's own fields, so the edits made here are what the
    // checks and the load and store methods use later.
    Time = PlaceControl<TEdit>(Form, Group, TimeName, 56, 20, 40, 21);
    // Three digits limit a typed time to 999 ms.
    Time->SetMaxLength(3);
    TakeDigitsOnly(Time);
    AddLabel(Form, Group, "Time:", 12, 23, Time);
    AddLabel(Form, Group, "ms", 102, 23);
    Level = PlaceControl<TEdit>(Form, Group, LevelName, 56, 48, 40, 21);
    // Three characters are just enough for a minus sign and two digits, as in "-90".
    Level->SetMaxLength(3);
    Level->SetNumberField(true);
    // One handler serves both level edits, as it finds the edit through Sender.
    Level->OnKeyPress = TKeyPressEvent(Form, &TRecordingWithoutSilenceForm::EditLevelKeyPress);
    AddLabel(Form, Group, "Level:", 12, 51, Level);
    AddLabel(Form, Group, "db", 102, 51);
}

} // namespace recording_without_silence_detail

using namespace recording_without_silence_detail;

TRecordingWithoutSilenceForm::TRecordingWithoutSilenceForm(TComponent* AOwner) : TForm(AOwner) {
    TComponentLoading loading(this);
    SetName("RecordingWithoutSilenceForm");
    SetUpDialogForm(*this, "Recording without silence", 290, 128);

    GroupBoxAttack = PlaceControl<TGroupBox>(this, this, "GroupBoxAttack", 10, 8, 130, 80);
    GroupBoxAttack->SetCaption("Attack");
    BuildGroup(this, GroupBoxAttack, "EditAttackTime", EditAttackTime, "EditAttackLevel", EditAttackLevel);
    GroupBoxRelease = PlaceControl<TGroupBox>(this, this, "GroupBoxRelease", 150, 8, 130, 80);
    GroupBoxRelease->SetCaption("Release");
    BuildGroup(this, GroupBoxRelease, "EditReleaseTime", EditReleaseTime, "EditReleaseLevel",
               EditReleaseLevel);

    ButtonOK = AddDialogButton(this, this, "OK", 43, 98);
    ButtonOK->SetName("ButtonOK");
    ButtonOK->SetDefault(true);
    // The button has no modal result of its own, so the dialog stays open until ButtonOKClick has
    // passed every field.
    ButtonOK->OnClick = TNotifyEvent(this, &TRecordingWithoutSilenceForm::ButtonOKClick);
    ButtonCancel = AddDialogButton(this, this, "Cancel", 124, 98, mrCancel);
    ButtonCancel->SetName("ButtonCancel");
    ButtonHelp = AddDialogButton(this, this, "&Help", 205, 98);
    ButtonHelp->SetName("ButtonHelp");
    ButtonHelp->OnClick = TNotifyEvent(this, &TRecordingWithoutSilenceForm::ButtonHelpClick);

    OnShow = TNotifyEvent(this, &TRecordingWithoutSilenceForm::FormShow);
}

void TRecordingWithoutSilenceForm::FormShow(TObject*) {
    ApplyDialogFont(this);
    // Only the time fields take this: a level needs its minus sign, which a digits-only edit would
    // not let the user type.
    EditAttackTime->SetNumbersOnly(true);
    EditReleaseTime->SetNumbersOnly(true);
}

void TRecordingWithoutSilenceForm::LoadParams(const TGlobalVars& Vars) {
    EditAttackLevel->SetText(IntToStr(Vars.AccuAttackLevel));
    EditAttackTime->SetText(IntToStr(Vars.AccuAttackTime));
    EditReleaseLevel->SetText(IntToStr(Vars.AccuReleaseLevel));
    EditReleaseTime->SetText(IntToStr(Vars.AccuReleaseTime));
}

// Checks no ranges itself: it relies on ButtonOKClick having accepted the fields, so call it only
// after the dialog returned mrOk.
void TRecordingWithoutSilenceForm::StoreParams(TGlobalVars& Vars) const {
    // Converted in full first: a text that is no number raises before anything is stored.
    const int attackLevel = StrToInt(EditAttackLevel->Text());
    const int attackTime = StrToInt(EditAttackTime->Text());
    const int releaseLevel = StrToInt(EditReleaseLevel->Text());
    const int releaseTime = StrToInt(EditReleaseTime->Text());
    Vars.AccuAttackLevel = attackLevel;
    Vars.AccuAttackTime = attackTime;
    Vars.AccuReleaseLevel = releaseLevel;
    Vars.AccuReleaseTime = releaseTime;
}

bool TRecordingWithoutSilenceForm::CheckLevel(TEdit* Edit, const char* Message) {
    int level = 0;
    // The conversion comes first, so an empty field or a lone "-" is refused without raising, and
    // the range is tested only on a real number: "-45" passes, "-91" and "5" do not.
    if (TryStrToInt(Edit->Text(), level) && level >= LowestLevel && level <= 0) return true;
    RefuseField(Edit, Message);
    return false;
}

bool TRecordingWithoutSilenceForm::CheckTime(TEdit* Edit, const char* Message) {
    int time = 0;
    // Zero is accepted; an empty or negative text is refused.
    if (TryStrToInt(Edit->Text(), time) && time >= 0) return true;
    RefuseField(Edit, Message);
    return false;
}

// The fields are checked in the order they stand in the dialog, and the first one refused ends the
// attempt, so the user gets one message at a time. Nothing is written to the settings here.
void TRecordingWithoutSilenceForm::ButtonOKClick(TObject*) {
    if (!CheckTime(EditAttackTime, "Attack Time must be a whole number of milliseconds. Please try again."))
        return;
    if (!CheckLevel(EditAttackLevel, "Attack Level must be less than 0 and more than -90. Please try again."))
        return;
    if (!CheckTime(EditReleaseTime, "Release Time must be a whole number of milliseconds. Please try again."))
        return;
    if (!CheckLevel(EditReleaseLevel,
                    "Release Level must be less than 0 and more than -90. Please try again."))
        return;
    SetModalResult(mrOk);
}

void TRecordingWithoutSilenceForm::ButtonHelpClick(TObject*) {
    // No modal result is set, so the dialog stays open with its entries.
    ShowHelpPage(Handle(), "AdvancedRecordingOptions");
}

void TRecordingWithoutSilenceForm::EditLevelKeyPress(TObject* Sender, TKeyChar& Key) {
    // Key is passed on by reference, so the shared filter can change or drop the character before
    // the edit receives it. A sender that is no edit leaves the key as it is.
    if (auto* edit = dynamic_cast<TEdit*>(Sender)) SignedEditKeyPress(edit, Key);
}
