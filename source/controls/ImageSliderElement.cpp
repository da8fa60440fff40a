#include "source/controls/ImageSliderElement.h"

#include "platform/vcl/accessibility/NumberElement.h"
#include "source/controls/ImageSlider.h"

using namespace olva::a11y;

void RegisterImageSliderElements() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterElementMaker([](TControl* AControl) -> std::unique_ptr<TAccessibleElement> {
        auto* slider = dynamic_cast<TImageCustomSlider*>(AControl);
        if (!slider) return nullptr;
        return std::make_unique<TNumberElement>(
            slider, TRole::Slider,
            TNumberReading{.Min = [slider] { return slider->MinValue(); },
                           .Max = [slider] { return slider->MaxValue(); },
                           .Current = [slider] { return slider->Value(); },
                           .Set = [slider](int v) { slider->SetValue(v); },
                           .Step = [slider] { return slider->Increment(); }},
            stFocusable | stHorizontal);
    });
}
