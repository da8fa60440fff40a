// Saving: the document under its own name or a new one, or the selection into a new file, in one of the
// formats the writer knows, chosen by the file's extension.
#include "audio/AudioEditor2.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/FileDialog.h"
#include "source/FileNameHelpers.h"
#include "source/GlobalVars.h"
#include "source/OutputSetup.h"
#include "source/ProgramEnvironment.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/OutputFormatDialog.h"

#include <filesystem>
#include <memory>

namespace main_form_save_detail {

constexpr const char* SaveFilter =
    "Wave (*.wav)|*.wav|MPEG Layer-3  (*.mp3)|*.mp3|OGG Vorbis "
    "(*.ogg)|*.ogg|Windows Media Audio (*.wma)|*.wma|FLAC (*.flac)|*.flac|Opus "
    "(*.opus)|*.opus|M4A, AAC or ALAC (*.m4a)|*.m4a";
constexpr const char* DefaultSaveExtension = ".wav"; // the filter's first type

// The save format code of a lower-cased extension; 0 for one the writer does not write.
int FormatCodeOf(const std::string& Extension) {
    if (Extension == ".wav") return afWav;
    if (Extension == ".mp3") return afMp3;
    if (Extension == ".ogg") return afOgg;
    if (Extension == ".wma") return afWma;
    if (Extension == ".flac") return afFlac;
    if (Extension == ".opus") return afOpus;
    if (Extension == ".m4a") return afM4a;
    return 0;
}

// The save dialog's type (1-based) for a lower-cased extension the writer writes.
int SaveFilterIndexOf(const std::string& Extension) {
    if (Extension == ".mp3") return 2;
    if (Extension == ".ogg") return 3;
    if (Extension == ".wma") return 4;
    if (Extension == ".flac") return 5;
    if (Extension == ".opus") return 6;
    if (Extension == ".m4a") return 7;
    return 1;
}

} // namespace main_form_save_detail

void TMainForm::ActionSaveFileExecute(TObject*) {
    StopIfBusy();
    SaveAudioFile(false, false);
}

void TMainForm::ActionSaveAsExecute(TObject*) {
    StopIfBusy();
    SaveAudioFile(true, false);
}

void TMainForm::ActionSaveSelectExecute(TObject*) {
    StopIfBusy();
    SaveAudioFile(true, true);
}

bool TMainForm::ConfirmFewerChannels(const std::string& Target) {
    const int channels = AudioEditor->FileInfo().GetChannels();
    if (Target != FileName || DocumentFileChannels <= channels) return true;
    // No is the default: a save that would drop channels goes on only when the user says so.
    const int answer = Application()->MessageBox(
        "\"" + Target + "\" has " + std::to_string(DocumentFileChannels) +
            " channels. Saving over it keeps " + (channels == 1 ? std::string("one") : std::string("two")) +
            ", mixed from them, and the others are lost.\r\n\r\nDo you want to save over it anyway? To keep "
            "the file as it is, choose No and save under another name with Save As.",
        ApplicationTitle, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2);
    return answer == IDYES;
}

bool TMainForm::SaveAudioFile(bool SaveAs, bool SelectionOnly) {
    using namespace main_form_save_detail;
    std::string target = FileName;
    // A name the writer cannot write under (no extension, or one of the formats only read) asks for a
    // new one, as Save As does; so does the name of a file kept changes came from, which they were never
    // saved to.
    if (SaveAs || SelectionOnly || FSaveAsksForName ||
        FormatCodeOf(LowerCase(ExtractFileExtension(target))) == 0) {
        auto dialog = std::make_unique<TSaveDialog>(this);
        dialog->SetFileName(NameForSaveDialog(FileName, DefaultSaveExtension));
        dialog->SetFilter(SaveFilter);
        dialog->SetDefaultExt(DefaultSaveExtension);
        // Recovered changes are proposed as the kind of file they came from, as a save of it would write.
        const std::string own = LowerCase(ExtractFileExtension(FileName));
        if (FSaveAsksForName && FormatCodeOf(own) != 0) {
            dialog->SetFilterIndex(SaveFilterIndexOf(own));
            dialog->SetDefaultExt(own);
        }
        dialog->SetOptions(dialog->Options() + TOpenOptions{ofOverwritePrompt, ofPathMustExist});
        // A name in a format the writer does not write would save nothing without a word: the user is
        // told, and asked again.
        while (true) {
            if (!dialog->Execute()) return false;
            target = dialog->FileName();
            if (FormatCodeOf(LowerCase(ExtractFileExtension(target))) != 0) break;
            Application()->MessageBox(
                "Cannot save \"" + target +
                    "\": sounds are saved as WAV, MP3, OGG, WMA, FLAC, Opus or M4A files. Please give the "
                    "name the extension .wav, .mp3, .ogg, .wma, .flac, .opus or .m4a.",
                ApplicationTitle, MB_OK | MB_ICONERROR);
            dialog->SetFileName(StripExtension(target));
        }
    }
    const int code = FormatCodeOf(LowerCase(ExtractFileExtension(target)));
    if (code == 0) return false;
    // Save As and Save Selection As name their file themselves; Save goes over the file that was opened.
    if (!SaveAs && !SelectionOnly && !ConfirmFewerChannels(target)) return false;
    TGlobalVars& vars = GlobalVars();
    const TDocumentFormat document{AudioEditor->FileInfo().GetSampleRate(),
                                   AudioEditor->FileInfo().GetChannels(),
                                   DocumentBitsPerSample,
                                   DocumentCodec,
                                   DocumentBitRate,
                                   DocumentOriginalRate};
    if (!RunOutputFormatDialog(*this, code, vars, document)) return false;
    TAudioEditor2FileFormat& format = AudioEditor->FileFormat();
    switch (code) {
    case afWav:
        SetupWavOutput(format, vars);
        break;
    case afMp3:
        SetupMp3Output(format, LameEnc, vars);
        break;
    case afOgg:
        SetupOggOutput(format, vars);
        break;
    case afFlac:
        SetupFlacOutput(format, vars, document.SampleRate, document.Channels);
        break;
    case afOpus:
        SetupOpusOutput(format, vars);
        format.SetOpusOriginalRate(document.OriginalRate);
        break;
    case afM4a:
        SetupM4aOutput(format, vars, document.SampleRate, document.Channels);
        break;
    default:
        SetupWmaOutput(format, vars);
        break;
    }
    RunEditorOperation([&] { AudioEditor->Save(target, SelectionOnly ? -1 : 0, code); },
                       "Cannot save \"" + target + "\"");
    // The selection went to a file of its own: the document keeps its name, caption and mark. Written over
    // the document's own file, that file holds a part of it now: the document is no longer what its file
    // holds, and is kept and asked about as a change, or the rest of it would go without a word.
    if (SelectionOnly) {
        std::error_code error;
        if (!FileName.empty() && std::filesystem::equivalent(target, FileName, error)) SetModified(true);
    } else {
        FileName = target;
        FSaveAsksForName = false;
        DocumentFileChannels = AudioEditor->FileInfo().GetChannels();
        SetModified(false);
        // Recovered work is in a file of the user's now: the kept copy has served.
        FRecovered.Served();
        // The caption names the file the document now is, and what kind of file that is.
        ShowDocumentCaption();
    }
    AddToRecentLists(target);
    return true;
}
