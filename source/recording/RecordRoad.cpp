#include "source/recording/RecordRoad.h"

#include "audio/AudioFile2.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "source/GlobalVars.h"
#include "source/dialogs/DialogSupport.h"
#include "source/recording/EditorHost.h"
#include "source/recording/InterruptedRecordings.h"
#include "source/recording/RecordControlForm.h"
#include "source/recording/ToolSound.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>

namespace record_road_detail {
constexpr int HighestRecordingRate = 48000;
constexpr const char* RecordingFileName = "Recording.wav";

// A length as "h:mm:ss".
std::string RecordingLengthText(std::int64_t Frames, int Rate) {
    const std::int64_t seconds = Rate > 0 ? Frames / Rate : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}
} // namespace record_road_detail

TRecordingEnd RecordInWindow(TCustomForm& Owner, int SampleRate, int Channels) {
    std::unique_ptr<TRecordControlForm> window(TCustomForm::New<TRecordControlForm>(&Owner));
    CenterOnOwner(*window, Owner);
    window->RecordSampleRate = SampleRate;
    window->RecordChannels = Channels;
    if (window->ShowModal() == mrOk) return TRecordingEnd::Kept;
    // The program is ending (its loops took a quit: a termination signal, a lost display) and the
    // window went without closing: what it recorded is completed and kept for the next start.
    if (Application()->Terminated() && window->FinishForLater()) return TRecordingEnd::Interrupted;
    return TRecordingEnd::Discarded;
}

bool RunRecordingWindow(TCustomForm& Owner, int SampleRate, int Channels) {
    return RecordInWindow(Owner, SampleRate, Channels) == TRecordingEnd::Kept;
}

void RunRecordCommand(IEditorHost& Host) {
    using namespace record_road_detail;
    Host.StopIfBusy();
    const bool hadDocument = Host.DocumentOpen();
    std::optional<TToolSoundFormat> format = ChooseToolSoundFormat(Host);
    if (!format) return;
    format->SampleRate = std::min(format->SampleRate, HighestRecordingRate);
    const std::string file = PrepareToolSoundFile(RecordingFileName);
    GlobalVars().RecordingFile = file;
    TToolSoundFileRemover remover(file);
    const TRecordingEnd end = RecordInWindow(Host.OwnerForm(), format->SampleRate, format->Channels);
    if (end == TRecordingEnd::Discarded) return;
    remover.Keep();
    if (end == TRecordingEnd::Interrupted) {
        SetInterruptedRecordingAside(file);
        return;
    } // until its sound is in a document: a recording that could not go there stays
    // Once its sound is in the document the file has served (it holds an hour in some 635 MB).
    if (InsertToolSoundFile(Host, hadDocument, *format, file)) DeleteFile(file);
}

void OfferInterruptedRecordings(IEditorHost& Host) {
    using namespace record_road_detail;
    for (const std::string& file : FindInterruptedRecordings(GlobalVars().TempFolder)) {
        TToolSoundFormat format;
        std::int64_t frames = 0;
        try {
            TAudioFile2 reader;
            reader.Open(file);
            format = {reader.GetSampleRate(), reader.GetChannels()};
            frames = reader.GetLength();
        } catch (const std::exception& e) {
            Application()->MessageBox(
                "A recording was interrupted when the program last ended, but it cannot be "
                "read: " +
                    std::string(e.what()) + "\r\n\r\nIt is kept as \"" + file + "\".",
                Application()->Title(), MB_OK | MB_ICONERROR);
            continue;
        }
        if (frames <= 0) {
            DeleteFile(file); // nothing had reached it
            continue;
        }
        const int answer =
            Application()->MessageBox("A recording of " + RecordingLengthText(frames, format.SampleRate) +
                                          " was interrupted when the program last ended.\r\n\r\nDo you want "
                                          "to open it now? Choose No to "
                                          "delete it, or Cancel to be asked again at the next start.",
                                      Application()->Title(), MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDNO) {
            DeleteFile(file);
        } else if (answer == IDYES) {
            Host.StopIfBusy();
            if (InsertToolSoundFile(Host, Host.DocumentOpen(), format, file)) DeleteFile(file);
            return; // one document at a time: the others are offered at the next start
        }
    }
}
