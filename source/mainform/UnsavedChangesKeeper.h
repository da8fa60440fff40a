// A document with changes not saved when the program is ended from outside (a termination signal, a
// logout, a lost display) is not thrown away: its sound is written, whole and in float, beside the
// interrupted recordings, and the next start offers it back as it offers them.
#pragma once

#include "audio/AudioDocument.h"
#include "source/recording/KeptDocumentDetails.h"

#include <string>

class TSampleSequence;

// Writes the document to "Unsaved Changes to <name>.wav" (with "(1)", "(2)" ... when that is taken) in
// `Folder` (ending with "/"), <name> being the name of `DocumentPath` without its extension. The file it
// came from (`DocumentPath`, a full path; or the name of a document that has none, as "Untitled") goes
// into the kept file, for the next start to show and to save to (KeptDocumentPath). Touches neither the
// display nor the editor, so that it may run where the display is gone, and counts as a write in progress
// (TWriteInProgress): a signal or a deadline that would end the process waits for it to land. The path
// written; raises what the write raised, leaving no file.
// `Details` (DocumentPath the document's path, as above; the stored format and tags of its file) are
// kept beside it (KeptDocumentDetails.h), before the sound, so that a keep cut short never leaves the sound
// without them (details without their sound the next start sweeps); a write of them that fails leaves the
// sound kept all the same, and is said on the standard error.
std::string KeepUnsavedDocument(const TAudioDocument& Document, const TKeptDocumentDetails& Details,
                                const std::string& Folder);

// The same for sound that is no document's any more (a document as it was before the operation that
// runs now changed it, kept edits rebuilt at the next start), with its details when `WithDetails`.
// `Progress` hears how far the write is; what it raises (a Cancel) leaves neither the sound nor its
// details.
std::string KeepUnsavedSound(const TSampleSequence& Samples, int SampleRate,
                             const TKeptDocumentDetails& Details, const std::string& Folder, bool WithDetails,
                             const TProgressFunc& Progress = {});
// The sound alone, without details: the next start offers it as a document in a new document's format.
std::string KeepUnsavedSound(const TSampleSequence& Samples, int SampleRate, const std::string& DocumentPath,
                             const std::string& Folder, const TProgressFunc& Progress = {});
