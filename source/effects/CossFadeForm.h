// Cross-fade dialog: ramps the gain over the selection from a start level to an end level. (The odd
// class name is kept because the rest of the program refers to it.)
#pragma once

#include "source/effects/EffectForm.h"

class TCossFadeForm : public TEffectForm {
public:
    explicit TCossFadeForm(TComponent* AOwner, TEffectDialogHost* Host = nullptr);
    static const TEffectDialogModel& DialogModel();

    // The initial amplification's label is called LabelMixDepth.
    TLabel* LabelMixDepth = nullptr;
    TEdit* EditInitial = nullptr;
    TImageSlider* ImageSliderInitial = nullptr;
    TLabel* LabelMixDepthMin = nullptr;
    TLabel* LabelMixDepthMax = nullptr;
    TLabel* LabelFinal = nullptr;
    TEdit* EditFinal = nullptr;
    TImageSlider* ImageSliderFinal = nullptr;
    TLabel* LabelFinalMin = nullptr;
    TLabel* LabelFinalMax = nullptr;
};
