/*
 * Adds a custom colour button beside the text field of a combo control. The painter places it
 * during CalcParts, and the code that uses it first checks that Parts() is long enough to hold it.
 * A press on the button or Ctrl+Enter is caught in InnerWndProc and goes to PickCustomColor, which
 * runs the item's Click. Outside a submenu the control shows as pressed while that runs.
 */
#include "ui/bars/extitems/ColorComboControl.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/WeakLink.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/extitems/BarColorCombo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"

const TovBarItemControlClass ovBarColorComboControlClass{"TovBarColorComboControl",
                                                         &ovMakeItemControl<TovBarColorComboControl>};

TovBarColorCombo* TovBarColorComboControl::ColorCombo() const {
    return dynamic_cast<TovBarColorCombo*>(Item());
}

std::unique_ptr<TovBarItemControlDrawParams> TovBarColorComboControl::CreateDrawParams() {
    return std::make_unique<TovBarColorComboControlDrawParams>(this);
}

void TovBarColorComboControl::CalcDrawParams(bool AFull) {
    TovBarComboControl::CalcDrawParams(AFull);
    auto* params = dynamic_cast<TovBarColorComboControlDrawParams*>(DrawParams());
    if (params == nullptr) return;
    // Taken over only on a full calculation, which is why PressedChanged asks for one.
    if (AFull) params->IsPressed = Pressed();
    TovBarColorCombo* combo = ColorCombo();
    params->ShowCustomColorButton = combo != nullptr && combo->ShowCustomColorButton();
}

void TovBarColorComboControl::CalcParts() {
    TovBarComboControl::CalcParts();
    TRect field{};
    GetEditRect(field);
    if (TovBarPainter* painter = GetPainter()) painter->ColorComboCalcParts(DrawParams(), PartsRef(), field);
}

void TovBarColorComboControl::AdjustTextRect(TRect& R) {
    TovBarComboControl::AdjustTextRect(R);
    if (TovBarPainter* painter = GetPainter(); painter != nullptr && Parts().size() > CustomColorButton)
        painter->ColorComboAdjustTextRect(DrawParams(), R);
}

void TovBarColorComboControl::DrawTextField() {
    TovBarComboControl::DrawTextField();
    TovBarPainter* painter = GetPainter();
    TuiCanvas* canvas = DrawParams()->Canvas;
    if (painter == nullptr || canvas == nullptr || Parts().size() <= CustomColorButton ||
        !painter->ColorComboHasCustomColorButton(DrawParams()))
        return;
    const TRect button = Parts()[CustomColorButton];
    TRect offsets{};
    painter->ColorComboGetButtonOffsets(offsets);
    // The painter clipped the canvas to the text field; the button stands beside it, in a band of the
    // bar's background that the separator draws around the button.
    HDC dc = canvas->Handle();
    // Pairs with the RestoreDC at the end, which brings the field's clip back for later drawing.
    const int saved = SaveDC(dc);
    SelectClipRgn(dc, nullptr);
    const TRect band = uiGrowRectByMargins(button, offsets);
    IntersectClipRect(dc, band.left, band.top, band.right, band.bottom);
    // The button is cut out so that the separator paints only around it: margins of 2 on a button
    // from 80 to 100 leave 78 to 80 and 100 to 102.
    ExcludeClipRect(dc, button.left, button.top, button.right, button.bottom);
    painter->ColorComboDrawSeparator(DrawParams(), band);
    // IntersectClipRect can only shrink a region, and the present one excludes the button, so it
    // is dropped before clipping to the button.
    SelectClipRgn(dc, nullptr);
    IntersectClipRect(dc, button.left, button.top, button.right, button.bottom);
    painter->DrawEllipsisButton(DrawParams(), button);
    RestoreDC(dc, saved);
}

bool TovBarColorComboControl::IsSelected() const {
    return TovBarComboControl::IsSelected() || Pressed();
}

void TovBarColorComboControl::PressedChanged() {
    CalcDrawParams(true);
    Repaint();
    if (Pressed()) SetDroppedDown(false);
}

void TovBarColorComboControl::InnerWndProc(TMessage& AMessage) {
    // The second press of a quick pair arrives as WM_LBUTTONDBLCLK, so it has to count as a press
    // too.
    const bool press = AMessage.Msg == WM_LBUTTONDOWN || AMessage.Msg == WM_LBUTTONDBLCLK;
    const bool onButton = press && Parts().size() > CustomColorButton &&
                          !uiIsRectEmpty(Parts()[CustomColorButton]) &&
                          uiIsPointInRect(Parts()[CustomColorButton], InnerPointToBar(AMessage.LParam));
    const bool ctrlEnter = AMessage.Msg == WM_KEYDOWN && AMessage.WParam == VK_RETURN &&
                           (::GetKeyState(VK_CONTROL) & 0x8000) != 0;
    if (onButton || ctrlEnter) {
        PickCustomColor();
        return;
    }
    TovBarComboControl::InnerWndProc(AMessage);
}

void TovBarColorComboControl::PickCustomColor() {
    TovBarColorCombo* combo = ColorCombo();
    if (combo == nullptr) return;
    // Two links are needed because the control and the item can go at different times, be it
    // through closing the menu or through a handler run by Click.
    TWeakLink<TovBarItemControl> self(this);
    TWeakLink<TovBarColorCombo> item(combo);
    // A focused control can stand on another entry than the one the item holds, so its own
    // LocalItemIndex is used then.
    combo->SetExchangeColor(combo->ColorOfPosition(Focused() ? LocalItemIndex() : combo->ItemIndex()));
    if (TovBarItemLink* link = ItemLink()) link->GetSourceItemLink()->MarkAsRecentlyUsed(true);
    bool madePressed = false;
    TCustomovBarControl* bar = ParentBar();
    if (bar != nullptr && bar->Kind() == bckSubMenu) {
        // Closing the menu frees this control: nothing of it is touched afterwards.
        bar->CloseUp(bcrItemClick);
    } else {
        SetPressed(true);
        madePressed = true;
    }
    if (item) item->Click();
    // Undone only if this call pressed the control and the control outlived Click; after CloseUp
    // there is nothing to undo.
    if (self && madePressed) self->SetPressed(false);
}
