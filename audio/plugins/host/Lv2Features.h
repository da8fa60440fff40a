// The host's side of the LV2 features the common effect plugins ask for: URID map and unmap, options
// (rate and block lengths), the block-length guarantees, a worker run at once in the offline run, a log,
// and the default state's loading. One set per instance.
#pragma once

#include <lv2/core/lv2.h>
#include <lv2/log/log.h>
#include <lv2/options/options.h>
#include <lv2/urid/urid.h>
#include <lv2/worker/worker.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

namespace plugins {

class TLv2Features {
public:
    TLv2Features(double sampleRate, std::uint32_t maxBlock);
    TLv2Features(const TLv2Features&) = delete;
    TLv2Features& operator=(const TLv2Features&) = delete;

    // The null-ended list to instantiate with.
    const LV2_Feature* const* List() const { return FList.data(); }
    LV2_URID_Map* Map() { return &FMap; }
    LV2_URID_Unmap* Unmap() { return &FUnmap; }
    std::uint32_t Urid(const char* uri);

    // The worker's interface, once the instance is made: work scheduled during a run is done at once,
    // its responses handed back after the run.
    void SetWorker(LV2_Handle instance, const LV2_Worker_Interface* worker);
    void DeliverWorkResponses();

    // Whether the host offers the feature of that URI.
    static bool Offers(const std::string& uri);

private:
    static LV2_URID MapUri(LV2_URID_Map_Handle handle, const char* uri);
    static const char* UnmapUrid(LV2_URID_Unmap_Handle handle, LV2_URID urid);
    static LV2_Worker_Status Schedule(LV2_Worker_Schedule_Handle handle, std::uint32_t size,
                                      const void* data);
    static LV2_Worker_Status Respond(LV2_Worker_Respond_Handle handle, std::uint32_t size, const void* data);

    std::mutex FLock;
    std::unordered_map<std::string, LV2_URID> FIds;
    std::vector<std::string> FUris;
    LV2_URID_Map FMap{};
    LV2_URID_Unmap FUnmap{};
    LV2_Worker_Schedule FSchedule{};
    LV2_Log_Log FLog{};
    float FSampleRate;
    std::int32_t FMinBlock = 1, FMaxBlock, FNominalBlock;
    std::vector<LV2_Options_Option> FOptions;
    LV2_Handle FWorkerInstance = nullptr;
    const LV2_Worker_Interface* FWorker = nullptr;
    std::vector<std::vector<char>> FResponses;
    std::vector<LV2_Feature> FFeatures;
    std::vector<const LV2_Feature*> FList;
};

} // namespace plugins
