// TPluginForm: an installed effect plugin's dialog, made from its control inputs as the program's own
// effect dialogs are laid out. Each input is a row labelled by its name and unit: a slider with the
// range's ends and a field for a value (on the control's scale: whole numbers, logarithmic), a check
// box for a switch, a list for an enumerated control. Reset puts every default back. OK checks every
// field first: a text that is no number in its range is refused with a message naming the control and
// its range, and the dialog stays open with the field's text selected. Beyond 14 inputs the rows scroll
// in a box of their own, the control the keyboard reaches brought into view. Above the rows, the user's
// presets of the plugin (PluginPresetStore) and then the plugin's own (read-only): picking one puts its
// values in the controls (an input it does not name at its default), Save asks a name and keeps the values
// under it (replacing a preset of that name), Delete removes the preset picked. A presets file that cannot be
// read is named with the reason when the dialog shows, and nothing is written over it. The dialog runs no
// audio; its caller takes Settings() once it closed with OK.
#pragma once

#include "audio/plugins/PluginDescription.h"
#include "platform/vcl/Form.h"
#include "source/plugins/PluginControlScale.h"
#include "source/plugins/PluginPresetStore.h"

#include <string>
#include <vector>

class TBevel;
class TButton;
class TCheckBox;
class TComboBox;
class TEdit;
class TImageSlider;
class TLabel;
class TScrollBox;

class TPluginForm : public TForm {
public:
    // PresetsFile: where the user's presets are kept.
    TPluginForm(TComponent* AOwner, const plugins::TPluginDescription& Plugin,
                std::string PresetsFile = DefaultPluginPresetsFile());

    const plugins::TPluginDescription& Plugin() const { return FPlugin; }
    // Every control input's value by its symbol, in the plugin's order. A field whose text is no value
    // of its control gives the value its slider shows.
    std::vector<plugins::TPluginSetting> Settings() const;
    // Sets the controls named; others keep theirs. Values outside a control's range are clamped.
    void ApplySettings(const std::vector<plugins::TPluginSetting>& Settings);
    // Every control back to the plugin's default.
    void Reset();

    // One control input's row; the members it has not are null.
    struct TRow {
        const plugins::TPluginControl* Control = nullptr;
        TLabel* Label = nullptr;
        TImageSlider* Slider = nullptr;
        TEdit* Edit = nullptr;
        TCheckBox* Check = nullptr;
        TComboBox* Combo = nullptr;
    };
    int RowCount() const { return int(FRows.size()); }
    const TRow& Row(int i) const { return FRows[i]; }

    // The user's presets of this plugin, as the combo lists them after its item 0 "Select Preset" (the
    // plugin's own follow them).
    const std::vector<TPluginPreset>& Presets() const { return FPresets; }
    // Why the presets file could not be read, in words; empty when it could.
    const std::string& PresetProblem() const { return FPresetProblem; }

    TLabel* LabelPreset = nullptr;
    TComboBox* ComboBoxPreset = nullptr;
    TButton* ButtonSavePreset = nullptr;
    TButton* ButtonDeletePreset = nullptr;
    TButton* ButtonOK = nullptr;
    TButton* ButtonCancel = nullptr;
    TButton* ButtonReset = nullptr;
    TBevel* Bevel = nullptr;

private:
    struct TColumns {
        int Caption = 0, MinText = 0, MaxText = 0, Edit = 0;
    };
    TColumns MeasureColumns() const;
    void BuildControls();
    void BuildRow(int i, TWinControl* Parent, int y, const TColumns& Columns);
    int IndexOf(TObject* Control) const;
    void SetRowValue(int i, float Value);
    // What is wrong with row i's field, in words; empty when nothing is.
    std::string FieldMessage(int i) const;

    void SliderChange(TObject* Sender);
    void EditChange(TObject* Sender);
    void ButtonResetClick(TObject* Sender);
    void ButtonOKClick(TObject* Sender);
    void RowControlEnter(TObject* Sender);
    int BuildPresetRow(int ClientWidth, int CaptionWidth);
    // Reads the presets again and picks the one named (item 0 when none is).
    void LoadPresets(const std::string& Selected);
    bool IsUserPreset(int Item) const;
    // The preset of the combo's item; null for "Select Preset".
    const TPluginPreset* PresetAt(int Item) const;
    void ComboBoxPresetChange(TObject* Sender);
    void ButtonSavePresetClick(TObject* Sender);
    void ButtonDeletePresetClick(TObject* Sender);
    void FormShow(TObject* Sender);

    plugins::TPluginDescription FPlugin;
    std::string FPresetsFile;
    std::vector<TPluginPreset> FPresets;
    std::string FPresetProblem;
    std::vector<TRow> FRows;
    TScrollBox* FRowsBox = nullptr; // where the rows scroll, when there are many
    std::vector<TPluginControlScale> FScales;
    bool FFollowing = false; // a slider and its field follow each other, not themselves again
};
