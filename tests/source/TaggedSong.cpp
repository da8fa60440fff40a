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
    TAudioTags tags = info.GetTags();
    tags.AlbumArtist = "Тестовый оркестр";
    tags.Date = "2019-06-01";
    tags.Track = 3;
    tags.TrackCount = 12;
    tags.Disc = 1;
    tags.DiscCount = 2;
    tags.Cover = {"image/jpeg", {0xff, 0xd8, 0xff, 0xe0, 0, 0x10, 'J', 'F', 'I', 'F', 0}};
    info.SetTags(tags);
    editor.FileFormat().SetMP3CBR(44100, 192, 2);
    editor.Save(Path, 0, afMp3);
}

void ExpectTheSameTags(const TAudioTags& Original, const TAudioTags& Saved) {
    EXPECT_EQ(Saved.Title, Original.Title);
    EXPECT_EQ(Saved.Artist, Original.Artist);
    EXPECT_EQ(Saved.Album, Original.Album);
    EXPECT_EQ(Saved.Year, Original.Year);
    EXPECT_EQ(Saved.Genre, Original.Genre);
    EXPECT_EQ(Saved.Comment, Original.Comment);
    EXPECT_EQ(Saved.AlbumArtist, Original.AlbumArtist);
    EXPECT_EQ(Saved.Date, Original.Date);
    EXPECT_EQ(Saved.Track, Original.Track);
    EXPECT_EQ(Saved.TrackCount, Original.TrackCount);
    EXPECT_EQ(Saved.Disc, Original.Disc);
    EXPECT_EQ(Saved.DiscCount, Original.DiscCount);
    EXPECT_TRUE(Saved.Cover == Original.Cover) << "the cover";
}
