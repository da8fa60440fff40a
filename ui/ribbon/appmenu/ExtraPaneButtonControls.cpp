/*
 * Draws the extra pane's entries through the painter and gives the pinned kind a second part to
 * click. CalcDrawParams copies the document's pin state into the draw parameters, and DoPaint
 * passes these to the painter. The hot part decides what a press or click on a pinned entry does,
 * so it must be set before the click arrives.
 */
#include "ui/ribbon/appmenu/ExtraPaneButtonControls.h"

#include "ui/bars/BarItem.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"
#include "ui/ribbon/appmenu/ExtraPaneListItem.h"

const TovBarItemControlClass ovBarExtraPaneButtonControlClass{
    "TovBarExtraPaneButtonControl", &ovMakeItemControl<TovBarExtraPaneButtonControl>};
const TovBarItemControlClass ovBarExtraPanePinnedButtonControlClass{
    "TovBarExtraPanePinnedButtonControl", &ovMakeItemControl<TovBarExtraPanePinnedButtonControl>};

TovBarExtraPaneButton* TovBarExtraPaneButtonControl::Entry() const {
    return dynamic_cast<TovBarExtraPaneButton*>(Item());
}

TovBarExtraPaneItem* TovBarExtraPaneButtonControl::PaneItem() const {
    TovBarExtraPaneButton* entry = Entry();
    return entry != nullptr ? entry->PaneItem() : nullptr;
}

std::unique_ptr<TovBarItemControlDrawParams> TovBarExtraPaneButtonControl::CreateDrawParams() {
    return std::make_unique<TovBarExtraMenuButtonControlDrawParams>(this);
}

void TovBarExtraPaneButtonControl::CalcDrawParams(bool AFull) {
    TovBarButtonControl::CalcDrawParams(AFull);
    TovBarExtraPaneItem* item = PaneItem();
    // The cast relies on CreateDrawParams; an override of that method has to return this type or
    // one derived from it. An entry whose document is gone is drawn unpinned.
    static_cast<TovBarExtraMenuButtonControlDrawParams&>(*DrawParams()).Pinned =
        item != nullptr && item->Pin();
}

void TovBarExtraPaneButtonControl::GetDefaultTextColors(bool AEnabled, bool ASelected, bool AFlat,
                                                        TColor& AColor, TColor& AShadowColor) const {
    TovBarPainter* painter = GetPainter();
    const TColor color =
        painter != nullptr ? painter->ExtraPaneGetItemTextColor(AEnabled, ASelected) : clDefault;
    // No painter, or a painter without a colour of its own, leaves the entry with the ordinary
    // button colours.
    if (color == clDefault) {
        TovBarButtonControl::GetDefaultTextColors(AEnabled, ASelected, AFlat, AColor, AShadowColor);
        return;
    }
    AColor = color;
    AShadowColor = color;
}

void TovBarExtraPaneButtonControl::DoPaint(const TRect& R, TovBarItemPaintType) {
    if (TovBarPainter* painter = GetPainter()) painter->ExtraPaneDrawButton(DrawParams(), R);
}

void TovBarExtraPanePinnedButtonControl::CalcParts() {
    // Both parts start as the whole entry, so there are two of them even without a painter; the
    // painter then divides the space.
    FParts.assign(2, GetBoundsRect());
    if (TovBarPainter* painter = GetPainter()) painter->ExtraPaneCalcPinButtonParts(DrawParams(), FParts);
}

void TovBarExtraPanePinnedButtonControl::ControlMouseDown(bool AByMouse) {
    if (HotPartIndex() == 1) return;
    TovBarExtraPaneButtonControl::ControlMouseDown(AByMouse);
}

void TovBarExtraPanePinnedButtonControl::ControlClick(bool AByMouse) {
    // Everything but the pin counts as the text, including an entry with no hot part.
    if (HotPartIndex() != 1) {
        TovBarExtraPaneButtonControl::ControlClick(AByMouse);
        return;
    }
    if (TovBarExtraPaneItem* item = PaneItem()) item->SetPin(!item->Pin());
    if (TovBarItem* item = Item()) item->InvalidateLinks();
    // The pin state is painted from the draw parameters, so they are calculated again before the
    // repaint; otherwise the old pin would be drawn.
    CalcDrawParams();
    Repaint();
}
