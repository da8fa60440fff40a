// What a test can see of the main window's ribbon as laid out on the screen: the tabs, the groups of the
// active tab with their items, and the quick access toolbar and application button (in the ribbon's client
// coordinates); which groups are collapsed; the places where one part stands over another or a caption does
// not fit its button; and the height of the ink of a font's capital H, which shows the size text is drawn at.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <set>
#include <string>
#include <vector>

class TFont;
class TovCustomRibbon;

namespace app_test {

struct TRibbonItemPlace {
    std::string Caption;
    RECT Bounds{};
    bool Large = false;        // a large button (its caption below its picture, in up to two lines)
    bool ShowsCaption = false; // at a level that shows its caption
};

struct TRibbonGroupPlace {
    std::string Caption;
    bool Collapsed = false;
    RECT Bounds{};
    std::vector<TRibbonItemPlace> Items;
};

struct TRibbonGeometry {
    std::vector<std::string> TabCaptions;
    std::vector<RECT> Tabs;
    std::vector<TRibbonGroupPlace> Groups;
    RECT ApplicationButton{};
    RECT QuickAccessToolbar{};
    int GroupFontHeight = 0; // the ink of a capital H in the font the groups' items are drawn in
    int TabFontHeight = 0;   // the same in the tabs' font
};

TRibbonGeometry ReadRibbonGeometry(TovCustomRibbon* ARibbon);
// The captions of the active tab's collapsed groups.
std::set<std::string> CollapsedGroups(const TRibbonGeometry& AGeometry);
// Every pair of tabs, of groups, or of items inside one group whose rectangles cross, named; the quick
// access toolbar over a tab or the application button over a tab.
std::vector<std::string> RibbonOverlaps(const TRibbonGeometry& AGeometry);
// Every caption the ribbon shows that its button (or its group) is too narrow for, measured in the font
// it is drawn in: a small button's caption beside its picture, a large button's longest word, a group's
// caption under its items.
std::vector<std::string> CutRibbonCaptions(TovCustomRibbon* ARibbon, const TRibbonGeometry& AGeometry);

// Findings one after another, for a failure's message.
std::string Listed(const std::vector<std::string>& AFindings);

// The height in pixels of the ink of a capital H drawn in the font: what the eye sees of the text's size.
int InkHeight(HFONT AFont);
// The ink height of the same face and style at APoints (the font's own size when 0) on a 96-dpi screen,
// grown by the density.
double ExpectedInkHeight(TFont* AFont, int ADpi, int APoints = 0);

} // namespace app_test
