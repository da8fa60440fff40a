#include "platform/gdi/TiffCodecMemory.h"

#define ZSTD_STATIC_LINKING_ONLY // the frame header's window size
#include <lzma.h>
#include <tiffio.h>
#include <webp/decode.h>
#include <zstd.h>

#include <algorithm>
#include <cstdlib>

namespace tiff_codec_memory_detail {

// What liblzma takes to decode the block whose header starts at `header` (its filters' dictionary and
// state), as the header declares it.
std::int64_t LzmaBlockMemory(const unsigned char* header, std::size_t size, lzma_check check) {
    if (size == 0 || header[0] == 0) return 0; // the index: no more blocks
    lzma_filter filters[LZMA_FILTERS_MAX + 1];
    lzma_block block{};
    block.version = 1;
    block.check = check;
    block.filters = filters;
    block.header_size = lzma_block_header_size_decode(header[0]);
    if (size < block.header_size || lzma_block_header_decode(&block, nullptr, header) != LZMA_OK) return 0;
    const std::uint64_t usage = lzma_raw_decoder_memusage(filters);
    for (std::size_t i = 0; filters[i].id != LZMA_VLI_UNKNOWN; ++i)
        free(filters[i].options); // allocated by liblzma with malloc, as its documentation says
    return usage == UINT64_MAX ? 0 : std::int64_t(usage);
}

// What liblzma takes to decode an .xz stream: the most any of its blocks asks for. The blocks are found
// through the stream's index, at its end; where that cannot be read, the first block is what is known.
std::int64_t LzmaMemory(const unsigned char* in, std::size_t size) {
    lzma_stream_flags flags, footer;
    if (size < 2 * LZMA_STREAM_HEADER_SIZE || lzma_stream_header_decode(&flags, in) != LZMA_OK) return 0;
    std::int64_t most =
        LzmaBlockMemory(in + LZMA_STREAM_HEADER_SIZE, size - LZMA_STREAM_HEADER_SIZE, flags.check);
    const unsigned char* end = in + size - LZMA_STREAM_HEADER_SIZE;
    if (lzma_stream_footer_decode(&footer, end) != LZMA_OK ||
        footer.backward_size > size - 2 * LZMA_STREAM_HEADER_SIZE)
        return most;
    lzma_index* index = nullptr;
    std::uint64_t memoryLimit = std::uint64_t(16) << 20;
    std::size_t at = 0;
    if (lzma_index_buffer_decode(&index, &memoryLimit, nullptr, end - footer.backward_size, &at,
                                 std::size_t(footer.backward_size)) != LZMA_OK)
        return most;
    lzma_index_iter blocks;
    lzma_index_iter_init(&blocks, index);
    while (!lzma_index_iter_next(&blocks, LZMA_INDEX_ITER_BLOCK)) {
        const std::uint64_t offset = blocks.block.compressed_stream_offset;
        if (offset >= size) break;
        most = std::max(most, LzmaBlockMemory(in + offset, size - std::size_t(offset), flags.check));
    }
    lzma_index_end(index, nullptr);
    return most;
}

// What libzstd takes to decode a frame: its window (no more than the frame's content, where stated) and
// the stream's buffers.
std::int64_t ZstdFrameMemory(const unsigned char* in, std::size_t size) {
    ZSTD_frameHeader header;
    if (ZSTD_getFrameHeader(&header, in, size) != 0 || header.frameType != ZSTD_frame) return 0;
    std::uint64_t window = header.windowSize;
    if (header.frameContentSize != ZSTD_CONTENTSIZE_UNKNOWN &&
        header.frameContentSize != ZSTD_CONTENTSIZE_ERROR)
        window = std::min<std::uint64_t>(window, header.frameContentSize);
    return std::int64_t(ZSTD_estimateDStreamSize(std::size_t(window)));
}

// The most any frame of a ZSTD stream asks for: the decoder goes on from one frame to the next.
std::int64_t ZstdMemory(const unsigned char* in, std::size_t size) {
    std::int64_t most = 0;
    for (std::size_t at = 0; at < size;) {
        most = std::max(most, ZstdFrameMemory(in + at, size - at));
        const std::size_t frame = ZSTD_findFrameCompressedSize(in + at, size - at);
        if (ZSTD_isError(frame) || frame == 0) break;
        at += frame;
    }
    return most;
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
