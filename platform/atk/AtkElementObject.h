// The ATK object of one element: a GObject the desktop's accessibility bridge asks, answering from the
// program's element (platform/vcl/accessibility/AccessibleElement.h). One type is made for each set of
// interfaces an element has (value, text, actions, selection, window), so that a client sees on each
// object only what it really offers.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <atk/atk.h>

#include <functional>

namespace olva::atk_export {

// The object of an element (made on first use, held until the element goes); null for null.
AtkObject* ObjectOf(a11y::TAccessibleElement* AElement);
// The element of an object: null once the element went.
a11y::TAccessibleElement* ElementOf(AtkObject* AObject);
// The element went: its object says it is defunct and leaves its parent, and no longer calls it.
void ForgetElement(a11y::TAccessibleElement* AElement);
// Every object still held is let go (the bridge ended).
void ForgetAllElements();
// The object, when one was made for the element; null otherwise (no object is made for it).
AtkObject* ExistingObjectOf(a11y::TAccessibleElement* AElement);

AtkRole AtkRoleOf(a11y::TRole ARole);
AtkStateType AtkStateOf(a11y::TStates AState);

} // namespace olva::atk_export
