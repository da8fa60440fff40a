/*
 * Runs one modal track choice from dialog to finished WAV file. The notice handler is installed
 * first, so it covers both the dialog and the rip that follows. The form stays alive until the
 * function returns, because the chosen item and the disc's table of contents are read from it
 * after it closes. Each failure shows its box and returns nothing.
 */
#include "source/cd/LoadCDTrack.h"

#include "cd/CDNotice.h"
#include "cd/CDRipper.h"
#include "cd/Cddb.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "source/cd/CdScratchFolder.h"
#include "source/cd/CdTrackCopy.h"
#include "source/cd/LoadCD.h"

#include <memory>

namespace load_cd_track_detail {

// Drive access and the database show their own notices in message boxes while the dialog is up.
class TNoticesInMessageBoxes {
public:
    // Installing a handler hands back the one it replaces. That one is kept, so the destructor can
    // put it back on any way out of the load.
    TNoticesInMessageBoxes()
        : FPrevious(SetCDNoticeHandler([](const std::string& Caption, const std::string& Text) {
              const bool error = Caption == "Error";
              Application()->MessageBox(Text, Caption.empty() ? Application()->Title() : Caption,
                                        MB_OK | (error ? MB_ICONERROR : MB_ICONINFORMATION));
          })) {}
    ~TNoticesInMessageBoxes() { SetCDNoticeHandler(FPrevious); }
    TNoticesInMessageBoxes(const TNoticesInMessageBoxes&) = delete;
    TNoticesInMessageBoxes& operator=(const TNoticesInMessageBoxes&) = delete;

private:
    TCDNoticeHandler FPrevious;
};

void ErrorBox(const std::string& Text) {
    Application()->MessageBox(Text, Application()->Title(), MB_OK | MB_ICONERROR);
}

} // namespace load_cd_track_detail

std::optional<TCDTrackFile> LoadAudioCDTrack(TCustomForm* Owner, const TCDTrackLoadEvents& Events) {
    using namespace load_cd_track_detail;
    TNoticesInMessageBoxes notices;
    std::unique_ptr<TLoadCDForm> form(TCustomForm::New<TLoadCDForm>(Owner));
    if (Owner != nullptr) {
        // Half the difference in size goes on each side: an owner at 100 and 600 high with a form
        // 400 high puts the form at 200.
        form->SetTop(Owner->Top() + (Owner->Height() - form->Height()) / 2);
        form->SetLeft(Owner->Left() + (Owner->Width() - form->Width()) / 2);
    }
    if (form->ShowModal() != mrOk) return std::nullopt;
    TCDItem* item = form->SelectedItem();
    if (item == nullptr) {
        ErrorBox(" was not found.");
        return std::nullopt;
    }
    // Removed whatever ends the read: a failure, a cancel, a signal that unwinds it.
    const std::shared_ptr<TCdTrackCopy> copy = TCdTrackCopy::Make();
    if (!copy) {
        ErrorBox("The temporary folder cannot be written.");
        return std::nullopt;
    }
    const std::unique_ptr<TCdScratchFolder> scratch = TCdScratchFolder::Make();
    if (!scratch) {
        ErrorBox("The temporary folder cannot be written.");
        return std::nullopt;
    }
    const std::string& path = copy->Path();
    TCDRipOutcome outcome;
    {
        // The end event comes whatever happens, so that the caller's progress window always closes.
        struct TEndEvent {
            // This guard dies at the end of the inner block, before the outcome is tested, so
            // OnEnd has run by the time an error box opens.
            const TCDTrackLoadEvents& Events;
            ~TEndEvent() {
                if (Events.OnEnd) Events.OnEnd();
            }
        } end{Events};
        outcome = RipCDTrack(form->Cddb->GetDrivePath(), form->Cddb->CDInfo().TOC, item->TrackIndex, path,
                             scratch->Path(), [&](int Percent) {
                                 if (Events.OnProgress) Events.OnProgress(Percent);
                             });
    }
    if (outcome.Result != TCDRipResult::Ok) {
        ErrorBox(outcome.Message);
        return std::nullopt;
    }
    item->Path = path;
    // The copy goes out with the result and keeps the file alive; the early returns above drop it,
    // and the file with it.
    return TCDTrackFile{item->Path, item->Title, copy};
}
