// The gallery's own texts (its captions and the filter menu's entries are among the bar texts), a
// replaceable section registered while the gallery unit runs.
#pragma once

#include "ui/core/base/ResourceStrings.h"

extern TResStringRec ovSGALLERY_INVALIDGROUPSCOUNT;
extern TResStringRec ovSGALLERY_INVALIDPARENTKIND;
extern TResStringRec ovSGALLERY_INVALIDBUTTONSTATE;

inline constexpr const char* ovGalleryProductName = "QuorvexGallery";

void ovGalleryStringsStart();
void ovGalleryStringsEnd();
