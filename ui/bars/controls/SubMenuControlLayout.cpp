// The menu's layout from its scroll position: scroll bands, items, the expand mark of personalised menus,
// the size it asks for, and scrolling.
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/SubMenuControlTimers.h"

#include "platform/vcl/Graphics.h"
#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControlViewInfo.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"

#include <algorithm>
#include <vector>

namespace {

// The width of a menu that holds nothing.
constexpr int EmptyMenuWidth = 100;
// One flag shared by all menus: once one has been expanded, others also show every item until the
// flag is cleared.
bool MenusExpandedFlag = false;

} // namespace

bool TovBarSubMenuControl::MenusExpanded() {
    return MenusExpandedFlag;
}

// Changes the flag alone. The items shown follow only when ApplyRecentItemCount runs.
void TovBarSubMenuControl::SetMenusExpanded(bool AValue) {
    MenusExpandedFlag = AValue;
}

int TovBarSubMenuControl::GetScrollTimerInterval() const {
    return sub_menu_timers::ScrollInterval;
}

// The height counts items from FTopIndex on, plus the upper scroll band when scrolled. With 5
// items of 20 pixels, no gaps and FTopIndex 2, it is 60 plus the band.
void TovBarSubMenuControl::CalcContentSize(TSize& ASize) {
    ASize = TSize{0, 0};
    if (FItemLinks == nullptr) return;
    TovBarPainter* painter = GetPainter();
    const int count = FItemLinks->VisibleItemCount();
    // Every item counts for the width, so scrolling never changes it.
    for (int i = 0; i < count; ++i)
        if (TovBarItemControl* control = FItemLinks->VisibleItems(i)->Control())
            ASize.cx = std::max(ASize.cx, control->GetRealWidth());
    for (int i = FTopIndex; i < count; ++i) {
        TovBarItemLink* link = FItemLinks->VisibleItems(i);
        TovBarItemControl* control = link->Control();
        if (control == nullptr) continue;
        // The first item shown gets no separator even if it begins a group; CalcLayout follows the
        // same rule.
        if (link->BeginGroup() && i > FTopIndex && painter != nullptr)
            ASize.cy += painter->SubMenuControlSeparatorHeight();
        ASize.cy += RecentGroupGap(control) + control->GetRealHeight();
    }
    if (FTopIndex > 0 && painter != nullptr) ASize.cy += painter->SubMenuControlScrollBandHeight(this);
}

void TovBarSubMenuControl::ApplyRecentFlags() {
    if (FItemLinks == nullptr) return;
    // The recent count as the use counts give it, also while the menu shows every item.
    const bool personalised = FManager != nullptr && FManager->IsShowRecentItemsFirst();
    const int counted = personalised ? FItemLinks->CalcRecentItemCount() : -1;
    // A negative count means no limit, so every link that can show counts as recent.
    const int recent = counted < 0 ? FItemLinks->CanVisibleItemCount() : counted;
    const bool expanded = personalised && MenusExpandedFlag;
    // A link's rank: how many links that can show come before it in the most-recently-used order.
    std::vector<TovBarItemLink*> order;
    for (int i = 0; i < FItemLinks->RecentCount(); ++i) {
        TovBarItemLink* link = FItemLinks->RecentItems(i);
        for (int j = 0; j < FItemLinks->CanVisibleItemCount(); ++j)
            if (FItemLinks->CanVisibleItems(j) == link) {
                order.push_back(link);
                break;
            }
    }
    bool previous = false;
    for (int i = FTopIndex; i < FItemLinks->VisibleItemCount(); ++i) {
        TovBarItemLink* link = FItemLinks->VisibleItems(i);
        TovBarItemControl* control = link->Control();
        if (control == nullptr) continue;
        // A link missing from the order gets the order's size as its rank. With the order B, A, C
        // and a recent count of 2, C has rank 2 and is marked as rarely used.
        const int rank = static_cast<int>(std::find(order.begin(), order.end(), link) - order.begin());
        const bool nonRecent = expanded && rank >= recent;
        const bool first = i == FTopIndex;
        control->SetNonRecent(nonRecent);
        // A change is marked where the kind differs from the item before: in a run recent, recent,
        // rare, rare, recent these are the third and fifth. The top item has none before it, so it
        // is marked only if it is rare and below a detach caption.
        control->SetChangeRecentGroup(expanded &&
                                      (first ? HasDetachCaption() && nonRecent : nonRecent != previous));
        previous = nonRecent;
    }
}

// CalcContentSize and CalcLayout both add this gap, so the size asked for matches the places
// given. It relies on the flags ApplyRecentFlags sets.
int TovBarSubMenuControl::RecentGroupGap(TovBarItemControl* AControl) const {
    // Painters that draw a line between runs of recent and rarely used items need a pixel for it.
    TovBarPainter* painter = GetPainter();
    return AControl != nullptr && AControl->ChangeRecentGroup() && painter != nullptr &&
                   painter->SubMenuControlHasRecentSeparator()
               ? 1
               : 0;
}

TColor TovBarSubMenuControl::LightColor() {
    const TColor face = ColorToRGB(clBtnFace);
    // A channel of 100 becomes 120 and one of 240 stops at 255. Without the cap the sum would
    // spill into the next channel's bits.
    auto lift = [](int AChannel) { return std::min(AChannel + 20, 255); };
    return static_cast<TColor>(lift(face & 0xFF) | lift((face >> 8) & 0xFF) << 8 |
                               lift((face >> 16) & 0xFF) << 16);
}

TSize TovBarSubMenuControl::CalcMenuSize() {
    TovBarPainter* painter = GetPainter();
    // Must come before measuring, because the flags decide where RecentGroupGap adds a pixel.
    ApplyRecentFlags();
    TSize content{0, 0};
    const int savedTop = FTopIndex;
    // The size is that of the unscrolled menu, so the top index is set to 0 for measuring and then
    // put back.
    FTopIndex = 0;
    CalcContentSize(content);
    FTopIndex = savedTop;
    if (content.cx == 0) content.cx = EmptyMenuWidth;
    // Gives a menu with no items, or next to no height, room for one line of text.
    if (content.cy <= 2) content.cy += GetTextSize();
    if (HasMark() && painter != nullptr) {
        int markHeight = 0, markWidth = 0;
        painter->SubMenuControlCalcExpandButtonSize(GetCanvas(), GetTextSize(), markHeight, markWidth);
        // The height is kept because CalcLayout reads it back through GetMarkSize when it places
        // the mark.
        SetMarkSize(markHeight);
        content.cy += markHeight;
    }
    TRect offsets{0, 0, 0, 0};
    if (painter != nullptr) painter->SubMenuControlGetContentOffsets(offsets);
    TRect borders{};
    GetBorders(true, borders);
    TSize size{content.cx + offsets.left + offsets.right + GetBarSize() + borders.left + borders.right,
               content.cy + offsets.top + offsets.bottom + borders.top + borders.bottom};
    size.cx = std::max(size.cx, FMinWidth);
    return size;
}

void TovBarSubMenuControl::CalcLayout() {
    if (!FOwnWindow) {
        TCustomovBarControl::CalcLayout();
        return;
    }
    // Cleared before the early return, so that rectangles from an earlier layout cannot be hit.
    FScrollUpRect = FScrollDownRect = FMarkRect = TRect{0, 0, 0, 0};
    FPlacedCount = 0;
    if (FItemLinks == nullptr) return;
    TovBarPainter* painter = GetPainter();
    const int band = painter != nullptr ? painter->SubMenuControlScrollBandHeight(this) : 0;
    const int separator = painter != nullptr ? painter->SubMenuControlSeparatorHeight() : 0;
    TRect items = GetVisibleItemsRect();
    if (HasMark()) {
        // The mark takes its strip from the bottom first; the items and scroll bands share what is
        // left.
        FMarkRect = TRect{items.left, items.bottom - GetMarkSize(), items.right, items.bottom};
        items.bottom = FMarkRect.top;
    }
    const int count = FItemLinks->VisibleItemCount();
    // The list may have become shorter since the last layout, so the top index is brought back
    // into range, or to 0 for an empty list.
    FTopIndex = std::clamp(FTopIndex, 0, std::max(count - 1, 0));
    if (FTopIndex > 0) {
        FScrollUpRect = TRect{items.left, items.top, items.right, items.top + band};
        items.top += band;
    }
    // First try without the bottom band; when not everything fits, make room for it.
    auto place = [&](int ABottom, bool ACommit) {
        int y = items.top, placed = 0;
        for (int i = FTopIndex; i < count; ++i) {
            TovBarItemLink* link = FItemLinks->VisibleItems(i);
            TovBarItemControl* control = link->Control();
            const int height = control != nullptr ? control->GetRealHeight() : 0;
            const int gap = (link->BeginGroup() && i > FTopIndex ? separator : 0) + RecentGroupGap(control);
            // The first item is placed even when it is too tall, so a menu with items places at
            // least one and scrolling can move on.
            if (y + gap + height > ABottom && placed > 0) break;
            y += gap;
            if (ACommit) link->SetItemRect(TRect{items.left, y, items.right, y + height});
            y += height;
            ++placed;
        }
        return placed;
    };
    FItemLinks->BeginCalcItemRects();
    for (int i = 0; i < FItemLinks->Count(); ++i)
        FItemLinks->Items(i)->SetItemRect(TRect{0, 0, 0, 0});
    // A trial run that only counts. With 100 pixels and 6 items of 20, 5 fit; that is fewer than
    // 6, so a band of 10 is set aside and the second run places 4 in the remaining 90.
    int placed = place(items.bottom, false);
    if (FTopIndex + placed < count) {
        FScrollDownRect = TRect{items.left, items.bottom - band, items.right, items.bottom};
        placed = place(FScrollDownRect.top, true);
    } else {
        place(items.bottom, true);
    }
    FItemLinks->EndCalcItemRects();
    FPlacedCount = placed;
    // Comes after the item rectangles and the placed count are set. ItemControlAt finds items
    // through the view info.
    RecalcViewInfo();
}

// Depends on the count from the last CalcLayout, so it is out of date until the layout has run
// after a change to the items.
bool TovBarSubMenuControl::CanScrollDown() const {
    return FItemLinks != nullptr && FTopIndex + FPlacedCount < FItemLinks->VisibleItemCount();
}

TovBarItemControl* TovBarSubMenuControl::ItemControlAt(const TPoint& AClientPoint) const {
    if (FViewInfo == nullptr) return nullptr;
    for (int i = 0; i < FViewInfo->ItemControlCount(); ++i) {
        TovBarItemControl* control = FViewInfo->ItemControlAt(i);
        if (uiIsPointInRect(control->GetBoundsRect(), AClientPoint)) return control;
    }
    return nullptr;
}

void TovBarSubMenuControl::SetTopIndex(int AValue) {
    const int count = FItemLinks != nullptr ? FItemLinks->VisibleItemCount() : 0;
    // An empty menu has no item to start from: 0, never the -1 an empty range would give.
    AValue = std::clamp(AValue, 0, std::max(count - 1, 0));
    if (AValue == FTopIndex) return;
    FTopIndex = AValue;
    CalcLayout();
    Repaint();
}

void TovBarSubMenuControl::MakeItemVisible(TovBarItemControl* AControl) {
    if (AControl == nullptr || FItemLinks == nullptr || AControl->ItemLink() == nullptr) return;
    const int index = AControl->ItemLink()->VisibleIndexOf();
    if (index < 0) return;
    const int before = FTopIndex;
    // FPlacedCount has to be current before the loops below compare against it.
    CalcLayout();
    while (FTopIndex > index)
        SetTopIndex(FTopIndex - 1);
    bool scrolledDown = false;
    // Scrolls one item at a time, since heights may differ. With 4 equal items fitting and no
    // change in the bands, showing index 7 from top 0 ends at top 4.
    while (index >= FTopIndex + FPlacedCount && CanScrollDown()) {
        const int top = FTopIndex;
        SetTopIndex(FTopIndex + 1);
        // SetTopIndex limits its value, so a step that changes nothing must end the loop.
        if (FTopIndex == top) break;
        scrolledDown = true;
    }
    // At the end of the list the items before take up the room the last step left empty.
    while (scrolledDown && FTopIndex > 0 && !CanScrollDown()) {
        // Tries one step back and undoes it if the end of the list or the wanted item no longer
        // fits.
        SetTopIndex(FTopIndex - 1);
        if (CanScrollDown() || index >= FTopIndex + FPlacedCount) {
            SetTopIndex(FTopIndex + 1);
            break;
        }
    }
    if (FTopIndex != before) Repaint();
}

void TovBarSubMenuControl::ScrollTimerStep() {
    POINT cursor{};
    ::GetCursorPos(&cursor);
    if (FHandle != nullptr) ::ScreenToClient(FHandle, &cursor);
    auto inside = [&](const TRect& R) {
        return R.bottom > R.top && cursor.x >= R.left && cursor.x < R.right && cursor.y >= R.top &&
               cursor.y < R.bottom;
    };
    // Each tick moves the list by one item, as long as the cursor is on a band that can still
    // scroll.
    if (CanScrollUp() && inside(FScrollUpRect)) {
        SetTopIndex(FTopIndex - 1);
    } else if (CanScrollDown() && inside(FScrollDownRect)) {
        SetTopIndex(FTopIndex + 1);
    } else {
        // Must come before the call below: it clears the scroll flag and the last mouse position,
        // without which MenuMouseMove would drop an unchanged position as a repeat.
        StopScrollTimer();
        // Hot tracking resumes at once for the item now under the mouse.
        MenuMouseMove(cursor);
    }
}

void TovBarSubMenuControl::StopScrollTimer() {
    if (!FScrollTimer) return;
    FScrollTimer = false;
    if (FHandle != nullptr) ::KillTimer(FHandle, sub_menu_timers::Scroll);
    FLastMousePos = TPoint{-1, -1};
}

// ---- Personalised menus

bool TovBarSubMenuControl::HasMark() const {
    // True only while some links that can show are hidden by the recent-items limit.
    return FManager != nullptr && FManager->IsShowRecentItemsFirst() && FItemLinks != nullptr &&
           FItemLinks->VisibleItemCount() < FItemLinks->CanVisibleItemCount();
}

void TovBarSubMenuControl::ApplyRecentItemCount() {
    if (FItemLinks == nullptr) return;
    const bool allItems = FManager == nullptr || !FManager->IsShowRecentItemsFirst() || MenusExpandedFlag;
    // A count of -1 lifts the limit, so every link that can show becomes visible. Links that have
    // just become visible may have no control yet, which is why the loop below creates them.
    FItemLinks->SetRecentItemCount(allItems ? -1 : FItemLinks->CalcRecentItemCount());
    for (int i = 0; i < FItemLinks->VisibleItemCount(); ++i)
        FItemLinks->VisibleItems(i)->CreateControl();
}
