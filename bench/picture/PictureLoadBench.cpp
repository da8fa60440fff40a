// Loading picture files of growing size through the class library's picture (which keeps the file's bytes
// and decodes them through the imaging interface at first use), side by side with the direct roads: the
// class library's bitmap reading a BMP file, and the imaging interface decoding the file's bytes. A 32-bit
// BMP and a PNG at 1024², 2048² and 4096²; the time of the picture road must grow with the size of the
// file, as the direct roads' do. Median of the runs; the files live in a temporary folder that is removed.
//   olva_bench_picture_load [runs] [largest side]     (defaults 3, 4096)
#include "bench/common/GdiPlusFileLoad.h"
#include "bench/common/InProcessTiming.h"
#include "platform/rtl/FileStream.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Picture.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Presenter.h"
#include "ui/core/UiCoreInit.h"
#include "ui/core/platform/GdiPlusApi.h"
#include "ui/core/platform/GdiPlusClassesUnit.h"
#include "ui/core/platform/GdiPlusImage.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

using in_process::Median;
using in_process::Milliseconds;

// A side x side picture of gradients under a little noise, with an alpha ramp, saved as BMP and PNG.
void WriteFiles(int side, const std::string& bmp, const std::string& png) {
    TovSmartImage image;
    TRGBColors bits(std::size_t(side) * std::size_t(side));
    std::mt19937 random(side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            const std::uint32_t a = 128 + std::uint32_t(x * 127 / side);
            const std::uint32_t r = std::uint32_t(x * 255 / side) * a / 255,
                                g = std::uint32_t(y * 255 / side) * a / 255;
            const std::uint32_t b = std::uint32_t((x + y) * 127 / side + random() % 8) * a / 255;
            bits[std::size_t(y) * std::size_t(side) + std::size_t(x)] = b | (g << 8) | (r << 16) | (a << 24);
        }
    TovSmartImage source(side, side, bits, true);
    TFileStream bmpFile(bmp, fmCreate);
    source.SaveToStreamByFormat(&bmpFile, dfBMP);
    TFileStream pngFile(png, fmCreate);
    source.SaveToStreamByFormat(&pngFile, dfPNG);
}

// The picture road: the file's bytes kept, then decoded by the first question about its size.
void ThroughPicture(const std::string& path, int side) {
    TPicture picture;
    picture.LoadFromFile(path);
    if (picture.Width() != side) std::abort();
}

void ThroughBitmap(const std::string& path, int side) {
    TBitmap bitmap;
    bitmap.LoadFromFile(path);
    // The pixels themselves, as the picture road's first use decodes them.
    if (bitmap.Width() != side || bitmap.ScanLine(side - 1) == nullptr) std::abort();
}

void ThroughInterface(const std::string& path, int side) {
    if (int(GdiPlusFileWidth(path)) != side) std::abort();
}

} // namespace

int main(int argc, char** argv) {
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int largest = argc > 2 ? std::max(256, std::atoi(argv[2])) : 4096;
    olva::win::BindWindowSystemToThisThread();
    InitializeVcl();
    uiCoreInitialize();
    LoadGdiPlus();
    ovGdiPlusClassesStart();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("olva-picture-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::printf("side    file          picture (ms)  direct (ms)  ratio  picture ms per MB of file\n");
    for (int side = 1024; side <= largest; side *= 2) {
        const std::string bmp = (folder / "picture.bmp").string(), png = (folder / "picture.png").string();
        WriteFiles(side, bmp, png);
        for (const auto& [name, path] : {std::pair{"BMP", bmp}, std::pair{"PNG", png}}) {
            std::vector<double> picture, direct;
            for (int run = 0; run < runs; ++run) {
                picture.push_back(Milliseconds([&] { ThroughPicture(path, side); }));
                direct.push_back(Milliseconds([&] {
                    if (std::string(name) == "BMP")
                        ThroughBitmap(path, side);
                    else
                        ThroughInterface(path, side);
                }));
            }
            const double megabytes = double(std::filesystem::file_size(path)) / (1 << 20);
            std::printf("%5d²  %s %6.1f MB  %11.1f  %11.1f  %5.2f  %6.1f\n", side, name, megabytes,
                        Median(picture), Median(direct), Median(picture) / Median(direct),
                        Median(picture) / megabytes);
        }
    }
    std::filesystem::remove_all(folder);
    ovGdiPlusClassesEnd();
    uiCoreFinalize();
    return 0;
}
