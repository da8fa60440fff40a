// Merging ribbons: a child form's ribbon gives its tabs, groups and quick access toolbar to the frame's
// ribbon through the bar manager's merge operation, and takes them back; the refusals; tabs matched by
// caption with its letter case; merged tabs and contexts placed by their merge order and freed again.
#include "RibbonQatTestSupport.h"

#include "platform/vcl/Form.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/RibbonContexts.h"
#include "ui/ribbon/ribbon/RibbonMergeData.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <string>
#include <vector>

using namespace ribbon_qat_test;
using ribbon_test::ErrorOf;
using ribbon_test::TTestRibbon;

namespace {

// The inherited frame ribbon holds Home, with the View and Edit groups, and an Options tab without
// groups. The child's two tabs have captions that differ in case alone: Home carries an Edit
// group, which has a counterpart on the frame, and home carries a Tools group, which has none. One
// merge therefore shows both a match and a miss.
class RibbonMergingTest : public QatTest {
protected:
    void SetUp() override {
        QatTest::SetUp();
        // The child's home tab has order 5 as well, so when it is added it ties with Options and
        // has to land behind it.
        home->SetMergeOrder(0);
        options->SetMergeOrder(5);
        // The form has no owner, so the fixture deletes it. The manager and the ribbon are created
        // with the form as owner and go with it.
        child = TCustomForm::New<TForm>(nullptr);
        child->SetName("Child");
        childManager = new TovBarManager(child);
        childRibbon = TovCustomRibbon::New<TTestRibbon>(child);
        childRibbon->SetName("ChildRibbon");
        childRibbon->SetParent(child);
        childRibbon->SetBarManager(childManager);
        childEdit = ChildBar("ChildEdit", "Edit");
        childTools = ChildBar("ChildTools", "Tools");
        childQuick = ChildBar("ChildQuick", "Quick");
        childHome = ChildTab("Home", childEdit, 0);
        childLower = ChildTab("home", childTools, 5);
        childRibbon->QuickAccessToolbar()->SetToolbar(childQuick);
        // The lower-case tab is made active so that a test can tell whether unmerging kept the
        // child's own choice.
        childRibbon->SetActiveTab(childLower);
    }
    void TearDown() override {
        // The child goes before the base fixture takes down the frame. A test that deleted the
        // form itself has set the pointer to null, and then this does nothing.
        delete child;
        QatTest::TearDown();
    }
    TovBar* ChildBar(const std::string& AName, const std::string& ACaption) {
        TovBar* bar = childManager->Bars()->Add();
        bar->SetName(AName);
        bar->SetCaption(ACaption);
        bar->SetVisible(true);
        return bar;
    }
    // The tab gets a single group bound to ABar, so whether that bar reports itself merged tells
    // whether the tab found a place.
    TovRibbonTab* ChildTab(const std::string& ACaption, TovBar* ABar, int AMergeOrder) {
        TovRibbonTab* tab = childRibbon->Tabs()->Add();
        tab->SetCaption(ACaption);
        tab->SetMergeOrder(AMergeOrder);
        tab->Groups()->Add()->SetToolBar(ABar);
        return tab;
    }
    // Reads the frame's tabs in their order, so a comparison catches a misplaced tab as well as a
    // missing or surplus one.
    std::vector<std::string> TabCaptions() const {
        std::vector<std::string> captions;
        for (int i = 0; i < ribbon->Tabs()->Count(); ++i)
            captions.push_back(ribbon->Tabs()->Items(i)->Caption());
        return captions;
    }

    TForm* child = nullptr;
    TovBarManager* childManager = nullptr;
    TovCustomRibbon* childRibbon = nullptr;
    TovBar* childEdit = nullptr;
    TovBar* childTools = nullptr;
    TovBar* childQuick = nullptr;
    TovRibbonTab* childHome = nullptr;
    TovRibbonTab* childLower = nullptr;
};

TEST_F(RibbonMergingTest, TheRefusalsChangeNothing) {
    EXPECT_EQ(ErrorOf([&] { ribbon->Merge(nullptr, 0); }), "You cannot merge with the specified Ribbon");
    EXPECT_EQ(ErrorOf([&] { ribbon->Merge(ribbon, 0); }), "You cannot merge with the specified Ribbon");
    // The manager is taken away for one call and put back afterwards, since the successful merge
    // further down needs it.
    childRibbon->SetBarManager(nullptr);
    EXPECT_EQ(ErrorOf([&] { ribbon->Merge(childRibbon, 0); }),
              "You cannot merge Ribbons with no bar managers specified");
    childRibbon->SetBarManager(childManager);
    // The three failed merges must leave no trace: a merge that got under way would have hidden
    // the child's ribbon.
    EXPECT_FALSE(ribbon->IsMerged());
    EXPECT_TRUE(childRibbon->Visible());

    ribbon->Merge(childRibbon, rmoCreateGroups);
    // The text speaks of tab groups whatever is merged already; it is kept as callers know it.
    EXPECT_EQ(ErrorOf([&] { ribbon->Merge(childRibbon, 0); }),
              "One of the Ribbon tab groups of the specified Ribbon tab is already merged");
    EXPECT_EQ(ErrorOf([&] { ribbon->Unmerge(ribbon); }), "You cannot unmerge the specified Ribbon");
    // The child is merged at this point, yet naming it as its own target is refused too. The plain
    // unmerge that follows shows that the refusals left the merge intact.
    EXPECT_EQ(ErrorOf([&] { childRibbon->Unmerge(childRibbon); }), "You cannot unmerge the specified Ribbon");
    ribbon->Unmerge(childRibbon);
    EXPECT_FALSE(ribbon->IsMerged());
}

// Unmerging through a ribbon that is not the target must fail and leave the merge standing. The
// message names both ribbons as form, dot, ribbon, so the third form and its ribbon need names of
// their own.
TEST_F(RibbonMergingTest, AnotherRibbonCannotUnmergeWhatIsNotMergedIntoIt) {
    TForm* third = TCustomForm::New<TForm>(nullptr);
    third->SetName("Third");
    auto* thirdManager = new TovBarManager(third);
    TovCustomRibbon* thirdRibbon = TovCustomRibbon::New<TTestRibbon>(third);
    thirdRibbon->SetName("ThirdRibbon");
    thirdRibbon->SetParent(third);
    thirdRibbon->SetBarManager(thirdManager);
    ribbon->Merge(childRibbon, 0);
    EXPECT_EQ(ErrorOf([&] { thirdRibbon->Unmerge(childRibbon); }),
              "The 'Third.ThirdRibbon' Ribbon is not merged with the 'Child.ChildRibbon' Ribbon");
    EXPECT_TRUE(childRibbon->IsMerged());
    // A null argument stands for whatever is merged here, so the child is on its own again before
    // the third form goes.
    ribbon->Unmerge(nullptr);
    delete third;
}

TEST_F(RibbonMergingTest, TabsMatchByCaptionWithItsCaseAndTheRestGetTabsByMergeOrder) {
    struct TCase {
        const char* Name;
        unsigned Options;
        std::vector<std::string> Tabs;
    };
    const std::vector<TCase> cases{
        // "home" differs from "Home" in case only: it merges nowhere without the add bit.
        {"matched only", rmoCreateGroups, {"Home", "Options"}},
        // With it, a tab of its own after the last tab of merge order 5 or less.
        {"unmatched added", rmoCreateTabs | rmoCreateGroups, {"Home", "Options", "home"}},
    };
    // Both cases run on the same pair of ribbons, so each unmerge has to restore the starting
    // state or the next round begins wrong.
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        ribbon->Merge(childRibbon, c.Options);
        EXPECT_EQ(TabCaptions(), c.Tabs);
        // The bars merge along with the tabs: the child's Edit bar points at the frame's Edit bar
        // for as long as the merge lasts.
        EXPECT_EQ(childEdit->MergeTarget(), edit);
        EXPECT_TRUE(childEdit->IsMerged());
        EXPECT_EQ(home->Groups()->Count(), 2) << "the child's Edit group joins Home's";
        // Tools sits on the lower-case tab, so its bar merges just when that tab is made: false in
        // the first case, true in the second.
        EXPECT_EQ(childTools->IsMerged(), (c.Options & rmoCreateTabs) != 0);
        EXPECT_FALSE(childRibbon->Visible());
        ribbon->Unmerge(childRibbon);
        EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Home", "Options"})) << "the made tab is freed";
        EXPECT_EQ(home->Groups()->Count(), 2);
        EXPECT_FALSE(childEdit->IsMerged());
        EXPECT_TRUE(childRibbon->Visible());
        EXPECT_EQ(childRibbon->ActiveTab(), childLower);
    }
}

// Neither home nor Format matches a frame tab, so both need a tab made, and both share one
// context. The second must reuse the context made for the first, which gives a count of 1 and not
// 2. The child's ribbon is hidden beforehand, so unmerging has to bring back that state instead of
// simply showing the ribbon.
TEST_F(RibbonMergingTest, AHiddenRibbonStaysHiddenAndContextsAreMadeOnceAndFreed) {
    childRibbon->SetVisible(false);
    TovRibbonContext* tools = childRibbon->Contexts()->Add();
    tools->SetCaption("Picture Tools");
    tools->SetMergeOrder(3);
    childLower->SetContext(tools);
    TovRibbonTab* second = ChildTab("Format", ChildBar("ChildFormat", "Format"), 3);
    second->SetContext(tools);
    ribbon->Merge(childRibbon, rmoCreateTabs | rmoCreateGroups);
    ASSERT_EQ(ribbon->Contexts()->Count(), 1);
    TovRibbonContext* made = ribbon->Contexts()->Items(0);
    EXPECT_TRUE(made->CreatedByMerging);
    EXPECT_EQ(made->MergeSource, tools);
    EXPECT_EQ(made->Caption(), "Picture Tools");
    ribbon->Unmerge(nullptr);
    EXPECT_EQ(ribbon->Contexts()->Count(), 0);
    EXPECT_FALSE(childRibbon->Visible());
}

TEST_F(RibbonMergingTest, TheQuickAccessToolbarsMergeAndTheBarManagerReachesTheRibbon) {
    AddButton("ButtonOwn", "Own", quick);
    auto* childCommand = new TovBarButton(child);
    childCommand->SetName("ChildCommand");
    childCommand->SetCaption("Child command");
    childQuick->ItemLinks()->AddItem(childCommand);
    // What the bar manager does when an MDI child's manager merges: its handlers are asked.
    EXPECT_TRUE(manager->CallMergeOperationHandlers(childManager, bmoMerge));
    EXPECT_TRUE(childRibbon->MergeData()->MergeTarget == ribbon);
    EXPECT_TRUE(ribbon->QuickAccessToolbar()->IsMerged());
    // The frame's own button keeps the first place and the child's command follows it.
    EXPECT_EQ(QatNames(), (std::vector<std::string>{"ButtonOwn", "ChildCommand"}));
    // Merging by way of the manager also makes the tabs that are missing: the lower-case home
    // appears although the test passes no options.
    EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Home", "Options", "home"}));
    // A manager whose form has no ribbon is not the ribbon's to merge.
    TForm* plain = TCustomForm::New<TForm>(nullptr);
    auto* plainManager = new TovBarManager(plain);
    // False means that the ribbon did not act on the request. The child stays merged through both
    // calls, as the unmerge below relies on it.
    EXPECT_FALSE(ribbon->HandleMergeOperation(plainManager, bmoMerge));
    EXPECT_FALSE(ribbon->HandleMergeOperation(plainManager, bmoUnmerge));
    delete plain;
    EXPECT_TRUE(manager->CallMergeOperationHandlers(childManager, bmoUnmerge));
    EXPECT_FALSE(ribbon->IsMerged());
    EXPECT_EQ(QatNames(), (std::vector<std::string>{"ButtonOwn"}));
    // Unmerging nothing merged is no business of the ribbon's; with no manager named, every child goes.
    EXPECT_FALSE(ribbon->HandleMergeOperation(childManager, bmoUnmerge));
    ribbon->Merge(childRibbon, 0);
    EXPECT_TRUE(ribbon->HandleMergeOperation(nullptr, bmoUnmerge));
    EXPECT_FALSE(childRibbon->IsMerged());
}

// The child's form is destroyed while its ribbon is merged. The frame has to let go of everything
// that came from it at that moment, or its made tab would refer to freed objects.
TEST_F(RibbonMergingTest, AChildRibbonThatGoesLeavesFirst) {
    ribbon->Merge(childRibbon, rmoCreateTabs | rmoCreateGroups | rmoCreateQuickAccessToolbar);
    ASSERT_EQ(TabCaptions(), (std::vector<std::string>{"Home", "Options", "home"}));
    delete child;
    // Cleared so that TearDown does not delete the form a second time.
    child = nullptr;
    EXPECT_FALSE(ribbon->IsMerged());
    EXPECT_EQ(TabCaptions(), (std::vector<std::string>{"Home", "Options"}));
    EXPECT_EQ(home->Groups()->Count(), 2);
}

// The opposite order: the target goes first. Edit had joined an existing group and Tools had a tab
// made for it, so the two bars cover both ways of being released.
TEST_F(RibbonMergingTest, AFrameRibbonThatGoesGivesEverythingBack) {
    ribbon->Merge(childRibbon, rmoCreateTabs | rmoCreateGroups | rmoCreateQuickAccessToolbar);
    ribbon->Free();
    // The object is gone, so the fixture's pointer is cleared and the rest of the test looks at
    // the child's side alone.
    ribbon = nullptr;
    EXPECT_FALSE(childRibbon->IsMerged());
    EXPECT_TRUE(childRibbon->Visible());
    EXPECT_FALSE(childEdit->IsMerged());
    EXPECT_FALSE(childTools->IsMerged());
}

} // namespace
