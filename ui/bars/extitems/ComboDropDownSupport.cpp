/*
 * Stateless helpers for combo drop-downs: they look up a painter, measure text on a borrowed
 * screen device context and make dialog buttons.
 */
#include "ui/bars/extitems/ComboDropDownSupport.h"

#include "platform/vcl/Button.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Form.h"
#include "platform/win/Painting.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/core/base/ResourceStrings.h"

TovBarPainter* ovComboDropDownPainter(TCustomovBarCombo* ACombo) {
    if (ACombo == nullptr) return nullptr;
    // A link without a control, or a control without a painter, falls through to the manager.
    if (TovBarItemLink* link = ACombo->GetActiveItemLink())
        if (TovBarItemControl* control = link->Control())
            if (TovBarPainter* painter = control->GetPainter()) return painter;
    TovBarManager* manager = ACombo->BarManager();
    return manager != nullptr ? manager->DefaultPainter() : nullptr;
}

SIZE ovMeasureText(TFont* AFont, const std::string& AText) {
    HDC screen = ::GetDC(nullptr);
    TCanvas measure;
    measure.SetHandle(screen);
    measure.SetFont(AFont);
    const SIZE size = measure.TextExtent(AText);
    // The canvas lets go of the context before it is released, so it never holds a dead handle.
    measure.SetHandle(nullptr);
    ::ReleaseDC(nullptr, screen);
    return size;
}

TButton* ovAddDialogButton(TForm* AForm, const TResStringRec& ACaption, TModalResult AResult) {
    // The form owns the button and frees it.
    auto* button = new TButton(AForm);
    button->SetCaption(uiGetResourceString(ACaption));
    button->SetModalResult(AResult);
    button->SetParent(AForm);
    return button;
}
