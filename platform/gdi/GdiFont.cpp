#include "platform/gdi/GdiFont.h"

#include "platform/gdi/GdiColorGlyph.h"
#include "platform/gdi/GdiFontFallback.h"
#include "platform/gdi/GdiGlyphCache.h"
#include "platform/gdi/GdiText.h"
#include "platform/gdi/GdiTextLayout.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H
#include <hb-ft.h>
#include <hb.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <unordered_map>

namespace gdi_font_detail {

std::atomic<bool> TestFontEverywhere{false};

// Pixel height of a logical font: negative heights are the character (em) height, positive ones the
// cell height, zero the default.
struct TSize {
    int Em = 0;
    int Cell = 0;
};

// ---- The built-in test font: every character is a box, all metrics follow from the height.
class TTestFace : public TFontFace {
public:
    explicit TTestFace(const LOGFONT& log) {
        const int h = log.lfHeight == 0 ? 16 : std::abs(log.lfHeight);
        const int advance = log.lfWidth > 0 ? log.lfWidth : std::max(1, h / 2);
        FFamily = GDI_TEST_FONT_FACE;
        FMetrics.tmHeight = h;
        FMetrics.tmDescent = h / 4;
        FMetrics.tmAscent = h - h / 4;
        FMetrics.tmAveCharWidth = advance;
        FMetrics.tmMaxCharWidth = advance;
        FMetrics.tmWeight = log.lfWeight == 0 ? FW_NORMAL : log.lfWeight;
        FMetrics.tmItalic = log.lfItalic;
        FMetrics.tmUnderlined = log.lfUnderline;
        FMetrics.tmStruckOut = log.lfStrikeOut;
        FMetrics.tmPitchAndFamily = FF_MODERN; // fixed pitch: the "not fixed" bit stays clear
        FMetrics.tmCharSet = ANSI_CHARSET;
        UnderlineTop = FMetrics.tmAscent;
        StrikeOutTop = FMetrics.tmAscent / 2;
        // Box glyph: all columns but the last, from the second row of the cell to the baseline.
        FBox.Advance = advance;
        FBox.Left = 0;
        FBox.Top = FMetrics.tmAscent - 1;
        FBox.Width = std::max(1, advance - 1);
        FBox.Height = std::max(1, FMetrics.tmAscent - 1);
        FBox.Coverage.assign(std::size_t(FBox.Width) * FBox.Height, 255);
        FBlank.Advance = advance;
    }
    const TGlyph& Glyph(char32_t c) override { return c == U' ' || c < 0x20 ? FBlank : FBox; }

private:
    TGlyph FBox, FBlank;
};

// ---- Scalable faces
FT_Library FreeType() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        FT_Init_FreeType(&lib);
        return lib;
    }();
    return library;
}

// Desktop face names the program asks for, mapped to families found on this system.
std::string SubstituteFamily(const std::string& name) {
    static const std::map<std::string, std::string> substitutes = {{"tahoma", "DejaVu Sans"},
                                                                   {"segoe ui", "DejaVu Sans"},
                                                                   {"ms sans serif", "Liberation Sans"},
                                                                   {"ms shell dlg", "Liberation Sans"},
                                                                   {"ms shell dlg 2", "DejaVu Sans"},
                                                                   {"arial", "Liberation Sans"},
                                                                   {"verdana", "DejaVu Sans"},
                                                                   {"system", "DejaVu Sans"},
                                                                   {"courier new", "Liberation Mono"},
                                                                   {"courier", "Liberation Mono"},
                                                                   {"fixedsys", "DejaVu Sans Mono"},
                                                                   {"terminal", "DejaVu Sans Mono"},
                                                                   {"consolas", "DejaVu Sans Mono"},
                                                                   {"lucida console", "DejaVu Sans Mono"},
                                                                   {"times new roman", "Liberation Serif"},
                                                                   {"", "DejaVu Sans"}};
    std::string lower;
    for (char c : name)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    auto it = substitutes.find(lower);
    return it == substitutes.end() ? name : it->second;
}

// Finds a font file for the family, weight and slant through fontconfig.
bool MatchFont(const std::string& family, bool bold, bool italic, std::string& file, int& index,
               bool& realBold) {
    static std::once_flag once;
    std::call_once(once, [] { FcInit(); });
    FcPattern* pattern = ScalableFontPattern(family, bold, italic);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    bool found = false;
    if (match) {
        FcChar8* path = nullptr;
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path) {
            file = reinterpret_cast<const char*>(path);
            found = true;
        }
        int i = 0;
        index = FcPatternGetInteger(match, FC_INDEX, 0, &i) == FcResultMatch ? i : 0;
        int weight = FC_WEIGHT_REGULAR;
        FcPatternGetInteger(match, FC_WEIGHT, 0, &weight);
        realBold = weight >= FC_WEIGHT_DEMIBOLD;
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return found;
}

// What a scalable face was asked for: the family and style its fallback faces are ranked by.
struct TFaceRequest {
    std::string Family;
    bool Bold = false, Italic = false;
};

class TFreeTypeFace : public TFontFace {
public:
    TFreeTypeFace(const LOGFONT& log, const TFaceRequest& request, const std::string& file, int index,
                  bool emboldenNeeded)
        : FRequest(request), FFile(file), FEmbolden(emboldenNeeded) {
        if (FT_New_Face(FreeType(), file.c_str(), index, &FFace) != 0) {
            FFace = nullptr;
            return;
        }
        FFamily = log.lfFaceName[0] ? log.lfFaceName : (FFace->family_name ? FFace->family_name : "");
        const TT_OS2* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_OS2));
        const double units = UnitsPerEm();
        const double ascentUnits = os2 && os2->usWinAscent ? os2->usWinAscent : FFace->ascender;
        const double descentUnits = os2 && os2->usWinDescent ? os2->usWinDescent : -FFace->descender;
        double em = 0;
        if (log.lfHeight < 0)
            em = -log.lfHeight;
        else if (log.lfHeight > 0)
            em = log.lfHeight * units / (ascentUnits + descentUnits);
        else
            em = 12;
        FScale = em / units;
        // A given average width stretches or narrows the glyphs horizontally.
        const double naturalAverage =
            (os2 && os2->xAvgCharWidth > 0 ? os2->xAvgCharWidth : units / 2) * FScale;
        const double widthEm = log.lfWidth > 0 && naturalAverage > 0 ? em * log.lfWidth / naturalAverage : em;
        FPixelWidth = FT_UInt(std::max(1.0, std::round(widthEm)));
        FPixelHeight = FT_UInt(std::max(1.0, std::round(em)));
        SetPixelSize();
        FMetrics.tmAscent = LONG(std::ceil(ascentUnits * FScale - 0.01));
        FMetrics.tmDescent = LONG(std::ceil(descentUnits * FScale - 0.01));
        FMetrics.tmHeight = FMetrics.tmAscent + FMetrics.tmDescent;
        FMetrics.tmInternalLeading = std::max<LONG>(0, FMetrics.tmHeight - LONG(std::round(em)));
        FMetrics.tmExternalLeading =
            os2 ? std::max<LONG>(0, LONG(std::round(os2->sTypoLineGap * FScale))) : 0;
        FMetrics.tmAveCharWidth = os2 && os2->xAvgCharWidth > 0
                                      ? LONG(std::round(os2->xAvgCharWidth * FScale))
                                      : LONG(std::round(em / 2));
        FMetrics.tmMaxCharWidth = LONG(std::round(FFace->max_advance_width * FScale * widthEm / em));
        if (log.lfWidth > 0) FMetrics.tmAveCharWidth = log.lfWidth;
        FMetrics.tmWeight = log.lfWeight == 0 ? FW_NORMAL : log.lfWeight;
        FMetrics.tmItalic = log.lfItalic;
        FMetrics.tmUnderlined = log.lfUnderline;
        FMetrics.tmStruckOut = log.lfStrikeOut;
        const bool fixed = FT_IS_FIXED_WIDTH(FFace);
        FMetrics.tmPitchAndFamily = BYTE((fixed ? 0 : TMPF_FIXED_PITCH) | TMPF_VECTOR | TMPF_TRUETYPE |
                                         (fixed ? FF_MODERN : FF_SWISS));
        FMetrics.tmCharSet = log.lfCharSet == DEFAULT_CHARSET ? ANSI_CHARSET : log.lfCharSet;
        FMetrics.tmOverhang = 0;
        const double thickness = std::max(1.0, std::round(FFace->underline_thickness * FScale));
        UnderlineThickness = int(thickness);
        UnderlineTop = FMetrics.tmAscent + std::max(1, int(std::round(-FFace->underline_position * FScale)) -
                                                           UnderlineThickness / 2);
        if (UnderlineTop + UnderlineThickness > FMetrics.tmHeight)
            UnderlineTop = FMetrics.tmHeight - UnderlineThickness;
        StrikeOutThickness = UnderlineThickness;
        StrikeOutTop = os2 && os2->yStrikeoutPosition
                           ? FMetrics.tmAscent - int(std::round(os2->yStrikeoutPosition * FScale))
                           : FMetrics.tmAscent * 2 / 3;
        if (FEmbolden) FMetrics.tmAveCharWidth += 1;
        // (A face of pictures may not tell its widest advance.)
        FMetrics.tmMaxCharWidth = std::max(FMetrics.tmMaxCharWidth, FMetrics.tmAveCharWidth);
        FitPicturesInLine();
    }
    // A fallback face of `base`: another font file at the base's pixel size and rendering, drawing the
    // characters the base lacks on the base's baseline. It has no fallback of its own.
    TFreeTypeFace(const TFreeTypeFace& base, const TFallbackFont& font)
        : FFile(font.File), FEmbolden(base.FRequest.Bold && !font.Bold), FIsFallback(true) {
        if (FT_New_Face(FreeType(), font.File.c_str(), font.Index, &FFace) != 0) {
            FFace = nullptr;
            return;
        }
        FPixelWidth = base.FPixelWidth;
        FPixelHeight = base.FPixelHeight;
        SetPixelSize();
        FMetrics = base.FMetrics;
        FFamily = FFace->family_name ? FFace->family_name : "";
        Antialiased = base.Antialiased;
        FitPicturesInLine();
    }
    ~TFreeTypeFace() override {
        if (FHarfBuzz) hb_font_destroy(FHarfBuzz);
        if (FFace) FT_Done_Face(FFace);
    }
    bool Valid() const { return FFace != nullptr; }
    bool Has(char32_t c) const override { return FT_Get_Char_Index(FFace, FT_ULong(c)) != 0; }

    const TGlyph& Glyph(char32_t c) override {
        auto it = FCache.find(c);
        if (it != FCache.end()) return it->second;
        return NewGlyph(c);
    }

    // A glyph met for the first time (the road of every later one is the cache's look-up alone).
    [[gnu::noinline]] const TGlyph& NewGlyph(char32_t c) {
        TFontFace& owner = gdi_text::PresentsAsEmoji(c) ? ColorFaceFor(c) : FaceFor(c);
        if (&owner != this) {
            const TGlyph& g = owner.Glyph(c);
            // A colour glyph stays in its own face's bounded cache only.
            if (g.InColor()) return g;
            return FCache.emplace(c, g).first->second;
        }
        if (FColor) {
            // A colour face may hold glyphs of one colour too: those are kept as any face keeps them.
            const TGlyph& g = GlyphById(FT_Get_Char_Index(FFace, FT_ULong(c)));
            if (g.InColor()) return g;
            return FCache.emplace(c, g).first->second;
        }
        TGlyph& g = FCache[c];
        if (FT_Load_Char(FFace, FT_ULong(c), LoadFlags()) == 0) Render(g);
        return g;
    }

    const TGlyph& GlyphById(std::uint32_t id) override {
        auto it = FIdCache.find(id);
        if (it != FIdCache.end()) return it->second;
        if (FColor) {
            if (const TGlyph* kept = FColorGlyphs.Find(id)) return *kept;
            TGlyph g;
            if (FT_Load_Glyph(FFace, FT_UInt(id), LoadFlags()) == 0) Render(g);
            if (g.InColor()) return FColorGlyphs.Add(id, std::move(g));
            return FIdCache.emplace(id, std::move(g)).first->second;
        }
        TGlyph& g = FIdCache[id];
        if (FT_Load_Glyph(FFace, FT_UInt(id), LoadFlags()) == 0) Render(g);
        return g;
    }

    TFontFace& FaceFor(char32_t c) override {
        // Controls and the face's own characters stay with the face, as does everything of a fallback.
        if (FIsFallback || c < 0x20 || Has(c)) return *this;
        if (auto it = FFallbackOf.find(c); it != FFallbackOf.end()) return *it->second;
        TFreeTypeFace* face = this;
        // A fallback already in use covers most of what a script needs.
        for (const auto& used : FFallbacks)
            if (used->Has(c)) {
                face = used.get();
                break;
            }
        if (face == this)
            if (auto font = FindFallbackFont(FRequest.Family, FRequest.Bold, FRequest.Italic, c, FFile))
                if (auto opened = OpenFallback(*font)) {
                    FFallbacks.push_back(opened);
                    face = opened.get();
                }
        FFallbackOf[c] = face;
        return *face;
    }

    TFontFace& ColorFaceFor(char32_t c) override {
        if (FColor && Has(c)) return *this;
        if (FIsFallback) return *this;
        if (auto it = FColorFallbackOf.find(c); it != FColorFallbackOf.end()) return *it->second;
        TFontFace* face = nullptr;
        for (const auto& used : FFallbacks)
            if (used->FColor && used->Has(c)) {
                face = used.get();
                break;
            }
        if (!face)
            if (auto font = FindFallbackFont(FRequest.Family, FRequest.Bold, FRequest.Italic, c, FFile, true))
                if (auto opened = OpenFallback(*font)) {
                    FFallbacks.push_back(opened);
                    face = opened.get();
                }
        // No colour face has it: it shows as it would without the selector.
        if (!face) face = &FaceFor(c);
        FColorFallbackOf[c] = face;
        return *face;
    }

    void Shape(const char32_t* text, int textLength, int start, int length, bool rightToLeft,
               std::uint32_t script, std::vector<TShapedGlyph>& glyphs) override {
        if (!FHarfBuzz) FHarfBuzz = MakeHarfBuzzFont();
        hb_buffer_t* buffer = hb_buffer_create();
        hb_buffer_add_utf32(buffer, reinterpret_cast<const std::uint32_t*>(text), textLength, unsigned(start),
                            length);
        hb_buffer_set_direction(buffer, rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
        // Each run is shaped as the script it is in: a guess from its first letter would shape an Arabic
        // word after a Hebrew one as Hebrew, its letters unjoined.
        hb_buffer_set_script(buffer, hb_script_t(script));
        hb_buffer_guess_segment_properties(buffer);
        hb_shape(FHarfBuzz, buffer, nullptr, 0);
        unsigned count = 0;
        const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
        const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
        for (unsigned i = 0; i < count; ++i) {
            TShapedGlyph g;
            g.Face = this;
            g.Id = infos[i].codepoint;
            g.Cluster = int(infos[i].cluster);
            // An emboldened glyph is a pixel wider, as the glyphs drawn a character at a time are.
            g.Advance = positions[i].x_advance + (FEmbolden && positions[i].x_advance > 0 ? 64 : 0);
            g.XOffset = positions[i].x_offset;
            g.YOffset = positions[i].y_offset;
            glyphs.push_back(g);
        }
        hb_buffer_destroy(buffer);
    }

private:
    FT_Int32 LoadFlags() const {
        // Colour glyphs are pictures with soft edges whatever the text's rendering.
        if (FColor) return FT_LOAD_DEFAULT | FT_LOAD_COLOR | FT_LOAD_TARGET_LIGHT;
        return FT_LOAD_DEFAULT | (Antialiased ? FT_LOAD_TARGET_LIGHT : FT_LOAD_TARGET_MONO);
    }

    // Font units per em: a face of pictures only has no outlines' units in FreeType's record, but its
    // header still tells them.
    double UnitsPerEm() const {
        if (FFace->units_per_EM > 0) return FFace->units_per_EM;
        const auto* head = static_cast<const TT_Header*>(FT_Get_Sfnt_Table(FFace, FT_SFNT_HEAD));
        return head && head->Units_Per_EM > 0 ? head->Units_Per_EM : 1000;
    }

    // Sets the face to the pixel size asked for. A face of fixed-size pictures (a colour emoji font)
    // takes the smallest of its sizes that is at least as large, or its largest, and its glyphs are
    // scaled from there as they are made.
    void SetPixelSize() {
        FColor = FT_HAS_COLOR(FFace);
        if (FColor) FEmbolden = false;
        if (FT_IS_SCALABLE(FFace) || !FT_HAS_FIXED_SIZES(FFace) || FFace->num_fixed_sizes <= 0) {
            FT_Set_Pixel_Sizes(FFace, FPixelWidth, FPixelHeight);
            return;
        }
        int best = 0;
        for (int i = 1; i < FFace->num_fixed_sizes; ++i) {
            const FT_Pos size = FFace->available_sizes[i].y_ppem,
                         bestSize = FFace->available_sizes[best].y_ppem;
            const FT_Pos wanted = FT_Pos(FPixelHeight) * 64;
            if ((bestSize < wanted && size > bestSize) || (size >= wanted && size < bestSize)) best = i;
        }
        if (FT_Select_Size(FFace, best) != 0) return;
        FPictureEm = FFace->available_sizes[best].y_ppem / 64.0;
        FPictureScale = FPixelHeight / FPictureEm;
    }

    // Pictures scaled to the em alone can reach past the line's ascent or descent: they are made smaller
    // until they fit, for a line of emoji is as high as any other.
    void FitPicturesInLine() {
        if (FPictureEm <= 0 || !FFace->size) return;
        const double ascent = FFace->size->metrics.ascender / 64.0;
        const double descent = -FFace->size->metrics.descender / 64.0;
        if (ascent > 0) FPictureScale = std::min(FPictureScale, FMetrics.tmAscent / ascent);
        if (descent > 0) FPictureScale = std::min(FPictureScale, FMetrics.tmDescent / descent);
    }

    // HarfBuzz's view of the face. A face of pictures is shaped from its font tables at the size its
    // pictures are scaled to, as its glyphs' advances are.
    hb_font_t* MakeHarfBuzzFont() {
        if (FPictureEm <= 0) {
            hb_font_t* font = hb_ft_font_create_referenced(FFace);
            hb_ft_font_set_load_flags(font, LoadFlags());
            return font;
        }
        hb_face_t* face = hb_ft_face_create_referenced(FFace);
        hb_font_t* font = hb_font_create(face);
        hb_face_destroy(face);
        const int scale = int(std::lround(FPictureEm * FPictureScale * 64));
        hb_font_set_scale(font, scale, scale);
        return font;
    }

    // Renders the glyph loaded in the face's slot into `g`.
    void Render(TGlyph& g) {
        FT_GlyphSlot slot = FFace->glyph;
        if (FEmbolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_Outline_Embolden(&slot->outline, 1 << 6);
        const bool smooth = Antialiased || FColor;
        if (FT_Render_Glyph(slot, smooth ? FT_RENDER_MODE_NORMAL : FT_RENDER_MODE_MONO) != 0) return;
        if (slot->bitmap.pixel_mode == FT_PIXEL_MODE_BGRA) {
            g.Advance = int(std::lround(slot->advance.x / 64.0 * FPictureScale));
            MakeColorGlyph(slot->bitmap.buffer, int(slot->bitmap.width), int(slot->bitmap.rows),
                           slot->bitmap.pitch, slot->bitmap_left, slot->bitmap_top, FPictureScale, g);
            return;
        }
        // A face of pictures measures its glyphs at its pictures' size, those without a picture too.
        g.Advance = FPictureEm > 0 ? int(std::lround(slot->advance.x / 64.0 * FPictureScale))
                                   : int((slot->advance.x + 32) >> 6) + (FEmbolden ? 1 : 0);
        g.Left = slot->bitmap_left;
        g.Top = slot->bitmap_top;
        g.Width = int(slot->bitmap.width);
        g.Height = int(slot->bitmap.rows);
        g.Coverage.assign(std::size_t(g.Width) * g.Height, 0);
        for (int y = 0; y < g.Height; ++y) {
            const unsigned char* row = slot->bitmap.buffer + std::ptrdiff_t(y) * slot->bitmap.pitch;
            for (int x = 0; x < g.Width; ++x) {
                const std::uint8_t v = slot->bitmap.pixel_mode == FT_PIXEL_MODE_MONO
                                           ? ((row[x / 8] >> (7 - (x & 7))) & 1 ? 255 : 0)
                                           : row[x];
                g.Coverage[std::size_t(y) * g.Width + x] = v;
            }
        }
    }

    // Fallback faces are shared by every face of the same size and rendering that needs them.
    std::shared_ptr<TFreeTypeFace> OpenFallback(const TFallbackFont& font) {
        static std::mutex lock;
        static std::map<std::string, std::weak_ptr<TFreeTypeFace>> opened;
        const std::string key = font.File + '\n' + std::to_string(font.Index) + '\n' +
                                std::to_string(FPixelWidth) + 'x' + std::to_string(FPixelHeight) +
                                (Antialiased ? 'a' : 'm') + (FRequest.Bold && !font.Bold ? 'b' : 'r');
        std::lock_guard guard(lock);
        if (auto face = opened[key].lock()) return face;
        auto face = std::make_shared<TFreeTypeFace>(*this, font);
        if (!face->Valid()) return nullptr;
        opened[key] = face;
        return face;
    }

    FT_Face FFace = nullptr;
    TFaceRequest FRequest;
    std::string FFile;
    double FScale = 1;
    FT_UInt FPixelWidth = 0, FPixelHeight = 0;
    bool FEmbolden = false;
    bool FIsFallback = false;
    bool FColor = false;      // the face's glyphs are colour pictures (emoji)
    double FPictureEm = 0;    // pixels per em of the fixed-size pictures of a face that has only those
    double FPictureScale = 1; // and the scale from them to the line's size
    hb_font_t* FHarfBuzz = nullptr;
    std::unordered_map<char32_t, TGlyph> FCache;
    std::unordered_map<std::uint32_t, TGlyph> FIdCache;
    // Colour glyphs by glyph index, up to a few megabytes a face and size.
    TBoundedGlyphCache FColorGlyphs{4u << 20};
    std::vector<std::shared_ptr<TFreeTypeFace>> FFallbacks;
    std::unordered_map<char32_t, TFreeTypeFace*> FFallbackOf;
    std::unordered_map<char32_t, TFontFace*> FColorFallbackOf;
};

std::string Key(const LOGFONT& log) {
    std::string key(reinterpret_cast<const char*>(&log), sizeof(LOGFONT) - LF_FACESIZE);
    key += std::string(log.lfFaceName, strnlen(log.lfFaceName, LF_FACESIZE));
    key += TestFontEverywhere ? '1' : '0';
    return key;
}

bool IsTestFontName(const char* name) {
    return strncasecmp(name, GDI_TEST_FONT_FACE, LF_FACESIZE) == 0;
}

} // namespace gdi_font_detail

void TFontFace::Shape(const char32_t* text, int, int start, int length, bool rightToLeft, std::uint32_t,
                      std::vector<TShapedGlyph>& glyphs) {
    for (int k = 0; k < length; ++k) {
        const int i = rightToLeft ? start + length - 1 - k : start + k;
        TShapedGlyph g;
        g.Face = this;
        g.Id = std::uint32_t(text[i]);
        g.Cluster = i;
        g.Advance = Glyph(text[i]).Advance * 64;
        glyphs.push_back(g);
    }
}

void GdiSetTestFontEverywhere(bool enabled) {
    gdi_font_detail::TestFontEverywhere = enabled;
}

std::shared_ptr<TFontFace> GdiResolveFontFace(const LOGFONT& log) {
    using namespace gdi_font_detail;
    static std::mutex lock;
    static std::unordered_map<std::string, std::shared_ptr<TFontFace>> cache;
    std::lock_guard guard(lock);
    const std::string key = Key(log);
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::shared_ptr<TFontFace> face;
    if (!TestFontEverywhere && !IsTestFontName(log.lfFaceName)) {
        const bool bold = log.lfWeight >= FW_SEMIBOLD;
        std::string file;
        int index = 0;
        bool realBold = false;
        const TFaceRequest request{SubstituteFamily(log.lfFaceName), bold, log.lfItalic != 0};
        if (MatchFont(request.Family, bold, request.Italic, file, index, realBold)) {
            auto ft = std::make_shared<TFreeTypeFace>(log, request, file, index, bold && !realBold);
            if (ft->Valid()) face = ft;
        }
    }
    if (!face) face = std::make_shared<TTestFace>(log); // also the last resort when no font file exists
    face->Underline = log.lfUnderline != 0;
    face->StrikeOut = log.lfStrikeOut != 0;
    face->Antialiased = log.lfQuality != NONANTIALIASED_QUALITY;
    face->Escapement = log.lfEscapement;
    cache[key] = face;
    return face;
}
