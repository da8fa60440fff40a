#include "platform/gdi/GdiTextLayout.h"

#include <fribidi.h>
#include <hb.h>
#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>

namespace gdi_text {

namespace {

constexpr char32_t ZeroWidthJoiner = 0x200D, EmojiPresentation = 0xFE0F, TextPresentation = 0xFE0E;

// Characters that only change the one before them in emoji sequences: variation selectors, the
// zero-width joiner, skin tones, tag characters (subdivision flags) and the enclosing keycap.
bool ExtendsPrevious(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || c == ZeroWidthJoiner || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF) || c == 0x20E3;
}

// Those of them that show nothing of their own: shaped by a face that lacks them they are hidden.
bool ShowsNothing(char32_t c) {
    return (c >= 0xFE00 && c <= 0xFE0F) || c == ZeroWidthJoiner || (c >= 0xE0020 && c <= 0xE007F) ||
           (c >= 0xE0100 && c <= 0xE01EF);
}

// The blocks whose characters a glyph a character cannot show: combining marks, the right-to-left
// scripts, the scripts whose letters join or reorder (Indic, Southeast Asian, Tibetan, Hangul jamo), the
// direction marks and embeddings, the presentation forms of Hebrew and Arabic, and the characters that
// make emoji sequences (with the regional indicators, whose pairs are flags).
bool IsComplex(char32_t c) {
    if (c < 0x0300) return false;
    return (c >= 0x0300 && c <= 0x036F) || (c >= 0x0590 && c <= 0x08FF) || (c >= 0x0900 && c <= 0x0FFF) ||
           (c >= 0x1000 && c <= 0x11FF) || (c >= 0x1780 && c <= 0x17FF) || (c >= 0x200C && c <= 0x200F) ||
           (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069) || (c >= 0xFB1D && c <= 0xFDFF) ||
           (c >= 0xFE20 && c <= 0xFE2F) || (c >= 0xFE70 && c <= 0xFEFF) || (c >= 0x10800 && c <= 0x10FFF) ||
           (c >= 0x1E800 && c <= 0x1EFFF) || (c >= 0x1F1E6 && c <= 0x1F1FF) || ExtendsPrevious(c);
}

// The script of each character, or Common for the characters every script uses (spaces, digits,
// punctuation, marks), which go with the letters of whichever run they stand in.
std::vector<std::uint32_t> Scripts(const char32_t* chars, std::size_t count) {
    hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
    std::vector<std::uint32_t> scripts(count);
    for (std::size_t i = 0; i < count; ++i) {
        const hb_script_t own = hb_unicode_script(unicode, hb_codepoint_t(chars[i]));
        const bool shared = own == HB_SCRIPT_COMMON || own == HB_SCRIPT_INHERITED || own == HB_SCRIPT_UNKNOWN;
        scripts[i] = std::uint32_t(shared ? HB_SCRIPT_COMMON : own);
    }
    return scripts;
}

// The face that draws each character: the face's own or its fallback's, except that a character that
// extends an emoji sequence stays with the face of the sequence, and a character the emoji presentation
// selector follows, or one shown as an emoji unless the text presentation selector follows, is drawn by a
// colour face that has it, so that the face's sequences (a colour heart,
// a keycap, a family joined by joiners) can form.
std::vector<TFontFace*> Faces(TFontFace& face, const char32_t* chars, std::size_t count) {
    std::vector<TFontFace*> faces(count);
    for (std::size_t i = 0; i < count; ++i) {
        const char32_t c = chars[i];
        TFontFace* previous = i > 0 ? faces[i - 1] : nullptr;
        if (previous && ExtendsPrevious(c) && (ShowsNothing(c) || previous->Has(c)))
            faces[i] = previous;
        else if (previous && chars[i - 1] == ZeroWidthJoiner && previous->Has(c))
            faces[i] = previous;
        else if (i + 1 < count && chars[i + 1] == EmojiPresentation)
            faces[i] = &face.ColorFaceFor(c);
        else if (PresentsAsEmoji(c) && !(i + 1 < count && chars[i + 1] == TextPresentation))
            faces[i] = &face.ColorFaceFor(c);
        else
            faces[i] = &face.FaceFor(c);
    }
    return faces;
}

// 1/64 pixels to whole pixels, halves up.
int Pixels(long long sixtyFourths) {
    return int((sixtyFourths + 32) >> 6);
}

} // namespace

bool PresentsAsEmoji(char32_t c) {
    return c >= 0x231A && u_hasBinaryProperty(UChar32(c), UCHAR_EMOJI_PRESENTATION);
}

bool NeedsComplexLayout(const char32_t* chars, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (chars[i] >= 0x0300 && IsComplex(chars[i])) return true;
    return false;
}

namespace {

TComplexLayout LayOut(TFontFace& face, const char32_t* chars, std::size_t count);

// The last few lines laid out on this thread: a line is measured, shortened and drawn by calls that each
// ask for its layout, and a list repaints the same names, so the same line is shaped once.
struct TRecentLayouts {
    struct TEntry {
        TFontFace* Face = nullptr;
        std::vector<char32_t> Chars;
        TComplexLayout Layout;
    };
    std::array<TEntry, 4> Entries;
    std::size_t Next = 0;

    const TComplexLayout& Get(TFontFace& face, const char32_t* chars, std::size_t count) {
        for (const TEntry& e : Entries)
            if (e.Face == &face && e.Chars.size() == count &&
                std::equal(chars, chars + count, e.Chars.begin()))
                return e.Layout;
        TEntry& e = Entries[Next];
        Next = (Next + 1) % Entries.size();
        e.Face = &face;
        e.Chars.assign(chars, chars + count);
        e.Layout = LayOut(face, chars, count);
        return e.Layout;
    }
};

} // namespace

TComplexLayout LayOutComplex(TFontFace& face, const char32_t* chars, std::size_t count) {
    // Faces live as long as the process (the font cache keeps them), so a face's address names it.
    thread_local TRecentLayouts recent;
    return recent.Get(face, chars, count);
}

namespace {

TComplexLayout LayOut(TFontFace& face, const char32_t* chars, std::size_t count) {
    TComplexLayout out;
    const int n = int(count);
    out.Advances.assign(count, 0);
    out.ClusterOf.assign(count, 0);
    out.VisualToLogical.resize(count);
    std::iota(out.VisualToLogical.begin(), out.VisualToLogical.end(), 0);
    if (n == 0) return out;

    static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
    const auto* text = reinterpret_cast<const FriBidiChar*>(chars);
    std::vector<FriBidiCharType> types(count);
    fribidi_get_bidi_types(text, n, types.data());
    std::vector<FriBidiBracketType> brackets(count);
    fribidi_get_bracket_types(text, n, types.data(), brackets.data());
    std::vector<FriBidiLevel> levels(count, 0);
    FriBidiParType direction = FRIBIDI_PAR_LTR;
    if (fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &direction, levels.data()) ==
        0) {
        levels.assign(count, 0); // no memory for the algorithm: the text shows in its own order
    } else {
        std::vector<FriBidiStrIndex> map(count);
        std::iota(map.begin(), map.end(), 0);
        // Marks stay in the text's order after their letters: shaping places them.
        if (fribidi_reorder_line(0, types.data(), n, 0, direction, levels.data(), nullptr, map.data()) != 0)
            for (std::size_t k = 0; k < count; ++k)
                out.VisualToLogical[k] = int(map[k]);
    }

    const std::vector<TFontFace*> faces = Faces(face, chars, count);
    const std::vector<std::uint32_t> scripts = Scripts(chars, count);

    // Runs of one level, one face and one script (the characters every script uses going with the run
    // they stand in) whose characters follow each other in the text, in visual order.
    std::vector<bool> clusterStart(count, false);
    const auto& order = out.VisualToLogical;
    for (std::size_t v = 0; v < count;) {
        const int first = order[v];
        const FriBidiLevel level = levels[std::size_t(first)];
        const bool rightToLeft = level & 1;
        TFontFace* runFace = faces[std::size_t(first)];
        std::uint32_t script = scripts[std::size_t(first)];
        std::size_t w = v + 1;
        for (; w < count && levels[std::size_t(order[w])] == level &&
               faces[std::size_t(order[w])] == runFace && order[w] == order[w - 1] + (rightToLeft ? -1 : 1);
             ++w) {
            const std::uint32_t next = scripts[std::size_t(order[w])];
            if (next == HB_SCRIPT_COMMON) continue;
            if (script == HB_SCRIPT_COMMON)
                script = next;
            else if (next != script)
                break;
        }
        const int low = rightToLeft ? order[w - 1] : first;
        const std::size_t glyphsBefore = out.Glyphs.size();
        runFace->Shape(chars, n, low, int(w - v), rightToLeft, script, out.Glyphs);
        clusterStart[std::size_t(low)] = true;
        // A cluster's advance goes to its first character, rounded where the run's pen stands so that
        // the pixels of a run add up to its rounded width.
        long long pen = 0;
        for (std::size_t g = glyphsBefore; g < out.Glyphs.size();) {
            const int cluster = out.Glyphs[g].Cluster;
            const long long start = pen;
            std::size_t h = g;
            while (h < out.Glyphs.size() && out.Glyphs[h].Cluster == cluster)
                pen += out.Glyphs[h++].Advance;
            if (cluster >= low && cluster < low + int(w - v)) {
                clusterStart[std::size_t(cluster)] = true;
                out.Advances[std::size_t(cluster)] += Pixels(pen) - Pixels(start);
            }
            g = h;
        }
        v = w;
    }
    for (std::size_t i = 0; i < count; ++i)
        out.ClusterOf[i] = clusterStart[i] || i == 0 ? int(i) : out.ClusterOf[i - 1];
    return out;
}

} // namespace

TGlyphPlaces PlaceGlyphs(const TComplexLayout& layout, const std::vector<int>& advances) {
    TGlyphPlaces places;
    const std::size_t count = layout.VisualToLogical.size();
    places.Left.assign(count, 0);
    int pen = 0;
    for (int logical : layout.VisualToLogical) {
        places.Left[std::size_t(logical)] = pen;
        pen += advances[std::size_t(logical)];
    }
    // A cluster starts where the leftmost of its characters shows.
    std::vector<int> clusterLeft(count, INT_MAX);
    for (std::size_t i = 0; i < count; ++i) {
        int& left = clusterLeft[std::size_t(layout.ClusterOf[i])];
        left = std::min(left, places.Left[i]);
    }
    places.GlyphX.reserve(layout.Glyphs.size());
    places.GlyphRise.reserve(layout.Glyphs.size());
    long long inCluster = 0;
    int previous = -1;
    for (const TShapedGlyph& g : layout.Glyphs) {
        if (g.Cluster != previous) inCluster = 0;
        previous = g.Cluster;
        const std::size_t cluster = g.Cluster >= 0 && std::size_t(g.Cluster) < count
                                        ? std::size_t(layout.ClusterOf[std::size_t(g.Cluster)])
                                        : 0;
        const int left = count > 0 && clusterLeft[cluster] != INT_MAX ? clusterLeft[cluster] : 0;
        places.GlyphX.push_back(left + Pixels(inCluster + g.XOffset));
        places.GlyphRise.push_back(Pixels(g.YOffset));
        inCluster += g.Advance;
    }
    return places;
}

} // namespace gdi_text
