#include "ToolbarsTestSupport.h"

#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/ToolbarSizing.h"
#include "ui/core/base/Geometry.h"

#include <string>

using namespace bars_test;
using bar_standins::TStandInToolbar;

namespace {

// Five items A..E of 20 x 22; AGroups marks the ones that begin a group.
std::vector<TovToolbarSizingItem> FiveItems(const std::string& AGroups) {
    std::vector<TovToolbarSizingItem> items;
    // A name found in AGroups begins a group: "C" marks the third item only, and an empty string
    // marks none.
    for (char name = 'A'; name <= 'E'; ++name)
        items.push_back(TovToolbarSizingItem{TSize{20, 22}, AGroups.find(name) != std::string::npos, false});
    return items;
}

// Turns the wrap marks into a string with one sign per item, so that "--N--" reads as a new row
// starting at the third item and a failure prints the whole pattern.
std::string NewRows(const std::vector<TovToolbarSizingItem>& AItems) {
    std::string result;
    for (const TovToolbarSizingItem& item : AItems)
        result += item.NewRow ? 'N' : '-';
    return result;
}

} // namespace

TEST(ToolbarSizing, ReverseSizeReadsAlongAndAcrossTheRow) {
    TReverseSize horizontal(false, TSize{30, 10});
    TReverseSize vertical(true, TSize{30, 10});
    // Reading along the row means the width for a horizontal bar and the height for a vertical
    // one, so the same 30 x 10 answers 30 and then 10.
    EXPECT_EQ(horizontal.X(), 30);
    EXPECT_EQ(vertical.X(), 10);
    // Setting the length of a vertical size changes its height and leaves the 30 across alone.
    vertical.SetX(50);
    EXPECT_EQ(vertical.Size, (TSize{30, 50}));
    EXPECT_EQ(ovReverseSize(5, 7, true), (TSize{7, 5}));
}

// A break should fall at the start of a group where possible, so the run that holds the
// overflowing item moves down with it. Each case runs horizontally and then turned by a quarter.
TEST(ToolbarSizing, WrappingKeepsBeginGroupRunsTogether) {
    struct TCase {
        const char* Groups;
        int Limit;
        const char* NewRows;
        // The widest row by the summed row heights. For "C" in 70 the running length is 20, 40, 66
        // with the gap, then 86, which is too long. The rows become A B (40) and C D E (60), so
        // the size is 60 by 22 + 6 + 22 = 50.
        TSize Size;
    };
    // Begin-group gaps are 6 pixels; rows are 22 high and a row that starts with a group adds its gap.
    const TCase cases[] = {
        // A, B and C fit in 70 but D does not: C's run goes to the second row with it.
        {"C", 70, "--N--", {60, 22 + 6 + 22}},
        {"", 70, "---N-", {60, 44}},
        {"C", 200, "-----", {106, 22}},
        {"D", 70, "---N-", {60, 22 + 6 + 22}},
        // The run from B moves whole; E then wraps inside it without a group start.
        {"B", 70, "-N--N", {60, 22 + 6 + 22 + 22}},
        // D wraps with no group start before it: the next group (E) starts a row of its own.
        {"E", 70, "---NN", {60, 22 + 22 + 6 + 22}},
    };
    for (const TCase& c : cases) {
        // Built anew for each case because CalcWrappedSize writes its row marks into the items.
        std::vector<TovToolbarSizingItem> items = FiveItems(c.Groups);
        TovToolbarSizingMetrics metrics;
        metrics.BeginGroupSize = 6;
        TSize size{0, 0};
        ovToolbarSizing::CalcWrappedSize(items, c.Limit, false, metrics, size);
        EXPECT_EQ(NewRows(items), c.NewRows) << c.Groups << " in " << c.Limit;
        EXPECT_EQ(size, c.Size) << c.Groups << " in " << c.Limit;
        // The same links docked vertically wrap into columns with the axes exchanged.
        std::vector<TovToolbarSizingItem> turned = FiveItems(c.Groups);
        // Swapping each item's sides makes the length along the column 20 again, so the same limit
        // must break at the same items.
        for (TovToolbarSizingItem& item : turned)
            item.Size = TSize{item.Size.cy, item.Size.cx};
        TSize turnedSize{0, 0};
        ovToolbarSizing::CalcWrappedSize(turned, c.Limit, true, metrics, turnedSize);
        EXPECT_EQ(NewRows(turned), c.NewRows);
        // Only the total is mirrored: 60 x 50 becomes 50 x 60.
        EXPECT_EQ(turnedSize, (TSize{c.Size.cy, c.Size.cx}));
    }
}

TEST(ToolbarSizing, WrappingLeavesRoomForTheMarkAndTheCloseButton) {
    std::vector<TovToolbarSizingItem> items = FiveItems("");
    TovToolbarSizingMetrics metrics;
    // The mark takes its room from the limit. 71 - 11 = 60 holds exactly three items of 20, so D
    // starts the second row.
    metrics.DockedMarkSize = 11;
    TSize size{0, 0};
    ovToolbarSizing::CalcWrappedSize(items, 71, false, metrics, size);
    EXPECT_EQ(NewRows(items), "---N-") << "71 less the mark leaves 60";
    // The mark is taken out again so that only the close button's size affects the next two
    // results.
    metrics.DockedMarkSize = 0;
    metrics.MDISize = TSize{16, 14};
    // Fresh items, so that row marks left by the previous call cannot pass for new ones.
    items = FiveItems("");
    ovToolbarSizing::CalcWrappedSize(items, 70, false, metrics, size);
    // D and E take 40, and 40 + 16 = 56 still fits in 70, so the button adds neither width nor
    // height.
    EXPECT_EQ(size, (TSize{60, 44})) << "the button ends the last row (D, E) when there is room";
    items = FiveItems("");
    ovToolbarSizing::CalcWrappedSize(items, 100, false, metrics, size);
    // The five items fill 100 exactly. Another 16 would not fit, so the button's 14 is added below
    // the row's 22.
    EXPECT_EQ(size, (TSize{100, 22 + 14})) << "the button takes a row of its own when the last row is full";
}

// Unlike wrapping, a single row is cut: its length ends with the last link that fits and the rest
// is reported as truncated.
TEST(ToolbarSizing, OneRowStopsAtTheFirstLinkThatDoesNotFit) {
    struct TCase {
        int Limit;
        int Length;
        bool Truncated;
    };
    // With the gap of 6 before C the running lengths are 20, 40, 66, 86 and 106. A limit of 106
    // takes all of them and 105 falls back to 86. The limit of 5 still yields 20, because the
    // first link counts even when it does not fit.
    const TCase cases[] = {
        {200, 106, false}, {106, 106, false}, {105, 86, true}, {30, 20, true}, {5, 20, true}};
    for (const TCase& c : cases) {
        TSize size{};
        bool truncated = false;
        ovToolbarSizing::CalcRowSize(FiveItems("C"), c.Limit, false, 6, size, truncated);
        EXPECT_EQ(size.cx, c.Length) << c.Limit;
        EXPECT_EQ(size.cy, 22);
        EXPECT_EQ(truncated, c.Truncated) << c.Limit;
    }
}

// ---- Toolbar controls

TEST_F(ToolbarsTest, AFloatingToolbarIsNeverNarrowerThanItsCaptionNeeds) {
    TStandInToolbar* floating = Toolbar(dsNone, {"A"});
    const TRect margins = floating->Margins();
    // The caption asks for 51 pixels of its own, to which the toolbar's side margins are added.
    const int narrowest = 51 + margins.left + margins.right;
    // The widths asked for start at zero, since a caller may pass less than the toolbar can take
    // and must get the minimum back.
    for (int width : {0, 5, 30, 52}) {
        TSize size{};
        floating->CalcFloatingSize(dsNone, width, size);
        EXPECT_GE(size.cx, narrowest) << width;
    }
    EXPECT_EQ(floating->MinimalWidth(dsNone), narrowest) << "one small button: the caption's minimum rules";
    // Even an empty toolbar's window keeps at least 10 x 10.
    TStandInToolbar* empty = Toolbar(dsNone, {});
    TSize window{};
    empty->CalcSizeForDockingStyle(dsNone, window);
    EXPECT_GE(window.cx, 10);
    EXPECT_GE(window.cy, 10);
}

TEST_F(ToolbarsTest, AFloatingToolbarWrapsItsRowsToTheWidth) {
    TStandInToolbar* floating = Toolbar(dsNone, {"One", "Two", "|Three", "Four", "Five"});
    // The width that holds all links in one row, used below as the measure for wide and narrow.
    const int full = floating->GetFullWidth(dsNone);
    TSize wide{}, narrow{};
    floating->CalcFloatingSize(dsNone, full, wide);
    floating->CalcFloatingSize(dsNone, full / 2, narrow);
    EXPECT_EQ(wide.cx, full);
    // One pixel of tolerance is allowed over the half, which integer division has already rounded
    // down.
    EXPECT_LE(narrow.cx, full / 2 + 1);
    EXPECT_GT(narrow.cy, wide.cy) << "a narrower toolbar has more rows";
    // Asking for a height finds the width that gives at least that many rows.
    TSize tall{};
    floating->CalcFloatingSizeByHeight(dsNone, narrow.cy, tall);
    // Rows come whole, so the height may exceed the one asked for but must not fall short of it.
    EXPECT_GE(tall.cy, narrow.cy);
    EXPECT_LT(tall.cx, full);
}

TEST_F(ToolbarsTest, ALeftDockedToolbarStacksItsItems) {
    TStandInToolbar* toolbar = Toolbar(dsLeft, {"Cut", "Copy", "|Paste"});
    TovDockControl* dock = Dock(dsLeft);
    dock->DockBarControl(toolbar, TPoint{0, 0}, true);
    // Stacked items share one column, so the widest one decides how wide the docked toolbar
    // becomes.
    int widest = 0;
    for (int i = 0; i < toolbar->Links()->VisibleItemCount(); ++i)
        widest = std::max(widest, toolbar->Links()->VisibleItems(i)->Control()->GetRealWidth());
    const TRect margins = toolbar->Margins();
    EXPECT_EQ(uiWidthOfRect(toolbar->BoundsInDock()),
              widest + margins.left + margins.right + toolbar->GetHorzBorderSize(dsLeft));
    EXPECT_EQ(uiWidthOfRect(dock->Bounds()), uiWidthOfRect(toolbar->BoundsInDock()))
        << "the dock is as wide as its one row";
    RECT previous = toolbar->Links()->VisibleItems(0)->ItemRect;
    for (int i = 1; i < toolbar->Links()->VisibleItemCount(); ++i) {
        const RECT r = toolbar->Links()->VisibleItems(i)->ItemRect;
        EXPECT_GE(r.top, previous.bottom) << "each item lies below the one before";
        previous = r;
    }
    // Paste is the only item that begins a group, so the gap between the second and third item
    // must equal the group gap exactly, while the loop above accepts any spacing.
    EXPECT_EQ(toolbar->Links()->VisibleItems(2)->ItemRect.top -
                  toolbar->Links()->VisibleItems(1)->ItemRect.bottom,
              toolbar->GetBeginGroupSize())
        << "a group is set off by its gap";
    ASSERT_EQ(toolbar->LayoutSeparators().size(), 1u);
    EXPECT_TRUE(toolbar->LayoutSeparators()[0].Horizontal) << "a vertical bar's group line runs across it";
}

TEST_F(ToolbarsTest, AWholeRowToolbarIsAsWideAsItsDock) {
    TStandInToolbar* toolbar = Toolbar(dsTop, {"A", "B"});
    toolbar->Bar()->SetWholeRow(true);
    TovDockControl* dock = Dock(dsTop);
    // The toolbar is dropped 40 pixels in, yet a whole-row toolbar has to start at 0 and run
    // across the dock.
    dock->DockBarControl(toolbar, TPoint{40, 0}, true);
    EXPECT_EQ(toolbar->BoundsInDock().left, 0);
    EXPECT_EQ(uiWidthOfRect(toolbar->BoundsInDock()), ClientWidth);
    // The dock is set by hand so that the toolbar's own sizing can be asked too; it must agree
    // with the width the dock row gave.
    toolbar->SetDockControl(dock);
    TSize size{};
    toolbar->CalcSizeForDockingStyle(dsTop, size);
    EXPECT_EQ(size.cx, ClientWidth);
}

TEST_F(ToolbarsTest, ATruncatedSingleLineToolbarShowsTheLinksThatFitAndItsMark) {
    TStandInToolbar* toolbar = Toolbar(dsTop, {});
    for (int i = 0; i < 40; ++i)
        toolbar->Add(Button("Button " + std::to_string(i), i % 8), i % 5 == 0);
    toolbar->SetPainter(painter.get());
    // Turned off before the first check, which needs a toolbar that has no reason yet to show a
    // mark.
    toolbar->Bar()->SetAllowQuickCustomizing(false);
    EXPECT_FALSE(toolbar->TovBarControl::HasMark())
        << "without quick customization only truncation brings the mark";
    TovDockControl* dock = Dock(dsTop);
    dock->DockBarControl(toolbar, TPoint{0, 0}, true);
    // Forty buttons must really be wider than the dock, or the truncation checked below would
    // prove nothing.
    ASSERT_GT(toolbar->GetFullWidth(dsTop), ClientWidth);
    EXPECT_TRUE(toolbar->IsTruncated());
    EXPECT_TRUE(toolbar->TovBarControl::HasMark());
    EXPECT_EQ(uiWidthOfRect(toolbar->BoundsInDock()), ClientWidth)
        << "the last truncated bar runs to the end";
    const TRect client = toolbar->GetClientRect();
    // The mark takes the right end of the client area, so its left edge is the limit for the
    // links.
    const int markLeft = uiWidthOfRect(client) - toolbar->GetMarkSize();
    int placed = 0;
    for (int i = 0; i < toolbar->Links()->VisibleItemCount(); ++i) {
        const RECT r = toolbar->Links()->VisibleItems(i)->ItemRect;
        // A link that did not fit stays in the visible list with an empty rectangle, so it is
        // skipped instead of being measured against the mark.
        if (r.right <= r.left) continue;
        ++placed;
        EXPECT_LE(r.right, markLeft) << "no link reaches into the mark";
    }
    EXPECT_GT(placed, 0);
    // Together with the check above, this rules out both a toolbar that placed nothing and one
    // that placed all forty.
    EXPECT_LT(placed, 40);
}

TEST_F(ToolbarsTest, ShrinkingADockedToolbarWithRecentItemsHidesLinksFromTheEnd) {
    manager->SetStyle(bmsFlat);
    TStandInToolbar* toolbar = Toolbar(dsTop, {"One", "Two", "Three", "Four", "Five", "Six"});
    toolbar->SetPainter(painter.get());
    // The test depends on this: with recent items in use, a lack of width removes links from the
    // visible list instead of truncating the row.
    ASSERT_TRUE(toolbar->Links()->CanUseRecentItems());
    const int full = toolbar->GetFullWidth(dsTop);
    // Despite its name, it joins the links' indexes, not their captions. With the first four
    // visible it returns "0123", which can be compared as a prefix of "012345".
    auto visibleCaptions = [&] {
        std::string result;
        for (int i = 0; i < toolbar->Links()->VisibleItemCount(); ++i)
            result += std::to_string(toolbar->Links()->IndexOf(toolbar->Links()->VisibleItems(i)));
        return result;
    };
    TSize size{};
    toolbar->CalcFloatingSize(dsTop, full, size);
    EXPECT_EQ(visibleCaptions(), "012345");
    toolbar->CalcFloatingSize(dsTop, full * 2 / 3, size);
    const std::string fewer = visibleCaptions();
    EXPECT_LT(fewer.size(), 6u);
    EXPECT_EQ(fewer, std::string("012345").substr(0, fewer.size())) << "the first links stay";
    toolbar->CalcFloatingSize(dsTop, full / 3, size);
    const std::string fewest = visibleCaptions();
    EXPECT_LT(fewest.size(), fewer.size());
    EXPECT_EQ(fewest, std::string("012345").substr(0, fewest.size()));
    // A third of the full width may be less than the toolbar can shrink to, so the larger of the
    // two is the bound, with a pixel for rounding.
    EXPECT_LE(size.cx, std::max(full / 3, toolbar->MinimalWidth(dsTop)) + 1);
}

TEST_F(ToolbarsTest, ADockedToolbarWithRecentItemsShowsEveryLinkAgainWhenItsDockWidens) {
    manager->SetStyle(bmsFlat);
    TStandInToolbar* toolbar = Toolbar(dsTop, {"One", "Two", "Three", "Four", "Five", "Six"});
    toolbar->SetPainter(painter.get());
    ASSERT_TRUE(toolbar->Links()->CanUseRecentItems());
    TovDockControl* dock = Dock(dsTop);
    dock->DockBarControl(toolbar, TPoint{0, 0}, true);
    // The window's whole width, borders included.
    const int full = toolbar->GetFullWidth(dsTop) + toolbar->GetHorzBorderSize(dsTop);
    ASSERT_LT(full, ClientWidth);
    struct Case {
        const char* Name;
        int DockWidth;
        bool All;
    };
    // The cases run on one toolbar, and each begins with what the last one left visible. "wide
    // again" therefore needs hidden links to come back, and the last two find the edge to the
    // pixel: full shows six, full - 1 fewer.
    const Case cases[] = {{"wide", ClientWidth, true},           {"narrow", full * 2 / 3, false},
                          {"narrower", full / 3, false},         {"wide again", ClientWidth, true},
                          {"narrow again", full * 2 / 3, false}, {"just wide enough", full, true},
                          {"a pixel short", full - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Changing the bounds alone has to lay the row out again; no other call is made before the
        // links are counted.
        dock->SetBounds(TRect{0, 0, c.DockWidth, uiHeightOfRect(dock->Bounds())});
        TovBarItemLinks* links = toolbar->Links();
        const int shown = links->VisibleItemCount();
        if (c.All)
            EXPECT_EQ(shown, 6);
        else
            EXPECT_LT(shown, 6);
        // The links shown are the first ones, each placed inside the window.
        for (int i = 0; i < shown; ++i) {
            // A link's place in the visible list must equal its index in the full list, which
            // shows that links were dropped from the end and not from the middle.
            EXPECT_EQ(links->IndexOf(links->VisibleItems(i)), i);
            EXPECT_FALSE(uiIsRectEmpty(TRect(links->VisibleItems(i)->ItemRect))) << i;
        }
    }
}
