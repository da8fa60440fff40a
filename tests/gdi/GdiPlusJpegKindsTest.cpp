// JPEG files of the kinds other programs write, through the GDI+ stand-in: CMYK pictures as ImageMagick
// writes them for print (inks inverted under an Adobe marker), made progressive and arithmetic-coded by
// jpegtran, must show the colours djpeg and ImageMagick show; plain CMYK inks from libjpeg as ImageMagick
// shows them; and files of 12-bit samples or lossless coding, which libjpeg here cannot decode, are refused
// as a kind not read rather than as damaged.
#include "platform/gdi/GdiPlus.h"
#include "platform/rtl/FileUtils.h"
#include "tests/gdi/GdiPlusTestFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace gdiplus_jpeg_kinds_test {

using namespace gdiplus_test_files;

constexpr int Width = 48, Height = 40;

// A picture of many colours: red across, green down, blue along the diagonal, with saturated and dark
// corners, as a binary PPM.
std::string SourcePpm() {
    std::string ppm = "P6\n" + std::to_string(Width) + " " + std::to_string(Height) + "\n255\n";
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            ppm += char(x * 255 / (Width - 1));
            ppm += char(y * 255 / (Height - 1));
            ppm += char(((x + y) * 37) & 0xFF);
        }
    return ppm;
}

// Our pixels of a file that must load, as 8-bit RGB.
std::vector<std::uint8_t> OurRgb(const std::string& file) {
    GpImage* image = nullptr;
    EXPECT_EQ(LoadFromBytes(file, image), Ok) << (GdipLastLoadFailure() ? GdipLastLoadFailure() : "");
    std::vector<std::uint8_t> rgb;
    if (!image) return rgb;
    UINT w = 0, h = 0;
    GdipGetImageWidth(image, &w);
    GdipGetImageHeight(image, &h);
    EXPECT_EQ(w, UINT(Width));
    EXPECT_EQ(h, UINT(Height));
    for (const ARGB p : PremultipliedPixels(image, w, h)) {
        EXPECT_EQ(p >> 24, 0xFFu);
        rgb.push_back(std::uint8_t(p >> 16));
        rgb.push_back(std::uint8_t(p >> 8));
        rgb.push_back(std::uint8_t(p));
    }
    GdipDisposeImage(image);
    return rgb;
}

std::vector<std::uint8_t> DjpegRgb(const std::string& path) {
    const std::string out = ScratchPath("djpeg.ppm");
    if (!RunTool("djpeg -pnm -outfile '" + out + "' '" + path + "'")) return {};
    int w = 0, h = 0;
    std::vector<std::uint8_t> rgb = PpmSamples(ReadFileBytes(out).value_or(""), w, h);
    std::remove(out.c_str());
    return w == Width && h == Height ? rgb : std::vector<std::uint8_t>{};
}

std::vector<std::uint8_t> ImageMagickRgb(const std::string& path) {
    const std::string out = ScratchPath("magick.rgb");
    if (!RunTool("convert '" + path + "' -depth 8 'rgb:" + out + "'")) return {};
    const std::string bytes = ReadFileBytes(out).value_or("");
    std::remove(out.c_str());
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

// The source picture as plain CMYK inks (no Adobe marker, 0 for no ink), coded by libjpeg.
std::string PlainInksJpeg() {
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &buffer, &size);
    info.image_width = Width;
    info.image_height = Height;
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_CMYK);
    jpeg_set_quality(&info, 95, TRUE);
    info.write_Adobe_marker = FALSE;
    jpeg_start_compress(&info, TRUE);
    const std::string ppm = SourcePpm();
    const std::size_t at = ppm.size() - std::size_t(Width) * Height * 3;
    std::vector<JSAMPLE> row(std::size_t(Width) * 4);
    while (info.next_scanline < info.image_height) {
        for (int x = 0; x < Width; ++x) {
            const auto* rgb = reinterpret_cast<const std::uint8_t*>(ppm.data()) + at +
                              (std::size_t(info.next_scanline) * Width + std::size_t(x)) * 3;
            const int k = 255 - std::max({rgb[0], rgb[1], rgb[2]});
            for (int c = 0; c < 3; ++c)
                row[std::size_t(x) * 4 + std::size_t(c)] =
                    JSAMPLE(k == 255 ? 0 : (255 - rgb[c] - k) * 255 / (255 - k));
            row[std::size_t(x) * 4 + 3] = JSAMPLE(k);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    std::string out(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return out;
}

// A flat mid-grey 8 x 8 picture of one component, coded by hand in a process libjpeg here does not
// decode: Marker is the frame's (0xC1 extended, 0xC2 progressive, 0xC3 lossless), Precision its bits.
// Every table holds one code of one bit: a sequential block is its DC difference 0 and its end of block,
// a lossless sample its difference 0 from the one before.
std::string HandCodedJpeg(std::uint8_t Marker, int Precision) {
    const bool lossless = Marker == 0xC3;
    std::string out("\xFF\xD8", 2);
    auto segment = [&](std::uint8_t marker, const std::string& body) {
        out += '\xFF';
        out += char(marker);
        const std::size_t length = body.size() + 2;
        out += char(length >> 8);
        out += char(length & 0xFF);
        out += body;
    };
    if (!lossless) {
        std::string table(1, Precision > 8 ? '\x10' : '\x00'); // 16-bit entries for 12-bit samples
        for (int i = 0; i < 64; ++i)
            table += Precision > 8 ? std::string("\x00\x01", 2) : std::string(1, '\x01');
        segment(0xDB, table);
    }
    segment(Marker, std::string(1, char(Precision)) + std::string("\x00\x08\x00\x08\x01\x01\x11\x00", 8));
    const std::string oneCode = std::string("\x01", 1) + std::string(15, '\0') + std::string(1, '\0');
    segment(0xC4, std::string(1, '\x00') + oneCode);                // DC (or lossless) table 0: difference 0
    if (!lossless) segment(0xC4, std::string(1, '\x10') + oneCode); // AC table 0: end of block
    segment(0xDA, lossless ? std::string("\x01\x01\x00\x01\x00\x00", 6)
                           : std::string("\x01\x01\x00\x00\x3F\x00", 6));
    out += lossless ? std::string(8, '\0') : std::string(1, '\x3F'); // 64 one-bit codes, or two padded
    out += "\xFF\xD9";
    return out;
}

} // namespace gdiplus_jpeg_kinds_test

using namespace gdiplus_jpeg_kinds_test;

TEST(GdiPlusJpegKinds, CmykFilesShowTheColoursDjpegAndImageMagickShow) {
    if (!HasTool("convert") || !HasTool("djpeg") || !HasTool("jpegtran"))
        GTEST_SKIP() << "ImageMagick or libjpeg's tools (libjpeg-turbo-progs) are not installed";
    const std::string source = ScratchPath("source.ppm"), baseline = ScratchPath("cmyk.jpg");
    ASSERT_TRUE(WriteFileAtomically(source, SourcePpm()));
    ASSERT_TRUE(RunTool("convert '" + source + "' -colorspace CMYK -quality 92 '" + baseline + "'"));
    struct Case {
        const char* Name;
        std::string Command; // makes the file from the baseline one; empty for the baseline itself
    };
    const Case cases[] = {
        {"baseline", ""},
        {"progressive (ImageMagick)",
         "convert '" + source + "' -colorspace CMYK -quality 92 -interlace Plane"},
        {"progressive (jpegtran)", "jpegtran -progressive '" + baseline + "' >"},
        {"arithmetic", "jpegtran -arithmetic '" + baseline + "' >"},
        {"progressive arithmetic", "jpegtran -progressive -arithmetic '" + baseline + "' >"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        std::string path = baseline;
        if (!c.Command.empty()) {
            path = ScratchPath("made.jpg");
            ASSERT_TRUE(RunTool(c.Command + " '" + path + "'"));
        }
        const std::string file = ReadFileBytes(path).value_or("");
        ASSERT_NE(file.find("Adobe"), std::string::npos);
        const std::vector<std::uint8_t> djpeg = DjpegRgb(path), magick = ImageMagickRgb(path);
        ASSERT_EQ(djpeg.size(), std::size_t(Width) * Height * 3);
        EXPECT_EQ(magick, djpeg);
        EXPECT_EQ(OurRgb(file), djpeg);
    }
    std::remove(source.c_str());
    std::remove(baseline.c_str());
}

TEST(GdiPlusJpegKinds, PlainCmykInksWithoutAnAdobeMarkerShowTheirPicture) {
    // Without the marker the inks are amounts of ink (djpeg and ImageMagick take every CMYK file as
    // inverted, and show this one as its negative): the picture shown is the one the inks were made from,
    // within what the coding loses.
    const std::string file = PlainInksJpeg();
    ASSERT_EQ(file.find("Adobe"), std::string::npos);
    const std::vector<std::uint8_t> ours = OurRgb(file);
    const std::string ppm = SourcePpm();
    const std::vector<std::uint8_t> source(ppm.end() - std::ptrdiff_t(Width * Height * 3), ppm.end());
    ASSERT_EQ(ours.size(), source.size());
    long total = 0;
    int most = 0;
    for (std::size_t i = 0; i < ours.size(); ++i) {
        const int step = std::abs(int(ours[i]) - int(source[i]));
        total += step;
        most = std::max(most, step);
    }
    EXPECT_LE(double(total) / double(ours.size()), 3.0);
    EXPECT_LE(most, 40);
}

TEST(GdiPlusJpegKinds, TwelveBitAndLosslessFilesAreAKindNotRead) {
    struct Case {
        const char* Name;
        std::string File;
        const char* Says;
    };
    const Case cases[] = {
        {"12-bit extended", HandCodedJpeg(0xC1, 12), "its samples are of 12 bits"},
        {"12-bit progressive", HandCodedJpeg(0xC2, 12), "its samples are of 12 bits"},
        {"lossless 8-bit", HandCodedJpeg(0xC3, 8), "it is coded losslessly"},
        {"lossless 16-bit", HandCodedJpeg(0xC3, 16), "it is coded losslessly"},
    };
    // The same hand coding at 8 bits, extended sequential, is a picture.
    GpImage* image = nullptr;
    ASSERT_EQ(LoadFromBytes(HandCodedJpeg(0xC1, 8), image), Ok);
    GdipDisposeImage(image);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        image = nullptr;
        EXPECT_EQ(LoadFromBytes(c.File, image), GenericError);
        EXPECT_EQ(image, nullptr);
        ASSERT_NE(GdipLastLoadFailure(), nullptr);
        EXPECT_EQ(std::string(GdipLastLoadFailure()),
                  std::string("The picture is a kind of JPEG this program does not read: ") + c.Says + ".");
    }
}
