/*
 * Keeps one process-wide table from handle to shared object, with a mutex held around table
 * access, and computes the clip of a device context. Lookups hand out shared pointers, so an
 * object found here outlives a later Unregister for as long as the caller holds it. The kind
 * stored in the object is checked before a pointer is cast to its real type.
 */
#include "platform/gdi/GdiObjects.h"

#include <mutex>
#include <unordered_map>

namespace gdi_handles {

namespace {
struct Table {
    std::mutex Lock;
    std::unordered_map<HGDIOBJ, std::shared_ptr<TGdiObject>> Objects;
};
Table& TheTable() {
    static Table* table = new Table; // lives to the end of the process: handles may be freed very late
    return *table;
}
} // namespace

HGDIOBJ Register(std::shared_ptr<TGdiObject> object) {
    if (!object) return nullptr;
    // The address is taken before the move below empties the pointer.
    HGDIOBJ handle = object.get();
    Table& t = TheTable();
    std::lock_guard guard(t.Lock);
    t.Objects[handle] = std::move(object);
    return handle;
}

std::shared_ptr<TGdiObject> Lookup(HGDIOBJ handle) {
    if (!handle) return nullptr;
    Table& t = TheTable();
    std::lock_guard guard(t.Lock);
    auto it = t.Objects.find(handle);
    return it == t.Objects.end() ? nullptr : it->second;
}

bool Unregister(HGDIOBJ handle) {
    Table& t = TheTable();
    std::lock_guard guard(t.Lock);
    // This drops the table's reference alone; a DC that has the object selected still keeps it
    // alive.
    return t.Objects.erase(handle) > 0;
}

std::size_t CountOf(DWORD kind) {
    Table& t = TheTable();
    std::lock_guard guard(t.Lock);
    std::size_t count = 0;
    for (const auto& entry : t.Objects)
        if (entry.second->Kind == kind) ++count;
    return count;
}

std::vector<std::shared_ptr<TDeviceContext>> DeviceContexts() {
    Table& t = TheTable();
    std::lock_guard guard(t.Lock);
    std::vector<std::shared_ptr<TDeviceContext>> result;
    for (auto& [handle, object] : t.Objects)
        if (object->Kind == OBJ_DC || object->Kind == OBJ_MEMDC)
            result.push_back(std::static_pointer_cast<TDeviceContext>(object));
    return result;
}

std::shared_ptr<TDeviceContext> Dc(HDC dc) {
    // As tests for one kind, and a device context may have either of two.
    auto object = Lookup(dc);
    if (!object || (object->Kind != OBJ_DC && object->Kind != OBJ_MEMDC)) return nullptr;
    return std::static_pointer_cast<TDeviceContext>(object);
}

std::shared_ptr<TGdiRegion> Region(HRGN rgn) {
    return As<TGdiRegion>(rgn, OBJ_REGION);
}
std::shared_ptr<TGdiBitmap> Bitmap(HBITMAP bmp) {
    return As<TGdiBitmap>(bmp, OBJ_BITMAP);
}

} // namespace gdi_handles

// The result is cached until InvalidateClip, so code that changes the surface, origin, visible
// region or user clip must call that.
const TBandedRegion& TDeviceContext::EffectiveClip() {
    if (FClipValid) return FEffectiveClip;
    RECT bounds{0, 0, Surface ? Surface->Width() : 0, Surface ? Surface->Height() : 0};
    TBandedRegion clip = Visible ? Visible->Intersected(bounds) : TBandedRegion(bounds);
    if (State.Clip) {
        TBandedRegion user = *State.Clip;
        // The user clip is in device coordinates: with an origin of (10, 20), a clip starting at
        // (0, 0) starts at (10, 20) on the surface.
        user.Offset(DeviceOrigin.x, DeviceOrigin.y);
        clip = TBandedRegion::Combine(clip, user, RGN_AND);
    }
    FEffectiveClip = std::move(clip);
    FClipValid = true;
    return FEffectiveClip;
}
