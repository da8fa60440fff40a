/*
 * Implements a windowless button that can act as a push button or, with a nonzero group index, as
 * one of a set sharing a parent. FDown holds the lasting choice, while FState is the look that
 * painting uses and that changes during a press. MouseDown starts the press, MouseMove updates the
 * look, and MouseUp settles FDown and calls Click. Group rules are applied by walking the parent's
 * children for buttons with the same index.
 */
#include "platform/vcl/SpeedButton.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/WinUser.h"

#include <algorithm>

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner) {
    // csClickEvents is left out because MouseUp calls Click itself.
    ControlStyle() = TControlStyle{csCaptureMouse, csDoubleClicks, csOpaque, csSetCaption};
    FWidth = 23;
    FHeight = 22;
}

void TSpeedButton::SetFlat(bool Value) {
    FFlat = Value;
    // An idle flat button paints no face, so the parent's background has to show through and the
    // control cannot count as opaque.
    if (Value)
        ControlStyle().Exclude(csOpaque);
    else
        ControlStyle().Include(csOpaque);
    Invalidate();
}

void TSpeedButton::SetDown(bool Value) {
    // A button without a group cannot stay down; the last one down of a group cannot go up alone.
    if (FGroupIndex == 0) Value = false;
    if (Value == FDown) return;
    if (FDown && !FAllowAllUp) return;
    FDown = Value;
    FState = Value ? bsExclusive : bsUp;
    Invalidate();
    // FDown is already set here, and UpdateExclusive skips this button, so just the others in the
    // group are released.
    if (Value) UpdateExclusive();
}

void TSpeedButton::SetGroupIndex(int Value) {
    FGroupIndex = Value;
    // Without a group nothing can stay down, so a held button is released here directly. SetDown
    // could refuse this when FAllowAllUp is off.
    if (Value == 0 && FDown) {
        FDown = false;
        FState = bsUp;
        Invalidate();
    }
}

void TSpeedButton::SetAllowAllUp(bool Value) {
    FAllowAllUp = Value;
    // The whole group shares the setting.
    if (Parent() == nullptr || FGroupIndex == 0) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        if (other != nullptr && other != this && other->FGroupIndex == FGroupIndex)
            other->FAllowAllUp = Value;
    }
}

void TSpeedButton::UpdateExclusive() {
    if (Parent() == nullptr || FGroupIndex == 0) return;
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
        auto* other = dynamic_cast<TSpeedButton*>(Parent()->Controls(i));
        if (other != nullptr && other != this && other->FGroupIndex == FGroupIndex && other->FDown) {
            // The fields are set directly because SetDown refuses to release a button while
            // FAllowAllUp is off.
            other->FDown = false;
            other->FState = bsUp;
            other->Invalidate();
        }
    }
}

void TSpeedButton::CalcLayout(RECT& GlyphRect, RECT& TextRect) {
    FButtonGlyph.CalcLayout(ClientRect(), Font(), Caption(), GlyphRect, TextRect);
}

void TSpeedButton::Click() {
    TGraphicControl::Click();
}

void TSpeedButton::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseDown(Button, Shift, X, Y);
    if (Button == mbLeft && Enabled()) {
        // A button already held keeps its bsExclusive look, but the press is still tracked so that
        // MouseUp can release it or report a click.
        if (!FDown) {
            FState = bsDown;
            Invalidate();
        }
        FDragging = true;
    }
}

void TSpeedButton::MouseMove(TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseMove(Shift, X, Y);
    if (!FDragging) return;
    const RECT r = ClientRect();
    const bool inside = ::PtInRect(&r, POINT{X, Y}) != FALSE;
    // Dragging off the button raises it and dragging back presses it again, while a held button
    // looks the same in both places.
    const TButtonState state = !inside ? (FDown ? bsExclusive : bsUp) : (FDown ? bsExclusive : bsDown);
    if (state != FState) {
        FState = state;
        Invalidate();
    }
}

void TSpeedButton::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TGraphicControl::MouseUp(Button, Shift, X, Y);
    // Only a press that began on this button while it was enabled counts, and releasing another
    // mouse button does not end it.
    if (!FDragging || Button != mbLeft) return;
    FDragging = false;
    const RECT r = ClientRect();
    const bool inside = ::PtInRect(&r, POINT{X, Y}) != FALSE;
    if (FGroupIndex == 0) {
        // The look is reset before Click, so the handler runs with the button already up.
        // Releasing outside cancels the click.
        FState = bsUp;
        Invalidate();
        if (inside) Click();
        return;
    }
    if (inside) {
        // A second click on a held button releases it only when the group allows all up; otherwise
        // it stays down, yet Click is still called.
        if (!FDown)
            SetDown(true);
        else if (FAllowAllUp)
            SetDown(false);
    }
    // SetDown may not have run or may have changed nothing, so the pressed look is replaced by the
    // one FDown calls for.
    FState = FDown ? bsExclusive : bsUp;
    Invalidate();
    // Called last so that a handler reads the settled FDown of this button and its group.
    if (inside) Click();
}

void TSpeedButton::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case CM_MOUSEENTER:
        FMouseInControl = true;
        if (FFlat) Invalidate();
        break;
    case CM_MOUSELEAVE:
        FMouseInControl = false;
        if (FFlat) Invalidate();
        break;
    case CM_ENABLEDCHANGED:
        // FDown survives disabling, so a held button returns to bsExclusive when enabled again.
        FState = Enabled() ? (FDown ? bsExclusive : bsUp) : bsDisabled;
        Invalidate();
        break;
    case CM_TEXTCHANGED:
        Invalidate();
        break;
    default:
        break;
    }
    // The base class gets the message in each case; the cases above only add to its handling.
    TGraphicControl::Dispatch(Message);
}

void TSpeedButton::DrawGlyph(HDC DC, const RECT& Rect) {
    // Picture 0 is normal, 1 disabled, 2 pressed and 3 held down. Missing pictures fall back: a
    // held button with three pictures uses 2, and with two it uses 0. A disabled button with a
    // single picture also uses 0, and Draw is told the enabled state.
    int index = 0;
    if (!Enabled() && FButtonGlyph.NumGlyphs() > 1)
        index = 1;
    else if (FState == bsDown && FButtonGlyph.NumGlyphs() > 2)
        index = 2;
    else if (FState == bsExclusive && FButtonGlyph.NumGlyphs() > 3)
        index = 3;
    else if (FState == bsExclusive && FButtonGlyph.NumGlyphs() > 2)
        index = 2;
    FButtonGlyph.Draw(DC, index, POINT{Rect.left, Rect.top}, Enabled());
}

void TSpeedButton::Paint() {
    HDC dc = Canvas()->Handle();
    RECT client = ClientRect();
    const bool down = FState == bsDown || FState == bsExclusive;
    const flat_look::TFlatColors colors = StdCtrlsFlatColorsOf(this);
    unsigned state = Enabled() ? 0u : flat_look::FlatDisabled;
    // Pressed and hot are set only while enabled, so a disabled flat button shows no face even if
    // FDown is set.
    if (Enabled() && down) state |= flat_look::FlatPressed;
    if (Enabled() && FMouseInControl) state |= flat_look::FlatHot;
    COLORREF textColor = colors.Text;
    // Drawing the face also yields the text colour that goes with it; without a face the plain
    // text colour stays.
    if (!FFlat || (state & (flat_look::FlatPressed | flat_look::FlatHot)) != 0) {
        // A flat button shows its face only under the mouse or held down; the others always.
        textColor = flat_look::FlatPushButton(dc, client, colors, state);
    }
    RECT glyph{}, text{};
    // Glyph and caption are placed together in one layout and drawn after the face, which would
    // otherwise cover them.
    CalcLayout(glyph, text);
    DrawGlyph(dc, glyph);
    const std::string caption = Caption();
    if (!caption.empty())
        StdCtrlsDrawCaption(dc, Font(), caption, text, DT_SINGLELINE | DT_CENTER | DT_VCENTER, Enabled(),
                            textColor, colors.DisabledText);
}
