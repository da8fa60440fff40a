// How the groups row gives way and takes room back: one group at a time from the right, large buttons
// kept large wherever the room allows (also beside groups that had to collapse), and at every width the
// layout a first pass at that width gets, whatever widths the row was laid out for before.
#include "GroupsTestSupport.h"

#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/itemcontrols/LargeButtonControls.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/groups/RibbonGroupsDockControl.h"
#include "ui/ribbon/groups/RibbonGroupsDockControlViewInfo.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <string>
#include <vector>

using namespace ribbon_groups_test;

namespace {

class RibbonGroupsReductionTest : public RibbonGroupsTest {
protected:
    void SetUp() override {
        RibbonGroupsTest::SetUp();
        tab = AddTab("Effect");
        ribbon->SetActiveTab(tab);
        // Like the Effect tab: a group of small commands that never collapses (it keeps the ribbon wide
        // enough to show), two large commands and small ones, then groups of two large.
        TovRibbonTabGroup* fixed = nullptr;
        fade = AddGroup(tab, "Fade", &fixed);
        fixed->SetRestriction(rtgrNoCollapse);
        for (const char* caption : {"Fade In", "Fade Out", "Fade Out and Trim", "Cross Fade"})
            AddSmallButton(fade, caption);
        amplitude = AddGroup(tab, "Amplitude and Compression");
        AddLargeButton(amplitude, "Amplify");
        AddLargeButton(amplitude, "Normalize");
        AddSmallButton(amplitude, "Dynamic Range Compressor");
        AddSmallButton(amplitude, "Envelope");
        AddSmallButton(amplitude, "Loudness Normalize");
        delay = AddGroup(tab, "Delay and Echo");
        AddLargeButton(delay, "Echo");
        AddLargeButton(delay, "Reverb");
        pitch = AddGroup(tab, "Time and Pitch");
        AddLargeButton(pitch, "Speed Change");
        AddLargeButton(pitch, "Pitch Change");
        // The form's frame around its groups row.
        LayOut(1200);
        frame = 1200 - AvailableWidth();
    }
    TovRibbonGroupsDockControlViewInfo* Row() const { return Dock(tab)->ViewInfo(); }
    std::vector<TovBar*> Bars() const { return {fade, amplitude, delay, pitch}; }
    // Each group's state: "whole" (open, every large command large), "reduced" (open, a large command
    // made smaller) or "collapsed", with the groups' widths.
    struct TRowState {
        std::vector<std::string> States;
        std::vector<int> Widths;
    };
    // The form sized so that its groups row is AWidth wide, as a user sizes it.
    TRowState LayOutAt(int AWidth) {
        LayOut(AWidth + frame);
        EXPECT_EQ(AvailableWidth(), AWidth);
        TRowState state;
        for (TovBar* bar : Bars()) {
            TovRibbonGroupBarControlViewInfo* info = GroupControl(bar)->GroupViewInfo();
            state.Widths.push_back(info->GetGroupSize().cx);
            if (info->Collapsed()) {
                state.States.push_back("collapsed");
                continue;
            }
            bool large = true;
            for (int i = 0; i < bar->ItemLinks()->Count(); ++i) {
                TovBarItemControl* control = bar->ItemLinks()->Items(i)->Control();
                if (dynamic_cast<TovBarLargeButtonControl*>(control) != nullptr &&
                    control->ViewInfo()->GetViewLevel() != ivlLargeIconWithText)
                    large = false;
            }
            state.States.push_back(large ? "whole" : "reduced");
        }
        return state;
    }
    int Sum(const std::vector<int>& AWidths) const {
        int sum = Row()->GetGap() * (static_cast<int>(AWidths.size()) - 1);
        for (const int width : AWidths)
            sum += width;
        return sum;
    }

    TovRibbonTab* tab = nullptr;
    int frame = 0;
    TovBar* fade = nullptr;
    TovBar* amplitude = nullptr;
    TovBar* delay = nullptr;
    TovBar* pitch = nullptr;
};

TEST_F(RibbonGroupsReductionTest, GroupsGiveWayOneAtATimeAndTakeTheirLargeButtonsBack) {
    const std::vector<int> full = LayOutAt(1000).Widths;
    // Every group collapsed: the row laid out for no room at all.
    Row()->Calculate(TRect{0, 0, 1, 90});
    std::vector<int> collapsed;
    for (TovBar* bar : Bars())
        collapsed.push_back(GroupControl(bar)->GroupViewInfo()->GetGroupSize().cx);
    const int gaps = 3 * Row()->GetGap();
    // The right group one step smaller, the others whole.
    const std::vector<int> oneReduced = LayOutAt(full[0] + full[1] + full[2] + full[3] + gaps - 1).Widths;
    struct TCase {
        const char* What;
        int Width;
        std::vector<std::string> States;
    };
    const std::vector<TCase> cases{
        {"room for every group whole",
         full[0] + full[1] + full[2] + full[3] + gaps,
         {"whole", "whole", "whole", "whole"}},
        {"a pixel less: the right group alone gives way",
         full[0] + full[1] + full[2] + full[3] + gaps - 1,
         {"whole", "whole", "whole", "reduced"}},
        {"the right group collapsed: the others keep their large buttons",
         full[0] + full[1] + full[2] + collapsed[3] + gaps,
         {"whole", "whole", "whole", "collapsed"}},
        {"the left group collapsed too: the narrower middle one opens again beside it",
         full[0] + collapsed[1] + full[2] + collapsed[3] + gaps,
         {"whole", "collapsed", "whole", "collapsed"}},
        {"beside it, the right group opens too where it gives way alone",
         full[0] + collapsed[1] + full[2] + oneReduced[3] + gaps,
         {"whole", "collapsed", "whole", "reduced"}},
    };
    // Narrower step by step, then wider again: each width gets the layout it got on the way down.
    std::vector<TRowState> first;
    for (const TCase& c : cases) {
        const TRowState state = LayOutAt(c.Width);
        EXPECT_EQ(state.States, c.States) << c.What << " at " << c.Width;
        first.push_back(state);
    }
    for (int i = static_cast<int>(cases.size()) - 1; i >= 0; --i) {
        const TRowState state = LayOutAt(cases[i].Width);
        EXPECT_EQ(state.States, cases[i].States) << cases[i].What << ", grown back to " << cases[i].Width;
        EXPECT_EQ(state.Widths, first[i].Widths) << cases[i].What << ", grown back to " << cases[i].Width;
    }
}

} // namespace
