// The program's side of the edits kept on the disk as they are made (audio/EditJournal.h): the note kept
// with them (the document's details and the kept file it was recovered from), the places kept work goes
// to, and the next start's recovery of what a run that ended without keeping its work itself left
// behind (kill -9, an out-of-memory kill, a crash, a power cut, or an end that left its edits there):
// each becomes a kept document, "Unsaved Changes to <name>.wav" with its details, which the start's offer
// then offers as any other.
#pragma once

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
// place's reason, when none took it.
std::string KeepInFirstPlace(const std::function<std::string()>& First,
                             const std::function<std::string(const std::string& Folder)>& Keep,
                             TKeptWorkLasts& Lasts);

// The kept edits in `Folders` that no running copy of the program holds become kept documents in the
// folder they were in (or the first place after it that takes them, KeepInFirstPlace); the kept file they
// were recovered from goes then, as does each folder of kept edits left without a list (nothing was
// unsaved). What could not be brought back is said in the words returned, one sentence for each, and its
// folder goes too, unless only the keeping failed (a full disk): it stays for the next start.
std::vector<std::string> RecoverKeptEdits(const std::vector<std::string>& Folders);
