// What the record and text-to-speech commands share: the format their sound is made in, the file in
// the temporary folder it is made into, and how the finished file comes into the document.
#pragma once

#include "source/recording/ToolSoundFile.h"

#include <optional>
#include <string>
#include <vector>

class IEditorHost;
class TAudioEditor2;

struct TToolSoundFormat {
    int SampleRate = 44100;
    int Channels = 2;
    friend bool operator==(const TToolSoundFormat&, const TToolSoundFormat&) = default;
};

// The format the recording and speech tools use for the open document: its own rate if that is one
// of DocumentRates (ToolSound.cpp), 44100 otherwise; mono or stereo as the document, stereo for more
// channels.
TToolSoundFormat DocumentSoundFormat(TAudioEditor2& Editor);

// The format of the sound a tool makes: the open document's, or without one the default of the
// settings — or, when the settings ask for it, the new-file dialog's choice. Nothing when that dialog
// is cancelled.
std::optional<TToolSoundFormat> ChooseToolSoundFormat(IEditorHost& Host);

// The folder of the passing sounds the tools make (synthesized speech, deleted once in the document): the
// temporary folder of the settings, made when missing with its parents, private to this user (mode 0700;
// PrivateFolder.h). When its name is another user's (or a link), a private folder beside it
// ("<folder>-XXXXXX") serves for the whole run; the system's temporary folder when not even that can be
// made. Ends with "/".
std::string ToolSoundFolder();
// The folder where work that must outlive the process and a reboot is kept: recordings as they are made,
// recordings the program was ended in the middle of and changes kept when it was ended from outside. The
// state folder of the settings, made as ToolSoundFolder's is (never a shared folder in its place: raises
// std::runtime_error naming it when no folder of this user's can be had). Ends with "/".
std::string KeptWorkFolder();
// How long a place of kept work keeps what is kept there.
enum class TKeptWorkLasts {
    ForGood,        // the state folder
    UntilRestart,   // the temporary folder, which a restart of the computer may empty
    AcrossRestarts, // the lasting temporary folder, which the system may clear of old files
    UntilLogout,    // the session's runtime folder, emptied as the user logs out
};
struct TSpareKeptWorkFolder {
    std::string Folder; // ends with "/"
    TKeptWorkLasts Lasts;
};
// Where changes kept when the program is ended go when the state folder cannot take them (a full or
// read-only disk), in the order tried: the temporary folder of the settings, the lasting temporary folder
// (GlobalVars().LastingTempFolder, "/var/tmp/olva-<user id>/" unless set), then the session's runtime
// folder when there is one. Private folders of the user's own are made there (PrivateFolder); not here.
// The next start looks in them as in the state folder.
std::vector<TSpareKeptWorkFolder> SpareKeptWorkFolders();

// The name `Name` held in ToolSoundFolder() (ToolSoundFile.h: "<stem> (2)<ext>" ... while another copy of
// the program makes a file of that name); a file of the name taken left from before is deleted.
TToolSoundFile ClaimToolSoundFile(const std::string& Name);
// The name `Name` held for a recording in KeptWorkFolder(). A recording left under a name by a copy that
// is gone (it crashed or was killed while recording) is not deleted: the next name is taken, and the next
// start offers that recording.
TToolSoundFile ClaimRecordingFile(const std::string& Name);

// Removes the folders made during this run in place of the folders of the settings, when their names were
// taken by another user's folder or by a link, with what the tools left in them: the program ends. A
// folder that holds an interrupted recording or kept changes stays, for the next start to offer.
void RemoveReplacementToolFolders();

// Brings a finished sound file into the document at the cursor. When no document was open
// (`HadDocument` false) a new, empty one is made first in `Format`; when that fails nothing is inserted
// and the result is false.
bool InsertToolSoundFile(IEditorHost& Host, bool HadDocument, const TToolSoundFormat& Format,
                         const std::string& Path);

// Deletes the file (when there is one) as the object goes, whatever ends the command.
class TToolSoundFileRemover {
public:
    explicit TToolSoundFileRemover(std::string Path) : FPath(std::move(Path)) {}
    ~TToolSoundFileRemover();
    TToolSoundFileRemover(const TToolSoundFileRemover&) = delete;
    TToolSoundFileRemover& operator=(const TToolSoundFileRemover&) = delete;
    // The file stays.
    void Keep() { FPath.clear(); }

private:
    std::string FPath;
};
