// The size of what the codec writes at its defaults (every filter and the coding left to the encoder),
// against libpng's writer at its defaults on the same pixels: flat pictures of the sizes users save, drawn
// art, a screen-like picture, a noisy photograph-like one and the program's own frequency view. None may
// come out more than 2 % larger.
#include "PngFixture.h"

#include "imaging/png/PngPicture.h"
#include "platform/rtl/FileUtils.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace png_encoder_size_test {
using namespace pngfix;

// libpng's file of 8-bit RGB or RGBA pixels at its default settings.
std::string LibpngFile(const std::vector<std::uint8_t>& pixels, int w, int h, int channels) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(w);
    image.height = png_uint_32(h);
    image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    png_alloc_size_t size = 0;
    EXPECT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, pixels.data(), 0, nullptr));
    std::string out(size, '\0');
    EXPECT_TRUE(png_image_write_to_memory(&image, out.data(), &size, 0, pixels.data(), 0, nullptr));
    out.resize(size);
    return out;
}

struct TSizeCase {
    const char* Name;
    int Width, Height, Channels;
    std::function<void(int x, int y, std::uint8_t* p)> Pixel;
};

void Flat(std::uint8_t* p, int channels, std::uint8_t v, std::uint8_t a) {
    for (int c = 0; c < 3; ++c)
        p[c] = v;
    if (channels == 4) p[3] = a;
}

} // namespace png_encoder_size_test

using namespace png_encoder_size_test;

TEST(PngEncoderSize, TheFrequencyViewsScreenshotIsNoLargerThanLibpngs) {
    // Rows of noise beside flat black and sharp edges: the sample of rows the encoder plans its filters
    // on once chose one filter throughout, 10 % larger than libpng's choice row by row.
    const std::string reference =
        ReadFileBytes(std::string(OLVA_TEST_DATA_DIR) + "/screenshot-frequency-dark.png").value_or("");
    ASSERT_FALSE(reference.empty());
    const auto loaded = Load(reference);
    const std::string ours = Save(*loaded);
    EXPECT_LE(double(ours.size()), 1.02 * double(reference.size()))
        << ours.size() << " bytes against libpng's " << reference.size();
    const auto again = Load(ours);
    for (int y = 0; y < loaded->Height(); y += 7)
        for (int x = 0; x < loaded->Width(); x += 5)
            ASSERT_EQ(again->GetPixel(x, y), loaded->GetPixel(x, y)) << x << "," << y;
}

TEST(PngEncoderSize, DefaultsWriteNoMoreThanLibpngAtItsDefaults) {
    std::mt19937 random(9);
    const TSizeCase pictures[] = {
        {"white 1024 x 1024 RGBA", 1024, 1024, 4, [](int, int, std::uint8_t* p) { Flat(p, 4, 255, 255); }},
        {"transparent 2048 x 2048", 2048, 2048, 4, [](int, int, std::uint8_t* p) { Flat(p, 4, 0, 0); }},
        {"black 2048 x 2048 RGB", 2048, 2048, 3, [](int, int, std::uint8_t* p) { Flat(p, 3, 0, 255); }},
        {"white 700 x 700 RGBA", 700, 700, 4, [](int, int, std::uint8_t* p) { Flat(p, 4, 255, 255); }},
        {"drawn art: bands, a disc, a transparent edge", 744, 178, 4,
         [](int x, int y, std::uint8_t* p) {
             const int band = (x + y) / 40 % 4;
             const bool disc = std::hypot(x - 300, y - 90) < 60;
             p[0] = std::uint8_t(disc ? 40 : band * 60);
             p[1] = std::uint8_t(disc ? 90 : 200 - band * 30);
             p[2] = std::uint8_t(disc ? 200 : 120);
             p[3] = std::uint8_t(x < 6 || y < 6 ? 0 : 255);
         }},
        {"screen: panels, title bars and text-like marks", 800, 600, 3,
         [](int x, int y, std::uint8_t* p) {
             const int base = 200 + (x / 200 + y / 150) % 3 * 15;
             Flat(p, 3, std::uint8_t(base), 255);
             if (y % 150 < 20) p[2] = 240, p[0] = p[1] = std::uint8_t(180 - y % 150 * 3);
             if (y % 150 > 30 && x % 9 < 6 && (x * 31 + y * 17) % 11 < 4 && y % 15 < 10) Flat(p, 3, 20, 255);
         }},
        {"noisy photograph", 512, 512, 4,
         [&](int x, int y, std::uint8_t* p) {
             const int noise = int(random() % 9) - 4;
             p[0] = std::uint8_t(std::clamp(x / 2 + noise, 0, 255));
             p[1] = std::uint8_t(std::clamp(y / 2 + noise, 0, 255));
             p[2] = std::uint8_t(int(std::hypot(x - 256, y - 256)) & 0xFF);
             p[3] = 255;
         }},
    };
    for (const TSizeCase& picture : pictures) {
        SCOPED_TRACE(picture.Name);
        std::vector<std::uint8_t> pixels(std::size_t(picture.Width) * picture.Height * picture.Channels);
        for (int y = 0; y < picture.Height; ++y)
            for (int x = 0; x < picture.Width; ++x)
                picture.Pixel(x, y, &pixels[(std::size_t(y) * picture.Width + x) * picture.Channels]);
        const std::string reference = LibpngFile(pixels, picture.Width, picture.Height, picture.Channels);
        const auto loaded = Load(reference);
        const std::string ours = Save(*loaded);
        EXPECT_LE(double(ours.size()), 1.02 * double(reference.size()))
            << ours.size() << " bytes against libpng's " << reference.size();
        // The file still holds the picture.
        const auto again = Load(ours);
        for (int y = 0; y < picture.Height; y += 37)
            for (int x = 0; x < picture.Width; x += 41)
                ASSERT_EQ(again->GetPixel(x, y), loaded->GetPixel(x, y)) << x << "," << y;
    }
}

namespace png_encoder_size_test {

// libpng writing a file's stored rows again in the file's own form (depth, colour type, interlacing) at
// its default filters and level; empty when libpng cannot read the file.
std::string LibpngRewrite(const std::string& file) {
    png_structp reader = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(reader);
    struct TSource {
        const std::string* Bytes;
        std::size_t At;
    } source{&file, 0};
    std::string out;
    if (setjmp(png_jmpbuf(reader))) {
        png_destroy_read_struct(&reader, &info, nullptr);
        return "";
    }
    png_set_read_fn(reader, &source, [](png_structp png, png_bytep data, png_size_t size) {
        auto* s = static_cast<TSource*>(png_get_io_ptr(png));
        if (s->At + size > s->Bytes->size()) png_error(png, "short");
        std::memcpy(data, s->Bytes->data() + s->At, size);
        s->At += size;
    });
    png_read_png(reader, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_structp writer = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_set_write_fn(
        writer, &out,
        [](png_structp png, png_bytep data, png_size_t size) {
            static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), size);
        },
        nullptr);
    png_write_png(writer, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&writer, nullptr);
    png_destroy_read_struct(&reader, &info, nullptr);
    return out;
}

} // namespace png_encoder_size_test

TEST(PngEncoderSize, OtherProgramsFilesAreNoLargerThanLibpngWritingThemAgain) {
    if (std::system("command -v convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "ImageMagick is not installed";
    // Files as ImageMagick writes them, saved by the codec at its defaults against libpng writing their rows
    // again in their own form: an interlaced photograph and grey pictures, on which the whole-image
    // compressor packed the filtered rows 1.5-2.5 % larger than zlib's way for filtered rows, photographs of
    // 16-bit samples, and a flat diagram of labelled boxes.
    const char* tmp = std::getenv("TMPDIR");
    const std::string path =
        std::string(tmp ? tmp : "/tmp") + "/png-size-" + std::to_string(::getpid()) + ".png";
    const struct {
        const char* Name;
        std::string Command;
    } cases[] = {
        {"interlaced photograph",
         "convert -seed 7 -size 800x600 plasma:fractal -blur 0x1 -depth 8 -interlace PNG"},
        {"grey photograph",
         "convert -seed 9 -size 800x600 plasma:fractal -blur 0x1 -colorspace Gray -depth 8"},
        {"16-bit photograph", "convert -seed 7 -size 800x600 plasma:fractal -blur 0x1 -depth 16"},
        {"16-bit grey photograph",
         "convert -seed 9 -size 800x600 plasma:fractal -blur 0x1 -colorspace Gray -depth 16"},
        {"interlaced grey photograph",
         "convert -seed 9 -size 800x600 plasma:fractal -blur 0x1 -colorspace Gray -depth 8 -interlace PNG"},
        {"flat diagram",
         "convert -size 2800x620 xc:white -fill '#dbe8f5' -stroke '#1f3a5f' -strokewidth 4 -draw "
         "'roundrectangle "
         "30,40 700,400 24,24' -draw 'roundrectangle 940,40 1610,400 24,24' -draw 'line 700,220 940,220' "
         "-fill '#f5e6d3' -draw 'roundrectangle 1850,40 2520,400 24,24' -depth 8"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ASSERT_EQ(std::system((c.Command + " '" + path + "'").c_str()), 0);
        const std::string file = ReadFileBytes(path).value_or("");
        const std::string reference = LibpngRewrite(file);
        ASSERT_FALSE(reference.empty());
        const auto loaded = Load(file);
        const std::string ours = Save(*loaded);
        EXPECT_LE(double(ours.size()), 1.02 * double(reference.size()))
            << ours.size() << " bytes against libpng's " << reference.size();
        const auto again = Load(ours);
        for (int y = 0; y < loaded->Height(); y += 13)
            for (int x = 0; x < loaded->Width(); x += 11)
                ASSERT_EQ(again->GetPixel(x, y), loaded->GetPixel(x, y)) << x << "," << y;
    }
    std::remove(path.c_str());
}
