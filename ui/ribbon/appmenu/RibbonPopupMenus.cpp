#include "ui/ribbon/appmenu/RibbonPopupMenus.h"

#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonUnitServices.h"

// ---- The ribbon holder

TovRibbonHolderComponent::TovRibbonHolderComponent(TComponent* AMenu) : TuiComponentHolder(nullptr) {
    if (AMenu != nullptr && AMenu->ComponentState().Contains(csDesigning))
        SetComponent(FindRibbonOfComponent(AMenu));
}

// ---- The window

TovBarBehaviorOptions TovRibbonPopupMenuControl::GetBehaviorOptions() const {
    // The ribbon's bar windows' set: edits keep their selection, client-aligned items stretch.
    return TovBarBehaviorOptions{bboKeepSelection, bboStretchClientItems};
}

// ---- The menu

TovRibbonCustomPopupMenu::TovRibbonCustomPopupMenu(TComponent* AOwner)
    : TovBarCustomPopupMenu(AOwner), FRibbonHolder(std::make_unique<TovRibbonHolderComponent>(this)) {}

TovRibbonCustomPopupMenu::~TovRibbonCustomPopupMenu() {
    FRibbonHolder.reset();
}

TovCustomRibbon* TovRibbonCustomPopupMenu::Ribbon() const {
    return dynamic_cast<TovCustomRibbon*>(FRibbonHolder->Component());
}

void TovRibbonCustomPopupMenu::SetRibbon(TovCustomRibbon* AValue) {
    FRibbonHolder->SetComponent(AValue);
}

TovBarSubMenuControl* TovRibbonCustomPopupMenu::CreateSubMenuControl() {
    auto* menu = new TovRibbonPopupMenuControl(FBarManager);
    menu->SetBarSize(BarSize());
    if (TovCustomRibbon* ribbon = Ribbon())
        if (TovBarPainter* painter = ribbon->BarPainter()) menu->SetPainter(painter);
    return menu;
}
