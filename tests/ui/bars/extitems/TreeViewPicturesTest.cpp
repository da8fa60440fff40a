// Pictures of the tree view combo for looking at, under build/test-output/bars/extitems/: closed with the
// chosen node's picture in its field, dropped down with the size grip and close button (hot), in the
// Office11 look and the bars' test skin, and at 192 dpi; and the "Select item" dialog.
#include "tests/ui/bars/extitems/DateItemsTestSupport.h"

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/TreeView.h"
#include "platform/win/Painting.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/extitems/BarTreeView.h"
#include "ui/bars/extitems/BarTreeViewCombo.h"

#include <gtest/gtest.h>

using namespace edit_controls_test;
using namespace date_items_test;

namespace bars_tree_view_pictures_test {

// Draws the tree view combo into picture files; the checks only make sure that the tree has
// dropped down and that the closed picture was saved. NewCombo builds the same nodes and pictures
// anew for each use. Two of the tests put the combo into a menu between two buttons, click its
// field and write the screen around both windows, while the third opens its dialog. The painter is
// shared with the base fixture, so a look is swapped in before the menu is opened and swapped out
// after the menu is gone.
class TreeViewPictures : public DateItemsTest {
protected:
    // Small coloured squares with a darker rim, one a colour.
    TImageList* Pictures() {
        auto* images = new TImageList(form);
        images->SetSize(16, 16);
        for (TColor color : {TColor(0x3C78D8), TColor(0x4CAF50), TColor(0x2E7DF0)}) {
            TBitmap picture;
            picture.SetSize(16, 16);
            picture.Canvas()->Brush()->SetColor(clWhite);
            picture.Canvas()->FillRect(RECT{0, 0, 16, 16});
            picture.Canvas()->Brush()->SetColor(color);
            // The colour covers pixels 2 to 14 of 16, a square of 12, so a white margin of 2
            // pixels stays on each side.
            picture.Canvas()->FillRect(RECT{2, 2, 14, 14});
            images->Add(&picture, nullptr);
        }
        return images;
    }
    TovBarTreeViewCombo* NewCombo() {
        auto* combo = new TovBarTreeViewCombo(form);
        combo->SetCaption("Effect");
        combo->SetWidth(170);
        combo->SetImages(Pictures());
        TTreeNodes* items = combo->Items();
        // A null parent makes a top-level node. Both indexes get the same picture, so a node looks
        // alike whether selected or not.
        auto add = [&](TTreeNode* AParent, const char* AText, int AImage) {
            TTreeNode* node = items->AddChild(AParent, AText);
            node->SetImageIndex(AImage);
            node->SetSelectedIndex(AImage);
            return node;
        };
        TTreeNode* delay = add(nullptr, "Delay effects", 0);
        add(delay, "Echo", 1);
        add(delay, "Reverb", 1);
        TTreeNode* chorus = add(delay, "Chorus", 1);
        TTreeNode* filters = add(nullptr, "Filters", 0);
        add(filters, "High pass", 2);
        add(filters, "Low pass", 2);
        add(nullptr, "Normalize", 1);
        combo->FullExpand = true;
        // Set last, as the node must exist first; its picture, index 1, is the one in the closed
        // field.
        combo->SetSelectedNode(chorus);
        return combo;
    }
};

} // namespace bars_tree_view_pictures_test
using namespace bars_tree_view_pictures_test;

TEST_F(TreeViewPictures, TheTreeComboClosedAndDroppedDownWithGripAndCloseButton) {
    auto looks = Looks();
    for (auto& [name, look] : looks) {
        TovBarTreeViewCombo* combo = NewCombo();
        // The menu sizes itself in the look it is drawn in.
        std::swap(painter, look);
        TRecordingMenu* menu = OpenItemsMenu(40, 40, {Button("Open"), combo, Button("Close")});
        EXPECT_TRUE(olva::win::SaveWindowPng(menu->Handle(), PicturePath("tree-combo-closed-" + name)));
        // Control 1 is the combo, between the two buttons, and its first part is the field that
        // the click goes into, 6 pixels from the left edge.
        const TRect field = ControlOf(menu, 1)->Parts()[0];
        Click(ScreenPoint(menu, TPoint{field.left + 6, (field.top + field.bottom) / 2}));
        TovBarTreeView* tree = combo->Tree();
        ASSERT_TRUE(::IsWindowVisible(tree->Handle()));
        const RECT close = tree->CloseRect();
        // The pointer only rests on the close button without pressing it, so the picture shows it
        // hot.
        MoveTo(TPoint{(close.left + close.right) / 2, (close.top + close.bottom) / 2});
        WriteScreen(Union(WindowRect(menu->Handle()), WindowRect(tree->Handle()), 10),
                    "tree-combo-dropped-down-" + name);
        PressKey(VK_ESCAPE);
        // The menus go while the look they were drawn with is still the fixture's painter; only
        // then is it swapped back.
        menus.clear();
        olva::win::PumpMessages();
        std::swap(painter, look);
    }
}

// The same dropped down on a screen at 192 dpi: the tree's rows, indent and size twice as large.
TEST_F(TreeViewPictures, TheTreeComboDroppedDownAt192Dpi) {
    struct TDensityBack {
        // A destructor does this because a failed ASSERT returns early from the test, and later
        // tests would otherwise run at 192 dpi.
        ~TDensityBack() { olva::win::SetScreenDensity(96); }
    } densityBack;
    olva::win::SetScreenDensity(192);
    auto looks = Looks();
    std::swap(painter, looks.front().second);
    TovBarTreeViewCombo* combo = NewCombo();
    TRecordingMenu* menu = OpenItemsMenu(40, 40, {Button("Open"), combo, Button("Close")});
    const TRect field = ControlOf(menu, 1)->Parts()[0];
    Click(ScreenPoint(menu, TPoint{field.left + 6, (field.top + field.bottom) / 2}));
    TovBarTreeView* tree = combo->Tree();
    ASSERT_TRUE(::IsWindowVisible(tree->Handle()));
    // The margin of 20 is twice the 10 used at 96 dpi, so it looks the same in proportion.
    WriteScreen(Union(WindowRect(menu->Handle()), WindowRect(tree->Handle()), 20),
                "tree-combo-dropped-down-office11@192");
    PressKey(VK_ESCAPE);
    menus.clear();
    olva::win::PumpMessages();
    std::swap(painter, looks.front().second);
}

TEST_F(TreeViewPictures, TheSelectItemDialog) {
    TovBarTreeViewCombo* combo = NewCombo();
    // The second function gets the dialog while it is up. Setting the modal result ends the
    // dialog; without it DoClick would not return.
    WithDialog([combo] { combo->DoClick(); },
               [&](TCustomForm* ADialog) {
                   olva::win::PumpMessages();
                   // The union of a rectangle with itself changes nothing; the call is there for
                   // its margin of 8 pixels.
                   WriteScreen(Union(WindowRect(ADialog->Handle()), WindowRect(ADialog->Handle()), 8),
                               "tree-dialog");
                   ADialog->SetModalResult(mrCancel);
               });
}
