/*
 * Registers one design helper for the ribbon's group windows with the bar design controller and
 * removes it again; the controller is given its address, so the object stands at namespace scope.
 */
#include "ui/ribbon/groups/RibbonGroupBarControlDesignHelper.h"

#include "ui/bars/customize/BarDesignController.h"
#include "ui/core/base/ClassRefs.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"

namespace {

const TovRibbonGroupBarControlDesignHelper GroupDesignHelper;

} // namespace

void ovRibbonGroupsDesignStart() {
    BarDesignController()->RegisterBarControlDesignHelper(uiClassOf<TovRibbonGroupBarControl>(),
                                                          &GroupDesignHelper);
}

void ovRibbonGroupsDesignEnd() {
    BarDesignController()->UnregisterBarControlDesignHelper(uiClassOf<TovRibbonGroupBarControl>());
}
