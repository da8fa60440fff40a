/*
 * Implements the extra buttons in a toolbar's title and the collection that holds them. Mouse
 * positions enter through UpdateStates, which sets each enabled button's state; SetState then
 * tells the toolbar's window to show or drop the hint and reports the change to the collection.
 * Merging copies buttons into another toolbar's collection and marks each copy with the collection
 * it came from, and Unmerge relies on that mark to find them again.
 */
#include "ui/bars/caption/BarCaptionButtons.h"

#include "platform/vcl/Bitmap.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarUpdateBracket.h"
#include "ui/bars/BarWindows.h"
#include "ui/core/base/CoreClasses.h"

#include <algorithm>

namespace {

// Left and top edges count as inside, right and bottom do not. For neighbours spanning x 0..16 and
// 16..32, x = 16 belongs to the second one only.
bool Contains(const RECT& R, POINT P) {
    return P.x >= R.left && P.x < R.right && P.y >= R.top && P.y < R.bottom;
}

bool IsEmpty(const RECT& R) {
    return R.right <= R.left || R.bottom <= R.top;
}

} // namespace

// ---- TovBarCaptionButton

TovBarCaptionButton::TovBarCaptionButton(TCollection* ACollection)
    : TCollectionItem(ACollection), FGlyph(new TBitmap),
      FFreeNotificator(std::make_unique<TuiFreeNotificator>(nullptr)) {
    // Editing the glyph in place reports a change just as SetGlyph does, since both end in the
    // bitmap's OnChange.
    FGlyph->OnChange = TNotifyEvent(this, &TovBarCaptionButton::GlyphChanged);
    FFreeNotificator->OnComponentFreed = TuiComponentFreedEvent(
        [this](TComponent* AComponent) {
            if (AComponent == FScreenTip) FScreenTip = nullptr;
        },
        this);
}

TovBarCaptionButton::~TovBarCaptionButton() {
    // Both handlers are detached before the glyph is deleted, so no late notification reaches a
    // button that is half gone.
    FFreeNotificator->RemoveSender(FScreenTip);
    FFreeNotificator->OnComponentFreed = nullptr;
    FGlyph->OnChange = nullptr;
    delete FGlyph;
}

TovBarCaptionButtons* TovBarCaptionButton::Buttons() const {
    return static_cast<TovBarCaptionButtons*>(Collection());
}

void TovBarCaptionButton::SetEnabled(bool AValue) {
    FEnabled = AValue;
    // The state is reset even when the value is the same: enabling a hot button again makes it
    // normal and withdraws its hint.
    SetState(AValue ? cbsNormal : cbsDisabled);
}

void TovBarCaptionButton::SetGlyph(TBitmap* AValue) {
    FGlyph->Assign(AValue);
}

void TovBarCaptionButton::GlyphChanged(TObject*) {
    Changed(false);
}

void TovBarCaptionButton::SetScreenTip(TComponent* AValue) {
    // Returning early on the same tip keeps the notificator's senders in step with FScreenTip: the
    // old one removed, the new one added, once per change.
    if (FScreenTip == AValue) return;
    FFreeNotificator->RemoveSender(FScreenTip);
    FScreenTip = AValue;
    FFreeNotificator->AddSender(FScreenTip);
}

void TovBarCaptionButton::SetState(int AValue) {
    // Mouse moves mostly repeat the current state; leaving here spares a hint call and a repaint
    // for each of them.
    if (FState == AValue) return;
    FState = AValue;
    if (IovBarControl* control = BarControl()) control->CaptionButtonHint(this, AValue == cbsHot);
    Changed(false);
}

void TovBarCaptionButton::SetOnClick(const TNotifyEvent& AValue) {
    FOnClick = AValue;
    // Passing true reports a change of the collection as a whole, where the state and glyph
    // setters report this item alone.
    Changed(true);
}

IovBarControl* TovBarCaptionButton::BarControl() const {
    TovBar* bar = Buttons() ? Buttons()->GetBar() : nullptr;
    return bar ? bar->GetControl() : nullptr;
}

void TovBarCaptionButton::DoClick() {
    FOnClick(this);
}

bool TovBarCaptionButton::GetHintText(std::string& AHint) const {
    // AHint is left untouched when the button is not hot, so callers must look at the result
    // first.
    if (FState != cbsHot) return false;
    AHint = Hint;
    return true;
}

bool TovBarCaptionButton::GetBarHint(std::string& AText, std::string& AShortCut) {
    AShortCut.clear();
    return GetHintText(AText) && !AText.empty();
}

TPoint TovBarCaptionButton::GetBarHintPosition(const TPoint& ACursorPos, int AHintHeight) {
    // Starting from the cursor position gives a usable answer when the toolbar has no window to
    // ask.
    TPoint P = ACursorPos;
    if (IovBarControl* control = BarControl()) control->GetHintPosition(P, ACursorPos, AHintHeight);
    return P;
}

void TovBarCaptionButton::Merge(TovBarCaptionButton* AButton) {
    Assign(AButton);
    // Assign does not copy the origin, so it is set here. It is the immediate source: merging A
    // into B and then B into C marks C's copies with B, not A.
    FMergedFrom = AButton->Buttons();
}

void TovBarCaptionButton::Unmerge(TovBarCaptionButtons* AButtons) {
    // The toolbar's own buttons have no origin and survive even a null AButtons. A matching copy
    // deletes itself, so the caller must not touch it after this call.
    if (FMergedFrom != nullptr && (AButtons == nullptr || FMergedFrom == AButtons)) delete this;
}

void TovBarCaptionButton::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovBarCaptionButton*>(Source);
    if (source == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    // Bounds, the current state and the merge origin stay out of the copy: they belong to the
    // place where a button is shown.
    SetEnabled(source->FEnabled);
    SetGlyph(source->FGlyph);
    Hint = source->Hint;
    KeyTip = source->KeyTip;
    SetScreenTip(source->FScreenTip);
    SetOnClick(source->FOnClick);
}

// ---- TovBarCaptionButtons

TovBarCaptionButtons::TovBarCaptionButtons(TovBar* AOwner)
    : TuiOwnedInterfacedCollection(AOwner, CollectionItemClass<TovBarCaptionButton>()), FBar(AOwner) {}

TovBarCaptionButton* TovBarCaptionButtons::Add() {
    TovBarCaptionButton* button = nullptr;
    ovWithinCollectionUpdate(this, [&] { button = static_cast<TovBarCaptionButton*>(TCollection::Add()); });
    return button;
}

int TovBarCaptionButtons::IndexAtPos(POINT P) const {
    // Disabled buttons are passed over, so a point on one gives -1 unless an enabled button also
    // covers it.
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Enabled() && Contains(Items(i)->Bounds, P)) return i;
    return -1;
}

RECT TovBarCaptionButtons::GetBoundsRect() const {
    RECT result{};
    for (int i = 0; i < Count(); ++i) {
        const RECT& r = Items(i)->Bounds;
        if (IsEmpty(r)) continue;
        // The first non-empty bounds replace the zero rectangle instead of being joined with it.
        // Bounds (10,2,26,18) and (30,2,46,18) give (10,2,46,18); a union with the zero rectangle
        // would start at 0,0.
        if (IsEmpty(result)) {
            result = r;
            continue;
        }
        result.left = std::min(result.left, r.left);
        result.top = std::min(result.top, r.top);
        result.right = std::max(result.right, r.right);
        result.bottom = std::max(result.bottom, r.bottom);
    }
    return result;
}

void TovBarCaptionButtons::UpdateStates(POINT P, bool APressed) {
    // The button under P first: moving from one button to the next, the new one's hint replaces the
    // shown one at once before the old one lets go of it.
    for (const bool under : {true, false})
        for (int i = 0; i < Count(); ++i) {
            TovBarCaptionButton* button = Items(i);
            if (!button->Enabled() || Contains(button->Bounds, P) != under) continue;
            button->SetState(under ? (APressed ? cbsPressed : cbsHot) : cbsNormal);
        }
}

void TovBarCaptionButtons::Merge(TovBarCaptionButtons* AButtons) {
    // A collection merged into itself would double its own buttons, so that is refused along with
    // null.
    if (AButtons == nullptr || AButtons == this) return;
    ovWithinCollectionUpdate(this, [&] {
        const int count = AButtons->Count();
        for (int i = 0; i < count; ++i)
            static_cast<TovBarCaptionButton*>(TCollection::Add())->Merge(AButtons->Items(i));
    });
}

void TovBarCaptionButtons::Unmerge(TovBarCaptionButtons* AButtons) {
    ovWithinCollectionUpdate(this, [&] {
        // Deleting a button shifts the later ones down. Going backwards, removing index 1 of 3
        // moves only index 2, which has already been visited.
        for (int i = Count() - 1; i >= 0; --i)
            Items(i)->Unmerge(AButtons);
    });
}
