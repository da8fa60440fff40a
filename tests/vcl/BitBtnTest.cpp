/*
 * Checks bitmap buttons and static text at three levels: property values, computed layout and
 * painted pixels, and the reaction to keys. The tests share a fixture that supplies the form, the
 * pixel reader and the key helpers. Controls are given their parent and bounds before the form is
 * shown, and keys are sent only once the focus or the queue is prepared.
 */
#include "StdCtrlsTestSupport.h"

#include "platform/gdi/GdiControlsFlat.h"

#include "platform/vcl/BitBtn.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/StdCtrlsStaticText.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"

#include <gtest/gtest.h>

namespace bitbtn_test {

using stdctrls_test::StdCtrlsTest;

TEST_F(StdCtrlsTest, BitBtnKindsGiveCaptionResultAndRole) {
    const struct {
        TBitBtnKind Kind;
        const char* Caption;
        TModalResult Result;
        bool Default;
        bool Cancel;
    } kinds[] = {
        {bkOK, "OK", mrOk, true, false},
        {bkCancel, "Cancel", mrCancel, false, true},
        {bkYes, "&Yes", mrYes, true, false},
        {bkNo, "&No", mrNo, false, true},
        {bkRetry, "&Retry", mrRetry, false, false},
    };
    // A fresh button per row keeps the caption, result and roles of one kind from leaking into the
    // next.
    for (const auto& k : kinds) {
        TBitBtn button(nullptr);
        button.SetKind(k.Kind);
        EXPECT_EQ(button.Caption(), k.Caption);
        EXPECT_EQ(button.ModalResult(), k.Result);
        EXPECT_EQ(button.Default(), k.Default);
        EXPECT_EQ(button.Cancel(), k.Cancel);
    }
}

TEST_F(StdCtrlsTest, BitBtnDrawsItsGlyphBesideTheCaptionAndEndsTheDialog) {
    auto* ok = new TBitBtn(form);
    ok->SetBounds(10, 10, 90, 30);
    ok->SetParent(form);
    ok->SetKind(bkOK);
    TBitmap glyph(16, 16);
    glyph.Canvas()->Brush()->SetColor(clOlive); // the transparent colour (bottom-left)
    glyph.Canvas()->FillRect(RECT{0, 0, 16, 16});
    glyph.Canvas()->Brush()->SetColor(clGreen);
    glyph.Canvas()->FillRect(RECT{2, 2, 14, 14});
    ok->SetGlyph(&glyph);
    ok->SetMargin(6);
    RECT g{}, t{};
    ok->CalcLayout(g, t);
    EXPECT_EQ(g.left, 6);
    // The caption starts after the margin of 6, the glyph's 16 pixels and a gap of 4, at 26.
    EXPECT_EQ(t.left, 6 + 16 + 4);
    ShowForm();
    // Offset 8,8 lies inside the green square, which covers 2 to 13; the glyph's corner is still
    // olive and so shows the button face.
    EXPECT_EQ(ColorAt(ok, g.left + 8, g.top + 8), clGreen);
    EXPECT_EQ(ColorAt(ok, g.left, g.top), flat_look::SystemFlatColors().Face); // transparent corner
    form->Hide();
    // ShowModal does not return until a result is set, so Enter has to be queued beforehand. The
    // default button then takes it and ends the dialog with mrOk.
    olva::win::InjectKey(VK_RETURN, true);
    olva::win::InjectKey(VK_RETURN, false);
    EXPECT_EQ(form->ShowModal(), mrOk);
}

TEST_F(StdCtrlsTest, StaticTextSizesToItsCaptionAndPassesItsAccelerator) {
    auto* text = new TStaticText(form);
    text->SetParent(form);
    text->SetBounds(10, 10, 10, 10);
    text->SetCaption("&Title:");
    const int plain = text->Width();
    text->SetBorderStyle(sbsSunken);
    // The control resizes itself again when the border changes, 4 pixels wider for the sunken
    // edge.
    EXPECT_EQ(text->Width(), plain + 4);
    auto* edit = new TEdit(form);
    edit->SetBounds(80, 10, 100, 21);
    edit->SetParent(form);
    auto* other = new TEdit(form);
    other->SetBounds(80, 40, 100, 21);
    other->SetParent(form);
    text->SetFocusControl(edit);
    ShowForm();
    // Focus starts in the other edit, so only Alt+T, the accelerator in "&Title:", can have moved
    // it to the linked one.
    other->SetFocus();
    Pump();
    Chord({VK_MENU}, 'T');
    EXPECT_TRUE(edit->Focused());
}

} // namespace bitbtn_test
