/*
 * Keeps named categories of gallery groups and tells whether the active one hides a given group. A
 * change to a category's caption or group list travels through the collection's Update to
 * CategoriesChanged, which has the gallery rebuild its links while a category is active. Groups
 * are held as plain pointers and not owned here, so RemoveGroup must run before a group is
 * destroyed. While the gallery loads, group indexes and the active index are only stored; Loaded
 * turns them into live state and therefore has to run after csLoading is gone.
 */
#include "ui/ribbon/gallery/GalleryFilter.h"

#include "ui/core/base/CoreServices.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryStrings.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

#include <algorithm>

// ---- Category groups

int TovRibbonGalleryFilterCategoryGroups::IndexOf(const TovRibbonGalleryGroup* AGroup) const {
    auto it = std::find(FGroups.begin(), FGroups.end(), AGroup);
    return it == FGroups.end() ? -1 : static_cast<int>(it - FGroups.begin());
}

// Taking only groups of the category's own gallery lets WriteCategoryGroups find an index for
// them, and refusing repeats means one Remove is enough to drop a group.
int TovRibbonGalleryFilterCategoryGroups::Add(TovRibbonGalleryGroup* AGroup) {
    if (AGroup == nullptr || AGroup->GalleryItem() != FCategory->GalleryItem() || IndexOf(AGroup) >= 0)
        return -1;
    FGroups.push_back(AGroup);
    Changed();
    return Count() - 1;
}

void TovRibbonGalleryFilterCategoryGroups::Delete(int AIndex) {
    // Remove relies on this check: a group that is not listed arrives as -1 and leaves without a
    // notification.
    if (AIndex < 0 || AIndex >= Count()) return;
    FGroups.erase(FGroups.begin() + AIndex);
    Changed();
}

void TovRibbonGalleryFilterCategoryGroups::Remove(TovRibbonGalleryGroup* AGroup) {
    Delete(IndexOf(AGroup));
}

void TovRibbonGalleryFilterCategoryGroups::Clear() {
    if (FGroups.empty()) return;
    FGroups.clear();
    Changed();
}

void TovRibbonGalleryFilterCategoryGroups::AssignGroups(const TovRibbonGalleryFilterCategoryGroups* ASource) {
    TovRibbonGalleryGroups* target = FCategory->GalleryItem()->GalleryGroups();
    TovRibbonGalleryGroups* source = ASource->FCategory->GalleryItem()->GalleryGroups();
    if (target->Count() != source->Count())
        throw EovException(uiGetResourceString(ovSGALLERY_INVALIDGROUPSCOUNT));
    Clear();
    // Groups are matched by position, not by caption: a source listing its groups 2 and 0 gives
    // this gallery's groups 2 and 0, in that order.
    for (TovRibbonGalleryGroup* group : ASource->FGroups)
        Add(target->Items(group->Index()));
}

void TovRibbonGalleryFilterCategoryGroups::Changed() {
    FCategory->GroupsChanged();
}

// ---- Category

TovRibbonGalleryFilterCategory::TovRibbonGalleryFilterCategory(TCollection* ACollection)
    : TCollectionItem(ACollection), FGroups(std::make_unique<TovRibbonGalleryFilterCategoryGroups>(this)) {}

TovRibbonGalleryFilterCategory::~TovRibbonGalleryFilterCategory() = default;

// Null for a category outside a collection, and GalleryItem passes that null on. The methods that
// read or write group indexes need a category inside one.
TovRibbonGalleryFilter* TovRibbonGalleryFilterCategory::Filter() const {
    auto* categories = static_cast<TovRibbonGalleryFilterCategories*>(Collection());
    return categories != nullptr ? categories->Filter() : nullptr;
}

TovCustomRibbonGalleryItem* TovRibbonGalleryFilterCategory::GalleryItem() const {
    TovRibbonGalleryFilter* filter = Filter();
    return filter != nullptr ? filter->GalleryItem() : nullptr;
}

void TovRibbonGalleryFilterCategory::SetCaption(const std::string& AValue) {
    if (AValue == FCaption) return;
    FCaption = AValue;
    Changed(false);
}

std::vector<int> TovRibbonGalleryFilterCategory::WriteCategoryGroups() const {
    std::vector<int> indexes;
    TovRibbonGalleryGroups* groups = GalleryItem()->GalleryGroups();
    // The outer loop follows the category's list, so its order survives: with gallery groups A, B,
    // C and a category listing C, A the result is 2, 0.
    for (int i = 0; i < FGroups->Count(); ++i)
        for (int j = 0; j < groups->Count(); ++j)
            if (groups->Items(j) == FGroups->Items(i)) {
                indexes.push_back(j);
                break;
            }
    return indexes;
}

void TovRibbonGalleryFilterCategory::ReadCategoryGroups(const std::vector<int>& AIndexes) {
    FGroups->Clear();
    TovCustomRibbonGalleryItem* gallery = GalleryItem();
    if (gallery->ComponentState().Contains(csLoading)) {
        // The groups these indexes refer to may not have been read yet, so looking them up now
        // could lose them.
        FLoadedGroupIndexes = AIndexes;
        return;
    }
    TovRibbonGalleryGroups* groups = gallery->GalleryGroups();
    // Bad indexes are dropped silently and Add refuses repeats: with three groups, 2, 5, 2, 0
    // leaves groups 2 and 0.
    for (int index : AIndexes)
        if (index >= 0 && index < groups->Count()) FGroups->Add(groups->Items(index));
}

void TovRibbonGalleryFilterCategory::ResolveLoadedGroups() {
    TovRibbonGalleryGroups* groups = GalleryItem()->GalleryGroups();
    for (int index : FLoadedGroupIndexes)
        if (index >= 0 && index < groups->Count()) FGroups->Add(groups->Items(index));
    // Emptied so that another call does not bring back groups removed since.
    FLoadedGroupIndexes.clear();
}

void TovRibbonGalleryFilterCategory::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovRibbonGalleryFilterCategory*>(Source);
    if (source == nullptr) {
        TCollectionItem::Assign(Source);
        return;
    }
    SetCaption(source->Caption());
    FGroups->AssignGroups(source->Groups());
}

// ---- Categories

TovRibbonGalleryFilterCategories::TovRibbonGalleryFilterCategories(TovRibbonGalleryFilter* AFilter)
    : TOwnedCollection(AFilter, CollectionItemClass<TovRibbonGalleryFilterCategory>()), FFilter(AFilter) {}

void TovRibbonGalleryFilterCategories::Update(TCollectionItem*) {
    FFilter->CategoriesChanged();
}

// ---- Filter

TovRibbonGalleryFilter::TovRibbonGalleryFilter(TovCustomRibbonGalleryItem* AGalleryItem)
    : FGalleryItem(AGalleryItem), FCategories(std::make_unique<TovRibbonGalleryFilterCategories>(this)) {}

TovRibbonGalleryFilter::~TovRibbonGalleryFilter() = default;

TPersistent* TovRibbonGalleryFilter::GetOwner() {
    return FGalleryItem;
}

void TovRibbonGalleryFilter::SetActiveCategoryIndex(int AValue) {
    if (FGalleryItem->ComponentState().Contains(csLoading)) {
        FLoadedActiveCategoryIndex = AValue;
        return;
    }
    AValue = std::max(AValue, -1);
    // With three categories, 3 is ignored and the current one stays active, while -5 has already
    // become -1 and switches filtering off. An unchanged index costs no rebuild.
    if (AValue >= FCategories->Count() || AValue == FActiveCategoryIndex) return;
    FActiveCategoryIndex = AValue;
    FGalleryItem->RebuildLinks();
}

void TovRibbonGalleryFilter::SetCaption(const std::string& AValue) {
    if (AValue == FCaption) return;
    FCaption = AValue;
    if (Visible) FGalleryItem->RepaintFilterBands();
}

void TovRibbonGalleryFilter::SetCategories(TovRibbonGalleryFilterCategories* AValue) {
    FCategories->Assign(AValue);
}

bool TovRibbonGalleryFilter::IsGroupFilteredOut(const TovRibbonGalleryGroup* AGroup) const {
    // Without an active category nothing is filtered. An active category with an empty list,
    // however, hides every group.
    if (FActiveCategoryIndex < 0 || FActiveCategoryIndex >= FCategories->Count()) return false;
    return FCategories->Items(FActiveCategoryIndex)->Groups()->IndexOf(AGroup) < 0;
}

void TovRibbonGalleryFilter::RemoveGroup(TovRibbonGalleryGroup* AGroup) {
    for (int i = 0; i < FCategories->Count(); ++i)
        FCategories->Items(i)->Groups()->Remove(AGroup);
}

void TovRibbonGalleryFilter::CategoriesChanged() {
    // If the active index is 2 and the count falls from 3 to 2, filtering is switched off, which
    // rebuilds the links by itself. At -1 the categories have no effect on what shows, so no
    // rebuild is needed.
    if (FActiveCategoryIndex >= FCategories->Count())
        SetActiveCategoryIndex(-1);
    else if (FActiveCategoryIndex >= 0)
        FGalleryItem->RebuildLinks();
}

void TovRibbonGalleryFilter::Loaded() {
    // The stored index can be checked here because the categories exist by now. Groups resolved
    // afterwards still reach the gallery, since each Add reports a change.
    SetActiveCategoryIndex(FLoadedActiveCategoryIndex);
    for (int i = 0; i < FCategories->Count(); ++i)
        FCategories->Items(i)->ResolveLoadedGroups();
}

void TovRibbonGalleryFilter::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovRibbonGalleryFilter*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    SetCaption(source->Caption());
    SetCategories(source->Categories());
    // Comes after the categories because the index is checked against their count; set earlier, it
    // could be ignored as out of range.
    SetActiveCategoryIndex(source->ActiveCategoryIndex());
    Visible = source->Visible;
}
