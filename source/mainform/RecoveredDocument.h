// The file that recovered work opened from the start-up offer came from (kept edits, or an interrupted
// recording). The open document is then the only other place the work is in, so the file stays on the
// disk, held against other copies of the program, until the document is saved, or the user threw it away
// by answering a question that says it is recovered work; the program ended from outside keeps it too.
#pragma once

#include "source/recording/ToolSoundFile.h"

#include <optional>
#include <string>

class TRecoveredDocument {
public:
    // The open document is the work kept in the file `Held` holds; `What` names it in a question ("the
    // recovered changes to "song.mp3"", "the recovered recording"); `Description` says how the file the work
    // came from stores its sound (empty when not known): the kept file's own format is not the user's file's.
    void Adopt(TToolSoundFile Held, std::string What, std::string Description);
    // The open document is recovered work whose file is still there.
    bool Open() const;
    const std::string& What() const { return FWhat; }
    const std::string& Description() const { return FDescription; }
    const std::string& File() const;
    // The document was saved whole (or kept anew): the file has served and is deleted with its details.
    void Served();
    // The user answered a question that says it is recovered work by throwing it away: the file goes
    // with the document (Gone), not before, as the road that asked may still fail to replace it.
    void Declined(bool Value) { FDeclined = Value; }
    // The document went (closed, or another took its place): its file is deleted when the user threw it
    // away, and otherwise kept for the next start to offer again.
    void Gone();

private:
    std::optional<TToolSoundFile> FHeld;
    std::string FWhat;
    std::string FDescription;
    bool FDeclined = false;
};
