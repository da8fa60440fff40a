// The private folder a CD track's rip works in ("olva-cd-XXXXXX" in the temporary folder: the error-
// correcting reader's stand-in disc, CDRipper.h). It is held against other copies of the program while it
// lives and removed with what it holds when it goes; those a copy of the program that is gone left (killed
// or crashed while it read a track) are removed at the next start.
#pragma once

#include "source/recording/ToolSoundFile.h"

#include <memory>
#include <string>

class TCdScratchFolder {
public:
    // A new, empty folder of this user's only, held; null when none can be made.
    static std::unique_ptr<TCdScratchFolder> Make();
    ~TCdScratchFolder(); // removes the folder and all in it
    TCdScratchFolder(const TCdScratchFolder&) = delete;
    TCdScratchFolder& operator=(const TCdScratchFolder&) = delete;

    const std::string& Path() const { return FHeld.Path(); }

private:
    explicit TCdScratchFolder(TToolSoundFile Held) : FHeld(std::move(Held)) {}
    TToolSoundFile FHeld;
};

// Removes the rips' folders no live copy of the program holds from the temporary folder. Only this user's.
void RemoveLeftCdScratchFolders();
