// The ribbon's part of the bar manager's stored layout: where the quick access toolbar sits and whether
// the ribbon is minimized, in a section of the ribbon's own, followed by the quick access toolbar's group
// buttons. Read and written by the manager's layout passes through the handlers the ribbon registers.
#include "ui/ribbon/ribbon/Ribbon.h"

#include "platform/rtl/IniFile.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/layout/BarLayoutValues.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"

#include <optional>

namespace {

constexpr const char* PositionKey = "QuickAccessToolbarPosition";
constexpr const char* ShowTabGroupsKey = "ShowTabGroups";

} // namespace

std::string TovCustomRibbon::GetLayoutSectionName(const std::string& APrefix) const {
    // The owners' names from the outermost named one inwards, each followed by "_".
    std::string owners;
    for (TComponent* owner = Owner(); owner != nullptr && !owner->Name().empty(); owner = owner->Owner())
        owners = owner->Name() + "_" + owners;
    return APrefix + owners + Name();
}

void TovCustomRibbon::ReadLayoutHandler(TObject*, void* AData) {
    ReadLayout(static_cast<TovBarIniFileEventData*>(AData));
}

void TovCustomRibbon::WriteLayoutHandler(TObject*, void* AData) {
    WriteLayout(static_cast<TovBarIniFileEventData*>(AData));
}

void TovCustomRibbon::ReadLayout(TovBarIniFileEventData* AData) {
    if (AData == nullptr || AData->IniFile == nullptr) return;
    const TovLayoutSectionReader section(*AData->IniFile, GetLayoutSectionName(AData->SectionPrefix),
                                         AData->StoringKind);
    if (section.Exists()) {
        // A value the store holds but the ribbon cannot take (a damaged store) keeps what is shown and is
        // reported; a missing one means the default.
        if (!section.Has(PositionKey))
            FQuickAccessToolbar->SetPosition(qtpAboveRibbon);
        else if (std::optional<int> position = section.Integer(PositionKey, qtpAboveRibbon, qtpBelowRibbon))
            FQuickAccessToolbar->SetPosition(static_cast<TovQuickAccessToolbarPosition>(*position));
        if (!section.Has(ShowTabGroupsKey))
            SetShowTabGroups(true);
        else if (std::optional<bool> show = section.Boolean(ShowTabGroupsKey))
            SetShowTabGroups(*show);
    }
    FQuickAccessToolbar->LoadFromStore(AData->IniFile, AData->SectionPrefix, AData->StoringKind);
}

void TovCustomRibbon::WriteLayout(TovBarIniFileEventData* AData) {
    if (AData == nullptr || AData->IniFile == nullptr) return;
    const std::string section = GetLayoutSectionName(AData->SectionPrefix);
    AData->IniFile->WriteInteger(section, PositionKey, FQuickAccessToolbar->Position());
    AData->IniFile->WriteBool(section, ShowTabGroupsKey, FShowTabGroups);
    FQuickAccessToolbar->SaveToStore(AData->IniFile, AData->SectionPrefix, AData->StoringKind);
}
