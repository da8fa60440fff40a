// The Customize window's design-time commands on the headless screen: the sub-menu editor opened on the
// selected sub-item, a new command selected alone, and the category commands (add, insert, rename,
// visibility, delete) with their dialogs and message boxes answered by script.
#include "../BarsTestSupport.h"
#include "WindowPicture.h"

#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "tests/ui/bars/BarDesignerDouble.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarDesigner.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/BarWindowFactory.h"
#include "ui/bars/customize/dialogs/BarItemAddEditor.h"
#include "ui/bars/customize/dialogs/BarNameDialog.h"
#include "ui/bars/customize/dialogs/BarSubMenuEditor.h"
#include "ui/bars/customize/form/BarCustomizationForm.h"
#include "ui/bars/customize/form/CheckableButton.h"
#include "ui/bars/popupmenus/PopupMenu.h"
#include "ui/painters/PaintersInit.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <vector>

using namespace bars_test;
using olva::win::InjectKey;
using olva::win::InjectMouse;
using olva::win::MouseAction;
using olva::win::PumpMessages;

namespace {

// Runs the Customize window's design-time commands against a manager in design mode whose designer
// is a test double. Tests call the command handlers directly, with dialogs answered by queued
// steps that the idle handler feeds to the active form. Each test then compares three views that
// have to agree: the manager's categories and commands, the window's lists, and the selection the
// designer received. Steps must be queued before the command that opens the dialog, because that
// command returns only when the dialog has closed.
class DesignTimeCommandsTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        uiPaintersInitialize();
        ovSetBarWindowFactory(ovBarWindows());
        form->SetBounds(420, 60, 500, 400);
        form->Show();
        PumpMessages();
        manager = MakeManager();
        // Design mode and the designer are set before the window is opened, as the window's
        // design-time controls depend on that state when it is built.
        manager->SetDesigning(true);
        manager->SetDesigner(&designer);
        Application()->OnIdle = TIdleEvent(
            [this](TObject*, bool& ADone) {
                // Keeps idle calls coming while a modal window waits, so an unanswered step is
                // tried again without needing new input.
                ADone = false;
                if (steps.empty()) return;
                TCustomForm* active = Screen()->ActiveForm();
                if (active == nullptr || !steps.front()(active)) return;
                steps.pop_front();
            },
            this);
    }
    void TearDown() override {
        // First of all, because the handler uses the fixture's step queue and messages are still
        // pumped below.
        Application()->OnIdle = nullptr;
        // The sub-menu editor is a separate window showing a sub-item's links, so it goes before
        // the form that owns those items.
        ovFreeSubMenuEditor();
        // Customizing ends while the designer is still attached, so closing the window can still
        // reach it.
        if (manager != nullptr) manager->SetIsCustomizing(false);
        PumpMessages();
        // The designer is a member of this fixture, not the manager's property to free; it is
        // detached before the form is deleted.
        if (manager != nullptr) manager->SetDesigner(nullptr);
        delete form;
        form = nullptr;
        PumpMessages();
        uiPaintersFinalize();
        BarsTest::TearDown();
    }
    // Returns the concrete type, so a test can use members such as a sub-item's ItemLinks. The
    // command is owned by the form and is not put on any toolbar.
    template <typename T> T* AddCommand(const std::string& ACaption, int ACategory) {
        auto* item = new T(form);
        item->SetCaption(ACaption);
        item->SetCategory(ACategory);
        return item;
    }
    static TovBarCustomizationForm* CustomizeForm() {
        return dynamic_cast<TovBarCustomizationForm*>(BarCustomizingForm());
    }
    // Opens the window on its Commands page.
    TovBarCustomizationForm* Open() {
        // Open returns a pointer, so it cannot use ASSERT itself; it gives null if no window came
        // up and the tests check that.
        manager->SetIsCustomizing(true);
        PumpMessages();
        TovBarCustomizationForm* customize = CustomizeForm();
        if (customize != nullptr) {
            customize->ShowCommandsPage();
            PumpMessages();
        }
        return customize;
    }
    static void ClickAt(POINT P) {
        InjectMouse(MouseAction::Move, P.x, P.y);
        InjectMouse(MouseAction::LeftDown, P.x, P.y);
        InjectMouse(MouseAction::LeftUp, P.x, P.y);
        PumpMessages();
    }
    static void ClickEntry(TListBox* AList, int AIndex) {
        const RECT r = AList->ItemRect(AIndex);
        // 30 pixels from the entry's left edge and halfway down, converted to the screen for the
        // injected mouse.
        POINT p{r.left + 30, (r.top + r.bottom) / 2};
        ClientToScreen(AList->Handle(), &p);
        ClickAt(p);
    }
    static std::vector<std::string> Entries(TListBox* AList) {
        // A copy of the texts in list order, so one comparison covers both content and order.
        std::vector<std::string> entries;
        for (int i = 0; i < AList->Count(); ++i)
            entries.push_back(AList->Items()->Strings(i));
        return entries;
    }
    static std::vector<TObject*> Selected(TListBox* AList) {
        // Uses the window's own rule for what counts as selected rather than reading the list box
        // again here.
        return TovBarCustomCustomizationForm::SelectedObjects(AList);
    }
    // Script steps, run while a modal window waits; each answers true when it has done its part.
    void WhenMessageBox(int AKey) {
        steps.push_back([this, AKey](TCustomForm* AActive) {
            const std::string text = MessageBoxText(AActive);
            // Not a message box: the step stays queued and is offered the next active form.
            if (text.empty()) return false;
            boxTexts.push_back(text);
            InjectKey(AKey, true);
            InjectKey(AKey, false);
            return true;
        });
    }
    void WhenNameDialog(const std::string& AName, int AKey) {
        steps.push_back([this, AName, AKey](TCustomForm* AActive) {
            auto* dialog = dynamic_cast<TovBarNameEd*>(AActive);
            if (dialog == nullptr) return false;
            // Taken before the text is replaced, so a rename can be checked to start from the old
            // name.
            dialogStartNames.push_back(dialog->EName->Text());
            dialog->EName->SetText(AName);
            InjectKey(AKey, true);
            InjectKey(AKey, false);
            return true;
        });
    }
    void WhenAddDialog(const std::string& ACaption, int AKey) {
        // Records nothing, so the step needs only the caption and the key. Tests learn that the
        // dialog came up from the step having left the queue.
        steps.push_back([ACaption, AKey](TCustomForm* AActive) {
            auto* dialog = dynamic_cast<TovBarItemAddEditor*>(AActive);
            if (dialog == nullptr) return false;
            dialog->Edit2->SetText(ACaption);
            InjectKey(AKey, true);
            InjectKey(AKey, false);
            return true;
        });
    }

    TovBarManager* manager = nullptr;
    // Holds the selection passed to the designer and names a command that may not be deleted.
    bars_test::TBarDesignerDouble designer;
    // Empty after a command means each expected dialog was shown and answered.
    std::deque<std::function<bool(TCustomForm*)>> steps;
    std::vector<std::string> boxTexts;
    // The name each name dialog opened with, one per step that answered it.
    std::vector<std::string> dialogStartNames;
};

TEST_F(DesignTimeCommandsTest, TheSubMenuEditorOpensOnTheSelectedSubItemOnly) {
    AddCommand<TovBarButton>("Play", 0);
    auto* effects = AddCommand<TovBarSubItem>("Effects", 0);
    // Echo is reached through the sub-item, but it is also a command of category 0, so it appears
    // in the list as a third entry.
    effects->ItemLinks()->AddItem(AddCommand<TovBarButton>("Echo", 0));
    TovBarCustomizationForm* customize = Open();
    ASSERT_NE(nullptr, customize);
    TListBox* items = customize->lbItems;
    ASSERT_EQ((std::vector<std::string>{"Play", "Effects", "Echo"}), Entries(items));

    ClickEntry(items, 0);
    EXPECT_FALSE(customize->aSubMenuEditor->Enabled()) << "a plain button has no links";
    // Calling the handler directly goes past the disabled action, so the handler itself has to
    // refuse a selection without links.
    customize->aSubMenuEditorExecute(nullptr);
    EXPECT_EQ(nullptr, ActiveSubMenuEditor());

    ClickEntry(items, 1);
    ASSERT_EQ((std::vector<TObject*>{effects}), Selected(items));
    EXPECT_TRUE(customize->aSubMenuEditor->Enabled());
    customize->aSubMenuEditorExecute(nullptr);
    PumpMessages();
    ASSERT_NE(nullptr, ActiveSubMenuEditor());
    // The same links object, not a copy: what is changed in the editor changes the sub-item
    // itself.
    EXPECT_EQ(effects->ItemLinks(), ActiveSubMenuEditor()->ItemLinks());
}

TEST_F(DesignTimeCommandsTest, AddedCommandIsSelectedAloneAndCancelAddsNothing) {
    AddCommand<TovBarButton>("Play", 0);
    AddCommand<TovBarButton>("Stop", 0);
    TovBarCustomizationForm* customize = Open();
    ASSERT_NE(nullptr, customize);
    TListBox* items = customize->lbItems;
    // Something is selected beforehand, so the test can tell whether adding replaces the selection
    // or extends it.
    ClickEntry(items, 0);
    ASSERT_EQ(1u, Selected(items).size());
    const int before = manager->ItemCount();

    // Escape must leave no trace, even though a caption had been typed.
    WhenAddDialog("Never made", VK_ESCAPE);
    customize->aAddItemExecute(nullptr);
    EXPECT_TRUE(steps.empty());
    EXPECT_EQ(before, manager->ItemCount());

    WhenAddDialog("Record", VK_RETURN);
    customize->aAddItemExecute(nullptr);
    ASSERT_TRUE(steps.empty());
    ASSERT_EQ(before + 1, manager->ItemCount());
    // Play was selected before; if the new command had merely been added to the selection, the
    // size would be 2.
    const std::vector<TObject*> selected = Selected(items);
    ASSERT_EQ(1u, selected.size()) << "the new command alone";
    auto* added = dynamic_cast<TovBarItem*>(selected[0]);
    ASSERT_NE(nullptr, added);
    EXPECT_EQ("Record", added->Caption());
    // Play, Stop and Record: the list shows the new command without a separate refresh by the
    // test.
    EXPECT_EQ(3, items->Count());
    EXPECT_EQ((std::vector<TPersistent*>{added}), designer.Selection) << "the designer selects it too";
}

TEST_F(DesignTimeCommandsTest, CategoriesAreAddedInsertedAndRenamedThroughTheNameDialog) {
    manager->Categories()->Add("Edit");
    TovBarCustomizationForm* customize = Open();
    ASSERT_NE(nullptr, customize);
    TListBox* categories = customize->lbCategories;
    // The manager starts with one category. Its name is read rather than written out, so the test
    // does not depend on what it is called.
    const std::string first = manager->Categories()->Strings(0);

    WhenNameDialog("Never", VK_ESCAPE);
    customize->CategoriesAddClick(nullptr);
    EXPECT_EQ(2, manager->Categories()->Count()) << "Cancel adds nothing";

    WhenNameDialog("Mixing", VK_RETURN);
    customize->CategoriesAddClick(nullptr);
    ASSERT_EQ((std::vector<std::string>{first, "Edit", "Mixing"}), Entries(categories));
    // Adding appends: with two categories present, "Mixing" gets index 2.
    EXPECT_EQ(2, categories->ItemIndex()) << "the added category is selected";

    ClickEntry(categories, 1);
    WhenNameDialog("View", VK_RETURN);
    // Inserting uses the selected index: "View" takes 1, and "Edit" moves from 1 to 2.
    customize->CategoriesInsertClick(nullptr);
    ASSERT_EQ((std::vector<std::string>{first, "View", "Edit", "Mixing"}), Entries(categories));
    EXPECT_EQ(1, customize->SelectedCategory()) << "inserted before the selected one, and selected";

    // Inserting moved the selection to "View", so "Edit" has to be selected again, now at index 2.
    ClickEntry(categories, 2);
    WhenNameDialog("Editing", VK_RETURN);
    customize->CategoriesRenameClick(nullptr);
    // The last recorded start name belongs to the rename, since the add and insert steps recorded
    // theirs earlier.
    EXPECT_EQ("Edit", dialogStartNames.back()) << "the dialog starts from the old name";
    EXPECT_EQ((std::vector<std::string>{first, "View", "Editing", "Mixing"}), Entries(categories));
    EXPECT_EQ("Editing", manager->Categories()->Strings(2));
    // Renaming keeps the category's position, so the selection stays at 2.
    EXPECT_EQ(2, customize->SelectedCategory());

    WhenNameDialog("Lost", VK_ESCAPE);
    customize->CategoriesRenameClick(nullptr);
    EXPECT_EQ("Editing", manager->Categories()->Strings(2)) << "Cancel keeps the name";
    EXPECT_TRUE(steps.empty());
}

// Deleting a category also removes its commands and shifts the later categories down by one. The
// test follows the commands, the designer's selection and the window's selection through that
// change.
TEST_F(DesignTimeCommandsTest, DeleteAsksAndOnlyOkDeletesTheCategoryThenSelectsItsNeighbour) {
    manager->Categories()->Add("Edit");
    manager->Categories()->Add("View");
    TovBarItem* cut = AddCommand<TovBarButton>("Cut", 1);
    TovBarItem* zoom = AddCommand<TovBarButton>("Zoom", 2);
    TovBarCustomizationForm* customize = Open();
    ASSERT_NE(nullptr, customize);
    TListBox* categories = customize->lbCategories;
    ClickEntry(categories, 1);
    // Cut becomes the designer's selection, so the deletion below removes the very object the
    // designer has selected.
    ClickEntry(customize->lbItems, 0);
    ASSERT_EQ((std::vector<TPersistent*>{cut}), designer.Selection);

    WhenMessageBox(VK_ESCAPE);
    customize->CategoriesDeleteClick(nullptr);
    ASSERT_EQ(1u, boxTexts.size());
    EXPECT_EQ("Are you sure you want to delete the 'Edit' category?", boxTexts[0]);
    EXPECT_EQ(3, manager->Categories()->Count()) << "Cancel keeps the category";
    EXPECT_EQ(2, manager->ItemCount()) << "and its commands";

    WhenMessageBox(VK_RETURN);
    // From here on cut is no longer one of the manager's commands, and the test does not use the
    // pointer again.
    customize->CategoriesDeleteClick(nullptr);
    ASSERT_EQ(2, manager->Categories()->Count());
    EXPECT_EQ("View", manager->Categories()->Strings(1));
    EXPECT_EQ(1, manager->ItemCount()) << "the category's command went with it";
    // The designer must not keep a command that has just gone, so the selection falls back to the
    // manager.
    EXPECT_EQ((std::vector<TPersistent*>{manager}), designer.Selection) << "the manager is selected instead";
    // "View" moved from index 2 to 1, so keeping the index selects the next category.
    EXPECT_EQ(1, customize->SelectedCategory()) << "the next category";
    EXPECT_EQ((std::vector<std::string>{"Zoom"}), Entries(customize->lbItems));
    // Zoom was made with category 2 and is now listed under index 1: commands follow their
    // category when the indexes shift.
    EXPECT_EQ(zoom, customize->lbItems->Items()->Objects(0));

    WhenMessageBox(VK_RETURN);
    customize->CategoriesDeleteClick(nullptr);
    ASSERT_EQ(1, manager->Categories()->Count());
    // Index 1 was the last and no longer exists, so the selection steps back to 0.
    EXPECT_EQ(0, customize->SelectedCategory()) << "the last one deleted: the one before it";
    EXPECT_TRUE(steps.empty());
}

// Two separate conditions block deletion: at least one category must remain, and each command of
// the category must be deletable. The command handler checks them itself and does not rely on a
// disabled menu entry.
TEST_F(DesignTimeCommandsTest, DeleteIsRefusedForTheOnlyCategoryAndForOneWithAnUndeletableCommand) {
    TovBarCustomizationForm* customize = Open();
    ASSERT_NE(nullptr, customize);
    ASSERT_EQ(1, manager->Categories()->Count());
    EXPECT_FALSE(customize->CanDeleteSelectedCategory()) << "the only category";
    customize->CategoriesDeleteClick(nullptr);
    EXPECT_TRUE(boxTexts.empty()) << "nothing is asked";
    EXPECT_EQ(1, manager->Categories()->Count());

    manager->Categories()->Add("Edit");
    // One undeletable command is enough to protect the category, although Copy beside it could be
    // deleted.
    designer.Undeletable = AddCommand<TovBarButton>("Cut", 1);
    AddCommand<TovBarButton>("Copy", 1);
    // The category was added straight to the model; refreshing makes sure entry 1 exists before
    // the click aims at it.
    customize->RefreshList(customize->lbCategories);
    ClickEntry(customize->lbCategories, 1);
    ASSERT_EQ(1, customize->SelectedCategory());
    EXPECT_FALSE(customize->CanDeleteSelectedCategory()) << "a command of it may not be deleted";
    customize->CategoriesDeleteClick(nullptr);
    EXPECT_TRUE(boxTexts.empty());
    EXPECT_EQ(2, manager->Categories()->Count());

    // Nothing but the designer's answer changes here, which shows that it alone was the obstacle.
    designer.Undeletable = nullptr;
    EXPECT_TRUE(customize->CanDeleteSelectedCategory());
    ClickEntry(customize->lbCategories, 0);
    // The first category has no special protection; what counts is that another one would remain.
    EXPECT_TRUE(customize->CanDeleteSelectedCategory()) << "two categories, the first one selected";
}

TEST_F(DesignTimeCommandsTest, VisibleTogglesTheSelectedCategoryOnly) {
    manager->Categories()->Add("Edit");
    TovBarCustomizationForm* customize = Open();
    ASSERT_NE(nullptr, customize);
    ClickEntry(customize->lbCategories, 1);
    // The starting state is checked so that the two toggles below are known to go from shown to
    // hidden and back.
    ASSERT_TRUE(manager->GetCategoryVisible(1));
    customize->CategoriesVisibleClick(nullptr);
    EXPECT_FALSE(manager->GetCategoryVisible(1));
    // A hidden category has to stay reachable in the list, or it could not be made visible again
    // from there.
    EXPECT_EQ(2, customize->lbCategories->Count()) << "at design time hidden categories stay listed";
    customize->CategoriesVisibleClick(nullptr);
    EXPECT_TRUE(manager->GetCategoryVisible(1));
    // Category 0 was never selected for a toggle, so it must be as it was.
    EXPECT_TRUE(manager->GetCategoryVisible(0)) << "only the selected category changes";
}

} // namespace

// A right press on the categories list opens its context menu at the cursor, the entries made by the
// window's own bar manager and set for the category under the press; a right release on the commands
// list opens the commands menu. Escape closes each; the customized manager gains no commands.
TEST_F(DesignTimeCommandsTest, RightClicksOpenTheListsContextMenus) {
    manager->Categories()->Add("Edit");
    AddCommand<TovBarButton>("Play", 0);
    AddCommand<TovBarButton>("Cut", 1);
    // Two commands. The count is compared at the end, after both menus have been made and opened.
    const int commandsBefore = manager->ItemCount();
    TovBarCustomizationForm* customize = Open();
    ASSERT_NE(nullptr, customize);
    TListBox* categories = customize->lbCategories;
    // Entry 1 is not the selected one when the page opens, so the press has to change the
    // selection before the menu is set up.
    const RECT r = categories->ItemRect(1);
    POINT p{r.left + 20, (r.top + r.bottom) / 2};
    ClientToScreen(categories->Handle(), &p);
    InjectMouse(MouseAction::Move, p.x, p.y);
    InjectMouse(MouseAction::RightDown, p.x, p.y);
    InjectMouse(MouseAction::RightUp, p.x, p.y);
    // Escape is queued before the messages are pumped, so it is already waiting when the menu
    // opens and the pump can return.
    InjectKey(VK_ESCAPE, true);
    InjectKey(VK_ESCAPE, false);
    PumpMessages();
    ASSERT_NE(nullptr, customize->CategoriesPopupMenu) << "the menu was made and opened";
    EXPECT_EQ(1, categories->ItemIndex()) << "the press selected the category under it";
    // Collected through the links, so the comparison covers the order in the menu as well as the
    // captions.
    std::vector<std::string> captions;
    for (int i = 0; i < customize->CategoriesPopupMenu->ItemLinks()->Count(); ++i)
        captions.push_back(customize->CategoriesPopupMenu->ItemLinks()->Items(i)->Item()->Caption());
    EXPECT_EQ(
        (std::vector<std::string>{"Add...", "Insert...", "Rename...", "Visible", "Items Visible:", "Delete"}),
        captions);
    EXPECT_TRUE(customize->CategoriesVisible->Down()) << "the popup showed the category's visibility";
    // The entry's index is the numeric value of the category's setting, so the order of its
    // choices must match that enumeration.
    EXPECT_EQ(static_cast<int>(manager->GetCategoryItemsVisible(1)),
              customize->CategoriesItemsVisible->ItemIndex());
    // Two categories and no undeletable command, so deletion is allowed.
    EXPECT_TRUE(customize->CategoriesDelete->Enabled());

    // Clicked after the menu has closed; it still acts on category 1, which remains selected.
    customize->CategoriesVisible->Click();
    EXPECT_FALSE(manager->GetCategoryVisible(1)) << "the menu's Visible hides the category";

    TListBox* items = customize->lbItems;
    // Category 1 is still the selected one, so entry 0 here is Cut.
    const RECT ir = items->ItemRect(0);
    POINT q{ir.left + 20, (ir.top + ir.bottom) / 2};
    ClientToScreen(items->Handle(), &q);
    InjectMouse(MouseAction::Move, q.x, q.y);
    InjectMouse(MouseAction::RightDown, q.x, q.y);
    InjectMouse(MouseAction::RightUp, q.x, q.y);
    InjectKey(VK_ESCAPE, true);
    InjectKey(VK_ESCAPE, false);
    PumpMessages();
    ASSERT_NE(nullptr, customize->CommandsPopupMenu);
    EXPECT_EQ(6, customize->CommandsPopupMenu->ItemLinks()->Count());
    // Still two: entries registered with the customized manager would show up among the user's own
    // commands.
    EXPECT_EQ(commandsBefore, manager->ItemCount()) << "the menus' entries are not the manager's commands";
}

// At design time each list's label is followed by a "... modify" button that drops that list's menu.
TEST_F(DesignTimeCommandsTest, ModifyButtonsFollowTheirLabelsAndDropTheListsMenus) {
    AddCommand<TovBarButton>("Play", 0);
    TovBarCustomizationForm* customize = Open();
    ASSERT_NE(nullptr, customize);
    ASSERT_NE(nullptr, customize->CategoriesPopupButton);
    ASSERT_NE(nullptr, customize->CommandsPopupButton);
    // The placeholders only stand for the buttons until the window is built at design time, and
    // the pointer is cleared when they go.
    EXPECT_EQ(nullptr, customize->CategoriesPopupButtonPlace) << "the placeholders went";
    // Puts the two lists' controls side by side, so both go through the same checks.
    struct Case {
        TCheckableButton* Button;
        TLabel* Label;
        TovBarPopupMenu* Menu;
    };
    for (const Case& c :
         {Case{customize->CategoriesPopupButton, customize->LabelCategories, customize->CategoriesPopupMenu},
          Case{customize->CommandsPopupButton, customize->LabelCommands, customize->CommandsPopupMenu}}) {
        EXPECT_EQ("... modify", c.Button->Caption());
        // The position follows the label's real width: a label at 10 that is 60 wide puts the
        // button at 75. A longer label text moves it along.
        EXPECT_EQ(c.Label->Left() + c.Label->Width() + 5, c.Button->Left());
        EXPECT_EQ(c.Menu, c.Button->DropDownMenu());
        // Left positions can be compared only between controls with the same parent.
        EXPECT_EQ(c.Label->Parent(), c.Button->Parent());
    }
    customform_test::SaveWindowPicture(customize->Handle(), "customize-commands-design.png");
}
