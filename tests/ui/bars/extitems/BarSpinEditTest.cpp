// The spin edit: its number in the text (value type, rounding, range, prefix before or after), texts that
// hold no number, steps, and in a menu window on the headless screen: the keys, the characters it accepts,
// the buttons repeating on the fake clock (pausing off the button) and the wheel.
#include "tests/ui/bars/editcontrols/EditControlsTestSupport.h"
#include "tests/ui/bars/gallery/BarGallery.h"

#include "platform/rtl/FormatSettings.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/extitems/BarSpinEdit.h"
#include "ui/bars/extitems/SpinEditControl.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace edit_controls_test;

namespace bars_spin_edit_test {

// Exercises a spin edit first as a bare item, where values and texts are set and read back, and
// then inside an open menu, where real keys, presses and wheel turns reach its control. The item
// holds value type, range, prefix and increment; the control shows the text and runs the button
// repeat. OpenFocusedSpin has to come before any input, because it fills the menu member that
// PartCentre and ScreenPoint work from and puts the focus in the field. In the menu tests, time
// passes through Run, so what the repeat does depends on the milliseconds given there.
class SpinEditTest : public EditControlsTest {
protected:
    TovBarSpinEdit* NewSpin() {
        auto* spin = new TovBarSpinEdit(form);
        spin->SetCaption("Level");
        spin->SetWidth(120);
        return spin;
    }
    // The spin edit alone in an open menu, focused by a click on its text field.
    TovBarSpinEditControl* OpenFocusedSpin(TovBarSpinEdit* ASpin) {
        menu = OpenItemsMenu(100, 100, {ASpin});
        auto* control = dynamic_cast<TovBarSpinEditControl*>(ControlOf(menu, 0));
        const TRect field = control->Parts()[0];
        Click(ScreenPoint(menu, TPoint{field.left + 6, (field.top + field.bottom) / 2}));
        return control;
    }
    TRecordingMenu* menu = nullptr;
};

} // namespace bars_spin_edit_test
using namespace bars_spin_edit_test;

TEST_F(SpinEditTest, WholeNumbersAreTruncatedAndFractionsKept) {
    TovBarSpinEdit* spin = NewSpin();
    EXPECT_EQ(spin->GetText(), "0");
    // Whole numbers are cut toward zero: 2.9 gives 2 and -2.9 gives -2, where rounding down would
    // give -3.
    spin->SetValue(2.9);
    EXPECT_EQ(spin->GetText(), "2");
    spin->SetValue(-2.9);
    EXPECT_EQ(spin->GetText(), "-2");
    spin->SetValueType(svtFloat);
    spin->SetValue(2.5);
    EXPECT_EQ(spin->GetText(), "2.5");
    EXPECT_DOUBLE_EQ(spin->Value(), 2.5);
    // Changing the type back cuts the value already held, so 2.5 shows as 2 without another
    // SetValue.
    spin->SetValueType(svtInteger);
    EXPECT_EQ(spin->GetText(), "2");
}

TEST_F(SpinEditTest, IncrementsAreNeverNothing) {
    TovBarSpinEdit* spin = NewSpin();
    // Cut to a whole number 0.5 would be 0, and a step of 0 would leave the value where it is, so
    // 1 takes its place.
    spin->SetIncrement(0.5);
    EXPECT_EQ(spin->Increment(), 1);
    spin->SetValueType(svtFloat);
    // With fractions allowed, 0 is still replaced by 1, while 0.25 below is kept as given.
    spin->SetIncrement(0);
    EXPECT_EQ(spin->Increment(), 1);
    spin->SetIncrement(0.25);
    EXPECT_EQ(spin->Increment(), 0.25);
    // Two steps of 0.25 up from 0 make 0.5.
    spin->Step(sbUp);
    spin->Step(sbUp);
    EXPECT_EQ(spin->GetText(), "0.5");
}

TEST_F(SpinEditTest, TheRangeClampsAndItsEndsMoveTogether) {
    TovBarSpinEdit* spin = NewSpin();
    EXPECT_FALSE(spin->RangeActive());
    spin->SetValue(-50);
    EXPECT_EQ(spin->GetText(), "-50") << "no range: anything goes";
    // Setting one end is enough to switch the range on: it now runs from 0 to 10.
    spin->SetMaxValue(10);
    EXPECT_EQ(spin->MinValue(), 0) << "0 is below 10";
    // The new lower end lifts the value at once, so the text becomes 5 without a SetValue.
    spin->SetMinValue(5);
    EXPECT_EQ(spin->GetText(), "5");
    // The end set last wins: 3 lies below the minimum of 5, so the minimum comes down to 3 and the
    // value goes with it.
    spin->SetMaxValue(3);
    EXPECT_EQ(spin->MinValue(), 3);
    EXPECT_EQ(spin->GetText(), "3");
    // The same the other way round: 8 lies above the maximum of 3 and pushes it up.
    spin->SetMinValue(8);
    EXPECT_EQ(spin->MaxValue(), 8);
    // Both ends are 8 here and the range still clamps, so equal ends alone do not switch it off.
    spin->SetValue(100);
    EXPECT_EQ(spin->GetText(), "8");
}

TEST_F(SpinEditTest, APrefixStandsBeforeOrAfterTheNumberAndParsesBack) {
    TovBarSpinEdit* spin = NewSpin();
    spin->SetValue(5);
    // Until a place is set the prefix follows the number, and it is joined on as it stands, with
    // its own leading space.
    spin->SetPrefix(" %");
    EXPECT_EQ(spin->GetText(), "5 %");
    EXPECT_EQ(spin->Value(), 5);
    // The space stays in front of the sign; nothing is trimmed when the prefix changes sides.
    spin->SetPrefixPlace(ppStart);
    EXPECT_EQ(spin->GetText(), " %5");
    spin->SetPrefix("x");
    EXPECT_EQ(spin->GetText(), "x5");
    // Reading goes the opposite way: the x is taken off and the remaining 12 becomes the value.
    spin->SetText("x12");
    EXPECT_EQ(spin->Value(), 12);
}

TEST_F(SpinEditTest, ATextWithoutANumberLeavesTheOldText) {
    TovBarSpinEdit* spin = NewSpin();
    spin->SetPrefix(" dB");
    spin->SetValue(7);
    // Each text fails in its own way: no digits, the prefix alone, nothing at all, a fraction
    // while the type is whole numbers, and two signs. The item is not reset between them, so 7 dB
    // has to survive all five in a row.
    for (const char* text : {"abc", " dB", "", "7.5 dB", "--3"}) {
        spin->SetText(text);
        EXPECT_EQ(spin->GetText(), "7 dB") << text;
    }
    spin->SetMaxValue(20);
    spin->SetText("35 dB");
    EXPECT_EQ(spin->GetText(), "20 dB") << "a number beyond the range is clamped";
}

TEST_F(SpinEditTest, UpAndDownStepTheFocusedFieldAndCharactersAreFiltered) {
    TovBarSpinEdit* spin = NewSpin();
    int ups = 0, downs = 0;
    // The keys raise the same event as the buttons, so the handler can count the steps by
    // direction.
    spin->OnButtonClick = TovBarSpinEditButtonClickEvent(
        [&](TovBarSpinEdit*, TovBarSpinEditButton AButton) { ++(AButton == sbUp ? ups : downs); }, this);
    TovBarSpinEditControl* control = OpenFocusedSpin(spin);
    ASSERT_TRUE(control->Focused());
    // Starting at 0 the three keys go 1, 2, 1, with one event for each key.
    PressKey(VK_UP);
    PressKey(VK_UP);
    PressKey(VK_DOWN);
    EXPECT_EQ(control->GetText(), "1");
    EXPECT_EQ(ups, 2);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(control->ActiveButton(), -1) << "released with the key";
    // No range below zero: no minus; whole numbers: no separator; letters never.
    ::SendMessage(control->GetHandle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    // Of the six characters typed, just the 4 and the 2 get through.
    Type("-4a.2b");
    EXPECT_EQ(control->GetText(), "42");
    // The minimum below zero allows the minus and the float type allows the separator. Both must
    // be set before typing, as the characters are filtered when they arrive.
    spin->SetMinValue(-10);
    spin->SetMaxValue(100);
    spin->SetValueType(svtFloat);
    ::SendMessage(control->GetHandle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    // The separator comes from the format settings, so the test does not depend on the locale it
    // runs under.
    Type(std::string("-4") + FormatSettings.DecimalSeparator + "5");
    EXPECT_EQ(control->GetText(), std::string("-4") + FormatSettings.DecimalSeparator + "5");
}

// The field's own keys with Ctrl act in it: Ctrl+A selects the whole number for the one typed next, Ctrl+Z
// takes that back; no control character lands in the text.
TEST_F(SpinEditTest, TheFieldsCtrlKeysActInIt) {
    TovBarSpinEdit* spin = NewSpin();
    spin->SetMaxValue(1000);
    TovBarSpinEditControl* control = OpenFocusedSpin(spin);
    ASSERT_TRUE(control->Focused());
    ::SendMessage(control->GetHandle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(""));
    Type("42");
    // With everything selected the 7 replaces the 42; without the selection it would be added to
    // the digits already there.
    PressKeyWith('A', {VK_CONTROL});
    Type("7");
    EXPECT_EQ(control->GetText(), "7");
    PressKeyWith('Z', {VK_CONTROL});
    EXPECT_EQ(control->GetText(), "42");
    // Ctrl+N arrives as character 14 if it is let through, so the unchanged text shows that it was
    // dropped.
    PressKeyWith('N', {VK_CONTROL});
    EXPECT_EQ(control->GetText(), "42");
}

TEST_F(SpinEditTest, AHeldButtonStepsOnceWaitsThenRepeatsAndPausesOffTheButton) {
    ::SetDoubleClickTime(500);
    TovBarSpinEdit* spin = NewSpin();
    TovBarSpinEditControl* control = OpenFocusedSpin(spin);
    const TPoint up = PartCentre(menu, 0, TovBarSpinEditControl::UpButton);
    // The first step comes with the press itself, before any time has passed.
    Press(up);
    EXPECT_EQ(control->GetText(), "1");
    EXPECT_EQ(control->ActiveButton(), TovBarSpinEditControl::UpButton);
    // The wait is 500 - 100 = 400 ms, so at 390 ms nothing more may have happened.
    Run(390);
    EXPECT_EQ(control->GetText(), "1") << "waits the double-click time less 100 ms";
    // At 410 ms the wait is over. One repeated step has come by 510 ms and the next by 610 ms,
    // which is one step for 100 ms of holding.
    Run(20);
    Run(100);
    EXPECT_EQ(control->GetText(), "2");
    Run(100);
    EXPECT_EQ(control->GetText(), "3");
    // Off the button: no steps, the repeat goes on underneath.
    const TPoint field = PartCentre(menu, 0, 0);
    MoveTo(field);
    // On the button these 300 ms would have brought three steps.
    Run(300);
    EXPECT_EQ(control->GetText(), "3");
    // Back on the button the next step comes within 100 ms. There is no new first wait, and the
    // steps missed meanwhile are not made up: the text goes from 3 to 4.
    MoveTo(up);
    Run(100);
    EXPECT_EQ(control->GetText(), "4");
    Release(up);
    EXPECT_FALSE(control->Repeating());
    Run(300);
    EXPECT_EQ(control->GetText(), "4");
}

TEST_F(SpinEditTest, AFastDoubleClickSettingStillWaitsBeforeTheFirstRepeat) {
    // Double-click time minus 100 ms would be no wait at all, or a negative one.
    for (UINT setting : {50u, 100u, 150u, 200u}) {
        ::SetDoubleClickTime(setting);
        EXPECT_GE(TovBarSpinEditControl::FirstRepeatDelay(), TovBarSpinEditControl::RepeatInterval)
            << setting;
    }
    ::SetDoubleClickTime(500);
    // Well above the least delay the plain difference counts: 500 - 100 = 400.
    EXPECT_EQ(TovBarSpinEditControl::FirstRepeatDelay(), 400u);
}

TEST_F(SpinEditTest, TheWheelStepsUnlessReadOnly) {
    TovBarSpinEdit* spin = NewSpin();
    TovBarSpinEditControl* control = OpenFocusedSpin(spin);
    const TPoint field = PartCentre(menu, 0, 0);
    MoveTo(field);
    // Two notches up and one down leave 1.
    Wheel(field, 1);
    Wheel(field, 1);
    Wheel(field, -1);
    EXPECT_EQ(control->GetText(), "1");
    // The flag is set while the menu is open and takes effect with the next notch, without a new
    // layout.
    spin->ReadOnly = true;
    Wheel(field, 1);
    EXPECT_EQ(control->GetText(), "1");
    control->SetActiveButton(TovBarSpinEditControl::UpButton);
    EXPECT_EQ(control->ActiveButton(), -1) << "read-only: no button is active";
}

TEST_F(SpinEditTest, PictureOfSpinEditsIdleFocusedAndWithTheUpButtonHeld) {
    std::pair<const char*, std::unique_ptr<TovBarPainter>> looks[] = {
        {"office11", bar_gallery::MakeGalleryPainter("Office11")}, {"base", nullptr}};
    // Swapping puts the look's painter into the fixture and parks the fixture's own in the look.
    // The entry without a painter is drawn with the fixture's.
    for (auto& [name, look] : looks) {
        // The menu opens with the look's painter.
        if (look) std::swap(painter, look);
        std::vector<TovBarItem*> spins;
        for (int i = 0; i < 3; ++i) {
            TovBarSpinEdit* spin = NewSpin();
            spin->SetPrefix(" dB");
            // The values 0, 3 and 6 tell the three spin edits apart in the picture.
            spin->SetValue(3 * i);
            spins.push_back(spin);
        }
        menu = OpenItemsMenu(60, 60, spins);
        const TRect field = ControlOf(menu, 1)->Parts()[0];
        Click(ScreenPoint(menu, TPoint{field.left + 6, (field.top + field.bottom) / 2}));
        const TPoint up = PartCentre(menu, 1, TovBarSpinEditControl::UpButton);
        // The button stays down until the picture is saved, since releasing it earlier would lose
        // the held look.
        Press(up);
        ::RedrawWindow(menu->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        const std::filesystem::path dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / "extitems";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(olva::win::SaveWindowPng(menu->Handle(),
                                             (dir / (std::string("spin-edits-") + name + ".png")).string()));
        Release(up);
        PressKey(VK_ESCAPE);
        if (look) {
            std::swap(painter, look);
            // The menu still exists after Escape, while the look's painter dies with the array at
            // the end of the test, so the menu is given the fixture's painter again.
            menu->SetPainter(painter.get());
        }
    }
}
