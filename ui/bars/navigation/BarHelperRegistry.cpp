/*
 * Keeps one accessibility helper per pair of owner object and role, and makes it the first time it
 * is asked for. The look-up functions pass their owner and a making function to FindOrMake, which
 * answers from a shared map or makes and stores a new helper. For bar controls, item controls,
 * docks and marks, the making function first tries the registered factories, newest first, and
 * then falls back to a built-in class. A stored helper stays until its owner is detached or found
 * dead, so registering or unregistering a factory affects only helpers made afterwards.
 */
#include "ui/bars/navigation/BarHelperRegistry.h"

#include "platform/rtl/WeakLink.h"
#include "ui/bars/Bar.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/bars/controls/DockControl.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/itemcontrols/ButtonControls.h"
#include "ui/bars/itemcontrols/SubItemControl.h"
#include "ui/bars/navigation/BarControlAccessibilityHelpers.h"
#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"

#include <map>
#include <utility>
#include <vector>

namespace {

// hrOwn must stay the lowest value, 0, because ovDetachBarAccessibilityHelpers starts its search
// at role 0.
enum THelperRole { hrOwn, hrMark, hrCaptionButtons };

// The map key holds only the owner's address, which a later object may reuse. The weak link tells
// whether the object the helper was made for still lives.
struct THelperEntry {
    TWeakLink<TObject> Owner;
    TovBarHelperRef Helper;
};

using THelperKey = std::pair<const TObject*, int>;

// Built at the first call, as are the factory lists below, so code that registers during static
// initialization finds them ready.
std::map<THelperKey, THelperEntry>& BarHelpers() {
    static std::map<THelperKey, THelperEntry> helpers;
    return helpers;
}

std::vector<std::pair<int, TovBarControlHelperFactory>>& Factories() {
    static std::vector<std::pair<int, TovBarControlHelperFactory>> factories;
    return factories;
}

std::vector<std::pair<int, TovDockControlHelperFactory>>& DockFactories() {
    static std::vector<std::pair<int, TovDockControlHelperFactory>> factories;
    return factories;
}

std::vector<std::pair<int, TovBarMarkHelperFactory>>& MarkFactories() {
    static std::vector<std::pair<int, TovBarMarkHelperFactory>> factories;
    return factories;
}

std::vector<std::pair<int, TovItemControlHelperFactory>>& ItemFactories() {
    static std::vector<std::pair<int, TovItemControlHelperFactory>> factories;
    return factories;
}

// One counter serves the four lists, so an id belongs to one factory in one list, and removing it
// from another list finds nothing. Ids start at 1, so 0 is never handed out.
int NextFactoryId() {
    static int lastId = 0;
    return ++lastId;
}

template <class TList, class TFactory> int AddFactory(TList& AList, TFactory AFactory) {
    const int id = NextFactoryId();
    AList.emplace_back(id, std::move(AFactory));
    return id;
}

// An unknown id is ignored. The loop must end after the erase, which invalidates its iterator.
template <class TList> void RemoveFactory(TList& AList, int AId) {
    for (auto it = AList.begin(); it != AList.end(); ++it)
        if (it->first == AId) {
            AList.erase(it);
            return;
        }
}

// The entry is emptied before the helper is told, so the call goes through a local reference. An
// entry without a helper is accepted.
void DetachEntry(THelperEntry& AEntry) {
    TovBarHelperRef helper = AEntry.Helper;
    AEntry.Helper.Reset(nullptr);
    if (helper) helper->OwnerWasDestroyed();
}

// Entries whose owners are gone are told and dropped; run when the map has doubled since the last run
// so that a look-up stays cheap.
void PruneDeadEntries() {
    static size_t sizeAfterLastPrune = 0;
    auto& helpers = BarHelpers();
    // The first sweep comes at 16 entries. If 10 survive it, the next one waits for 2 * 10 + 16 =
    // 36.
    if (helpers.size() < 2 * sizeAfterLastPrune + 16) return;
    for (auto it = helpers.begin(); it != helpers.end();) {
        if (!it->second.Owner.Alive()) {
            DetachEntry(it->second);
            it = helpers.erase(it);
        } else {
            ++it;
        }
    }
    sizeAfterLastPrune = helpers.size();
}

// A stored helper is returned only while its owner lives; otherwise the entry is detached and a
// new helper made. A null owner gets null. If AMake returns null, the entry stored for it does not
// count as a hit, so the next call tries again.
template <class TMake> TovBarAccessibilityHelper* FindOrMake(TObject* AOwner, int ARole, TMake AMake) {
    if (AOwner == nullptr) return nullptr;
    auto& helpers = BarHelpers();
    const THelperKey key{AOwner, ARole};
    auto it = helpers.find(key);
    if (it != helpers.end()) {
        if (it->second.Owner.Alive() && it->second.Helper) return it->second.Helper.Get();
        // Another object now lives at the address of one that died.
        DetachEntry(it->second);
        helpers.erase(it);
    }
    PruneDeadEntries();
    TovBarAccessibilityHelper* helper = AMake();
    // The entry is taken only after AMake has returned, since AMake may itself come back here and
    // change the map, as a caption button's does to get its parent. If AMake throws, no empty
    // entry is left behind.
    THelperEntry& entry = helpers[key];
    entry.Owner.Reset(AOwner);
    entry.Helper.Reset(helper);
    return helper;
}

} // namespace

TovBarAccessibilityHelper* ovBarControlHelper(TCustomovBarControl* AControl) {
    return FindOrMake(AControl, hrOwn, [AControl]() -> TovBarAccessibilityHelper* {
        auto& factories = Factories();
        // Going backwards lets a later registration override an earlier one. A factory declines a
        // control by returning null, which passes it on to the next.
        for (auto it = factories.rbegin(); it != factories.rend(); ++it)
            if (TovBarAccessibilityHelper* helper = it->second(AControl)) return helper;
        if (auto* toolbar = dynamic_cast<TovBarControl*>(AControl))
            return new TovBarControlAccessibilityHelper(toolbar);
        if (auto* menu = dynamic_cast<TovBarSubMenuControl*>(AControl))
            return new TovBarSubMenuControlAccessibilityHelper(menu);
        return new TCustomovBarControlAccessibilityHelper(AControl);
    });
}

TovBarAccessibilityHelper* ovBarItemControlHelper(TovBarItemControl* AControl) {
    return FindOrMake(AControl, hrOwn, [AControl]() -> TovBarAccessibilityHelper* {
        auto& factories = ItemFactories();
        for (auto it = factories.rbegin(); it != factories.rend(); ++it)
            if (TovBarAccessibilityHelper* helper = it->second(AControl)) return helper;
        // The order decides when a control passes several tests: one whose IsWinControl is true
        // gets the window control helper even if it is also a button control. IsButtonLike is
        // asked only once both class tests have failed.
        if (AControl->IsWinControl()) return new TovBarWinControlAccessibilityHelper(AControl);
        if (dynamic_cast<TovBarSubItemControl*>(AControl) != nullptr)
            return new TovBarSubItemControlAccessibilityHelper(AControl);
        if (dynamic_cast<TovBarButtonControl*>(AControl) != nullptr)
            return new TovBarButtonControlAccessibilityHelper(AControl);
        if (AControl->IsButtonLike()) return new TovBarButtonLikeControlAccessibilityHelper(AControl);
        return new TovBarItemControlAccessibilityHelper(AControl);
    });
}

TovBarAccessibilityHelper* ovDockControlHelper(TovDockControl* ADock) {
    return FindOrMake(ADock, hrOwn, [ADock]() -> TovBarAccessibilityHelper* {
        auto& factories = DockFactories();
        for (auto it = factories.rbegin(); it != factories.rend(); ++it)
            if (TovBarAccessibilityHelper* helper = it->second(ADock)) return helper;
        return new TovDockControlAccessibilityHelper(ADock);
    });
}

// The mark has no object of its own here, so its helper is stored under the toolbar with a
// separate role, next to the toolbar's own helper.
TovBarAccessibilityHelper* ovBarMarkHelper(TovBarControl* AToolbar) {
    return FindOrMake(AToolbar, hrMark, [AToolbar]() -> TovBarAccessibilityHelper* {
        auto& factories = MarkFactories();
        for (auto it = factories.rbegin(); it != factories.rend(); ++it)
            if (TovBarAccessibilityHelper* helper = it->second(AToolbar)) return helper;
        return new TovBarControlMarkAccessibilityHelper(AToolbar);
    });
}

TovBarAccessibilityHelper* ovBarCaptionButtonsHelper(TovBarControl* AToolbar) {
    // A toolbar without a bar or without caption buttons gets null, and nothing is stored, so a
    // later call can still succeed.
    if (AToolbar == nullptr || AToolbar->Bar() == nullptr) return nullptr;
    TovBarCaptionButtons* buttons = AToolbar->Bar()->CaptionButtons();
    if (buttons == nullptr) return nullptr;
    // The key is the button collection, not the toolbar, so detaching the toolbar alone leaves
    // this entry in place.
    return FindOrMake(buttons, hrCaptionButtons, [buttons, AToolbar] {
        return new TovBarCaptionButtonsAccessibilityHelper(buttons, AToolbar);
    });
}

TovBarAccessibilityHelper* ovBarCaptionButtonHelper(TovBarCaptionButtons* AButtons,
                                                    TovBarCaptionButton* AButton) {
    return FindOrMake(AButton, hrOwn, [AButtons, AButton]() -> TovBarAccessibilityHelper* {
        // AButton is not null here, because FindOrMake returns before calling this for a null
        // owner. If the button's bar control is not a TovBarControl, the cast gives null, the
        // look-up of the parent passes it on, and the helper is made with a null parent.
        auto* toolbar = dynamic_cast<TovBarControl*>(AButton->BarControl());
        auto* parent =
            dynamic_cast<TovBarCaptionButtonsAccessibilityHelper*>(ovBarCaptionButtonsHelper(toolbar));
        return new TovBarCaptionButtonAccessibilityHelper(AButton, parent);
    });
}

int ovRegisterBarControlHelperFactory(TovBarControlHelperFactory AFactory) {
    return AddFactory(Factories(), std::move(AFactory));
}

void ovUnregisterBarControlHelperFactory(int AId) {
    RemoveFactory(Factories(), AId);
}

int ovRegisterDockControlHelperFactory(TovDockControlHelperFactory AFactory) {
    return AddFactory(DockFactories(), std::move(AFactory));
}

void ovUnregisterDockControlHelperFactory(int AId) {
    RemoveFactory(DockFactories(), AId);
}

int ovRegisterBarMarkHelperFactory(TovBarMarkHelperFactory AFactory) {
    return AddFactory(MarkFactories(), std::move(AFactory));
}

void ovUnregisterBarMarkHelperFactory(int AId) {
    RemoveFactory(MarkFactories(), AId);
}

int ovRegisterItemControlHelperFactory(TovItemControlHelperFactory AFactory) {
    return AddFactory(ItemFactories(), std::move(AFactory));
}

void ovUnregisterItemControlHelperFactory(int AId) {
    RemoveFactory(ItemFactories(), AId);
}

// Uses the same role as the other owners' own helpers, so AMake is not run when AOwner already has
// a live one, whichever function made it.
TovBarAccessibilityHelper*
ovFindOrMakeAccessibilityHelper(TObject* AOwner, std::function<TovBarAccessibilityHelper*()> AMake) {
    return FindOrMake(AOwner, hrOwn, AMake);
}

void ovDetachBarAccessibilityHelpers(TObject* AOwner) {
    auto& helpers = BarHelpers();
    // Keys sort by owner and then by role, so an owner's entries lie side by side: for a toolbar,
    // hrOwn and then hrMark. An owner without entries ends the loop at once.
    for (auto it = helpers.lower_bound({AOwner, 0}); it != helpers.end() && it->first.first == AOwner;) {
        DetachEntry(it->second);
        it = helpers.erase(it);
    }
}
