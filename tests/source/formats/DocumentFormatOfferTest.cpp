// Saving a document read from a FLAC, Opus or M4A file offers its own format's quality: the sample size
// of a FLAC (at level 5) or an ALAC, the bit rate of an Opus or an AAC. What the offer sets is what the
// writer then writes; a document of another codec is offered the stored choice, untouched.
#include "audio/AudioEditor2Interfaces.h"
#include "source/GlobalVars.h"
#include "source/OutputSetup.h"
#include "source/mainform/OutputFormatDialog.h"

#include <gtest/gtest.h>

#include <functional>

namespace document_format_offer_test {

TGlobalVars Defaults() {
    TGlobalVars vars;
    SetInitialValues(vars, {"/data/", "/tmp/", "/music"});
    return vars;
}

// The writer's settings the save sets up after the offer.
TOutputFormat WriterSettings(int Code, const TGlobalVars& Vars, const TDocumentFormat& Document) {
    TAudioEditor2FileFormat format;
    if (Code == afFlac) SetupFlacOutput(format, Vars, Document.SampleRate, Document.Channels);
    if (Code == afOpus) SetupOpusOutput(format, Vars);
    if (Code == afM4a) SetupM4aOutput(format, Vars, Document.SampleRate, Document.Channels);
    return format.Format();
}

TEST(DocumentFormatOfferTest, TheDocumentsOwnQualityIsOfferedAndWritten) {
    struct TCase {
        const char* Name;
        int Code;
        TDocumentFormat Document;
        std::function<void(const TOutputFormat&)> Check;
    };
    const TCase cases[] = {
        {"FLAC, 24 bits",
         afFlac,
         {96000, 2, 24, "flac", 2000000},
         [](const TOutputFormat& f) {
             EXPECT_EQ(f.FlacBits, 24);
             EXPECT_EQ(f.FlacLevel, 5);
             EXPECT_EQ(f.FlacSampleRate, 96000);
         }},
        {"FLAC, 16 bits, mono",
         afFlac,
         {44100, 1, 16, "flac", 600000},
         [](const TOutputFormat& f) {
             EXPECT_EQ(f.FlacBits, 16);
             EXPECT_EQ(f.FlacChannels, 1);
         }},
        {"Opus, 96 kbps",
         afOpus,
         {48000, 2, 16, "opus", 97000},
         [](const TOutputFormat& f) {
             EXPECT_EQ(f.OpusBitRate, 96);
             EXPECT_EQ(f.OpusChannels, 2);
         }},
        {"Opus, 20 kbps mono",
         afOpus,
         {16000, 1, 16, "libopus", 20500},
         [](const TOutputFormat& f) {
             EXPECT_EQ(f.OpusBitRate, 24); // the nearest listed rate
             EXPECT_EQ(f.OpusChannels, 1);
         }},
        {"AAC, 128 kbps mono",
         afM4a,
         {44100, 1, 16, "aac", 127000},
         [](const TOutputFormat& f) {
             EXPECT_FALSE(f.M4aLossless);
             EXPECT_EQ(f.M4aBitRate, 128);
             EXPECT_EQ(f.M4aChannels, 1);
         }},
        {"ALAC, 24 bits",
         afM4a,
         {48000, 2, 24, "alac", 1800000},
         [](const TOutputFormat& f) {
             EXPECT_TRUE(f.M4aLossless);
             EXPECT_EQ(f.M4aBits, 24);
             EXPECT_EQ(f.M4aSampleRate, 48000);
         }},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        TGlobalVars vars = Defaults();
        const bool offered = c.Code == afFlac   ? OfferDocumentFlacFormat(vars, c.Document)
                             : c.Code == afOpus ? OfferDocumentOpusFormat(vars, c.Document)
                                                : OfferDocumentM4aFormat(vars, c.Document);
        EXPECT_TRUE(offered);
        const TOutputFormat format = WriterSettings(c.Code, vars, c.Document);
        EXPECT_EQ(format.Code, c.Code);
        c.Check(format);
    }
}

TEST(DocumentFormatOfferTest, ADocumentOfAnotherCodecKeepsTheStoredChoice) {
    const TDocumentFormat wav{44100, 2, 24, "pcm_s24le", 2116800};
    TGlobalVars vars = Defaults();
    vars.OutputFLACPresets = 4, vars.OutputOpusPresets = 1, vars.OutputM4APresets = 5;
    EXPECT_FALSE(OfferDocumentFlacFormat(vars, wav));
    EXPECT_FALSE(OfferDocumentOpusFormat(vars, wav));
    EXPECT_FALSE(OfferDocumentM4aFormat(vars, wav));
    EXPECT_EQ(vars.OutputFLACType, 0);
    EXPECT_EQ(vars.OutputOpusType, 0);
    EXPECT_EQ(vars.OutputM4AType, 0);
    const TOutputFormat flac = WriterSettings(afFlac, vars, wav);
    EXPECT_EQ(flac.FlacBits, 24); // the stored preset: studio quality, smallest
    EXPECT_EQ(flac.FlacLevel, 8);
    EXPECT_EQ(WriterSettings(afOpus, vars, wav).OpusBitRate, 48);
    EXPECT_TRUE(WriterSettings(afM4a, vars, wav).M4aLossless);
}

} // namespace document_format_offer_test
