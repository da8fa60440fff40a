#include "ui/ribbon/gallery/GalleryUnit.h"

#include "platform/rtl/ClassRegistry.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/itemcontrols/ItemControlClasses.h"
#include "ui/ribbon/gallery/GalleryControl.h"
#include "ui/ribbon/gallery/GalleryFilterMenu.h"
#include "ui/ribbon/gallery/GalleryGroups.h"
#include "ui/ribbon/gallery/GalleryStrings.h"
#include "ui/ribbon/gallery/RibbonGalleryItem.h"

void ovRibbonGalleryStart() {
    ovGalleryStringsStart();
    RegisterClass<TovRibbonGalleryGroupItem>();
    RegisterClass<TovRibbonGalleryGroup>();
    // Until the gallery has a control of its own, its links show as sub-item buttons.
    ovBarRegisterItem<TovRibbonGalleryItem>(&ovRibbonGalleryControlClass, true);
}

void ovRibbonGalleryEnd() {
    ovFreeGalleryFilterMenu();
    ovBarUnregisterItem(TuiClassRef::Of<TovRibbonGalleryItem>());
    UnRegisterClass<TovRibbonGalleryGroup>();
    UnRegisterClass<TovRibbonGalleryGroupItem>();
    ovGalleryStringsEnd();
}
