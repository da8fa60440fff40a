/*
 * Lets a panel host ordinary controls by laying a child window of the status bar over it. Style
 * and control point at each other, and either may be destroyed first, so each side cuts the link
 * before it frees or notifies the other. The panel's layout reaches the control through
 * BoundsChanged, and the control in turn stretches its children over itself. SetContainer is the
 * one place where a control is linked, replaced or freed by the style.
 */
#include "ui/bars/statusbar/StatusBarContainer.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Pen.h"
#include "ui/bars/statusbar/StatusBar.h"
#include "ui/core/base/Geometry.h"

// ---- Control

TovStatusBarContainerControl::TovStatusBarContainerControl(TComponent* AOwner) : TuiControl(AOwner) {
    ControlStyle().Include(csAcceptsControls);
    // With this flag Visible = False hides the control in the form designer too, so it disappears
    // there along with its panel.
    ControlStyle().Include(csNoDesignVisible);
    SetTabStop(false);
    SetFocusOnClick(false);
    SetScrollBars(ssNone);
}

TovStatusBarContainerControl::~TovStatusBarContainerControl() {
    // Still linked: the panel loses its container and goes back to showing text.
    if (TovStatusBarContainerPanelStyle* style = FPanelStyle) {
        // The link is cut first, because ContainerDestroyed may free the style. Nothing may use
        // the style after that call.
        FPanelStyle = nullptr;
        style->ContainerDestroyed();
    }
}

// In the designer children keep the positions they are given by hand. A style without a status bar
// counts as not designing.
bool TovStatusBarContainerControl::CanAlignChildControls() const {
    if (FPanelStyle == nullptr || !FPanelStyle->AlignControl()) return false;
    TovStatusBar* bar = FPanelStyle->StatusBar();
    return bar == nullptr || !bar->IsDesigning();
}

// Each child gets the whole client area, so several children lie on top of each other. Its own
// alignment is cleared first, as it would otherwise compete with the bounds set here.
void TovStatusBarContainerControl::AlignChildControls() {
    if (!CanAlignChildControls()) return;
    for (int i = 0; i < ControlCount(); ++i) {
        TControl* child = Controls(i);
        child->SetAlign(alNone);
        child->SetBounds(0, 0, Width(), Height());
    }
}

void TovStatusBarContainerControl::AlignControls(TControl* AControl, RECT& ARect) {
    // The inherited alignment runs first so that the stretching has the last word.
    TuiControl::AlignControls(AControl, ARect);
    AlignChildControls();
}

void TovStatusBarContainerControl::Resize() {
    TuiControl::Resize();
    AlignChildControls();
}

void TovStatusBarContainerControl::Notification(TComponent* AComponent, TOperation AOperation) {
    TuiControl::Notification(AComponent, AOperation);
}

void TovStatusBarContainerControl::Paint() {
    const TRect client{0, 0, Width(), Height()};
    TovStatusBar* bar = FPanelStyle != nullptr ? FPanelStyle->StatusBar() : nullptr;
    if (bar != nullptr) {
        TovStatusBarPainter::DrawContainerBackground(bar, Canvas()->Handle(), client);
    } else {
        Canvas()->Brush()->SetColor(clBtnFace);
        Canvas()->FillRect(client);
    }
    // The hatching shows the drop area in the designer. The brush goes back to solid because the
    // canvas keeps its style for later drawing.
    if (!ComponentState().Contains(csDesigning)) return;
    Canvas()->Pen()->SetColor(clBtnShadow);
    Canvas()->Brush()->SetColor(clBtnShadow);
    Canvas()->Brush()->SetStyle(bsBDiagonal);
    Canvas()->Rectangle(client);
    Canvas()->Brush()->SetStyle(bsSolid);
}

// ---- Style

TovStatusBarContainerPanelStyle::TovStatusBarContainerPanelStyle(TovStatusBarPanel* AOwner)
    : TovStatusBarPanelStyle(AOwner) {
    // While the bar is loading, reading or updating no control is made, and the style stays
    // without one until SetContainer supplies it. Otherwise the control belongs to the bar's owner
    // but has the bar as its parent.
    TovStatusBar* bar = StatusBar();
    if (bar == nullptr) return;
    const TComponentState state = bar->ComponentState();
    if (state.Contains(csLoading) || state.Contains(csReading) || state.Contains(csUpdating)) return;
    auto* container = new TovStatusBarContainerControl(bar->Owner());
    // For a bar named StatusBar1 and a panel with ID 2 the name tried first is
    // StatusBar1Container2, then StatusBar1Container3 if the owner already has that component.
    // Without an owner the first name is taken.
    if (bar->IsDesigning() && AOwner != nullptr) {
        // Named after the bar, the first free number from the panel's ID on.
        for (int n = AOwner->ID();; ++n) {
            const std::string name = bar->Name() + "Container" + std::to_string(n);
            if (bar->Owner() == nullptr || bar->Owner()->FindComponent(name) == nullptr) {
                container->SetName(name);
                break;
            }
        }
    }
    // Linking comes before parenting, so visibility is settled and the control can find its style
    // and bar by the time it enters the window. Its bounds follow with the layout that
    // SetPanelStyleClass triggers.
    SetContainer(container);
    container->SetParent(bar);
}

TovStatusBarContainerPanelStyle::~TovStatusBarContainerPanelStyle() {
    SetContainer(nullptr);
}

void TovStatusBarContainerPanelStyle::SetAlignControl(bool AValue) {
    if (AValue == FAlignControl) return;
    FAlignControl = AValue;
    if (FContainer != nullptr) FContainer->AlignChildControls();
}

// Both pointers between style and old control are cleared before the delete; otherwise the
// control's destructor would call ContainerDestroyed and switch the panel to text in the middle of
// this change. A missing bar gives an empty state, so the old control is then deleted.
void TovStatusBarContainerPanelStyle::SetContainer(TovStatusBarContainerControl* AValue) {
    if (AValue == FContainer) return;
    if (FContainer != nullptr) {
        TovStatusBarContainerControl* old = FContainer;
        FContainer = nullptr;
        old->SetPanelStyle(nullptr);
        TovStatusBar* bar = StatusBar();
        const TComponentState state = bar != nullptr ? bar->ComponentState() : TComponentState{};
        // While the bar is being read, destroyed or updated the control is only forgotten.
        if (!(state.Contains(csLoading) || state.Contains(csReading) || state.Contains(csDestroying) ||
              state.Contains(csUpdating)))
            delete old;
    }
    FContainer = AValue;
    if (FContainer != nullptr) FContainer->SetPanelStyle(this);
    UpdateSubControlVisibility();
}

// Clearing the pointer first keeps this style's destructor, which runs inside SetStyleKind, from
// deleting the control a second time. A missing bar is treated like one being destroyed, and the
// panel is left as it is.
void TovStatusBarContainerPanelStyle::ContainerDestroyed() {
    FContainer = nullptr;
    if (TovStatusBarPanel* panel = Owner()) {
        TovStatusBar* bar = StatusBar();
        const bool going = bar == nullptr || bar->ComponentState().Contains(csDestroying);
        // The panel switches back to text (this style goes with the switch).
        if (!going) panel->SetStyleKind(0);
    }
}

// For a bordered panel at 0, 2 to 100, 22 the margins of 1 give 1, 3 to 99, 21, so before any
// allowance for the grip the control is 98 wide and 18 high.
void TovStatusBarContainerPanelStyle::BoundsChanged(const TRect& R) {
    if (FContainer == nullptr) return;
    TovStatusBarPanel* panel = Owner();
    const TRect margins =
        TovStatusBarPainter::ContainerMargins(panel != nullptr && TovStatusBarPainter::IsBordered(panel));
    TRect bounds = uiShrinkRectByMargins(R, margins);
    ExcludeSizeGrip(bounds);
    FContainer->SetBounds(bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top);
}

// The source's control is not shared; its name is looked up among this bar's own children, and the
// last match wins. If none matches, SetContainer(nullptr) drops the current control. A source
// without a control leaves the current one in place.
void TovStatusBarContainerPanelStyle::AssignStyle(TovStatusBarPanelStyle* AStyle) {
    TovStatusBarPanelStyle::AssignStyle(AStyle);
    auto* source = dynamic_cast<TovStatusBarContainerPanelStyle*>(AStyle);
    if (source == nullptr) return;
    FAlignControl = source->FAlignControl;
    if (source->FContainer == nullptr) return;
    // The bar's container child of the same name, ignoring case.
    TovStatusBarContainerControl* match = nullptr;
    if (TovStatusBar* bar = StatusBar())
        for (int i = 0; i < bar->ControlCount(); ++i)
            if (auto* child = dynamic_cast<TovStatusBarContainerControl*>(bar->Controls(i));
                child != nullptr && SameText(child->Name(), source->FContainer->Name()))
                match = child;
    SetContainer(match);
}

// The control shows when its panel exists and is visible and the bar is not hiding its panels.
// SetVisible, SetSimplePanel and SetContainer call this, so a new condition belongs here and not
// in them.
void TovStatusBarContainerPanelStyle::UpdateSubControlVisibility() {
    if (FContainer == nullptr) return;
    TovStatusBar* bar = StatusBar();
    TovStatusBarPanel* panel = Owner();
    FContainer->SetVisible(panel != nullptr && panel->Visible() && (bar == nullptr || !bar->HidesPanels()));
}

void TovStatusBarContainerPanelStyle::RestoreDefaults() {
    FAlignControl = true;
    TovStatusBarPanelStyle::RestoreDefaults();
}
