/*
 * Keeps one TovBarOwnerMessages for each manager reported to it and hands window messages to those
 * they concern. The start function connects the hook points; from then on the manager hooks create
 * and drop handlers, while ovBarRouteOwnerMessage picks the receivers of each message by comparing
 * windows. The selection and hint hooks go to the shared hint controller and do not touch the
 * handlers.
 */
#include "ui/bars/owner/BarOwnerRouting.h"

#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/hints/BarHintController.h"
#include "ui/bars/hooks/BarHooks.h"
#include "ui/bars/owner/BarOwnerMessages.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace bar_owner_routing_detail {

// The list owns the handlers through pointers, so a handler stays at its address when the list
// grows, and one returned by ovBarOwnerMessagesOf is valid until its manager is removed.
std::vector<std::unique_ptr<TovBarOwnerMessages>>& Handlers() {
    static std::vector<std::unique_ptr<TovBarOwnerMessages>> handlers;
    return handlers;
}

void ManagerAdded(TovBarManager* AManager) {
    // A manager reported twice keeps its one handler; a second would act on every message again.
    if (ovBarOwnerMessagesOf(AManager) == nullptr)
        Handlers().push_back(std::make_unique<TovBarOwnerMessages>(AManager));
}

void ManagerRemoved(TovBarManager* AManager) {
    TovBarHintController::Instance().ManagerDestroyed(AManager);
    std::erase_if(Handlers(), [AManager](const std::unique_ptr<TovBarOwnerMessages>& AHandler) {
        return AHandler->Manager() == AManager;
    });
}

// The selection of a bar moved: the manager's hint follows the selected item control.
void SelectionHint(TCustomovBarControl* ABar, TovBarItemControl* AControl) {
    // A bar may be null or have no manager; without a manager there is no hint to change.
    TovBarManager* manager = ABar != nullptr ? ABar->GetBarManager() : nullptr;
    if (manager == nullptr) return;
    TovBarHintController& hints = TovBarHintController::Instance();
    // The pointer went from an item straight onto a caption button, which asked for its hint first.
    if (auto* button = dynamic_cast<TovBarCaptionButton*>(hints.HintObject());
        AControl == nullptr && button != nullptr && button->State() == cbsHot)
        return;
    hints.ActivateHint(manager, AControl != nullptr, std::string(), AControl);
}

void HideHint(TovBarManager* AManager) {
    if (AManager != nullptr) TovBarHintController::Instance().HideHint(AManager);
}

} // namespace bar_owner_routing_detail

using namespace bar_owner_routing_detail;

void ovBarOwnerMessagesStart() {
    TovBarHookPoints& points = ovBarHookPoints();
    points.ManagerAdded = &ManagerAdded;
    points.ManagerRemoved = &ManagerRemoved;
    points.RouteWindowMessage = &ovBarRouteOwnerMessage;
    points.ActivateHint = &SelectionHint;
    points.HideHint = &HideHint;
}

void ovBarOwnerMessagesEnd() {
    TovBarHookPoints& points = ovBarHookPoints();
    points.ManagerAdded = nullptr;
    points.ManagerRemoved = nullptr;
    points.RouteWindowMessage = nullptr;
    points.ActivateHint = nullptr;
    points.HideHint = nullptr;
    // The hook points are already empty here, so no message can be routed to a handler while the
    // list is cleared.
    Handlers().clear();
    TovBarHintController::Instance().Reset();
}

TovBarOwnerMessages* ovBarOwnerMessagesOf(TovBarManager* AManager) {
    for (const auto& handler : Handlers())
        if (handler->Manager() == AManager) return handler.get();
    return nullptr;
}

// These messages go to a window around the owner but concern the owner too. Any other, such as
// WM_DESTROY or WM_HELP, counts only when the owner's window receives it itself.
bool ovBarIsBroadcastOwnerMessage(UINT AMsg) {
    switch (AMsg) {
    case WM_ACTIVATE:
    case WM_SYSCOLORCHANGE:
    case WM_ACTIVATEAPP:
    case WM_CHILDACTIVATE:
    case WM_WINDOWPOSCHANGING:
    case WM_WINDOWPOSCHANGED:
    case WM_SYSCOMMAND:
    case WM_MDIACTIVATE:
        return true;
    default:
        return false;
    }
}

void ovBarRouteOwnerMessage(HWND AWnd, UINT AMsg, WPARAM AWParam, LPARAM ALParam) {
    if (AWnd == nullptr || Handlers().empty()) return;
    const bool broadcast = ovBarIsBroadcastOwnerMessage(AMsg);
    // A handler may free managers (a click, a close-up): the list is walked by manager, each looked up
    // again before its turn.
    std::vector<TovBarManager*> managers;
    for (const auto& handler : Handlers())
        managers.push_back(handler->Manager());
    for (TovBarManager* manager : managers) {
        // The lookup only compares the pointer and never follows it, so a manager freed by an
        // earlier handler is simply not found. One added during the walk does not get this
        // message.
        TovBarOwnerMessages* handler = ovBarOwnerMessagesOf(manager);
        if (handler == nullptr) continue;
        const HWND owner = handler->OwnerWindow();
        if (owner == nullptr) continue;
        // For an owner that is a panel on a form, WM_ACTIVATE sent to the form arrives, since
        // IsChild accepts descendants at any depth, but WM_CANCELMODE sent to the form does not.
        if (owner == AWnd || (broadcast && IsChild(AWnd, owner)))
            handler->HandleOwnerMessage(AWnd, AMsg, AWParam, ALParam);
    }
}
