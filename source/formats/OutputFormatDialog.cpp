// The output-format step of saving and exporting: the quality dialog of the format about to be written.
#include "source/mainform/OutputFormatDialog.h"

#include "audio/AudioOutputFormat.h"
#include "source/GlobalVars.h"
#include "source/ValueTables.h"
#include "source/dialogs/DialogSupport.h"
#include "source/formats/FormatPresetForm.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

// Returns true only after OK, when the choices have been stored in Vars. A format without a preset
// form gives false, just like a cancelled dialog. False does not mean that Vars is unchanged,
// since settings accepted in a format's own dialog stay.
bool RunOutputFormatDialog(TCustomForm& Owner, int FormatCode, TGlobalVars& Vars) {
    std::unique_ptr<TFormatPresetForm> dialog(MakeFormatPresetForm(&Owner, FormatCode, Vars));
    if (!dialog) return false;
    CenterOnOwner(*dialog, Owner);
    // The controls must be filled before the modal loop starts, and they are read back only after
    // OK.
    dialog->LoadParams();
    if (dialog->ShowModal() != mrOk) return false;
    dialog->StoreParams();
    return true;
}

namespace output_format_dialog_detail {

// The position of `value` in a list read through `FromIndex`, or -1.
template <class TFromIndex> int IndexOf(int value, int count, TFromIndex FromIndex) {
    for (int i = 0; i < count; ++i)
        if (FromIndex(i) == value) return i;
    return -1;
}

} // namespace output_format_dialog_detail

// Puts the document's own format into Vars as the choice to be offered. The stored fields are rows
// of the value tables, so rate and depth are looked up first.
bool OfferDocumentWavFormat(TGlobalVars& Vars, const TDocumentFormat& Document) {
    using output_format_dialog_detail::IndexOf;
    const int rate = IndexOf(Document.SampleRate, WavSampleRateCount, WavSampleRateFromIndex);
    // 64-bit samples are offered as the widest the writer has, 32-bit float, which holds their sound.
    const int bits =
        IndexOf(std::min(Document.BitsPerSample, 32), WavBitsPerSampleCount, WavBitsPerSampleFromIndex);
    // All checks come before the first write, so a refused document leaves Vars untouched. A rate
    // or depth that the tables lack, or more than two channels, is refused.
    if (rate < 0 || bits < 0 || Document.Channels < 1 || Document.Channels > 2) return false;
    Vars.OutputWAVType = 1;
    Vars.OutputWAVSampleType = static_cast<std::uint8_t>(rate);
    Vars.OutputWAVBitesPerSample = static_cast<std::uint8_t>(bits);
    Vars.OutputWAVMode = Document.Channels == 1 ? 1 : 0;
    return true;
}

namespace output_format_dialog_detail {

// The listed bit rate nearest `BitsPerSecond`.
int NearestRateIndex(int BitsPerSecond, int Count, int (*FromIndex)(int)) {
    // Table rates are in kbps and BitsPerSecond is not, hence the factor 1000. For 100,000 and
    // rows of 96 and 128 the distances are 4,000 and 28,000, so 96 wins. On a tie the earlier row
    // stays, because the comparison is strict.
    int best = 0;
    for (int i = 1; i < Count; ++i)
        if (std::abs(FromIndex(i) * 1000 - BitsPerSecond) < std::abs(FromIndex(best) * 1000 - BitsPerSecond))
            best = i;
    return best;
}

// Gives the row in LosslessBitsItems: 16 bits or fewer give row 0, "16 bits", and anything above,
// such as 20 or 24, gives row 1, "24 bits".
std::uint8_t LosslessBitsIndex(int Bits) {
    return Bits > 16 ? 1 : 0;
}

// After a cancelled dialog: the format's choice goes back to what was stored where the user left the
// offer as it was; what the user configured (and accepted in its own dialog) stays.
template <class... TFields>
void TakeBackTheOffer(TGlobalVars& Vars, const TGlobalVars& Stored, const TGlobalVars& Offered,
                      TFields... Fields) {
    // The fields are judged as a group: if a single one differs from the offer, all of them stay.
    // With FLAC offered at level 5 and changed to 8, the bit depth is kept together with the
    // level.
    if (((Vars.*Fields == Offered.*Fields) && ...)) ((Vars.*Fields = Stored.*Fields), ...);
}

} // namespace output_format_dialog_detail

bool OfferDocumentFlacFormat(TGlobalVars& Vars, const TDocumentFormat& Document) {
    if (Document.Codec != "flac") return false;
    Vars.OutputFLACType = 1;
    Vars.OutputFLACBits = output_format_dialog_detail::LosslessBitsIndex(Document.BitsPerSample);
    // The level is not taken from the document; 5 is the row marked "standard" in FlacLevelItems.
    Vars.OutputFLACLevel = 5;
    return true;
}

bool OfferDocumentOpusFormat(TGlobalVars& Vars, const TDocumentFormat& Document) {
    if (Document.Codec != "opus" && Document.Codec != "libopus") return false;
    Vars.OutputOpusType = 1;
    // Without a known bit rate the stored one remains part of the offer.
    if (Document.BitRate > 0)
        Vars.OutputOpusBitRate = static_cast<std::uint8_t>(output_format_dialog_detail::NearestRateIndex(
            Document.BitRate, OpusBitRateCount, OpusBitRateFromIndex));
    Vars.OutputOpusMode = Document.Channels == 1 ? 1 : 0;
    return true;
}

bool OfferDocumentM4aFormat(TGlobalVars& Vars, const TDocumentFormat& Document) {
    // ALAC takes only the bit depth from the document; the AAC rate and mode keep their stored
    // values.
    if (Document.Codec == "alac") {
        Vars.OutputM4AType = 1;
        Vars.OutputM4AALAC = true;
        Vars.OutputM4ABits = output_format_dialog_detail::LosslessBitsIndex(Document.BitsPerSample);
        return true;
    }
    if (Document.Codec != "aac") return false;
    Vars.OutputM4AType = 1;
    Vars.OutputM4AALAC = false;
    if (Document.BitRate > 0)
        Vars.OutputM4ABitRate = static_cast<std::uint8_t>(output_format_dialog_detail::NearestRateIndex(
            Document.BitRate, AacBitRateCount, AacBitRateFromIndex));
    Vars.OutputM4AMode = Document.Channels == 1 ? 1 : 0;
    return true;
}

// Runs the dialog with the document's own format preselected. The offer is written straight into
// Vars, because the dialog loads from there, and is taken back if the dialog is not accepted.
bool RunOutputFormatDialog(TCustomForm& Owner, int FormatCode, TGlobalVars& Vars,
                           const TDocumentFormat& Document) {
    using output_format_dialog_detail::TakeBackTheOffer;
    using V = TGlobalVars;
    // Copied before any offer is written, as the state to return to.
    const TGlobalVars stored = Vars;
    bool offered = false;
    switch (FormatCode) {
    case afWav:
        offered = OfferDocumentWavFormat(Vars, Document);
        break;
    case afFlac:
        offered = OfferDocumentFlacFormat(Vars, Document);
        break;
    case afOpus:
        offered = OfferDocumentOpusFormat(Vars, Document);
        break;
    case afM4a:
        offered = OfferDocumentM4aFormat(Vars, Document);
        break;
    }
    // No offer was made, so Vars still holds the stored settings and there is nothing to take
    // back. Formats outside the switch also end up here.
    if (!offered) return RunOutputFormatDialog(Owner, FormatCode, Vars);
    // The second copy shows later whether the user changed anything beyond the offer.
    const TGlobalVars offer = Vars;
    if (RunOutputFormatDialog(Owner, FormatCode, Vars)) return true;
    // Cancelled: what was only offered goes back to what was stored; what the user configured stays.
    switch (FormatCode) {
    case afWav:
        // The type goes back in any case; only the detailed settings depend on what the user did.
        // The other formats follow the same pattern.
        Vars.OutputWAVType = stored.OutputWAVType;
        TakeBackTheOffer(Vars, stored, offer, &V::OutputWAVSampleType, &V::OutputWAVBitesPerSample,
                         &V::OutputWAVMode);
        break;
    case afFlac:
        Vars.OutputFLACType = stored.OutputFLACType;
        TakeBackTheOffer(Vars, stored, offer, &V::OutputFLACBits, &V::OutputFLACLevel);
        break;
    case afOpus:
        Vars.OutputOpusType = stored.OutputOpusType;
        TakeBackTheOffer(Vars, stored, offer, &V::OutputOpusBitRate, &V::OutputOpusMode);
        break;
    case afM4a:
        Vars.OutputM4AType = stored.OutputM4AType;
        TakeBackTheOffer(Vars, stored, offer, &V::OutputM4AALAC, &V::OutputM4ABits, &V::OutputM4ABitRate,
                         &V::OutputM4AMode);
        break;
    }
    return false;
}
