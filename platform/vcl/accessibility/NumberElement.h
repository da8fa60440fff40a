// Controls that hold a number: sliders, spin fields, scroll bars, progress bars and meters. The number is
// read and set through the control's own getters and setter, so one element serves every such control of
// every layer.
#pragma once

#include "platform/vcl/accessibility/ControlElement.h"

#include <functional>
#include <string>

namespace olva::a11y {

// How a control's number is read and set.
struct TNumberReading {
    std::function<int()> Min = {}, Max = {}, Current = {};
    // Nothing: a value that cannot be set (a meter).
    std::function<void(int)> Set = {};
    // The step of a key press (1 when not given).
    std::function<int()> Step = {};
    // The value as the control shows it ("-6.0 dB"; the number says it when not given).
    std::function<std::string()> Text = {};
};

class TNumberValue : public IAccessibleValue {
public:
    // AControl: the control the setter changes, while it exists.
    TNumberValue(TControl* AControl, TNumberReading AReading)
        : FControl(AControl), FReading(std::move(AReading)) {}
    double Minimum() override { return FReading.Min(); }
    double Maximum() override { return FReading.Max(); }
    double Current() override { return FReading.Current(); }
    double Step() override { return FReading.Step ? FReading.Step() : 1; }
    std::string ValueText() override { return FReading.Text ? FReading.Text() : std::string(); }
    // Within the range, rounded to the control's whole steps, set from the queue as the keys set it;
    // refused without a setter.
    bool SetCurrent(double AValue) override;

private:
    TControl* FControl;
    TNumberReading FReading;
};

// How a number element tells of its changes.
struct TNumberWatch {
    // Told even while it does not have the keyboard (a meter, a progress bar)...
    bool Watched = false;
    // ...at most once this many milliseconds.
    int ThrottleMs = 0;
};

// A level shown as it changes (a meter or a progress bar): told at most once a second.
constexpr TNumberWatch WatchedLevel{true, 1000};

class TNumberElement : public TControlElement {
public:
    TNumberElement(TControl* AControl, TRole ARole, TNumberReading AReading, TStates AStates,
                   TNumberWatch AWatch = {})
        : TControlElement(AControl), FRole(ARole), FValue(AControl, std::move(AReading)), FStates(AStates),
          FWatch(AWatch) {}
    TRole Role() override { return FRole; }
    TStates States() override { return CommonStates() | FStates; }
    IAccessibleValue* Value() override { return &FValue; }
    bool WatchedForChanges() override { return FWatch.Watched; }
    int ThrottleMs() override { return FWatch.ThrottleMs; }

private:
    TRole FRole;
    TNumberValue FValue;
    TStates FStates;
    TNumberWatch FWatch;
};

} // namespace olva::a11y
