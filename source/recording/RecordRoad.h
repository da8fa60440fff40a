// The main window's record command: the recording window records into "Recording.wav" in the folder of
// kept work (KeptWorkFolder: under the user's state folder, where a reboot leaves it), its header kept
// valid as it grows, and, when the user keeps the recording, the file is inserted at the cursor — into a
// new document made for it when none is open.
#pragma once

class IEditorHost;
class TCustomForm;

// The whole command: stops the editor when busy; takes the open document's format (or, without a
// document, the default format or the new-file dialog's choice; Cancel there ends the command); records
// at that rate, capped at 48000 Hz, into GlobalVars().RecordingFile (ClaimRecordingFile: a recording a
// crashed copy left is passed over, for the next start to offer). A kept recording is inserted and its
// file deleted; one that could not be inserted stays, and the next start offers it. A recording the
// program was ended in the middle of (its loops took a quit) is completed and set aside for the next start
// (SetInterruptedRecordingAside). Any other ending deletes the file.
void RunRecordCommand(IEditorHost& Host);

// How the recording window ended: Keep; Discard, the close box or Escape (after the user agreed, when
// something was recorded), or nothing recorded; or the program ending under it, the file then complete.
enum class TRecordingEnd { Kept, Discarded, Interrupted };
TRecordingEnd RecordInWindow(TCustomForm& Owner, int SampleRate, int Channels);

// The recording window alone: made with `Owner` as owner, centred on it, recording `SampleRate` Hz and
// `Channels` channels into GlobalVars().RecordingFile, shown modally and freed. True when it closed with
// Keep, the file then being complete; otherwise the recorder has stopped and the file is closed.
bool RunRecordingWindow(TCustomForm& Owner, int SampleRate, int Channels);

// At the start: each recording an earlier run was ended in the middle of (set aside, or left by a copy that
// died while recording) and each document whose changes were kept is offered, from the folder of kept work,
// from the places changes go when it cannot take them (SpareKeptWorkFolders, said in the offer) and from the
// temporary folder where earlier versions kept them; only files of this user's own, what dead copies left
// besides them swept first (SweepKeptWorkFolder). Edits kept as they were made are offered from their lists
// and made a kept document only as Open is answered; those that cannot be brought back as they are are asked
// about (Later, Delete, Find the file…), never deleted unasked. Documents of one name from several folders
// are named with their folder. The buttons say what they do: Open opens it as a document of its own
// (IEditorHost::OpenRecoveredWork), the file then staying until that document is saved or thrown away; Delete
// asks once more and deletes it with its details (Back returns to the offer); Later keeps it for the next
// start. A file that cannot be read or opened is said and kept. True when the user chose to open one.
bool OfferInterruptedRecordings(IEditorHost& Host);
