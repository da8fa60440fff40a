// The program on the desktop's accessibility bus. Made at the start, it asks on a thread of its own whether
// a screen reader wants it, and goes on listening there for one that starts later (AccessibilityBusProbe.h);
// only then does it load the module that speaks to the bus ("olva-atk.so": ATK and its bridge) and register
// the application. Without a bus, or with accessibility off, the start loads and asks nothing on the
// window's thread and the program runs as if this did not exist.
//
// While it runs, the module's event loop is served by the program's (a loop source), the elements' ends are
// told to it, and each time the program has handled all it was given the changes are looked for
// (AccessibleEvents.h), and while it keeps busy without a pause, as often as RefreshCadence.h says. Every
// call of the module's into the program is made on the window's thread.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <memory>
#include <string>

namespace olva::a11y {

class TAccessibilityBridge {
public:
    // AModuleFolder: where the module lies (beside the program in the build tree, in the program's library
    // folder once installed).
    explicit TAccessibilityBridge(std::string AModuleFolder);
    ~TAccessibilityBridge();
    TAccessibilityBridge(const TAccessibilityBridge&) = delete;
    TAccessibilityBridge& operator=(const TAccessibilityBridge&) = delete;

    // Registered on the bus (false while asking, or when no screen reader wants it).
    bool Exported() const;

    class TImpl;

private:
    std::unique_ptr<TImpl> FImpl;
};

} // namespace olva::a11y
