/*
 * Encodes and decodes PNG data held in strings through libpng, by three roads. EncodeRgba and
 * DecodeRgba pass 8-bit rows one at a time. ReadStored and WriteStored carry a file's samples and
 * a set of its ancillary chunks through TStoredImage without converting the pixels. DecodeToRgb
 * uses libpng's simplified interface and converts to 8-bit RGB or RGBA. The first two roads share
 * the callbacks below and turn a libpng error into a runtime_error, while DecodeToRgb returns an
 * empty vector.
 */
#include "LibpngReference.h"

#include <png.h>

#include <cstring>
#include <stdexcept>

namespace libpng_reference {

namespace {
// The read cursor that libpng hands back to ReadData. It borrows the string, which must outlive
// the read structure.
struct Reader {
    const std::string* Data;
    std::size_t Position;
};

void ReadData(png_structp png, png_bytep out, png_size_t count) {
    auto* r = static_cast<Reader*>(png_get_io_ptr(png));
    // libpng expects exactly count bytes, so a short file has to end in an error. png_error does
    // not return: it jumps to the caller's setjmp, and the copy below is not reached.
    if (r->Position + count > r->Data->size()) png_error(png, "read past end");
    std::memcpy(out, r->Data->data() + r->Position, count);
    r->Position += count;
}

void WriteData(png_structp png, png_bytep data, png_size_t count) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<const char*>(data), count);
}

// A string has nothing to flush, but the function must be given: for a null pointer libpng falls
// back to its own flush, which takes the io pointer for a FILE.
void Flush(png_structp) {}
} // namespace

// The buffer must hold width * height * channels bytes without row padding; this is not checked.
// Any channel count other than 4 is written as RGB. Filters and compression level stay at libpng's
// defaults.
std::string EncodeRgba(const std::vector<std::uint8_t>& rgba, int width, int height, int channels) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // Errors in the calls below come back here with a nonzero value. The structures are freed
    // before the throw, since no destructor owns them.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng write failed");
    }
    png_set_write_fn(png, &out, WriteData, Flush);
    png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8,
                 channels == 4 ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
        png_write_row(png, const_cast<png_bytep>(rgba.data() + std::size_t(y) * std::size_t(width) *
                                                                   std::size_t(channels)));
    // A null info means that no further text or time chunks are written after the pixels, just the
    // end of the file.
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

// No transformation is requested, so samples come back as the file stores them: a palette image
// gives indices and a 16-bit one two bytes per sample. Width, height and channels are set before
// the pixels are read, so a later failure leaves them changed.
std::vector<std::uint8_t> DecodeRgba(const std::string& data, int& width, int& height, int* channels) {
    Reader reader{&data, 0};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    std::vector<std::uint8_t> pixels;
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("libpng read failed");
    }
    png_set_read_fn(png, &reader, ReadData);
    png_read_info(png, info);
    width = int(png_get_image_width(png, info));
    height = int(png_get_image_height(png, info));
    if (channels) *channels = int(png_get_channels(png, info));
    png_read_update_info(png, info);
    // The row size is asked for after the update call, which settles the output layout; rows are
    // then packed at exactly that distance.
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    pixels.resize(rowBytes * std::size_t(height));
    for (int y = 0; y < height; ++y)
        png_read_row(png, pixels.data() + std::size_t(y) * rowBytes, nullptr);
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return pixels;
}

// A PNG taken apart into values of its own, independent of libpng's structures. The Has flags are
// needed because zero can be a real value, as with rendering intent 0. Rows keep the file's own
// bit depth and packing.
struct TStoredImage {
    png_uint_32 Width = 0, Height = 0;
    int Depth = 8, ColorType = 0, Interlace = 0;
    std::vector<png_color> Palette;
    std::vector<png_byte> Alphas;
    png_color_16 TransparentColour{};
    bool HasTransparentColour = false;
    bool HasGamma = false, HasSrgb = false, HasChromaticities = false, HasBackground = false, HasPhys = false,
         HasTime = false;
    double Gamma = 0, Chroma[8] = {};
    int Intent = 0;
    png_color_16 Background{};
    png_uint_32 PhysX = 0, PhysY = 0;
    int PhysUnit = 0;
    png_time Time{};
    std::vector<std::string> TextKeys, TextValues;
    std::vector<std::vector<png_byte>> Rows;
};

std::shared_ptr<TStoredImage> ReadStored(const std::string& data) {
    auto image = std::make_shared<TStoredImage>();
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    Reader reader{&data, 0};
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        throw std::runtime_error("libpng read failed");
    }
    png_set_read_fn(png, &reader, ReadData);
    // Reads the whole file into info. The identity transform leaves palette indices, packed
    // samples below 8 bits and 16-bit samples as they are.
    png_read_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    TStoredImage& i = *image;
    i.Width = png_get_image_width(png, info);
    i.Height = png_get_image_height(png, info);
    i.Depth = png_get_bit_depth(png, info);
    i.ColorType = png_get_color_type(png, info);
    i.Interlace = png_get_interlace_type(png, info);
    png_colorp palette = nullptr;
    int count = 0;
    if (png_get_PLTE(png, info, &palette, &count)) i.Palette.assign(palette, palette + count);
    png_bytep alphas = nullptr;
    png_color_16p colour = nullptr;
    if (png_get_tRNS(png, info, &alphas, &count, &colour)) {
        if (alphas && count > 0) i.Alphas.assign(alphas, alphas + count);
        // Palette images carry their transparency as one alpha per entry, so a colour is taken for
        // the other types alone.
        if (colour && i.ColorType != PNG_COLOR_TYPE_PALETTE) {
            i.TransparentColour = *colour;
            i.HasTransparentColour = true;
        }
    }
    i.HasGamma = png_get_gAMA(png, info, &i.Gamma) != 0;
    i.HasSrgb = png_get_sRGB(png, info, &i.Intent) != 0;
    // The order is white, red, green, blue, x before y; WriteStored passes the eight values back
    // in the same order.
    i.HasChromaticities = png_get_cHRM(png, info, &i.Chroma[0], &i.Chroma[1], &i.Chroma[2], &i.Chroma[3],
                                       &i.Chroma[4], &i.Chroma[5], &i.Chroma[6], &i.Chroma[7]) != 0;
    png_color_16p background = nullptr;
    if (png_get_bKGD(png, info, &background)) {
        i.Background = *background;
        i.HasBackground = true;
    }
    i.HasPhys = png_get_pHYs(png, info, &i.PhysX, &i.PhysY, &i.PhysUnit) != 0;
    png_timep time = nullptr;
    if (png_get_tIME(png, info, &time)) {
        i.Time = *time;
        i.HasTime = true;
    }
    png_textp texts = nullptr;
    const int textCount = png_get_text(png, info, &texts, nullptr);
    // Key and value share an index in the two lists, and WriteStored pairs them up again by it.
    for (int t = 0; t < textCount; ++t) {
        i.TextKeys.push_back(texts[t].key);
        i.TextValues.push_back(std::string(texts[t].text, texts[t].text_length));
    }
    png_bytepp rows = png_get_rows(png, info);
    const std::size_t rowBytes = png_get_rowbytes(png, info);
    for (png_uint_32 y = 0; y < i.Height; ++y)
        i.Rows.emplace_back(rows[y], rows[y] + rowBytes);
    // The rows, palette and texts seen through info belong to libpng and go away here, so
    // everything kept has been copied before.
    png_destroy_read_struct(&png, &info, nullptr);
    return image;
}

TStoredShape ShapeOf(const TStoredImage& i) {
    return {i.Width, i.Height, i.Depth, i.ColorType, i.Interlace};
}

// The reverse of ReadStored. The image content is carried over, but the pixels are compressed anew
// with libpng's defaults, so the bytes can differ from the file that was read.
std::string WriteStored(const TStoredImage& i) {
    std::string out;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        throw std::runtime_error("libpng write failed");
    }
    png_set_write_fn(png, &out, WriteData, Flush);
    // The header goes first, because libpng judges the palette by its colour type and bit depth.
    png_set_IHDR(png, info, i.Width, i.Height, i.Depth, i.ColorType, i.Interlace,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!i.Palette.empty())
        png_set_PLTE(png, info, const_cast<png_colorp>(i.Palette.data()), int(i.Palette.size()));
    // A palette image passes its alphas with a null colour; grey or RGB passes the colour with a
    // count of 0.
    if (!i.Alphas.empty() || i.HasTransparentColour)
        png_set_tRNS(png, info, const_cast<png_bytep>(i.Alphas.data()), int(i.Alphas.size()),
                     i.HasTransparentColour ? const_cast<png_color_16p>(&i.TransparentColour) : nullptr);
    if (i.HasGamma) png_set_gAMA(png, info, i.Gamma);
    if (i.HasSrgb) png_set_sRGB(png, info, i.Intent);
    if (i.HasChromaticities)
        png_set_cHRM(png, info, i.Chroma[0], i.Chroma[1], i.Chroma[2], i.Chroma[3], i.Chroma[4], i.Chroma[5],
                     i.Chroma[6], i.Chroma[7]);
    if (i.HasBackground) png_set_bKGD(png, info, const_cast<png_color_16p>(&i.Background));
    if (i.HasPhys) png_set_pHYs(png, info, i.PhysX, i.PhysY, i.PhysUnit);
    if (i.HasTime) png_set_tIME(png, info, const_cast<png_timep>(&i.Time));
    // The elements start zeroed, so the language fields not set below stay null.
    std::vector<png_text> texts(i.TextKeys.size());
    for (std::size_t t = 0; t < texts.size(); ++t) {
        texts[t].compression = PNG_TEXT_COMPRESSION_NONE;
        texts[t].key = const_cast<char*>(i.TextKeys[t].c_str());
        texts[t].text = const_cast<char*>(i.TextValues[t].c_str());
        texts[t].text_length = i.TextValues[t].size();
    }
    if (!texts.empty()) png_set_text(png, info, texts.data(), int(texts.size()));
    // The pointers borrow the image's rows, and libpng reads through this array during
    // png_write_png, so it must live until then. There must be one row for each line of Height.
    std::vector<png_bytep> rows;
    for (const auto& row : i.Rows)
        rows.push_back(const_cast<png_bytep>(row.data()));
    png_set_rows(png, info, rows.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return out;
}

std::vector<std::uint8_t> DecodeToRgb(const std::string& data, int& width, int& height, int& channels) {
    png_image image;
    // The simplified interface needs a zeroed structure with the version filled in before the
    // first call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, data.data(), data.size())) return {};
    // After the first call, format describes the file. Just its alpha flag is kept, so grey and
    // palette pictures also come out as RGB or RGBA.
    const bool alpha = (image.format & PNG_FORMAT_FLAG_ALPHA) != 0;
    image.format = alpha ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
    // The size follows from the format chosen above, so that must be set first: 100 x 50 takes
    // 20000 bytes as RGBA and 15000 as RGB.
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) return {};
    // Set after success, so a failed call leaves the caller's three values untouched.
    width = int(image.width);
    height = int(image.height);
    channels = alpha ? 4 : 3;
    return pixels;
}

} // namespace libpng_reference
