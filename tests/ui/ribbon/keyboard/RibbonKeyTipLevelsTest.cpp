// The key-tip levels on the demo form through the real key path: Alt (or F10) shows the root level, a
// tab's key tip its groups' level, Escape steps back one level at a time with the right object selected.
#include "RibbonKeyboardTestSupport.h"

#include "platform/vcl/Form.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/keyboard/RibbonAccessibilityHelpers.h"
#include "ui/ribbon/keyboard/RibbonQuickAccessKeyTips.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButton.h"
#include "ui/ribbon/qat/RibbonQuickAccessGroupButtonControl.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"
#include "ui/ribbon/view/RibbonApplicationButtonViewInfo.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

using namespace ribbon_keys_test;

namespace {

// The key tips the demo's tabs get in these tests: every one its own, so that each test sees only the
// labels it is about.
const char* const DemoKeyTips[9] = {"H", "M", "A", "G", "W", "D", "K", "N", "L"};

bool Contains(const std::vector<std::string>& AList, const std::string& AItem) {
    return std::find(AList.begin(), AList.end(), AItem) != AList.end();
}

} // namespace

class RibbonKeyTipLevelsTest : public RibbonKeyboardTest {
protected:
    void MakeDemo(const ribbon_demo::TRibbonDemoOptions& AOptions = KeysTestOptions()) {
        RibbonKeyboardTest::MakeDemo(AOptions);
        for (int i = 0; i < demo->TabCount(); ++i)
            demo->Tab(i)->SetKeyTip(DemoKeyTips[i]);
        // Letters of their own for the quick access toolbar's items, where they show letters at all.
        if (TovBar* toolbar = demo->QuickAccessBar())
            for (int i = 0; i < toolbar->ItemLinks()->Count(); ++i)
                toolbar->ItemLinks()->Items(i)->Item()->KeyTip = std::string(1, static_cast<char>('Q' + i));
    }
    // The tab's text rectangle on screen.
    TRect TabTextOnScreen(int AIndex) {
        const TRect text = demo->Tab(AIndex)->GetViewInfo()->TextBounds;
        const TPoint topLeft = demo->RibbonToScreen(TPoint{text.left, text.top});
        return TRect{topLeft.x, topLeft.y, topLeft.x + text.right - text.left,
                     topLeft.y + text.bottom - text.top};
    }
};

TEST_F(RibbonKeyTipLevelsTest, TabAndApplicationButtonLabels) {
    const struct {
        const char* TabKeyTip;
        const char* Shown;
    } cases[] = {
        {"X", "X"},      // a letter stays
        {"1A", "Y"},     // digits belong to the quick access toolbar: the fallback instead
        {"ABCD", "ABC"}, // cut to three characters
        {"", "Y"},       // none set
        {"M", "M1"},     // equal to another tab's: both numbered
        {"F", "F1"},     // beside the application button's "F", made unique by the bars' rule
    };
    MakeDemo();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.TabKeyTip);
        demo->Tab(2)->SetKeyTip(c.TabKeyTip);
        AltTap();
        const std::vector<std::string> labels = ShownLabels();
        EXPECT_TRUE(Contains(labels, c.Shown));
        // The application button keeps "F", numbered only when a tab also shows F.
        EXPECT_TRUE(Contains(labels, std::string(c.Shown) == "F1" ? "F2" : "F"));
        Key(VK_ESCAPE);
        EXPECT_FALSE(Controller()->AreKeyTipsShown());
    }
}

TEST_F(RibbonKeyTipLevelsTest, TabTipsHangCentredBelowTheCaptionAndTheButtonTipIsCentredOnIt) {
    MakeDemo();
    AltTap();
    for (int i : {0, 3, 8}) {
        SCOPED_TRACE(i);
        const TShownKeyTip tip = Tip(DemoKeyTips[i]);
        const TRect text = TabTextOnScreen(i);
        TEXTMETRIC metrics{};
        ASSERT_TRUE(
            uiReadTextMetrics(Ribbon()->Fonts()->GetTabHeaderFont(0, demo->Tab(i)->Context()), metrics));
        EXPECT_EQ(tip.Bounds.top, text.bottom - metrics.tmDescent);
        EXPECT_EQ(tip.Bounds.left + (tip.Bounds.right - tip.Bounds.left) / 2, (text.left + text.right) / 2);
        EXPECT_TRUE(tip.Enabled);
    }
    const TRect button = ovRibbonViewInfo(Ribbon())->ApplicationButtonViewInfo()->Bounds;
    const TPoint centre =
        demo->RibbonToScreen(TPoint{(button.left + button.right) / 2, (button.top + button.bottom) / 2});
    const TShownKeyTip tip = Tip("F");
    EXPECT_EQ(tip.Bounds.left + (tip.Bounds.right - tip.Bounds.left) / 2, centre.x);
    EXPECT_EQ(tip.Bounds.top + (tip.Bounds.bottom - tip.Bounds.top) / 2, centre.y);
}

TEST_F(RibbonKeyTipLevelsTest, TypingATabsTipShowsItsGroupsAndEscapeStepsBack) {
    MakeDemo();
    AltTap();
    ASSERT_EQ(Controller()->KeyTipContainer(), RootHelper());
    Type("M");
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(1));
    EXPECT_EQ(Controller()->KeyTipContainer(), TabHelper(1));
    const std::vector<TShownKeyTip> tips = ShownTips();
    ASSERT_FALSE(tips.empty());
    // The tab level shows the items of the tab's groups, all inside the groups row below the tabs.
    const TRect tabText = TabTextOnScreen(1);
    for (const TShownKeyTip& tip : tips) {
        EXPECT_FALSE(Contains({DemoKeyTips, DemoKeyTips + 9}, tip.Caption)) << tip.Caption;
        EXPECT_GT((tip.Bounds.top + tip.Bounds.bottom) / 2, tabText.bottom) << tip.Caption;
    }
    Key(VK_ESCAPE);
    EXPECT_EQ(Controller()->KeyTipContainer(), RootHelper());
    EXPECT_EQ(Selected(), TabHelper(1)) << "the tab the level belonged to is selected";
    EXPECT_TRUE(Contains(ShownLabels(), "M"));
    Key(VK_ESCAPE);
    EXPECT_FALSE(Controller()->AreKeyTipsShown());
    EXPECT_TRUE(ShownTips().empty());
}

TEST_F(RibbonKeyTipLevelsTest, F10ShowsTheRootTipsOnlyWhenTheManagerUsesIt) {
    MakeDemo();
    demo->BarManager()->UseF10ForMenu = false;
    Key(VK_F10);
    EXPECT_FALSE(Controller()->AreKeyTipsShown());
    demo->BarManager()->UseF10ForMenu = true;
    Key(VK_F10);
    EXPECT_EQ(Controller()->KeyTipContainer(), RootHelper());
    EXPECT_TRUE(Contains(ShownLabels(), "H"));
}

TEST_F(RibbonKeyTipLevelsTest, AMinimizedRibbonOpensTheTypedTabsGroupsAndEscapeClosesThem) {
    MakeDemo();
    Ribbon()->SetShowTabGroups(false);
    demo->Pump();
    AltTap();
    ASSERT_EQ(Controller()->KeyTipContainer(), RootHelper());
    Type("G");
    EXPECT_EQ(Ribbon()->ActiveTab(), demo->Tab(3));
    EXPECT_TRUE(Ribbon()->IsTabGroupsPopupVisible());
    EXPECT_EQ(Controller()->KeyTipContainer(), TabHelper(3));
    Key(VK_ESCAPE);
    EXPECT_FALSE(Ribbon()->IsTabGroupsPopupVisible());
    EXPECT_EQ(Controller()->KeyTipContainer(), RootHelper());
    EXPECT_EQ(Selected(), TabHelper(3));
}

TEST_F(RibbonKeyTipLevelsTest, TheQuickAccessToolbarNumbersItsItemsInPlaceOfTheirOwnTips) {
    MakeDemo();
    ASSERT_NE(ovRibbonQuickAccessToolbarHelper(Ribbon()), nullptr);
    AltTap();
    const std::vector<std::string> labels = ShownLabels();
    for (const char* number : {"1", "2", "3", "4"})
        EXPECT_TRUE(Contains(labels, number)) << number;
    EXPECT_FALSE(Contains(labels, "Q")) << "the items' own key tips play no part";
    EXPECT_FALSE(Contains(labels, "00")) << "every item fits: the mark shows nothing";
    // Typing a number runs its item.
    int clicks = 0;
    TovBarItem* save = demo->QuickAccessBar()->ItemLinks()->Items(0)->Item();
    save->SetOnClick(TNotifyEvent([&clicks](TObject*) { ++clicks; }));
    Type("1");
    EXPECT_EQ(clicks, 1);
}

TEST_F(RibbonKeyTipLevelsTest, HiddenQuickAccessItemsKeepTheNumbersTheToolbarsPopupGoesOnWith) {
    MakeDemo();
    TovBar* toolbar = demo->QuickAccessBar();
    ASSERT_NE(toolbar, nullptr);
    while (toolbar->ItemLinks()->Count() < 20) {
        auto* button = new TovBarButton(demo->Form());
        button->SetCaption("Command " + std::to_string(toolbar->ItemLinks()->Count() + 1));
        toolbar->ItemLinks()->AddItem(button);
    }
    demo->SetWidth(500);
    demo->Pump();
    const int fitting = toolbar->ItemLinks()->GetFittingItemCount();
    ASSERT_GT(fitting, 0);
    ASSERT_LT(fitting, 20) << "the toolbar must be too narrow for its items";

    // The toolbar's own data: its fitting items from 1, the mark, and no visible tip for a hidden item;
    // a hidden item that still has a control keeps its number, the one the toolbar's popup goes on with.
    TovBarKeyTipDataList data;
    ovRibbonQuickAccessToolbarHelper(Ribbon())->GetChildrenKeyTipData(data);
    std::vector<std::string> shown, hidden;
    for (const auto& tip : data)
        (tip->Info.Visible ? shown : hidden).push_back(tip->Info.KeyTip);
    std::vector<std::string> expectedShown{"00"};
    for (int k = 1; k <= fitting; ++k)
        expectedShown.push_back(ovQuickAccessToolbarKeyTip(k));
    EXPECT_EQ(shown, expectedShown);
    for (std::size_t i = 0; i < hidden.size(); ++i)
        EXPECT_EQ(hidden[i], ovQuickAccessToolbarKeyTip(fitting + 1 + static_cast<int>(i)));

    AltTap();
    const std::vector<std::string> labels = ShownLabels();
    EXPECT_TRUE(Contains(labels, "00"));
    EXPECT_TRUE(Contains(labels, ovQuickAccessToolbarKeyTip(fitting)));
    EXPECT_FALSE(Contains(labels, ovQuickAccessToolbarKeyTip(fitting + 1))) << "a hidden item's tip shows";

    // "00" opens the toolbar's popup with the cut commands numbered on from the toolbar's last one.
    Type("00");
    std::vector<std::string> expectedPopup;
    for (int k = fitting + 1; k <= 20; ++k)
        expectedPopup.push_back(ovQuickAccessToolbarKeyTip(k));
    EXPECT_EQ(ShownLabels(), expectedPopup);
    TRect area = RibbonScreenArea(60);
    area.right += 120; // the popup hangs past the narrow form's edge
    SaveScreenPicture("ribbon/keytips/qat-overflow-popup.png", area);
    // Escape: the toolbar's level again, the popup gone, the mark selected (and showing so).
    Key(VK_ESCAPE);
    EXPECT_TRUE(Contains(ShownLabels(), "00"));
    auto* control = dynamic_cast<TovBarControl*>(toolbar->GetControl());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->QuickPopup(), nullptr);
    EXPECT_EQ(Selected(), ovBarMarkHelper(control));
    EXPECT_EQ(control->GetMarkState(), 1);
}

TEST_F(RibbonKeyTipLevelsTest, AGroupButtonsTipDropsItsGroupWithTheItemsTipsAndEscapeStepsBackToTheToolbar) {
    MakeDemo();
    TovRibbonTabGroup* group = demo->Group("Clipboard");
    ASSERT_NE(group, nullptr);
    const std::vector<std::string> itemTips{"V", "X", "C", "M"};
    TovBarItemLinks* groupLinks = group->ToolBar()->ItemLinks();
    ASSERT_EQ(groupLinks->Count(), static_cast<int>(itemTips.size()));
    for (int i = 0; i < groupLinks->Count(); ++i)
        groupLinks->Items(i)->Item()->KeyTip = itemTips[i];
    TovRibbonQuickAccessGroupButton* button =
        Ribbon()->QuickAccessToolbar()->AddGroupButton(group->ToolBar());
    ASSERT_NE(button, nullptr);
    demo->Pump();
    auto* control = dynamic_cast<TovRibbonQuickAccessGroupButtonControl*>(button->Links(0)->Control());
    ASSERT_NE(control, nullptr);
    TovBar* toolbar = demo->QuickAccessBar();
    const int position = toolbar->ItemLinks()->IndexOf(button->Links(0)) + 1;
    ASSERT_LE(position, toolbar->ItemLinks()->GetFittingItemCount()) << "the button must fit the toolbar";
    const std::string buttonTip = ovQuickAccessToolbarKeyTip(position);

    AltTap();
    ASSERT_TRUE(Contains(ShownLabels(), buttonTip));
    // The button's tip drops the group under it, and the next level is the group's items, on the popup.
    Type(buttonTip);
    TovRibbonQuickAccessGroupButtonPopupBarControl* popup = control->PopupBarControl();
    ASSERT_NE(popup, nullptr) << "the button's tip opened nothing";
    ASSERT_NE(popup->Handle(), nullptr);
    EXPECT_TRUE(::IsWindowVisible(popup->Handle()));
    std::vector<std::string> labels = ShownLabels();
    std::sort(labels.begin(), labels.end());
    std::vector<std::string> expected = itemTips;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(labels, expected);
    RECT window{};
    ::GetWindowRect(popup->Handle(), &window);
    for (const TShownKeyTip& tip : ShownTips()) {
        const int x = (tip.Bounds.left + tip.Bounds.right) / 2, y = (tip.Bounds.top + tip.Bounds.bottom) / 2;
        EXPECT_TRUE(x >= window.left && x < window.right && y >= window.top && y < window.bottom)
            << tip.Caption << " lies off the popup";
    }
    TRect area = RibbonScreenArea(0);
    area.bottom = std::max<int>(area.bottom, window.bottom + 12);
    area.right = std::max<int>(area.right, window.right + 12);
    SaveScreenPicture("ribbon/keytips/qat-group-button-popup.png", area);

    // Escape: the toolbar's level again with the button selected, and the popup gone.
    Key(VK_ESCAPE);
    EXPECT_TRUE(Contains(ShownLabels(), buttonTip));
    EXPECT_FALSE(Contains(ShownLabels(), "X"));
    EXPECT_EQ(Selected(), ovBarItemControlHelper(control));
    demo->Pump();
    EXPECT_EQ(control->PopupBarControl(), nullptr);
    // A second Escape leaves the key tips.
    Key(VK_ESCAPE);
    EXPECT_TRUE(ShownLabels().empty());
}
