/*
 * Creates the windows behind toolbars and docks and hands both makers to the bar window factory,
 * which can then call them through function pointers. Registration has to come before the factory
 * is asked for such a window.
 */
#include "ui/bars/controls/ToolbarWindowFactory.h"

#include "ui/bars/Bar.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarWindowFactory.h"
#include "ui/bars/controls/DockControl.h"
#include "ui/bars/controls/ToolbarControl.h"

IovBarControl* ovMakeToolbarWindow(TovBar* ABar) {
    if (ABar == nullptr) return nullptr;
    // A dock of its own kind (a ribbon's groups row) makes the window of its kind.
    auto* dock = dynamic_cast<TovDockControl*>(ABar->GetRealDockControl());
    // A bar without a TovDockControl as its real dock gets the plain window; a dock's own maker
    // may return null.
    TovBarControl* control =
        dock != nullptr ? dock->CreateBarControl(ABar) : new TovBarControl(ABar->OwningBarManager(), ABar);
    if (control == nullptr) return nullptr;
    control->SetItemLinks(ABar->ItemLinks());
    return control;
}

IovBarDock* ovMakeBuiltInDock(TovBarManager* AManager, TovBarDockingStyle AStyle) {
    auto* dock = new TovDockControl(AManager, AStyle);
    dock->HandleNeeded();
    return dock;
}

void ovRegisterToolbarWindows() {
    TovBarWindowFactory* factory = ovBarWindows();
    // Without a factory nothing is registered.
    if (factory == nullptr) return;
    factory->SetToolbarMaker(&ovMakeToolbarWindow);
    factory->SetDockMaker(&ovMakeBuiltInDock);
}
