#include "platform/gdi/GdiTextRender.h"

#include "platform/gdi/GdiRender.h"
#include "platform/gdi/GdiTextLayout.h"

#include <atomic>
#include <cmath>
#include <cstring>

namespace gdi_text {

namespace {

// A premultiplied colour pixel over another: hard, it is all or nothing by its alpha, in its own colour.
std::uint32_t ColorOver(std::uint32_t source, std::uint32_t under, bool hard) {
    const std::uint32_t alpha = source >> 24;
    if (hard) {
        if (alpha < 128) return under;
        std::uint32_t out = 0xFF000000u;
        for (int ch = 0; ch < 3; ++ch)
            out |= std::min<std::uint32_t>(255, ((source >> (8 * ch)) & 0xFF) * 255 / alpha) << (8 * ch);
        return out;
    }
    if (alpha == 255 || under == 0) return source;
    std::uint32_t out = 0;
    for (int ch = 0; ch < 4; ++ch) {
        const std::uint32_t s = (source >> (8 * ch)) & 0xFF, d = (under >> (8 * ch)) & 0xFF;
        out |= std::min<std::uint32_t>(255, s + (d * (255 - alpha) + 127) / 255) << (8 * ch);
    }
    return out;
}

} // namespace

TCharRun Decode(const char* text, int length) {
    TCharRun run;
    if (!text) return run;
    const int n = length < 0 ? int(std::strlen(text)) : length;
    // At most one character a byte: the room is made once, not grown (and copied) along a long text.
    run.Chars.reserve(std::size_t(n));
    run.Offsets.reserve(std::size_t(n) + 1);
    const auto* s = reinterpret_cast<const unsigned char*>(text);
    int i = 0;
    while (i < n) {
        run.Offsets.push_back(i);
        const unsigned char c = s[i];
        int extra = 0;
        char32_t cp = c;
        if (c >= 0xF0 && c < 0xF8) {
            extra = 3;
            cp = c & 0x07;
        } else if (c >= 0xE0) {
            extra = 3 - 1;
            cp = c & 0x0F;
        } else if (c >= 0xC0) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0x80) {
            extra = -1; // stray continuation byte
        }
        if (c >= 0xF8) extra = -1;
        bool valid = extra >= 0 && i + extra < n;
        for (int k = 1; valid && k <= extra; ++k) {
            if ((s[i + k] & 0xC0) != 0x80)
                valid = false;
            else
                cp = (cp << 6) | (s[i + k] & 0x3F);
        }
        if (!valid) {
            run.Chars.push_back(U'\uFFFD');
            i += 1;
        } else {
            run.Chars.push_back(cp);
            i += 1 + extra;
        }
    }
    run.Offsets.push_back(n);
    return run;
}

std::shared_ptr<TFontFace> FaceOf(TDeviceContext& dc) {
    const TGdiFont* font = dc.State.Font.get();
    LOGFONT log;
    if (font) log = font->Log;
    return GdiResolveFontFace(log);
}

namespace {
std::atomic<std::uint64_t> MeasuredCharacters{0};
} // namespace

void NoteMeasured(std::size_t count) {
    MeasuredCharacters.fetch_add(count, std::memory_order_relaxed);
}

std::uint64_t MeasuredSoFar() {
    return MeasuredCharacters.load(std::memory_order_relaxed);
}

std::vector<int> Advances(TFontFace& face, const TCharRun& run, int extra, const INT* widths) {
    std::vector<int> result(run.Chars.size());
    if (!widths) NoteMeasured(run.Chars.size());
    if (!widths && NeedsComplexLayout(run.Chars.data(), run.Chars.size())) {
        result = LayOutComplex(face, run.Chars.data(), run.Chars.size()).Advances;
        for (int& advance : result)
            advance += extra;
        return result;
    }
    for (std::size_t i = 0; i < run.Chars.size(); ++i) {
        if (widths) {
            int w = 0;
            for (int b = run.Offsets[i]; b < run.Offsets[i + 1]; ++b)
                w += widths[b];
            result[i] = w;
        } else {
            result[i] = face.Glyph(run.Chars[i]).Advance + extra;
        }
    }
    return result;
}

void Justify(const TDCState& state, const TCharRun& run, std::vector<int>& advances) {
    if (state.BreakCount <= 0 || state.BreakExtra == 0) return;
    // The extra pixels go to the break characters one by one, the remainder to the first ones.
    const int each = state.BreakExtra / state.BreakCount, remainder = state.BreakExtra % state.BreakCount;
    int seen = 0;
    for (std::size_t i = 0; i < run.Chars.size() && seen < state.BreakCount; ++i)
        if (run.Chars[i] == U' ') {
            advances[i] += each + (seen < remainder ? 1 : 0);
            ++seen;
        }
}

int Sum(const std::vector<int>& values) {
    int total = 0;
    for (int v : values)
        total += v;
    return total;
}

void DrawRun(TDeviceContext& dc, TFontFace& face, int x, int y, UINT align, const TCharRun& run,
             const std::vector<int>& advances, const TDrawOptions& options) {
    if (!dc.Surface) return;
    TSurface& s = *dc.Surface;
    const TEXTMETRIC& tm = face.Metrics();
    const int width = Sum(advances), height = tm.tmHeight;
    // Offset of the cell's top-left from the alignment point, in text space.
    int ox = 0, oy = 0;
    if ((align & TA_CENTER) == TA_CENTER)
        ox = -width / 2;
    else if (align & TA_RIGHT)
        ox = -width;
    if ((align & TA_BASELINE) == TA_BASELINE)
        oy = -tm.tmAscent;
    else if (align & TA_BOTTOM)
        oy = -height;
    if (width <= 0 || height <= 0) return;

    // Text space -> surface: rotation by the escapement around the alignment point.
    const double angle = face.Escapement / 10.0 * 3.14159265358979323846 / 180.0;
    const bool rotated = face.Escapement % 3600 != 0;
    const double cs = std::cos(angle), sn = std::sin(angle);
    const int ax = x + dc.OffsetX(), ay = y + dc.OffsetY();
    RECT area;
    if (!rotated) {
        area = RECT{ax + ox, ay + oy, ax + ox + width, ay + oy + height};
    } else {
        double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
        for (int corner = 0; corner < 4; ++corner) {
            const double u = ox + ((corner & 1) ? width : 0), v = oy + ((corner & 2) ? height : 0);
            const double sx = ax + u * cs + v * sn, sy = ay - u * sn + v * cs;
            minX = std::min(minX, sx);
            maxX = std::max(maxX, sx);
            minY = std::min(minY, sy);
            maxY = std::max(maxY, sy);
        }
        area = RECT{LONG(std::floor(minX)), LONG(std::floor(minY)), LONG(std::ceil(maxX)) + 1,
                    LONG(std::ceil(maxY)) + 1};
    }
    if (options.Clip) {
        const RECT c = gdi_render::ToSurface(dc, options.Clip->left, options.Clip->top, options.Clip->right,
                                             options.Clip->bottom);
        area = IntersectRectR(area, c);
    }
    area = IntersectRectR(area, dc.EffectiveClip().Box());
    if (IsRectEmptyR(area)) return;

    // The stretch [u0, u1) of the run that reaches the visible area: a very long run is mostly outside
    // it, and only this stretch gets a coverage map and its glyphs rendered.
    int u0 = 0, u1 = width;
    if (!rotated) {
        u0 = area.left - (ax + ox);
        u1 = area.right - (ax + ox);
    } else {
        double minU = 1e18, maxU = -1e18;
        for (int corner = 0; corner < 4; ++corner) {
            const double dx = ((corner & 1) ? area.right : area.left) - ax;
            const double dy = ((corner & 2) ? area.bottom : area.top) - ay;
            const double u = dx * cs - dy * sn;
            minU = std::min(minU, u);
            maxU = std::max(maxU, u);
        }
        u0 = int(std::max<double>(0, std::floor(minU) - ox - 2));
        u1 = int(std::min<double>(width, std::ceil(maxU) - ox + 2));
    }
    u0 = std::clamp(u0, 0, width);
    u1 = std::clamp(u1, u0, width);
    const int span = u1 - u0;
    if (span <= 0) return;

    // Coverage of the stretch in text space: glyphs, then underline and strike-out rows.
    std::vector<std::uint8_t> coverage(std::size_t(span) * height, 0);
    auto mark = [&](int m0, int v0, int m1, int v1) {
        for (int v = std::max(0, v0); v < std::min(height, v1); ++v)
            for (int u = std::max(u0, m0); u < std::min(u1, m1); ++u)
                coverage[std::size_t(v) * span + (u - u0)] = 255;
    };
    // A glyph's ink lies within this distance of its pen position (overhangs of italic and bold faces
    // included), so glyphs farther from the stretch are not looked at.
    const int reach = 2 * (std::max<int>(tm.tmMaxCharWidth, 0) + height);
    std::size_t rendered = 0;
    const bool hard = s.IsMonochrome() || !face.Antialiased;
    // Colour glyphs (emoji) keep their own colours wherever text is drawn in colour, disabled and
    // selected text alike, as a desktop shows them: their premultiplied pixels gather in a layer of
    // their own, made only when the run has one. A monochrome surface has no colours: there they draw
    // in the text colour, by their shape.
    std::vector<std::uint32_t> colors;
    const bool keepColors = !s.IsMonochrome();
    // Calls `put(at, from)` for each pixel of a glyph, its pen at `pen` and its baseline `rise` pixels up,
    // that falls in the stretch: `at` the place in the stretch's maps, `from` the place in the glyph's.
    auto eachGlyphPixel = [&](const TGlyph& g, int pen, int rise, auto&& put) {
        for (int gy = 0; gy < g.Height; ++gy) {
            const int v = tm.tmAscent - rise - g.Top + gy;
            if (v < 0 || v >= height) continue;
            for (int gx = 0; gx < g.Width; ++gx) {
                const int u = pen + g.Left + gx;
                if (u < u0 || u >= u1) continue;
                put(std::size_t(v) * span + (u - u0), std::size_t(gy) * g.Width + gx);
            }
        }
    };
    // A glyph into the stretch's maps: its pixels over the colour layer, or its coverage into the map.
    auto blit = [&](const TGlyph& g, int pen, int rise) {
        if (keepColors && g.InColor()) {
            if (colors.empty()) colors.assign(coverage.size(), 0);
            eachGlyphPixel(g, pen, rise, [&](std::size_t at, std::size_t from) {
                colors[at] = ColorOver(g.Color[from], colors[at], hard);
            });
            return;
        }
        // Row by row over the columns inside the stretch, worked out once a row: the loop the compiler
        // makes wide.
        const int first = std::max(0, u0 - pen - g.Left), last = std::min(g.Width, u1 - pen - g.Left);
        for (int gy = 0; gy < g.Height && first < last; ++gy) {
            const int v = tm.tmAscent - rise - g.Top + gy;
            if (v < 0 || v >= height) continue;
            std::uint8_t* to = &coverage[std::size_t(v) * span + std::size_t(pen + g.Left + first - u0)];
            const std::uint8_t* from = &g.Coverage[std::size_t(gy) * g.Width + std::size_t(first)];
            for (int i = 0; i < last - first; ++i)
                to[i] = std::max(to[i], from[i]);
        }
    };
    // Underlined characters: each one's own box, wherever it shows.
    std::vector<std::pair<int, int>> underlines;
    if (NeedsComplexLayout(run.Chars.data(), run.Chars.size())) {
        // Right-to-left and joined text: the glyphs as shaped, in the order they show.
        const TComplexLayout layout = LayOutComplex(face, run.Chars.data(), run.Chars.size());
        const TGlyphPlaces places = PlaceGlyphs(layout, advances);
        for (std::size_t g = 0; g < layout.Glyphs.size() && !options.LinesOnly; ++g) {
            const int pen = places.GlyphX[g];
            if (pen + reach <= u0 || pen - reach >= u1) continue;
            ++rendered;
            blit(layout.Glyphs[g].Face->GlyphById(layout.Glyphs[g].Id), pen, places.GlyphRise[g]);
        }
        for (const auto& [first, last] : options.UnderlinedChars)
            for (int i = std::max(first, 0); i < std::min(last, int(run.Chars.size())); ++i)
                underlines.push_back(
                    {places.Left[std::size_t(i)], places.Left[std::size_t(i)] + advances[std::size_t(i)]});
    } else {
        int pen = 0;
        // Where each character starts, kept only for the underlined ranges that need it.
        std::vector<int> starts(options.UnderlinedChars.empty() ? 0 : run.Chars.size() + 1, 0);
        for (std::size_t i = 0; i < run.Chars.size(); ++i) {
            if (!starts.empty()) starts[i] = pen;
            if (!options.LinesOnly && pen + reach > u0 && pen - reach < u1) {
                ++rendered;
                blit(face.Glyph(run.Chars[i]), pen, 0);
            }
            pen += advances[i];
        }
        if (!starts.empty()) starts[run.Chars.size()] = pen;
        for (const auto& [first, last] : options.UnderlinedChars)
            if (first >= 0 && last <= int(run.Chars.size()) && first < last)
                underlines.push_back({starts[std::size_t(first)], starts[std::size_t(last)]});
    }
    NoteMeasured(rendered);
    if (!options.LinesOnly) {
        if (face.Underline) mark(0, face.UnderlineTop, width, face.UnderlineTop + face.UnderlineThickness);
        if (face.StrikeOut) mark(0, face.StrikeOutTop, width, face.StrikeOutTop + face.StrikeOutThickness);
    }
    for (const auto& [left, right] : underlines)
        mark(left, face.UnderlineTop, right, face.UnderlineTop + face.UnderlineThickness);

    const std::uint32_t text = gdi_render::DevicePixel(s, dc.State.TextColor);
    const std::uint32_t back = gdi_render::DevicePixel(s, dc.State.BkColor);
    // The glyph coverage `c` (non-zero) blended into a pixel in the text colour.
    auto blend = [&](std::uint32_t& pixel, std::uint32_t c) {
        if (hard || c == 255) {
            if (c >= 128) pixel = text;
            return;
        }
        const std::uint32_t d = pixel;
        std::uint32_t out = 0;
        for (int ch = 0; ch < 3; ++ch) {
            const int dv = int((d >> (8 * ch)) & 0xFF), tv = int((text >> (8 * ch)) & 0xFF);
            out |= std::uint32_t(dv + (tv - dv) * int(c) / 255) << (8 * ch);
        }
        pixel = out;
    };
    // One pixel of text: the background when opaque, then the glyph coverage blended in the text colour.
    auto put = [&](std::uint32_t& pixel, std::uint32_t c) {
        if (options.OpaqueBackground) pixel = back;
        if (c) blend(pixel, c);
    };
    // A pixel where colour glyphs may stand: the background, their pixels over it, then the coverage
    // (the other glyphs and the lines) in the text colour.
    auto putWithColor = [&](std::uint32_t& pixel, std::uint32_t c, std::uint32_t color) {
        if (options.OpaqueBackground) pixel = back;
        if (color) pixel = ColorOver(color, pixel, false) & 0x00FFFFFFu;
        if (c) blend(pixel, c);
    };
    gdi_render::ForEachClipRect(dc, area, [&](const RECT& r) {
        for (int py = r.top; py < r.bottom; ++py) {
            std::uint32_t* row = s.Row(py);
            if (!rotated) {
                // The clipped area lies inside the text box: walk the coverage row directly.
                const int v = py - ay - oy;
                if (v < 0 || v >= height) continue;
                const int x0 = std::max<int>(r.left, ax + ox + u0), x1 = std::min<int>(r.right, ax + ox + u1);
                const std::uint8_t* cov = &coverage[std::size_t(v) * span];
                if (!colors.empty()) {
                    const std::uint32_t* colorRow = &colors[std::size_t(v) * span];
                    for (int px = x0; px < x1; ++px) {
                        const std::uint32_t c = cov[px - ax - ox - u0], color = colorRow[px - ax - ox - u0];
                        if (c || color || options.OpaqueBackground) putWithColor(row[px], c, color);
                    }
                    continue;
                }
                if (options.OpaqueBackground) {
                    for (int px = x0; px < x1; ++px)
                        put(row[px], cov[px - ax - ox - u0]);
                    continue;
                }
                // Most of a line's box holds no ink: eight pixels without coverage are passed over at once.
                const std::uint8_t* at = cov + (x0 - ax - ox - u0);
                const auto eightWithout = [](const std::uint8_t* AFrom) {
                    std::uint64_t eight = 0;
                    std::memcpy(&eight, AFrom, sizeof eight);
                    return eight == 0;
                };
                for (int px = x0; px < x1;) {
                    if (x1 - px >= 8 && eightWithout(at + (px - x0))) {
                        px += 8;
                        continue;
                    }
                    if (const std::uint32_t c = at[px - x0]) blend(row[px], c);
                    ++px;
                }
                continue;
            }
            for (int px = r.left; px < r.right; ++px) {
                const double dx = px + 0.5 - ax, dy = py + 0.5 - ay;
                const int u = int(std::floor(dx * cs - dy * sn)) - ox;
                const int v = int(std::floor(dx * sn + dy * cs)) - oy;
                if (u < 0 || v < 0 || u >= width || v >= height) continue;
                const bool inStretch = u >= u0 && u < u1;
                const std::size_t at = std::size_t(v) * span + std::size_t(u - u0);
                putWithColor(row[px], inStretch ? coverage[at] : 0,
                             inStretch && !colors.empty() ? colors[at] : 0);
            }
        }
    });
}

} // namespace gdi_text
