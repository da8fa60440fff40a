// The group bar control: caption buttons and their glyphs, collapsing and expanding the item rectangles,
// the collapsed group's popup, the hint placement, the key-tip lines and the tablet question.
#include "GroupsTestSupport.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/HintWindow.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/controls/CustomBarControlViewInfo.h"
#include "ui/bars/hints/BarHintController.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/painters/effects/Fader.h"
#include "ui/painters/effects/FadingOptions.h"
#include "ui/ribbon/groups/RibbonBarPainter.h"
#include "ui/ribbon/groups/RibbonGroupBarControl.h"
#include "ui/ribbon/groups/RibbonGroupBarControlViewInfo.h"
#include "ui/ribbon/keyboard/RibbonBarAccessibilityHelpers.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <vector>

using namespace ribbon_groups_test;

namespace {

class RibbonGroupBarControlTest : public RibbonGroupsTest {
protected:
    void SetUp() override {
        RibbonGroupsTest::SetUp();
        tab = AddTab("Home");
        ribbon->SetActiveTab(tab);
        bar = AddGroup(tab, "Clipboard");
        AddLargeButton(bar, "Paste");
        AddSmallButton(bar, "Cut");
        AddSmallButton(bar, "Copy");
        LayOut(800);
    }
    std::vector<RECT> ItemRects() const {
        std::vector<RECT> rects;
        for (int i = 0; i < bar->ItemLinks()->Count(); ++i)
            rects.push_back(bar->ItemLinks()->Items(i)->ItemRect);
        return rects;
    }
    static bool Same(const std::vector<RECT>& A, const std::vector<RECT>& B) {
        if (A.size() != B.size()) return false;
        for (size_t i = 0; i < A.size(); ++i)
            if (TRect(A[i]) != TRect(B[i])) return false;
        return true;
    }

    // The pointer at a screen point, and what the window system makes of it.
    static void PointAt(int X, int Y) {
        ::SetCursorPos(X, Y);
        olva::win::InjectMouse(olva::win::MouseAction::Move, X, Y);
        Application()->ProcessMessages();
    }
    // Lets the fake clock run, handling what became due.
    void Run(int AMilliseconds) {
        for (int t = 0; t < AMilliseconds; t += 10) {
            library->Clock()->Advance(10);
            Application()->ProcessMessages();
        }
    }
    // The text of the bar hint on the screen (empty when none shows).
    static std::string ShownHint() {
        TovBarHintController& hints = TovBarHintController::Instance();
        if (!hints.IsWindowVisible()) return {};
        char text[128] = {};
        ::GetWindowText(hints.Window()->Handle(), text, sizeof(text));
        return text;
    }
    static RECT ShownHintRect() {
        RECT r{};
        ::GetWindowRect(TovBarHintController::Instance().Window()->Handle(), &r);
        return r;
    }

    TovRibbonTab* tab = nullptr;
    TovBar* bar = nullptr;
};

TEST(RibbonGroupCaptionButtonGlyphTest, TheGlyphGrowsInStepsWithTheButton) {
    struct Case {
        int Side, Glyph;
    };
    // 16 → 12, 30 → 22, 40 → 33; halves round to even (34: 2.5 → 2; 46: 3.5 → 4).
    for (const Case c : {Case{16, 12}, Case{4, 12}, Case{30, 22}, Case{40, 33}, Case{34, 22}, Case{46, 44}})
        EXPECT_EQ(ovRibbonCaptionButtonGlyphSize(c.Side), c.Glyph) << c.Side;
}

TEST_F(RibbonGroupBarControlTest, CaptionButtonsStandRightToLeftInTheCaptionStrip) {
    bar->CaptionButtons()->Add();
    bar->CaptionButtons()->Add();
    LayOut(800);
    TovRibbonGroupBarControl* control = GroupControl(bar);
    ASSERT_TRUE(control->HasCaptionButtons());
    control->UpdateCaptionButtons();
    const TRect caption = control->GetCaptionBounds();
    const int side = caption.bottom - caption.top + 1;
    const TRect first = bar->CaptionButtons()->Items(0)->Bounds;
    const TRect second = bar->CaptionButtons()->Items(1)->Bounds;
    EXPECT_EQ(first, (TRect{caption.right - side, caption.top, caption.right, caption.bottom}));
    EXPECT_EQ(second, (TRect{first.left - side, caption.top, first.left, caption.bottom}));
    // A collapsed group shows none.
    LayOut(60);
    ASSERT_TRUE(control->IsCollapsed());
    EXPECT_FALSE(control->HasCaptionButtons());
}

TEST_F(RibbonGroupBarControlTest, CollapsingEmptiesTheItemRectanglesAndExpandingRestoresThem) {
    const std::vector<RECT> expanded = ItemRects();
    for (const RECT& r : expanded)
        EXPECT_FALSE((r.right <= r.left || r.bottom <= r.top));
    LayOut(60);
    TovRibbonGroupBarControl* control = GroupControl(bar);
    ASSERT_TRUE(control->IsCollapsed());
    EXPECT_TRUE(control->HasMark());
    for (const RECT& r : ItemRects())
        EXPECT_TRUE((r.right <= r.left || r.bottom <= r.top));
    LayOut(800);
    EXPECT_FALSE(control->IsCollapsed());
    EXPECT_TRUE(Same(ItemRects(), expanded));
}

TEST_F(RibbonGroupBarControlTest, TheCollapsedButtonOpensThePopupWithTheGroupsItems) {
    LayOut(60);
    TovRibbonGroupBarControl* control = GroupControl(bar);
    ASSERT_TRUE(control->IsCollapsed());
    RECT client{};
    ::GetClientRect(control->Handle(), &client);
    const LPARAM centre = MAKELPARAM(client.right / 2, client.bottom / 2);
    ::SendMessage(control->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, centre);
    ::SendMessage(control->Handle(), WM_LBUTTONUP, 0, centre);
    Application()->ProcessMessages();
    auto* popup = dynamic_cast<TovRibbonCollapsedGroupPopupBarControl*>(ovBarActiveBarControl());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->OwnerGroup(), control);
    EXPECT_EQ(popup->GetCaption(), "Clipboard");
    EXPECT_TRUE(popup->ShowNonClient());
    EXPECT_FALSE(popup->IsCollapsed());
    EXPECT_EQ(popup->ViewInfo()->ItemControlCount(), 3);
    // It hangs at the collapsed button.
    RECT button{}, shown{};
    ::GetWindowRect(control->Handle(), &button);
    ::GetWindowRect(popup->Handle(), &shown);
    EXPECT_EQ(shown.top, button.bottom);
    EXPECT_EQ(shown.left, button.left);
    popup->CloseUp(bcrEscape);
    Application()->ProcessMessages();
}

TEST_F(RibbonGroupBarControlTest, KeyTipLinesOfAShownGroupAndNoneOtherwise) {
    TovRibbonGroupBarControlViewInfo* viewInfo = GroupControl(bar)->GroupViewInfo();
    int lines[3] = {0, 0, 0}, bottom = 0;
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(viewInfo->GetRowKeyTipLine(i, lines[i])) << i;
    ASSERT_TRUE(viewInfo->GetBottomKeyTipLine(bottom));
    EXPECT_LT(lines[0], lines[1]);
    EXPECT_LT(lines[1], lines[2]);
    EXPECT_LT(lines[2], bottom);
    RECT window{};
    ::GetWindowRect(GroupControl(bar)->Handle(), &window);
    EXPECT_GE(lines[0], window.top);
    EXPECT_LE(bottom, window.bottom);
    // A row outside 0..2, or a group whose window is hidden, answers no line (and raises nothing).
    int line = -1;
    EXPECT_FALSE(viewInfo->GetRowKeyTipLine(3, line));
    EXPECT_FALSE(viewInfo->GetRowKeyTipLine(-1, line));
    TovRibbonTab* other = AddTab("Other");
    TovBar* hidden = AddGroup(other, "Hidden");
    AddSmallButton(hidden, "Away");
    Application()->ProcessMessages();
    if (TovRibbonGroupBarControl* away = GroupControl(hidden)) {
        EXPECT_FALSE(away->GroupViewInfo()->GetRowKeyTipLine(0, line));
        EXPECT_FALSE(away->GroupViewInfo()->GetBottomKeyTipLine(line));
    }
    EXPECT_EQ(line, -1);
}

TEST_F(RibbonGroupBarControlTest, TheHintGoesBelowTheRibbonOrAboveItWhenThereIsNoRoom) {
    TovRibbonGroupBarControl* control = GroupControl(bar);
    RECT window{}, ribbonRect{};
    ::GetWindowRect(control->Handle(), &window);
    ::GetWindowRect(ribbon->Handle(), &ribbonRect);
    TPoint p{};
    control->GetHintPosition(p, TPoint{window.left + 5, window.top + 5}, 40);
    EXPECT_EQ(p.x, window.left + 5);
    EXPECT_EQ(p.y, std::max(ribbonRect.bottom, window.bottom + 2));
    // A hint taller than the room below goes above the ribbon.
    control->GetHintPosition(p, TPoint{window.left + 5, window.top + 5}, 100000);
    EXPECT_EQ(p.y, std::min(ribbonRect.top - 100000 - 2, window.top - 100000 - 4));
}

TEST_F(RibbonGroupBarControlTest, TheGroupFadesToHotAndBackWithTheRibbonsTimingsForGroups) {
    TovFader* fader = ovFader();
    ASSERT_NE(fader, nullptr);
    fader->SetFadingMode(1);
    ASSERT_TRUE(fader->FaderIsReady());
    TovFadingOptions* options = ribbon->OptionsFading()->TabGroups();
    options->SetFadeInFrameCount(3);
    options->SetFadeInFrameDelay(30);
    options->SetFadeOutFrameCount(5);
    options->SetFadeOutFrameDelay(40);
    TovRibbonGroupBarControl* control = GroupControl(bar);
    ASSERT_TRUE(control->FadingAllowed());
    // The two pictures are the whole window, and the hot one is not the normal one.
    RECT window{};
    ::GetWindowRect(control->Handle(), &window);
    std::unique_ptr<TuiBitmap32> normal(control->MakeFadeImage(0)), hot(control->MakeFadeImage(1));
    ASSERT_EQ(normal->Width(), window.right - window.left);
    ASSERT_EQ(normal->Height(), window.bottom - window.top);
    TRGBColors normalPixels, hotPixels;
    ASSERT_TRUE(normal->GetBitmapColors(normalPixels));
    ASSERT_TRUE(hot->GetBitmapColors(hotPixels));
    EXPECT_NE(normalPixels, hotPixels);
    const auto run = [this](int AMilliseconds) {
        for (int t = 0; t < AMilliseconds; t += 10) {
            library->Clock()->Advance(10);
            Application()->ProcessMessages();
        }
    };
    struct Step {
        int ViewState, Frames, Delay;
    };
    for (const Step step : {Step{1, 3, 30}, Step{0, 5, 40}}) {
        control->SetViewState(step.ViewState);
        TovFadingElement* element = fader->Find(control);
        ASSERT_NE(element, nullptr) << step.ViewState;
        EXPECT_EQ(element->FrameCount(), step.Frames);
        EXPECT_EQ(element->FrameDelay(), step.Delay);
        EXPECT_EQ(element->Width(), window.right - window.left);
        // Still running one delay before its end, gone after it.
        run(step.Frames * step.Delay - step.Delay);
        EXPECT_NE(fader->Find(control), nullptr) << step.ViewState;
        run(2 * step.Delay);
        EXPECT_EQ(fader->Find(control), nullptr) << step.ViewState;
    }
    // A new size ends a running fade (its pictures are of the old size).
    control->SetViewState(1);
    ASSERT_NE(fader->Find(control), nullptr);
    LayOut(700);
    EXPECT_EQ(fader->Find(control), nullptr);
    control->SetViewState(0);
    fader->Clear();
    // While the ribbon is designed nothing fades.
    ribbon->SetDesigning(true, false);
    EXPECT_FALSE(control->FadingAllowed());
    control->SetViewState(1);
    EXPECT_EQ(fader->Find(control), nullptr);
    ribbon->SetDesigning(false, false);
    fader->SetFadingMode(0);
}

TEST_F(RibbonGroupBarControlTest, ANewLayoutOfAGroupEndsEveryRunningFade) {
    TovBar* second = AddGroup(tab, "Edit");
    AddSmallButton(second, "Undo");
    AddSmallButton(second, "Redo");
    LayOut(800);
    TovFader* fader = ovFader();
    ASSERT_NE(fader, nullptr);
    fader->SetFadingMode(1);
    TovRibbonGroupBarControl* first = GroupControl(bar);
    TovRibbonGroupBarControl* edit = GroupControl(second);
    ASSERT_TRUE(edit->FadingAllowed());
    auto hover = [](TovRibbonGroupBarControl* AGroup) {
        RECT window{};
        ::GetWindowRect(AGroup->Handle(), &window);
        olva::win::InjectMouse(olva::win::MouseAction::Move, (window.left + window.right) / 2,
                               (window.top + window.bottom) / 2);
        Application()->ProcessMessages();
    };
    // The mouse passes over the first group to the second: one fades out while the other fades in.
    hover(first);
    hover(edit);
    ASSERT_NE(fader->Find(first), nullptr) << "the first group fades back";
    ASSERT_NE(fader->Find(edit), nullptr) << "the second fades to its hot look";
    // While they run the second group gets a new command and is laid out again: the fades' pictures
    // show the old layout, and all of them end.
    AddSmallButton(second, "Repeat");
    Application()->ProcessMessages();
    EXPECT_EQ(fader->Count(), 0) << "fades still run after the new layout";
    fader->SetFadingMode(0);
}

TEST_F(RibbonGroupBarControlTest, ACommandTurnedOnOrOffAwayFromTheMouseLeavesItsGroupAlone) {
    TovFader* fader = ovFader();
    ASSERT_NE(fader, nullptr);
    fader->SetFadingMode(1);
    TovRibbonGroupBarControl* group = GroupControl(bar);
    ASSERT_TRUE(group->FadingAllowed());
    RECT window{};
    ::GetWindowRect(group->Handle(), &window);
    TovBarItem* cut = bar->ItemLinks()->Items(1)->Item();
    const auto pointerAt = [](int X, int Y) {
        olva::win::InjectMouse(olva::win::MouseAction::Move, X, Y);
        Application()->ProcessMessages();
    };
    const auto turnOffAndOn = [&] {
        cut->SetEnabled(false);
        Application()->ProcessMessages();
        cut->SetEnabled(true);
        Application()->ProcessMessages();
    };
    // Elsewhere on the screen: the group neither turns hot nor fades back.
    pointerAt(window.right + 200, window.bottom + 200);
    turnOffAndOn();
    EXPECT_EQ(fader->Find(group), nullptr);
    EXPECT_EQ(fader->Count(), 0);
    // Over the group: its hot look follows the mouse as before.
    pointerAt((window.left + window.right) / 2, (window.top + window.bottom) / 2);
    fader->Clear();
    group->SetViewState(0);
    turnOffAndOn();
    EXPECT_NE(fader->Find(group), nullptr) << "the group under the mouse fades to its hot look";
    fader->Clear();
    fader->SetFadingMode(0);
}

TEST_F(RibbonGroupBarControlTest, ACollapsedGroupTheKeyboardStandsOnIsDrawnHighlighted) {
    // An expanded neighbour shows the collapsed one against the rest of the row.
    TovBar* edit = AddGroup(tab, "Edit");
    AddLargeButton(edit, "Undo");
    AddSmallButton(edit, "Redo");
    for (const TovRibbonStyle style : {rs2010, rs2013}) {
        ribbon->SetStyle(style);
        GroupControl(bar)->Group()->SetRestriction(rtgrNoExpand);
        LayOut(600);
        TovRibbonGroupBarControl* control = GroupControl(bar);
        ASSERT_TRUE(control->IsCollapsed());
        EXPECT_EQ(control->GetMarkState(), 0);
        EXPECT_EQ(Painter()->CollapsedGroupState(control), ovSkinStateNormal);
        auto* helper =
            dynamic_cast<TovRibbonGroupBarControlAccessibilityHelper*>(ovBarControlHelper(control));
        ASSERT_NE(helper, nullptr);
        helper->Select(false);
        EXPECT_EQ(control->GetMarkState(), 1);
        EXPECT_EQ(Painter()->CollapsedGroupState(control), ovSkinStateHighlighted);
        SavePicture(style == rs2010 ? "collapsed-keyboard-2010" : "collapsed-keyboard-2013");
        helper->LoseSelection(nullptr);
        EXPECT_EQ(control->GetMarkState(), 0);
        EXPECT_EQ(Painter()->CollapsedGroupState(control), ovSkinStateNormal);
    }
}

TEST_F(RibbonGroupBarControlTest, ANewToolbarGlyphRepaintsTheGroupsButtonOnTheQuickAccessToolbar) {
    TovBar* quick = manager->Bars()->Add();
    quick->SetName("BarQuick");
    quick->SetVisible(true);
    TovRibbonQuickAccessToolbar* qat = ribbon->QuickAccessToolbar();
    qat->SetToolbar(quick);
    ASSERT_NE(qat->AddGroupButton(bar), nullptr);
    Application()->ProcessMessages();
    auto* quickWindow = dynamic_cast<TCustomovBarControl*>(quick->GetControl());
    ASSERT_NE(quickWindow, nullptr);
    ASSERT_NE(quickWindow->Handle(), nullptr);
    ::UpdateWindow(quickWindow->Handle());
    ASSERT_FALSE(::GetUpdateRect(quickWindow->Handle(), nullptr, FALSE));
    std::unique_ptr<TBitmap> glyph(MakeGlyph(16, 16, 0x2040C0));
    bar->SetGlyph(glyph.get());
    EXPECT_TRUE(::GetUpdateRect(quickWindow->Handle(), nullptr, FALSE));
}

TEST_F(RibbonGroupBarControlTest, ATabletAsksNoSystemGestures) {
    EXPECT_EQ(::SendMessage(GroupControl(bar)->Handle(), WM_TABLET_QUERYSYSTEMGESTURESTATUS, 0, 0), 0x10000);
}

} // namespace

// Resting on a collapsed group shows its caption as its hint, below the ribbon at the pointer; the pointer
// leaving the group takes it down.
TEST_F(RibbonGroupBarControlTest, RestingOnACollapsedGroupShowsItsCaptionBelowTheRibbon) {
    // Collapsed in a wide row (a narrow one scrolls, its buttons over the group).
    tab->Groups()->Items(0)->SetRestriction(rtgrNoExpand);
    LayOut(800);
    TovRibbonGroupBarControl* control = GroupControl(bar);
    ASSERT_TRUE(control->IsCollapsed());
    std::string text;
    control->GetMarkHint(text);
    EXPECT_EQ(text, "Clipboard") << "the window's text";
    RECT window{}, ribbonRect{};
    ::GetWindowRect(control->Handle(), &window);
    ::GetWindowRect(ribbon->Handle(), &ribbonRect);
    const int x = (window.left + window.right) / 2, y = (window.top + window.bottom) / 2;
    PointAt(x, y);
    ASSERT_EQ(control->GetMarkState(), 1);
    EXPECT_EQ(TovBarHintController::Instance().HintObject(), control);
    Run(1100);
    ASSERT_EQ(ShownHint(), "Clipboard");
    const RECT shown = ShownHintRect();
    EXPECT_EQ(shown.left, x);
    EXPECT_EQ(shown.top, std::max(ribbonRect.bottom, window.bottom + 2));
    // The pointer leaves the group: the hint goes.
    PointAt(ribbonRect.right + 50, ribbonRect.bottom + 50);
    Run(100);
    EXPECT_EQ(control->GetMarkState(), 0);
    EXPECT_EQ(ShownHint(), "");
    EXPECT_FALSE(TovBarHintController::Instance().Requested());
    tab->Groups()->Items(0)->SetRestriction(rtgrNone);
}

// A collapsed group that expands under the resting pointer is no longer a button: its caption's hint goes
// at once, and the pointer moving on over the group and leaving it brings back none.
TEST_F(RibbonGroupBarControlTest, AGroupExpandingUnderTheRestingPointerTakesItsHintDown) {
    struct TCase {
        const char* Name;
        int Rest;         // how long the pointer rests on the collapsed group (the hint shows after 1 s)
        bool OverTheFoot; // the pointer moves on over the expanded group before leaving
    } cases[] = {{"shown, then straight away", 1100, false},
                 {"shown, then over the group and away", 1100, true},
                 {"still waiting, then straight away", 300, false}};
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        tab->Groups()->Items(0)->SetRestriction(rtgrNoExpand);
        LayOut(800);
        TovRibbonGroupBarControl* control = GroupControl(bar);
        ASSERT_TRUE(control->IsCollapsed());
        RECT window{}, ribbonRect{};
        ::GetWindowRect(control->Handle(), &window);
        ::GetWindowRect(ribbon->Handle(), &ribbonRect);
        PointAt((window.left + window.right) / 2, (window.top + window.bottom) / 2);
        Run(c.Rest);
        ASSERT_EQ(ShownHint(), c.Rest >= 1100 ? "Clipboard" : "");
        // The group expands while the pointer rests on it.
        tab->Groups()->Items(0)->SetRestriction(rtgrNone);
        LayOut(800);
        control = GroupControl(bar);
        ASSERT_NE(control, nullptr);
        ASSERT_FALSE(control->IsCollapsed());
        Application()->ProcessMessages();
        EXPECT_EQ(ShownHint(), "") << "the expanded group keeps no caption hint";
        EXPECT_NE(TovBarHintController::Instance().HintObject(), control);
        if (c.OverTheFoot) {
            ::GetWindowRect(control->Handle(), &window);
            PointAt(window.right - 2, window.bottom - 2);
            Run(100);
            EXPECT_NE(ShownHint(), "Clipboard");
        }
        PointAt(ribbonRect.right + 50, ribbonRect.bottom + 50);
        Run(1100);
        EXPECT_EQ(ShownHint(), "");
        EXPECT_FALSE(TovBarHintController::Instance().Requested());
        EXPECT_EQ(control->GetMarkState(), 0);
    }
}

// A caption button's hint shows while it is hot, placed as the group places its hints; moving along to
// the next button shows that one's, from a command straight onto a button too; a hot button disabled
// takes its hint down.
TEST_F(RibbonGroupBarControlTest, ACaptionButtonShowsItsHintWhileThePointerRestsOnIt) {
    TovBarCaptionButton* launcher = bar->CaptionButtons()->Add();
    launcher->Hint = "Clipboard Options";
    TovBarCaptionButton* more = bar->CaptionButtons()->Add();
    more->Hint = "More Clipboard";
    LayOut(800);
    TovRibbonGroupBarControl* control = GroupControl(bar);
    ASSERT_TRUE(control->HasCaptionButtons());
    control->UpdateCaptionButtons();
    RECT window{}, ribbonRect{};
    ::GetWindowRect(control->Handle(), &window);
    ::GetWindowRect(ribbon->Handle(), &ribbonRect);
    TovBarHintController& hints = TovBarHintController::Instance();
    const auto centreOf = [&](TovBarCaptionButton* AButton) {
        const RECT b = AButton->Bounds;
        return TPoint{window.left + (b.left + b.right) / 2, window.top + (b.top + b.bottom) / 2};
    };
    TPoint p = centreOf(launcher);
    PointAt(p.x, p.y);
    ASSERT_EQ(launcher->State(), cbsHot);
    EXPECT_EQ(hints.HintObject(), launcher);
    Run(1100);
    ASSERT_EQ(ShownHint(), "Clipboard Options");
    EXPECT_EQ(ShownHintRect().left, p.x);
    EXPECT_EQ(ShownHintRect().top, std::max(ribbonRect.bottom, window.bottom + 2)) << "as the group's hints";

    // Along to the next button (they touch): its hint at once.
    p = centreOf(more);
    PointAt(p.x, p.y);
    EXPECT_EQ(launcher->State(), cbsNormal);
    EXPECT_EQ(ShownHint(), "More Clipboard");

    // From a command straight onto a button.
    PointAt(ribbonRect.right + 50, ribbonRect.bottom + 50);
    Run(1100);
    EXPECT_EQ(ShownHint(), "");
    TovBarItemControl* cut = bar->ItemLinks()->Items(1)->Control();
    ASSERT_NE(cut, nullptr);
    const TRect cutRect = control->GetItemControlRect(cut);
    PointAt((cutRect.left + cutRect.right) / 2, (cutRect.top + cutRect.bottom) / 2);
    ASSERT_EQ(control->SelectedControl(), cut);
    p = centreOf(launcher);
    PointAt(p.x, p.y);
    ASSERT_EQ(launcher->State(), cbsHot);
    EXPECT_EQ(hints.HintObject(), launcher) << "the command's leaving kept the button's hint";
    Run(1100);
    EXPECT_EQ(ShownHint(), "Clipboard Options");

    // Disabled while hot: state 1, and the hint goes.
    launcher->SetEnabled(false);
    EXPECT_EQ(launcher->State(), cbsDisabled);
    EXPECT_EQ(ShownHint(), "");
    EXPECT_FALSE(hints.Requested());
}
