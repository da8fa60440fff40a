// A file with more than two channels opens folded into stereo at the level of its front channels, as it
// did before the fold was made safe for channels that all sound at full scale at once; a sound that
// would pass full scale at that level opens as loud as it can without passing it.
#include "AudioTestFiles.h"

#include "audio/AudioEditor2.h"
#include "audio/AudioFile2.h"

#include <cmath>
#include <fstream>

namespace folded_channels_test {

using namespace audio_test_files;

// A WAV file of `count` channels in `layout`, each with the expression given for it ("0" for silence).
std::string MultichannelWav(const std::string& name, const char* layout,
                            const std::vector<std::string>& channels) {
    std::string expressions;
    for (std::size_t c = 0; c < channels.size(); ++c)
        expressions += (c ? "|" : "") + channels[c];
    const std::string path = Scratch(name + ".wav");
    EXPECT_TRUE(RunTool("ffmpeg -y -f lavfi -i 'aevalsrc=" + expressions + ":s=44100:d=0.5:c=" + layout +
                        "' -c:a pcm_s16le '" + path + "'"));
    return path;
}

float Peak(const TAudioEditor2& editor, int channel) {
    const TAudioDocument& document = editor.Document();
    const TRangeSummary range = document.Samples().Summarize(channel, 0, document.Length());
    return std::max(std::fabs(range.Min), std::fabs(range.Max));
}

TEST(FoldedChannels, TheFrontChannelsKeepTheirLevel) {
    if (!HaveTool("ffmpeg")) GTEST_SKIP() << "needs ffmpeg";
    struct TCase {
        const char* Layout;
        int Count;
    };
    for (const TCase& c : {TCase{"5.1", 6}, TCase{"quad", 4}, TCase{"5.0", 5}, TCase{"7.1", 8}}) {
        SCOPED_TRACE(c.Layout);
        // The front left channel alone sounds, at half scale.
        std::vector<std::string> channels(std::size_t(c.Count), "0");
        channels[0] = "0.5*sin(2*PI*440*t)";
        const std::string path = MultichannelWav(std::string("front-") + c.Layout, c.Layout, channels);
        TAudioEditor2 editor;
        editor.Open(path);
        ASSERT_EQ(editor.Document().Channels(), 2);
        EXPECT_NEAR(Peak(editor, 0), 0.5f, 0.001f) << "the left side at the front left channel's level";
        EXPECT_LT(Peak(editor, 1), 0.001f);
    }
}

TEST(FoldedChannels, ASoundThatWouldPassFullScaleOpensAsLoudAsFits) {
    if (!HaveTool("ffmpeg")) GTEST_SKIP() << "needs ffmpeg";
    // Every channel of a 5.1 file at 0.9, in step: at the front channels' level the sides would reach 2.2.
    const std::vector<std::string> channels(6, "0.9*sin(2*PI*440*t)");
    TAudioEditor2 editor;
    editor.Open(MultichannelWav("all-loud-5.1", "5.1", channels));
    for (int side : {0, 1}) {
        EXPECT_LE(Peak(editor, side), 1.0f) << side;
        EXPECT_GT(Peak(editor, side), 0.99f) << side;
    }
    // A stereo file is left as it is.
    TAudioEditor2 stereo;
    stereo.Open(MultichannelWav("stereo", "stereo", {"0.25*sin(2*PI*440*t)", "0.5*sin(2*PI*440*t)"}));
    EXPECT_NEAR(Peak(stereo, 0), 0.25f, 0.001f);
    EXPECT_NEAR(Peak(stereo, 1), 0.5f, 0.001f);
}

std::vector<float> Samples(const TAudioEditor2& editor) {
    const TAudioDocument& document = editor.Document();
    std::vector<float> v(std::size_t(document.Length()) * std::size_t(document.Channels()));
    document.Samples().ReadInterleaved(0, document.Length(), v.data());
    return v;
}

// The block reader (the batch converter's) reads a folded file at the level the editor opens it at,
// sample for sample, whether the front channels alone sound or every channel does.
TEST(FoldedChannels, TheBlockReaderReadsWhatTheEditorOpens) {
    if (!HaveTool("ffmpeg")) GTEST_SKIP() << "needs ffmpeg";
    std::vector<std::string> front(6, "0"), all(6, "0.9*sin(2*PI*440*t)");
    front[0] = "0.5*sin(2*PI*440*t)";
    for (const auto& [name, channels] : {std::pair{"front-only", front}, {"all-loud", all}}) {
        SCOPED_TRACE(name);
        const std::string path = MultichannelWav(std::string("blocks-") + name, "5.1", channels);
        TAudioEditor2 editor;
        editor.Open(path);
        const std::vector<float> opened = Samples(editor);
        TAudioFile2 reader;
        reader.Open(path);
        ASSERT_EQ(reader.GetDecodedChannels(), 2);
        std::vector<float> read;
        for (std::vector<float> block; !(block = reader.Read(20000)).empty();)
            read.insert(read.end(), block.begin(), block.end());
        ASSERT_EQ(read.size(), opened.size());
        float worst = 0;
        for (std::size_t i = 0; i < read.size(); ++i)
            worst = std::max(worst, std::fabs(read[i] - opened[i]));
        EXPECT_EQ(worst, 0.0f);
    }
}

// Songs chained in one Ogg file are read by the format's own library; a 5.1 chain opens at the level
// of its front channels as a single 5.1 song does.
TEST(FoldedChannels, AChainOfSongsOpensAtItsFrontChannelsLevel) {
    if (!HaveTool("ffmpeg")) GTEST_SKIP() << "needs ffmpeg";
    std::vector<std::string> channels(6, "0");
    channels[0] = "0.5*sin(2*PI*440*t)";
    const std::string wav = MultichannelWav("chain-source", "5.1", channels);
    const std::string song = Scratch("chain-song.ogg"), chain = Scratch("chain.ogg");
    ASSERT_TRUE(RunTool("ffmpeg -y -i '" + wav + "' -c:a libvorbis -q:a 6 '" + song + "'"));
    std::ofstream(chain, std::ios::binary) << ReadBytes(song) << ReadBytes(song);
    for (const std::string& path : {song, chain}) {
        SCOPED_TRACE(path);
        TAudioEditor2 editor;
        editor.Open(path);
        ASSERT_EQ(editor.Document().Channels(), 2);
        EXPECT_NEAR(Peak(editor, 0), 0.5f, 0.03f) << "the left side at the front left channel's level";
        EXPECT_LT(Peak(editor, 1), 0.03f);
    }
}

} // namespace folded_channels_test
