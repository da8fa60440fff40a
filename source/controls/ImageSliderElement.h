// The dialogs' picture sliders as a screen reader reads them: sliders named by their label, with their
// value, range and step, set as the keys set them.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <memory>

class TImageCustomSlider;

// The element of a picture slider.
std::unique_ptr<olva::a11y::TAccessibleElement> MakeImageSliderElement(TImageCustomSlider* ASlider);

// Gives the sliders their elements (once).
void RegisterImageSliderElements();
