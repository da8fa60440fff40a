/*
 * Builds a dialog from a plugin's description, one row for each control that is not an output,
 * with a row of presets above. A row is a check box, a list of named values, or a slider coupled
 * with a text field. FRows and FScales run in parallel, so one index finds a row's controls and
 * its scale. Values enter through SetRowValue, whether from defaults, presets or the caller, and
 * leave through Settings. The constructor builds everything and sets the defaults, and OK closes
 * the dialog only when every field holds a valid number.
 */
#include "source/plugins/PluginForm.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Exception.h"
#include "platform/vcl/Bevel.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ScrollBox.h"
#include "source/controls/ImageSlider.h"
#include "source/dialogs/ControlPlacing.h"
#include "source/dialogs/DialogSupport.h"
#include "source/effects/EffectForm.h"
#include "source/plugins/PresetNameForm.h"

#include <algorithm>
#include <cmath>

namespace plugin_form_detail {

// Layout, in pixels at 96 DPI, as the program's own effect dialogs have it.
constexpr int Margin = 12;
constexpr int Gap = 8;
constexpr int CaptionGap = 14;
constexpr int TextGap = 4;
constexpr int SliderWidth = 220;
constexpr int SliderHeight = 26;
constexpr int RowPitch = 30;
constexpr int EditHeight = 21;
constexpr int LabelHeight = 16;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 25;
constexpr int ButtonGap = 6;
// The field's width allows for one digit more than this, plus a fixed 10 pixels.
constexpr int EditDigits = 9;
// With more rows than this the rows move into a scroll box 14 * 30 = 420 pixels high.
constexpr int MaxShownRows = 14;
constexpr int ScrollBarWidth = 16;
constexpr int PresetComboWidth = 200;

using dialog_controls::Make;
using dialog_controls::MakeLabel;

// A plugin's text shown as it is: an "&" in it is no key of ours.
std::string Literal(const std::string& text) {
    // Doubles each "&", since a single one in a caption marks the next letter as a key: "R&B"
    // becomes "R&&B".
    std::string shown;
    for (char c : text) {
        shown += c;
        if (c == '&') shown += '&';
    }
    return shown;
}

// A control named Gain with the unit dB gives "Gain (dB):"; without a unit the brackets are left
// out.
std::string ControlCaption(const plugins::TPluginControl& control) {
    std::string caption = Literal(control.Name);
    if (!control.Unit.empty()) caption += " (" + Literal(control.Unit) + ")";
    return caption + ":";
}

// Must agree with the cases in BuildRow: rows for which this is false get neither slider nor
// field, and MeasureColumns leaves them out of the number columns.
bool HasSlider(const plugins::TPluginControl& control) {
    return !control.Toggled && control.ScalePoints.empty();
}

} // namespace plugin_form_detail

TPluginForm::TPluginForm(TComponent* AOwner, const plugins::TPluginDescription& Plugin,
                         std::string PresetsFile)
    : TForm(AOwner), FPlugin(Plugin), FPresetsFile(std::move(PresetsFile)) {
    TComponentLoading loading(this);
    SetBorderStyle(bsSingle);
    SetBorderIcons(TBorderIcons{biSystemMenu});
    SetCaption(FPlugin.Name);
    Font()->SetName("Tahoma");
    Font()->SetSize(8);
    // Comes after the font is set, because the columns are measured with the form's font.
    BuildControls();
    OnShow = TNotifyEvent(this, &TPluginForm::FormShow);
}

// Finds the widest text of each column over all rows, so that the rows line up. It needs FRows and
// FScales filled, but no row controls yet.
TPluginForm::TColumns TPluginForm::MeasureColumns() const {
    using namespace plugin_form_detail;
    // The bitmap is never drawn on; it only supplies a canvas that can measure text.
    TBitmap probe(1, 1);
    TCanvas* canvas = probe.Canvas();
    canvas->Font()->Assign(Font());
    TColumns columns;
    columns.Edit = canvas->TextWidth("0") * (EditDigits + 1) + 10;
    for (const TPluginForm::TRow& row : FRows) {
        const plugins::TPluginControl& c = *row.Control;
        columns.Caption = std::max(columns.Caption, canvas->TextWidth(ControlCaption(c)));
        if (!HasSlider(c)) continue;
        // The row's place in FRows is also its scale's place in FScales.
        const TPluginControlScale& scale = FScales[&row - FRows.data()];
        columns.MinText = std::max(columns.MinText, canvas->TextWidth(scale.Text(c.Minimum)));
        columns.MaxText = std::max(columns.MaxText, canvas->TextWidth(scale.Text(c.Maximum)));
    }
    columns.Caption += 4;
    return columns;
}

// The order matters: rows and scales first, then the measured columns, then the widths that depend
// on them, and only then the controls, placed from top to bottom with y as the next free line.
void TPluginForm::BuildControls() {
    using namespace plugin_form_detail;
    for (const plugins::TPluginControl& c : FPlugin.Controls) {
        if (c.Output) continue;
        // The row points into FPlugin.Controls, and the scale keeps a reference to the same
        // element, so that vector must not change while the form lives.
        FRows.push_back(TRow{&c});
        FScales.emplace_back(c);
    }
    const TColumns col = MeasureColumns();
    const int rowWidth = col.Caption + CaptionGap + col.MinText + TextGap + SliderWidth + TextGap +
                         col.MaxText + Gap + col.Edit;
    const int buttonsWidth = 3 * ButtonWidth + 2 * ButtonGap + 3 * Gap;
    const int presetWidth = col.Caption + CaptionGap + PresetComboWidth + 2 * (Gap + ButtonWidth);
    // Many controls (a multi-band equalizer has hundreds) scroll in a box of their own: the dialog stays
    // within the screen.
    const bool scrolled = int(FRows.size()) > MaxShownRows;
    // The widest of the three parts decides. With columns of 60 for captions, 20 for each limit
    // and 70 for the field, a row needs 420, the buttons 261 and the preset row 440, so the client
    // width is 440 + 24 = 464.
    const int clientWidth =
        std::max({rowWidth + (scrolled ? ScrollBarWidth : 0), buttonsWidth, presetWidth}) + 2 * Margin;
    int y = BuildPresetRow(clientWidth, col.Caption);
    TWinControl* parent = this;
    if (scrolled) {
        FRowsBox = Make<TScrollBox>(this, this, "ScrollBoxControls",
                                    RECT{0, y, clientWidth, y + MaxShownRows * RowPitch});
        FRowsBox->SetBorderStyle(bsNone);
        // Rows become children of the box, so their positions count from its top; that is why the
        // loop below starts at 0 and not at y when scrolled.
        parent = FRowsBox;
    }
    for (std::size_t i = 0; i < FRows.size(); ++i)
        BuildRow(int(i), parent, (scrolled ? 0 : y) + int(i) * RowPitch, col);
    // Moves on by the visible rows only: 40 rows in the box still take the height of 14.
    y += std::min(int(FRows.size()), MaxShownRows) * RowPitch;
    if (FRows.empty()) {
        MakeLabel(this, this, "LabelNoControls", "This effect has no settings.",
                  RECT{Margin, y + 3, clientWidth - Margin, y + 3 + LabelHeight}, taLeftJustify);
        y += RowPitch;
    }
    y += 6;
    Bevel = Make<TBevel>(this, this, "Bevel", RECT{Margin, y, clientWidth - Margin, y + 2});
    Bevel->SetShape(bsTopLine);
    y += 12;
    ButtonReset =
        Make<TButton>(this, this, "ButtonReset", RECT{Margin, y, Margin + ButtonWidth, y + ButtonHeight});
    ButtonReset->SetCaption("&Reset");
    ButtonReset->OnClick = TNotifyEvent(this, &TPluginForm::ButtonResetClick);
    const int cancelX = clientWidth - Margin - ButtonWidth;
    const int okX = cancelX - ButtonGap - ButtonWidth;
    ButtonOK = Make<TButton>(this, this, "ButtonOK", RECT{okX, y, okX + ButtonWidth, y + ButtonHeight});
    ButtonOK->SetCaption("&OK");
    ButtonOK->SetDefault(true);
    // OK has no modal result of its own, unlike Cancel, so that the handler can keep the dialog
    // open when a field is wrong.
    ButtonOK->OnClick = TNotifyEvent(this, &TPluginForm::ButtonOKClick);
    ButtonCancel =
        Make<TButton>(this, this, "ButtonCancel", RECT{cancelX, y, cancelX + ButtonWidth, y + ButtonHeight});
    ButtonCancel->SetCaption("&Cancel");
    ButtonCancel->SetCancel(true);
    ButtonCancel->SetModalResult(mrCancel);
    SetClientSize(clientWidth, y + ButtonHeight + Margin);
    // Gives every row its default; this needs all row controls to exist.
    Reset();
    // Puts the focus on the first row's control and stops. With no rows the form's own choice
    // stands.
    for (const TRow& row : FRows) {
        if (row.Edit != nullptr)
            SetActiveControl(row.Edit);
        else if (row.Check != nullptr)
            SetActiveControl(row.Check);
        else
            SetActiveControl(row.Combo);
        break;
    }
}

// "Preset:" | the presets | Save... | Delete, above the rows; answers where the rows begin.
int TPluginForm::BuildPresetRow(int clientWidth, int captionWidth) {
    using namespace plugin_form_detail;
    const int y = Margin;
    const int deleteX = clientWidth - Margin - ButtonWidth;
    const int saveX = deleteX - ButtonGap - ButtonWidth;
    // The list lines up with the rows' controls as long as that leaves it at least 200 pixels. At
    // a client width of 464 and captions of 60, Save starts at 296, so the list starts at min(86,
    // 88) = 86.
    const int comboX = std::min(Margin + captionWidth + CaptionGap, saveX - Gap - PresetComboWidth);
    LabelPreset =
        MakeLabel(this, this, "LabelPreset",
                  "&Preset:", RECT{Margin, y + 5, comboX - TextGap, y + 5 + LabelHeight}, taLeftJustify);
    ComboBoxPreset =
        Make<TComboBox>(this, this, "ComboBoxPreset", RECT{comboX, y + 2, saveX - Gap, y + 2 + EditHeight});
    ComboBoxPreset->SetStyle(csDropDownList);
    ComboBoxPreset->SetDropDownCount(16);
    ComboBoxPreset->OnChange = TNotifyEvent(this, &TPluginForm::ComboBoxPresetChange);
    LabelPreset->SetFocusControl(ComboBoxPreset);
    ButtonSavePreset =
        Make<TButton>(this, this, "ButtonSavePreset", RECT{saveX, y, saveX + ButtonWidth, y + ButtonHeight});
    ButtonSavePreset->SetCaption("&Save...");
    ButtonSavePreset->OnClick = TNotifyEvent(this, &TPluginForm::ButtonSavePresetClick);
    ButtonDeletePreset = Make<TButton>(this, this, "ButtonDeletePreset",
                                       RECT{deleteX, y, deleteX + ButtonWidth, y + ButtonHeight});
    ButtonDeletePreset->SetCaption("&Delete");
    ButtonDeletePreset->OnClick = TNotifyEvent(this, &TPluginForm::ButtonDeletePresetClick);
    // Has to follow the creation of the list and the Delete button, as it fills the one and
    // enables or disables the other.
    LoadPresets({});
    return y + ButtonHeight + 2 * Gap;
}

// Reads the user's presets again and rebuilds the list as the prompt, then the user's presets,
// then the plugin's own. IsUserPreset and PresetAt work from exactly this order. A name that is
// not among the user's presets, such as an empty selection after a deletion, leaves the prompt
// selected.
void TPluginForm::LoadPresets(const std::string& Selected) {
    FPresets.clear();
    FPresetProblem.clear();
    try {
        FPresets = ReadPluginPresets(FPresetsFile, PluginPresetKey(FPlugin));
    } catch (const Exception& error) {
        // The constructor also comes through here, before the window is visible, so the message is
        // kept for FormShow. The list then holds just the prompt and the plugin's own presets.
        FPresetProblem = "Your presets of this effect cannot be read: " + error.Message();
    }
    ComboBoxPreset->Items()->Clear();
    ComboBoxPreset->Items()->Add("Select Preset");
    int selected = 0;
    for (const TPluginPreset& preset : FPresets) {
        // The count before adding is the index the new item will get.
        if (preset.Name == Selected) selected = ComboBoxPreset->Items()->Count();
        ComboBoxPreset->Items()->Add(preset.Name);
    }
    for (const TPluginPreset& preset : FPlugin.Presets)
        ComboBoxPreset->Items()->Add(preset.Name);
    ComboBoxPreset->SetItemIndex(selected);
    ButtonDeletePreset->SetEnabled(IsUserPreset(selected));
}

// Item 0 is the prompt, so with two user presets items 1 and 2 are theirs.
bool TPluginForm::IsUserPreset(int Item) const {
    return Item > 0 && Item <= int(FPresets.size());
}

// With two user presets and three of the plugin's, item 4 gives own = 4 - 1 - 2 = 1, the plugin's
// second. An index of -1, nothing selected, gives null. A pointer into FPresets is good only until
// LoadPresets runs again.
const TPluginPreset* TPluginForm::PresetAt(int Item) const {
    if (IsUserPreset(Item)) return &FPresets[Item - 1];
    const int own = Item - 1 - int(FPresets.size());
    if (Item > 0 && own < int(FPlugin.Presets.size())) return &FPlugin.Presets[own];
    return nullptr; // "Select Preset"
}

void TPluginForm::ComboBoxPresetChange(TObject*) {
    const int i = ComboBoxPreset->ItemIndex();
    ButtonDeletePreset->SetEnabled(IsUserPreset(i)); // the plugin's own presets are kept by the plugin
    const TPluginPreset* preset = PresetAt(i);
    if (preset == nullptr) return; // "Select Preset" changes nothing
    // A preset may not name every control; resetting first keeps values of the previous preset
    // from staying behind in the others.
    Reset();
    ApplySettings(preset->Values);
}

void TPluginForm::ButtonSavePresetClick(TObject*) {
    const TPluginPreset* picked = PresetAt(ComboBoxPreset->ItemIndex());
    // Offers the picked preset's name as the start, copied because the list of presets is rebuilt
    // later.
    std::string name = picked != nullptr ? picked->Name : std::string();
    {
        TPresetNameForm* ask = TCustomForm::New<TPresetNameForm>(this, name);
        struct TAskEnd {
            TPresetNameForm* Ask;
            ~TAskEnd() { Ask->Free(); }
        } end{ask};
        CenterOnOwner(*ask, *this);
        if (ask->ShowModal() != mrOk) return;
        name = ask->Name();
    }
    try {
        // Settings() never refuses a field: where the text is no valid number, the slider's value
        // is saved.
        SavePluginPreset(FPresetsFile, PluginPresetKey(FPlugin), TPluginPreset{name, Settings()});
    } catch (const Exception& error) {
        ShowEffectError(error.Message());
        // After a failed save the list stays as it was, and so does the selection.
        return;
    }
    LoadPresets(name);
}

void TPluginForm::ButtonDeletePresetClick(TObject*) {
    const int i = ComboBoxPreset->ItemIndex();
    // Only the user's presets are in FPresets, so any other item would give an index outside it.
    if (!IsUserPreset(i)) return;
    try {
        DeletePluginPreset(FPresetsFile, PluginPresetKey(FPlugin), FPresets[i - 1].Name);
    } catch (const Exception& error) {
        ShowEffectError(error.Message());
        return;
    }
    LoadPresets({});
}

void TPluginForm::FormShow(TObject*) {
    if (!FPresetProblem.empty()) ShowEffectError(FPresetProblem);
}

// caption | min | slider | max | field; a switch or a list stands where the slider would.
void TPluginForm::BuildRow(int i, TWinControl* parent, int y, const TColumns& col) {
    using namespace plugin_form_detail;
    // The row was already added by BuildControls; here its control pointers are filled in. Those
    // left null tell the other methods which kind of row it is.
    TRow& row = FRows[i];
    const plugins::TPluginControl& c = *row.Control;
    const std::string name = std::to_string(i);
    // With captions of 60 and limits of 20 pixels the slider starts at 12 + 60 + 14 + 20 + 4 =
    // 110, the maximum at 334 and the field at 362.
    const int sliderX = Margin + col.Caption + CaptionGap + col.MinText + TextGap;
    const int maxX = sliderX + SliderWidth + TextGap;
    const int editX = maxX + col.MaxText + Gap;
    row.Label = MakeLabel(this, parent, "Label" + name, ControlCaption(c),
                          RECT{Margin, y + 5, Margin + col.Caption, y + 5 + LabelHeight}, taLeftJustify);
    if (c.Toggled) {
        row.Check = Make<TCheckBox>(this, parent, "CheckBox" + name, RECT{sliderX, y + 3, editX, y + 3 + 17});
        row.Check->SetCaption(Literal(c.Name));
        row.Label->SetFocusControl(row.Check);
        row.Check->OnEnter = TNotifyEvent(this, &TPluginForm::RowControlEnter);
        return;
    }
    if (!c.ScalePoints.empty()) {
        row.Combo =
            Make<TComboBox>(this, parent, "ComboBox" + name, RECT{sliderX, y + 2, maxX, y + 2 + EditHeight});
        row.Combo->SetStyle(csDropDownList);
        row.Combo->SetDropDownCount(16);
        // Items stand in the order of ScalePoints, so the list's index is also the index of the
        // value in SetRowValue and Settings.
        for (const plugins::TPluginScalePoint& point : c.ScalePoints)
            row.Combo->Items()->Add(point.Label);
        row.Label->SetFocusControl(row.Combo);
        row.Combo->OnEnter = TNotifyEvent(this, &TPluginForm::RowControlEnter);
        return;
    }
    const TPluginControlScale& scale = FScales[i];
    MakeLabel(this, parent, "Label" + name + "Min", scale.Text(c.Minimum),
              RECT{sliderX - TextGap - col.MinText, y + 5, sliderX - TextGap, y + 5 + LabelHeight},
              taRightJustify);
    MakeLabel(this, parent, "Label" + name + "Max", scale.Text(c.Maximum),
              RECT{maxX, y + 5, maxX + col.MaxText, y + 5 + LabelHeight}, taLeftJustify);
    row.Slider = new TImageSlider(this);
    row.Slider->SetName("ImageSlider" + name);
    row.Slider->SetBounds(sliderX, y, SliderWidth, SliderHeight);
    row.Slider->SetParent(parent);
    row.Slider->SetIncrement(1);
    // The slider works in whole positions and never in the control's own units; FScales[i]
    // converts both ways.
    row.Slider->SetRange(0, scale.Positions());
    row.Slider->SetOptions(TSliderOptions{soShowFocus, soSmooth});
    row.Slider->OnChange = TNotifyEvent(this, &TPluginForm::SliderChange);
    row.Edit =
        Make<TEdit>(this, parent, "Edit" + name, RECT{editX, y + 2, editX + col.Edit, y + 2 + EditHeight});
    row.Edit->OnChange = TNotifyEvent(this, &TPluginForm::EditChange);
    row.Label->SetFocusControl(row.Edit);
    row.Slider->OnEnter = TNotifyEvent(this, &TPluginForm::RowControlEnter);
    row.Edit->OnEnter = TNotifyEvent(this, &TPluginForm::RowControlEnter);
}

// A control reached by the keyboard is scrolled into view.
void TPluginForm::RowControlEnter(TObject* Sender) {
    // Without a scroll box every row is already visible.
    if (FRowsBox != nullptr) FRowsBox->ScrollInView(static_cast<TControl*>(Sender));
}

// Finds the row of a slider or a field, the only controls whose changes have to be passed on to a
// partner; anything else gives -1.
int TPluginForm::IndexOf(TObject* Control) const {
    for (std::size_t i = 0; i < FRows.size(); ++i)
        if (FRows[i].Slider == Control || FRows[i].Edit == Control) return int(i);
    return -1;
}

// The one way a value gets into a row, whatever its kind. A value outside the control's range is
// brought to the nearest value the row can show.
void TPluginForm::SetRowValue(int i, float Value) {
    const TRow& row = FRows[i];
    const plugins::TPluginControl& c = *row.Control;
    if (row.Check != nullptr) {
        row.Check->SetChecked(Value > 0);
        return;
    }
    if (row.Combo != nullptr) {
        // The named value nearest to the one given.
        int best = 0;
        // The strict comparison keeps the earlier of two equally near values: with 0, 1 and 4
        // named, 2.5 selects 1.
        for (std::size_t k = 1; k < c.ScalePoints.size(); ++k)
            if (std::abs(c.ScalePoints[k].Value - Value) < std::abs(c.ScalePoints[best].Value - Value))
                best = int(k);
        row.Combo->SetItemIndex(best);
        return;
    }
    const float value = std::clamp(Value, c.Minimum, c.Maximum);
    // Setting either control may call its change handler, which would write to the other. The flag
    // stops that, so the field keeps the text of the value given and not that of the nearest
    // slider position.
    FFollowing = true;
    row.Slider->SetValue(FScales[i].PositionOf(value));
    row.Edit->SetText(FScales[i].Text(value));
    FFollowing = false;
}

void TPluginForm::Reset() {
    for (std::size_t i = 0; i < FRows.size(); ++i)
        SetRowValue(int(i), FRows[i].Control->Default);
}

// Settings are matched by symbol, not by position. Those whose symbol no row has are ignored, rows
// not mentioned keep their value, and a later setting with the same symbol wins.
void TPluginForm::ApplySettings(const std::vector<plugins::TPluginSetting>& Settings) {
    for (const plugins::TPluginSetting& setting : Settings)
        for (std::size_t i = 0; i < FRows.size(); ++i)
            if (FRows[i].Control->Symbol == setting.Symbol) SetRowValue(int(i), setting.Value);
}

// Answers one setting for each row, in row order; output controls have no row and so do not
// appear.
std::vector<plugins::TPluginSetting> TPluginForm::Settings() const {
    std::vector<plugins::TPluginSetting> settings;
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        const TRow& row = FRows[i];
        const plugins::TPluginControl& c = *row.Control;
        float value = c.Default;
        // A checked box always gives at least 1 and an unchecked one at most 0, even where the
        // range is 0 to 0, so SetRowValue, which tests for above zero, restores the same state.
        if (row.Check != nullptr)
            value = row.Check->Checked() ? std::max(c.Maximum, 1.0f) : std::min(c.Minimum, 0.0f);
        else if (row.Combo != nullptr)
            value = c.ScalePoints[std::max(row.Combo->ItemIndex(), 0)].Value;
        else if (!FScales[i].Parse(row.Edit->Text(), value))
            value = FScales[i].ValueAt(row.Slider->Value());
        settings.push_back({c.Symbol, value});
    }
    return settings;
}

// The flag is raised while the field is written, or EditChange would answer by moving the slider
// that is being dragged.
void TPluginForm::SliderChange(TObject* Sender) {
    const int i = IndexOf(Sender);
    if (i < 0 || FFollowing) return;
    FFollowing = true;
    FRows[i].Edit->SetText(FScales[i].Text(FScales[i].ValueAt(FRows[i].Slider->Value())));
    FFollowing = false;
}

// Text that is not yet a valid number, such as a lone "-", leaves the slider where it is. Without
// the flag, the slider's answer would replace the text with its rounded value while the user is
// typing.
void TPluginForm::EditChange(TObject* Sender) {
    const int i = IndexOf(Sender);
    float value = 0;
    if (i < 0 || FFollowing || !FScales[i].Parse(FRows[i].Edit->Text(), value)) return;
    FFollowing = true;
    FRows[i].Slider->SetValue(FScales[i].PositionOf(value));
    FFollowing = false;
}

void TPluginForm::ButtonResetClick(TObject*) {
    Reset();
}

// Empty when the row has no field or its text is valid; otherwise it names the control with its
// range, as in "Please type a number for Gain (dB): -20 .. 20."
std::string TPluginForm::FieldMessage(int i) const {
    float value = 0;
    const TRow& row = FRows[i];
    if (row.Edit == nullptr || FScales[i].Parse(row.Edit->Text(), value)) return {};
    return "Please type a number for " + FScales[i].RangeText() + ".";
}

void TPluginForm::ButtonOKClick(TObject*) {
    // Stops at the first field that is wrong, so one message is shown at a time. Only rows with a
    // field give a message, so Edit is not null below.
    for (std::size_t i = 0; i < FRows.size(); ++i) {
        const std::string message = FieldMessage(int(i));
        if (message.empty()) continue;
        TEdit* edit = FRows[i].Edit;
        // The field is focused and its text selected before the message appears, so the user can
        // type over it once the message is closed.
        if (edit->CanFocus()) edit->SetFocus();
        edit->SelectAll();
        ShowEffectError(message);
        return;
    }
    // Reached only when no field was refused; this ends ShowModal with mrOk.
    SetModalResult(mrOk);
}
