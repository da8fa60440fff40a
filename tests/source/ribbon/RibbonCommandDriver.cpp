// How the program tests reach a command on the ribbon, as a user does and only by injected mouse
// input: the tab that shows it is clicked; a collapsed group is opened first; a command in a split
// button's drop-down or in a sub-menu is chosen from the menu that button opens. Menus run their own
// message loop, so the click inside one is injected by a step that runs once the menu stands open.
#include "tests/source/ribbon/RibbonCommandDriver.h"

#include "tests/source/AppTestSupport.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/popupcontrols/BarPopupControl.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <gtest/gtest.h>

namespace app_test {

namespace {

// One way to a command: the tab, the link on one of its groups and, when the command sits in the menu
// that link opens, the link inside that menu.
struct TRibbonRoute {
    TovRibbonTab* Tab = nullptr; // null for the quick access toolbar
    TovBar* Bar = nullptr;       // the group's toolbar
    TovBarItemLink* Link = nullptr;
    TovBarItemLinks* Menu = nullptr; // the links of the menu the link opens
    TovBarItemLink* MenuLink = nullptr;
    bool ByArrow = false; // the menu drops from a split button's arrow
};

TovBarItemLink* FindIn(TovBarItemLinks* Links, const RibbonWanted& Wanted) {
    if (Links == nullptr) return nullptr;
    for (int i = 0; i < Links->Count(); ++i)
        if (TovBarItemLink* link = Links->Items(i); link->Item() != nullptr && Wanted(link->Item()))
            return link;
    return nullptr;
}

// The menu a link opens: a split button's drop-down or a sub-menu's items.
TovBarItemLinks* MenuOf(TRibbonWindowBars& Bars, TovBarItemLink* Link, bool& ByArrow) {
    ByArrow = false;
    if (auto* sub = dynamic_cast<TovBarSubItem*>(Link->Item())) return sub->ItemLinks();
    if (auto* button = dynamic_cast<TovBarButton*>(Link->Item()))
        if (TovBarCustomPopupMenu* menu = Bars.DropDownOf(button)) {
            ByArrow = true;
            return menu->ItemLinks();
        }
    return nullptr;
}

// The link on `Bar` that runs the command, or (`InMenus`) the enabled link whose menu holds it.
bool RouteInLinks(TRibbonWindowBars& Bars, TovRibbonTab* Tab, TovBar* Bar, const RibbonWanted& Wanted,
                  bool InMenus, TRibbonRoute& Route) {
    TovBarItemLinks* Links = Bar->ItemLinks();
    if (!InMenus) {
        TovBarItemLink* link = FindIn(Links, Wanted);
        if (link != nullptr) Route = {Tab, Bar, link};
        return link != nullptr;
    }
    for (int i = 0; i < Links->Count(); ++i) {
        TovBarItemLink* link = Links->Items(i);
        // A disabled split button (Paste with nothing to paste) opens nothing, its arrow neither.
        if (!link->Item()->Enabled()) continue;
        bool byArrow = false;
        TovBarItemLinks* menu = MenuOf(Bars, link, byArrow);
        if (TovBarItemLink* inMenu = FindIn(menu, Wanted)) {
            Route = {Tab, Bar, link, menu, inMenu, byArrow};
            return true;
        }
    }
    return false;
}

bool FindRoute(TRibbonWindowBars& Bars, const RibbonWanted& Wanted, TRibbonRoute& Route) {
    TovCustomRibbon* ribbon = Bars.RibbonControl();
    // The active tab first: a user does not change tabs for what is in front of them; and a button in
    // sight before one in a menu.
    std::vector<TovRibbonTab*> tabs{ribbon->ActiveTab()};
    for (int i = 0; i < ribbon->Tabs()->Count(); ++i)
        if (ribbon->Tabs()->Items(i) != ribbon->ActiveTab()) tabs.push_back(ribbon->Tabs()->Items(i));
    for (bool inMenus : {false, true}) {
        for (TovRibbonTab* tab : tabs) {
            if (tab == nullptr) continue;
            for (int g = 0; g < tab->Groups()->Count(); ++g)
                if (TovBar* bar = tab->Groups()->Items(g)->ToolBar())
                    if (RouteInLinks(Bars, tab, bar, Wanted, inMenus, Route)) return true;
        }
        if (TovBar* qat = ribbon->QuickAccessToolbar()->Toolbar())
            if (RouteInLinks(Bars, nullptr, qat, Wanted, inMenus, Route)) return true;
    }
    return false;
}

} // namespace

void Click(POINT P) {
    // The pointer comes to rest over the point before the press, as a hand moves: the part under it is
    // hot by then. It arrives from the next pixel, so that the bar sees a move even when the pointer
    // rested there already (a toolbar ignores a move to where it last saw the pointer).
    olva::win::InjectMouse(olva::win::MouseAction::Move, P.x - 1, P.y - 1);
    olva::win::PumpMessages();
    olva::win::InjectMouse(olva::win::MouseAction::Move, P.x, P.y);
    olva::win::PumpMessages();
    olva::win::InjectMouse(olva::win::MouseAction::LeftDown, P.x, P.y);
    olva::win::InjectMouse(olva::win::MouseAction::LeftUp, P.x, P.y);
}

// Where a link's control stands on the screen; false while it has none or stands nowhere.
bool LinkScreenRect(TovBarItemLink* Link, TRect& R) {
    TovBarItemControl* control = Link != nullptr ? Link->Control() : nullptr;
    if (control == nullptr || control->ParentBar() == nullptr) return false;
    const TRect bounds = control->GetBoundsRect();
    if (bounds.right <= bounds.left || bounds.bottom <= bounds.top) return false;
    if (!::IsWindowVisible(control->ParentBar()->Handle())) return false;
    const TPoint topLeft = control->ParentBar()->ClientToScreenPoint(TPoint{bounds.left, bounds.top});
    R = TRect{topLeft.x, topLeft.y, topLeft.x + (bounds.right - bounds.left),
              topLeft.y + (bounds.bottom - bounds.top)};
    return true;
}

POINT Centre(const TRect& R) {
    return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2};
}

void AppTest::RibbonCommand(const RibbonWanted& Wanted, const std::string& What) {
    auto* bars = dynamic_cast<TRibbonWindowBars*>(&MainForm->Bars());
    if (bars == nullptr) {
        ADD_FAILURE() << "the main window has no ribbon";
        return;
    }
    TRibbonRoute route;
    // The commands' states as a user sees them.
    MainForm->UpdateActions();
    if (!FindRoute(*bars, Wanted, route)) {
        ADD_FAILURE() << "nothing on the ribbon runs " << What;
        return;
    }
    TovCustomRibbon* ribbon = bars->RibbonControl();
    // 1. The tab.
    if (route.Tab != nullptr && (ribbon->ActiveTab() != route.Tab || !ribbon->ShowTabGroups())) {
        TovRibbonTabsViewInfo* tabs = ovRibbonViewInfo(ribbon)->TabsViewInfo();
        for (int i = 0; i < tabs->TabCount(); ++i)
            if (tabs->GetTab(i)->Tab() == route.Tab) {
                const TRect r = tabs->GetTab(i)->Bounds;
                const TPoint p =
                    ribbon->ClientToScreen(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
                Click(POINT{p.x, p.y});
            }
        Pump();
    }
    // 2. A collapsed group opens into its popup, which shows the link's command.
    TRect linkRect;
    if (!LinkScreenRect(route.Link, linkRect)) {
        TovBar* bar = route.Bar;
        auto* group = bar != nullptr ? dynamic_cast<TovBarControl*>(bar->GetControl()) : nullptr;
        if (group == nullptr || !::IsWindowVisible(group->Handle())) {
            ADD_FAILURE() << "the group that shows " << What << " is not on the screen";
            return;
        }
        RECT window{};
        ::GetWindowRect(group->Handle(), &window);
        Click(POINT{(window.left + window.right) / 2, (window.top + window.bottom) / 2});
        Pump();
        // The popup shows links of its own to the group's commands.
        TovBarPopupControl* popup = group->QuickPopup();
        TovBarItemLink* shown = nullptr;
        for (int i = 0; popup != nullptr && popup->ItemLinks() != nullptr && i < popup->ItemLinks()->Count();
             ++i)
            if (popup->ItemLinks()->Items(i)->Item() == route.Link->Item())
                shown = popup->ItemLinks()->Items(i);
        if (shown == nullptr || !LinkScreenRect(shown, linkRect)) {
            ADD_FAILURE() << "the collapsed group did not open to show " << What;
            return;
        }
    }
    // The command's state as a user would see it now.
    MainForm->UpdateActions();
    TovBarItem* target = (route.MenuLink != nullptr ? route.MenuLink : route.Link)->Item();
    if (!target->Enabled()) {
        ADD_FAILURE() << What << " is disabled on the ribbon";
        // The collapsed group's popup, if open, goes as a user would close it.
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
        Pump();
        return;
    }
    // 3. The link itself, or the menu it opens and the item in it.
    if (route.MenuLink != nullptr) {
        TovBarItemLink* inMenu = route.MenuLink;
        WhenInputWaits([inMenu]() {
            TRect r;
            if (!LinkScreenRect(inMenu, r)) return false;
            Click(Centre(r));
            return true;
        });
        // A split button drops its menu from the arrow at its right (small) or bottom (large) end.
        Click(route.ByArrow ? POINT{linkRect.right - 4, linkRect.bottom - 4} : Centre(linkRect));
    } else {
        Click(Centre(linkRect));
    }
    Pump();
    return;
}

void AppTest::Command(TAction* Action) {
    RibbonCommand([Action](TovBarItem* Item) { return Item->Action() == Action; }, Action->Name());
}

void AppTest::BarCommand(const std::string& Caption) {
    RibbonCommand(
        [&Caption](TovBarItem* Item) {
            return Item->Action() == nullptr && dynamic_cast<TovBarButton*>(Item) != nullptr &&
                   Item->Caption() == Caption;
        },
        Caption);
}

} // namespace app_test
