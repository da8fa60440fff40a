// Start-up and shut-down of the ribbon gallery: its texts, its streamable classes and the gallery item's
// entry in the bar item registry. Run by the ribbon unit.
#pragma once

void ovRibbonGalleryStart();
void ovRibbonGalleryEnd();
