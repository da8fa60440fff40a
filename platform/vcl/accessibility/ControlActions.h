// One action on a control, asked for by a screen reader and run from the queue (PostedAction.h) while the
// control still exists.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <functional>
#include <string>

class TControl;

namespace olva::a11y {

class TControlAction : public IAccessibleActions {
public:
    TControlAction(TControl* AControl, std::string AName, std::function<void(TControl*)> ARun,
                   std::function<std::string()> AKeys = {})
        : FControl(AControl), FName(std::move(AName)), FRun(std::move(ARun)), FKeys(std::move(AKeys)) {}
    int ActionCount() override { return 1; }
    std::string ActionName(int) override { return FName; }
    std::string ActionKeys(int) override { return FKeys ? FKeys() : std::string(); }
    bool DoAction(int AIndex) override;

private:
    TControl* FControl;
    std::string FName;
    std::function<void(TControl*)> FRun;
    std::function<std::string()> FKeys;
};

// The button's press as the keyboard makes it (a click sent to it, which a program's click is).
void PressButton(TControl* AControl);

} // namespace olva::a11y
