/*
 * Turns the two raw forms of an announced density into whole dots per inch and settles on one
 * value. XSettingsDpi steps through the binary blob with TBlobReader, setting by setting, since
 * where the next one starts is known only after reading the current one. ResourceDpi goes through
 * text line by line. Both give nothing when they find no usable value, and ChosenDensity turns the
 * two optional results into a number within the limits.
 */
#include "platform/win/DensitySettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace olva::win {

namespace density_settings_detail {

constexpr std::string_view DpiSettingName = "Xft/DPI";
constexpr std::string_view DpiResourceName = "Xft.dpi";

// A cursor over the blob that reads numbers in the blob's byte order and fails, rather than reading past
// the end, on a blob cut short.
class TBlobReader {
public:
    TBlobReader(const std::vector<std::uint8_t>& Blob, bool BigEndian) : FBlob(Blob), FBigEndian(BigEndian) {}

    bool Skip(std::size_t Count) {
        // FAt never passes the blob's size, so this subtraction cannot wrap, while FAt + Count
        // could for a huge Count.
        if (Count > FBlob.size() - FAt) return false;
        FAt += Count;
        return true;
    }
    bool Read8(std::uint8_t& Value) {
        if (FAt >= FBlob.size()) return false;
        Value = FBlob[FAt++];
        return true;
    }
    bool Read16(std::uint16_t& Value) {
        std::uint32_t v = 0;
        if (!ReadBytes(2, v)) return false;
        Value = static_cast<std::uint16_t>(v);
        return true;
    }
    bool Read32(std::uint32_t& Value) { return ReadBytes(4, Value); }
    bool Text(std::size_t Length, std::string_view& Value) {
        if (Length > FBlob.size() - FAt) return false;
        // The view points into the blob without copying, so it holds only as long as the blob is
        // unchanged.
        Value = std::string_view(reinterpret_cast<const char*>(FBlob.data()) + FAt, Length);
        FAt += Length;
        return true;
    }

private:
    bool ReadBytes(int Count, std::uint32_t& Value) {
        if (static_cast<std::size_t>(Count) > FBlob.size() - FAt) return false;
        Value = 0;
        for (int i = 0; i < Count; ++i) {
            const std::uint32_t byte = FBlob[FAt + static_cast<std::size_t>(i)];
            // Bytes 00 02 40 00 read big-endian, or 00 40 02 00 read little-endian, both give
            // 0x24000, which is 147456.
            Value |= FBigEndian ? byte << (8 * (Count - 1 - i)) : byte << (8 * i);
        }
        FAt += static_cast<std::size_t>(Count);
        return true;
    }

    // Held by reference: the blob must outlive the reader.
    const std::vector<std::uint8_t>& FBlob;
    bool FBigEndian;
    std::size_t FAt = 0;
};

// Names and strings are padded to a multiple of four bytes.
std::size_t Padding(std::size_t Length) {
    // A length of 7 needs 1 byte and a length of 8 none; the outer remainder turns 4 into 0.
    return (4 - Length % 4) % 4;
}

enum : std::uint8_t { SettingInteger = 0, SettingString = 1, SettingColor = 2 };

std::string_view Trimmed(std::string_view Text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
    while (!Text.empty() && blank(Text.front()))
        Text.remove_prefix(1);
    while (!Text.empty() && blank(Text.back()))
        Text.remove_suffix(1);
    return Text;
}

} // namespace density_settings_detail

std::optional<int> XSettingsDpi(const std::vector<std::uint8_t>& Blob) {
    using namespace density_settings_detail;
    // The first byte gives the byte order, 0 for little-endian and 1 for big-endian; anything else
    // is refused.
    if (Blob.empty() || Blob[0] > 1) return std::nullopt;
    TBlobReader reader(Blob, Blob[0] == 1);
    std::uint32_t serial = 0, count = 0;
    // The four skipped bytes are the order byte and three more; the serial is read only to move
    // past it.
    if (!reader.Skip(4) || !reader.Read32(serial) || !reader.Read32(count)) return std::nullopt;
    // The count comes from the blob, but one that is too large just ends at the first read that
    // fails.
    for (std::uint32_t i = 0; i < count; ++i) {
        std::uint8_t type = 0;
        std::uint16_t nameLength = 0;
        std::string_view name;
        std::uint32_t lastChange = 0;
        // The order follows the layout, and the chain stops at the first failure, so nameLength is
        // set before Text and Padding use it.
        if (!reader.Read8(type) || !reader.Skip(1) || !reader.Read16(nameLength) ||
            !reader.Text(nameLength, name) || !reader.Skip(Padding(nameLength)) || !reader.Read32(lastChange))
            return std::nullopt;
        if (type == SettingInteger) {
            std::uint32_t value = 0;
            if (!reader.Read32(value)) return std::nullopt;
            if (name == DpiSettingName) {
                const auto dpi = static_cast<std::int32_t>(value);
                // Seen as signed, 0xFFFFFFFF is -1 and is refused along with 0.
                if (dpi <= 0) return std::nullopt;
                // 147456 / 1024 gives 144, and 100000 / 1024, about 97.66, rounds to 98.
                return static_cast<int>(std::lround(dpi / 1024.0));
            }
        } else if (type == SettingString) {
            std::uint32_t length = 0;
            if (!reader.Read32(length) || !reader.Skip(length) || !reader.Skip(Padding(length)))
                return std::nullopt;
        } else if (type == SettingColor) {
            if (!reader.Skip(8)) return std::nullopt;
        } else {
            return std::nullopt; // a type this reader does not know has a size it cannot tell
        }
        if (name == DpiSettingName) return std::nullopt; // there, but not a number
    }
    return std::nullopt;
}

std::optional<int> ResourceDpi(std::string_view Resources) {
    using namespace density_settings_detail;
    std::optional<int> found;
    while (!Resources.empty()) {
        const std::size_t end = Resources.find('\n');
        const std::string_view line = Resources.substr(0, end);
        // The npos test must come first: npos + 1 wraps to 0, which would hand back the same text
        // forever.
        Resources = end == std::string_view::npos ? std::string_view() : Resources.substr(end + 1);
        const std::size_t colon = line.find(':');
        // The whole trimmed name has to match, so a line for "*Xft.dpi" is passed over.
        if (colon == std::string_view::npos || Trimmed(line.substr(0, colon)) != DpiResourceName) continue;
        // strtod needs a terminating null, which a view into the middle of the text lacks, hence
        // the copy.
        const std::string value(Trimmed(line.substr(colon + 1)));
        char* stop = nullptr;
        const double dpi = std::strtod(value.c_str(), &stop);
        // The stop test refuses trailing text such as "144dpi", and the upper bound keeps the
        // rounded value within an int.
        if (value.empty() || stop != value.c_str() + value.size() || !std::isfinite(dpi) || dpi <= 0 ||
            dpi > 100000)
            continue; // a value no program could use: the one before stays

        found = static_cast<int>(std::lround(dpi));
    }
    return found;
}

int ChosenDensity(std::optional<int> FromSettings, std::optional<int> FromResources) {
    // A settings value wins even when it lies outside the limits: 72 there and 144 in the
    // resources gives 96, not 144.
    const int announced = FromSettings ? *FromSettings : FromResources ? *FromResources : LowestDensity;
    return std::clamp(announced, LowestDensity, HighestDensity);
}

} // namespace olva::win
