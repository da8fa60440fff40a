// Sound files have their image data inflated at once; anything unusual is left to the streaming reader.
// Both must give the same picture, interlaced or not, whatever the chunks the data is split into.
#include "PngFixture.h"

#include "imaging/png/PngPicture.h"
#include "imaging/png/PngWholeImageData.h"
#include "platform/rtl/MemoryStream.h"

#include <gtest/gtest.h>

namespace png_whole_image_data_test {
using namespace pngfix;

// The image data of a file (its first IDAT at offset 33, after the signature and the header).
bool InflatesAtOnce(const std::string& file, std::int64_t filtered) {
    TStringStream stream(file);
    stream.SetPosition(33);
    std::uint8_t head[8];
    stream.Read(head, 8);
    const int size = int(png_bytes::ReadBE32(head));
    png_whole_image_data::TRows rows;
    const std::int64_t at = stream.Position();
    const bool whole = png_whole_image_data::Inflate(&stream, size, filtered, rows);
    if (!whole) {
        EXPECT_EQ(stream.Position(), at); // left where it was for the streaming reader
    }
    return whole;
}

void ExpectSamePicture(const TPngPicture& a, const TPngPicture& b) {
    ASSERT_EQ(a.Width(), b.Width());
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x) {
            ASSERT_EQ(a.GetPixel(x, y), b.GetPixel(x, y)) << x << "," << y;
            ASSERT_EQ(a.AlphaRow(y)[x], b.AlphaRow(y)[x]) << x << "," << y;
        }
}

} // namespace png_whole_image_data_test

using namespace png_whole_image_data_test;

TEST(PngWholeImageData, SoundFilesInflateAtOnceAndReadAsStreamedOnes) {
    for (int interlace : {0, 1}) {
        SCOPED_TRACE(interlace ? "interlaced" : "not interlaced");
        const std::string raw = RawImage(37, 29, 8, 6, interlace, NoiseSample);
        const std::string data = Zlib(raw);
        // Split into chunks of 100 bytes.
        std::string chunks;
        for (std::size_t at = 0; at < data.size(); at += 100)
            chunks += Chunk("IDAT", data.substr(at, 100));
        const std::string head = Signature() + Ihdr(37, 29, 8, 6, interlace);
        const std::string sound = head + chunks + Chunk("IEND", "");
        // Data after the end of the zlib stream: read by the streaming reader alone, which stops at the
        // last row.
        const std::string trailing = head + chunks + Chunk("IDAT", "extra") + Chunk("IEND", "");
        EXPECT_TRUE(InflatesAtOnce(sound, std::int64_t(raw.size())));
        EXPECT_FALSE(InflatesAtOnce(trailing, std::int64_t(raw.size())));
        // A wrong CRC in the second chunk is never taken at once either.
        std::string damaged = sound;
        damaged[33 + 8 + 100 + 4 + 8 + 100] ^= 1;
        EXPECT_FALSE(InflatesAtOnce(damaged, std::int64_t(raw.size())));
        const auto whole = Load(sound);
        const auto streamed = Load(trailing);
        ExpectSamePicture(*whole, *streamed);
        for (int y = 0; y < 29; y += 5)
            for (int x = 0; x < 37; x += 3)
                ASSERT_EQ(whole->AlphaRow(y)[x], NoiseSample(x, y, 3)) << x << "," << y;
    }
}

TEST(PngWholeImageData, LargeBlocksTakenAgainHoldOnlyTheNewPicture) {
    // Rows of a megabyte and more come from the block the last picture left: pictures of several sizes
    // read one after another, larger, smaller and alike, each read as a file whose data stream does.
    const std::pair<int, int> sizes[] = {{700, 400}, {640, 420}, {900, 500}, {560, 480}, {700, 400}};
    int seed = 0;
    for (const auto& [w, h] : sizes) {
        SCOPED_TRACE(testing::Message() << w << " x " << h);
        const SampleFn gradient = [](int x, int y, int c) { return (x * 3 + y * 5 + c * 40) & 0xFF; };
        const std::string raw = RawImage(w, h, 8, 6, 0, seed++ % 2 ? SampleFn(NoiseSample) : gradient);
        ASSERT_GE(raw.size(), std::size_t(1) << 20);
        const std::string head = Signature() + Ihdr(w, h, 8, 6, 0);
        const std::string sound = head + Chunk("IDAT", Zlib(raw)) + Chunk("IEND", "");
        // The same rows in chunks of one byte, which the streaming reader alone takes.
        std::string bytes;
        for (const char c : Zlib(raw))
            bytes += Chunk("IDAT", std::string(1, c));
        std::string streamed = head + bytes + Chunk("IDAT", "extra") + Chunk("IEND", "");
        ASSERT_TRUE(InflatesAtOnce(sound, std::int64_t(raw.size())));
        TPngPicture whole, reference;
        TStringStream a(sound), b(streamed);
        whole.LoadFromStream(&a);
        reference.LoadFromStream(&b);
        ExpectSamePicture(whole, reference);
    }
}
