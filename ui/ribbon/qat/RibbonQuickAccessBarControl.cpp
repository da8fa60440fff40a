/*
 * Measures, lays out and paints the quick access toolbar, and ties its dock to the ribbon's
 * layout. The window finds its ribbon through the dock its bar lies in, so its methods must cope
 * with having none. CalcSizeForWidth tells how much width the toolbar would take, SetDockBounds
 * places the dock, and CalcBarLayout puts the links into the room before the mark. Showing or
 * realigning the dock calls the ribbon's Changed, and FRealigning keeps the layout that follows
 * from asking for another.
 */
#include "ui/ribbon/qat/RibbonQuickAccessBarControl.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarLabels.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/customize/BarInternalItems.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/popupcontrols/BarPopupControl.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/ResourceStrings.h"
#include "ui/core/controls/ControlServices.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/office11/Office11Drawing.h"
#include "ui/ribbon/form/RibbonFormCaptionHelperIntf.h"
#include "ui/ribbon/qat/RibbonQuickAccessCustomizeMenu.h"
#include "ui/ribbon/qat/RibbonQuickAccessPopupBarControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/view/RibbonPainter.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>
#include <climits>

namespace {

// The skin's small-button part and its hot and pressed states.
constexpr int SmallButtonPart = 3;
constexpr int SmallButtonHot = 3;
constexpr int SmallButtonPressed = 4;
// The toolbar's mark states.
constexpr int MarkHot = 1;
constexpr int MarkPressed = 2;

// The height the mark's width and the toolbar's least height are derived from; 22 stands in while
// there is no ribbon or its bar painter is of another kind.
int GroupRowHeight(TovCustomRibbon* ARibbon) {
    if (ARibbon == nullptr) return 22;
    auto* painter = dynamic_cast<TovRibbonBarPainter*>(ARibbon->BarPainter());
    if (painter == nullptr) return 22;
    return painter->GetGroupRowHeight(TovBarPainter::GetSmallImageSize(), ARibbon->Fonts()->GetGroupFont());
}

// A canvas over a device context for the ribbon painter.
class TQatDCCanvas {
public:
    explicit TQatDCCanvas(HDC ADC) {
        FCanvas.SetHandle(ADC);
        FUiCanvas = std::make_unique<TuiCanvas>(&FCanvas);
    }
    // The TuiCanvas points at FCanvas, so it goes first. The handle is then detached, because the
    // device context belongs to the caller and is used again after this object is gone.
    ~TQatDCCanvas() {
        FUiCanvas.reset();
        FCanvas.SetHandle(nullptr);
    }
    TuiCanvas* Canvas() const { return FUiCanvas.get(); }

private:
    TCanvas FCanvas;
    std::unique_ptr<TuiCanvas> FUiCanvas;
};

} // namespace

// ---- Painter

int TovRibbonQuickAccessPainter::GetMarkWidth() {
    // Setting the lowest bit makes the width odd: a row height of 22 gives 24 / 2 = 12, which
    // becomes 13.
    return ((GroupRowHeight(Ribbon()) + 2) / 2) | 1;
}

int TovRibbonQuickAccessPainter::GetMarkIndent() {
    TovCustomRibbon* ribbon = Ribbon();
    if (ribbon == nullptr || ribbon->Skin() == nullptr) return 0;
    TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(ribbon);
    // Without a view info the skin is asked for the indent that goes with no application button.
    const bool hasApplicationButton = viewInfo != nullptr && viewInfo->IsClassicApplicationButtonVisible();
    return ribbon->Skin()->QuickAccessToolbarMarkButtonIndent(
        hasApplicationButton, ribbon->QuickAccessToolbar()->Position() == qtpBelowRibbon);
}

void TovRibbonQuickAccessPainter::BarGetMarkRect(TovBarControl* ABarControl, TRect& R) {
    R = ABarControl->GetClientRect();
    // BarMarkSize includes the indent, so adding the indent back leaves a strip just GetMarkWidth
    // wide. With a width of 13, an indent of 5 and a right edge at 200, left is 200 + 5 - 18 =
    // 187, and the 5 pixels before it stay free as the gap to the items.
    R.left = R.right + GetMarkIndent() - BarMarkSize();
}

void TovRibbonQuickAccessPainter::DrawBarControlBackground(TCustomovBarControl* ABarControl, HDC ADC) {
    TovCustomRibbon* ribbon = Ribbon();
    TovRibbonViewInfo* viewInfo = ribbon != nullptr ? ovRibbonViewInfo(ribbon) : nullptr;
    TovRibbonPainter* painter = ribbon != nullptr ? ovRibbonPainter(ribbon) : nullptr;
    // Both windows must exist, since the origin below is mapped from one to the other; otherwise
    // the inherited background is drawn.
    if (viewInfo == nullptr || painter == nullptr || ABarControl->Handle() == nullptr ||
        !ribbon->HandleAllocated()) {
        TovRibbonBarPainter::DrawBarControlBackground(ABarControl, ADC);
        return;
    }
    // Ribbon coordinates: the toolbar is a stretch of the ribbon's own background.
    POINT origin{0, 0};
    ::MapWindowPoints(ABarControl->Handle(), ribbon->Handle(), &origin, 1);
    // The saved state brings back the caller's origin. With the window origin at the toolbar's
    // place in the ribbon, say (40, 2), whatever is drawn at ribbon point (40, 2) lands in the
    // toolbar's own top left corner.
    const int saved = ::SaveDC(ADC);
    POINT previous{};
    ::SetWindowOrgEx(ADC, origin.x, origin.y, &previous);
    {
        // The inner block ends the canvas before RestoreDC runs, so the canvas has let go of the
        // device context by the time its state is put back.
        TQatDCCanvas canvas(ADC);
        // In the caption the skin's toolbar parts are translucent over the caption's face: the window
        // shows the caption as the form draws it, toolbar parts included, or its face would be the
        // parts over an empty (black) window.
        IovRibbonFormCaptionHelper* caption = ribbon->FormCaptionHelper();
        if (viewInfo->IsQuickAccessToolbarInCaption() && caption != nullptr)
            caption->DrawCaptionFace(canvas.Canvas());
        else
            painter->DrawQuickAccessToolbar(canvas.Canvas(), viewInfo->QuickAccessToolbarBounds, true);
    }
    ::RestoreDC(ADC, saved);
}

void TovRibbonQuickAccessPainter::BarDrawMarkBackground(TovBarControl* ABarControl, HDC ADC, HBRUSH,
                                                        const TRect& R) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr) return;
    // The mark's states count 1 and 2 where the skin part's count 3 and 4, so they are translated
    // one by one; any other state draws no background.
    const int state = ABarControl->GetMarkState();
    if (state == MarkHot)
        skin->DrawBackground(ADC, R, SmallButtonPart, SmallButtonHot);
    else if (state == MarkPressed)
        skin->DrawBackground(ADC, R, SmallButtonPart, SmallButtonPressed);
}

void TovRibbonQuickAccessPainter::BarDrawMark(TovBarControl* ABarControl, HDC ADC, HBRUSH ABrush,
                                              const TRect& R) {
    TovCustomRibbon* ribbon = Ribbon();
    TovRibbonViewInfo* viewInfo = ribbon != nullptr ? ovRibbonViewInfo(ribbon) : nullptr;
    if (ribbon == nullptr || ribbon->Skin() == nullptr || viewInfo == nullptr) {
        // The ribbon's groups draw no mark; without the ribbon's skin the toolbar's own one stands in.
        TovBarPainter::BarDrawMark(ABarControl, ADC, ABrush, R);
        return;
    }
    // The skin's mark button, in the mark's state.
    const int mark = ABarControl->GetMarkState();
    // The ribbon's skin has state constants of its own, so the mark's state is translated here as
    // well; anything but pressed or hot counts as normal.
    const int state = mark == MarkPressed ? ovSkinStatePressed
                      : mark == MarkHot   ? ovSkinStateHot
                                          : ovSkinStateNormal;
    ribbon->Skin()->DrawQuickAccessToolbarMarkButton(
        ADC, R, state, ribbon->ShowTabHeaders(), viewInfo->IsQuickAccessToolbarInCaption(),
        viewInfo->IsQuickAccessToolbarBelow(), ribbon->ColorSchemeAccent());
    // Drawn last, or the button's face would cover it.
    DrawMarkGlyph(ADC, R);
}

void TovRibbonQuickAccessPainter::DrawMarkGlyph(HDC ADC, const TRect& R) {
    // For R = (0, 0, 13, 22) cx is 6 and top is 11 - 3 = 8: the line is the rectangle (4, 8, 9,
    // 9), five pixels wide and one high, and the arrow runs from (4, 11) and (8, 11) down to its
    // tip at (6, 13). The colour is fixed and does not follow the skin.
    const int cx = (R.left + R.right) / 2;
    const int top = (R.top + R.bottom) / 2 - 3;
    const TColor color = TColor(0x404040);
    FillRectWithColor(ADC, TRect{cx - 2, top, cx + 3, top + 1}, color);
    FillPolygonWithColor(ADC, {{cx - 2, top + 3}, {cx + 2, top + 3}, {cx, top + 5}}, color, color);
}

// Two layers: the part's background in the item's state over all of R, then the glyph in what the
// part's content offsets leave of R, in grey for a disabled item.
void TovRibbonQuickAccessPainter::DrawGroupButton(TovBarItemControlDrawParams* ADrawParams, const TRect& R) {
    IovSkin* skin = GetSkin();
    if (skin == nullptr || ADrawParams == nullptr || ADrawParams->Canvas == nullptr) return;
    HDC dc = ADrawParams->Canvas->Handle();
    skin->DrawBackground(dc, R, ovSkinPartQuickAccessToolbarMarkButton,
                         GetItemState(ADrawParams, ovSkinPartQuickAccessToolbarMarkButton));
    TRect offsets{};
    GetPartContentOffsets(ovSkinPartQuickAccessToolbarMarkButton, offsets);
    TovItemGlyphArgs args;
    args.Area = uiShrinkRectByMargins(R, offsets);
    args.GrayScale = !ADrawParams->Enabled;
    DrawItemGlyph(ADrawParams->BarItemControl, dc, args);
}

// ---- The toolbar's window

TovRibbonQuickAccessBarControl::TovRibbonQuickAccessBarControl(TovBarManager* AManager, TovBar* ABar)
    : TovRibbonCustomBarControl(AManager, ABar), FDefaultGlyph(std::make_unique<TBitmap>()) {
    // Only the size and format are set here. The bar may not lie in a ribbon's dock yet, so the
    // picture itself waits for GetDefaultGlyph.
    FDefaultGlyph->SetPixelFormat(pf32bit);
    FDefaultGlyph->SetSize(TovBarPainter::GetSmallImageSize(), TovBarPainter::GetSmallImageSize());
}

// Defined here because the header only forward-declares TBitmap and TovBarInternalItems, and the
// unique_ptr members need the full types to delete them.
TovRibbonQuickAccessBarControl::~TovRibbonQuickAccessBarControl() = default;

TovBarControl::TovBarQuickControlClass TovRibbonQuickAccessBarControl::GetQuickControlClass() const {
    return &ovMakeRibbonQuickAccessPopup;
}

void TovRibbonQuickAccessBarControl::AddQuickCustomizationCommands(TovBarPopupControl* AQuickControl) {
    // The items of the last customize menu go even when the checks below end the call. New ones
    // are not made here but in FillQuickCustomizationList.
    if (FQuickItems) FQuickItems->Clear();
    if (AQuickControl == nullptr || AQuickControl->ItemLinks() == nullptr || FManager == nullptr) return;
    auto* item = new TovRibbonQuickAccessPopupSubItem(FManager);
    // The sub item is entered among the popup's internal items, not in FQuickItems, which holds
    // only what the customize menu itself needs.
    BarDesignController()->RegisterInternalItem(item, AQuickControl->InternalItems());
    // Gives the sub item its way back to this toolbar, whose commands its menu lists.
    item->SetToolbar(this);
    AQuickControl->ItemLinks()->AddItem(item);
}

void TovRibbonQuickAccessBarControl::FillQuickCustomizationList(TovBarItemLinks* ALinks) {
    TovCustomRibbon* ribbon = GetRibbon();
    if (ALinks == nullptr || FManager == nullptr || ribbon == nullptr) return;
    if (!FQuickItems) FQuickItems = std::make_unique<TovBarInternalItems>();
    FQuickItems->Clear();
    // A new item is taken off the manager's list, so that it does not count among the
    // application's items, and handed to FQuickItems, whose next Clear disposes of it. The item is
    // returned so that the call can be chained.
    auto own = [&](TovBarItem* AItem) {
        TovBarDesignController::RemoveFromManagerItems(AItem);
        FQuickItems->Take(AItem);
        return AItem;
    };
    TovBarItemLinks* links = ItemLinks();
    // The header is made only when the first command to list turns up, so a toolbar with nothing
    // to list starts straight with the ribbon's entries.
    bool header = false;
    for (int i = 0; links != nullptr && i < links->Count(); ++i) {
        TovBarItemLink* link = links->Items(i);
        // A link without an item, or whose item is not shown at run time, gets no button. A link
        // that is merely hidden does get one, unchecked, so that it can be brought back.
        if (link->Item() == nullptr || !link->Item()->IsShownAtRunTime()) continue;
        if (!header) {
            auto* separator = new TovBarSeparator(FManager);
            own(separator)->SetCaption(uiGetResourceString(ovSBAR_CUSTOMIZEQAT));
            ALinks->AddItem(separator);
            header = true;
        }
        auto* button = new TovRibbonQuickAccessPopupSubItemButton(FManager, link);
        own(button);
        button->SetButtonStyle(bsChecked);
        // Check and hint both follow the link's visibility: a shown command is checked and offers
        // removal, a hidden one is unchecked and offers to be added.
        button->SetDown(link->Visible());
        button->SetCaption(link->Item()->EffectiveCaption());
        // The resource text may carry an accelerator mark, which has no meaning in a hint and
        // would show as a stray character.
        button->SetHint(uiRemoveAccelChars(
            uiGetResourceString(link->Visible() ? ovSBAR_REMOVEFROMQAT : ovSBAR_ADDTOQAT)));
        ALinks->AddItem(button);
    }
    ribbon->PopulatePopupMenu(ALinks, ribbon->QuickAccessToolbar()->GetMenuItems(),
                              TNotifyEvent(ribbon, &TovCustomRibbon::PopupMenuItemClick));
}

// Looked up anew at each call through the bar's dock and never kept, so it stays right when the
// bar changes docks. It is null for a bar without a dock or in a dock of another kind, and callers
// have to check for that.
TovCustomRibbon* TovRibbonQuickAccessBarControl::GetRibbon() const {
    TovBar* bar = Bar();
    auto* dock =
        bar != nullptr ? dynamic_cast<TovRibbonQuickAccessDockControl*>(bar->DockControl()) : nullptr;
    return dock != nullptr ? dock->Ribbon() : nullptr;
}

TovRibbonPopupMenuItems TovRibbonQuickAccessBarControl::GetPopupMenuItems() {
    TovRibbonPopupMenuItems items = TovRibbonCustomBarControl::GetPopupMenuItems();
    // No customizing link means the menu was not opened on an item, so there is nothing to add or
    // remove.
    if (BarDesignController()->CustomizingLink() == nullptr) items.Exclude(rpmiQATAddRemoveItem);
    return items;
}

TovBarDockingStyle TovRibbonQuickAccessBarControl::DockingStyleOf() const {
    // The ribbon's docks have no edge; the toolbar lies as a top-docked one does.
    return GetRibbon() != nullptr ? dsTop : TovRibbonCustomBarControl::DockingStyleOf();
}

bool TovRibbonQuickAccessBarControl::HasMark() const {
    TovCustomRibbon* ribbon = GetRibbon();
    return ribbon != nullptr && !ribbon->GetPopupMenuItems().empty();
}

// Zero without a mark, so CalcSizeForWidth and CalcBarLayout then leave the whole width to the
// items.
int TovRibbonQuickAccessBarControl::GetMarkSize() const {
    return HasMark() ? GetPainter()->BarMarkSize() : 0;
}

int TovRibbonQuickAccessBarControl::GetMinHeight(TovBarDockingStyle AStyle) {
    const int row = GroupRowHeight(GetRibbon());
    // A window that does not exist or is hidden answers with the plain row height; only a visible
    // one may ask for more through the inherited measure.
    if (Handle() == nullptr || !::IsWindowVisible(Handle())) return row;
    return std::max(TovRibbonCustomBarControl::GetMinHeight(AStyle), row);
}

TBitmap* TovRibbonQuickAccessBarControl::GetDefaultGlyph() const {
    // Until the toolbar belongs to a ribbon the bitmap is handed out undrawn and the flag stays
    // down, so a later call still draws it. The bitmap remains the window's own.
    if (!FDefaultGlyphDrawn && GetRibbon() != nullptr) {
        const_cast<TovRibbonQuickAccessBarControl*>(this)->UpdateDefaultGlyph(FDefaultGlyph.get());
        FDefaultGlyphDrawn = true;
    }
    return FDefaultGlyph.get();
}

void TovRibbonQuickAccessBarControl::UpdateDefaultGlyph(TBitmap* ABitmap) {
    TovCustomRibbon* ribbon = GetRibbon();
    if (ribbon == nullptr || ribbon->Skin() == nullptr) return;
    const int size = TovBarPainter::GetSmallImageSize();
    ABitmap->SetSize(size, size);
    const TRect r{0, 0, size, size};
    HDC dc = ABitmap->Canvas()->Handle();
    ::FillRect(dc, &r, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
    // GDI's black fill sets all four bytes of a 32-bit pixel to zero, alpha included, so the skin
    // draws over a fully transparent picture and no earlier glyph shows through.
    ribbon->Skin()->DrawQuickAccessToolbarGroupButton(dc, r);
}

// Reads the outcome of the last CalcBarLayout, which empties the item rectangles and fills in only
// those that fit: a visible link with an empty one was cut. Links that are hidden on purpose are
// skipped and do not count as cut.
bool TovRibbonQuickAccessBarControl::AllItemsVisible() const {
    TovBarItemLinks* links = ItemLinks();
    if (links == nullptr) return true;
    for (int i = 0; i < links->Count(); ++i) {
        TovBarItemLink* link = links->Items(i);
        if (!link->Visible()) continue;
        if (link->VisibleIndexOf() < 0 || uiIsRectEmpty(TRect(link->ItemRect))) return false;
    }
    return true;
}

// Measures without placing anything, though it makes the window and missing item controls on the
// way. It starts from the mark's size and adds widths until one would exceed AMaxWidth; later,
// narrower items are not tried. With a mark of 18, items of 23 and a limit of 70 the sums are 41
// and 64, and 87 is too much, so the width is 64.
TSize TovRibbonQuickAccessBarControl::CalcSizeForWidth(int AMaxWidth) {
    if (Handle() == nullptr) HandleNeeded();
    // Without a window there is nothing to measure, and the toolbar asks for no room at all.
    if (Handle() == nullptr) return TSize{0, 0};
    TSize size{GetMarkSize(), GetMinHeight(dsTop)};
    TovBarItemLinks* links = ItemLinks();
    for (int i = 0; links != nullptr && i < links->CanVisibleItemCount(); ++i) {
        TovBarItemLink* link = links->CanVisibleItems(i);
        if (link->Control() == nullptr) link->CreateControl();
        TovBarItemControl* control = link->Control();
        if (control == nullptr) continue;
        const int width = size.cx + control->GetRealWidth();
        if (AMaxWidth < width) break;
        size.cx = width;
        size.cy = std::max(size.cy, control->GetRealHeight());
    }
    // A toolbar that shows only its mark needs no room left of it.
    if (HasMark() && size.cx == GetMarkSize())
        if (auto* painter = dynamic_cast<TovRibbonQuickAccessPainter*>(GetPainter()))
            size.cx -= painter->GetMarkIndent();
    // With no item counted and the mark's indent taken off, only the strip that BarGetMarkRect
    // gives the mark is left, for example 18 - 5 = 13.
    const TRect offsets = GetItemsOffsets();
    return TSize{size.cx + offsets.left + offsets.right, size.cy + offsets.top + offsets.bottom};
}

int TovRibbonQuickAccessBarControl::GetFullWidth(TovBarDockingStyle) {
    // No sum of item widths passes INT_MAX in practice, so the loop ends only when the items do.
    return CalcSizeForWidth(INT_MAX).cx;
}

void TovRibbonQuickAccessBarControl::CalcFloatingSize(TovBarDockingStyle, int AWidth, TSize& ASize) {
    ASize = CalcSizeForWidth(AWidth);
}

// Places the links from left to right and stops at the first that does not fit. It follows the
// same stop rule as CalcSizeForWidth, but works from the client width the window really has.
void TovRibbonQuickAccessBarControl::CalcBarLayout() {
    FSeparators.clear();
    FRowExtents.clear();
    TovBarItemLinks* links = ItemLinks();
    if (links == nullptr) return;
    // Every command shows in its place: a count of recent links left by another layout is dropped.
    if (links->RecentItemCount() != -1) links->SetRecentItemCount(-1);
    const TRect client = GetClientRect();
    const TRect offsets = GetItemsOffsets();
    // The right limit for items. A client width of 100 with a mark of 18 leaves 82: items of 23
    // end at 23, 46 and 69, and a fourth, ending at 92, is cut. An item ending exactly at 82 still
    // fits.
    const int room = uiWidthOfRect(client) - GetMarkSize();
    const int visibleCount = links->VisibleItemCount();
    // One entry per visible link, and it stays 0 for those that get no place.
    FRowExtents.assign(visibleCount, 0);
    TovBarItemControl* last = nullptr;
    bool truncated = false;
    links->BeginCalcItemRects();
    try {
        // Old rectangles go first, or a link that is cut now would keep its earlier place and
        // AllItemsVisible would take it for shown.
        links->EmptyItemRects();
        int x = offsets.left;
        for (int i = 0; i < visibleCount; ++i) {
            TovBarItemLink* link = links->VisibleItems(i);
            if (link->Control() == nullptr) link->CreateControl();
            TovBarItemControl* control = link->Control();
            if (control == nullptr) continue;
            // Takes back the flag from an earlier layout, in which this control may have ended the
            // row.
            control->SetLastInRow(false);
            // A command shows as its small picture alone, whatever its size elsewhere (a large button
            // added from a group keeps the toolbar one row of icons high).
            if (TovBarItemControlViewInfo* view = control->ViewInfo();
                view != nullptr && view->GetAllowedViewLevels().Contains(ivlSmallIcon))
                view->SetViewLevel(ivlSmallIcon);
            const int width = control->GetRealWidth();
            if (room < x + width) {
                truncated = true;
                // When even the first control does not fit, the flag goes to that one, since no
                // placed control is there to take it.
                if (last == nullptr) last = control;
                break;
            }
            link->SetItemRect(TRect{x, offsets.top, x + width, uiHeightOfRect(client) - offsets.bottom});
            FRowExtents[i] = uiHeightOfRect(client);
            x += width;
            last = control;
        }
        if (last != nullptr) last->SetLastInRow(true);
    } catch (...) {
        // BeginCalcItemRects must be matched on the way out of an exception too, so the end call
        // stands both here and after the block.
        links->EndCalcItemRects();
        throw;
    }
    links->EndCalcItemRects();
    if (truncated) SetTruncated(true);
}

void TovRibbonQuickAccessBarControl::CustomizingClick(TovBarItemControl* AControl) {
    // While the bars are being customized or designed a click keeps its inherited meaning, and the
    // ribbon's menu stays out of the way.
    if (FManager != nullptr && FManager->IsCustomizingOrDesigning()) {
        TovRibbonCustomBarControl::CustomizingClick(AControl);
        return;
    }
    TovCustomRibbon* ribbon = GetRibbon();
    if (ribbon == nullptr) return;
    // A click beside the items has no control and passes a null link, which opens the menu for the
    // toolbar as a whole.
    ShowRibbonPopupMenu(AControl != nullptr ? AControl->ItemLink() : nullptr, ribbon->BarPainter());
}

// ---- The dock

TovRibbonQuickAccessDockControl::TovRibbonQuickAccessDockControl(TovCustomRibbon* ARibbon)
    : TovCustomRibbonDockControl(nullptr), FRibbon(ARibbon),
      FPainter(std::make_unique<TovRibbonQuickAccessPainter>(ARibbon)) {
    // Matches CanDocking, which answers false for whatever bar is asked about.
    AllowDocking = false;
}

TovRibbonQuickAccessDockControl::~TovRibbonQuickAccessDockControl() = default;

// Null until the ribbon has a window; EnsureWindow then does nothing and leaves the work to a
// later call.
HWND TovRibbonQuickAccessDockControl::GetParentHandle() const {
    return FRibbon != nullptr && FRibbon->HandleAllocated() ? FRibbon->Handle() : nullptr;
}

TovBarControl* TovRibbonQuickAccessDockControl::CreateBarControl(TovBar* ABar) {
    return new TovRibbonQuickAccessBarControl(FManager, ABar);
}

void TovRibbonQuickAccessDockControl::SetBarManager(TovBarManager* AManager) {
    if (FManager == AManager) return;
    // The old window goes while the old manager is still set. EnsureWindow makes a new one the
    // next time the dock is shown or placed; setting the same manager again keeps the window.
    DestroyHandle();
    FManager = AManager;
}

// Brings the dock's window into line with the ribbon's: makes it if there is none, or moves an
// existing one under the ribbon. SetVisible and SetDockBounds call it, so it has to be harmless
// when repeated.
void TovRibbonQuickAccessDockControl::EnsureWindow() {
    HWND parent = GetParentHandle();
    if (parent == nullptr) return;
    if (Handle() == nullptr) {
        HandleNeeded();
        if (Handle() == nullptr) return;
        // The toolbar docked before the dock had a window stands in a window of its own: it moves in.
        for (int row = 0; row < DockRowCount(); ++row)
            for (int i = 0; i < RowAt(row)->GetColCount(); ++i) {
                TovBarControl* control = RowAt(row)->GetCol(i)->BarControl();
                // Controls that already are children of the new dock window are left alone.
                if (control->HandleAllocated() && ::GetParent(control->Handle()) == Handle()) continue;
                // Read before the window is destroyed, so that the new window is shown again only
                // for a bar that is meant to be visible.
                const bool wasVisible = control->Bar() != nullptr && control->Bar()->Visible();
                control->DestroyHandle();
                control->HandleNeeded();
                if (control->Handle() == nullptr) continue;
                if (wasVisible) control->Show();
                control->UpdateFrame();
            }
        return;
    }
    // A window made before the ribbon had one moves into the ribbon.
    if (::GetParent(Handle()) != parent) ::SetParent(Handle(), parent);
}

void TovRibbonQuickAccessDockControl::SetVisible(bool AValue) {
    // The window has to exist before ShowWindow below can show it. Hiding makes none.
    if (AValue) EnsureWindow();
    const bool changed = FShown != AValue;
    // Set before the calls that follow, so that a layout they start already reads the new state
    // through Visible.
    FShown = AValue;
    TovDockControl::SetVisible(AValue);
    // SW_SHOWNA shows the window without activating it, so the focus stays where it was.
    if (Handle() != nullptr) ::ShowWindow(Handle(), AValue ? SW_SHOWNA : SW_HIDE);
    // Repeating the same value applies the window state again but starts no new ribbon layout.
    if (changed) VisibleChanged();
}

void TovRibbonQuickAccessDockControl::VisibleChanged() {
    // A ribbon that is being destroyed or has no valid bar manager is not asked to lay itself out.
    if (FRibbon == nullptr || FRibbon->IsDestroying() || !FRibbon->IsBarManagerValid()) return;
    FRibbon->Changed();
}

void TovRibbonQuickAccessDockControl::CalcRowLayout(int ARowIndex, int ASize) {
    // The ribbon decides the toolbar's room: a realigned row makes it lay out again first.
    if (!FRealigning && FRibbon != nullptr && !FRibbon->IsDestroying() && FRibbon->IsBarManagerValid()) {
        // The ribbon's layout can place this dock and so come back here. With the flag up such a
        // nested call goes straight to the inherited layout; without it the two could call each
        // other endlessly.
        FRealigning = true;
        try {
            FRibbon->Changed();
        } catch (...) {
            // A flag left up after an exception would keep later realignments from ever asking the
            // ribbon again.
            FRealigning = false;
            throw;
        }
        FRealigning = false;
        // The ribbon may have given the dock another width meanwhile: the row takes the dock's width now,
        // not the one it was asked with (else the toolbar would stay as narrow as it was).
        ASize = uiWidthOfRect(GetClientRect());
    }
    TovCustomRibbonDockControl::CalcRowLayout(ARowIndex, ASize);
}

void TovRibbonQuickAccessDockControl::SetDockBounds(const TRect& R, bool AMoveWindow) {
    // Without AMoveWindow nothing happens at all: the bounds are not kept for later either.
    if (!AMoveWindow) return;
    // A hidden dock is given its bounds but no window is made for it.
    if (FShown) EnsureWindow();
    // Called from a realignment as well: the flag is given back as it was.
    const bool wasRealigning = FRealigning;
    // These bounds come from outside the dock, so a row realigned by SetBounds must not ask the
    // ribbon for a new layout in turn.
    FRealigning = true;
    try {
        TovDockControl::SetBounds(R);
    } catch (...) {
        FRealigning = wasRealigning;
        throw;
    }
    // Inside CalcRowLayout the flag was already true and has to stay so: clearing it here would
    // let the rest of that ribbon layout start another one.
    FRealigning = wasRealigning;
}
