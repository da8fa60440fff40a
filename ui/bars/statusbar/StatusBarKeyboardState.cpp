/*
 * Shows Caps Lock, Num Lock, Scroll Lock and Insert as a row of small cells in one panel. A
 * notifier owned by the style polls the keys with a timer and tells the status bar when one
 * differs from its last recorded state. The bar then invalidates itself, and DrawContent reads the
 * keys afresh instead of using the notifier's record. Captions and colours sit in one appearance
 * object per key, in an array indexed by the key's enum value. Drawing and GetMinWidth add up the
 * cells in the same way and have to stay in step.
 */
#include "ui/bars/statusbar/StatusBarKeyboardState.h"

#include "platform/gdi/GdiText.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Timer.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/statusbar/StatusBar.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/TextFlags.h"

#include <algorithm>

// ---- Appearance

TovStatusBarKeyStateAppearance::TovStatusBarKeyStateAppearance(TovStatusBarKeyboardState AState, int AKeyCode,
                                                               TColor AActiveFontColor,
                                                               TColor AInactiveFontColor,
                                                               const std::string& AActiveCaption,
                                                               const std::string& AInactiveCaption)
    : FKeyState(AState), FKeyCode(AKeyCode), FActiveFontColor(AActiveFontColor),
      FInactiveFontColor(AInactiveFontColor), FActiveCaption(AActiveCaption),
      FInactiveCaption(AInactiveCaption) {}

// Like the other three setters, this reports a change even when the value is the same.
void TovStatusBarKeyStateAppearance::SetActiveFontColor(TColor AValue) {
    FActiveFontColor = AValue;
    DoChange();
}

void TovStatusBarKeyStateAppearance::SetInactiveFontColor(TColor AValue) {
    FInactiveFontColor = AValue;
    DoChange();
}

void TovStatusBarKeyStateAppearance::SetActiveCaption(const std::string& AValue) {
    FActiveCaption = AValue;
    DoChange();
}

void TovStatusBarKeyStateAppearance::SetInactiveCaption(const std::string& AValue) {
    FInactiveCaption = AValue;
    DoChange();
}

// Measures both captions and takes the wider, so the cell keeps its size when the key toggles.
// With widths of 24 for OVR and 20 for INS the result is 28. The caller has to select the font on
// the canvas first.
int TovStatusBarKeyStateAppearance::GetCellTextWidth(TCanvas* ACanvas) const {
    return std::max(ACanvas->TextWidth(FActiveCaption), ACanvas->TextWidth(FInactiveCaption)) + 4;
}

// Copies colours and captions but not the key itself, since an appearance stays tied to its slot.
// Going through the setters raises a change notice for each value.
void TovStatusBarKeyStateAppearance::Assign(TPersistent* Source) {
    if (auto* source = dynamic_cast<TovStatusBarKeyStateAppearance*>(Source)) {
        SetActiveFontColor(source->FActiveFontColor);
        SetInactiveFontColor(source->FInactiveFontColor);
        SetActiveCaption(source->FActiveCaption);
        SetInactiveCaption(source->FInactiveCaption);
        return;
    }
    TPersistent::Assign(Source);
}

// ---- Notifier

namespace {

// GetKeyState carries the toggle in its lowest bit. Keeping one byte gives a value from 0 to 255,
// which Poll compares and IsKeyActive tests. The state follows the messages the calling thread has
// processed, so this belongs on the window's thread.
int LowByteOfKeyState(int AKeyCode) {
    return static_cast<int>(static_cast<unsigned short>(::GetKeyState(AKeyCode)) & 0xFF);
}

} // namespace

TovStatusBarKeyboardStateNotifier::TovStatusBarKeyboardStateNotifier(TovStatusBar* AStatusBar)
    : FStatusBar(AStatusBar), FTimer(std::make_unique<TTimer>(nullptr)) {
    // Interval and handler are in place before the timer is enabled. The handler captures this
    // object, so the timer must not outlive it; it has no owner component and is freed with the
    // notifier.
    FTimer->SetInterval(100);
    FTimer->OnTimer = TNotifyEvent([this](TObject*) { Poll(); }, this);
    FTimer->SetEnabled(true);
}

TovStatusBarKeyboardStateNotifier::~TovStatusBarKeyboardStateNotifier() {
    FTimer->SetEnabled(false);
}

// An earlier entry for the key is removed first, so a key is watched once however often it is
// added. The current state is recorded with it, so the first tick does not report a change that
// did not happen.
void TovStatusBarKeyboardStateNotifier::AddKey(int AKeyCode) {
    std::erase_if(FKeys, [AKeyCode](const TWatchedKey& AKey) { return AKey.KeyCode == AKeyCode; });
    FKeys.push_back(TWatchedKey{AKeyCode, LowByteOfKeyState(AKeyCode)});
}

void TovStatusBarKeyboardStateNotifier::RemoveKey(int AKeyCode) {
    auto found = std::find_if(FKeys.begin(), FKeys.end(),
                              [AKeyCode](const TWatchedKey& AKey) { return AKey.KeyCode == AKeyCode; });
    if (found != FKeys.end()) FKeys.erase(found);
}

std::vector<int> TovStatusBarKeyboardStateNotifier::WatchedKeys() const {
    std::vector<int> keys;
    for (const TWatchedKey& key : FKeys)
        keys.push_back(key.KeyCode);
    return keys;
}

// Each differing key has its record updated before the bar is told, so the loop must not stop at
// the first change, or the others would cause extra repaints on later ticks. A key toggled on and
// off again between two ticks goes unnoticed.
void TovStatusBarKeyboardStateNotifier::Poll() {
    bool changed = false;
    for (TWatchedKey& key : FKeys) {
        const int state = LowByteOfKeyState(key.KeyCode);
        if (state == key.State) continue;
        key.State = state;
        changed = true;
    }
    // However many keys changed, the bar hears once a tick.
    if (changed && FStatusBar != nullptr) FStatusBar->KeyboardStateChanged();
}

// ---- Style

TovStatusBarKeyboardStatePanelStyle::TovStatusBarKeyboardStatePanelStyle(TovStatusBarPanel* AOwner)
    : TovStatusBarPanelStyle(AOwner), FKeyboardStates{ovksCapsLock, ovksNumLock, ovksScrollLock, ovksInsert} {
    // The active colour is taken from the font as it is now; a later change of the font's colour
    // does not reach the appearances.
    const TColor active = Font()->Color();
    struct TKey {
        TovStatusBarKeyboardState State;
        int Code;
        const char* Active;
        const char* Inactive;
    };
    // The first three keys have the same caption on and off and differ by colour alone, while
    // Insert changes its text: OVR when toggled on, INS when off.
    const TKey keys[] = {{ovksCapsLock, VK_CAPITAL, "CAPS", "CAPS"},
                         {ovksNumLock, VK_NUMLOCK, "NUM", "NUM"},
                         {ovksScrollLock, VK_SCROLL, "SCRL", "SCRL"},
                         {ovksInsert, VK_INSERT, "OVR", "INS"}};
    for (const TKey& key : keys) {
        auto appearance = std::make_unique<TovStatusBarKeyStateAppearance>(
            key.State, key.Code, active, clBtnShadow, key.Active, key.Inactive);
        // The handler is attached after construction and captures this style, so the destructor
        // clears it again.
        appearance->OnChange = TNotifyEvent([this](TObject*) { ChangeNotice(); }, this);
        FAppearances[key.State] = std::move(appearance);
    }
    // All four keys are watched, whichever are shown, so a hidden key's change also repaints the
    // bar. StatusBar() may be null here, which Poll allows for.
    FNotifier = std::make_unique<TovStatusBarKeyboardStateNotifier>(StatusBar());
    for (const TKey& key : keys)
        FNotifier->AddKey(key.Code);
}

// The notifier goes first, so no timer tick can arrive while the rest is taken down. Removing its
// keys reads the key codes from the appearances, which therefore have to be alive still.
TovStatusBarKeyboardStatePanelStyle::~TovStatusBarKeyboardStatePanelStyle() {
    for (int i = 3; i >= 0; --i)
        FNotifier->RemoveKey(FAppearances[i]->KeyCode());
    FNotifier.reset();
    for (auto& appearance : FAppearances)
        appearance->OnChange = nullptr;
}

void TovStatusBarKeyboardStatePanelStyle::SetKeyboardStates(TovStatusBarKeyboardStates AValue) {
    FKeyboardStates = AValue;
    ChangeNotice();
}

// A full rectangle drops the border around each key and takes the unbordered margins, 1 on either
// side instead of 2, so each cell becomes 2 narrower.
void TovStatusBarKeyboardStatePanelStyle::SetFullRect(bool AValue) {
    FFullRect = AValue;
    ChangeNotice(true);
}

// In the designer each key reads as off, so the display does not depend on the keyboard of whoever
// edits the form.
bool TovStatusBarKeyboardStatePanelStyle::IsKeyActive(TovStatusBarKeyboardState AState) const {
    TovStatusBar* bar = StatusBar();
    if (bar != nullptr && bar->IsDesigning()) return false;
    // Toggled on and not held down: exactly 1 in the state's low byte.
    return LowByteOfKeyState(FAppearances[AState]->KeyCode()) == 1;
}

// The order is fixed by this list and not by how the set was built. DrawContent and GetMinWidth
// both take their cells from it.
std::vector<TovStatusBarKeyboardState> TovStatusBarKeyboardStatePanelStyle::ShownKeys() const {
    std::vector<TovStatusBarKeyboardState> keys;
    for (TovStatusBarKeyboardState state : {ovksCapsLock, ovksNumLock, ovksScrollLock, ovksInsert})
        if (FKeyboardStates.Contains(state)) keys.push_back(state);
    return keys;
}

// Slot i stands for the same key in both styles, so the appearances can be copied pairwise. They
// come last, so the notices their setters raise find the new key set and rectangle mode already in
// place.
void TovStatusBarKeyboardStatePanelStyle::AssignStyle(TovStatusBarPanelStyle* AStyle) {
    TovStatusBarPanelStyle::AssignStyle(AStyle);
    if (auto* source = dynamic_cast<TovStatusBarKeyboardStatePanelStyle*>(AStyle)) {
        FKeyboardStates = source->FKeyboardStates;
        FFullRect = source->FFullRect;
        for (int i = 0; i < 4; ++i)
            FAppearances[i]->Assign(source->FAppearances[i].get());
    }
}

void TovStatusBarKeyboardStatePanelStyle::RestoreDefaults() {
    // Brings back the four keys; captions, colours and FFullRect are not reset here.
    FKeyboardStates = TovStatusBarKeyboardStates{ovksCapsLock, ovksNumLock, ovksScrollLock, ovksInsert};
    TovStatusBarPanelStyle::RestoreDefaults();
}

void TovStatusBarKeyboardStatePanelStyle::DrawContent(TuiCanvas* ACanvas, TRect R) {
    TovStatusBarPanelStyle::DrawContent(ACanvas, R);
    TovStatusBar* bar = StatusBar();
    if (bar == nullptr) return;
    // The font has to be set before the loop, because GetCellTextWidth measures with whatever the
    // canvas holds.
    ACanvas->Font()->Assign(Font());
    const std::vector<TovStatusBarKeyboardState> keys = ShownKeys();
    const TRect margins = TovStatusBarPainter::ContentMargins(!FFullRect);
    int left = R.left;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        TovStatusBarKeyStateAppearance* appearance = FAppearances[keys[i]].get();
        const bool active = IsKeyActive(keys[i]);
        const std::string& caption = active ? appearance->ActiveCaption() : appearance->InactiveCaption();
        TColor colour = active ? appearance->ActiveFontColor() : appearance->InactiveFontColor();
        // The colour is a local copy, so the appearance keeps its own. The painter's adjustment
        // runs first and the style's second, which gives the style the last word.
        TovStatusBarPainter::AdjustTextColor(bar, colour, active);
        AdjustTextColor(colour, active);
        // With borders and a text width of 30 from GetCellTextWidth the cell is 2 + 2 + 30 = 34
        // wide, and the next one starts 36 further right, after the separator of 2.
        const int width = margins.left + margins.right + appearance->GetCellTextWidth(ACanvas->Canvas());
        const TRect cell{left, R.top, left + width, R.bottom};
        if (!FFullRect && Owner() != nullptr)
            TovStatusBarPainter::DrawCellBorder(bar, Owner()->Bevel(), cell, ACanvas);
        ACanvas->Font()->SetColor(colour);
        // A clear brush lets the background show through behind the text. It is set back to solid
        // because later drawing shares this canvas.
        ACanvas->Brush()->SetStyle(bsClear);
        ACanvas->DrawText(caption, cell, uiTextSingleLine | uiTextVCentre | uiTextCentre, bar->Enabled());
        ACanvas->Brush()->SetStyle(bsSolid);
        if (i + 1 < keys.size()) left = cell.right + TovStatusBarPainter::SeparatorWidth();
    }
}

// Falls back to 50 when no key is shown or there is no canvas to measure with. Otherwise, with
// borders and text widths of 34, 30, 34 and 30, the cells come to 38 + 34 + 38 + 34 = 144, and
// three separators of 2 make 150. There is no separator after the last cell.
int TovStatusBarKeyboardStatePanelStyle::GetMinWidth() {
    const std::vector<TovStatusBarKeyboardState> keys = ShownKeys();
    if (keys.empty()) return 50;
    TovStatusBar* bar = StatusBar();
    TCanvas* canvas = bar != nullptr ? bar->Canvas() : nullptr;
    if (canvas == nullptr) return 50;
    // Measures with the same font that DrawContent uses, or the cells would not fit the width
    // reported here.
    canvas->Font()->Assign(Font());
    const TRect margins = TovStatusBarPainter::ContentMargins(!FFullRect);
    int width = 0;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        width += margins.left + margins.right + FAppearances[keys[i]]->GetCellTextWidth(canvas);
        if (i + 1 < keys.size()) width += TovStatusBarPainter::SeparatorWidth();
    }
    return width;
}
