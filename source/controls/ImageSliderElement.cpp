/*
 * Exposes picture sliders to the accessibility layer. The element keeps no copy of the slider's
 * state: it asks the slider for its range, value and step through callbacks and sets a new value
 * the same way.
 */
#include "source/controls/ImageSliderElement.h"

#include "platform/vcl/accessibility/NumberElement.h"
#include "source/controls/ImageSlider.h"

using namespace olva::a11y;

// The callbacks capture the bare slider pointer, so the slider must outlive the element made here.
std::unique_ptr<TAccessibleElement> MakeImageSliderElement(TImageCustomSlider* ASlider) {
    return std::make_unique<TNumberElement>(
        ASlider, TRole::Slider,
        TNumberReading{.Min = [ASlider] { return ASlider->MinValue(); },
                       .Max = [ASlider] { return ASlider->MaxValue(); },
                       .Current = [ASlider] { return ASlider->Value(); },
                       .Set = [ASlider](int v) { ASlider->SetValue(v); },
                       .Step = [ASlider] { return ASlider->Increment(); }},
        stFocusable | stHorizontal);
}

void RegisterImageSliderElements() {
    static bool registered = false;
    // A second call would otherwise register the same maker twice.
    if (registered) return;
    registered = true;
    RegisterElementMaker([](TControl* AControl) -> std::unique_ptr<TAccessibleElement> {
        // Other kinds of control fail the cast and get a null element from this maker.
        auto* slider = dynamic_cast<TImageCustomSlider*>(AControl);
        return slider ? MakeImageSliderElement(slider) : nullptr;
    });
}
