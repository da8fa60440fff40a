/*
 * Builds the small popup windows that show key-tip labels and puts them on screen as a batch. An
 * update starts in BeginUpdate, which runs Initialize; Add then makes a hidden window for a label,
 * lets the text set its size and moves it to its base point; EndUpdate runs Show, which makes the
 * windows appear. The manager owns the windows, and the untyped pointer Add hands out is the key
 * by which Delete finds one again. Size and placement are worked out in free functions that need
 * no window.
 */
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Screen.h"
#include "platform/win/DeferredPositions.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/form/RibbonFormHost.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/skins/RibbonSkin.h"

#include <algorithm>

// The tip's top left corner starts on the base point and moves back by the whole size or half of
// it; a value other than 0 and 2 moves nothing. With base (100, 50), size 20 by 16, horizontal 2
// and vertical 0, the origin is (90, 34).
TPoint ovKeyTipWindowOrigin(const POINT& ABasePoint, const TSize& ASize, std::uint8_t AHorzPlacement,
                            std::uint8_t AVertPlacement) {
    TPoint result{ABasePoint.x, ABasePoint.y};
    switch (AHorzPlacement) {
    case 0:
        result.x -= ASize.cx;
        break;
    case 2:
        result.x -= ASize.cx / 2;
        break;
    default:
        break;
    }
    switch (AVertPlacement) {
    case 0:
        result.y -= ASize.cy;
        break;
    case 2:
        result.y -= ASize.cy / 2;
        break;
    default:
        break;
    }
    return result;
}

// ---- One key tip

TovRibbonKeyTipWindow::TovRibbonKeyTipWindow(TovCustomRibbonSkin* ASkin, TovRibbonColorSchemeAccent AAccent)
    : TCustomControl(nullptr), FSkin(ASkin), FAccent(AAccent) {
    // Visible stays false while a tip is prepared; Show makes the window appear through
    // SWP_SHOWWINDOW once it has its size and place.
    SetVisible(false);
    Canvas()->Font()->Assign(Screen()->HintFont());
    Canvas()->Brush()->SetStyle(bsClear);
}

TovRibbonKeyTipWindow::~TovRibbonKeyTipWindow() = default;

void TovRibbonKeyTipWindow::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    // Replacing the style drops WS_CHILD, so the window can exist without a parent;
    // WS_EX_TOOLWINDOW keeps it off the taskbar.
    Params.Style = WS_POPUP;
    Params.ExStyle = WS_EX_TOPMOST | WS_EX_TOOLWINDOW;
    Params.WndParent = nullptr;
}

void TovRibbonKeyTipWindow::CreateWindowHandle(const TCreateParams& Params) {
    TCustomControl::CreateWindowHandle(Params);
    FTranslucent = false;
    if (Enabled() || !HandleAllocated()) return;
    // A disabled tip is translucent where the window system can blend windows; elsewhere it stays opaque
    // rather than becoming a layered window that shows nothing.
    const LONG exStyle = GetWindowLong(Handle(), GWL_EXSTYLE);
    SetWindowLong(Handle(), GWL_EXSTYLE, exStyle | WS_EX_LAYERED);
    // An alpha of 153 out of 255 leaves the tip 60% opaque. If the call fails, the style read
    // before the change goes back.
    FTranslucent = SetLayeredWindowAttributes(Handle(), 0, ovDisabledKeyTipAlpha, LWA_ALPHA) != FALSE;
    if (!FTranslucent) SetWindowLong(Handle(), GWL_EXSTYLE, exStyle);
}

namespace {

TSize KeyTipSizeIn(TFont* AFont, const std::string& AKeyTip) {
    const TSize text = uiMeasureTextExtent(AFont, AKeyTip);
    // A label 7 wide and 13 high gives a width of 13, raised to 16, and a height of 15; one 20
    // wide gives 26. The explicit int is there because cx is a LONG and std::max needs both
    // arguments of one type.
    return TSize{std::max<int>(text.cx + 6, 16), static_cast<int>(text.cy + 2)};
}

} // namespace

// Agrees with CalculateKeyTipSize because the window's constructor assigns the same hint font to
// its canvas; the two must keep using one font.
TSize ovKeyTipWindowSize(const std::string& AKeyTip) {
    return KeyTipSizeIn(Screen()->HintFont(), AKeyTip);
}

TSize TovRibbonKeyTipWindow::CalculateKeyTipSize() {
    return KeyTipSizeIn(Canvas()->Font(), Caption());
}

void TovRibbonKeyTipWindow::Paint() {
    RECT client{};
    GetClientRect(Handle(), &client);
    const TRect R = client;
    HDC DC = Canvas()->Handle();
    TColor textColor = clInfoText;
    if (FSkin != nullptr) {
        FSkin->DrawKeyTip(DC, R);
        textColor = FSkin->GetPartColor(ovSkinColorKeyTipText, 0, FAccent);
    } else {
        Canvas()->Brush()->SetColor(clInfoBk);
        Canvas()->Brush()->SetStyle(bsSolid);
        Canvas()->FillRect(R);
        Canvas()->Brush()->SetStyle(bsClear);
    }
    Canvas()->Font()->SetColor(textColor);
    // The tip was sized for its own font: the label is drawn in it, on whatever the skin drew.
    Canvas()->Brush()->SetStyle(bsClear);
    // DrawText goes straight to the device context, so the font with its new colour and the clear
    // brush must be selected into it first.
    Canvas()->RequiredState({csHandleValid, csFontValid, csBrushValid});
    RECT textRect = client;
    const std::string caption = Caption();
    // DT_NOPREFIX draws an ampersand as itself, and DT_VCENTER takes effect only together with
    // DT_SINGLELINE.
    DrawText(Canvas()->Handle(), caption.c_str(), static_cast<int>(caption.size()), &textRect,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void TovRibbonKeyTipWindow::WndProc(TMessage& Message) {
    if (Message.Msg == WM_NCHITTEST) {
        // Clicks go through a tip to whatever lies below it.
        Message.Result = HTTRANSPARENT;
        return;
    }
    TCustomControl::WndProc(Message);
}

void TovRibbonKeyTipWindow::CMEnabledChanged(TMessage& Message) {
    TCustomControl::CMEnabledChanged(Message);
    // The translucency is a property of the window: a new one is made with or without it.
    FTranslucent = false;
    // Without a handle nothing has to be remade, as CreateWindowHandle reads Enabled when it makes
    // the window.
    if (HandleAllocated()) RecreateWnd();
}

void TovRibbonKeyTipWindow::CMTextChanged(TMessage& Message) {
    TCustomControl::CMTextChanged(Message);
    const TSize size = CalculateKeyTipSize();
    // The top left corner stays put, so a new text on a placed tip does not align it to its base
    // point again.
    SetBounds(Left(), Top(), size.cx, size.cy);
}

// ---- The manager

TovRibbonCustomKeyTipWindows::TovRibbonCustomKeyTipWindows(TovCustomRibbon* ARibbon) : FRibbon(ARibbon) {}

TovRibbonCustomKeyTipWindows::~TovRibbonCustomKeyTipWindows() = default;

void TovRibbonCustomKeyTipWindows::Add(const std::string& AKeyTip, POINT ABasePoint, std::uint8_t AHorzAlign,
                                       std::uint8_t AVertAlign, bool AEnabled, void*& AWindow) {
    TovCustomRibbon* ribbon = FRibbon.Get();
    auto window =
        std::make_unique<TovRibbonKeyTipWindow>(ribbon != nullptr ? ribbon->Skin() : nullptr,
                                                ribbon != nullptr ? ribbon->ColorSchemeAccent() : rcsaYellow);
    // The text must come first: CMTextChanged sizes the window from it, and the origin below is
    // computed from that width and height.
    window->SetText(AKeyTip);
    window->SetEnabled(AEnabled);
    const TSize size{window->Width(), window->Height()};
    const TPoint origin = ovKeyTipWindowOrigin(ABasePoint, size, AHorzAlign, AVertAlign);
    window->SetBounds(origin.x, origin.y, size.cx, size.cy);
    // Moving the unique_ptr into the list leaves the window at the same address, so this pointer
    // holds until Delete or the manager's end destroys the window.
    AWindow = window.get();
    FWindows.push_back(std::move(window));
}

void TovRibbonCustomKeyTipWindows::Delete(void* AWindow) {
    const auto it = std::find_if(FWindows.begin(), FWindows.end(),
                                 [AWindow](const auto& AItem) { return AItem.get() == AWindow; });
    // Only addresses are compared, so a null or unknown AWindow matches nothing and the call has
    // no effect.
    if (it != FWindows.end()) FWindows.erase(it);
}

void TovRibbonCustomKeyTipWindows::Show() {
    if (FWindows.empty()) return;
    HDWP positions = BeginDeferWindowPos(Count());
    for (const auto& window : FWindows) {
        HWND handle = window->Handle();
        // When positions is null, because the batch could not begin or an earlier DeferWindowPos
        // failed, the window is placed directly instead.
        if (positions != nullptr)
            positions = DeferWindowPos(positions, handle, nullptr, window->Left(), window->Top(),
                                       window->Width(), window->Height(),
                                       SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
        else
            SetWindowPos(handle, nullptr, window->Left(), window->Top(), window->Width(), window->Height(),
                         SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER | SWP_SHOWWINDOW);
        // Square corners where the window system does not shape windows: it refuses the region, which
        // then stays ours to free.
        HRGN region = CreateRoundRectRgn(0, 0, window->Width() + 1, window->Height() + 1, 2, 2);
        if (SetWindowRgn(handle, region, FALSE) == 0) DeleteObject(region);
        InvalidateRect(handle, nullptr, TRUE);
    }
    // The batched windows appear together here, with their regions already set.
    if (positions != nullptr) EndDeferWindowPos(positions);
}

// Runs before a batch's tips are added. Without a ribbon or form, or when auto-hide is off or the
// ribbon is already showing, it does nothing.
void TovRibbonKeyTipWindows::Initialize() {
    TovCustomRibbon* ribbon = Ribbon();
    IovRibbonFormHost* form = ribbon != nullptr ? ribbon->GetRibbonForm() : nullptr;
    if (form != nullptr && form->IsAutoHideModeActive() && form->IsRibbonUIHiddenByAutoHide())
        form->ShowRibbonUI();
}
