// Glyphs kept up to a number of bytes (internal): colour glyphs are pictures of a few kilobytes each,
// and a list of names with emoji meets many of them, so their face keeps the ones drawn last and lets
// the oldest go.
#pragma once

#include "platform/gdi/GdiFont.h"

#include <cstddef>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <utility>

class TBoundedGlyphCache {
public:
    explicit TBoundedGlyphCache(std::size_t budgetBytes) : FBudget(budgetBytes) {}
    TBoundedGlyphCache(const TBoundedGlyphCache&) = delete;
    TBoundedGlyphCache& operator=(const TBoundedGlyphCache&) = delete;

    // The glyph kept under `key`, made the most recently used; null when it is not kept.
    const TGlyph* Find(std::uint32_t key);
    // Keeps a glyph under `key` and lets the least recently used others go while the budget is passed
    // (the new glyph always stays). The reference holds until the next Add.
    const TGlyph& Add(std::uint32_t key, TGlyph glyph);

    std::size_t Bytes() const { return FBytes; }
    std::size_t Count() const { return FIndex.size(); }
    static std::size_t BytesOf(const TGlyph& glyph);

private:
    using TEntries = std::list<std::pair<std::uint32_t, TGlyph>>;
    TEntries FEntries; // the most recently used first
    std::unordered_map<std::uint32_t, TEntries::iterator> FIndex;
    std::size_t FBudget;
    std::size_t FBytes = 0;
};
