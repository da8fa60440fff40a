/*
 * Manages one hosted control and the child form that carries it between bar windows. SetControl
 * moves the free notification and a window-procedure hook from the old control to the new one; the
 * hook then watches for size changes and has the bars laid out again. While FPlacingCount or
 * FControlRecreating is set, such changes are ignored. HideHostedControl takes the form out of a
 * bar window and lets the other bars that show the item redraw and claim it.
 */
#include "ui/bars/extitems/BarControlContainerItem.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Messages.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/painting/BarBackgrounds.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/ResourceStrings.h"
#include "ui/core/base/ServiceObjects.h"
#include "ui/core/base/WindowProcChain.h"

// ---- Host form

TPlaceForm::TPlaceForm(TComponent* AOwner) : TCustomForm(AOwner) {
    SetBorderStyle(bsNone);
}

void TPlaceForm::CreateParams(TCreateParams& Params) {
    TCustomForm::CreateParams(Params);
    // It lives inside a bar window: a plain child, never owned by the main form nor activated.
    Params.Style = WS_CHILD | WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
    Params.ExStyle = 0;
    // Replacing Style drops whatever the base class put there for a disabled form, so that bit is
    // set again by hand.
    if (!Enabled()) Params.Style |= WS_DISABLED;
    Params.WndParent = ParentWindow();
}

void TPlaceForm::WMEraseBkgnd(TMessage& Message) {
    const HDC dc = reinterpret_cast<HDC>(Message.WParam);
    RECT client = ClientRect();
    TCustomovBarControl* bar = FItemControl != nullptr ? FItemControl->ParentBar() : nullptr;
    TovBarPainter* painter = bar != nullptr ? bar->GetPainter() : nullptr;
    if (dc != nullptr && painter != nullptr && bar->HandleAllocated()) {
        // The bar's own background, as if the form were not there: its pictures and gradients line up.
        TPoint offset, previousOrigin;
        TRect r = client;
        BeforeDrawBackground(this, bar->Handle(), dc, offset, previousOrigin, r);
        painter->DrawItemParentBackground(bar, dc, bar->GetBackgroundBrush(), r);
        RestoreParentBackgroundOrigin(dc, previousOrigin);
    } else if (dc != nullptr) {
        FillRect(dc, &client, Brush()->Handle());
    }
    // A nonzero result tells Windows that the background is done, so it does not ask for it again.
    Message.Result = 1;
}

// ---- Item

TovBarControlContainerItem::TovBarControlContainerItem(TComponent* AOwner)
    : TovBarItem(AOwner), FPlaceForm(std::make_unique<TPlaceForm>(nullptr)) {
    // Complete, so that showing it shows it.
    FPlaceForm->AfterConstruction();
}

TovBarControlContainerItem::~TovBarControlContainerItem() {
    // Must come before the form is released: SetControl still hides the form when it lets the
    // control go.
    SetControl(nullptr);
    // The links' controls go with the item; none may reach the form afterwards.
    FPlaceForm->SetItemControl(nullptr);
    FPlaceForm->Hide();
    FPlaceForm.reset();
}

void TovBarControlContainerItem::SetControl(TControl* AValue) {
    // Checked before anything is changed, so a throw leaves the old control in place. Without a
    // manager, or for null, there is nothing to compare.
    if (AValue != nullptr && BarManager() != nullptr) {
        TovBarManager* manager = BarManager();
        for (int i = 0; i < manager->ItemCount(); ++i) {
            auto* other = dynamic_cast<TovBarControlContainerItem*>(manager->Items(i));
            if (other != nullptr && other != this && other->Control() == AValue)
                throw EovException(uiGetResourceString(ovSBAR_CANTASSIGNCONTROL));
        }
    }
    if (AValue == FControl) return;
    if (FControl != nullptr) {
        TControl* old = FControl;
        // Unhooked before the parent changes, so the messages this causes no longer reach
        // ControlWindowProc.
        Unhook();
        old->RemoveFreeNotification(this);
        FControl = nullptr;
        const bool designing = BarManager() != nullptr && BarManager()->IsDesigning();
        if (!old->ComponentState().Contains(csDestroying) && !designing) old->SetParent(nullptr);
    }
    FControl = AValue;
    if (FControl != nullptr) {
        FControl->FreeNotification(this);
        FHook = uiWindowProcController()->AddControlWindowProc(
            FControl, TuiWindowMethod(this, &TovBarControlContainerItem::ControlWindowProc));
        // The starting size against which ControlWindowProc tells a real change from a repeated
        // message.
        FControlWidth = FControl->Width();
        FControlHeight = FControl->Height();
    } else {
        FPlaceForm->Hide();
    }
    RefreshBarControls();
}

void TovBarControlContainerItem::Unhook() {
    if (FHook == nullptr) return;
    // The controller is not created just to remove a hook; if it is already gone, forgetting the
    // pointer is enough.
    if (TuiWindowProcController* controller = uiWindowProcControllerIfExists())
        controller->RemoveWindowProc(FHook);
    FHook = nullptr;
}

void TovBarControlContainerItem::ControlWindowProc(TMessage& AMessage) {
    TuiWindowProcLinkedObject* hook = FHook;
    if (AMessage.Msg == CM_RECREATEWND) {
        // Recreating the window can send size messages of its own through this method; the flag
        // makes those nested calls return early, and it is lowered again on an exception too.
        FControlRecreating = true;
        try {
            hook->CallPrevWindowProc(AMessage);
        } catch (...) {
            FControlRecreating = false;
            throw;
        }
        FControlRecreating = false;
        return;
    }
    hook->CallPrevWindowProc(AMessage);
    // Checked after the call, since handling the message may itself have cleared FControl. Placing
    // can resize the control, and a new layout started from there could lead to placing again.
    if (FControlRecreating || FPlacingCount > 0 || FControl == nullptr) return;
    // Windows passes a WINDOWPOS pointer in LParam, so zero marks a message sent by code; windowed
    // controls are covered by WM_SIZE.
    const bool sizeMessage =
        AMessage.Msg == WM_SIZE || (AMessage.Msg == WM_WINDOWPOSCHANGED && AMessage.LParam == 0);
    if (!sizeMessage) return;
    if (FControl->Width() == FControlWidth && FControl->Height() == FControlHeight) return;
    FControlWidth = FControl->Width();
    FControlHeight = FControl->Height();
    RefreshBarControls();
}

void TovBarControlContainerItem::Notification(TComponent* AComponent, TOperation Operation) {
    TovBarItem::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent != nullptr && AComponent == FControl) SetControl(nullptr);
}

void TovBarControlContainerItem::SetName(const std::string& NewName) {
    TovBarItem::SetName(NewName);
    // The placeholder shows the name.
    if (FControl == nullptr && !IsItemLoading()) RefreshBarControls();
}

bool TovBarControlContainerItem::CanClick(TovBarItemLink* ALink) const {
    IovBarControl* bar = ALink != nullptr ? ALink->LinksBarControl() : nullptr;
    return bar != nullptr && bar->Kind() == bckQuickCustomization;
}

void TovBarControlContainerItem::HideHostedControl(TovBarItemControl* AControl) {
    TCustomovBarControl* bar = AControl != nullptr ? AControl->ParentBar() : nullptr;
    // AControl may release the form if it placed it last, or if the form still sits in the window
    // of its bar.
    const bool placedByIt = FPlaceForm->ItemControl() == AControl;
    // A form that sits in another bar's window stays there.
    if (!placedByIt && (bar == nullptr || FPlaceForm->ParentWindow() != bar->Handle())) return;
    if (placedByIt) FPlaceForm->SetItemControl(nullptr);
    FPlaceForm->Hide();
    // Disabled only while the parent window is taken away; CreateParams would carry that state
    // into a window created meanwhile.
    FPlaceForm->SetEnabled(false);
    FPlaceForm->SetParentWindow(nullptr);
    FPlaceForm->SetEnabled(true);
    // Another bar that shows the item takes the control over when it paints next.
    for (int i = 0; i < LinkCount(); ++i)
        if (TovBarItemControl* other = Links(i)->Control(); other != nullptr && other != AControl)
            if (TCustomovBarControl* otherBar = other->ParentBar();
                otherBar != nullptr && !otherBar->IsDestroying())
                other->Invalidate();
}
