/*
 * Builds lists and radio pairs for the format dialogs and converts between a stored setting and a
 * list selection, where -1 means none.
 */
#include "source/formats/FormatListControls.h"

#include "platform/rtl/Strings.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/RadioButton.h"
#include "source/dialogs/DialogSupport.h"

TComboBox* MakeListCombo(TCustomForm* Form, TWinControl* Parent, const char* Name,
                         const std::vector<std::string>& Items, int Left, int Top, int Width) {
    auto* combo = PlaceControl<TComboBox>(Form, Parent, Name, Left, Top, Width, 21);
    combo->SetStyle(csDropDownList);
    for (const std::string& item : Items)
        combo->Items()->Add(item);
    return combo;
}

// For a list of three items, 2 gives 2, while 3 or a negative value gives -1. The list must
// already be filled, or every value gives -1.
int ListIndex(int Stored, const TComboBox* Combo) {
    return Stored >= 0 && Stored < Combo->Items()->Count() ? Stored : -1;
}

// The setting is one byte, so a list used here can have at most 256 items.
void StoreListIndex(const TComboBox* Combo, std::uint8_t& Stored) {
    const int index = Combo->ItemIndex();
    if (index >= 0) Stored = static_cast<std::uint8_t>(index);
}

TTwoChoices MakeTwoChoices(TCustomForm* Form, const char* Name, const std::string& Caption, int Left, int Top,
                           const char* FirstName, const std::string& FirstCaption, const char* SecondName,
                           const std::string& SecondCaption) {
    TTwoChoices choices;
    choices.Group = PlaceControl<TGroupBox>(Form, Form, Name, Left, Top, 348, 48);
    choices.Group->SetCaption(Caption);
    // The buttons sit on the group box, so their positions count from its corner and they exclude
    // only each other, not radio buttons elsewhere on the form.
    choices.First = PlaceControl<TRadioButton>(Form, choices.Group, FirstName, 16, 20, 130, 17);
    choices.First->SetCaption(FirstCaption);
    choices.Second = PlaceControl<TRadioButton>(Form, choices.Group, SecondName, 150, 20, 130, 17);
    choices.Second->SetCaption(SecondCaption);
    return choices;
}
