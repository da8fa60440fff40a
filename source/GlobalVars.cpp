/*
 * Keeps the settings record that the whole process shares and gives it the values it has before a
 * settings file is read. CurrentSettingsFolders finds this machine's folders, SetInitialValues
 * copies them into a record together with the fixed defaults, and GlobalVars hands out the shared
 * record. GlobalVars does not fill it: until SetInitialValues has run, the fields hold the zeros
 * and empty strings of their declaration. SetInitialValues overwrites the whole record, so it has
 * to run before stored settings are put in, not after.
 */
#include "source/GlobalVars.h"

#include "cd/Cddb.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/Paths.h"
#include "source/Drives.h"
#include "source/SystemFolders.h"

// The record is made at the first call; later calls return the same object, so a change made
// through one reference is seen through the others.
TGlobalVars& GlobalVars() {
    static TGlobalVars vars;
    return vars;
}

TSettingsFolders CurrentSettingsFolders() {
    TSettingsFolders folders;
    folders.DataFolder = DataFolderPath();
    ForceDirectories(folders.DataFolder); // a folder that cannot be made shows up when its files are written
    folders.TempFolder = TempFolderPath();
    // The slash is added here because file names are appended directly to the folder fields.
    folders.StateFolder = GetUserStateFolder() + "/";
    folders.CacheFolder = GetUserCacheFolder() + "/";
    folders.MusicFolder = ShellFolderPath("My Music");
    return folders;
}

void SetInitialValues(TGlobalVars& v, const TSettingsFolders& folders) {
    // Starting from a fresh record resets the fields not named below too: LastingTempFolder
    // becomes empty, and the memory limit, the history limit and the equalizer bands become 0.
    v = TGlobalVars();
    v.DataFolder = folders.DataFolder;
    v.TempFolder = folders.TempFolder;
    v.StateFolder = folders.StateFolder;
    v.CacheFolder = folders.CacheFolder;
    v.RecordingFile.clear();
    // The unit is days, so 30 seconds are divided by the 86400 seconds of a day.
    v.TimerRecordDuration = 30.0 / 86400.0;

    v.DefNotchFrequency = 10000, v.DefNotchSteepness = 50;
    v.DefBandPassFrequency = 10000, v.DefBandPassSteepness = 50;
    v.DefLowPassFrequency = 10000, v.DefLowPassSteepness = 50;
    v.DefLowShelfFrequency = 10000, v.DefLowShelfSteepness = 50, v.DefLowShelfGain = -10;
    v.DefHighShelfFrequency = 10000, v.DefHighShelfSteepness = 50, v.DefHighShelfGain = -10;
    v.DefPeakEQFrequency = 10000, v.DefPeakEQSteepness = 50, v.DefPeakEQGain = -10;
    v.DefVibratoSweepDepth = 40, v.DefVibratoSweepRate = 15, v.DefVibratoSweepPhase = 95;

    v.ProductWebPage = "https://olva-audio.example/editor/";
    v.SupportWebPage = "https://olva-audio.example/support/";
    v.CompanyWebPage = "https://olva-audio.example/";
    v.UpgradeWebPage = "https://olva-audio.example/editor/update/";
    v.CddbServerAddr = CddbPublicServer;
    v.CddbServerPort = "80";
    v.CddbServerPath = "/~cddb/cddb.cgi";
    v.CddbEmail.clear();

    v.LastOpenDir = folders.MusicFolder;
    v.ShowStartDialog = true;
    v.CommandBarWidth = 210;
    v.EffectPanelOnFront = true;
    v.AccuEnabled = false;
    v.AccuAttackTime = 100, v.AccuReleaseTime = 300, v.AccuAttackLevel = -45, v.AccuReleaseLevel = -45;
    v.OP_PromptNewFile = true;
    v.OP_DefSample = 44100, v.OP_DefChannel = 2;
    v.OP_UseDefFolder = true;
    v.OP_WorkingFolder = folders.CacheFolder;
    v.OP_PlayAfterOpened = false, v.OP_PlayAfterEdit = false, v.OP_PlayAfterBookmark = false,
    v.OP_PlayAfterRegion = false;
    v.RegionFormLeft = 0, v.RegionFormTop = 0, v.RegionFormWidth = 550, v.RegionFormHeight = 200;
    // Starts directly below the region window, whose top 0 and height 200 end where this top of
    // 200 begins.
    v.BookmarkFormLeft = 0, v.BookmarkFormTop = 200, v.BookmarkFormWidth = 550, v.BookmarkFormHeight = 200;
    v.ExportFolder = folders.MusicFolder;
    v.ExportFormat = 0;
    v.FreAnalysisFormLeft = 0, v.FreAnalysisFormTop = 0, v.FreAnalysisFormWidth = 550,
    v.FreAnalysisFormHeight = 300;
    v.BatchFileFormatUseTheSame = true;
    v.BatchFileFormatIndex = 1;
    v.BatchFileSaveFolderUseTheSame = true;
    v.BatchFileSaveFolderpath = folders.MusicFolder;
    // Must be set here, since the fresh record's 0 is neither an effect (1 to 21) nor "none" (-1).
    v.PreviewOperationTypes = -1;
    v.DefNewFileSampleRate = 3, v.DefNewFileChannels = 0;
    v.SelectePartPercent = 100, v.AudioInBufferPercent = 100;
    v.IncreaseSelection = true;
    v.InsertSilenceTime = 100;
    v.DefAmplify = 25, v.DefNormalize = 100;
    v.DefLoudnessTarget = -16, v.DefLoudnessCeiling = -1, v.DefLoudnessLimit = 0;
    v.DefCompressorThreshold = -10, v.DefCompressorRate = 50;
    v.DefHighPass = 200;
    // the equalizer bands start flat (0), as the fresh record has them
    v.DefEchoDelayTime = 200, v.DefEchoMixDepth = 70, v.DefEchoFeedbackGain = 40;
    v.DefReverbDelayTime = 30, v.DefReverbMixDepth = 60, v.DefReverbFeedbackGain = 60, v.DefReverbGain = 30,
    v.DefReverbFrequency = 11025, v.DefReverbTaps = 8;
    v.DefFadeInt = 50, v.DefFadeFin = 50;
    v.DefMixChanLL = 50, v.DefMixChanLR = 50, v.DefMixChanRL = 50, v.DefMixChanRR = 50;
    v.DefNoiseReductionThreshold = -13, v.DefNoiseReductionRate = 99, v.DefNoiseReductionRMSTime = 55;
    v.DefSpeedChange = 100, v.DefPitchChange = 100;
    v.DefPhaserDelayTime = 300, v.DefPhaserMixDepth = 30, v.DefPhaserFeedbackGain = 45;
    v.DefFlangerDelayRate = 14, v.DefFlangerMixDepth = 50, v.DefFlangerFeedbackGain = 30,
    v.DefFlangerSweepDepth = 99, v.DefFlangerSweepRate = 18, v.DefFlangerSweepPhase = 40;
    v.DefChorusDelayRate = 10, v.DefChorusMixDepth = 20, v.DefChorusFeedbackGain = 60,
    v.DefChorusSweepDepth = 0, v.DefChorusSweepRate = 0, v.DefChorusSweepPhase = 90;
    // Type 0 selects the preset, and preset 1 gives 44100 Hz, stereo, 16 bits in SetupWavOutput;
    // the other three values count only once the type is not 0.
    v.OutputWAVType = 0, v.OutputWAVPersets = 1, v.OutputWAVSampleType = 7, v.OutputWAVBitesPerSample = 1,
    v.OutputWAVMode = 0;
    v.OutputMP3Type = 0, v.OutputMP3Presets = 8, v.OutputMP3Mode = 0;
    v.OutputMP3CBR = true;
    v.OutputMP3CBRBitRate = 10, v.OutputMP3VBRBitRateMin = 8, v.OutputMP3VBRBitRateMax = 12;
    v.OutputMP3QualityLevel = true;
    // SetupMp3Output turns this round as 9 - 2, so the encoder is given VBR quality 7.
    v.OutputMP3QualityLevelValue = 2;
    v.OutputMP3ABRBitRate = 10;
    v.OutputMP3WriteXING = true, v.OutputMP3Checksum = false;
    // Preset 4 is the fifth entry of SetupOggOutput's rates, 192, in stereo.
    v.OutputOGGType = 0, v.OutputOGGPresets = 4, v.OutputOGGMode = 0;
    v.OutputOGGABR = false;
    v.OutputOGGABRBitRate = 4;
    v.OutputOGGQualityValue = 60;
    v.OutputWMAPresets = 5;
    // Preset 1 is 16 bits at level 5, and the specified settings start out equal to it.
    v.OutputFLACType = 0, v.OutputFLACPresets = 1, v.OutputFLACLevel = 5, v.OutputFLACBits = 0;
    v.OutputOpusType = 0, v.OutputOpusPresets = 4, v.OutputOpusBitRate = 9, v.OutputOpusMode = 0;
    v.OutputOpusCBR = false, v.OutputOpusSpeech = false;
    v.OutputM4AType = 0, v.OutputM4APresets = 2, v.OutputM4ABitRate = 6, v.OutputM4AMode = 0,
    v.OutputM4ABits = 0;
    v.OutputM4AALAC = false;
}
