// The Customize window's All commands page: only at design time; its entries with and without the
// shortcut filter (commands of no category never), the four measured columns, and Del deleting the
// selected commands the designer lets go; a wide list scrolling sideways; the category lists leaving out
// items that only host a control of the form.
#include "CustPagesTestSupport.h"

#include "platform/vcl/CheckBox.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/extitems/BarControlContainerItem.h"

#include <gtest/gtest.h>

using namespace custpages_test;

namespace {

// The fixture sets up commands of several kinds, and its tests drive the Customize window through
// real messages, then compare the command list with that setup. A test opens the form with
// designing off or on, makes the commands page active and pumps messages before it sends clicks,
// keys or scroll messages to the page's controls. Rows are addressed by index, so a change to the
// fixture's items, their names or the filter state shifts what the tests select and expect.
// Results are read back from the list itself and, after a deletion, from the manager.
class AllCommandsPageTest : public CustPagesTest {
protected:
    void SetUp() override {
        CustPagesTest::SetUp();
        open = Command("&Open", "bbOpen", "File");
        open->SetShortCut(TextToShortCut("Ctrl+O"));
        save = Command("&Save", "bbSave", "File");
        edit = new TovBarEdit(form);
        edit->SetName("beFind");
        edit->SetCaption("Find");
        // Being in a category leaves the shortcut filter as the one thing that can keep this item
        // off the list.
        edit->SetCategory(0);
        sub = new TovBarSubItem(form);
        sub->SetName("bsRecent");
        sub->SetCaption("Recent");
        sub->SetCategory(0);
        internal = Command("Internal", "bbInternal", "File");
        // Kept out of every category, as the bar system's own items are.
        internal->SetCategoryDirect(-1);
    }
    // Returns the row strings in list order, so a comparison checks the order as well as the
    // content.
    static std::vector<std::string> Names(TovBarCustomizationForm* F) {
        std::vector<std::string> names;
        for (int i = 0; i < F->LAllCommands->Count(); ++i)
            names.push_back(F->LAllCommands->Items()->Strings(i));
        return names;
    }

    TovBarButton *open = nullptr, *save = nullptr, *internal = nullptr;
    TovBarEdit* edit = nullptr;
    TovBarSubItem* sub = nullptr;
};

TEST_F(AllCommandsPageTest, OnlyAtDesignTime) {
    TovBarCustomizationForm* f = OpenForm(false);
    EXPECT_FALSE(f->tsCommands->TabVisible());
    // The list is left unfilled at run time, not merely hidden along with its tab.
    EXPECT_EQ(0, f->LAllCommands->Count());
}

TEST_F(AllCommandsPageTest, TheShortcutFilterLeavesOutCommandsThatTakeNoShortcut) {
    TovBarCustomizationForm* f = OpenForm(true);
    f->PageControl->SetActivePage(f->tsCommands);
    olva::win::PumpMessages();
    EXPECT_TRUE(f->tsCommands->TabVisible());
    ASSERT_TRUE(f->CBShowCommandsWithShortCut->Checked());
    // The fixture gives bbSave no shortcut, yet it passes: the filter goes by whether a command
    // can take one, not whether one is assigned.
    EXPECT_EQ((std::vector<std::string>{"bbOpen", "bbSave"}), Names(f));

    // Injected mouse input takes screen coordinates, so a point just inside the box's top left
    // corner is converted first.
    const POINT p = f->CBShowCommandsWithShortCut->ClientToScreen(POINT{6, 8});
    olva::win::InjectMouse(olva::win::MouseAction::LeftDown, p.x, p.y);
    olva::win::InjectMouse(olva::win::MouseAction::LeftUp, p.x, p.y);
    olva::win::PumpMessages();
    EXPECT_FALSE(f->CBShowCommandsWithShortCut->Checked());
    EXPECT_EQ((std::vector<std::string>{"bbOpen", "bbSave", "beFind", "bsRecent"}), Names(f));
    // Each row carries its item as the object; row 2 is beFind, which appeared once the filter was
    // off.
    EXPECT_EQ(edit, f->LAllCommands->Items()->Objects(2));
    ASSERT_TRUE(olva::win::SaveWindowPng(f->Handle(), OutputPath("customize-all-commands.png")));

    // The columns fit their widest texts: name, caption, link count, shortcut.
    TCanvas* canvas = f->LAllCommands->Canvas();
    // Widths depend on the font, so the canvas must hold the list's own font before the texts are
    // measured for comparison.
    canvas->Font()->Assign(f->LAllCommands->Font());
    // With the filter off, bsRecent is the widest of the four names; a longer name in the fixture
    // would change this expectation.
    EXPECT_EQ(canvas->TextWidth("bsRecent"), f->FAllCommandsColumnWidths[0]);
    EXPECT_EQ(canvas->TextWidth("Recent"), f->FAllCommandsColumnWidths[1]);
    EXPECT_EQ(canvas->TextWidth("0 link(s)"), f->FAllCommandsColumnWidths[2]);
    // Only bbOpen has a shortcut here, so its text alone sets the width of the last column.
    EXPECT_EQ(canvas->TextWidth(ShortCutToText(open->ShortCut())), f->FAllCommandsColumnWidths[3]);
}

TEST_F(AllCommandsPageTest, DelDeletesTheSelectedCommandsTheDesignerLetsGo) {
    designer.Refused = save;
    TovBarCustomizationForm* f = OpenForm(true);
    f->PageControl->SetActivePage(f->tsCommands);
    olva::win::PumpMessages();
    // The filter is still on, so rows 0 and 1 are bbOpen and bbSave.
    f->LAllCommands->SetSelected(0, true);
    f->LAllCommands->SetSelected(1, true);
    // Key input goes to the focused window, so the list needs the focus before Del is injected.
    f->LAllCommands->SetFocus();
    olva::win::InjectKey(VK_DELETE, true);
    olva::win::InjectKey(VK_DELETE, false);
    olva::win::PumpMessages();
    // Looked up by name because the pointer in open may no longer be valid after the deletion.
    EXPECT_EQ(nullptr, manager->GetItemByName("bbOpen"));
    EXPECT_EQ(save, manager->GetItemByName("bbSave")) << "the designer refused it";
    EXPECT_EQ((std::vector<std::string>{"bbSave"}), Names(f));
}

} // namespace

TEST_F(AllCommandsPageTest, AListWiderThanItsBoxScrollsSideways) {
    TovBarButton* wide = Command("Normalize the selection to the loudest peak of the whole recording",
                                 "bbNormalizeSelectionToTheLoudestPeak", "File");
    // Keeps the command listed with a shortcut text longer than Ctrl+O, which widens the last
    // column too.
    wide->SetShortCut(TextToShortCut("Ctrl+Shift+N"));
    TovBarCustomizationForm* f = OpenForm(true);
    f->PageControl->SetActivePage(f->tsCommands);
    olva::win::PumpMessages();
    TListBox* list = f->LAllCommands;
    const RECT client = list->ClientRect();
    // Without this overflow there would be nothing to scroll and the offsets below would prove
    // nothing.
    ASSERT_GT(list->ScrollWidth(), client.right) << "the columns are wider than the box";
    // A page to the right, through the list's own scroll message, as its bar sends it.
    ::SendMessage(list->Handle(), WM_HSCROLL, SB_PAGERIGHT, 0);
    const int page = list->LeftOffset();
    EXPECT_GT(page, 0);
    // The far end, and no further.
    ::SendMessage(list->Handle(), WM_HSCROLL, SB_RIGHT, 0);
    const int end = list->LeftOffset();
    EXPECT_GE(end, page);
    EXPECT_LT(end, list->ScrollWidth());
    ::SendMessage(list->Handle(), WM_HSCROLL, SB_PAGERIGHT, 0);
    // Paging right from the far end must leave the offset unchanged.
    EXPECT_EQ(list->LeftOffset(), end);
    olva::win::PumpMessages();
    ASSERT_TRUE(
        olva::win::SaveWindowPng(f->Handle(), OutputPath("completion/customize-all-commands-sideways.png")));
    ::SendMessage(list->Handle(), WM_HSCROLL, SB_LEFT, 0);
    EXPECT_EQ(list->LeftOffset(), 0);
}

TEST_F(CustPagesTest, AnItemHostingAControlStaysOutOfTheCategoryLists) {
    TovBarButton* open = Command("&Open", "bbOpen", "File");
    auto* panel = new TPanel(form);
    panel->SetName("LevelPanel");
    auto* host = new TovBarControlContainerItem(form);
    host->SetName("LevelItem");
    host->SetControl(panel);
    // Sharing the category of bbOpen means that only the hosted control can explain the item's
    // absence from the result.
    host->SetCategory(open->Category());
    EXPECT_TRUE(host->IsHiddenInCategoryLists());
    EXPECT_FALSE(open->IsHiddenInCategoryLists());
    // The exclusion must hold in both modes, so the form is opened once for each, with a fresh
    // result vector.
    for (bool designing : {false, true}) {
        SCOPED_TRACE(designing ? "designing" : "at run time");
        TovBarCustomizationForm* f = OpenForm(designing);
        std::vector<TovBarItem*> items;
        f->GetCategoryItems(open->Category(), items);
        EXPECT_EQ(items, std::vector<TovBarItem*>{open});
    }
}
