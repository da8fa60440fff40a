/*
 * Lists installed font families, or the styles of one family, through a caller's callback.
 * EnumFontFamiliesExA first has CollectFamilies fold all the font files into one record per
 * family, then passes each family or style to Report, which fills the structures and makes the
 * call. The fontconfig objects are freed before the first callback runs, and a callback answer of
 * 0 ends the walk at once.
 */
#include "platform/gdi/GdiFontFamilies.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <string>
#include <strings.h>

namespace {

// The initial values are neutral for the folding in CollectFamilies: Outline is or-ed over the
// files, so one outline file sets it, and Monospaced is and-ed, so one proportional file clears
// it.
struct TFamilyFacts {
    bool Outline = false;
    bool Monospaced = true;
    std::map<std::string, bool> Styles; // style name -> outline
};

// Cuts the name to ASize - 1 bytes so that the terminator always fits; ASize must be at least 1.
void CopyName(char* ATarget, std::size_t ASize, const std::string& AName) {
    const std::size_t length = std::min(AName.size(), ASize - 1);
    std::memcpy(ATarget, AName.data(), length);
    ATarget[length] = '\0';
}

// Gives an empty string for a missing property. The value belongs to the pattern, so it is copied
// out before the font set is destroyed.
std::string PatternString(FcPattern* APattern, const char* AObject) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(APattern, AObject, 0, &value) != FcResultMatch || value == nullptr) return {};
    return reinterpret_cast<const char*>(value);
}

// Every family (by its first name) with what its files say, in fontconfig's order made unique.
std::map<std::string, TFamilyFacts> CollectFamilies(const std::string& AOnlyFamily) {
    std::map<std::string, TFamilyFacts> families;
    // A pattern with no properties matches every font; the family is filtered in the loop below.
    FcPattern* pattern = FcPatternCreate();
    // Styles are asked for only when one family's styles are listed: every object asked for costs.
    const bool styles = !AOnlyFamily.empty();
    FcObjectSet* objects =
        styles ? FcObjectSetBuild(FC_FAMILY, FC_STYLE, FC_OUTLINE, FC_SPACING, static_cast<char*>(nullptr))
               : FcObjectSetBuild(FC_FAMILY, FC_OUTLINE, FC_SPACING, static_cast<char*>(nullptr));
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    if (set != nullptr) {
        for (int i = 0; i < set->nfont; ++i) {
            FcPattern* font = set->fonts[i];
            // A face name holds LF_FACESIZE - 1 characters: longer names that share them are one family.
            const std::string family = PatternString(font, FC_FAMILY).substr(0, LF_FACESIZE - 1);
            if (family.empty()) continue;
            // Compared after the cut to face name length, so a name that was reported cut short
            // still finds its family. Case is ignored.
            if (!AOnlyFamily.empty() && strcasecmp(family.c_str(), AOnlyFamily.c_str()) != 0) continue;
            FcBool outline = FcFalse;
            FcPatternGetBool(font, FC_OUTLINE, 0, &outline);
            // Stays proportional when the font states no spacing.
            int spacing = FC_PROPORTIONAL;
            FcPatternGetInteger(font, FC_SPACING, 0, &spacing);
            TFamilyFacts& facts = families[family];
            facts.Outline = facts.Outline || outline == FcTrue;
            facts.Monospaced = facts.Monospaced && spacing == FC_MONO;
            if (!styles) continue;
            // Files sharing a style name fold into one entry, which is an outline style if one of
            // them is.
            bool& styleOutline = facts.Styles[PatternString(font, FC_STYLE)];
            styleOutline = styleOutline || outline == FcTrue;
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return families;
}

int Report(const std::string& AFamily, const std::string& AStyle, bool AOutline, bool AMonospaced,
           BYTE ACharSet, FONTENUMPROCA AProc, LPARAM AParam) {
    ENUMLOGFONTEXA font{};
    font.elfLogFont.lfCharSet = ACharSet;
    font.elfLogFont.lfOutPrecision = AOutline ? OUT_TT_PRECIS : OUT_RASTER_PRECIS;
    font.elfLogFont.lfPitchAndFamily = AMonospaced ? FIXED_PITCH : VARIABLE_PITCH;
    CopyName(font.elfLogFont.lfFaceName, sizeof font.elfLogFont.lfFaceName, AFamily);
    CopyName(font.elfFullName, sizeof font.elfFullName, AStyle.empty() ? AFamily : AFamily + " " + AStyle);
    CopyName(font.elfStyle, sizeof font.elfStyle, AStyle);
    CopyName(font.elfScript, sizeof font.elfScript, "Western");
    TEXTMETRIC metrics{};
    metrics.tmCharSet = ACharSet;
    // The GDI's TMPF_FIXED_PITCH bit is set for variable pitch fonts, the reverse of its name,
    // hence the 0 for monospaced ones.
    metrics.tmPitchAndFamily = static_cast<BYTE>((AMonospaced ? 0 : TMPF_FIXED_PITCH) |
                                                 (AOutline ? TMPF_VECTOR | TMPF_TRUETYPE : 0));
    return AProc(&font.elfLogFont, &metrics, AOutline ? TRUETYPE_FONTTYPE : RASTER_FONTTYPE, AParam);
}

} // namespace

int EnumFontFamiliesExA(HDC, const LOGFONT* ALogFont, FONTENUMPROCA AProc, LPARAM AParam, DWORD) {
    if (AProc == nullptr) return 0;
    // strnlen keeps the read inside the array when the name fills it without a terminator.
    const std::string face =
        ALogFont != nullptr ? std::string(ALogFont->lfFaceName, strnlen(ALogFont->lfFaceName, LF_FACESIZE))
                            : std::string();
    // DEFAULT_CHARSET is a request for any character set rather than one a font has, so
    // ANSI_CHARSET is reported in its place.
    const BYTE charSet =
        ALogFont != nullptr && ALogFont->lfCharSet != DEFAULT_CHARSET ? ALogFont->lfCharSet : ANSI_CHARSET;
    int result = 1;
    for (const auto& [family, facts] : CollectFamilies(face)) {
        if (face.empty()) {
            result = Report(family, {}, facts.Outline, facts.Monospaced, charSet, AProc, AParam);
            if (result == 0) return 0;
            continue;
        }
        for (const auto& [style, outline] : facts.Styles) {
            result = Report(family, style, outline, facts.Monospaced, charSet, AProc, AParam);
            if (result == 0) return 0;
        }
    }
    return result;
}
