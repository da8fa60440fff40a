/*
 * Draws a captioned frame around child controls and passes the caption's accelerator on to one of
 * them. Paint and AdjustClientRect both work from the line height of the font, so the frame and
 * the space left for the children agree. Dispatch keeps them in step: new text only needs a
 * repaint, while a new font also needs the children laid out again.
 */
#include "platform/vcl/GroupBox.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/WinUser.h"

#include <vector>

TGroupBox::TGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle() = TControlStyle{csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption,
                                   csDoubleClicks,    csReplicatable, csOpaque};
    FWidth = 185;
    FHeight = 105;
    FColor = clBtnFace;
}

void TGroupBox::AdjustClientRect(RECT& Rect) {
    TCustomControl::AdjustClientRect(Rect);
    // Children sit below the caption and inside the frame.
    Rect.top += StdCtrlsLineHeight(Font());
    ::InflateRect(&Rect, -1, -1);
}

void TGroupBox::Paint() {
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    const RECT client = ClientRect();
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(client);
    const int lineHeight = StdCtrlsLineHeight(Font());
    const flat_look::TFlatColors colors = StdCtrlsFlatColors(Color(), Font()->Color());
    // The ring starts half a caption line down, so its top edge runs behind the middle of the
    // text: with a 16-pixel line the edge is 8 pixels below the client's top.
    const RECT frame{client.left, client.top + lineHeight / 2, client.right, client.bottom};
    flat_look::FlatRoundRing(dc, frame, 3, colors.Line);
    const std::string caption = Caption();
    if (caption.empty()) return;
    RECT text = StdCtrlsMeasureText(Font(), caption, RECT{0, 0, 0, 0}, DT_SINGLELINE);
    ::OffsetRect(&text, 8, 0);
    // The caption interrupts the frame's top edge.
    RECT gap{text.left - 2, text.top, text.right + 2, text.bottom};
    canvas->Brush()->SetColor(Color());
    canvas->FillRect(gap);
    StdCtrlsDrawCaption(dc, Font(), caption, text, DT_SINGLELINE | DT_LEFT, Enabled(), colors.Text,
                        colors.DisabledText);
}

void TGroupBox::CMDialogChar(TMessage& Message) {
    if (IsAccel(static_cast<TKeyChar>(Message.WParam), Caption()) && CanFocus()) {
        std::vector<TWinControl*> list;
        GetTabOrderList(list);
        // The list is in tab order, so the first control that can take the focus and is a tab stop
        // wins. If none qualifies, the key still counts as handled.
        for (TWinControl* control : list) {
            if (control->CanFocus() && control->TabStop()) {
                control->SetFocus();
                break;
            }
        }
        Message.Result = 1;
        return;
    }
    TCustomControl::CMDialogChar(Message);
}

void TGroupBox::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_TEXTCHANGED || Message.Msg == CM_FONTCHANGED) Invalidate();
    if (Message.Msg == CM_FONTCHANGED) Realign();
    TCustomControl::Dispatch(Message);
}
