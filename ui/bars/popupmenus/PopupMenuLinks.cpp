/*
 * Connects bar popup menus to the controls of a manager's owner window. A link hooks its control's
 * window procedure and, while one WM_CONTEXTMENU is being handled, stands in for the control's
 * OnContextPopup, so the control's own code calls back into the link, which asks OnAction and then
 * pops up the menu. The collection asks the same links about shortcuts, from the control outwards
 * to enclosing windows and their managers. Links own neither their control nor their menu: the
 * manager is registered for the free notifications of both, and RemoveComponent clears the
 * pointers.
 */
#include "ui/bars/popupmenus/PopupMenuLinks.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/popupmenus/PopupComponent.h"
#include "ui/core/base/ServiceObjects.h"
#include "ui/core/base/WindowProcChain.h"

namespace {

// Whether the control is, or is contained in, the manager's owner: checked through window parents if
// both have handles, otherwise through Parent().
bool LiesInOwner(TControl* AControl, TWinControl* AOwner) {
    // A null owner means nothing qualifies, so a manager without an owner window cannot have
    // linked controls.
    if (AControl == nullptr || AOwner == nullptr) return false;
    if (AControl == AOwner) return true;
    auto* windowed = dynamic_cast<TWinControl*>(AControl);
    if (windowed != nullptr && windowed->HandleAllocated() && AOwner->HandleAllocated())
        return ::IsChild(AOwner->Handle(), windowed->Handle()) != FALSE;
    return AOwner->ContainsControl(AControl);
}

// The first directly owned component with exactly this name wins. An empty name finds nothing, so
// unnamed components are not mistaken for each other.
TComponent* FindOwnedComponent(TComponent* AOwner, const std::string& AName) {
    if (AOwner == nullptr || AName.empty()) return nullptr;
    for (int i = 0; i < AOwner->ComponentCount(); ++i)
        if (AOwner->Components(i)->Name() == AName) return AOwner->Components(i);
    return nullptr;
}

} // namespace

// ---- Link

TovBarPopupMenuLink::TovBarPopupMenuLink(TCollection* ACollection) : TCollectionItem(ACollection) {}

// The hook holds a method of this link, so it has to go before the link does.
TovBarPopupMenuLink::~TovBarPopupMenuLink() {
    Unhook();
}

TovBarManager* TovBarPopupMenuLink::BarManager() const {
    auto* links = dynamic_cast<TovBarPopupMenuLinks*>(Collection());
    return links != nullptr ? links->BarManager() : nullptr;
}

// A control outside the manager's owner is treated as null, so it also drops the control linked
// before. The old hook is removed while FHook still belongs to the old control. Past the null
// check the manager is known to exist, because without one the value was already turned into null.
void TovBarPopupMenuLink::SetControl(TControl* AValue) {
    TovBarManager* manager = BarManager();
    if (AValue != nullptr && (manager == nullptr || !LiesInOwner(AValue, manager->OwnerWinControl())))
        AValue = nullptr;
    if (AValue == FControl) return;
    Unhook();
    FControl = AValue;
    if (FControl == nullptr) return;
    FControl->FreeNotification(manager);
    FHook = uiWindowProcController()->AddControlWindowProc(
        FControl, TuiWindowMethod(this, &TovBarPopupMenuLink::HookWindowProc));
}

void TovBarPopupMenuLink::SetPopupMenu(TovBarCustomPopupMenuComponent* AValue) {
    if (AValue == FPopupMenu) return;
    FPopupMenu = AValue;
    if (FPopupMenu != nullptr)
        if (TovBarManager* manager = BarManager()) FPopupMenu->FreeNotification(manager);
}

void TovBarPopupMenuLink::Unhook() {
    if (FHook != nullptr) uiWindowProcController()->RemoveWindowProc(FHook);
    FHook = nullptr;
}

void TovBarPopupMenuLink::HookWindowProc(TMessage& AMessage) {
    TuiWindowProcLinkedObject* hook = FHook;
    const TContextPopupEvent own(this, &TovBarPopupMenuLink::ContextPopup);
    TovBarManager* manager = BarManager();
    const bool designing = manager != nullptr && manager->IsDesigning();
    // Finding this link's handler already in place means a nested WM_CONTEXTMENU. Saving it again
    // as the previous handler would make ContextPopup call itself without end, so the nested
    // message just passes through.
    if (AMessage.Msg != WM_CONTEXTMENU || designing || FControl == nullptr ||
        FControl->OnContextPopup == own) {
        hook->CallPrevWindowProc(AMessage);
        return;
    }
    // The control's own handling of the message asks for its context popup: this link answers it, after
    // whatever handler the control had.
    TWeakLink<TControl> control(FControl);
    FPreviousContextPopup = FControl->OnContextPopup;
    FControl->OnContextPopup = own;
    auto restore = [&] {
        // The control may be freed while it handles the message, hence the weak link. A handler
        // that other code assigned meanwhile is left in place, since only this link's own one is
        // replaced.
        if (control && control->OnContextPopup == own) control->OnContextPopup = FPreviousContextPopup;
        FPreviousContextPopup = nullptr;
    };
    try {
        hook->CallPrevWindowProc(AMessage);
    } catch (...) {
        restore();
        throw;
    }
    restore();
}

// The control's former handler runs first and can keep the menu away by setting AHandled. With
// ProcessChildren off, a point over a child control is left unhandled; a control that is not
// windowed has no children to look for, so it always passes that test.
void TovBarPopupMenuLink::ContextPopup(TObject* ASender, POINT AMousePos, bool& AHandled) {
    FPreviousContextPopup(ASender, AMousePos, AHandled);
    TControl* child = nullptr;
    if (auto* windowed = dynamic_cast<TWinControl*>(FControl))
        child = windowed->ControlAtPos(AMousePos, true, true);
    if (!AHandled && (ProcessChildren || child == nullptr)) AHandled = DoAction(AMousePos);
}

// For the menu key P is (-1, -1), so byMouse is false and, unless OnAction moves the point, the
// menu opens one pixel above and left of the client origin. OnAction may also set allow with no
// menu linked: nothing opens, yet the result is true and the request counts as handled. Menu and
// control are read again afterwards because the handler may have changed them.
bool TovBarPopupMenuLink::DoAction(POINT P) {
    const bool byMouse = !(P.x == -1 && P.y == -1);
    int x = P.x, y = P.y;
    bool allow = FPopupMenu != nullptr;
    OnAction(this, x, y, byMouse, allow);
    if (allow && FPopupMenu != nullptr && FControl != nullptr) {
        const POINT screen = FControl->ClientToScreen(POINT{x, y});
        FPopupMenu->Popup(screen.x, screen.y);
    }
    return allow;
}

// The point is only there to satisfy OnAction and is thrown away. The menu is tested again after
// the event, which may have unlinked it. A true answer means the menu's item has already run.
bool TovBarPopupMenuLink::IsShortCut(TShortCut AShortCut) {
    if (FPopupMenu == nullptr || AShortCut == 0) return false;
    int x = -1, y = -1;
    bool allow = true;
    OnAction(this, x, y, false, allow);
    return allow && FPopupMenu != nullptr && FPopupMenu->IsShortCut(AShortCut);
}

// References are matched by name: a source control named Grid becomes this owner's Grid, or null
// if it has none. SetControl still rejects a match outside the owner window. OnAction keeps its
// present value.
void TovBarPopupMenuLink::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovBarPopupMenuLink*>(Source);
    if (source == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    ProcessChildren = source->ProcessChildren;
    TovBarManager* manager = BarManager();
    TComponent* owner = manager != nullptr ? manager->Owner() : nullptr;
    SetControl(source->FControl != nullptr
                   ? dynamic_cast<TControl*>(FindOwnedComponent(owner, source->FControl->Name()))
                   : nullptr);
    SetPopupMenu(source->FPopupMenu != nullptr ? dynamic_cast<TovBarCustomPopupMenuComponent*>(
                                                     FindOwnedComponent(owner, source->FPopupMenu->Name()))
                                               : nullptr);
}

// ---- Links

TovBarPopupMenuLinks::TovBarPopupMenuLinks(TovBarManager* AManager)
    : TOwnedCollection(AManager, CollectionItemClass<TovBarPopupMenuLink>()), FManager(AManager) {}

// Frees the links while this is still a TovBarPopupMenuLinks; in the base destructor the cast in
// BarManager would fail.
TovBarPopupMenuLinks::~TovBarPopupMenuLinks() {
    Clear();
}

// Direct links are asked before enclosing ones, so the nearest menu wins. The search stops at the
// first yes because that answer has already run an item. The second pass skips links on AControl
// itself, which would otherwise raise OnAction twice.
bool TovBarPopupMenuLinks::IsShortCut(TControl* AControl, TShortCut AShortCut) {
    if (AControl == nullptr || AShortCut == 0) return false;
    for (int i = 0; i < Count(); ++i)
        if (Items(i)->Control() == AControl && Items(i)->IsShortCut(AShortCut)) return true;
    for (int i = 0; i < Count(); ++i) {
        TovBarPopupMenuLink* link = Items(i);
        auto* windowed = dynamic_cast<TWinControl*>(link->Control());
        if (link->ProcessChildren && windowed != nullptr && windowed != AControl &&
            windowed->ContainsControl(AControl) && link->IsShortCut(AShortCut))
            return true;
    }
    // The manager of a window that holds this manager's owner asks its own links.
    TWinControl* owner = FManager != nullptr ? FManager->OwnerWinControl() : nullptr;
    HWND wnd = owner != nullptr && owner->HandleAllocated() ? ::GetParent(owner->Handle()) : nullptr;
    // Only the first other manager found is asked, and its answer is final, even a no; it
    // continues outwards from its own owner by the same route.
    for (; wnd != nullptr; wnd = ::GetParent(wnd))
        if (TovBarManager* manager = FindBarManagerOfWindow(wnd); manager != nullptr && manager != FManager)
            return manager->PopupMenuLinks()->IsShortCut(AControl, AShortCut);
    return false;
}

// Going through SetControl also removes the window hook. The links themselves stay in the
// collection, so the index loop remains valid.
void TovBarPopupMenuLinks::RemoveComponent(TComponent* AComponent) {
    for (int i = 0; i < Count(); ++i) {
        TovBarPopupMenuLink* link = Items(i);
        if (link->Control() == AComponent) link->SetControl(nullptr);
        if (link->PopupMenu() == AComponent) link->SetPopupMenu(nullptr);
    }
}
