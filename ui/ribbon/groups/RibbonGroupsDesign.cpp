/*
 * Creates and deletes ribbon tabs and groups for the designer through a bar manager. Both creating
 * functions take the same path: find a valid manager or return null, add the object to its
 * collection, select it exclusively, then report the modification. Deletion starts from the
 * designer's current selection and splits it in two: ribbon groups are freed here, and what
 * remains goes to the bar design controller. No state is kept between calls.
 */
#include "ui/ribbon/groups/RibbonGroupsDesign.h"

#include "ui/bars/Bar.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSelectableItem.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/core/base/Finally.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <algorithm>
#include <vector>

namespace {

TovBarManager* ValidManager(TovCustomRibbon* ARibbon) {
    return ARibbon != nullptr && ARibbon->IsBarManagerValid() ? ARibbon->BarManager() : nullptr;
}

} // namespace

TovRibbonTab* ovRibbonDesignNewTab(TovCustomRibbon* ARibbon) {
    TovBarManager* manager = ValidManager(ARibbon);
    if (manager == nullptr) return nullptr;
    TovRibbonTab* tab = ARibbon->Tabs()->Add();
    manager->DesignerSelect(tab, bsoExclusive);
    manager->DesignerModified();
    return tab;
}

TovRibbonTabGroup* ovRibbonDesignNewGroup(TovRibbonTab* ATab, bool AWithToolbar) {
    // A null tab and a tab whose ribbon has no valid manager both end in null before anything is
    // made.
    TovBarManager* manager = ATab != nullptr ? ValidManager(ATab->Ribbon()) : nullptr;
    if (manager == nullptr) return nullptr;
    TovRibbonTabGroup* group = nullptr;
    if (!AWithToolbar) {
        group = ATab->Groups()->Add();
        manager->DesignerSelect(group, bsoExclusive);
    } else {
        TovBar* bar = nullptr;
        manager->BeginUpdate();
        {
            // The guard ends the update when the block closes, even if an Add throws, so
            // BeginUpdate stays paired and the selection below comes after the update.
            TovFinally done([manager] { manager->EndUpdate(); });
            bar = manager->Bars()->Add();
            group = ATab->Groups()->Add();
            group->SetToolBar(bar);
            bar->SetVisible(true);
        }
        manager->DesignerSelect(bar, bsoExclusive);
    }
    manager->DesignerModified();
    return group;
}

bool ovRibbonDesignDeleteSelection(TovBarManager* AManager) {
    if (AManager == nullptr) return false;
    std::vector<TPersistent*> selection;
    AManager->DesignerGetSelection(selection);
    std::vector<TovRibbonTabGroup*> groups;
    for (TPersistent* object : selection)
        if (auto* group = dynamic_cast<TovRibbonTabGroup*>(object)) groups.push_back(group);
    bool deleted = false;
    if (!groups.empty()) {
        // The designer lets go of the groups before they are freed; the rest stays selected for the bars.
        std::erase_if(selection, [&groups](TPersistent* AObject) {
            return std::find(groups.begin(), groups.end(), AObject) != groups.end();
        });
        AManager->DesignerSetSelection(selection);
        for (TovRibbonTabGroup* group : groups) {
            IovBarSelectableItem* helper = group->DesignSelectionHelper();
            // A group without a helper is freed unasked. One whose helper refuses survives, but it
            // has already left the designer's selection.
            if (helper != nullptr && !helper->CanDelete(false)) continue;
            group->Free();
            deleted = true;
        }
    }
    // Links and items go the bars' way (it tells the designer itself).
    if (!selection.empty() && BarDesignController()->DeleteSelectedObjects(bdkLinks, false)) deleted = true;
    if (deleted) AManager->DesignerModified();
    return deleted;
}
