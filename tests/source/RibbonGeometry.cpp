/*
 * Reads a laid-out ribbon into plain rectangles and captions, then searches that snapshot for
 * parts that cross, stick out of their group or are too narrow for their text. ReadRibbonGeometry
 * comes first and brings everything into the ribbon's client coordinates, so that rectangles from
 * different windows can be compared. RibbonOverlaps and CollapsedGroups need only the snapshot;
 * CutRibbonCaptions also asks the ribbon for its fonts, so the snapshot must come from that ribbon
 * in its present state. Text sizes are measured by drawing into a bitmap in memory and looking for
 * dark pixels.
 */
#include "tests/source/RibbonGeometry.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Font.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>
#include <sstream>

namespace app_test {

namespace {

// A rectangle of a window's client area in the ribbon's client coordinates.
RECT ToRibbon(HWND AWindow, RECT R, HWND ARibbon) {
    // Both corners are moved by the same offset. If the window's client area starts at (100,30) in
    // the ribbon, (4,2)-(40,60) becomes (104,32)-(140,90).
    POINT corners[2]{{R.left, R.top}, {R.right, R.bottom}};
    MapWindowPoints(AWindow, ARibbon, corners, 2);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

// A rectangle never filled in, all zeros, counts as empty, and so does one with its sides swapped.
bool IsEmpty(const RECT& R) {
    return R.right <= R.left || R.bottom <= R.top;
}

// Right and bottom edges are exclusive, so neighbours that only touch do not cross: (0,0)-(10,10)
// and (10,0)-(20,10) give false. Empty rectangles cross nothing, which keeps a hidden toolbar out
// of the findings.
bool Cross(const RECT& A, const RECT& B) {
    RECT both;
    return !IsEmpty(A) && !IsEmpty(B) && IntersectRect(&both, &A, &B);
}

std::string Text(const RECT& R) {
    std::ostringstream out;
    out << "(" << R.left << "," << R.top << ")-(" << R.right << "," << R.bottom << ")";
    return out.str();
}

// A caption's width in a font, with the accelerator marks the ribbon does not draw taken out.
int TextWidth(HFONT AFont, std::string AText) {
    AText.erase(std::remove(AText.begin(), AText.end(), '&'), AText.end());
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, AFont);
    SIZE size{};
    GetTextExtentPoint32(dc, AText.c_str(), static_cast<int>(AText.size()), &size);
    // The font belongs to the caller and must be out of the device context before that is deleted.
    SelectObject(dc, old);
    DeleteDC(dc);
    return size.cx;
}

// A caption that wraps between words needs at least the width of its widest word. Text without
// words gives 0.
int LongestWordWidth(HFONT AFont, const std::string& AText) {
    std::istringstream words(AText);
    int widest = 0;
    for (std::string word; words >> word;)
        widest = std::max(widest, TextWidth(AFont, word));
    return widest;
}

} // namespace

TRibbonGeometry ReadRibbonGeometry(TovCustomRibbon* ARibbon) {
    TRibbonGeometry geometry;
    TovRibbonViewInfo* view = ovRibbonViewInfo(ARibbon);
    HWND ribbonWindow = ARibbon->Handle();
    // Without view info the tabs, button and toolbar stay empty, but fonts and groups are still
    // read.
    if (view != nullptr) {
        TovRibbonTabsViewInfo* tabs = view->TabsViewInfo();
        for (int i = 0; i < tabs->TabCount(); ++i) {
            geometry.TabCaptions.push_back(tabs->GetTab(i)->Tab()->Caption());
            geometry.Tabs.push_back(tabs->GetTab(i)->Bounds);
        }
        geometry.ApplicationButton = view->GetApplicationButtonBounds();
        // When the toolbar is hidden its rectangle stays empty, so the overlap search passes over
        // it.
        if (view->IsQuickAccessToolbarVisible())
            geometry.QuickAccessToolbar = view->GetQuickAccessToolbarDockControlBounds();
    }
    geometry.TabFontHeight = InkHeight(ARibbon->Fonts()->GetTabHeaderFont(0, nullptr)->Handle());
    geometry.GroupFontHeight = InkHeight(ARibbon->Fonts()->GetGroupFont()->Handle());
    TovRibbonTab* tab = ARibbon->ActiveTab();
    // The tabs and font heights read so far are still returned; only the groups are missing.
    if (tab == nullptr) return geometry;
    for (int i = 0; i < tab->Groups()->Count(); ++i) {
        TovRibbonTabGroup* group = tab->Groups()->Items(i);
        TovBar* bar = group->ToolBar();
        // A group without a bar, without a control of this kind or without a visible window is
        // left out. HandleAllocated is asked before Handle because in the VCL asking for the
        // handle creates a missing window.
        auto* control = bar != nullptr ? dynamic_cast<TovRibbonGroupBarControl*>(bar->GetControl()) : nullptr;
        if (control == nullptr || !control->HandleAllocated() || !IsWindowVisible(control->Handle()))
            continue;
        TRibbonGroupPlace place;
        place.Caption = group->Caption();
        place.Collapsed = control->IsCollapsed();
        GetWindowRect(control->Handle(), &place.Bounds);
        // GetWindowRect answers in screen coordinates, and the null source window stands for the
        // screen. The cast works because a RECT is laid out as two POINTs.
        MapWindowPoints(nullptr, ribbonWindow, reinterpret_cast<POINT*>(&place.Bounds), 2);
        TovBarItemLinks* links = bar->ItemLinks();
        // A collapsed group is recorded with no items.
        for (int k = 0; k < links->VisibleItemCount() && !place.Collapsed; ++k) {
            TovBarItemLink* link = links->VisibleItems(k);
            // Links not laid out have nothing to compare, and the control must exist for its view
            // level to be read below.
            if (link->Control() == nullptr || IsEmpty(link->ItemRect)) continue;
            TRibbonItemPlace item;
            item.Caption = link->EffectiveCaption();
            item.Bounds = ToRibbon(control->Handle(), link->ItemRect, ribbonWindow);
            const TovBarItemViewLevel level = link->Control()->ViewInfo()->ViewLevel();
            // The two flags are independent: a large control without text is Large but does not
            // show its caption, so its width is not checked against the caption.
            item.Large = level == ivlLargeIconWithText || level == ivlLargeControlOnly;
            item.ShowsCaption = level == ivlLargeIconWithText || level == ivlSmallIconWithText;
            place.Items.push_back(item);
        }
        geometry.Groups.push_back(std::move(place));
    }
    return geometry;
}

// Being a set, it names groups that share a caption once, and the order on the screen is lost.
std::set<std::string> CollapsedGroups(const TRibbonGeometry& AGeometry) {
    std::set<std::string> collapsed;
    for (const TRibbonGroupPlace& group : AGeometry.Groups)
        if (group.Collapsed) collapsed.insert(group.Caption);
    return collapsed;
}

std::vector<std::string> RibbonOverlaps(const TRibbonGeometry& AGeometry) {
    std::vector<std::string> found;
    // Tabs and TabCaptions run in parallel, one index for both. The inner loop starts at a + 1, so
    // each pair is reported once and no tab is compared with itself.
    for (std::size_t a = 0; a < AGeometry.Tabs.size(); ++a) {
        for (std::size_t b = a + 1; b < AGeometry.Tabs.size(); ++b)
            if (Cross(AGeometry.Tabs[a], AGeometry.Tabs[b]))
                found.push_back("tabs " + AGeometry.TabCaptions[a] + "/" + AGeometry.TabCaptions[b]);
        if (Cross(AGeometry.Tabs[a], AGeometry.ApplicationButton))
            found.push_back("application button/tab " + AGeometry.TabCaptions[a]);
        if (Cross(AGeometry.Tabs[a], AGeometry.QuickAccessToolbar))
            found.push_back("quick access toolbar/tab " + AGeometry.TabCaptions[a]);
    }
    for (std::size_t a = 0; a < AGeometry.Groups.size(); ++a) {
        const TRibbonGroupPlace& group = AGeometry.Groups[a];
        for (std::size_t b = a + 1; b < AGeometry.Groups.size(); ++b)
            if (Cross(group.Bounds, AGeometry.Groups[b].Bounds))
                found.push_back("groups " + group.Caption + " " + Text(group.Bounds) + "/" +
                                AGeometry.Groups[b].Caption + " " + Text(AGeometry.Groups[b].Bounds));
        for (std::size_t i = 0; i < group.Items.size(); ++i) {
            const TRibbonItemPlace& item = group.Items[i];
            RECT inside;
            // An item lies inside its group only if cutting it to the group changes nothing. An
            // item (90,5)-(110,25) in a group (0,0)-(100,80) is cut to (90,5)-(100,25) and so
            // reported.
            if (!IntersectRect(&inside, &item.Bounds, &group.Bounds) || !EqualRect(&inside, &item.Bounds))
                found.push_back(group.Caption + ": " + item.Caption + " " + Text(item.Bounds) +
                                " outside its group " + Text(group.Bounds));
            for (std::size_t k = i + 1; k < group.Items.size(); ++k)
                if (Cross(item.Bounds, group.Items[k].Bounds))
                    found.push_back(group.Caption + ": " + item.Caption + " " + Text(item.Bounds) + "/" +
                                    group.Items[k].Caption + " " + Text(group.Items[k].Bounds));
        }
    }
    return found;
}

std::vector<std::string> CutRibbonCaptions(TovCustomRibbon* ARibbon, const TRibbonGeometry& AGeometry) {
    std::vector<std::string> cut;
    HFONT itemFont = ARibbon->Fonts()->GetGroupFont()->Handle();
    // A small button's picture (16 at 96 dpi) stands left of its caption.
    const int picture = MulDiv(16, GdiPixelsPerInch(), 96);
    for (const TRibbonGroupPlace& group : AGeometry.Groups) {
        const int groupWidth = group.Bounds.right - group.Bounds.left;
        const int caption = TextWidth(ARibbon->Fonts()->GetGroupHeaderFont()->Handle(), group.Caption);
        if (!group.Collapsed && caption > groupWidth)
            cut.push_back("group " + group.Caption + ": " + std::to_string(caption) + " in " +
                          std::to_string(groupWidth));
        for (const TRibbonItemPlace& item : group.Items) {
            if (!item.ShowsCaption || item.Caption.empty()) continue;
            const int width = item.Bounds.right - item.Bounds.left;
            // This is the least width that could do, with no gap or margin counted. At 144 dpi the
            // picture takes 24, so a small caption 40 wide needs 64; a button 60 wide is reported.
            const int needed = item.Large ? LongestWordWidth(itemFont, item.Caption)
                                          : picture + TextWidth(itemFont, item.Caption);
            if (needed > width)
                cut.push_back(group.Caption + ": " + item.Caption + " needs " + std::to_string(needed) +
                              " in " + std::to_string(width));
        }
    }
    return cut;
}

// No findings give an empty string.
std::string Listed(const std::vector<std::string>& AFindings) {
    std::string all;
    for (const std::string& finding : AFindings)
        all += finding + "; ";
    return all;
}

// Draws one H in black on white and counts the rows from its first dark one to its last, both
// included: rows 14 to 25 give 12. A font that draws nothing dark gives 0. The letter must fit in
// the 200 pixel square below its start at (10,10), or its height comes out too small.
int InkHeight(HFONT AFont) {
    constexpr int Side = 200;
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateCompatibleBitmap(dc, Side, Side);
    HGDIOBJ oldBitmap = SelectObject(dc, bitmap);
    HGDIOBJ oldFont = SelectObject(dc, AFont);
    RECT all{0, 0, Side, Side};
    // A new bitmap's contents are not defined, so it is painted white before dark pixels are
    // looked for.
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkMode(dc, TRANSPARENT);
    TextOut(dc, 10, 10, "H", 1);
    int top = -1, bottom = -1;
    // One dark pixel settles a row, hence the break. The threshold leaves out the paler pixels of
    // a smoothed edge.
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x)
            if (GetRValue(GetPixel(dc, x, y)) < 128) {
                if (top < 0) top = y;
                bottom = y;
                break;
            }
    // The bitmap cannot be deleted while selected, and the caller's font is only handed back, not
    // deleted.
    SelectObject(dc, oldFont);
    SelectObject(dc, oldBitmap);
    DeleteObject(bitmap);
    DeleteDC(dc);
    return top < 0 ? 0 : bottom - top + 1;
}

double ExpectedInkHeight(TFont* AFont, int ADpi, int APoints) {
    LOGFONT design = AFont->LogFont();
    // A negative height asks for the size of the characters without the internal leading. 9 points
    // give -12 at 96 dpi.
    design.lfHeight = -MulDiv(APoints > 0 ? APoints : AFont->Size(), 96, 72);
    HFONT made = CreateFontIndirect(&design);
    const int atDesign = InkHeight(made);
    DeleteObject(made);
    // The result stays a fraction: an H of 9 pixels gives 13.5 at 144 dpi, while a real one has
    // whole rows, so a comparison needs some tolerance.
    return atDesign * ADpi / 96.0;
}

} // namespace app_test
