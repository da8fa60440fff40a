// The two ways the filtered rows of an image become IDAT chunks of at most a given size: streamed
// through zlib row by row, or gathered and compressed at once by a faster deflate implementation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class TStream;
struct libdeflate_compressor;

class TPngIdatWriter {
public:
    virtual ~TPngIdatWriter() = default;
    // One row: its filter type byte, then its bytes.
    virtual void PutRow(std::uint8_t FilterType, const std::uint8_t* Bytes, int Size) = 0;
    // Ends the compressed stream and writes what is left.
    virtual void Finish() = 0;
};

// How the streamed rows are deflated: as they are, as filtered rows (zlib's strategy for them, with its
// largest match memory), or as literals alone (Huffman coding without matches).
enum class TPngDeflateKind { Plain, Filtered, LiteralsOnly };

// Rows deflated by zlib as they come, at Level. Holds one output buffer of Limit bytes.
std::unique_ptr<TPngIdatWriter> MakeStreamingIdatWriter(TStream* Stream, int Level, int Limit,
                                                        TPngDeflateKind Kind);

// Rows gathered (ExpectedBytes of them, a hint) and compressed in one pass at Level when finished. With
// AlsoFastest they are packed at the fastest level too and the smaller result is kept: on rows of
// 16-bit samples, whose low bytes are close to noise, the deeper levels' search takes many short
// repeats in that noise that cost more than the literals they replace, and the fastest level's
// match finder, which passes most of them by, often packs the image a few percent smaller.
std::unique_ptr<TPngIdatWriter> MakeWholeImageIdatWriter(TStream* Stream, int Level, int Limit,
                                                         std::size_t ExpectedBytes, bool AlsoFastest = false);

// The level the whole-image writer packs at for a picture's deflate level and its filtered size: large
// pictures one level lower, where the search for repeats grows costly and gains little.
int PngWholeImageLevel(int DeflateLevel, std::size_t FilteredBytes);

// Whether filtered rows of that many bytes in all are gathered for the whole-image writer: beyond a bound
// the copy would be a second image in memory, and streaming keeps the encoder's memory small.
bool PngGathersWholeImage(std::size_t FilteredBytes);

// How many bytes data take deflated at a level, for comparing ways of filtering the same rows.
class TPngDeflatedSize {
public:
    explicit TPngDeflatedSize(int Level);
    ~TPngDeflatedSize();
    TPngDeflatedSize(const TPngDeflatedSize&) = delete;
    TPngDeflatedSize& operator=(const TPngDeflatedSize&) = delete;
    std::size_t operator()(const std::vector<std::uint8_t>& Data);

private:
    libdeflate_compressor* FCompressor;
    std::vector<std::uint8_t> FOut;
};
