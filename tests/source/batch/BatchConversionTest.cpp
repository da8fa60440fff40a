// The batch converter's work on files, without its window: the command records, one file converted as
// one stream (compared with the editor applying the same commands to the whole file), output names and
// formats, failures that leave nothing behind, and stopping.
#include "audio/AudioDecoder.h"
#include "audio/AudioEditor2.h"
#include "audio/AudioEditor2Interfaces.h"
#include "audio/AudioFile2.h"
#include "audio/effects/LoudnessMeter.h"
#include "source/GlobalVars.h"
#include "source/batch/BatchCommands.h"
#include "source/batch/BatchFileConverter.h"
#include "source/batch/BatchOutputNames.h"
#include "source/batch/BatchRunner.h"
#include "source/effects/EffectParameters.h"
#include "tests/source/AppTestSupport.h"
#include "tests/source/TestFolder.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/ProcessLimit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <thread>

namespace batch_conversion_test {

using app_test::ReadSound;
using app_test::TDecoded;
using app_test::TestPiece;
using app_test::WriteSound;

// Every caller gets its own copy of the initial settings, so a test may change fields without
// touching another test or the global settings.
TGlobalVars Defaults() {
    TGlobalVars vars;
    SetInitialValues(vars, {"/data/", "/tmp/", "/music"});
    return vars;
}

// The values are positional and their meaning depends on the kind: for Echo, {120, 50, 40} are
// delay time, mix depth and feedback gain.
TBatchCommand Command(TBatchCommandKind Kind, std::vector<int> Values) {
    return TBatchCommand{Kind, std::move(Values)};
}

// Runs every file to its end and answers the results by file.
std::vector<TBatchFileResult> RunAll(const TGlobalVars& Vars, const std::vector<TBatchCommand>& Commands,
                                     const std::vector<std::string>& Sources, const std::string& Folder) {
    // Jobs are added in the order of the sources, so a job's number is also the index of its
    // source and of its result.
    std::vector<TBatchJob> jobs;
    for (const std::string& source : Sources)
        jobs.push_back({source, Folder});
    TBatchRunner runner(Vars, Commands, jobs);
    runner.Start();
    std::vector<TBatchFileResult> results(Sources.size());
    std::size_t finished = 0;
    // Files may finish in any order, hence the placement by job number. The loop ends when as many
    // results have come in as there are sources; with no sources it does not run at all. It has no
    // time limit, so a job that never reports would hang the test.
    while (finished < Sources.size()) {
        for (auto& done : runner.TakeFinished()) {
            results[done.Job] = done.Result;
            ++finished;
        }
        // Gives the processor to the workers between two polls.
        std::this_thread::yield();
    }
    return results;
}

// Only the folder itself is listed, subfolders by name and not by content. A set lets tests
// compare the listing whatever order the file system gives.
std::set<std::string> FilesIn(const std::string& Folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(Folder))
        names.insert(entry.path().filename().string());
    return names;
}

// The largest magnitude over all channels together, where 1.0 is full scale; no samples give 0.
double Peak(const std::vector<float>& Samples) {
    float peak = 0;
    for (float s : Samples)
        peak = std::max(peak, std::fabs(s));
    return peak;
}

// Each kind is followed from the default settings to its record, its text and its identifier, and
// from the identifier back to the kind. Identifiers and texts are compared literally, so changing
// the wording breaks this test.
TEST(BatchCommandsTest, RecordsTakeTheDefaultsAndShowTheirSettings) {
    TGlobalVars vars = Defaults();
    struct TCase {
        TBatchCommandKind Kind;
        const char* Identifier;
        std::string Text;
    };
    const std::vector<TCase> cases{
        {TBatchCommandKind::InsertSilenceAtTheStart, "Insert Silence At The Start",
         "Silence Time (ms) = 100"},
        {TBatchCommandKind::Amplify, "Amplify", "Amplify Gain (%) = 25"},
        {TBatchCommandKind::Normalize, "Normalize", "Normalize Peak Level (%) = 100"},
        {TBatchCommandKind::LoudnessNormalize, "Loudness Normalize",
         "Target Loudness (LUFS) = -16, True Peak Ceiling (dBTP) = -1, peaks limited"},
        {TBatchCommandKind::Equalizer, "Equalizer", "Click on Settings to view or change."},
        {TBatchCommandKind::Echo, "Echo",
         "Delay Time (ms) = 200, Mix Depth (%) = 70, Feedback Gain (%) = 40"},
        {TBatchCommandKind::ConvertSampleType, "Convert Sample Rate And Channel",
         "Convert Sample Rate = 44100, Convert Channel = Stereo"},
    };
    for (const TCase& c : cases) {
        const TBatchCommand command = MakeBatchCommand(c.Kind, vars);
        EXPECT_EQ(BatchCommandIdentifier(c.Kind), c.Identifier);
        EXPECT_EQ(BatchSettingsText(command), c.Text);
        TBatchCommandKind kind{};
        ASSERT_TRUE(BatchCommandKindOf(c.Identifier, kind));
        EXPECT_EQ(kind, c.Kind);
    }
    // The equalizer's text shows no numbers, so the count of its values is checked apart.
    EXPECT_EQ(MakeBatchCommand(TBatchCommandKind::Equalizer, vars).Values.size(), 12u);
    // Six different values tie each label to its position in the record; two swapped values would
    // show.
    EXPECT_EQ(
        BatchSettingsText(Command(TBatchCommandKind::Reverb, {1, 2, 3, 4, 5, 6})),
        "Delay Time (ms) = 1, Mix Depth (%) = 2, Feedback Gain (%) = 3Reverb Gain (%) = 4, Reverb Frequency: "
        "(Hz) = 5, Taps Before delay Feedback = 6");
    // The record holds choices, not the rate itself: index 9 stands for 6000 Hz and channel choice
    // 1 for mono.
    EXPECT_EQ(BatchSettingsText(Command(TBatchCommandKind::ConvertSampleType, {9, 1})),
              "Convert Sample Rate = 6000, Convert Channel = Mono");
    // The list texts carry two leading blanks that the identifiers do not have. The last two
    // positions are pinned, so an entry inserted ahead of them fails here.
    EXPECT_EQ(BatchCommandListTexts().size(), 18u);
    EXPECT_EQ(BatchCommandListTexts()[16], "  Chorus");
    EXPECT_EQ(BatchCommandListTexts()[17], "  Loudness Normalize");
    TBatchCommandKind kind{};
    // The lookup is case-sensitive: "Amplify" is known, "amplify" is not.
    EXPECT_FALSE(BatchCommandKindOf("amplify", kind));
}

// The upper bounds belong to their step: 10000 still gives 36, while 10001 moves on to 23. The
// same holds at the top, where 130000 gives 10 and 130001 gives 8.
TEST(BatchCommandsTest, WmaProfilesFollowTheSourceBitRate) {
    const std::pair<int, int> cases[] = {{10000, 36}, {10001, 23}, {34000, 23},  {50000, 16},
                                         {66000, 13}, {98000, 11}, {130000, 10}, {130001, 8}};
    for (const auto& [bits, profile] : cases)
        EXPECT_EQ(WmaProfileForBitRate(bits), profile) << bits;
}

// Three files in mixed formats through Amplify, Echo and Normalize: each file as one stream gives what
// the editor gives applying the same commands to the whole file.
TEST(BatchConversionTest, AChainOverAFileGivesWhatTheEditorGivesOnTheWholeFile) {
    TTestFolder folder("batch-chain");
    const std::vector<std::string> sources{folder.Path() + "a.wav", folder.Path() + "b.mp3",
                                           folder.Path() + "c.ogg"};
    // The three sources differ in length, format and channel count, so a mix-up between the files
    // would not pass the comparison of lengths below.
    WriteSound(sources[0], TestPiece(44100, 2, 3.3), 44100, 2, afWav);
    WriteSound(sources[1], TestPiece(44100, 2, 2.6), 44100, 2, afMp3);
    WriteSound(sources[2], TestPiece(44100, 1, 2.1), 44100, 1, afOgg);
    // Normalize comes last and depends on the peak of the whole file after the echo. A converter
    // that normalized block by block would differ from the editor.
    const std::vector<TBatchCommand> chain{Command(TBatchCommandKind::Amplify, {150}),
                                           Command(TBatchCommandKind::Echo, {120, 50, 40}),
                                           Command(TBatchCommandKind::Normalize, {90})};
    TGlobalVars vars = Defaults();
    // The output format is chosen explicitly, since two of the sources are lossy and would
    // otherwise be encoded again, which rules out a comparison sample by sample.
    vars.BatchFileFormatUseTheSame = false;
    vars.BatchFileFormatIndex = 0; // WAV, 32 bits, at the source's rate
    vars.OutputWAVType = 1, vars.OutputWAVBitesPerSample = 3;
    const std::string out = folder.Path() + "out/";
    std::filesystem::create_directories(out);
    for (const auto& result : RunAll(vars, chain, sources, out))
        ASSERT_EQ(result.Outcome, TBatchFileOutcome::Done) << result.Message;

    for (const std::string& source : sources) {
        const std::string stem = std::filesystem::path(source).stem().string();
        SCOPED_TRACE(stem);
        TAudioEditor2 editor;
        editor.Open(source);
        const std::int64_t length = editor.Document().Length();
        // The reference run covers the whole document, as the batch does.
        editor.Position().SetSelectionStart(0);
        editor.Position().SetSelectionEnd(length);
        editor.Position().SetSelection(-1);
        TGlobalVars effect = vars;
        // The editor's effects take their values from the settings, so the chain's numbers are
        // repeated there. They have to be changed together with the chain above.
        effect.DefAmplify = 150, effect.DefEchoDelayTime = 120, effect.DefEchoMixDepth = 50,
        effect.DefEchoFeedbackGain = 40;
        // The order must be that of the chain, because the level set by Normalize is found after
        // the other two.
        ApplyEditorEffect(editor.Transform(), eiAmplify, effect);
        ApplyEditorEffect(editor.Transform(), eiEcho, effect);
        editor.Transform().Normalize(90.0f, -1);
        const std::vector<float> expected = editor.Document().ReadInterleaved(0, editor.Document().Length());
        const TDecoded batch = ReadSound(out + stem + ".wav");
        // The WAV settings write stereo: a mono source has its channel on both sides.
        const std::size_t channels = std::size_t(editor.Document().Channels());
        ASSERT_EQ(batch.Channels, 2);
        // Frames are compared, not samples, because a mono document holds one sample per frame and
        // the written file two.
        ASSERT_EQ(batch.Samples.size() / 2, expected.size() / channels);
        // For a mono source, output samples 6 and 7 are both compared with expected sample 3. The
        // largest difference is kept, so a single bad block cannot hide in an average.
        double worst = 0;
        for (std::size_t i = 0; i < batch.Samples.size(); ++i)
            worst =
                std::max(worst, double(std::fabs(batch.Samples[i] - expected[channels == 2 ? i : i / 2])));
        EXPECT_LT(worst, 1e-4);
        // 90 % of full scale, checked on its own as well, so that the batch and the editor cannot
        // agree on a wrong level unnoticed.
        EXPECT_NEAR(Peak(batch.Samples), 0.9, 0.01);
    }

    // The same run into MP3 and into OGG: whole files at the formats' rate, at the normalized level.
    for (int index : {1, 2}) {
        // MP3 and OGG are lossy, so length and peak are compared within 0.1 here instead of the
        // samples one by one. A folder for each format keeps the count of three files meaningful.
        vars.BatchFileFormatIndex = index;
        const std::string encoded = folder.Path() + (index == 1 ? "mp3/" : "ogg/");
        std::filesystem::create_directories(encoded);
        for (const auto& result : RunAll(vars, chain, sources, encoded))
            ASSERT_EQ(result.Outcome, TBatchFileOutcome::Done) << result.Message;
        const TDecoded first = ReadSound(encoded + (index == 1 ? "a.mp3" : "a.ogg"));
        EXPECT_EQ(first.SampleRate, 44100);
        // Samples divided by channels and then by the rate give seconds, here those of the
        // 3.3-second source.
        EXPECT_NEAR(double(first.Samples.size()) / first.Channels / first.SampleRate, 3.3, 0.1);
        EXPECT_NEAR(Peak(first.Samples), 0.9, 0.1);
        EXPECT_EQ(FilesIn(encoded).size(), 3u);
    }
}

// A folder of episodes recorded at different levels, stereo and mono, leaves at one loudness under the
// ceiling: each output file reads the target within half a unit, its true peak under the ceiling; a mono
// file is measured as the one channel it is, not as the two sides the chain gives it on.
TEST(BatchConversionTest, LoudnessNormalizeBringsEveryFileToTheTarget) {
    TTestFolder folder("batch-loudness");
    struct TSource {
        const char* Name;
        int Channels;
        float Gain;
    };
    // The gains of the two stereo files are a factor of 20 apart, about 26 dB, so they need
    // clearly different corrections to meet at one target.
    const TSource sources[] = {{"quiet.wav", 2, 0.05f}, {"loud.wav", 2, 1.0f}, {"mono.wav", 1, 0.3f}};
    std::vector<std::string> paths;
    for (const TSource& source : sources) {
        std::vector<float> samples = TestPiece(44100, source.Channels, 4.0);
        for (float& sample : samples)
            sample *= source.Gain;
        paths.push_back(folder.Path() + source.Name);
        WriteSound(paths.back(), samples, 44100, source.Channels, afWav);
    }
    TGlobalVars vars = Defaults();
    // With the source's format and a separate output folder, each result carries its source's file
    // name, which the reading below relies on.
    vars.BatchFileFormatUseTheSame = true;
    const std::string out = folder.Path() + "out/";
    std::filesystem::create_directories(out);
    for (const auto& result :
         RunAll(vars, {Command(TBatchCommandKind::LoudnessNormalize, {-16, -1})}, paths, out))
        ASSERT_EQ(result.Outcome, TBatchFileOutcome::Done) << result.Message;
    for (const TSource& source : sources) {
        SCOPED_TRACE(source.Name);
        const TDecoded result = ReadSound(out + source.Name);
        // Asserted before measuring: a mono file written as two equal channels would read about 3
        // LU louder than the one channel.
        ASSERT_EQ(result.Channels, source.Channels);
        effects::TLoudnessMeter meter(result.SampleRate, result.Channels);
        // The meter takes a count of frames, hence the division by the channels.
        meter.Add(result.Samples.data(), result.Samples.size() / std::size_t(result.Channels));
        EXPECT_NEAR(meter.Integrated(), -16, 0.5);
        EXPECT_LE(meter.TruePeak(), -1.0);
    }
}

// The failing file stands between two good ones, so the run has to go on after the failure and
// keep the results apart.
TEST(BatchConversionTest, AFileThatFailsMidwayLeavesNoOutputAndTheOthersFinish) {
    TTestFolder folder("batch-failure");
    const std::vector<std::string> sources{folder.Path() + "one.wav", folder.Path() + "long.wav",
                                           folder.Path() + "three.wav"};
    // The sources are written before the limit is set, as the long one would not fit either.
    WriteSound(sources[0], TestPiece(22050, 1, 1.0), 22050, 1, afWav);
    // 12 seconds in stereo are 1058400 samples, more than the 409600 bytes allowed below even at
    // one byte each. The short files hold 22050 samples and fit.
    WriteSound(sources[1], TestPiece(44100, 2, 12.0), 44100, 2, afWav);
    WriteSound(sources[2], TestPiece(22050, 1, 1.0), 22050, 1, afWav);
    TGlobalVars vars = Defaults();
    vars.BatchFileFormatUseTheSame = true;
    // Declared outside the block so that the limit is lifted again before the results are checked.
    std::vector<TBatchFileResult> results;
    {
        // Writes beyond 400 KB fail: the 12 seconds of the long file do not fit.
        TFileSizeLimit limit(400 * 1024);
        results = RunAll(vars, {Command(TBatchCommandKind::Amplify, {50})}, sources, folder.Path());
    }
    EXPECT_EQ(results[0].Outcome, TBatchFileOutcome::Done);
    EXPECT_EQ(results[2].Outcome, TBatchFileOutcome::Done);
    ASSERT_EQ(results[1].Outcome, TBatchFileOutcome::Failed);
    // The message has to name the file, since a run over many files reports them together.
    EXPECT_NE(results[1].Message.find("long.wav"), std::string::npos) << results[1].Message;
    // Nothing half-written anywhere: the sources and the two new files only.
    EXPECT_EQ(FilesIn(folder.Path()),
              (std::set<std::string>{"one.wav", "long.wav", "three.wav", "one(1).wav", "three(1).wav"}));
    // The short file written under the limit is complete: one second at 22050 Hz in one channel.
    EXPECT_EQ(ReadSound(folder.Path() + "one(1).wav").Samples.size(), 22050u);
}

// A result the commands push beyond full scale is not written unless clipping was allowed: the result
// gives the peak it would reach, and nothing is left behind.
TEST(BatchConversionTest, AResultThatWouldClipIsWrittenOnlyWhenAllowed) {
    TTestFolder folder("batch-clip");
    const std::string source = folder.Path() + "piece.wav"; // peak 0.75
    WriteSound(source, TestPiece(22050, 2, 3.0), 22050, 2, afWav);
    TGlobalVars vars = Defaults();
    vars.BatchFileFormatUseTheSame = true;
    const std::string out = folder.Path() + "out/";
    std::filesystem::create_directories(out);
    // Convert is called directly here, without a runner, so the test supplies the stop flag and
    // the progress callback itself; neither does anything.
    const std::atomic<bool> stop{false};
    const auto none = [](int) {};
    // Peak is the level the refused result would have reached. It is not looked at where the
    // outcome is Done, hence the zeros there.
    struct TCase {
        TBatchCommand Command;
        TBatchFileOutcome Outcome;
        double Peak;
    };
    // From a peak of 0.75, amplifying to 200 % would reach 1.5 and is refused, while 120 % gives
    // 0.9 and passes. Normalizing sets the peak outright: 500 % asks for 5.0, and 100 % lands on
    // full scale, which is still allowed.
    const std::vector<TCase> cases{
        {Command(TBatchCommandKind::Normalize, {500}), TBatchFileOutcome::WouldClip, 5.0},
        {Command(TBatchCommandKind::Amplify, {200}), TBatchFileOutcome::WouldClip, 1.5},
        {Command(TBatchCommandKind::Normalize, {100}), TBatchFileOutcome::Done, 0},
        {Command(TBatchCommandKind::Amplify, {120}), TBatchFileOutcome::Done, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(BatchSettingsText(c.Command));
        // New names and a new converter for each case, so that no case depends on what the one
        // before it left in them.
        TBatchOutputNames names;
        TBatchFileConverter converter(vars, {c.Command}, names);
        const TBatchFileResult result = converter.Convert(source, out, stop, none);
        EXPECT_EQ(result.Outcome, c.Outcome) << result.Message;
        if (c.Outcome == TBatchFileOutcome::WouldClip) {
            EXPECT_NEAR(result.Peak, c.Peak, 0.01);
            // This holds only while the folder is empty at the start of each case, which is why a
            // written file is removed below.
            EXPECT_TRUE(std::filesystem::is_empty(out));
        } else {
            EXPECT_LE(Peak(ReadSound(result.Output).Samples), 1.0);
            std::filesystem::remove(result.Output);
        }
    }
    // Allowed, the clipped result is written, cut at full scale.
    TBatchOutputNames names;
    // The last argument allows clipping. The command is the one refused in the first case, so the
    // argument alone makes the difference.
    TBatchFileConverter allowed(vars, {Command(TBatchCommandKind::Normalize, {500})}, names, true);
    const TBatchFileResult result = allowed.Convert(source, out, stop, none);
    ASSERT_EQ(result.Outcome, TBatchFileOutcome::Done) << result.Message;
    // The peak reads 1.0, not 5.0.
    EXPECT_NEAR(Peak(ReadSound(result.Output).Samples), 1.0, 1e-3);
}

// The second value is the source's own peak. A file already at 1.05 that stays at 1.05 is no fault
// of the commands, but raising it to 1.2 is. An excess of 1e-7 counts as rounding and does not
// clip.
TEST(BatchConversionTest, OnlyWhatTheCommandsBringBeyondFullScaleClips) {
    const struct {
        double Result, Source;
        bool Clips;
    } cases[] = {{0.9, 0.5, false}, {1.0, 0.5, false},   {1.0 + 1e-7, 0.8, false}, {1.01, 0.5, true},
                 {5.0, 0.75, true}, {1.05, 1.05, false}, {1.2, 1.05, true}};
    for (const auto& c : cases)
        EXPECT_EQ(BatchResultClips(c.Result, c.Source), c.Clips) << c.Result << " from " << c.Source;
}

TEST(BatchConversionTest, ReadingFailuresAreReportedAndNameNoOutput) {
    TTestFolder folder("batch-unreadable");
    // An MPEG frame starts with a byte of all ones, which a run of 'x' does not contain, so the
    // decoder finds no frame despite the file's extension.
    const std::string broken = folder.Write("broken.mp3", std::string(3000, 'x'));
    TGlobalVars vars = Defaults();
    TBatchOutputNames names;
    // With no commands the converter only reads and writes, so the failure must come from the
    // reading.
    TBatchFileConverter converter(vars, {}, names);
    const std::atomic<bool> stop{false};
    const auto none = [](int) {};
    TBatchFileResult result = converter.Convert(broken, folder.Path(), stop, none);
    EXPECT_EQ(result.Outcome, TBatchFileOutcome::Failed);
    EXPECT_EQ(result.Message, "An error occurred while transforming file:\r\n\r\nThe file \"" + broken +
                                  "\" is damaged or the format is not supported.");
    // This file was not created. A missing source has its own message, without the introduction
    // that a damaged one gets.
    result = converter.Convert(folder.Path() + "gone.wav", folder.Path(), stop, none);
    EXPECT_EQ(result.Message, "File do not exist: " + folder.Path() + "gone.wav");
    // Neither attempt leaves an output file, not even an empty one.
    EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"broken.mp3"});
}

TEST(BatchConversionTest, AStopEndsTheFileAtItsNextBlockAndLeavesNothing) {
    TTestFolder folder("batch-stop");
    const std::string source = folder.Path() + "long.wav";
    WriteSound(source, TestPiece(44100, 2, 8.0), 44100, 2, afWav);
    TGlobalVars vars = Defaults();
    TBatchOutputNames names;
    TBatchFileConverter converter(vars, {Command(TBatchCommandKind::Echo, {100, 50, 50})}, names);
    std::atomic<bool> stop{false};
    int calls = 0;
    // The stop is requested from the progress callback once a quarter is done, so it falls in the
    // middle of the file whatever the speed of the machine.
    const TBatchFileResult result = converter.Convert(source, folder.Path(), stop, [&](int percent) {
        ++calls;
        if (percent >= 25) stop = true;
    });
    EXPECT_EQ(result.Outcome, TBatchFileOutcome::Stopped);
    EXPECT_LE(calls, 4); // one block after the request at most
    // The source alone is left: the part written before the stop is gone.
    EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"long.wav"});
}

// Where the system lets no worker thread be started (a limit on processes or memory), the run says so
// as an error the window shows, and nothing is left running or half done.
TEST(BatchConversionTest, ARunThatCannotStartAThreadSaysSo) {
    TTestFolder folder("batch-no-threads");
    const std::string source = folder.Path() + "short.wav";
    WriteSound(source, TestPiece(44100, 2, 1.0), 44100, 2, afWav);
    const TGlobalVars vars = Defaults();
    // The returned number tells the cases apart: 0 for the expected error, 1 for an error with
    // another message, 2 for a start that did not fail.
    const int status = process_limit::Run([&] {
        TBatchRunner runner(vars, {Command(TBatchCommandKind::Amplify, {50})}, {{source, folder.Path()}}, 2);
        try {
            // Start itself has to throw; a failure noticed later by a worker would end as 2.
            runner.Start();
        } catch (const Exception& e) {
            return e.Message().find("no thread can be started") != std::string::npos ? 0 : 1;
        }
        return 2;
    });
    EXPECT_DONE_UNDER_PROCESS_LIMIT(status);
    // The source was written before the limit applied, and the failed start adds nothing to the
    // folder.
    EXPECT_EQ(FilesIn(folder.Path()), std::set<std::string>{"short.wav"});
}

TEST(BatchConversionTest, SameFormatNamesAndEmptyFiles) {
    TTestFolder folder("batch-names");
    // The upper-case extension checks that the format is recognized whatever the case of its
    // letters.
    WriteSound(folder.Path() + "a.WAV", TestPiece(22050, 2, 0.5), 22050, 2, afWav);
    WriteSound(folder.Path() + "x.wav", TestPiece(22050, 2, 0.5), 22050, 2, afWav);
    WriteSound(folder.Path() + "x.ogg", TestPiece(44100, 2, 0.5), 44100, 2, afOgg);
    // No samples at all: the file must still convert to a readable one and not count as a failure.
    WriteSound(folder.Path() + "empty.wav", {}, 22050, 2, afWav);
    TGlobalVars vars = Defaults();
    vars.BatchFileFormatUseTheSame = true;
    // The output goes into the sources' own folder, so x.wav and x.ogg would be overwritten by
    // their results if no other name were found.
    const std::vector<std::string> sources{folder.Path() + "a.WAV", folder.Path() + "x.wav",
                                           folder.Path() + "x.ogg", folder.Path() + "empty.wav"};
    for (const auto& result : RunAll(vars, {}, sources, folder.Path()))
        EXPECT_EQ(result.Outcome, TBatchFileOutcome::Done) << result.Message;
    // "a.WAV" stays WAV; each source keeps its own format beside itself under a name no file had.
    const TDecoded a = ReadSound(folder.Path() + "a.wav");
    // The source's rate is kept, not replaced by a default such as 44100.
    EXPECT_EQ(a.SampleRate, 22050);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "x(1).wav"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "x(1).ogg"));
    EXPECT_EQ(ReadSound(folder.Path() + "empty(1).wav").Samples.size(), 0u);

    // Into MP3 side by side: x.wav and x.ogg both want x.mp3; one gets x(1).mp3.
    vars.BatchFileFormatUseTheSame = false;
    // Different sources now lead to the same name. Both names must exist, but which source gets
    // which is not checked, as it may depend on the order in which the files are handled.
    vars.BatchFileFormatIndex = 1;
    for (const auto& result :
         RunAll(vars, {}, {folder.Path() + "x.wav", folder.Path() + "x.ogg"}, folder.Path()))
        EXPECT_EQ(result.Outcome, TBatchFileOutcome::Done) << result.Message;
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "x.mp3"));
    EXPECT_TRUE(std::filesystem::exists(folder.Path() + "x(1).mp3"));
}

TEST(BatchConversionTest, SilenceConversionAndStereoMixDoWhatTheySay) {
    TTestFolder folder("batch-edits");
    // Left a tone, right silent.
    std::vector<float> piece = TestPiece(44100, 2, 1.0);
    // Samples are interleaved left, right, left, right, so the odd positions are the right
    // channel.
    for (std::size_t i = 1; i < piece.size(); i += 2)
        piece[i] = 0;
    const std::string source = folder.Path() + "left.wav";
    WriteSound(source, piece, 44100, 2, afWav);
    TGlobalVars vars = Defaults();
    vars.BatchFileFormatUseTheSame = true;
    const std::string out = folder.Path() + "out/";
    std::filesystem::create_directories(out);
    // The four mix values take each side wholly from the other one, which swaps the channels. The
    // silences before and after show that the commands run in order and change the length.
    const std::vector<TBatchCommand> chain{Command(TBatchCommandKind::InsertSilenceAtTheStart, {500}),
                                           Command(TBatchCommandKind::MixStereoChannels, {0, 100, 100, 0}),
                                           Command(TBatchCommandKind::InsertSilenceAtTheEnd, {250})};
    const TBatchFileResult result = RunAll(vars, chain, {source}, out)[0];
    ASSERT_EQ(result.Outcome, TBatchFileOutcome::Done) << result.Message;
    const TDecoded mixed = ReadSound(out + "left.wav");
    ASSERT_EQ(mixed.Channels, 2);
    // 0.5 s of silence, 1 s of sound and 0.25 s of silence make 1.75 s, or 77175 frames.
    EXPECT_EQ(mixed.Samples.size() / 2, std::size_t(44100 * 1.75));
    std::vector<float> left, right, lead;
    // The first 22050 frames are the 500 ms put in at the start; both of their channels go into
    // lead. The rest is split by side and includes the silence at the end, which does not affect a
    // peak.
    for (std::size_t f = 0; f < mixed.Samples.size() / 2; ++f) {
        (f < 22050 ? lead : left).push_back(mixed.Samples[2 * f]);
        if (f < 22050)
            lead.push_back(mixed.Samples[2 * f + 1]);
        else
            right.push_back(mixed.Samples[2 * f + 1]);
    }
    // Inserted silence is exactly zero, so no tolerance is given.
    EXPECT_EQ(Peak(lead), 0.0);
    EXPECT_LT(Peak(left), 1e-3); // the pair was swapped: the tone moved right
    EXPECT_GT(Peak(right), 0.3);

    // A folder of its own keeps the name left.wav free for the second result.
    const std::string converted = folder.Path() + "converted/";
    std::filesystem::create_directories(converted);
    // Rate choice 5 stands for 22050 Hz and channel choice 1 for mono, as the written file
    // confirms below.
    ASSERT_EQ(
        RunAll(vars, {Command(TBatchCommandKind::ConvertSampleType, {5, 1})}, {source}, converted)[0].Outcome,
        TBatchFileOutcome::Done);
    const TDecoded small = ReadSound(converted + "left.wav");
    EXPECT_EQ(small.SampleRate, 22050);
    EXPECT_EQ(small.Channels, 1);
}

} // namespace batch_conversion_test

namespace batch_conversion_test {

// A 5.1 file converts at the level the editor opens it at: the front channels keep their level where the
// sound allows, as loud as fits where it does not.
TEST(BatchConversionTest, AFileOfMoreChannelsConvertsAtTheEditorsLevel) {
    // The six-channel sources are made by an outside tool; where it is not installed the test is
    // skipped, not failed.
    if (std::system("command -v ffmpeg >/dev/null 2>&1") != 0) GTEST_SKIP() << "needs ffmpeg";
    TTestFolder folder("batch-fold");
    const std::string out = folder.Path() + "out/";
    std::filesystem::create_directories(out);
    TGlobalVars vars = Defaults();
    vars.BatchFileFormatUseTheSame = false;
    vars.BatchFileFormatIndex = 0; // WAV, 32 bits, at the source's rate
    vars.OutputWAVType = 1, vars.OutputWAVBitesPerSample = 3;
    struct TCase {
        const char* Name;
        const char* Channels; // one expression a channel, front left first
        double FrontLeft;     // the left side's peak the editor opens at
    };
    // With sound in the front left channel alone there is room, and its 0.5 must survive the fold
    // to stereo. In the second case all six channels carry the same 0.9 tone in phase, so their
    // sum goes beyond full scale and has to come down to 1.0.
    for (const TCase& c : {TCase{"front", "0.5*sin(2*PI*440*t)|0|0|0|0|0", 0.5},
                           TCase{"loud",
                                 "0.9*sin(2*PI*440*t)|0.9*sin(2*PI*440*t)|0.9*sin(2*PI*440*t)|"
                                 "0.9*sin(2*PI*440*t)|0.9*sin(2*PI*440*t)|0.9*sin(2*PI*440*t)",
                                 1.0}}) {
        SCOPED_TRACE(c.Name);
        const std::string source = folder.Path() + c.Name + ".wav";
        // Writes one second of six channels at 44100 Hz in 16 bits. The path stands in single
        // quotes for the shell, so the folder's name must not contain one.
        ASSERT_EQ(std::system(("ffmpeg -v error -y -f lavfi -i 'aevalsrc=" + std::string(c.Channels) +
                               ":s=44100:d=1:c=5.1' -c:a pcm_s16le '" + source + "'")
                                  .c_str()),
                  0);
        // No commands are given, so a difference from the editor can come only from the way the
        // file is opened, folded and written.
        for (const auto& result : RunAll(vars, {}, {source}, out))
            ASSERT_EQ(result.Outcome, TBatchFileOutcome::Done) << result.Message;
        TAudioEditor2 editor;
        editor.Open(source);
        const std::vector<float> opened = editor.Document().ReadInterleaved(0, editor.Document().Length());
        const TDecoded converted = ReadSound(out + c.Name + ".wav");
        ASSERT_EQ(converted.Channels, 2);
        ASSERT_EQ(converted.Samples.size(), opened.size());
        double worst = 0;
        for (std::size_t i = 0; i < opened.size(); ++i)
            worst = std::max(worst, double(std::fabs(converted.Samples[i] - opened[i])));
        // Much tighter than for the chain of effects, since both sides only fold the same samples.
        EXPECT_LT(worst, 1e-6);
        // Checks the level itself, which the comparison with the editor would miss if both were
        // equally wrong.
        EXPECT_NEAR(Peak(converted.Samples), c.FrontLeft, 0.01);
    }
}

} // namespace batch_conversion_test

namespace batch_conversion_test {

// What ffprobe says of a file's first audio stream: "codec,rate,channels,bits".
std::string Stream(const std::string& Path) {
    std::string text;
    const std::string command = "ffprobe -v error -select_streams a:0 -show_entries "
                                "stream=codec_name,sample_rate,channels,bits_per_raw_sample -of csv=p=0 '" +
                                Path + "' 2>/dev/null";
    // If the tool cannot be started the text stays empty, and the comparison in the calling test
    // fails. Reading on until fgets ends joins a line longer than the buffer.
    if (std::FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[256];
        while (std::fgets(buffer, sizeof buffer, pipe))
            text += buffer;
        ::pclose(pipe);
    }
    // The tool may end its line with a comma for a field it leaves empty; that and the line break
    // are cut off so the texts compare exactly.
    while (!text.empty() && (text.back() == '\n' || text.back() == ','))
        text.pop_back();
    return text;
}

// FLAC, Opus and M4A sources made by the field's tools keep their format and quality ("use the same"),
// and a WAV converts into each of them.
TEST(BatchConversionTest, FlacOpusAndM4aKeepTheirFormatAndAreWrittenFromOthers) {
    // All four tools are needed, for making the sources or for looking at the results, so one
    // missing tool skips the whole test.
    if (std::system("command -v sox >/dev/null && command -v ffmpeg >/dev/null && command -v opusenc "
                    ">/dev/null && command -v ffprobe >/dev/null") != 0)
        GTEST_SKIP() << "needs sox, ffmpeg, opusenc and ffprobe";
    TTestFolder folder("batch-new-formats");
    const std::string in = folder.Path() + "in/", out = folder.Path() + "out/";
    std::filesystem::create_directories(in);
    std::filesystem::create_directories(out);
    // Shared by the three ffmpeg calls below: one second of a 440 Hz tone at 48 kHz, spread to two
    // channels.
    const std::string tone = "-f lavfi -i sine=frequency=440:duration=1:sample_rate=48000 -ac 2 ";
    ASSERT_EQ(
        std::system(("sox -n -r 48000 -c 2 -b 24 '" + in + "deep.flac' synth 1 sine 440 vol 0.5").c_str()),
        0);
    ASSERT_EQ(std::system(
                  ("ffmpeg -v error -y " + tone + "-c:a alac -sample_fmt s32p '" + in + "deep.m4a'").c_str()),
              0);
    ASSERT_EQ(std::system(("ffmpeg -v error -y " + tone + "-c:a aac -b:a 96k '" + in + "song.m4a'").c_str()),
              0);
    // Has to come before the call of opusenc, which reads this file; it is also the source for the
    // conversions at the end.
    ASSERT_EQ(std::system(("ffmpeg -v error -y " + tone + "'" + in + "tone.wav'").c_str()), 0);
    ASSERT_EQ(
        std::system(("opusenc --quiet --bitrate 64 '" + in + "tone.wav' '" + in + "voice.opus'").c_str()), 0);
    // Made of sound at 44.1 kHz: its header says so, and so does the converted file's.
    ASSERT_EQ(std::system(("sox -n -r 44100 -c 2 -b 16 '" + in +
                           "tone44.wav' synth 1 sine 440 vol 0.5 && "
                           "opusenc --quiet --bitrate 64 '" +
                           in + "tone44.wav' '" + in + "voice44.opus'")
                              .c_str()),
              0);
    TGlobalVars vars = Defaults();
    vars.BatchFileFormatUseTheSame = true;
    const std::vector<std::string> sources{in + "deep.flac", in + "deep.m4a", in + "song.m4a",
                                           in + "voice.opus", in + "voice44.opus"};
    for (const auto& result : RunAll(vars, {}, sources, out))
        EXPECT_EQ(result.Outcome, TBatchFileOutcome::Done) << result.Message;
    // Both lossless files come out with 24 bits, so the depth of the source is kept and not cut to
    // the 16 bits of the stored choice.
    EXPECT_EQ(Stream(out + "deep.flac"), "flac,48000,2,24");
    EXPECT_EQ(Stream(out + "deep.m4a"), "alac,48000,2,24");
    // The comparison stops after the channel count, at 11 characters, because a lossy stream has
    // no bit depth to rely on.
    EXPECT_EQ(Stream(out + "song.m4a").substr(0, 11), "aac,48000,2");
    EXPECT_EQ(Stream(out + "voice.opus").substr(0, 12), "opus,48000,2");
    // An Opus stream decodes at 48 kHz whatever it was made from, so the source's rate can be told
    // only from the header, which the decoder reports here.
    EXPECT_EQ(TAudioDecoder(out + "voice44.opus").OriginalRate(), 44100);
    EXPECT_EQ(TAudioDecoder(out + "voice.opus").OriginalRate(), 48000);

    vars.BatchFileFormatUseTheSame = false;
    // The format choices 4, 5 and 6 with the file each must produce. The extensions differ, so the
    // three results share a folder without a clash.
    const std::pair<int, const char*> choices[] = {{4, "tone.flac"}, {5, "tone.opus"}, {6, "tone.m4a"}};
    for (const auto& [index, name] : choices) {
        SCOPED_TRACE(name);
        vars.BatchFileFormatIndex = index;
        for (const auto& result : RunAll(vars, {}, {in + "tone.wav"}, out))
            EXPECT_EQ(result.Outcome, TBatchFileOutcome::Done) << result.Message;
        EXPECT_TRUE(std::filesystem::exists(out + name));
    }
    // The stored choices' defaults: FLAC at CD quality, Opus at 128 kbps, M4A AAC at 192 kbps.
    EXPECT_EQ(Stream(out + "tone.flac"), "flac,48000,2,16");
    // Codec only; the bit rate is not checked here.
    EXPECT_EQ(Stream(out + "tone.opus").substr(0, 4), "opus");
    EXPECT_EQ(Stream(out + "tone.m4a").substr(0, 11), "aac,48000,2");
}

} // namespace batch_conversion_test
