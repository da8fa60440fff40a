// The skinned controls as a screen reader reads them: buttons (toggles where they latch), check boxes and
// radio buttons, track bars as sliders, gauges and the framed progress bars as level bars (told at most
// once a second), panels and group boxes named by their captions. Pressed, toggled and set through their
// elements as their keys do it.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <functional>
#include <memory>
#include <string>

class TskSkinButton;

// Gives the skinned controls their elements (once).
void RegisterSkinElements();

// The element of a skinned button; AName, when given, names it (a picture button that shows no caption),
// else its caption, the label beside it or its hint.
std::unique_ptr<olva::a11y::TAccessibleElement>
MakeSkinButtonElement(TskSkinButton* AButton, std::function<std::string()> AName = {});
