/*
 * Builds the feature list an LV2 plugin is instantiated with and answers the calls the plugin
 * makes through it. The constructor fills the callback structures, then the options, then the
 * list, each pointing into the one before, so the object must outlive the instance. Work a plugin
 * schedules is done inside that very call; its responses wait in FResponses until
 * DeliverWorkResponses hands them over after the run. Log messages go to standard error.
 */
#include "audio/plugins/host/Lv2Features.h"

#include <lv2/atom/atom.h>
#include <lv2/buf-size/buf-size.h>
#include <lv2/parameters/parameters.h>
#include <lv2/state/state.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <set>

namespace plugins {

namespace {
int LogPrintf(LV2_Log_Handle, LV2_URID, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = std::vfprintf(stderr, format, args);
    va_end(args);
    return written;
}

int LogVprintf(LV2_Log_Handle, LV2_URID, const char* format, va_list args) {
    return std::vfprintf(stderr, format, args);
}
} // namespace

TLv2Features::TLv2Features(double sampleRate, std::uint32_t maxBlock)
    : FSampleRate(float(sampleRate)), FMaxBlock(std::int32_t(maxBlock)),
      FNominalBlock(std::int32_t(maxBlock)) {
    FMap = {this, &TLv2Features::MapUri};
    FUnmap = {this, &TLv2Features::UnmapUrid};
    FSchedule = {this, &TLv2Features::Schedule};
    FLog = {this, &LogPrintf, &LogVprintf};
    const LV2_URID intType = Urid(LV2_ATOM__Int), floatType = Urid(LV2_ATOM__Float);
    auto option = [&](const char* key, LV2_URID type, const void* value) {
        // One size fits all four options, as Int and Float values both take four bytes. The option
        // holds a member's address, not a copy of its value.
        FOptions.push_back({LV2_OPTIONS_INSTANCE, 0, Urid(key), sizeof(std::int32_t), type, value});
    };
    option(LV2_BUF_SIZE__minBlockLength, intType, &FMinBlock);
    option(LV2_BUF_SIZE__maxBlockLength, intType, &FMaxBlock);
    option(LV2_BUF_SIZE__nominalBlockLength, intType, &FNominalBlock);
    option(LV2_PARAMETERS__sampleRate, floatType, &FSampleRate);
    // The zero key and null value end the list. FFeatures takes the address of this vector's data
    // next, so no option may be added after this point.
    FOptions.push_back({LV2_OPTIONS_INSTANCE, 0, 0, 0, 0, nullptr});
    // The runner gives every block the same power-of-two length, within the bounds the options name.
    FFeatures = {{LV2_URID__map, &FMap},
                 {LV2_URID__unmap, &FUnmap},
                 {LV2_OPTIONS__options, FOptions.data()},
                 {LV2_BUF_SIZE__boundedBlockLength, nullptr},
                 {LV2_BUF_SIZE__powerOf2BlockLength, nullptr},
                 {LV2_BUF_SIZE__fixedBlockLength, nullptr},
                 {LV2_WORKER__schedule, &FSchedule},
                 {LV2_LOG__log, &FLog},
                 {LV2_STATE__loadDefaultState, nullptr}};
    // These pointers lead into FFeatures, which must not grow from here on.
    for (const LV2_Feature& feature : FFeatures)
        FList.push_back(&feature);
    FList.push_back(nullptr);
}

// Wider than the list handed to the plugin: isLive, inPlaceBroken and hardRTCapable are accepted
// here but have no entry in FFeatures.
bool TLv2Features::Offers(const std::string& uri) {
    static const std::set<std::string> offered = {
        LV2_URID__map, LV2_URID__unmap, LV2_OPTIONS__options, LV2_BUF_SIZE__boundedBlockLength,
        LV2_BUF_SIZE__powerOf2BlockLength, LV2_BUF_SIZE__fixedBlockLength, LV2_WORKER__schedule, LV2_LOG__log,
        LV2_STATE__loadDefaultState,
        // Properties more than features: an offline host in a process of its own satisfies them.
        LV2_CORE__isLive, LV2_CORE__inPlaceBroken, LV2_CORE__hardRTCapable};
    return offered.count(uri) != 0;
}

std::uint32_t TLv2Features::Urid(const char* uri) {
    return MapUri(this, uri);
}

LV2_URID TLv2Features::MapUri(LV2_URID_Map_Handle handle, const char* uri) {
    auto* self = static_cast<TLv2Features*>(handle);
    const std::lock_guard<std::mutex> hold(self->FLock);
    // An id is one more than the URI's place in FUris, so the first gets 1 and 0 stays free for
    // "no URI". For a URI already known, emplace changes nothing and the earlier id comes back.
    const auto [at, added] = self->FIds.emplace(uri, LV2_URID(self->FUris.size() + 1));
    if (added) self->FUris.emplace_back(uri);
    return at->second;
}

const char* TLv2Features::UnmapUrid(LV2_URID_Unmap_Handle handle, LV2_URID urid) {
    auto* self = static_cast<TLv2Features*>(handle);
    const std::lock_guard<std::mutex> hold(self->FLock);
    return urid == 0 || urid > self->FUris.size() ? nullptr : self->FUris[urid - 1].c_str();
}

// To be called once the instance exists: until then Schedule answers with an error and
// DeliverWorkResponses does nothing.
void TLv2Features::SetWorker(LV2_Handle instance, const LV2_Worker_Interface* worker) {
    FWorkerInstance = instance;
    FWorker = worker;
}

LV2_Worker_Status TLv2Features::Schedule(LV2_Worker_Schedule_Handle handle, std::uint32_t size,
                                         const void* data) {
    auto* self = static_cast<TLv2Features*>(handle);
    if (!self->FWorker || !self->FWorker->work) return LV2_WORKER_ERR_UNKNOWN;
    // Offline, the work may as well be done now: the run waits for it, and the result is the same at
    // any speed of the machine.
    return self->FWorker->work(self->FWorkerInstance, &TLv2Features::Respond, self, size, data);
}

LV2_Worker_Status TLv2Features::Respond(LV2_Worker_Respond_Handle handle, std::uint32_t size,
                                        const void* data) {
    auto* self = static_cast<TLv2Features*>(handle);
    const char* bytes = static_cast<const char*>(data);
    // Copied, because the worker's bytes need not last beyond this call, while delivery comes
    // later.
    self->FResponses.emplace_back(bytes, bytes + size);
    return LV2_WORKER_SUCCESS;
}

void TLv2Features::DeliverWorkResponses() {
    if (!FWorker) return;
    // A response may schedule more work, whose responses come next time.
    std::vector<std::vector<char>> responses;
    // Work scheduled by a response adds to FResponses at once, through Schedule and Respond;
    // looping over that vector itself while it grows would invalidate the loop.
    responses.swap(FResponses);
    for (const std::vector<char>& response : responses)
        if (FWorker->work_response)
            FWorker->work_response(FWorkerInstance, std::uint32_t(response.size()), response.data());
    // Reached even when there were no responses, so the plugin hears of the end of each run that
    // is followed by this call.
    if (FWorker->end_run) FWorker->end_run(FWorkerInstance);
}

} // namespace plugins
