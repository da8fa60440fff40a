/*
 * Starts and stops the headless environment of the bar tests and implements the fakes that record
 * what the model does. SetUp brings the layers up from window system and clock to class library,
 * core and bars, then installs the fake factory and creates the form; TearDown undoes this in
 * reverse. Fakes write to one process-wide log, which is cleared at both ends so that tests do not
 * see each other's calls.
 */
#include "BarsTestSupport.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarUnit.h"
#include "ui/core/UiCoreInit.h"
#include "ui/core/base/CoreServices.h"

#include <algorithm>

namespace bars_test {

std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

std::vector<std::string> TakeCalls() {
    std::vector<std::string> calls;
    // The swap hands over the entries and leaves the log empty in one step, so the next call
    // returns only what came later.
    calls.swap(CallLog());
    return calls;
}

FakeBarControl::~FakeBarControl() {
    Log("Freed");
}

void FakeBarControl::RecreateControls() {
    // Logged before the throw, so a failed rebuild still shows up in the log.
    Log("RecreateControls");
    if (ThrowOnRecreate) throw EovException("rebuild failed");
}

void FakeBarControl::ChangeStyle(TovBarDockingStyle AStyle, IovBarDock* ADock) {
    Style = AStyle;
    Dock = ADock;
    Log("ChangeStyle");
}

void FakeBarControl::InsertAt(POINT P) {
    LastPoint = P;
    Log("InsertAt");
}

void FakeBarControl::MoveInDock(POINT P) {
    LastPoint = P;
    Log("MoveInDock");
}

int FakeDock::RowOf(const TovBar* ABar) const {
    for (int i = 0; i < RowCount(); ++i)
        if (std::find(Rows[i].begin(), Rows[i].end(), ABar) != Rows[i].end()) return i;
    return -1;
}

void FakeDock::PutInRow(TovBar* ABar, int ARow) {
    // Taking the bar out first keeps it in one row at most. Emptied rows stay in place until
    // DropEmptyRows, so ARow still means the same row afterwards; it must already exist.
    RemoveBar(ABar);
    Rows[ARow].push_back(ABar);
}

void FakeDock::RemoveBar(TovBar* ABar) {
    for (auto& row : Rows)
        std::erase(row, ABar);
}

void FakeDock::DropEmptyRows() {
    std::erase_if(Rows, [](const std::vector<TovBar*>& ARow) { return ARow.empty(); });
}

void FakeDock::Log(const std::string& AWhat) {
    // Indexed by the docking style's value, so the order must match the enumeration.
    static const char* kNames[] = {"none", "left", "top", "right", "bottom"};
    CallLog().push_back(std::string(kNames[Style]) + "." + AWhat);
}

IovBarControl* FakeFactory::CreateToolbarControl(TovBar* ABar) {
    // The caption is copied as it is now; a later change of caption does not alter the prefix in
    // the log.
    return new FakeBarControl(ABar->Caption(), bckToolbar);
}

IovBarDock* FakeFactory::CreateBuiltInDock(TovBarManager* AManager, TovBarDockingStyle AStyle) {
    if (!MakeDocks) return nullptr;
    static const RECT kBounds[] = {
        {0, 30, 20, 570}, {0, 0, 800, 30}, {780, 30, 800, 570}, {0, 570, 800, 600}};
    // The table has no entry for "none", hence the minus one: left, with value 1, takes the first
    // rectangle. A style of 0 would read before the table.
    return new FakeDock(AManager, AStyle, true, kBounds[AStyle - 1]);
}

void BarsTest::SetUp() {
    olva::win::ResetWindowSystem();
    clock = std::make_unique<TFakeClock>(0, 100000);
    clockOverride = std::make_unique<TClockOverride>(*clock);
    InitializeVcl();
    // Exceptions that reach the application's handler are collected here, so a test can inspect
    // their messages.
    Application()->OnException =
        TExceptionEvent([this](TObject*, Exception& E) { reportedErrors.push_back(E.Message()); }, this);
    uiCoreInitialize();
    uiBarsInitialize();
    previousFactory = ovSetBarWindowFactory(&factory);
    form = TCustomForm::New<TForm>(nullptr);
    form->SetBounds(100, 100, 400, 300);
    CallLog().clear();
}

void BarsTest::TearDown() {
    // The form goes first, while the fake factory and the units its manager and items rely on are
    // still in place.
    delete form;
    ovSetBarWindowFactory(previousFactory);
    uiBarsFinalize();
    uiCoreFinalize();
    FinalizeVcl();
    olva::win::ResetWindowSystem();
    // The override refers to the clock, so it has to go before the clock does.
    clockOverride.reset();
    clock.reset();
    CallLog().clear();
}

void BarsTest::Run(int AMilliseconds) {
    // Time moves first, so that the pump then finds the timers that have become due.
    clock->Advance(static_cast<std::uint64_t>(AMilliseconds));
    olva::win::PumpMessages();
}

TovBarManager* BarsTest::MakeManager() {
    auto* manager = new TovBarManager(form);
    manager->SetName("BarManager1");
    // Drops whatever building the manager logged, so a test starts from an empty log.
    CallLog().clear();
    return manager;
}

} // namespace bars_test
