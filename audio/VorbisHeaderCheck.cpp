/*
 * Pulls the three header packets of one logical stream out of raw Ogg bytes and tries them on
 * libavcodec's Vorbis decoder. HeaderPackets' list goes to Acceptable, which packs it into the
 * decoder's extradata and takes the result of opening the decoder as the verdict. Nothing is kept
 * between calls.
 */
#include "audio/VorbisHeaderCheck.h"

#include "audio/FfmpegLog.h"

#include <cstring>

#include <ogg/ogg.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/mem.h>
}

namespace vorbis_header_check {

namespace {

// Frees both libogg states on every return path; a copy would free their buffers twice, so copying
// is deleted.
struct TOggReading {
    ogg_sync_state Sync{};
    ogg_stream_state Stream{};
    TOggReading(std::uint32_t serial) {
        ogg_sync_init(&Sync);
        ogg_stream_init(&Stream, int(serial));
    }
    ~TOggReading() {
        ogg_stream_clear(&Stream);
        ogg_sync_clear(&Sync);
    }
    TOggReading(const TOggReading&) = delete;
    TOggReading& operator=(const TOggReading&) = delete;
};

struct TCodecContext {
    AVCodecContext* Context = nullptr;
    ~TCodecContext() { avcodec_free_context(&Context); }
};

// The headers as the decoder takes them: their count less one, the sizes of all but the last in Xiph
// lacing (runs of 255 and a remainder), then the packets one after another.
std::string XiphLaced(const std::vector<std::string>& headers) {
    std::string laced(1, char(headers.size() - 1));
    for (std::size_t i = 0; i + 1 < headers.size(); ++i) {
        // The remainder is written even when it is 0, since a byte below 255 ends a size: 600
        // gives 255, 255, 90 and 510 gives 255, 255, 0.
        laced.append(headers[i].size() / 255, char(255));
        laced += char(headers[i].size() % 255);
    }
    for (const std::string& header : headers)
        laced += header;
    return laced;
}

} // namespace

std::vector<std::string> HeaderPackets(const std::string& pages, std::uint32_t serial) {
    std::vector<std::string> packets;
    TOggReading ogg(serial);
    char* buffer = ogg_sync_buffer(&ogg.Sync, long(pages.size()));
    if (buffer == nullptr) return packets;
    std::memcpy(buffer, pages.data(), pages.size());
    ogg_sync_wrote(&ogg.Sync, long(pages.size()));
    ogg_page page;
    // All the bytes are already in, so 0 (more data needed) means they are used up.
    for (int rc = 0; packets.size() < 3 && (rc = ogg_sync_pageout(&ogg.Sync, &page)) != 0;) {
        if (rc < 0) continue; // bytes that are no page, passed over
        if (std::uint32_t(ogg_page_serialno(&page)) != serial || ogg_stream_pagein(&ogg.Stream, &page) != 0)
            continue;
        ogg_packet packet;
        for (int out = 0; packets.size() < 3 && (out = ogg_stream_packetout(&ogg.Stream, &packet)) != 0;) {
            // An empty list fails Acceptable's count of three.
            if (out < 0) return {}; // a gap among the headers
            packets.emplace_back(reinterpret_cast<const char*>(packet.packet), std::size_t(packet.bytes));
        }
    }
    return packets;
}

bool Acceptable(const std::vector<std::string>& headers) {
    if (headers.size() != 3) return false;
    ffmpeg_log::Quiet();
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_VORBIS);
    if (codec == nullptr) return false;
    TCodecContext decoder;
    decoder.Context = avcodec_alloc_context3(codec);
    if (decoder.Context == nullptr) return false;
    const std::string laced = XiphLaced(headers);
    if (laced.size() > std::size_t(INT32_MAX - AV_INPUT_BUFFER_PADDING_SIZE)) return false;
    // The decoder's bit reader may run past the end, hence the zeroed padding; it must come from
    // libavutil's allocator because avcodec_free_context releases it.
    auto* extradata = static_cast<std::uint8_t*>(av_mallocz(laced.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (extradata == nullptr) return false;
    std::memcpy(extradata, laced.data(), laced.size());
    decoder.Context->extradata = extradata; // the context frees it
    decoder.Context->extradata_size = int(laced.size());
    // Opening alone parses the headers, so no sound packet is needed.
    return avcodec_open2(decoder.Context, codec, nullptr) >= 0;
}

} // namespace vorbis_header_check
