// The tags a sound file carries and the standard list of 148 genre names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// A picture a file carries with its tags (the front cover), as its bytes and their MIME type.
struct TAudioPicture {
    std::string MimeType; // "image/jpeg", "image/png", ...
    std::vector<unsigned char> Data;

    bool Empty() const { return Data.empty(); }
    bool operator==(const TAudioPicture&) const = default;
};

struct TAudioTags {
    std::string Title, Artist, Album, Year, Comment;
    int Genre = -1; // index into the genre list, -1 for none
    std::string AlbumArtist;
    std::string Date;      // the date as the file states it ("2024-05-17"); Year is what is shown of it
    std::string GenreText; // the genre as the file states it, kept where it is none of the list's
    int Track = 0, TrackCount = 0, Disc = 0, DiscCount = 0; // 0 for none
    TAudioPicture Cover;

    bool Empty() const {
        return Title.empty() && Artist.empty() && Album.empty() && Year.empty() && Comment.empty() &&
               Genre < 0 && !HasMoreThanBasics();
    }
    // The date to write: the stated one while it is of the year shown, the year alone once that was
    // changed, none once it was cleared.
    std::string DateText() const {
        if (Year.empty()) return std::string();
        return Date.rfind(Year, 0) == 0 ? Date : Year;
    }
    // The genre to write: the list's name where one is chosen, the stated text otherwise.
    std::string GenreName() const;
    // Whether the tags hold anything beyond the title, artist, album, year, comment and a genre of the
    // list (which every writer of the program writes itself).
    bool HasMoreThanBasics() const {
        return !AlbumArtist.empty() || DateText() != Year || (Genre < 0 && !GenreText.empty()) || Track > 0 ||
               TrackCount > 0 || Disc > 0 || DiscCount > 0 || !Cover.Empty();
    }
    bool operator==(const TAudioTags&) const = default;
};

// A tag's text in UTF-8. Containers whose tags carry no encoding (a WAV file's INFO list) hold them in
// the writer's own code page, on the desktops that made most of them Windows-1252: text that is not
// UTF-8 is read as that, so it shows, and saves into formats that want UTF-8, as the letters it holds.
std::string TagTextAsUtf8(std::string_view bytes);

namespace audio_genres {
constexpr int Count = 148;
// The name of genre `index` (0..147); empty for any other index.
std::string Name(int index);
// The index of a genre given by name (any case) or as "(n)" / "n"; -1 when unknown.
int Find(const std::string& text);
} // namespace audio_genres
