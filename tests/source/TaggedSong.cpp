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
}
