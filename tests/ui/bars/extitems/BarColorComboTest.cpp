// The colour combo: positions and colours (system colours by their RGB, the automatic entry only while
// shown, anything else custom), the automatic entry and its default drop-down count, custom colours that
// keep -1 and still notify, texts stored only when the user changed them and names that follow the
// language; and in a menu window on the headless screen: its own list of swatches, the custom-colour
// button and Ctrl+Enter, which close the menu and open the dialog on the colour under the list cursor.
#include "tests/ui/bars/extitems/ComboTestSupport.h"

#include "platform/rtl/StringList.h"
#include "platform/win/Caret.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/combos/BarDropDownListBox.h"
#include "ui/bars/extitems/BarColorCombo.h"
#include "ui/bars/extitems/ColorComboControl.h"
#include "ui/core/base/Geometry.h"

#include <gtest/gtest.h>

using namespace ext_combos_test;

namespace bars_color_combo_test {

// Adds a combo with a counting OnChange to the shared combo fixture. The tests compare the counter
// to tell a real change of colour from an update that must stay silent.
class ColorComboTest : public ComboItemsTest {
protected:
    // OnChange is connected last, so giving the caption and the width is not counted. The form is
    // passed as the owner, and the tests do not delete the combo themselves.
    TovBarColorCombo* NewColorCombo() {
        auto* combo = new TovBarColorCombo(form);
        combo->SetCaption("Colour");
        combo->SetWidth(130);
        combo->OnChange = TNotifyEvent([this](TObject*) { ++changes; }, this);
        return combo;
    }
    int changes = 0;
};

// A repository text replaced for one test, as a translation would, and put back afterwards.
class TTranslatedText {
public:
    // The old text is saved in the initializer list, before the body overwrites the record. A
    // combo that already exists picks up the new text when the repository notifies its listeners.
    TTranslatedText(TResStringRec& AString, const std::string& AText) : FString(AString), FOld(AString.Text) {
        FString.Text = AText;
    }
    // Only the text is put back, without notifying anyone. A test has to call NotifyListeners
    // itself once the object is gone.
    ~TTranslatedText() { FString.Text = FOld; }

private:
    // A reference to the shared record and not a copy, so the record must outlive this object.
    TResStringRec& FString;
    std::string FOld;
};

} // namespace bars_color_combo_test
using namespace bars_color_combo_test;

TEST_F(ColorComboTest, StartsOnBlackWithSixteenNamesAndItsDefaults) {
    TovBarColorCombo* combo = NewColorCombo();
    ASSERT_EQ(combo->Items()->Count(), 16);
    EXPECT_EQ(combo->Items()->Strings(0), "Black");
    EXPECT_EQ(combo->Items()->Strings(13), "Fuchsia");
    EXPECT_EQ(combo->ItemIndex(), 0);
    EXPECT_EQ(combo->Color(), clBlack);
    EXPECT_EQ(combo->AutoColor(), clWindowText);
    EXPECT_EQ(combo->DropDownCount, 16);
    EXPECT_FALSE(combo->ShowEditor);
    // Values that equal the defaults are reported as not stored; the count of 16 is the default
    // while the automatic entry is hidden.
    EXPECT_FALSE(combo->IsDropDownCountStored());
    EXPECT_FALSE(combo->IsAutoColorTextStored());
    EXPECT_GT(combo->Glyph()->Width(), 0) << "the embedded glyph";
}

TEST_F(ColorComboTest, ColoursSelectTheirEntryByRgbAndTheRestIsCustom) {
    TovBarColorCombo* combo = NewColorCombo();
    // White is chosen because it is also a named colour. The same value can then mean White or the
    // automatic entry, depending only on whether that entry is shown.
    combo->SetAutoColor(0x00FFFFFF);
    struct TCase {
        TColor Color;
        bool ShowAuto;
        int Position;
        const char* Why;
    };
    // Positions count from 0 and move down by one while the automatic entry is shown: red is 9
    // without it and 10 with it. -1 stands for a colour that matches no entry.
    const TCase cases[] = {
        {0x000080, false, 1, "maroon"},
        {clWindow, false, 15, "a system colour equal to white selects White"},
        {0x00FFFFFF, false, 15, "the automatic colour is a plain colour while not shown"},
        {0x00FFFFFF, true, 0, "shown, the automatic colour wins"},
        {0x0000FF, true, 10, "red, one further down with the automatic entry"},
        {0x123456, false, -1, "custom"},
        {0x123456, true, -1, "custom with the automatic entry"},
    };
    for (const TCase& c : cases) {
        combo->SetShowAutoColor(c.ShowAuto);
        // Back to black before each case, so that the position left by the case before cannot pass
        // for a result. The last two cases use the same colour, and without this the second would
        // set nothing new.
        combo->SetColor(clBlack);
        combo->SetColor(c.Color);
        EXPECT_EQ(combo->ItemIndex(), c.Position) << c.Why;
        EXPECT_EQ(combo->Color(), c.Color) << c.Why << ": the colour is kept as set";
    }
    combo->SetShowAutoColor(true);
    // With the automatic entry shown, 0 is that entry and 1 to 16 are the names. Position 17 is
    // past the end and gives the current colour, here 0x123456 from the last case.
    EXPECT_EQ(combo->ColorOfPosition(0), 0x00FFFFFF);
    EXPECT_EQ(combo->ColorOfPosition(1), clBlack);
    EXPECT_EQ(combo->ColorOfPosition(16), 0x00FFFFFF) << "position 16 is White";
    EXPECT_EQ(combo->ColorOfPosition(17), combo->Color()) << "outside the list: the current colour";
}

TEST_F(ColorComboTest, APickInTheListSetsTheColour) {
    TovBarColorCombo* combo = NewColorCombo();
    // TColor keeps blue in its high byte, so 0xFF0000 is blue, and red is 0x0000FF.
    combo->SetItemIndex(12);
    EXPECT_EQ(combo->Color(), 0xFF0000) << "blue";
    EXPECT_EQ(changes, 1);
    combo->SetShowAutoColor(true);
    EXPECT_EQ(combo->ItemIndex(), 13) << "the same colour, one further down";
    // The automatic entry is shown by now, so position 0 means the automatic colour; while hidden
    // it would be black.
    combo->SetItemIndex(0);
    EXPECT_EQ(combo->Color(), clWindowText);
}

TEST_F(ColorComboTest, OneCustomColourReplacingAnotherKeepsMinusOneAndStillNotifies) {
    TovBarColorCombo* combo = NewColorCombo();
    combo->SetColor(0x102030);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(changes, 1);
    // The index is -1 before and after, so a notification based on the index alone would be lost
    // here. The colour itself has to be compared, which also keeps the repeated 0x405060 below
    // silent.
    combo->SetColor(0x405060);
    EXPECT_EQ(combo->ItemIndex(), -1);
    EXPECT_EQ(combo->Color(), 0x405060);
    EXPECT_EQ(changes, 2);
    combo->SetColor(0x405060);
    EXPECT_EQ(changes, 2) << "unchanged: nothing";
}

TEST_F(ColorComboTest, TheAutomaticEntryMovesADefaultDropDownCountOnly) {
    TovBarColorCombo* combo = NewColorCombo();
    // The count goes from 16 to 17 and back with the entry as long as it still holds the default.
    combo->SetShowAutoColor(true);
    EXPECT_EQ(combo->Items()->Count(), 17);
    EXPECT_EQ(combo->Items()->Strings(0), "(automatic)");
    EXPECT_EQ(combo->DropDownCount, 17);
    EXPECT_FALSE(combo->IsDropDownCountStored());
    combo->SetShowAutoColor(false);
    EXPECT_EQ(combo->DropDownCount, 16);
    // A count of the user's own: showing the entry again leaves it at 10, and as it differs from
    // the default it is now stored.
    combo->DropDownCount = 10;
    combo->SetShowAutoColor(true);
    EXPECT_EQ(combo->DropDownCount, 10);
    EXPECT_TRUE(combo->IsDropDownCountStored());
}

TEST_F(ColorComboTest, TextsAreStoredOnlyWhenTheyDifferAndOthersFollowTheLanguage) {
    TovBarColorCombo* combo = NewColorCombo();
    combo->SetShowAutoColor(true);
    // Setting a text equal to the default does not make it the user's own, so it still follows the
    // language later.
    combo->SetAutoColorText("(automatic)");
    EXPECT_FALSE(combo->IsAutoColorTextStored()) << "the program's own words";
    combo->SetCustomColorText("Other...");
    EXPECT_TRUE(combo->IsCustomColorTextStored());
    // Lime is name 10, and stands at position 11 because the automatic entry is shown. That is why
    // ovSBAR_COLOR_STR_10 below changes Strings(11).
    combo->SetColor(0x00FF00);
    // Taken after the setup, so that only notifications caused by the language change are
    // compared.
    const int notices = changes;
    {
        TTranslatedText automatic(ovSBAR_COLORAUTOTEXT, "(automatisch)");
        TTranslatedText custom(ovSBAR_COLORCUSTOMTEXT, "(eigene)");
        TTranslatedText lime(ovSBAR_COLOR_STR_10, "Hellgrün");
        // Rewriting the names must not disturb the choice: position 11, the colour and the change
        // count all stay while the shown text becomes the new name.
        ovResourceStringsRepository()->NotifyListeners();
        EXPECT_EQ(combo->AutoColorText(), "(automatisch)");
        EXPECT_EQ(combo->Items()->Strings(0), "(automatisch)");
        EXPECT_EQ(combo->CustomColorText(), "Other...") << "the user's text stays";
        EXPECT_EQ(combo->Items()->Strings(11), "Hellgrün");
        EXPECT_EQ(combo->ItemIndex(), 11) << "the entry stays chosen";
        EXPECT_EQ(combo->GetText(), "Hellgrün");
        EXPECT_EQ(combo->Color(), 0x00FF00);
        EXPECT_EQ(changes, notices) << "a language change is no change of the colour";
    }
    // The block's end has put the old texts back; this call lets the listeners take them over
    // again.
    ovResourceStringsRepository()->NotifyListeners();
}

TEST_F(ColorComboTest, AClickOpensTheDialogUnlessHandledOrReadOnly) {
    TovBarColorCombo* combo = NewColorCombo();
    combo->SetColor(0x0000FF);
    colorDialog->Answer = 0x336699;
    combo->Click();
    EXPECT_EQ(colorDialog->Runs, 1);
    EXPECT_EQ(colorDialog->OpenedWith, 0x0000FF);
    EXPECT_EQ(combo->Color(), 0x336699);
    EXPECT_EQ(combo->ItemIndex(), -1);
    colorDialog->Answer.reset();
    combo->Click();
    EXPECT_EQ(combo->Color(), 0x336699) << "cancelled: kept";
    combo->ReadOnly = true;
    combo->Click();
    EXPECT_EQ(colorDialog->Runs, 2);
    // Read-only is lifted first, so the missing third run can only come from the handler.
    combo->ReadOnly = false;
    int clicks = 0;
    combo->SetOnClick(TNotifyEvent([&](TObject*) { ++clicks; }, this));
    combo->Click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(colorDialog->Runs, 2) << "a handler of its own: no dialog";
}

TEST_F(ColorComboTest, ItsListShowsTheSixteenEntriesAndAPickChoosesTheColour) {
    TovBarColorCombo* combo = NewColorCombo();
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {combo});
    // Part 3 is the drop-down button; part 0, pressed in the Ctrl+Enter test, is the field.
    Click(PartCentre(menu, 0, 3));
    TovBarDropDownListBox* list = combo->DropDownList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(::IsWindowVisible(list->Handle()));
    EXPECT_EQ(list->Count(), 16);
    EXPECT_EQ(list->ItemIndex(), 0);
    // The list must use the row height the combo measures, so both are compared instead of a fixed
    // number.
    int height = 0;
    combo->MeasureItem(0, height);
    EXPECT_EQ(list->ItemHeight(), height);
    EXPECT_EQ(list->VisibleItems(), 16) << "DropDownCount rows without scrolling";
    // Row 9 is red as the automatic entry is hidden. The row's centre is turned into screen
    // coordinates, which Click expects.
    const RECT red = list->ItemRect(9);
    const POINT p = list->ClientToScreen(POINT{(red.left + red.right) / 2, (red.top + red.bottom) / 2});
    Click(TPoint{p.x, p.y});
    EXPECT_FALSE(::IsWindowVisible(list->Handle()));
    EXPECT_EQ(combo->ItemIndex(), 9);
    EXPECT_EQ(combo->Color(), 0x0000FF);
    EXPECT_EQ(changes, 1);
}

TEST_F(ColorComboTest, TheCustomColourButtonIsAFifthPartOnlyWhenAsked) {
    TovBarColorCombo* combo = NewColorCombo();
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {combo});
    auto* control = dynamic_cast<TovBarColorComboControl*>(ControlOf(menu, 0));
    ASSERT_NE(control, nullptr);
    // The fifth part exists even while the button is hidden, only with an empty rectangle, so
    // index 4 can be read in both states.
    ASSERT_EQ(control->Parts().size(), 5u);
    EXPECT_TRUE(uiIsRectEmpty(control->Parts()[4]));
    const TRect bounds = control->GetBoundsRect();
    combo->SetShowCustomColorButton(true);
    // The control is asked for again after the property change, and the earlier pointer is not
    // used any more. The bounds were copied before the change: the button has to fit inside the
    // old right edge.
    control = dynamic_cast<TovBarColorComboControl*>(ControlOf(menu, 0));
    const TRect button = control->Parts()[4];
    const TRect dropDown = control->Parts()[3];
    EXPECT_FALSE(uiIsRectEmpty(button));
    EXPECT_LE(dropDown.right, button.left) << "right of the drop-down button";
    EXPECT_LE(button.right, bounds.right);
}

TEST_F(ColorComboTest, TheCustomColourButtonInAMenuClosesItAndOpensTheDialogOnTheCurrentColour) {
    TovBarColorCombo* combo = NewColorCombo();
    combo->SetShowCustomColorButton(true);
    combo->SetColor(0x008000);
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {combo});
    std::size_t closeUpsBeforeDialog = 0;
    // Notes how many times the menu had closed at the moment the dialog runs. The counts after the
    // click could not tell which of the two came first.
    colorDialog->OnRun = [&] { closeUpsBeforeDialog = menu->CloseUps.size(); };
    colorDialog->Answer = 0x0A0B0C;
    Click(PartCentre(menu, 0, 4));
    EXPECT_EQ(colorDialog->Runs, 1);
    EXPECT_EQ(colorDialog->OpenedWith, 0x008000);
    EXPECT_EQ(closeUpsBeforeDialog, 1u) << "the menu closed before the dialog";
    ASSERT_FALSE(menu->CloseUps.empty());
    EXPECT_EQ(menu->CloseUps.back(), bcrItemClick);
    EXPECT_EQ(combo->Color(), 0x0A0B0C);
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(ColorComboTest, CtrlEnterOpensTheDialogOnTheColourUnderTheListCursor) {
    TovBarColorCombo* combo = NewColorCombo();
    TRecordingMenu* menu = OpenItemsMenu(100, 100, {combo});
    // Focused by a press on its field, which also opens its list (it shows no editor).
    Click(PartCentre(menu, 0, 0));
    auto* control = dynamic_cast<TovBarColorComboControl*>(ControlOf(menu, 0));
    ASSERT_TRUE(control->Focused());
    RECT caret{};
    EXPECT_FALSE(olva::win::VisibleCaretRect(caret)) << "nothing is typed: no caret over the painted entry";
    // Two steps from Black at 0 reach Green at 2. Only the control's local index moves; the combo
    // keeps 0 until something is committed.
    PressKey(VK_DOWN);
    PressKey(VK_DOWN);
    EXPECT_EQ(control->LocalItemIndex(), 2) << "the list cursor shows in the field";
    EXPECT_EQ(combo->ItemIndex(), 0) << "nothing committed yet";
    colorDialog->Answer = 0x112233;
    // The dialog must open on the local entry, green 0x008000, and not on the combo's committed
    // black. Its answer matches no name, so the index ends at -1.
    PressKeyWith(VK_RETURN, {VK_CONTROL});
    EXPECT_EQ(colorDialog->Runs, 1);
    EXPECT_EQ(colorDialog->OpenedWith, 0x008000) << "green, under the cursor";
    ASSERT_FALSE(menu->CloseUps.empty());
    EXPECT_EQ(menu->CloseUps.back(), bcrItemClick);
    EXPECT_EQ(combo->Color(), 0x112233);
    EXPECT_EQ(combo->ItemIndex(), -1);
}
