/*
 * Holds the kept file behind a recovered document from Adopt until Served or Gone lets it go;
 * Served deletes it, Gone only after Declined(true).
 */
#include "source/mainform/RecoveredDocument.h"

#include "platform/rtl/FileUtils.h"
#include "source/recording/KeptDocumentDetails.h"

void TRecoveredDocument::Adopt(TToolSoundFile Held, std::string What, std::string Description) {
    FHeld.emplace(std::move(Held));
    FWhat = std::move(What);
    FDescription = std::move(Description);
    FDeclined = false;
}

bool TRecoveredDocument::Open() const {
    return FHeld && FileExists(FHeld->Path());
}

const std::string& TRecoveredDocument::File() const {
    // Lasts beyond the call, as the result is a reference.
    static const std::string none;
    return FHeld ? FHeld->Path() : none;
}

void TRecoveredDocument::Served() {
    // Comes before the reset, since the path belongs to the held object.
    if (FHeld) DeleteKeptFile(FHeld->Path());
    FHeld.reset();
    FWhat.clear();
    FDescription.clear();
    FDeclined = false;
}

void TRecoveredDocument::Gone() {
    if (FHeld && FDeclined) DeleteKeptFile(FHeld->Path());
    FHeld.reset();
    FWhat.clear();
    FDescription.clear();
    FDeclined = false;
}
