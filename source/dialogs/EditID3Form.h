// "Edit Audio Tags": title, artist, album, album artist, genre, year, track and disc (each with its
// count) and comment of the document, with a word of the cover picture it carries. OK accepts only a
// year that is a whole number (or none), so that the tags are written all together or not at all.
#pragma once

#include "audio/AudioTags.h"
#include "platform/vcl/Form.h"

class TButton;
class TComboBox;
class TEdit;
class TLabel;
class TMemo;

class TEditID3Form : public TForm {
public:
    explicit TEditID3Form(TComponent* AOwner);

    // Fills the genre list with the 148 genre names and the fields with the tags.
    void LoadTags(const TAudioTags& Tags);
    // The fields as tags; the year as the number typed (its decimal text), or empty. What the dialog does
    // not show (the cover, a genre not of the list while none is chosen, the full date while its year
    // stays) is kept as loaded.
    TAudioTags Tags() const;

    TEdit* EditTitle = nullptr;
    TEdit* EditArtist = nullptr;
    TEdit* EditAlbum = nullptr;
    TEdit* EditAlbumArtist = nullptr;
    TComboBox* ComboBoxGenre = nullptr;
    TEdit* EditYear = nullptr;
    TEdit* EditTrack = nullptr;
    TEdit* EditTrackCount = nullptr;
    TEdit* EditDisc = nullptr;
    TEdit* EditDiscCount = nullptr;
    TMemo* MemoComment = nullptr;
    TLabel* LabelCover = nullptr;
    TButton* ButtonOK = nullptr;

private:
    TAudioTags FLoaded;
    void FormShow(TObject* Sender);
    void ButtonOKClick(TObject* Sender);
};
