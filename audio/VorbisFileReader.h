// Reads Ogg Vorbis files through the format's own library, for the files the general reader refuses or
// misreads, which players read all the same: streams whose writer repeated the headers at the first page
// of sound (with a negative granule position there), and chained files — songs one after another, each a
// stream of its own, perhaps at another rate or with other channels — which are read in full, every song
// in the first one's rate and channels, and streams that start over after their first page of sound.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class TVorbisFileReader {
public:
    // Whether the file begins with an Ogg page that holds a Vorbis identification header.
    static bool LooksLikeOggVorbis(const std::string& path);

    // Raises EAudioError when the library cannot read the file as Ogg Vorbis.
    explicit TVorbisFileReader(const std::string& path);
    ~TVorbisFileReader();
    TVorbisFileReader(const TVorbisFileReader&) = delete;
    TVorbisFileReader& operator=(const TVorbisFileReader&) = delete;

    int Links() const; // the streams chained one after another; 1 for a plain file
    // Whether the writer started the stream over after its first sound, which is then read from there
    // (see OggRestart.h).
    bool StartsOver() const;
    int SampleRate() const;
    int SourceChannels() const; // of the first stream
    int OutChannels() const;    // 1 or 2: more channels are folded into stereo within full scale
    // How far the first song's fold was turned down to stay within full scale (FoldLevel.h); 1 where
    // nothing is folded.
    double FoldHeadroom() const;
    int BitRate() const; // the first stream's nominal rate, else the file's average
    // The frames the streams' granule positions state, at the first stream's rate. A file written badly
    // may give a little more or less: the length is an estimate.
    std::int64_t LengthFrames() const;
    // The first stream's comments as (name, value), in the order stored.
    std::vector<std::pair<std::string, std::string>> Comments() const;
    // Reads up to `frames` frames, interleaved; 0 at the end. A stretch the library cannot decode is
    // skipped, as players do, and counted.
    std::int64_t Read(float* dst, std::int64_t frames);
    int Errors() const;

private:
    struct TImpl;
    std::unique_ptr<TImpl> FImpl;
};
