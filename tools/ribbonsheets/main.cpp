// olva-ribbonsheets <folder>: packs the cells of the ribbon sheet catalogue, checks the packing, draws the
// ten picture sheets at every density of PictureDensity.h ("RIBBONBLUE.png", "RIBBONBLUE@150.png", ...) and
// writes them with the header of cell places into the folder, for the build to embed and compile. A fault in
// the catalogue stops the build with the part ID named. Files whose content did not change are left alone, so
// that nothing that depends on them is made again.
#include "platform/gdi/PictureDensity.h"
#include "tools/ribbonsheets/SheetArt.h"
#include "tools/ribbonsheets/SheetPacking.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

void WriteIfChanged(const std::filesystem::path& APath, const std::string& AContent) {
    {
        std::ifstream in(APath, std::ios::binary);
        if (in) {
            std::ostringstream old;
            old << in.rdbuf();
            if (old.str() == AContent) return;
        }
    }
    const std::filesystem::path temporary = APath.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << AContent;
        if (!out) throw std::runtime_error("cannot write " + temporary.string());
    }
    std::filesystem::rename(temporary, APath);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::filesystem::path folder = argv[1];
        std::filesystem::create_directories(folder);
        std::vector<ribbonsheets::TSheetLayout> layouts;
        for (int dpi : picture_density::Drawn) {
            layouts.push_back(ribbonsheets::PackSheets(dpi));
            ribbonsheets::CheckLayout(layouts.back());
        }
        for (const ribbonsheets::TSheetLayout& layout : layouts)
            for (const ribbon_sheets::TovRibbonSheetInfo& sheet : ribbon_sheets::kRibbonSheets)
                WriteIfChanged(folder / picture_density::NameAt(std::string(sheet.Name) + ".png", layout.Dpi),
                               ribbonsheets::DrawSheet(layouts.front(), layout, sheet)->ToPng());
        WriteIfChanged(folder / "RibbonSheetPlaces.h", ribbonsheets::PositionsHeader(layouts));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "olva-ribbonsheets: error: %s\n", e.what());
        return 1;
    }
    return 0;
}
