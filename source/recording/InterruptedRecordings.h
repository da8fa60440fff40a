// Recordings the program was ended in the middle of (a termination signal, a lost display): the file is
// completed and set aside under a name of its own in the recording's folder, so that no later Record
// command deletes it, and the next start offers it back.
#pragma once

#include <string>
#include <vector>

// Gives a completed recording file the name "Interrupted Recording.wav" in its folder ("Interrupted
// Recording(1).wav" ... when that is taken, never replacing a file). The path it now has; the file's own
// path when it could not be renamed (it then stays where it is).
std::string SetInterruptedRecordingAside(const std::string& File);

// The name a document's unsaved changes are kept under when the program is ended from outside:
// "Unsaved Changes to <DocumentName without its extension>.wav", the name shortened (at a character's
// start) so that the whole stays a name the system takes (255 bytes), with room left for a "(n)".
std::string KeptDocumentFileName(const std::string& DocumentName);
// The document's name a kept document's file carries (without its extension); empty for a recording.
std::string KeptDocumentName(const std::string& File);
// The file a kept document came from, as its keeper wrote it into the kept file (a full path; or the
// name of a document that had no file, as "Untitled"); empty for a recording, or a file that does not
// say.
std::string KeptDocumentPath(const std::string& File);

// The interrupted recordings and kept documents in `Folder` (ending with "/"), oldest name first: those set
// aside, the recordings left under the name they were made under (by a copy that died while recording,
// or is still recording: TToolSoundFile tells them apart) and the kept documents; only regular files of
// this user's own.
std::vector<std::string> InterruptedRecordingsIn(const std::string& Folder);

// The interrupted recordings and kept documents this user's earlier runs left for `TempFolder` (the temporary
// folder of the settings, ending with "/"): in it, and in the private folders made beside it when its name
// was taken ("<folder>-XXXXXX/"); only in folders of this user's own.
std::vector<std::string> FindInterruptedRecordings(const std::string& TempFolder);
// The folders of this user's own that FindInterruptedRecordings looks in for `Folder` (each ending with
// "/"): the folder itself and the private folders made beside it when its name was taken.
std::vector<std::string> KeptWorkFoldersFor(const std::string& Folder);

// Removes from a folder of kept work what copies of the program that are gone left there besides the
// work: empty lock files no live copy holds, the temporary files of details whose write was cut short,
// and the details of kept documents whose sound file is not there (unless a live copy holds its name).
void SweepKeptWorkFolder(const std::string& Folder);
