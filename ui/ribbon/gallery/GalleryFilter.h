// The gallery's filter: named categories, each listing some of the gallery's groups, of which one may be
// active — then only its groups show. The filter band of a menu gallery shows the filter's caption and
// opens the menu that picks a category.
#pragma once

#include "platform/rtl/Collection.h"
#include "platform/rtl/ObjectEvent.h"

#include <memory>
#include <string>
#include <vector>

class TovCustomRibbonGalleryItem;
class TovRibbonGalleryFilter;
class TovRibbonGalleryFilterCategory;
class TovRibbonGalleryGroup;

// The groups of one category, in the order listed; each group of the same gallery at most once.
class TovRibbonGalleryFilterCategoryGroups {
public:
    explicit TovRibbonGalleryFilterCategoryGroups(TovRibbonGalleryFilterCategory* ACategory)
        : FCategory(ACategory) {}
    int Count() const { return static_cast<int>(FGroups.size()); }
    TovRibbonGalleryGroup* Items(int AIndex) const { return FGroups[static_cast<std::size_t>(AIndex)]; }
    int IndexOf(const TovRibbonGalleryGroup* AGroup) const;
    // -1 (nothing added) for a group of another gallery or one listed already.
    int Add(TovRibbonGalleryGroup* AGroup);
    void Delete(int AIndex);
    // Removes the group when listed.
    void Remove(TovRibbonGalleryGroup* AGroup);
    void Clear();
    // The groups of the same positions in this gallery; the two galleries must have as many groups
    // (EovException otherwise, the list left as it was).
    void AssignGroups(const TovRibbonGalleryFilterCategoryGroups* ASource);
    TovRibbonGalleryFilterCategory* Category() const { return FCategory; }

private:
    void Changed();

    TovRibbonGalleryFilterCategory* FCategory;
    std::vector<TovRibbonGalleryGroup*> FGroups;
};

class TovRibbonGalleryFilterCategory : public TCollectionItem {
public:
    explicit TovRibbonGalleryFilterCategory(TCollection* ACollection);
    ~TovRibbonGalleryFilterCategory() override;

    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& AValue);
    TovRibbonGalleryFilterCategoryGroups* Groups() const { return FGroups.get(); }
    TovRibbonGalleryFilter* Filter() const;
    TovCustomRibbonGalleryItem* GalleryItem() const;

    // ---- "CategoryGroups": the listed groups as indexes into the gallery's groups
    bool IsCategoryGroupsStored() const { return FGroups->Count() > 0; }
    // The indexes of the listed groups (groups no longer in the gallery are skipped).
    std::vector<int> WriteCategoryGroups() const;
    // Clears the list; while the gallery loads the indexes wait for its end, otherwise each valid index
    // of a group not listed yet is added at once.
    void ReadCategoryGroups(const std::vector<int>& AIndexes);
    // The indexes kept while loading become groups.
    void ResolveLoadedGroups();
    void Assign(TPersistent* Source) override;
    std::string GetDisplayName() const override { return FCaption; }
    // The list of groups changed: the filter hears of it as of any change of the category.
    void GroupsChanged() { Changed(false); }

private:
    std::string FCaption;
    std::unique_ptr<TovRibbonGalleryFilterCategoryGroups> FGroups;
    std::vector<int> FLoadedGroupIndexes;
};

class TovRibbonGalleryFilterCategories : public TOwnedCollection {
public:
    explicit TovRibbonGalleryFilterCategories(TovRibbonGalleryFilter* AFilter);
    TovRibbonGalleryFilterCategory* Items(int AIndex) const {
        return static_cast<TovRibbonGalleryFilterCategory*>(TCollection::Items(AIndex));
    }
    TovRibbonGalleryFilterCategory* Add() {
        return static_cast<TovRibbonGalleryFilterCategory*>(TCollection::Add());
    }
    TovRibbonGalleryFilter* Filter() const { return FFilter; }

protected:
    void Update(TCollectionItem* AItem) override;

private:
    TovRibbonGalleryFilter* FFilter;
};

class TovRibbonGalleryFilter : public TPersistent {
public:
    explicit TovRibbonGalleryFilter(TovCustomRibbonGalleryItem* AGalleryItem);
    ~TovRibbonGalleryFilter() override;

    TovCustomRibbonGalleryItem* GalleryItem() const { return FGalleryItem; }
    int ActiveCategoryIndex() const { return FActiveCategoryIndex; }
    // Negative values become -1; an index past the categories is ignored; while loading the value only
    // waits for the gallery's end of loading.
    void SetActiveCategoryIndex(int AValue);
    const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& AValue);
    TovRibbonGalleryFilterCategories* Categories() const { return FCategories.get(); }
    void SetCategories(TovRibbonGalleryFilterCategories* AValue);
    bool Visible = false;

    // An active category exists and does not list the group.
    bool IsGroupFilteredOut(const TovRibbonGalleryGroup* AGroup) const;
    // A group leaves every category (it is being deleted).
    void RemoveGroup(TovRibbonGalleryGroup* AGroup);
    void CategoriesChanged();
    // The end of the gallery's loading: the active category read, then each category's groups.
    void Loaded();
    void Assign(TPersistent* Source) override;
    TPersistent* GetOwner() override;

private:
    TovCustomRibbonGalleryItem* FGalleryItem;
    int FActiveCategoryIndex = -1;
    int FLoadedActiveCategoryIndex = -1;
    std::string FCaption;
    std::unique_ptr<TovRibbonGalleryFilterCategories> FCategories;
};
