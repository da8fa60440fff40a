/*
 * Shows a foreign control inside a bar by moving the item's host form to the place where a link is
 * painted. The links of an item share that form and the hosted control, so the form's ItemControl
 * records which place holds them. While hosting, the size is the control's own. DoPaint places the
 * form, leaves the place blank when another one holds it, or draws a text entry or placeholder.
 * Placing moves windows and can set off further painting, so it is guarded against re-entry both
 * here and on the item.
 */
#include "ui/bars/extitems/ControlContainerControl.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/extitems/BarControlContainerItem.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/ResourceStrings.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/TextMeasure.h"

#include <algorithm>

const TovBarItemControlClass ovBarControlContainerControlClass{
    "TovBarControlContainerControl", &ovMakeItemControl<TovBarControlContainerControl>};

TovBarControlContainerItem* TovBarControlContainerControl::ContainerItem() const {
    return dynamic_cast<TovBarControlContainerItem*>(Item());
}

TControl* TovBarControlContainerControl::HostedControl() const {
    TovBarControlContainerItem* item = ContainerItem();
    return item != nullptr ? item->Control() : nullptr;
}

bool TovBarControlContainerControl::InQuickCustomization() const {
    return ParentBar() != nullptr && ParentBar()->Kind() == bckQuickCustomization;
}

bool TovBarControlContainerControl::InMenu() const {
    return ParentBar() != nullptr && ParentBar()->Kind() == bckSubMenu;
}

// A control without a manager counts as not designing, so it hosts.
bool TovBarControlContainerControl::IsHosting() const {
    if (InQuickCustomization() || HostedControl() == nullptr) return false;
    TovBarManager* manager = GetBarManager();
    return manager == nullptr || !manager->IsDesigning();
}

TObject* TovBarControlContainerControl::GetInnerControl() const {
    return HostedControl();
}

// Only the quick-customization entry answers clicks itself; elsewhere this object merely keeps the
// place.
bool TovBarControlContainerControl::CanClick() const {
    return InQuickCustomization();
}

bool TovBarControlContainerControl::CanSelect() const {
    TovBarManager* manager = GetBarManager();
    return InQuickCustomization() || (manager != nullptr && manager->IsDesigning());
}

bool TovBarControlContainerControl::CloseMenusOnClick() const {
    return InQuickCustomization();
}

bool TovBarControlContainerControl::NeedsMouseCapture() const {
    return InQuickCustomization();
}

// ---- Sizes

std::string TovBarControlContainerControl::PlaceholderText() const {
    if (TControl* control = HostedControl())
        return uiGetResourceString(ovSBAR_PLACEFORCONTROL) + control->Name();
    TovBarItem* item = Item();
    return item != nullptr ? item->Name() : std::string();
}

int TovBarControlContainerControl::PlaceholderTextWidth() const {
    TuiCanvas* canvas = GetCanvas();
    if (canvas == nullptr) return 0;
    // With the font the painter writes it in: the one selected into the bar's canvas.
    return uiMeasureTextSize(canvas->Handle(), PlaceholderText()).cx;
}

// Outside hosting and menus the place is at least as high as the bar's icon area: a base height of
// 19 with an icon area of 22 gives 22.
int TovBarControlContainerControl::GetHeight() const {
    if (IsHosting()) return HostedControl()->Height();
    if (InMenu()) return TovBarItemControl::GetHeight();
    const int glyphArea = ParentBar() != nullptr ? ParentBar()->GetIconAreaSize() : 0;
    return std::max(TovBarItemControl::GetHeight(), glyphArea);
}

int TovBarControlContainerControl::GetWidth() const {
    if (IsHosting()) return HostedControl()->Width();
    TCustomovBarControl* bar = ParentBar();
    TovBarPainter* painter = GetPainter();
    if (InQuickCustomization()) {
        const int glyphArea = bar != nullptr ? bar->GetIconAreaSize() : 0;
        return DrawParams()->GlyphSize.cx + glyphArea + 4 + PlaceholderTextWidth();
    }
    // The placeholder's own text (the control's name with its lead-in at design time) fits.
    if (InMenu()) {
        const int indent = painter != nullptr ? painter->ContainerGetIndent() : 0;
        // With a text of 80, a TextSize of 20 and an indent of 2 this is 80 + 40 + 2 + 6 = 128.
        return PlaceholderTextWidth() + 2 * TextSize() + indent + 6;
    }
    TuiCanvas* canvas = GetCanvas();
    const int fontSize = canvas != nullptr ? canvas->Font()->Size() : 8;
    return PlaceholderTextWidth() + fontSize;
}

// Only the link that holds the form may hide it; another link with an empty place would otherwise
// take the control off the bar that is showing it.
void TovBarControlContainerControl::CalcParts() {
    TovBarItemControl::CalcParts();
    TovBarControlContainerItem* item = ContainerItem();
    if (item == nullptr || !uiIsRectEmpty(GetBoundsRect())) return;
    // Scrolled out of a menu or pushed off a toolbar: the control goes with it.
    if (item->PlaceForm()->ItemControl() == this) item->PlaceForm()->Hide();
}

// ---- Placing

bool TovBarControlContainerControl::HeldElsewhere() const {
    TovBarControlContainerItem* item = ContainerItem();
    if (item == nullptr) return false;
    TPlaceForm* form = item->PlaceForm();
    // A recorded holder is not enough: Hide takes the form off its window and VisibleChanged can
    // turn it invisible, so both are asked for too.
    return form->ItemControl() != nullptr && form->ItemControl() != this && form->ParentWindow() != nullptr &&
           form->Visible();
}

// Returns at once while a placement is under way: FInPlacing covers this control, PlacingCount the
// other links of the same item, since moving the shared form can cause paints that lead back here.
void TovBarControlContainerControl::PlaceControl() {
    TovBarControlContainerItem* item = ContainerItem();
    TCustomovBarControl* bar = ParentBar();
    TControl* control = HostedControl();
    if (item == nullptr || bar == nullptr || control == nullptr || FInPlacing || item->PlacingCount() > 0)
        return;
    if (!bar->HandleAllocated()) return;
    TPlaceForm* form = item->PlaceForm();
    FInPlacing = true;
    item->BeginPlacing();
    try {
        const TRect r = GetBoundsRect();
        const bool hasPlace = !uiIsRectEmpty(r);
        // An empty place takes the form over only when it is the item's sole link; with two or
        // more links another may have room for it.
        if (hasPlace || item->LinkCount() == 1) {
            form->Font()->Assign(control->Font());
            form->SetParentWindow(bar->Handle());
        }
        if (hasPlace || form->ParentWindow() == bar->Handle())
            form->SetBounds(r.left, r.top, uiWidthOfRect(r), uiHeightOfRect(r));
        control->SetParent(form);
        if (hasPlace) {
            // The control takes the size of the place, and GetWidth and GetHeight read that size
            // back at the next layout.
            control->SetBounds(0, 0, form->ClientWidth(), form->ClientHeight());
            control->SetVisible(true);
        }
        // GetObject reports the bytes written; only a full LOGBRUSH has a colour to take, and the
        // form then matches the bar behind it.
        LOGBRUSH brush{};
        if (GetObject(bar->GetBackgroundBrush(), sizeof(brush), &brush) == sizeof(brush))
            form->Brush()->SetColor(static_cast<TColor>(brush.lbColor));
        // Recorded before Show, so a paint caused by showing the form already finds this control
        // as its holder.
        form->SetItemControl(this);
        form->Show();
        FPlaced = true;
    } catch (...) {
        // The count and the flag must fall back on a failure too, or no link of the item could be
        // placed again.
        item->EndPlacing();
        FInPlacing = false;
        throw;
    }
    item->EndPlacing();
    FInPlacing = false;
    control->Invalidate();
    form->Invalidate();
}

void TovBarControlContainerControl::Hide() {
    TovBarControlContainerItem* item = ContainerItem();
    TCustomovBarControl* bar = ParentBar();
    if (item == nullptr || bar == nullptr) return;
    TPlaceForm* form = item->PlaceForm();
    // Another bar may hold the form by now; then it is left alone.
    if (form->ParentWindow() == nullptr || form->ParentWindow() != bar->Handle()) return;
    if (dynamic_cast<TWinControl*>(HostedControl()) == nullptr) return;
    // The control leaves the form first and the form leaves the bar window last, so neither is
    // still a child when that window is destroyed.
    HostedControl()->SetParent(nullptr);
    form->Hide();
    form->SetParentWindow(nullptr);
}

void TovBarControlContainerControl::VisibleChanged() {
    TovBarControlContainerItem* item = ContainerItem();
    TovBarItemLink* link = ItemLink();
    // Before the first placement this control has no claim on the form, so the form's visibility
    // is not touched.
    if (!FPlaced || item == nullptr || link == nullptr) return;
    item->PlaceForm()->SetVisible(link->IsShown());
}

// ---- Painting

void TovBarControlContainerControl::DoPaint(const TRect& R, TovBarItemPaintType APaintType) {
    if (InQuickCustomization()) {
        DrawQuickCustomizationEntry(R);
        return;
    }
    if (IsHosting()) {
        if (!HeldElsewhere()) {
            PlaceControl();
            return;
        }
        // Another bar shows the control: this place stays empty rather than pulling it over, which would
        // have the two bars take it from each other on every paint.
        if (TCustomovBarControl* bar = ParentBar(); bar != nullptr && GetPainter() != nullptr && GetCanvas())
            GetPainter()->DrawItemParentBackground(bar, GetCanvas()->Handle(), bar->GetBackgroundBrush(), R);
        return;
    }
    DrawPlaceholder(R);
}

void TovBarControlContainerControl::DrawPlaceholder(const TRect& R) {
    TuiCanvas* canvas = GetCanvas();
    TCustomovBarControl* bar = ParentBar();
    TovBarPainter* painter = GetPainter();
    if (canvas == nullptr || bar == nullptr || painter == nullptr) return;
    const HDC dc = canvas->Handle();
    painter->DrawItemParentBackground(bar, dc, bar->GetBackgroundBrush(), R);
    const HBRUSH frame = GetSysColorBrush(COLOR_BTNSHADOW);
    FrameRect(dc, &R, frame);
    const TRect inner = uiGrowRect(R, -1, -1);
    const HBRUSH hatch = CreateHatchBrush(HS_BDIAGONAL, ColorToRGB(clBtnShadow));
    // Transparent mode lets the bar's background show between the hatch lines; the old mode is put
    // back for the text.
    const int savedMode = SetBkMode(dc, TRANSPARENT);
    FillRect(dc, &inner, hatch);
    SetBkMode(dc, savedMode);
    DeleteObject(hatch);
    painter->DrawItemText(this, canvas, PlaceholderText(), uiGrowRect(inner, -2, 0), ovCaptionCentre, true,
                          false, false, true, false, DT_SINGLELINE | DT_END_ELLIPSIS);
}

void TovBarControlContainerControl::DrawQuickCustomizationEntry(const TRect& R) {
    TuiCanvas* canvas = GetCanvas();
    TCustomovBarControl* bar = ParentBar();
    TovBarPainter* painter = GetPainter();
    if (canvas == nullptr || bar == nullptr || painter == nullptr) return;
    const bool selected = IsSelected() && bar->IsActive();
    painter->FillItemBackground(this, canvas->Handle(), false,
                                selected ? bar->GetSelBrush() : bar->GetBackgroundBrush(), R);
    const int glyphArea = bar->GetIconAreaSize();
    // Without an icon area the text starts half a font size in, so 4 for size 9.
    const int indent = glyphArea > 0 ? glyphArea : canvas->Font()->Size() / 2;
    TRect text = R;
    text.left += indent;
    TovBarItem* item = Item();
    painter->DrawItemText(this, canvas, item != nullptr ? item->Caption() : std::string(), text,
                          ovCaptionLeft, GetEnabled(), selected, false, true, false, DT_SINGLELINE);
}
