// A CD track's copy: the track read into a WAV file in the tools' temporary folder, for the editor to open.
// It is held against other copies of the program (TToolSoundFile: a lock beside it, which the system lets
// go with the process however it ends) while it lives, and removed when its last holder lets it go, as
// soon as the document has read it; a display lost meanwhile (a logout) removes it too. Copies a copy of
// the program that is gone left (killed while it read a track) are removed at the next start.
#pragma once

#include "platform/win/DisplayLoss.h"
#include "source/recording/ToolSoundFile.h"

#include <memory>
#include <string>

class TCdTrackCopy {
public:
    // A new, empty file "olva-cd-track-XXXXXX.wav" in the tools' temporary folder, held; null when none
    // can be made.
    static std::shared_ptr<TCdTrackCopy> Make();
    ~TCdTrackCopy(); // removes the file and what reading the track left beside it
    TCdTrackCopy(const TCdTrackCopy&) = delete;
    TCdTrackCopy& operator=(const TCdTrackCopy&) = delete;

    const std::string& Path() const { return FHeld.Path(); }

private:
    explicit TCdTrackCopy(TToolSoundFile Held);
    TToolSoundFile FHeld;
    olva::win::TDisplayLossAction FRemoveOnDisplayLoss;
};

// Removes the CD track copies no live copy of the program holds: in the tools' temporary folder, and in the
// temporary folder itself, where earlier versions left every track they read. Only this user's files.
void RemoveLeftCdTrackCopies();
