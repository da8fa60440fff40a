// The skinned controls as a screen reader reads them: buttons (toggles where they latch), check boxes and
// radio buttons, track bars as sliders, gauges and the framed progress bars as level bars (told at most
// once a second), panels and group boxes named by their captions. Pressed, toggled and set through their
// elements as their keys do it.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <memory>

class TControl;

// Gives the skinned controls their elements (once).
void RegisterSkinElements();

// The element of a skinned control (null for another control). A button is named by its caption, the
// label beside it, its action's caption or its hint.
std::unique_ptr<olva::a11y::TAccessibleElement> MakeSkinElement(TControl* AControl);
