// What the record, text-to-speech and frequency-analysis commands need of the main window: the window
// their dialogs are centred on, the editor with its document, and the document commands the roads end
// with. The main window implements it; tests implement it over a bare editor.
#pragma once

#include "source/recording/KeptDocumentDetails.h"
#include "source/recording/ToolSoundFile.h"

#include <optional>
#include <string>

class TAudioEditor2;
class TCustomForm;

// Work the start-up offered that the user chose to open: a document's changes kept when the program was
// ended, or a recording it was ended in the middle of.
struct TRecoveredWork {
    std::string File; // the kept sound file
    // Kept changes: the file they came from (a full path), or the name of a document that had none
    // ("Untitled"); empty for a recording.
    std::string DocumentPath;
    std::optional<TKeptDocumentDetails> Details; // kept with the changes, when they were
    std::string What; // how a question names it: "the recovered changes to "song.mp3"" ...
};

class IEditorHost {
public:
    virtual ~IEditorHost() = default;

    // The owner of the tools' dialogs, which are centred on it.
    virtual TCustomForm& OwnerForm() = 0;
    virtual TAudioEditor2& Editor() = 0;
    // Whether a document is open (a new, empty one counts).
    virtual bool DocumentOpen() = 0;
    // Stops the editor when it plays, works or is paused.
    virtual void StopIfBusy() = 0;
    // The new-file dialog: the sample rate and channel count of the document about to be made. False
    // when the user cancels it.
    virtual bool PromptNewFileFormat(int& SampleRate, int& Channels) = 0;
    // Makes a new, empty document named "Untitled"; false when it could not be made.
    virtual bool NewAudioFile(int SampleRate, int Channels) = 0;
    // The editor's insert-file-at-cursor with the sound file, then the document is marked modified.
    virtual void InsertFileAtCursor(const std::string& Path) = 0;
    // Recovered work opened as a document of its own, after the open document's question to save: named
    // after the file kept changes came from (saving asks for the name, that one proposed, and writes the
    // format and tags of their details) or "Untitled" for a recording, and modified. The host takes over
    // the file `Held` holds: it stays on the disk until the document is saved or the user throws it
    // away. False when it was not opened (the question was cancelled); raises what the open raised.
    virtual bool OpenRecoveredWork(const TRecoveredWork& Work, TToolSoundFile Held) = 0;
    // The window's open dialog: the sound file the user chose in `Path`; false when none was.
    virtual bool ChooseAudioFile(std::string& Path) = 0;
    // The window's progress for work it waits on, with Cancel: Cancel, or a termination signal, raises
    // EAbort from ShowProgress; HideProgress ends it.
    virtual void ShowProgress(int Percent) = 0;
    virtual void HideProgress() = 0;
};
