#include "source/mainform/UnsavedChangesKeeper.h"

#include "audio/AudioDocument.h"
#include "audio/AudioOutputFormat.h"
#include "audio/AudioTags.h"
#include "audio/AudioWriter.h"
#include "audio/ProgressPace.h"
#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/WriteInProgress.h"
#include "source/FileNameHelpers.h"
#include "source/ProgramEnvironment.h"
#include "source/recording/InterruptedRecordings.h"
#include "source/recording/ToolSoundFile.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace unsaved_changes_keeper_detail {

// A name for the kept document that is free and held, so that another copy of the program keeping a
// document of the same name at the same time (a logout ends them all) takes another one: the write puts
// the file in its place in one step, which would replace the other copy's file.
TToolSoundFile FreeKeptName(const std::string& DocumentName, const std::string& Folder) {
    const std::string name = KeptDocumentFileName(DocumentName);
    const std::string stem = StripExtension(name), extension = ExtractFileExtension(name);
    for (unsigned long long number = 0;; ++number) {
        const std::string path = AddTrailingBackslash(Folder) +
                                 (number == 0 ? name : stem + "(" + std::to_string(number) + ")" + extension);
        if (FileExists(path)) continue;
        std::optional<TToolSoundFile> held = TToolSoundFile::Hold(path);
        // Taken meanwhile by a copy that has finished with it, or held by one that writes it now.
        if (held && !FileExists(path)) return std::move(*held);
        if (number > 100000)
            throw std::runtime_error("No free name for the unsaved changes in \"" + Folder + "\".");
    }
}

// The sound whole, in float, with the file it came from written into it; `Progress` hears how far the
// write is, and what it raises leaves no file.
void WriteKeptSound(const TSampleSequence& Samples, int SampleRate, const std::string& DocumentPath,
                    const std::string& Path, const TProgressFunc& Progress) {
    const int channels = Samples.Channels();
    TOutputFormat format;
    format.Code = afWav;
    format.WavSampleRate = SampleRate;
    format.WavChannels = channels;
    format.WavBits = 32; // float: the document's samples as they are
    TAudioTags tags;
    tags.Comment = DocumentPath;
    TAudioWriter writer(Path, format, SampleRate, channels, tags);
    constexpr std::int64_t chunk = 1 << 16;
    std::vector<float> samples;
    TProgressPace pace(Progress);
    for (std::int64_t pos = 0; pos < Samples.Frames(); pos += chunk) {
        pace.Report(int(pos * 100 / Samples.Frames()));
        const std::int64_t n = std::min(chunk, Samples.Frames() - pos);
        samples.resize(std::size_t(n * channels));
        Samples.ReadInterleaved(pos, n, samples.data());
        writer.Write(samples.data(), n);
    }
    writer.Close();
}

} // namespace unsaved_changes_keeper_detail

std::string KeepUnsavedSound(const TSampleSequence& Samples, int SampleRate, const std::string& DocumentPath,
                             const std::string& Folder, const TProgressFunc& Progress) {
    TKeptDocumentDetails details;
    details.DocumentPath = DocumentPath;
    return KeepUnsavedSound(Samples, SampleRate, details, Folder, false, Progress);
}

std::string KeepUnsavedSound(const TSampleSequence& Samples, int SampleRate,
                             const TKeptDocumentDetails& Details, const std::string& Folder, bool WithDetails,
                             const TProgressFunc& Progress) {
    const std::string& DocumentPath = Details.DocumentPath;
    // Begun, the keep lands: the unsaved work exists nowhere else (only the rebuild of kept edits, which
    // stay where they are, gives a progress that may cancel it).
    const TWriteInProgress landing;
    const TToolSoundFile held =
        unsaved_changes_keeper_detail::FreeKeptName(ExtractFileName(DocumentPath), Folder);
    const std::string path = held.Path();
    // The details land first, under the name held: a keep cut short after them leaves details without
    // their sound, which the next start sweeps, never a sound that lost the format and tags it had. Should
    // they fail, the sound is kept all the same, as a document of the format and tags a new one has.
    bool detailsKept = false;
    if (WithDetails) {
        detailsKept = WriteKeptDetails(path, Details);
        if (!detailsKept)
            std::fprintf(stderr, "%s: the format and tags of \"%s\" could not be kept with it: %s\n",
                         ApplicationTitle, ExtractFileName(DocumentPath).c_str(), std::strerror(errno));
    }
    try {
        unsaved_changes_keeper_detail::WriteKeptSound(Samples, SampleRate, DocumentPath, path, Progress);
    } catch (...) {
        if (detailsKept) DeleteFile(KeptDetailsFile(path));
        throw;
    }
    return path;
}

std::string KeepUnsavedDocument(const TAudioDocument& Document, const TKeptDocumentDetails& Details,
                                const std::string& Folder) {
    return KeepUnsavedSound(Document.Samples(), Document.SampleRate(), Details, Folder, true);
}
