// A whole group on the quick access toolbar: the button takes the group's caption, goes only on a quick
// access toolbar, for a group of that toolbar's ribbon, once; and it refuses a toolbar it could not show.
#include "RibbonQatTestSupport.h"

#include "platform/vcl/Form.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButton.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <string>
#include <vector>

using namespace ribbon_qat_test;

namespace {

// Checks the rules a group button keeps about its toolbar, without any mouse or painting.
// NewButton() makes a button that belongs to the manager but stands on no bar, and in that state
// it takes any toolbar. Once it is linked to the quick access bar, SetToolbar() must pass the same
// tests that CanBePlacedOn() applies to a new button: the toolbar has to be a group of this ribbon
// and not be shown there already.
class QuickAccessGroupButtonTest : public QatTest {
protected:
    TovRibbonQuickAccessGroupButton* NewButton(TovBar* AToolbar) {
        auto* button = new TovRibbonQuickAccessGroupButton(form);
        button->AssignBarManager(manager);
        manager->AddItem(button);
        // The toolbar is set last, while the button has no links, so none of the placement rules
        // can refuse it.
        button->SetToolbar(AToolbar);
        return button;
    }
};

TEST_F(QuickAccessGroupButtonTest, TheCaptionIsTheGroupsAndNeverItsOwn) {
    TovRibbonQuickAccessGroupButton* button = NewButton(nullptr);
    EXPECT_EQ(button->EffectiveCaption(), "GroupButton");
    button->SetToolbar(view);
    EXPECT_EQ(button->EffectiveCaption(), "View");
    // The caption is changed on the group and not on the button, which must pick up the new text
    // by itself.
    home->Groups()->Items(0)->SetCaption("Zoom && Views");
    TovBarItemLink* link = quick->ItemLinks()->AddItem(button);
    EXPECT_EQ(link->EffectiveCaption(), "Zoom && Views") << "its links show it too";
    button->SetCaption("Mine");
    // Assigning a caption is ignored: the button's own stays empty and the effective one still
    // comes from the group.
    EXPECT_EQ(button->Caption(), "");
    EXPECT_EQ(button->EffectiveCaption(), "Zoom && Views");
    // A toolbar that is no group shows its own caption; a freed one leaves the button without.
    EXPECT_EQ(NewButton(AddBar("BarLoose", "Loose"))->EffectiveCaption(), "Loose");
    view->Free();
    view = nullptr;
    // Freeing the toolbar must clear the button's pointer to it, so the caption falls back to the
    // default instead of reading a freed object.
    EXPECT_EQ(button->Toolbar(), nullptr);
    EXPECT_EQ(button->EffectiveCaption(), "GroupButton");
}

TEST_F(QuickAccessGroupButtonTest, PlacementIsRefusedWithTheReason) {
    const std::string onlyOnToolbar =
        "You can place TovRibbonQuickAccessGroupButton only on TovRibbonQuickAccessToolbar";
    const std::string notInRibbon = "Quick Access Group Button's Toolbar is not docked in the Ribbon";
    const std::string already = "The Quick Access Toolbar already contains GroupButton with the same toolbar";
    TovBar* loose = AddBar("BarLoose", "Loose");
    // This puts a first button for the edit group on the toolbar, which makes forEdit below a
    // duplicate.
    qat->AddGroupButton(edit);
    TovRibbonQuickAccessGroupButton* forView = NewButton(view);
    TovRibbonQuickAccessGroupButton* forEdit = NewButton(edit);
    TovRibbonQuickAccessGroupButton* forLoose = NewButton(loose);
    TovRibbonQuickAccessGroupButton* empty = NewButton(nullptr);
    struct TCase {
        const char* Name;
        TovRibbonQuickAccessGroupButton* Button;
        TovBarPlacement Kind;
        TovBar* Target;
        std::string Error;
    };
    // The two accepted cases show that having no group is allowed. The menu and the other toolbar
    // are refused for their target, although forView itself is fine.
    const std::vector<TCase> cases{
        {"a group on the toolbar", forView, bpToolbar, quick, ""},
        {"a button without a group", empty, bpToolbar, quick, ""},
        {"in a menu", forView, bpMenu, quick, onlyOnToolbar},
        {"on another toolbar", forView, bpToolbar, edit, onlyOnToolbar},
        {"a toolbar that is no group", forLoose, bpToolbar, quick, notInRibbon},
        {"a group the toolbar holds already", forEdit, bpToolbar, quick, already},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The starting text shows that a successful check also writes the error: it must become
        // empty, not be left as it was.
        std::string error = "unset";
        EXPECT_EQ(c.Button->CanBePlacedOn(c.Kind, c.Target, error), c.Error.empty());
        EXPECT_EQ(error, c.Error);
    }
}

TEST_F(QuickAccessGroupButtonTest, OnTheToolbarItTakesOnlyAGroupNotShownThereYet) {
    TovBar* loose = AddBar("BarLoose", "Loose");
    qat->AddGroupButton(edit);
    TovRibbonQuickAccessGroupButton* button = NewButton(view);
    quick->ItemLinks()->AddItem(button);
    // Taking the group away is permitted even on the toolbar; a loose bar and a group already
    // shown are not.
    EXPECT_TRUE(CanSetToolbar(button, nullptr));
    EXPECT_FALSE(CanSetToolbar(button, loose));
    EXPECT_FALSE(CanSetToolbar(button, edit));
    button->SetToolbar(loose);
    button->SetToolbar(edit);
    // Both calls above fail silently, so the view set at the start must still be there.
    EXPECT_EQ(button->Toolbar(), view) << "refused toolbars change nothing";
    // Off the toolbar, any toolbar goes (a button being built or read).
    TovRibbonQuickAccessGroupButton* loaded = NewButton(loose);
    EXPECT_EQ(loaded->Toolbar(), loose);
    // The ribbon is found only for its quick access bar; a group's toolbar gives null although it
    // belongs to the same ribbon.
    EXPECT_EQ(GetQuickAccessToolbarRibbon(quick), ribbon);
    EXPECT_EQ(GetQuickAccessToolbarRibbon(view), nullptr);
    EXPECT_TRUE(IsToolbarInRibbonGroups(ribbon, view));
    EXPECT_FALSE(IsToolbarInRibbonGroups(ribbon, loose));
    EXPECT_TRUE(HasGroupButtonForToolbar(quick, edit));
    EXPECT_TRUE(HasGroupButtonForToolbar(quick, view));
    button->Free();
    // Freeing the button takes its link off the bar too, so the view group could be added again.
    EXPECT_FALSE(HasGroupButtonForToolbar(quick, view));
}

} // namespace
