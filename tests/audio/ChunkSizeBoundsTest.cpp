// Small files whose header states a chunk of gigabytes: a damaged or crafted file, or the end of a killed
// writer's. Each is opened with the sound it holds, or refused in words, within memory proportionate to
// its size: nothing a header states past the file's end makes a reader ask for room for it.
#include "AudioTestFiles.h"

#include "audio/AudioDecoder.h"
#include "audio/AudioError.h"
#include "audio/AudioInformation2.h"
#include "tests/support/MemoryCeiling.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace chunk_size_bounds_test {

using namespace audio_test_files;

constexpr int Rate = 8000;
constexpr std::int64_t Frames = 4400; // 8.8 KB of 16-bit mono sound

void Put(std::string& bytes, std::uint64_t value, int count, bool bigEndian) {
    for (int i = 0; i < count; ++i)
        bytes += char(value >> (8 * (bigEndian ? count - 1 - i : i)));
}

std::string Samples(bool bigEndian) {
    std::string bytes;
    for (std::int64_t f = 0; f < Frames; ++f)
        Put(bytes, std::uint16_t(std::int16_t(f * 7 - 15000)), 2, bigEndian);
    return bytes;
}

std::string Chunk(const char* name, const std::string& body, bool bigEndian) {
    std::string bytes = std::string(name, 4);
    Put(bytes, body.size(), 4, bigEndian);
    return bytes + body + (body.size() % 2 ? std::string(1, '\0') : "");
}

// A chunk's head that states `size` bytes, followed by a few of them: all that was written. Its body is
// that of an INFO list whose one text states almost 2 GB, the most a reader's allocation takes.
std::string HugeChunk(const char* name, std::uint32_t size, bool bigEndian) {
    std::string bytes = std::string(name, 4);
    Put(bytes, size, 4, bigEndian);
    return bytes + "INFOISFT" + std::string("\xF0\xFF\xFF\x7F", 4) + "Lavf";
}

std::string Wave(bool hugeBeforeData, std::uint32_t huge) {
    std::string fmt;
    Put(fmt, 1, 2, false);
    Put(fmt, 1, 2, false);
    Put(fmt, Rate, 4, false);
    Put(fmt, Rate * 2, 4, false);
    Put(fmt, 2, 2, false);
    Put(fmt, 16, 2, false);
    const std::string chunks = hugeBeforeData
                                   ? Chunk("fmt ", fmt, false) + HugeChunk("LIST", huge, false) +
                                         Chunk("data", Samples(false), false)
                                   : Chunk("fmt ", fmt, false) + Chunk("data", Samples(false), false) +
                                         HugeChunk("LIST", huge, false);
    std::string bytes = "RIFF";
    Put(bytes, 0xFFFFFFFF, 4, false);
    return bytes + "WAVE" + chunks;
}

std::string Aiff(bool hugeBeforeData, const char* hugeName) {
    std::string comm;
    Put(comm, 1, 2, true);
    Put(comm, Frames, 4, true);
    Put(comm, 16, 2, true);
    comm += std::string("\x40\x0B\xFA\x00\x00\x00\x00\x00\x00\x00", 10); // 8000 as an 80-bit float
    std::string ssnd(8, '\0');
    ssnd += Samples(true);
    const std::string chunks =
        hugeBeforeData
            ? Chunk("COMM", comm, true) + HugeChunk(hugeName, 0x7FFFFFF0, true) + Chunk("SSND", ssnd, true)
            : Chunk("COMM", comm, true) + Chunk("SSND", ssnd, true) + HugeChunk(hugeName, 0x7FFFFFF0, true);
    std::string bytes = "FORM";
    Put(bytes, 4 + chunks.size(), 4, true);
    return bytes + "AIFF" + chunks;
}

// A Wave64 name: four letters and the form's twelve bytes.
std::string W64Name(const char* letters) {
    return std::string(letters, 4) + std::string("\xF3\xAC\xD3\x11\x8C\xD1\x00\xC0\x4F\x8E\xDB\x8A", 12);
}

std::string W64(bool hugeBeforeData) {
    std::string fmt;
    Put(fmt, 1, 2, false);
    Put(fmt, 1, 2, false);
    Put(fmt, Rate, 4, false);
    Put(fmt, Rate * 2, 4, false);
    Put(fmt, 2, 2, false);
    Put(fmt, 16, 2, false);
    auto chunk = [](const char* name, const std::string& body) {
        std::string bytes = W64Name(name);
        Put(bytes, 24 + body.size(), 8, false);
        return bytes + body + std::string((8 - body.size() % 8) % 8, '\0');
    };
    std::string huge = W64Name("list");
    Put(huge, 0xFFFFFFF0ull, 8, false);
    huge += "INFOISFT" + std::string("\xF0\xFF\xFF\x7F", 4);
    const std::string chunks = hugeBeforeData ? chunk("fmt ", fmt) + huge + chunk("data", Samples(false))
                                              : chunk("fmt ", fmt) + chunk("data", Samples(false)) + huge;
    std::string bytes("riff\x2E\x91\xCF\x11\xA5\xD6\x28\xDB\x04\xC1\x00\x00", 16);
    Put(bytes, 40 + chunks.size(), 8, false);
    return bytes + W64Name("wave") + chunks;
}

struct THugeChunkFile {
    const char* Name;
    const char* Form;
    std::string (*Make)();
    bool Opens; // with the sound it holds; else refused in words
};

void PrintTo(const THugeChunkFile& c, std::ostream* os) {
    *os << c.Name;
}

const THugeChunkFile HugeChunkFiles[] = {
    {"wav_info_list_of_4_gb_after_the_sound", "wav", [] { return Wave(false, 0xFFFFFFF0); }, true},
    {"wav_info_list_of_all_but_4_bytes_after_the_sound", "wav", [] { return Wave(false, 0xFFFFFFFC); }, true},
    {"wav_info_list_of_4_gb_before_the_sound", "wav", [] { return Wave(true, 0xFFFFFFF0); }, false},
    {"aiff_name_of_2_gb_after_the_sound", "aiff", [] { return Aiff(false, "NAME"); }, true},
    {"aiff_id3_of_2_gb_after_the_sound", "aiff", [] { return Aiff(false, "ID3 "); }, true},
    {"aiff_annotation_of_2_gb_before_the_sound", "aiff", [] { return Aiff(true, "ANNO"); }, false},
    {"w64_list_of_4_gb_after_the_sound", "w64", [] { return W64(false); }, true},
    {"w64_list_of_4_gb_before_the_sound", "w64", [] { return W64(true); }, false},
};

class ChunkSizeBounds : public ::testing::TestWithParam<THugeChunkFile> {};

// The memory a reader may take beyond what the test process has: a few decoders' buffers and threads'
// stacks, far below the gigabytes the chunk states.
constexpr std::size_t ExtraBytes = std::size_t(192) << 20;

TEST_P(ChunkSizeBounds, IsOpenedOrRefusedWithinMemoryProportionateToItsSize) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "a sanitizer owns the memory";
    const THugeChunkFile& c = GetParam();
    const std::string path = Scratch(std::string("huge-chunk-") + c.Name + "." + c.Form);
    std::ofstream(path, std::ios::binary | std::ios::trunc) << c.Make();
    const bool asExpected = memory_ceiling::WithinMemory(ExtraBytes, [&] {
        try {
            TAudioDecoder decoder(path);
            if (!c.Opens) return false;
            std::vector<float> got(Frames + 100);
            if (decoder.LengthFrames() != Frames || decoder.Read(got.data(), Frames + 100) != Frames)
                return false;
            for (std::int64_t f = 0; f < Frames; ++f)
                if (got[std::size_t(f)] != float(std::int16_t(f * 7 - 15000)) / 32768.0f) return false;
            return true;
        } catch (const EAudioError& error) {
            return !c.Opens &&
                   std::string(error.what()).find("states more than the file holds") != std::string::npos;
        }
    });
    EXPECT_TRUE(asExpected) << (c.Opens ? "not opened with its sound" : "not refused in words") << " within "
                            << (ExtraBytes >> 20) << " MB more";
}

// The tags are not written into such a file: it is refused in words and left as it was.
TEST(ChunkSizeBoundsTags, AreRefusedWithinMemoryAndTheFileIsLeftAsItWas) {
    if (!memory_ceiling::Available) GTEST_SKIP() << "a sanitizer owns the memory";
    for (const THugeChunkFile& c : HugeChunkFiles) {
        SCOPED_TRACE(c.Name);
        const std::string path = Scratch(std::string("huge-chunk-tags-") + c.Name + "." + c.Form);
        const std::string bytes = c.Make();
        std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
        TAudioTags tags;
        tags.Title = "A title";
        EXPECT_TRUE(memory_ceiling::WithinMemory(ExtraBytes, [&] {
            try {
                WriteAudioTags(path, tags);
                return false;
            } catch (const EAudioError& error) {
                return std::string(error.what()).find("states more than the file holds") !=
                           std::string::npos ||
                       std::string(error.what()).find("carries no tags") != std::string::npos;
            }
        }));
        EXPECT_EQ(ReadBytes(path), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, ChunkSizeBounds, ::testing::ValuesIn(HugeChunkFiles),
                         [](const auto& info) { return std::string(info.param.Name); });

} // namespace chunk_size_bounds_test
