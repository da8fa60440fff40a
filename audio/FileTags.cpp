/*
 * Reads and writes the texts, numbers and cover picture of a sound file's tags through TagLib,
 * with one set of fields for all the formats. Reading and writing both go through OpenTags, which
 * checks the file's kind and the claimed size of its tags before TagLib loads them. Texts and
 * numbers then pass through TagLib's property map, while the cover needs a branch for each format.
 * A write changes the tags in memory and puts them on the disk in one save at the end. Failures
 * are thrown as EAudioError; TagsAtOpen alone catches them and falls back to what the decoder
 * found.
 */
#include "audio/FileTags.h"

#include "audio/AudioError.h"

#include <taglib/aifffile.h>
#include <taglib/asffile.h>
#include <taglib/asfpicture.h>
#include <taglib/asftag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/infotag.h>
#include <taglib/mp4atom.h>
#include <taglib/mp4coverart.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/rifffile.h>
#include <taglib/tpropertymap.h>
#include <taglib/wavfile.h>
#include <taglib/xiphcomment.h>

#include <cctype>
#include <charconv>
#include <cstdio>
#include <memory>
#include <mutex>
#include <sys/stat.h>
#include <tuple>
#include <utility>

namespace file_tags_detail {

using namespace TagLib;

// The argument asks TagLib for UTF-8; without it the text would come back as Latin-1.
std::string Utf8(const String& text) {
    return text.to8Bit(true);
}

String Text(const std::string& text) {
    return String(text, String::UTF8);
}

// A WAV file's INFO texts are written in UTF-8, as the program's own WAV writer writes them and the
// common readers take them, and read as TagTextAsUtf8 reads them; TagLib's default would take them as
// Latin-1.
class TUtf8InfoText : public RIFF::Info::StringHandler {
public:
    String parse(const ByteVector& data) const override {
        std::string_view bytes(data.data(), data.size());
        // INFO texts are stored with a closing zero and sometimes padding, so "Song\0\0" becomes
        // "Song" before the encoding is judged.
        while (!bytes.empty() && bytes.back() == '\0')
            bytes.remove_suffix(1);
        return Text(TagTextAsUtf8(bytes)).stripWhiteSpace();
    }
    ByteVector render(const String& text) const override { return text.data(String::UTF8); }
};

void UseUtf8InfoText() {
    // TagLib keeps the bare pointer for the whole process, so the handler has to be static. It
    // must be set before a WAV file is opened, since the INFO texts are parsed then.
    static TUtf8InfoText handler;
    static std::once_flag once;
    std::call_once(once, [] { RIFF::Info::Tag::setStringHandler(&handler); });
}

// Declared noreturn because callers rely on it to end their work: nothing after a failed check
// tests for the failure again.
[[noreturn]] void Fail(const std::string& action, const std::string& path, const std::string& why) {
    throw EAudioError("Cannot " + action + " the tags of \"" + path + "\": " + why);
}

// Only a regular file is opened: a FIFO would block the open, a device would never end.
void RequireRegularFile(const std::string& action, const std::string& path) {
    // stat follows symbolic links, so a link to a regular file is accepted.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) Fail(action, path, "the file cannot be found.");
    if (!S_ISREG(info.st_mode)) Fail(action, path, "it is not a regular file.");
}

// A file opened only so that TagLib's own MP4 atom walk can state the size of the tag area before the
// MP4 reader loads it.
class TPlainFile : public File {
public:
    explicit TPlainFile(const char* path) : File(path) {}
    Tag* tag() const override { return nullptr; }
    AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
};

// A WAV (RIFF) or AIFF (IFF) file's chunks as TagLib's own chunk reader lists them, their headers only,
// so that the size of the chunks the tag readers load whole is known before they do.
class TChunkList : public RIFF::File {
public:
    TChunkList(const char* path, bool bigEndian) : RIFF::File(path, bigEndian ? BigEndian : LittleEndian) {}
    Tag* tag() const override { return nullptr; }
    AudioProperties* audioProperties() const override { return nullptr; }
    bool save() override { return false; }
    // Looks at the names and stated sizes alone, so no chunk's data is loaded. The ID3 chunk is
    // looked for in both its spellings, and a chunk of exactly the limit still passes.
    bool HasTagChunkLargerThan(std::size_t limit) const {
        for (unsigned i = 0; i < chunkCount(); ++i) {
            const ByteVector name = chunkName(i);
            if ((name == "LIST" || name == "ID3 " || name == "id3 ") && chunkDataSize(i) > limit) return true;
        }
        return false;
    }
};

// Refuses, before any tag reader allocates it, a tag area that claims more than LargestTag: an ID3
// tag at the file's start, a WAV or AIFF file's LIST or ID3 chunk, an MP4 file's ilst atom. (Every other
// tag area TagLib reads is bounded by its format: a FLAC metadata block holds at most 16 MB.)
void RefuseOversizedTags(const std::string& action, const std::string& path) {
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) Fail(action, path, "the file cannot be opened.");
    char head[12] = {};
    // A file shorter than 12 bytes is no error here: each check below first tests that enough
    // bytes were read for it.
    const std::size_t got = std::fread(head, 1, sizeof head, file.get());
    // Closed before TagLib opens the same path for itself below.
    file.reset();
    const auto tooLarge = [&] {
        Fail(action, path, "its tags state a size larger than any tag should have.");
    };
    // A tag's size is stated in its 10-byte header, so those bytes are enough to judge it without
    // reading the tag.
    if (got >= ID3v2::Header::size() && ByteVector(head, 3) == "ID3") {
        const ID3v2::Header header(ByteVector(head, ID3v2::Header::size()));
        if (header.completeTagSize() > file_tags::LargestTag) tooLarge();
    }
    const ByteVector form(head, 4);
    if (got == sizeof head && (form == "RIFF" || form == "FORM")) {
        // FORM (AIFF) states its chunk sizes big-endian and RIFF little-endian; with the wrong
        // order the sizes compared with the limit would be meaningless.
        const TChunkList chunks(path.c_str(), form == "FORM");
        if (chunks.HasTagChunkLargerThan(file_tags::LargestTag)) tooLarge();
    }
    // An MP4 file starts with a 4-byte atom size, so the name "ftyp" stands at bytes 4 to 7.
    if (got >= 8 && ByteVector(head + 4, 4) == "ftyp") {
        TPlainFile plain(path.c_str());
        if (!plain.isOpen()) Fail(action, path, "the file cannot be opened.");
        MP4::Atoms atoms(&plain);
        // Null when the file has no such atom, and then there is nothing to limit.
        const MP4::Atom* list = atoms.find("moov", "udta", "meta", "ilst");
        if (list && list->length > long(file_tags::LargestTag)) tooLarge();
    }
}

// The order matters: the file's kind is checked before anything opens it, the sizes before a tag
// reader allocates by them, and the text handler is set before INFO texts are parsed. The returned
// FileRef owns the file, so callers must keep it for as long as they use the File pointer taken
// from it.
FileRef OpenTags(const std::string& action, const std::string& path) {
    RequireRegularFile(action, path);
    RefuseOversizedTags(action, path);
    UseUtf8InfoText();
    // False skips the audio properties (length, bit rate), which are not needed for tags.
    FileRef ref(path.c_str(), false);
    if (ref.isNull() || !ref.file()->isValid())
        Fail(action, path, "the file is not of a format whose tags the program knows.");
    return ref;
}

bool IsXiph(File* file) {
    // A FLAC file is told by its class, because its tag() is a union of several tags and not the
    // Vorbis comment itself; in the Ogg formats tag() is that comment.
    return dynamic_cast<FLAC::File*>(file) || dynamic_cast<Ogg::XiphComment*>(file->tag());
}

// The ID3 version 2 tag of a file that carries its pictures in one; null for any other.
ID3v2::Tag* Id3v2Of(File* file) {
    // True makes an empty tag where the MP3 file has none, so a cover can be added to it; it
    // reaches the disk only with a save.
    if (auto* mpeg = dynamic_cast<MPEG::File*>(file)) return mpeg->ID3v2Tag(true);
    if (auto* wav = dynamic_cast<RIFF::WAV::File*>(file)) return wav->ID3v2Tag();
    if (auto* aiff = dynamic_cast<RIFF::AIFF::File*>(file)) return aiff->tag();
    return nullptr;
}

// The first value stands for a field that has several; a missing field and one without values both
// give an empty text.
std::string First(const PropertyMap& properties, const char* key) {
    const auto found = properties.find(key);
    return found == properties.end() || found->second.isEmpty() ? std::string() : Utf8(found->second.front());
}

// Gives 0 for whatever is not a positive number. from_chars does not skip spaces, hence the loop,
// and it stops at the first character that is no digit: " 07b" gives 7, while "A1", "-3" and a
// number too large for an int give 0.
int Number(const std::string& text) {
    int value = 0;
    const char* start = text.data();
    while (start < text.data() + text.size() && *start == ' ')
        ++start;
    std::from_chars(start, text.data() + text.size(), value);
    return value > 0 ? value : 0;
}

// "3/12" or "3" (with the count stated apart where the format keeps it so).
std::pair<int, int> NumberAndCount(const std::string& text, const std::string& count) {
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos) return {Number(text), Number(count)};
    // With a slash the separate count is not looked at: "3/12" gives 3 and 12, "/12" gives 0 and
    // 12, "3/" gives 3 and 0.
    return {Number(text.substr(0, slash)), Number(text.substr(slash + 1))};
}

std::string MimeOfMp4(MP4::CoverArt::Format format) {
    switch (format) {
    case MP4::CoverArt::JPEG:
        return "image/jpeg";
    case MP4::CoverArt::PNG:
        return "image/png";
    case MP4::CoverArt::BMP:
        return "image/bmp";
    case MP4::CoverArt::GIF:
        return "image/gif";
    default:
        // An unknown format gives an empty type, which Mp4FormatOf turns back into Unknown when
        // the cover is written again.
        return std::string();
    }
}

MP4::CoverArt::Format Mp4FormatOf(const std::string& mime) {
    // "image/jpg" is not the registered name, but it is found in tags, so it is taken as JPEG too.
    if (mime == "image/jpeg" || mime == "image/jpg") return MP4::CoverArt::JPEG;
    if (mime == "image/png") return MP4::CoverArt::PNG;
    if (mime == "image/bmp") return MP4::CoverArt::BMP;
    if (mime == "image/gif") return MP4::CoverArt::GIF;
    return MP4::CoverArt::Unknown;
}

void TakePicture(const std::string& mime, const ByteVector& data, TAudioPicture& into, std::string* note) {
    // A picture over the limit leaves `into` as it was, and the caller goes on with the other
    // tags; one of exactly the limit is taken.
    if (data.size() > file_tags::LargestPicture) {
        if (note) *note = "The cover picture is larger than 16 MB; it was left out.";
        return;
    }
    into.MimeType = mime;
    // Copied, because the bytes belong to the tag and go when the file is closed.
    into.Data.assign(data.begin(), data.end());
}

// Works on any list of FLAC picture pointers, whether from the file's own blocks or from a Vorbis
// comment. The pictures stay owned by the list's source.
template <class TPicturePointers>
void TakeFlacPicture(const TPicturePointers& pictures, TAudioPicture& into, std::string* note) {
    // The first picture is taken until a front cover turns up, and the first front cover then
    // stays: of back, front, front the second is chosen. The ASF and ID3 branches of ReadCover
    // choose in the same way.
    FLAC::Picture* chosen = nullptr;
    for (FLAC::Picture* picture : pictures)
        if (!chosen ||
            (picture->type() == FLAC::Picture::FrontCover && chosen->type() != FLAC::Picture::FrontCover))
            chosen = picture;
    if (chosen) TakePicture(Utf8(chosen->mimeType()), chosen->data(), into, note);
}

TAudioPicture ReadCover(File* file, std::string* note) {
    TAudioPicture cover;
    if (auto* flac = dynamic_cast<FLAC::File*>(file)) {
        TakeFlacPicture(flac->pictureList(), cover, note);
        // A FLAC file may keep its cover in picture blocks or inside its Vorbis comment; the
        // comment is asked only when the blocks gave none.
        if (cover.Empty() && flac->hasXiphComment())
            TakeFlacPicture(flac->xiphComment()->pictureList(), cover, note);
    } else if (auto* xiph = dynamic_cast<Ogg::XiphComment*>(file->tag())) {
        TakeFlacPicture(xiph->pictureList(), cover, note);
    } else if (auto* mp4 = dynamic_cast<MP4::File*>(file)) {
        if (mp4->hasMP4Tag() && mp4->tag()->contains("covr")) {
            const MP4::CoverArtList covers = mp4->tag()->item("covr").toCoverArtList();
            if (!covers.isEmpty())
                TakePicture(MimeOfMp4(covers.front().format()), covers.front().data(), cover, note);
        }
    } else if (auto* asf = dynamic_cast<ASF::File*>(file)) {
        const ASF::AttributeList attributes = asf->tag()->attribute("WM/Picture");
        // A default-made ASF picture counts as valid, so the search starts from an explicitly
        // invalid one to mean that nothing is chosen yet.
        ASF::Picture chosen = ASF::Picture::fromInvalid();
        for (const ASF::Attribute& attribute : attributes) {
            // An attribute that holds no readable picture converts to an invalid one, which the
            // next test skips.
            const ASF::Picture picture = attribute.toPicture();
            if (picture.isValid() && (!chosen.isValid() || (picture.type() == ASF::Picture::FrontCover &&
                                                            chosen.type() != ASF::Picture::FrontCover)))
                chosen = picture;
        }
        if (chosen.isValid()) TakePicture(Utf8(chosen.mimeType()), chosen.picture(), cover, note);
    } else if (ID3v2::Tag* id3 = Id3v2Of(file)) {
        ID3v2::AttachedPictureFrame* chosen = nullptr;
        for (ID3v2::Frame* frame : id3->frameList("APIC")) {
            // The cast gives null for a frame TagLib did not parse as a picture, and such a frame
            // is passed over.
            auto* picture = dynamic_cast<ID3v2::AttachedPictureFrame*>(frame);
            if (picture && (!chosen || (picture->type() == ID3v2::AttachedPictureFrame::FrontCover &&
                                        chosen->type() != ID3v2::AttachedPictureFrame::FrontCover)))
                chosen = picture;
        }
        if (chosen) TakePicture(Utf8(chosen->mimeType()), chosen->picture(), cover, note);
    }
    return cover;
}

// Replaces all the pictures of the file with this one as the front cover, or just removes them
// when the cover is empty. It changes the tags in memory only; Save must follow.
void WriteCover(File* file, const TAudioPicture& cover) {
    const ByteVector data(reinterpret_cast<const char*>(cover.Data.data()), unsigned(cover.Data.size()));
    auto flacPicture = [&] {
        // Not freed here: addPicture takes ownership, for the FLAC file as for the Vorbis comment.
        // So the lambda is called only where its result is added at once.
        auto* picture = new FLAC::Picture;
        picture->setType(FLAC::Picture::FrontCover);
        picture->setMimeType(Text(cover.MimeType));
        picture->setData(data);
        return picture;
    };
    if (auto* flac = dynamic_cast<FLAC::File*>(file)) {
        flac->removePictures();
        // The comment's pictures go as well; otherwise ReadCover would find an old one there after
        // the cover was removed.
        if (flac->hasXiphComment()) flac->xiphComment()->removeAllPictures();
        if (!cover.Empty()) flac->addPicture(flacPicture());
    } else if (auto* xiph = dynamic_cast<Ogg::XiphComment*>(file->tag())) {
        xiph->removeAllPictures();
        if (!cover.Empty()) xiph->addPicture(flacPicture());
    } else if (auto* mp4 = dynamic_cast<MP4::File*>(file)) {
        if (cover.Empty())
            mp4->tag()->removeItem("covr");
        else
            mp4->tag()->setItem("covr",
                                MP4::CoverArtList().append(MP4::CoverArt(Mp4FormatOf(cover.MimeType), data)));
    } else if (auto* asf = dynamic_cast<ASF::File*>(file)) {
        asf->tag()->removeItem("WM/Picture");
        if (cover.Empty()) return;
        ASF::Picture picture;
        picture.setType(ASF::Picture::FrontCover);
        picture.setMimeType(Text(cover.MimeType));
        picture.setPicture(data);
        asf->tag()->setAttribute("WM/Picture", ASF::Attribute(picture));
    } else if (ID3v2::Tag* id3 = Id3v2Of(file)) {
        id3->removeFrames("APIC");
        if (cover.Empty()) return;
        // The tag owns the frame once addFrame has taken it, and deletes it with its other frames.
        auto* picture = new ID3v2::AttachedPictureFrame;
        picture->setType(ID3v2::AttachedPictureFrame::FrontCover);
        picture->setMimeType(Text(cover.MimeType));
        picture->setPicture(data);
        id3->addFrame(picture);
    }
}

// Saves as each format is best read: ID3 version 2.4 (UTF-8 texts, full dates) without adding an ID3
// version 1 tag or dropping any other the file has.
bool Save(File* file) {
    // The casts are needed because the general save() takes no options for the ID3 version or for
    // which tags to keep.
    if (auto* mpeg = dynamic_cast<MPEG::File*>(file))
        return mpeg->save(MPEG::File::AllTags, File::StripNone, ID3v2::v4, File::DoNotDuplicate);
    if (auto* wav = dynamic_cast<RIFF::WAV::File*>(file))
        return wav->save(RIFF::WAV::File::AllTags, File::StripNone, ID3v2::v4);
    return file->save();
}

} // namespace file_tags_detail

TAudioTags ReadFileTags(const std::string& path, std::string* note) {
    using namespace file_tags_detail;
    const FileRef ref = OpenTags("read", path);
    File* file = ref.file();
    // This is a copy, so filling it in from the INFO list below does not alter the file's own
    // tags.
    PropertyMap properties = file->properties();
    // A WAV file's INFO list fills in what its id3 chunk does not say.
    if (auto* wav = dynamic_cast<RIFF::WAV::File*>(file); wav && wav->hasInfoTag())
        for (const auto& [key, values] : wav->InfoTag()->properties())
            if (!properties.contains(key)) properties.insert(key, values);
    TAudioTags tags;
    tags.Title = First(properties, "TITLE");
    tags.Artist = First(properties, "ARTIST");
    tags.Album = First(properties, "ALBUM");
    tags.AlbumArtist = First(properties, "ALBUMARTIST");
    // Some writers put a Vorbis comment's comment under DESCRIPTION.
    tags.Comment = First(properties, "COMMENT");
    if (tags.Comment.empty()) tags.Comment = First(properties, "DESCRIPTION");
    tags.Date = First(properties, "DATE");
    // The year is the first four characters of a longer date that starts with a digit:
    // "2021-05-03" gives "2021". Anything else, such as "1999" or "May 2020", is kept whole.
    tags.Year = tags.Date.size() > 4 && std::isdigit(static_cast<unsigned char>(tags.Date[0]))
                    ? tags.Date.substr(0, 4)
                    : tags.Date;
    tags.GenreText = First(properties, "GENRE");
    // -1 stands for no genre; TagsAtOpen relies on a negative number together with an empty text
    // to see that the file names none.
    tags.Genre = tags.GenreText.empty() ? -1 : audio_genres::Find(tags.GenreText);
    // The count goes by two names in use; the second is looked up only when the first is missing
    // or empty.
    const auto count = [&](const char* key, const char* other) {
        const std::string stated = First(properties, key);
        return stated.empty() ? First(properties, other) : stated;
    };
    std::tie(tags.Track, tags.TrackCount) =
        NumberAndCount(First(properties, "TRACKNUMBER"), count("TRACKTOTAL", "TOTALTRACKS"));
    std::tie(tags.Disc, tags.DiscCount) =
        NumberAndCount(First(properties, "DISCNUMBER"), count("DISCTOTAL", "TOTALDISCS"));
    tags.Cover = ReadCover(file, note);
    return tags;
}

// The fields set here replace the file's own, and an empty one is removed.
void WriteFileTags(const std::string& path, const TAudioTags& tags) {
    using namespace file_tags_detail;
    // The same limit as in TakePicture, checked before the file is opened, so that no cover is
    // written that a later read would leave out.
    if (tags.Cover.Data.size() > file_tags::LargestPicture)
        Fail("write", path, "the cover picture is larger than 16 MB.");
    const FileRef ref = OpenTags("write", path);
    File* file = ref.file();
    // Starts from what the file has, so that fields the program does not edit, such as a composer,
    // are handed back unchanged.
    PropertyMap properties = file->properties();
    const auto set = [&](const char* key, const std::string& value) {
        // Erased first because insert adds to the values already under the key: the old title
        // would otherwise stay beside the new one.
        properties.erase(key);
        if (!value.empty()) properties.insert(key, StringList(Text(value)));
    };
    // A number of 0 or less becomes an empty text, which makes `set` remove the field.
    const auto number = [](int value) { return value > 0 ? std::to_string(value) : std::string(); };
    set("TITLE", tags.Title);
    set("ARTIST", tags.Artist);
    set("ALBUM", tags.Album);
    set("ALBUMARTIST", tags.AlbumArtist);
    set("DATE", tags.DateText());
    set("GENRE", tags.GenreName());
    set("COMMENT", tags.Comment);
    // Each spelling of the counts goes, or an old TOTALTRACKS could contradict the new count. The
    // Vorbis branch below then sets one spelling again.
    for (const char* key : {"TOTALTRACKS", "TOTALDISCS", "TRACKTOTAL", "DISCTOTAL"})
        properties.erase(key);
    if (IsXiph(file)) {
        // Vorbis comments state the counts apart.
        set("TRACKNUMBER", number(tags.Track));
        set("TRACKTOTAL", number(tags.TrackCount));
        set("DISCNUMBER", number(tags.Disc));
        set("DISCTOTAL", number(tags.DiscCount));
    } else {
        // Track 3 of 12 gives "3/12", track 3 without a count "3", and a count alone "0/12", which
        // NumberAndCount reads back as 0 and 12. With neither the text is empty and the field is
        // removed.
        const auto pair = [&](int value, int count) {
            if (count <= 0) return number(value);
            return std::to_string(value > 0 ? value : 0) + "/" + std::to_string(count);
        };
        set("TRACKNUMBER", pair(tags.Track, tags.TrackCount));
        set("DISCNUMBER", pair(tags.Disc, tags.DiscCount));
    }
    // Must come before the INFO fields are set below: for a WAV file it writes the INFO list too,
    // and would replace them.
    file->setProperties(properties);
    // A WAV file's INFO list is what most readers take; its date and track fields take the whole date and
    // the track's number, where the general mapping keeps only plain numbers.
    if (auto* wav = dynamic_cast<RIFF::WAV::File*>(file)) {
        // An empty text removes the field, so a cleared date leaves no old one behind.
        wav->InfoTag()->setFieldText("ICRD", Text(tags.DateText()));
        wav->InfoTag()->setFieldText("IPRT", Text(number(tags.Track)));
    }
    WriteCover(file, tags.Cover);
    if (!Save(file)) Fail("write", path, "the file cannot be written.");
}

// Does nothing when the basic fields are all there is, so the file is not opened or rewritten
// needlessly.
void WriteTagsBeyondBasics(const std::string& path, const TAudioTags& tags) {
    if (!tags.HasMoreThanBasics()) return;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    char magic[4] = {};
    // An RF64 file, the WAV form for sizes beyond 4 GB, is left as it is without an error. A file
    // that cannot be opened does not return here: WriteFileTags then throws with the reason.
    if (file && std::fread(magic, 1, sizeof magic, file.get()) == sizeof magic &&
        std::string(magic, sizeof magic) == "RF64")
        return;
    // Closes this handle before the file is opened again for writing.
    file.reset();
    WriteFileTags(path, tags);
}

// Joins two sources: the file's own tags come first, and what the decoder reported fills the gaps.
TAudioTags TagsAtOpen(const std::string& path, const TAudioTags& decoded) {
    TAudioTags tags;
    try {
        tags = ReadFileTags(path);
    } catch (const EAudioError&) {
        // Tags that cannot be read do not keep the file from opening; the decoder's are used whole
        // instead.
        return decoded;
    }
    // Filled field by field: a file with a title but no artist keeps its title and takes the
    // decoded artist. The other texts, the numbers and the cover come from the file alone.
    for (auto field : {&TAudioTags::Title, &TAudioTags::Artist, &TAudioTags::Album, &TAudioTags::Year,
                       &TAudioTags::Comment})
        if ((tags.*field).empty()) tags.*field = decoded.*field;
    // A genre text without a known number is still the file's own genre, so the decoded number
    // must not take its place.
    if (tags.Genre < 0 && tags.GenreText.empty()) tags.Genre = decoded.Genre;
    return tags;
}
