// The tree view combo: finding nodes by text in tree order ignoring case, the chosen node following its
// text and its deletion, and in a menu window on the headless screen: the drop-down tree taking keys,
// Enter, clicks and double clicks, a handler refusing a node, the close button, the grip sizing the
// drop-down (never below 100 pixels), the images in the edit, and the "Select item" dialog, whose size the
// next drop-down takes over. A client size that never holds ends after a few attempts.
#include "tests/ui/bars/extitems/DateItemsTestSupport.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/ImageList.h"
#include "platform/vcl/TreeView.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/extitems/BarTreeView.h"
#include "ui/bars/extitems/BarTreeViewCombo.h"
#include "ui/bars/extitems/TreeViewComboControl.h"
#include "ui/bars/extitems/TreeViewComboDialog.h"

#include <gtest/gtest.h>

using namespace edit_controls_test;
using namespace date_items_test;

namespace bars_tree_view_combo_test {

// Covers the combo from its node search up to its drop-down tree and its dialog. NewTreeCombo
// builds the nodes and keeps pointers to them, OpenFocused puts the combo in a menu, and DropDown
// makes sure its tree is showing; input tests call them in that order. Moving in the tree changes
// the tree's selection and the text in the field, while the combo's own node and text change when
// a node is chosen. Sizes flow back as well: dragging the grip or resizing the dialog changes the
// size the combo keeps for its drop-down. The last test stands apart and checks the fitting of a
// form's client size alone.
class TreeViewComboTest : public DateItemsTest {
protected:
    // Effects { Echo, Item }, Filters { Low pass { ITEM } }, Item.
    TovBarTreeViewCombo* NewTreeCombo() {
        auto* combo = new TovBarTreeViewCombo(form);
        combo->SetCaption("Effect");
        combo->SetWidth(140);
        TTreeNodes* items = combo->Items();
        // Three nodes are called Item but for their case, at different depths, so a search shows
        // which comes first. In tree order the seven are Effects, Echo, Item, Filters, Low pass,
        // ITEM, Item, which makes Echo the node at index 1.
        effects = items->Add(nullptr, "Effects");
        echo = items->AddChild(effects, "Echo");
        item = items->AddChild(effects, "Item");
        filters = items->Add(nullptr, "Filters");
        lowPass = items->AddChild(filters, "Low pass");
        deepItem = items->AddChild(lowPass, "ITEM");
        items->Add(nullptr, "Item");
        return combo;
    }
    TovBarTreeViewComboControl* OpenFocused(TovBarTreeViewCombo* ACombo) {
        return DateItemsTest::OpenFocused<TovBarTreeViewComboControl>(ACombo, menu);
    }
    // Without an editor the click that focused the combo dropped it down already.
    TovBarTreeView* DropDown(TovBarTreeViewCombo* ACombo) {
        TovBarTreeView* tree = ACombo->Tree();
        if (!Shown(tree)) PressKey(VK_F4);
        EXPECT_TRUE(tree->HandleAllocated() && ::IsWindowVisible(tree->Handle()));
        return tree;
    }
    // The screen point in the middle of a node's text, or of its expand button.
    TPoint NodePoint(TCustomTreeView* ATree, TTreeNode* ANode, bool AButton = false) {
        // The rectangle covers the text alone and is in the tree's client coordinates, hence the
        // conversion to the screen at the end.
        const RECT text = ATree->NodeRect(ANode, true);
        POINT p{(text.left + text.right) / 2, (text.top + text.bottom) / 2};
        // Goes left from the text one pixel at a time, at its middle height, until the tree
        // reports the button. For a node without a button the point stays on the text.
        if (AButton) {
            // The button sits left of the node's text, within the indent.
            for (int x = text.left - 1; x >= 0; --x)
                if (ATree->GetHitTestInfoAt(x, p.y).Contains(htOnButton)) {
                    p.x = x;
                    break;
                }
        }
        ::ClientToScreen(ATree->Handle(), &p);
        return TPoint{p.x, p.y};
    }
    // A drag queued whole: the window system's sizing loop takes the moves and the release itself.
    void Drag(const TPoint& AFrom, const TPoint& ATo) {
        MoveTo(AFrom);
        // Pressing on the grip starts a sizing loop that does not return before the release. The
        // move and the release must therefore be queued before any message is handled, and
        // PumpMessages comes last.
        olva::win::InjectMouse(olva::win::MouseAction::LeftDown, AFrom.x, AFrom.y);
        olva::win::InjectMouse(olva::win::MouseAction::Move, ATo.x, ATo.y);
        olva::win::InjectMouse(olva::win::MouseAction::LeftUp, ATo.x, ATo.y);
        olva::win::PumpMessages();
    }
    static bool Shown(TWinControl* AControl) {
        // In the VCL, reading Handle creates a missing window, so HandleAllocated is asked first
        // and the check has no side effect.
        return AControl->HandleAllocated() && ::IsWindowVisible(AControl->Handle());
    }

    TRecordingMenu* menu = nullptr;
    TTreeNode *effects = nullptr, *echo = nullptr, *item = nullptr, *filters = nullptr, *lowPass = nullptr,
              *deepItem = nullptr;
};

} // namespace bars_tree_view_combo_test
using namespace bars_tree_view_combo_test;

TEST_F(TreeViewComboTest, DefaultsSizesAndRegistration) {
    TovBarTreeViewCombo* combo = NewTreeCombo();
    EXPECT_TRUE(combo->AllowResizing);
    EXPECT_TRUE(combo->ChooseByDblClick);
    // With no editor, a click on the field drops the tree down, which DropDown has to reckon with.
    EXPECT_FALSE(combo->ShowEditor);
    EXPECT_TRUE(combo->ShowImageInEdit());
    EXPECT_FALSE(combo->DrawsImagesInEdit()) << "no image list";
    struct TCase {
        int Set, Kept;
    };
    // The values lie on both sides of the least size: 50 and 99 are raised to 100, while 100 and
    // 260 stay.
    for (const TCase& c : {TCase{50, 100}, TCase{99, 100}, TCase{100, 100}, TCase{260, 260}}) {
        combo->SetDropDownWidth(c.Set);
        combo->SetDropDownHeight(c.Set);
        EXPECT_EQ(combo->DropDownWidth(), c.Kept) << c.Set;
        EXPECT_EQ(combo->DropDownHeight(), c.Kept) << c.Set;
    }
    EXPECT_EQ(BarItemList()->ItemControlClassOf(typeid(TovBarTreeViewCombo)),
              &ovBarTreeViewComboControlClass);
}

TEST_F(TreeViewComboTest, TextFindsTheFirstNodeInTreeOrderIgnoringCase) {
    TovBarTreeViewCombo* combo = NewTreeCombo();
    struct TCase {
        const char* Text;
        TTreeNode* Node;
    };
    // Both spellings match three nodes and must give the child of Effects, the first in tree
    // order. A text that matches nothing gives null.
    const TCase cases[] = {{"item", item}, {"ITEM", item}, {"low PASS", lowPass}, {"Missing", nullptr}};
    for (const TCase& c : cases)
        EXPECT_EQ(combo->FindNodeByText(c.Text), c.Node) << c.Text;
    // A node's children come before the next root: the grandchild before the last root.
    item->Delete();
    EXPECT_EQ(combo->FindNodeByText("Item"), deepItem);
    // Setting a text also looks for its node. The match is the node spelled ITEM, yet the combo
    // keeps the spelling it was given.
    combo->SetText("item");
    EXPECT_EQ(combo->SelectedNode(), deepItem);
    EXPECT_EQ(combo->GetText(), "item") << "the typed text stays";
    // A text without a node clears the earlier choice, so no node stays selected that differs from
    // the text.
    combo->SetText("Nothing like it");
    EXPECT_EQ(combo->SelectedNode(), nullptr);
}

TEST_F(TreeViewComboTest, TheChosenNodeCarriesItsTextAndItsDeletionKeepsTheText) {
    TovBarTreeViewCombo* combo = NewTreeCombo();
    int changes = 0;
    combo->OnChange = TNotifyEvent([&](TObject*) { ++changes; }, this);
    // Choosing a node takes over its text and reports one change, not one for the node and another
    // for the text.
    combo->SetSelectedNode(echo);
    EXPECT_EQ(combo->GetText(), "Echo");
    EXPECT_EQ(changes, 1);
    echo->SetText("Echo (long)");
    EXPECT_EQ(combo->GetText(), "Echo (long)") << "a renamed node renames the text";
    // The combo must let go of the node as it is deleted, or it would hold a pointer to freed
    // memory. The text is its own and stays.
    echo->Delete();
    EXPECT_EQ(combo->SelectedNode(), nullptr);
    EXPECT_EQ(combo->GetText(), "Echo (long)");
    // The node is null already, so this is no change. Were it treated as one, the text would be
    // emptied.
    combo->SetSelectedNode(nullptr);
    EXPECT_EQ(combo->GetText(), "Echo (long)") << "unchanged: nothing happens";
}

TEST_F(TreeViewComboTest, KeysMoveInTheDropDownAndEnterChoosesAndClosesTheMenu) {
    TovBarTreeViewCombo* combo = NewTreeCombo();
    // The node chosen beforehand is the one the tree opens on, which gives the arrow keys a known
    // start.
    combo->SetSelectedNode(echo);
    TovBarTreeViewComboControl* control = OpenFocused(combo);
    ASSERT_TRUE(control->Focused());
    TovBarTreeView* tree = DropDown(combo);
    EXPECT_EQ(tree->Selected(), echo);
    RECT window{};
    ::GetWindowRect(tree->Handle(), &window);
    // The sizes kept in the combo are those of the whole window with its frame, not of the client
    // area.
    EXPECT_EQ(window.right - window.left, combo->DropDownWidth());
    EXPECT_EQ(window.bottom - window.top, combo->DropDownHeight());
    EXPECT_EQ(tree->GripCorner(), 3) << "opened to the right and below: the grip at the far corner";
    EXPECT_NE(::GetFocus(), tree->Handle()) << "the edit keeps the focus";
    // The focus stays in the edit, so the key gets to the tree by way of the combo's control. Item
    // is the next node below Echo.
    PressKey(VK_DOWN);
    EXPECT_EQ(tree->Selected(), item);
    EXPECT_EQ(control->GetText(), "Item") << "the field follows the selection";
    EXPECT_EQ(combo->GetText(), "Echo") << "not chosen yet";
    // Enter turns the selection into the choice: the combo takes over the node and its text, and
    // the tree closes.
    PressKey(VK_RETURN);
    EXPECT_EQ(combo->SelectedNode(), item);
    EXPECT_EQ(combo->GetText(), "Item");
    EXPECT_FALSE(Shown(tree));
    // The menu holding the combo closes too, not just the drop-down.
    EXPECT_FALSE(menu->CloseUps.empty());
}

TEST_F(TreeViewComboTest, AHandlerThatRefusesKeepsTheDropDownOpenAndTheText) {
    TovBarTreeViewCombo* combo = NewTreeCombo();
    combo->SetSelectedNode(echo);
    std::vector<TTreeNode*> asked;
    combo->OnCanSelectNode = TovBarTreeViewComboCanSelectNodeEvent(
        [&](TovBarTreeViewCombo*, TTreeNode* ANode, bool& ACanSelect) {
            asked.push_back(ANode);
            // Top-level nodes have no parent and are refused; nodes below them are accepted.
            ACanSelect = ANode->Parent() != nullptr;
        },
        this);
    OpenFocused(combo);
    TovBarTreeView* tree = DropDown(combo);
    // Up leads from Echo to its parent Effects, which is a root and so will be refused.
    PressKey(VK_UP);
    ASSERT_EQ(tree->Selected(), effects);
    PressKey(VK_RETURN);
    EXPECT_TRUE(Shown(tree));
    EXPECT_EQ(combo->GetText(), "Echo");
    // One entry means that Enter asked the handler and the move with the arrow key did not.
    EXPECT_EQ(asked, std::vector<TTreeNode*>{effects});
    // Down goes back to Echo. It is the node chosen all along, and Enter still closes the
    // drop-down although the text does not change.
    PressKey(VK_DOWN);
    PressKey(VK_RETURN);
    EXPECT_EQ(combo->GetText(), "Echo");
    EXPECT_FALSE(Shown(tree));
}

TEST_F(TreeViewComboTest, ClicksChooseByDoubleClickOrWithoutItBySingleClickButNotOnTheButton) {
    TovBarTreeViewCombo* combo = NewTreeCombo();
    OpenFocused(combo);
    TovBarTreeView* tree = DropDown(combo);
    // With ChooseByDblClick a single click only selects.
    Click(NodePoint(tree, filters));
    EXPECT_TRUE(Shown(tree));
    EXPECT_EQ(tree->Selected(), filters);
    // Lets the double-click time run out, so the next click starts afresh and does not pair with
    // the one before.
    Run(1000);
    // No time passes between these two clicks, so they make a double click on the same node.
    Click(NodePoint(tree, effects));
    Click(NodePoint(tree, effects));
    EXPECT_EQ(combo->GetText(), "Effects");
    EXPECT_FALSE(Shown(tree));

    // Again keeps the clicks that follow from pairing with the last one, this time across the
    // closing and reopening of the menu.
    Run(1000);
    combo->ChooseByDblClick = false;
    OpenFocused(combo);
    tree = DropDown(combo);
    // Filters must be closed at this point, or the click on its button would fold it instead of
    // opening it.
    ASSERT_FALSE(filters->Expanded());
    Click(NodePoint(tree, filters, true));
    EXPECT_TRUE(filters->Expanded()) << "the expand button expands";
    EXPECT_TRUE(Shown(tree)) << "and chooses nothing";
    EXPECT_EQ(combo->GetText(), "Effects");
    Run(1000);
    // Low pass can be clicked because the button has just opened Filters; before that it had no
    // visible place in the tree.
    Click(NodePoint(tree, lowPass));
    EXPECT_EQ(combo->GetText(), "Low pass");
    EXPECT_FALSE(Shown(tree));
}

TEST_F(TreeViewComboTest, TheCloseButtonClosesWithoutChoosing) {
    TovBarTreeViewCombo* combo = NewTreeCombo();
    combo->SetSelectedNode(echo);
    OpenFocused(combo);
    TovBarTreeView* tree = DropDown(combo);
    // Moves the selection away from Echo, so a close button that chose the selected node by
    // mistake would show up in the text.
    PressKey(VK_DOWN);
    const RECT close = tree->CloseRect();
    // An empty rectangle would mean that no close button is there, and the points worked out below
    // would hit nothing.
    ASSERT_LT(close.left, close.right);
    const TPoint centre{(close.left + close.right) / 2, (close.top + close.bottom) / 2};
    MoveTo(centre);
    EXPECT_TRUE(tree->CloseHot());
    // The press merely starts the tracking. Closing waits for the release, which leaves room to
    // drag off the button.
    Press(centre);
    EXPECT_TRUE(tree->CloseTracking());
    // Dragged off and back: still a click.
    MoveTo(TPoint{centre.x, centre.y - 60});
    // Off the button the highlight goes out, but the press is still being followed, as the return
    // to the centre shows.
    EXPECT_FALSE(tree->CloseHot());
    MoveTo(centre);
    Release(centre);
    EXPECT_FALSE(Shown(tree));
    EXPECT_EQ(combo->GetText(), "Echo");
}

TEST_F(TreeViewComboTest, TheGripSizesTheDropDownNeverBelowItsLeastSize) {
    TovBarTreeViewCombo* combo = NewTreeCombo();
    OpenFocused(combo);
    TovBarTreeView* tree = DropDown(combo);
    RECT grip = tree->GripRect();
    ASSERT_LT(grip.left, grip.right);
    TPoint at{(grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2};
    // With this answer the window system sizes the window by its lower right corner itself, so the
    // test can drag it like an ordinary frame.
    EXPECT_EQ(::SendMessage(tree->Handle(), WM_NCHITTEST, 0, MAKELPARAM(at.x, at.y)), HTBOTTOMRIGHT);
    RECT before{};
    ::GetWindowRect(tree->Handle(), &before);
    // The window grows by just the distance dragged, 60 across and 40 down, and the combo takes
    // over the new size.
    Drag(at, TPoint{at.x + 60, at.y + 40});
    RECT after{};
    ::GetWindowRect(tree->Handle(), &after);
    EXPECT_EQ(after.right - after.left, before.right - before.left + 60);
    EXPECT_EQ(after.bottom - after.top, before.bottom - before.top + 40);
    EXPECT_EQ(combo->DropDownWidth(), after.right - after.left);
    EXPECT_EQ(combo->DropDownHeight(), after.bottom - after.top);
    // The grip has moved with the corner, so its rectangle is read again before the next drag.
    grip = tree->GripRect();
    at = TPoint{(grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2};
    // The window is now 210 by 240, so 400 back would take it below nothing. It stops at the least
    // size in both directions and stays open.
    Drag(at, TPoint{at.x - 400, at.y - 400});
    ::GetWindowRect(tree->Handle(), &after);
    EXPECT_EQ(after.right - after.left, TovBarTreeView::MinSize);
    EXPECT_EQ(after.bottom - after.top, TovBarTreeView::MinSize);
    EXPECT_TRUE(Shown(tree));
}

// On a screen at 192 dpi the tree drops down twice as large, its indent and least size too; its size is
// kept in 96-dpi pixels, so a window sized at one density opens as large at another.
TEST_F(TreeViewComboTest, TheDropDownFollowsTheScreensDensityAndKeepsItsSizeIn96DpiPixels) {
    // The density holds for the whole screen and would carry over into later tests. The destructor
    // puts it back even when an ASSERT leaves the test early.
    struct TDensityBack {
        ~TDensityBack() { olva::win::SetScreenDensity(96); }
    } densityBack;
    olva::win::SetScreenDensity(192);
    TovBarTreeViewCombo* combo = NewTreeCombo();
    // Read before the tree has dropped down, so this is the indent at 96 dpi with which the shown
    // one is compared.
    const int indent = combo->Tree()->Indent();
    OpenFocused(combo);
    TovBarTreeView* tree = DropDown(combo);
    RECT shown{};
    ::GetWindowRect(tree->Handle(), &shown);
    // The drop-down is 150 by 200 unless set otherwise, and at 192 dpi it takes twice as many
    // screen pixels: 300 by 400.
    EXPECT_EQ(shown.right - shown.left, 2 * 150);
    EXPECT_EQ(shown.bottom - shown.top, 2 * 200);
    EXPECT_EQ(tree->Indent(), 2 * indent);
    const RECT grip = tree->GripRect();
    ASSERT_LT(grip.left, grip.right);
    const TPoint at{(grip.left + grip.right) / 2, (grip.top + grip.bottom) / 2};
    Drag(at, TPoint{at.x + 60, at.y + 40});
    // The 60 by 40 screen pixels of the drag are 30 by 20 at 96 dpi, and that is what is added to
    // the size kept.
    EXPECT_EQ(combo->DropDownWidth(), 150 + 30);
    EXPECT_EQ(combo->DropDownHeight(), 200 + 20);
    // The grip now lies where the first drag ended, so the second one starts from there.
    Drag(TPoint{at.x + 60, at.y + 40}, TPoint{at.x - 400, at.y - 400});
    RECT least{};
    ::GetWindowRect(tree->Handle(), &least);
    // The least size is doubled on the screen as well, while the combo keeps the plain value.
    EXPECT_EQ(least.right - least.left, 2 * TovBarTreeView::MinSize);
    EXPECT_EQ(combo->DropDownWidth(), TovBarTreeView::MinSize);
}

TEST_F(TreeViewComboTest, TheEditShowsTheNodesImagesAndGrowsToHoldThem) {
    TovBarTreeViewCombo* combo = NewTreeCombo();
    auto* images = new TImageList(form);
    // The pictures are 24 pixels high so that the edit has to grow to hold them.
    images->SetSize(24, 24);
    for (TColor color : {clRed, clGreen}) {
        TBitmap picture;
        picture.SetSize(24, 24);
        picture.Canvas()->Brush()->SetColor(color);
        picture.Canvas()->FillRect(RECT{0, 0, 24, 24});
        images->Add(&picture, nullptr);
    }
    echo->SetImageIndex(0);
    echo->SetSelectedIndex(7); // outside the list: the image index is drawn
    combo->SetSelectedNode(echo);
    menu = OpenItemsMenu(100, 100, {combo});
    // The height without images, against which the later one is compared.
    const int plain = ControlOf(menu, 0)->GetHeight();
    combo->SetImages(images);
    EXPECT_TRUE(combo->DrawsImagesInEdit());
    // The menu was laid out before the images were set, so it needs a new layout before the
    // control shows its new height.
    menu->Layout(160);
    auto* control = dynamic_cast<TovBarTreeViewComboControl*>(ControlOf(menu, 0));
    EXPECT_GE(control->GetHeight(), 30);
    EXPECT_GE(control->GetHeight(), plain);
    ::InvalidateRect(menu->Handle(), nullptr, TRUE);
    // InvalidateRect just marks the window, and the painting happens while messages are handled.
    // Without this the pixel would be read from the old picture.
    olva::win::PumpMessages();
    // The red picture one pixel inside the field, vertically centred.
    const TRect field = control->Parts()[0];
    // The picture begins one pixel inside the field and is 24 wide, so 12 more leads to its middle
    // column.
    POINT p{field.left + 1 + 12, (field.top + field.bottom) / 2};
    HDC dc = ::GetDC(menu->Handle());
    EXPECT_EQ(::GetPixel(dc, p.x, p.y), ColorToRGB(clRed));
    ::ReleaseDC(menu->Handle(), dc);
    // The image list is still set, so the switch alone is enough to stop the drawing.
    combo->SetShowImageInEdit(false);
    EXPECT_FALSE(combo->DrawsImagesInEdit());
}

TEST_F(TreeViewComboTest, TheDialogChoosesAndItsSizeCarriesOverToTheDropDown) {
    TovBarTreeViewCombo* combo = NewTreeCombo();
    // The text finds the node Low pass, and this is the node the dialog must open on, with the
    // node's own spelling.
    combo->SetText("low pass");
    // DoClick does not come back until the dialog has ended, so the checks are made in the second
    // function while the dialog is up.
    WithDialog([combo] { combo->DoClick(); },
               [&](TCustomForm* ADialog) {
                   EXPECT_EQ(ADialog->Caption(), "Select item");
                   EXPECT_EQ(ADialog->BorderStyle(), bsSizeable);
                   TovBarTreeView* tree = nullptr;
                   std::vector<TButton*> buttons;
                   // The tree and the buttons are picked out by type, so the order in which the
                   // dialog created its controls matters just for which button comes first.
                   for (int i = 0; i < ADialog->ControlCount(); ++i) {
                       if (auto* t = dynamic_cast<TovBarTreeView*>(ADialog->Controls(i))) tree = t;
                       if (auto* b = dynamic_cast<TButton*>(ADialog->Controls(i))) buttons.push_back(b);
                   }
                   ASSERT_NE(tree, nullptr);
                   ASSERT_EQ(buttons.size(), 2u);
                   EXPECT_FALSE(tree->IsDropDown());
                   // Three roots, three children and one grandchild.
                   EXPECT_EQ(tree->Items()->Count(), 7);
                   ASSERT_NE(tree->Selected(), nullptr);
                   EXPECT_EQ(tree->Selected()->Text(), "Low pass");
                   // Larger: the tree takes the room, the buttons keep to the right edge.
                   ADialog->SetBounds(ADialog->Left(), ADialog->Top(), ADialog->Width() + 80,
                                      ADialog->Height() + 50);
                   // One margin serves throughout: the distance at the tree's left must return
                   // below the tree, between tree and buttons, and at the right edge.
                   const int m = tree->Left();
                   EXPECT_EQ(buttons[0]->Left() + buttons[0]->Width() + m, ADialog->ClientWidth());
                   EXPECT_EQ(tree->Top() + tree->Height() + m, ADialog->ClientHeight());
                   EXPECT_EQ(tree->Left() + tree->Width() + m, buttons[0]->Left());
                   // Choosing a node with Enter ends the dialog with OK.
                   tree->SetSelected(echo == nullptr ? nullptr : tree->Items()->Item(1));
                   ::SendMessage(tree->Handle(), WM_KEYDOWN, VK_RETURN, 0);
               });
    EXPECT_EQ(combo->GetText(), "Echo");
    // The node picked in the dialog comes back as the combo's own Echo, not merely as a matching
    // text.
    EXPECT_EQ(combo->SelectedNode(), echo);
    // The dialog was made 80 wider and 50 higher, and the same growth is added to the drop-down's
    // 150 by 200.
    EXPECT_EQ(combo->DropDownWidth(), 150 + 80);
    EXPECT_EQ(combo->DropDownHeight(), 200 + 50);
}

TEST_F(TreeViewComboTest, AClientSizeThatNeverHoldsEndsAfterAFewAttempts) {
    // The form has no owner to free it, so the test deletes it at the end.
    auto* dialog = TCustomForm::New<TForm>(nullptr);
    int asked = 0;
    // Refusing every resize means that the wanted client size can never be reached, so fitting has
    // to give up by itself.
    dialog->OnCanResize = TCanResizeEvent(
        [&](TObject*, int&, int&, bool& AResize) {
            ++asked;
            AResize = false;
        },
        this);
    const int width = dialog->ClientWidth();
    // The width asked for differs from the present one, so the form must really be resized and
    // cannot succeed by already fitting.
    EXPECT_FALSE(ovFitClientSize(dialog, width + 100, 300));
    EXPECT_GT(asked, 0);
    // The handler runs at least once, which shows that fitting was tried, and five times at most,
    // which shows that it ends.
    EXPECT_LE(asked, 5);
    // With the handler gone the same call succeeds, so the refusal was the one thing in its way.
    dialog->OnCanResize = nullptr;
    EXPECT_TRUE(ovFitClientSize(dialog, width + 100, 300));
    EXPECT_EQ(dialog->ClientWidth(), width + 100);
    delete dialog;
}
