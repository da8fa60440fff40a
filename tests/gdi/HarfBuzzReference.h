// What the shaping library gives for a text on its own, as the reference the drawing layer's layout is
// held to: the font files fontconfig names, and the glyphs of a text shaped in one script and direction.
#pragma once

#include <fontconfig/fontconfig.h>
#include <hb.h>

#include <cstdint>
#include <string>
#include <vector>

namespace gdi_test {

struct TReferenceGlyph {
    std::uint32_t Id = 0;
    int Cluster = 0; // index of the first character in the text shaped
    int Advance = 0; // 1/64 pixel
    int XOffset = 0, YOffset = 0;
};

// The file of the font fontconfig matches for `family` in its regular style.
inline std::string InstalledFontFile(const std::string& family) {
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddInteger(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// The file of an installed colour font (emoji) that has `character`; empty when there is none.
inline std::string InstalledColorFontFile(char32_t character) {
    FcInit();
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddBool(pattern, FC_COLOR, FcTrue);
    FcCharSet* set = FcCharSetCreate();
    FcCharSetAddChar(set, FcChar32(character));
    FcPatternAddCharSet(pattern, FC_CHARSET, set);
    FcCharSetDestroy(set);
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, nullptr);
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    std::string file;
    FcChar8* path = nullptr;
    if (fonts && fonts->nfont > 0 && FcPatternGetString(fonts->fonts[0], FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (fonts) FcFontSetDestroy(fonts);
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return file;
}

// `text` shaped alone with the font file at `em` pixels, in `script` and the given direction; glyphs from
// left to right.
inline std::vector<TReferenceGlyph> ShapeAlone(const std::string& fontFile, const std::u32string& text,
                                               bool rightToLeft, hb_script_t script, int em) {
    hb_blob_t* blob = hb_blob_create_from_file(fontFile.c_str());
    hb_face_t* face = hb_face_create(blob, 0);
    hb_font_t* font = hb_font_create(face);
    hb_font_set_scale(font, em * 64, em * 64);
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text.data()), int(text.size()), 0,
                        int(text.size()));
    hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
    hb_buffer_set_script(buffer, script);
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(font, buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    std::vector<TReferenceGlyph> glyphs;
    for (unsigned i = 0; i < count; ++i)
        glyphs.push_back({infos[i].codepoint, int(infos[i].cluster), positions[i].x_advance,
                          positions[i].x_offset, positions[i].y_offset});
    hb_buffer_destroy(buffer);
    hb_font_destroy(font);
    hb_face_destroy(face);
    hb_blob_destroy(blob);
    return glyphs;
}

} // namespace gdi_test
