// The flat look of the standard controls: faces that answer the mouse (hot under it, pressed while held,
// back when it leaves), the focus shown by a ring in the accent that stands out from its ground, marks in
// the accent, and a dialog with every control in a light and a dark scheme, saved for inspection.
#include "StdCtrlsTestSupport.h"

#include "platform/gdi/GdiControlsFlat.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/ProgressBar.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/vcl/SystemColorScheme.h"
#include "platform/vcl/TrackBar.h"
#include "platform/win/Presenter.h"

#include <gtest/gtest.h>

#include <string>

namespace stdctrls_flat_look_test {

using stdctrls_test::StdCtrlsTest;

// Makes the parent the owner as well, and sets the bounds before the parent, so the control joins
// it at its final place and size. X and Y are relative to Parent, which matters for controls
// inside a group box.
template <class T> T* Put(TWinControl* Parent, int X, int Y, int W, int H) {
    auto* control = new T(Parent);
    control->SetBounds(X, Y, W, H);
    control->SetParent(Parent);
    return control;
}

class StdCtrlsFlatLookTest : public StdCtrlsTest {
protected:
    // The application's idle work: the mouse's entering and leaving of controls.
    void Idle() {
        // The first Pump delivers the queued mouse moves, so that the idle work sees where the
        // mouse is now; the second handles what that work sets off, such as repainting.
        Pump();
        bool done = true;
        Application()->DoIdleWork(done);
        Pump();
    }
    COLORREF At(TControl* Control, int X, int Y) { return ColorToRGB(ColorAt(Control, X, Y)); }
};

TEST_F(StdCtrlsFlatLookTest, AButtonsFaceAnswersTheMouse) {
    auto* button = Put<TButton>(form, 20, 20, 90, 26);
    button->SetCaption("Apply");
    auto* other = Put<TButton>(form, 150, 20, 90, 26);
    other->SetCaption("Other");
    ShowForm();
    // Takes the focus away from the button under test. A focused button has an accent border, as
    // the last step shows, so the border at rest could not be checked otherwise.
    other->SetFocus();
    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    // The steps build on each other: each starts with the mouse and the focus as the one before
    // left them, so they can't be reordered or run alone.
    const struct {
        const char* What;
        std::function<void()> Do;
        COLORREF Face, Border;
    } steps[] = {
        {"at rest", [] {}, colors.Face, colors.Border},
        {"under the mouse",
         [&] {
             MouseMoveTo(button, 45, 13);
             Idle();
         },
         colors.HotFace, colors.HotBorder},
        {"held down", [&] { MouseDown(button, 45, 13); }, colors.PressedFace, colors.Accent},
        {"released and left",
         [&] {
             MouseUp(button, 45, 13);
             MouseMoveTo(form, 5, 200);
             Idle();
         },
         colors.Face, colors.Accent /* the click focused it */},
    };
    for (const auto& step : steps) {
        step.Do();
        // One point lies on the face near the lower left corner, the other in the middle of the
        // top border of the 90-pixel button.
        EXPECT_EQ(At(button, 6, 20), step.Face) << step.What;
        EXPECT_EQ(At(button, 45, 0), step.Border) << step.What;
    }
    // The three faces differ, and the text reads on each.
    EXPECT_NE(colors.HotFace, colors.Face);
    EXPECT_NE(colors.PressedFace, colors.HotFace);
    // Text is held to a contrast of 4.5 throughout these tests; marks and borders need 3.0.
    for (COLORREF face : {colors.Face, colors.HotFace, colors.PressedFace})
        EXPECT_GE(flat_look::ContrastRatio(colors.Text, face), 4.5);
}

TEST_F(StdCtrlsFlatLookTest, FocusIsARingInTheAccentThatStandsOut) {
    auto* check = Put<TCheckBox>(form, 20, 20, 150, 20);
    check->SetCaption("&Normalize");
    auto* button = Put<TButton>(form, 20, 60, 90, 26);
    button->SetCaption("OK");
    auto* edit = Put<TEdit>(form, 20, 100, 120, 22);
    ShowForm();
    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    // Ends the test at once if the accent hardly differs from the ground, since the checks below
    // find the ring by that colour alone.
    ASSERT_GE(flat_look::ContrastRatio(colors.Accent, colors.Ground), 3.0);
    // Counts the pixels in the control's rectangle that are exactly the accent. It reads the
    // composed screen, so the control must be visible and uncovered, and it pumps first so that a
    // change of focus has been painted.
    auto ringed = [&](TControl* Control) {
        Pump();
        const std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
        const POINT origin = Control->ClientToScreen(POINT{0, 0});
        int accent = 0;
        for (int y = 0; y < Control->Height(); ++y)
            for (int x = 0; x < Control->Width(); ++x)
                accent += PixelToColorRef(screen->Pixel(origin.x + x, origin.y + y)) == colors.Accent;
        return accent;
    };
    // No ring without the focus; a ring round the caption with it (the check box), a second ring inside
    // the border (the button), an accent border with a heavier foot (the edit).
    check->SetFocus();
    // The ring's length depends on the size of the caption, so this asks for a minimum rather than
    // an exact count.
    EXPECT_GT(ringed(check), 60);
    EXPECT_EQ(At(check, 13 + 4 - 2, 10), colors.Accent) << "the ring's left side before the caption";
    button->SetFocus();
    // Zero can be expected only because the check box is unchecked; a checked one is filled with
    // the accent and would be counted without the focus.
    EXPECT_EQ(ringed(check), 0);
    // Row 0 is the border, so row 1 is the second ring just inside it.
    EXPECT_EQ(At(button, 45, 1), colors.Accent);
    edit->SetFocus();
    EXPECT_EQ(At(edit, 60, 0), colors.Accent);
    EXPECT_EQ(At(edit, 60, 21), colors.Accent);
    // The edit is 22 pixels high: rows 20 and 21 are both accent, which makes the foot two pixels
    // thick.
    EXPECT_EQ(At(edit, 60, 20), colors.Accent);
    EXPECT_NE(At(button, 45, 1), colors.Accent);
}

TEST_F(StdCtrlsFlatLookTest, MarksAreDrawnInTheAccentAndReadOnTheirGround) {
    auto* checked = Put<TCheckBox>(form, 20, 20, 150, 20);
    checked->SetCaption("Checked");
    checked->SetChecked(true);
    auto* empty = Put<TCheckBox>(form, 20, 50, 150, 20);
    empty->SetCaption("Empty");
    auto* radio = Put<TRadioButton>(form, 20, 80, 150, 20);
    radio->SetCaption("Chosen");
    radio->SetChecked(true);
    auto* slider = Put<TTrackBar>(form, 20, 110, 200, 36);
    slider->SetMax(10);
    slider->SetPosition(5);
    ShowForm();
    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    // Half the height of the 20-pixel check boxes and radio button, the row their marks are
    // centred on.
    const int mid = 10;
    // Reads the fill close to the box's left edge and below the middle, away from the mark drawn
    // on it.
    EXPECT_EQ(At(checked, 1, mid + 4), colors.Accent) << "a checked box is filled with the accent";
    EXPECT_EQ(At(empty, 0, mid), colors.MarkBorder) << "an empty box's border";
    EXPECT_EQ(At(empty, 6, mid), colors.Field) << "an empty box's inside";
    EXPECT_EQ(At(radio, 6, mid), colors.Accent) << "the chosen radio button's dot";
    // Asking the slider for its thumb keeps the check independent of how a position is turned into
    // pixels.
    const RECT thumb = slider->ThumbRect();
    EXPECT_EQ(At(slider, (thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2), colors.Accent)
        << "the slider's thumb";
    // The border lies between the ground outside the box and the field inside it, so it has to
    // stand out from both.
    EXPECT_GE(flat_look::ContrastRatio(colors.MarkBorder, colors.Ground), 3.0);
    EXPECT_GE(flat_look::ContrastRatio(colors.MarkBorder, colors.Field), 3.0);
    EXPECT_GE(flat_look::ContrastRatio(colors.AccentText, colors.Accent), 4.5);
}

// The dialog of every control kind in a light and a dark scheme: every text reads on its ground and
// the marks stand out (the pictures are left for inspection).
TEST_F(StdCtrlsFlatLookTest, ADialogInALightAndADarkScheme) {
    // Leaves room for all the controls: the Cancel button reaches furthest, to x 400 and y 255.
    form->SetBounds(40, 40, 420, 300);
    auto* label = Put<TLabel>(form, 10, 14, 60, 15);
    label->SetCaption("&Name:");
    auto* name = Put<TEdit>(form, 70, 10, 140, 22);
    name->SetText("Take 3.wav");
    auto* format = Put<TComboBox>(form, 220, 10, 120, 22);
    format->SetStyle(csDropDownList);
    format->Items()->Add("MP3");
    format->SetItemIndex(0);
    auto* group = Put<TGroupBox>(form, 10, 42, 180, 80);
    group->SetCaption("&Channels");
    auto* mono = Put<TRadioButton>(group, 10, 22, 120, 18);
    mono->SetCaption("Mono");
    auto* stereo = Put<TRadioButton>(group, 10, 48, 120, 18);
    stereo->SetCaption("Stereo");
    stereo->SetChecked(true);
    auto* check = Put<TCheckBox>(form, 200, 50, 150, 18);
    check->SetCaption("&Normalize");
    check->SetChecked(true);
    auto* list = Put<TListBox>(form, 10, 130, 180, 80);
    for (int i = 1; i <= 9; ++i)
        list->Items()->Add("Track " + std::to_string(i));
    list->SetItemIndex(1);
    auto* slider = Put<TTrackBar>(form, 200, 80, 200, 36);
    slider->SetPosition(4);
    auto* bar = Put<TScrollBar>(form, 200, 130, 200, 17);
    bar->SetPageSize(20);
    auto* progress = Put<TProgressBar>(form, 200, 160, 200, 16);
    progress->SetPosition(40);
    auto* ok = Put<TButton>(form, 240, 230, 75, 25);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    auto* cancel = Put<TButton>(form, 325, 230, 75, 25);
    cancel->SetCaption("Cancel");
    ShowForm();
    // OK is now both default and focused, which the border check in the loop relies on.
    ok->SetFocus();
    TSystemColorScheme scheme;
    // Name goes into the failure messages and the name of the saved picture, so it must differ
    // between schemes, or one picture would overwrite the other.
    const struct {
        const char* Name;
        TColorSchemeBasis Basis;
    } schemes[] = {
        {"light",
         {TColor(RGB(0xF1, 0xED, 0xE9)), TColor(RGB(0x1E, 0x39, 0x5B)), clNone,
          TColor(RGB(0x2B, 0x57, 0x9A))}},
        {"dark", {TColor(RGB(0x3A, 0x3F, 0x44)), clWhite, clNone, TColor(RGB(0x2B, 0x57, 0x9A))}},
    };
    for (const auto& s : schemes) {
        scheme.Apply(SchemeSystemColors(s.Basis));
        // The controls must repaint in the new colours before any pixel is read, or the checks
        // would see the scheme before.
        Pump();
        form->Update();
        // Read again for each scheme, because the flat colours follow the system colours that
        // Apply has just changed.
        const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
        EXPECT_GE(flat_look::ContrastRatio(ColorToRGB(clWindowText), ColorToRGB(clBtnFace)), 4.5)
            << s.Name << ": labels write in the window text on the face";
        EXPECT_GE(flat_look::ContrastRatio(ColorToRGB(clWindowText), ColorToRGB(clWindow)), 4.5) << s.Name;
        EXPECT_GE(flat_look::ContrastRatio(colors.Accent, colors.Ground), 3.0) << s.Name;
        EXPECT_GE(flat_look::ContrastRatio(colors.Accent, colors.Field), 3.0) << s.Name;
        EXPECT_EQ(At(ok, 37, 0), colors.Accent) << s.Name << ": the default, focused button";
        // Row 13 is 4 below the middle of this 18-pixel box, the same offset as in the test of the
        // marks.
        EXPECT_EQ(At(check, 1, 13), colors.Accent) << s.Name << ": the check box's mark";
        // x 5 is close to the left end, well inside the part that a position of 40 fills.
        EXPECT_EQ(At(progress, 5, 8), colors.Accent) << s.Name;
        // Saving is a check too: the test fails if the picture can't be written to the output
        // directory.
        EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), stdctrls_test::TestOutDir() +
                                                                 "/standard-controls-" + s.Name + ".png"));
    }
    // Puts the system colours back so that the dark scheme doesn't carry over into later tests.
    // The loop uses EXPECT, which goes on after a failure; an ASSERT there would return before
    // this call.
    scheme.Restore();
}

} // namespace stdctrls_flat_look_test
