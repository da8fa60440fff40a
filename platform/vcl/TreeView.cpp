/*
 * Shows a tree of nodes as a flat list of rows. Rows() collects the visible nodes into FRows, and
 * scrolling, hit testing, painting and key moves work with indices into it; NodeChanged and
 * NodeDeleting drop that cache when the structure changes. FTopRow is the first row shown and is
 * kept in step with the scroll bar. Mouse, keys and TVM_SELECTITEM select through SetSelected,
 * where OnChanging can refuse, while collapsing or deleting a node moves FSelected directly.
 * Handlers can free the tree, so the mouse code holds a weak link across some of its events.
 */
#include "platform/vcl/TreeView.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Numerics.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/ListKeyMoves.h"
#include "platform/vcl/ListScrollBar.h"
#include "platform/vcl/Mouse.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

#include <algorithm>
#include <cctype>

namespace treeview_detail {

// The border's thickness in pixels; rows, node columns and the scroll bar are all laid out inside
// it.
constexpr int Frame = 2;
// The expand button at 96 dpi; it grows with the screen's density as the rows do.
constexpr int ButtonSize = 9;

// A guide line Width pixels wide, centred where a one-pixel line would run: down column X from Y1 to Y2,
// or across row Y from X1 to X2 (both ends included).
void LineDown(HDC DC, int X, int Y1, int Y2, int Width, COLORREF Color) {
    // Width 1 fills column X alone, 2 fills X - 1 and X, 3 fills X - 1 to X + 1. The bottom takes
    // one more because a RECT leaves out its last edge.
    const int left = X - Width / 2;
    StdCtrlsFill(DC, RECT{left, Y1, left + Width, Y2 + 1}, TColor(Color));
}
void LineAcross(HDC DC, int X1, int X2, int Y, int Width, COLORREF Color) {
    const int top = Y - Width / 2;
    StdCtrlsFill(DC, RECT{X1, top, X2 + 1, top + Width}, TColor(Color));
}

} // namespace treeview_detail

TCustomTreeView::TCustomTreeView(TComponent* AOwner)
    : TCustomControl(AOwner), FItems(std::make_unique<TTreeNodes>(this)) {
    ControlStyle() = TControlStyle{csSetCaption, csDoubleClicks, csOpaque, csCaptureMouse};
    FWidth = 121;
    FHeight = 97;
    FColor = clWindow;
    // Otherwise the parent's colour could replace the window colour set above.
    SetParentColor(false);
    SetTabStop(true);
    FScrollBar = CreateListScrollBar(this, TNotifyEvent(this, &TCustomTreeView::ScrollBarChanged));
    FScrollBar->SetParent(this);
}

TCustomTreeView::~TCustomTreeView() {
    // The nodes go quietly: no events reach a tree that is being destroyed.
    FSelected = nullptr;
    // With FSelected already null, a NodeDeleting call made from here has no selection to move and
    // no OnChange to fire.
    FItems.reset();
}

// ---- Rows

const std::vector<TTreeNode*>& TCustomTreeView::Rows() {
    // The cache is refilled on the first call after a structural change. Callers get a reference
    // to the cache itself, so rows and indices taken before an event that alters the tree may not
    // hold after it.
    if (!FRowsValid) {
        FRows.clear();
        for (TTreeNode* n = FItems->GetFirstNode(); n != nullptr; n = n->GetNextVisible())
            FRows.push_back(n);
        FRowsValid = true;
    }
    return FRows;
}

int TCustomTreeView::RowOf(const TTreeNode* Node) {
    // A linear search. The answer is -1 for null and for a node inside a collapsed parent, as
    // neither stands in a row.
    const std::vector<TTreeNode*>& rows = Rows();
    const auto it = std::find(rows.begin(), rows.end(), Node);
    return it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
}

int TCustomTreeView::VisibleCount() {
    return static_cast<int>(Rows().size());
}

RECT TCustomTreeView::RowsArea() {
    return ListRowsArea(ClientRect(), treeview_detail::Frame, 0, FScrollBar);
}

int TCustomTreeView::VisibleRows() {
    const RECT area = RowsArea();
    // Counts whole rows only, and at least one, so paging and scrolling still move in a control
    // lower than a row.
    return std::max(1, static_cast<int>(area.bottom - area.top) / ItemHeight());
}

int TCustomTreeView::ItemHeight() const {
    // 0 stands for automatic, where the height follows the font.
    if (FItemHeight > 0) return FItemHeight;
    // The font's line height with a pixel above and below, made even as the control keeps it.
    const int h = StdCtrlsLineHeight(Font()) + 2;
    // Clearing the lowest bit rounds down: a line of 13 pixels gives 15, then 14.
    return h & ~1;
}

void TCustomTreeView::SetItemHeight(int Value) {
    FItemHeight = Value > 0 ? Value : 0;
    UpdateScrollBar();
    Invalidate();
}

void TCustomTreeView::ScaleBy(int M, int D) {
    if (M != D && D != 0) {
        // Only a height set by hand is scaled, as the automatic one follows the font. A height of
        // 18 scaled by 5/4 is rounded to 23 by MulDiv and made even as 22.
        if (FItemHeight > 0) SetItemHeight(MulDiv(FItemHeight, M, D) & ~1);
        SetIndent(MulDiv(FIndent, M, D));
    }
    TCustomControl::ScaleBy(M, D);
}

void TCustomTreeView::SetIndent(int Value) {
    if (Value < 0 || Value == FIndent) return;
    FIndent = Value;
    Invalidate();
}

void TCustomTreeView::SetShowButtons(bool Value) {
    FShowButtons = Value;
    Invalidate();
}

void TCustomTreeView::SetShowLines(bool Value) {
    FShowLines = Value;
    Invalidate();
}

void TCustomTreeView::SetShowRoot(bool Value) {
    FShowRoot = Value;
    Invalidate();
}

void TCustomTreeView::SetHideSelection(bool Value) {
    FHideSelection = Value;
    Invalidate();
}

void TCustomTreeView::SetRowSelect(bool Value) {
    FRowSelect = Value;
    Invalidate();
}

void TCustomTreeView::SetImages(TCustomImageList* Value) {
    FImages = Value;
    // The image list belongs to someone else; this asks for the Notification call that clears the
    // pointer when the list is destroyed.
    if (Value != nullptr) Value->FreeNotification(this);
    Invalidate();
}

void TCustomTreeView::SetStateImages(TCustomImageList* Value) {
    FStateImages = Value;
    if (Value != nullptr) Value->FreeNotification(this);
    Invalidate();
}

void TCustomTreeView::Notification(TComponent* AComponent, TOperation Operation) {
    TCustomControl::Notification(AComponent, Operation);
    if (Operation != opRemove) return;
    // Tested separately, since one list may serve as both.
    if (AComponent == FImages) FImages = nullptr;
    if (AComponent == FStateImages) FStateImages = nullptr;
}

void TCustomTreeView::SetSortType(TSortType Value) {
    if (FSortType == Value) return;
    FSortType = Value;
    // Going to stNone leaves the nodes in the order they have.
    if (Value != stNone) AlphaSort(true);
}

int TCustomTreeView::CompareNodes(TTreeNode* A, TTreeNode* B) {
    int result = 0;
    // A handler takes the place of the built-in order whatever the sort type is; if it sets
    // nothing, the nodes count as equal.
    if (OnCompare) {
        OnCompare(this, A, B, 0, result);
        return result;
    }
    if (FSortType == stData || FSortType == stBoth) {
        // Compared as integers, because < between unrelated pointers has no specified order. With
        // stBoth, equal data falls through to the text.
        const auto a = reinterpret_cast<std::uintptr_t>(A->Data());
        const auto b = reinterpret_cast<std::uintptr_t>(B->Data());
        if (a != b || FSortType == stData) return a < b ? -1 : a > b ? 1 : 0;
    }
    return AnsiCompareText(A->Text(), B->Text());
}

void TCustomTreeView::SortChildren(TTreeNode* Parent, bool Recurse) {
    // Equal nodes keep their order. Only the owning pointers move, so node addresses, FSelected
    // among them, stay valid. An OnCompare handler must answer consistently, as the sort relies on
    // a strict ordering.
    std::stable_sort(Parent->FChildren.begin(), Parent->FChildren.end(),
                     [this](const std::unique_ptr<TTreeNode>& a, const std::unique_ptr<TTreeNode>& b) {
                         return CompareNodes(a.get(), b.get()) < 0;
                     });
    if (Recurse)
        for (auto& child : Parent->FChildren)
            SortChildren(child.get(), true);
}

bool TCustomTreeView::AlphaSort(bool Recurse) {
    if (FItems->GetFirstNode() == nullptr) return false;
    SortChildren(FItems->Root(), Recurse);
    // No single node changed, but the order of the rows did, so the row cache is dropped and the
    // tree repainted.
    NodeChanged(nullptr, true);
    return true;
}

void TCustomTreeView::FullExpand() {
    for (TTreeNode* n = FItems->GetFirstNode(); n != nullptr; n = n->GetNextSibling())
        n->Expand(true);
}

void TCustomTreeView::FullCollapse() {
    for (TTreeNode* n = FItems->GetFirstNode(); n != nullptr; n = n->GetNextSibling())
        n->Collapse(true);
}

// ---- Notifications from the nodes

bool TCustomTreeView::CanExpand(TTreeNode* Node) {
    // Starts as true, so without a handler the node may open; a handler refuses by setting it to
    // false.
    bool allow = true;
    OnExpanding(this, Node, allow);
    return allow;
}

bool TCustomTreeView::CanCollapse(TTreeNode* Node) {
    bool allow = true;
    OnCollapsing(this, Node, allow);
    return allow;
}

void TCustomTreeView::Expanded(TTreeNode* Node) {
    OnExpanded(this, Node);
}

void TCustomTreeView::Collapsed(TTreeNode* Node) {
    // A selection hidden inside the collapsed node moves up to it, as a user sees it.
    if (FSelected != nullptr && FSelected->HasAsParent(Node)) {
        // Set directly and not through SetSelected: OnChanging must not be able to keep a
        // selection that no longer has a row.
        FSelected = Node;
        OnChange(this, Node);
    }
    OnCollapsed(this, Node);
}

void TCustomTreeView::NodeChanged(TTreeNode*, bool Structure) {
    if (Structure) {
        // Must come before UpdateScrollBar, which counts the rows through Rows() and would
        // otherwise count the old ones.
        FRowsValid = false;
        UpdateScrollBar();
    }
    Invalidate();
}

void TCustomTreeView::NodeDeleting(TTreeNode* Node) {
    // Fired first, while the node still has its place among its siblings.
    OnDeletion(this, Node);
    if (FSelected == Node) {
        // The selection moves to the next sibling, else the previous one, else the parent.
        TTreeNode* next = Node->GetNextSibling();
        if (next == nullptr) next = Node->GetPrevSibling();
        if (next == nullptr) next = Node->Parent();
        FSelected = next;
        if (!ComponentState().Contains(csDestroying)) OnChange(this, next);
    }
    // Done after the events, since a handler may have refilled the cache while the node was still
    // in the tree. Left valid, FRows would go on holding a pointer to a node about to be freed.
    FRowsValid = false;
}

// ---- Selection and scrolling

void TCustomTreeView::SetSelected(TTreeNode* Value) {
    if (Value == FSelected) return;
    bool allow = true;
    // Asked before anything changes, so a refusal leaves selection and view untouched.
    OnChanging(this, Value, allow);
    if (!allow) return;
    FSelected = Value;
    if (Value != nullptr) Value->MakeVisible();
    Invalidate();
    // Comes last: the handler sees the new selection in place, and no member is touched after it
    // returns.
    OnChange(this, Value);
}

void TCustomTreeView::SelectByUser(TTreeNode* Node) {
    if (Node == nullptr) return;
    // Choosing the selected node again only brings it back into view, without OnChanging or
    // OnChange.
    if (Node == FSelected) {
        ScrollToRow(RowOf(Node));
        return;
    }
    SetSelected(Node);
}

TTreeNode* TCustomTreeView::TopItem() const {
    // Rows() may have to refill its cache, which a const method can't do directly; what the tree
    // shows doesn't change.
    auto* self = const_cast<TCustomTreeView*>(this);
    const std::vector<TTreeNode*>& rows = self->Rows();
    return FTopRow < static_cast<int>(rows.size()) ? rows[FTopRow] : nullptr;
}

void TCustomTreeView::SetTopItem(TTreeNode* Value) {
    // A node inside a collapsed parent has no row, and the view then stays where it is.
    const int row = RowOf(Value);
    if (row >= 0) SetTopRow(row);
}

void TCustomTreeView::SetTopRow(int Row) {
    // The last page stays full: with 20 rows and room for 5, the top row goes no further than 15.
    const int maxTop = std::max(0, VisibleCount() - VisibleRows());
    Row = std::clamp(Row, 0, maxTop);
    if (Row == FTopRow) return;
    // Stored before the bar moves, so a notification coming back from the bar meets the new value.
    FTopRow = Row;
    if (FScrollBar->Visible()) FScrollBar->SetPosition(Row);
    Invalidate();
}

void TCustomTreeView::ScrollToRow(int Row) {
    if (Row < 0) return;
    // Scrolls no further than needed: with rows 0 to 4 showing, row 7 makes 7 - 5 + 1 = 3 the top
    // row and appears at the bottom.
    if (Row < FTopRow)
        SetTopRow(Row);
    else if (Row >= FTopRow + VisibleRows())
        SetTopRow(Row - VisibleRows() + 1);
}

void TCustomTreeView::UpdateScrollBar() {
    const RECT client = ClientRect();
    const int inner = static_cast<int>(client.bottom) - 2 * treeview_detail::Frame;
    const int visible = std::max(1, inner / ItemHeight());
    const int count = VisibleCount();
    // Pulls the view back after rows were removed or the control grew: top row 15 of 20 becomes 12
    // once 8 rows fit.
    FTopRow = std::clamp(FTopRow, 0, std::max(0, count - visible));
    // With neither a window nor a parent the bar isn't laid out yet; SetParent calls this method
    // again.
    if (!HandleAllocated() && Parent() == nullptr && ParentWindow() == nullptr) return;
    UpdateListScrollBar(FScrollBar, client.right - treeview_detail::Frame, treeview_detail::Frame,
                        std::max(0, inner), count, visible, FTopRow);
}

void TCustomTreeView::ScrollBarChanged(TObject*) {
    if (FollowListScrollBar(FScrollBar, FTopRow)) Invalidate();
}

void TCustomTreeView::SetParent(TWinControl* AParent) {
    TCustomControl::SetParent(AParent);
    UpdateScrollBar();
}

void TCustomTreeView::Resize() {
    TCustomControl::Resize();
    UpdateScrollBar();
}

// ---- Geometry

int TCustomTreeView::NodeLeft(const TTreeNode* Node) const {
    // The column of the node's button; top-level nodes have one only with ShowRoot.
    int columns = Node->Level();
    // The result is where the node's icons or text begin, and its button column is the FIndent
    // pixels before that. With an indent of 19 and a root column, a level 1 node starts at 2 + 2 *
    // 19 = 40.
    if (FShowRoot && (FShowButtons || FShowLines)) ++columns;
    return treeview_detail::Frame + columns * FIndent;
}

RECT TCustomTreeView::NodeRect(TTreeNode* Node, bool TextOnly) {
    const int row = RowOf(Node);
    // One row beyond the whole ones still gets a rectangle, as it may show in part at the bottom.
    // A node without a row or out of view gets an empty one.
    if (row < FTopRow || row >= FTopRow + VisibleRows() + 1) return RECT{0, 0, 0, 0};
    const RECT area = RowsArea();
    const int top = area.top + (row - FTopRow) * ItemHeight();
    RECT r{area.left, top, area.right, top + ItemHeight()};
    if (!TextOnly) return r;
    int left = NodeLeft(Node);
    // Room for a state image is taken only by nodes that have one, while the image column is kept
    // for every node once FImages is set, so captions line up even where no image is drawn.
    if (FStateImages != nullptr && Node->StateIndex() >= 0) left += FStateImages->Width();
    if (FImages != nullptr) left += FImages->Width() + 3;
    const int width = StdCtrlsTextExtent(Font(), Node->Text()).cx + 4;
    return RECT{left, top, std::min<LONG>(left + width, area.right), top + ItemHeight()};
}

TTreeNode* TCustomTreeView::GetNodeAt(int X, int Y) {
    const RECT area = RowsArea();
    if (X < area.left || X >= area.right || Y < area.top || Y >= area.bottom) return nullptr;
    // The check above makes Y - area.top zero or more, so the division gives the row under the
    // point, a partly shown last row included.
    const int row = FTopRow + (Y - area.top) / ItemHeight();
    const std::vector<TTreeNode*>& rows = Rows();
    return row < static_cast<int>(rows.size()) ? rows[row] : nullptr;
}

THitTests TCustomTreeView::GetHitTestInfoAt(int X, int Y) {
    const RECT client = ClientRect();
    // Above and below are tested first, so a point beyond a corner counts as one of those and not
    // as left or right.
    if (Y < client.top) return THitTests{htAbove};
    if (Y >= client.bottom) return THitTests{htBelow};
    if (X < client.left) return THitTests{htToLeft};
    if (X >= client.right) return THitTests{htToRight};
    TTreeNode* node = GetNodeAt(X, Y);
    if (node == nullptr) return THitTests{htNowhere};
    const RECT text = NodeRect(node, true);
    const int left = NodeLeft(node);
    // Must stay the same condition that DrawNode uses for drawing a button, or clicks and chevrons
    // would part ways.
    const bool hasButtonColumn = node->Level() > 0 || (FShowRoot && (FShowButtons || FShowLines));
    // For a node starting at 40 with an indent of 19, pixels 21 to 39 are its own button column;
    // anything further left belongs to its ancestors.
    if (X < left - (hasButtonColumn ? FIndent : 0)) return THitTests{htOnIndent};
    if (X < left) {
        // The full width of the column acts as the button, not just the chevron drawn in its
        // middle.
        if (FShowButtons && node->HasChildren() && hasButtonColumn) return THitTests{htOnButton};
        return THitTests{htOnIndent};
    }
    if (X < text.left) {
        int x = left;
        if (FStateImages != nullptr && node->StateIndex() >= 0) {
            x += FStateImages->Width();
            if (X < x) return THitTests{htOnItem, htOnStateIcon};
        }
        return THitTests{htOnItem, htOnIcon};
    }
    if (X < text.right) return THitTests{htOnItem, htOnLabel};
    return THitTests{htOnRight};
}

// ---- Painting

void TCustomTreeView::Paint() {
    HDC dc = Canvas()->Handle();
    RECT client = ClientRect();
    StdCtrlsFill(dc, client, Color());
    StdCtrlsFieldFrame(dc, this, client, Focused());
    const RECT area = RowsArea();
    // The clip keeps a partly shown last row and long captions off the frame, and RestoreDC lifts
    // it again.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    // A reference to the cache, held while DrawNode fires the image events, so their handlers must
    // not add, remove or collapse nodes.
    const std::vector<TTreeNode*>& rows = Rows();
    // Takes in one row beyond the whole ones, for the part of a row left at the bottom.
    const int last = std::min(static_cast<int>(rows.size()) - 1, FTopRow + VisibleRows());
    for (int i = FTopRow; i <= last; ++i) {
        const int top = area.top + (i - FTopRow) * ItemHeight();
        DrawNode(rows[i], RECT{area.left, top, area.right, top + ItemHeight()});
    }
    ::RestoreDC(dc, saved);
}

void TCustomTreeView::DrawNode(TTreeNode* Node, RECT Row) {
    using namespace treeview_detail;
    HDC dc = Canvas()->Handle();
    // Flat: faint solid lines that guide the eye, and a chevron (pointing right when closed, down when
    // open) for the button, which stands out from the ground as the marks of the other controls.
    const COLORREF ground = ColorToRGB(Color()), ink = ColorToRGB(Font()->Color());
    const COLORREF lineColor = flat_look::MixColors(ground, ink, 0.2);
    const COLORREF chevron =
        flat_look::ReachContrast(flat_look::MixColors(ground, ink, 0.6), ink, {ground}, 4.5);
    const int midY = (Row.top + Row.bottom) / 2;
    const int left = NodeLeft(Node);
    const bool rootColumn = FShowRoot && (FShowButtons || FShowLines);
    // Lines: from each ancestor with a later sibling down through this row, and this node's own joint.
    if (FShowLines) {
        // A 96-dpi pixel wide at the screen's density, rounded once for the whole tree: every line is as
        // wide as every other, down or across.
        const int width = GdiAtScreenDensity(1);
        // The rows of the joint across, which a line down meets and ends in.
        const int jointTop = midY - width / 2, jointBottom = jointTop + width - 1;
        // The parent's column, one indent left of this node's own. With an indent of 19 and left
        // at 40, the node's joint is at 31 and its parent's line at 12; each step up moves another
        // 19 left.
        int column = left - FIndent / 2 - FIndent;
        for (TTreeNode* p = Node->Parent(); p != nullptr; p = p->Parent(), column -= FIndent) {
            // Without a root column top-level nodes have no column in which a line could run.
            if (p->Level() == 0 && !rootColumn) break;
            if (p->GetNextSibling() != nullptr)
                LineDown(dc, column, Row.top, Row.bottom - 1, width, lineColor);
        }
        if (Node->Level() > 0 || rootColumn) {
            const int x = left - FIndent / 2;
            // Nothing stands above the first top-level node, so its line starts at the joint;
            // other nodes join the line from the row above.
            const bool first = Node->Parent() == nullptr && Node->GetPrevSibling() == nullptr;
            // A later sibling takes the line on to the row's bottom; the last one ends at the
            // joint and forms a corner.
            LineDown(dc, x, first ? jointTop : Row.top,
                     Node->GetNextSibling() != nullptr ? Row.bottom - 1 : jointBottom, width, lineColor);
            LineAcross(dc, x - width / 2, left - 2, midY, width, lineColor);
        }
    }
    if (FShowButtons && Node->HasChildren() && (Node->Level() > 0 || rootColumn)) {
        const int button = GdiAtScreenDensity(ButtonSize);
        const int x = left - FIndent / 2 - button / 2;
        const int y = midY - button / 2;
        const RECT box{x, y, x + button, y + button};
        // The lines stop short of the chevron.
        if (FShowLines) StdCtrlsFill(dc, box, Color());
        flat_look::FlatChevron(
            dc, box, Node->Expanded() ? flat_look::TFlatArrow::Down : flat_look::TFlatArrow::Right, chevron);
    }
    int x = left;
    if (FStateImages != nullptr && Node->StateIndex() >= 0) {
        FStateImages->Draw(Canvas(), x, midY - FStateImages->Height() / 2, Node->StateIndex(), Enabled());
        x += FStateImages->Width();
    }
    if (FImages != nullptr) {
        // The events come before the indices are read, so a handler can still choose the image for
        // this very drawing.
        if (Node->Selected())
            OnGetSelectedIndex(this, Node);
        else
            OnGetImageIndex(this, Node);
        // A negative SelectedIndex means the node has no image of its own for the selected state
        // and keeps the ordinary one.
        const int index =
            Node->Selected() && Node->SelectedIndex() >= 0 ? Node->SelectedIndex() : Node->ImageIndex();
        // An index outside the list draws nothing, but NodeRect still leaves the column's room.
        if (index >= 0 && index < FImages->Count())
            FImages->Draw(Canvas(), x, midY - FImages->Height() / 2, index, Enabled());
    }
    RECT text = NodeRect(Node, true);
    if (FRowSelect) {
        text.left = Row.left;
        text.right = Row.right;
    }
    const bool focused = Focused();
    // Without the focus the selection is either hidden or, with FHideSelection off, shown in the
    // button colour instead of the highlight.
    const bool selected = Node == FSelected && (focused || !FHideSelection);
    if (selected) StdCtrlsFill(dc, text, focused ? clHighlight : clBtnFace);
    const int saved = ::SaveDC(dc);
    ::SelectObject(dc, Font()->Handle());
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ColorToRGB(!Enabled()            ? clGrayText
                                  : selected && focused ? clHighlightText
                                                        : Font()->Color()));
    RECT textInner = text;
    textInner.left += 2;
    // DT_NOPREFIX makes an '&' in a caption show as it is instead of underlining the letter after
    // it.
    const std::string& caption = Node->Text();
    ::DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &textInner,
               DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_LEFT);
    ::RestoreDC(dc, saved);
    if (Node == FSelected && focused) StdCtrlsItemFocus(dc, text, selected);
}

// ---- Input

void TCustomTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) {
        if (CanFocus() && !Focused()) SetFocus();
        // Handlers run by selecting or double-clicking may free the tree. The link then turns null
        // and the method must return without touching a member, the base call included.
        TWeakLink<TCustomTreeView> self(this);
        const THitTests hit = GetHitTestInfoAt(X, Y);
        TTreeNode* node = GetNodeAt(X, Y);
        // A click on the button opens or closes the node and leaves the selection alone.
        if (node != nullptr && hit.Contains(htOnButton)) {
            node->SetExpanded(!node->Expanded());
        } else if (node != nullptr && (hit.Contains(htOnItem) || FRowSelect)) {
            // With FRowSelect a click beside the caption selects too.
            SelectByUser(node);
            if (!self) return;
            if (Shift.Contains(ssDouble)) {
                // A double click opens or closes the node and is reported to the owner.
                node->SetExpanded(!node->Expanded());
                if (!self) return;
                DblClick();
                if (!self) return;
            }
        }
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomTreeView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TWeakLink<TCustomTreeView> self(this);
    // Any click on the tree is reported, on a node or not.
    if (Button == mbLeft) Click();
    if (!self) return;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

bool TCustomTreeView::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomControl::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    const int rows = WheelScrollRows(WheelDelta);
    if (rows == 0) return false;
    // A positive count moves towards the first row, and SetTopRow stops at both ends. The
    // selection stays where it is.
    SetTopRow(FTopRow - rows);
    return true;
}

void TCustomTreeView::KeyDown(WORD& Key, TShiftState Shift) {
    TCustomControl::KeyDown(Key, Shift);
    // Fetched after the base call, as a key handler may have changed the tree. The empty check
    // matters for the move keys, which index into the rows.
    const std::vector<TTreeNode*>& rows = Rows();
    if (rows.empty()) return;
    TTreeNode* current = FSelected;
    const int row = current != nullptr ? RowOf(current) : -1;
    TTreeNode* target = nullptr;
    switch (Key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
    case VK_HOME:
    case VK_END:
        target = rows[ListMoveTarget(Key, row, static_cast<int>(rows.size()), ListPageRows(VisibleRows()))];
        break;
    case VK_LEFT:
        if (current == nullptr) return;
        // An open node closes first; a closed one or a leaf passes the selection to its parent. At
        // top level the parent is null and the selection stays.
        if (current->Expanded() && current->HasChildren())
            current->SetExpanded(false);
        else
            target = current->Parent();
        break;
    case VK_RIGHT:
        if (current == nullptr) return;
        // The first press opens a closed node, the next goes to its first child; for a leaf the
        // target stays null.
        if (current->HasChildren() && !current->Expanded())
            current->SetExpanded(true);
        else
            target = current->GetFirstChild();
        break;
    case VK_BACK:
        if (current != nullptr) target = current->Parent();
        break;
    case VK_ADD:
        if (current != nullptr) current->SetExpanded(true);
        break;
    case VK_SUBTRACT:
        if (current != nullptr) current->SetExpanded(false);
        break;
    case VK_MULTIPLY:
        if (current != nullptr) current->Expand(true);
        break;
    default:
        return;
    }
    // Cleared even where there was nowhere to go, so Left on a closed top-level node is still used
    // up here.
    Key = 0;
    if (target != nullptr) SelectByUser(target);
}

void TCustomTreeView::KeyPress(TKeyChar& Key) {
    TCustomControl::KeyPress(Key);
    // '+', '-' and '*' come with their keypad keys; they are not a search.
    if (Key < 0x20 || Key == 0x7F || Key == '+' || Key == '-' || Key == '*') return;
    const std::vector<TTreeNode*>& rows = Rows();
    if (rows.empty()) return;
    const int row = FSelected != nullptr ? RowOf(FSelected) : -1;
    // The search sees the captions of the rows only, so a node inside a collapsed parent isn't
    // found until that parent is opened.
    const int found =
        FSearch.Find(Key, row, static_cast<int>(rows.size()), [&rows](int i) { return rows[i]->Text(); });
    Key = 0;
    if (found >= 0) SelectByUser(rows[found]);
}

// ---- Messages

void TCustomTreeView::Dispatch(TMessage& Message) {
    // Node pointers serve as item handles. The cast is made for any message, but the pointer is
    // used only in the TVM_ cases that carry an item.
    auto* item = reinterpret_cast<TTreeNode*>(Message.LParam);
    switch (Message.Msg) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case CM_ENABLEDCHANGED:
        Invalidate();
        break;
    case CM_FONTCHANGED:
        // An automatic row height follows the font, so the number of rows that fit may have
        // changed.
        UpdateScrollBar();
        Invalidate();
        break;
    case TVM_GETITEMHEIGHT:
        Message.Result = ItemHeight();
        return;
    case TVM_SETITEMHEIGHT: {
        // The answer is the previous height; -1 goes back to the default; odd heights are made even.
        const int previous = ItemHeight();
        // The low word is read as signed, so 0xFFFF arrives as -1.
        const int wanted = static_cast<int>(static_cast<SHORT>(LOWORD(Message.WParam)));
        // Evening out turns a height of 1 into 0, which would mean automatic, so the result is
        // raised to 1 again.
        SetItemHeight(wanted == -1 ? 0 : std::max(1, wanted & ~1));
        Message.Result = previous;
        return;
    }
    case TVM_GETINDENT:
        Message.Result = FIndent;
        return;
    case TVM_SETINDENT:
        SetIndent(static_cast<int>(Message.WParam));
        Message.Result = 0;
        return;
    case TVM_GETCOUNT:
        Message.Result = FItems->Count();
        return;
    case TVM_EXPAND:
        Message.Result = 0;
        if (item != nullptr && item->HasChildren()) {
            // TVE_TOGGLE holds the bits of both TVE_COLLAPSE and TVE_EXPAND, so as a mask it drops
            // any other flags.
            const WPARAM action = Message.WParam & TVE_TOGGLE;
            const bool before = item->Expanded();
            if (action == TVE_EXPAND) item->SetExpanded(true);
            if (action == TVE_COLLAPSE) item->SetExpanded(false);
            if (action == TVE_TOGGLE) item->SetExpanded(!before);
            // Compared with the state before, so the answer is 0 when the node already was as
            // asked or didn't change.
            Message.Result = item->Expanded() != before ? 1 : 0;
        }
        return;
    case TVM_SELECTITEM:
        Message.Result = 0;
        if (Message.WParam == TVGN_CARET) {
            SetSelected(item);
            // OnChanging may have refused, so the answer comes from what is selected now. A null
            // item clears the selection.
            Message.Result = FSelected == item ? 1 : 0;
        } else if (Message.WParam == TVGN_FIRSTVISIBLE && item != nullptr) {
            SetTopItem(item);
            Message.Result = 1;
        }
        return;
    case TVM_ENSUREVISIBLE:
        if (item != nullptr) item->MakeVisible();
        Message.Result = 0;
        return;
    case TVM_GETNEXTITEM: {
        TTreeNode* result = nullptr;
        switch (Message.WParam) {
        case TVGN_ROOT:
            result = FItems->GetFirstNode();
            break;
        case TVGN_CARET:
            result = FSelected;
            break;
        case TVGN_FIRSTVISIBLE:
            result = TopItem();
            break;
        case TVGN_NEXT:
            result = item != nullptr ? item->GetNextSibling() : nullptr;
            break;
        case TVGN_PREVIOUS:
            result = item != nullptr ? item->GetPrevSibling() : nullptr;
            break;
        case TVGN_PARENT:
            result = item != nullptr ? item->Parent() : nullptr;
            break;
        case TVGN_CHILD:
            // Without an item the tree itself is taken as the parent, which gives the first
            // top-level node.
            result = item != nullptr ? item->GetFirstChild() : FItems->GetFirstNode();
            break;
        case TVGN_NEXTVISIBLE:
            // A node inside a collapsed parent has no place among the rows, hence no visible
            // neighbour.
            result = item != nullptr && item->IsVisible() ? item->GetNextVisible() : nullptr;
            break;
        case TVGN_PREVIOUSVISIBLE:
            result = item != nullptr && item->IsVisible() ? item->GetPrevVisible() : nullptr;
            break;
        default:
            break;
        }
        Message.Result = reinterpret_cast<LRESULT>(result);
        return;
    }
    default:
        break;
    }
    // Focus, font and enabled changes arrive here as well after their repaint, while the answered
    // TVM_ messages have already returned.
    TCustomControl::Dispatch(Message);
}
