#include "audio/EndCutCheck.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <utility>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/intreadwrite.h>
}

namespace end_cut_detail {

// The side data holds the frames to cut at the start, then at the end, as 32-bit little-endian.
std::uint8_t* EndCut(const AVPacket& packet) {
    std::size_t size = 0;
    std::uint8_t* cut = av_packet_get_side_data(&packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    return cut != nullptr && size >= 8 ? cut + 4 : nullptr;
}

bool HasEndCut(const AVPacket& packet) {
    const std::uint8_t* cut = EndCut(packet);
    return cut != nullptr && (cut[0] | cut[1] | cut[2] | cut[3]) != 0;
}

} // namespace end_cut_detail

void TEndCutCheck::TFree::operator()(AVPacket* packet) const {
    av_packet_free(&packet);
}

TEndCutCheck::~TEndCutCheck() = default;

void TEndCutCheck::Push(AVPacket& packet) {
    TPacket taken(av_packet_alloc());
    if (!taken) throw std::bad_alloc();
    av_packet_move_ref(taken.get(), &packet);
    if (end_cut_detail::HasEndCut(*taken)) {
        FHeld.push_back(std::move(taken));
        return;
    }
    for (TPacket& held : FHeld) {
        std::memset(end_cut_detail::EndCut(*held), 0, 4);
        FReady.push_back(std::move(held));
    }
    FHeld.clear();
    FReady.push_back(std::move(taken));
}

void TEndCutCheck::Finish() {
    for (TPacket& held : FHeld)
        FReady.push_back(std::move(held));
    FHeld.clear();
}

bool TEndCutCheck::Pop(AVPacket& into) {
    if (FReady.empty()) return false;
    av_packet_move_ref(&into, FReady.front().get());
    FReady.pop_front();
    return true;
}

void TStartCutCarry::Apply(AVPacket& packet, std::int64_t frames) {
    std::size_t size = 0;
    std::uint8_t* cut = av_packet_get_side_data(&packet, AV_PKT_DATA_SKIP_SAMPLES, &size);
    if (std::exchange(FFirst, false) && cut == nullptr && FUnstated > 0) {
        // The start cut, then the end cut, then why and what to drop (one byte each), as the reader has it.
        size = 10;
        cut = av_packet_new_side_data(&packet, AV_PKT_DATA_SKIP_SAMPLES, size);
        if (cut == nullptr) throw std::bad_alloc();
        std::memset(cut, 0, size);
        AV_WL32(cut, std::uint32_t(FUnstated));
    }
    std::int64_t start = FLeft; // a packet without cuts leaves the decoder's count as it is
    if (cut != nullptr && size >= 10) {
        start = std::int64_t(AV_RL32(cut));
        if (start < FLeft) {
            AV_WL32(cut, std::uint32_t(FLeft));
            start = FLeft;
        }
    }
    FLeft = frames > 0 && start > frames ? start - frames : 0;
}
