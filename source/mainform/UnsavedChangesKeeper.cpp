#include "source/mainform/UnsavedChangesKeeper.h"

#include "audio/AudioDocument.h"
#include "audio/AudioOutputFormat.h"
#include "audio/AudioTags.h"
#include "audio/AudioWriter.h"
#include "source/FileNameHelpers.h"
#include "source/recording/InterruptedRecordings.h"

#include <algorithm>

std::string KeepUnsavedDocument(const TAudioDocument& Document, const std::string& DocumentName,
                                const std::string& Folder) {
    const std::string path = UniqueFileName(KeptDocumentFileName(DocumentName), Folder);
    TOutputFormat format;
    format.Code = afWav;
    format.WavSampleRate = Document.SampleRate();
    format.WavChannels = Document.Channels();
    format.WavBits = 32; // float: the document's samples as they are
    TAudioWriter writer(path, format, Document.SampleRate(), Document.Channels(), TAudioTags{});
    constexpr std::int64_t chunk = 1 << 16;
    for (std::int64_t pos = 0; pos < Document.Length(); pos += chunk) {
        const std::int64_t n = std::min(chunk, Document.Length() - pos);
        const std::vector<float> samples = Document.ReadInterleaved(pos, n);
        writer.Write(samples.data(), n);
    }
    writer.Close();
    return path;
}
