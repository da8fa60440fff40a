// TovBarNavigationController: the single, process-wide driver of keyboard navigation and key tips
// across bar accessibility helpers. The keyboard hook checks with it whether a key concerns it and
// then passes that key to ProcessKey. Holding Alt or F10 by itself for 500 ms brings up the key tips
// of the keyboard container; releasing it with no other key pressed starts navigation mode. It is in one of
// four states: idle, key-tip delay, key tips visible (typed letters filter them, a complete tip triggers its
// item), and navigation (arrows and Tab move the selection). Clicking, pressing Alt or F10 again, or calling
// EndKeyboardHandling goes back to idle. While not idle, bar captions underline their mnemonics (like
// the desktop's keyboard cues), and each bar manager's form is repainted when this switches.
#pragma once

#include "platform/vcl/ControlTypes.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"

#include <memory>
#include <string>

class TObject;
class TuiTimer;
namespace olva::win {
class THostTextInputHold;
}
class TCustomovBarControl;

class TovBarNavigationController {
public:
    // The interval Alt must be held before the key tips show.
    static constexpr unsigned KeyTipWaitInterval = 500;

    TovBarNavigationController();
    ~TovBarNavigationController();
    TovBarNavigationController(const TovBarNavigationController&) = delete;
    TovBarNavigationController& operator=(const TovBarNavigationController&) = delete;

    // ---- Alt alone (kept for the keyboard hook): Alt went down with nothing else
    bool AltAlone() const { return FAltAlone; }
    void SetAltAlone(bool AValue) { FAltAlone = AValue; }

    // ---- Key tips
    // Starts waiting for the key tips of AContainer (null raises EovException). A wait for another
    // container that still runs is ended without showing first: the keyboard hook starts waits on
    // Alt-down, where an exception must not escape.
    void BeginKeyTipWait(TovBarAccessibilityHelper* AContainer);
    void EndKeyTipWait(bool AShowKeyTips);
    bool IsWaitingForKeyTips() const { return static_cast<bool>(FKeyTipWaitRoot); }
    bool AreKeyTipsShown() const { return static_cast<bool>(FKeyTipContainer); }
    TovBarAccessibilityHelper* KeyTipContainer() const { return FKeyTipContainer.Get(); }
    TovBarAccessibilityHelper* KeyTipWaitRoot() const { return FKeyTipWaitRoot.Get(); }
    const TovBarKeyTipDataList& KeyTipData() const { return FKeyTipData; }
    const std::string& TypedText() const { return FTypedText; }
    // Shows the key tips of AContainer narrowed to ATypedText (null hides every key tip).
    void ShowKeyTips(TovBarAccessibilityHelper* AContainer, const std::string& ATypedText);
    void HideKeyTips();
    void EscapeKeyTips();
    // Whether the key is key-tip typing (an Escape while key tips show, or a character some shown key
    // tip starts with).
    bool IsKeyTipKey(WORD AKey, TShiftState AShift);

    // ---- Navigation
    void EnterNavigationMode(TovBarAccessibilityHelper* AContainer);
    void LeaveNavigationMode();
    bool NavigationMode() const { return FNavigationMode; }
    bool HandlingKey() const { return FHandlingKey; }
    // Navigation mode is on and the bar is the one the keyboard drives.
    bool DrivesBarControl(TCustomovBarControl* ABarControl);
    // The active bar control when it can take keyboard navigation (accessible and not customizing).
    TCustomovBarControl* GetNavigationBarControl();
    // The navigation bar's selected item control's helper when there is one, else the stored one.
    TovBarAccessibilityHelper* GetSelectedObject();
    TovBarAccessibilityHelper* GetSelectedObjectParent();
    void SetSelectedObject(TovBarAccessibilityHelper* AObject, TovBarAccessibilityHelper* AParent);
    // ANew gets the selection (AOld, by default the selected object, loses it first).
    void ChangeSelectedObject(bool ALogical, TovBarAccessibilityHelper* ANew,
                              TovBarAccessibilityHelper* AOld = nullptr);
    void ProcessKey(WORD AKey, TShiftState AShift, TovBarAccessibilityHelper* ASelected = nullptr,
                    TovBarAccessibilityHelper* AParent = nullptr);
    bool IsKeyForNavigation(WORD AKey, TShiftState AShift);
    bool ClaimsKey(WORD AKey, TShiftState AShift);
    // Whether the keyboard is in use (Alt held while the key tips are awaited, key tips shown, or
    // navigation mode): the captions then underline their mnemonics.
    bool KeyboardCuesShown() const {
        return IsWaitingForKeyTips() || AreKeyTipsShown() || FNavigationMode || FCuesHeld;
    }
    // A key tip that opens a window with key tips of its own (the application menu, opened from the
    // loop) keeps the cues on in between: the bars would otherwise repaint without their underlines and
    // again with them while the window opens. The next key tips shown, the end of keyboard handling or
    // ReleaseKeyboardCues let them go.
    void HoldKeyboardCues();
    void ReleaseKeyboardCues();
    // Back to idle: no waiting, no key tips, nothing selected.
    void EndKeyboardHandling();
    // Keyboard handling ends when the window it belongs to no longer takes input (a modal window came up
    // over it, which takes the keys itself): true when it did. Every key asks first, and so does the
    // window's being disabled.
    bool EndKeyboardHandlingOfWaitingWindow();
    // AObject's owner is going: whatever refers to it is dropped.
    void ForgetObject(TovBarAccessibilityHelper* AObject);
    void DeselectAssignedObject();
    // A mouse-down anywhere: navigation mode ends; a selection, a wait or shown key tips end keyboard
    // handling. AInOpenBar: the window of an open bar that the press landed in (a menu or popup the
    // keyboard opened): the keyboard's selection is forgotten and the bars stay open for the press.
    void MouseDown(HWND AInOpenBar = nullptr);

private:
    // Whether the key is key-tip typing; AHandler is set when a whole key tip was typed, AMatched when
    // some key tip starts with the typed text. From ProcessKey a key that matches nothing beeps.
    bool MatchKeyTip(WORD AKey, TShiftState AShift, TNotifyEvent& AHandler, bool& AMatched,
                     bool AFromProcessKey);
    void TypeKeyTipKey(WORD AKey, TShiftState AShift);
    void RefreshKeyTipWindows();
    // The shown key tips brought to the commands' states of now: a command enabled or disabled since
    // they were collected shows so, and its letter runs it (or not) accordingly.
    void FollowCommandStates();
    void RemoveKeyTipWindows();
    void FreeKeyTipWaitTimer();
    void KeyTipWaitTimerTick(TObject* ASender);
    // Drops references to helpers whose owners are gone.
    void DropDeadObjects();
    // The helper whose bar manager the keyboard drives now (key tips, their wait, the selection); null
    // when the keyboard drives nothing.
    TovBarAccessibilityHelper* KeyboardDrivenHelper();
    // Repaints the bar managers' forms when KeyboardCuesShown changed since it was last noted.
    void NoteKeyboardCues();

    TovBarHelperRef FKeyTipContainer;
    IovBarKeyTipWindowsManager* FKeyTipWindowsManager = nullptr;
    TovBarKeyTipDataList FKeyTipData;
    std::string FTypedText;
    TovBarHelperRef FKeyTipWaitRoot;
    TuiTimer* FKeyTipWaitTimer = nullptr;
    // A timer that ended its wait from its own tick is freed later, outside the tick.
    TuiTimer* FRetiredTimer = nullptr;
    TovBarHelperRef FSelectedObject;
    TovBarHelperRef FSelectedObjectParent;
    bool FNavigationMode = false;
    bool FHandlingKey = false;
    bool FAltAlone = false;
    bool FCuesShown = false;
    bool FCuesHeld = false;
    // While the keyboard drives the bars, letters are key tips, not text for the host's input method.
    std::unique_ptr<olva::win::THostTextInputHold> FTextInputHold;
};

// Whether the bars' captions underline their mnemonics now (false while no controller exists).
bool ovBarKeyboardCuesShown();

// The process-wide controller, made on first use.
TovBarNavigationController* BarNavigationController();
// Frees the controller (its waits and key tips end without showing); the next use makes a new one.
void ovFreeBarNavigationController();
