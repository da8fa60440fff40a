// EnumFontFamiliesExA over the installed fonts: one call per family with an empty face name, the same
// families fontconfig lists, scalable outline families marked TrueType; a face name gives that family's
// styles only; a callback answering 0 stops the enumeration.
#include "platform/gdi/GdiFontFamilies.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Collects what the callback is given, one entry per call in three parallel lists. It reaches
// Record as the LPARAM of the enumeration, so it must outlive that call.
struct TSeen {
    std::vector<std::string> Faces;
    std::vector<DWORD> Types;
    std::vector<std::string> Styles;
    // A negative value means never stop.
    int StopAfter = -1;
};

// The enumeration callback: stores copies of the names and answers 1 to go on or 0 to stop. With
// StopAfter = 2 the first call sees 1 < 2 and goes on, the second sees 2 < 2 fail and stops.
int Record(const LOGFONT* ALogFont, const TEXTMETRIC* AMetrics, DWORD AFontType, LPARAM AParam) {
    auto* seen = reinterpret_cast<TSeen*>(AParam);
    seen->Faces.emplace_back(ALogFont->lfFaceName);
    seen->Types.push_back(AFontType);
    // The LOGFONT is the first member of the larger record, so the same pointer leads to the style
    // name behind it.
    seen->Styles.emplace_back(reinterpret_cast<const ENUMLOGFONTEXA*>(ALogFont)->elfStyle);
    EXPECT_EQ((AMetrics->tmPitchAndFamily & TMPF_TRUETYPE) != 0, (AFontType & TRUETYPE_FONTTYPE) != 0);
    return seen->StopAfter < 0 || static_cast<int>(seen->Faces.size()) < seen->StopAfter ? 1 : 0;
}

// What fontconfig itself says: each family (by its first name) and whether any of its files is scalable.
std::map<std::string, bool> FontconfigFamilies() {
    std::map<std::string, bool> families;
    FcPattern* pattern = FcPatternCreate();
    // The list ends with a null pointer, cast because a variadic call would not convert a bare
    // null to pointer size.
    FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, static_cast<char*>(nullptr));
    // An empty pattern matches every font, and a null configuration stands for the current one.
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    for (int i = 0; set != nullptr && i < set->nfont; ++i) {
        FcChar8* family = nullptr;
        FcBool outline = FcFalse;
        if (FcPatternGetString(set->fonts[i], FC_FAMILY, 0, &family) != FcResultMatch) continue;
        FcPatternGetBool(set->fonts[i], FC_OUTLINE, 0, &outline);
        std::string name(reinterpret_cast<const char*>(family));
        // A LOGFONT face name has room for 31 characters and the terminator, so longer names are
        // cut the same way before comparing; families equal up to there count as one.
        name = name.substr(0, LF_FACESIZE - 1);
        // A new entry starts as false, and one scalable file is enough to turn its family true for
        // good.
        families[name] = families[name] || outline == FcTrue;
    }
    if (set != nullptr) FcFontSetDestroy(set);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return families;
}

} // namespace

TEST(FontFamiliesTest, OneCallPerInstalledFamilyWithItsTrueTypeFlag) {
    const std::map<std::string, bool> expected = FontconfigFamilies();
    ASSERT_FALSE(expected.empty()) << "the machine has fonts";
    LOGFONT font{};
    font.lfCharSet = DEFAULT_CHARSET;
    TSeen seen;
    EXPECT_EQ(EnumFontFamiliesExA(nullptr, &font, &Record, reinterpret_cast<LPARAM>(&seen), 0), 1);
    const std::set<std::string> unique(seen.Faces.begin(), seen.Faces.end());
    EXPECT_EQ(unique.size(), seen.Faces.size()) << "each family once";
    // No duplicates, equal counts and each name found in the expected map together prove that both
    // sets are the same.
    ASSERT_EQ(seen.Faces.size(), expected.size());
    for (std::size_t i = 0; i < seen.Faces.size(); ++i) {
        ASSERT_TRUE(expected.count(seen.Faces[i])) << seen.Faces[i];
        EXPECT_EQ(seen.Types[i] == TRUETYPE_FONTTYPE, expected.at(seen.Faces[i])) << seen.Faces[i];
        EXPECT_TRUE(seen.Types[i] == TRUETYPE_FONTTYPE || seen.Types[i] == RASTER_FONTTYPE);
    }
}

TEST(FontFamiliesTest, AFaceNameGivesThatFamilysStylesOnly) {
    const std::map<std::string, bool> families = FontconfigFamilies();
    ASSERT_FALSE(families.empty());
    const std::string family = families.begin()->first;
    LOGFONT font{};
    // The structure starts zeroed and at most 31 characters are copied, so the name stays
    // terminated.
    std::strncpy(font.lfFaceName, family.c_str(), LF_FACESIZE - 1);
    TSeen seen;
    EnumFontFamiliesExA(nullptr, &font, &Record, reinterpret_cast<LPARAM>(&seen), 0);
    ASSERT_FALSE(seen.Faces.empty());
    for (const std::string& face : seen.Faces)
        EXPECT_EQ(face, family);
    std::strncpy(font.lfFaceName, "No Such Family At All", LF_FACESIZE - 1);
    TSeen none;
    // Finding nothing is no failure: 1 comes back because no callback asked to stop.
    EXPECT_EQ(EnumFontFamiliesExA(nullptr, &font, &Record, reinterpret_cast<LPARAM>(&none), 0), 1);
    EXPECT_TRUE(none.Faces.empty());
}

TEST(FontFamiliesTest, ACallbackAnsweringZeroStopsIt) {
    // With only two families the enumeration would end by itself after the second call, and the
    // count would prove nothing.
    if (FontconfigFamilies().size() < 3) GTEST_SKIP() << "needs three font families";
    LOGFONT font{};
    TSeen seen;
    seen.StopAfter = 2;
    // The result is the callback's last answer, here the 0 that stopped it.
    EXPECT_EQ(EnumFontFamiliesExA(nullptr, &font, &Record, reinterpret_cast<LPARAM>(&seen), 0), 0);
    EXPECT_EQ(seen.Faces.size(), 2u);
}
