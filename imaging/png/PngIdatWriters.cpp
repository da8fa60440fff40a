// IDAT writers: zlib's stream interface fed row by row (what the codec's own filter settings have always
// been written with, and noisy pictures coded as literals alone), and libdeflate over the whole filtered
// image in one pass, which packs as tightly as zlib's stronger settings in a fraction of their time but
// needs all of its input at once.
#include "imaging/png/PngIdatWriters.h"

#include "imaging/png/PngChunk.h"
#include "imaging/png/PngErrors.h"

#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <vector>

namespace {

// Filtered bytes from which a picture counts as large (1024 x 1024 RGBA).
constexpr std::size_t LargePictureBytes = std::size_t(1024) * (1024 * 4 + 1);

[[noreturn]] void FailCompression(int zlibCode) {
    Fail<EPngError>(std::string(PngText::CompressFailed) + PngZlibErrorText(zlibCode));
}

// Writes Size bytes as IDAT chunks of at most Limit bytes each.
void WriteIdatChunks(TStream* Stream, const std::uint8_t* Data, std::size_t Size, int Limit) {
    for (std::size_t at = 0; at < Size; at += std::size_t(Limit)) {
        const std::size_t n = Size - at < std::size_t(Limit) ? Size - at : std::size_t(Limit);
        PngWriteChunk(Stream, "IDAT", Data + at, std::uint32_t(n));
    }
}

class TStreamingIdatWriter : public TPngIdatWriter {
public:
    TStreamingIdatWriter(TStream* Stream, int Level, int Limit, TPngDeflateKind Kind)
        : FStream(Stream), FLimit(Limit), FOut(std::size_t(Limit)) {
        // Filtered rows are mostly small differences: zlib's strategy for such data, with its largest
        // match memory, packs them a little tighter at the same level and speed.
        const int strategy = Kind == TPngDeflateKind::Filtered       ? Z_FILTERED
                             : Kind == TPngDeflateKind::LiteralsOnly ? Z_HUFFMAN_ONLY
                                                                     : Z_DEFAULT_STRATEGY;
        const int rc = deflateInit2(&FZ, Level, Z_DEFLATED, 15, 9, strategy);
        if (rc != Z_OK) FailCompression(rc);
        FLive = true;
        FZ.next_out = FOut.data();
        FZ.avail_out = uInt(FLimit);
    }
    ~TStreamingIdatWriter() override {
        if (FLive) deflateEnd(&FZ);
    }

    void PutRow(std::uint8_t FilterType, const std::uint8_t* Bytes, int Size) override {
        Deflate(&FilterType, 1, Z_NO_FLUSH);
        Deflate(Bytes, Size, Z_NO_FLUSH);
    }

    void Finish() override {
        Deflate(nullptr, 0, Z_FINISH);
        if (FZ.avail_out < uInt(FLimit)) Flush();
    }

private:
    void Deflate(const std::uint8_t* Data, int Size, int FlushMode) {
        FZ.next_in = const_cast<Bytef*>(Data);
        FZ.avail_in = uInt(Size);
        for (;;) {
            const int rc = deflate(&FZ, FlushMode);
            if (rc < 0 && rc != Z_BUF_ERROR) FailCompression(rc);
            if (FZ.avail_out == 0) {
                Flush();
                continue;
            }
            if (FlushMode == Z_FINISH ? rc == Z_STREAM_END : FZ.avail_in == 0) break;
        }
    }

    void Flush() {
        WriteIdatChunks(FStream, FOut.data(), std::size_t(FLimit) - FZ.avail_out, FLimit);
        FZ.next_out = FOut.data();
        FZ.avail_out = uInt(FLimit);
    }

    TStream* FStream;
    int FLimit;
    std::vector<std::uint8_t> FOut;
    z_stream FZ{};
    bool FLive = false;
};

struct TCompressorFree {
    void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

// Data deflated in one call by zlib with its strategy for filtered rows (what libpng writes with).
std::vector<std::uint8_t> ZlibFiltered(const std::uint8_t* Data, std::size_t Size, int Level) {
    z_stream z{};
    int rc = deflateInit2(&z, Level, Z_DEFLATED, 15, 9, Z_FILTERED);
    if (rc != Z_OK) FailCompression(rc);
    std::vector<std::uint8_t> out(deflateBound(&z, uLong(Size)));
    z.next_in = const_cast<Bytef*>(Data);
    z.avail_in = uInt(Size);
    z.next_out = out.data();
    z.avail_out = uInt(out.size());
    rc = deflate(&z, Z_FINISH);
    deflateEnd(&z);
    if (rc != Z_STREAM_END) FailCompression(rc == Z_OK ? Z_BUF_ERROR : rc);
    out.resize(z.total_out);
    return out;
}

// libdeflate packs most filtered rows tighter than zlib at the same level, but not all: on some (grey
// screenshots, the passes of interlaced photographs) zlib's strategy for filtered rows, which passes short
// repeats by, packs them a few percent tighter. Slices spread over the rows, a twelfth of them in all,
// are packed both ways; zlib packs the whole only where it wins there by more than 1.2 %, worth its slower
// search.
constexpr std::size_t SliceBytes = std::size_t(32) << 10;
constexpr int SliceShare = 12;
constexpr int ZlibMarginPermille = 12;

bool ZlibPacksTighter(libdeflate_compressor* Compressor, int Level, const std::vector<std::uint8_t>& Rows) {
    const std::size_t slices = std::max<std::size_t>(1, Rows.size() / SliceShare / SliceBytes);
    std::vector<std::uint8_t> out;
    std::size_t ours = 0, zlibs = 0;
    for (std::size_t i = 0; i < slices; ++i) {
        const std::size_t at = slices == 1 ? 0 : (Rows.size() - SliceBytes) * i / (slices - 1);
        const std::size_t size = std::min(SliceBytes, Rows.size() - at);
        out.resize(libdeflate_zlib_compress_bound(Compressor, size));
        ours += libdeflate_zlib_compress(Compressor, Rows.data() + at, size, out.data(), out.size());
        zlibs += ZlibFiltered(Rows.data() + at, size, Level).size();
    }
    return zlibs * 1000 + ours * ZlibMarginPermille < ours * 1000;
}

class TWholeImageIdatWriter : public TPngIdatWriter {
public:
    TWholeImageIdatWriter(TStream* Stream, int Level, int Limit, std::size_t ExpectedBytes, bool AlsoFastest)
        : FStream(Stream), FLimit(Limit), FLevel(Level), FAlsoFastest(AlsoFastest && Level > 1) {
        // The levels mean what zlib's do, and what zlib refuses is refused here too.
        if (Level < 0 || Level > 9) FailCompression(Z_STREAM_ERROR);
        FCompressor.reset(libdeflate_alloc_compressor(Level));
        if (!FCompressor) FailCompression(Z_MEM_ERROR);
        FRows.reserve(ExpectedBytes);
    }

    void PutRow(std::uint8_t FilterType, const std::uint8_t* Bytes, int Size) override {
        FRows.push_back(FilterType);
        FRows.insert(FRows.end(), Bytes, Bytes + Size);
    }

    void Finish() override {
        // Rows of 16-bit samples are packed the two ways of AlsoFastest instead.
        if (FLevel >= 2 && !FAlsoFastest && ZlibPacksTighter(FCompressor.get(), FLevel, FRows)) {
            const std::vector<std::uint8_t> packed = ZlibFiltered(FRows.data(), FRows.size(), FLevel);
            WriteIdatChunks(FStream, packed.data(), packed.size(), FLimit);
            return;
        }
        const std::size_t bound = libdeflate_zlib_compress_bound(FCompressor.get(), FRows.size());
        std::unique_ptr<std::uint8_t[]> packed(new std::uint8_t[bound]);
        std::size_t size =
            libdeflate_zlib_compress(FCompressor.get(), FRows.data(), FRows.size(), packed.get(), bound);
        if (size == 0) FailCompression(Z_BUF_ERROR);
        if (FAlsoFastest) {
            // Only output smaller than what is already packed is of use: a bound of size - 1 bytes
            // makes the fastest level give up (returning 0) as soon as it would not be.
            const std::unique_ptr<libdeflate_compressor, TCompressorFree> fastest(
                libdeflate_alloc_compressor(1));
            if (!fastest) FailCompression(Z_MEM_ERROR);
            std::unique_ptr<std::uint8_t[]> other(new std::uint8_t[size]);
            const std::size_t otherSize =
                libdeflate_zlib_compress(fastest.get(), FRows.data(), FRows.size(), other.get(), size - 1);
            if (otherSize != 0) {
                packed = std::move(other);
                size = otherSize;
            }
        }
        WriteIdatChunks(FStream, packed.get(), size, FLimit);
    }

private:
    TStream* FStream;
    int FLimit;
    int FLevel;
    bool FAlsoFastest;
    std::unique_ptr<libdeflate_compressor, TCompressorFree> FCompressor;
    std::vector<std::uint8_t> FRows;
};

} // namespace

std::unique_ptr<TPngIdatWriter> MakeStreamingIdatWriter(TStream* Stream, int Level, int Limit,
                                                        TPngDeflateKind Kind) {
    return std::make_unique<TStreamingIdatWriter>(Stream, Level, Limit, Kind);
}

int PngWholeImageLevel(int DeflateLevel, std::size_t FilteredBytes) {
    // Levels zlib would refuse stay as they are, to be refused.
    return FilteredBytes > LargePictureBytes && DeflateLevel >= 2 && DeflateLevel <= 9 ? DeflateLevel - 1
                                                                                       : DeflateLevel;
}

std::unique_ptr<TPngIdatWriter> MakeWholeImageIdatWriter(TStream* Stream, int Level, int Limit,
                                                         std::size_t ExpectedBytes, bool AlsoFastest) {
    return std::make_unique<TWholeImageIdatWriter>(Stream, Level, Limit, ExpectedBytes, AlsoFastest);
}

bool PngGathersWholeImage(std::size_t FilteredBytes) {
    return FilteredBytes <= std::size_t(256) << 20;
}

TPngDeflatedSize::TPngDeflatedSize(int Level) : FCompressor(libdeflate_alloc_compressor(Level)) {
    if (!FCompressor) FailCompression(Z_MEM_ERROR);
}

TPngDeflatedSize::~TPngDeflatedSize() {
    libdeflate_free_compressor(FCompressor);
}

std::size_t TPngDeflatedSize::operator()(const std::vector<std::uint8_t>& Data) {
    FOut.resize(libdeflate_zlib_compress_bound(FCompressor, Data.size()));
    return libdeflate_zlib_compress(FCompressor, Data.data(), Data.size(), FOut.data(), FOut.size());
}
