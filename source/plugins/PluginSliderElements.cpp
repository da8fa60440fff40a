/*
 * Gives each slider on a plugin's form an accessible element labelled by its own row's label, by
 * registering a maker that finds the slider's row.
 */
#include "source/plugins/PluginSliderElements.h"

#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "source/controls/ImageSlider.h"
#include "source/controls/ImageSliderElement.h"
#include "source/plugins/PluginForm.h"

using namespace olva::a11y;

void RegisterPluginSliderElements() {
    static bool registered = false;
    if (registered) return;
    // The static flag keeps repeated calls from registering the maker twice.
    registered = true;
    RegisterElementMaker([](TControl* AControl) -> std::unique_ptr<TAccessibleElement> {
        auto* slider = dynamic_cast<TImageCustomSlider*>(AControl);
        auto* form = slider ? dynamic_cast<TPluginForm*>(GetParentForm(slider)) : nullptr;
        // Null is returned for controls this maker does not handle.
        if (!form) return nullptr;
        for (int i = 0; i < form->RowCount(); ++i) {
            if (form->Row(i).Slider != slider) continue;
            std::unique_ptr<TAccessibleElement> element = MakeImageSliderElement(slider);
            // The label is looked up when asked for, so the form must outlive the element's use of
            // it.
            static_cast<TControlElement*>(element.get())->GiveLabel([form, i]() -> TControl* {
                return form->Row(i).Label;
            });
            return element;
        }
        return nullptr;
    });
}
