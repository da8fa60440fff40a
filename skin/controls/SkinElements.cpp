/*
 * Describes skinned controls to assistive technology. A maker function looks at a control's type
 * and returns a matching element: buttons and check boxes have their own classes here, while
 * controls with a range get a shared number element fed by small functions that read the control.
 * The elements hold plain pointers to their controls and own none of them, so an element must not
 * be used after its control is gone. The maker takes effect once it has been registered.
 */
#include "skin/controls/SkinElements.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/accessibility/ControlActions.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/vcl/accessibility/NumberElement.h"
#include "skin/controls/SkinButton.h"
#include "skin/controls/SkinCheckRadioBox.h"
#include "skin/controls/SkinGauge.h"
#include "skin/controls/SkinPanel.h"
#include "skin/controls/SkinTrackBar.h"
#include "skin/framed/FrProgressBar.h"

using namespace olva::a11y;

namespace {

// The element of a button. Role, name and states are worked out from the control at each call and
// nothing is cached, so a changed caption or group shows up at the next query.
class TSkinButtonElement : public TControlElement {
public:
    // FPress receives functions instead of values: one performs the click through ButtonClick, the
    // other reads the caption for its accelerator when it is called.
    explicit TSkinButtonElement(TskSkinButton* AButton)
        : TControlElement(AButton), FButton(AButton),
          FPress(
              AButton, "click", [](TControl* c) { static_cast<TskSkinButton*>(c)->ButtonClick(); },
              [AButton] { return AcceleratorKeys(AButton->Caption()); }) {}
    // A button that stays down until pressed again (a latch of a group, a toggle) is a toggle button.
    TRole Role() override {
        return FButton->CheckedMode() || FButton->GroupIndex() > 0 ? TRole::ToggleButton : TRole::PushButton;
    }
    std::string Name() override {
        // Each source is used only if it gives a non-empty text; otherwise the next one is tried.
        if (std::string caption = CaptionName(); !caption.empty()) return caption;
        // The cast gives null both for a button without an action and for an action of another
        // class, and then the hint decides.
        if (auto* action = dynamic_cast<TCustomAction*>(FButton->Action()))
            if (std::string caption = WithoutAccelerator(action->Caption()); !caption.empty()) return caption;
        return GetShortHint(FButton->Hint());
    }
    TStates States() override {
        TStates states = CommonStates();
        if (FButton->CanFocused()) states |= stFocusable;
        // A toggle button that is down is reported as checked and pressed, a push button that is
        // held down as pressed only.
        if (FButton->Down()) states |= Role() == TRole::ToggleButton ? (stChecked | stPressed) : stPressed;
        if (FButton->Default()) states |= stDefault;
        return states;
    }
    // The action is a member of the element, so the returned pointer lives as long as the element
    // and is not the caller's to delete.
    IAccessibleActions* Actions() override { return &FPress; }

private:
    TskSkinButton* FButton;
    TControlAction FPress;
};

// The element of a check box or radio button. One class serves both, because they differ only in
// the role, and its action goes through ToggleChecked.
class TSkinCheckElement : public TControlElement {
public:
    explicit TSkinCheckElement(TskSkinCheckRadioBox* ABox)
        : TControlElement(ABox), FBox(ABox),
          FToggle(
              ABox, "click", [](TControl* c) { static_cast<TskSkinCheckRadioBox*>(c)->ToggleChecked(); },
              [ABox] { return AcceleratorKeys(ABox->Caption()); }) {}
    TRole Role() override { return FBox->Radio() ? TRole::RadioButton : TRole::CheckBox; }
    TStates States() override {
        // Checkable is reported whatever the state, so an unchecked box shows as checkable without
        // being checked. A grayed box is indeterminate and not checked.
        TStates states = CommonStates() | stCheckable;
        if (FBox->CanFocused()) states |= stFocusable;
        if (FBox->State() == cbChecked) states |= stChecked;
        if (FBox->State() == cbGrayed) states |= stIndeterminate;
        return states;
    }
    IAccessibleActions* Actions() override { return &FToggle; }

private:
    TskSkinCheckRadioBox* FBox;
    TControlAction FToggle;
};

TStates Orientation(bool AVertical) {
    return AVertical ? stVertical : stHorizontal;
}

} // namespace

std::unique_ptr<TAccessibleElement> MakeSkinElement(TControl* AControl) {
    // The first cast that succeeds decides, so a class derived from another one listed here has to
    // be tested before it. A null control fails all the casts and gives null.
    if (auto* button = dynamic_cast<TskSkinButton*>(AControl))
        return std::make_unique<TSkinButtonElement>(button);
    if (auto* box = dynamic_cast<TskSkinCheckRadioBox*>(AControl))
        return std::make_unique<TSkinCheckElement>(box);
    // The only number element here with a Set function, so its value can be changed through the
    // element. The readings follow the control, but focusability and orientation are taken once,
    // when the element is made.
    if (auto* track = dynamic_cast<TskSkinTrackBar*>(AControl))
        return std::make_unique<TNumberElement>(track, TRole::Slider,
                                                TNumberReading{.Min = [track] { return track->MinValue(); },
                                                               .Max = [track] { return track->MaxValue(); },
                                                               .Current = [track] { return track->Value(); },
                                                               .Set = [track](int v) { track->SetValue(v); }},
                                                (track->CanFocused() ? stFocusable : 0) |
                                                    Orientation(track->Vertical()));
    // Without a Set function and with the read-only state, the level can be read but not changed.
    if (auto* gauge = dynamic_cast<TskSkinGauge*>(AControl))
        return std::make_unique<TNumberElement>(gauge, TRole::LevelBar,
                                                TNumberReading{.Min = [gauge] { return gauge->MinValue(); },
                                                               .Max = [gauge] { return gauge->MaxValue(); },
                                                               .Current = [gauge] { return gauge->Value(); }},
                                                stReadOnly | Orientation(gauge->Vertical()), WatchedLevel);
    // Percent is already a share of a hundred, so the range is fixed instead of being read from
    // the bar.
    if (auto* bar = dynamic_cast<TFrCustomProgressBar*>(AControl))
        return std::make_unique<TNumberElement>(
            bar, TRole::LevelBar,
            TNumberReading{.Min = [] { return 0; },
                           .Max = [] { return 100; },
                           .Current = [bar] { return int(bar->Percent()); }},
            stReadOnly, WatchedLevel);
    if (dynamic_cast<TskSkinGroupBox*>(AControl))
        return std::make_unique<TControlElement>(AControl, TRole::Grouping);
    if (dynamic_cast<TskSkinPanel*>(AControl))
        return std::make_unique<TControlElement>(AControl, TRole::Panel);
    return nullptr;
}

void RegisterSkinElements() {
    static bool registered = false;
    // Later calls do nothing, so the maker is not entered twice.
    if (registered) return;
    registered = true;
    RegisterElementMaker(MakeSkinElement);
}
