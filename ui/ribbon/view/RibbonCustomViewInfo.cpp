/*
 * Gives the ribbon's small buttons their shared behaviour, from layout and painting to hit testing
 * and keyboard access. A container's Calculate prepares and places its buttons, after which the
 * buttons take their states from the ribbon's controller. SetState starts a fade where one applies
 * and asks for a repaint through the container, so a container that draws in another window can
 * redirect it. The keyboard helper is made on demand and can outlive its button, which is why its
 * methods reach the button through ButtonViewInfo and handle a null answer.
 */
#include "ui/ribbon/view/RibbonCustomViewInfo.h"

#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/accessibility/AccessibleInterfaces.h"
#include "ui/painters/effects/Fader.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/view/RibbonHitInfo.h"
#include "ui/ribbon/view/RibbonPainter.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

bool ovRibbonIsKeyboardSelected(const TObject* AOwner) {
    TovBarNavigationController* navigation = BarNavigationController();
    if (navigation == nullptr || AOwner == nullptr) return false;
    TovBarAccessibilityHelper* selected = navigation->GetSelectedObject();
    // The owner must be known to be alive before OwnerObject is read, because a selected helper
    // can outlast the object it stands for. The match is by address, not by content.
    return selected != nullptr && selected->IsOwnerAlive() && selected->OwnerObject() == AOwner;
}

// ---- View information

TovCustomRibbon* TovRibbonCustomViewInfo::GetRibbon() const {
    return FOwner->Ribbon();
}

TovRibbonPainter* TovRibbonCustomViewInfo::GetPainter() const {
    return ovRibbonPainter(GetRibbon());
}

void TovRibbonCustomViewInfo::Invalidate() {
    TovCustomRibbon* ribbon = GetRibbon();
    // A ribbon being destroyed is left alone, since elements can still ask for a repaint while it
    // is torn down.
    if (!ribbon->IsDestroying()) ribbon->InvalidateRect(Bounds, false);
}

// ---- Container

int TovRibbonCustomContainerViewInfo::Add(std::unique_ptr<TObject> ACell) {
    FCells.push_back(std::move(ACell));
    return GetCount() - 1;
}

void TovRibbonCustomContainerViewInfo::InvalidateRect(const TRect& R) {
    TovCustomRibbon* ribbon = GetRibbon();
    if (!ribbon->IsDestroying()) ribbon->InvalidateRect(R, false);
}

// ---- Buttons

TovRibbonCustomButtonViewInfo::~TovRibbonCustomButtonViewInfo() {
    // The fader goes first so that it holds no pointer to a dying button. The helper is told
    // before the reference is dropped, because others may still hold it and must then get null
    // from ButtonViewInfo.
    if (TovFader* fader = ovFader()) fader->Remove(this, true);
    if (FAccessibilityHelper) FAccessibilityHelper->OwnerWasDestroyed();
    FAccessibilityHelper.Reset(nullptr);
}

TovCustomRibbon* TovRibbonCustomButtonViewInfo::GetRibbon() const {
    return FOwner->GetRibbon();
}

TovRibbonPainter* TovRibbonCustomButtonViewInfo::GetPainter() const {
    return ovRibbonPainter(GetRibbon());
}

bool TovRibbonCustomButtonViewInfo::GetEnabled() {
    return GetRibbon()->GetApplicationMenuState() < 2;
}

void TovRibbonCustomButtonViewInfo::UpdateState() {
    // Disabled wins without asking the controller, and pressed is tested before hot, so a button
    // that is both under the mouse and held down shows as pressed.
    if (!GetEnabled()) {
        SetState(ovRibbonButtonDisabled);
        return;
    }
    IovRibbonController* controller = GetRibbon()->Controller();
    if (controller != nullptr && controller->GetPressedButton() == this)
        SetState(ovRibbonButtonPressed);
    else if (controller != nullptr && controller->GetHotButton() == this)
        SetState(ovRibbonButtonHot);
    else
        SetState(ovRibbonButtonNormal);
}

int TovRibbonCustomButtonViewInfo::GetEffectiveState() {
    return FState == ovRibbonButtonNormal && IsKeyboardSelected() ? ovRibbonButtonHot : FState;
}

bool TovRibbonCustomButtonViewInfo::IsKeyboardSelected() {
    // A button whose helper was never requested cannot be selected, so the navigation lookup is
    // skipped for it.
    return FAccessibilityHelper && ovRibbonIsKeyboardSelected(this);
}

void TovRibbonCustomButtonViewInfo::SetState(int AState) {
    // Compares with the state as shown, not with FState. For a button without keyboard selection
    // the two are equal, so setting hot on a hot button neither restarts the fade nor repaints.
    if (AState == GetEffectiveState()) return;
    if (GetRibbon()->CanFade())
        if (TovFader* fader = ovFader()) {
            // Only hot and normal have fade images; a change to pressed or disabled starts no
            // fade. FState is set below in either case, so the logical state does not wait for the
            // animation.
            if (AState == ovRibbonButtonHot)
                fader->FadeIn(this);
            else if (AState == ovRibbonButtonNormal)
                fader->FadeOut(this);
        }
    FState = AState;
    Invalidate();
}

void TovRibbonCustomButtonViewInfo::Invalidate() {
    // Goes through the container rather than straight to the ribbon, because Bounds are in the
    // coordinates of the window the container draws in.
    if (!uiIsRectEmpty(Bounds)) FOwner->InvalidateRect(Bounds);
}

void TovRibbonCustomButtonViewInfo::Draw(TuiCanvas* ACanvas) {
    if (uiIsRectEmpty(Bounds) || !ACanvas->RectVisible(Bounds)) return;
    const int state = GetEffectiveState();
    TovFader* fader = ovFader();
    // The fade frames hold only the background, as ProvideFadeImages draws them, so the glyph is
    // painted afterwards whether or not the fader supplied the frame.
    if (fader == nullptr || !fader->DrawFadeStep(this, ACanvas->Handle(), Bounds))
        DrawBackground(ACanvas, Bounds, state);
    DrawGlyph(ACanvas, Bounds, state);
}

bool TovRibbonCustomButtonViewInfo::GetHitInfo(TovRibbonHitInfo& AHitInfo) {
    // A miss leaves AHitInfo untouched, so a container can offer the same record to its next
    // button.
    if (!uiIsPointInRect(Bounds, AHitInfo.HitPoint)) return false;
    AHitInfo.HitTest = HitCode();
    AHitInfo.HitObject = this;
    return true;
}

TovBarAccessibilityHelper* TovRibbonCustomButtonViewInfo::GetAccessibilityHelper() {
    // Derived buttons supply their own helper by overriding CreateAccessibilityHelper; the
    // reference kept here makes later calls return the same object.
    if (!FAccessibilityHelper) FAccessibilityHelper.Reset(CreateAccessibilityHelper());
    return FAccessibilityHelper.Get();
}

TovBarAccessibilityHelper* TovRibbonCustomButtonViewInfo::CreateAccessibilityHelper() {
    return new TovRibbonCustomButtonAccessibilityHelper(this);
}

bool TovRibbonCustomButtonViewInfo::IsFadable() {
    return GetRibbon()->CanFade();
}

void TovRibbonCustomButtonViewInfo::ProvideFadeImages(TuiBitmap32*& AFadeOutImage,
                                                      TuiBitmap32*& AFadeInImage) {
    // The images start at zero whatever the button's place: Bounds of {100, 20, 130, 37} give two
    // bitmaps of 30 by 17. Both are handed over through the parameters and the button keeps no
    // pointer to them.
    const TRect r = uiMoveRectToZero(Bounds);
    AFadeOutImage = new TuiBitmap32(uiWidthOfRect(r), uiHeightOfRect(r), true);
    DrawBackground(AFadeOutImage->GetuiCanvas(), r, ovRibbonButtonNormal);
    AFadeInImage = new TuiBitmap32(uiWidthOfRect(r), uiHeightOfRect(r), true);
    DrawBackground(AFadeInImage->GetuiCanvas(), r, ovRibbonButtonHot);
}

TovFadingOptions* TovRibbonCustomButtonViewInfo::GetFadingOptions() {
    return GetRibbon()->OptionsFading()->BarItems();
}

// ---- Keyboard face of a button

TovBarManager* TovRibbonCustomButtonAccessibilityHelper::OwningBarManager() {
    TovRibbonCustomButtonViewInfo* button = ButtonViewInfo();
    return button != nullptr ? button->GetRibbon()->BarManager() : nullptr;
}

// Accepts more keys than TryNavigationKey acts on: the arrows, Tab and Escape are claimed here,
// but that method answers false for them.
bool TovRibbonCustomButtonAccessibilityHelper::AcceptsNavigationKey(WORD AKey) {
    switch (AKey) {
    case VK_LEFT:
    case VK_RIGHT:
    case VK_UP:
    case VK_DOWN:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
        return true;
    default:
        return false;
    }
}

bool TovRibbonCustomButtonAccessibilityHelper::TryNavigationKey(WORD& AKey, TShiftState) {
    TovRibbonCustomButtonViewInfo* button = ButtonViewInfo();
    if (button == nullptr || (AKey != VK_RETURN && AKey != VK_SPACE)) return false;
    // The selection is given up before the click, and neither the button nor this helper is
    // touched after Click, so a handler that frees the button leaves no later access to it.
    LoseSelection(nullptr);
    button->Click();
    return true;
}

void TovRibbonCustomButtonAccessibilityHelper::Select(bool ASetFocus) {
    TovBarAccessibilityHelper::Select(ASetFocus);
    // Selection changes the shown state without passing through SetState, so the repaint has to be
    // requested here, and again in LoseSelection.
    if (TovRibbonCustomButtonViewInfo* button = ButtonViewInfo()) button->Invalidate();
}

void TovRibbonCustomButtonAccessibilityHelper::LoseSelection(TovBarAccessibilityHelper* ANextSelectedObject) {
    TovBarAccessibilityHelper::LoseSelection(ANextSelectedObject);
    if (TovRibbonCustomButtonViewInfo* button = ButtonViewInfo()) button->Invalidate();
}

HWND TovRibbonCustomButtonAccessibilityHelper::GetOwnerWindow() {
    TovRibbonCustomButtonViewInfo* button = ButtonViewInfo();
    // Answers null while the ribbon has no window, instead of asking for a handle that does not
    // exist yet.
    if (button == nullptr || !button->GetRibbon()->HandleAllocated()) return nullptr;
    return button->GetRibbon()->Handle();
}

bool TovRibbonCustomButtonAccessibilityHelper::IsSelectableObject() {
    TovRibbonCustomButtonViewInfo* button = ButtonViewInfo();
    // An empty rectangle is how layout hides a button; such a button can be neither selected nor
    // reported as visible.
    return button != nullptr && !uiIsRectEmpty(button->Bounds);
}

LONG TovRibbonCustomButtonAccessibilityHelper::GetState(int) {
    return IsSelectableObject() ? 0 : STATE_SYSTEM_INVISIBLE;
}

void TovRibbonCustomButtonAccessibilityHelper::BoundsOnScreen(int, TRect& R) {
    // Cleared first, so every early return below leaves an empty rectangle rather than the
    // caller's old values.
    R = TRect{0, 0, 0, 0};
    TovRibbonCustomButtonViewInfo* button = ButtonViewInfo();
    if (button == nullptr || !IsSelectableObject() || !button->GetRibbon()->HandleAllocated()) return;
    const TPoint topLeft =
        button->GetRibbon()->ClientToScreen(POINT{button->Bounds.left, button->Bounds.top});
    R = uiMoveRectTo(button->Bounds, topLeft);
}

TuiAccessibilityHelper* TovRibbonCustomButtonAccessibilityHelper::GetParent() {
    TovRibbonCustomButtonViewInfo* button = ButtonViewInfo();
    return button != nullptr ? ovRibbonAccessibilityHelper(button->GetRibbon()) : nullptr;
}

TovBarAccessibilityHelper* TovRibbonCustomButtonAccessibilityHelper::GetNextAccessibleObject(int ADirection) {
    TovRibbonCustomButtonViewInfo* button = ButtonViewInfo();
    TovBarAccessibilityHelper* result = nullptr;
    if (button != nullptr && (ADirection == bndLeft || ADirection == bndRight))
        result = ovRibbonNavigationListNeighbour(button->GetRibbon(), this, ADirection);
    // The base class decides for the other directions, and also for Left and Right when the
    // navigation list offers no neighbour.
    return result != nullptr ? result : TovBarAccessibilityHelper::GetNextAccessibleObject(ADirection);
}

// ---- Buttons container

void TovRibbonButtonsContainerViewInfo::Calculate(const TRect& ABounds) {
    // The order matters: rectangles can only be given to buttons that exist, and states come last
    // because a state change invalidates the button's Bounds, which must already be the new ones.
    RecreateButtons();
    Bounds = ABounds;
    CalculateButtonsBounds(Bounds);
    UpdateButtonsState();
}

void TovRibbonButtonsContainerViewInfo::Draw(TuiCanvas* ACanvas) {
    for (int i = 0; i < GetCount(); ++i)
        Button(i)->Draw(ACanvas);
}

bool TovRibbonButtonsContainerViewInfo::GetHitInfo(TovRibbonHitInfo& AHitInfo) {
    // The first button in index order that contains the point wins, so where rectangles overlap
    // the lower index takes the hit.
    for (int i = 0; i < GetCount(); ++i)
        if (Button(i)->GetHitInfo(AHitInfo)) return true;
    return false;
}

void TovRibbonButtonsContainerViewInfo::UpdateButtonsState() {
    for (int i = GetCount() - 1; i >= 0; --i)
        Button(i)->UpdateState();
}
