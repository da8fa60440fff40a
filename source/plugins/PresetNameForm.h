// TPresetNameForm: asks the name a plugin's preset is saved under. OK takes only a name the presets file
// can hold; another is refused with words and the field's text selected, the dialog staying open.
#pragma once

#include "platform/vcl/Form.h"

#include <string>

class TButton;
class TEdit;
class TLabel;

class TPresetNameForm : public TForm {
public:
    TPresetNameForm(TComponent* AOwner, const std::string& Name);

    std::string Name() const;

    TLabel* LabelName = nullptr;
    TEdit* EditName = nullptr;
    TButton* ButtonOK = nullptr;
    TButton* ButtonCancel = nullptr;

private:
    void ButtonOKClick(TObject* Sender);
};
