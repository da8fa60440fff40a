// The value types of the ribbon gallery: where an item's picture sits, which texts an item shows, how a
// click selects, how the drop-down may be resized, pull-highlighting, and the group options a group sets
// for itself instead of taking the gallery's.
#pragma once

#include "platform/rtl/Set.h"

#include <cstdint>

enum TovRibbonGalleryImagePosition : std::uint8_t { gipLeft, gipRight, gipTop, gipBottom };

enum TovRibbonGalleryGroupItemTextKind : std::uint8_t { itkNone, itkCaption, itkCaptionAndDescription };

enum TovRibbonGalleryItemSelectionMode : std::uint8_t { gsmNone, gsmSingle, gsmMultiple, gsmSingleInGroup };

enum TovRibbonGallerySubmenuResizing : std::uint8_t { gsrNone, gsrHeight, gsrWidthAndHeight };

enum TovRibbonGalleryItemPullHighlightingMode : std::uint8_t {
    iphmNone,
    iphmStartToFinish,
    iphmFinishToStart
};

enum TovRibbonGalleryItemPullHighlightingDirection : std::uint8_t { gphdStartToFinish, gphdFinishToStart };

enum TovRibbonGalleryGroupOptionsAssignedValue : std::uint8_t {
    avItemImagePosition,
    avItemImageSize,
    avItemPullHighlighting,
    avItemPullHighlightingMode,
    avItemSize,
    avItemTextKind,
    avSpaceAfterGroupHeader,
    avSpaceBetweenItemCaptionAndDescription,
    avSpaceBetweenItemImageAndText,
    avSpaceBetweenItems,
    avSpaceBetweenItemsHorizontally,
    avSpaceBetweenItemsVertically
};
using TovRibbonGalleryGroupOptionsAssignedValues = Set<TovRibbonGalleryGroupOptionsAssignedValue, 12>;
