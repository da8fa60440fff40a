#include "source/SettingsStartup.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Registry.h"

#include "source/GlobalVars.h"
#include "source/SettingsFile.h"

std::optional<TFormPlacement> StartSettings(TGlobalVars& vars, const TSettingsFolders& folders,
                                            const std::string& path, const TRect& screen) {
    SetInitialValues(vars, folders);
    if (!LoadSettings(vars, path)) return ApplyFirstStartPlacement(vars, screen);
    KeepToolWindowsOnScreen(vars, screen);
    return std::nullopt;
}

void RemoveAbandonedSettingsWrites(const std::string& dataFolder) {
    RemoveAbandonedTemporaryFiles(dataFolder);
    const std::string layoutFolder = ExtractFilePath(RegistryStoreFileName());
    if (IncludeTrailingPathDelimiter(layoutFolder) != IncludeTrailingPathDelimiter(dataFolder))
        RemoveAbandonedTemporaryFiles(layoutFolder);
}
