/*
 * Lays out, paints and handles the mouse for a gallery's vertical scroll bar, which takes one of
 * two forms as IsInRibbon answers at the time of the call. The control asks its host for the bar
 * painter, the scroll limits and the drop-down state; its helper creates the view info that places
 * the buttons and the painter that draws them. In the ribbon form a skin draws the buttons;
 * otherwise the bar painter does, and without one the base class. A left press on the drop-down
 * button raises OnDropDown, while presses outside it go to the base scroll bar.
 */
#include "ui/ribbon/gallery/GalleryScrollBar.h"

#include "platform/win/WinUser.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/painting/BarSkinnedPainter.h"
#include "ui/bars/skin/SkinInterface.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/controls/LookAndFeel.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/WindowPainting.h"
#include "ui/ribbon/gallery/GalleryStrings.h"

namespace {

// A rectangle turned inside out counts as empty too, not only one of zero width or height.
bool IsEmpty(const TRect& R) {
    return R.right <= R.left || R.bottom <= R.top;
}

// The scroll bar's model with the gallery's view info and painter.
class TovRibbonGalleryScrollBarHelper : public TuiScrollBarHelper {
public:
    explicit TovRibbonGalleryScrollBarHelper(TovRibbonGalleryScrollBar* AScrollBar)
        : TuiScrollBarHelper(AScrollBar), FScrollBar(AScrollBar) {}

protected:
    std::unique_ptr<TuiScrollBarPainter> CreatePainter() override {
        return std::make_unique<TovRibbonGalleryScrollBarPainter>(this, FScrollBar);
    }
    std::unique_ptr<TuiScrollBarViewInfo> CreateViewInfo() override {
        return std::make_unique<TovRibbonGalleryScrollBarViewInfo>(this, FScrollBar);
    }

private:
    // The same pointer the base gets, kept in its own type so that the two factory methods can
    // pass it on without a cast.
    TovRibbonGalleryScrollBar* FScrollBar;
};

} // namespace

// ---- The scroll bar window

TovRibbonGalleryScrollBar::TovRibbonGalleryScrollBar(IovRibbonGalleryScrollBarHost* AHost)
    : TuiScrollBar(nullptr), FHost(AHost) {
    // While the base constructor runs, a virtual call cannot reach this class's CreateHelper, so
    // the gallery's own helper is asked for here, when FHost is already set.
    RecreateHelper();
    SetKind(sbVertical);
    // A skinned bar painter lends its skin; without one the scroll bar looks native.
    std::string skinName;
    if (TovBarPainter* painter = GetBarPainter()) painter->GetSkinName(skinName);
    LookAndFeel()->SetSkinName(skinName);
    LookAndFeel()->SetNativeStyle(skinName.empty());
    SetUnlimitedTracking(true);
}

std::unique_ptr<TuiScrollBarHelper> TovRibbonGalleryScrollBar::CreateHelper() {
    return std::make_unique<TovRibbonGalleryScrollBarHelper>(this);
}

bool TovRibbonGalleryScrollBar::IsInRibbon() const {
    // The parent test comes first, so the host is asked about its bar only once the scroll bar
    // stands in some window.
    return (Parent() != nullptr || ParentWindow() != nullptr) && FHost->IsOnToolbar();
}

TRect TovRibbonGalleryScrollBar::DropDownButtonBounds() {
    // The cast holds because CreateViewInfo of the gallery's helper makes no other type.
    auto* info = static_cast<TovRibbonGalleryScrollBarViewInfo*>(Helper()->ViewInfo());
    return info->DropDownButtonBounds();
}

bool TovRibbonGalleryScrollBar::IsMouseOverDropDownButton() {
    // Without a window there is nothing to hit, and asking for the handle further down could
    // create one.
    if (!HandleAllocated()) return false;
    POINT cursor{};
    GetCursorPos(&cursor);
    // A window lying over the button, such as a popup, takes the mouse, so the position alone is
    // not enough.
    if (WindowFromPoint(cursor) != Handle()) return false;
    ::ScreenToClient(Handle(), &cursor);
    const TRect button = DropDownButtonBounds();
    return PtInRect(&button, cursor);
}

bool TovRibbonGalleryScrollBar::IsLineButtonEnabled(bool ALineDown) const {
    if (!Enabled()) return false;
    return ALineDown ? FHost->CanScrollDown() : FHost->CanScrollUp();
}

IovSkin* TovRibbonGalleryScrollBar::GetSkin() const {
    auto* skinned = dynamic_cast<TovBarSkinnedPainter*>(GetBarPainter());
    return skinned != nullptr ? skinned->GetSkin() : nullptr;
}

int TovRibbonGalleryScrollBar::GetSkinState(TuiPainterButtonState AState) {
    switch (AState) {
    case ovbsNormal:
        return 0;
    case ovbsHot:
        return 2;
    case ovbsPressed:
        return 4;
    case ovbsDisabled:
        return 1;
    default:
        throw EovException(uiGetResourceString(ovSGALLERY_INVALIDBUTTONSTATE));
    }
}

void TovRibbonGalleryScrollBar::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    const TRect button = DropDownButtonBounds();
    const bool onDropDown = PtInRect(&button, POINT{X, Y});
    if (!onDropDown) {
        FHost->DropKeyboardSelection();
        TuiScrollBar::MouseDown(Button, Shift, X, Y);
        return;
    }
    // The drop-down button lies over the track the ordinary layout keeps below the line buttons: a press
    // there opens the gallery and never pages it.
    TCustomControl::MouseDown(Button, Shift, X, Y);
    // Other mouse buttons end here: they get the plain control handling but neither page the
    // gallery nor open it.
    if (Button != mbLeft) return;
    // Set before the event, so that IsDropDownButtonPressed already answers true while the handler
    // runs. WndProc clears it when the mouse capture goes elsewhere or the window is destroyed.
    FDropDownPressed = true;
    Repaint();
    DoDropDown();
}

void TovRibbonGalleryScrollBar::WndProc(TMessage& Message) {
    TuiScrollBar::WndProc(Message);
    if (Message.Msg == WM_CAPTURECHANGED || Message.Msg == WM_NCDESTROY) FDropDownPressed = false;
}

// ---- Layout

void TovRibbonGalleryScrollBarViewInfo::Calculate() {
    TuiScrollBarViewInfo::Calculate();
    // Emptied at each layout, so a scroll bar that has left the ribbon form keeps no button to hit
    // or paint. The ribbon layout must follow the base one, whose line button bounds it
    // overwrites.
    FDropDownButton = TRect{0, 0, 0, 0};
    if (FScrollBar->IsInRibbon()) CalculateRibbonLayout();
}

void TovRibbonGalleryScrollBarViewInfo::CalculateRibbonLayout() {
    const TRect& bounds = GetBounds();
    const int width = bounds.right - bounds.left;
    const int height = bounds.bottom - bounds.top;
    // The division's remainder goes to the drop-down button: a height of 62 gives 20, so up takes
    // 0 to 20, down 20 to 40 and the drop-down button 40 to 62. In touch mode 0 leaves both line
    // buttons without height.
    const int button = uiTouchMode() ? 0 : height / 3;
    GetPartInfo(sbpLineUp)->Bounds = TRect{bounds.left, bounds.top, bounds.left + width, bounds.top + button};
    GetPartInfo(sbpLineDown)->Bounds =
        TRect{bounds.left, bounds.top + button, bounds.left + width, bounds.top + 2 * button};
    FDropDownButton = TRect{bounds.left, bounds.top + 2 * button, bounds.right, bounds.bottom};
}

// ---- Painting

void TovRibbonGalleryScrollBarPainter::DrawScrollBarBackground(TuiCanvas* ACanvas, const TRect& R) {
    IovSkin* skin = FScrollBar->GetSkin();
    if (FScrollBar->IsInRibbon() && skin != nullptr) {
        // A skin part with alpha lets what lies behind show through, so that background has to be
        // painted before the part.
        if (skin->GetIsAlphaUsed(ovSkinPartGalleryItem))
            uiDrawTransparentControlBackground(FScrollBar, ACanvas, R);
        skin->DrawBackground(ACanvas->Handle(), R, ovSkinPartGalleryItem, 0);
        return;
    }
    if (TovBarPainter* painter = FScrollBar->GetBarPainter()) {
        painter->DropDownGalleryDrawScrollBarBackground(ACanvas->Handle(), R);
        return;
    }
    TuiScrollBarPainter::DrawScrollBarBackground(ACanvas, R);
}

void TovRibbonGalleryScrollBarPainter::DoDrawScrollBarPart(TuiCanvas* ACanvas, const TRect& R,
                                                           TuiScrollBarPart APart,
                                                           TuiPainterButtonState AState) {
    IovSkin* skin = FScrollBar->GetSkin();
    if (FScrollBar->IsInRibbon() && skin != nullptr) {
        // The ribbon form shows its two line buttons only: no thumb, no page areas.
        if (APart != sbpLineUp && APart != sbpLineDown) return;
        // The host's scroll limits override the state passed in: with the first row on top, the up
        // button is drawn disabled even under the mouse.
        if (!FScrollBar->IsLineButtonEnabled(APart == sbpLineDown)) AState = ovbsDisabled;
        const int part =
            APart == sbpLineUp ? ovSkinPartInRibbonGalleryScrollUp : ovSkinPartInRibbonGalleryScrollDown;
        skin->DrawBackground(ACanvas->Handle(), R, part, TovRibbonGalleryScrollBar::GetSkinState(AState));
        return;
    }
    if (TovBarPainter* painter = FScrollBar->GetBarPainter()) {
        painter->DropDownGalleryDrawScrollBarPart(ACanvas->Handle(), R, APart, AState);
        return;
    }
    TuiScrollBarPainter::DoDrawScrollBarPart(ACanvas, R, APart, AState);
}

void TovRibbonGalleryScrollBarPainter::Paint(TuiCanvas* ACanvas) {
    TuiScrollBarPainter::Paint(ACanvas);
    IovSkin* skin = FScrollBar->GetSkin();
    const TRect button = FScrollBar->DropDownButtonBounds();
    // The drop-down button is not among the parts the base paints, so it is added after them.
    // Outside the ribbon form its rectangle is empty and nothing is added.
    if (skin == nullptr || IsEmpty(button)) return;
    TuiPainterButtonState state = ovbsNormal;
    if (!FScrollBar->Enabled())
        state = ovbsDisabled;
    else if (IsDropDownButtonHot())
        state = ovbsHot;
    skin->DrawBackground(ACanvas->Handle(), button, ovSkinPartInRibbonGalleryDropDown,
                         TovRibbonGalleryScrollBar::GetSkinState(state));
}

bool TovRibbonGalleryScrollBarPainter::IsDropDownButtonHot() {
    IovRibbonGalleryScrollBarHost* host = FScrollBar->Host();
    const bool candidate = host->IsKeyboardSelected() || FScrollBar->IsMouseOverDropDownButton();
    if (!candidate || host->IsDroppedDown()) return false;
    // A hot line button wins over the keyboard selection, so that the two do not light up
    // together: with the mouse on the up button the drop-down button stays normal.
    const TuiScrollBarPart hot = FScrollBar->Helper()->ViewInfo()->HotPart;
    return hot != sbpLineUp && hot != sbpLineDown;
}
