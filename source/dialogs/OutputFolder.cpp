/*
 * Turns a typed folder name into an existing folder or a text that says why not, and can show that
 * text to the user.
 */
#include "source/dialogs/OutputFolder.h"

#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Application.h"
#include "source/ProgramEnvironment.h"

std::string PrepareOutputFolder(const std::string& Folder) {
    // Blanks around the name are dropped first, so a name of blanks alone counts as none.
    const std::string folder = Trim(Folder);
    if (folder.empty()) return "You must choose a folder. Please try again.";
    if (DirectoryExists(folder) || ForceDirectories(folder)) return {};
    return "The folder \"" + folder + "\" does not exist and can not be created. Please try again.";
}

bool OutputFolderReady(const std::string& Folder) {
    const std::string message = PrepareOutputFolder(Folder);
    if (message.empty()) return true;
    Application()->MessageBox(message, ApplicationTitle, MB_OK | MB_ICONERROR);
    return false;
}
