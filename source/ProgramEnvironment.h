// What the program was started with: its own folder (where the companion programs of the family lie), the
// folder of what it reads beside itself (the splash and welcome pictures, the version file "OLVA.dll" and
// the manual) and its command-line arguments. Tests start the program with folders and arguments of their
// own.
#pragma once

#include <string>
#include <vector>

inline constexpr const char* ApplicationTitle = "OLVA Audio Editor";
inline constexpr const char* SplashPictureName = "splash.png";
inline constexpr const char* VersionFileName = "OLVA.dll";

struct TProgramEnvironment {
    std::string ProgramFolder; // ends with "/"
    std::vector<std::string> Arguments;
    // Ends with "/". An installed program reads its files from the installed data folder beside the
    // executable's (InstalledDataFolder); in the build tree they lie in the program's own folder.
    std::string DataFolder = {};
};

// The running program's folder, as its data folder too, and no arguments until SetProgramEnvironment is
// called.
const TProgramEnvironment& ProgramEnvironment();
// A folder left empty is the running program's own folder (ProgramFolder) or ProgramFolder (DataFolder).
void SetProgramEnvironment(TProgramEnvironment Environment);

// The data folder of a program in `ProgramFolder`: the folder `Relative` to it (as "../share/olva", where
// an installation puts the program's files, wherever the installation was moved to) when that folder
// exists, else the program's folder itself (the build tree). Ends with "/".
std::string InstalledDataFolder(const std::string& ProgramFolder, const std::string& Relative);

// The version text: key "Version" of section "SYSTEM" of the version file in the data folder; empty when
// the file or the key is missing.
std::string ReadVersionText();
