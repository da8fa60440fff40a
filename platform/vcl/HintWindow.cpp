#include "platform/vcl/HintWindow.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Pen.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/Painting.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"

#include <algorithm>

THintWindowClass HintWindowClass = HintWindowClassOf<THintWindow>();

bool THintWindowClassInfo::IsClassOf(const THintWindow* AWindow) const {
    return AWindow != nullptr && typeid(*AWindow) == *Type;
}

namespace hintwindow_detail {
// A word wider than the hint is broken rather than widening the window past the screen.
constexpr UINT kTextFormat = DT_LEFT | DT_NOPREFIX | DT_WORDBREAK | DT_EDITCONTROL;
// The border and the room around the text, and the text's inset, at 96 dpi: scaled to the density of the
// hint's font.
constexpr int kExtraWidth = 6, kExtraHeight = 2, kTextLeft = 2, kTextTop = 1;

// The work area of the monitor under the mouse pointer.
RECT WorkAreaAtCursor() {
    POINT cursor{0, 0};
    ::GetCursorPos(&cursor);
    MONITORINFO info;
    info.cbSize = sizeof(info);
    if (!::GetMonitorInfo(::MonitorFromPoint(cursor, MONITOR_DEFAULTTONEAREST), &info))
        return RECT{0, 0, 640, 480};
    return info.rcWork;
}
} // namespace hintwindow_detail

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
    FVisible = false;
    FColor = clInfoBk;
    SetParentColor(false);
    SetParentFont(false);
    if (Screen() != nullptr) Font()->Assign(Screen()->HintFont());
    Font()->SetColor(clInfoText);
    FDensityFollower = std::make_unique<olva::win::TScreenDensityFollower>([this] {
        const TColor color = Font()->Color();
        if (Screen() != nullptr) Font()->Assign(Screen()->HintFont());
        Font()->SetColor(color);
        if (HandleAllocated() && ::IsWindowVisible(Handle())) TakeDown();
    });
}

THintWindow::~THintWindow() = default;

void THintWindow::TakeDown() {
    ::ShowWindow(Handle(), SW_HIDE);
    FVisible = false;
    FShowing = false;
}

void THintWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style = WS_POPUP | WS_BORDER;
    Params.ExStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE;
    Params.WndParent = nullptr;
}

int THintWindow::Scaled(int Design) {
    return MulDiv(Design, Font()->PixelsPerInch(), 96);
}

RECT THintWindow::CalcHintRect(int MaxWidth, const std::string& Hint, void*) {
    using namespace hintwindow_detail;
    const int extraWidth = Scaled(kExtraWidth), extraHeight = Scaled(kExtraHeight);
    // A hint is never wider or taller than the work area: a long one shows what fits, cut with "...".
    const RECT work = WorkAreaAtCursor();
    const int width = std::max(1, std::min<int>(MaxWidth, work.right - work.left - extraWidth));
    const int lines = std::max(1, static_cast<int>(work.bottom - work.top - extraHeight) /
                                      std::max(1, StdCtrlsLineHeight(Font())));
    RECT r = StdCtrlsMeasureText(Font(), StdCtrlsFitText(Font(), Hint, width, lines, kTextFormat),
                                 RECT{0, 0, width, 0}, kTextFormat);
    r.right = std::min<LONG>(r.right, width);
    // Room for the border and a little space around the text.
    r.right += extraWidth;
    r.bottom += extraHeight;
    return r;
}

void THintWindow::ActivateHint(RECT Rect, const std::string& Hint) {
    using namespace hintwindow_detail;
    const int extraWidth = Scaled(kExtraWidth), extraHeight = Scaled(kExtraHeight);
    // What fits the rectangle of the text is shown; the rest is cut with "...".
    const int lineHeight = std::max(1, StdCtrlsLineHeight(Font()));
    SetCaption(StdCtrlsFitText(Font(), Hint, std::max<int>(1, Rect.right - Rect.left - extraWidth),
                               std::max<int>(1, (Rect.bottom - Rect.top - extraHeight) / lineHeight),
                               kTextFormat));
    // Keep the window on the monitor the hint belongs to.
    MONITORINFO info;
    info.cbSize = sizeof(info);
    POINT corner{Rect.left, Rect.top};
    if (::GetMonitorInfo(::MonitorFromPoint(corner, MONITOR_DEFAULTTONEAREST), &info)) {
        const int width = Rect.right - Rect.left;
        const int height = Rect.bottom - Rect.top;
        if (Rect.right > info.rcWork.right) ::OffsetRect(&Rect, info.rcWork.right - Rect.right, 0);
        if (Rect.left < info.rcWork.left) ::OffsetRect(&Rect, info.rcWork.left - Rect.left, 0);
        // A hint that would leave the bottom of the work area goes above the cursor instead.
        if (Rect.bottom > info.rcWork.bottom) ::OffsetRect(&Rect, 0, -(height + 24));
        // Nor above its top: a hint too tall for either side keeps to the work area.
        if (Rect.top < info.rcWork.top) ::OffsetRect(&Rect, 0, info.rcWork.top - Rect.top);
        Rect.right = Rect.left + width;
        Rect.bottom = Rect.top + std::min<int>(height, info.rcWork.bottom - Rect.top);
    }
    SetBoundsRect(Rect);
    HWND handle = Handle();
    ::SetWindowPos(handle, HWND_TOPMOST, Rect.left, Rect.top, Rect.right - Rect.left, Rect.bottom - Rect.top,
                   SWP_SHOWWINDOW | SWP_NOACTIVATE);
    FVisible = true;
    FShowing = true;
    ::InvalidateRect(handle, nullptr, TRUE);
}

void THintWindow::ReleaseHandle() {
    FVisible = false;
    DestroyHandle();
}

void THintWindow::Paint() {
    RECT r = ClientRect();
    Canvas()->Brush()->SetColor(Color());
    Canvas()->FillRect(r);
    Canvas()->Font()->Assign(Font());
    HDC dc = Canvas()->Handle();
    Canvas()->RequiredState({csHandleValid, csFontValid});
    ::SetBkMode(dc, TRANSPARENT);
    ::SetTextColor(dc, ColorToRGB(Font()->Color()));
    r.left += Scaled(hintwindow_detail::kTextLeft);
    r.top += Scaled(hintwindow_detail::kTextTop);
    const std::string text = Caption();
    ::DrawText(dc, text.c_str(), static_cast<int>(text.size()), &r, hintwindow_detail::kTextFormat);
}

void THintWindow::Dispatch(TMessage& Message) {
    if (Message.Msg == WM_NCHITTEST) {
        Message.Result = HTTRANSPARENT;
        return;
    }
    if (Message.Msg == WM_MOUSEACTIVATE) {
        Message.Result = MA_NOACTIVATE;
        return;
    }
    // A modal window taking the front disables the program's other windows, a shown hint among them: the
    // hint goes rather than stay drawn over the modal window about what is behind it.
    if (Message.Msg == WM_ENABLE && Message.WParam == FALSE && ::IsWindowVisible(Handle())) TakeDown();
    TCustomControl::Dispatch(Message);
}
