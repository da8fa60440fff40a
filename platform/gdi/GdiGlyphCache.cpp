/*
 * Glyphs sit in a list ordered by last use, and a hash map holds iterators into it, so both lookup
 * and reordering avoid a search.
 */
#include "platform/gdi/GdiGlyphCache.h"

std::size_t TBoundedGlyphCache::BytesOf(const TGlyph& glyph) {
    return sizeof(TGlyph) + glyph.Coverage.capacity() + glyph.Color.capacity() * sizeof(std::uint32_t);
}

const TGlyph* TBoundedGlyphCache::Find(std::uint32_t key) {
    const auto it = FIndex.find(key);
    if (it == FIndex.end()) return nullptr;
    // splice relinks the node without moving it, so the iterator in FIndex stays valid.
    FEntries.splice(FEntries.begin(), FEntries, it->second);
    return &it->second->second;
}

const TGlyph& TBoundedGlyphCache::Add(std::uint32_t key, TGlyph glyph) {
    if (const auto it = FIndex.find(key); it != FIndex.end()) {
        FBytes -= BytesOf(it->second->second);
        FEntries.erase(it->second);
        FIndex.erase(it);
    }
    FEntries.emplace_front(key, std::move(glyph));
    FIndex[key] = FEntries.begin();
    FBytes += BytesOf(FEntries.front().second);
    while (FBytes > FBudget && FEntries.size() > 1) {
        FBytes -= BytesOf(FEntries.back().second);
        // The key is read from the entry, so this precedes pop_back.
        FIndex.erase(FEntries.back().first);
        FEntries.pop_back();
    }
    return FEntries.front().second;
}
