/*
 * Passes the fade requests of helper objects to whichever fader sits in one global slot. With none
 * installed a do-nothing fader answers, so callers need no null test. The slot is read again at
 * each call, so a new fader takes effect at once; the slot does not own it.
 */
#include "ui/core/controls/FadingObject.h"

namespace {

class TNoFader : public IovFader {
public:
    void FadeIn(IovFadingObject*) override {}
    void FadeOut(IovFadingObject*) override {}
    void Remove(IovFadingObject*, bool) override {}
    bool DrawFadeStep(IovFadingObject*, HDC, const TRect&) override { return false; }
};

TNoFader NoFader;
IovFader* InstalledFader = nullptr;

} // namespace

IovFader* ovFaderSlot() {
    return InstalledFader ? InstalledFader : &NoFader;
}

void ovSetFaderSlot(IovFader* AFader) {
    InstalledFader = AFader;
}

TovFadingObjectHelper::~TovFadingObjectHelper() {
    // The derived part is already destroyed here, so the fader is told not to call the object
    // back.
    ovFaderSlot()->Remove(this, true);
}

void TovFadingObjectHelper::StartFadingOnStateChange(TuiPainterButtonState APrevState,
                                                     TuiPainterButtonState AState) {
    if (APrevState == AState) return;
    // The tests rely on the enumerators' order: states below ovbsHot are the ones that fade to and
    // from it.
    if (AState == ovbsHot && APrevState < ovbsHot)
        FadeIn();
    else if (APrevState == ovbsHot && AState < ovbsHot)
        FadeOut();
    else
        CancelFade();
}

void TovFadingObjectHelper::FadeIn() {
    ovFaderSlot()->FadeIn(this);
}

void TovFadingObjectHelper::FadeOut() {
    ovFaderSlot()->FadeOut(this);
}

void TovFadingObjectHelper::CancelFade() {
    ovFaderSlot()->Remove(this, false);
}

bool TovFadingObjectHelper::DrawImage(HDC ADC, const TRect& R) {
    return ovFaderSlot()->DrawFadeStep(this, ADC, R);
}
