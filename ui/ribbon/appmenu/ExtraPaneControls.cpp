/*
 * Shows the recent documents in a window of their own inside the application menu. The dock
 * creates the pane and stretches it over its client area; the pane expands the list item into
 * entry links, gives each a row below the header and paints them. The number of rows has to be
 * known before the expansion, so the rectangles are calculated first and the entries are remade
 * when that number changes. Painter, font and options come from the menu, and a selection on
 * either side clears the other's.
 */
#include "ui/ribbon/appmenu/ExtraPaneControls.h"

#include "platform/gdi/GdiDC.h"
#include "platform/vcl/Font.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControlViewInfo.h"
#include "ui/bars/controls/DockedControl.h"
#include "ui/bars/painting/BarBackgrounds.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/appmenu/ApplicationMenu.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"
#include "ui/ribbon/appmenu/ExtraPaneListItem.h"

#include <algorithm>

namespace {

// The header text keeps this far from the header's edges.
constexpr int HeaderTextIndent = 4;
// The header band is the text's height and this much more, besides the separator under it.
constexpr int HeaderExtraHeight = 8;
// Entries have room for a glyph of this size.
constexpr int EntryGlyphSize = 16;

// What the pane shows: its entries that got a row.
class TovBarExtraPaneControlViewInfo : public TCustomovBarControlViewInfo {
public:
    explicit TovBarExtraPaneControlViewInfo(TovBarExtraPaneControl* APane)
        : TCustomovBarControlViewInfo(APane), FPane(APane) {}
    // Takes over just the controls that EntryControls reports, so the row rectangles must be set
    // before this runs; CalcLayout ends with RecalcViewInfo for that reason.
    void ComputeLayout() override {
        Clear();
        for (TovBarItemControl* control : FPane->EntryControls())
            AppendItemControl(control);
    }

private:
    TovBarExtraPaneControl* FPane;
};

// Tells the entries made by the expansion from other links in the pane, which get no row.
bool IsEntryLink(const TovBarItemLink* ALink) {
    return dynamic_cast<TovBarExtraPaneButton*>(ALink->Item()) != nullptr;
}

} // namespace

// ---- The dock

TovBarExtraPaneDockControl::TovBarExtraPaneDockControl(TovBarApplicationMenuControl* AMenu)
    : TovBarDockControl(AMenu->GetBarManager(), dalNone), FMenu(AMenu) {
    AllowDocking = false;
}

HWND TovBarExtraPaneDockControl::GetParentHandle() const {
    return FMenu->Handle();
}

TovBarControl* TovBarExtraPaneDockControl::CreateBarControl(TovBar* ABar) {
    return new TovBarExtraPaneControl(FMenu, ABar);
}

TovBarPainter* TovBarExtraPaneDockControl::GetPainter() const {
    return FMenu->GetPainter();
}

void TovBarExtraPaneDockControl::FillBackground(HDC ADC, const TRect& ADestRect, const TRect& AOrigin) {
    // The background is drawn on behalf of the pane, so the dock paints nothing until its pane
    // exists.
    if (TovBarExtraPaneControl* pane = FMenu->ExtraPaneControl())
        if (TovBarPainter* painter = GetPainter()) painter->ExtraPaneDrawBackground(pane, ADC, ADestRect);
}

void TovBarExtraPaneDockControl::CalcRowLayout(int ARowIndex, int) {
    TovDockRow* row = RowAt(ARowIndex);
    if (row == nullptr) return;
    const TRect client = GetClientRect();
    for (int i = 0; i < row->GetColCount(); ++i) {
        TovBarControl* control = row->GetCol(i)->BarControl();
        // Each control gets the whole client area and not a share of the row.
        control->SetBoundsInDock(client);
        if (control->HandleAllocated()) {
            if (control->BoundsRect() != client) control->SetBounds(client);
            ::RedrawWindow(control->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        } else {
            // Without a window there is no client area to ask for, so it is set directly, moved to
            // start at 0, 0.
            control->SetClientRect(uiMoveRectToZero(client));
        }
        // The layout sets the rectangles that the view info is built from, so it comes first.
        control->CalcLayout();
        control->RecalcViewInfo();
    }
}

// ---- The pane's window

TovBarExtraPaneControl::TovBarExtraPaneControl(TovBarApplicationMenuControl* AMenu, TovBar* ABar)
    : TovBarControl(AMenu->GetBarManager(), ABar), FMenu(AMenu) {}

TovBarExtraPaneControl::~TovBarExtraPaneControl() {
    FPressedControl = nullptr;
    // While this object is whole: the list item's own link comes back from the collapse with the
    // control it had before it was expanded, and no control may outlive the window object it points to.
    DestroyControls();
    // Frees the controls that are still attached to links after the collapse.
    if (FItemLinks != nullptr)
        for (int i = 0; i < FItemLinks->Count(); ++i)
            if (FItemLinks->Items(i)->Control() != nullptr) FItemLinks->Items(i)->FreeControl();
}

TovBarExtraPaneListItem* TovBarExtraPaneControl::ListItem() const {
    return FMenu->Menu()->ExtraPane()->ListItem();
}

TovBarPainter* TovBarExtraPaneControl::GetPainter() const {
    return FMenu->GetPainter();
}

TFont* TovBarExtraPaneControl::GetFont() const {
    return FMenu->GetFont();
}

TovBarBehaviorOptions TovBarExtraPaneControl::GetBehaviorOptions() const {
    return FMenu->GetBehaviorOptions();
}

bool TovBarExtraPaneControl::IsInActiveBarChain() const {
    return FMenu->IsInActiveBarChain();
}

// Adds up the separator, the height of a bold line and the extra space: a separator of 2 and text
// of 13 give 2 + 13 + 8 = 23. The text is measured in bold because Paint draws it so.
int TovBarExtraPaneControl::GetHeaderHeight() const {
    TovBarPainter* painter = GetPainter();
    const int separator = painter != nullptr ? painter->ExtraPaneGetSeparatorSize() : 0;
    TuiCanvas* canvas = GetCanvas();
    int textHeight = 0;
    if (canvas != nullptr && GetFont() != nullptr) {
        // A copy is needed, since the canvas font object itself is changed below and has to get
        // its old values back.
        TFont previous;
        previous.Assign(canvas->Font());
        TFont bold;
        bold.Assign(GetFont());
        TFontStyles style = bold.Style();
        style.Include(fsBold);
        bold.SetStyle(style);
        canvas->Font()->Assign(&bold);
        textHeight = canvas->TextHeight("Wg");
        canvas->Font()->Assign(&previous);
    }
    return separator + textHeight + HeaderExtraHeight;
}

int TovBarExtraPaneControl::GetEntryHeight() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr ? painter->GetItemHeight(EntryGlyphSize, GetTextSize()) : GetTextSize();
}

// Counts whole rows only: 100 pixels with entries of 22 give 4. An entry height of 0 would divide
// by zero and gives 0 rows; a negative space is raised to 0. The count is only as current as the
// last CalcItemsRect.
int TovBarExtraPaneControl::GetVisibleItemCount() const {
    const int height = GetEntryHeight();
    return height > 0 ? std::max(uiHeightOfRect(ItemsRect()), 0) / height : 0;
}

// Lists the entries in display order, leaving out those without a control or a row. Before the
// first layout has given out rows the result can therefore be empty although the links exist.
std::vector<TovBarItemControl*> TovBarExtraPaneControl::EntryControls() const {
    std::vector<TovBarItemControl*> controls;
    if (FItemLinks == nullptr) return controls;
    for (int i = 0; i < FItemLinks->VisibleItemCount(); ++i) {
        TovBarItemLink* link = FItemLinks->VisibleItems(i);
        if (IsEntryLink(link) && link->Control() != nullptr && !uiIsRectEmpty(link->ItemRect))
            controls.push_back(link->Control());
    }
    return controls;
}

void TovBarExtraPaneControl::CreateControls() {
    // The expansion happens once until DestroyControls undoes it, and before the base class makes
    // its controls, so that the new entry links are there by then.
    if (!IsCustomizing() && !FControlsMade) {
        // The rows must be known before the list item makes its entries.
        if (Handle() != nullptr) {
            RECT client{};
            ::GetClientRect(Handle(), &client);
            SetClientRect(client);
        }
        CalcItemsRect();
        // Set before expanding, so that a call of this method from within the expansion does not
        // expand a second time.
        FControlsMade = true;
        ExpandContainerLinks();
    }
    TovBarControl::CreateControls();
}

// Undoes CreateControls backwards: the controls go first, then the entry links collapse into the
// list item's link. The flag lets it run repeatedly, as it does when the destructor follows an
// earlier call.
void TovBarExtraPaneControl::DestroyControls() {
    TovBarControl::DestroyControls();
    if (FControlsMade) {
        CollapseContainerLinks();
        FControlsMade = false;
    }
}

// Cuts the separator off the left side and the header off the top of the base class's rectangle.
// With a separator of 2 and a header of 23, an area of 0, 0, 200, 300 gives the header 2, 0, 200,
// 23 and the entries 2, 23, 200, 300. In a pane lower than its header the header is cut at the
// bottom and the entries get no height.
void TovBarExtraPaneControl::CalcItemsRect() {
    TovBarControl::CalcItemsRect();
    TovBarPainter* painter = GetPainter();
    TRect items = ItemsRect();
    items.left += painter != nullptr ? painter->ExtraPaneGetSeparatorSize() : 0;
    FHeaderRect =
        TRect{items.left, items.top, items.right, std::min(items.top + GetHeaderHeight(), items.bottom)};
    items.top = FHeaderRect.bottom;
    FItemsRect = items;
}

void TovBarExtraPaneControl::CalcLayout() {
    // Comes first because GetVisibleItemCount below works from the entries' rectangle.
    CalcItemsRect();
    TovBarExtraPaneListItem* list = ListItem();
    // A new number of rows makes the entries anew.
    if (FControlsMade && !FRemaking && list != nullptr && list->VisibleItemCount() != GetVisibleItemCount() &&
        Handle() != nullptr) {
        // Destroying and creating controls may lead back into CalcLayout; the flag keeps such a
        // nested call from remaking the entries again.
        FRemaking = true;
        DestroyControls();
        CreateControls();
        FRemaking = false;
    }
    if (FItemLinks == nullptr) return;
    const int height = GetEntryHeight();
    FItemLinks->BeginCalcItemRects();
    // All rectangles are emptied first, so a link that gets no row below has none left from an
    // earlier layout and EntryControls skips it.
    FItemLinks->EmptyItemRects();
    int top = FItemsRect.top;
    for (int i = 0; i < FItemLinks->VisibleItemCount(); ++i) {
        TovBarItemLink* link = FItemLinks->VisibleItems(i);
        if (!IsEntryLink(link)) continue;
        // The rows follow each other without a gap: from a top of 23 with a height of 22 they run
        // 23 to 45, then 45 to 67.
        link->SetItemRect(TRect{FItemsRect.left, top, FItemsRect.right, top + height});
        top += height;
    }
    FItemLinks->EndCalcItemRects();
    RecalcViewInfo();
}

void TovBarExtraPaneControl::Rebuild() {
    // The pane lays itself out at once: its menu is open and its rows are known.
    if (Handle() == nullptr || IsLocked()) return;
    CalcLayout();
    Repaint();
}

std::unique_ptr<TCustomovBarControlViewInfo> TovBarExtraPaneControl::CreateViewInfo() {
    return std::make_unique<TovBarExtraPaneControlViewInfo>(this);
}

// ---- Painting

void TovBarExtraPaneControl::FillBackground(HDC ADC, const TRect& R, TColor, HBRUSH) {
    if (TovBarPainter* painter = GetPainter()) {
        HRGN saved = nullptr;
        bool exists = false;
        // The painter gets the whole client area, so that a part painted alone matches its
        // surroundings, and the clip region limits the result to R. The device context's earlier
        // region is put back afterwards.
        SaveCurrentClipRegion(ADC, saved, exists);
        ::IntersectClipRect(ADC, R.left, R.top, R.right, R.bottom);
        painter->ExtraPaneDrawBackground(this, ADC, GetClientRect());
        RestoreSavedClipRegion(ADC, saved, exists);
    }
}

void TovBarExtraPaneControl::Paint(TuiCanvas* ACanvas) {
    TovBarPainter* painter = GetPainter();
    if (painter == nullptr) return;
    HDC dc = ACanvas->Handle();
    painter->ExtraPaneDrawBackground(this, dc, GetClientRect());
    const int separator = painter->ExtraPaneGetSeparatorSize();
    // The separator takes the last pixels of the header rectangle, whose height already includes
    // it: with a bottom of 23 and a size of 2 it covers 21 to 23.
    const TRect strip{FHeaderRect.left, FHeaderRect.bottom - separator, FHeaderRect.right,
                      FHeaderRect.bottom};
    painter->ExtraPaneDrawSeparator(this, dc, strip);
    const std::string header = FMenu->Menu()->ExtraPane()->Header();
    if (!header.empty() && GetFont() != nullptr) {
        TFont previous;
        previous.Assign(ACanvas->Font());
        ACanvas->Font()->Assign(GetFont());
        TFontStyles style = ACanvas->Font()->Style();
        style.Include(fsBold);
        ACanvas->Font()->SetStyle(style);
        ACanvas->Font()->SetColor(painter->ExtraPaneGetHeaderTextColor());
        // The indent applies on all four sides and matches HeaderExtraHeight, which is twice
        // HeaderTextIndent: between 0 and 21 it leaves 4 to 17, just the 13 pixels of the measured
        // text. A change to one constant needs the other.
        TRect text = uiGrowRect(TRect{FHeaderRect.left, FHeaderRect.top, FHeaderRect.right, strip.top},
                                -HeaderTextIndent, -HeaderTextIndent);
        // The text must not fill its own background over the one painted above. Mode and font are
        // both restored, as the entries are drawn on the same canvas next.
        const int mode = ::SetBkMode(dc, TRANSPARENT);
        ACanvas->DrawAlignedText(header, text, taLeftJustify, taVerticalCenter, false, true);
        ::SetBkMode(dc, mode);
        ACanvas->Font()->Assign(&previous);
    }
    DrawItemControls(ACanvas);
}

void TovBarExtraPaneControl::WndProc(TMessage& AMessage) {
    switch (AMessage.Msg) {
    case WM_NCCALCSIZE:
        // No frame: the whole window is the pane.
        AMessage.Result = 0;
        return;
    // There is no frame area left to paint once WM_NCCALCSIZE has made the whole window client
    // area.
    case WM_NCPAINT:
        return;
    case WM_NCHITTEST:
        // No frame to size and no caption to drag: every point is the entries'.
        AMessage.Result = HTCLIENT;
        return;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        // Presses go to the entries, never to a floating toolbar's frame or caption handling.
        TCustomovBarControl::WndProc(AMessage);
        return;
    default:
        TovBarControl::WndProc(AMessage);
    }
}

// ---- Selection, mouse and closing

void TovBarExtraPaneControl::DoSetSelectedControl(TovBarItemControl* AControl) {
    // The base class goes first and may not accept the control, so its result is checked before
    // the menu loses its selection. Clearing the menu's selection calls its override with null,
    // which returns without touching the pane, so the two do not chase each other.
    TovBarControl::DoSetSelectedControl(AControl);
    // One selection in the whole menu: the item column and the buttons let go of theirs.
    if (AControl != nullptr && SelectedControl() == AControl && FMenu->SelectedControl() != nullptr)
        FMenu->SetSelectedControl(nullptr);
}

// A press only selects the entry and remembers it; the click waits for the release in DoMouseUp. A
// press on nothing or on a disabled entry also forgets the earlier one.
void TovBarExtraPaneControl::DoLeftMouseDown(TShiftState, const TPoint& P, TovBarItemControl* AControl,
                                             bool) {
    FPressedControl = nullptr;
    if (AControl == nullptr || !AControl->GetEnabled() || IsCustomizing()) return;
    // Finds whether the point is on the text or on the pin before the entry is selected.
    AControl->UpdateHotPartIndex(P);
    SetSelectedControl(AControl);
    FPressedControl = AControl;
}

void TovBarExtraPaneControl::DoMouseUp(TMouseButton AButton, TShiftState AShift, const TPoint& P,
                                       TovBarItemControl* AControl, bool AInClient) {
    // The base class's handling may destroy this window, so the weak link is checked before any
    // member is used again.
    TWeakLink<TCustomovBarControl> self(this);
    TovBarControl::DoMouseUp(AButton, AShift, P, AControl, AInClient);
    if (!self || AButton != mbLeft) return;
    // Taken and cleared before the click, since running an entry can close the menu and no member
    // is used after it.
    TovBarItemControl* pressed = FPressedControl;
    FPressedControl = nullptr;
    // Press and release must meet on the same entry: pressing one and releasing over another runs
    // neither.
    if (AControl == nullptr || AControl != pressed || !AControl->GetEnabled()) return;
    // The place of the release decides the part: a press on the text that ends on the pin of the
    // same entry toggles the pin.
    AControl->UpdateHotPartIndex(P);
    AControl->Click(true);
}

void TovBarExtraPaneControl::CustomizingClick(TovBarItemControl* AControl) {
    // The pane offers no toolbar list: its menu decides what a right click shows.
    if (IsCustomizing())
        TovBarControl::CustomizingClick(AControl);
    else
        FMenu->ShowItemContextMenu(this, AControl);
}

void TovBarExtraPaneControl::DoCloseUp() {
    // Closing may destroy the pane, and FMenu can be reached only while it still exists.
    TWeakLink<TCustomovBarControl> self(this);
    TovBarControl::DoCloseUp();
    // An entry that ran closes the whole menu.
    if (self) FMenu->CloseUp(bcrOther);
}
