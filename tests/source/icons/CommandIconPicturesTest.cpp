// The command pictures the program holds, at every density drawn: each one drawn inside its live area on a
// transparent ground, crisp at 16 pixels, none like another, and the generator's output the same on every
// run; a picture the generator cannot use stops it with its command named.
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/PngReader.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Resources.h"
#include "source/mainform/CommandIcons.h"
#include "tools/commandicons/CommandIconArt.h"
#include "tools/commandicons/IconInks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <vector>

// The pictures embedded in the test program (see cmake/EmbedResources.cmake).
void OlvaRegisterResources_olva_app_tests();

namespace {

struct TStrip {
    int Size;
    std::string Resource;
};

// Both strips at every density drawn: 16 and 32 pixels at 96 dpi, 24 and 48 at 144, ...
const std::vector<TStrip>& Strips() {
    static const std::vector<TStrip> strips = [] {
        std::vector<TStrip> all;
        for (int dpi : picture_density::Drawn)
            for (auto [size, name] : {std::pair{SmallCommandIconSize, SmallCommandIconResource},
                                      std::pair{LargeCommandIconSize, LargeCommandIconResource}})
                all.push_back({picture_density::Scaled(size, dpi), picture_density::NameAt(name, dpi)});
        return all;
    }();
    return strips;
}

const TResourceData& Embedded(const std::string& Name) {
    static const bool registered = (OlvaRegisterResources_olva_app_tests(), true);
    (void)registered;
    const TResourceData* data = FindResource(CommandIconResourceType, Name);
    if (data == nullptr) throw std::runtime_error("no resource " + Name);
    return *data;
}

std::shared_ptr<TSurface> Decoded(const TStrip& Strip) {
    const TResourceData& data = Embedded(Strip.Resource);
    std::shared_ptr<TSurface> surface;
    EXPECT_EQ(png_reader::ReadPng(data.Data, data.Size, std::int64_t(1) << 24, surface),
              png_reader::TPngReadResult::Ok);
    return surface;
}

std::uint8_t Alpha(const TSurface& Surface, int X, int Y) {
    return std::uint8_t(Surface.Pixel(X, Y) >> 24);
}

} // namespace

TEST(CommandIconPictures, EachStripHoldsOnePictureOfItsSizeForEveryEntry) {
    for (const TStrip& strip : Strips()) {
        std::shared_ptr<TSurface> surface = Decoded(strip);
        ASSERT_TRUE(surface);
        EXPECT_EQ(surface->Height(), strip.Size);
        EXPECT_EQ(surface->Width(), strip.Size * static_cast<int>(CommandIcons().size()));
    }
}

TEST(CommandIconPictures, EveryPictureShowsSomethingInsideItsLiveAreaOnATransparentGround) {
    for (const TStrip& strip : Strips()) {
        std::shared_ptr<TSurface> surface = Decoded(strip);
        ASSERT_TRUE(surface);
        const int n = strip.Size, margin = n / 16;
        long allOpaque = 0, allCovered = 0;
        for (std::size_t i = 0; i < CommandIcons().size(); ++i) {
            const char* command = CommandIcons()[i].Command;
            const int left = n * static_cast<int>(i);
            int covered = 0, opaque = 0, outside = 0;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x) {
                    const int a = Alpha(*surface, left + x, y);
                    if (a == 0) continue;
                    ++covered;
                    if (a == 255) ++opaque;
                    if (x < margin || y < margin || x >= n - margin || y >= n - margin) ++outside;
                }
            EXPECT_GT(covered, n * n / 20) << command << " at " << n << " is all but empty";
            EXPECT_EQ(outside, 0) << command << " at " << n << " reaches outside its live area";
            // No background square: much of the picture's square stays clear.
            EXPECT_LT(covered, n * n * 9 / 10) << command << " at " << n << " fills its whole square";
            if (n == 16) {
                // Crisp, not blurred: most covered pixels are fully opaque.
                EXPECT_GE(opaque * 100, covered * 55)
                    << command << ": " << opaque << " of " << covered << " pixels opaque";
            }
            allOpaque += opaque;
            allCovered += covered;
        }
        // Crisp at every size, also where a unit of the grid is no whole number of pixels (20, 24, 40 ...):
        // lines along the grid fill whole pixels there too. (Smoothed over parts of pixels, no more than
        // 56 to 82 % of what the pictures cover is opaque at those sizes.)
        EXPECT_GE(allOpaque * 100, allCovered * 83)
            << "at " << n << ": " << allOpaque << " of " << allCovered << " pixels opaque";
    }
}

// The generator refuses pictures too alike as it draws them (tested below); here the strips the program
// ships, as it decodes them, hold no two cells alike either.
TEST(CommandIconPictures, NoTwoPicturesAreAlikeAtAnySize) {
    for (const TStrip& strip : Strips()) {
        std::shared_ptr<TSurface> surface = Decoded(strip);
        ASSERT_TRUE(surface);
        const int n = strip.Size;
        std::map<std::vector<std::uint32_t>, const char*> seen;
        for (std::size_t i = 0; i < CommandIcons().size(); ++i) {
            std::vector<std::uint32_t> pixels;
            for (int y = 0; y < n; ++y)
                for (int x = 0; x < n; ++x)
                    pixels.push_back(surface->Pixel(n * static_cast<int>(i) + x, y));
            auto [at, fresh] = seen.emplace(pixels, CommandIcons()[i].Command);
            EXPECT_TRUE(fresh) << CommandIcons()[i].Command << " looks like " << at->second << " at " << n;
        }
    }
}

TEST(CommandIconPictures, PicturesThatDifferOnlyInASmallMarkStopTheGenerator) {
    // A waveform with a mark above it; the same with the mark moved along, or coloured otherwise, or with
    // a bold sign instead.
    auto picture = [](int MarkX, art::TRgb Mark, bool Bold) {
        auto art = std::make_unique<art::TArt>(16, 16);
        for (int x = 2; x < 14; x += 2)
            art->Fill({x, 6, 1, 8}, art::Hex(0x3a4452));
        art->Fill({MarkX, 2, Bold ? 5 : 2, Bold ? 3 : 2}, Mark);
        return art;
    };
    const art::TRgb teal = art::Hex(0x12948a), dark = art::Hex(0x3a4452);
    const auto base = picture(3, teal, false);
    struct TCase {
        const char* What;
        std::unique_ptr<art::TArt> Other;
        bool Alike;
    };
    TCase cases[] = {{"the mark moved by one", picture(4, teal, false), true},
                     {"the mark moved to the other end", picture(11, teal, false), false},
                     {"the mark in the outline's colour", picture(3, dark, false), true},
                     {"a bold sign in place of the mark", picture(3, teal, true), false}};
    for (TCase& c : cases) {
        const int difference = commandicons::PictureDifference(*base, *c.Other);
        try {
            commandicons::CheckPicturesApart(*c.Other, "Bar.LowPass", *base, "Bar.HighPass");
            EXPECT_FALSE(c.Alike) << c.What << " passed, " << difference << " pixels apart";
        } catch (const commandicons::EPictureError& e) {
            EXPECT_TRUE(c.Alike) << c.What << ": " << e.what();
            const std::string message = e.what();
            EXPECT_NE(message.find("Bar.LowPass"), std::string::npos) << message;
            EXPECT_NE(message.find("Bar.HighPass"), std::string::npos) << message;
        }
    }
}

TEST(CommandIconPictures, TheGeneratorDrawsTheSameStripsOnEveryRun) {
    for (const TStrip& strip : Strips()) {
        const std::string first = commandicons::DrawCommandIconStrip(strip.Size)->ToPng();
        const std::string second = commandicons::DrawCommandIconStrip(strip.Size)->ToPng();
        EXPECT_EQ(first, second) << strip.Size;
        // And what the program holds is what it draws.
        EXPECT_EQ(first, std::string(Embedded(strip.Resource).View())) << strip.Size;
    }
}

TEST(CommandIconPictures, AnUnusablePictureStopsTheGeneratorNamingItsCommand) {
    struct TCase {
        const char* What;
        std::function<void(art::TArt&)> Draw;
        const char* Expected;
    };
    const TCase cases[] = {
        {"empty", [](art::TArt&) {}, "is empty"},
        {"corner pixel",
         [](art::TArt& a) {
             a.Fill({0, 0, 1, 1}, art::Hex(0x102030));
         },
         "outside its live area"},
        {"bottom edge",
         [](art::TArt& a) {
             a.Fill({4, a.Height() - 1, 3, 1}, art::Hex(0x102030), 0.2);
         },
         "outside its live area"},
    };
    for (int size : {16, 32})
        for (const TCase& c : cases) {
            art::TArt picture(size, size);
            c.Draw(picture);
            try {
                commandicons::CheckCommandIcon(picture, "ActionAmplify");
                ADD_FAILURE() << c.What << " at " << size << " passed";
            } catch (const commandicons::EPictureError& e) {
                const std::string message = e.what();
                EXPECT_NE(message.find("ActionAmplify"), std::string::npos) << message;
                EXPECT_NE(message.find(c.Expected), std::string::npos) << message;
            }
        }
    // A picture inside its live area passes.
    art::TArt good(16, 16);
    good.Fill({1, 1, 14, 14}, art::Hex(0x102030));
    EXPECT_NO_THROW(commandicons::CheckCommandIcon(good, "ActionAmplify"));
    // A motif the generator has no drawing for.
    const TCommandIcon unknown{"ActionAmplify", TIconFamily::Effects, "no-such-motif"};
    try {
        commandicons::DrawCommandIcon(unknown, 16);
        ADD_FAILURE() << "an unknown motif was drawn";
    } catch (const commandicons::EPictureError& e) {
        EXPECT_NE(std::string(e.what()).find("ActionAmplify"), std::string::npos) << e.what();
    }
}

namespace {

// CIE 1976 L*a*b* of an sRGB colour (D65).
std::array<double, 3> Lab(art::TRgb C) {
    auto linear = [](int V) {
        const double v = V / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    const double r = linear(C.R), g = linear(C.G), b = linear(C.B);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047,
                 y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
                 z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double T) { return T > 0.008856 ? std::cbrt(T) : 7.787 * T + 16.0 / 116; };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double Distance(art::TRgb A, art::TRgb B) {
    const auto a = Lab(A), b = Lab(B);
    return std::hypot(a[0] - b[0], a[1] - b[1], a[2] - b[2]);
}

} // namespace

double Luminance(art::TRgb C) {
    auto linear = [](int V) {
        const double v = V / 255.0;
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(C.R) + 0.7152 * linear(C.G) + 0.0722 * linear(C.B);
}

// The view pictures' accent is a colour of its own: not the documents' hue, and not the outlines'
// lightness, so that an accent area reads apart from the line drawn around it.
TEST(CommandIconPictures, TheViewAccentHasItsOwnHueAndStandsApartFromTheOutlines) {
    const commandicons::TInks view = commandicons::InksOf(TIconFamily::View);
    const double a = Luminance(view.Accent), l = Luminance(view.Line);
    EXPECT_GE((std::max(a, l) + 0.05) / (std::min(a, l) + 0.05), 2.0);
    EXPECT_GE(Distance(view.Accent, commandicons::InksOf(TIconFamily::Document).Accent), 40);
}

TEST(CommandIconPictures, EveryFamilysAccentIsToldApartFromEveryOther) {
    std::vector<TIconFamily> families;
    for (int f = 0; f < static_cast<int>(TIconFamily::Program); ++f)
        families.push_back(static_cast<TIconFamily>(f));
    for (std::size_t a = 0; a < families.size(); ++a)
        for (std::size_t b = a + 1; b < families.size(); ++b)
            EXPECT_GE(
                Distance(commandicons::InksOf(families[a]).Accent, commandicons::InksOf(families[b]).Accent),
                24)
                << IconFamilyName(families[a]) << " and " << IconFamilyName(families[b]);
    // Editing beside viewing and documents beside help sit on the same ribbon tabs: set well apart.
    for (auto [a, b] :
         {std::pair{TIconFamily::Edit, TIconFamily::View}, {TIconFamily::Document, TIconFamily::Help}})
        EXPECT_GE(Distance(commandicons::InksOf(a).Accent, commandicons::InksOf(b).Accent), 40)
            << IconFamilyName(a) << " and " << IconFamilyName(b);
}
