/*
 * Measures a window's system frame from its styles, tells whether the form's caption lies on
 * glass, and forces a repaint or a new frame calculation. The border margins derive from the frame
 * margins, and the glass test goes through one process-wide composition query that a caller can
 * replace.
 */
#include "ui/ribbon/form/RibbonFormTypes.h"

#include "platform/vcl/Form.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/core/platform/ThemeManager.h"
#include "ui/ribbon/form/RibbonFormPaintData.h"

namespace {

TovCompositionQuery& CompositionQuery() {
    static TovCompositionQuery query = nullptr;
    return query;
}

} // namespace

TRect GetWindowFrameMargins(HWND AWnd) {
    if (AWnd == nullptr || IsIconic(AWnd)) return TRect{0, 0, 0, 0};
    // An empty client rectangle is grown to the window around it, so left and top come out
    // negative: -8, -31, 8, 8 becomes margins of 8, 31, 8, 8.
    RECT r{0, 0, 0, 0};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtr(AWnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtr(AWnd, GWL_EXSTYLE)));
    return TRect{-r.left, -r.top, r.right, r.bottom};
}

TRect GetWindowBorderMargins(HWND AWnd) {
    TRect r = GetWindowFrameMargins(AWnd);
    // With a caption height of 23 a top of 31 becomes 8; the test keeps a minimized window at
    // zeros instead of -23.
    if (r.left != 0 || r.top != 0 || r.right != 0 || r.bottom != 0) r.top -= GetSystemMetrics(SM_CYCAPTION);
    return r;
}

bool IsCaptionOnGlass(const TovRibbonFormPaintData& AData) {
    return !AData.Embedded && AData.FormStyle != 1 && AData.Handle != nullptr && ovRibbonFormCompositionEnabled();
}

void ovBindRibbonFormComposition(TovCompositionQuery AQuery) {
    CompositionQuery() = AQuery;
}

bool ovRibbonFormCompositionEnabled() {
    return CompositionQuery() != nullptr ? CompositionQuery()() : IsCompositionEnabled();
}

void RedrawControl(TControl* AControl, bool AAllChildren, bool AEraseNow) {
    auto* control = dynamic_cast<TWinControl*>(AControl);
    if (control == nullptr || !control->HandleAllocated() || !IsWindowVisible(control->Handle())) return;
    control->Invalidate();
    UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_FRAME;
    if (AAllChildren) flags |= RDW_ALLCHILDREN;
    if (AEraseNow) flags |= RDW_UPDATENOW | RDW_ERASENOW;
    RedrawWindow(control->Handle(), nullptr, nullptr, flags);
    if (!AEraseNow) control->Update();
}

void UpdateFormFrame(TCustomForm* AForm) {
    if (AForm == nullptr || !AForm->HandleAllocated()) return;
    // SWP_FRAMECHANGED makes the system send WM_NCCALCSIZE although the size stays the same.
    SetWindowPos(AForm->Handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED |
                     SWP_NOSENDCHANGING);
}
