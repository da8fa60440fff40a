// The ribbon as its form's caption: caption height, window caption, non-client drawing and what the
// ribbon form's caption helper asks of the ribbon.
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/mdi/BarMDIState.h"
#include "ui/core/base/Finally.h"
#include "ui/core/controls/WindowUtils.h"
#include "ui/ribbon/form/RibbonFormCaptionHelperIntf.h"
#include "ui/ribbon/form/RibbonFormHost.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/RibbonApplicationMenuInterface.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/ribbon/RibbonSubObjects.h"
#include "ui/ribbon/ribbon/RibbonTouchModeHelper.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The top frame thickness the system gives a window of its styles (0 while minimized).
int CaptionFrameHeight(HWND AWnd) {
    // An empty client rectangle is grown to the window's outer size, so its top ends up negative:
    // a top of -31 means a frame of 31.
    if (AWnd == nullptr || IsIconic(AWnd)) return 0;
    RECT r{0, 0, 0, 0};
    AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongPtr(AWnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(GetWindowLongPtr(AWnd, GWL_EXSTYLE)));
    return -r.top;
}

} // namespace

bool TovCustomRibbon::IsFormMDIParent() const {
    TCustomForm* form = OwnerForm();
    return form != nullptr && form->FormStyle() == fsMDIForm;
}

// Starts from the system's caption size and only raises it until the caption text, and on request
// the quick access toolbar, fit. With SM_CYCAPTION 23, SM_CYSIZE 22 and a scaled margin of 6 the
// start is 22 + 6 = 28; a group row of 22 off glass needs 9 + 22 = 31 and wins. The form's extra
// height is added after that, and the touch mode helper adjusts the sum last. The result is 0 when
// the ribbon does not draw the caption or has no ribbon form.
int TovCustomRibbon::CalculateCaptionHeight(bool AWithQuickAccessToolbar) {
    IovRibbonFormHost* form = GetRibbonForm();
    if (!FSupportNonClientDrawing || form == nullptr) return 0;
    const bool glass = form->IsCaptionOnGlass();
    TCustomForm* ownerForm = OwnerForm();
    int height =
        glass ? CaptionFrameHeight(ownerForm != nullptr && ownerForm->HandleAllocated() ? ownerForm->Handle()
                                                                                        : nullptr)
              : std::max(GetSystemMetrics(SM_CYCAPTION) - 1, GetSystemMetrics(SM_CYSIZE)) +
                    uiScaleToCurrentDPI(6);
    // Font heights can be negative, hence the absolute value. Both calls return the same working
    // copy, so each height is read before the next query overwrites it.
    height = std::max(height, 2 * std::abs(FFonts->GetFormCaptionFont(true)->Height()));
    height = std::max(height, 2 * std::abs(FFonts->GetFormCaptionFont(false)->Height()));
    if (AWithQuickAccessToolbar && IsBarManagerValid())
        height = std::max(height, uiScaleToCurrentDPI(glass ? 7 : 9) + GetGroupRowHeight());
    height += form->GetExtraCaptionHeight();
    if (FTouchModeHelper) FTouchModeHelper->AdjustCaptionHeight(height);
    return height;
}

// Answers 0 when the tabs row takes no part in the glass: no application button tab, no view
// information, or drawing on glass with FEnableTabAero off.
int TovCustomRibbon::GetTabsGlassHeight() {
    if (!IsApplicationButtonTab() || !FViewInfo) return 0;
    if (FViewInfo->DrawsOnGlass() && !FEnableTabAero) return 0;
    return FViewInfo->GetTabsHeight();
}

// Covers the part of the tabs row to the right of the last tab: an area from 0 to 800 with the
// last tab ending at 300 gives 300 to 800. A negative last tab edge means the whole row is used.
// Null stands for no region; otherwise the caller receives a new region handle.
HRGN TovCustomRibbon::CreateGlassRegion() {
    IovRibbonFormHost* form = GetRibbonForm();
    if (GetTabsGlassHeight() < 1 || !FViewInfo || (form != nullptr && form->IsAutoHideModeActive()))
        return nullptr;
    TRect r = FViewInfo->GetTabsAreaBounds();
    if (const int lastTabRight = FViewInfo->GetLastTabRight(); lastTabRight >= 0) r.left = lastTabRight;
    if (r.right <= r.left || r.bottom <= r.top) return nullptr;
    return CreateRectRgnIndirect(&r);
}

std::string TovCustomRibbon::GetFormCaptionText() const {
    TCustomForm* form = GetRibbonForm() != nullptr ? OwnerForm() : nullptr;
    const std::string caption = form != nullptr ? form->Caption() : std::string();
    if (FDocumentName.empty()) return caption;
    if (caption.empty()) return FDocumentName;
    return FDocumentName + " - " + caption;
}

// An MDI parent puts its own caption first, as in "App - Doc", whereas GetFormCaptionText gives
// "Doc - App" for the other forms.
std::string TovCustomRibbon::GetWindowCaptionText() {
    if (IsFormMDIParent()) {
        const std::string caption = OwnerForm()->Caption();
        return FDocumentName.empty() ? caption : caption + " - " + FDocumentName;
    }
    return GetFormCaptionText();
}

// Refreshes the document name, lays the ribbon out again and repaints it. Only an MDI parent has
// its name replaced here, by the maximized child's title or by nothing; elsewhere the name that
// was set stays.
void TovCustomRibbon::UpdateFormCaption() {
    FCaptionUpdating = true;
    ++FLockCount;
    {
        // The lock is released at the end of this inner block, because the layout below is skipped
        // while the ribbon is locked.
        TovFinally unlock([this] {
            --FLockCount;
            FCaptionUpdating = false;
        });
        if (IsFormMDIParent()) {
            HWND child = GetActiveMDIChildHandle();
            FDocumentName = child != nullptr && ovBarMDISource()->IsMaximized(child) ? uiGetWindowText(child)
                                                                                     : std::string();
        }
    }
    if (GetRibbonForm() != nullptr) {
        if (FViewInfo && !IsLocked()) FViewInfo->Calculate();
        RepaintAll();
    }
    if (IsFormMDIParent() && Application() != nullptr) Application()->SetTitle(GetWindowCaptionText());
}

void TovCustomRibbon::MDIStateChanged(int AKind, HWND AChild) {
    if (IsDesigning() || !IsFormMDIParent()) return;
    // Only kinds 0 and 2 affect the document name; other notices are dropped before an update is
    // opened.
    if (AKind != 0 && AKind != 2) return;
    BeginUpdate();
    {
        TovFinally finally([this] { EndUpdateSiteOnly(); });
        FDocumentName = AChild != nullptr && ovBarMDISource()->IsMaximized(AChild) ? uiGetWindowText(AChild)
                                                                                   : std::string();
        if (Application() != nullptr) Application()->SetTitle(GetWindowCaptionText());
    }
    // The update above ends for the site only, so the ribbon's own change notice is raised here,
    // once the new name is in place.
    Changed();
}

// Compares the hidden state from before the resize with a newly calculated one and lays out again
// only when it flipped. An open application menu is told about the resize in either case.
void TovCustomRibbon::FormSizeChanged() {
    if (FViewInfo) {
        const bool wasHidden = FViewInfo->IsHidden();
        if (wasHidden != FViewInfo->CalculateHidden()) {
            Changed();
            TCustomForm* form = OwnerForm();
            // When the ribbon comes back from hidden, the form's background is erased at once
            // through a window DC, rather than waiting for the next paint. That DC must be
            // released after the message returns.
            if (wasHidden && !FViewInfo->IsHidden() && form != nullptr && form->HandleAllocated()) {
                form->Invalidate();
                HDC dc = GetWindowDC(form->Handle());
                SendMessage(form->Handle(), WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
                ReleaseDC(form->Handle(), dc);
            }
        }
    }
    if (FApplicationMenuShown)
        if (IovRibbonApplicationMenu* menu = FApplicationButton->MenuInterface()) menu->RibbonFormResized();
}

void TovCustomRibbon::RepaintAll() {
    if (!HandleAllocated() || !IsWindowVisible(Handle())) return;
    // Immediate painting is requested only after the ribbon has painted once and while no later
    // repaint is set; otherwise the area is just invalidated and waits for the normal paint
    // message.
    const UINT flags =
        RDW_INVALIDATE | RDW_ERASE | (FPainted && !FRepaintLater ? RDW_UPDATENOW | RDW_ERASENOW : 0);
    RedrawWindow(Handle(), nullptr, nullptr, flags);
    // A toolbar in the caption sits in a dock control with its own window, so it is redrawn
    // separately together with its children.
    if (FViewInfo && FViewInfo->IsQuickAccessToolbarInCaption())
        if (IovRibbonDockControl* dock = FQuickAccessToolbar->DockControl();
            dock != nullptr && dock->GetHandle())
            RedrawWindow(dock->GetHandle(), nullptr, nullptr, flags | RDW_ALLCHILDREN);
    if (FApplicationMenuShown)
        if (IovRibbonApplicationMenu* menu = FApplicationButton->MenuInterface()) menu->RibbonRepainted();
}

// Repaints client area and frame, and Update forces the pending paint through before returning.
// RedrawFormNonClientArea is the lighter variant: it leaves the child windows out and does not
// wait.
void TovCustomRibbon::RedrawFormFrame() {
    TCustomForm* form = GetRibbonForm() != nullptr ? OwnerForm() : nullptr;
    if (form == nullptr || !form->HandleAllocated() || !IsWindowVisible(form->Handle())) return;
    form->Invalidate();
    RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    form->Update();
}

void TovCustomRibbon::RedrawFormNonClientArea() {
    TCustomForm* form = GetRibbonForm() != nullptr ? OwnerForm() : nullptr;
    if (form != nullptr && form->HandleAllocated())
        RedrawWindow(form->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_NOCHILDREN);
}

// ---- Non-client drawing

void TovCustomRibbon::SetSupportNonClientDrawing(bool AValue) {
    if (FSupportNonClientDrawing == AValue) return;
    const TComponentState state = ComponentState();
    // Waiting messages are handled while the old value still holds. This is skipped during
    // loading, destruction and design, and it can run other code before the field changes.
    if (!state.Contains(csReading) && !state.Contains(csDestroying) && !IsDesigning() &&
        Application() != nullptr)
        Application()->ProcessMessages();
    FSupportNonClientDrawing = AValue;
    UpdateNonClientDrawing();
}

// The view information decides when there is one; the fallback serves the time before it exists.
bool TovCustomRibbon::DrawsFormNonClientArea() {
    if (FViewInfo) return FViewInfo->SupportsNonClientDrawing();
    return FSupportNonClientDrawing && GetRibbonForm() != nullptr && Visible();
}

// Brings the form's caption helper in line with whether the ribbon draws the frame: creates one
// when needed, keeps an existing one, or removes it. The view information's flags are updated
// first because DrawsFormNonClientArea reads its answer from there.
void TovCustomRibbon::UpdateNonClientDrawing() {
    IovRibbonFormHost* form = GetRibbonForm();
    if (form == nullptr) {
        if (FFormCaptionHelper) {
            // GetRibbonForm answered null, yet the owner may still hold the helper, so it is
            // looked up directly and cleared before the helper is freed.
            if (auto* host = dynamic_cast<IovRibbonFormHost*>(Owner())) host->SetCaptionHelper(nullptr);
            FFormCaptionHelper.reset();
        }
        return;
    }
    CloseTabGroupsPopup(true);
    if (FViewInfo) FViewInfo->UpdateNonClientDrawingFlags();
    const bool drawing = DrawsFormNonClientArea();
    // Keeps the outgoing helper alive until the form has been given its replacement or null.
    std::unique_ptr<IovRibbonFormCaptionHelper> dropped;
    if (!drawing)
        dropped = std::move(FFormCaptionHelper);
    else if (!FFormCaptionHelper)
        FFormCaptionHelper.reset(CreateFormCaptionHelper());
    TCustomForm* ownerForm = OwnerForm();
    // Alignment is held back so that the helper swap and the ribbon's change lead to one
    // realignment of the form.
    if (ownerForm != nullptr) ownerForm->DisableAlign();
    {
        TovFinally finally([ownerForm] {
            if (ownerForm != nullptr) ownerForm->EnableAlign();
        });
        // The form lets go of a helper before it is freed.
        form->SetCaptionHelper(FFormCaptionHelper.get());
        dropped.reset();
        Changed();
    }
    // The frame is recalculated last, when the new helper is in place and alignment is enabled
    // again.
    form->UpdateFrame();
}

// ---- What the caption helper asks

void TovCustomRibbon::AdjustCaptionButtonSize(int, bool, TSize& ASize) {
    if (FTouchModeHelper) FTouchModeHelper->AdjustCaptionButtonSize(ASize);
}

void TovCustomRibbon::DrawFormBorders(TuiCanvas* ACanvas, const TovRibbonFormPaintData& AData,
                                      const TRect& ABordersWidth) {
    // The extension draws before the painter, so where both touch the same pixels the painter's
    // borders end up on top.
    if (IovRibbonCaptionAreaExtension* extension = GetCaptionAreaExtension())
        extension->DrawBorderPieces(ACanvas, AData, ABordersWidth);
    if (FPainter) FPainter->DrawRibbonFormBorders(ACanvas, ABordersWidth, AData);
}

void TovCustomRibbon::DrawFormBorderIcon(TuiCanvas* ACanvas, const TRect& R, int AIcon, int AState) {
    if (FPainter) FPainter->DrawRibbonFormBorderIcon(ACanvas, R, AIcon, AState);
}

void TovCustomRibbon::DrawFormCaption(TuiCanvas* ACanvas, const TRect& R,
                                      const TovRibbonFormPaintData& AData) {
    if (FPainter) FPainter->DrawRibbonFormCaption(ACanvas, R, AData);
}

void TovCustomRibbon::ApplicationMenuNotify(std::vector<TWinControl*>& AList) {
    if (!FApplicationMenuShown) return;
    if (IovRibbonApplicationMenu* menu = FApplicationButton->MenuInterface()) menu->GetTabOrderList(AList);
}

// 0 means the menu is closed, otherwise the display mode plus one: mode 0 gives 1 and mode 2 gives
// 3. A missing menu interface or a mode outside 0 to 2 counts as 1.
int TovCustomRibbon::GetApplicationMenuState() {
    if (!FApplicationMenuShown) return 0;
    IovRibbonApplicationMenu* menu = FApplicationButton->MenuInterface();
    const int mode = menu != nullptr ? menu->GetDisplayMode() : 0;
    return mode >= 0 && mode <= 2 ? mode + 1 : 1;
}

TovBarManager* TovCustomRibbon::GetBarManager() {
    return IsBarManagerValid() ? FBarManager : nullptr;
}

TColor TovCustomRibbon::GetFormColor() {
    return GetSkinPartColor(10018, 0);
}

// Hands out a copy, so the caller can free its region while the view information keeps its own.
// CombineRgn needs an existing target region, hence the empty one created first.
HRGN TovCustomRibbon::GetNonClientElementsRegion() {
    HRGN own = FViewInfo ? FViewInfo->GetNonClientElementsRegion() : nullptr;
    if (own == nullptr) return nullptr;
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(copy, own, nullptr, RGN_COPY);
    return copy;
}

// An empty rectangle tells the caller that the toolbar is not in the caption.
TRect TovCustomRibbon::GetQuickAccessToolbarBounds() {
    if (FViewInfo && FViewInfo->IsQuickAccessToolbarInCaption())
        return FViewInfo->GetQuickAccessToolbarDockControlBounds();
    return {0, 0, 0, 0};
}

// Extensions apply only when the form's frame is custom drawn and not on glass. The first one in
// list order that accepts the form wins, so the order of the list matters when several would
// accept it.
IovRibbonCaptionAreaExtension* TovCustomRibbon::GetCaptionAreaExtension() {
    IovRibbonFormHost* form = GetRibbonForm();
    if (form == nullptr || !form->IsNonClientDrawing() || form->IsCaptionOnGlass()) return nullptr;
    for (IovRibbonCaptionAreaExtension* extension : FCaptionAreaExtensions)
        if (extension->AcceptsForm(OwnerForm())) return extension;
    return nullptr;
}
