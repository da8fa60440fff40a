/*
 * Draws the skins and button pictures at each density and writes them as files into one folder.
 * WriteSkinAssets has all skins made and checked first, then writes them, and after them the
 * button pictures, drawing each one just before its file is written. SkinAssetFileNames walks the
 * same tables in the same nested order to list the names without drawing, so a change of order or
 * naming on one side has to be made on the other too. A failed write ends the run with an
 * exception, and the files written before it stay in the folder.
 */
#include "tools/skingen/SkinAssets.h"

#include "assets/skins/SkinResourceNames.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/MemoryStream.h"
#include "platform/vcl/Bitmap.h"
#include "skin/data/CompressedSkin.h"
#include "tools/skingen/ButtonPictures.h"
#include "tools/skingen/GeneratedSkin.h"
#include "tools/skingen/Palette.h"
#include "tools/skingen/SkinCheck.h"

#include <utility>

#include <functional>
#include <iterator>
#include <stdexcept>

namespace skingen {

namespace {

using namespace skin_resources;

// Turns a false result into an exception, so a caller cannot go on past a file that was not
// written.
void WriteAsset(const std::string& Folder, const std::string& Name, std::string_view Bytes) {
    if (!WriteFileAtomically(Folder + "/" + Name, Bytes))
        throw std::runtime_error("cannot write " + Folder + "/" + Name);
}

// The packer reads back the two files, as it would read any skin text and its pictures.
void WriteSkin(const std::string& Folder, const TGeneratedSkin& Skin) {
    const std::string textFile = Skin.FileBase + ".txt";
    WriteAsset(Folder, textFile, Skin.Text.FileText());
    WriteAsset(Folder, Skin.FileBase + ".bmp", BmpFileOf(*Skin.Picture->ToBitmap24()));
    // The packer is given just the path of the text, so both files have to be in the folder before
    // this call.
    TMemoryStream packed;
    if (!PackSkinTextFile(Folder + "/" + textFile, packed))
        throw std::runtime_error(Skin.ResourceName + ": the packer does not take the text for a skin text");
    // The view borrows the stream's memory, so the stream must live until the write returns.
    WriteAsset(Folder, Skin.ResourceName + ".skin",
               std::string_view(static_cast<const char*>(packed.Memory()), std::size_t(packed.Size())));
}

// One set of button pictures: a name list, the suffix of its names and the drawer of each index at a
// density.
struct TPictureSet {
    // Must hold at least Count entries, because PictureFileName indexes it without a check.
    const char* const* Names;
    int Count;
    std::string Suffix;
    // Takes the index first and the density second; the caller owns the picture it returns.
    std::function<std::unique_ptr<TArt>(int, int)> Draw;
    // Turns a picture into the bytes of its file, so it has to be chosen together with Extension.
    std::function<std::string(const TArt&)> Encode;
    const char* Extension;
};

std::string AlphaBitmapFile(const TArt& Art) {
    return BmpFileOf(*Art.ToBitmap32());
}

std::string PngFile(const TArt& Art) {
    return Art.ToPng();
}

// The main window's looks, each with its own skin and button pictures.
const palette::TMainWindowLook* const MainWindowLooks[] = {&palette::GraphiteLook, &palette::SilverLook};

// The order of the sets is the order of the files. The looks share their name tables and differ by
// GlyphSuffix alone, so two looks with the same suffix would overwrite each other's pictures.
std::vector<TPictureSet> PictureSets() {
    std::vector<TPictureSet> sets;
    for (const palette::TMainWindowLook* look : MainWindowLooks) {
        // Captures the pointer by value, since the sets outlive the loop variable.
        auto keyed = [look](const TArt& Art) {
            return BmpFileOf(*Art.ToKeyedGlyph(look->GlyphMatte, palette::Key));
        };
        sets.push_back({TransportGlyphs, int(std::size(TransportGlyphs)), look->GlyphSuffix,
                        [look](int I, int Dpi) { return DrawTransportGlyph(I, *look, Dpi); }, keyed, ".bmp"});
        sets.push_back({CommandBarGlyphs, int(std::size(CommandBarGlyphs)), look->GlyphSuffix,
                        [look](int I, int Dpi) { return DrawCommandBarGlyph(I, *look, Dpi); }, keyed,
                        ".bmp"});
        sets.push_back({ZoomImages, int(std::size(ZoomImages)), look->GlyphSuffix,
                        [look](int I, int Dpi) { return DrawZoomImage(I, *look, Dpi); }, AlphaBitmapFile,
                        ".bmp"});
    }
    // The empty suffix gives one set of these pictures for both looks.
    sets.push_back(
        {RecordingImages, int(std::size(RecordingImages)), "", DrawRecordingImage, PngFile, ".png"});
    return sets;
}

// The file name of a set's picture at a density ("GLYPH_PLAY_LIGHT@200.bmp").
std::string PictureFileName(const TPictureSet& Set, int Index, int Dpi) {
    return picture_density::NameAt(std::string(Set.Names[Index]) + Set.Suffix, Dpi) + Set.Extension;
}

// Goes density by density, the looks first and the recording skin last, as SkinAssetFileNames
// lists them.
std::vector<TGeneratedSkin> AllSkins() {
    std::vector<TGeneratedSkin> skins;
    for (int dpi : picture_density::Drawn) {
        for (const palette::TMainWindowLook* look : MainWindowLooks)
            skins.push_back(MakeMainWindowSkin(*look, dpi));
        skins.push_back(MakeRecordingSkin(dpi));
    }
    return skins;
}

} // namespace

std::vector<std::string> SkinAssetFileNames() {
    std::vector<std::string> names;
    // Named from the tables the skins are drawn from, without drawing them.
    std::vector<std::pair<std::string, std::string>> skins;
    for (const palette::TMainWindowLook* look : MainWindowLooks)
        skins.emplace_back(look->FileBase, look->Resource);
    skins.emplace_back(RecordingFileBase, skin_resources::RecordingSkin);
    for (int dpi : picture_density::Drawn)
        for (const auto& [base, resource] : skins) {
            // Same order as the three writes of WriteSkin.
            names.push_back(picture_density::NameAt(base, dpi) + ".txt");
            names.push_back(picture_density::NameAt(base, dpi) + ".bmp");
            names.push_back(picture_density::NameAt(resource, dpi) + ".skin");
        }
    for (int dpi : picture_density::Drawn)
        for (const TPictureSet& set : PictureSets())
            for (int i = 0; i < set.Count; ++i)
                names.push_back(PictureFileName(set, i, dpi));
    return names;
}

void WriteSkinAssets(const std::string& Folder) {
    if (!ForceDirectories(Folder)) throw std::runtime_error("cannot make the folder " + Folder);
    // Every skin is made and checked before any is written.
    const std::vector<TGeneratedSkin> skins = AllSkins();
    // A skin that fails here throws before the first write, so the files of an earlier run stay as
    // they were.
    for (const TGeneratedSkin& skin : skins)
        CheckSkinText(skin.ResourceName, skin.Text.Lines(), skin.Picture->Width(), skin.Picture->Height());
    for (const TGeneratedSkin& skin : skins)
        WriteSkin(Folder, skin);
    for (int dpi : picture_density::Drawn)
        for (const TPictureSet& set : PictureSets())
            for (int i = 0; i < set.Count; ++i)
                WriteAsset(Folder, PictureFileName(set, i, dpi), set.Encode(*set.Draw(i, dpi)));
}

} // namespace skingen
