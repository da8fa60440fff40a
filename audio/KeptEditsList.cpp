#include "audio/KeptEditsList.h"

#include "audio/FileRates.h"

#include <bit>
#include <charconv>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <limits>
#include <linux/limits.h>
#include <xxhash.h>

namespace kept_edits_list_detail {

constexpr const char* Head = "OLVA kept edits 1\n";

std::string Hex(std::uint64_t Value) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, Value);
    return text;
}

// Reads the fields of a line one after another.
class TFields {
public:
    explicit TFields(const std::string& Line) : FLine(Line) {}
    template <typename T> bool Number(T& Value, int Base = 10) {
        Skip();
        const auto [end, error] =
            std::from_chars(FLine.data() + FAt, FLine.data() + FLine.size(), Value, Base);
        if (error != std::errc()) return false;
        FAt = std::size_t(end - FLine.data());
        return true;
    }
    bool Gain(float& Value) {
        std::uint32_t bits = 0;
        if (!Number(bits, 16)) return false;
        Value = std::bit_cast<float>(bits);
        return std::isfinite(Value) && Value >= 0; // a gain is a number, 0 or more
    }
    bool Ended() const { return FAt == FLine.size(); }

private:
    void Skip() {
        if (FAt < FLine.size() && FLine[FAt] == ' ') ++FAt;
    }
    const std::string& FLine;
    std::size_t FAt = 0;
};

// The text of the length the line ends with, on the lines from `At` on (up to `Last`), which it passes; a
// text said to be longer than `Longest` is refused before it is taken.
bool TakeText(TFields& Fields, const std::string& Text, std::size_t& At, std::size_t Last,
              std::size_t Longest, std::string& Taken) {
    std::size_t bytes = 0;
    // The text's own line end may be the last before the closing line (a list without stretches).
    if (!Fields.Number(bytes) || !Fields.Ended() || bytes > Longest || bytes > Last || At + bytes > Last ||
        Text[At + bytes] != '\n')
        return false;
    Taken = Text.substr(At, bytes);
    At += bytes + 1;
    return true;
}

constexpr std::int64_t Largest = std::numeric_limits<std::int64_t>::max();

// Whether the numbers of a stretch can be taken as they are, for a list of `Channels` channels: a first
// frame and a count that end where a 64-bit count still reaches, within their block, and a block whose
// bytes end where a file offset still reaches. (Whether the samples file holds it is the reader's part.)
bool SliceFits(const TKeptSlice& Slice, int Channels) {
    if (Slice.From < 0 || Slice.Frames <= 0 || Slice.From > Largest - Slice.Frames) return false;
    if (Slice.FromOrigin) return true;
    const std::int64_t frameBytes = std::int64_t(Channels) * std::int64_t(sizeof(float));
    return Slice.Offset >= 0 && Slice.BlockFrames > 0 && Slice.BlockFrames <= Largest / frameBytes &&
           Slice.Offset <= Largest - Slice.BlockFrames * frameBytes &&
           Slice.From + Slice.Frames <= Slice.BlockFrames;
}

} // namespace kept_edits_list_detail

std::int64_t TKeptEditsList::Frames() const {
    std::int64_t frames = 0;
    for (const TKeptSlice& slice : Slices)
        frames += slice.Frames;
    return frames;
}

bool TKeptEditsList::WholeOrigin(std::int64_t OriginFrames) const {
    std::int64_t at = 0;
    for (const TKeptSlice& slice : Slices) {
        if (!slice.FromOrigin || slice.From != at || slice.Gain != 1.0f) return false;
        at += slice.Frames;
    }
    return Origin && at == OriginFrames;
}

std::string KeptEditsListText(const TKeptEditsList& List) {
    using namespace kept_edits_list_detail;
    std::string text = Head;
    text += "rate " + std::to_string(List.SampleRate) + "\n";
    text += "channels " + std::to_string(List.Channels) + "\n";
    // Texts of any bytes follow their line, which gives their length.
    if (List.Origin)
        text += "origin " + std::to_string(List.Origin->Size) + " " +
                std::to_string(List.Origin->ModifiedNs) + " " + Hex(List.Origin->Hash) + " " +
                std::to_string(List.Origin->Path.size()) + "\n" + List.Origin->Path + "\n";
    text += "note " + std::to_string(List.Note.size()) + "\n" + List.Note + "\n";
    for (const TKeptSlice& slice : List.Slices) {
        const std::string gain = Hex(std::bit_cast<std::uint32_t>(slice.Gain)).substr(8);
        if (slice.FromOrigin)
            text += "o " + std::to_string(slice.From) + " " + std::to_string(slice.Frames) + " " + gain +
                    (slice.SamplesHash ? " " + Hex(*slice.SamplesHash) : std::string()) + "\n";
        else
            text += "d " + std::to_string(slice.Offset) + " " + std::to_string(slice.BlockFrames) + " " +
                    Hex(slice.BlockHash) + " " + std::to_string(slice.From) + " " +
                    std::to_string(slice.Frames) + " " + gain + "\n";
    }
    text += "end " + Hex(XXH3_64bits(text.data(), text.size())) + "\n";
    return text;
}

std::optional<TKeptEditsList> ParseKeptEditsList(const std::string& Text) {
    using namespace kept_edits_list_detail;
    // The hash of everything before the last line closes the list.
    if (Text.size() < 22 || Text.back() != '\n') return std::nullopt;
    const std::size_t last = Text.rfind('\n', Text.size() - 2);
    if (last == std::string::npos || Text.compare(last + 1, 4, "end ") != 0) return std::nullopt;
    if (Text.substr(last + 5, Text.size() - last - 6) != Hex(XXH3_64bits(Text.data(), last + 1)))
        return std::nullopt;
    if (Text.compare(0, std::string(Head).size(), Head) != 0) return std::nullopt;
    TKeptEditsList list;
    std::size_t at = std::string(Head).size();
    while (at <= last) {
        const std::size_t end = Text.find('\n', at);
        const std::string line = Text.substr(at, end - at);
        at = end + 1;
        const std::size_t space = line.find(' ');
        const std::string key = line.substr(0, space);
        const std::string rest = space == std::string::npos ? std::string() : line.substr(space + 1);
        TFields fields(rest);
        bool ok = true;
        if (key == "rate") {
            ok = fields.Number(list.SampleRate) && fields.Ended();
        } else if (key == "channels") {
            ok = fields.Number(list.Channels) && fields.Ended();
        } else if (key == "origin") {
            TFileFingerprint origin;
            ok = !list.Origin && fields.Number(origin.Size) && fields.Number(origin.ModifiedNs) &&
                 fields.Number(origin.Hash, 16) && TakeText(fields, Text, at, last, PATH_MAX, origin.Path) &&
                 origin.Size >= 0 && !origin.Path.empty() && origin.Path.find('\0') == std::string::npos;
            list.Origin = origin;
        } else if (key == "note") {
            ok = TakeText(fields, Text, at, last, LongestKeptEditsNote, list.Note);
        } else if (key == "o" || key == "d") {
            TKeptSlice slice;
            slice.FromOrigin = key == "o";
            if (!slice.FromOrigin)
                ok = fields.Number(slice.Offset) && fields.Number(slice.BlockFrames) &&
                     fields.Number(slice.BlockHash, 16);
            ok = ok && fields.Number(slice.From) && fields.Number(slice.Frames) && fields.Gain(slice.Gain);
            // A stretch of the file may end with the hash of its samples.
            if (ok && slice.FromOrigin && !fields.Ended()) {
                std::uint64_t hash = 0;
                ok = fields.Number(hash, 16);
                slice.SamplesHash = hash;
            }
            ok = ok && fields.Ended();
            list.Slices.push_back(slice);
        } else if (key == "end") {
            break;
        } else {
            ok = false;
        }
        if (!ok) return std::nullopt;
    }
    // Only a rate the kept document can be written at: a list the start could offer but never bring back is
    // none of this program's.
    if (list.SampleRate < LowestFileRate || list.SampleRate > HighestFileRate ||
        (list.Channels != 1 && list.Channels != 2))
        return std::nullopt;
    // Every number is checked before anything sizes memory or an offset by it; the document's length too.
    std::int64_t frames = 0;
    for (const TKeptSlice& slice : list.Slices) {
        if ((slice.FromOrigin && !list.Origin) || !SliceFits(slice, list.Channels) ||
            frames > Largest - slice.Frames)
            return std::nullopt;
        frames += slice.Frames;
    }
    return list;
}
