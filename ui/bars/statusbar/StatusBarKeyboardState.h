// The keyboard-state panel style: a cell each for Caps Lock, Num Lock, Scroll Lock and Insert, lit while the
// key is toggled on (and not held down), following the keyboard through a 100 ms poll that tells the status
// bar once per tick whatever changed.
#pragma once

#include "platform/rtl/Set.h"
#include "ui/bars/statusbar/StatusBarPanelStyles.h"

#include <memory>
#include <vector>

class TTimer;
class TCanvas;

enum TovStatusBarKeyboardState { ovksCapsLock, ovksNumLock, ovksScrollLock, ovksInsert };
using TovStatusBarKeyboardStates = Set<TovStatusBarKeyboardState>;

class TovStatusBarKeyStateAppearance : public TPersistent {
public:
    TovStatusBarKeyStateAppearance(TovStatusBarKeyboardState AState, int AKeyCode, TColor AActiveFontColor,
                                   TColor AInactiveFontColor, const std::string& AActiveCaption,
                                   const std::string& AInactiveCaption);

    TovStatusBarKeyboardState KeyState() const { return FKeyState; }
    int KeyCode() const { return FKeyCode; }
    TColor ActiveFontColor() const { return FActiveFontColor; }
    void SetActiveFontColor(TColor AValue);
    TColor InactiveFontColor() const { return FInactiveFontColor; }
    void SetInactiveFontColor(TColor AValue);
    const std::string& ActiveCaption() const { return FActiveCaption; }
    void SetActiveCaption(const std::string& AValue);
    const std::string& InactiveCaption() const { return FInactiveCaption; }
    void SetInactiveCaption(const std::string& AValue);
    // The wider caption's width in the canvas font, plus 4.
    int GetCellTextWidth(TCanvas* ACanvas) const;
    void Assign(TPersistent* Source) override;

    TNotifyEvent OnChange;

protected:
    virtual void DoChange() { OnChange(this); }

private:
    TovStatusBarKeyboardState FKeyState;
    int FKeyCode;
    TColor FActiveFontColor, FInactiveFontColor;
    std::string FActiveCaption, FInactiveCaption;
};

// Watches keys' states and tells the status bar when one changed.
class TovStatusBarKeyboardStateNotifier {
public:
    explicit TovStatusBarKeyboardStateNotifier(TovStatusBar* AStatusBar);
    ~TovStatusBarKeyboardStateNotifier();
    // Any entry of the key goes; a new one is appended with the key's state now.
    void AddKey(int AKeyCode);
    // The first entry of the key goes; the others keep their order.
    void RemoveKey(int AKeyCode);
    std::vector<int> WatchedKeys() const;
    // One tick: every watched key's state read; one notice to the status bar when any changed.
    void Poll();

private:
    struct TWatchedKey {
        int KeyCode;
        int State;
    };
    TovStatusBar* FStatusBar;
    std::unique_ptr<TTimer> FTimer;
    std::vector<TWatchedKey> FKeys;
};

class TovStatusBarKeyboardStatePanelStyle : public TovStatusBarPanelStyle {
public:
    explicit TovStatusBarKeyboardStatePanelStyle(TovStatusBarPanel* AOwner);
    ~TovStatusBarKeyboardStatePanelStyle() override;

    TovStatusBarKeyboardStates KeyboardStates() const { return FKeyboardStates; }
    void SetKeyboardStates(TovStatusBarKeyboardStates AValue);
    // One cell over the whole panel (True) or a bevelled cell per key.
    bool FullRect() const { return FFullRect; }
    void SetFullRect(bool AValue);
    TovStatusBarKeyStateAppearance* Appearance(TovStatusBarKeyboardState AState) const {
        return FAppearances[static_cast<int>(AState)].get();
    }
    TovStatusBarKeyboardStateNotifier* Notifier() const { return FNotifier.get(); }
    // Whether the key shows lit: toggled on and not held, and never while designing.
    bool IsKeyActive(TovStatusBarKeyboardState AState) const;

    bool IsSizable() override { return false; }
    bool HasSeparateCells() override { return !FFullRect; }
    void AssignStyle(TovStatusBarPanelStyle* AStyle) override;
    void DrawContent(TuiCanvas* ACanvas, TRect R) override;
    int GetMinWidth() override;
    void RestoreDefaults() override;

private:
    std::vector<TovStatusBarKeyboardState> ShownKeys() const;

    std::unique_ptr<TovStatusBarKeyStateAppearance> FAppearances[4];
    TovStatusBarKeyboardStates FKeyboardStates;
    bool FFullRect = false;
    std::unique_ptr<TovStatusBarKeyboardStateNotifier> FNotifier;
};
