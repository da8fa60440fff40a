/*
 * Builds a tagged MP3 through the editor and compares tag sets field by field. The writer fills
 * the basic tags first, extends them with WithTagsBeyondBasics and saves last, so a test can later
 * read the tags of its own output and hand both sets to ExpectTheSameTags.
 */
#include "tests/source/TaggedSong.h"

#include "audio/AudioEditor2.h"

#include <gtest/gtest.h>

void WriteTaggedSong(const std::string& Path, const std::vector<float>& Samples, const std::string& Comment) {
    TAudioEditor2 editor;
    editor.New(44100, 2);
    editor.PutSamples(Samples);
    TAudioEditor2FileInfo& info = editor.FileInfo();
    info.SetTitle("Morning Song");
    info.SetArtist("The Tests");
    info.SetAlbum("Fixtures");
    info.SetYear("2019");
    info.SetGenre(17);
    info.SetComment(Comment);
    // Comes after the basic setters: the tags are read back, extended and stored whole, and the
    // full date is built from the year already set.
    info.SetTags(WithTagsBeyondBasics(info.GetTags()));
    editor.FileFormat().SetMP3CBR(44100, 192, 2);
    editor.Save(Path, 0, afMp3);
}

TAudioTags WithTagsBeyondBasics(TAudioTags Tags) {
    Tags.AlbumArtist = "Тестовый оркестр";
    // Needs Year filled in: "2019" gives "2019-06-01".
    Tags.Date = Tags.Year + "-06-01";
    Tags.GenreText = "日本の歌";
    Tags.Track = 3;
    Tags.TrackCount = 12;
    Tags.Disc = 1;
    Tags.DiscCount = 2;
    // The 1500 bytes are filler under a JPEG type, enough for a byte comparison but not a picture
    // to decode.
    Tags.Cover = {"image/jpeg", std::vector<unsigned char>(1500, 0xff)};
    return Tags;
}

void ExpectTheSameTags(const TAudioTags& Original, const TAudioTags& Saved) {
    EXPECT_EQ(Saved.Title, Original.Title);
    EXPECT_EQ(Saved.Artist, Original.Artist);
    EXPECT_EQ(Saved.Album, Original.Album);
    EXPECT_EQ(Saved.Year, Original.Year);
    EXPECT_EQ(Saved.Genre, Original.Genre);
    EXPECT_EQ(Saved.Comment, Original.Comment);
    EXPECT_EQ(Saved.AlbumArtist, Original.AlbumArtist);
    EXPECT_EQ(Saved.GenreText, Original.GenreText);
    EXPECT_EQ(Saved.Date, Original.Date);
    EXPECT_EQ(Saved.Track, Original.Track);
    EXPECT_EQ(Saved.TrackCount, Original.TrackCount);
    EXPECT_EQ(Saved.Disc, Original.Disc);
    EXPECT_EQ(Saved.DiscCount, Original.DiscCount);
    // Compared as a plain truth value, so a failure prints a short label instead of the cover's
    // contents.
    EXPECT_TRUE(Saved.Cover == Original.Cover) << "the cover";
}
