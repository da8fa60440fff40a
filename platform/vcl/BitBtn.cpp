/*
 * Ties a button's kind to its caption, modal result and keyboard role, and paints it with a glyph
 * beside the text. SetKind copies an entry of the kind table into the inherited TButton
 * properties, so they can still be changed afterwards. Paint draws the face, then asks CalcLayout
 * for two rectangles and puts the glyph and the caption in them.
 */
#include "platform/vcl/BitBtn.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace bitbtn_detail {

struct TKindInfo {
    const char* Caption;
    TModalResult Result;
};

TKindInfo InfoOf(TBitBtnKind Kind) {
    switch (Kind) {
    case bkOK:
        return {"OK", mrOk};
    case bkCancel:
        return {"Cancel", mrCancel};
    case bkHelp:
        return {"&Help", mrNone};
    case bkYes:
        return {"&Yes", mrYes};
    case bkNo:
        return {"&No", mrNo};
    case bkClose:
        return {"&Close", mrNone};
    case bkAbort:
        return {"Abort", mrAbort};
    case bkRetry:
        return {"&Retry", mrRetry};
    case bkIgnore:
        return {"&Ignore", mrIgnore};
    case bkAll:
        return {"&All", mrAll};
    case bkCustom:
        break;
    }
    return {"", mrNone};
}

} // namespace bitbtn_detail

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner) {}

void TBitBtn::SetKind(TBitBtnKind Value) {
    FKind = Value;
    // bkCustom leaves caption, result and roles as they are, so going from bkOK to bkCustom still
    // shows OK and answers mrOk.
    if (Value == bkCustom) return;
    const bitbtn_detail::TKindInfo info = bitbtn_detail::InfoOf(Value);
    SetCaption(info.Caption);
    SetModalResult(info.Result);
    SetDefault(Value == bkOK || Value == bkYes);
    SetCancel(Value == bkCancel || Value == bkNo);
}

void TBitBtn::Click() {
    // A Close button closes its form.
    if (FKind == bkClose) {
        // The form closes instead of the usual click: TButton::Click runs for a bkClose button
        // only when it has no parent form.
        TCustomForm* form = GetParentForm();
        if (form != nullptr) {
            form->Close();
            return;
        }
    }
    TButton::Click();
}

void TBitBtn::CalcLayout(RECT& GlyphRect, RECT& TextRect) {
    FButtonGlyph.CalcLayout(ClientRect(), Font(), Caption(), GlyphRect, TextRect);
}

void TBitBtn::Paint() {
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    const RECT r = ClientRect();
    StdCtrlsFill(dc, r, Color());
    unsigned state = FlatState();
    if (Active() && Enabled()) state |= flat_look::FlatDefault;
    const flat_look::TFlatColors colors = StdCtrlsFlatColors(Color(), Font()->Color());
    const COLORREF textColor = flat_look::FlatPushButton(dc, r, colors, state);
    RECT glyph{}, text{};
    CalcLayout(glyph, text);
    // Image 0 is the normal one, 1 disabled, 2 pressed, each used only if NumGlyphs reaches it:
    // with two images a pressed button still shows image 0.
    const int index =
        !Enabled() && FButtonGlyph.NumGlyphs() > 1 ? 1 : (FPressed && FButtonGlyph.NumGlyphs() > 2 ? 2 : 0);
    FButtonGlyph.Draw(dc, index, POINT{glyph.left, glyph.top}, Enabled());
    const std::string caption = Caption();
    StdCtrlsDrawCaption(dc, Font(), caption, text, DT_SINGLELINE | DT_LEFT | DT_TOP, Enabled(), textColor,
                        colors.DisabledText);
}
