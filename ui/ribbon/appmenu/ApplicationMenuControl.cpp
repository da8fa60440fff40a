/*
 * Lays out, paints, opens and closes the menu window with its item column, extra pane and command
 * buttons. On opening, the button links are refilled, the pane's toolbar is made and its list
 * refilled, and only then is the window created and the pane docked in it. Sizing comes before
 * layout, because CalcContentSize stores the pane width that GetVisibleItemsRect and CalcLayout
 * use to divide the area. Closing destroys the pane's windows but keeps its toolbar and dock for
 * the next opening; the destructor frees them.
 */
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/Numerics.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/SubMenuControlViewInfo.h"
#include "ui/bars/painting/BarBackgrounds.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/appmenu/ApplicationMenu.h"
#include "ui/ribbon/appmenu/ApplicationMenuButtons.h"
#include "ui/ribbon/appmenu/ApplicationMenuExtraPane.h"
#include "ui/ribbon/appmenu/ExtraPaneControls.h"
#include "ui/ribbon/appmenu/ExtraPaneListItem.h"

#include <algorithm>

namespace {

// The menu's column as a menu shows it, and the command buttons under it.
class TovBarApplicationMenuControlViewInfo : public TovBarSubMenuControlViewInfo {
public:
    explicit TovBarApplicationMenuControlViewInfo(TovBarApplicationMenuControl* AMenu)
        : TovBarSubMenuControlViewInfo(AMenu), FMenu(AMenu) {}

    // Uses the rectangles CalcButtonsLayout has already set, so the buttons must be placed before
    // this runs. A button that did not fit has an empty rectangle and is left out.
    void ComputeLayout() override {
        TovBarSubMenuControlViewInfo::ComputeLayout();
        TovBarApplicationMenuButtonItemLinks* buttons = FMenu->ButtonLinks();
        if (buttons == nullptr) return;
        for (int i = 0; i < buttons->VisibleItemCount(); ++i) {
            TovBarItemLink* link = buttons->VisibleItems(i);
            if (link->Control() != nullptr && !uiIsRectEmpty(link->ItemRect))
                AppendItemControl(link->Control());
        }
    }

private:
    TovBarApplicationMenuControl* FMenu;
};

} // namespace

// ---- The buttons' links

TovBarApplicationMenuButtonItemLinks::TovBarApplicationMenuButtonItemLinks(TovBarManager* AManager,
                                                                           IovBarControl* AMenuControl,
                                                                           TObject* AOwnerObject)
    : TovBarInternalItemLinks(AManager, AMenuControl, AOwnerObject) {
    UseRecentItems = false;
}

// Works in two passes: the buttons are placed from the left to find how many fit, then those
// placed are moved right together. With a row from 0 to 200 and widths 60 and 50, the first pass
// gives 0-60 and 66-116, and a shift of 84 turns them into 84-144 and 150-200.
void TovBarApplicationMenuButtonItemLinks::CalcButtonsLayout(const TRect& ARow) {
    BeginCalcItemRects();
    EmptyItemRects();
    std::vector<TovBarItemLink*> placed;
    int x = ARow.left;
    for (int i = 0; i < VisibleItemCount(); ++i) {
        TovBarItemLink* link = VisibleItems(i);
        TovBarItemControl* control = link->Control();
        // A link without a control takes no room and leaves no gap.
        if (control == nullptr) continue;
        const int width = control->GetRealWidth();
        // Stops instead of skipping, so a narrower button further on never takes the place of one
        // that did not fit.
        if (x + width > ARow.right) break;
        link->SetItemRect(TRect{x, ARow.top, x + width, ARow.bottom});
        placed.push_back(link);
        x += width + ButtonSpacing;
    }
    if (!placed.empty()) {
        // The spacing added after the last button is not part of its rectangle, so the row ends
        // exactly at the right edge. The shift is never negative, since a button passing that edge
        // was not placed.
        const int shift = ARow.right - placed.back()->ItemRect.right;
        for (TovBarItemLink* link : placed)
            link->SetItemRect(uiShiftRectHorz(link->ItemRect, shift));
    }
    EndCalcItemRects();
}

// ---- The menu's window

TovBarApplicationMenuControl::TovBarApplicationMenuControl(TovBarManager* AManager,
                                                           TovBarCustomApplicationMenu* AMenu)
    : TovBarSubMenuControl(AManager), FMenu(AMenu),
      FButtonLinks(std::make_unique<TovBarApplicationMenuButtonItemLinks>(AManager, this, AMenu)) {}

TovBarApplicationMenuControl::~TovBarApplicationMenuControl() {
    // From here on FButtonLinks is null, which ContainsControl checks for. FreeExtraPane still
    // reads FMenu, so the menu component must outlive this window object.
    FButtonLinks.reset();
    FMergedLinks.reset();
    FreeExtraPane();
}

TovBarExtraPaneControl* TovBarApplicationMenuControl::ExtraPaneControl() const {
    TovBar* bar = FExtraPaneBar.Get();
    // Null as well when the toolbar has no control yet or has one of another class, so callers
    // have to test the result even while the bar exists.
    return bar != nullptr ? dynamic_cast<TovBarExtraPaneControl*>(bar->ItemLinks()->BarControl()) : nullptr;
}

TovBarItemLinks* TovBarApplicationMenuControl::GetExtraPaneItemLinks() const {
    TovBar* bar = FExtraPaneBar.Get();
    return bar != nullptr ? bar->ItemLinks() : nullptr;
}

TovBarBehaviorOptions TovBarApplicationMenuControl::GetBehaviorOptions() const {
    // A fixed set rather than the one derived from a parent bar: items keep their selection, and items
    // that fill their row stretch to it.
    return TovBarBehaviorOptions{bboKeepSelection, bboStretchClientItems};
}

bool TovBarApplicationMenuControl::ContainsControl(const TovBarItemControl* AControl) const {
    if (TovBarSubMenuControl::ContainsControl(AControl)) return true;
    if (AControl == nullptr || !FButtonLinks) return false;
    // Goes through all the links, not just the visible ones, so a button without a place in the
    // row still counts as the menu's.
    for (int i = 0; i < FButtonLinks->Count(); ++i)
        if (FButtonLinks->Items(i)->Control() == AControl) return true;
    return false;
}

// ---- Geometry

TRect TovBarApplicationMenuControl::GetContentRect() const {
    TRect offsets{0, 0, 0, 0};
    if (TovBarPainter* painter = GetPainter())
        painter->SubMenuControlGetMenuContentOffsets(const_cast<TovBarApplicationMenuControl*>(this),
                                                     offsets);
    return uiShrinkRectByMargins(GetClientRect(), offsets);
}

TRect TovBarApplicationMenuControl::GetVisibleItemsRect() const {
    TRect offsets{0, 0, 0, 0};
    if (TovBarPainter* painter = GetPainter()) painter->ApplicationMenuGetContentOffsets(offsets);
    TRect items = uiShrinkRectByMargins(GetContentRect(), offsets);
    items.left += GetBarSize();
    // A pane wider than the room leaves an empty column instead of an inverted rectangle: with
    // left 30, right 200 and a pane of 190, right becomes 30 and not 10.
    items.right = std::max(items.left, items.right - FExtraPaneWidth);
    return items;
}

TRect TovBarApplicationMenuControl::GetItemsArea() const {
    TRect area = uiUniteRects(GetVisibleItemsRect(), GetBandRect());
    // Without a pane its rectangle is all zeros and must not take part in the union.
    if (!uiIsRectEmpty(FExtraPaneRect)) area = uiUniteRects(area, FExtraPaneRect);
    return area;
}

bool TovBarApplicationMenuControl::GetChildBarBounds(TRect& R) const {
    if (!FExtraPaneBar || uiIsRectEmpty(FExtraPaneRect)) return false;
    // FExtraPaneRect is in client coordinates, hence the shift by the window's screen origin.
    R = uiShiftRectByPoint(FExtraPaneRect, ScreenOrigin());
    return true;
}

int TovBarApplicationMenuControl::ExtraPaneWidthFor(int AColumnWidth, int ASize, double ARatio, int ATextSize,
                                                    int ABaseTextSize) {
    // A fixed size of 100 at text size 12 against a base of 8 gives 150. With size 0 the ratio
    // decides: 1.5 times a column of 200 gives 300. The fixed size follows the text size; the
    // ratio follows the column, which is measured with its text.
    if (ASize != 0) return std::max(MulDiv(ASize, ATextSize, ABaseTextSize), 0);
    return static_cast<int>(Round(ARatio * AColumnWidth));
}

int TovBarApplicationMenuControl::ContentWidthFor(int AColumnWidth, int AExtraPaneWidth) {
    // A column of 100 with a pane of 80 gives 240, not 180; a column of 200 with a pane of 300
    // gives 500.
    return std::max(AColumnWidth + AExtraPaneWidth, MinContentWidth);
}

int TovBarApplicationMenuControl::CalculateExtraPaneWidth(const TSize& AContentSize) {
    if (!FExtraPaneBar) return 0;
    const TovBarApplicationMenuExtraPane* pane = FMenu->ExtraPane();
    TovBarPainter* painter = GetPainter();
    return ExtraPaneWidthFor(AContentSize.cx, pane->Size(), pane->WidthRatio(), GetTextSize(),
                             painter != nullptr ? painter->GetBaseTextSize() : 0);
}

void TovBarApplicationMenuControl::CalcContentSize(TSize& ASize) {
    TovBarSubMenuControl::CalcContentSize(ASize);
    // Must see the column's width alone, before the next line widens it, or the ratio would be
    // applied to a width that already includes the pane. The stored width is what the layout later
    // takes off the column.
    FExtraPaneWidth = CalculateExtraPaneWidth(ASize);
    ASize.cx = ContentWidthFor(ASize.cx, FExtraPaneWidth);
}

TSize TovBarApplicationMenuControl::CalcMenuSize() {
    TSize size = TovBarSubMenuControl::CalcMenuSize();
    TRect offsets{0, 0, 0, 0};
    if (TovBarPainter* painter = GetPainter()) painter->ApplicationMenuGetContentOffsets(offsets);
    // Adds the room that GetVisibleItemsRect and CalcLayout take off again with the same offsets;
    // the two sides must stay in step or the items would not fit.
    size.cx += uiHorzMarginsSum(offsets);
    size.cy += uiVertMarginsSum(offsets);
    return size;
}

void TovBarApplicationMenuControl::CalcLayout() {
    // The three groups are laid out only in a menu window of its own; otherwise the plain submenu
    // layout is enough and the rectangles of the pane and the buttons stay as they were.
    if (!OwnsMenuWindow()) {
        TovBarSubMenuControl::CalcLayout();
        return;
    }
    TRect offsets{0, 0, 0, 0};
    TRect buttonOffsets{0, 0, 0, 0};
    TovBarPainter* painter = GetPainter();
    if (painter != nullptr) {
        painter->ApplicationMenuGetContentOffsets(offsets);
        painter->ApplicationMenuGetButtonsOffsets(buttonOffsets);
    }
    const TRect content = GetContentRect();
    TRect items = uiShrinkRectByMargins(content, offsets);
    items.left += GetBarSize();
    // The buttons' row spans the whole items area under it; the pane takes the area's right part.
    FButtonsRect =
        uiShrinkRectByMargins(TRect{items.left, items.bottom, items.right, content.bottom}, buttonOffsets);
    // Button offsets taller than the strip under the items would turn the row upside down; it
    // becomes a row of no height instead.
    if (FButtonsRect.bottom < FButtonsRect.top) FButtonsRect.bottom = FButtonsRect.top;
    FExtraPaneRect =
        FExtraPaneBar && FExtraPaneWidth > 0
            ? TRect{std::max(items.left, items.right - FExtraPaneWidth), items.top, items.right, items.bottom}
            : TRect{0, 0, 0, 0};
    // Before the base layout, since the view info picks up the buttons by their item rectangles.
    if (FButtonLinks) FButtonLinks->CalcButtonsLayout(FButtonsRect);
    TovBarSubMenuControl::CalcLayout();
    // On the first opening the dock has no window yet and DockExtraPane places it; later layouts
    // move it from here.
    if (FExtraPaneDockControl && FExtraPaneDockControl->Handle() != nullptr)
        FExtraPaneDockControl->SetBounds(FExtraPaneRect);
}

// ---- Painting

void TovBarApplicationMenuControl::FillBackground(HDC ADC, const TRect& R, TColor AColor, HBRUSH ABrush) {
    TovBarSubMenuControl::FillBackground(ADC, R, AColor, ABrush);
    TovBarPainter* painter = GetPainter();
    if (painter == nullptr || !OwnsMenuWindow()) return;
    // The frame around the items area (header, footer, borders) is the background of what lies on it:
    // the command buttons draw over it.
    HRGN saved = nullptr;
    bool exists = false;
    // The caller's clip region is put back afterwards, so limiting the frame to R does not affect
    // what is painted next on the same DC.
    SaveCurrentClipRegion(ADC, saved, exists);
    ::IntersectClipRect(ADC, R.left, R.top, R.right, R.bottom);
    painter->ApplicationMenuDrawBackground(this, ADC, GetItemsArea(), GetContentRect());
    RestoreSavedClipRegion(ADC, saved, exists);
}

std::unique_ptr<TCustomovBarControlViewInfo> TovBarApplicationMenuControl::CreateViewInfo() {
    return std::make_unique<TovBarApplicationMenuControlViewInfo>(this);
}

// ---- Right clicks

void TovBarApplicationMenuControl::MenuWndProc(TMessage& AMessage) {
    if (AMessage.Msg == WM_RBUTTONDOWN && !IsCustomizing()) {
        // The casts to short keep the sign: a low word of 0xFFFB means -5, not 65531, as can
        // happen when the mouse is captured and lies left of the window.
        const TPoint p{static_cast<short>(LOWORD(AMessage.LParam)),
                       static_cast<short>(HIWORD(AMessage.LParam))};
        ShowItemContextMenu(this, ItemControlAt(p));
        return;
    }
    // The release of that press clicks nothing.
    if (AMessage.Msg == WM_RBUTTONUP && !IsCustomizing()) return;
    TovBarSubMenuControl::MenuWndProc(AMessage);
}

// ---- Opening and closing

void TovBarApplicationMenuControl::FillButtonLinks() {
    FButtonLinks->Clear();
    TovBarApplicationMenuButtons* buttons = FMenu->Buttons();
    for (int i = 0; i < buttons->Count(); ++i)
        if (TovBarApplicationMenuButtonItem* item = buttons->GetItem(i)->InternalItem()) {
            // The program may have changed its buttons since the last opening, so each item is
            // brought up to date before it is linked.
            item->SyncWithButton();
            FButtonLinks->AddItem(item);
        }
}

void TovBarApplicationMenuControl::CreateExtraPane() {
    // An existing bar is kept from one opening to the next, so this makes it once. No pane is made
    // while customizing, when it is switched off, or without a list item to fill it.
    if (FExtraPaneBar || FManager == nullptr || FManager->IsCustomizing() || !FMenu->ExtraPane()->Visible() ||
        FMenu->ExtraPane()->ListItem() == nullptr)
        return;
    FExtraPaneDockControl = CreateExtraPaneDockControl();
    FManager->Bars()->BeginUpdate();
    try {
        TovBar* bar = FManager->Bars()->Add();
        bar->SetCaption(FMenu->ExtraPane()->Header());
        bar->SetAllowQuickCustomizing(false);
        bar->AllowCustomizing = false;
        // Docked in the pane or nowhere: it never floats.
        bar->SetNotDocking(TovBarDockingStyles{dsNone});
        bar->SetHidden(true);
        bar->SetBorderStyle(bbsNone);
        bar->SetUseOwnFont(false);
        FExtraPaneBar = bar;
    } catch (...) {
        // Each BeginUpdate needs its EndUpdate, also when making the bar throws; otherwise the
        // manager's bars would stay locked.
        FManager->Bars()->EndUpdate();
        throw;
    }
    FManager->Bars()->EndUpdate();
}

void TovBarApplicationMenuControl::PrepareExtraPaneList() {
    TovBar* bar = FExtraPaneBar.Get();
    TovBarExtraPaneListItem* list = FMenu->ExtraPane()->ListItem();
    if (bar == nullptr || list == nullptr) return;
    // Refilled at every opening, while the list item is linked only once, since the bar and its
    // links outlive a closing.
    FMenu->ExtraPane()->RefillList();
    if (bar->ItemLinks()->Count() == 0) bar->ItemLinks()->AddItem(list);
    // The handler captures this window object, so FreeExtraPane has to take it off before the
    // object goes.
    list->OnGetData = TNotifyEvent([this](TObject*) { UpdateVisibleExtraPaneItemCount(); }, this);
}

void TovBarApplicationMenuControl::UpdateVisibleExtraPaneItemCount() {
    TovBarExtraPaneListItem* list = FMenu->ExtraPane()->ListItem();
    TovBarExtraPaneControl* pane = ExtraPaneControl();
    // Without a pane control the list is given 0 entries.
    if (list != nullptr) list->SetVisibleItemCount(pane != nullptr ? pane->GetVisibleItemCount() : 0);
}

std::unique_ptr<TovBarExtraPaneDockControl> TovBarApplicationMenuControl::CreateExtraPaneDockControl() {
    return std::make_unique<TovBarExtraPaneDockControl>(this);
}

// Needs the menu's window, as the dock is a child of it, and does nothing before that exists. It
// uses the rectangle of the last layout; once the dock has its handle, CalcLayout keeps it in
// place.
void TovBarApplicationMenuControl::DockExtraPane() {
    TovBar* bar = FExtraPaneBar.Get();
    if (bar == nullptr || FExtraPaneDockControl == nullptr || Handle() == nullptr) return;
    FExtraPaneDockControl->SetBounds(FExtraPaneRect);
    FExtraPaneDockControl->HandleNeeded();
    if (FExtraPaneDockControl->Handle() == nullptr) return;
    ::SetWindowPos(FExtraPaneDockControl->Handle(), nullptr, FExtraPaneRect.left, FExtraPaneRect.top,
                   uiWidthOfRect(FExtraPaneRect), uiHeightOfRect(FExtraPaneRect),
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
    // After a reopening the bar is still docked here, so it is docked only when its dock differs.
    if (bar->DockControl() != FExtraPaneDockControl.get()) bar->SetDockControl(FExtraPaneDockControl.get());
    bar->SetVisible(true);
}

// The order matters: links and list are filled before the window is created, and the pane is
// docked after it but before the base shows the menu, so that the menu appears with its pane in
// place.
void TovBarApplicationMenuControl::ShowMenuWindow() {
    FillButtonLinks();
    CreateExtraPane();
    PrepareExtraPaneList();
    if (Handle() == nullptr) CreateMenuWindow();
    DockExtraPane();
    TovBarSubMenuControl::ShowMenuWindow();
}

void TovBarApplicationMenuControl::DestroyExtraPaneWindows() {
    // The windows go with the menu's; the objects stay until the menu object goes (an entry's click may
    // still be running in them).
    if (TovBarExtraPaneControl* pane = ExtraPaneControl()) {
        pane->SetActive(false);
        pane->DestroyHandle();
    }
    if (FExtraPaneDockControl) FExtraPaneDockControl->DestroyHandle();
}

void TovBarApplicationMenuControl::FreeExtraPane() {
    if (TovBarExtraPaneListItem* list =
            FMenu->ExtraPane() != nullptr ? FMenu->ExtraPane()->ListItem() : nullptr)
        list->OnGetData = nullptr;
    if (TovBar* bar = FExtraPaneBar.Get()) {
        // The bar's control and links go first, then the bar, and the dock last, because the bar
        // is docked in it.
        bar->ItemLinks()->FreeBarControl();
        bar->ItemLinks()->Clear();
        // A bar already being destroyed, for instance along with its manager, must not be freed a
        // second time.
        if (!bar->ComponentState().Contains(csDestroying)) bar->Free();
    }
    FExtraPaneBar.Reset();
    FExtraPaneDockControl.reset();
}

void TovBarApplicationMenuControl::DoCloseUp() {
    // Before the base closes the menu, so the pane is deactivated and its windows are destroyed
    // while their parent window is still there.
    DestroyExtraPaneWindows();
    TovBarSubMenuControl::DoCloseUp();
}
