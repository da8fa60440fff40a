// Every effect dialog, by name, for the tests that run through all of them.
#pragma once

#include "source/effects/AmplifyForm.h"
#include "source/effects/BandPassForm.h"
#include "source/effects/ChorusForm.h"
#include "source/effects/CossFadeForm.h"
#include "source/effects/DynamicRangeCompressorForm.h"
#include "source/effects/EchoForm.h"
#include "source/effects/EnvelopeForm.h"
#include "source/effects/EqualizerForm.h"
#include "source/effects/FlangerForm.h"
#include "source/effects/HighPassForm.h"
#include "source/effects/HighShelfForm.h"
#include "source/effects/LoudnessNormalizeForm.h"
#include "source/effects/LowPassForm.h"
#include "source/effects/LowShelfForm.h"
#include "source/effects/MixStereoForm.h"
#include "source/effects/NoiseReductionForm.h"
#include "source/effects/NormalizeForm.h"
#include "source/effects/NotchForm.h"
#include "source/effects/PeakEQForm.h"
#include "source/effects/PhaserForm.h"
#include "source/effects/PitchChangeForm.h"
#include "source/effects/ReverbForm.h"
#include "source/effects/SpeedChangeForm.h"
#include "source/effects/VibratoForm.h"

#include <functional>
#include <string>
#include <vector>

namespace effect_dialog_catalog {

// Lets tests build any effect dialog without knowing its class. Entry<T> wraps the construction of
// one form class in a std::function, and AllDialogs collects one such entry per dialog, so a
// caller walks plain values and gets back a TEffectForm pointer. No form exists until Make is
// called, and each call builds a new one with the owner and host it is given. The name doubles as
// the test name suffix in the parameterized suite and as the picture's file name in the screenshot
// test.
struct TDialogEntry {
    std::string Name;
    std::function<TEffectForm*(TComponent*, TEffectDialogHost*)> Make;
};

// T appears nowhere in the arguments, so the caller must spell it out, as in
// Entry<TEchoForm>("Echo"). The lambda captures nothing and so an entry can be copied and kept for
// as long as a test suite needs it.
template <class T> TDialogEntry Entry(const std::string& name) {
    return {name, [](TComponent* owner, TEffectDialogHost* host) -> TEffectForm* {
                return TCustomForm::New<T>(owner, host);
            }};
}

// Adding a dialog here enrols it in the parameterized tests and the screenshots. Names must be
// unique and made of letters, digits or underscores, because GoogleTest rejects other parameter
// names.
inline std::vector<TDialogEntry> AllDialogs() {
    return {Entry<TAmplifyForm>("Amplify"),
            Entry<TNormalizeForm>("Normalize"),
            Entry<TLoudnessNormalizeForm>("LoudnessNormalize"),
            Entry<TDynamicRangeCompressorForm>("DynamicRangeCompressor"),
            Entry<TNoiseReductionForm>("NoiseReduction"),
            Entry<TCossFadeForm>("CrossFade"),
            Entry<TMixStereoForm>("MixStereo"),
            Entry<TEchoForm>("Echo"),
            Entry<TReverbForm>("Reverb"),
            Entry<TPhaserForm>("Phaser"),
            Entry<TFlangerForm>("Flanger"),
            Entry<TChorusForm>("Chorus"),
            Entry<TVibratoForm>("Vibrato"),
            Entry<TEqualizerForm>("Equalizer"),
            Entry<THighPassForm>("HighPass"),
            Entry<TLowPassForm>("LowPass"),
            Entry<TBandPassForm>("BandPass"),
            Entry<TNotchForm>("Notch"),
            Entry<TLowShelfForm>("LowShelf"),
            Entry<THighShelfForm>("HighShelf"),
            Entry<TPeakEQForm>("PeakEQ"),
            Entry<TSpeedChangeForm>("SpeedChange"),
            Entry<TPitchChangeForm>("PitchChange"),
            Entry<TEnvelopeForm>("Envelope")};
}

} // namespace effect_dialog_catalog
