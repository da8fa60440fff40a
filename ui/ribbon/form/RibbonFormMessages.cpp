// The ribbon form's window messages: where each goes while the ribbon draws the caption and frame, the
// caption text, the system menu, size and state, showing and activation, and the caption mouse.
#include "ui/ribbon/form/RibbonForm.h"

#include "platform/gdi/Theme.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Messages.h"
#include "platform/win/Menus.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinStructs.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/Finally.h"
#include "ui/core/controls/SystemMenu.h"
#include "ui/ribbon/form/RibbonAutoHideMode.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"
#include "ui/ribbon/form/RibbonFormClient.h"
#include "ui/ribbon/form/RibbonFormControl.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <algorithm>
#include <cstring>

namespace {

// Copies AText into a buffer of ACapacity bytes, zero-terminated, without cutting a character in two;
// answers the bytes copied.
LRESULT CopyTextToBuffer(const std::string& AText, WPARAM ACapacity, LPARAM ABuffer) {
    char* out = reinterpret_cast<char*>(ABuffer);
    // Without room for even the terminator nothing is written. The test for 0 also keeps ACapacity
    // - 1 below from wrapping round to a huge count.
    if (out == nullptr || ACapacity == 0) return 0;
    std::size_t count = std::min<std::size_t>(AText.size(), ACapacity - 1);
    // The text is treated as UTF-8: while the first byte left out is a continuation byte, the cut
    // moves back. For the bytes 61 C3 A9 and a capacity of 3, count starts at 2, sees A9 and drops
    // to 1, sees C3 and stops, so just 61 is copied.
    while (count > 0 && count < AText.size() && (static_cast<unsigned char>(AText[count]) & 0xC0) == 0x80)
        --count;
    std::memcpy(out, AText.data(), count);
    out[count] = '\0';
    return static_cast<LRESULT>(count);
}

} // namespace

// Goes straight to DefWindowProc, past TForm's own handling of the message. Without a window it
// answers 0.
LRESULT TovCustomRibbonForm::CallDefault(UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    return HandleAllocated() ? DefWindowProc(Handle(), AMsg, AWParam, ALParam) : 0;
}

// A case that returns has dealt with the message completely; one that breaks passes it to
// TForm::WndProc at the end, even after doing work of its own. A handler that calls TForm::WndProc
// itself must therefore be followed by a return, or TForm would see the message twice.
void TovCustomRibbonForm::WndProc(TMessage& Message) {
    const bool drawing = IsNonClientDrawing();
    switch (Message.Msg) {
    case WM_NCCALCSIZE:
        WMNCCalcSize(Message);
        return;
    case WM_NCHITTEST:
        WMNCHitTest(Message);
        return;
    case WM_NCPAINT:
        if (drawing) {
            WMNCPaint(Message);
            return;
        }
        break;
    case WM_PAINT:
        if (drawing) {
            WMPaintForm(Message);
            return;
        }
        break;
    case WM_ERASEBKGND:
        // A double-buffered form without glass is erased here just when both parameters hold the
        // same value, the VCL's mark for an erase into its memory bitmap. Other erases of such a
        // form go to TForm.
        if (drawing &&
            (IsGlass() || !DoubleBuffered() || Message.WParam == static_cast<WPARAM>(Message.LParam))) {
            WMEraseBackground(Message);
            return;
        }
        break;
    case WM_NCACTIVATE:
        WMNCActivate(Message);
        return;
    case CM_ACTIVATE:
        // While CMShowingChanged holds activation back, the message stops here and leaves this
        // flag behind. CMShowingChanged hands an activation to TForm once the ribbon controls are
        // on screen again.
        FActivateArrived = true;
        if (FDeferActivate) return;
        break;
    case WM_SIZE:
        if (!ComponentState().Contains(csReading)) {
            WMSizeRibbonForm(Message);
            return;
        }
        break;
    case WM_WINDOWPOSCHANGED:
        WMWindowPosChangedForm(Message);
        return;
    case WM_SHOWWINDOW:
        if (drawing && Message.WParam != 0) WMShowWindow(Message);
        break;
    case WM_DISPLAYCHANGE:
        if (drawing && HandleAllocated() && IsWindowVisible(Handle()) && IsMaximizedWindow()) {
            WMDisplayChange(Message);
            return;
        }
        break;
    case WM_SYSCOMMAND:
        if (drawing) {
            WMSysCommand(Message);
            return;
        }
        break;
    case WM_SETTEXT:
        WMSetText(Message);
        return;
    case WM_GETTEXT:
    case WM_GETTEXTLENGTH:
        if (drawing || ComponentState().Contains(csLoading)) {
            WMGetText(Message);
            return;
        }
        break;
    case WM_INITMENU:
        if (drawing && BorderIcons().Contains(biSystemMenu)) WMInitMenu(Message);
        break;
    case WM_STYLECHANGING:
        if (drawing) WMStyleChanging(Message);
        break;
    case WM_POPUPSYSTEMMENU:
    case WM_OVRIBBONFORM_SHOWSYSTEMMENU:
        if (drawing) {
            // A disabled form, for instance one behind a modal dialog, opens no menu, yet the
            // message still counts as handled.
            if (IsWindowEnabled(Handle())) ShowSystemMenu();
            Message.Result = 0;
            return;
        }
        break;
    case WM_QUERYOPEN:
    case WM_EXITMENULOOP:
        // TRUE throws away the window's changed copy of the system menu and brings back the
        // standard one. WMInitMenu fills a fresh copy the next time a menu opens.
        if (drawing && HandleAllocated()) GetSystemMenu(Handle(), TRUE);
        break;
    case WM_LBUTTONDOWN:
        if (ProcessCaptionMouse(true, mbLeft)) {
            RedrawNonClientArea();
            return;
        }
        break;
    case WM_LBUTTONUP:
        if (drawing) {
            if (ProcessCaptionMouse(false, mbLeft)) {
                Message.Result = 0;
                return;
            }
            FCaptionHelper->CancelMode();
        }
        break;
    case WM_RBUTTONDOWN:
        if (ProcessCaptionMouse(true, mbRight)) {
            Message.Result = 0;
            return;
        }
        break;
    case WM_RBUTTONUP:
    case WM_NCRBUTTONUP:
        if (ProcessCaptionMouse(false, mbRight)) {
            Message.Result = 0;
            return;
        }
        break;
    case WM_CAPTURECHANGED:
        // LParam names the window that gains the capture. When that is the form itself nothing has
        // been lost, so the caption's mouse state stays.
        if (drawing && reinterpret_cast<HWND>(Message.LParam) != Handle()) FCaptionHelper->CancelMode();
        break;
    case WM_CANCELMODE:
        if (drawing) FCaptionHelper->CancelMode();
        break;
    case WM_MOUSEACTIVATE:
    case WM_SYNCPAINT:
        if (drawing) {
            // TForm runs first because its handling may let the system draw its own frame; the
            // ribbon's frame and caption then go on top. The region value 1 means the whole window
            // to PaintNonClientArea.
            TForm::WndProc(Message);
            PaintNonClientArea(true, reinterpret_cast<HRGN>(1));
            return;
        }
        break;
    case WM_NCUAHDRAWCAPTION:
    case WM_NCUAHDRAWFRAME:
        // The theme code sends these two messages to draw its own caption or frame. Without glass
        // they never reach TForm, and the ribbon's caption and frame are painted in their place.
        if (drawing) {
            if (IsGlass()) {
                LRESULT result = 0;
                DwmDefWindowProc(Handle(), Message.Msg, Message.WParam, Message.LParam, &result);
            }
            PaintNonClientArea(true, reinterpret_cast<HRGN>(1));
            Message.Result = 0;
            return;
        }
        break;
    case WM_NCLBUTTONDOWN:
        if (drawing) {
            // The default handling of a press on the frame can enter a modal move or size loop, so
            // pending painting is finished before it starts.
            if (!IsGlass()) UpdateWindow(Handle());
            TForm::WndProc(Message);
            if (IsMinimizedWindow()) {
                PaintNonClientArea(true, reinterpret_cast<HRGN>(1));
                Message.Result = 0;
            }
            return;
        }
        break;
    case WM_NCMOUSELEAVE:
        if (drawing && IsGlass()) {
            // DWM draws the caption buttons under glass and needs this message to take the
            // highlight off them when the mouse leaves.
            DwmDefWindowProc(Handle(), Message.Msg, Message.WParam, Message.LParam, &Message.Result);
            return;
        }
        break;
    case WM_EXITSIZEMOVE:
        if (drawing) {
            TForm::WndProc(Message);
            RedrawNonClientArea();
            return;
        }
        break;
    case WM_DWMCOMPOSITIONCHANGED:
        Message.Result = CallDefault(Message.Msg, Message.WParam, Message.LParam);
        if (drawing) {
            SwitchAutoHideModeOff();
            RecalculateFrame();
            UpdateCaption();
            Message.Result = 0;
        }
        return;
    case WM_DWMNCRENDERINGCHANGED:
        if (drawing) {
            // SetGlassTop returns early when the height has not changed. With -1 stored, the next
            // computed height of 0 or more counts as new and the frame is extended again.
            FGlassTop = -1;
            UpdateNonClientFrame();
            Message.Result = 0;
            return;
        }
        break;
    case WM_OVRIBBONFORM_ISNONCLIENTDRAWING:
        Message.Result = drawing ? 1 : 0;
        return;
    case WM_OVRIBBONFORM_CLIENTCHANGED:
        Message.Result = CallDefault(Message.Msg, Message.WParam, Message.LParam);
        // WMNCCalcSize posts this message instead of resizing on the spot, so an auto-sized form
        // adjusts itself after the frame calculation has finished, not in the middle of it.
        if (AutoSize()) AdjustSize();
        return;
    case WM_OVRIBBONFORM_CAPTIONBUTTON:
        RunCaptionButtonCommand(static_cast<int>(Message.WParam));
        Message.Result = 0;
        return;
    case CM_ACTIONUPDATE:
        CMActionUpdate(Message);
        return;
    default:
        break;
    }
    TForm::WndProc(Message);
}

// ---- Window creation

void TovCustomRibbonForm::AdjustWindowStyle(DWORD& AStyle) {
    // A form that does not size keeps a sizing frame while its ribbon draws it, as the system asks of
    // custom frames; its hit test offers no sizing edge, so nothing sizes it.
    if (!IsNonClientDrawing()) return;
    // bsNone is left out on purpose: a form without a border gets no sizing frame. The sizeable
    // styles need no help from here.
    const TFormBorderStyle style = BorderStyle();
    if (style == bsSingle || style == bsDialog || style == bsToolWindow) AStyle |= WS_THICKFRAME;
}

void TovCustomRibbonForm::CreateParams(TCreateParams& Params) {
    // The base class fills in Params first, so the sizing frame bit is added to the finished style
    // and not overwritten by it.
    TForm::CreateParams(Params);
    AdjustWindowStyle(Params.Style);
}

void TovCustomRibbonForm::WMStyleChanging(TMessage& Message) {
    // WParam is unsigned and GWL_STYLE is -16, hence the narrowing to int before the comparison.
    // Changing styleNew in place works because the system applies the structure after this message
    // returns, so a later style change keeps the sizing frame.
    if (static_cast<int>(Message.WParam) == GWL_STYLE)
        if (auto* change = reinterpret_cast<STYLESTRUCT*>(Message.LParam))
            AdjustWindowStyle(change->styleNew);
}

void TovCustomRibbonForm::CreateWnd() {
    // A new window has no glass extended into it yet, whatever height the previous handle had, so
    // the remembered height is forgotten.
    FGlassTop = -1;
    TForm::CreateWnd();
    // The caption given before the window existed reached it without a WM_SETTEXT.
    FCaptionText = FText;
    if (IsNonClientDrawing()) ResetCaptionButtonsAndSystemMenu();
    // The window can be created more than once in the form's life. The template of an earlier
    // round is freed before the new one takes its place.
    if (FSystemMenuTemplate != nullptr) DestroyMenu(FSystemMenuTemplate);
    FSystemMenuTemplate = uiLoadSystemMenu(0);
}

void TovCustomRibbonForm::DestroyWindowHandle() {
    if (FSystemMenuTemplate != nullptr) DestroyMenu(FSystemMenuTemplate);
    FSystemMenuTemplate = nullptr;
    TForm::DestroyWindowHandle();
    // The caption helper survives a mere re-creation of the window. It is dropped after the base
    // call because messages sent while the window goes down still pass through WndProc, which
    // calls the helper.
    if (IsBeingDestroyed()) SetCaptionHelper(nullptr);
}

// ---- Caption text

void TovCustomRibbonForm::WMSetText(TMessage& Message) {
    const char* text = reinterpret_cast<const char*>(Message.LParam);
    FCaptionText = text != nullptr ? text : "";
    // When the system draws the caption, TForm stores and shows the text as usual. FCaptionText
    // has been updated already, so it is current if the ribbon takes over the drawing later.
    if (!IsNonClientDrawing()) {
        TForm::WndProc(Message);
        return;
    }
    // The form's own caption follows, whatever set the text.
    FText = FCaptionText;
    UpdateCaption();
    Perform(CM_TEXTCHANGED, 0, 0);
    UpdateWindowText();
    // While the ribbon draws, TForm never sees this WM_SETTEXT, so the handler sends the change
    // notice itself and answers 1, the value for success.
    Message.Result = 1;
}

void TovCustomRibbonForm::WMGetText(TMessage& Message) {
    // The length is in bytes and leaves out the terminator, so a caller needs a buffer one byte
    // larger to get the whole text.
    if (Message.Msg == WM_GETTEXTLENGTH)
        Message.Result = static_cast<LRESULT>(FCaptionText.size());
    else
        Message.Result = CopyTextToBuffer(FCaptionText, Message.WParam, Message.LParam);
}

// ---- System menu

void TovCustomRibbonForm::WMInitMenu(TMessage& Message) {
    // FALSE returns the window's own copy of the system menu, which may be changed freely. WParam
    // is replaced before WndProc passes the message on, so TForm sees this menu.
    Message.WParam = reinterpret_cast<WPARAM>(GetSystemMenu(Handle(), FALSE));
    BuildSystemMenu(reinterpret_cast<HMENU>(Message.WParam));
}

void TovCustomRibbonForm::BuildSystemMenu(HMENU AMenu) {
    if (AMenu == nullptr) return;
    if (FSystemMenuTemplate != nullptr) DestroyMenu(FSystemMenuTemplate);
    FSystemMenuTemplate = uiLoadSystemMenu(0);
    if (FSystemMenuTemplate == nullptr) return;
    uiCopyMenuItems(FSystemMenuTemplate, AMenu);
    // The adjustment comes after the copy because it works on the items just placed in AMenu; the
    // other way round the copy would bring in unadjusted ones.
    ModifySystemMenu(AMenu);
}

void TovCustomRibbonForm::ModifySystemMenu(HMENU AMenu) {
    if (BorderStyle() == bsNone || !HandleAllocated()) return;
    uiAdjustSystemMenu(AMenu, Handle(), BorderStyle() == bsDialog, false,
                       BorderIcons().Contains(biSystemMenu) ? 1 : 0);
}

void TovCustomRibbonForm::ShowSystemMenu() {
    if (!HandleAllocated()) return;
    POINT cursor{};
    GetCursorPos(&cursor);
    // With TPM_RETURNCMD the call returns the chosen command instead of sending it, and 0 when the
    // menu is dismissed. The menu runs its own message loop, so the window is checked again before
    // the command is posted.
    const UINT command = static_cast<UINT>(TrackPopupMenu(GetSystemMenu(Handle(), FALSE), TPM_RETURNCMD,
                                                          cursor.x, cursor.y, 0, Handle(), nullptr));
    if (command != 0 && IsWindow(Handle())) PostMessage(Handle(), WM_SYSCOMMAND, command, 0);
}

// ---- Size and state

void TovCustomRibbonForm::Resize() {
    // The size handler runs the resize itself once the layout has followed.
    if (FSizing) return;
    TForm::Resize();
}

void TovCustomRibbonForm::WMSizeRibbonForm(TMessage& Message) {
    UpdatePaintData();
    const bool ribbonWindow = FRibbon != nullptr && FRibbon->HandleAllocated();
    // The height is taken before TForm lays the form out, to tell afterwards whether the new width
    // has changed the ribbon's height. FSizing meanwhile makes Resize return without doing
    // anything.
    const int ribbonHeight = ribbonWindow ? FRibbon->Height() : -1;
    if (ribbonWindow) {
        DisableAlign();
        FSizing = true;
    }
    {
        // This does its work when an exception leaves the block early. On the normal path FSizing
        // is already false by then, so EnableAlign runs exactly once for the DisableAlign above.
        TovFinally done([this, ribbonWindow] {
            if (ribbonWindow && FSizing) {
                FSizing = false;
                EnableAlign();
            }
        });
        if (IsNonClientDrawing()) FCaptionHelper->Calculate();
        TForm::WndProc(Message);
        // SIZE_RESTORED also arrives for ordinary resizing of a normal window, so any such change
        // of size ends the auto-hide mode.
        if (Message.WParam == SIZE_RESTORED) SwitchAutoHideModeOff();
        if (IsNonClientDrawing()) UpdateWindowRegion(Message.WParam == SIZE_MAXIMIZED);
        if (ribbonWindow) {
            const bool glassRefresh = IsNonClientDrawing() && IsGlass();
            auto refreshGlass = [this, glassRefresh, &Message] {
                if (!glassRefresh) return;
                // UpdateWindowRegion does nothing under glass, so a region still set on the window
                // has to be taken off here when it is maximized.
                if (Message.WParam == SIZE_MAXIMIZED) RemoveWindowRegion();
                UpdateGlassFrame(Message.WParam == SIZE_MAXIMIZED);
            };
            // A hidden ribbon must not go through the WM_SETREDRAW pair below, since turning
            // redraw on again sets WS_VISIBLE and would make it appear.
            if (FRibbon->IsApplicationMenuShown() || !IsWindowVisible(FRibbon->Handle())) {
                FSizing = false;
                EnableAlign();
                refreshGlass();
            } else {
                SendMessage(FRibbon->Handle(), WM_SETREDRAW, FALSE, 0);
                // FSizing is cleared before EnableAlign, so a Resize caused by the new layout
                // reaches TForm, and a failure inside EnableAlign does not make the finalizer call
                // it a second time.
                FSizing = false;
                EnableAlign();
                refreshGlass();
                // A ribbon not painted yet (the window just shown) paints once, with the rest.
                const UINT now = FRibbon->HasPainted() ? RDW_UPDATENOW : 0;
                // With another ribbon height, say 147 before and 55 now, the controls below it
                // move as well, so the whole form is redrawn and laid out again.
                if (FRibbon->Height() != ribbonHeight) {
                    RedrawWindow(Handle(), nullptr, nullptr,
                                 RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | now);
                    Realign();
                }
                SendMessage(FRibbon->Handle(), WM_SETREDRAW, TRUE, 0);
                // Turning redraw back on invalidates nothing by itself. Whatever changed while it
                // was off appears through this call.
                RedrawWindow(FRibbon->Handle(), nullptr, nullptr,
                             RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | now);
            }
            Resize();
        }
    }
    if (FRibbonClient != nullptr) FRibbonClient->FormSizeChanged();
}

void TovCustomRibbonForm::WMWindowPosChangedForm(TMessage& Message) {
    UpdatePaintData();
    TForm::WndProc(Message);
    if (!IsNonClientDrawing()) return;
    // HitTestBorders and CalculateCornerRegions use these cached sizes, so they are refreshed
    // before the corners. The corners come last because the default handling above sends WM_SIZE,
    // which may just have replaced the window region they are cut from.
    FFrameWidth = GetSystemMetrics(SM_CXFRAME);
    FFrameHeight = GetSystemMetrics(SM_CYFRAME);
    CalculateCornerRegions();
}

void TovCustomRibbonForm::WMShowWindow(TMessage&) {
    UpdateCaptionButtons();
    if (!IsNormalState()) return;
    // The size stays the same; SWP_FRAMECHANGED is there to make the system calculate the frame
    // again.
    SetWindowPos(Handle(), nullptr, 0, 0, Width(), Height(),
                 SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateCaption();
    // The unchanged size brings no WM_SIZE of its own. This one is posted with 0, which is
    // SIZE_RESTORED, so it arrives once the window is visible; SetWindowRegion normally drops a
    // shape for a hidden window.
    if (!IsGlass()) PostMessage(Handle(), WM_SIZE, 0, 0);
}

void TovCustomRibbonForm::WMDisplayChange(TMessage& Message) {
    // The maximized window is laid out again on the new screen: its restored place is where it is now
    // until the maximizing has run, then the place it had before.
    WINDOWPLACEMENT saved{};
    saved.length = sizeof saved;
    GetWindowPlacement(Handle(), &saved);
    WINDOWPLACEMENT current = saved;
    RECT window{};
    GetWindowRect(Handle(), &window);
    current.rcNormalPosition = window;
    SetWindowPlacement(Handle(), &current);
    SetWindowState(wsNormal);
    Message.Result = CallDefault(Message.Msg, Message.WParam, Message.LParam);
    SetWindowState(wsMaximized);
    // The saved placement was read while the window was maximized, so it keeps that state and just
    // gives back the earlier restored rectangle.
    SetWindowPlacement(Handle(), &saved);
}

void TovCustomRibbonForm::WMSysCommand(TMessage& Message) {
    // The system uses the low four bits of the command itself. A double click on the caption sends
    // 0xF032, which the mask turns into 0xF030, SC_MAXIMIZE.
    const UINT command = static_cast<UINT>(Message.WParam & 0xFFF0);
    if (command == SC_KEYMENU && Message.LParam == ' ') {
        // The window menu opens below the caption's left end, where the system would put it.
        if (BorderIcons().Contains(biSystemMenu) && HandleAllocated()) {
            RECT window{};
            GetWindowRect(Handle(), &window);
            const TRect menuArea = FCaptionHelper->SystemMenuBounds();
            // The menu area is relative to the window, so the window's corner is added. The larger
            // of the two left values wins: with a menu area at 0 and a border of 8, the menu opens
            // 8 pixels in.
            const POINT at{window.left +
                               std::max<int>(menuArea.left, FCaptionHelper->GetWindowBordersWidth().left),
                           window.top + FCaptionHelper->GetCaptionHeight()};
            const UINT chosen = static_cast<UINT>(TrackPopupMenu(
                GetSystemMenu(Handle(), FALSE), TPM_RETURNCMD, at.x, at.y, 0, Handle(), nullptr));
            if (chosen != 0 && IsWindow(Handle())) PostMessage(Handle(), WM_SYSCOMMAND, chosen, 0);
        }
        Message.Result = 0;
        return;
    }
    // A command such as SC_CLOSE can free the form inside TForm::WndProc, so no member is touched
    // afterwards until the link shows the form still exists.
    TWeakLink<TObject> alive(this);
    TForm::WndProc(Message);
    if (!alive || !IsNonClientDrawing()) return;
    switch (command) {
    case SC_MAXIMIZE:
    case SC_RESTORE:
        UpdateCaption();
        RedrawNonClientArea();
        break;
    default:
        UpdatePaintData();
        break;
    }
}

// ---- Showing and activation

void TovCustomRibbonForm::CMVisibleChanged(TMessage& Message) {
    FChangingVisibility = true;
    // The flag is reset even if the base call throws. While it is set, CMShowingChanged may hold
    // activation back and SetGlassTop chooses another left edge for its strip.
    TovFinally done([this] { FChangingVisibility = false; });
    TForm::CMVisibleChanged(Message);
}

void TovCustomRibbonForm::CMShowingChanged(TMessage& Message) {
    FDeferActivate = Visible() && FChangingVisibility && WindowState() != wsNormal;
    FActivateArrived = false;
    std::vector<TWinControl*> ribbonControls;
    // Controls that are not visible at this point are left out, so showing the collected ones
    // again later does not bring up something that was hidden before.
    for (int i = 0; i < ControlCount(); ++i)
        if (auto* control = dynamic_cast<TWinControl*>(Controls(i));
            control != nullptr && control->Visible() &&
            dynamic_cast<IovRibbonFormControl*>(control) != nullptr)
            ribbonControls.push_back(control);
    // A form shown maximized keeps its ribbon out of sight until it has its final size.
    if (FDeferActivate)
        for (TWinControl* control : ribbonControls)
            if (control->HandleAllocated()) ShowWindow(control->Handle(), SW_HIDE);
    TWeakLink<TObject> alive(this);
    TForm::CMShowingChanged(Message);
    if (!alive) return;
    UpdateNonClientFrame();
    ResetCaptionButtonsAndSystemMenu();
    if (FDeferActivate)
        for (TWinControl* control : ribbonControls)
            if (control->HandleAllocated()) {
                // SW_SHOWNA shows the control without activating it, and Update paints it at once
                // instead of waiting for the next WM_PAINT.
                ShowWindow(control->Handle(), SW_SHOWNA);
                control->Update();
            }
    FDeferActivate = false;
    if (FActivateArrived) {
        TMessage activate{CM_ACTIVATE, 0, 0, 0};
        TForm::WndProc(activate);
    }
    // The region is set at the end because SetWindowRegion normally applies a shape just to a
    // window that is already visible.
    if (Visible() && HandleAllocated()) UpdateWindowRegion(IsMaximizedWindow());
}

void TovCustomRibbonForm::CMColorChanged(TMessage& Message) {
    TForm::CMColorChanged(Message);
}

void TovCustomRibbonForm::WMNCActivate(TMessage& Message) {
    FIsActive = Message.WParam != 0;
    if (!IsNonClientDrawing()) {
        TForm::WndProc(Message);
        return;
    }
    UpdatePaintData();
    if (IsGlass()) {
        // The system draws nothing of its own over the ribbon's caption meanwhile.
        const LONG_PTR style = GetWindowLongPtr(Handle(), GWL_STYLE);
        SetWindowLongPtr(Handle(), GWL_STYLE, style & ~static_cast<LONG_PTR>(WS_VISIBLE));
        Message.Result = CallDefault(Message.Msg, Message.WParam, Message.LParam);
        SetWindowLongPtr(Handle(), GWL_STYLE, style);
    } else {
        // DefWindowProc would paint the system's caption here, so without glass it is not called.
        // A result of 1 lets the change of activation go ahead.
        Message.Result = 1;
    }
    // A form being destroyed stops here, before the caption helper and the auto-hide mode are
    // used.
    if (IsBeingDestroyed()) return;
    if (!FIsActive) {
        FCaptionHelper->CancelMode();
        FAutoHideMode->HideUI(true);
    }
    RedrawNonClientArea();
}
