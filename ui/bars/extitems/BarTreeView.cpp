/*
 * Runs a tree view that either pops up for a bar combo or sits in a dialog, as FDropDown says from
 * construction on. The drop-down handles its own frame: CalcNonClient lays out the grip and close
 * rectangles, PaintNonClient draws them, and HitTest and WndProc turn mouse messages on them into
 * sizing or closing. In both forms Enter or a choosing click ends in Choose, which asks the combo
 * whether the selected node is allowed and then hands it over. The combo is held by weak link and
 * may be gone.
 */
#include "ui/bars/extitems/BarTreeView.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Graphics.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/extitems/BarTreeViewCombo.h"
#include "ui/bars/extitems/ComboDropDownSupport.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/ScreenMetrics.h"

TovBarTreeView::TovBarTreeView(TComponent* AOwner, TovBarTreeViewCombo* ACombo, bool ADropDown)
    : TCustomTreeView(AOwner), FCombo(ACombo), FDropDown(ADropDown) {
    SetVisible(false);
    SetReadOnly(true);
    SetBounds(0, 0, 200, 150);
}

// Tells the combo to drop its raw pointers to this tree and the chosen node. When the combo itself
// deletes the tree, it has cleared FTree already and nothing is left for TreeDestroyed to do.
TovBarTreeView::~TovBarTreeView() {
    if (FDropDown)
        if (TovBarTreeViewCombo* combo = FCombo.Get()) combo->TreeDestroyed(this);
}

TovBarPainter* TovBarTreeView::Painter() const {
    return ovComboDropDownPainter(FCombo.Get());
}

bool TovBarTreeView::Sizeable() const {
    TovBarTreeViewCombo* combo = FCombo.Get();
    return combo != nullptr && combo->AllowResizing;
}

void TovBarTreeView::SetGripCorner(int AValue) {
    if (FGripCorner == AValue) return;
    FGripCorner = AValue;
    // SWP_FRAMECHANGED makes Windows send WM_NCCALCSIZE, which brings CalcNonClient to place the
    // grip for the new corner. Before the window exists nothing is needed, as its creation sends
    // that message too.
    if (HandleAllocated())
        ::SetWindowPos(Handle(), nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// The stored rectangle is relative to the window and is shifted by the window's present position,
// so moving the window needs no new layout: a grip at 180 in a window whose left is 300 is
// reported at 480.
RECT TovBarTreeView::GripRect() {
    if (!HandleAllocated() || uiIsRectEmpty(FGripRect)) return RECT{};
    RECT window{};
    ::GetWindowRect(Handle(), &window);
    return uiShiftRect(FGripRect, window.left, window.top);
}

RECT TovBarTreeView::CloseRect() {
    if (!HandleAllocated() || uiIsRectEmpty(FCloseRect)) return RECT{};
    RECT window{};
    ::GetWindowRect(Handle(), &window);
    return uiShiftRect(FCloseRect, window.left, window.top);
}

void TovBarTreeView::SetFocus() {
    if (!FDropDown) TCustomTreeView::SetFocus();
}

bool TovBarTreeView::Focused() {
    return FDropDown ? HandleAllocated() && ::IsWindowVisible(Handle()) : TCustomTreeView::Focused();
}

// ---- Window

void TovBarTreeView::CreateParams(TCreateParams& Params) {
    TCustomTreeView::CreateParams(Params);
    if (!FDropDown) return;
    // A floating window of no form, so it can hang below a toolbar or menu while the combo's edit keeps
    // the keyboard focus.
    Params.Style = WS_POPUP | WS_CLIPCHILDREN;
    Params.ExStyle = (Params.ExStyle & ~WS_EX_CLIENTEDGE) | WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    Params.WndParent = nullptr;
    Params.WindowClassStyle |= CS_SAVEBITS;
}

void TovBarTreeView::CreateWnd() {
    TCustomTreeView::CreateWnd();
    // It behaves as focused (selection colours, keys passed on by the combo) without taking the focus.
    if (FDropDown) ::DefWindowProc(Handle(), WM_SETFOCUS, 0, 0);
}

// Receives the proposed window rectangle and turns it into the client rectangle in place. Both
// part rectangles are emptied first, so that without a sizing panel GripRect and CloseRect report
// nothing and HitTest finds neither.
void TovBarTreeView::CalcNonClient(RECT& AWindowToClient) {
    const RECT window = AWindowToClient;
    FGripRect = FCloseRect = RECT{};
    TovBarPainter* painter = Painter();
    if (Sizeable() && painter != nullptr) {
        TRect client = window, panel{}, grip{}, close{};
        painter->PopupPanelCalcNCSize(window, client, true, FGripCorner, panel, grip, close);
        AWindowToClient = client;
        FGripRect = uiShiftRect(grip, -window.left, -window.top);
        FCloseRect = uiShiftRect(close, -window.left, -window.top);
        return;
    }
    // A plain one-pixel border.
    AWindowToClient = TRect(uiGrowRect(window, -1, -1));
}

void TovBarTreeView::PaintNonClient() {
    TovBarPainter* painter = Painter();
    if (Sizeable() && painter != nullptr) {
        // The close button counts as pressed only while the press is tracked and the pointer is
        // over it, so dragging off it shows it released.
        painter->PopupPanelDrawNC(Handle(), true, FCloseHot, FCloseHot && FCloseTracking, FGripCorner,
                                  TRect(GripRect()), TRect(CloseRect()));
        return;
    }
    RECT window{};
    ::GetWindowRect(Handle(), &window);
    RECT frame{0, 0, window.right - window.left, window.bottom - window.top};
    HDC dc = ::GetWindowDC(Handle());
    HBRUSH brush =
        ::CreateSolidBrush(ColorToRGB(painter != nullptr ? painter->PopupPanelBorderColor() : clWindowFrame));
    ::FrameRect(dc, &frame, brush);
    ::DeleteObject(brush);
    ::ReleaseDC(Handle(), dc);
}

// Besides answering where the pointer is, this keeps FCloseHot up to date, which WM_NCLBUTTONDOWN
// relies on. Whatever is neither grip nor client area gives HTBORDER, so a press there arrives as
// that message.
LRESULT TovBarTreeView::HitTest(POINT AScreen) {
    if (Sizeable() && uiIsPointInRect(GripRect(), AScreen)) {
        // Indexed by corner, where 1 stands for right and 2 for bottom: corner 3 gives
        // HTBOTTOMRIGHT, and Windows then does the sizing itself.
        constexpr LRESULT corners[] = {HTTOPLEFT, HTTOPRIGHT, HTBOTTOMLEFT, HTBOTTOMRIGHT};
        return corners[FGripCorner & 3];
    }
    // The window is asked because it lies under the pointer; another window's capture keeps it cold.
    HWND capture = ::GetCapture();
    const bool hot = uiIsPointInRect(CloseRect(), AScreen) && (capture == nullptr || capture == Handle());
    if (!FCloseTracking) SetCloseHot(hot);
    RECT client{};
    ::GetClientRect(Handle(), &client);
    POINT p = AScreen;
    ::ScreenToClient(Handle(), &p);
    return uiIsPointInRect(client, p) ? HTCLIENT : HTBORDER;
}

void TovBarTreeView::SetCloseHot(bool AValue) {
    if (FCloseHot == AValue) return;
    FCloseHot = AValue;
    if (HandleAllocated()) PaintNonClient();
}

void TovBarTreeView::EndCloseTracking(bool AClick) {
    if (!FCloseTracking) return;
    // Cleared before the release, because ReleaseCapture sends WM_CAPTURECHANGED straight back
    // into WndProc, which then finds the press already ended.
    FCloseTracking = false;
    if (::GetCapture() == Handle()) ::ReleaseCapture();
    if (AClick) {
        FCloseHot = false;
        // Closed without choosing: the field shows the combo's own text again, so nothing is committed.
        if (TovBarTreeViewCombo* combo = FCombo.Get()) combo->SetCurText(combo->GetText());
        TovBarManager::CloseActiveBarControl();
        return;
    }
    if (HandleAllocated()) PaintNonClient();
}

void TovBarTreeView::WndProc(TMessage& Message) {
    if (!FDropDown) {
        TCustomTreeView::WndProc(Message);
        return;
    }
    switch (Message.Msg) {
    case WM_NCCALCSIZE:
        // LParam points at memory that starts with the window rectangle in both forms of this
        // message, so the cast holds whatever WParam is.
        if (auto* r = reinterpret_cast<RECT*>(Message.LParam)) CalcNonClient(*r);
        Message.Result = 0;
        return;
    case WM_NCPAINT:
        PaintNonClient();
        Message.Result = 0;
        return;
    case WM_NCHITTEST:
        // The words are signed: on a monitor left of the primary one the low word 0xFFF6 means
        // -10, not 65526.
        Message.Result = HitTest(
            POINT{static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam))});
        return;
    case WM_NCLBUTTONDOWN:
        if (FCloseHot) {
            // With the capture taken, the rest of the press arrives as client messages even off
            // the button, which is why WM_MOUSEMOVE and WM_LBUTTONUP convert their point to the
            // screen before testing it.
            FCloseTracking = true;
            ::SetCapture(Handle());
            PaintNonClient();
            Message.Result = 0;
            return;
        }
        break;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
        if (FCloseTracking) {
            POINT p{static_cast<short>(LOWORD(Message.LParam)), static_cast<short>(HIWORD(Message.LParam))};
            ::ClientToScreen(Handle(), &p);
            const bool over = uiIsPointInRect(CloseRect(), p);
            if (Message.Msg == WM_MOUSEMOVE)
                SetCloseHot(over);
            else
                EndCloseTracking(over);
            return;
        }
        break;
    case WM_CAPTURECHANGED:
    case WM_NCMOUSELEAVE:
        // For a capture change LParam names the window gaining the capture; if it is this one, the
        // press goes on.
        if (FCloseTracking && reinterpret_cast<HWND>(Message.LParam) == Handle()) break;
        FCloseTracking = false;
        SetCloseHot(false);
        break;
    case WM_MOUSEACTIVATE:
        // A click must not activate this window, or the combo's edit would lose the focus.
        Message.Result = MA_NOACTIVATE;
        return;
    case WM_GETMINMAXINFO:
        TCustomTreeView::WndProc(Message);
        // MinSize is in 96-dpi pixels: at 144 dpi the window cannot be dragged below 150.
        if (auto* info = reinterpret_cast<MINMAXINFO*>(Message.LParam))
            info->ptMinTrackSize = POINT{uiScaleToCurrentDPI(MinSize), uiScaleToCurrentDPI(MinSize)};
        return;
    case WM_SIZE:
        TCustomTreeView::WndProc(Message);
        if (TovBarTreeViewCombo* combo = FCombo.Get()) combo->TreeSized(Width(), Height());
        return;
    case WM_SYSCOLORCHANGE:
        TCustomTreeView::WndProc(Message);
        RecreateWnd();
        return;
    default:
        break;
    }
    TCustomTreeView::WndProc(Message);
}

// ---- Choosing

void TovBarTreeView::Choose() {
    TovBarTreeViewCombo* combo = FCombo.Get();
    TTreeNode* node = Selected();
    if (combo == nullptr || node == nullptr || !combo->CanChooseNode(node)) return;
    combo->NodeChosen(this, node);
}

void TovBarTreeView::KeyDown(WORD& Key, TShiftState Shift) {
    if (Key == VK_RETURN) {
        Choose();
        return;
    }
    TCustomTreeView::KeyDown(Key, Shift);
}

void TovBarTreeView::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // Noted before the base class acts, since that may expand a node and move the rows. MouseUp
    // also needs to know where the press began.
    if (Button == mbLeft) FPressHit = GetHitTestInfoAt(X, Y);
    TWeakLink<TControl> self(this);
    TCustomTreeView::MouseDown(Button, Shift, X, Y);
    if (!self || Button != mbLeft || !Shift.Contains(ssDouble)) return;
    // A double click on a node's row, text or icons chooses it.
    TovBarTreeViewCombo* combo = FCombo.Get();
    if (combo != nullptr && combo->ChooseByDblClick && !FPressHit.Contains(htOnButton) &&
        GetNodeAt(X, Y) != nullptr)
        Choose();
}

void TovBarTreeView::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    TWeakLink<TControl> self(this);
    TCustomTreeView::MouseUp(Button, Shift, X, Y);
    if (!self || Button != mbLeft) return;
    TovBarTreeViewCombo* combo = FCombo.Get();
    // A press that began on an expand button chooses nothing, even if the release then lands on a
    // node's text.
    if (combo == nullptr || combo->ChooseByDblClick || FPressHit.Contains(htOnButton)) return;
    const THitTests hit = GetHitTestInfoAt(X, Y);
    if (GetNodeAt(X, Y) != nullptr && !hit.Contains(htOnButton) &&
        (hit.Contains(htOnItem) || hit.Contains(htOnLabel) || hit.Contains(htOnIcon) ||
         hit.Contains(htOnStateIcon)))
        Choose();
}

void TovBarTreeView::NodeChanged(TTreeNode* Node, bool Structure) {
    TCustomTreeView::NodeChanged(Node, Structure);
    if (!FDropDown || Node == nullptr) return;
    if (TovBarTreeViewCombo* combo = FCombo.Get()) combo->TreeNodeChanged(Node);
}
