#include "ui/ribbon/keyboard/RibbonAccessibleElements.h"

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/vcl/accessibility/AccessibleEvents.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/vcl/accessibility/PostedAction.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonUnitServices.h"
#include "ui/ribbon/tabs/RibbonTab.h"

#include <algorithm>
#include <map>
#include <memory>
#include <vector>

using namespace olva::a11y;

namespace {

class TRibbonElement;

class TRibbonTabElement : public TAccessibleElement, public IAccessibleActions {
public:
    TRibbonTabElement(TAccessibleElement* AList, TovCustomRibbon* ARibbon, TovRibbonTab* ATab)
        : FList(AList), FRibbon(ARibbon), FTab(ATab) {}
    TovRibbonTab* Tab() const { return FTab; }
    TRole Role() override { return TRole::PageTab; }
    std::string Name() override { return WithoutAccelerator(FTab->Caption()); }
    TStates States() override {
        TStates states = stEnabled | stVisible | stShowing | stSelectable | stFocusable;
        if (FRibbon->ActiveTab() == FTab) states |= stSelected;
        if (KeyboardElement() == this) states |= stFocused;
        return states;
    }
    TAccessibleElement* Parent() override { return FList; }
    IAccessibleActions* Actions() override { return this; }
    int ActionCount() override { return 1; }
    std::string ActionName(int) override { return "select"; }
    bool DoAction(int) override {
        return PostAction([ribbon = TWeakLink<TControl>(FRibbon), r = FRibbon, tab = FTab] {
            if (!ribbon) return;
            for (int i = 0; i < r->Tabs()->Count(); ++i)
                if (r->Tabs()->Items(i) == tab) r->SetActiveTab(tab);
        });
    }

private:
    TAccessibleElement* FList;
    TovCustomRibbon* FRibbon;
    TovRibbonTab* FTab;
};

class TRibbonTabListElement : public TAccessibleElement, public IAccessibleSelection {
public:
    TRibbonTabListElement(TAccessibleElement* ARibbonElement, TovCustomRibbon* ARibbon)
        : FRibbonElement(ARibbonElement), FRibbon(ARibbon) {}
    TRole Role() override { return TRole::PageTabList; }
    std::string Name() override { return "Ribbon Tabs"; }
    TStates States() override { return stEnabled | stVisible | stShowing; }
    TAccessibleElement* Parent() override { return FRibbonElement; }
    int ChildCount() override { return int(VisibleTabs().size()); }
    TAccessibleElement* Child(int AIndex) override {
        const auto tabs = VisibleTabs();
        if (AIndex < 0 || AIndex >= int(tabs.size())) return nullptr;
        auto& element = FTabs[tabs[std::size_t(AIndex)]];
        if (!element) element = std::make_unique<TRibbonTabElement>(this, FRibbon, tabs[std::size_t(AIndex)]);
        return element.get();
    }
    TRibbonTabElement* ElementOfTab(TovRibbonTab* ATab) {
        const auto tabs = VisibleTabs();
        for (std::size_t i = 0; i < tabs.size(); ++i)
            if (tabs[i] == ATab) return static_cast<TRibbonTabElement*>(Child(int(i)));
        return nullptr;
    }
    IAccessibleSelection* Selection() override { return this; }
    bool IsChildSelected(int AIndex) override {
        const auto tabs = VisibleTabs();
        return AIndex >= 0 && AIndex < int(tabs.size()) && tabs[std::size_t(AIndex)] == FRibbon->ActiveTab();
    }
    bool SelectChild(int AIndex) override {
        auto* tab = static_cast<TRibbonTabElement*>(Child(AIndex));
        return tab && tab->DoAction(0);
    }

private:
    // The tabs that show, in order; elements of tabs that went are let go.
    std::vector<TovRibbonTab*> VisibleTabs() {
        std::vector<TovRibbonTab*> tabs, all;
        for (int i = 0; i < FRibbon->Tabs()->Count(); ++i) {
            all.push_back(FRibbon->Tabs()->Items(i));
            if (all.back()->IsVisible()) tabs.push_back(all.back());
        }
        std::erase_if(FTabs, [&](const auto& entry) {
            return std::find(all.begin(), all.end(), entry.first) == all.end();
        });
        return tabs;
    }
    TAccessibleElement* FRibbonElement;
    TovCustomRibbon* FRibbon;
    std::map<TovRibbonTab*, std::unique_ptr<TRibbonTabElement>> FTabs;
};

// The command the ribbon's keys selected.
class TBarCommandElement : public TAccessibleElement, public IAccessibleActions {
public:
    TBarCommandElement(TAccessibleElement* AParent, TovBarItemLinkAccessibilityHelper* AHelper)
        : FParent(AParent), FHelper(AHelper), FLink(AHelper) {}
    bool Alive() { return FLink->IsOwnerAlive(); }
    TRole Role() override { return TRole::PushButton; }
    std::string Name() override {
        TovBarItem* item = Alive() ? FLink->GetItem() : nullptr;
        return item ? WithoutAccelerator(item->EffectiveCaption()) : std::string();
    }
    TStates States() override {
        if (!Alive()) return 0;
        TStates states = stVisible | stShowing | stFocusable | stSelectable;
        if (!(FLink->GetState(0) & STATE_SYSTEM_UNAVAILABLE)) states |= stEnabled;
        if (KeyboardElement() == this) states |= stFocused | stSelected;
        return states;
    }
    TScreenBounds Bounds() override {
        if (!Alive()) return {};
        TRect r;
        FLink->BoundsOnScreen(0, r);
        return {r.left, r.top, r.right - r.left, r.bottom - r.top};
    }
    TAccessibleElement* Parent() override { return FParent; }
    IAccessibleActions* Actions() override { return this; }
    int ActionCount() override { return 1; }
    std::string ActionName(int) override { return "press"; }
    // The key tip that reaches it, then its shortcut.
    std::string ActionKeys(int) override {
        if (!Alive()) return {};
        std::string keys = FLink->ComposeKeyTip();
        const std::string shortcut = ShortCutToText(FLink->GetShortCut());
        if (!shortcut.empty()) keys += (keys.empty() ? "" : ";") + shortcut;
        return keys;
    }
    bool DoAction(int) override {
        return PostAction([helper = TovBarHelperRef(FHelper)] {
            auto* item = static_cast<TovBarItemLinkAccessibilityHelper*>(helper.Get());
            if (item->IsOwnerAlive()) item->ExecuteItem();
        });
    }

private:
    TAccessibleElement* FParent;
    TovBarHelperRef FHelper; // keeps the helper while the element lives
    TovBarItemLinkAccessibilityHelper* FLink;
};

class TRibbonElement : public TControlElement {
public:
    explicit TRibbonElement(TovCustomRibbon* ARibbon)
        : TControlElement(ARibbon), FRibbon(ARibbon), FTabList(this, ARibbon) {}
    TRole Role() override { return TRole::Panel; }
    std::string Name() override { return "Ribbon"; }
    int ChildCount() override { return 1 + TControlElement::ChildCount(); }
    TAccessibleElement* Child(int AIndex) override {
        return AIndex == 0 ? &FTabList : TControlElement::Child(AIndex - 1);
    }
    TRibbonTabListElement& TabList() { return FTabList; }
    // The element of a command the keys selected, kept while it stays selected.
    TAccessibleElement* CommandElement(TovBarItemLinkAccessibilityHelper* AHelper) {
        std::erase_if(FCommands, [](const auto& entry) { return !entry.second->Alive(); });
        auto& element = FCommands[AHelper];
        if (!element) element = std::make_unique<TBarCommandElement>(this, AHelper);
        return element.get();
    }

private:
    TovCustomRibbon* FRibbon;
    TRibbonTabListElement FTabList;
    std::map<TovBarItemLinkAccessibilityHelper*, std::unique_ptr<TBarCommandElement>> FCommands;
};

TRibbonElement* RibbonElementOf(TovCustomRibbon* ARibbon) {
    return ARibbon ? dynamic_cast<TRibbonElement*>(ElementOfControl(ARibbon)) : nullptr;
}

TAccessibleElement* KeyboardSelection() {
    TovBarNavigationController* controller = BarNavigationController();
    TovBarAccessibilityHelper* selected = controller ? controller->GetSelectedObject() : nullptr;
    if (!selected || !selected->IsOwnerAlive()) return nullptr;
    if (auto* tab = dynamic_cast<TovRibbonTabAccessibilityHelper*>(selected))
        if (TRibbonElement* ribbon = RibbonElementOf(tab->Ribbon()))
            return ribbon->TabList().ElementOfTab(tab->Tab());
    if (auto* command = dynamic_cast<TovBarItemLinkAccessibilityHelper*>(selected)) {
        TovBarManager* manager = command->OwningBarManager();
        for (TovCustomRibbon* ribbon : GetRibbonList())
            if (ribbon->BarManager() == manager)
                if (TRibbonElement* element = RibbonElementOf(ribbon))
                    return element->CommandElement(command);
    }
    return nullptr;
}

} // namespace

void ovRibbonAccessibleElementsStart() {
    static bool started = false;
    if (started) return;
    started = true;
    RegisterElementMaker([](TControl* AControl) -> std::unique_ptr<TAccessibleElement> {
        auto* ribbon = dynamic_cast<TovCustomRibbon*>(AControl);
        return ribbon ? std::make_unique<TRibbonElement>(ribbon) : nullptr;
    });
    SetKeyboardSelectionSource(KeyboardSelection);
}
