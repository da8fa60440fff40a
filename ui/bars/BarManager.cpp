/*
 * Keeps the items, bars, groups, categories and docks behind one window's toolbars and menus, and
 * carries changes in them to the screen. Changes are bracketed by a counted update lock, and
 * releasing the outermost one runs RefreshAfterUpdate, which rebuilds the marked bars, lays out
 * the docks and repaints the other bars. Loading resolves item links first, then applies bar
 * values, the stored layout and category visibility. State flags tell the setters and events which
 * phase the manager is in. Docks are only referenced, while items and groups are deleted together
 * with the manager.
 */
#include "ui/bars/BarManager.h"
#include "ui/bars/popupmenus/PopupMenuLinks.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/IniFile.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/WinControl.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/BarWindows.h"
#include "ui/bars/customize/dialogs/BarNameDialog.h"
#include "ui/bars/customize/form/BarCustomizationForm.h"
#include "ui/bars/layout/BarLayoutDiagnostics.h"
#include "ui/bars/mdi/BarMDIState.h"
#include "ui/bars/popupmenus/PopupComponent.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Registries.h"
#include "ui/core/base/ServiceObjects.h"
#include "ui/core/base/SystemInfo.h"
#include "ui/core/controls/LookAndFeel.h"
#include "ui/core/controls/SystemPaletteNotifier.h"

#include <algorithm>

namespace {

// A null owner stands for the application's main form; the result is still null when there is no
// application or no main form yet.
TComponent* ResolveOwner(TComponent* AOwner) {
    if (AOwner == nullptr && Application() != nullptr) return Application()->MainForm();
    return AOwner;
}

// The owner checks run before the component exists, so a refused manager touches no list.
TComponent* CheckedOwner(TComponent* AOwner) {
    TComponent* owner = ResolveOwner(AOwner);
    // The cast of a null pointer is null as well, so a missing main form is refused in the same
    // way as an owner that is not a window control.
    if (dynamic_cast<TWinControl*>(owner) == nullptr)
        throw EovException(uiGetResourceString(ovSBAR_BARMANAGERBADOWNER));
    // One manager per owner, compared by pointer. Without a list there is no other manager to
    // clash with, so the check is skipped.
    if (TovBarManagerList* list = BarManagerList())
        for (int i = 0; i < list->Count(); ++i)
            if (list->Managers(i)->Owner() == owner)
                throw EovException(uiGetResourceString(ovSBAR_BARMANAGERMORETHANONE));
    return owner;
}

} // namespace

namespace bar_manager_detail {

// Adapter that lets the manager hear about system parameter changes without implementing the
// listener interface itself.
class TSystemInfoListener : public IovSystemInfoListener {
public:
    explicit TSystemInfoListener(TovBarManager* AManager) : FManager(AManager) {}
    void Changed(UINT ASPICode) override { FManager->SystemInfoChanged(ASPICode); }

private:
    // Not owned. The manager owns this listener and unregisters it in its destructor, so the
    // pointer stays valid for as long as calls can arrive.
    TovBarManager* FManager;
};

} // namespace bar_manager_detail

// The owner is checked in the initializer, so an exception there leaves nothing to undo. The body
// creates the parts first and hooks up their events directly after each one, so a handler can be
// called as soon as its part exists.
TovBarManager::TovBarManager(TComponent* AOwner) : TuiCustomComponent(CheckedOwner(AOwner)) {
    FState &= ~bmsCreating;
    ovBarAddBarManager(this);
    FBackgrounds = new TovBarBackgrounds(this);
    FLookAndFeel = new TuiLookAndFeel(this);
    // A change of the look and feel replaces the painter, whichever of its values changed.
    FLookAndFeel->OnChanged = TuiLookAndFeelChangedEvent(
        [this](TuiLookAndFeel*, TuiLookAndFeelValues) { RecreatePainter(); }, this);
    // Assigned directly because SetStyle would recreate the painter, and the first one is only
    // made by CreateDefaultPainter further down.
    FStyle = bmsEnhanced;
    FItems = new TovBarComponentList;
    FCategories = new TovBarManagerCategories(this);
    FBars = new TovBars(this);
    FBarCaptionFont = new TFont;
    FEditFont = new TFont;
    FFont = new TFont;
    FFont->OnChange = TNotifyEvent(this, &TovBarManager::FontChanged);
    FGroups = new TovBarComponentList;
    FDockColor = clBtnFace;
    // Derived from the percentage; SetMostRecentItemsPercents works it out again whenever that
    // changes.
    FMostRecentlyUsedUseCount = CalcMostRecentlyUsedUseCount();
    SetUseSystemFont(true);
    RecreateBrushes();
    // Paired with uiReleaseOffice11Palette at the end of the destructor; the two calls must stay
    // balanced for each manager.
    uiReferenceOffice11Colors();
    FPaletteNotifier = std::make_unique<TuiSystemPaletteChangedNotifier>(false);
    FPaletteNotifier->OnSystemPaletteChanged = TEvent<>([this] { SystemColorsChanged(); }, this);
    FImageOptions = new TovBarImageOptions(this);
    FImageOptions->OnSizeChanged = TNotifyEvent(this, &TovBarManager::ImageOptionsSizeChanged);
    FImageOptions->OnAppearanceChanged = TNotifyEvent(this, &TovBarManager::ImageOptionsAppearanceChanged);
    FImageOptions->OnImageListChanged = TEvent<int>([this](int AIndex) { ImageListChanged(AIndex); }, this);
    CreateDefaultPainter();
    FReadIniFileHandlers = std::make_unique<TuiEventHandlerCollection>();
    FWriteIniFileHandlers = std::make_unique<TuiEventHandlerCollection>();
    FMDIStateChangedHandlers = std::make_unique<TuiEventHandlerCollection>();
    FMDIStateHelper = std::make_unique<TovBarManagerMDIStateHelper>(this);
    FPopupMenuLinks = std::make_unique<TovBarPopupMenuLinks>(this);
    // The designed layout, written after loading, is what resets go back to; a design environment has
    // no use for it.
    if (!IsDesigning()) FSavedState = std::make_unique<TMemIniFile>("");
    // The system's parameters reach the manager: its font follows the system's menu font, which a change
    // of the screen's density makes anew.
    if (!IsDesigning()) {
        // The system info object gets a bare pointer, so the listener has to be removed from it
        // before it is freed.
        FSystemInfoListener = std::make_unique<bar_manager_detail::TSystemInfoListener>(this);
        if (TovSystemInfo* info = ovSystemInfo()) info->AddListener(FSystemInfoListener.get());
    }
}

// The order matters throughout: things that call back into the manager go first, then the bars,
// then the items the bars show, and last the lists that dying items and groups still reach for.
TovBarManager::~TovBarManager() {
    // Whoever keeps items of this manager (the customizing's internal items) ends them while the manager
    // is whole: an item's end removes it from the manager's lists and its links from the bars.
    SendFreeNotifications();
    // Popup menus the manager owns go while it is whole: their windows ask it on the way out.
    for (int i = ComponentCount() - 1; i >= 0; --i)
        if (i < ComponentCount())
            if (auto* menu = dynamic_cast<TovBarCustomPopupComponent*>(Components(i))) menu->Free();
    // From here on a new manager for the same owner passes CheckedOwner, and searches through the
    // list no longer meet this one.
    ovBarRemoveBarManager(this);
    // Unregistering comes before the reset, as the system info object would otherwise be left with
    // a pointer to a freed listener. A design-time manager has no listener and skips this.
    if (FSystemInfoListener != nullptr)
        if (TovSystemInfo* info = ovSystemInfo()) info->RemoveListener(FSystemInfoListener.get());
    FSystemInfoListener.reset();
    FPaletteNotifier.reset();
    // Ends a running customization while bars and items still exist, since the switch walks
    // through both. It returns at once when none is running.
    SetIsCustomizing(false);
    // The controls' context menus go back to their own before anything else of the manager goes.
    FPopupMenuLinks.reset();
    // Only the bars go here. The collection object itself stays until the items' turn is near,
    // because code called in between still loops over it.
    FBars->Clear();
    delete FImageOptions;
    FImageOptions = nullptr;
    // The handler is dropped first so that the end of the look and feel cannot ask a
    // half-destroyed manager for a new painter.
    FLookAndFeel->OnChanged = nullptr;
    delete FLookAndFeel;
    FLookAndFeel = nullptr;
    // Groups and items are the manager's to end, whoever owns them.
    while (FGroups->Count() > 0)
        delete FGroups->Components(FGroups->Count() - 1);
    delete FFont;
    delete FEditFont;
    delete FBarCaptionFont;
    delete FBars;
    FBars = nullptr;
    FSavedState.reset();
    // The system-menu items go before the items they sit among.
    FMDIStateHelper.reset();
    // Both loops of this kind count on the deleted object taking itself off the list through
    // RemoveItem or RemoveGroupRef; an entry that stayed would be deleted a second time. Taking
    // the last one keeps the remaining indexes unchanged.
    while (FItems->Count() > 0)
        delete FItems->Components(FItems->Count() - 1);
    delete FCategories;
    FCategories = nullptr;
    delete FItems;
    // With the pointer null, ItemCount answers 0 and AddItem and RemoveItem do nothing, so late
    // calls do not touch the freed list.
    FItems = nullptr;
    delete FGroups;
    FGroups = nullptr;
    delete FBackgrounds;
    for (HBRUSH& brush : FFlatBrushes)
        if (brush != nullptr) {
            // GDI brushes are not freed by C++ destructors, so each one created is given back by
            // hand.
            DeleteObject(brush);
            brush = nullptr;
        }
    uiReleaseOffice11Palette();
}

// CheckedOwner has refused any other kind of owner, so for a living manager this finds the window
// control it was created with.
TWinControl* TovBarManager::OwnerWinControl() const {
    return dynamic_cast<TWinControl*>(Owner());
}

TCustomForm* TovBarManager::GetParentForm() const {
    return GetControlForm(OwnerWinControl(), fkNearest);
}

TCustomForm* TovBarManager::GetTopForm() const {
    return GetControlForm(OwnerWinControl(), fkOutermost);
}

TCustomForm* TovBarManager::GetMDIOrTopForm() const {
    return GetControlForm(OwnerWinControl(), fkMDIChild);
}

// Covers more than csLoading: bmsInLoaded keeps the answer true while Loaded does its own work.
// Code that must already act during Loaded, such as SetCategoryItemsVisible, tests csLoading alone
// instead.
bool TovBarManager::IsLoading() const {
    return ComponentState().Contains(csLoading) || (FState & bmsInLoaded) != 0;
}

bool TovBarManager::IsDesigning() const {
    return ComponentState().Contains(csDesigning);
}

bool TovBarManager::BeingDestroyed() const {
    return ComponentState().Contains(csDestroying);
}

// ---- Items

int TovBarManager::ItemCount() const {
    return FItems ? FItems->Count() : 0;
}

// An index out of range gives null rather than an exception. The plain cast is valid because
// AddItem, which takes items only, is what fills the list.
TovBarItem* TovBarManager::Items(int AIndex) const {
    if (FItems == nullptr || AIndex < 0 || AIndex >= FItems->Count()) return nullptr;
    return static_cast<TovBarItem*>(FItems->Components(AIndex));
}

int TovBarManager::IndexOfItem(TovBarItem* AItem) const {
    return FItems ? FItems->IndexOf(AItem) : -1;
}

// Adding an item twice has no effect, so an item occurs once in the list and one RemoveItem is
// enough to take it out.
void TovBarManager::AddItem(TovBarItem* AItem) {
    if (FItems != nullptr && FItems->IndexOf(AItem) < 0) FItems->Add(AItem);
}

void TovBarManager::RemoveItem(TovBarItem* AItem) {
    if (FItems != nullptr) FItems->Remove(AItem);
}

// Ignores case, as component names do. With several matches the one earliest in the list wins.
TovBarItem* TovBarManager::GetItemByName(const std::string& AName) const {
    for (int i = 0; i < ItemCount(); ++i)
        if (SameText(Items(i)->Name(), AName)) return Items(i);
    return nullptr;
}

// The previous content of the list is dropped, and the result keeps the manager's item order.
void TovBarManager::GetItemsByCategory(int ACategory, std::vector<TovBarItem*>& AList) const {
    AList.clear();
    for (int i = 0; i < ItemCount(); ++i)
        if (Items(i)->Category() == ACategory) AList.push_back(Items(i));
}

void TovBarManager::GetVisibleItemsByCategory(int ACategory, std::vector<TovBarItem*>& AList) const {
    AList.clear();
    for (int i = 0; i < ItemCount(); ++i) {
        TovBarItem* item = Items(i);
        if (item->Category() != ACategory) continue;
        // A designer still has to reach items that are never shown, so they are left out at run
        // time only.
        if (!IsDesigning() && item->Visible() == ivNever) continue;
        AList.push_back(item);
    }
}

void TovBarManager::MoveItem(int AFrom, int ATo) {
    // Both positions must already exist; an index equal to the count is refused and does not mean
    // "to the end".
    if (AFrom == ATo || AFrom < 0 || ATo < 0 || AFrom >= ItemCount() || ATo >= ItemCount()) return;
    FItems->Move(AFrom, ATo);
}

// Exchanges neighbours until a pass finds nothing to swap. The strict comparison leaves items of
// the same category in their order: categories 2, 1, 1 become 1, 1, 2 with the two 1s unswapped.
// Called from Loaded, the swaps do not mark the design as modified, because DesignerModified
// ignores calls while loading.
void TovBarManager::SortItemsByCategory() {
    for (bool swapped = true; swapped;) {
        swapped = false;
        for (int i = 0; i + 1 < ItemCount(); ++i)
            if (Items(i)->Category() > Items(i + 1)->Category()) {
                FItems->Exchange(i, i + 1);
                DesignerModified();
                swapped = true;
            }
    }
}

// The first letter of the class name, the usual T, is cut off before a number is added:
// "TovBarLabel" gives "ovBarLabel1", or "ovBarLabel2" if the first is taken. A name of one letter
// is kept whole. With a designer at hand, it chooses the name instead.
std::string TovBarManager::MakeUniqueItemName(const std::string& AItemClassName) const {
    const std::string base = AItemClassName.size() > 1 ? AItemClassName.substr(1) : AItemClassName;
    if (IsDesigning() && FDesigner != nullptr) return FDesigner->UniqueName(base);
    for (int n = 1;; ++n) {
        const std::string name = base + std::to_string(n);
        if (GetItemByName(name) == nullptr) return name;
    }
}

// ---- Bars

TovBar* TovBarManager::GetBarByName(const std::string& AName) const {
    for (int i = 0; i < FBars->Count(); ++i)
        if (SameText(FBars->GetItem(i)->Name(), AName)) return FBars->GetItem(i);
    return nullptr;
}

// Captions are compared exactly, with case, unlike the names in GetBarByName.
TovBar* TovBarManager::GetBarByCaption(const std::string& ACaption) const {
    for (int i = 0; i < FBars->Count(); ++i)
        if (FBars->GetItem(i)->Caption() == ACaption) return FBars->GetItem(i);
    return nullptr;
}

std::string TovBarManager::MakeUniqueBarCaption(const std::string& ABase) const {
    for (int n = 1;; ++n) {
        const std::string caption = ABase + std::to_string(n);
        if (GetBarByCaption(caption) == nullptr) return caption;
    }
}

// While loading, the designer is not asked and the counting below is used. That search also checks
// the owner's components, because a bar's name must not clash with a button or another component
// of the form.
std::string TovBarManager::MakeUniqueBarName(const std::string& ABase) const {
    if (IsDesigning() && !IsLoading() && FDesigner != nullptr) return FDesigner->UniqueName(ABase);
    for (int n = 1;; ++n) {
        const std::string name = ABase + std::to_string(n);
        bool taken = GetBarByName(name) != nullptr;
        if (!taken && Owner() != nullptr) taken = Owner()->FindComponent(name) != nullptr;
        if (!taken) return name;
    }
}

// Returns null if the name dialog is cancelled, before anything has been created or locked.
// Otherwise the new bar is set up completely inside both update locks, so it appears in its final
// place.
TovBar* TovBarManager::AddToolbar(bool AAsMainMenu, bool AAskName) {
    std::string caption = MakeUniqueBarCaption(uiGetResourceString(ovSBAR_TOOLBARNEWNAME));
    if (AAskName && !ShowBarNameDialog(caption, bnkToolbar, bnmAdd, nullptr, this)) return nullptr;
    TovBar* bar = nullptr;
    BeginUpdate();
    FBars->BeginUpdate();
    try {
        bar = FBars->Add();
        bar->SetCaption(caption);
        TWinControl* owner = OwnerWinControl();
        const POINT corner{owner->Left(), owner->Top()};
        // Without a screen object the work area is all zeros, which still gives the comparisons
        // below a usable edge.
        RECT work = Screen() ? Screen()->MonitorFromPoint(corner)->WorkareaRect() : RECT{};
        // The floating position is 50 pixels left of the owner, or 10 right of it when that would
        // leave the work area. With the area starting at 0, an owner at 200 gives 150, while one
        // at 30 and 400 wide gives 30 + 400 + 10 = 440.
        bar->SetFloatLeft(owner->Left() - 50 < work.left ? owner->Left() + owner->Width() + 10
                                                         : owner->Left() - 50);
        bar->SetFloatTop(owner->Top() < work.top ? work.top + 10 : owner->Top());
        bar->SetDockingStyle(dsTop);
        if (AAsMainMenu) {
            // The main menu takes the first row, whereas other bars go below the rows already
            // there.
            bar->SetRow(0);
            bar->SetIsMainMenu(true);
            bar->SetVisible(true);
        } else {
            IovBarDock* top = FBars->DockControls(dsTop);
            // Rows count from 0, so the number of rows is the index of a new one: with two rows in
            // use the bar gets row 2.
            bar->SetRow(top ? top->RowCount() : 0);
            // The bar claims the row for itself just while it is being shown, so that it does not
            // join another one; afterwards the row is open to other bars again.
            bar->SetOneOnRow(true);
            bar->SetVisible(true);
            bar->SetOneOnRow(false);
        }
    } catch (...) {
        // The locks are released in the reverse of the order they were taken in, here and on the
        // normal path. Leaving one held would keep the bars from being refreshed.
        FBars->EndUpdate();
        EndUpdate(true);
        throw;
    }
    FBars->EndUpdate();
    EndUpdate(true);
    return bar;
}

// ---- Groups

TovBarGroup* TovBarManager::CreateGroup() {
    // The form is the group's owner as a component, but the manager deletes it through FGroups as
    // well, so callers must not delete a group behind the manager's back without RemoveGroupRef
    // being reached.
    auto* group = new TovBarGroup(Owner());
    AddGroup(group);
    return group;
}

TovBarGroup* TovBarManager::Groups(int AIndex) const {
    if (AIndex < 0 || AIndex >= FGroups->Count()) return nullptr;
    return static_cast<TovBarGroup*>(FGroups->Components(AIndex));
}

void TovBarManager::AddGroup(TovBarGroup* AGroup) {
    // The group learns its manager even if it is listed already; only the list entry is guarded
    // against duplicates.
    AGroup->AssignBarManager(this);
    if (FGroups->IndexOf(AGroup) < 0) FGroups->Add(AGroup);
}

void TovBarManager::RemoveGroupRef(TovBarGroup* AGroup) {
    if (FGroups != nullptr) FGroups->Remove(AGroup);
}

// ---- Dock controls

void TovBarManager::AddDockControl(IovBarDock* ADock) {
    // Docks are not owned here. Null and repeated docks are ignored, so each one is refreshed once
    // per update.
    if (ADock != nullptr &&
        std::find(FDockControls.begin(), FDockControls.end(), ADock) == FDockControls.end())
        FDockControls.push_back(ADock);
}

// Detaches each bar before the dock goes. A bar showing in the dock is hidden first, while it can
// still reach the dock, and only then loses its references to it.
void TovBarManager::RemoveDockControl(IovBarDock* ADock) {
    for (int i = FBars->Count() - 1; i >= 0; --i) {
        TovBar* bar = FBars->GetItem(i);
        if (bar->GetRealDockControl() == ADock && bar->Visible()) bar->SetVisible(false);
        if (bar->DockControl() == ADock) bar->SetDockControl(nullptr);
        if (bar->DockedDockControl() == ADock) {
            bar->SetDockedDockingStyle(bar->DockedDockingStyle());
            bar->SetDockedDockControl(nullptr);
        }
    }
    std::erase(FDockControls, ADock);
    // A built-in dock is also registered with the bars by its side, so that entry has to be
    // emptied too.
    if (ADock->IsBuiltIn()) FBars->SetDockControl(ADock->DockingStyle(), nullptr);
}

IovBarDock* TovBarManager::DockControls(int AIndex) const {
    return AIndex >= 0 && AIndex < DockControlCount() ? FDockControls[AIndex] : nullptr;
}

// ---- Categories

TovBarItemVisible TovBarManager::GetCategoryItemsVisible(int AIndex) const {
    // An unknown category hides its items, while a known one without stored data counts as always
    // visible.
    if (AIndex < 0 || AIndex >= FCategories->Count()) return ivNever;
    TovBarCategoryData* data = FCategories->Data(AIndex);
    return data ? data->ItemsVisible : ivAlways;
}

namespace {

bool BarHasShownLinks(TovBar* ABar) {
    return ABar->ItemLinks()->CanVisibleItemCount() > 0;
}

} // namespace

// Gives the new visibility to the category's items, and hides or brings back bars that became
// empty or filled through it. An unknown category, for which no data can be made, is ignored.
void TovBarManager::SetCategoryItemsVisible(int AIndex, TovBarItemVisible AValue) {
    TovBarCategoryData* data = FCategories->EnsureData(AIndex);
    if (data == nullptr) return;
    // Items may not all be read yet, so the value is only kept here; Loaded passes it to this
    // method again once they are.
    if (ComponentState().Contains(csLoading)) {
        data->StreamedItemsVisible = AValue;
        return;
    }
    const TovBarItemVisible previous = data->ItemsVisible;
    data->ItemsVisible = AValue;
    if (!IsDesigning()) {
        // Taken before any item changes, so that bars which were already empty are told apart from
        // those this call empties.
        std::vector<bool> wasEmpty;
        for (int i = 0; i < FBars->Count(); ++i)
            wasEmpty.push_back(!BarHasShownLinks(FBars->GetItem(i)));
        BeginUpdate();
        try {
            std::vector<TovBarItem*> items;
            GetItemsByCategory(AIndex, items);
            if (AValue == ivAlways) std::reverse(items.begin(), items.end());
            // Items follow only if they still had the category's former value; one that was given
            // a visibility of its own keeps it. Hiding goes through the items forwards, showing
            // goes backwards.
            for (TovBarItem* item : items)
                if (item->Visible() == previous) item->SetVisible(AValue);
            if (FAutoHideEmptyBars) {
                for (int i = 0; i < FBars->Count(); ++i) {
                    TovBar* bar = FBars->GetItem(i);
                    const bool empty = !BarHasShownLinks(bar);
                    // Only a visible bar that lost its last shown link in this call is hidden, and
                    // it is marked as hidden by the manager. The mark is what lets the branch
                    // below bring it back, so a bar hidden by the user stays hidden.
                    if (AValue == ivNever && empty && !wasEmpty[i] && bar->Visible()) {
                        bar->SetVisible(false);
                        bar->SetInternallyHidden(true);
                    } else if (AValue == ivAlways && bar->InternallyHidden() && !empty) {
                        bar->SetVisible(true);
                    }
                }
            }
        } catch (...) {
            EndUpdate(true);
            throw;
        }
        EndUpdate(true);
    }
    if (previous != AValue) DesignerModified();
}

bool TovBarManager::GetCategoryVisible(int AIndex) const {
    TovBarCategoryData* data = FCategories->Data(AIndex);
    if (AIndex < 0 || AIndex >= FCategories->Count()) return false;
    return data ? data->Visible : true;
}

void TovBarManager::SetCategoryVisible(int AIndex, bool AValue) {
    // Only the category's own visibility changes here; its items and their links are not touched.
    if (TovBarCategoryData* data = FCategories->EnsureData(AIndex)) {
        data->Visible = AValue;
        DesignerModified();
    }
}

// Turns a position among the visible categories into an index among all of them. With the second
// of three hidden, shown index 1 gives 2: the first category counts it down to 0, the hidden one
// is skipped without counting, and the third matches. A position beyond the visible ones gives -1.
int TovBarManager::GetRealCategoryIndex(int AShownIndex) const {
    if (IsDesigning()) return AShownIndex;
    for (int i = 0; i < FCategories->Count(); ++i)
        if (GetCategoryVisible(i) && AShownIndex-- == 0) return i;
    return -1;
}

// ---- Update lock

void TovBarManager::LockUpdate(bool ASetRedraw) {
    // Only the outermost lock acts. It stops the docks' redrawing if asked, and clears the changed
    // marks so that the matching unlock rebuilds what changed in between.
    if (++FLockUpdate == 1) RefreshAfterUpdate(true, false, ASetRedraw, false);
}

void TovBarManager::UnlockUpdate(bool ARebuild, bool ASetRedraw) {
    // An unlock without a lock is ignored, as a negative count would keep later locks from being
    // seen as the outermost.
    if (FLockUpdate == 0) return;
    // The count drops even during destruction, but no refresh follows, because the docks and bars
    // may be on their way out.
    if (--FLockUpdate == 0 && !BeingDestroyed()) RefreshAfterUpdate(false, ARebuild, ASetRedraw, false);
}

// Lets redrawing go on without rebuilding or repainting anything. The changed marks are still
// cleared, so those changes cause no rebuild later.
void TovBarManager::UnlockUpdateQuietly(bool ASetRedraw) {
    if (FLockUpdate == 0) return;
    if (--FLockUpdate == 0 && !BeingDestroyed()) RefreshAfterUpdate(false, false, ASetRedraw, true);
}

// Runs at both ends of an update. On locking, only the redraw switch and the clearing of the marks
// apply; on release, the changed submenu comes first, then the changed bars, the docks and finally
// the bars that were not rebuilt.
void TovBarManager::RefreshAfterUpdate(bool ALock, bool ARebuild, bool ASetRedraw, bool AQuiet) {
    // The changed marks are cleared whatever happens on the way, so a failed rebuild is not repeated
    // by every later update.
    struct TClearMarks {
        TovBars* Bars;
        ~TClearMarks() {
            for (int i = 0; i < Bars->Count(); ++i)
                Bars->GetItem(i)->SetChangedMark(false);
        }
    } clearMarks{FBars};
    // Docks without a shown window are passed over, as there is nothing to hold back or repaint.
    if (ASetRedraw)
        for (IovBarDock* dock : FDockControls)
            if (dock->IsShownWithWindow()) dock->SetRedraw(!ALock);
    if (ALock || AQuiet) return;
    if (IovBarControl* subMenu = FChangedSubMenu) {
        // Cleared before the rebuild, so an update that starts and ends inside it does not rebuild
        // the same submenu again.
        FChangedSubMenu = nullptr;
        subMenu->Rebuild();
    }
    // Collected before any work starts, because the marks and the set of windows may change while
    // the bars are rebuilt.
    std::vector<TovBar*> rebuilt;
    if (ARebuild) {
        for (int i = 0; i < FBars->Count(); ++i) {
            TovBar* bar = FBars->GetItem(i);
            if (bar->Changed() && bar->GetControl() != nullptr) rebuilt.push_back(bar);
        }
        // Two passes: all changed bars get fresh controls before the first is laid out. The window
        // is asked for again in the second pass, since it may have gone in the meantime.
        for (TovBar* bar : rebuilt)
            bar->GetControl()->RecreateControls();
        for (TovBar* bar : rebuilt)
            if (IovBarControl* control = bar->GetControl()) control->RebuildBar(false);
    }
    for (IovBarDock* dock : FDockControls) {
        // Empty rows are dropped in hidden docks too, so the row numbers are right when such a
        // dock is shown later.
        dock->DropEmptyRows();
        if (dock->IsShownWithWindow()) {
            dock->UpdateDock();
            dock->NcPaint();
        }
    }
    for (int i = 0; i < FBars->Count(); ++i) {
        TovBar* bar = FBars->GetItem(i);
        IovBarControl* control = bar->GetControl();
        // Rebuilt bars are up to date already; the others only need their frame and content drawn
        // again.
        if (control == nullptr || std::find(rebuilt.begin(), rebuilt.end(), bar) != rebuilt.end()) continue;
        control->UpdateFrame();
        control->Repaint();
    }
}

// Runs the whole round as one update, so many changed items cost one refresh. The count is read
// again on each step, which keeps the index in range if the callback removes items, though a
// removal can make the loop skip the next one.
void TovBarManager::ForEachItem(const std::function<void(TovBarItem*)>& AProc) {
    if (IsLoading() || BeingDestroyed()) return;
    BeginUpdate();
    try {
        for (int i = 0; i < ItemCount(); ++i)
            AProc(Items(i));
    } catch (...) {
        EndUpdate(true);
        throw;
    }
    EndUpdate(true);
}

// ---- Designer

bool TovBarManager::DesignerCanDelete(TComponent* AComponent) const {
    // Without a designer there is nobody to object, so deleting is allowed.
    return FDesigner == nullptr || FDesigner->CanDeleteComponent(AComponent);
}

int TovBarManager::DesignerSelectionStatus(TPersistent* AObject) const {
    return FDesigner ? FDesigner->GetSelectionStatus(AObject) : 0;
}

void TovBarManager::DesignerSelect(TPersistent* AObject, TovBarSelectionOperation AOperation) const {
    if (FDesigner) FDesigner->SelectComponent(AObject, AOperation);
}

void TovBarManager::DesignerGetSelection(std::vector<TPersistent*>& ASelection) const {
    ASelection.clear();
    if (FDesigner) FDesigner->GetSelection(ASelection);
}

void TovBarManager::DesignerSetSelection(const std::vector<TPersistent*>& ASelection) const {
    if (FDesigner) FDesigner->SetSelection(ASelection);
}

void TovBarManager::DesignerShowDefaultEventHandler(TPersistent* AObject) const {
    if (FDesigner) FDesigner->ShowDefaultEventHandler(AObject);
}

std::vector<TPersistent*> TovBarManager::SelectedComponents() const {
    std::vector<TPersistent*> selection;
    DesignerGetSelection(selection);
    // Keeps only the objects the designer reports with status 1. Without a designer the selection
    // is empty from the start.
    std::erase_if(selection, [this](TPersistent* AObject) { return DesignerSelectionStatus(AObject) != 1; });
    return selection;
}

// Changes during loading or destruction are not edits and are dropped. Under a lock the call is
// only noted, and LockDesignerModified passes it on.
void TovBarManager::DesignerModified() {
    if (IsLoading() || BeingDestroyed()) return;
    if (FLockDesignerModified == 0)
        FModified = true;
    else
        FDesignerModifiedDue = true;
}

// Locks nest, and the note of a pending change is reset by the outermost one only. On the last
// release the counter is already 0, so DesignerModified sets the real mark; with ANotify false the
// pending change is dropped.
void TovBarManager::LockDesignerModified(bool ALock, bool ANotify) {
    if (ALock) {
        if (FLockDesignerModified++ == 0) FDesignerModifiedDue = false;
        return;
    }
    if (FLockDesignerModified == 0) return;
    if (--FLockDesignerModified == 0 && ANotify && FDesignerModifiedDue) DesignerModified();
}

// ---- Selection

void TovBarManager::SetSelectedItem(TovBarItemControl* AValue) {
    if (FSelectedItem == AValue) return;
    if (FSelectedItem != nullptr && IsCustomizingOrDesigning()) {
        IovBarControl* oldParent = FSelectedItem->Parent();
        // The old bar clears its selection only when the new item sits in another bar or there is
        // none; within one bar the selection simply moves on.
        if (oldParent != nullptr && (AValue == nullptr || AValue->Parent() != oldParent))
            oldParent->ClearSelection();
    }
    FSelectedItem = AValue;
}

// ---- Waiting bars

void TovBarManager::BeginBarRestoring() {
    // The existence of the list is what says that bars are being restored. An existing list is
    // kept, so bars already waiting are not lost.
    if (!FWaitingBars) FWaitingBars = std::make_unique<std::vector<TovBar*>>();
}

// Remembers a visible bar whose window went away, so that it can be shown again with its dock.
// Outside of restoring, and while the manager ends, nothing is recorded.
void TovBarManager::BarWindowDestroyed(TovBar* ABar) {
    if (!FWaitingBars || BeingDestroyed() || !ABar->Visible()) return;
    // The bar joins the list before it is hidden, so IsBarWaiting already answers true to code
    // that runs while it hides.
    if (std::find(FWaitingBars->begin(), FWaitingBars->end(), ABar) == FWaitingBars->end())
        FWaitingBars->push_back(ABar);
    ABar->SetVisible(false);
}

bool TovBarManager::IsBarWaiting(const TovBar* ABar) const {
    return FWaitingBars && std::find(FWaitingBars->begin(), FWaitingBars->end(), ABar) != FWaitingBars->end();
}

void TovBarManager::RemoveWaitingBar(TovBar* ABar) {
    if (FWaitingBars) std::erase(*FWaitingBars, ABar);
}

void TovBarManager::ShowRestoringBars(IovBarDock* ADock) {
    if (!FWaitingBars) return;
    // Showing one bar can take others off the list too, so the loop runs backwards and checks the
    // index again on each step.
    for (int i = static_cast<int>(FWaitingBars->size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(FWaitingBars->size())) continue;
        TovBar* bar = (*FWaitingBars)[i];
        IovBarDock* dock = bar->GetRealDockControl();
        // With a dock given, only bars assigned to it and not floating come back. Without one,
        // bars return if they have no dock or their dock has a window.
        const bool show = ADock != nullptr ? bar->DockControl() == ADock && bar->DockingStyle() != dsNone
                                           : dock == nullptr || dock->HasWindow();
        if (show) bar->SetVisible(true); // showing takes it off the list
    }
}

void TovBarManager::EndBarRestoring() {
    // The list stays as long as a bar is waiting, so a later call to ShowRestoringBars can still
    // find it.
    if (FWaitingBars && FWaitingBars->empty()) FWaitingBars.reset();
}

// ---- Customizing

void TovBarManager::SetIsCustomizing(bool AValue) {
    if (FIsCustomizing == AValue) return;
    // One Customize window in the process: another manager's customization goes on undisturbed.
    if (AValue && IsBarCustomizingFormShown()) return;
    for (int i = FBars->Count() - 1; i >= 0; --i)
        if (IovBarControl* control = FBars->GetItem(i)->GetControl()) {
            // Popups are closed before the controls they hang on are destroyed.
            control->CloseUp(bcrOther);
            control->DestroyControls();
        }
    FIsCustomizing = AValue;
    for (int i = 0; i < FBars->Count(); ++i) {
        TovBar* bar = FBars->GetItem(i);
        // The link lists depend on the state, so they are rebuilt before new controls are made
        // from them.
        bar->ItemLinks()->RebuildLists();
        if (IovBarControl* control = bar->GetControl()) control->CreateControls();
    }
    for (int i = 0; i < ItemCount(); ++i)
        if (TovBarItemLinks* links = Items(i)->LinksOf()) links->RebuildLists();
    ShowBarCustomizingForm(this, AValue);
    for (int i = 0; i < FBars->Count(); ++i)
        if (IovBarControl* control = FBars->GetItem(i)->GetControl()) control->Rebuild();
}

bool TovBarManager::IsOtherManagerCustomizing() const {
    TovBarManagerList* list = BarManagerList();
    TovBarManager* customizing = list ? list->CustomizingManager() : nullptr;
    return customizing != nullptr && customizing != this;
}

void TovBarManager::CloseActiveBarControl() {
    if (IovBarControl* control = CurrentBarControl()) control->CloseUp(bcrOther);
}

// ---- Loading

void TovBarManager::Loaded() {
    TuiCustomComponent::Loaded();
    ++FReadStateCount;
    if (IsUpdateLocked()) return;
    // Makes IsLoading stay true for the steps below, so they neither mark the design as modified
    // nor report added links.
    FState |= bmsInLoaded;
    try {
        for (int i = 0; i < ItemCount(); ++i)
            if (TovBarItemLinks* links = Items(i)->LinksOf()) links->ResolveLoadedItems();
        for (int i = 0; i < FBars->Count(); ++i)
            FBars->GetItem(i)->ItemLinks()->ResolveLoadedItems();
        // Bars take up their docking places here, which must not look like a docking change made
        // by the user; DoBarDockingStyleChange stays silent meanwhile.
        FState |= bmsLoadingBars;
        for (int i = 0; i < FBars->Count(); ++i) {
            TovBar* bar = FBars->GetItem(i);
            bar->SetPredefined(true);
            bar->ApplyStreamedValues();
        }
        // Neither the designed layout nor the stored one may keep the window from being made.
        try {
            // Kept before LoadStoredLayout changes the bars; in the other order a reset would lead
            // back to the user's stored layout.
            SaveDesignState();
        } catch (const std::exception& error) {
            ovBarLayoutReport(std::string("the designed layout could not be kept for resets (") +
                              error.what() + ")");
        }
        if (!IsDesigning()) LoadStoredLayout();
        FState &= ~bmsLoadingBars;
        if (IsDesigning()) SortItemsByCategory();
        // The visibility read for each category is applied now that items and bars are complete,
        // within one update for all categories.
        BeginUpdate();
        try {
            for (int i = 0; i < FCategories->Count(); ++i)
                if (TovBarCategoryData* data = FCategories->Data(i))
                    SetCategoryItemsVisible(i, data->StreamedItemsVisible);
        } catch (...) {
            EndUpdate(true);
            throw;
        }
        EndUpdate(true);
        for (IovBarDock* dock : FDockControls)
            dock->UpdateDock();
    } catch (...) {
        // Both flags must go on failure too; otherwise IsLoading would stay true, and ForEachItem
        // and DesignerModified would ignore their calls from then on.
        FState &= ~(bmsInLoaded | bmsLoadingBars);
        throw;
    }
    FState &= ~bmsInLoaded;
}

// At design time, items whose names begin with the manager's old name are renamed along with it:
// going from "Bars1" to "Main" turns "Bars1Open" into "MainOpen". Case is ignored in the match,
// and an item named exactly like the old prefix is not touched. The manager takes its own name
// first, so if that is refused with an exception, the items stay as they are.
void TovBarManager::SetName(const std::string& NewName) {
    const std::string oldName = Name();
    TuiCustomComponent::SetName(NewName);
    if (!IsDesigning() || oldName.empty() || Owner() == nullptr) return;
    for (int i = 0; i < Owner()->ComponentCount(); ++i) {
        auto* item = dynamic_cast<TovBarItem*>(Owner()->Components(i));
        if (item == nullptr || item->Name().size() <= oldName.size() ||
            !SameText(item->Name().substr(0, oldName.size()), oldName))
            continue;
        try {
            item->SetName(NewName + item->Name().substr(oldName.size()));
        } catch (const EComponentError&) {
            // A name taken already keeps the item's old one.
        }
    }
}

void TovBarManager::Notification(TComponent* AComponent, TOperation Operation) {
    TuiCustomComponent::Notification(AComponent, Operation);
    // The links do not exist yet early in construction and are gone late in destruction, but
    // notices can arrive at both times.
    if (Operation == opRemove && FPopupMenuLinks) FPopupMenuLinks->RemoveComponent(AComponent);
}

void TovBarManager::SetPopupMenuLinks(TovBarPopupMenuLinks* AValue) {
    // The manager keeps its own object and hands the given one to Assign; null and the own object
    // are ignored.
    if (AValue != nullptr && AValue != FPopupMenuLinks.get()) FPopupMenuLinks->Assign(AValue);
}

void TovBarManager::AddPopupMenu(TovBarCustomPopupMenuComponent* AMenu) {
    // The menus are only referenced, and each one is listed once, so RemovePopupMenu leaves no
    // trace of it.
    if (AMenu != nullptr && std::find(FPopupMenus.begin(), FPopupMenus.end(), AMenu) == FPopupMenus.end())
        FPopupMenus.push_back(AMenu);
}

void TovBarManager::RemovePopupMenu(TovBarCustomPopupMenuComponent* AMenu) {
    FPopupMenus.erase(std::remove(FPopupMenus.begin(), FPopupMenus.end(), AMenu), FPopupMenus.end());
}

// ---- Properties

void TovBarManager::SetMostRecentItemsPercents(int AValue) {
    AValue = std::clamp(AValue, 0, 100);
    if (FMostRecentItemsPercents == AValue) return;
    FMostRecentItemsPercents = AValue;
    FMostRecentlyUsedUseCount = CalcMostRecentlyUsedUseCount();
}

// Gives the smallest use count n for which n * (100 - percent) / 100 reaches 1 in whole numbers:
// 95 percent gives 20, as 19 * 5 / 100 is still 0, and 0 percent gives 1. At 100 the product would
// stay 0 and the loop would not end, so that case returns 0 beforehand.
int TovBarManager::CalcMostRecentlyUsedUseCount() const {
    if (FMostRecentItemsPercents >= 100) return 0;
    int n = 1;
    while (n * (100 - FMostRecentItemsPercents) / 100 <= 0)
        ++n;
    return n;
}

void TovBarManager::SetStyle(TovBarManagerStyle AValue) {
    if (FStyle == AValue) return;
    FStyle = AValue;
    RecreatePainter();
}

void TovBarManager::SetNotDocking(TovBarDockingStyles AValue) {
    FNotDocking = AValue;
    RecreatePainter();
}

void TovBarManager::SetAutoDockColor(bool AValue) {
    if (FAutoDockColor == AValue) return;
    FAutoDockColor = AValue;
    UpdateDockColors();
}

// The automatic colour is read from the owner on each call, so nothing has to be kept in step; the
// stored colour serves when there is no owner window.
TColor TovBarManager::DockColor() const {
    if (FAutoDockColor)
        if (TWinControl* owner = OwnerWinControl()) return owner->Color();
    return FDockColor;
}

void TovBarManager::SetDockColor(TColor AValue) {
    FDockColor = AValue;
    // Choosing a colour by hand switches the automatic one off, as DockColor would otherwise
    // ignore the value just set.
    FAutoDockColor = false;
    UpdateDockColors();
}

void TovBarManager::UpdateDockColors() {
    for (IovBarDock* dock : FDockControls)
        dock->UpdateColor();
}

void TovBarManager::SetAutoAlignBars(bool AValue) {
    if (FAutoAlignBars == AValue) return;
    FAutoAlignBars = AValue;
    // Lays out the docks and repaints the bars without rebuilding their controls.
    RefreshAfterUpdate(false, false, true, false);
}

void TovBarManager::RebuildMainMenu() {
    if (FMainMenuBar != nullptr)
        if (IovBarControl* control = FMainMenuBar->GetControl()) control->Rebuild();
}

void TovBarManager::SetFlatCloseButton(bool AValue) {
    if (FFlatCloseButton == AValue) return;
    FFlatCloseButton = AValue;
    RebuildMainMenu();
}

void TovBarManager::SetShowCloseButton(bool AValue) {
    if (FShowCloseButton == AValue) return;
    FShowCloseButton = AValue;
    RebuildMainMenu();
}

void TovBarManager::SetAutoHideEmptyBars(bool AValue) {
    if (FAutoHideEmptyBars == AValue) return;
    FAutoHideEmptyBars = AValue;
    // Switching off forgets which bars were hidden for being empty, so switching on again later
    // does not bring those bars back by mistake.
    if (!AValue)
        for (int i = 0; i < FBars->Count(); ++i)
            FBars->GetItem(i)->SetInternallyHidden(false);
}

void TovBarManager::SetButtonArrowWidth(int AValue) {
    // Widths below 2 are ignored, not corrected, and an unchanged width saves rebuilding all bars.
    // The width for large buttons follows the same rule.
    if (AValue <= 1 || AValue == FButtonArrowWidth) return;
    FButtonArrowWidth = AValue;
    RebuildToolbarWindows();
}

void TovBarManager::SetLargeButtonArrowWidth(int AValue) {
    if (AValue < 2 || AValue == FLargeButtonArrowWidth) return;
    FLargeButtonArrowWidth = AValue;
    RebuildToolbarWindows();
}

void TovBarManager::SetWaitForDockingTime(int AValue) {
    if (AValue >= 0) FWaitForDockingTime = AValue;
}

// Puts a backslash at both ends where one is missing: "Software\App" becomes "\Software\App\", and
// a single backslash stays as it is. An empty path stays empty, and has to be sorted out first
// because front and back need at least one character.
std::string TovBarManager::NormalizeRegistryPath(const std::string& APath) {
    if (APath.empty()) return APath;
    std::string result = APath;
    if (result.front() != '\\') result.insert(result.begin(), '\\');
    if (result.back() != '\\') result.push_back('\\');
    return result;
}

void TovBarManager::SetRegistryPath(const std::string& AValue) {
    FRegistryPath = NormalizeRegistryPath(AValue);
}

void TovBarManager::SetSunkenBorder(bool AValue) {
    if (FSunkenBorder == AValue) return;
    FSunkenBorder = AValue;
    for (IovBarDock* dock : FDockControls)
        dock->UpdateDock();
}

int TovBarManager::GetGlyphSize() const {
    // The image options are deleted before the bars and items, so a size asked for on the way out
    // falls back to 16.
    return FImageOptions ? FImageOptions->GlyphSize() : 16;
}

// The image lists and icon settings live in FImageOptions; these accessors only pass through, and
// changes come back to the manager by the events set in the constructor.
TCustomImageList* TovBarManager::Images() const {
    return FImageOptions->Images();
}
void TovBarManager::SetImages(TCustomImageList* AValue) {
    FImageOptions->SetImages(AValue);
}
TCustomImageList* TovBarManager::LargeImages() const {
    return FImageOptions->LargeImages();
}
void TovBarManager::SetLargeImages(TCustomImageList* AValue) {
    FImageOptions->SetLargeImages(AValue);
}
TCustomImageList* TovBarManager::HotImages() const {
    return FImageOptions->HotImages();
}
void TovBarManager::SetHotImages(TCustomImageList* AValue) {
    FImageOptions->SetHotImages(AValue);
}
TCustomImageList* TovBarManager::DisabledImages() const {
    return FImageOptions->DisabledImages();
}
void TovBarManager::SetDisabledImages(TCustomImageList* AValue) {
    FImageOptions->SetDisabledImages(AValue);
}
TCustomImageList* TovBarManager::DisabledLargeImages() const {
    return FImageOptions->DisabledLargeImages();
}
void TovBarManager::SetDisabledLargeImages(TCustomImageList* AValue) {
    FImageOptions->SetDisabledLargeImages(AValue);
}
TColor TovBarManager::GetImageListBkColor() const {
    return FImageOptions->ImageListBkColor();
}
bool TovBarManager::LargeIcons() const {
    return FImageOptions->LargeIcons();
}
void TovBarManager::SetLargeIcons(bool AValue) {
    FImageOptions->SetLargeIcons(AValue);
}
bool TovBarManager::GetStretchGlyphs() const {
    return FImageOptions->StretchGlyphs;
}

void TovBarManager::RebuildToolbarWindows() {
    if (FBars != nullptr) FBars->RebuildAll();
}

// ---- Events

void TovBarManager::DoClickItem(TovBarItem* AItem) {
    OnClickItem(this, AItem);
}

// The bar's own refusal comes first, then a dock that is not built in decides for itself, and the
// manager's NotDocking applies to the rest. OnDocking is called in each case, with the answer
// reached so far.
bool TovBarManager::CanDock(TovBar* ABar, TovBarDockingStyle AStyle, IovBarDock* ADock) {
    bool result;
    if (ABar->NotDocking().Contains(AStyle))
        result = false;
    else if (ADock != nullptr && !ADock->IsBuiltIn())
        result = ADock->CanDocking(ABar, AStyle);
    else
        result = !FNotDocking.Contains(AStyle);
    OnDocking(ABar, AStyle, ADock, result);
    return result;
}

// The answer starts as false, so without a handler the reset counts as not handled and the caller
// goes on with its own.
bool TovBarManager::DoBarReset(TovBar* ABar, bool& AShowConfirmation) {
    bool handled = false;
    OnBarReset(this, ABar, handled, AShowConfirmation);
    return handled;
}

void TovBarManager::DoBarVisibleChange(TovBar* ABar) {
    if (!BeingDestroyed()) OnBarVisibleChange(this, ABar);
}

void TovBarManager::DoBarDockingStyleChange(TovBar* ABar) {
    if ((FState & bmsLoadingBars) != 0) return;
    OnBarDockingStyleChange(this, ABar);
}

void TovBarManager::DoItemLinkAdd(TovBarItemLink* ALink) {
    // IsLoading includes the work done in Loaded, so links added there are not reported as new;
    // DoItemLinkChange tests csLoading alone and does report changes made at that stage.
    if (!IsLoading()) OnItemLinkAdd(this, ALink);
}

void TovBarManager::DoItemLinkChange(TovBarItemLink* ALink) {
    if (!ComponentState().Contains(csLoading)) OnItemLinkChange(this, ALink);
}

void TovBarManager::DoItemLinkDelete(TovBarItemLink* ALink) {
    // Links that go because the whole manager is ending are not reported as deletions.
    if (!BeingDestroyed()) OnItemLinkDelete(this, ALink);
}
