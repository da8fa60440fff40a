/*
 * Exercises a tree view through its node methods, keys, mouse, window messages and painted pixels.
 * The fixture builds one small tree, all closed, and records the selection changes and clicks its
 * handlers report. Tests act on the tree, then compare the selected text, the rows a user would
 * see and the recorded changes with what is expected. Mouse and pixel tests take their points from
 * the node rectangles, which move when a node opens or closes, so those are worked out just before
 * use. The painting tests pump first, so that they read an up-to-date picture.
 */
#include "StdCtrlsTestSupport.h"

#include "platform/gdi/GdiControlsFlat.h"
#include "platform/gdi/PictureDensity.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/vcl/TreeView.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "tests/support/LiveScreenDensity.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace treeview_test {

using stdctrls_test::StdCtrlsTest;

// Nine nodes: three at the top, five below them and one, "Steep", at the third level. Counts and
// row lists in the tests rest on this set, so a node added here changes the expected numbers in
// several of them.
class TreeViewTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        tree = new TTreeView(form);
        tree->SetBounds(10, 10, 200, 150);
        tree->SetParent(form);
        TTreeNodes* items = tree->Items();
        amplitude = items->Add(nullptr, "Amplitude");
        items->AddChild(amplitude, "Amplify");
        items->AddChild(amplitude, "Fade");
        delay = items->Add(nullptr, "Delay");
        items->AddChild(delay, "Echo");
        filters = items->Add(nullptr, "Filters");
        items->AddChild(filters, "Band-Pass");
        TTreeNode* high = items->AddChild(filters, "High-Pass");
        items->AddChild(high, "Steep");
        // A change to no selection comes with a null node and is recorded as "(none)".
        tree->OnChange = [this](TObject*, TTreeNode* node) {
            changes.push_back(node != nullptr ? node->Text() : std::string("(none)"));
        };
        tree->OnClick = [this](TObject*) { ++clicks; };
        ShowForm();
        tree->SetFocus();
        Pump();
    }
    std::string SelectedText() const {
        return tree->Selected() != nullptr ? tree->Selected()->Text() : "(none)";
    }
    // The texts of the rows a user sees, top to bottom.
    std::vector<std::string> Shown() const {
        std::vector<std::string> texts;
        // GetNextVisible passes over the children of closed nodes, so the list is the open rows,
        // including those scrolled out of view.
        for (TTreeNode* n = tree->Items()->GetFirstNode(); n != nullptr; n = n->GetNextVisible())
            texts.push_back(n->Text());
        return texts;
    }
    // Counts rows from the first node, starting at 0. A node hidden under a closed parent is never
    // met, and the result is then the number of all open rows.
    int RowIndex(TTreeNode* node) const {
        int row = 0;
        for (TTreeNode* n = tree->Items()->GetFirstNode(); n != nullptr && n != node; n = n->GetNextVisible())
            ++row;
        return row;
    }
    // A point just inside the left edge of the node's text, halfway down its row.
    POINT TextPoint(TTreeNode* node) {
        const RECT r = tree->NodeRect(node, true);
        return POINT{r.left + 3, (r.top + r.bottom) / 2};
    }
    // The button is centred half an indent to the left of the text.
    POINT ButtonPoint(TTreeNode* node) {
        const RECT r = tree->NodeRect(node, true);
        return POINT{r.left - tree->Indent() / 2, (r.top + r.bottom) / 2};
    }

    TTreeView* tree = nullptr;
    TTreeNode* amplitude = nullptr;
    TTreeNode* delay = nullptr;
    TTreeNode* filters = nullptr;
    std::vector<std::string> changes;
    int clicks = 0;
};

TEST_F(TreeViewTest, NodesKeepTheirOrderPlacesAndData) {
    int tag = 7;
    TTreeNodes* items = tree->Items();
    // The three calls cover three places: first among the children, before a given sibling, and as
    // a child carrying data.
    TTreeNode* first = items->AddChildFirst(delay, "Delay line");
    TTreeNode* before = items->Insert(filters, "Dynamics");
    TTreeNode* withData = items->AddChildObject(before, "Compressor", &tag);
    EXPECT_EQ(delay->Item(0), first);
    EXPECT_EQ(before->GetNextSibling(), filters);
    // Index counts among siblings from 0: Amplitude, Delay, then Dynamics at 2.
    EXPECT_EQ(before->Index(), 2);
    EXPECT_EQ(withData->Data(), &tag);
    EXPECT_EQ(withData->Parent(), before);
    EXPECT_EQ(amplitude->Parent(), nullptr);
    // Levels start at 0 for the top nodes: Filters 0, High-Pass 1, Steep 2.
    EXPECT_EQ(filters->GetLastChild()->GetFirstChild()->Level(), 2);
    // The nine from SetUp and the three added here, whether their parents are open or not.
    EXPECT_EQ(items->Count(), 12);
    // AbsoluteIndex and Item must be inverses of each other over the whole tree.
    EXPECT_EQ(items->Item(withData->AbsoluteIndex()), withData);
    std::vector<std::string> order;
    // GetNext walks each node before its children and enters closed nodes too, so the full order
    // can be checked with nothing expanded.
    for (TTreeNode* n = items->GetFirstNode(); n != nullptr; n = n->GetNext())
        order.push_back(n->Text());
    EXPECT_EQ(order, (std::vector<std::string>{"Amplitude", "Amplify", "Fade", "Delay", "Delay line", "Echo",
                                               "Dynamics", "Compressor", "Filters", "Band-Pass", "High-Pass",
                                               "Steep"}));
}

TEST_F(TreeViewTest, KeysMoveExpandAndCollapseAsInATree) {
    // One row of the script below. The steps build on each other: each starts from the selection
    // and open nodes the one before it left, so none can be moved or dropped alone.
    struct TStep {
        const char* What;
        int Key; // a virtual key, or a typed character when above 0xFF
        const char* Selected;
        std::vector<std::string> Shown;
    };
    const std::vector<std::string> closed{"Amplitude", "Delay", "Filters"};
    const TStep steps[] = {
        {"Down with nothing selected takes the first", VK_DOWN, "Amplitude", closed},
        {"Right opens", VK_RIGHT, "Amplitude", {"Amplitude", "Amplify", "Fade", "Delay", "Filters"}},
        {"Right again goes to the first child",
         VK_RIGHT,
         "Amplify",
         {"Amplitude", "Amplify", "Fade", "Delay", "Filters"}},
        {"Down goes to the next row", VK_DOWN, "Fade", {"Amplitude", "Amplify", "Fade", "Delay", "Filters"}},
        {"Left on a leaf goes to the parent",
         VK_LEFT,
         "Amplitude",
         {"Amplitude", "Amplify", "Fade", "Delay", "Filters"}},
        {"Left on an open node closes it", VK_LEFT, "Amplitude", closed},
        {"End goes to the last row", VK_END, "Filters", closed},
        {"* opens everything below",
         VK_MULTIPLY,
         "Filters",
         {"Amplitude", "Delay", "Filters", "Band-Pass", "High-Pass", "Steep"}},
        {"typing finds a text",
         0x100 + 's',
         "Steep",
         {"Amplitude", "Delay", "Filters", "Band-Pass", "High-Pass", "Steep"}},
        {"Backspace goes to the parent",
         VK_BACK,
         "High-Pass",
         {"Amplitude", "Delay", "Filters", "Band-Pass", "High-Pass", "Steep"}},
        {"- on the keypad closes",
         VK_SUBTRACT,
         "High-Pass",
         {"Amplitude", "Delay", "Filters", "Band-Pass", "High-Pass"}},
        {"Home goes to the first row",
         VK_HOME,
         "Amplitude",
         {"Amplitude", "Delay", "Filters", "Band-Pass", "High-Pass"}},
        {"Up at the top stays",
         VK_UP,
         "Amplitude",
         {"Amplitude", "Delay", "Filters", "Band-Pass", "High-Pass"}},
    };
    for (const TStep& s : steps) {
        // The 0x100 keeps characters apart from virtual keys, whose codes overlap them: 's' is
        // 0x73, which as a virtual key is F4.
        if (s.Key > 0xFF) {
            Advance(2000); // a pause starts a new search
            Type(std::string(1, static_cast<char>(s.Key - 0x100)));
        } else {
            Key(s.Key);
        }
        EXPECT_EQ(SelectedText(), s.Selected) << s.What;
        EXPECT_EQ(Shown(), s.Shown) << s.What;
    }
    // Thirteen steps but eight changes: the two that open, the two that close and Up at the top
    // leave the selection where it was, and must not notify.
    EXPECT_EQ(changes, (std::vector<std::string>{"Amplitude", "Amplify", "Fade", "Amplitude", "Filters",
                                                 "Steep", "High-Pass", "Amplitude"}));
}

// The flat look: a button is a chevron without a box (right when closed, down when open) that stands out
// from the ground by 3:1; the lines are solid, not dotted.
TEST_F(TreeViewTest, ButtonsAreChevronsWithoutABoxAndLinesAreSolid) {
    // Amplitude open and Delay closed give one button of each kind to compare.
    amplitude->Expand(false);
    Pump();
    const std::string dir = stdctrls_test::TestOutDir() + "/vcl";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), dir + "/tree-buttons-and-lines.png"));
    const COLORREF ground = ColorToRGB(tree->Color());
    // Reads the 9 by 9 pixels around the button's centre, row by row, so the pixel at column x and
    // row y is at y * 9 + x. The four corners are therefore 0, 8, 72 and 80.
    auto button = [&](TTreeNode* node) {
        const POINT c = ButtonPoint(node);
        std::vector<COLORREF> pixels;
        for (int y = c.y - 4; y <= c.y + 4; ++y)
            for (int x = c.x - 4; x <= c.x + 4; ++x)
                pixels.push_back(ColorToRGB(ColorAt(tree, x, y)));
        return pixels;
    };
    for (TTreeNode* node : {amplitude, delay}) {
        SCOPED_TRACE(node->Text());
        const std::vector<COLORREF> pixels = button(node);
        // The old box had its frame in every corner of the 9-pixel square.
        for (std::size_t corner : {std::size_t(0), std::size_t(8), std::size_t(72), std::size_t(80)})
            EXPECT_EQ(pixels[corner], ground) << "corner " << corner;
        // 1 is the contrast of a colour with itself, the lowest there is. The strongest pixel is
        // taken because the softened edges of a stroke may be paler than its middle.
        double strongest = 1;
        for (COLORREF p : pixels)
            strongest = std::max(strongest, flat_look::ContrastRatio(p, ground));
        EXPECT_GE(strongest, 3.0) << "the chevron stands out";
    }
    EXPECT_NE(button(amplitude), button(delay)) << "open and closed buttons differ";
    // Amplitude's line runs down past "Amplify" to "Fade": every pixel of it along Amplify's row.
    const RECT amplify = tree->NodeRect(amplitude->GetFirstChild(), true);
    // The line under Amplitude stands half an indent left of its children's text.
    const int lineX = amplify.left - tree->Indent() / 2;
    const COLORREF line = ColorToRGB(ColorAt(tree, lineX, amplify.top));
    // Without this check a missing line would pass the loop below, as every pixel would equal the
    // ground.
    EXPECT_NE(line, ground);
    for (int y = amplify.top; y < amplify.bottom; ++y)
        EXPECT_EQ(ColorToRGB(ColorAt(tree, lineX, y)), line) << "y " << y;
}

// At any density the guide lines are solid and all of one width: a 96-dpi pixel at the density, rounded
// once (150 % gives 2 pixels everywhere, never 1 here and 2 there), down through a row as across it.
TEST_F(TreeViewTest, TheLinesAreSolidAndOfOneWidthAtTheScreensDensity) {
    amplitude->Expand(false);
    struct TCase {
        int Dpi, Width;
    };
    // One pixel at 96 dpi scales to 1, 1.5, 2 and 2.5, which round to 1, 2, 2 and 3.
    for (const TCase c : {TCase{96, 1}, TCase{144, 2}, TCase{192, 2}, TCase{240, 3}}) {
        SCOPED_TRACE(c.Dpi);
        // Set before the pump, so that the window is painted at this density before its pixels are
        // read.
        TLiveScreenDensity density(c.Dpi);
        Pump();
        const std::string dir = stdctrls_test::TestOutDir() + "/vcl";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(),
                                             dir + "/" + picture_density::NameAt("tree-lines.png", c.Dpi)));
        // Pixels come from the whole composed screen, so client points have to be moved by the
        // tree's origin on the screen.
        const std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
        POINT origin{0, 0};
        ClientToScreen(tree->Handle(), &origin);
        auto pixel = [&](int X, int Y) { return PixelToColorRef(screen->Pixel(origin.x + X, origin.y + Y)); };
        const COLORREF ground = ColorToRGB(tree->Color());
        // Holding the ground colour means no line pixel has been met yet. The first one met sets
        // it, and since all calls of runs share it, lines down and across must have the same
        // colour.
        COLORREF line = ground;
        // The runs of the line's colour along row AAt (or down column AAt) from AFrom to ATo, as [first,
        // last] pairs.
        auto runs = [&](bool AAcross, int AAt, int AFrom, int ATo) {
            std::vector<std::pair<int, int>> found;
            // ATo itself is left out. A pixel next to the last run lengthens it, and one after a
            // gap starts a new run: line pixels at 5, 6 and 9 give [5, 6] and [9, 9].
            for (int i = AFrom; i < ATo; ++i) {
                const COLORREF p = AAcross ? pixel(i, AAt) : pixel(AAt, i);
                if (p == ground) continue;
                if (line == ground) line = p;
                EXPECT_EQ(p, line) << "one colour, at " << i;
                if (!found.empty() && found.back().second == i - 1)
                    found.back().second = i;
                else
                    found.emplace_back(i, i);
            }
            return found;
        };
        // "Amplify" has a sibling below: the root's line and its own run down through its whole row, but
        // for the rows where its joint runs across to its text.
        const RECT amplify = tree->NodeRect(amplitude->GetFirstChild(), true);
        // A column 3 pixels left of the text crosses only the joint, so the single run found is
        // the joint's thickness.
        const std::vector<std::pair<int, int>> across =
            runs(false, amplify.left - 3, amplify.top, amplify.bottom);
        ASSERT_EQ(across.size(), 1u);
        EXPECT_EQ(across[0].second - across[0].first + 1, c.Width);
        for (int y = amplify.top; y < amplify.bottom; ++y) {
            // On the joint's own rows the line down and the joint merge into one long run, which
            // would say nothing of the line's width.
            if (y >= across[0].first && y <= across[0].second) continue;
            // Exactly two runs on every other row of Amplify: the root's line, then its own. A
            // dotted line would leave some rows with fewer.
            const std::vector<std::pair<int, int>> down = runs(true, y, 2, amplify.left - 2);
            ASSERT_EQ(down.size(), 2u) << "y " << y;
            for (const auto& [first, last] : down)
                EXPECT_EQ(last - first + 1, c.Width) << "y " << y << " x " << first;
        }
        EXPECT_NE(line, ground);
    }
}

TEST_F(TreeViewTest, ClicksSelectAndButtonsOrDoubleClicksOpen) {
    int doubleClicks = 0;
    tree->OnDblClick = [&](TObject*) { ++doubleClicks; };
    POINT p = ButtonPoint(delay);
    Click(tree, p.x, p.y);
    EXPECT_TRUE(delay->Expanded()) << "the button opens";
    EXPECT_EQ(SelectedText(), "(none)") << "the button does not select";
    // Delay now shows Echo above Filters, so Filters has moved down a row and its point must be
    // taken again.
    p = TextPoint(filters);
    Click(tree, p.x, p.y);
    EXPECT_EQ(SelectedText(), "Filters");
    EXPECT_FALSE(filters->Expanded());
    // OnClick counts the click on the button too, though that one selected nothing.
    EXPECT_EQ(clicks, 2);
    p = TextPoint(filters);
    DoubleClick(tree, p.x, p.y);
    EXPECT_TRUE(filters->Expanded()) << "a double click opens";
    EXPECT_EQ(doubleClicks, 1);
    p = ButtonPoint(delay);
    Click(tree, p.x, p.y);
    EXPECT_FALSE(delay->Expanded()) << "the button closes";
    p = TextPoint(filters);
    // High-Pass is closed, so its row is the last one shown, and 20 pixels under it lies empty
    // ground.
    const RECT below = tree->NodeRect(filters->GetLastChild(), false);
    Click(tree, p.x, below.bottom + 20);
    EXPECT_EQ(SelectedText(), "Filters") << "a click below the rows changes nothing";
    // The double click fell on the node already selected and the button clicks select nothing, so
    // there is a single change.
    EXPECT_EQ(changes, (std::vector<std::string>{"Filters"}));
}

TEST_F(TreeViewTest, HandlersCanRefuseAndCollapsingMovesAHiddenSelectionUp) {
    // The node may be null, when the selection is being cleared, so it is tested before its text
    // is read.
    tree->OnChanging = [](TObject*, TTreeNode* node, bool& allow) {
        allow = node == nullptr || node->Text() != "Echo";
    };
    tree->OnExpanding = [](TObject*, TTreeNode* node, bool& allow) { allow = node->Text() != "Amplitude"; };
    // Echo is refused, so the selection stays empty and no change is recorded.
    tree->SetSelected(delay->GetFirstChild());
    EXPECT_EQ(SelectedText(), "(none)");
    amplitude->Expand(false);
    EXPECT_FALSE(amplitude->Expanded());
    // Steep lies under two closed nodes, which have to open for it to be shown. OnExpanding
    // refuses only Amplitude and lets them.
    tree->SetSelected(filters->GetLastChild()->GetFirstChild());
    EXPECT_EQ(SelectedText(), "Steep");
    EXPECT_TRUE(filters->Expanded()) << "selecting shows the node";
    // This hides Steep while it is selected, so the selection must climb to the node that closed.
    filters->Collapse(false);
    EXPECT_EQ(SelectedText(), "Filters");
    std::vector<std::string> deleted;
    tree->OnDeletion = [&](TObject*, TTreeNode* node) { deleted.push_back(node->Text()); };
    filters->Delete();
    // Children are reported before their parent and the last child first, so a handler never meets
    // a node whose parent has already gone.
    EXPECT_EQ(deleted, (std::vector<std::string>{"Steep", "High-Pass", "Band-Pass", "Filters"}));
    // Filters was the last top node, so the neighbour is the one before it.
    EXPECT_EQ(SelectedText(), "Delay") << "the selection moves to a neighbour";
    EXPECT_EQ(changes, (std::vector<std::string>{"Steep", "Filters", "Delay"}));
    // Nine nodes less the four deleted.
    EXPECT_EQ(tree->Items()->Count(), 5);
}

TEST_F(TreeViewTest, TreeMessagesKeepTheirMeaning) {
    HWND h = tree->Handle();
    const LRESULT defaultHeight = ::SendMessage(h, TVM_GETITEMHEIGHT, 0, 0);
    EXPECT_EQ(defaultHeight % 2, 0);
    // Setting answers with the height in force before, not the new one.
    EXPECT_EQ(::SendMessage(h, TVM_SETITEMHEIGHT, 19, 0), defaultHeight);
    EXPECT_EQ(::SendMessage(h, TVM_GETITEMHEIGHT, 0, 0), 18) << "odd heights are made even";
    const RECT second = tree->NodeRect(delay, false);
    const RECT first = tree->NodeRect(amplitude, false);
    // Neighbouring rows lie exactly one item height apart, so the new height has reached the
    // layout as well as the message's answer.
    EXPECT_EQ(second.top - first.top, 18);
    ::SendMessage(h, TVM_SETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
    // A height of -1 brings the default back.
    EXPECT_EQ(::SendMessage(h, TVM_GETITEMHEIGHT, 0, 0), defaultHeight);

    // The count takes in nodes under closed parents: 9, while only three rows show.
    EXPECT_EQ(::SendMessage(h, TVM_GETCOUNT, 0, 0), 9);
    EXPECT_EQ(reinterpret_cast<TTreeNode*>(::SendMessage(h, TVM_GETNEXTITEM, TVGN_ROOT, 0)), amplitude);
    EXPECT_EQ(reinterpret_cast<TTreeNode*>(
                  ::SendMessage(h, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(amplitude))),
              delay);
    // The answer tells whether the node's state changed: 1 when it opens, 0 when it was open
    // before.
    EXPECT_EQ(::SendMessage(h, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(delay)), 1);
    EXPECT_EQ(::SendMessage(h, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(delay)), 0) << "already open";
    EXPECT_TRUE(delay->Expanded());
    TTreeNode* echo = delay->GetFirstChild();
    EXPECT_EQ(::SendMessage(h, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(echo)), 1);
    EXPECT_EQ(reinterpret_cast<TTreeNode*>(::SendMessage(h, TVM_GETNEXTITEM, TVGN_CARET, 0)), echo);
    EXPECT_EQ(reinterpret_cast<TTreeNode*>(
                  ::SendMessage(h, TVM_GETNEXTITEM, TVGN_PARENT, reinterpret_cast<LPARAM>(echo))),
              delay);
    // The toggle finds Delay open from the steps above, so it closes it.
    EXPECT_EQ(::SendMessage(h, TVM_EXPAND, TVE_TOGGLE, reinterpret_cast<LPARAM>(delay)), 1);
    EXPECT_FALSE(delay->Expanded());
}

TEST_F(TreeViewTest, ALongTreeScrollsToTheSelectionAndByTheWheel) {
    // BeginUpdate and EndUpdate must come in pairs around the additions.
    tree->Items()->BeginUpdate();
    for (int i = 0; i < 40; ++i)
        tree->Items()->AddChild(delay, "Tap " + std::to_string(i));
    tree->Items()->EndUpdate();
    // Open rows are now 44: the three top nodes, Echo and the 40 taps, more than the box can hold.
    delay->Expand(false);
    Pump();
    EXPECT_TRUE(tree->ScrollBar()->Visible());
    Key(VK_END);
    EXPECT_EQ(SelectedText(), "Filters");
    const RECT area = tree->ClientRect();
    const RECT last = tree->NodeRect(filters, false);
    EXPECT_GT(last.bottom, 0);
    EXPECT_LE(last.bottom, area.bottom) << "the selection is in view";
    // Scrolled to the end, the top row is the number of open rows less those that fit: if 10 fit,
    // row 34 of 44.
    EXPECT_EQ(RowIndex(tree->TopItem()), tree->VisibleCount() - tree->VisibleRows());
    Wheel(tree, 20, 20, 2 * WHEEL_DELTA);
    // A positive turn scrolls up, three rows a notch, so two notches make 6.
    EXPECT_EQ(RowIndex(tree->TopItem()), tree->VisibleCount() - tree->VisibleRows() - 6);
    // The scroll bar counts in rows, so its position equals the index of the top row.
    EXPECT_EQ(tree->ScrollBar()->Position(), tree->VisibleCount() - tree->VisibleRows() - 6);
}

TEST_F(TreeViewTest, SortingByTextAppliesToNewNodes) {
    // The nodes from SetUp are in alphabetical order already, so what is tested is where later
    // ones land: both would be last among their siblings if they were simply appended.
    tree->SetSortType(stText);
    tree->Items()->Add(nullptr, "Chorus");
    tree->Items()->AddChild(amplitude, "Envelope");
    std::vector<std::string> tops;
    for (TTreeNode* n = tree->Items()->GetFirstNode(); n != nullptr; n = n->GetNextSibling())
        tops.push_back(n->Text());
    EXPECT_EQ(tops, (std::vector<std::string>{"Amplitude", "Chorus", "Delay", "Filters"}));
    // Sorting reaches below the top level: Envelope goes between Amplify and Fade.
    EXPECT_EQ(amplitude->Item(1)->Text(), "Envelope");
}

} // namespace treeview_test
