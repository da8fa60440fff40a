// A document with changes not saved when the program is ended from outside (a termination signal, a
// logout, a lost display) is not thrown away: its sound is written, whole and in float, beside the
// interrupted recordings, and the next start offers it back as it offers them.
#pragma once

#include <string>

class TAudioDocument;
class TSampleSequence;

// Writes the document to "Unsaved Changes to <DocumentName>.wav" (with "(1)", "(2)" ... when that is
// taken) in `Folder` (ending with "/"). Touches neither the display nor the editor, so that it may
// run where the display is gone. The path written; raises what the write raised, leaving no file.
std::string KeepUnsavedDocument(const TAudioDocument& Document, const std::string& DocumentName,
                                const std::string& Folder);

// The same for sound that is no document's any more (a document as it was before the operation that
// runs now changed it).
std::string KeepUnsavedSound(const TSampleSequence& Samples, int SampleRate, const std::string& DocumentName,
                             const std::string& Folder);
