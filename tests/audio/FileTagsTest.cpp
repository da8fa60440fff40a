// The tag layer against the field's own tools: files they tag are read, files it tags they read, in
// every format and every script; the sound of a file it tags stays as it was.
#include "audio/FileTags.h"
#include "AudioTestFiles.h"
#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/AudioInformation2.h"
#include "audio/AudioWriter.h"

#include <gtest/gtest.h>

#include <chrono>
#include <sys/stat.h>

using namespace audio_test_files;

namespace {

// One text in each script; the fields take them in turn, shifted by the format, so that every script
// passes through several fields and every format.
const std::vector<std::string> Scripts = {
    "Café déjà vu — Øresund", "Кино и песни",      "Ελληνική μουσική", "שיר עברי", "أغنية عربية",
    "日本語の歌 中文歌曲",    "Emoji 🎵🎸🥁"};

std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// A small PNG made by ffmpeg: a real picture, as players hold covers.
const std::string& CoverPng() {
    static const std::string path = [] {
        const std::string png = Scratch("cover.png");
        RunTool("ffmpeg -y -v error -f lavfi -i color=c=red:s=16x16 -frames:v 1 " + Quoted(png));
        return png;
    }();
    return path;
}

TAudioPicture CoverPicture() {
    const std::string bytes = ReadBytes(CoverPng());
    return {"image/png", std::vector<unsigned char>(bytes.begin(), bytes.end())};
}

TAudioTags FullTags(std::size_t shift) {
    const auto script = [&](std::size_t field) { return Scripts[(field + shift) % Scripts.size()]; };
    TAudioTags tags;
    tags.Title = script(0);
    tags.Artist = script(1);
    tags.Album = script(2);
    tags.AlbumArtist = script(3);
    tags.Comment = script(4);
    tags.GenreText = script(5);
    tags.Date = "2024-05-17";
    tags.Year = "2024";
    tags.Track = 3;
    tags.TrackCount = 12;
    tags.Disc = 1;
    tags.DiscCount = 2;
    tags.Cover = CoverPicture();
    return tags;
}

struct TFormat {
    const char* Name;
    const char* Extension;
    const char* Codec;      // ffmpeg's arguments for a plain file of the format
    bool ProbedAlbumArtist; // ffprobe reads the album artist the layer writes (not from a WAV's INFO list)
};

const std::vector<TFormat> Formats = {
    {"FLAC", ".flac", "-c:a flac", true},
    {"Ogg Opus", ".opus", "-c:a libopus", true},
    {"Ogg Vorbis", ".ogg", "-c:a libvorbis", true},
    {"M4A AAC", ".m4a", "-c:a aac", true},
    {"M4A ALAC", ".m4a", "-c:a alac", true},
    {"MP3", ".mp3", "-c:a libmp3lame", true},
    {"WAV", ".wav", "-c:a pcm_s16le", false},
    {"AIFF", ".aiff", "-c:a pcm_s16be", true},
    {"WMA", ".wma", "-c:a wmav2", true},
};

std::string PlainFile(const TFormat& format, const std::string& name) {
    const std::string path = Scratch(name + format.Extension);
    std::remove(path.c_str());
    EXPECT_TRUE(RunTool("ffmpeg -y -v error -f lavfi -i sine=f=440:d=0.1 -ac 2 -map_metadata -1 " +
                        std::string(format.Codec) + " " + Quoted(path)))
        << format.Name;
    return path;
}

// The decoded sound, as ffmpeg hashes it.
std::string SoundHash(const std::string& path) {
    return Capture("ffmpeg -v error -i " + Quoted(path) + " -map 0:a -f md5 -");
}

// ffprobe's tags of a file, the container's and the stream's, by lower-case names without "_".
std::map<std::string, std::string> ProbedTags(const std::string& path) {
    std::map<std::string, std::string> tags;
    for (const auto& [key, value] : Probe(path)) {
        if (key.rfind("tag:", 0) != 0) continue;
        std::string name;
        for (char c : key.substr(4))
            if (c != '_') name += c;
        tags.emplace(name, value);
    }
    return tags;
}

void ExpectTags(const TAudioTags& want, const TAudioTags& got, bool numbers, bool cover) {
    EXPECT_EQ(got.Title, want.Title);
    EXPECT_EQ(got.Artist, want.Artist);
    EXPECT_EQ(got.Album, want.Album);
    EXPECT_EQ(got.Comment, want.Comment);
    EXPECT_EQ(got.GenreText, want.GenreText);
    EXPECT_EQ(got.Year, want.Year);
    EXPECT_EQ(got.Date, want.Date);
    EXPECT_EQ(got.Track, want.Track);
    if (numbers) {
        EXPECT_EQ(got.AlbumArtist, want.AlbumArtist);
        EXPECT_EQ(got.TrackCount, want.TrackCount);
        EXPECT_EQ(got.Disc, want.Disc);
        EXPECT_EQ(got.DiscCount, want.DiscCount);
    }
    if (cover) {
        EXPECT_EQ(got.Cover.MimeType, want.Cover.MimeType);
        EXPECT_TRUE(got.Cover.Data == want.Cover.Data) << "the cover's bytes";
    }
}

} // namespace

TEST(FileTags, WrittenTagsReadBackByTheToolsAndTheLayerInEveryFormatAndScript) {
    for (std::size_t f = 0; f < Formats.size(); ++f) {
        const TFormat& format = Formats[f];
        SCOPED_TRACE(format.Name);
        const std::string path = PlainFile(format, "written");
        const std::string sound = SoundHash(path);
        const TAudioTags tags = FullTags(f);
        ASSERT_NO_THROW(WriteFileTags(path, tags));
        EXPECT_EQ(SoundHash(path), sound) << "the sound changed";
        ExpectTags(tags, ReadFileTags(path), true, true);

        const std::map<std::string, std::string> probed = ProbedTags(path);
        auto probedValue = [&](const char* key) {
            return probed.count(key) ? probed.at(key) : std::string();
        };
        EXPECT_EQ(probedValue("title"), tags.Title);
        EXPECT_EQ(probedValue("artist"), tags.Artist);
        EXPECT_EQ(probedValue("album"), tags.Album);
        EXPECT_EQ(probedValue("comment"), tags.Comment);
        EXPECT_EQ(probedValue("genre"), tags.GenreText);
        // (ffprobe gives a WMA file's date under the attribute's own name.)
        EXPECT_EQ((probedValue("date") + probedValue("wm/year")).substr(0, 4), "2024");
        EXPECT_EQ(probedValue("track").substr(0, 1), "3");
        if (format.ProbedAlbumArtist) {
            EXPECT_EQ(probedValue("albumartist"), tags.AlbumArtist);
        }

        // Tags written again in place of others leave none of the old behind, and none at all clears them.
        ASSERT_NO_THROW(WriteFileTags(path, FullTags(f + 1)));
        ExpectTags(FullTags(f + 1), ReadFileTags(path), true, true);
        ASSERT_NO_THROW(WriteFileTags(path, TAudioTags()));
        EXPECT_TRUE(ReadFileTags(path).Empty()) << "tags left after clearing them";
    }
}

TEST(FileTags, TheToolsCheckTheFilesTheLayerTagged) {
    const TAudioTags tags = FullTags(0);
    const std::string flac = PlainFile(Formats[0], "checked");
    ASSERT_NO_THROW(WriteFileTags(flac, tags));
    EXPECT_TRUE(RunTool("flac -t -s " + Quoted(flac))) << "flac -t";
    const std::string pictures = Capture("metaflac --list --block-type=PICTURE " + Quoted(flac));
    EXPECT_NE(pictures.find("MIME type: image/png"), std::string::npos) << pictures;
    EXPECT_NE(pictures.find("type: 3 (Cover (front))"), std::string::npos) << pictures;
    const std::string comments = Capture("metaflac --export-tags-to=- " + Quoted(flac));
    for (const std::string& line :
         {"TITLE=" + tags.Title, "ALBUMARTIST=" + tags.AlbumArtist, std::string("TRACKNUMBER=3"),
          std::string("TRACKTOTAL=12"), std::string("DISCNUMBER=1"), std::string("DISCTOTAL=2"),
          std::string("DATE=2024-05-17")})
        EXPECT_NE(comments.find(line + "\n"), std::string::npos) << line << " in\n" << comments;

    const std::string opus = PlainFile(Formats[1], "checked");
    ASSERT_NO_THROW(WriteFileTags(opus, tags));
    const std::string info = Capture("opusinfo " + Quoted(opus));
    EXPECT_NE(info.find("METADATA_BLOCK_PICTURE="), std::string::npos) << info;
    EXPECT_NE(info.find("TRACKNUMBER=3"), std::string::npos) << info;
    EXPECT_TRUE(RunTool("opusinfo " + Quoted(opus))) << "opusinfo found a fault";
}

TEST(FileTags, TagsTheToolsWroteAreRead) {
    const std::string cover = CoverPng();
    const TAudioTags tags = FullTags(2);
    const std::string wav = Scratch("tool-source.wav");
    ASSERT_TRUE(RunTool("ffmpeg -y -v error -f lavfi -i sine=f=440:d=0.3 " + Quoted(wav)));
    const std::string vorbis =
        "--tag=TITLE=" + Quoted(tags.Title) + " --tag=ARTIST=" + Quoted(tags.Artist) +
        " --tag=ALBUM=" + Quoted(tags.Album) + " --tag=ALBUMARTIST=" + Quoted(tags.AlbumArtist) +
        " --tag=COMMENT=" + Quoted(tags.Comment) + " --tag=GENRE=" + Quoted(tags.GenreText) +
        " --tag=DATE=2024-05-17 --tag=TRACKNUMBER=3 --tag=TRACKTOTAL=12 --tag=DISCNUMBER=1 "
        "--tag=DISCTOTAL=2";
    const std::string metadata =
        "-metadata title=" + Quoted(tags.Title) + " -metadata artist=" + Quoted(tags.Artist) +
        " -metadata album=" + Quoted(tags.Album) + " -metadata album_artist=" + Quoted(tags.AlbumArtist) +
        " -metadata comment=" + Quoted(tags.Comment) + " -metadata genre=" + Quoted(tags.GenreText) +
        " -metadata date=2024-05-17 -metadata track=3/12 -metadata disc=1/2";
    struct TMade {
        const char* Name;
        std::string Extension, Command; // the command ends with the output's name
        bool Cover;
    };
    const std::vector<TMade> made = {
        {"flac", ".flac", "flac -s -f --picture=" + Quoted(cover) + " " + vorbis + " " + Quoted(wav) + " -o",
         true},
        {"opusenc", ".opus",
         "opusenc --quiet --picture " + Quoted(cover) + " " +
             [&] {
                 std::string s = vorbis;
                 for (std::size_t at; (at = s.find("--tag=")) != std::string::npos;)
                     s.replace(at, 6, "--comment ");
                 return s;
             }() +
             " " + Quoted(wav),
         true},
        {"ffmpeg M4A", ".m4a",
         "ffmpeg -y -v error -i " + Quoted(wav) + " -i " + Quoted(cover) +
             " -map 0:a -map 1:v -c:a aac -c:v copy -disposition:v attached_pic " + metadata,
         true},
        {"ffmpeg MP3", ".mp3",
         "ffmpeg -y -v error -i " + Quoted(wav) + " -i " + Quoted(cover) +
             " -map 0:a -map 1:v -c:a libmp3lame -c:v copy -disposition:v attached_pic -id3v2_version 4 " +
             metadata,
         true},
        {"ffmpeg Ogg Vorbis", ".ogg", "ffmpeg -y -v error -i " + Quoted(wav) + " -c:a libvorbis " + metadata,
         false},
    };
    for (const TMade& m : made) {
        SCOPED_TRACE(m.Name);
        const std::string path = Scratch(std::string("tool-made") + m.Extension);
        std::remove(path.c_str());
        ASSERT_TRUE(RunTool(m.Command + " " + Quoted(path)));
        TAudioTags want = tags;
        ExpectTags(want, ReadFileTags(path), true, m.Cover);
    }
}

// A WAV file's INFO list carries no encoding: text that is not UTF-8 is the Windows code page most
// such files were written in, and reads as the letters it holds.
TEST(FileTags, AWavsInfoTextInTheWindowsCodePageReadsAsItsLetters) {
    const std::string wav = Scratch("cp1252.wav");
    ASSERT_TRUE(RunTool("sox -n -r 44100 -c 1 -b 16 " + Quoted(wav) + " synth 0.1 sine 440")); // no INFO list
    std::string bytes = ReadBytes(wav);
    const std::string title = "Caf\xe9 \x80 5\0"; // "Café € 5" in Windows-1252, ended by a zero
    std::string list = "LIST" + std::string(4, '\0') + "INFO" + "INAM" + std::string(4, '\0') + title;
    list[4] = char(list.size() - 8);
    list[16] = char(title.size());
    bytes += list;
    const std::uint32_t riff = std::uint32_t(bytes.size() - 8);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = char((riff >> (8 * i)) & 0xff);
    std::ofstream(wav, std::ios::binary) << bytes;
    EXPECT_EQ(ReadFileTags(wav).Title, "Café € 5");
}

TEST(FileTags, ASaveCarriesTheTagsAcrossFormats) {
    // A FLAC's tags, as it opens, saved as MP3 and as WAV by the program's writer, come back whole.
    const std::string flac = PlainFile(Formats[0], "across");
    const TAudioTags tags = FullTags(4);
    ASSERT_NO_THROW(WriteFileTags(flac, tags));
    const TAudioTags opened = TagsAtOpen(flac, TAudioDecoder(flac).Tags());
    ExpectTags(tags, opened, true, true);
    const std::vector<float> sound = Sine(44100, 2, 0.5, 440);
    for (const int code : {afMp3, afWav}) {
        SCOPED_TRACE(code);
        TOutputFormat format;
        format.Code = code;
        const std::string saved = Scratch(code == afMp3 ? "across.mp3" : "across.wav");
        TAudioWriter writer(saved, format, 44100, 2, opened);
        writer.Write(sound.data(), std::int64_t(sound.size() / 2));
        writer.Close();
        ExpectTags(tags, ReadFileTags(saved), true, true);
        // The length the file states and its sound survive the tag's rewriting: it opens as the same file
        // saved with the tags its encoder writes itself does.
        TAudioDecoder decoder(saved);
        const std::string plain = Scratch(code == afMp3 ? "across-plain.mp3" : "across-plain.wav");
        TAudioTags basic;
        basic.Title = tags.Title;
        TAudioWriter plainWriter(plain, format, 44100, 2, basic);
        plainWriter.Write(sound.data(), std::int64_t(sound.size() / 2));
        plainWriter.Close();
        EXPECT_EQ(decoder.LengthFrames(), TAudioDecoder(plain).LengthFrames()) << "the length changed";
        EXPECT_EQ(SoundHash(saved), SoundHash(plain)) << "the sound changed";
        // And back again: the MP3's or WAV's tags into a FLAC.
        const std::string back = PlainFile(Formats[0], "across-back");
        ASSERT_NO_THROW(WriteFileTags(back, TagsAtOpen(saved, decoder.Tags())));
        ExpectTags(tags, ReadFileTags(back), true, true);
    }
}

TEST(FileTags, TheBatchConvertersTagCopyCarriesThemAll) {
    const std::string flac = PlainFile(Formats[0], "copy-source");
    const TAudioTags tags = FullTags(5);
    ASSERT_NO_THROW(WriteFileTags(flac, tags));
    TAudioInformation2 information;
    information.Open(flac);
    for (const std::size_t f : {std::size_t(5), std::size_t(6)}) { // MP3, WAV
        SCOPED_TRACE(Formats[f].Name);
        const std::string converted = PlainFile(Formats[f], "copied");
        const std::string sound = SoundHash(converted);
        ASSERT_NO_THROW(information.WriteTags(converted));
        ExpectTags(tags, ReadFileTags(converted), true, true);
        EXPECT_EQ(SoundHash(converted), sound) << "the sound changed";
    }
}

TEST(FileTags, BadFilesAreRefusedInWordsWithoutBlocking) {
    const std::string fifo = Scratch("tags.fifo");
    std::remove(fifo.c_str());
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_THROW(ReadFileTags(fifo), EAudioError);
    EXPECT_THROW(WriteFileTags(fifo, FullTags(0)), EAudioError);
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5)) << "the FIFO was opened";
    std::remove(fifo.c_str());

    // An ID3 tag that claims 200 MB in a file of a few bytes: refused before it is read.
    const std::string lying = Scratch("lying.mp3");
    {
        std::ofstream out(lying, std::ios::binary);
        const unsigned char header[10] = {'I', 'D', '3', 4, 0, 0, 0x60, 0, 0, 0}; // 0x60 << 21 bytes
        out.write(reinterpret_cast<const char*>(header), sizeof header);
        out << std::string(4096, '\0');
    }
    try {
        ReadFileTags(lying);
        ADD_FAILURE() << "a 200 MB tag was read";
    } catch (const EAudioError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than any tag"), std::string::npos) << e.what();
    }
    // A WAV file whose INFO list is larger than any tag area: refused, not loaded.
    const std::string wav = PlainFile(Formats[6], "large-list");
    {
        std::string bytes = ReadBytes(wav);
        const std::uint32_t size = std::uint32_t(file_tags::LargestTag + 2);
        std::string list = "LIST" + std::string(4, '\0') + "INFO" + std::string(size - 4, ' ');
        for (int i = 0; i < 4; ++i)
            list[4 + i] = char((size >> (8 * i)) & 0xff);
        bytes += list;
        const std::uint32_t riff = std::uint32_t(bytes.size() - 8);
        for (int i = 0; i < 4; ++i)
            bytes[4 + i] = char((riff >> (8 * i)) & 0xff);
        std::ofstream(wav, std::ios::binary) << bytes;
    }
    try {
        ReadFileTags(wav);
        ADD_FAILURE() << "a 32 MB INFO list was read";
    } catch (const EAudioError& e) {
        EXPECT_NE(std::string(e.what()).find("larger than any tag"), std::string::npos) << e.what();
    }
    std::remove(wav.c_str());

    const std::string text = Scratch("not-sound.flac");
    std::ofstream(text) << "not a sound file";
    EXPECT_THROW(ReadFileTags(text), EAudioError);
    EXPECT_THROW(ReadFileTags(Scratch("no-such-file.flac")), EAudioError);

    // A cover larger than any is written into no file; the file stays as it was.
    const std::string flac = PlainFile(Formats[0], "large-cover");
    const std::string before = ReadBytes(flac);
    TAudioTags tags = FullTags(0);
    tags.Cover.Data.resize(file_tags::LargestPicture + 1);
    EXPECT_THROW(WriteFileTags(flac, tags), EAudioError);
    EXPECT_EQ(ReadBytes(flac), before);
}
