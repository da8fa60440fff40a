#include "platform/gdi/TiffCodecMemory.h"

#define ZSTD_STATIC_LINKING_ONLY // the frame header's window size
#include <lzma.h>
#include <tiffio.h>
#include <webp/decode.h>
#include <zstd.h>

#include <algorithm>
#include <cstdlib>

namespace tiff_codec_memory_detail {

// What liblzma takes to decode the first block of an .xz stream (its filters' dictionary and state), as
// the block's header declares it.
std::int64_t LzmaMemory(const unsigned char* in, std::size_t size) {
    lzma_stream_flags flags;
    if (size < LZMA_STREAM_HEADER_SIZE + 1 || lzma_stream_header_decode(&flags, in) != LZMA_OK) return 0;
    const unsigned char* header = in + LZMA_STREAM_HEADER_SIZE;
    if (header[0] == 0) return 0; // the index: a stream without blocks
    lzma_filter filters[LZMA_FILTERS_MAX + 1];
    lzma_block block{};
    block.version = 1;
    block.check = flags.check;
    block.filters = filters;
    block.header_size = lzma_block_header_size_decode(header[0]);
    if (size < LZMA_STREAM_HEADER_SIZE + block.header_size ||
        lzma_block_header_decode(&block, nullptr, header) != LZMA_OK)
        return 0;
    const std::uint64_t usage = lzma_raw_decoder_memusage(filters);
    for (std::size_t i = 0; filters[i].id != LZMA_VLI_UNKNOWN; ++i)
        free(filters[i].options); // allocated by liblzma with malloc, as its documentation says
    return usage == UINT64_MAX ? 0 : std::int64_t(usage);
}

// What libzstd takes to decode a frame: its window (no more than the frame's content, where stated) and
// the stream's buffers.
std::int64_t ZstdMemory(const unsigned char* in, std::size_t size) {
    ZSTD_frameHeader header;
    if (ZSTD_getFrameHeader(&header, in, size) != 0 || header.frameType != ZSTD_frame) return 0;
    std::uint64_t window = header.windowSize;
    if (header.frameContentSize != ZSTD_CONTENTSIZE_UNKNOWN &&
        header.frameContentSize != ZSTD_CONTENTSIZE_ERROR)
        window = std::min<std::uint64_t>(window, header.frameContentSize);
    return std::int64_t(ZSTD_estimateDStreamSize(std::size_t(window)));
}

// A lossless WebP picture is decoded into four bytes a pixel of the library's own (and libtiff's copy).
std::int64_t WebpMemory(const unsigned char* in, std::size_t size) {
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(in, size, &features) != VP8_STATUS_OK || features.format != 2) return 0;
    return std::int64_t(features.width) * features.height * 4;
}

} // namespace tiff_codec_memory_detail

std::int64_t TiffCodecMemory(TIFF* file, const std::vector<unsigned char>& data) {
    using namespace tiff_codec_memory_detail;
    std::uint16_t compression = COMPRESSION_NONE;
    TIFFGetFieldDefaulted(file, TIFFTAG_COMPRESSION, &compression);
    auto* memory = compression == COMPRESSION_LZMA   ? LzmaMemory
                   : compression == COMPRESSION_ZSTD ? ZstdMemory
                   : compression == COMPRESSION_WEBP ? WebpMemory
                                                     : nullptr;
    if (!memory) return 0;
    std::int64_t most = 0;
    const std::uint32_t count = TIFFIsTiled(file) ? TIFFNumberOfTiles(file) : TIFFNumberOfStrips(file);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint64_t offset = TIFFGetStrileOffset(file, i);
        if (offset >= data.size()) continue;
        const std::uint64_t bytes =
            std::min<std::uint64_t>(TIFFGetStrileByteCount(file, i), data.size() - offset);
        most = std::max(most, memory(data.data() + offset, std::size_t(bytes)));
    }
    return most;
}
