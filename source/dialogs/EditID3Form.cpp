/*
 * Edits the tags of a sound. LoadTags keeps a copy of the tags it is given and spreads them over
 * the fields; Tags starts from that copy and overwrites it with what the fields hold, so the cover
 * picture passes through untouched. The OK button closes the dialog only after its handler has
 * checked the year, and callers should read Tags after that.
 */
#include "source/dialogs/EditID3Form.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/StrConvert.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Memo.h"
#include "source/dialogs/DialogSupport.h"
#include "source/dialogs/NumberFieldTip.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

// The label sits three pixels lower than the edit so that their texts line up, and is tied to the
// edit so that its accelerator moves the focus there.
TEdit* AddTagEdit(TCustomForm* Form, const char* Name, const char* Caption, int Top) {
    auto* edit = new TEdit(Form);
    edit->SetName(Name);
    edit->SetBounds(80, Top, 272, 21);
    edit->SetParent(Form);
    AddLabel(Form, Form, Caption, 12, Top + 3, edit);
    return edit;
}

// A short field of digits only (a year, a track or disc number or count).
TEdit* AddNumberEdit(TCustomForm* Form, const char* Name, int Left, int Top, int Width, int MaxLength) {
    auto* edit = new TEdit(Form);
    edit->SetName(Name);
    edit->SetMaxLength(MaxLength);
    TakeDigitsOnly(edit);
    edit->SetBounds(Left, Top, Width, 21);
    edit->SetParent(Form);
    return edit;
}

// Zero and negative numbers mean "not given" and show as an empty field; NumberOf turns the empty
// field back into 0.
std::string NumberText(int Value) {
    return Value > 0 ? std::to_string(Value) : std::string();
}

// Text that is empty or not a number gives 0, and a negative number is raised to 0.
int NumberOf(const TEdit* Edit) {
    return std::max(0, StrToIntDef(Edit->Text(), 0));
}

// "Cover: PNG picture, 24 KB" or "Cover: none".
std::string CoverText(const TAudioPicture& Cover) {
    if (Cover.Empty()) return "Cover: none";
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // "image/png" leaves "png", shown as PNG; a type without the prefix shows as UNKNOWN.
    std::string kind = Cover.MimeType.rfind("image/", 0) == 0 ? Cover.MimeType.substr(6) : "unknown";
    // toupper is defined only for unsigned char values and EOF, so a char that may be negative is
    // converted first.
    for (char& c : kind)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // Rounds up to whole kilobytes: 1 byte reads 1 KB and 1025 bytes read 2 KB.
    return "Cover: " + kind + " picture, " + std::to_string((Cover.Data.size() + 1023) / 1024) + " KB";
}

} // namespace

TEditID3Form::TEditID3Form(TComponent* AOwner) : TForm(AOwner) {
    TComponentLoading loading(this);
    SetName("EditID3Form");
    SetUpDialogForm(*this, "Edit Audio Tags", 364, 338);

    EditTitle = AddTagEdit(this, "EditTitle", "&Title:", 12);
    EditArtist = AddTagEdit(this, "EditArtist", "&Artist:", 40);
    EditAlbum = AddTagEdit(this, "EditAlbum", "Al&bum:", 68);
    EditAlbumArtist = AddTagEdit(this, "EditAlbumArtist", "Album a&rtist:", 96);
    // The longer caption needs more room, so the field starts 20 pixels further right and is 20
    // narrower; its right edge stays at 352 like the others.
    EditAlbumArtist->SetBounds(100, 96, 252, 21);
    ComboBoxGenre = new TComboBox(this);
    ComboBoxGenre->SetName("ComboBoxGenre");
    ComboBoxGenre->SetStyle(csDropDownList);
    ComboBoxGenre->SetDropDownCount(16);
    ComboBoxGenre->SetBounds(80, 124, 160, 21);
    ComboBoxGenre->SetParent(this);
    AddLabel(this, this, "&Genre:", 12, 127, ComboBoxGenre);
    EditYear = AddNumberEdit(this, "EditYear", 292, 124, 60, 6);
    AddLabel(this, this, "&Year:", 258, 127, EditYear);
    EditTrack = AddNumberEdit(this, "EditTrack", 80, 152, 40, 4);
    AddLabel(this, this, "Trac&k:", 12, 155, EditTrack);
    AddLabel(this, this, "of", 126, 155);
    EditTrackCount = AddNumberEdit(this, "EditTrackCount", 144, 152, 40, 4);
    EditDisc = AddNumberEdit(this, "EditDisc", 250, 152, 40, 4);
    AddLabel(this, this, "&Disc:", 212, 155, EditDisc);
    AddLabel(this, this, "of", 296, 155);
    EditDiscCount = AddNumberEdit(this, "EditDiscCount", 312, 152, 40, 4);
    MemoComment = new TMemo(this);
    MemoComment->SetName("MemoComment");
    MemoComment->SetBounds(80, 180, 272, 90);
    MemoComment->SetScrollBars(ssVertical);
    MemoComment->SetParent(this);
    AddLabel(this, this, "&Comment:", 12, 183, MemoComment);
    LabelCover = AddLabel(this, this, "Cover: none", 80, 278);
    LabelCover->SetName("LabelCover");

    // Made without a modal result, so that a click leaves the closing to ButtonOKClick.
    // AddDialogButton makes a button the default only for mrOk, hence the explicit call below.
    ButtonOK = AddDialogButton(this, this, "OK", 196, 304);
    ButtonOK->SetDefault(true);
    ButtonOK->OnClick = TNotifyEvent(this, &TEditID3Form::ButtonOKClick);
    AddDialogButton(this, this, "Cancel", 277, 304, mrCancel);
    SetActiveControl(EditTitle);
    OnShow = TNotifyEvent(this, &TEditID3Form::FormShow);
}

void TEditID3Form::FormShow(TObject*) {
    ApplyDialogFont(this);
    for (TEdit* edit : {EditYear, EditTrack, EditTrackCount, EditDisc, EditDiscCount})
        edit->SetNumbersOnly(true);
}

// The genre list is emptied before it is filled, so loading again does not duplicate the names. It
// has to be filled before the genre is selected, because the genre number is used as the item
// index.
void TEditID3Form::LoadTags(const TAudioTags& Tags) {
    FLoaded = Tags;
    ComboBoxGenre->Items()->Clear();
    for (int i = 0; i < audio_genres::Count; ++i)
        ComboBoxGenre->Items()->Add(audio_genres::Name(i));
    EditTitle->SetText(Tags.Title);
    EditArtist->SetText(Tags.Artist);
    EditAlbum->SetText(Tags.Album);
    // A genre number outside the list leaves the box without a selection.
    ComboBoxGenre->SetItemIndex(Tags.Genre >= 0 && Tags.Genre < audio_genres::Count ? Tags.Genre : -1);
    EditYear->SetText(Tags.Year);
    MemoComment->SetText(Tags.Comment);
    EditAlbumArtist->SetText(Tags.AlbumArtist);
    EditTrack->SetText(NumberText(Tags.Track));
    EditTrackCount->SetText(NumberText(Tags.TrackCount));
    EditDisc->SetText(NumberText(Tags.Disc));
    EditDiscCount->SetText(NumberText(Tags.DiscCount));
    LabelCover->SetCaption(CoverText(Tags.Cover));
}

// Reads the fields without checking them, apart from the number conversions.
TAudioTags TEditID3Form::Tags() const {
    TAudioTags tags = FLoaded;
    tags.Title = EditTitle->Text();
    tags.Artist = EditArtist->Text();
    tags.Album = EditAlbum->Text();
    tags.AlbumArtist = EditAlbumArtist->Text();
    tags.Track = NumberOf(EditTrack);
    tags.TrackCount = NumberOf(EditTrackCount);
    tags.Disc = NumberOf(EditDisc);
    tags.DiscCount = NumberOf(EditDiscCount);
    tags.Genre = ComboBoxGenre->ItemIndex();
    // The round trip through an integer normalises the text: "01999" becomes "1999". StrToInt
    // raises an exception on text that is not a number, which is why the year has to pass
    // ButtonOKClick first.
    tags.Year = EditYear->Text().empty() ? std::string() : std::to_string(StrToInt(EditYear->Text()));
    tags.Comment = MemoComment->Text();
    return tags;
}

void TEditID3Form::ButtonOKClick(TObject*) {
    // A sound without a year keeps none; any other text must be a whole number before anything is
    // written.
    int year = 0;
    // Only the success of the conversion matters here; the parsed number is not used.
    if (!EditYear->Text().empty() && !TryStrToInt(EditYear->Text(), year)) {
        Application()->MessageBox("'" + EditYear->Text() + "' is not a valid integer value",
                                  Application()->Title(), MB_OK | MB_ICONERROR);
        // Returning without a modal result keeps the dialog open, with the focus on the year to be
        // corrected.
        EditYear->SetFocus();
        return;
    }
    // Ends the modal loop, with mrOk as the dialog's answer.
    SetModalResult(mrOk);
}
