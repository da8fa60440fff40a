// Reading the density the desktop announces from the settings manager's blob and the X resources.
#include "platform/win/DensitySettings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using namespace olva::win;

namespace {

// Writes an XSETTINGS blob in either byte order, one setting at a time.
class TSettingsBlob {
public:
    // Writes the 12-byte header: the byte order (1 for most significant first, 0 for least), three
    // zero bytes, the serial, and a count at offset 8 that Count() rewrites after each setting.
    explicit TSettingsBlob(bool BigEndian, std::uint32_t Serial = 7) : FBig(BigEndian) {
        FBytes = {std::uint8_t(BigEndian ? 1 : 0), 0, 0, 0};
        Put32(Serial);
        Put32(0); // the count, filled in as settings come
    }
    TSettingsBlob& Integer(const std::string& Name, std::int32_t Value) {
        Head(0, Name);
        Put32(static_cast<std::uint32_t>(Value));
        return Count();
    }
    // The recorded length is that of the text itself; the zeros Pad adds are not counted, so a
    // reader has to round the length up to find the next setting.
    TSettingsBlob& Text(const std::string& Name, const std::string& Value) {
        Head(1, Name);
        Put32(static_cast<std::uint32_t>(Value.size()));
        Pad(Value);
        return Count();
    }
    // Four 16-bit channels take 8 bytes, which keeps the blob aligned without padding.
    TSettingsBlob& Color(const std::string& Name) {
        Head(2, Name);
        for (int i = 0; i < 4; ++i)
            Put16(0xFFFF);
        return Count();
    }
    std::vector<std::uint8_t> Bytes() const { return FBytes; }

private:
    // Lays down what precedes each value: the type, an unused byte, the unpadded length of the
    // name, the padded name and a serial. "Xft/DPI" has 7 bytes, so one zero follows it.
    void Head(std::uint8_t Type, const std::string& Name) {
        FBytes.push_back(Type);
        FBytes.push_back(0);
        Put16(static_cast<std::uint16_t>(Name.size()));
        Pad(Name);
        Put32(3); // the serial of the setting's last change
    }
    // Overwrites the count in place, in the blob's own byte order: two settings are 0 0 0 2 with
    // the most significant byte first and 2 0 0 0 otherwise. Returning the object lets calls be
    // chained.
    TSettingsBlob& Count() {
        ++FCount;
        for (int i = 0; i < 4; ++i)
            FBytes[8 + i] = std::uint8_t(FBig ? FCount >> (8 * (3 - i)) : FCount >> (8 * i));
        return *this;
    }
    // Measures the whole blob instead of the text, which works because the text is appended at a
    // multiple of 4.
    void Pad(const std::string& Text) {
        FBytes.insert(FBytes.end(), Text.begin(), Text.end());
        while (FBytes.size() % 4 != 0)
            FBytes.push_back(0);
    }
    void Put16(std::uint16_t V) {
        for (int i = 0; i < 2; ++i)
            FBytes.push_back(std::uint8_t(FBig ? V >> (8 * (1 - i)) : V >> (8 * i)));
    }
    void Put32(std::uint32_t V) {
        for (int i = 0; i < 4; ++i)
            FBytes.push_back(std::uint8_t(FBig ? V >> (8 * (3 - i)) : V >> (8 * i)));
    }

    bool FBig;
    std::uint32_t FCount = 0;
    std::vector<std::uint8_t> FBytes;
};

} // namespace

// Xft/DPI is in 1024ths of a dot per inch, so 144 is stored as 147456. The settings before it
// differ in type and length, and a reader that skips one by the wrong size misses it. In the
// fractional case the extra 300 is 0.29 of a dot and rounds away.
TEST(DensitySettingsTest, ReadsTheDpiSettingInEitherByteOrderAfterOtherSettings) {
    for (bool big : {false, true}) {
        SCOPED_TRACE(big ? "most significant byte first" : "least significant byte first");
        const auto blob = TSettingsBlob(big)
                              .Text("Net/ThemeName", "Adwaita")
                              .Color("Gtk/Color")
                              .Integer("Xft/Antialias", 1)
                              .Text("Gtk/FontName", "Cantarell 11") // a length that needs padding
                              .Integer("Xft/DPI", 144 * 1024)
                              .Integer("Xft/Hinting", 1)
                              .Bytes();
        EXPECT_EQ(XSettingsDpi(blob), 144);
    }
    // A fractional density is kept to the nearest dot: 1.25 times 96.
    EXPECT_EQ(XSettingsDpi(TSettingsBlob(false).Integer("Xft/DPI", 120 * 1024 + 300).Bytes()), 120);
    EXPECT_EQ(XSettingsDpi(TSettingsBlob(true).Integer("Xft/DPI", 168 * 1024).Bytes()), 168);
}

TEST(DensitySettingsTest, ABlobWithoutAUsableDpiGivesNothing) {
    const std::vector<std::uint8_t> whole =
        TSettingsBlob(false).Text("Net/ThemeName", "Adwaita").Integer("Xft/DPI", 192 * 1024).Bytes();
    ASSERT_EQ(XSettingsDpi(whole), 192);
    // Cut short anywhere, the blob gives nothing, never a value read past its end.
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE(length);
        EXPECT_EQ(XSettingsDpi(std::vector<std::uint8_t>(whole.begin(), whole.begin() + long(length))),
                  std::nullopt);
    }
    struct TCase {
        const char* What;
        std::vector<std::uint8_t> Blob;
    };
    std::vector<std::uint8_t> badOrder = whole;
    badOrder[0] = 7;
    // The count says more settings follow than the blob holds; none of those it holds is Xft/DPI.
    std::vector<std::uint8_t> hugeCount = TSettingsBlob(false).Text("Net/ThemeName", "Adwaita").Bytes();
    // Bytes 8 to 11 are the count; with all of them 0xFF it is 4294967295.
    hugeCount[8] = hugeCount[9] = hugeCount[10] = hugeCount[11] = 0xFF;
    std::vector<std::uint8_t> hugeText =
        TSettingsBlob(false).Text("Net/ThemeName", "x").Integer("Xft/DPI", 98304).Bytes();
    // The sum skips the header (12), the setting's type and name length (4), the 13-byte name
    // padded to 16 and the serial (4). That reaches the text's length at 36, and 3 more its most
    // significant byte, so the length 1 becomes 0x7F000001. The Xft/DPI after it is well formed
    // and must still not be found.
    hugeText[12 + 4 + 16 + 4 + 3] = 0x7F; // the theme name's length, far beyond the blob
    const TCase cases[] = {
        {"no Xft/DPI", TSettingsBlob(false).Integer("Xft/Antialias", 1).Bytes()},
        {"Xft/DPI as text", TSettingsBlob(false).Text("Xft/DPI", "192").Bytes()},
        {"a zero density", TSettingsBlob(false).Integer("Xft/DPI", 0).Bytes()},
        {"a negative density (unset)", TSettingsBlob(true).Integer("Xft/DPI", -1).Bytes()},
        {"an unknown byte order", badOrder},
        {"more settings counted than there are", hugeCount},
        {"a text longer than the blob", hugeText},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.What);
        EXPECT_EQ(XSettingsDpi(c.Blob), std::nullopt);
    }
}

TEST(DensitySettingsTest, ReadsXftDpiFromTheResources) {
    struct TCase {
        const char* Resources;
        std::optional<int> Dpi;
    };
    // Blanks around the name and the value are ignored and a fraction is rounded, but the name
    // must match in full, so Xft.dpix does not count.
    const TCase cases[] = {
        {"Xft.dpi:\t192\n", 192},
        {"*customization:\t-color\nXft.antialias:\t1\nXft.dpi:\t120\nXft.hinting:\t1\n", 120},
        {"Xft.dpi: 144.4", 144},
        {"  Xft.dpi :  168  \r\n", 168},
        {"Xft.dpi:\t96\nXft.dpi:\t192\n", 192},    // the last one counts
        {"Xft.dpi:\t192\nXft.dpi:\tlarge\n", 192}, // a value that is no number is left out
        {"Xft.dpix:\t192\n", std::nullopt},
        {"Xft.dpi:\t-5\n", std::nullopt},
        {"Xft.dpi:\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Resources);
        EXPECT_EQ(ResourceDpi(c.Resources), c.Dpi);
    }
}

TEST(DensitySettingsTest, TheSettingsManagerComesFirstAndTheDensityStaysWithinItsRange) {
    struct TCase {
        std::optional<int> Settings, Resources;
        int Chosen;
    };
    // A density from the settings manager wins even when it is the lower one: 72 against 192 gives
    // 96, which is 72 raised to the minimum. At the other end 400 is cut to 288, and with neither
    // source the result is 96.
    const TCase cases[] = {
        {144, 192, 144},          {std::nullopt, 192, 192}, {std::nullopt, std::nullopt, 96}, {72, 192, 96},
        {400, std::nullopt, 288}, {std::nullopt, 120, 120}, {168, std::nullopt, 168},
    };
    for (const TCase& c : cases)
        EXPECT_EQ(ChosenDensity(c.Settings, c.Resources), c.Chosen);
}
