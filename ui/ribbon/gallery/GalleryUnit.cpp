/*
 * Registers what the gallery needs at start-up and withdraws it at shut-down. The texts come first
 * and go last, so they are there while the other parts are registered and released.
 */
#include "ui/ribbon/gallery/GalleryUnit.h"

#include "platform/rtl/ClassRegistry.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/itemcontrols/ItemControlClasses.h"
#include "ui/ribbon/gallery/DropDownGalleryControl.h"
#include "ui/ribbon/gallery/GalleryAccessibility.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryFilterMenu.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryStrings.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

void ovRibbonGalleryStart() {
    ovGalleryStringsStart();
    ovRegisterGalleryAccessibility();
    // Form streaming finds classes by name, so both must be registered before a form with gallery
    // groups is loaded.
    RegisterClass<TovRibbonGalleryGroupItem>();
    RegisterClass<TovRibbonGalleryGroup>();
    // Every link of a gallery shows through the gallery control.
    ovBarRegisterItem<TovRibbonGalleryItem>(&ovRibbonGalleryControlClass, true);
}

void ovRibbonGalleryEnd() {
    // Left-over drop-down galleries go first, while the item class and the texts are still
    // registered.
    ovFreeReleasedDropDownGalleries();
    ovUnregisterGalleryAccessibility();
    ovFreeGalleryFilterMenu();
    ovBarUnregisterItem(TuiClassRef::Of<TovRibbonGalleryItem>());
    UnRegisterClass<TovRibbonGalleryGroup>();
    UnRegisterClass<TovRibbonGalleryGroupItem>();
    ovGalleryStringsEnd();
}
