// The demo form's "Gallery" tab: "Fades" (24 fade-curve thumbnails in three groups with headers, filtered
// by "Fade in", "Fade out" and "Cross-fade", one selected at a time), "Colours" (16 swatches touching, no
// selection) and "Presets" (a drop-down whose menu holds a gallery collapsed to an entry, with links below).
#pragma once

class TovRibbonTab;
class TovRibbonGalleryItem;

namespace ribbon_demo {

class TRibbonDemoForm;

void BuildGalleryDemoTab(TRibbonDemoForm& ADemo);
// The tab and its galleries (null before the tab is built).
TovRibbonTab* GalleryDemoTab(TRibbonDemoForm& ADemo);
TovRibbonGalleryItem* GalleryDemoFades(TRibbonDemoForm& ADemo);
TovRibbonGalleryItem* GalleryDemoColours(TRibbonDemoForm& ADemo);

} // namespace ribbon_demo
