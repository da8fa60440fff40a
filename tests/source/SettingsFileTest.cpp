/*
 * Checks how a TGlobalVars record travels to and from the settings file, and where that file is
 * placed. The tests of reading and writing start from a record filled with fixed folder paths,
 * load or save it through a file in a test folder, and compare fields or the raw text. The round
 * trip is driven by the SettingKeys table, so a new key is covered there without further work, but
 * the literal list in the first-start test has to be extended by hand. The last tests redirect the
 * XDG variables to steer the choice of folder.
 */
#include "source/SettingsFile.h"

#include "TestFolder.h"
#include "platform/rtl/Exceptions.h"
#include "source/GlobalVars.h"
#include "source/SettingsKeys.h"
#include "tests/support/EnvironmentGuard.h"

#include <gtest/gtest.h>

#include <sstream>
#include <type_traits>

namespace {

// Fixed paths make the expected text the same on every machine. The third one, without a closing
// slash, becomes the initial LastOpenDir, ExportFolder and BatchFileSaveFolderpath; the last
// becomes OP_WorkingFolder.
const TSettingsFolders Folders{"/data/OLVA/", "/tmp/", "/home/u/Music", "/home/u/.local/state/OLVA/",
                               "/home/u/.cache/OLVA/"};

// Each call builds a separate record, so one can be changed or loaded into while another serves as
// the baseline.
TGlobalVars InitialVars() {
    TGlobalVars vars;
    SetInitialValues(vars, Folders);
    return vars;
}

// The key lines of a settings file, in order, without the section header.
std::vector<std::string> KeyLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        // getline splits at the line feed and leaves the carriage return of a "\r\n" ending. It
        // has to go before the test for an empty line, otherwise a blank line would still hold one
        // character and be returned as a key line.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line.front() != '[') lines.push_back(line);
    }
    return lines;
}

// Every stored field as text, to compare two records key by key.
std::string FieldText(const TGlobalVars& vars, const TSettingKey& key) {
    // key.Field is a variant of pointers to members, so visit picks the field's type and the
    // lambda reads that field from the given record. Bools and numbers both pass through int, so
    // true becomes "1".
    return std::visit(
        [&](auto field) {
            using T = std::remove_cv_t<std::remove_reference_t<decltype(vars.*field)>>;
            // The record is const, so the type behind the reference is const too. Without
            // remove_cv above, a string field would not match std::string and would fall into the
            // numeric branch, which cannot compile for it.
            if constexpr (std::is_same_v<T, std::string>)
                return vars.*field;
            else
                return std::to_string(static_cast<int>(vars.*field));
        },
        key.Field);
}

// Covers a start with no file at all: loading reports false, leaves the initial values in the
// record and creates the file from them.
TEST(SettingsFileTest, FirstStartWritesEveryKeyWithItsInitialValueInOrder) {
    TTestFolder folder("settings-first");
    TGlobalVars vars = InitialVars();
    const std::string path = folder.Path() + SettingsFileName;
    // False means that nothing was read, not that something went wrong; the file read back below
    // was written by this very call.
    EXPECT_FALSE(LoadSettings(vars, path));
    // The stored form, compared line by line: spelling, order and number format all count. Since a
    // missing key falls back to its initial value, renaming one would make existing files lose
    // what they hold for it.
    const std::vector<std::string> expected{"LastOpenDir=/home/u/Music",
                                            "ShowStartDialog=1",
                                            "CommandBarWidth=210",
                                            "EffectPanelOnFront=1",
                                            "AccuEnabled=0",
                                            "AccuAttackTime=100",
                                            "AccuReleaseTime=300",
                                            "AccuAttackLevel=-45",
                                            "AccuReleaseLevel=-45",
                                            "OP_PromptNewFile=1",
                                            "OP_DefSample=44100",
                                            "OP_DefChannel=2",
                                            "OP_UseDefFolder=1",
                                            "OP_WorkingFolder=/home/u/.cache/OLVA/",
                                            "OP_PlayAfterOpened=0",
                                            "OP_PlayAfterEdit=0",
                                            "OP_PlayAfterBookmark=0",
                                            "OP_PlayAfterRegion=0",
                                            "RegionFormLeft=0",
                                            "RegionFormTop=0",
                                            "RegionFormWidth=550",
                                            "RegionFormHeight=200",
                                            "BookmarkFormLeft=0",
                                            "BookmarkFormTop=200",
                                            "BookmarkFormWidth=550",
                                            "BookmarkFormHeight=200",
                                            "ExportFolder=/home/u/Music",
                                            "ExportFormat=0",
                                            "FreAnalysisFormLeft=0",
                                            "FreAnalysisFormTop=0",
                                            "FreAnalysisFormWidth=550",
                                            "FreAnalysisFormHeight=300",
                                            "BatchFileFormatUseTheSame=1",
                                            "BatchFileFormatIndex=1",
                                            "BatchFileSaveFolderUseTheSame=1",
                                            "BatchFileSaveFolderpath=/home/u/Music",
                                            "PreviewOperationTypes=-1",
                                            "DefNewFileSampleRate=3",
                                            "DefNewFileChannels=0",
                                            "SelectePartPercent=100",
                                            "AudioInBufferPercent=100",
                                            "IncreaseSelection=1",
                                            "InsertSilenceTime=100",
                                            "DefAmplify=25",
                                            "DefNormalize=100",
                                            "DefLoudnessTarget=-16",
                                            "DefLoudnessCeiling=-1",
                                            "DefLoudnessLimit=0",
                                            "DefCompressorThreshold=-10",
                                            "DefCompressorRate=50",
                                            "DefHighPass=200",
                                            "EqualizerBuf1=0",
                                            "EqualizerBuf2=0",
                                            "EqualizerBuf3=0",
                                            "EqualizerBuf4=0",
                                            "EqualizerBuf5=0",
                                            "EqualizerBuf6=0",
                                            "EqualizerBuf7=0",
                                            "EqualizerBuf8=0",
                                            "EqualizerBuf9=0",
                                            "EqualizerBuf10=0",
                                            "EqualizerBuf11=0",
                                            "EqualizerBuf12=0",
                                            "DefEchoDelayTime=200",
                                            "DefEchoMixDepth=70",
                                            "DefEchoFeedbackGain=40",
                                            "DefReverbDelayTime=30",
                                            "DefReverbMixDepth=60",
                                            "DefReverbFeedbackGain=60",
                                            "DefReverbGain=30",
                                            "DefReverbFrequency=11025",
                                            "DefReverbTaps=8",
                                            "DefFadeInt=50",
                                            "DefFadeFin=50",
                                            "DefMixChanLL=50",
                                            "DefMixChanLR=50",
                                            "DefMixChanRL=50",
                                            "DefMixChanRR=50",
                                            "DefNoiseReductionThreshold=-13",
                                            "DefNoiseReductionRate=99",
                                            "DefNoiseReductionRMSTime=55",
                                            "DefSpeedChange=100",
                                            "DefPitchChange=100",
                                            "DefPhaserDelayTime=300",
                                            "DefPhaserMixDepth=30",
                                            "DefPhaserFeedbackGain=45",
                                            "DefFlangerDelayRate=14",
                                            "DefFlangerMixDepth=50",
                                            "DefFlangerFeedbackGain=30",
                                            "DefFlangerSweepDepth=99",
                                            "DefFlangerSweepRate=18",
                                            "DefFlangerSweepPhase=40",
                                            "DefChorusDelayRate=10",
                                            "DefChorusMixDepth=20",
                                            "DefChorusFeedbackGain=60",
                                            "DefChorusSweepDepth=0",
                                            "DefChorusSweepRate=0",
                                            "DefChorusSweepPhase=90",
                                            "OutputWAVType=0",
                                            "OutputWAVPersets=1",
                                            "OutputWAVSampleType=7",
                                            "OutputWAVBitesPerSample=1",
                                            "OutputWAVMode=0",
                                            "OutputMP3Type=0",
                                            "OutputMP3Presets=8",
                                            "OutputMP3Mode=0",
                                            "OutputMP3CBR=1",
                                            "OutputMP3CBRBitRate=10",
                                            "OutputMP3VBRBitRateMin=8",
                                            "OutputMP3VBRBitRateMax=12",
                                            "OutputMP3QualityLevel=1",
                                            "OutputMP3QualityLevelValue=2",
                                            "OutputMP3ABRBitRate=10",
                                            "OutputMP3WriteXING=1",
                                            "OutputMP3Checksum=0",
                                            "OutputOGGType=0",
                                            "OutputOGGPresets=4",
                                            "OutputOGGMode=0",
                                            "OutputOGGABR=0",
                                            "OutputOGGABRBitRate=4",
                                            "OutputOGGQualityValue=60",
                                            "OutputWMAPresets=5",
                                            "OutputFLACType=0",
                                            "OutputFLACPresets=1",
                                            "OutputFLACLevel=5",
                                            "OutputFLACBits=0",
                                            "OutputOpusType=0",
                                            "OutputOpusPresets=4",
                                            "OutputOpusBitRate=9",
                                            "OutputOpusMode=0",
                                            "OutputOpusCBR=0",
                                            "OutputOpusSpeech=0",
                                            "OutputM4AType=0",
                                            "OutputM4APresets=2",
                                            "OutputM4ABitRate=6",
                                            "OutputM4AMode=0",
                                            "OutputM4ABits=0",
                                            "OutputM4AALAC=0",
                                            "CddbServerAddr=gnudb.gnudb.org",
                                            "CddbServerPort=80",
                                            "CddbServerPath=/~cddb/cddb.cgi",
                                            "CddbEmail=",
                                            "MemoryLimitMB=0",
                                            "HistoryLimitMB=0"};
    const std::string text = folder.Read(SettingsFileName);
    // "[SYSTEM]" is eight characters long. The header needs its own check because KeyLines drops
    // lines that begin with a bracket; it is in capitals when the file is new.
    EXPECT_EQ(text.substr(0, 8), "[SYSTEM]");
    EXPECT_EQ(KeyLines(text), expected);
    // Once the file is there, loading reads it.
    EXPECT_TRUE(LoadSettings(vars, path));
}

// The fields checked here have no line in the list of stored keys above, so their starting values
// are held by this test alone.
TEST(SettingsFileTest, RunTimeValuesStartAsDocumented) {
    TGlobalVars vars = InitialVars();
    EXPECT_EQ(vars.DataFolder, "/data/OLVA/");
    EXPECT_EQ(vars.TempFolder, "/tmp/");
    EXPECT_EQ(vars.StateFolder, "/home/u/.local/state/OLVA/");
    EXPECT_EQ(vars.CacheFolder, "/home/u/.cache/OLVA/");
    EXPECT_EQ(vars.RecordingFile, "");
    // The duration is kept as a fraction of a day: 30 seconds are 30 / 86400, about 0.000347.
    // Multiplying back gives seconds, and the comparison allows for the last digits lost in
    // rounding.
    EXPECT_DOUBLE_EQ(vars.TimerRecordDuration * 86400.0, 30.0);
    EXPECT_EQ(vars.DefNotchFrequency, 10000);
    EXPECT_EQ(vars.DefLowShelfGain, -10);
    EXPECT_EQ(vars.DefPeakEQSteepness, 50);
    EXPECT_EQ(vars.DefVibratoSweepDepth, 40);
    EXPECT_EQ(vars.DefVibratoSweepRate, 15);
    EXPECT_EQ(vars.DefVibratoSweepPhase, 95);
}

// Changes each key in the table, saves, loads into a fresh record and compares key by key, so a
// key that is written but not read, or read into the wrong field, shows up by name.
TEST(SettingsFileTest, EveryKeyRoundTrips) {
    TTestFolder folder("settings-roundtrip");
    const std::string path = folder.Path() + SettingsFileName;
    TGlobalVars written = InitialVars();
    // A value for every key that differs from its initial value and is usable for that key.
    int n = 0;
    for (const TSettingKey& key : SettingKeys()) {
        // The running number goes into strings and into numbers without a range, so two such keys
        // of one type that were mixed up would not compare equal by chance.
        ++n;
        std::visit(
            [&](auto field) {
                using T = std::remove_reference_t<decltype(written.*field)>;
                // Strings become "/folder 1" and so on, and bools are flipped. A number with a
                // range takes its upper end, or the lower end if it already stands at the upper,
                // so loading accepts it. A number without a range takes -1000 - n, for example
                // -1003 for the third key, which is far from the initial values.
                if constexpr (std::is_same_v<T, std::string>)
                    written.*field = "/folder " + std::to_string(n);
                else if constexpr (std::is_same_v<T, bool>)
                    written.*field = !(written.*field);
                else
                    written.*field = static_cast<T>(
                        key.HasRange() ? (written.*field == key.Max ? key.Min : key.Max) : -1000 - n);
            },
            key.Field);
    }
    SaveSettings(written, path);
    // Starting from initial values means that a key lost on the way shows its initial value and
    // not the one written.
    TGlobalVars read = InitialVars();
    ASSERT_TRUE(LoadSettings(read, path));
    for (const TSettingKey& key : SettingKeys()) {
        EXPECT_EQ(FieldText(read, key), FieldText(written, key)) << key.Key;
        // Guards the test itself: if the value chosen above were equal to the initial one, the
        // comparison before this would pass even for a key that was not stored.
        EXPECT_NE(FieldText(read, key), FieldText(InitialVars(), key)) << key.Key;
    }
}

// Puts the odd values into one file, so it also shows that a line that cannot be used does not
// stop the lines after it from being read. In general an unusable value leaves the field as it was
// before loading, which here is the initial value.
TEST(SettingsFileTest, BadNumbersMissingKeysAndUnusableValues) {
    TTestFolder folder("settings-bad");
    // The header is spelled differently from the one a new file gets, and its keys are still
    // found: section names match without regard to case.
    const std::string path = folder.Write(SettingsFileName, "[System]\r\n"
                                                            "ShowStartDialog=2\r\n"
                                                            "EffectPanelOnFront=0\r\n"
                                                            "CommandBarWidth=wide\r\n"
                                                            "DefAmplify=99999999999\r\n"
                                                            "DefHighPass=  300  \r\n"
                                                            "DefNewFileSampleRate=259\r\n"
                                                            "DefNewFileChannels=257\r\n"
                                                            "OutputWAVSampleType=12\r\n"
                                                            "OutputMP3Presets=-1\r\n"
                                                            "ExportFormat=4\r\n"
                                                            "BatchFileFormatIndex=-1\r\n"
                                                            "RegionFormWidth=0\r\n"
                                                            "BookmarkFormHeight=-20\r\n"
                                                            "OutputOGGQualityValue=0\r\n"
                                                            "OP_DefChannel=3\r\n"
                                                            "OP_DefSample=-44100\r\n"
                                                            "PreviewOperationTypes=12\r\n"
                                                            "LastOpenDir=/music/old\r\n");
    TGlobalVars vars = InitialVars();
    ASSERT_TRUE(LoadSettings(vars, path));
    EXPECT_TRUE(vars.ShowStartDialog);       // any non-zero number is true
    // The initial value is true, so false shows that the line was read.
    EXPECT_FALSE(vars.EffectPanelOnFront);   //
    EXPECT_EQ(vars.CommandBarWidth, 210);    // not a number: the initial value
    EXPECT_EQ(vars.DefAmplify, 25);          // too large for 32 bits
    // The initial value is 200, so 300 has to come from the file, with the blanks on both sides
    // removed.
    EXPECT_EQ(vars.DefHighPass, 300);        // blanks around a value do not matter
    EXPECT_EQ(vars.DefNewFileSampleRate, 3); // low byte of 259
    // 257 - 256 = 1, while the initial value is 0, so the narrowing to a byte really happens
    // before the value is judged.
    EXPECT_EQ(vars.DefNewFileChannels, 1);   // low byte of 257
    EXPECT_EQ(vars.OutputWAVSampleType, 7);  // beyond the rate list: kept
    // -1 as a byte is 256 - 1 = 255. The range is applied to that narrowed number, so the field
    // stays at its initial 8.
    EXPECT_EQ(vars.OutputMP3Presets, 8);     // low byte 255 is beyond the presets
    // 4 is refused for this key and the initial 0 stays; the index below likewise refuses -1 and
    // stays at 1.
    EXPECT_EQ(vars.ExportFormat, 0);
    EXPECT_EQ(vars.BatchFileFormatIndex, 1);
    // A window size has to be positive: both the zero width here and the height of -20 below are
    // refused in favour of the initial sizes.
    EXPECT_EQ(vars.RegionFormWidth, 550);
    EXPECT_EQ(vars.BookmarkFormHeight, 200);
    // Zero is refused here, although it is an ordinary value for many other keys, so the lower
    // limit belongs to the key.
    EXPECT_EQ(vars.OutputOGGQualityValue, 60);
    // Three channels and a negative sample rate are refused, each on its own, and the initial 2
    // and 44100 stay.
    EXPECT_EQ(vars.OP_DefChannel, 2);
    EXPECT_EQ(vars.OP_DefSample, 44100);
    // This key starts at -1 and takes the 12 from the file.
    EXPECT_EQ(vars.PreviewOperationTypes, 12);
    EXPECT_EQ(vars.LastOpenDir, "/music/old");
    EXPECT_EQ(vars.DefEchoDelayTime, 200); // missing keys keep the initial values
    EXPECT_EQ(vars.ExportFolder, "/home/u/Music");
}

// The CD database server an earlier version shipped (a name that never resolved) is replaced by the
// public one when a settings file still holds it, and written back so; a server the user chose is kept,
// as are the port and path stored with either.
TEST(SettingsFileTest, ARetiredDefaultCDDatabaseServerGivesWayToThePublicOne) {
    struct TCase {
        std::string Stored;
        std::string Loaded;
    };
    // The retired name is recognised in any mix of capitals, as host names do not depend on case.
    // The other two, a host name and a numeric address, stand for servers the user chose and must
    // come through untouched.
    const TCase cases[] = {{"cddb.olva-audio.example", "gnudb.gnudb.org"},
                           {"CDDB.OLVA-Audio.Example", "gnudb.gnudb.org"},
                           {"freedb.example.net", "freedb.example.net"},
                           {"192.168.1.20", "192.168.1.20"}};
    for (const TCase& c : cases) {
        // Names the stored server in a failure message, since the four cases share the same
        // checks.
        SCOPED_TRACE(c.Stored);
        TTestFolder folder("settings-cddb");
        // The port and the path differ from the initial 80 and the initial path, so the checks
        // below can tell a kept value from one that was reset along with the server.
        const std::string path = folder.Write(SettingsFileName, "[SYSTEM]\r\nCddbServerAddr=" + c.Stored +
                                                                    "\r\nCddbServerPort=8880\r\n"
                                                                    "CddbServerPath=/cgi-bin/cddb.cgi\r\n");
        TGlobalVars vars = InitialVars();
        ASSERT_TRUE(LoadSettings(vars, path));
        EXPECT_EQ(vars.CddbServerAddr, c.Loaded);
        EXPECT_EQ(vars.CddbServerPort, "8880");
        EXPECT_EQ(vars.CddbServerPath, "/cgi-bin/cddb.cgi");
        // The replacement is made in the record on loading; the file gets the new name when the
        // record is saved.
        SaveSettings(vars, path);
        // The line ending is part of the search, so a longer value that merely begins with the
        // expected name does not match.
        EXPECT_NE(folder.Read(SettingsFileName).find("CddbServerAddr=" + c.Loaded + "\r\n"),
                  std::string::npos);
    }
}

// The user's address for the CD database is kept under "CddbEmail": read back as stored, also from a file
// whose server is the retired default that gives way on loading, and written back unchanged. A file
// without the key leaves it empty, so the CD window asks.
TEST(SettingsFileTest, TheCDDatabaseAddressIsKeptBesideTheServer) {
    struct TCase {
        std::string File;
        std::string Loaded;
    };
    // The first file pairs an address with the retired server, so replacing one must not disturb
    // the other. The second puts the address before the server and uses bytes outside ASCII, which
    // have to come back unchanged. The third has no address key, and the field stays empty.
    const TCase cases[] = {
        {"[SYSTEM]\r\nCddbServerAddr=cddb.olva-audio.example\r\nCddbEmail=ann@example.org\r\n",
         "ann@example.org"},
        {"[SYSTEM]\r\nCddbEmail=\xE5\xB1\xB1\xE7\x94\xB0@example.jp\r\nCddbServerAddr=my.server.test\r\n",
         "\xE5\xB1\xB1\xE7\x94\xB0@example.jp"},
        {"[SYSTEM]\r\nCddbServerAddr=cddb.olva-audio.example\r\n", ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.File);
        TTestFolder folder("settings-cddb-email");
        const std::string path = folder.Write(SettingsFileName, c.File);
        TGlobalVars vars = InitialVars();
        ASSERT_TRUE(LoadSettings(vars, path));
        EXPECT_EQ(vars.CddbEmail, c.Loaded);
        SaveSettings(vars, path);
        // Loading the saved file into a new record shows that the address survives a second trip,
        // when the file holds the full set of keys and the server has already been replaced.
        TGlobalVars again = InitialVars();
        ASSERT_TRUE(LoadSettings(again, path));
        EXPECT_EQ(again.CddbEmail, c.Loaded);
        // In the third case this looks for "CddbEmail=" directly followed by the line ending:
        // saving writes the key even when its value is empty.
        EXPECT_NE(folder.Read(SettingsFileName).find("CddbEmail=" + c.Loaded + "\r\n"), std::string::npos);
    }
}

// The view settings are written one at a time by their own functions and share the file with the
// record. SaveSettings therefore has to merge its keys into what is there; writing the file from
// nothing would lose them.
TEST(SettingsFileTest, SaveKeepsTheViewKeysAndOtherSections) {
    TTestFolder folder("settings-view");
    const std::string path = folder.Path() + SettingsFileName;
    // These calls come before the save and create the file, so the save meets foreign sections as
    // well as a foreign key in its own section.
    WriteSettingInteger("Horizontal", "Format", 1, path);
    WriteSettingBool("System", "BlackWhite", false, path);
    // Written as a string and read below as an integer: the file holds plain text, and the type is
    // decided by the reader.
    WriteSettingString("WaveMode", "Mode", "2", path);
    SaveSettings(InitialVars(), path);
    // The default passed to each of these three reads differs from the stored value, so a key
    // dropped by the save would return the default and fail.
    EXPECT_EQ(ReadSettingInteger("Horizontal", "Format", 2, path), 1);
    EXPECT_FALSE(ReadSettingBool("System", "BlackWhite", true, path));
    EXPECT_EQ(ReadSettingInteger("WaveMode", "Mode", 1, path), 2);
    EXPECT_EQ(ReadSettingInteger("Vertical", "Format", 3, path), 3); // missing: the default
    // "System" and "SYSTEM" are one section.
    const std::string text = folder.Read(SettingsFileName);
    // The section was first written as "System", and the save must add its keys under that header.
    // A second header in capitals would split the settings over two sections.
    EXPECT_EQ(text.find("[SYSTEM]"), std::string::npos);
    // A bool is stored as 0 or 1, not as a word.
    EXPECT_NE(text.find("BlackWhite=0"), std::string::npos);
}

// A failed save has to be reported to the caller and must leave the earlier file whole, so the
// user loses the new changes at most.
TEST(SettingsFileTest, UnwritableFolderRaisesAndKeepsTheOldFile) {
    TTestFolder folder("settings-unwritable");
    // The stored 40 differs from the 25 in the record being saved, so a file that was replaced
    // after all would not compare equal at the end.
    const std::string old = "[SYSTEM]\r\nDefAmplify=40\r\n";
    const std::string path = folder.Write(SettingsFileName, old);
    TGlobalVars vars = InitialVars();
    {
        // The inner block ends the life of this guard before the file is read back for the
        // comparison.
        TUnwritableFolder locked(folder.Path());
        // A plain try block instead of EXPECT_THROW, because the message matters too: it has to
        // name the full path that could not be written.
        try {
            SaveSettings(vars, path);
            ADD_FAILURE() << "no error raised";
        } catch (const EIniFileException& e) {
            EXPECT_EQ(e.Message(), "Unable to write to " + path);
        }
        // Writing a single key fails in the same way as saving the whole record, so callers of
        // either need to handle this exception.
        EXPECT_THROW(WriteSettingInteger("Horizontal", "Format", 1, path), EIniFileException);
    }
    // Compared as a whole, so a save that emptied or shortened the file before failing would be
    // noticed.
    EXPECT_EQ(folder.Read(SettingsFileName), old);
}

// Something exists at the path but cannot be read. Loading answers false, as it does for a missing
// file, but here it must not go on to write the initial values.
TEST(SettingsFileTest, UnreadableFileGivesDefaultsAndIsNotReplaced) {
    TTestFolder folder("settings-unreadable");
    const std::string path = folder.Path() + SettingsFileName;
    std::filesystem::create_directory(path); // something that cannot be read as a file
    TGlobalVars vars = InitialVars();
    EXPECT_FALSE(LoadSettings(vars, path));
    EXPECT_EQ(vars.DefAmplify, 25);
    // Still a directory, so the load neither removed it nor put a new file in its place.
    EXPECT_TRUE(std::filesystem::is_directory(path));
}

// Asking for the path has a side effect: it creates the data folder. The variables must be set
// before the calls, since the folders are worked out from them.
TEST(SettingsFileTest, FileLiesInTheDataFolderWhichIsCreated) {
    TTestFolder config("settings-path");
    TEnvironmentGuard env;
    // config.Path() ends in a slash and the result below holds no doubled one.
    env.Set("XDG_CONFIG_HOME", config.Path());
    EXPECT_EQ(SettingsFilePath(), config.Path() + "OLVA/" + SettingsFileName);
    EXPECT_TRUE(std::filesystem::is_directory(config.Path() + "OLVA"));

    // Given without a closing slash, unlike the configuration folder, yet the results below have
    // the separator in place: either form of the variable works.
    env.Set("XDG_STATE_HOME", config.Path() + "state");
    env.Set("XDG_CACHE_HOME", config.Path() + "cache");
    const TSettingsFolders folders = CurrentSettingsFolders();
    EXPECT_EQ(folders.DataFolder, config.Path() + "OLVA/");
    // The temporary folder depends on the machine, so only its closing slash is checked. File
    // names are joined to these folders by plain concatenation, which needs that slash.
    EXPECT_EQ(folders.TempFolder.back(), '/');
    // The state and cache folders are made only when something is first written there.
    EXPECT_EQ(folders.StateFolder, config.Path() + "state/OLVA/");
    EXPECT_EQ(folders.CacheFolder, config.Path() + "cache/OLVA/");
    // Checked after CurrentSettingsFolders has run, to show that naming these two folders does not
    // create them, in contrast to the data folder.
    EXPECT_FALSE(std::filesystem::exists(folders.StateFolder));
    EXPECT_FALSE(std::filesystem::exists(folders.CacheFolder));
}

TEST(SettingsFileTest, FileLiesInTheConfigurationRootWhenTheDataFolderCannotBeMade) {
    TTestFolder config("settings-path-blocked");
    // A file with the folder's name blocks its creation, even for a user with full rights.
    config.Write("OLVA", "a file where the folder should be");
    TEnvironmentGuard env;
    env.Set("XDG_CONFIG_HOME", config.Path());
    // The configuration root does exist here, so the settings file goes directly into it, without
    // the "OLVA/" part.
    EXPECT_EQ(SettingsFilePath(), config.Path() + SettingsFileName);
}

// A home no folder can be made in (read-only, or a file in the way): the settings file is named in the data
// folder, where it belongs, not in a configuration root that is not there either.
TEST(SettingsFileTest, WithoutAConfigurationRootTheFileIsNamedInTheDataFolder) {
    TTestFolder home("settings-path-no-root");
    // A path that runs through a plain file cannot be created, so neither "home/.config" nor the
    // data folder below it can come into being.
    home.Write("home", "a file where the home folder should be");
    TEnvironmentGuard env;
    env.Set("XDG_CONFIG_HOME", home.Path() + "home/.config");
    // The path is still returned although nothing exists there; the failure is left to the moment
    // of writing.
    EXPECT_EQ(SettingsFilePath(), home.Path() + "home/.config/OLVA/" + SettingsFileName);
    TGlobalVars vars = InitialVars();
    try {
        // Called without a path, so the save works out the location itself and has to arrive at
        // the one checked above.
        SaveSettings(vars);
        ADD_FAILURE() << "the settings were written";
    } catch (const Exception& e) {
        // Only the end of the path is searched for, so the wording around it may change, but the
        // message must point at the data folder.
        EXPECT_NE(e.Message().find(".config/OLVA/" + std::string(SettingsFileName)), std::string::npos)
            << e.Message();
    }
}

} // namespace
