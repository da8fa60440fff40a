/*
 * Links bar items, managers, controls and windows by walking owner chains, parent windows and the
 * manager list, and tracks which bar control is current. Two lists of bare pointers hold that
 * state: AddBarControl enters a bar window as live, SetCurrentBarControl puts it on top of the
 * active stack, and ReleaseCurrentBarControl takes it off and brings back an earlier one.
 * RemoveBarControl has to run before the object dies. The remaining routines keep no state of
 * their own and work from their arguments and the current window, focus and keyboard state.
 */
#include "ui/bars/BarRoutines.h"

#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiShapes.h"
#include "platform/vcl/Control.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarItemRegistry.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarWindows.h"
#include "ui/painters/popups/PopupWindowHelpers.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

namespace {

std::vector<IovBarControl*>& LiveControls() {
    // A function-local static is built on first use, so the list is ready even for a call made
    // during static initialization.
    static std::vector<IovBarControl*> controls;
    return controls;
}

// The active bar control and the ones it replaced, newest last.
std::vector<IovBarControl*>& ActiveStack() {
    static std::vector<IovBarControl*> stack;
    return stack;
}

} // namespace

TovBarItemControl* ControlOfLink(TovBarItemLink* ALink) {
    return ALink ? ALink->Control() : nullptr;
}

TovBarItemLink* LinkOfControl(TovBarItemControl* AControl) {
    return AControl ? AControl->ItemLink() : nullptr;
}

TovBarItem* GetItemOfControl(TovBarItemControl* AControl) {
    return AControl ? AControl->Item() : nullptr;
}

TovBarItem* ItemOfLink(TovBarItemLink* ALink) {
    return ALink ? ALink->Item() : nullptr;
}

void RepaintItemControl(TovBarItemControl* AControl) {
    if (AControl) AControl->Repaint();
}

TovBarManager* GetBarManagerOfComponent(TComponent* AComponent) {
    if (AComponent == nullptr) return nullptr;
    if (auto* manager = dynamic_cast<TovBarManager*>(AComponent)) return manager;
    // The list may not exist. With several managers under one owner, the first in list order wins.
    if (TovBarManagerList* list = BarManagerList())
        for (int i = 0; i < list->Count(); ++i)
            if (list->Managers(i)->Owner() == AComponent) return list->Managers(i);
    return nullptr;
}

TovBarManager* FindBarManagerOfWindow(HWND AWindow) {
    return GetBarManagerOfComponent(FindControl(AWindow));
}

TWinControl* FindWindowedOwner(TComponent* AComponent) {
    for (TComponent* c = AComponent; c != nullptr; c = c->Owner())
        if (auto* control = dynamic_cast<TWinControl*>(c)) return control;
    return nullptr;
}

TovBarManager* FindBarManagerOfComponentWindow(TComponent* AComponent) {
    TWinControl* control = FindWindowedOwner(AComponent);
    if (control == nullptr || !control->HandleAllocated()) return nullptr;
    // Each step climbs by window: FindParentVCLControl gives the next control above, and its null
    // at a top-level window ends the walk. A control without a handle ends it too, but only after
    // it was asked for its manager.
    for (TWinControl* c = control; c != nullptr;
         c = c->HandleAllocated() ? FindParentVCLControl(c->Handle()) : nullptr)
        if (TovBarManager* manager = GetBarManagerOfComponent(c)) return manager;
    return nullptr;
}

TWinControl* FindParentVCLControl(HWND AWindow) {
    HWND wnd = AWindow;
    // The style is tested before each climb, because GetParent on a popup returns its owner and
    // would lead out of this window tree.
    while (wnd != nullptr && (GetWindowLong(wnd, GWL_STYLE) & WS_CHILD) != 0) {
        wnd = GetParent(wnd);
        if (TWinControl* control = FindControl(wnd)) return control;
    }
    return nullptr;
}

TWinControl* FindWindowVCLControl(HWND AWindow) {
    // There is no WS_CHILD test here, so the walk can pass from a popup to its owner.
    for (HWND wnd = AWindow; wnd != nullptr; wnd = GetParent(wnd))
        if (TWinControl* control = FindControl(wnd)) return control;
    return nullptr;
}

TCustomForm* GetControlForm(TWinControl* AControl, TovFormKind AKind) {
    if (AControl == nullptr || !AControl->HandleAllocated()) return nullptr;
    TCustomForm* result = nullptr;
    for (HWND wnd = AControl->Handle(); wnd != nullptr; wnd = GetParent(wnd)) {
        if (auto* form = dynamic_cast<TCustomForm*>(FindControl(wnd))) {
            // Unless the nearest form is wanted, a form found later overwrites an earlier one, so
            // the outermost remains.
            result = form;
            // There are no MDI children here, so kind 1 finds the outermost form like kind 0.
            if (AKind == fkNearest) break;
        }
        // The top-level window itself has been looked at by now; stopping here keeps the walk from
        // going on to its owner.
        if ((GetWindowLong(wnd, GWL_STYLE) & WS_CHILD) == 0) break;
    }
    return result;
}

TCustomForm* GetFormOfComponent(TComponent* AComponent) {
    return GetControlForm(FindWindowedOwner(AComponent), fkNearest);
}

bool BarManagerBelongsToWindow(TovBarManager* AManager, HWND AOwnerWindow) {
    TWinControl* owner = AManager ? AManager->OwnerWinControl() : nullptr;
    if (owner == nullptr || !owner->HandleAllocated()) return false;
    for (HWND wnd = owner->Handle(); wnd != nullptr; wnd = GetParent(wnd)) {
        if (wnd == AOwnerWindow) return true;
        if ((GetWindowLong(wnd, GWL_STYLE) & WS_CHILD) == 0) break;
    }
    return false;
}

bool IsControlInside(TWinControl* AParent, TControl* AControl) {
    if (AParent == nullptr || AControl == nullptr) return false;
    auto* windowed = dynamic_cast<TWinControl*>(AControl);
    // A control without a window of its own is judged by the window of its parent. IsChild is
    // false for a window and itself, hence the separate comparison of the handles below.
    TWinControl* holder = windowed ? windowed : AControl->Parent();
    if (AParent->HandleAllocated() && holder != nullptr && holder->HandleAllocated())
        return AParent->Handle() == holder->Handle() || IsChild(AParent->Handle(), holder->Handle());
    for (TControl* c = AControl; c != nullptr; c = c->Parent())
        if (c == AParent) return true;
    return false;
}

bool IsControlOfBarManager(TovBarManager* AManager, TControl* AControl) {
    return AManager != nullptr && IsControlInside(AManager->OwnerWinControl(), AControl);
}

bool HasAsParent(HWND AWindow, HWND AParentWindow) {
    if (AParentWindow == nullptr) return false;
    // Starts at the parent, so a window does not count as its own ancestor.
    for (HWND wnd = GetParent(AWindow); wnd != nullptr; wnd = GetParent(wnd))
        if (wnd == AParentWindow) return true;
    return false;
}

bool IsWindowOrParentFocused(HWND AWindow) {
    const HWND focus = GetFocus();
    for (HWND wnd = AWindow; wnd != nullptr; wnd = GetParent(wnd)) {
        if (wnd == focus) return true;
        if ((GetWindowLong(wnd, GWL_STYLE) & WS_CHILD) == 0) break;
    }
    return false;
}

bool IsAnotherApplicationWindow(HWND AWindow) {
    // Every window of the window system belongs to this program; a handle that names no window does not.
    if (AWindow == nullptr) return true;
    DWORD process = 0;
    return GetWindowThreadProcessId(AWindow, &process) == 0;
}

bool IsMousePressMessage(UINT AMessage) {
    return IsMouseButtonDownMessage(AMessage);
}

void FreeGdiHandle(HGDIOBJ& AHandle) {
    if (AHandle != nullptr) DeleteObject(AHandle);
    AHandle = nullptr;
}

void RestoreSelectedGdiObject(HDC ADC, HGDIOBJ APrevious) {
    // The order matters: GDI does not delete a pen or brush that is still selected into a DC, so
    // the earlier object goes back in first.
    if (HGDIOBJ replaced = SelectObject(ADC, APrevious)) DeleteObject(replaced);
}

void FillPolygonWithColor(HDC ADC, const std::vector<POINT>& APoints, TColor AFillColor, TColor APenColor) {
    if (APoints.empty()) return;
    // The new pen and brush are referenced by nothing but the DC, so the two restore calls at the
    // end are what frees them. Without those calls each polygon would leak two GDI objects.
    HGDIOBJ previousPen = SelectObject(ADC, CreatePen(PS_SOLID, 1, ColorToRGB(APenColor)));
    HGDIOBJ previousBrush = SelectObject(ADC, CreateSolidBrush(ColorToRGB(AFillColor)));
    Polygon(ADC, APoints.data(), static_cast<int>(APoints.size()));
    RestoreSelectedGdiObject(ADC, previousBrush);
    RestoreSelectedGdiObject(ADC, previousPen);
}

void FreeWindowHandle(HWND& AHandle, bool ADestroyWindow) {
    if (ADestroyWindow && AHandle != nullptr) DestroyWindow(AHandle);
    AHandle = nullptr;
}

void KillCharMessages(HWND AWindow) {
    MSG msg;
    while (PeekMessage(&msg, AWindow, WM_CHAR, WM_CHAR, PM_REMOVE)) {
    }
}

void ActivateTopLevelParentWindow(HWND AWindow) {
    HWND wnd = AWindow;
    while (wnd != nullptr && (GetWindowLong(wnd, GWL_STYLE) & WS_CHILD) != 0)
        wnd = GetParent(wnd);
    if (wnd != nullptr) SetActiveWindow(wnd);
}

// ---- Active bar control

IovBarControl* CurrentBarControl() {
    return ActiveStack().empty() ? nullptr : ActiveStack().back();
}

void SetCurrentBarControl(IovBarControl* AControl) {
    if (AControl == nullptr || CurrentBarControl() == AControl) return;
    // Taking out an older entry first keeps a control from being stacked twice. Example: with A,
    // B, C stacked, activating A gives B, C, A, and releasing A returns to C if C is still live
    // and active.
    std::erase(ActiveStack(), AControl);
    ActiveStack().push_back(AControl);
}

void ReleaseCurrentBarControl(IovBarControl* AControl) {
    // The loop below asks BarControlExists before IsActive, because a stacked pointer must not be
    // called once its window is gone. Entries that fail are dropped for good, not just passed
    // over.
    std::erase(ActiveStack(), AControl);
    // The previous one comes back only while it is alive and active.
    while (!ActiveStack().empty() &&
           (!BarControlExists(ActiveStack().back()) || !ActiveStack().back()->IsActive()))
        ActiveStack().pop_back();
}

TovBarManager* CurrentBarManager() {
    IovBarControl* control = CurrentBarControl();
    if (control == nullptr) return nullptr;
    // The manager comes from the selected control's link, so a current bar with nothing selected
    // gives null.
    if (TovBarItemControl* selected = control->SelectedControl())
        if (TovBarItemLink* link = selected->ItemLink()) return link->OwningBarManager();
    return nullptr;
}

void AddBarControl(IovBarControl* AControl) {
    if (!BarControlExists(AControl)) LiveControls().push_back(AControl);
}

void RemoveBarControl(IovBarControl* AControl) {
    std::erase(LiveControls(), AControl);
    // The stack is cleared as well, so CurrentBarControl cannot return a removed control.
    std::erase(ActiveStack(), AControl);
}

bool BarControlExists(IovBarControl* AControl) {
    return AControl != nullptr &&
           std::find(LiveControls().begin(), LiveControls().end(), AControl) != LiveControls().end();
}

// ---- Keyboard navigation

void GetDirectionMetrics(const RECT& ASource, const RECT& ACandidate, int ADirection, double& ADeviation,
                         int& ADistance) {
    const double dx = (ACandidate.left + ACandidate.right) / 2.0 - (ASource.left + ASource.right) / 2.0;
    const double dy = (ACandidate.top + ACandidate.bottom) / 2.0 - (ASource.top + ASource.bottom) / 2.0;
    double angle = std::atan2(dy, dx) * 180.0 / 3.14159265358979323846;
    // Screen y grows downwards, so the angles run clockwise: right 0, down 90, left 180, up 270.
    // kRotation holds these in the order of the direction enum, which makes ADirection outside 0
    // to 3 invalid here.
    if (angle < 0) angle += 360;
    static const double kRotation[] = {180, 270, 0, 90};
    angle -= kRotation[ADirection];
    // Takes the shorter way round the circle. Example: for ndRight, a centre 10 to the right and
    // 10 up has the angle -45, made 315 above; 315 - 360 is -45, so the deviation is 45.
    ADeviation = std::min(std::fabs(angle >= 0 ? angle - 360 : angle + 360), std::fabs(angle));
    switch (ADirection) {
    case ndLeft:
        ADistance = ASource.left - ACandidate.right;
        break;
    case ndUp:
        ADistance = ASource.top - ACandidate.bottom;
        break;
    case ndRight:
        ADistance = ACandidate.left - ASource.right;
        break;
    default:
        ADistance = ACandidate.top - ASource.bottom;
        break;
    }
}

int GetNearestAccessibleObjectInDirection(const RECT& ASource, const std::vector<RECT>& ACandidates,
                                          int ADirection, bool AWrap) {
    if (ADirection < ndLeft || ADirection > ndDown) return -1;
    auto search = [&](const RECT& ASourceRect) {
        int best = -1, bestDistance = 0;
        double bestDeviation = 0;
        for (int i = 0; i < static_cast<int>(ACandidates.size()); ++i) {
            double deviation;
            int distance;
            GetDirectionMetrics(ASourceRect, ACandidates[i], ADirection, deviation, distance);
            // Drops candidates that overlap the source in this direction or lie behind it. One
            // that just touches its edge has distance 0 and stays.
            if (distance < 0) continue;
            // The gap decides and the deviation only breaks ties, so a close but oblique candidate
            // beats a straight one further off. On a full tie the lower index stays.
            if (best < 0 || distance < bestDistance ||
                (distance == bestDistance && deviation < bestDeviation)) {
                best = i;
                bestDistance = distance;
                bestDeviation = deviation;
            }
        }
        return best;
    };
    int result = search(ASource);
    // Wrapping repeats the search from a copy of the source placed far out on the opposite side.
    // Example: going left from a source spanning 0 to 20 with nothing to its left, the copy ends
    // at 0x3FFFFFFF, so the candidate with the greatest right edge is nearest. That bound is about
    // half the int range, so left + right in GetDirectionMetrics still fits in an int.
    if (result < 0 && AWrap && (ADirection == ndLeft || ADirection == ndRight)) {
        RECT moved = ASource;
        const int width = ASource.right - ASource.left;
        if (ADirection == ndLeft) {
            moved.right = 0x3FFFFFFF;
            moved.left = moved.right - width;
        } else {
            moved.left = -0x3FFFFFFF;
            moved.right = moved.left + width;
        }
        result = search(moved);
    }
    return result;
}

// ---- Text helpers

TShortCut GetShortCutFromKey(WORD AKey, LPARAM AKeyData) {
    if (AKey == 0) return 0;
    // The modifier bits are added, not or-ed, so AKey must not carry them already.
    TShortCut result = AKey;
    if (GetKeyState(VK_SHIFT) < 0) result += scShift;
    if (GetKeyState(VK_CONTROL) < 0) result += scCtrl;
    // Bit 29 of the key data is the context code, set while Alt is down.
    if ((AKeyData & 0x20000000) != 0) result += scAlt;
    return result;
}

std::string GetShortCutHintText(TShortCut AShortCut) {
    const std::string text = ShortCutToText(AShortCut);
    return text.empty() ? std::string() : " (" + text + ")";
}

int FindAccelCharPos(std::string& AText, bool ARemove) {
    int result = 0;
    // The last accelerator found wins. The bound leaves a single "&" at the very end alone, as no
    // character follows it.
    for (std::size_t i = 0; i + 1 < AText.size(); ++i) {
        if (AText[i] != '&') continue;
        // Either way i ends on the character after the "&": erasing pulls it to i, otherwise i
        // moves on to it. A second "&" there is literal and gets stepped over. The position counts
        // in the text as it is left: "&File" gives 2, but with ARemove it becomes "File" and gives
        // 1.
        if (ARemove)
            AText.erase(i, 1);
        else
            ++i;
        if (i < AText.size() && AText[i] != '&') result = static_cast<int>(i) + 1;
    }
    return result;
}

std::string CaptionUnderliningKey(const std::string& ACaption, const std::string& AKey) {
    // The shown characters, each with its spelling in the caption ("&&" for a shown "&").
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < ACaption.size(); ++i) {
        if (ACaption[i] != '&') {
            shown.emplace_back(1, ACaption[i]);
        } else if (i + 1 < ACaption.size() && ACaption[i + 1] == '&') {
            shown.emplace_back("&&");
            ++i;
        }
    }
    const auto upper = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
    // A key equal to shown.size() means not found, and the rebuilt caption then gets no mark.
    // Example: "&Save As" with key "a" skips the "a" in "Save" in the first pass, finds the "A"
    // after the space, and gives "Save &As".
    std::size_t key = shown.size();
    if (AKey.size() == 1 && AKey[0] != '&' && AKey[0] != ' ') {
        for (std::size_t i = 0; i < shown.size() && key == shown.size(); ++i) {
            const bool wordStart = i == 0 || std::isalnum(static_cast<unsigned char>(shown[i - 1][0])) == 0;
            if (wordStart && shown[i].size() == 1 && upper(shown[i][0]) == upper(AKey[0])) key = i;
        }
        for (std::size_t i = 0; i < shown.size() && key == shown.size(); ++i)
            if (shown[i].size() == 1 && upper(shown[i][0]) == upper(AKey[0])) key = i;
    }
    std::string caption;
    for (std::size_t i = 0; i < shown.size(); ++i)
        caption += (i == key ? "&" : "") + shown[i];
    return caption;
}

std::string RemoveAccelChars(const std::string& AText) {
    std::string text = AText;
    // FindAccelCharPos edits its argument, so it works on the copy; its position is not needed.
    FindAccelCharPos(text, true);
    return text;
}

std::string GetStoreSeparator(bool AIsRegistry) {
    return AIsRegistry ? "\\" : ".";
}

TovBarItemVisible BoolToItemVisible(bool AVisible) {
    return AVisible ? ivAlways : ivNever;
}

bool IsCharacterKey(WORD AKey) {
    const UINT ch = MapVirtualKey(AKey, 2 /* MAPVK_VK_TO_CHAR */);
    // Keys without a character map to 0, and dead keys have the top bit set, so both fail the
    // range. Space (32) and control characters such as Enter (13) are left out too.
    return ch < 65536 && ch > 32;
}

bool ovBarKillTimer(HWND AWindow, UINT_PTR& ATimerID) {
    if (ATimerID == 0) return false;
    const bool killed = KillTimer(AWindow, ATimerID) != 0;
    // When KillTimer fails the id is kept, so a later call can try again.
    if (killed) ATimerID = 0;
    return killed;
}
