// The main window's record command: the recording window records into "Recording.wav" in the
// temporary folder and, when the user keeps the recording, the file is inserted at the cursor — into a
// new document made for it when none is open.
#pragma once

class IEditorHost;
class TCustomForm;

// The whole command: stops the editor when busy; takes the open document's format (or, without a
// document, the default format or the new-file dialog's choice; Cancel there ends the command); records
// at that rate, capped at 48000 Hz, into GlobalVars().RecordingFile. A kept recording is inserted and
// its file deleted; one that could not be inserted stays in the temporary folder until the next
// recording. A recording the program was ended in the middle of (its loops took a quit) is completed
// and set aside for the next start (SetInterruptedRecordingAside). Any other ending deletes the file.
void RunRecordCommand(IEditorHost& Host);

// How the recording window ended: Keep; Discard, the close box or Escape (after the user agreed, when
// something was recorded), or nothing recorded; or the program ending under it, the file then complete.
enum class TRecordingEnd { Kept, Discarded, Interrupted };
TRecordingEnd RecordInWindow(TCustomForm& Owner, int SampleRate, int Channels);

// The recording window alone: made with `Owner` as owner, centred on it, recording `SampleRate` Hz and
// `Channels` channels into GlobalVars().RecordingFile, shown modally and freed. True when it closed with
// Keep, the file then being complete; otherwise the recorder has stopped and the file is closed.
bool RunRecordingWindow(TCustomForm& Owner, int SampleRate, int Channels);

// At the start: each recording an earlier run was ended in the middle of is offered. Yes puts it into
// the document (a new one when none is open, made in the recording's format) and deletes the file, No
// deletes it, Cancel keeps it for the next start. A file that cannot be read is said and kept. True
// when the user chose to open one.
bool OfferInterruptedRecordings(IEditorHost& Host);
