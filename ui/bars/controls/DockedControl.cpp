/*
 * Follows a press on a caption button from start to click, keeps the columns and bars of a dock
 * row in step, and supports the fading of a toolbar's mark and MDI buttons. A press opens with
 * BeginCaptionButtonTracking and closes with either the End or the Cancel method, which share
 * FTracking and FTrackedButton. A row owns its columns but only points to its bars, and a bar can
 * belong to it without having a column. Adding or removing a column refreshes the bars' one-on-row
 * flag.
 */
#include "ui/bars/controls/DockedControl.h"

#include "ui/bars/Bar.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/bars/controls/DockControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/hints/BarHintController.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/painting/BarPainterInterfaces.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Bitmaps.h"
#include "ui/core/graphics/Canvas.h"

#include <algorithm>

// ---- Docked control

TovBarCaptionButtons* TovBarDockedControl::GetCaptionButtons() const {
    // The bar comes from a virtual method, so a derived control can show the buttons of another
    // bar.
    TovBar* bar = GetCaptionButtonsBar();
    return bar != nullptr ? bar->CaptionButtons() : nullptr;
}

bool TovBarDockedControl::HasCaptionButtons() const {
    TovBarCaptionButtons* buttons = GetCaptionButtons();
    return buttons != nullptr && buttons->Count() > 0;
}

int TovBarDockedControl::GetCaptionButtonAtPos(POINT P) const {
    TovBarCaptionButtons* buttons = GetCaptionButtons();
    return buttons != nullptr ? buttons->IndexAtPos(P) : -1;
}

void TovBarDockedControl::CaptionButtonHint(TovBarCaptionButton* AButton, bool AShow) {
    TovBarHintController& hints = TovBarHintController::Instance();
    if (AShow)
        hints.ActivateHint(FManager, true, std::string(), AButton);
    else if (hints.HintObject() == AButton)
        hints.HideHint(FManager);
}

void TovBarDockedControl::CaptionButtonClick(int AIndex) {
    // Runs before the buttons are fetched, so AIndex is checked against the list as this call
    // leaves it.
    BeforeCaptionButtonClick();
    TovBarCaptionButtons* buttons = GetCaptionButtons();
    if (buttons != nullptr && AIndex >= 0 && AIndex < buttons->Count()) buttons->Items(AIndex)->DoClick();
}

// The states follow from P and APressed alone; AIndex plays no part in this version.
void TovBarDockedControl::UpdateCaptionButtonStates(POINT P, bool APressed, int AIndex) {
    if (HasCaptionButtons()) GetCaptionButtons()->UpdateStates(P, APressed);
}

bool TovBarDockedControl::BeginCaptionButtonTracking(POINT P) {
    // A press still open is closed first, so its button does not keep the pressed look.
    CancelCaptionButtonTracking();
    const int index = GetCaptionButtonAtPos(P);
    if (index == -1) return false;
    FTracking = true;
    FTrackedButton = index;
    UpdateCaptionButtonStates(P, true, index);
    return true;
}

// The tracked index stays the same when the mouse leaves the button, so coming back and releasing
// there still clicks.
void TovBarDockedControl::TrackCaptionButton(POINT P) {
    if (FTracking) UpdateCaptionButtonStates(P, true, FTrackedButton);
}

bool TovBarDockedControl::EndCaptionButtonTracking(POINT P) {
    if (!FTracking) return false;
    const int index = FTrackedButton;
    // Released over another button, or outside every button, the press does nothing.
    const bool clicked = GetCaptionButtonAtPos(P) == index;
    // The press is closed before the click runs, so a cancel that arrives during the click finds
    // nothing to do. After the click only a local variable is read.
    FTracking = false;
    FTrackedButton = -1;
    UpdateCaptionButtonStates(P, false, index);
    if (clicked) CaptionButtonClick(index);
    return clicked;
}

void TovBarDockedControl::CancelCaptionButtonTracking() {
    if (!FTracking) return;
    const int index = FTrackedButton;
    FTracking = false;
    FTrackedButton = -1;
    // The point (-1, -1) stands for a mouse over no button.
    UpdateCaptionButtonStates(POINT{-1, -1}, false, index);
}

// Only the look is reset. An open press stays tracked, and its release still decides about the
// click.
void TovBarDockedControl::MouseLeave() {
    TCustomovBarControl::MouseLeave();
    UpdateCaptionButtonStates(POINT{-1, -1}, false, -1);
}

// ---- Rows and columns

void TovDockCol::StorePosition() {
    // The column must have a window here, although the row's methods also accept one without.
    const TRect bounds = FBarControl->BoundsInDock();
    Pos = TPoint{bounds.left, bounds.top};
}

// The columns go first, then the dock is told of each bar that leaves. The loop runs over a copy,
// so a change to FBars during BarLeftRow does not disturb it.
TovDockRow::~TovDockRow() {
    while (!FCols.empty())
        FCols.pop_back();
    for (TovBar* bar : std::vector<TovBar*>(FBars))
        if (FDockControl != nullptr) FDockControl->BarLeftRow(bar, this);
    FBars.clear();
}

TovDockCol* TovDockRow::AddCol(TovBarControl* ABarControl) {
    return InsertCol(GetColCount(), ABarControl);
}

// An index out of range is moved to the nearest end: -3 inserts first, 99 in a row of two appends.
// The window's bar joins the row too unless it is already there.
TovDockCol* TovDockRow::InsertCol(int AIndex, TovBarControl* ABarControl) {
    AIndex = std::clamp(AIndex, 0, GetColCount());
    auto column = std::make_unique<TovDockCol>(this, ABarControl);
    TovDockCol* result = column.get();
    FCols.insert(FCols.begin() + AIndex, std::move(column));
    if (ABarControl != nullptr && ABarControl->Bar() != nullptr && !ContainsBar(ABarControl->Bar()))
        FBars.push_back(ABarControl->Bar());
    UpdateOneOnRow();
    return result;
}

int TovDockRow::ColIndexOf(const TovBarControl* ABarControl) const {
    for (int i = 0; i < GetColCount(); ++i)
        if (FCols[i]->BarControl() == ABarControl) return i;
    return -1;
}

void TovDockRow::RemoveColOf(TovBarControl* ABarControl) {
    const int index = ColIndexOf(ABarControl);
    if (index >= 0) RemoveCol(index);
}

// The bar stays in FBars, so it still belongs to the row after its window's column is gone. An
// index out of range is ignored.
void TovDockRow::RemoveCol(int AIndex) {
    if (AIndex < 0 || AIndex >= GetColCount()) return;
    FCols.erase(FCols.begin() + AIndex);
    UpdateOneOnRow();
}

bool TovDockRow::ContainsBar(const TovBar* ABar) const {
    return std::find(FBars.begin(), FBars.end(), ABar) != FBars.end();
}

void TovDockRow::AddBar(TovBar* ABar) {
    if (ABar == nullptr || ContainsBar(ABar)) return;
    // The bar is listed before AddCol is called, so InsertCol finds it and does not add it twice.
    FBars.push_back(ABar);
    auto* window = dynamic_cast<TovBarControl*>(ABar->GetControl());
    if (GetColCount() < BarCount() && window != nullptr && FDockControl != nullptr &&
        ABar->GetRealDockControl() == static_cast<IovBarDock*>(FDockControl) && ColIndexOf(window) < 0) {
        TovDockCol* column = AddCol(window);
        // The new column starts from the place the bar itself remembers, not from the window's
        // present bounds.
        column->Pos = TPoint{ABar->DockedLeft(), ABar->DockedTop()};
    }
}

bool TovDockRow::RemoveBar(TovBar* ABar, bool AFreeWhenEmpty) {
    auto it = std::find(FBars.begin(), FBars.end(), ABar);
    if (it == FBars.end()) return false;
    FBars.erase(it);
    // Goes backwards because RemoveCol shifts the columns after the one it erases.
    for (int i = GetColCount() - 1; i >= 0; --i)
        if (FCols[i]->BarControl() != nullptr && FCols[i]->BarControl()->Bar() == ABar) RemoveCol(i);
    if (FBars.empty() && AFreeWhenEmpty && FDockControl != nullptr) {
        // The row must not be touched after this call, and a caller that gets true has to drop its
        // pointer.
        FDockControl->FreeRow(this);
        return true;
    }
    return false;
}

bool TovDockRow::HasDockedWindow() const {
    for (TovBar* bar : FBars) {
        IovBarControl* control = bar->GetControl();
        if (control != nullptr && control->DockingStyle() != dsNone) return true;
    }
    // A column's window may have no bar and so be missing from FBars, which is why the columns are
    // asked as well.
    for (const auto& column : FCols)
        if (column->BarControl() != nullptr && column->BarControl()->DockingStyleOf() != dsNone) return true;
    return false;
}

// Adding a second column clears the flag on both bars, and removing one sets it again on the bar
// that remains. The bar of the removed column keeps its last value, since only present columns are
// visited.
void TovDockRow::UpdateOneOnRow() {
    const bool alone = GetColCount() == 1;
    for (const auto& column : FCols)
        if (column->BarControl() != nullptr && column->BarControl()->Bar() != nullptr)
            column->BarControl()->Bar()->SetOneOnRow(alone);
}

// ---- Fading helpers

TovBarControlMarkFadingHelper::~TovBarControlMarkFadingHelper() {
    // The fader must not keep a pointer to a destroyed helper. The toolbar is used here, so it has
    // to outlive the helper.
    if (IovFader* fader = FToolbar->GetFader()) fader->Remove(this, true);
}

bool TovBarControlMarkFadingHelper::IsFadable() {
    return FToolbar->IsFadingAvailable() && FToolbar->HasMark() && FToolbar->GetMarkState() != 2;
}

// Both images stay null when the painter cannot fade. Otherwise the caller receives two bitmaps
// and owns them.
void TovBarControlMarkFadingHelper::ProvideFadeImages(TuiBitmap32*& AFadeOutImage,
                                                      TuiBitmap32*& AFadeInImage) {
    AFadeOutImage = nullptr;
    AFadeInImage = nullptr;
    auto* fading = dynamic_cast<IovBarFadingPainter*>(FToolbar->GetPainter());
    if (fading == nullptr) return;
    const TRect mark = FToolbar->GetMarkRectInWindow();
    // The bitmaps hold only the mark, so its rectangle is moved to the origin: a mark 12 wide and
    // 20 high gives {0, 0, 12, 20}.
    const TRect r{0, 0, uiWidthOfRect(mark), uiHeightOfRect(mark)};
    auto out = std::make_unique<TuiBitmap32>(r, true);
    auto in = std::make_unique<TuiBitmap32>(r, true);
    fading->DrawBarMarkFadeImage(FToolbar, out->GetuiCanvas()->Handle(), r, 0);
    fading->DrawBarMarkFadeImage(FToolbar, in->GetuiCanvas()->Handle(), r, 1);
    if (fading->FadingImagesNeedOpaque()) {
        out->MakeOpaque();
        in->MakeOpaque();
    }
    // Ownership is given up only after both images are drawn, so an exception before this point
    // frees them.
    AFadeOutImage = out.release();
    AFadeInImage = in.release();
}

void TovBarControlMarkFadingHelper::DrawFadeStep() {
    if (TovBarPainter* painter = FToolbar->GetPainter()) painter->BarRedrawMark(FToolbar);
}

TovBarControlMDIButtonFadingHelper::~TovBarControlMDIButtonFadingHelper() {
    if (IovFader* fader = FToolbar->GetFader()) fader->Remove(this, true);
}

bool TovBarControlMDIButtonFadingHelper::IsFadable() {
    return FToolbar->IsFadingAvailable() && FToolbar->HasMDIButtons();
}

// Repaints the whole toolbar for each step, while the mark's helper redraws just the mark.
void TovBarControlMDIButtonFadingHelper::DrawFadeStep() {
    FToolbar->Repaint();
}

// A null helper is accepted, and IsFadable is asked on each call because its answer changes with
// the toolbar's state.
void ovFadeInHelper(TovFadingObjectHelper* AHelper) {
    if (AHelper != nullptr && AHelper->IsFadable()) AHelper->FadeIn();
}

void ovFadeOutHelper(TovFadingObjectHelper* AHelper) {
    if (AHelper != nullptr && AHelper->IsFadable()) AHelper->FadeOut();
}
