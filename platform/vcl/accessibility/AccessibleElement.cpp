/*
 * Keeps the one export pointer that an element's destructor reports to; elements that go while
 * none is set go without a word.
 */
#include "platform/vcl/accessibility/AccessibleElement.h"

namespace olva::a11y {

namespace {
IAccessibleExport* CurrentExport = nullptr;
}

TAccessibleElement::TAccessibleElement() = default;

TAccessibleElement::~TAccessibleElement() {
    if (CurrentExport) CurrentExport->ElementGone(this);
}

void SetElementExport(IAccessibleExport* AExport) {
    CurrentExport = AExport;
}

IAccessibleExport* ElementExport() {
    return CurrentExport;
}

} // namespace olva::a11y
