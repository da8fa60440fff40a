#include "source/controls/ImageSliderElement.h"

#include "platform/vcl/accessibility/ControlElement.h"
#include "source/controls/ImageSlider.h"

using namespace olva::a11y;

namespace {

class TImageSliderElement : public TControlElement, public IAccessibleValue {
public:
    explicit TImageSliderElement(TImageCustomSlider* ASlider) : TControlElement(ASlider), FSlider(ASlider) {}
    TRole Role() override { return TRole::Slider; }
    std::string Name() override { return CaptionName(); }
    TStates States() override { return CommonStates() | stFocusable | stHorizontal; }
    IAccessibleValue* Value() override { return this; }

    double Minimum() override { return FSlider->MinValue(); }
    double Maximum() override { return FSlider->MaxValue(); }
    double Current() override { return FSlider->Value(); }
    double Step() override { return FSlider->Increment(); }
    bool SetCurrent(double AValue) override {
        if (AValue < Minimum() || AValue > Maximum()) return false;
        FSlider->SetValue(int(AValue < 0 ? AValue - 0.5 : AValue + 0.5));
        return true;
    }

private:
    TImageCustomSlider* FSlider;
};

} // namespace

void RegisterImageSliderElements() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    RegisterElementMaker([](TControl* AControl) -> std::unique_ptr<TAccessibleElement> {
        auto* slider = dynamic_cast<TImageCustomSlider*>(AControl);
        return slider ? std::make_unique<TImageSliderElement>(slider) : nullptr;
    });
}
