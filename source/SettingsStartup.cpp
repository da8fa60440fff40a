/*
 * Fills the settings record at start, choosing between first-start and remembered window places,
 * and clears leftover temporary files of the program's own settings files.
 */
#include "source/SettingsStartup.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Registry.h"

#include "source/Favorites.h"
#include "source/GlobalVars.h"
#include "source/RecentFilesFile.h"
#include "source/SettingsFile.h"
#include "source/ShortcutFile.h"

std::optional<TFormPlacement> StartSettings(TGlobalVars& vars, const TSettingsFolders& folders,
                                            const std::string& path, const TRect& screen) {
    // Must come before loading, because a key absent from the file leaves its field as it is.
    SetInitialValues(vars, folders);
    // An existing file that cannot be read also gives false, so that start takes this placement
    // too.
    if (!LoadSettings(vars, path)) return ApplyFirstStartPlacement(vars, screen);
    KeepToolWindowsOnScreen(vars, screen);
    return std::nullopt;
}

void RemoveAbandonedSettingsWrites(const std::string& dataFolder) {
    // Only the program's own files: the folder is the user's, and other programs may write there too.
    const std::string layout = ExtractFileName(RegistryStoreFileName());
    const std::vector<std::string> names = {
        SettingsFileName, RecentFilesFileName, FavoritesFileName, ShortcutFileName, layout, layout + ".bad"};
    RemoveAbandonedTemporaryFiles(dataFolder, names);
    const std::string layoutFolder = ExtractFilePath(RegistryStoreFileName());
    // Compared with a trailing delimiter on both, so "/a/b" and "/a/b/" count as one folder.
    if (IncludeTrailingPathDelimiter(layoutFolder) != IncludeTrailingPathDelimiter(dataFolder))
        RemoveAbandonedTemporaryFiles(layoutFolder, names);
}
