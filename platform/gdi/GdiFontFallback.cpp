/*
 * Finds a font for one character by walking a ranked list of installed fonts and taking the first
 * entry that passes every test. FindFallbackFont gets the list from Ranking, which builds it
 * through ScalableFontPattern on first use and afterwards returns the stored one. The stored lists
 * are shared between calls, so Ranking has to run under the lock FindFallbackFont holds.
 */
#include "platform/gdi/GdiFontFallback.h"

#include <fontconfig/fontconfig.h>

#include <map>
#include <mutex>
#include <tuple>

FcPattern* ScalableFontPattern(const std::string& family, bool bold, bool italic) {
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // The configuration's rules go first, so that the defaults fill in only what is still unset;
    // sorting expects both to have run.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    return pattern;
}

namespace gdi_font_fallback_detail {

// fontconfig's ranking of every installed font for a family and style, trimmed to the fonts that add
// characters to those before them. Kept for the life of the process: a few families and styles are ever
// asked for.
FcFontSet* Ranking(const std::string& family, bool bold, bool italic) {
    static std::map<std::tuple<std::string, bool, bool>, FcFontSet*> rankings;
    const auto key = std::make_tuple(family, bold, italic);
    if (auto it = rankings.find(key); it != rankings.end()) return it->second;
    FcInit();
    FcPattern* pattern = ScalableFontPattern(family, bold, italic);
    FcResult result = FcResultNoMatch;
    FcFontSet* ranking = FcFontSort(nullptr, pattern, FcTrue, nullptr, &result);
    FcPatternDestroy(pattern);
    // A null result is stored too, so a failed sort is not repeated for the same key.
    rankings[key] = ranking;
    return ranking;
}

// A font that does not state the property counts as not scalable.
bool IsScalable(FcPattern* font) {
    FcBool scalable = FcFalse;
    return FcPatternGetBool(font, FC_SCALABLE, 0, &scalable) == FcResultMatch && scalable;
}

bool IsColor(FcPattern* font) {
    FcBool color = FcFalse;
    return FcPatternGetBool(font, FC_COLOR, 0, &color) == FcResultMatch && color;
}

} // namespace gdi_font_fallback_detail

std::optional<TFallbackFont> FindFallbackFont(const std::string& family, bool bold, bool italic,
                                              char32_t character, const std::string& exclude,
                                              bool colorOnly) {
    using namespace gdi_font_fallback_detail;
    static std::mutex lock;
    std::lock_guard guard(lock);
    FcFontSet* ranking = Ranking(family, bold, italic);
    if (!ranking) return std::nullopt;
    // The list runs from best to worst match, so the first hit is the closest font.
    for (int i = 0; i < ranking->nfont; ++i) {
        FcPattern* font = ranking->fonts[i];
        FcCharSet* characters = nullptr;
        if (FcPatternGetCharSet(font, FC_CHARSET, 0, &characters) != FcResultMatch || !characters ||
            !FcCharSetHasChar(characters, FcChar32(character)) || !IsScalable(font) ||
            (colorOnly && !IsColor(font)))
            continue;
        FcChar8* file = nullptr;
        if (FcPatternGetString(font, FC_FILE, 0, &file) != FcResultMatch || !file) continue;
        TFallbackFont found;
        found.File = reinterpret_cast<const char*>(file);
        // Only the path is compared, so other faces in the same collection file are passed over as
        // well.
        if (found.File == exclude) continue;
        int index = 0;
        if (FcPatternGetInteger(font, FC_INDEX, 0, &index) == FcResultMatch) found.Index = index;
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(font, FC_WEIGHT, 0, &weight);
        // Demibold already counts as bold; a font that states no weight counts as regular.
        found.Bold = weight >= FC_WEIGHT_DEMIBOLD;
        return found;
    }
    return std::nullopt;
}
