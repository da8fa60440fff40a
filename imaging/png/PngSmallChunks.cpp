/*
 * Reads, writes and copies the palette, gamma, transparency, time and text chunks of a picture.
 * Each ReadPayload takes the raw bytes in through ReadBasePayload and then decodes them into
 * fields or into the header's colour table; each WriteChunk brings the payload up to date from
 * these before WriteBaseChunk sends it. Palette colours pass through the owner's gamma table on
 * reading and its inverse on writing, as those tables stand at that moment. The two zlib helpers
 * at the end serve the packed text.
 */
#include "imaging/png/PngSmallChunks.h"

#include "imaging/png/PngErrors.h"
#include "imaging/png/PngHeaderChunk.h"
#include "imaging/png/PngPicture.h"
#include "imaging/png/PngSampleLevels.h"

#include <zlib.h>

#include <algorithm>
#include <cstring>

// --- PLTE ---------------------------------------------------------------------------------------------

void TChunkPLTE::CopyFrom(const TChunk& Source) {
    const auto* src = dynamic_cast<const TChunkPLTE*>(&Source);
    if (!src) Fail<EPngError>(PngText::IncompatibleChunks);
    TChunk::CopyFrom(Source);       // the values read, for writing them back
    FEntryCount = src->FEntryCount; // the colours travel with the header
}

bool TChunkPLTE::ReadPayload(TStream* Stream, const std::string& ChunkType, int Size) {
    if (!ReadBasePayload(Stream, Size)) return false;
    // Three bytes make an entry, so 768 bytes is the most accepted; an empty payload passes as a
    // palette of no entries.
    if (FPayloadSize % 3 != 0 || FPayloadSize / 3 > 256) Fail<EPNGInvalidPalette>(PngText::InvalidPalette);
    FEntryCount = FPayloadSize / 3;
    TChunkIHDR* header = HeaderChunk();
    // Without a header there is no colour table to fill; the count is set and the bytes stay in
    // the payload.
    if (!header) return true;
    const auto& gamma = Owner()->GammaLookup;
    for (int i = 0; i < FEntryCount; ++i) {
        auto& e = header->DibInfo.Colors[static_cast<std::size_t>(i)];
        e.Red = gamma[FPayload[std::size_t(i) * 3]];
        e.Green = gamma[FPayload[std::size_t(i) * 3 + 1]];
        e.Blue = gamma[FPayload[std::size_t(i) * 3 + 2]];
        e.Reserved = 0;
    }
    return true;
}

bool TChunkPLTE::WriteChunk(TStream* Stream) {
    TChunkIHDR* header = HeaderChunk();
    const int count = std::clamp(FEntryCount, 0, 256);
    // Copied before the payload is resized and overwritten, because put compares every entry with
    // the value it was read from.
    const std::vector<std::uint8_t> read(FPayload.begin(), FPayload.begin() + FPayloadSize);
    SetPayloadSize(count * 3);
    if (header) {
        const auto& gamma = Owner()->GammaLookup;
        const auto& inverse = Owner()->InverseGammaLookup;
        // A value the palette was read with is written back as it was while the entry still shows it:
        // a gamma can show two values alike, and the inverse table knows only one of them.
        auto put = [&](std::size_t at, std::uint8_t shown) {
            // Say 10 and 11 both show as 3 and the file held 11: an unchanged entry writes 11,
            // whichever of the two inverse[3] gives. Positions past the end of the palette as read
            // have only the inverse table.
            FPayload[at] = at < read.size() && gamma[read[at]] == shown ? read[at] : inverse[shown];
        };
        for (int i = 0; i < count; ++i) {
            const auto& e = header->DibInfo.Colors[static_cast<std::size_t>(i)];
            put(std::size_t(i) * 3, e.Red);
            put(std::size_t(i) * 3 + 1, e.Green);
            put(std::size_t(i) * 3 + 2, e.Blue);
        }
    }
    return WriteBaseChunk(Stream);
}

// An index outside the entries fails; a missing header gives 0, which is black.
COLORREF TChunkPLTE::EntryColor(int Index) const {
    if (Index < 0 || Index >= FEntryCount) Fail<EPngError>(PngText::NoPaletteEntry);
    TChunkIHDR* header = HeaderChunk();
    if (!header) return 0;
    return PngEntryToColor(header->DibInfo.Colors[static_cast<std::size_t>(Index)]);
}

// --- gAMA ---------------------------------------------------------------------------------------------

TChunkgAMA::TChunkgAMA(TPngPicture* AOwner) : TChunk(AOwner) {
    FChunkType = ClassType;
    SetPayloadSize(4);
    SetGammaValue(1);
}

void TChunkgAMA::CopyFrom(const TChunk& Source) {
    const auto* src = dynamic_cast<const TChunkgAMA*>(&Source);
    if (!src) Fail<EPngError>(PngText::IncompatibleChunks);
    // Takes over the number alone; the owner's gamma tables are not rebuilt here, as they are on
    // reading.
    SetGammaValue(src->GammaValue());
}

// The value is the gamma times 100000, as the file stores it, so 45455 stands for 1 / 2.2. A
// payload too short to hold it gives 1.
int TChunkgAMA::GammaValue() const {
    return FPayloadSize >= 4 ? static_cast<std::int32_t>(png_bytes::ReadBE32(FPayload.data())) : 1;
}

void TChunkgAMA::SetGammaValue(int Value) {
    // A chunk read with a wrong length gets its four bytes here, before the number is written into
    // them.
    if (FPayloadSize != 4) SetPayloadSize(4);
    png_bytes::WriteBE32(FPayload.data(), static_cast<std::uint32_t>(Value));
}

bool TChunkgAMA::ReadPayload(TStream* Stream, const std::string& ChunkType, int Size) {
    if (!ReadBasePayload(Stream, Size)) return false;
    // A wrong length counts as 0, and a stored number of 0x80000000 or more comes out negative, so
    // both take the damaged branch below.
    const int value = FPayloadSize == 4 ? GammaValue() : 0;
    if (value > 0) {
        Owner()->ApplyGamma(value);
    } else {
        // A damaged gamma is ignored: the image stays uncorrected, and saving writes the neutral value
        // (1 / 2.2, the one whose tables are the identity) rather than a nonsense gamma.
        SetGammaValue(45455);
    }
    return true;
}

// --- tRNS ---------------------------------------------------------------------------------------------

void TChunktRNS::CopyFrom(const TChunk& Source) {
    const auto* src = dynamic_cast<const TChunktRNS*>(&Source);
    if (src) {
        AlphaValues = src->AlphaValues;
        BinaryAlpha = src->BinaryAlpha;
    }
    TChunk::CopyFrom(Source);
}

bool TChunktRNS::ReadPayload(TStream* Stream, const std::string& ChunkType, int Size) {
    if (!ReadBasePayload(Stream, Size)) return false;
    // The limit keeps the copy below inside the alpha table.
    if (FPayloadSize > 256) Fail<EPNGInvalidPalette>(PngText::InvalidPalette);
    // A palette may have more entries than the chunk has alphas; those without one are opaque.
    AlphaValues.fill(255);
    // For grey and RGB images these bytes are the key's samples rather than alphas. They go into
    // the table all the same, since WriteChunk refills the payload from it.
    std::copy(FPayload.begin(), FPayload.begin() + FPayloadSize, AlphaValues.begin());
    TChunkIHDR* header = HeaderChunk();
    if (!header) return true;
    switch (header->ColorType) {
    // A key names one colour, so a pixel is either fully clear or fully opaque.
    case 0:
    case 2:
        BinaryAlpha = true;
        break;
    case 3: {
        // One key entry only when exactly one entry is see-through and that one fully: an entry of,
        // say, alpha 128 must be blended, not punched out.
        int nonOpaque = 0, fullyClear = 0;
        for (int i = 0; i < FPayloadSize; ++i)
            if (AlphaValues[std::size_t(i)] != 255) {
                ++nonOpaque;
                if (AlphaValues[std::size_t(i)] == 0) ++fullyClear;
            }
        // Alphas of 255, 0 count 1 and 1, which is binary; 0, 0 count 2 and 2, and a lone 128
        // counts 1 and 0, so neither of those is.
        BinaryAlpha = nonOpaque == 1 && fullyClear == 1;
        break;
    }
    default:
        break;
    }
    return true;
}

// The alpha table is the source and the payload's size decides how many of its values go out, so
// code that changes the key or the alphas must keep the two in step, as SetKeyColor does.
bool TChunktRNS::WriteChunk(TStream* Stream) {
    // The key is written as it is: a 16-bit pixel showing the key is written with the key's samples,
    // and every other pixel with samples of its own (see TPngSampleLevels).
    if (FPayloadSize <= 256)
        std::copy(AlphaValues.begin(), AlphaValues.begin() + FPayloadSize, FPayload.begin());
    return WriteBaseChunk(Stream);
}

namespace png_trns_detail {
// A held 8-bit level back to the file's sample at the given depth (below 16 bits).
inline std::uint16_t HeldToSample(std::uint8_t held, int depth) {
    if (depth == 8) return held;
    const int max = (1 << depth) - 1;
    // Scales 0..255 to 0..max, rounding to the nearest: at depth 4, 136 gives (136 * 15 + 127) /
    // 255 = 8, and 255 gives 15.
    return std::uint16_t((held * max + 127) / 255);
}
} // namespace png_trns_detail

// Makes Color the transparent one. Grey and RGB images get a payload of key samples, palette
// images a run of alphas ending at the matching entry; the last step makes payload and alpha table
// agree. Without a header nothing changes.
void TChunktRNS::SetKeyColor(COLORREF Color) {
    TChunkIHDR* header = HeaderChunk();
    if (!header) return;
    AlphaValues.fill(0);
    BinaryAlpha = true;
    const auto& inverse = Owner()->InverseGammaLookup;
    const int depth = header->BitDepth;
    // Only Sample is used, which depends on depth and gamma, so it does not matter that the old
    // key is still in the payload here.
    const TPngSampleLevels levels(*Owner(), *header);
    // Grey images below 16 bits show the gamma-corrected ramp and 8-bit colour images the gamma table,
    // so the key goes back through the inverse table; 16-bit ones hold their levels from whole samples.
    auto keySample = [&](std::uint8_t level) {
        return depth == 16 ? levels.Sample(level) : png_trns_detail::HeldToSample(inverse[level], depth);
    };
    switch (header->ColorType) {
    case 0: {
        SetPayloadSize(2);
        // A grey key is taken from the red part of Color alone.
        png_bytes::WriteBE16(FPayload.data(), keySample(GetRValue(Color)));
        break;
    }
    case 2: {
        SetPayloadSize(6);
        png_bytes::WriteBE16(FPayload.data(), keySample(GetRValue(Color)));
        png_bytes::WriteBE16(FPayload.data() + 2, keySample(GetGValue(Color)));
        png_bytes::WriteBE16(FPayload.data() + 4, keySample(GetBValue(Color)));
        break;
    }
    case 3: {
        const int count = 1 << std::min<int>(depth, 8);
        int found = -1;
        // Colours are compared as shown, after gamma, and the search stops at the first match, so
        // of two equal entries the lower index is taken.
        for (int i = 0; i < count && found < 0; ++i)
            if (PngEntryToColor(header->DibInfo.Colors[std::size_t(i)]) == (Color & 0xFFFFFF)) found = i;
        if (found < 0) {
            // No entry has that colour: nothing becomes transparent.
            AlphaValues.fill(255);
            BinaryAlpha = false;
            SetPayloadSize(0);
            break;
        }
        // With found at 2 the alphas are 255, 255, 0 and the payload is three bytes long: the
        // clear entry is the last one written.
        for (int i = 0; i < found; ++i)
            AlphaValues[std::size_t(i)] = 255;
        SetPayloadSize(found + 1);
        break;
    }
    default:
        break;
    }
    if (header->ColorType == 3) {
        // In a palette image the alphas are the source and the payload follows them, the opposite
        // of the other branch.
        std::copy(AlphaValues.begin(), AlphaValues.begin() + FPayloadSize, FPayload.begin());
    } else {
        // Grey and RGB keys are sample values: the alpha table mirrors the payload, as after reading, so
        // that writing keeps the key.
        AlphaValues.fill(255);
        std::copy(FPayload.begin(), FPayload.begin() + FPayloadSize, AlphaValues.begin());
    }
}

// --- tIME ---------------------------------------------------------------------------------------------

void TChunktIME::CopyFrom(const TChunk& Source) {
    TChunk::CopyFrom(Source);
    if (const auto* src = dynamic_cast<const TChunktIME*>(&Source)) {
        Year = src->Year;
        Month = src->Month;
        Day = src->Day;
        Hour = src->Hour;
        Minute = src->Minute;
        Second = src->Second;
    }
}

bool TChunktIME::ReadPayload(TStream* Stream, const std::string& ChunkType, int Size) {
    if (!ReadBasePayload(Stream, Size)) return false;
    // A payload of another length leaves the fields as they were; WriteChunk puts out seven bytes
    // in any case.
    if (FPayloadSize == 7) {
        Year = png_bytes::ReadBE16(FPayload.data());
        Month = FPayload[2];
        Day = FPayload[3];
        Hour = FPayload[4];
        Minute = FPayload[5];
        Second = FPayload[6];
    }
    return true;
}

bool TChunktIME::WriteChunk(TStream* Stream) {
    SetPayloadSize(7);
    png_bytes::WriteBE16(FPayload.data(), Year);
    FPayload[2] = Month;
    FPayload[3] = Day;
    FPayload[4] = Hour;
    FPayload[5] = Minute;
    FPayload[6] = Second;
    return WriteBaseChunk(Stream);
}

// --- tEXt and zTXt ------------------------------------------------------------------------------------

void TChunktEXt::CopyFrom(const TChunk& Source) {
    // The payload is not copied, since WriteChunk builds it anew from these two fields.
    const auto* src = dynamic_cast<const TChunktEXt*>(&Source);
    if (!src) return;
    Keyword = src->Keyword;
    Text = src->Text;
}

// Takes the bytes up to the first zero as the keyword and returns where the rest starts: for
// "Title", a zero and "Hi" the length is 5 and the result 6. With no zero the whole payload is the
// keyword and the result is its size, which leaves the text empty.
int TChunktEXt::ReadKeyword() {
    const auto* begin = FPayload.data();
    const auto* zero = static_cast<const std::uint8_t*>(std::memchr(begin, 0, std::size_t(FPayloadSize)));
    const int length = zero ? int(zero - begin) : FPayloadSize;
    Keyword.assign(reinterpret_cast<const char*>(begin), std::size_t(length));
    return zero ? length + 1 : FPayloadSize;
}

bool TChunktEXt::ReadPayload(TStream* Stream, const std::string& ChunkType, int Size) {
    if (!ReadBasePayload(Stream, Size)) return false;
    if (FPayloadSize >= 3) {
        const int start = ReadKeyword();
        Text.assign(reinterpret_cast<const char*>(FPayload.data()) + start,
                    std::size_t(FPayloadSize - start));
    }
    return true;
}

bool TChunktEXt::WriteChunk(TStream* Stream) {
    // The extra byte is the zero between keyword and text; the text itself has no terminator.
    SetPayloadSize(int(Keyword.size() + Text.size() + 1));
    std::copy(Keyword.begin(), Keyword.end(), FPayload.begin());
    FPayload[Keyword.size()] = 0;
    std::copy(Text.begin(), Text.end(), FPayload.begin() + std::ptrdiff_t(Keyword.size()) + 1);
    return WriteBaseChunk(Stream);
}

void TChunkzTXt::CopyFrom(const TChunk& Source) {
    TChunktEXt::CopyFrom(Source);
    const auto* src = dynamic_cast<const TChunkzTXt*>(&Source);
    // The packed bytes are copied only when they could not be unpacked, as they are then the only
    // form of the text; otherwise Keyword and Text are enough to rebuild the payload.
    FTextLeftPacked = src && src->FTextLeftPacked;
    if (FTextLeftPacked) TChunk::CopyFrom(Source);
}

std::size_t TChunkzTXt::MaxTextBytes(std::size_t PackedBytes) {
    // Up to 4096 packed bytes the floor of 65536 holds; 10000 packed bytes allow 160000.
    return std::max<std::size_t>(std::size_t(1) << 16, 16 * PackedBytes);
}

bool TChunkzTXt::ReadPayload(TStream* Stream, const std::string& ChunkType, int Size) {
    if (!ReadBasePayload(Stream, Size)) return false;
    FTextLeftPacked = false;
    if (FPayloadSize >= 4) {
        const int start = ReadKeyword();
        Text.clear();
        // The byte after the separator names the compression method; 0, zlib's deflate, is the one
        // handled.
        if (start < FPayloadSize && FPayload[std::size_t(start)] == 0) {
            const std::size_t packed = std::size_t(FPayloadSize - start - 1);
            std::string text;
            if (PngDecompressText(FPayload.data() + start + 1, packed, text, MaxTextBytes(packed)))
                Text = std::move(text);
            else
                FTextLeftPacked = true;
        }
    }
    return true;
}

bool TChunkzTXt::WriteChunk(TStream* Stream) {
    // A text that could not be unpacked goes back as it was read, unless a new Text has been set
    // since.
    if (Text.empty() && FTextLeftPacked) return WriteBaseChunk(Stream);
    // An empty text is written as a single space, and the field keeps that space afterwards.
    if (Text.empty()) Text = " ";
    std::string packed, error;
    if (PngCompressText(Text, Owner() ? Owner()->DeflateLevel() : Z_DEFAULT_COMPRESSION, packed, error)) {
        // The two extra bytes are the separator and the compression method, both 0.
        SetPayloadSize(int(Keyword.size() + packed.size() + 2));
        std::copy(Keyword.begin(), Keyword.end(), FPayload.begin());
        FPayload[Keyword.size()] = 0;
        FPayload[Keyword.size() + 1] = 0;
        std::copy(packed.begin(), packed.end(), FPayload.begin() + std::ptrdiff_t(Keyword.size()) + 2);
    }
    // When compression failed the payload held so far is written: the text the file had is not lost.
    return WriteBaseChunk(Stream);
}

bool PngCompressText(const std::string& Input, int Level, std::string& Output, std::string& ErrorText) {
    Output.clear();
    z_stream z{};
    int rc = deflateInit(&z, Level);
    if (rc != Z_OK) {
        ErrorText = z.msg ? z.msg : PngZlibErrorText(rc);
        return false;
    }
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(Input.data()));
    z.avail_in = static_cast<uInt>(Input.size());
    unsigned char buffer[256];
    do {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        // The whole input is handed over at once, so every call asks to finish, and the loop
        // empties the buffer until zlib reports the end of the stream.
        rc = deflate(&z, Z_FINISH);
        // Z_BUF_ERROR is not fatal in zlib: it means no progress was possible, and the next turn
        // offers a fresh buffer.
        if (rc < 0 && rc != Z_BUF_ERROR) {
            ErrorText = z.msg ? z.msg : PngZlibErrorText(rc);
            deflateEnd(&z);
            return false;
        }
        Output.append(reinterpret_cast<char*>(buffer), sizeof buffer - z.avail_out);
    } while (rc != Z_STREAM_END);
    deflateEnd(&z);
    return true;
}

// Unpacks a zlib stream of Size bytes into Output, which may reach Limit bytes but not pass it.
// False comes with an empty Output.
bool PngDecompressText(const std::uint8_t* Data, std::size_t Size, std::string& Output, std::size_t Limit) {
    Output.clear();
    z_stream z{};
    if (inflateInit(&z) != Z_OK) return false;
    z.next_in = const_cast<Bytef*>(Data);
    z.avail_in = static_cast<uInt>(Size);
    unsigned char buffer[4096];
    int rc;
    do {
        z.next_out = buffer;
        z.avail_out = sizeof buffer;
        rc = inflate(&z, Z_NO_FLUSH);
        // A stream cut short ends here too: with no input left inflate returns Z_BUF_ERROR, so the
        // loop cannot run on for ever.
        if (rc != Z_OK && rc != Z_STREAM_END) break;
        // A stream that inflates beyond the limit is refused rather than followed.
        if (Output.size() + (sizeof buffer - z.avail_out) > Limit) {
            // The code serves only to differ from Z_STREAM_END, so that the text gathered so far
            // is dropped below.
            rc = Z_MEM_ERROR;
            break;
        }
        Output.append(reinterpret_cast<char*>(buffer), sizeof buffer - z.avail_out);
    } while (rc != Z_STREAM_END);
    inflateEnd(&z);
    // Part of a text is never handed out: without a proper end of stream the caller keeps the
    // packed bytes instead.
    if (rc != Z_STREAM_END) Output.clear();
    return rc == Z_STREAM_END;
}
