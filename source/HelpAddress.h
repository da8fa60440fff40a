// Help pages: every Help button and help command shows one page of the manual, named like the
// program file with the extension ".chm", through the help viewer (source/help/HelpViewer.h: the
// manual's pages lie in a folder in the program's data folder and open in the desktop's browser).
#pragma once

#include "platform/rtl/WinTypes.h"

#include <string>

// The address of a help page: the help file in the program's data folder (ProgramEnvironment.h), named
// like the program file with ".chm", followed by "::/" and the lower-cased page name with ".htm", e.g.
// "/usr/share/olva/olva.chm::/appoptions.htm" for "APPOptions".
std::string HelpPageAddress(const std::string& Page);
// The same for a help file named like `ProgramFile`, in that file's folder.
std::string HelpPageAddress(const std::string& ProgramFile, const std::string& Page);

// The help viewer's entry: shows the address (command 0, data 0 shows a topic). Raises Exception when
// the viewer cannot be loaded or the page is missing.
int HtmlHelp(HWND Window, const std::string& Address, UINT Command, DWORD_PTR Data);

// Shows a page for a window's Help button or command.
void ShowHelpPage(HWND Window, const std::string& Page);
