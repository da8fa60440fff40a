/*
 * Keeps one process-wide record of the program's folders and arguments, filled with defaults on
 * first use and replaced whole by the setter; the version text is looked up through its data
 * folder.
 */
#include "source/ProgramEnvironment.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/Paths.h"
#include "source/FileNameHelpers.h"
#include "source/IniFileAccess.h"

namespace {

TProgramEnvironment WithDefaults(TProgramEnvironment Environment) {
    if (Environment.ProgramFolder.empty()) Environment.ProgramFolder = GetProgramFolder();
    Environment.ProgramFolder = AddTrailingBackslash(Environment.ProgramFolder);
    // Comes after ProgramFolder is settled, since an empty DataFolder copies it.
    if (Environment.DataFolder.empty()) Environment.DataFolder = Environment.ProgramFolder;
    Environment.DataFolder = AddTrailingBackslash(Environment.DataFolder);
    return Environment;
}

TProgramEnvironment& Current() {
    static TProgramEnvironment environment = WithDefaults({});
    return environment;
}

} // namespace

const TProgramEnvironment& ProgramEnvironment() {
    return Current();
}

void SetProgramEnvironment(TProgramEnvironment Environment) {
    // Assigns into the same object, so references handed out earlier show the new values.
    Current() = WithDefaults(std::move(Environment));
}

std::string InstalledDataFolder(const std::string& ProgramFolder, const std::string& Relative) {
    const std::string installed = AddTrailingBackslash(ProgramFolder) + Relative;
    // The ".." stays in the result: "/opt/x/bin" with "../share/olva" gives
    // "/opt/x/bin/../share/olva/".
    return AddTrailingBackslash(!Relative.empty() && DirectoryExists(installed) ? installed : ProgramFolder);
}

std::string ReadVersionText() {
    return OpenIniForReading(ProgramEnvironment().DataFolder + VersionFileName)
        ->ReadString("SYSTEM", "Version", "");
}
