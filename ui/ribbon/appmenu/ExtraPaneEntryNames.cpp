#include "ui/ribbon/appmenu/ExtraPaneEntryNames.h"

#include "platform/rtl/FileNames.h"

#include <cstddef>

namespace extra_pane_entry_names_detail {

// The folders of a path, outermost first ("/music/a/sf1.wav": music, a).
std::vector<std::string> Folders(const std::string& APath) {
    std::vector<std::string> folders;
    const std::size_t last = APath.find_last_of('/');
    if (last == std::string::npos) return folders;
    std::size_t start = 0;
    while (start < last) {
        const std::size_t slash = APath.find('/', start);
        if (slash > start) folders.push_back(APath.substr(start, slash - start));
        start = slash + 1;
    }
    return folders;
}

// The last ACount folders of a path, joined by "/"; all of them from the root ("/" first) when it has
// fewer.
std::string NearestFolders(const std::vector<std::string>& AFolders, std::size_t ACount) {
    if (ACount > AFolders.size()) {
        std::string all = "/";
        for (std::size_t i = 0; i < AFolders.size(); ++i)
            all += (i > 0 ? "/" : "") + AFolders[i];
        return all;
    }
    std::string nearest;
    for (std::size_t i = AFolders.size() - ACount; i < AFolders.size(); ++i)
        nearest += (nearest.empty() ? "" : "/") + AFolders[i];
    return nearest;
}

std::string BareName(const std::string& APath) {
    const std::string name = ExtractFileName(APath);
    const std::string bare = ChangeFileExt(name, "");
    return bare.empty() ? name : bare;
}

} // namespace extra_pane_entry_names_detail

std::vector<std::string> ovDistinctEntryNames(const std::vector<std::string>& APaths) {
    using namespace extra_pane_entry_names_detail;
    const std::size_t count = APaths.size();
    std::vector<std::string> names(count);
    for (std::size_t i = 0; i < count; ++i)
        names[i] = BareName(APaths[i]);
    // Names shared with another entry: the extension is added where that tells the files apart.
    auto shared = [&](const std::vector<std::string>& AKeys, std::size_t AIndex) {
        for (std::size_t j = 0; j < count; ++j)
            if (j != AIndex && AKeys[j] == AKeys[AIndex]) return true;
        return false;
    };
    std::vector<std::string> full(count);
    for (std::size_t i = 0; i < count; ++i)
        full[i] = ExtractFileName(APaths[i]);
    std::vector<std::string> result = names;
    for (std::size_t i = 0; i < count; ++i) {
        if (!shared(names, i)) continue;
        // Among the entries of this name, the extension tells it apart when no other has it too.
        bool sameFile = false;
        for (std::size_t j = 0; j < count; ++j)
            sameFile = sameFile || (j != i && names[j] == names[i] && full[j] == full[i]);
        if (!sameFile) {
            result[i] = full[i];
            continue;
        }
        // Files of one name in several folders: the fewest folders nearest the name that no other file
        // of that name has there.
        const std::vector<std::string> folders = Folders(APaths[i]);
        std::size_t depth = 1;
        for (; depth <= folders.size(); ++depth) {
            const std::string mine = NearestFolders(folders, depth);
            bool unique = true;
            for (std::size_t j = 0; j < count && unique; ++j)
                if (j != i && full[j] == full[i] && NearestFolders(Folders(APaths[j]), depth) == mine)
                    unique = false;
            if (unique) break;
        }
        result[i] = names[i] + " (" + NearestFolders(folders, depth) + ")";
    }
    return result;
}
