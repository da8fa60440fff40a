// The output set-up: the output settings of the settings record turned into the settings of a writer
// for its next file. The target is the editor's file-format interface (saving the document) or a file
// writer (batch runs); both take the same format calls. MP3 with encoder settings goes through the
// target's own encoder settings object, which keeps what earlier set-ups gave it.
#pragma once

#include "audio/AudioEncoder.h"
#include "audio/AudioOutputFormat.h"
#include "source/GlobalVars.h"
#include "source/ValueTables.h"

#include <algorithm>
#include <array>
#include <cstdint>

template <class TTarget> void SetupWavOutput(TTarget& Target, const TGlobalVars& Vars) {
    if (Vars.OutputWAVType != 0) {
        Target.SetWAV(WavSampleRateFromIndex(Vars.OutputWAVSampleType),
                      ChannelsFromModeIndex(Vars.OutputWAVMode),
                      WavBitsPerSampleFromIndex(Vars.OutputWAVBitesPerSample));
        return;
    }
    switch (Vars.OutputWAVPersets) {
    case 0:
        Target.SetWAV(22050, 2, 16);
        break;
    case 2:
        Target.SetWAV(96000, 2, 16);
        break;
    default:
        Target.SetWAV(44100, 2, 16);
        break;
    }
}

template <class TTarget>
void SetupMp3Output(TTarget& Target, TAudioEditor2LameEnc& LameEnc, const TGlobalVars& Vars) {
    if (Vars.OutputMP3Type == 0) {
        if (Vars.OutputMP3Presets <= 10) LameEnc.SetPreset(Vars.OutputMP3Presets + 1);
        Target.SetMP3(LameEnc);
        return;
    }
    if (Vars.OutputMP3CBR) {
        // The constant rate keeps the chosen mode: joint stereo and dual channels as much as stereo.
        Target.SetMP3CBR(44100, Mp3BitRateFromIndex(Vars.OutputMP3CBRBitRate),
                         Mp3ChannelsFromModeIndex(Vars.OutputMP3Mode),
                         Mp3ChannelModeFromIndex(Vars.OutputMP3Mode));
        return;
    }
    switch (Vars.OutputMP3Mode) {
    case 0:
        LameEnc.SetChannels(2), LameEnc.SetChannelMode(1);
        break;
    case 1:
        LameEnc.SetChannels(2), LameEnc.SetChannelMode(2);
        break;
    case 2:
        LameEnc.SetChannels(2), LameEnc.SetChannelMode(4);
        break;
    case 3:
        LameEnc.SetChannels(1);
        break;
    default:
        break;
    }
    LameEnc.SetMaxBitRate(Mp3VbrMaxBitRateFromIndex(Vars.OutputMP3VBRBitRateMax));
    LameEnc.SetMinBitRate(Mp3VbrMinBitRateFromIndex(Vars.OutputMP3VBRBitRateMin));
    if (Vars.OutputMP3QualityLevel) {
        LameEnc.SetBitRateMode(0);
        LameEnc.SetVBRQuality(static_cast<std::int16_t>(9 - Vars.OutputMP3QualityLevelValue));
    } else {
        LameEnc.SetBitRateMode(4);
        LameEnc.SetAverageBitRate(Mp3BitRateFromIndex(Vars.OutputMP3ABRBitRate));
    }
    LameEnc.SetXingHeader(Vars.OutputMP3WriteXING ? -1 : 0);
    LameEnc.SetChecksum(Vars.OutputMP3Checksum ? -1 : 0);
    Target.SetMP3(LameEnc);
}

template <class TTarget> void SetupOggOutput(TTarget& Target, const TGlobalVars& Vars) {
    if (Vars.OutputOGGType == 0) {
        constexpr std::array<int, 7> presetRates{64, 96, 128, 160, 192, 256, 320};
        if (Vars.OutputOGGPresets >= presetRates.size()) return;
        Target.SetOGG(44100, Vars.OutputOGGPresets == 0 ? 1 : 2, presetRates[Vars.OutputOGGPresets], 0, 0,
                      -1);
    } else if (Vars.OutputOGGType == 1) {
        const int channels = ChannelsFromModeIndex(Vars.OutputOGGMode);
        if (Vars.OutputOGGABR)
            Target.SetOGG(44100, channels, OggBitRateFromIndex(Vars.OutputOGGABRBitRate), 0, 0, -1);
        else
            Target.SetOGG(44100, channels, 0, 0, 0,
                          static_cast<std::int16_t>(Vars.OutputOGGQualityValue * 10));
    }
}

template <class TTarget> void SetupWmaOutput(TTarget& Target, const TGlobalVars& Vars) {
    constexpr std::array<int, 7> profiles{36, 23, 16, 13, 11, 10, 8};
    if (Vars.OutputWMAPresets < profiles.size()) Target.SetWMA(profiles[Vars.OutputWMAPresets]);
}

// The FLAC, ALAC and Opus outputs keep the sound's own rate and channels where they can: `Rate` and
// `Channels` are those of the document or of the file converted. (Opus is coded at 48 kHz whatever the
// rate; the header tells the sound's.)
struct TLosslessPreset {
    int Bits, Level;
};
inline constexpr std::array<TLosslessPreset, 5> FlacPresets{{{16, 0}, {16, 5}, {16, 8}, {24, 5}, {24, 8}}};

template <class TTarget>
void SetupFlacOutput(TTarget& Target, const TGlobalVars& Vars, int Rate, int Channels) {
    if (Vars.OutputFLACType != 0) {
        Target.SetFLAC(Rate, Channels, LosslessBitsFromIndex(Vars.OutputFLACBits),
                       std::min<int>(Vars.OutputFLACLevel, 8));
        return;
    }
    if (Vars.OutputFLACPresets >= FlacPresets.size()) return;
    const TLosslessPreset preset = FlacPresets[Vars.OutputFLACPresets];
    Target.SetFLAC(Rate, Channels, preset.Bits, preset.Level);
}

struct TOpusPreset {
    int Kbps, Channels;
    bool Speech;
};
inline constexpr std::array<TOpusPreset, 6> OpusPresets{
    {{24, 1, true}, {48, 2, false}, {64, 2, false}, {96, 2, false}, {128, 2, false}, {192, 2, false}}};

template <class TTarget> void SetupOpusOutput(TTarget& Target, const TGlobalVars& Vars) {
    if (Vars.OutputOpusType != 0) {
        Target.SetOpus(ChannelsFromModeIndex(Vars.OutputOpusMode),
                       OpusBitRateFromIndex(Vars.OutputOpusBitRate), Vars.OutputOpusCBR,
                       Vars.OutputOpusSpeech);
        return;
    }
    if (Vars.OutputOpusPresets >= OpusPresets.size()) return;
    const TOpusPreset preset = OpusPresets[Vars.OutputOpusPresets];
    Target.SetOpus(preset.Channels, preset.Kbps, false, preset.Speech);
}

// AAC at the sound's rate where AAC has it, else at 44,100 Hz; ALAC keeps the sound's rate and channels.
struct TM4aPreset {
    int Kbps, Channels; // 0 kbps: ALAC at 16 bits
};
inline constexpr std::array<TM4aPreset, 6> M4aPresets{
    {{64, 1}, {128, 2}, {192, 2}, {256, 2}, {320, 2}, {0, 0}}};

inline int AacRateFor(int Rate) {
    return AacSampleRateAllowed(Rate) ? Rate : 44100;
}

template <class TTarget>
void SetupM4aOutput(TTarget& Target, const TGlobalVars& Vars, int Rate, int Channels) {
    if (Vars.OutputM4AType != 0) {
        if (Vars.OutputM4AALAC)
            Target.SetM4aAlac(Rate, Channels, LosslessBitsFromIndex(Vars.OutputM4ABits));
        else
            Target.SetM4aAac(AacRateFor(Rate), ChannelsFromModeIndex(Vars.OutputM4AMode),
                             AacBitRateFromIndex(Vars.OutputM4ABitRate));
        return;
    }
    if (Vars.OutputM4APresets >= M4aPresets.size()) return;
    const TM4aPreset preset = M4aPresets[Vars.OutputM4APresets];
    if (preset.Kbps == 0)
        Target.SetM4aAlac(Rate, Channels, 16);
    else
        Target.SetM4aAac(AacRateFor(Rate), preset.Channels, preset.Kbps);
}
