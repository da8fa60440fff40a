/*
 * Answers the layout's width questions from tables or column counts and fills fake groups with
 * items. An expanded gallery takes its width from its columns; a plain item or a collapsed gallery
 * falls back to the table, where a form that is not allowed throws.
 */
#include "FakeGroupItems.h"

#include "platform/rtl/Exceptions.h"

namespace ribbon_groups_test {

int TFakeItem::GetWidth(TovBarItemViewLevel ALevel) {
    IovBarColumnLayoutViewInfo* gallery = nullptr;
    if (SupportsColumnLayout(true, gallery)) return gallery->GetColumnLayoutWidth(ALevel);
    // The layout may only ask for the forms the item allows.
    if (ALevel > ivlControlOnly || !Allowed.Contains(ALevel))
        throw Exception("a form the item does not allow");
    return Widths[ALevel];
}

bool TFakeItem::SupportsColumnLayout(bool ACheckCollapsed, IovBarColumnLayoutViewInfo*& AViewInfo) {
    // The view info is handed out even when the answer is false for a collapsed gallery, so a
    // caller can still reach it to expand it.
    AViewInfo = dynamic_cast<IovBarColumnLayoutViewInfo*>(this);
    if (AViewInfo == nullptr) return false;
    return !(ACheckCollapsed && AViewInfo->IsCollapsed());
}

TFakeItem& TFakeGroup::AddButton(int ACaption, TovBarItemViewLevels AAllowed) {
    Items.push_back(std::make_unique<TFakeItem>(AAllowed, std::array<int, 5>{40, 36, 60 + ACaption, 22, 22}));
    return *Items.back();
}

TFakeItem& TFakeGroup::AddSmall(int AWidth, TovBarItemPosition APosition) {
    // Only the small form with text is allowed, so the zeros are never returned as widths.
    Items.push_back(std::make_unique<TFakeItem>(TovBarItemViewLevels{ivlSmallIconWithText},
                                                std::array<int, 5>{0, 0, AWidth, 0, 0}));
    Items.back()->Position = APosition;
    Items.back()->GroupLevel = ivlSmallIconWithText;
    return *Items.back();
}

TFakeGallery& TFakeGroup::AddGallery(int AMinColumns, int AMaxColumns, int AColumnWidth, bool ACanCollapse) {
    auto gallery = std::make_unique<TFakeGallery>(AMinColumns, AMaxColumns, AColumnWidth, ACanCollapse);
    TFakeGallery& result = *gallery;
    Items.push_back(std::move(gallery));
    return result;
}

} // namespace ribbon_groups_test
