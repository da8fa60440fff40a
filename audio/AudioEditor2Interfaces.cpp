/*
 * Forwards the calls of the small interface objects to the editor they refer to, so cursor,
 * selection, view, tags and current marker have one home in its fields. The position setters call
 * Document() first, store the value as given and leave the correction to ClampPositions. The file
 * format object is different: it only gathers numbers, which EncodedShape judges when an encoder
 * is made. The transforms hand their work to the editor's Operation or StreamSelection.
 */
#include "audio/AudioEditor2.h"

#include "audio/AudioError.h"
#include "audio/AudioTime.h"
#include "audio/effects/LevelEffects.h"
#include "audio/effects/WholeSignalEffects.h"

#include <algorithm>

// ---------------------------------------------------------------------------------------------------
// Position

std::int64_t TAudioEditor2Position::MsToSamples(std::int64_t ms) const {
    // The rate is the current document's, so a count of samples is not valid for another sound:
    // 1000 ms is 44100 samples at 44.1 kHz but 48000 at 48 kHz.
    return audio_time::MsToSamples(ms, FEditor.Document().SampleRate());
}

std::int64_t TAudioEditor2Position::SamplesToMs(std::int64_t samples) const {
    return audio_time::SamplesToMs(samples, FEditor.Document().SampleRate());
}

std::int64_t TAudioEditor2Position::GetSelectionStart() const {
    return FEditor.FSelectionOn ? FEditor.FSelStart : FEditor.FCursor;
}

void TAudioEditor2Position::SetSelectionStart(std::int64_t samples) {
    // The result is unused; the call stands first so that whatever it raises leaves the fields
    // below as they were.
    FEditor.Document();
    FEditor.FSelStart = samples;
    // With the selection off GetSelectionStart reports the cursor, so moving it too lets the
    // caller read back the start just set.
    FEditor.FCursor = samples;
    FEditor.ClampPositions();
}

std::int64_t TAudioEditor2Position::GetSelectionEnd() const {
    return FEditor.FSelectionOn ? FEditor.FSelEnd : FEditor.FCursor;
}

void TAudioEditor2Position::SetSelectionEnd(std::int64_t samples) {
    FEditor.Document();
    // The cursor stays put here. With the selection off the new end is stored, but GetSelectionEnd
    // goes on reporting the cursor until SetSelection turns it on.
    FEditor.FSelEnd = samples;
    FEditor.ClampPositions();
}

std::int64_t TAudioEditor2Position::GetViewStart() const {
    return FEditor.FViewStart;
}

void TAudioEditor2Position::SetViewStart(std::int64_t samples) {
    FEditor.Document();
    FEditor.FViewStart = samples;
    FEditor.ClampPositions();
}

std::int64_t TAudioEditor2Position::GetViewEnd() const {
    return FEditor.FViewEnd;
}

void TAudioEditor2Position::SetViewEnd(std::int64_t samples) {
    FEditor.Document();
    FEditor.FViewEnd = samples;
    FEditor.ClampPositions();
}

void TAudioEditor2Position::SetSelection(int on) {
    FEditor.Document();
    // Any value but 0 counts as on, so -1 and 1 do the same. The stored ends are not touched by
    // this line.
    FEditor.FSelectionOn = on != 0;
    FEditor.ViewChanged();
}

std::int64_t TAudioEditor2Position::GetLength() const {
    // Tests the pointer instead of calling Document(), so an editor with no sound has length 0.
    return FEditor.FDocument ? FEditor.FDocument->Length() : 0;
}

std::int64_t TAudioEditor2Position::GetPosition() const {
    // Read once, so that both comparisons below judge the same state.
    int state = FEditor.FPlayState;
    return state == 1 || state == 5 ? FEditor.FPlayPosition : FEditor.FCursor;
}

std::int64_t TAudioEditor2Position::GetCursor() const {
    return FEditor.FCursor;
}

void TAudioEditor2Position::SetCursor(std::int64_t samples) {
    FEditor.Document();
    FEditor.FCursor = samples;
    FEditor.ClampPositions();
}

// ---------------------------------------------------------------------------------------------------
// File information

std::string TAudioEditor2FileInfo::GetGenreName(int index) const {
    // Stricter than SetGenre: -1 can be stored as a genre, but it has no entry in the list and so
    // no name.
    if (index < 0 || index >= audio_genres::Count)
        throw EAudioError("Genre " + std::to_string(index) + " does not exist.");
    return audio_genres::Name(index);
}

int TAudioEditor2FileInfo::GetSampleRate() const {
    return FEditor.Document().SampleRate();
}
int TAudioEditor2FileInfo::GetChannels() const {
    return FEditor.Document().Channels();
}
std::string TAudioEditor2FileInfo::GetTitle() const {
    return FEditor.FTags.Title;
}
void TAudioEditor2FileInfo::SetTitle(const std::string& value) {
    // The tag setters write to the editor's tags without asking for a document, unlike the sample
    // rate and channel count above.
    FEditor.FTags.Title = value;
}
std::string TAudioEditor2FileInfo::GetYear() const {
    return FEditor.FTags.Year;
}
void TAudioEditor2FileInfo::SetYear(const std::string& value) {
    FEditor.FTags.Year = value;
}
std::string TAudioEditor2FileInfo::GetArtist() const {
    return FEditor.FTags.Artist;
}
void TAudioEditor2FileInfo::SetArtist(const std::string& value) {
    FEditor.FTags.Artist = value;
}
std::string TAudioEditor2FileInfo::GetAlbum() const {
    return FEditor.FTags.Album;
}
void TAudioEditor2FileInfo::SetAlbum(const std::string& value) {
    FEditor.FTags.Album = value;
}
std::string TAudioEditor2FileInfo::GetDescription() const {
    // Kept outside FTags, so SetTags does not change it.
    return FEditor.FDescription;
}
std::string TAudioEditor2FileInfo::GetComment() const {
    return FEditor.FTags.Comment;
}
void TAudioEditor2FileInfo::SetComment(const std::string& value) {
    FEditor.FTags.Comment = value;
}
int TAudioEditor2FileInfo::GetGenre() const {
    return FEditor.FTags.Genre;
}

void TAudioEditor2FileInfo::SetGenre(int index) {
    // The indexes run from 0 to Count - 1, and -1 is accepted besides. A refused index leaves the
    // stored genre as it was.
    if (index < -1 || index >= audio_genres::Count)
        throw EAudioError("Genre " + std::to_string(index) + " does not exist.");
    FEditor.FTags.Genre = index;
}

const TAudioTags& TAudioEditor2FileInfo::GetTags() const {
    // Refers to the editor's own tags, so later setter calls show through it; copy the result to
    // keep a snapshot.
    return FEditor.FTags;
}

void TAudioEditor2FileInfo::SetTags(const TAudioTags& tags) {
    if (tags.Genre < -1 || tags.Genre >= audio_genres::Count)
        throw EAudioError("Genre " + std::to_string(tags.Genre) + " does not exist.");
    // Replaces the whole set, empty fields included. To change one field, start from a copy of
    // GetTags().
    FEditor.FTags = tags;
}

// ---------------------------------------------------------------------------------------------------
// File format

void TAudioEditor2FileFormat::SetWAV(int sampleRate, int channels, int bits) {
    // Stored unchecked; EncodedShape refuses bad values later. The format code stays as it is, so
    // these numbers count only when it is afWav.
    FFormat.WavSampleRate = sampleRate;
    FFormat.WavChannels = channels;
    FFormat.WavBits = bits;
}

void TAudioEditor2FileFormat::SetMP3CBR(int sampleRate, int kbps, int channels, int channelMode) {
    FFormat.Mp3ChannelMode = channelMode;
    // Without this, settings left by an earlier SetMP3 would still win over the constant rate
    // given here.
    FFormat.UseLameSettings = false;
    FFormat.Mp3SampleRate = sampleRate;
    FFormat.Mp3BitRate = kbps;
    FFormat.Mp3Channels = channels;
}

void TAudioEditor2FileFormat::SetMP3(const TAudioEditor2LameEnc& settings) {
    // Mp3SampleRate is not set here, yet EncodedShape still reads it unless the settings use a
    // preset.
    FFormat.UseLameSettings = true;
    FFormat.Lame = settings.Settings();
}

void TAudioEditor2FileFormat::SetOGG(int sampleRate, int channels, int kbps, int, int, int quality) {
    FFormat.OggSampleRate = sampleRate;
    FFormat.OggChannels = channels;
    FFormat.OggBitRate = kbps;
    FFormat.OggQuality = quality;
}

void TAudioEditor2FileFormat::SetWMA(int profile) {
    FFormat.WmaProfile = profile;
}

// ---------------------------------------------------------------------------------------------------
// Markers

void TAudioEditor2Markers::Add(std::int64_t position, std::int64_t length, const std::string& name,
                               const std::string& kind, int, int, int, int, int) {
    TAudioDocument& doc = FEditor.Document();
    // The position is clamped first because the room for the length depends on it. In a sound of
    // 1000 frames, position 900 with length 300 becomes length 100, and position 1200 becomes 1000
    // with length 0. An unclamped position would make the upper limit of the next clamp negative.
    position = std::clamp<std::int64_t>(position, 0, doc.Length());
    length = std::clamp<std::int64_t>(length, 0, doc.Length() - position);
    FEditor.FCurrentMarker = doc.Markers().Add(position, length, name, kind);
    FEditor.InvalidateView();
}

void TAudioEditor2Markers::DeleteCurrent() {
    TAudioDocument& doc = FEditor.Document();
    // Delete needs the number, so it is reset afterwards. As markers count from 1, 0 stands for no
    // current marker.
    doc.Markers().Delete(FEditor.FCurrentMarker);
    FEditor.FCurrentMarker = 0;
    FEditor.InvalidateView();
}

int TAudioEditor2Markers::Count() const {
    return FEditor.FDocument ? FEditor.FDocument->Markers().Count() : 0;
}

int TAudioEditor2Markers::GetCurrent() const {
    return FEditor.FCurrentMarker;
}

void TAudioEditor2Markers::SetCurrent(int number) {
    FEditor.Document().Markers().Item(number); // checks the number
    FEditor.FCurrentMarker = number;
}

std::int64_t TAudioEditor2Markers::GetLength() const {
    // No check of its own: the number, 0 after DeleteCurrent, goes to Item as it is. GetPosition
    // and GetName do the same.
    return FEditor.Document().Markers().Item(FEditor.FCurrentMarker).Length;
}

std::int64_t TAudioEditor2Markers::GetPosition() const {
    return FEditor.Document().Markers().Item(FEditor.FCurrentMarker).Position;
}

std::string TAudioEditor2Markers::GetName() const {
    return FEditor.Document().Markers().Item(FEditor.FCurrentMarker).Name;
}

// ---------------------------------------------------------------------------------------------------
// Channels

void TAudioEditor2Channel::SetChannel(int channel, int on) {
    if (channel != 1 && channel != 2)
        throw EAudioError("Channel " + std::to_string(channel) + " does not exist.");
    // Channels 1 and 2 are kept at indexes 0 and 1. The flag is stored before OnChange runs, so
    // the handler reads the new state; it runs even if the value did not change.
    FOn[channel - 1] = on != 0;
    if (OnChange) OnChange();
}

bool TAudioEditor2Channel::GetChannel(int channel) const {
    if (channel != 1 && channel != 2)
        throw EAudioError("Channel " + std::to_string(channel) + " does not exist.");
    return FOn[channel - 1];
}

// ---------------------------------------------------------------------------------------------------
// Transforms without effect processing

void TAudioEditor2Transform::InsertSilence(std::int64_t ms) {
    // The lambda holds ms by reference, so it must run before this method returns.
    FEditor.Operation([&](const TProgressFunc&) {
        TAudioDocument& doc = FEditor.Document();
        std::int64_t frames = audio_time::MsToSamples(ms, doc.SampleRate());
        // A negative time, or one too short to give a frame, inserts nothing.
        if (frames <= 0) return;
        TSequenceBuilder builder = doc.MakeBuilder();
        builder.AppendSilence(frames);
        // Remembered before the insert, so the cursor ends at the start of the new silence.
        std::int64_t at = FEditor.FCursor;
        doc.Insert(at, builder.Finish());
        FEditor.FCursor = at;
    });
}

void TAudioEditor2Transform::Silence() {
    FEditor.Operation([&](const TProgressFunc&) {
        TAudioDocument& doc = FEditor.Document();
        std::int64_t start = FEditor.SelStart(), end = FEditor.SelEnd();
        if (end <= start) return;
        TSequenceBuilder builder = doc.MakeBuilder();
        // The end is exclusive: a selection from 100 to 250 is replaced by 150 silent frames. The
        // sound keeps its length, so the same range can be selected again afterwards.
        builder.AppendSilence(end - start);
        doc.Replace(start, end - start, builder.Finish());
        FEditor.Select(start, end);
    });
}

// Runs a length-keeping effect over the selection through the editor's block stream; an empty selection
// changes nothing (but the operation still needs a document).
template <typename Effect> void TAudioEditor2Transform::ApplyToSelection() {
    // Decided before the effect is built, since its constructor needs the document's rate and
    // channels. The Document() call for a missing sound then happens inside Operation.
    if (!FEditor.HasDocument() || FEditor.SelEnd() <= FEditor.SelStart()) {
        FEditor.Operation([&](const TProgressFunc&) { FEditor.Document(); });
        return;
    }
    Effect effect(FEditor.Document().SampleRate(), FEditor.Document().Channels());
    FEditor.StreamSelection(effect);
}

void TAudioEditor2Transform::Reverse() {
    // The template's body is in this .cpp, so a wrapper for another effect belongs here as well.
    ApplyToSelection<effects::TReverseEffect>();
}

void TAudioEditor2Transform::Invert() {
    ApplyToSelection<effects::TInvertEffect>();
}
