#include "source/recording/KeptDocumentDetails.h"

#include "audio/FileTags.h"
#include "platform/rtl/FileUtils.h"
#include "source/recording/ToolSoundFile.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace kept_document_details_detail {

constexpr const char* DetailsExtension = ".details";
// A tag's text can hold anything; the file is meant for the program, not for reading. The cover, written
// out in hexadecimal, takes at most twice its largest size.
constexpr std::size_t LongestDetails = (std::size_t(1) << 20) + 2 * file_tags::LargestPicture;

// One value a line: "%" and line ends written as "%25", "%0A" and "%0D".
std::string Escaped(const std::string& Text) {
    std::string out;
    for (const char c : Text) {
        if (c == '%')
            out += "%25";
        else if (c == '\n')
            out += "%0A";
        else if (c == '\r')
            out += "%0D";
        else
            out += c;
    }
    return out;
}

std::string Unescaped(const std::string& Text) {
    std::string out;
    for (std::size_t i = 0; i < Text.size(); ++i) {
        if (Text[i] == '%' && i + 2 < Text.size()) {
            const std::string code = Text.substr(i + 1, 2);
            if (code == "25" || code == "0A" || code == "0D") {
                out += code == "25" ? '%' : code == "0A" ? '\n' : '\r';
                i += 2;
                continue;
            }
        }
        out += Text[i];
    }
    return out;
}

std::string Hex(const std::vector<unsigned char>& Bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(Bytes.size() * 2);
    for (const unsigned char b : Bytes) {
        out += digits[b >> 4];
        out += digits[b & 15];
    }
    return out;
}

// The bytes written by Hex; nothing for any other text.
std::optional<std::vector<unsigned char>> FromHex(const std::string& Text) {
    if (Text.size() % 2 != 0) return std::nullopt;
    std::vector<unsigned char> bytes(Text.size() / 2);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto [end, error] = std::from_chars(Text.data() + 2 * i, Text.data() + 2 * i + 2, bytes[i], 16);
        if (error != std::errc() || end != Text.data() + 2 * i + 2) return std::nullopt;
    }
    return bytes;
}

std::optional<int> Number(const std::string& Text) {
    int value = 0;
    const auto [end, error] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
    if (error != std::errc() || end != Text.data() + Text.size()) return std::nullopt;
    return value;
}

} // namespace kept_document_details_detail

std::string KeptDetailsFile(const std::string& KeptFile) {
    return HiddenCompanionPath(KeptFile, kept_document_details_detail::DetailsExtension);
}

std::string KeptDetailsText(const TKeptDocumentDetails& Details) {
    using kept_document_details_detail::Escaped;
    using kept_document_details_detail::Hex;
    const TAudioTags& tags = Details.Tags;
    return "Document=" + Escaped(Details.DocumentPath) + "\n" +
           "BitsPerSample=" + std::to_string(Details.BitsPerSample) + "\n" +
           "FileChannels=" + std::to_string(Details.FileChannels) + "\n" + "Title=" + Escaped(tags.Title) +
           "\n" + "Artist=" + Escaped(tags.Artist) + "\n" + "Album=" + Escaped(tags.Album) + "\n" +
           "Year=" + Escaped(tags.Year) + "\n" + "Comment=" + Escaped(tags.Comment) + "\n" +
           "Genre=" + std::to_string(tags.Genre) + "\n" + "Description=" + Escaped(Details.Description) +
           "\n" + "AlbumArtist=" + Escaped(tags.AlbumArtist) + "\n" + "Date=" + Escaped(tags.Date) + "\n" +
           "GenreText=" + Escaped(tags.GenreText) + "\n" + "Track=" + std::to_string(tags.Track) + "\n" +
           "TrackCount=" + std::to_string(tags.TrackCount) + "\n" + "Disc=" + std::to_string(tags.Disc) +
           "\n" + "DiscCount=" + std::to_string(tags.DiscCount) + "\n" +
           "CoverType=" + Escaped(tags.Cover.MimeType) + "\n" + "Cover=" + Hex(tags.Cover.Data) + "\n" +

           "Codec=" + Escaped(Details.Codec) + "\n" + "BitRate=" + std::to_string(Details.BitRate) + "\n" +
           "OriginalRate=" + std::to_string(Details.OriginalRate) + "\n";
}

bool WriteKeptDetails(const std::string& KeptFile, const TKeptDocumentDetails& Details) {
    return WriteFileAtomically(KeptDetailsFile(KeptFile), KeptDetailsText(Details));
}

std::optional<TKeptDocumentDetails> ReadKeptDetails(const std::string& KeptFile) {
    using kept_document_details_detail::LongestDetails;
    const std::string path = KeptDetailsFile(KeptFile);
    // Only a file of this user's own: the folders it lies in are, but a file put there is not taken on
    // trust.
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_uid != ::geteuid())
        return std::nullopt;
    const std::optional<std::string> text = ReadFileBytes(path, LongestDetails);
    if (!text) return std::nullopt;
    return KeptDetailsFromText(*text);
}

std::optional<TKeptDocumentDetails> KeptDetailsFromText(const std::string& Text) {
    using namespace kept_document_details_detail;
    std::map<std::string, std::string> values;
    std::size_t at = 0;
    while (at < Text.size()) {
        std::size_t end = Text.find('\n', at);
        if (end == std::string::npos) end = Text.size();
        const std::string line = Text.substr(at, end - at);
        if (const std::size_t equals = line.find('='); equals != std::string::npos)
            values[line.substr(0, equals)] = Unescaped(line.substr(equals + 1));
        at = end + 1;
    }
    const std::optional<int> bits = Number(values["BitsPerSample"]);
    const std::optional<int> channels = Number(values["FileChannels"]);
    const std::optional<int> genre = Number(values["Genre"]);
    // Written whole or not at all: a file missing any of them is not of this program's writing.
    if (!values.count("Document") || !bits || !channels || !genre || *bits <= 0 || *bits > 64 ||
        *channels < 0 || *channels > 255 || *genre < -1 || *genre >= audio_genres::Count)
        return std::nullopt;
    TKeptDocumentDetails details;
    details.DocumentPath = values["Document"];
    details.BitsPerSample = *bits;
    details.FileChannels = *channels;
    details.Tags.Title = values["Title"];
    details.Tags.Artist = values["Artist"];
    details.Tags.Album = values["Album"];
    details.Tags.Year = values["Year"];
    details.Tags.Comment = values["Comment"];
    details.Tags.Genre = *genre;
    details.Description = values["Description"];
    // Details an older version kept say none of these: the document has none of them.
    details.Tags.AlbumArtist = values["AlbumArtist"];
    details.Tags.Date = values["Date"];
    details.Tags.GenreText = values["GenreText"];
    for (auto [key, field] :
         {std::pair{"Track", &TAudioTags::Track}, std::pair{"TrackCount", &TAudioTags::TrackCount},
          std::pair{"Disc", &TAudioTags::Disc}, std::pair{"DiscCount", &TAudioTags::DiscCount}})
        details.Tags.*field = std::max(0, Number(values[key]).value_or(0));
    if (const std::optional<std::vector<unsigned char>> cover = FromHex(values["Cover"]);
        cover && !cover->empty()) {
        details.Tags.Cover.Data = *cover;
        details.Tags.Cover.MimeType = values["CoverType"];
    }
    // Not in details an older version kept: those are read as of a file of no codec the writer keeps.
    details.Codec = values["Codec"];
    if (const std::optional<int> rate = Number(values["BitRate"]); rate && *rate > 0) details.BitRate = *rate;
    if (const std::optional<int> rate = Number(values["OriginalRate"]); rate && *rate > 0)
        details.OriginalRate = *rate;
    return details;
}

bool DeleteKeptFile(const std::string& KeptFile) {
    const bool gone = DeleteFile(KeptFile) || !FileExists(KeptFile);
    // The details go after the sound: a process ended between the two leaves details without a sound
    // file, which the next start's sweep removes, never a sound file without the details it had.
    if (gone) DeleteFile(KeptDetailsFile(KeptFile));
    return gone;
}
