// The program's side of the edits kept on the disk as they are made (audio/EditJournal.h): the note kept
// with them (the document's details and the kept file it was recovered from), the places kept work goes
// to, and the next start's recovery of what a run that ended without keeping its work itself left
// behind (kill -9, an out-of-memory kill, a crash, a power cut, or an end that left its edits there):
// each becomes a kept document, "Unsaved Changes to <name>.wav" with its details, which the start's offer
// then offers as any other.
#pragma once

#include "audio/KeptEditsFiles.h"
#include "source/recording/KeptDocumentDetails.h"
#include "source/recording/ToolSound.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// The note the editor keeps with a document's edits, and back: its details, and the kept file of the
// recovered work it is (empty when it is none), which has served once the edits are kept anew.
struct TKeptEditsNote {
    std::optional<TKeptDocumentDetails> Details;
    std::string RecoveredFrom;
};
std::string KeptEditsNoteText(const TKeptDocumentDetails& Details, const std::string& RecoveredFrom);
TKeptEditsNote KeptEditsNoteFrom(const std::string& Text);

// Keeps work with `Keep` (which writes into the folder it is given and returns the file it wrote) in the
// first place that takes it: the folder `First` gives, else a private folder in each of the places kept
// work goes when the state folder cannot take it (SpareKeptWorkFolders). A write a place could not finish
// leaves nothing there. The file, and in `Lasts` how long its place keeps it; raises, naming every
// place's reason, when none took it; EAbort (a Cancel) goes through at once, no other place tried.
std::string KeepInFirstPlace(const std::function<std::string()>& First,
                             const std::function<std::string(const std::string& Folder)>& Keep,
                             TKeptWorkLasts& Lasts);

// Kept edits a start could not make a kept document of as they are (the file they came from not found or
// not as it was, their list damaged or of another kind, their samples not read whole): held, so that no other
// copy takes them, until the user says what becomes of them; their folder stays meanwhile, and is asked about
// again at the next start.
struct TKeptEditsTrouble {
    TKeptEdits Kept;
    std::string Place;       // the kept-work folder they are in, where their kept document goes
    std::string Document;    // the document's name in quotes, or "a document"
    std::string Said;        // in words: what is missing and where it was
    std::string MissingFile; // the file the list names that is not found or not as it was; empty otherwise
};

// Kept edits whose list was read, to be offered and made a kept document only when Open is answered:
// held meanwhile.
struct TWaitingKeptEdits {
    TKeptEdits Kept;
    std::string Place; // the kept-work folder they are in, where their kept document goes
    TKeptEditsList List;
    TKeptEditsNote Note;
};

// What a start made of the kept edits it found: the kept documents made, words said once (stretches that
// are silence now, a disk with no room), the kept edits still waiting for the user's word, and those
// waiting to be offered.
struct TKeptEditsRecovery {
    std::vector<std::string> Made;
    std::vector<std::string> Said;
    std::vector<TKeptEditsTrouble> Troubles;
    std::vector<TWaitingKeptEdits> Waiting;
};

// Whether `File` is a kept document of the program's own ("Unsaved Changes to ....wav", a regular file of
// this user's, not a link) lying straight in one of `Places` (folders ending with "/"): the only files a
// kept list's note may name for the start to delete (and only one kept for the note's own document).
bool IsOwnKeptDocument(const std::string& File, const std::vector<std::string>& Places);

// The kept edits in `Folders` that no running copy of the program holds, their lists read and nothing
// rebuilt (so that any number of them is found at once): those to offer in Waiting, those whose list is
// damaged in Troubles; the folders with nothing to bring back (no list: nothing was unsaved; recovered
// work kept again unchanged) go. The search ends where it is once `Stop` says so (a termination signal).
TKeptEditsRecovery FindKeptEdits(const std::vector<std::string>& Folders,
                                 const std::vector<std::string>& Places,
                                 const std::function<bool()>& Stop = {});
// Makes the kept document of `Waiting` as RecoverKeptEdits does, adding to `Recovery` what came of it;
// `Progress` hears how far the reading and then the kept document's write are, and what it raises (EAbort,
// a Cancel) leaves the kept edits as they were and no kept document in any place.
void RebuildKeptEdits(TWaitingKeptEdits&& Waiting, const std::vector<std::string>& Places,
                      TKeptEditsRecovery& Recovery, const TProgressFunc& Progress = {});
// The kept edits in `Folders` that no running copy of the program holds become kept documents in the
// folder they were in (or the first place after it that takes them, KeepInFirstPlace); the kept file
// they were recovered from goes then when it is one of the program's own in `Places`
// (IsOwnKeptDocument) kept for the same document, as does each folder of kept edits left without a list
// (nothing was unsaved). Samples not read whole (a block damaged, the file cut short, unreadable or
// replaced) cost only their stretches, which are silence in the kept document made of what was read (none
// is made of silence alone), and the kept edits stay, in Troubles, with those that cannot be brought back
// as they are; those the keeping failed for (a full disk) stay too, said, for the next start.
TKeptEditsRecovery RecoverKeptEdits(const std::vector<std::string>& Folders,
                                    const std::vector<std::string>& Places);
// The same for the kept edits of `Trouble` with `Origin` (a file the user found) taken for the file their
// list names, checked as the list demands: what it made of them, the trouble again when it still fails.
// `Progress` as for RebuildKeptEdits.
TKeptEditsRecovery RecoverKeptEditsFrom(TKeptEditsTrouble&& Trouble, const std::string& Origin,
                                        const std::vector<std::string>& Places,
                                        const TProgressFunc& Progress = {});
