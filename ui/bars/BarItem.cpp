/*
 * Keeps one command's properties (caption, hint, pictures, state, shortcut) and spreads their
 * changes to the places where it is shown. A setter stores the value and calls a ...Changed
 * method, which walks FLinks, the item's list of placements, and tells the controls that exist
 * and, for some properties, have no value of their own. Changes that affect layout go through
 * RefreshBarControls, which rebuilds the bars. An action can feed the same properties:
 * ActionChange copies them in bulk, and the action link at the end passes on single changes while
 * item and action still agree. Clicks and shortcuts go to the item's own handler or, failing that,
 * to the action.
 */
#include "ui/bars/BarItem.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/win/Screen.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/BarUpdateBracket.h"
#include "ui/bars/BarWindows.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/extitems/ItemGlyphResource.h"
#include "ui/bars/itemcontrols/ItemStylesData.h"
#include "ui/core/base/Finally.h"
#include "ui/core/base/ObjectLinks.h"

#include <algorithm>

namespace {

// The owner itself comes first, then the manager found through the owner, then the first one in
// the global list. Null is possible when that list does not exist, so the rest of the class tests
// FBarManager before using it.
TovBarManager* ManagerFor(TComponent* AOwner) {
    if (auto* manager = dynamic_cast<TovBarManager*>(AOwner)) return manager;
    if (TovBarManager* manager = GetBarManagerOfComponent(AOwner)) return manager;
    TovBarManagerList* list = BarManagerList();
    return list ? list->Managers(0) : nullptr;
}

} // namespace

// Both bitmaps and their change handlers exist before AddItem hands the item to the manager, so
// the manager gets an item whose pictures can already be used.
TovBarItem::TovBarItem(TComponent* AOwner) : TovBarComponent(AOwner) {
    FBarManager = ManagerFor(AOwner);
    FGlyph = new TBitmap;
    FGlyph->OnChange = TNotifyEvent(this, &TovBarItem::GlyphBitmapChanged);
    FLargeGlyph = new TBitmap;
    FLargeGlyph->OnChange = TNotifyEvent(this, &TovBarItem::LargeGlyphBitmapChanged);
    if (FBarManager != nullptr) FBarManager->AddItem(this);
}

// The order matters: the density follower goes first because its callback writes to FGlyph, and
// the links go while FBarManager can still bracket their removal. The bitmaps are deleted after
// everything that could draw or reload them.
TovBarItem::~TovBarItem() {
    FOwnGlyphFollower.reset();
    FStylesData.reset();
    ClearLinks();
    if (FBarManager != nullptr) FBarManager->RemoveItem(this);
    FActionLink.reset();
    delete FGlyph;
    delete FLargeGlyph;
    uiClearObjectLinks(this);
}

void TovBarItem::BeforeDestruction() {
    TovBarComponent::BeforeDestruction();
    // OnDestroy runs before the links are cleared, so a handler can still see where the item was
    // placed. The destructor's own ClearLinks then returns at once if no link was added since.
    OnDestroy(this);
    ClearLinks();
}

void TovBarItem::Loaded() {
    TovBarComponent::Loaded();
    // The loaded values take precedence: with the defaults check on, the action fills in just
    // those properties that loading left at their default.
    if (Action() != nullptr) ActionChange(Action(), true);
    OnAfterLoad(this);
}

bool TovBarItem::IsDesignState() const {
    return ComponentState().Contains(csDesigning);
}

bool TovBarItem::IsItemLoading() const {
    return ComponentState().Contains(csLoading);
}

// ---- Action

TBasicAction* TovBarItem::Action() const {
    return FActionLink ? FActionLink->Action() : nullptr;
}

void TovBarItem::SetAction(TBasicAction* AValue) {
    if (Action() == AValue) return;
    // Removing the action leaves the item's properties as the action last set them; just the
    // connection goes.
    if (AValue == nullptr) {
        FActionLink.reset();
        return;
    }
    // An action that is itself still loading causes property changes that are no user edit, so the
    // manager's modified mark is locked meanwhile. The lock has to be released on both ways out,
    // hence the catch block that rethrows.
    const bool actionLoading = AValue->ComponentState().Contains(csLoading);
    if (actionLoading && FBarManager) FBarManager->LockDesignerModified(true);
    try {
        if (!FActionLink) FActionLink = std::make_unique<TovBarItemActionLink>(this);
        FActionLink->SetAction(AValue);
        // The action's setters reach the item through the link's Set... calls, each only while that
        // property still follows; the class library's per-setter change notice is not a whole change.
        ActionChange(AValue, actionLoading);
        // Makes the action report its destruction to Notification, which drops the link before its
        // pointer dangles.
        AValue->FreeNotification(this);
    } catch (...) {
        if (actionLoading && FBarManager) FBarManager->LockDesignerModified(false, false);
        throw;
    }
    if (actionLoading && FBarManager) FBarManager->LockDesignerModified(false, false);
}

void TovBarItem::ActionChanged(TObject*) {
    if (Action() != nullptr) ActionChange(Action(), false);
}

// With ACheckDefaults a property is copied just where the item still has its default; without it
// the action overwrites all of them. For example, an item loaded with hint "Save now" and no image
// keeps the hint but takes the action's image index.
void TovBarItem::ActionChange(TObject* ASender, bool ACheckDefaults) {
    auto* action = dynamic_cast<TCustomAction*>(ASender);
    if (action == nullptr) return;
    if (!ACheckDefaults || FCaption.empty()) {
        // Keeps SetCaption from deriving a hint from the new caption. Otherwise an empty hint
        // would be filled here, and the FHint.empty() test below would then refuse the action's
        // own hint. The flag must be cleared on failure too, or automatic hints would stay off.
        FCheckDefaults = true;
        try {
            SetCaption(action->Caption());
        } catch (...) {
            FCheckDefaults = false;
            throw;
        }
        FCheckDefaults = false;
    }
    if (auto* button = dynamic_cast<TovBarButton*>(this))
        if (!ACheckDefaults || !button->Down()) button->SetDown(action->Checked());
    if (!ACheckDefaults || FEnabled) SetEnabled(action->Enabled());
    if (!ACheckDefaults || FHelpContext == 0) SetHelpContext(action->HelpContext());
    if (!ACheckDefaults || FHint.empty()) SetHint(action->Hint());
    if (!ACheckDefaults || GetCurImageIndex() == -1) SetCurImageIndex(action->ImageIndex());
    if (!ACheckDefaults || FShortCut == 0) SetShortCut(action->ShortCut());
    // An action knows just visible or not, so it yields ivAlways or ivNever; under the defaults
    // check an item set to ivInCustomizing keeps that value.
    if (!ACheckDefaults || FVisible == ivAlways) SetVisible(action->Visible() ? ivAlways : ivNever);
    if (!ACheckDefaults || !FOnClick) FOnClick = action->OnExecute();
}

void TovBarItem::Notification(TComponent* AComponent, TOperation Operation) {
    TovBarComponent::Notification(AComponent, Operation);
    // An item being destroyed releases these references in its own destructor, so nothing is done
    // here then.
    if (Operation != opRemove || ComponentState().Contains(csDestroying)) return;
    if (FActionLink && static_cast<void*>(FActionLink->Action()) == static_cast<void*>(AComponent))
        FActionLink.reset();
    if (AComponent == FScreenTip) FScreenTip = nullptr;
}

// The free notification moves along with the pointer: given up on the old tip, requested on the
// new one, so that Notification can null FScreenTip when the tip is destroyed.
void TovBarItem::SetScreenTip(TComponent* AValue) {
    if (FScreenTip == AValue) return;
    if (FScreenTip != nullptr) FScreenTip->RemoveFreeNotification(this);
    FScreenTip = AValue;
    if (FScreenTip != nullptr) FScreenTip->FreeNotification(this);
}

TComponent* TovBarItem::GetScreenTip() {
    // The handler works on a local copy, so a tip it chooses applies to this call and FScreenTip
    // stays as set.
    TComponent* tip = FScreenTip;
    OnGetScreenTip(this, tip);
    return tip;
}

// ---- The click road

void TovBarItem::Click() {
    if (!GetEnabled()) return;
    try {
        // The manager hears of the click before the item's handler or action runs. An Exception
        // from either ends at the application's handler instead of reaching the bar's input code;
        // other exception types pass through.
        if (FBarManager != nullptr) FBarManager->DoClickItem(this);
        DoClick();
    } catch (Exception& E) {
        if (Application() != nullptr) Application()->HandleException(this, &E);
    }
}

void TovBarItem::DoClick() {
    // ActionChange copies the action's OnExecute into FOnClick, so equal handlers mean the item
    // has none of its own and the click goes through the action link. A different handler replaces
    // the action entirely. At design time the action is not executed.
    TBasicAction* action = Action();
    if (FOnClick && (action == nullptr || !(action->OnExecute() == FOnClick))) {
        FOnClick(this);
        return;
    }
    if (!IsDesignState() && FActionLink) FActionLink->Execute(this);
}

void TovBarItem::DirectClick() {
    if (IsShortCutSupported()) Click();
}

// A disabled item blocks its own shortcut and those of the items below it. Zero means no shortcut
// and must not match, or an unassigned key would click the item. The item's own key is tried
// before its sub-links.
bool TovBarItem::IsShortCut(TShortCut AShortCut) {
    if (!GetEnabled()) return false;
    if (IsShortCutSupported() && AShortCut != 0 && AShortCut == FShortCut) {
        DirectClick();
        return true;
    }
    if (TovBarItemLinks* links = LinksOf()) return links->IsShortCut(AShortCut);
    return false;
}

// ---- Enabled and visible

bool TovBarItem::GetEnabled() const {
    // While the user customizes the bars at run time, an item with a category counts as enabled.
    // FEnabled keeps the real state, which returns when customizing ends.
    if (FBarManager != nullptr && FBarManager->IsCustomizing() && !FBarManager->IsDesigning() &&
        FCategory >= 0)
        return true;
    return FEnabled;
}

void TovBarItem::SetEnabled(bool AValue) {
    if (FEnabled == AValue) return;
    FEnabled = AValue;
    if (!IsItemLoading()) EnabledChanged();
}

void TovBarItem::SetVisible(TovBarItemVisible AValue) {
    if (FVisible == AValue) return;
    FVisible = AValue;
    UpdateLinksVisibility();
}

// ivAlways shows the item when CanBeVisible agrees or during customizing, ivInCustomizing during
// customizing alone, and ivNever gives false in both cases.
bool TovBarItem::IsShownAtRunTime() const {
    const bool customizing = FBarManager != nullptr && FBarManager->IsCustomizingOrDesigning();
    if (FVisible == ivAlways) return CanBeVisible() || customizing;
    return FVisible == ivInCustomizing && customizing;
}

void TovBarItem::UpdateLinksVisibility() {
    if (IsDesignState() || ComponentState().Contains(csDestroying)) return;
    // A loading item is passed over just while its manager is loading as well; an item loaded
    // later, into a finished manager, still updates its links.
    if (IsItemLoading() && FBarManager != nullptr && FBarManager->IsLoading()) return;
    ovBarWithinUpdate(FBarManager, [this] {
        // Iterates over a copy, because a link's reaction may change FLinks and invalidate the
        // iterators.
        const std::vector<TovBarItemLink*> links = FLinks;
        for (TovBarItemLink* link : links)
            link->ItemVisibleChanged();
    });
    NotifyChangeListeners(false);
}

TovBarCustomizationActions TovBarItem::GetSupportedActions() const {
    // At design time the full set only while the design controller customizes a link (its popup).
    if (IsDesignState())
        return BarDesignController()->HasCustomizedLink()
                   ? TovBarCustomizationActions{bcaReset,      bcaDelete,     bcaDeleteItem,
                                                bcaDeleteLink, bcaSelectLink, bcaCaption,
                                                bcaPosition,   bcaViewLevels, bcaDistributed,
                                                bcaBeginGroup, bcaVisible,    bcaMostRecentlyUsed}
                   : TovBarCustomizationActions{bcaDelete};
    // At run time the user can remove a link but not the item behind it.
    return {bcaReset, bcaDeleteLink, bcaCaption, bcaBeginGroup};
}

bool TovBarItem::CanDelete(bool ADestruction) {
    // With links present and no destruction asked for, DeleteSelectedObject merely clears the
    // links, so the base class need not agree.
    if (!FLinks.empty() && !ADestruction) return true;
    return TovBarComponent::CanDelete(ADestruction);
}

void TovBarItem::DeleteSelectedObject(bool ADestruction) {
    if (!CanDelete(ADestruction)) return;
    // An item with links first loses those; a second call, now without links, deletes the item.
    // After that branch the object is gone, so neither this method nor its caller may touch it.
    if (ADestruction || FLinks.empty())
        delete this;
    else
        ClearLinks();
}

// ---- Properties

void TovBarItem::SetAlign(TovBarItemAlign AValue) {
    if (FAlign == AValue) return;
    FAlign = AValue;
    RefreshBarControls();
}

// Removes the first '&' and the first "...", so "Save &As..." becomes "Save As". Since just one
// '&' goes, the escaped "Find && Replace" correctly becomes "Find & Replace".
std::string TovBarItem::GetCaptionForHint(const std::string& ACaption) {
    std::string result = ACaption;
    if (auto pos = result.find('&'); pos != std::string::npos) result.erase(pos, 1);
    if (auto pos = result.find("..."); pos != std::string::npos) result.erase(pos, 3);
    return result;
}

bool TovBarItem::IsHintDefault() const {
    // The part before '|' is the short hint; without a '|' the find result is npos and substr
    // takes the whole text. With caption "&Open...", both "Open" and "Open|Opens a file" count as
    // default.
    const std::string shortHint = FHint.substr(0, FHint.find('|'));
    return shortHint == GetCaptionForHint(FCaption);
}

void TovBarItem::SetCaption(const std::string& AValue) {
    if (FCaption == AValue) return;
    bool automaticHint = false;
    // Must be decided before FCaption changes, because IsHintDefault compares the hint with the
    // old caption. A hint the user wrote differs from it and is left alone.
    if (!FCheckDefaults && !IsSubItem()) automaticHint = FHint.empty() || IsHintDefault();
    FCaption = AValue;
    if (IsItemLoading()) return;
    if (automaticHint) {
        // Just the short part follows the caption: when "&Open..." becomes "&Load...", the hint
        // "Open|Opens a file" becomes "Load|Opens a file".
        const std::string shortHint = GetCaptionForHint(AValue);
        const auto bar = FHint.find('|');
        FHint = bar != std::string::npos ? shortHint + "|" + FHint.substr(bar + 1) : shortHint;
    }
    CaptionChanged();
}

void TovBarItem::SetCategory(int AValue) {
    // During loading the number is stored unchecked and the item keeps its place in the manager's
    // list.
    if (IsItemLoading()) {
        FCategory = AValue;
        return;
    }
    if (FBarManager == nullptr || FBarManager->IndexOfItem(this) < 0) return;
    if (AValue < 0 || AValue >= FBarManager->Categories()->Count()) return;
    // The item moves behind the last item of its new category.
    int last = -1;
    for (int i = 0; i < FBarManager->ItemCount(); ++i)
        if (FBarManager->Items(i) != this && FBarManager->Items(i)->Category() == AValue) last = i;
    if (last >= 0) {
        const int own = FBarManager->IndexOfItem(this);
        // Taking the item out shifts the later ones down by one, so the target depends on the side
        // it comes from. With last = 3, an item at 5 moves to 4, while one at 1 moves to 3; both
        // end up directly behind the former last item.
        FBarManager->MoveItem(own, own > last ? last + 1 : last);
    }
    FCategory = AValue;
    NotifyChangeListeners(true);
}

void TovBarItem::SetDescription(const std::string& AValue) {
    if (FDescription == AValue) return;
    FDescription = AValue;
    NotifyChangeListeners(false);
}

void TovBarItem::SetName(const std::string& NewName) {
    TovBarComponent::SetName(NewName);
    if (!(IsDesignState() && NewName.empty())) NotifyChangeListeners(false);
}

void TovBarItem::SetGlyph(TBitmap* AValue) {
    // Copies the picture into the item's own bitmap, so the caller keeps AValue and FGlyph stays
    // the same object. The bitmap's OnChange then leads to GlyphBitmapChanged, which is why no
    // notification is made here.
    FGlyph->Assign(AValue);
}

void TovBarItem::SetLargeGlyph(TBitmap* AValue) {
    FLargeGlyph->Assign(AValue);
}

// Stores the pointer and not a copy of the text, so AName must live as long as the item uses it; a
// string literal does. If loading fails, the previous name is put back and the current glyph
// remains.
bool TovBarItem::SetOwnGlyph(const char* AName) {
    const char* previous = FOwnGlyphName;
    FOwnGlyphName = AName;
    if (!LoadOwnGlyph()) {
        FOwnGlyphName = previous;
        return false;
    }
    // Created once and kept: on a change of screen density it loads the picture again. When
    // another glyph has replaced the item's own, the name is null and the callback does nothing.
    if (!FOwnGlyphFollower)
        FOwnGlyphFollower = std::make_unique<olva::win::TScreenDensityFollower>([this] {
            if (FOwnGlyphName != nullptr) LoadOwnGlyph();
        });
    return true;
}

bool TovBarItem::LoadOwnGlyph() {
    TBitmap glyph;
    if (!ovBarLoadResourceBitmap(&glyph, FOwnGlyphName)) return false;
    // Tells GlyphBitmapChanged that this change is the item's own picture. Without the flag,
    // SetGlyph would clear FOwnGlyphName and the next density change would no longer reload it.
    FLoadingOwnGlyph = true;
    const TovFinally loaded([this] { FLoadingOwnGlyph = false; });
    SetGlyph(&glyph);
    return true;
}

void TovBarItem::GlyphBitmapChanged(TObject*) {
    // Any other glyph given to the item replaces its own for good.
    if (!FLoadingOwnGlyph) FOwnGlyphName = nullptr;
    GlyphChanged();
}

void TovBarItem::LargeGlyphBitmapChanged(TObject*) {
    LargeGlyphChanged();
}

void TovBarItem::SetImageIndex(int AValue) {
    if (FImageIndex == AValue) return;
    FImageIndex = AValue;
    GlyphChanged();
}

void TovBarItem::ApplyLargeImageIndex(int AValue) {
    if (FLargeImageIndex == AValue) return;
    FLargeImageIndex = AValue;
    LargeGlyphChanged();
}

void TovBarItem::SetPaintStyle(TovBarPaintStyle AValue) {
    if (FPaintStyle == AValue) return;
    FPaintStyle = AValue;
    if (!IsItemLoading()) PaintStyleChanged();
}

void TovBarItem::SetShortCut(TShortCut AValue) {
    if (FShortCut == AValue) return;
    FShortCut = AValue;
    if (!IsItemLoading()) ShortCutChanged();
}

void TovBarItem::SetShowCaption(bool AValue) {
    if (FShowCaption == AValue) return;
    FShowCaption = AValue;
    if (!IsItemLoading()) RefreshBarControls();
}

void TovBarItem::SetWidth(int AValue) {
    // A negative width is ignored, not clamped to 0, and the old width stays.
    if (AValue < 0 || AValue == FWidth) return;
    FWidth = AValue;
    if (!IsItemLoading()) WidthChanged();
}

std::string TovBarItem::GetDefaultCaption() const {
    return uiGetResourceString(ovSBAR_NEWITEMCAPTION);
}

TCustomImageList* TovBarItem::ImageListOf() const {
    return FBarManager ? FBarManager->ImageOptions()->Images() : nullptr;
}

bool TovBarItem::CanBePlacedOn(TovBarPlacement, TovBar*, std::string& AErrorText) {
    AErrorText.clear();
    return true;
}

const TovBarItemControlClass* TovBarItem::GetControlClass(bool) const {
    TovBarItemList* list = BarItemList();
    // Looks up the dynamic type, so a derived item is searched under its own class and not under
    // its base.
    return list ? list->ItemControlClassOf(typeid(*this)) : nullptr;
}

// ---- Links

TovBarItemLink* TovBarItem::Links(int AIndex) const {
    return AIndex >= 0 && AIndex < LinkCount() ? FLinks[AIndex] : nullptr;
}

TovBarItemLink* TovBarItem::GetActiveItemLink() const {
    for (TovBarItemLink* link : FLinks)
        if (link->Control() != nullptr && link->Control()->IsActive()) return link;
    return nullptr;
}

void TovBarItem::AddLinkRef(TovBarItemLink* ALink) {
    // A link is listed once at most; a duplicate would make the item notify the same control
    // twice.
    if (std::find(FLinks.begin(), FLinks.end(), ALink) == FLinks.end()) FLinks.push_back(ALink);
}

void TovBarItem::RemoveLinkRef(TovBarItemLink* ALink) {
    std::erase(FLinks, ALink);
}

void TovBarItem::ClearLinks() {
    if (FLinks.empty()) return;
    // The bracket is used just when a link sits on a toolbar and the manager is neither being
    // destroyed nor already locked. In other cases the links are deleted directly.
    bool bracket = false;
    if (FBarManager != nullptr && !FBarManager->BeingDestroyed() && !FBarManager->IsUpdateLocked())
        for (TovBarItemLink* link : FLinks)
            if (IovBarControl* control = link->LinksBarControl(); control && control->Kind() == bckToolbar)
                bracket = true;
    auto work = [this] {
        // The loop ends only because a link's destructor takes it out of FLinks through
        // RemoveLinkRef. Iterating over FLinks instead would break, as the vector shrinks with
        // every delete.
        while (!FLinks.empty())
            delete FLinks.back(); // the link leaves the list as it goes
    };
    if (bracket)
        ovBarWithinUpdate(FBarManager, work);
    else
        work();
}

// ---- Notifications

void TovBarItem::CaptionChanged() {
    // A link whose user gave it a caption of its own does not follow the item's.
    for (TovBarItemLink* link : FLinks)
        if (link->Control() && !link->UserDefine().Contains(udCaption)) link->Control()->CaptionChanged();
    NotifyChangeListeners(false);
}

void TovBarItem::EnabledChanged() {
    for (TovBarItemLink* link : FLinks)
        if (TovBarItemControl* control = link->Control()) {
            control->ResetCachedValues(false);
            control->EnabledChanged();
        }
    NotifyChangeListeners(false);
}

void TovBarItem::GlyphChanged() {
    // Two passes: the cached values of all affected controls are dropped before the first control
    // reacts, so that no layout started by one of them uses another's old glyph size.
    for (TovBarItemLink* link : FLinks)
        if (link->Control() && !link->UserDefine().Contains(udGlyph))
            link->Control()->ResetCachedValues(true);
    for (TovBarItemLink* link : FLinks)
        if (link->Control() && !link->UserDefine().Contains(udGlyph)) link->Control()->GlyphChanged();
    NotifyChangeListeners(false);
}

void TovBarItem::HotGlyphChanged() {
    for (TovBarItemLink* link : FLinks)
        if (TovBarItemControl* control = link->Control()) {
            control->ResetCachedValues(false);
            control->HotGlyphChanged();
        }
}

void TovBarItem::LargeGlyphChanged() {
    // Works in two passes like GlyphChanged, but udGlyph is not consulted: a link with its own
    // glyph is told of a new large picture as well.
    for (TovBarItemLink* link : FLinks)
        if (link->Control()) link->Control()->ResetCachedValues(true);
    for (TovBarItemLink* link : FLinks)
        if (link->Control()) link->Control()->LargeGlyphChanged();
    NotifyChangeListeners(false);
}

void TovBarItem::ShortCutChanged() {
    // Just the sub-menu bars are rebuilt for a new shortcut; bars of other kinds stay as they are.
    RefreshBarControls(TovBarControlKinds{bckSubMenu});
    NotifyChangeListeners(false);
}

void TovBarItem::WidthChanged() {
    for (TovBarItemLink* link : FLinks)
        if (link->Control() && !link->UserDefine().Contains(udWidth)) link->Control()->WidthChanged();
}

void TovBarItem::UpdateLinkControls() {
    for (TovBarItemLink* link : FLinks)
        if (TovBarItemControl* control = link->Control()) {
            control->CalcDrawParamsAndParts();
            control->Repaint();
        }
}

void TovBarItem::InvalidateLinks() {
    for (TovBarItemLink* link : FLinks) {
        TovBarItemControl* control = link->Control();
        if (control == nullptr) continue;
        IovBarControl* parent = link->LinksBarControl();
        // The selected control of an active bar is passed over; the item's other controls are
        // repainted.
        if (parent != nullptr && parent->IsActive() && parent->SelectedControl() == control) continue;
        control->Repaint();
    }
}

void TovBarItem::UpdateActionLink() {
    if (FActionLink) FActionLink->Update();
}

void TovBarItem::RefreshBarControls(TovBarControlKinds AKinds) {
    // Remembers the bars already handled, so an item with two links on one bar and a third on
    // another causes two rebuilds, not three.
    std::vector<IovBarControl*> done;
    for (TovBarItemLink* link : FLinks) {
        IovBarControl* parent = link->Control() ? link->LinksBarControl() : nullptr;
        if (parent == nullptr || !AKinds.Contains(parent->Kind())) continue;
        if (std::find(done.begin(), done.end(), parent) != done.end()) continue;
        done.push_back(parent);
        // The bar in use is not rebuilt while this link's control is its selected one, since a
        // rebuild would hit the control the user is working with.
        if (parent->SelectedControl() == link->Control() && parent->IsActive()) continue;
        parent->Rebuild();
    }
}

// ---- Styles

TuiStyle* TovBarItem::GetStyleByIndex(int AIndex) const {
    return FStylesData != nullptr ? FStylesData->GetStyle(AIndex) : nullptr;
}

void TovBarItem::SetStyleByIndex(int AIndex, TuiStyle* AValue) {
    // The style store is created with the first real style, so items without styles cost nothing
    // and GetStyleByIndex returns null for them. GetStyleCount is virtual and fixes the number of
    // slots at this moment; the edit item, for instance, has two.
    if (FStylesData == nullptr) {
        if (AValue == nullptr) return;
        FStylesData = std::make_unique<TovBarItemStylesData>(GetStyleCount(), this);
        FStylesData->OnChange = TovBarItemStylesChangeEvent(this, &TovBarItem::StylesChanged);
    }
    FStylesData->SetStyle(AIndex, AValue);
}

void TovBarItem::StylesChanged(TovBarItemStylesChange AKind) {
    if (AKind == bscLayout) {
        // A new font changes the controls' sizes: they are made again and their bars laid out.
        for (TovBarItemLink* link : std::vector<TovBarItemLink*>(FLinks))
            link->RecreateControl();
        RefreshBarControls();
        return;
    }
    // Changes that leave the layout alone need no new controls: they take over the styles and are
    // repainted.
    for (TovBarItemLink* link : FLinks)
        if (TovBarItemControl* control = link->Control()) control->UpdateStyles();
    InvalidateLinks();
}

// ---- Index and assignment

int TovBarItem::Index() const {
    return FBarManager ? FBarManager->IndexOfItem(const_cast<TovBarItem*>(this)) : -1;
}

void TovBarItem::SetIndex(int AValue) {
    const int current = Index();
    // Index gives -1 without a manager, so the first test also guards the FBarManager access.
    if (current >= 0 && AValue != current) FBarManager->MoveItem(current, AValue);
}

void TovBarItem::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovBarItem*>(Source);
    if (source == nullptr) {
        TovBarComponent::Assign(Source);
        return;
    }
    // The action comes first because setting it overwrites caption, hint, enabled state and more;
    // the setters below then restore the source's own values. For the same reason the hint follows
    // the caption, which may derive one. Links and the name are not copied.
    SetAction(source->Action());
    SetAlign(source->FAlign);
    SetCaption(source->FCaption);
    SetCategory(source->FCategory);
    SetDescription(source->FDescription);
    SetEnabled(source->FEnabled);
    SetHelpContext(source->FHelpContext);
    SetHint(source->FHint);
    KeyTip = source->KeyTip;
    MergeKind = source->MergeKind;
    SetMergeOrder(source->FMergeOrder);
    SetStyle(source->Style());
    SetScreenTip(source->FScreenTip);
    SetVisible(source->FVisible);
    Data = source->Data;
    SetGlyph(source->FGlyph);
    SetImageIndex(source->FImageIndex);
    SetLargeGlyph(source->FLargeGlyph);
    ApplyLargeImageIndex(source->FLargeImageIndex);
    SetShortCut(source->FShortCut);
    FOnClick = source->FOnClick;
}

void TovBarItem::AssignTo(TPersistent* Dest) {
    auto* action = dynamic_cast<TCustomAction*>(Dest);
    if (action == nullptr) {
        TovBarComponent::AssignTo(Dest);
        return;
    }
    action->SetCaption(FCaption);
    if (auto* button = dynamic_cast<TovBarButton*>(this)) action->SetChecked(button->Down());
    action->SetEnabled(FEnabled);
    action->SetHelpContext(FHelpContext);
    action->SetHint(FHint);
    action->SetImageIndex(FImageIndex);
    action->SetShortCut(FShortCut);
    // ivInCustomizing has no equivalent in the action's yes-or-no Visible, so the action's value
    // is left alone in that case.
    if (FVisible != ivInCustomizing) action->SetVisible(FVisible == ivAlways);
    action->SetOnExecute(FOnClick);
}

// ---- TovBarItemActionLink

TovBarItemActionLink::TovBarItemActionLink(TObject* AClient)
    : TActionLink(AClient), FItem(dynamic_cast<TovBarItem*>(AClient)) {
    // The methods below use FItem without testing it, so a client that is no bar item is refused
    // here.
    if (FItem == nullptr) throw EInvalidCast("Invalid class typecast");
}

bool TovBarItemActionLink::IsCaptionLinked() {
    // A property follows the action as long as both values are equal. If the item's caption was
    // changed to "Store" while the action says "Save", a new action caption no longer reaches the
    // item. The test needs the action to report its old value still when it calls the setter
    // below.
    return TActionLink::IsCaptionLinked() && FItem->Caption() == CustomAction()->Caption();
}

bool TovBarItemActionLink::IsCheckedLinked() {
    auto* button = dynamic_cast<TovBarButton*>(FItem);
    return TActionLink::IsCheckedLinked() && button != nullptr && button->Down() == CustomAction()->Checked();
}

bool TovBarItemActionLink::IsEnabledLinked() {
    return TActionLink::IsEnabledLinked() && FItem->GetEnabled() == CustomAction()->Enabled();
}

bool TovBarItemActionLink::IsHelpContextLinked() {
    return TActionLink::IsHelpContextLinked() && FItem->HelpContext() == CustomAction()->HelpContext();
}

bool TovBarItemActionLink::IsHintLinked() {
    return TActionLink::IsHintLinked() &&
           (FItem->GetHint() == CustomAction()->Hint() || FItem->IsHintDefault());
}

bool TovBarItemActionLink::IsImageIndexLinked() {
    return TActionLink::IsImageIndexLinked() && FItem->GetCurImageIndex() == CustomAction()->ImageIndex();
}

bool TovBarItemActionLink::IsShortCutLinked() {
    return TActionLink::IsShortCutLinked() && FItem->ShortCut() == CustomAction()->ShortCut();
}

bool TovBarItemActionLink::IsVisibleLinked() {
    return TActionLink::IsVisibleLinked() &&
           FItem->Visible() == (CustomAction()->Visible() ? ivAlways : ivNever);
}

bool TovBarItemActionLink::IsOnExecuteLinked() {
    // Makes the same comparison as DoClick: while the handlers are equal, a new OnExecute replaces
    // the item's handler; an item with a handler of its own keeps it.
    return FAction != nullptr && FItem->OnClick() == FAction->OnExecute();
}

void TovBarItemActionLink::SetCaption(const std::string& Value) {
    if (IsCaptionLinked()) FItem->SetCaption(Value);
}

void TovBarItemActionLink::SetChecked(bool Value) {
    // The static_cast relies on IsCheckedLinked, which is true only if the item really is a
    // TovBarButton.
    if (IsCheckedLinked()) static_cast<TovBarButton*>(FItem)->SetDown(Value);
}

void TovBarItemActionLink::SetEnabled(bool Value) {
    if (IsEnabledLinked()) FItem->SetEnabled(Value);
}

void TovBarItemActionLink::SetHelpContext(int Value) {
    if (IsHelpContextLinked()) FItem->SetHelpContext(Value);
}

void TovBarItemActionLink::SetHint(const std::string& Value) {
    if (IsHintLinked()) FItem->SetHint(Value);
}

void TovBarItemActionLink::SetImageIndex(int Value) {
    if (IsImageIndexLinked()) FItem->SetCurImageIndex(Value);
}

void TovBarItemActionLink::SetShortCut(TShortCut Value) {
    if (IsShortCutLinked()) FItem->SetShortCut(Value);
}

void TovBarItemActionLink::SetVisible(bool Value) {
    if (IsVisibleLinked()) FItem->SetVisible(Value ? ivAlways : ivNever);
}

void TovBarItemActionLink::SetOnExecute(const TNotifyEvent& Value) {
    if (IsOnExecuteLinked()) FItem->SetOnClick(Value);
}
