#include "source/mainform/UnsavedChangesKeeper.h"

#include "audio/AudioDocument.h"
#include "audio/AudioOutputFormat.h"
#include "audio/AudioTags.h"
#include "audio/AudioWriter.h"
#include "source/FileNameHelpers.h"
#include "source/recording/InterruptedRecordings.h"

#include <algorithm>

std::string KeepUnsavedSound(const TSampleSequence& Samples, int SampleRate, const std::string& DocumentName,
                             const std::string& Folder) {
    const std::string path = UniqueFileName(KeptDocumentFileName(DocumentName), Folder);
    const int channels = Samples.Channels();
    TOutputFormat format;
    format.Code = afWav;
    format.WavSampleRate = SampleRate;
    format.WavChannels = channels;
    format.WavBits = 32; // float: the document's samples as they are
    TAudioWriter writer(path, format, SampleRate, channels, TAudioTags{});
    constexpr std::int64_t chunk = 1 << 16;
    std::vector<float> samples;
    for (std::int64_t pos = 0; pos < Samples.Frames(); pos += chunk) {
        const std::int64_t n = std::min(chunk, Samples.Frames() - pos);
        samples.resize(std::size_t(n * channels));
        Samples.ReadInterleaved(pos, n, samples.data());
        writer.Write(samples.data(), n);
    }
    writer.Close();
    return path;
}

std::string KeepUnsavedDocument(const TAudioDocument& Document, const std::string& DocumentName,
                                const std::string& Folder) {
    return KeepUnsavedSound(Document.Samples(), Document.SampleRate(), DocumentName, Folder);
}
