// Channel mixer dialog: each output channel is a percentage blend of the original left and right.
#pragma once

#include "source/effects/EffectForm.h"

// The controls come in four sets of five: label, edit, slider and the labels of its two ends. A
// name gives the new channel first, then the original channel taken into it.
class TMixStereoForm : public TEffectForm {
public:
    explicit TMixStereoForm(TComponent* AOwner, TEffectDialogHost* Host = nullptr);
    // Static, so the model can be had without a form, as the constructor itself needs it before
    // its base is built.
    static const TEffectDialogModel& DialogModel();

    // The original left in the new left channel, bound as parameter 0.
    TLabel* LabelNewLeftChannelLeft = nullptr;
    TEdit* EditNewLeftChannelLeft = nullptr;
    TImageSlider* ImageSliderNewLeftChannelLeft = nullptr;
    TLabel* LabelNewLeftChannelLeftMin = nullptr;
    TLabel* LabelNewLeftChannelLeftMax = nullptr;
    TLabel* LabelNewLeftChannelRight = nullptr;
    TEdit* EditNewLeftChannelRight = nullptr;
    TImageSlider* ImageSliderNewLeftChannelRight = nullptr;
    TLabel* LabelNewLeftChannelRightMin = nullptr;
    TLabel* LabelNewLeftChannelRightMax = nullptr;
    // The original left in the new right channel, bound as parameter 2.
    TLabel* LabelNewRightChannelLeft = nullptr;
    TEdit* EditNewRightChannelLeft = nullptr;
    TImageSlider* ImageSliderNewRightChannelLeft = nullptr;
    TLabel* LabelNewRightChannelLeftMin = nullptr;
    TLabel* LabelNewRightChannelLeftMax = nullptr;
    TLabel* LabelNewRightChannelRight = nullptr;
    TEdit* EditNewRightChannelRight = nullptr;
    TImageSlider* ImageSliderNewRightChannelRight = nullptr;
    TLabel* LabelNewRightChannelRightMin = nullptr;
    TLabel* LabelNewRightChannelRightMax = nullptr;
};
