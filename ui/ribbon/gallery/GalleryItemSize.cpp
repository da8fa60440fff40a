/*
 * Passes the parent's numbers through until a size is given, after which both sides come from the
 * object's own value.
 */
#include "ui/ribbon/gallery/GalleryItemSize.h"

#include <algorithm>

void TuiItemSize::SetAssigned(bool AValue) {
    if (AValue == FAssigned) return;
    FAssigned = AValue;
    if (!AValue) FSizeValue = TSize{0, 0};
}

void TuiItemSize::SetSize(const TSize& ASize) {
    const TSize value{std::max<LONG>(ASize.cx, 0), std::max<LONG>(ASize.cy, 0)};
    const bool becameAssigned = !FAssigned;
    FAssigned = true;
    if (value == FSizeValue && !becameAssigned) return;
    FSizeValue = value;
    TuiGeometryObject::DoChange();
}

int TuiItemSize::GetValue(int AIndex) const {
    if (FParent != nullptr && !FAssigned) return FParent->GetValue(AIndex);
    return TuiSize::GetValue(AIndex);
}

void TuiItemSize::SetValue(int AIndex, int AValue) {
    // Starts from the size in effect: with a parent of 32 x 16 and nothing of its own,
    // SetHeight(20) gives 32 x 20, now assigned.
    TSize value = Value();
    if (AIndex == 0)
        value.cy = AValue;
    else
        value.cx = AValue;
    SetSize(value);
}

bool TuiItemSize::IsValueStored(int AIndex) const {
    return (FParent == nullptr || FAssigned) && TuiSize::GetValue(AIndex) != 0;
}

void TuiItemSize::DoChange() {
    FAssigned = true;
    TuiGeometryObject::DoChange();
}
