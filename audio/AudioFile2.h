// Block reading and writing of sound files for batch conversion and recording. The reader delivers
// interleaved float blocks until an empty one; the writer takes blocks in a given input format and
// encodes them in the chosen output format, under the file's name only once it is closed.
#pragma once

#include "audio/AudioOutputFormat.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TAudioDecoder;
class TAudioWriter;

class TAudioFile2 {
public:
    TAudioFile2();
    ~TAudioFile2();

    // Reading. Open raises EAudioError when the file cannot be decoded.
    void Open(const std::string& path, int reserved1 = 0, int reserved2 = 1);
    // Up to `count` samples (elements, not frames; whole frames only); empty at the end of the file. A
    // file of more than two channels is read folded into stereo at the level the editor opens it at.
    std::vector<float> Read(std::int64_t count);
    // The source as stored.
    // Frames a full read delivers; where the file cannot state it exactly, the first call counts them
    // with a decoder of its own.
    std::int64_t GetLength() const;
    int GetSampleRate() const;
    int GetChannels() const;
    int GetBits() const;
    int GetBitRate() const; // bits per second
    // FFmpeg's short name of a compressed stream's codec ("alac", "aac"), as TAudioDecoder::CodecName.
    std::string GetCodecName() const;
    int GetOriginalRate() const; // as TAudioDecoder::OriginalRate
    // The decoded stream that Read delivers.
    int GetDecodedSampleRate() const;
    int GetDecodedChannels() const;

    // Writing. Without an input format, blocks are taken in the output format's rate and channels.
    void SetInputFormat(int sampleRate, int channels);
    void SetWAV(int sampleRate, int channels, int bits);
    // The WAV format (rate, channels, bits) of an existing sound file.
    void SetWAVFormatOfFile(const std::string& path);
    // channelMode as the MP3 settings object takes it: 1 stereo, 2 joint stereo, 4 dual channels.
    void SetMP3CBR(int sampleRate, int kbps, int channels, int channelMode = 1);
    void SetMP3(const TAudioFile2LameEnc& settings);
    void SetOGG(int sampleRate, int channels, int kbps, int reserved1, int reserved2, int quality);
    void SetWMA(int profile);
    void SetFLAC(int sampleRate, int channels, int bits, int level) {
        SetFlacFormat(FFormat, sampleRate, channels, bits, level);
    }
    // Coded at 48 kHz, whatever the sound's rate.
    void SetOpus(int channels, int kbps, bool constantRate, bool speech) {
        SetOpusFormat(FFormat, channels, kbps, constantRate, speech);
    }
    // The rate the sound had before it was first coded as Opus, which a file of sound at 48 kHz states
    // again; SetOpus forgets it.
    void SetOpusOriginalRate(int rate) { FFormat.OpusInputRate = rate; }
    void SetM4aAac(int sampleRate, int channels, int kbps) {
        SetM4aAacFormat(FFormat, sampleRate, channels, kbps);
    }
    void SetM4aAlac(int sampleRate, int channels, int bits) {
        SetM4aAlacFormat(FFormat, sampleRate, channels, bits);
    }
    // Whether these parameters can be written.
    bool CanWriteMP3(int sampleRate, int kbps, int channels) const;
    bool CanWriteOGG(int sampleRate, int channels, int kbps, int reserved1, int reserved2) const;
    void Create(const std::string& path, int flag = 0);
    // A WAV file written under its own name from the first block on (a recording), its header brought up
    // to date every `headerEverySeconds` of sound written: a process that dies while writing (a crash, an
    // out-of-memory kill, kill -9) leaves a file that reads exactly up to the last update. The WAV format
    // must be set (SetWAV).
    void CreateGrowing(const std::string& path, double headerEverySeconds);
    void Write(const std::vector<float>& samples);
    // Brings a growing file's header up to everything written so far (a recording that pauses).
    void UpdateHeader();

    // Ends reading and writing; a file being written is completed and appears under its name. After a
    // Write that failed it raises EAudioError and leaves no file.
    void Close();
    // Ends writing after a Write that failed (a full disk) with the file completed from what reached
    // it, where its format allows (WAV); as Close otherwise.
    void CloseWithWhatWasWritten();

private:
    // Ends any writer and settles the input shape a new file is written from.
    void BeginWriting();

    std::unique_ptr<TAudioDecoder> FReader;
    std::string FReadPath;
    mutable std::int64_t FLength = -1; // counted once
    float FFoldGain = 1.0f;            // raises a sound folded from more channels (FoldLevel.h)
    std::unique_ptr<TAudioWriter> FWriter;
    TOutputFormat FFormat;
    int FInputRate = 0, FInputChannels = 0;
    // A growing file: input frames between header updates (0: none), and written since the last one.
    std::int64_t FFramesBetweenHeaders = 0;
    std::int64_t FFramesSinceHeader = 0;
};
