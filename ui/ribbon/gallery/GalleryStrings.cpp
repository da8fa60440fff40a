/*
 * Defines the gallery's three resource strings and hands them to the resource string repository as
 * one product. Start passes a callback that adds the strings under their identifiers, and End
 * withdraws the product by the same name.
 */
#include "ui/ribbon/gallery/GalleryStrings.h"

TResStringRec ovSGALLERY_INVALIDGROUPSCOUNT{
    "ovSGALLERY_INVALIDGROUPSCOUNT",
    "Invalid GalleryGroups count in given instance of TovRibbonGalleryFilterCategoryGroups"};
TResStringRec ovSGALLERY_INVALIDPARENTKIND{"ovSGALLERY_INVALIDPARENTKIND",
                                           "Invalid TovRibbonGalleryControl parent kind"};
TResStringRec ovSGALLERY_INVALIDBUTTONSTATE{"ovSGALLERY_INVALIDBUTTONSTATE", "Invalid button state"};

namespace {

// The product is given the addresses of the global records, not new ones, so each identifier leads
// to the record the gallery code itself uses.
void RegisterGalleryStrings(TovProductResourceStrings* AProduct) {
    AProduct->Add(ovSGALLERY_INVALIDGROUPSCOUNT.Identifier, &ovSGALLERY_INVALIDGROUPSCOUNT);
    AProduct->Add(ovSGALLERY_INVALIDPARENTKIND.Identifier, &ovSGALLERY_INVALIDPARENTKIND);
    AProduct->Add(ovSGALLERY_INVALIDBUTTONSTATE.Identifier, &ovSGALLERY_INVALIDBUTTONSTATE);
}

} // namespace

void ovGalleryStringsStart() {
    if (TovResourceStringsRepository* repository = ovResourceStringsRepository())
        repository->RegisterProduct(ovGalleryProductName, &RegisterGalleryStrings);
}

void ovGalleryStringsEnd() {
    if (TovResourceStringsRepository* repository = ovResourceStringsRepository())
        repository->UnRegisterProduct(ovGalleryProductName);
}
