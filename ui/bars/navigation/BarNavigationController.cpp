#include "ui/bars/navigation/BarNavigationController.h"

#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Timers.h"
#include "ui/core/controls/ControlServices.h"

#include <algorithm>

namespace {

std::unique_ptr<TovBarNavigationController>& ControllerInstance() {
    static std::unique_ptr<TovBarNavigationController> instance;
    return instance;
}

bool SameHelper(const TovBarAccessibilityHelper* A, const TovBarAccessibilityHelper* B) {
    return A == B;
}

bool TypedTextBegins(const std::string& APrefix, const std::string& AText) {
    return AText.size() >= APrefix.size() && AText.compare(0, APrefix.size(), APrefix) == 0;
}

bool IsArrow(WORD AKey) {
    return AKey == VK_LEFT || AKey == VK_UP || AKey == VK_RIGHT || AKey == VK_DOWN;
}

// Mnemonics are drawn by the bar controls' item controls alone: of a form's windows only theirs show the
// cues coming or going, and only they are repainted (the rest of the form looks the same either way).
BOOL RedrawBarControlWindow(HWND AWnd, LPARAM) {
    if (TCustomovBarControl::FromHandle(AWnd) != nullptr)
        RedrawWindow(AWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
    return TRUE;
}

// Whether the form of the helper's bar manager takes input: false while a modal window holds the program
// (the form is disabled) or once the form has gone.
bool HelperFormTakesInput(TovBarAccessibilityHelper* AHelper) {
    if (AHelper == nullptr || !AHelper->IsOwnerAlive()) return true;
    TovBarManager* manager = nullptr;
    try {
        manager = AHelper->OwningBarManager();
    } catch (const EovException&) {
        return true;
    }
    TWinControl* owner = manager != nullptr ? manager->OwnerWinControl() : nullptr;
    if (owner == nullptr || !owner->HandleAllocated()) return true;
    for (HWND window = owner->Handle(); window != nullptr; window = GetParent(window))
        if (!IsWindowEnabled(window)) return false;
    return true;
}

// The commands' states as the keys find them. They are brought up to date when the program is idle, and
// a program kept busy until the keys come (a document just read) has not been: a key tip collected then
// shows a command disabled that can run, and takes its letter without running it.
void UpdateCommandStates(TovBarAccessibilityHelper* AHelper) {
    if (AHelper == nullptr || !AHelper->IsOwnerAlive()) return;
    TovBarManager* manager = nullptr;
    try {
        manager = AHelper->OwningBarManager();
    } catch (const EovException&) {
        return;
    }
    if (TCustomForm* form = manager != nullptr ? manager->GetParentForm() : nullptr) form->UpdateActions();
}

bool SameKeyTips(const TovBarKeyTipDataList& A, const TovBarKeyTipDataList& B) {
    return std::equal(A.begin(), A.end(), B.begin(), B.end(), [](const auto& a, const auto& b) {
        return a->Info.KeyTip == b->Info.KeyTip && a->Info.Visible == b->Info.Visible &&
               a->Info.Enabled == b->Info.Enabled;
    });
}

} // namespace

TovBarNavigationController* BarNavigationController() {
    auto& instance = ControllerInstance();
    if (!instance) instance = std::make_unique<TovBarNavigationController>();
    return instance.get();
}

void ovFreeBarNavigationController() {
    ControllerInstance().reset();
}

bool ovBarKeyboardCuesShown() {
    const auto& instance = ControllerInstance();
    return instance && instance->KeyboardCuesShown();
}

void TovBarNavigationController::NoteKeyboardCues() {
    const bool shown = KeyboardCuesShown();
    if (shown != static_cast<bool>(FTextInputHold))
        FTextInputHold = shown ? std::make_unique<olva::win::THostTextInputHold>() : nullptr;
    if (shown == FCuesShown) return;
    FCuesShown = shown;
    TovBarManagerList* managers = BarManagerList();
    if (managers == nullptr) return;
    for (int i = 0; i < managers->Count(); ++i)
        if (TCustomForm* form = managers->Managers(i)->GetParentForm())
            if (form->HandleAllocated()) EnumChildWindows(form->Handle(), &RedrawBarControlWindow, 0);
}

void TovBarNavigationController::HoldKeyboardCues() {
    // What the bars show now: the key tip typed has ended the wait already.
    FCuesHeld = FCuesShown;
}

void TovBarNavigationController::ReleaseKeyboardCues() {
    FCuesHeld = false;
    NoteKeyboardCues();
}

TovBarNavigationController::TovBarNavigationController() = default;

TovBarNavigationController::~TovBarNavigationController() {
    RemoveKeyTipWindows();
    FKeyTipWaitRoot.Reset(nullptr);
    delete FKeyTipWaitTimer;
    delete FRetiredTimer;
}

// ---- Key tips

void TovBarNavigationController::FreeKeyTipWaitTimer() {
    delete FKeyTipWaitTimer;
    FKeyTipWaitTimer = nullptr;
}

void TovBarNavigationController::BeginKeyTipWait(TovBarAccessibilityHelper* AContainer) {
    if (AContainer == nullptr) throw EovException("");
    DropDeadObjects();
    delete FRetiredTimer;
    FRetiredTimer = nullptr;
    if (FKeyTipWaitRoot && !SameHelper(FKeyTipWaitRoot.Get(), AContainer)) {
        FreeKeyTipWaitTimer();
        FKeyTipWaitRoot.Reset(nullptr);
    }
    if (AreKeyTipsShown() || IsWaitingForKeyTips()) return;
    FKeyTipWaitRoot.Reset(AContainer);
    FKeyTipWaitTimer = uiCreateTimer(KeyTipWaitInterval, true,
                                     TNotifyEvent(this, &TovBarNavigationController::KeyTipWaitTimerTick));
    NoteKeyboardCues();
}

void TovBarNavigationController::EndKeyTipWait(bool AShowKeyTips) {
    FAltAlone = false;
    if (!IsWaitingForKeyTips()) return;
    FreeKeyTipWaitTimer();
    TovBarHelperRef root = FKeyTipWaitRoot;
    FKeyTipWaitRoot.Reset(nullptr);
    // A wait that ends while a modal window holds the program shows nothing behind it.
    if (AShowKeyTips && root->IsOwnerAlive() && HelperFormTakesInput(root.Get())) ShowKeyTips(root.Get(), {});
    NoteKeyboardCues();
}

void TovBarNavigationController::KeyTipWaitTimerTick(TObject*) {
    // The timer is not freed inside its own tick: it is retired and freed by the next wait.
    FRetiredTimer = FKeyTipWaitTimer;
    FKeyTipWaitTimer = nullptr;
    if (FRetiredTimer != nullptr) FRetiredTimer->SetEnabled(false);
    if (FAltAlone) EndKeyTipWait(true);
}

void TovBarNavigationController::RemoveKeyTipWindows() {
    for (auto& data : FKeyTipData)
        data->HideWindow(FKeyTipWindowsManager);
    FKeyTipData.clear();
}

void TovBarNavigationController::ShowKeyTips(TovBarAccessibilityHelper* AContainer,
                                             const std::string& ATypedText) {
    if (!SameHelper(AContainer, FKeyTipContainer.Get())) {
        if (FKeyTipContainer) RemoveKeyTipWindows();
        FKeyTipWindowsManager = nullptr;
        FKeyTipContainer.Reset(AContainer);
        FTypedText.clear();
        if (AContainer != nullptr) {
            FCuesHeld = false;
            const TovBarHelperRef container = FKeyTipContainer;
            UpdateCommandStates(AContainer);
            // The update showed other key tips itself: those stand.
            if (!SameHelper(AContainer, FKeyTipContainer.Get())) return;
            if (!container->IsOwnerAlive()) {
                // The update closed what the key tips were for.
                FKeyTipContainer.Reset(nullptr);
                NoteKeyboardCues();
                return;
            }
            AContainer->SupportsKeyTips(FKeyTipWindowsManager);
            if (FKeyTipWindowsManager != nullptr) FKeyTipWindowsManager->BeginUpdate();
            FTypedText = UpperCase(ATypedText);
            AContainer->CollectKeyTipsData(FKeyTipData);
            RefreshKeyTipWindows();
        }
    } else if (AContainer != nullptr && UpperCase(ATypedText) != FTypedText) {
        if (FKeyTipWindowsManager != nullptr) FKeyTipWindowsManager->BeginUpdate();
        FTypedText = UpperCase(ATypedText);
        RefreshKeyTipWindows();
    }
    NoteKeyboardCues();
}

void TovBarNavigationController::RefreshKeyTipWindows() {
    if (FKeyTipWindowsManager == nullptr) return;
    for (auto& data : FKeyTipData) {
        if (!data->Info.Visible) continue;
        if (!FTypedText.empty() && !TypedTextBegins(FTypedText, data->UpperKeyTip()))
            data->HideWindow(FKeyTipWindowsManager);
        else
            data->ShowWindow(FKeyTipWindowsManager);
    }
    FKeyTipWindowsManager->EndUpdate();
}

void TovBarNavigationController::FollowCommandStates() {
    TovBarHelperRef container = FKeyTipContainer;
    if (!container) return;
    UpdateCommandStates(container.Get());
    if (!SameHelper(container.Get(), FKeyTipContainer.Get())) return;
    if (!container->IsOwnerAlive()) {
        ShowKeyTips(nullptr, {});
        return;
    }
    TovBarKeyTipDataList now;
    container->CollectKeyTipsData(now);
    if (SameKeyTips(now, FKeyTipData)) return;
    RemoveKeyTipWindows();
    FKeyTipData = std::move(now);
    if (FKeyTipWindowsManager != nullptr) FKeyTipWindowsManager->BeginUpdate();
    RefreshKeyTipWindows();
}

void TovBarNavigationController::HideKeyTips() {
    EndKeyTipWait(false);
    ShowKeyTips(nullptr, {});
}

void TovBarNavigationController::EscapeKeyTips() {
    if (TovBarHelperRef container = FKeyTipContainer) container->EscapeFromKeyTips();
}

bool TovBarNavigationController::MatchKeyTip(WORD AKey, TShiftState AShift, TNotifyEvent& AHandler,
                                             bool& AMatched, bool AFromProcessKey) {
    AHandler = nullptr;
    AMatched = false;
    if (AreKeyTipsShown() && AKey == VK_ESCAPE) return true;
    bool result = IsCharacterKey(AKey);
    if (!result) return false;
    // With Alt the key is typing only when it matches (Alt+letter is also an accelerator).
    if (AShift.Contains(ssAlt)) result = false;
    TovBarKeyTipDataList waitList;
    const TovBarKeyTipDataList* candidates = &FKeyTipData;
    std::string typed = FTypedText;
    if (!AreKeyTipsShown()) {
        if (!IsWaitingForKeyTips()) return false;
        FKeyTipWaitRoot->CollectKeyTipsData(waitList);
        candidates = &waitList;
        typed.clear();
    }
    const char ch = uiGetCharFromKeyCode(AKey);
    const std::string text = typed + UpperCase(std::string(1, ch));
    for (const auto& data : *candidates) {
        if (!data->Info.Visible) continue;
        const std::string keyTip = data->UpperKeyTip();
        if (!TypedTextBegins(text, keyTip)) continue;
        AMatched = true;
        result = true;
        if (keyTip == text && data->Info.Enabled) AHandler = data->Info.OnExecute;
        break;
    }
    if (!AMatched && AFromProcessKey) MessageBeep(0);
    return result;
}

bool TovBarNavigationController::IsKeyTipKey(WORD AKey, TShiftState AShift) {
    TNotifyEvent handler;
    bool matched;
    return MatchKeyTip(AKey, AShift, handler, matched, false);
}

void TovBarNavigationController::TypeKeyTipKey(WORD AKey, TShiftState AShift) {
    TNotifyEvent handler;
    bool matched;
    MatchKeyTip(AKey, AShift, handler, matched, false);
    if (handler) {
        FKeyTipWaitRoot.Reset(nullptr);
        FreeKeyTipWaitTimer();
        handler(nullptr);
        return;
    }
    TovBarHelperRef container = FKeyTipContainer;
    if (!container) {
        container = FKeyTipWaitRoot;
        FKeyTipWaitRoot.Reset(nullptr);
        FreeKeyTipWaitTimer();
    }
    if (container)
        ShowKeyTips(container.Get(), FTypedText + UpperCase(std::string(1, uiGetCharFromKeyCode(AKey))));
}

// ---- Navigation

void TovBarNavigationController::EnterNavigationMode(TovBarAccessibilityHelper* AContainer) {
    if (AContainer == nullptr || !AContainer->IsOwnerAlive()) return;
    if (TovBarAccessibilityHelper* first = AContainer->GetFirstAccessibleObject()) {
        FNavigationMode = true;
        first->Select(false);
    }
    NoteKeyboardCues();
}

void TovBarNavigationController::LeaveNavigationMode() {
    FNavigationMode = false;
    NoteKeyboardCues();
}

TCustomovBarControl* TovBarNavigationController::GetNavigationBarControl() {
    auto* control = dynamic_cast<TCustomovBarControl*>(CurrentBarControl());
    if (control == nullptr) return nullptr;
    const bool accessible =
        control->Enabled() && (control->Handle() == nullptr || IsWindowEnabled(control->Handle()));
    if (!accessible || control->IsCustomizing()) return nullptr;
    return control;
}

bool TovBarNavigationController::DrivesBarControl(TCustomovBarControl* ABarControl) {
    return FNavigationMode && ABarControl != nullptr && ABarControl == GetNavigationBarControl();
}

void TovBarNavigationController::DropDeadObjects() {
    if (FSelectedObject && !FSelectedObject->IsOwnerAlive()) FSelectedObject.Reset(nullptr);
    // A bar that is no longer shown (a menu the keyboard went into, closed by the command it ran) holds no
    // selection: kept, it would go on taking the keys a selection takes, Alt among them, with nothing
    // selected and nothing shown.
    if (FSelectedObjectParent &&
        (!FSelectedObjectParent->IsOwnerAlive() || !FSelectedObjectParent->GetVisible())) {
        FSelectedObject.Reset(nullptr);
        FSelectedObjectParent.Reset(nullptr);
    }
    if (FKeyTipContainer && !FKeyTipContainer->IsOwnerAlive()) ShowKeyTips(nullptr, {});
    if (FKeyTipWaitRoot && !FKeyTipWaitRoot->IsOwnerAlive()) {
        FKeyTipWaitRoot.Reset(nullptr);
        FreeKeyTipWaitTimer();
    }
}

TovBarAccessibilityHelper* TovBarNavigationController::GetSelectedObject() {
    DropDeadObjects();
    if (TCustomovBarControl* bar = GetNavigationBarControl())
        if (TovBarItemControl* selected = bar->SelectedControl()) return ovBarItemControlHelper(selected);
    return FSelectedObject.Get();
}

TovBarAccessibilityHelper* TovBarNavigationController::GetSelectedObjectParent() {
    DropDeadObjects();
    if (TCustomovBarControl* bar = GetNavigationBarControl()) return ovBarControlHelper(bar);
    return FSelectedObjectParent.Get();
}

void TovBarNavigationController::SetSelectedObject(TovBarAccessibilityHelper* AObject,
                                                   TovBarAccessibilityHelper* AParent) {
    FSelectedObject.Reset(AObject);
    FSelectedObjectParent.Reset(AParent);
}

void TovBarNavigationController::ChangeSelectedObject(bool ALogical, TovBarAccessibilityHelper* ANew,
                                                      TovBarAccessibilityHelper* AOld) {
    if (ANew == nullptr) return;
    TovBarHelperRef keepNew(ANew);
    TovBarHelperRef old(AOld != nullptr ? AOld : GetSelectedObject());
    if (SameHelper(old.Get(), ANew)) return;
    if (old && old->IsOwnerAlive()) old->LoseSelection(ANew);
    if (ANew->IsOwnerAlive()) ANew->Select(ALogical);
}

void TovBarNavigationController::DeselectAssignedObject() {
    if (TovBarHelperRef selected = FSelectedObject) {
        if (selected->IsOwnerAlive()) selected->LoseSelection(nullptr);
        FSelectedObject.Reset(nullptr);
        FSelectedObjectParent.Reset(nullptr);
    }
}

void TovBarNavigationController::EndKeyboardHandling() {
    FAltAlone = false;
    FCuesHeld = false;
    DeselectAssignedObject();
    if (TovBarHelperRef selected = TovBarHelperRef(GetSelectedObject()))
        if (selected->IsOwnerAlive()) selected->LoseSelection(nullptr);
    FNavigationMode = false;
    HideKeyTips();
    NoteKeyboardCues();
}

TovBarAccessibilityHelper* TovBarNavigationController::KeyboardDrivenHelper() {
    if (FKeyTipContainer) return FKeyTipContainer.Get();
    if (FKeyTipWaitRoot) return FKeyTipWaitRoot.Get();
    if (FSelectedObjectParent) return FSelectedObjectParent.Get();
    if (FSelectedObject) return FSelectedObject.Get();
    if (FNavigationMode) return GetSelectedObjectParent();
    return nullptr;
}

bool TovBarNavigationController::EndKeyboardHandlingOfWaitingWindow() {
    DropDeadObjects();
    TovBarAccessibilityHelper* helper = KeyboardDrivenHelper();
    if (helper == nullptr || HelperFormTakesInput(helper)) return false;
    // The key tips and the selection belong to a window that waits behind a modal one: they go, so that
    // no key typed into the modal window runs a command behind it, and none stays drawn over it.
    EndKeyboardHandling();
    return true;
}

void TovBarNavigationController::ForgetObject(TovBarAccessibilityHelper* AObject) {
    if (SameHelper(FSelectedObject.Get(), AObject)) FSelectedObject.Reset(nullptr);
    if (SameHelper(FSelectedObjectParent.Get(), AObject)) {
        FSelectedObject.Reset(nullptr);
        FSelectedObjectParent.Reset(nullptr);
    }
    if (SameHelper(FKeyTipContainer.Get(), AObject)) ShowKeyTips(nullptr, {});
    if (SameHelper(FKeyTipWaitRoot.Get(), AObject)) {
        FKeyTipWaitRoot.Reset(nullptr);
        FreeKeyTipWaitTimer();
    }
}

void TovBarNavigationController::MouseDown(HWND AInOpenBar) {
    // Only what the keyboard started ends: a press in an open menu the mouse drives keeps its selection.
    const bool keyboardDriven = FNavigationMode || static_cast<bool>(FSelectedObject);
    FNavigationMode = false;
    FAltAlone = false;
    FCuesHeld = false;
    if (AInOpenBar == nullptr) {
        if (keyboardDriven || IsWaitingForKeyTips() || AreKeyTipsShown()) EndKeyboardHandling();
    } else {
        // The press goes to a command of a menu or popup the keyboard opened: deselecting the objects
        // that opened it would close it under the press, and a bar that let its selection go would no
        // longer take the mouse. The keyboard's selection is forgotten instead; the press selects what it
        // lands on.
        FSelectedObject.Reset(nullptr);
        FSelectedObjectParent.Reset(nullptr);
        HideKeyTips();
    }
    NoteKeyboardCues();
}

bool TovBarNavigationController::ClaimsKey(WORD AKey, TShiftState AShift) {
    if (IsArrow(AKey) || (AKey == VK_TAB && !AShift.Contains(ssCtrl))) return true;
    if (CurrentBarControl() == nullptr) {
        if (AKey == VK_MENU) return true;
        if (AKey == VK_F10) {
            TovBarAccessibilityHelper* parent = GetSelectedObjectParent();
            if (parent != nullptr) {
                TovBarManager* manager = parent->OwningBarManager();
                if (manager != nullptr && manager->UseF10ForMenu) return true;
            }
        }
    }
    if (TovBarAccessibilityHelper* selected = GetSelectedObject())
        return selected->AcceptsNavigationKey(AKey);
    if (TovBarAccessibilityHelper* parent = GetSelectedObjectParent())
        return parent->AcceptsNavigationKey(AKey);
    return false;
}

bool TovBarNavigationController::IsKeyForNavigation(WORD AKey, TShiftState AShift) {
    if (EndKeyboardHandlingOfWaitingWindow()) return false;
    if (ClaimsKey(AKey, AShift)) {
        TovBarAccessibilityHelper* parent = GetSelectedObjectParent();
        if (parent != nullptr && parent->AllowsChildNavigation(AKey)) return true;
    }
    if (IsWaitingForKeyTips() || AreKeyTipsShown()) return IsKeyTipKey(AKey, AShift);
    return false;
}

void TovBarNavigationController::ProcessKey(WORD AKey, TShiftState AShift,
                                            TovBarAccessibilityHelper* ASelected,
                                            TovBarAccessibilityHelper* AParent) {
    struct THandlingKey {
        bool& Flag;
        bool Previous;
        explicit THandlingKey(bool& AFlag) : Flag(AFlag), Previous(AFlag) { Flag = true; }
        ~THandlingKey() { Flag = Previous; }
    } handling(FHandlingKey);
    DropDeadObjects();

    TNotifyEvent handler;
    bool matched = false;
    if (IsWaitingForKeyTips()) {
        FAltAlone = false;
        UpdateCommandStates(FKeyTipWaitRoot.Get());
    }
    if (IsWaitingForKeyTips()) {
        if (MatchKeyTip(AKey, AShift, handler, matched, false) && matched) {
            TypeKeyTipKey(AKey, AShift);
            EndKeyTipWait(false);
            return;
        }
    }
    // A letter runs the command it names as the command stands now.
    if (AreKeyTipsShown() && AKey != VK_ESCAPE) FollowCommandStates();
    if (AreKeyTipsShown() && AKey != VK_ESCAPE) {
        if (MatchKeyTip(AKey, AShift, handler, matched, true)) {
            if (matched) TypeKeyTipKey(AKey, AShift);
            return;
        }
        HideKeyTips();
    }

    TovBarHelperRef parent(AParent != nullptr ? AParent : GetSelectedObjectParent());
    TovBarHelperRef selected(ASelected != nullptr ? ASelected : GetSelectedObject());
    TovBarHelperRef target = selected ? selected : parent;

    if (AKey == VK_ESCAPE && AreKeyTipsShown()) {
        EscapeKeyTips();
        return;
    }
    if (AKey == VK_MENU || AKey == VK_ESCAPE || AKey == VK_F10) {
        WORD key = AKey;
        if (AKey == VK_ESCAPE && target && target->TryNavigationKey(key, AShift)) return;
        if (target) target->LoseSelection(nullptr);
        return;
    }
    WORD key = AKey;
    if (target && target->TryNavigationKey(key, AShift)) return;
    TovBarAccessibilityHelper* next = nullptr;
    const int direction = ovBarNavigationDirectionOfKey(key, AShift);
    if (!selected) {
        // Ctrl+Tab on a bar with nothing selected goes on to the next bar, as it does from an item.
        if (parent && key == VK_TAB && AShift.Contains(ssCtrl))
            next = parent->GetNextLogicalChild(-1, AShift);
        else if (parent)
            next = parent->DefaultSelectableObject(direction);
    } else if (key == VK_TAB) {
        next = selected->GetNextLogicalObject(AShift);
    } else {
        next = selected->GetNextAccessibleObject(direction);
    }
    ChangeSelectedObject(key == VK_TAB, next, selected.Get());
}
