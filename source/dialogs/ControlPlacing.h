// Controls made in code for the dialogs built without a form file: named, placed and parented in one call.
#pragma once

#include "platform/rtl/WinTypes.h"
#include "platform/vcl/Label.h"

#include <string>

namespace dialog_controls {

template <class T> T* Make(TComponent* owner, TWinControl* parent, const std::string& name, RECT bounds) {
    T* control = new T(owner);
    control->SetName(name);
    control->SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
    control->SetParent(parent);
    return control;
}

// A label of a fixed size (no auto size), aligned within it.
inline TLabel* MakeLabel(TComponent* owner, TWinControl* parent, const std::string& name,
                         const std::string& caption, RECT bounds, TAlignment alignment) {
    TLabel* label = Make<TLabel>(owner, parent, name, bounds);
    label->SetAutoSize(false);
    label->SetAlignment(alignment);
    label->SetCaption(caption);
    return label;
}

} // namespace dialog_controls
