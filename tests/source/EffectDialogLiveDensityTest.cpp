// An effect dialog open while the desktop's density changes keeps the size of its design at the new
// density, at every step of a chain of changes: nothing in it is scaled twice, and no step starts from
// the previous step's rounded size.
#include "EffectDialogCatalog.h"
#include "EffectTestSupport.h"

#include "platform/rtl/Numerics.h"
#include "tests/support/LiveScreenDensity.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace effect_dialog_live_density_test {

using effect_test::EffectDialogTest;

TEST_F(EffectDialogTest, AnOpenDialogKeepsItsDesignSizeThroughLiveDensityChanges) {
    // The envelope's own display beside the shared rows, and the bands' sliders.
    using effect_dialog_catalog::Entry;
    for (const auto& entry : {Entry<TEnvelopeForm>("Envelope"), Entry<TAmplifyForm>("Amplify"),
                              Entry<TEqualizerForm>("Equalizer")}) {
        SCOPED_TRACE(entry.Name);
        TEffectForm* d = entry.Make(form, &Host);
        Dialog = d;
        d->LoadParams();
        d->Show();
        Pump();
        const int designWidth = d->ClientWidth(), designHeight = d->ClientHeight();
        {
            TLiveScreenDensity density(192);
            for (const int dpi : {192, 144, 120, 96}) {
                SCOPED_TRACE(dpi);
                olva::win::SetScreenDensity(dpi);
                Pump();
                EXPECT_LE(std::abs(d->ClientWidth() - MulDiv(designWidth, dpi, 96)), 2);
                EXPECT_LE(std::abs(d->ClientHeight() - MulDiv(designHeight, dpi, 96)), 2);
            }
        }
        Close();
    }
}

} // namespace effect_dialog_live_density_test
