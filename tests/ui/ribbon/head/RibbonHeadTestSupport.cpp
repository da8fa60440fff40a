/*
 * Builds the demo form for the head tests and drives it with injected mouse input and a clock
 * moved by hand. Tests describe the parts they want in the shared HeadParts(), and the ribbon
 * class installed by HeadTestOptions reads it when it creates docks and popups, so settings belong
 * before MakeDemo. SetUp resets those settings for each test. Mouse methods take points in ribbon
 * coordinates, and everything that reaches the ribbon needs MakeDemo to have run first.
 */
#include "RibbonHeadTestSupport.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"

#include "platform/win/Input.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/ribbon/controller/RibbonController.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonContexts.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/view/RibbonTabsViewInfo.h"
#include "ui/ribbon/view/RibbonViewInfo.h"
#include <algorithm>

using namespace ribbon_demo;

namespace ribbon_head_test {

// One instance for the whole program, returned by reference so that tests can write to it.
THeadParts& HeadParts() {
    static THeadParts parts;
    return parts;
}

namespace {

// Reads HeadParts() on each call, so a test can change the caption's geometry after the form is
// built. It draws nothing and claims no point as caption.
class TCaptionTestHelper : public IovRibbonFormCaptionHelper {
public:
    void Calculate() override {}
    void DrawCaption(TuiCanvas*) override {}
    TRect GetCaptionAreaBounds() override { return HeadParts().CaptionArea; }
    TRect GetTextBounds() override { return {}; }
    TRect GetIconBounds() override { return HeadParts().IconBounds; }
    bool IsInCaptionArea(const TPoint&) override { return false; }
    bool IsHelpButtonInCaption() override { return HeadParts().HelpButtonInCaption; }
};

} // namespace

// Opens no window: it only turns visible and counts the calls.
void TPopupDouble::Popup(const TRect&, TWinControl*) {
    FVisible = true;
    ++Shown;
}

void TOverflowDock::ScrollGroups(bool ALeft, int) {
    // The conditional yields the counter itself, so exactly one of the two is incremented.
    ++(ALeft ? LeftSteps : RightSteps);
}

// Distances add up while only the last width is kept: pans of -30 and -10 leave PannedBy at -40.
void TOverflowDock::PanGroups(int ADelta, int AWidth) {
    PannedBy += ADelta;
    PanWidth = AWidth;
}

IovRibbonGroupsDock* THeadTestRibbon::CreateGroupsDockControl(TovRibbonTab* ATab) {
    // Null when Docks is off, which leaves the tab without a dock double.
    return HeadParts().Docks ? new TOverflowDock(ATab->Name(), ATab) : nullptr;
}

IovRibbonFormCaptionHelper* THeadTestRibbon::CreateFormCaptionHelper() {
    return new TCaptionTestHelper;
}

IovRibbonTabGroupsPopup* THeadTestRibbon::CreateTabGroupsPopupWindow() {
    return HeadParts().Popup ? new TPopupDouble : nullptr;
}

TRibbonDemoOptions HeadTestOptions(bool AQuickAccessToolbar, bool AOnCaptionForm) {
    TRibbonDemoOptions options;
    options.QuickAccessToolbar = AQuickAccessToolbar;
    options.MakeRibbon = [](TComponent* AForm) -> TovCustomRibbon* {
        return TovCustomRibbon::New<THeadTestRibbon>(AForm);
    };
    // Otherwise MakeForm keeps its default.
    if (AOnCaptionForm) options.MakeForm = [] { return TCustomForm::New<TCaptionTestForm>(nullptr); };
    return options;
}

void RibbonHeadTest::SetUp() {
    library = std::make_unique<TRibbonDemoLibrary>();
    HeadParts() = THeadParts{};
}

void RibbonHeadTest::TearDown() {
    // The form goes first because it was built while the library was in place.
    demo.reset();
    library.reset();
}

TRibbonDemoOptions RibbonHeadTest::PlainOptions() {
    TRibbonDemoOptions options;
    options.QuickAccessToolbar = false;
    return options;
}

void RibbonHeadTest::MakeDemo(const TRibbonDemoOptions& AOptions) {
    demo = std::make_unique<TRibbonDemoForm>(AOptions);
}

TovCustomRibbon* RibbonHeadTest::Ribbon() const {
    return demo->Ribbon();
}

TovRibbonViewInfo* RibbonHeadTest::ViewInfo() const {
    return ovRibbonViewInfo(Ribbon());
}

TovRibbonTabsViewInfo* RibbonHeadTest::Tabs() const {
    return ViewInfo()->TabsViewInfo();
}

TovRibbonController* RibbonHeadTest::Controller() const {
    // Null if the ribbon's controller is of another class.
    return dynamic_cast<TovRibbonController*>(Ribbon()->Controller());
}

void RibbonHeadTest::ShowTabs(const std::vector<std::string>& ACaptions) {
    // The lock groups all the changes into one update. Two captions show tabs 0 and 1 and hide the
    // other plain tabs; captions beyond DemoPlainTabCount are ignored.
    Ribbon()->BeginUpdate();
    demo->Context()->SetVisible(false);
    for (int i = 0; i < DemoPlainTabCount; ++i) {
        const bool shown = i < static_cast<int>(ACaptions.size());
        if (shown) demo->Tab(i)->SetCaption(ACaptions[i]);
        demo->Tab(i)->SetVisible(shown);
    }
    Ribbon()->EndUpdate();
}

int RibbonHeadTest::TextWidth(const std::string& AText) const {
    return uiMeasureTextWidth(Ribbon()->Fonts()->TabHeader(), AText);
}

void RibbonHeadTest::Recalculate() {
    Ribbon()->Changed();
}

void RibbonHeadTest::Advance(unsigned AMilliseconds) {
    // In 10 ms steps: every timer that comes due on the way runs.
    for (unsigned done = 0; done < AMilliseconds; done += 10) {
        // The last step is cut to what remains: 25 ms runs as 10, 10 and 5, and 0 does nothing.
        Clock()->Advance(std::min(10u, AMilliseconds - done));
        olva::win::PumpMessages();
    }
}

} // namespace ribbon_head_test

namespace ribbon_head_test {

void RibbonHeadTest::Move(const TPoint& P) {
    const TPoint s = demo->RibbonToScreen(P);
    olva::win::InjectMouse(olva::win::MouseAction::Move, s.x, s.y);
    demo->Pump();
    // The message loop's idle pass: it tells the control the mouse left it.
    bool done = true;
    Application()->DoIdleWork(done);
}

void RibbonHeadTest::Press(const TPoint& P, bool ARight) {
    const TPoint s = demo->RibbonToScreen(P);
    // The pointer is moved first so that the button goes down over the control at P.
    olva::win::InjectMouse(olva::win::MouseAction::Move, s.x, s.y);
    olva::win::InjectMouse(ARight ? olva::win::MouseAction::RightDown : olva::win::MouseAction::LeftDown, s.x,
                           s.y);
    demo->Pump();
}

void RibbonHeadTest::Release(const TPoint& P, bool ARight) {
    const TPoint s = demo->RibbonToScreen(P);
    olva::win::InjectMouse(olva::win::MouseAction::Move, s.x, s.y);
    olva::win::InjectMouse(ARight ? olva::win::MouseAction::RightUp : olva::win::MouseAction::LeftUp, s.x,
                           s.y);
    demo->Pump();
}

void RibbonHeadTest::Click(const TPoint& P, bool ARight) {
    // The pause separates this press from an earlier one, so that two Click calls are not taken
    // for a double click.
    Advance(600);
    Press(P, ARight);
    Release(P, ARight);
}

void RibbonHeadTest::DoubleClick(const TPoint& P) {
    Click(P);
    // No time passes after the first click, so this press pairs with it.
    Press(P);
    Release(P);
}

void RibbonHeadTest::Wheel(const TPoint& P, int ADelta) {
    const TPoint s = demo->RibbonToScreen(P);
    olva::win::InjectMouse(olva::win::MouseAction::Move, s.x, s.y);
    olva::win::InjectMouse(olva::win::MouseAction::Wheel, s.x, s.y, ADelta);
    demo->Pump();
}

} // namespace ribbon_head_test
