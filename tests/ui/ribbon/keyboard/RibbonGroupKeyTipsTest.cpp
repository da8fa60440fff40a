// The groups' key tips and keys: item tips on the group's key-tip lines, a collapsed group's "Z" tip that
// opens its popup with its items' tips, Escape back to the tab's level with the group selected, Enter on
// a selected collapsed group, and arrows leaving a group up to the active tab.
#include "RibbonKeyboardTestSupport.h"

#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/popupcontrols/BarPopupControl.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonBarAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <string>
#include <utility>
#include <vector>

using namespace ribbon_keys_test;

class RibbonGroupKeyTipsTest : public RibbonKeyboardTest {
protected:
    TovRibbonGroupBarControl* GroupControl(const std::string& ACaption) {
        TovRibbonTabGroup* group = demo->Group(ACaption);
        return group != nullptr ? dynamic_cast<TovRibbonGroupBarControl*>(group->ToolBar()->GetControl())
                                : nullptr;
    }
    TovRibbonGroupBarControlAccessibilityHelper* GroupHelper(TovRibbonGroupBarControl* AGroup) {
        return dynamic_cast<TovRibbonGroupBarControlAccessibilityHelper*>(ovBarControlHelper(AGroup));
    }
};

// A tip's rectangle on the screen as its window takes it.
TRect TipRect(const TovBarKeyTipInfo& AInfo) {
    const TSize size = ovKeyTipWindowSize(AInfo.KeyTip);
    const TPoint origin = ovKeyTipWindowOrigin(AInfo.BasePoint, size, AInfo.HorzAlign, AInfo.VertAlign);
    return TRect{origin.x, origin.y, origin.x + size.cx, origin.y + size.cy};
}

bool Overlap(const TRect& A, const TRect& B) {
    return A.left < B.right && B.left < A.right && A.top < B.bottom && B.top < A.bottom;
}

// The tips sit on the group's lines as the rows lie (the lower of two rows on the bottom line, a single
// row and large buttons on the middle one) and leave every caption readable: a small button's tip ends at
// its icon's right edge (above the line of the lowest row, so it stays out of the group's caption), a
// large button's is centred across it over its picture, inside the group and above its caption.
TEST_F(RibbonGroupKeyTipsTest, ItemTipsSitOnTheGroupsLinesAndCoverNoCaption) {
    MakeDemo();
    for (const char* caption : {"Clipboard", "Edit", "Effects", "Markers"}) {
        SCOPED_TRACE(caption);
        TovRibbonGroupBarControl* group = GroupControl(caption);
        ASSERT_NE(group, nullptr);
        ASSERT_FALSE(group->IsCollapsed());
        int lines[3];
        for (int r = 0; r < 3; ++r)
            ASSERT_TRUE(group->GroupViewInfo()->GetRowKeyTipLine(r, lines[r]));
        int bottom = 0;
        ASSERT_TRUE(group->GroupViewInfo()->GetBottomKeyTipLine(bottom));
        EXPECT_LT(lines[0], lines[1]);
        EXPECT_LT(lines[1], lines[2]);
        EXPECT_LT(lines[2], bottom);
        RECT window{};
        GetWindowRect(group->Handle(), &window);
        const TRect groupCaption = uiShiftRect(group->GetCaptionTextBounds(), window.left, window.top);
        ASSERT_FALSE(uiIsRectEmpty(groupCaption));
        // The texts of the group: its caption and the small buttons' captions beside their icons.
        std::vector<std::pair<std::string, TRect>> texts{{"the group's caption", groupCaption}};
        // A large button's two caption lines at the foot of the button (its letters below the first
        // line's leading).
        TEXTMETRIC metrics{};
        ASSERT_TRUE(uiReadTextMetrics(group->GetFont(), metrics));
        for (TovBarItemControl* control : GroupHelper(group)->ItemControls()) {
            TovBarItemControlViewInfo* viewInfo = control->ViewInfo();
            const TovBarItemViewStructure& view = control->DrawParams()->ViewStructure;
            const TRect item = ovBarItemControlHelper(control)->ScreenBounds();
            if (viewInfo->GetViewLevel() == ivlLargeIconWithText && view.Contains(ivpCaption))
                texts.push_back(
                    {control->GetCaption(),
                     TRect{item.left, item.bottom - 1 - 2 * metrics.tmHeight + metrics.tmInternalLeading,
                           item.right, item.bottom - 1}});
            if (viewInfo->GetViewLevel() == ivlLargeIconWithText || !view.Contains(ivpCaption) ||
                !view.Contains(ivpGlyph))
                continue;
            const int imageRight = group->ClientToScreenPoint(TPoint{viewInfo->ImageBounds.right, 0}).x;
            texts.push_back(
                {control->GetCaption(), TRect{imageRight + 1, item.top, item.right, item.bottom}});
        }
        for (TovBarItemControl* control : GroupHelper(group)->ItemControls()) {
            SCOPED_TRACE(control->GetCaption());
            TovBarKeyTipInfo info;
            ovBarItemControlHelper(control)->GetKeyTipInfo(info);
            TovBarItemControlViewInfo* viewInfo = control->ViewInfo();
            const bool large = viewInfo->GetViewLevel() == ivlLargeIconWithText;
            const int rows = viewInfo->GetColumnRowCount();
            const int expectedRow = large                                  ? 2
                                    : rows == 1                            ? 1
                                    : rows == 2 && viewInfo->GetRow() == 1 ? 2
                                                                           : viewInfo->GetRow();
            const TRect item = ovBarItemControlHelper(control)->ScreenBounds();
            const TRect tip = TipRect(info);
            if (large) {
                EXPECT_EQ(info.HorzAlign, 2) << "large buttons centre their tip";
                EXPECT_EQ(info.BasePoint.x, (item.left + item.right) / 2);
                // On the middle line, or risen from it only as far as its caption asks.
                if (info.VertAlign == 2) {
                    EXPECT_EQ(info.BasePoint.y, lines[1]);
                } else {
                    EXPECT_EQ(info.VertAlign, 0);
                    EXPECT_LT(info.BasePoint.y, lines[1] + uiHeightOfRect(tip) / 2 + 1);
                    EXPECT_GT(info.BasePoint.y, lines[1]);
                }
            } else {
                EXPECT_EQ(info.BasePoint.y, lines[expectedRow]);
                EXPECT_EQ(info.VertAlign, expectedRow == 2 ? 0 : 2);
                if (control->DrawParams()->ViewStructure.Contains(ivpGlyph)) {
                    EXPECT_EQ(info.HorzAlign, 0) << "a small button's tip ends at its icon's right edge";
                    const int iconRight =
                        group->ClientToScreenPoint(TPoint{viewInfo->ImageBounds.right, 0}).x;
                    // (or a few pixels after it, where a wide tip would reach over a caption to its left)
                    EXPECT_GE(info.BasePoint.x, iconRight);
                    EXPECT_LE(info.BasePoint.x, iconRight + 4);
                    EXPECT_GT(info.BasePoint.x, item.left);
                    EXPECT_LT(info.BasePoint.x, item.left + 24);
                }
            }
            if (large) {
                EXPECT_GE(tip.top, window.top) << "the tip stays in the group";
                EXPECT_LE(tip.bottom, window.bottom) << "the tip stays in the group";
            }
            for (const auto& [what, text] : texts)
                EXPECT_FALSE(Overlap(tip, text)) << "the tip covers " << what;
        }
    }
}

TEST_F(RibbonGroupKeyTipsTest, ACollapsedGroupsTipOpensItsPopupAndEscapeReturnsToTheTab) {
    ribbon_demo::TRibbonDemoOptions options = KeysTestOptions();
    options.Width = 520;
    MakeDemo(options);
    demo->Tab(0)->SetKeyTip("H");
    TovRibbonGroupBarControl* view = GroupControl("View");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsCollapsed()) << "the narrow form collapses the last groups";
    TovRibbonGroupBarControlAccessibilityHelper* helper = GroupHelper(view);
    EXPECT_EQ(helper->ComposeKeyTip(), "ZV");
    view->Bar()->KeyTip = "Q";
    EXPECT_EQ(helper->ComposeKeyTip(), "Q") << "the toolbar's own key tip first";
    view->Bar()->KeyTip.clear();

    AltTap();
    Type("H");
    ASSERT_EQ(Controller()->KeyTipContainer(), TabHelper(0));
    const TShownKeyTip tip = Tip("ZV");
    RECT groupRect{};
    GetWindowRect(view->Handle(), &groupRect);
    EXPECT_EQ(tip.Bounds.left + (tip.Bounds.right - tip.Bounds.left) / 2,
              (groupRect.left + groupRect.right) / 2)
        << "centred under the group";
    EXPECT_GE(tip.Bounds.top, groupRect.top) << "inside the group's button";
    EXPECT_LE(tip.Bounds.bottom, groupRect.bottom) << "inside the group's button";
    // The collapsed group's items are in its popup, not on screen: none of their tips shows over the group.
    for (const TShownKeyTip& shown : ShownTips()) {
        if (shown.Caption == "ZV") continue;
        const POINT centre{(shown.Bounds.left + shown.Bounds.right) / 2,
                           (shown.Bounds.top + shown.Bounds.bottom) / 2};
        EXPECT_FALSE(centre.x >= groupRect.left && centre.x < groupRect.right && centre.y >= groupRect.top &&
                     centre.y < groupRect.bottom)
            << shown.Caption;
    }
    Type("ZV");
    TovBarPopupControl* popup = view->QuickPopup();
    ASSERT_NE(popup, nullptr) << "the group's popup opened";
    EXPECT_EQ(Controller()->KeyTipContainer(), ovBarControlHelper(popup));
    EXPECT_FALSE(ShownTips().empty()) << "the popup's items show their tips";
    Key(VK_ESCAPE);
    EXPECT_EQ(view->QuickPopup(), nullptr) << "the popup closed";
    EXPECT_EQ(Controller()->KeyTipContainer(), TabHelper(0));
    EXPECT_EQ(Selected(), helper) << "the collapsed group is selected";

    // Enter on the selected collapsed group opens it with its first item selected.
    Controller()->HideKeyTips();
    Key(VK_RETURN);
    popup = view->QuickPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Selected(), ovBarControlHelper(popup)->FirstSelectableObject());
}

TEST_F(RibbonGroupKeyTipsTest, UpFromAGroupsTopRowSelectsTheActiveTabAndTabGoesOnToTheNextGroup) {
    MakeDemo();
    AltTap();
    Controller()->HideKeyTips();
    TovRibbonGroupBarControlAccessibilityHelper* edit = GroupHelper(GroupControl("Edit"));
    TovRibbonGroupBarControlAccessibilityHelper* effects = GroupHelper(GroupControl("Effects"));
    const std::vector<TovBarItemControl*> items = edit->ItemControls();
    ASSERT_GE(items.size(), 2u);
    // The first small button of the group lies in the top row.
    ASSERT_EQ(items[0]->ViewInfo()->GetRow(), 0);
    Controller()->ChangeSelectedObject(false, ovBarItemControlHelper(items[0]));
    ASSERT_EQ(Selected(), ovBarItemControlHelper(items[0]));
    Key(VK_UP);
    EXPECT_EQ(Selected(), TabHelper(0));
    // Tab from the group's last item goes on with the next group's first item.
    Controller()->ChangeSelectedObject(false, ovBarItemControlHelper(items.back()));
    ASSERT_EQ(Selected(), ovBarItemControlHelper(items.back()));
    Key(VK_TAB);
    EXPECT_EQ(Selected(), ovBarItemControlHelper(effects->ItemControls().front()));
}

TEST_F(RibbonGroupKeyTipsTest, AnExpandedGroupOffersNoPopupForItsItemsKeyTips) {
    MakeDemo();
    TovRibbonGroupBarControlAccessibilityHelper* edit = GroupHelper(GroupControl("Edit"));
    ASSERT_FALSE(edit->IsCollapsedGroup());
#ifdef NDEBUG
    EXPECT_EQ(edit->GetKeyTipTargetHelper(), nullptr) << "the item's key tip runs where it is";
    EXPECT_EQ(GroupControl("Edit")->QuickPopup(), nullptr);
#else
    EXPECT_DEATH(edit->GetKeyTipTargetHelper(), "expanded group");
#endif
}

TEST_F(RibbonGroupKeyTipsTest, EscapeFromACollapsedGroupsPopupLeavesTheGroupSelectedAndLeftGoesOn) {
    ribbon_demo::TRibbonDemoOptions options = KeysTestOptions();
    options.Width = 520;
    MakeDemo(options);
    TovRibbonGroupBarControl* view = GroupControl("View");
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(view->IsCollapsed());
    TovRibbonGroupBarControlAccessibilityHelper* helper = GroupHelper(view);
    // F10, Down into the groups, Right along them to the collapsed group.
    Key(VK_F10);
    Key(VK_DOWN);
    for (int i = 0; i < 40 && Selected() != helper; ++i)
        Key(VK_RIGHT);
    ASSERT_EQ(Selected(), helper) << "Right reaches the collapsed group";
    Key(VK_RETURN);
    TovBarPopupControl* popup = view->QuickPopup();
    ASSERT_NE(popup, nullptr);
    ASSERT_EQ(Selected(), ovBarControlHelper(popup)->FirstSelectableObject());
    Key(VK_ESCAPE);
    EXPECT_EQ(view->QuickPopup(), nullptr) << "the popup closed";
    EXPECT_TRUE(Controller()->NavigationMode());
    EXPECT_EQ(Selected(), helper) << "the collapsed group stays selected";
    EXPECT_EQ(view->GetMarkState(), 1) << "and looks so";
    // Left goes on to the group before it.
    TovRibbonGroupBarControl* before = GroupControl("Markers");
    ASSERT_NE(before, nullptr);
    Key(VK_LEFT);
    TovBarAccessibilityHelper* selected = Selected();
    ASSERT_NE(selected, nullptr);
    ASSERT_NE(selected, helper);
    // The group before, as one button when it is collapsed too, else one of its items.
    TovBarAccessibilityHelper* expected = GroupHelper(before);
    EXPECT_TRUE(selected == expected || selected->BarParent() == expected) << "the group before is reached";
}
