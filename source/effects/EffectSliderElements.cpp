/*
 * Registers, a single time, a maker that turns an effect dialog's slider into an accessible
 * element named by its parameter's label. The maker returns null for a control that is no such
 * slider, and for a slider with no matching, labelled parameter.
 */
#include "source/effects/EffectSliderElements.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "source/controls/ImageSlider.h"
#include "source/controls/ImageSliderElement.h"
#include "source/effects/EffectForm.h"

using namespace olva::a11y;

void RegisterEffectSliderElements() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterElementMaker([](TControl* AControl) -> std::unique_ptr<TAccessibleElement> {
        auto* slider = dynamic_cast<TImageCustomSlider*>(AControl);
        auto* form = slider ? dynamic_cast<TEffectForm*>(GetParentForm(slider)) : nullptr;
        if (!form) return nullptr;
        for (int i = 0; i < form->ParameterCount(); ++i) {
            if (form->ParameterSlider(i) != slider || !form->ParameterLabel(i)) continue;
            std::unique_ptr<TAccessibleElement> element = MakeImageSliderElement(slider);
            // The label is looked up at each call through a raw form pointer, so the callback must
            // not run after the form is gone.
            static_cast<TControlElement*>(element.get())->GiveLabel([form, i]() -> TControl* {
                return form->ParameterLabel(i);
            });
            return element;
        }
        return nullptr;
    });
}
