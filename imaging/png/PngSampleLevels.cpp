/*
 * Turns the colour samples of 16-bit images and of 8-bit RGB and RGBA ones into held 8-bit levels,
 * and levels back into samples. The constructor works out the channel count, the 16-bit gamma
 * table and the key from the header, the tRNS payload and the picture's gamma; the other methods
 * only read them. The picture is held by reference and its 8-bit gamma tables are looked up at
 * each call, so it must outlive the object.
 */
#include "imaging/png/PngSampleLevels.h"

#include "imaging/png/PngHeaderChunk.h"
#include "imaging/png/PngPicture.h"
#include "imaging/png/PngSmallChunks.h"

#include <algorithm>
#include <cmath>

TPngSampleLevels::TPngSampleLevels(const TPngPicture& Pic, const TChunkIHDR& Header)
    : FPic(Pic), FDepth(Header.BitDepth) {
    const int type = Header.ColorType;
    const bool colour = type == 2 || type == 6;
    if (FDepth == 16 && (type == 0 || type == 4 || colour))
        FChannels = colour ? 3 : 1;
    else if (FDepth == 8 && colour)
        FChannels = 3;
    // Palette images and grey ones below 16 bits stop here, with no channels, no key and no
    // samples kept.
    if (FChannels == 0) return;
    FGamma = Pic.GammaChangesLevels();
    // 8-bit levels are the samples themselves unless a gamma changes them (and then folds some together).
    if ((FDepth == 16 && (type == 0 || type == 2)) || (FDepth == 8 && type == 2 && FGamma)) {
        const TChunktRNS* trns = Pic.ChunkList().FindChunk<TChunktRNS>();
        if (trns && trns->PayloadSize() >= 2 * FChannels) {
            FHasKey = true;
            for (int c = 0; c < FChannels; ++c)
                FKey[std::size_t(c)] = std::uint16_t(png_bytes::ReadBE16(trns->Payload() + 2 * c) &
                                                     (FDepth == 16 ? 0xFFFF : 0xFF));
        }
    }
    if (FDepth == 16 && FGamma) {
        FGamma16.resize(65536);
        for (int v = 0; v < 65536; ++v)
            FGamma16[std::size_t(v)] = Pic.GammaLevel16(std::uint16_t(v));
    }
    // Has to follow the filling of FGamma16, which RawLevels reads.
    if (FHasKey) RawLevels(FKey.data(), FKeyLevels.data());
    FKeeps = FDepth == 16 || FGamma;
}

void TPngSampleLevels::RawLevels(const std::uint16_t* Samples, std::uint8_t* Levels) const {
    for (int c = 0; c < FChannels; ++c) {
        const std::uint16_t s = Samples[c];
        if (FDepth == 16)
            Levels[c] = FGamma16.empty() ? std::uint8_t(s >> 8) : FGamma16[s];
        else
            Levels[c] = FPic.GammaLookup[s & 0xFF];
    }
}

void TPngSampleLevels::Levels(const std::uint16_t* Samples, std::uint8_t* Levels) const {
    RawLevels(Samples, Levels);
    // Without a gamma, a 16-bit grey key of 0x1234 has level 0x12; a sample of 0x1256 gives 0x12
    // too and is moved to 0x13.
    if (!FHasKey || !IsKey(Levels) || std::equal(Samples, Samples + FChannels, FKey.begin())) return;
    std::uint8_t& last = Levels[FChannels - 1];
    last = last == 255 ? 254 : std::uint8_t(last + 1);
}

bool TPngSampleLevels::IsKey(const std::uint8_t* Levels) const {
    return FHasKey && std::equal(Levels, Levels + FChannels, FKeyLevels.begin());
}

std::uint16_t TPngSampleLevels::Sample(std::uint8_t Level) const {
    if (FDepth != 16) return FPic.InverseGammaLookup[Level];
    // 255 * 257 is 65535, and the high byte gives the level back: 0x12 becomes 0x1212.
    if (FGamma16.empty()) return std::uint16_t(Level * 257);
    // The sample the gamma shows as exactly this level, or (a level between two samples' levels, where
    // the gamma is steep) the one shown nearest to it.
    const double exact = std::pow(Level / 255.0, 1.0 / FPic.GammaExponent()) * 65535.0;
    const int middle = int(std::clamp(std::nearbyint(exact), 0.0, 65535.0));
    int best = middle;
    // The rounded power can land beside the best sample, so both neighbours are tried; on a tie
    // the middle one stays.
    for (int s = std::max(middle - 1, 0); s <= std::min(middle + 1, 65535); ++s)
        if (std::abs(FGamma16[std::size_t(s)] - Level) < std::abs(FGamma16[std::size_t(best)] - Level))
            best = s;
    return std::uint16_t(best);
}
