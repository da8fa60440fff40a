/*
 * Builds the address of a manual page from the program file's name and passes it to the help
 * viewer.
 */
#include "source/HelpAddress.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/Paths.h"
#include "platform/rtl/StrUtils.h"
#include "source/FileNameHelpers.h"
#include "source/ProgramEnvironment.h"

std::string HelpPageAddress(const std::string& ProgramFile, const std::string& Page) {
    return StripExtension(ProgramFile) + ".chm::/" + LowerCase(Page) + ".htm";
}

std::string HelpPageAddress(const std::string& Page) {
    return HelpPageAddress(ProgramEnvironment().DataFolder + ExtractFileName(GetProgramFile()), Page);
}

// An exception from HtmlHelp passes through to the caller; its result is dropped.
void ShowHelpPage(HWND Window, const std::string& Page) {
    HtmlHelp(Window, HelpPageAddress(Page), 0, 0);
}
