// Container items shown in place: a menu puts the links its container items generate after each
// container's link before it makes its item controls, and takes them away after it freed them.
#include "ui/bars/controls/CustomBarControl.h"

#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/SubMenuControl.h"

#include <algorithm>

void TCustomovBarControl::ExpandContainerLinks() {
    if (FItemLinks == nullptr) return;
    // The collection grows while it is walked: each container's generated links are stepped over.
    for (int i = 0; i < FItemLinks->Count(); ++i) {
        TovBarItemLink* link = FItemLinks->Items(i);
        auto* container = dynamic_cast<TCustomovBarContainerItem*>(link->Item());
        if (container == nullptr || link->CanVisibleIndexOf() < 0) continue;
        auto data = std::make_unique<TovBarContainerLinkData>();
        data->Item = container;
        data->Link = link;
        data->Index = i;
        TovBarContainerLinkData* record = data.get();
        FExpandedContainers.push_back(TExpandedContainer{std::move(data), TWeakLink<TovBarItem>(container)});
        // Most containers' links replace their own; one that keeps its link (a header) answers False.
        const bool hideOwnLink = container->FirstLinkBeginsGroup();
        if (hideOwnLink) record->SavedRecentIndex = link->RecentIndex();
        container->FillItemLinks(FItemLinks, record, i + 1);
        i += static_cast<int>(record->Generated.size());
        if (hideOwnLink) {
            link->SetCollection(nullptr);
            record->OwnLinkHidden = true;
            --i; // the next link moved up into the own link's place
        }
    }
}

void TCustomovBarControl::CollapseContainerLinks() {
    std::vector<TExpandedContainer> expanded = std::move(FExpandedContainers);
    FExpandedContainers.clear();
    // The last expansion goes first, so that the indexes of the earlier ones still hold.
    for (auto it = expanded.rbegin(); it != expanded.rend(); ++it) {
        auto* container = dynamic_cast<TCustomovBarContainerItem*>(it->Container.Get());
        // A container that went took its links, the hidden own link too, with it.
        if (container == nullptr) continue;
        TovBarContainerLinkData* data = it->Data.get();
        // The next expansion is made anew from the data of then: a list's entries may have changed,
        // moved or gone meanwhile.
        container->MarkClearNeeded();
        container->RemoveListItems(data);
        if (data->OwnLinkHidden && FItemLinks != nullptr && data->Link != nullptr) {
            data->Link->SetCollection(FItemLinks);
            data->Link->SetIndex(std::min(data->Index, FItemLinks->Count() - 1));
            data->Link->SetRecentIndex(data->SavedRecentIndex);
        }
    }
}

bool TCustomovBarControl::ShowsContainersInPlace() const {
    // Menus show container items' links in place of the container's own link, except while the bars are
    // customized, when each link is edited as itself.
    return dynamic_cast<const TovBarSubMenuControl*>(this) != nullptr &&
           !(FManager != nullptr && FManager->IsCustomizingOrDesigning());
}
