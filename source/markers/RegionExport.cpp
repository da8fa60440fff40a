#include "source/markers/RegionExport.h"

#include "source/FileNameHelpers.h"

#include <array>

TExportFormat ExportFormatOf(int ExportFormat) {
    static constexpr std::array<TExportFormat, ExportFormatCount> formats{
        {{".wav", 1}, {".mp3", 2}, {".ogg", 6}, {".wma", 11}}};
    if (ExportFormat < 0 || ExportFormat >= ExportFormatCount) return formats[0];
    return formats[static_cast<std::size_t>(ExportFormat)];
}

std::string RegionExportTarget(const std::string& Folder, const std::string& Name,
                               const std::string& Extension) {
    // The region's own name, with only what a file name cannot hold replaced; a name with nothing
    // in it would make a hidden ".wav", so it takes the region's kind.
    std::string name = CleanFileName(Name, "_");
    if (name.empty()) name = "Region";
    return UniqueFileName(name + Extension, AddTrailingBackslash(Folder));
}
