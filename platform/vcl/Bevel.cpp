/*
 * Draws a divider without a window: a frame or a single line, one pixel thick, along the edge the
 * shape names. The setters ignore an unchanged value and otherwise invalidate, so that the next
 * Paint picks up a new shape.
 */
#include "platform/vcl/Bevel.h"

#include "platform/vcl/StdCtrlsPaint.h"

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
    ControlStyle().Include(csReplicatable);
    FWidth = 50;
    FHeight = 50;
}

void TBevel::SetShape(TBevelShape Value) {
    if (FShape == Value) return;
    FShape = Value;
    Invalidate();
}

void TBevel::SetStyle(TBevelStyle Value) {
    if (FStyle == Value) return;
    FStyle = Value;
    Invalidate();
}

void TBevel::Paint() {
    // Flat: one line of the separators' colour where the classic look etched two.
    HDC dc = Canvas()->Handle();
    const TColor line = TColor(StdCtrlsFlatColorsOf(this).Line);
    const RECT client = ClientRect();
    const int w = client.right;
    const int h = client.bottom;
    switch (FShape) {
    case bsBox:
    case bsFrame:
        flat_look::FlatFrame(dc, client, ColorToRGB(line));
        break;
    case bsTopLine:
        StdCtrlsFill(dc, RECT{0, 0, w, 1}, line);
        break;
    case bsBottomLine:
        // RECT's right and bottom edges lie outside the fill, so with h = 50 this covers row 49
        // alone.
        StdCtrlsFill(dc, RECT{0, h - 1, w, h}, line);
        break;
    case bsLeftLine:
        StdCtrlsFill(dc, RECT{0, 0, 1, h}, line);
        break;
    case bsRightLine:
        StdCtrlsFill(dc, RECT{w - 1, 0, w, h}, line);
        break;
    case bsSpacer:
        break;
    }
}
