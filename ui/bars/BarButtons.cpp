/*
 * Runs the checked state, grouping and click rules of bar buttons, and keeps a large button's
 * small image index in step with its large one. Group members hold no pointers to each other: a
 * button finds its partners by scanning the manager's items for the same nonzero group index, so
 * without a manager the group rules do not apply. Simple visual changes go through
 * InvalidateLinks, while those that can alter the layout go through RefreshBarControls. On large
 * buttons FSynchronizing separates index changes made by the synchronization from those made by a
 * caller.
 */
#include "ui/bars/BarButtons.h"

#include "platform/vcl/Bitmap.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"

// ---- TovBarButton

TovBarButton::TovBarButton(TComponent* AOwner) : TovBarButtonLikeItem(AOwner) {
    UnclickAfterDoing = true;
}

std::string TovBarButton::GetDefaultCaption() const {
    return uiGetResourceString(ovSBAR_NEWBUTTONCAPTION);
}

void TovBarButton::SetDown(bool AValue) {
    // Pressing needs a checkable style; releasing does not.
    if (AValue == FDown || (!Checkable() && AValue)) return;
    TovBarButton* released = nullptr;
    // While loading, the group is not consulted, so a stored state is accepted whatever the order
    // in which the buttons are read.
    if (!IsItemLoading() && Checkable() && FGroupIndex != 0 && FBarManager != nullptr) {
        TovBarButton* otherDown = nullptr;
        for (int i = 0; i < FBarManager->ItemCount(); ++i) {
            auto* other = dynamic_cast<TovBarButton*>(FBarManager->Items(i));
            if (other != nullptr && other != this && other->Checkable() &&
                other->FGroupIndex == FGroupIndex && other->FDown) {
                otherDown = other;
                break;
            }
        }
        if (AValue)
            released = otherDown;
        else if (!FAllowAllUp && otherDown == nullptr)
            return;
    }
    FDown = AValue;
    if (IsItemLoading()) return;
    InvalidateLinks();
    // This button must already be down here. The partner's own SetDown(false) searches the group
    // again and, without AllowAllUp, is refused unless it finds another button down. With A down
    // and B pressed, B is set first, then A finds B and goes up.
    if (released != nullptr) released->SetDown(false);
}

void TovBarButton::SetMainPartEnabled(bool AValue) {
    if (FMainPartEnabled == AValue) return;
    FMainPartEnabled = AValue;
    if (!IsItemLoading()) InvalidateLinks();
}

void TovBarButton::SetButtonStyle(TovBarButtonStyle AValue) {
    if (FButtonStyle == AValue) return;
    FButtonStyle = AValue;
    // The style change releases the button whatever its group says.
    FDown = false;
    if (!IsItemLoading()) {
        InvalidateLinks();
        RefreshBarControls();
    }
    NotifyChangeListeners(false);
}

void TovBarButton::SetGroupIndex(int AValue) {
    if (FGroupIndex == AValue) return;
    // A button that is not checkable gets 0 instead, so the style has to be set before the group
    // index.
    FGroupIndex = Checkable() ? AValue : 0;
    // The new group may already have a pressed button, so the down state is not carried over.
    FDown = false;
    if (!IsItemLoading()) InvalidateLinks();
}

void TovBarButton::SetAllowAllUp(bool AValue) {
    if (FAllowAllUp == AValue) return;
    FAllowAllUp = AValue;
    if (FGroupIndex == 0 || FBarManager == nullptr) return;
    // The setting belongs to the whole group. The field is written directly, so the partners do
    // not start scans of their own.
    for (int i = 0; i < FBarManager->ItemCount(); ++i)
        if (auto* other = dynamic_cast<TovBarButton*>(FBarManager->Items(i));
            other && other->FGroupIndex == FGroupIndex)
            other->FAllowAllUp = AValue;
}

bool TovBarButton::CanClick(TovBarItemLink* ALink) const {
    if (!TovBarButtonLikeItem::CanClick(ALink)) return false;
    // Outside a toolbar, or with no link, the inherited check is enough. On a toolbar the caption
    // must also be showing, by the link's style or else by its control's.
    if (ALink == nullptr || dynamic_cast<TovBar*>(ALink->Links()->OwnerObject()) == nullptr) return true;
    const TovBarPaintStyle style = ALink->EffectivePaintStyle();
    bool shown = style == psCaption || style == psCaptionGlyph;
    if (!shown && ALink->Control() != nullptr) {
        const TovBarPaintStyle effective = ALink->Control()->EffectivePaintStyle();
        shown = effective == psCaption || effective == psCaptionGlyph;
    }
    return shown && CaptionShownOnToolbar();
}

void TovBarButton::DirectClick() {
    // Toggled before the inherited click, so whatever that runs sees the new state. If the group
    // refuses the release, Down stays true and the click still goes on.
    if (GetEnabled() && Checkable()) SetDown(!FDown);
    TovBarButtonLikeItem::DirectClick();
}

TovBarCustomizationActions TovBarButton::GetSupportedActions() const {
    TovBarCustomizationActions actions = TovBarButtonLikeItem::GetSupportedActions() + bcaPaintStyle;
    if (IsDesignState()) actions.Include(bcaButtonGroup);
    return actions;
}

TovBarCustomizationActions TovBarLargeButton::GetSupportedActions() const {
    return TovBarButton::GetSupportedActions() - bcaPaintStyle;
}

void TovBarButton::PaintStyleChanged() {
    // A link whose user-defined settings include the paint style keeps its own and is skipped.
    for (int i = 0; i < LinkCount(); ++i)
        if (TovBarItemLink* link = Links(i); link->Control() && !link->UserDefine().Contains(udPaintStyle))
            link->Control()->PaintStyleChanged();
}

// ---- TovBarLargeButton

TovBarLargeButton::TovBarLargeButton(TComponent* AOwner) : TovBarButton(AOwner), FHotGlyph(new TBitmap) {
    FHotGlyph->OnChange = TNotifyEvent([this](TObject*) { HotGlyphChanged(); }, this);
    SetShowCaption(true);
}

TovBarLargeButton::~TovBarLargeButton() {
    delete FHotGlyph;
}

void TovBarLargeButton::SetAutoGrayScale(bool AValue) {
    if (FAutoGrayScale == AValue) return;
    FAutoGrayScale = AValue;
    InvalidateLinks();
}

void TovBarLargeButton::SetGlyphLayout(TovBarGlyphLayout AValue) {
    if (FGlyphLayout == AValue) return;
    FGlyphLayout = AValue;
    RefreshBarControls();
}

void TovBarLargeButton::SetHeight(int AValue) {
    if (AValue < 0 || AValue == FHeight) return;
    FHeight = AValue;
    RefreshBarControls();
}

void TovBarLargeButton::SetWidth(int AValue) {
    if (AValue < 0 || AValue == Width()) return;
    TovBarButton::SetWidth(AValue);
    RefreshBarControls();
}

void TovBarLargeButton::SetHotImageIndex(int AValue) {
    if (FHotImageIndex == AValue) return;
    FHotImageIndex = AValue;
    HotGlyphChanged();
}

void TovBarLargeButton::HotGlyphChanged() {
    for (int i = 0; i < LinkCount(); ++i)
        if (TovBarItemControl* control = Links(i)->Control()) control->HotGlyphChanged();
}

void TovBarLargeButton::SetSyncImageIndex(bool AValue) {
    if (FSyncImageIndex == AValue) return;
    FSyncImageIndex = AValue;
    // Switching on copies the large index at once; switching off leaves the small index as it is.
    if (AValue) {
        FSynchronizing = true;
        TovBarButton::SetImageIndex(LargeImageIndex());
        FSynchronizing = false;
    }
}

void TovBarLargeButton::SetImageIndex(int AValue) {
    // An index set by a caller ends the synchronization. With large index 7, SetImageIndex(3)
    // gives a small index of 3, and a later change of the large one leaves it alone.
    if (!FSynchronizing && !IsItemLoading()) FSyncImageIndex = false;
    TovBarButton::SetImageIndex(AValue);
}

void TovBarLargeButton::ApplyLargeImageIndex(int AValue) {
    TovBarButton::ApplyLargeImageIndex(AValue);
}

void TovBarLargeButton::LargeGlyphChanged() {
    // The flag stops a nested call from copying again. It is cleared on an exception too, because
    // left set it would block later synchronization.
    if (FSyncImageIndex && !FSynchronizing) {
        FSynchronizing = true;
        try {
            TovBarButton::SetImageIndex(LargeImageIndex());
        } catch (...) {
            FSynchronizing = false;
            throw;
        }
        FSynchronizing = false;
    }
    TovBarButton::LargeGlyphChanged();
}
