/*
 * A single process-wide log and a single set of switches connect the ribbon under test with its
 * doubles. The switches decide in the factories which doubles exist, and they also hold some of
 * the answers those doubles give, read afresh on every call. A test therefore turns parts off
 * before it makes its ribbon, but can change an answer such as the height at any time. SetUp
 * resets the switches and builds the form and bar manager, then MakeRibbon attaches a ribbon to
 * both; each clears the log last, so a test sees only the calls it caused itself.
 */
#include "RibbonTestSupport.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Presenter.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarUnit.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/UiCoreInit.h"
#include "ui/painters/PaintersInit.h"
#include "ui/ribbon/RibbonUnit.h"
#include "ui/ribbon/form/RibbonFormCaptionHelperIntf.h"
#include "ui/ribbon/skins/RibbonSkinsManager.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <algorithm>

namespace ribbon_test {

std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

// Swapping with an empty vector hands over the entries and empties the log in one step, so the
// next call returns only what was logged in between.
std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    calls.swap(CallLog());
    return calls;
}

int CountCalls(const std::string& AWhat) {
    return static_cast<int>(std::count(CallLog().begin(), CallLog().end(), AWhat));
}

TTestParts& Parts() {
    static TTestParts parts;
    return parts;
}

// ---- View information

void TRecordingViewInfo::Calculate() {
    CallLog().push_back("ViewInfo.Calculate");
    // Control goes back to the ribbon here, so a recalculation also makes it take up the height
    // that Parts() currently gives.
    FRibbon->UpdateHeight();
}

void TRecordingViewInfo::UpdateNonClientDrawingFlags() {
    CallLog().push_back("ViewInfo.UpdateNonClientDrawingFlags");
}

bool TRecordingViewInfo::SupportsNonClientDrawing() {
    return FRibbon->SupportNonClientDrawing() && FRibbon->GetRibbonForm() != nullptr && FRibbon->Visible();
}

void TRecordingViewInfo::DrawApplicationButton(HDC, const TRect& R) {
    CallLog().push_back("ViewInfo.DrawApplicationButton " + std::to_string(R.left) + "," +
                        std::to_string(R.top));
}

// ---- Docks

TRecordingDock::~TRecordingDock() {
    // The members are still alive in the destructor body, so the entry carries the dock's latest
    // Name.
    Log("Freed");
}

void TRecordingDock::Log(const std::string& AWhat) const {
    CallLog().push_back(Name + "." + AWhat);
}

void TRecordingDock::SetVisible(bool AValue) {
    // Only real changes are logged. A dock starts hidden, so a first SetVisible(false) leaves no
    // entry.
    if (FVisible == AValue) return;
    FVisible = AValue;
    Log(AValue ? "Show" : "Hide");
}

void TRecordingDock::CalculateLayout(const TRect& R) {
    // The rectangle is kept in Layout and left out of the log entry; a later call overwrites it.
    Layout = R;
    Log("CalculateLayout");
}

void TRecordingDock::ScrollGroups(bool ALeft, int AWidth) {
    Log(std::string(ALeft ? "ScrollLeft " : "ScrollRight ") + std::to_string(AWidth));
}

// Gives null when the tab has no dock or has one of another type, so callers that switch
// Parts().Docks off must check the result.
TRecordingDock* DockOf(TovRibbonTab* ATab) {
    return dynamic_cast<TRecordingDock*>(ATab->DockControl());
}

// ---- The other doubles

namespace {

class TRecordingBarPainter : public TovBarPainter, public IovRibbonBarPainter {
public:
    void CalculateCollapsedGroupProportion() override { CallLog().push_back("BarPainter.Proportion"); }
    int GetGroupRowHeight(int AImageSize, TFont*) override {
        // Only image size 16 gets the configured height. Any other size gives -1, so a ribbon
        // asking with the wrong size ends up with a height no test expects.
        return AImageSize == 16 ? Parts().GroupRowHeight : -1;
    }
    int GetGroupCaptionHeight(TFont*) override { return 15; }
};

class TRecordingController : public IovRibbonController {
public:
    void HideHint() override { CallLog().push_back("Controller.HideHint"); }
    void ClearPressedObject() override { CallLog().push_back("Controller.ClearPressed"); }
    bool CloseApplicationMenu() override {
        CallLog().push_back("Controller.CloseApplicationMenu");
        return true;
    }
};

class TRecordingPopup : public IovRibbonTabGroupsPopup {
public:
    void SetAnimationMark(bool AValue) override { FMark = AValue; }
    bool AnimationMark() override { return FMark; }
    void Popup(const TRect&, TWinControl*) override {
        FVisible = true;
        // The mark is read at the moment of showing: SetAnimationMark(true) has to come before
        // Popup for the entry to read "Popup.Show slide".
        CallLog().push_back(std::string("Popup.Show ") + (FMark ? "slide" : "plain"));
    }
    bool IsVisible() override { return FVisible; }
    void ClosePopup() override {
        FVisible = false;
        CallLog().push_back("Popup.Close");
    }

private:
    bool FMark = false;
    bool FVisible = false;
};

class TRecordingCaptionHelper : public IovRibbonFormCaptionHelper {
public:
    ~TRecordingCaptionHelper() override { CallLog().push_back("CaptionHelper.Freed"); }
    void Calculate() override { CallLog().push_back("CaptionHelper.Calculate"); }
    void DrawCaption(TuiCanvas*) override {}
    TRect GetCaptionAreaBounds() override { return {}; }
    TRect GetTextBounds() override { return {}; }
    TRect GetIconBounds() override { return {}; }
    bool IsInCaptionArea(const TPoint&) override { return false; }
};

} // namespace

IovRibbonViewInfo* TTestRibbon::CreateViewInfo() {
    // A null result stands for a ribbon without this part; the other switchable factories follow
    // the same pattern.
    return Parts().ViewInfo ? new TRecordingViewInfo(this) : nullptr;
}

TWinControl* TTestRibbon::CreateGroupsDockControlSite() {
    auto* site = new TWinControl(this);
    // The top of 54 meets the bottom of the tabs area that the view information double reports,
    // and the width of 600 matches it too.
    site->SetBounds(0, 54, 600, 90);
    return site;
}

TovBarPainter* TTestRibbon::CreateBarPainter() {
    return Parts().BarPainter ? new TRecordingBarPainter : nullptr;
}

IovRibbonController* TTestRibbon::CreateController() {
    return Parts().Controller ? new TRecordingController : nullptr;
}

IovRibbonTabGroupsPopup* TTestRibbon::CreateTabGroupsPopupWindow() {
    return Parts().Popup ? new TRecordingPopup : nullptr;
}

IovRibbonFormCaptionHelper* TTestRibbon::CreateFormCaptionHelper() {
    return Parts().CaptionHelper ? new TRecordingCaptionHelper : nullptr;
}

IovRibbonGroupsDock* TTestRibbon::CreateGroupsDockControl(TovRibbonTab* ATab) {
    // A tab without a caption lends its component name, so the log entries of its dock still have
    // a usable prefix.
    return Parts().Docks ? new TRecordingDock(ATab->Caption().empty() ? ATab->Name() : ATab->Caption(), ATab)
                         : nullptr;
}

IovRibbonDockControl* TTestRibbon::CreateQuickAccessDockControl() {
    return Parts().Docks ? new TRecordingDock("QAT", nullptr) : nullptr;
}

// ---- Fixture

void RibbonTest::SetUp() {
    // The window system has to exist before the form is created, and TearDown takes them down in
    // the opposite order.
    library = std::make_unique<ribbon_demo::TRibbonDemoLibrary>();
    // The unit registered the program's skins; the model's tests work with no skin or skins of their own.
    UnregisterRibbonSkins();
    // The switches are static and outlive a test, so without this reset one test's settings would
    // reach the next.
    Parts() = TTestParts{};
    form = TCustomForm::New<TForm>(nullptr);
    form->SetName("Form1");
    form->SetBounds(100, 100, 800, 500);
    manager = new TovBarManager(form);
    manager->SetName("BarManager1");
    CallLog().clear();
}

void RibbonTest::TearDown() {
    // The form owns the manager and the ribbon, so they go with it while the library is still up.
    // Docks freed on the way still write to the log, which is why it is cleared last.
    delete form;
    library.reset();
    CallLog().clear();
}

TTestRibbon* RibbonTest::MakeRibbon() {
    ribbon = TovCustomRibbon::New<TTestRibbon>(form);
    ribbon->SetName("Ribbon1");
    ribbon->SetParent(form);
    ribbon->SetBarManager(manager);
    // Drops whatever creation, parenting and the manager's assignment logged, so counts in a test
    // start at zero.
    CallLog().clear();
    return ribbon;
}

TovBar* RibbonTest::AddBar(const std::string& AName, const std::string& ACaption) {
    TovBar* bar = manager->Bars()->Add();
    bar->SetName(AName);
    bar->SetCaption(ACaption);
    bar->SetVisible(true);
    return bar;
}

TovRibbonTab* RibbonTest::AddTab(const std::string& ACaption) {
    TovRibbonTab* tab = ribbon->Tabs()->Add();
    tab->SetCaption(ACaption);
    // A dock made during Add was named before the caption was set. Renaming it makes entries read
    // "Home.Show" for a tab captioned "Home".
    if (TRecordingDock* dock = DockOf(tab)) dock->Name = ACaption;
    return tab;
}

TovRibbonTabGroup* RibbonTest::AddGroup(TovRibbonTab* ATab, TovBar* ABar) {
    TovRibbonTabGroup* group = ATab->Groups()->Add();
    group->SetToolBar(ABar);
    return group;
}

} // namespace ribbon_test
