/*
 * Keeps the state of one toolbar (place, row, caption, fonts, visibility) and passes its changes
 * on to the toolbar's window, its dock and its manager. Many setters store the value and then tell
 * the window through GetControl, which is null while the bar has no window, so a bar can be set up
 * completely before it is shown. SetVisible makes and frees that window, and UpdatePosition places
 * it in the dock named by GetRealDockControl or, without one, at the floating point. While the
 * manager loads, dock, style and visibility are only parked, and ApplyStreamedValues puts them
 * into effect afterwards. The collection at the end owns the bars and the built-in docks, and must
 * free the bars first.
 */
#include "ui/bars/Bar.h"

#include "platform/win/WinUser.h"

#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarWindows.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/bars/merging/BarMergeData.h"
#include "ui/bars/painting/BarFonts.h"

TovBar::TovBar(TComponent* AOwner)
    : TuiComponentCollectionItem(AOwner), FCaptionButtons(std::make_unique<TovBarCaptionButtons>(this)),
      FMergeData(std::make_unique<TovBarMergeData>()), FFont(new TFont), FGlyph(new TBitmap),
      FEditFont(new TFont) {
    // Both handlers are attached once the objects exist. FontChanged then sees edits made directly
    // on the object that Font() hands out, not just those made through SetFont.
    FFont->OnChange = TNotifyEvent(this, &TovBar::FontChanged);
    FCaptionButtons->OnChange = TuiCollectionChangeEvent(
        [this](TuiOwnedInterfacedCollection*, TCollectionItem*) { CaptionButtonsChanged(); }, this);
}

TovBar::~TovBar() {
    // The handler goes first, so that nothing the buttons do while being freed can call
    // CaptionButtonsChanged on a bar that is half gone.
    FCaptionButtons->OnChange = nullptr;
    FCaptionButtons.reset();
    delete FItemLinks;
    // FontChanged reaches the window through FItemLinks, which is already deleted here, so the
    // font must not report anything from now on.
    FFont->OnChange = nullptr;
    delete FFont;
    delete FEditFont;
    delete FGlyph;
}

void TovBar::SetGlyph(TBitmap* AValue) {
    FGlyph->Assign(AValue);
    if (IovBarControl* control = GetControl()) control->GlyphChanged();
}

// Runs for every change of FFont, whoever makes it. A change counts as the bar's own font unless
// ManagerFontChanged has raised FInternalFontChange around it. The edit font is derived again from
// FFont each time, before the window rebuilds with both.
void TovBar::FontChanged(TObject*) {
    if (!FInternalFontChange) FUseOwnFont = true;
    AssignSystemFont(FFont, FEditFont, false);
    if (IovBarControl* control = GetControl()) control->Rebuild();
}

void TovBar::SetFont(TFont* AValue) {
    // The rest happens in FontChanged, the font's change handler, which also turns FUseOwnFont on.
    FFont->Assign(AValue);
}

void TovBar::SetUseOwnFont(bool AValue) {
    if (FUseOwnFont == AValue) return;
    FUseOwnFont = AValue;
    // Turning the flag on keeps the present font as the bar's own; turning it off fetches the
    // manager's font again.
    if (!AValue) ManagerFontChanged();
}

void TovBar::ManagerFontChanged() {
    TovBarManager* manager = OwningBarManager();
    if (manager == nullptr) return;
    // A bar with its own font ignores the manager's and only has its edit font derived anew.
    if (FUseOwnFont) {
        AssignSystemFont(FFont, FEditFont, false);
        return;
    }
    // Tells FontChanged that this change comes from the manager. Without it the bar would mark the
    // manager's font as its own and stop following later changes.
    FInternalFontChange = true;
    try {
        FFont->Assign(manager->Font());
    } catch (...) {
        // Were the flag left up after a failure, a font the user sets later would not be
        // recognised as the bar's own.
        FInternalFontChange = false;
        throw;
    }
    FInternalFontChange = false;
}

// Undoes the bar's ties while the object is still whole: the manager's event first, then merging,
// the window, the dock, the main menu role and finally the items. This cannot wait for the
// destructor, because these steps still need the links and the owning manager.
void TovBar::BeforeDestruction() {
    TovBarManager* manager = OwningBarManager();
    if (manager != nullptr && !manager->BeingDestroyed()) manager->OnBarDelete(manager, this);
    // A freed bar leaves the bar it is merged into, restoring nothing, and gives the bars merged into it
    // their visibility back.
    if (TovBar* target = MergeTarget()) target->UnMerge(this, false);
    if (!FMergeData->MergedBars.empty()) UnMerge(nullptr, true);
    FMergeData->ClearSavedBars();
    // The window goes before the bar is taken out of its dock.
    if (FItemLinks != nullptr) FItemLinks->FreeBarControl();
    if (IovBarDock* dock = GetRealDockControl()) dock->RemoveBar(this);
    if (manager != nullptr && manager->GetMainMenuBar() == this) manager->SetMainMenuBar(nullptr);
    if (manager != nullptr) {
        manager->RemoveWaitingBar(this);
        for (int i = 0; i < manager->ItemCount(); ++i)
            manager->Items(i)->BarNotification(this, 1);
    }
    TuiComponentCollectionItem::BeforeDestruction();
}

TovBarManager* TovBar::OwningBarManager() const {
    // Null when the bar has no parent or the parent is no bar manager, so callers have to test the
    // result.
    return dynamic_cast<TovBarManager*>(GetParentComponent());
}

TovBars* TovBar::GetManagerBars() const {
    TovBarManager* manager = OwningBarManager();
    return manager ? manager->Bars() : nullptr;
}

TovBarItemLinks* TovBar::ItemLinks() const {
    return FItemLinks;
}

IovBarControl* TovBar::GetControl() const {
    return FItemLinks ? FItemLinks->BarControl() : nullptr;
}

IovBarDock* TovBar::GetRealDockControl() const {
    if (FDockControl != nullptr) return FDockControl;
    TovBars* bars = GetManagerBars();
    return bars ? bars->DockControls(FDockingStyle) : nullptr;
}

TuiComponentCollection* TovBar::GetCollectionFromParent(TComponent* AParent) {
    auto* manager = dynamic_cast<TovBarManager*>(AParent);
    return manager ? manager->Bars() : nullptr;
}

// The link list needs a manager, so it is made here and not in the constructor, the first time the
// bar lands in a manager's collection. Later calls find FItemLinks set and return, which keeps the
// links and sends no second add event.
void TovBar::SetCollection(TuiComponentCollection* AValue) {
    TuiComponentCollectionItem::SetCollection(AValue);
    TovBarManager* manager = OwningBarManager();
    if (manager == nullptr || FItemLinks != nullptr) return;
    FItemLinks = new TovBarControlItemLinks(manager, this);
    // The new bar takes the manager's font at once; the links exist by now, so GetControl can be
    // asked.
    ManagerFontChanged();
    if (!manager->IsLoading()) {
        manager->OnBarAdd(manager, this);
        NotifyChanged();
    }
}

// Looks at the manager's loading state, not the bar's own. While it is true, SetDockControl,
// SetDockingStyle and SetVisible only store what they are given.
bool TovBar::IsStreaming() const {
    TovBarManager* manager = OwningBarManager();
    return manager != nullptr && manager->ComponentState().Contains(csLoading);
}

bool TovBar::CanContainItem(TovBarItem* AItem, std::string& AErrorText) {
    return AItem->CanBePlacedOn(bpToolbar, this, AErrorText);
}

IovBarControl* TovBar::CreateBarControl() {
    IovBarWindowFactory* factory = ovBarWindowFactory();
    return factory ? factory->CreateToolbarControl(this) : nullptr;
}

void TovBar::SetDockedDockControl(IovBarDock* AValue) {
    // A dock of another manager is refused silently; null is accepted and clears the dock.
    if (AValue != nullptr && AValue->BarManager() != OwningBarManager()) return;
    if (FDockedDockControl == AValue) return;
    FDockedDockControl = AValue;
    NotifyChanged();
}

TovBarDockingStyle TovBar::DockedDockingStyle() const {
    return FDockedDockControl != nullptr ? FDockedDockControl->DockingStyle() : FDockedDockingStyle;
}

void TovBar::SetCaptionButtons(TovBarCaptionButtons* AValue) {
    FCaptionButtons->Assign(AValue);
}

void TovBar::CaptionButtonsChanged() {
    if (IovBarControl* control = GetControl()) control->UpdateCaptionButtons();
}

void TovBar::SetCaption(const std::string& AValue) {
    if (FCaption == AValue) return;
    // The refusal is silent, so a caller that depends on the new caption has to read it back.
    if (TovBarManager* manager = OwningBarManager())
        if (TovBar* other = manager->GetBarByCaption(AValue); other != nullptr && other != this) return;
    FCaption = AValue;
    if (IovBarControl* control = GetControl()) control->UpdateFrame();
    NotifyChanged();
}

void TovBar::SetDockControl(IovBarDock* AValue) {
    TovBarManager* manager = OwningBarManager();
    if (AValue != nullptr && AValue->BarManager() != manager) return;
    if (IsStreaming()) {
        FStreamedDockControl = AValue;
        return;
    }
    if (FDockControl == AValue) return;
    IovBarControl* control = GetControl();
    // The window must be taken down and made again when its dock changes. That is so for a dock
    // other than the window's present one, and also for null while the window sits in a dock that
    // is not built in. For example, a dsTop bar in such a dock that is given null moves to the
    // manager's built-in top dock.
    const bool hide = control != nullptr && !FChangingDockingStyle &&
                      ((AValue != nullptr && AValue != control->DockControl()) ||
                       (AValue == nullptr && FDockingStyle != dsNone && control->DockControl() != nullptr &&
                        !control->DockControl()->IsBuiltIn()));
    const bool wasVisible = FVisible;
    if (hide && wasVisible) SetVisible(false);
    // Changed between hiding and showing: the old window is saved and freed under the old dock,
    // and the new one is placed by UpdatePosition, which reads this field.
    FDockControl = AValue;
    // A personalised toolbar's count of recent links belonged to its old place (a narrow dock row): in
    // the new one it starts again with all its links.
    if (FItemLinks) {
        FItemLinks->SetRecentItemCount(-1);
        FItemLinks->RebuildLists();
    }
    if (!FChangingDockingStyle) {
        FChangingDockingStyle = true;
        // The dock decides the style. Null leaves the style alone, so the bar falls back to the
        // built-in dock of that style, or floats if it is dsNone.
        FDockingStyle = AValue ? AValue->DockingStyle() : FDockingStyle;
        FChangingDockingStyle = false;
    }
    if (hide && wasVisible) SetVisible(true);
    if (manager) manager->DoBarDockingStyleChange(this);
}

void TovBar::SetDockingStyle(TovBarDockingStyle AValue) {
    if (IsStreaming()) {
        FStreamedDockingStyle = AValue;
        FHasStreamedDockingStyle = true;
        return;
    }
    // An unchanged style returns here with FDockControl untouched. Leaving a dock that is not
    // built in for the built-in one of the same style therefore takes SetDockControl(nullptr), as
    // ChangeDockingStyle does.
    if (FDockingStyle == AValue) return;
    IovBarControl* control = GetControl();
    const bool hide = control != nullptr && control->DockingStyle() != AValue && !FChangingDockingStyle;
    const bool wasVisible = FVisible;
    if (hide && wasVisible) SetVisible(false);
    FDockingStyle = AValue;
    // dsNone is not remembered, so a bar that starts to float still knows the side it was last
    // docked at.
    if (AValue != dsNone) FDockedDockingStyle = AValue;
    if (!FChangingDockingStyle) {
        FChangingDockingStyle = true;
        // Choosing a style gives up the specific dock, and GetRealDockControl then finds the
        // built-in one. A bar in its own top dock that is set to dsLeft ends in the built-in left
        // dock.
        FDockControl = nullptr;
        FChangingDockingStyle = false;
    }
    if (FItemLinks) {
        FItemLinks->SetRecentItemCount(-1);
        FItemLinks->RebuildLists();
    }
    if (hide && wasVisible) SetVisible(true);
    if (TovBarManager* manager = OwningBarManager()) manager->DoBarDockingStyleChange(this);
}

void TovBar::ChangeDockingStyle(TovBarDockingStyle AStyle, IovBarDock* ADock) {
    if (ADock != nullptr && ADock->IsBuiltIn()) ADock = nullptr;
    if (AStyle == FDockingStyle || (ADock != nullptr && ADock != FDockControl))
        SetDockControl(ADock);
    else
        SetDockingStyle(AStyle);
}

void TovBar::DockAt(TovBarDockingStyle AStyle, IovBarDock* ADock, int ARow, int AOffset) {
    TovBars* bars = GetManagerBars();
    if (bars == nullptr) return;
    // AStyle counts only when no dock is given. dsNone has no dock, so this method cannot make a
    // bar float.
    IovBarDock* dock = ADock ? ADock : bars->DockControls(AStyle);
    if (dock == nullptr || dock->BarManager() != OwningBarManager()) return;
    // Along a left or right dock the offset runs downward and is kept in FDockedTop; along a top
    // or bottom dock it is FDockedLeft.
    const bool vertical = dock->DockingStyle() == dsLeft || dock->DockingStyle() == dsRight;
    const int offset = vertical ? FDockedTop : FDockedLeft;
    if (dock == GetRealDockControl() && Row() == ARow && offset == AOffset) return;
    const bool wasVisible = FVisible;
    const bool wasOneOnRow = FOneOnRow;
    // Hidden for the whole move, so the window is not placed at the stages in between. The dock
    // and style setters then see a hidden bar and do no hiding and showing of their own.
    SetVisible(false);
    if (dock->IsBuiltIn())
        SetDockingStyle(dock->DockingStyle());
    else
        SetDockControl(dock);
    // With 3 rows and ARow 3, the added row lets SetRow find index 3 and put the bar there.
    if (ARow >= dock->RowCount()) dock->AddRow();
    if (vertical)
        SetDockedTop(AOffset);
    else
        SetDockedLeft(AOffset);
    SetRow(ARow);
    // Restored to its value before the move, whatever the calls above did to it.
    FOneOnRow = wasOneOnRow;
    SetVisible(wasVisible);
    dock->UpdateDock();
}

// Copies the settings through the setters where the window or manager has to hear of them. Place
// and row come before the docking style, and visibility comes last.
void TovBar::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovBar*>(Source);
    if (source == nullptr) {
        TuiComponentCollectionItem::Assign(Source);
        return;
    }
    SetAllowClose(source->AllowClose());
    AllowCustomizing = source->AllowCustomizing;
    SetAllowQuickCustomizing(source->AllowQuickCustomizing());
    AllowReset = source->AllowReset;
    SetBorderStyle(source->BorderStyle());
    // Two bars of one manager cannot share a caption, so copying within a manager leaves this
    // bar's caption as it was.
    SetCaption(source->FCaption);
    SetCaptionButtons(source->CaptionButtons());
    SetDockedDockControl(source->FDockedDockControl);
    if (source->FDockedDockingStyle != dsNone) FDockedDockingStyle = source->FDockedDockingStyle;
    SetDockedLeft(source->FDockedLeft);
    SetDockedTop(source->FDockedTop);
    SetFloatLeft(source->FFloatLeft);
    SetFloatTop(source->FFloatTop);
    SetFloatClientWidth(source->FFloatClientWidth);
    SetFloatClientHeight(source->FFloatClientHeight);
    SetHidden(source->FHidden);
    SetIsMainMenu(source->FIsMainMenu);
    if (FItemLinks && source->FItemLinks) FItemLinks->Assign(source->FItemLinks);
    SetNotDocking(source->FNotDocking);
    OldName = source->OldName;
    FOneOnRow = source->FOneOnRow;
    SetRotateWhenVertical(source->RotateWhenVertical());
    SetRow(source->Row());
    SetShowMark(source->ShowMark());
    SetSizeGrip(source->SizeGrip());
    FWholeRow = source->FWholeRow;
    ChangeDockingStyle(source->FDockingStyle, source->FDockControl);
    SetUseRecentItems(source->UseRecentItems());
    SetUseRestSpace(source->UseRestSpace());
    SetColor(source->Color());
    SetFont(source->FFont);
    // SetFont may just have turned FUseOwnFont on through FontChanged, so the source's flag is
    // copied after it. If the source follows its manager, this bar then takes its own manager's
    // font in place of the copied one.
    FUseOwnFont = source->FUseOwnFont;
    if (!FUseOwnFont) ManagerFontChanged();
    SetVisible(source->FVisible);
}

// ---- Appearance

namespace {

// The window of a bar floats.
bool IsFloatingWindow(IovBarControl* AControl) {
    // Null gives false, so setters can pass GetControl() straight in. It asks for the window's
    // style, not the bar's.
    return AControl != nullptr && AControl->DockingStyle() == dsNone;
}

} // namespace

void TovBar::SetAllowClose(bool AValue) {
    if (FAllowClose == AValue) return;
    FAllowClose = AValue;
    if (IovBarControl* control = GetControl(); IsFloatingWindow(control)) control->CaptionChanged();
    NotifyChanged();
}

void TovBar::SetAllowQuickCustomizing(bool AValue) {
    if (FAllowQuickCustomizing == AValue) return;
    FAllowQuickCustomizing = AValue;
    IovBarControl* control = GetControl();
    if (control == nullptr) return;
    if (IsFloatingWindow(control)) {
        control->CaptionChanged();
    } else if (TovBarManager* manager = OwningBarManager();
               manager != nullptr && manager->GetEffectiveStyle() != bmsStandard) {
        control->Rebuild();
    }
}

void TovBar::SetBorderStyle(TovBarBorderStyle AValue) {
    if (FBorderStyle == AValue) return;
    FBorderStyle = AValue;
    if (IovBarControl* control = GetControl()) control->UpdateFrame();
}

void TovBar::SetColor(TColor AValue) {
    if (FColor == AValue) return;
    FColor = AValue;
    if (IovBarControl* control = GetControl()) control->UpdateFrame();
}

void TovBar::SetRotateWhenVertical(bool AValue) {
    if (FRotateWhenVertical == AValue) return;
    FRotateWhenVertical = AValue;
    if (IovBarControl* control = GetControl()) control->FontChanged();
}

void TovBar::SetShowMark(bool AValue) {
    if (FShowMark == AValue) return;
    FShowMark = AValue;
    if (IovBarControl* control = GetControl()) control->Rebuild();
}

void TovBar::SetSizeGrip(bool AValue) {
    if (FSizeGrip == AValue) return;
    FSizeGrip = AValue;
    if (IovBarControl* control = GetControl(); control != nullptr && IsStatusBarLike())
        control->UpdateFrame();
}

void TovBar::SetUseRestSpace(bool AValue) {
    if (FUseRestSpace == AValue) return;
    FUseRestSpace = AValue;
    if (IovBarControl* control = GetControl()) control->Rebuild();
}

void TovBar::SetAlphaBlendValue(BYTE AValue) {
    if (FAlphaBlendValue == AValue) return;
    FAlphaBlendValue = AValue;
    if (IovBarControl* control = GetControl(); IsFloatingWindow(control)) control->UpdateTransparency();
}

void TovBar::SetDockedLeft(int AValue) {
    // An offset inside a dock cannot be negative: -5 is stored as 0.
    FDockedLeft = AValue < 0 ? 0 : AValue;
    NotifyChanged();
}

void TovBar::SetDockedTop(int AValue) {
    FDockedTop = AValue < 0 ? 0 : AValue;
    NotifyChanged();
}

void TovBar::SetFloatLeft(int AValue) {
    // Not limited to zero as the docked offsets are, since this is a screen coordinate and a
    // monitor left of the main one has negative ones.
    FFloatLeft = AValue;
    NotifyChanged();
}

void TovBar::SetFloatTop(int AValue) {
    FFloatTop = AValue;
    NotifyChanged();
}

void TovBar::SetFloatClientWidth(int AValue) {
    FFloatClientWidth = AValue;
    NotifyChanged();
}

void TovBar::SetFloatClientHeight(int AValue) {
    FFloatClientHeight = AValue;
    NotifyChanged();
}

// The dock's answer wins over FRow, which holds the number last asked for. The two can differ:
// asking for row 7 in a dock with 2 rows stores 7 but puts the bar into the one row that is added.
int TovBar::Row() const {
    if (IovBarDock* dock = GetRealDockControl()) {
        const int row = dock->RowOf(this);
        if (row >= 0) return row;
    }
    return FRow;
}

void TovBar::SetRow(int AValue) {
    ApplyRow(AValue);
}

void TovBar::ApplyRow(int AValue) {
    if (AValue < 0) AValue = 0;
    IovBarDock* dock = GetRealDockControl();
    // An equal number is not enough to stop here. FRow starts at 0, so a bar not yet in the dock
    // that is sent to row 0 must still be put there.
    if (AValue == FRow && dock != nullptr && dock->RowOf(this) >= 0) return;
    FRow = AValue;
    if (dock != nullptr) {
        TovBarManager* manager = OwningBarManager();
        if (AValue >= dock->RowCount()) {
            // Decides how a row past the end is made. With 2 rows and AValue 5, normal use adds
            // one row and the bar lands at index 2; under an update lock or while bars load, rows
            // are added until index 5 exists.
            const bool single =
                manager == nullptr || (!manager->IsUpdateLocked() && !manager->IsLoadingBars());
            if (single)
                dock->AddRow();
            else
                while (dock->RowCount() <= AValue)
                    dock->AddRow();
            dock->PutInRow(this, dock->RowCount() - 1);
        } else {
            dock->PutInRow(this, AValue);
        }
        NotifyChanged();
        dock->UpdateDock();
        return;
    }
    NotifyChanged();
}

void TovBar::SetIsMainMenu(bool AValue) {
    TovBarManager* manager = OwningBarManager();
    if (manager == nullptr) {
        FIsMainMenu = AValue;
        return;
    }
    // EndUpdate must match this on every way out, hence the call in the catch block too; otherwise
    // the manager would stay locked.
    manager->BeginUpdate();
    try {
        // A manager has one main menu. The previous bar is unset first, while the manager still
        // names it, so that its own call clears the manager's pointer before this bar is entered.
        if (TovBar* previous = manager->GetMainMenuBar(); AValue && previous != nullptr && previous != this)
            previous->SetIsMainMenu(false);
        FIsMainMenu = AValue;
        if (AValue) {
            manager->SetMainMenuBar(this);
            FWholeRow = true;
            // Written directly and not through SetMultiLine, so that the single Rebuild below
            // covers all the changes.
            FMultiLine = true;
        } else {
            // Cleared only if it is this bar, so that turning the flag off on an ordinary bar does
            // not take the main menu from another.
            if (manager->GetMainMenuBar() == this) manager->SetMainMenuBar(nullptr);
            FMultiLine = false;
            FWholeRow = false;
        }
        if (!IsStreaming()) {
            if (IovBarControl* control = GetControl()) control->Rebuild();
            NotifyChanged();
        }
    } catch (...) {
        manager->EndUpdate(true);
        throw;
    }
    manager->EndUpdate(true);
}

void TovBar::SetMultiLine(bool AValue) {
    if (!AValue && FIsMainMenu) return;
    if (FMultiLine == AValue) return;
    FMultiLine = AValue;
    if (IovBarControl* control = GetControl()) control->Rebuild();
}

void TovBar::SetNotDocking(TovBarDockingStyles AValue) {
    FNotDocking = AValue;
    if (IovBarControl* control = GetControl()) control->Rebuild();
}

void TovBar::SetHidden(bool AValue) {
    FHidden = AValue;
    NotifyChanged();
}

bool TovBar::UseRecentItems() const {
    return FItemLinks ? FItemLinks->UseRecentItems : true;
}

void TovBar::SetUseRecentItems(bool AValue) {
    // The setting lives in the link list, so it is dropped while the bar has none; UseRecentItems
    // answers true until then.
    if (FItemLinks == nullptr) return;
    FItemLinks->UseRecentItems = AValue;
    if (IovBarControl* control = GetControl()) control->Rebuild();
}

bool TovBar::CanDock() const {
    const TovBarDockingStyles all{dsNone, dsLeft, dsTop, dsRight, dsBottom};
    // A set counts as full only if it holds dsNone as well as the four sides. The bar's set and
    // the manager's are tested one by one and not joined, so two sets that are full only together
    // still give true.
    auto holdsAll = [&](TovBarDockingStyles AStyles) { return (all - AStyles).empty(); };
    if (holdsAll(FNotDocking)) return false;
    TovBarManager* manager = OwningBarManager();
    return manager == nullptr || !holdsAll(manager->NotDocking());
}

bool TovBar::CanClose() const {
    return FAllowClose && !FIsMainMenu;
}

// Must run once IsStreaming is false, or the setters would park the values again. The streamed
// style is used only when no dock was taken, because SetDockingStyle would drop that dock.
// Visibility comes last, so the window is made when its place is known.
void TovBar::ApplyStreamedValues() {
    IovBarDock* streamedDock = FStreamedDockControl;
    FStreamedDockControl = nullptr;
    SetDockControl(streamedDock);
    if (FDockControl == nullptr && FHasStreamedDockingStyle) SetDockingStyle(FStreamedDockingStyle);
    FHasStreamedDockingStyle = false;
    SetVisible(FStreamedVisible);
}

void TovBar::SetVisible(bool AValue) {
    TovBarManager* manager = OwningBarManager();
    // While the manager is being destroyed a bar can still be hidden but no longer shown.
    if (manager == nullptr || (AValue && manager->BeingDestroyed())) return;
    // Hiding a bar that is already hidden is not quite a no-op: it also takes the bar off the
    // manager's waiting list, and this has to happen before the unchanged-value return below.
    if (!AValue && !FVisible) manager->RemoveWaitingBar(this);
    if (IsStreaming()) {
        // A visibility set from outside overrides the mark that the bar was hidden internally.
        if (FStreamedVisible != AValue) FInternallyHidden = false;
        FStreamedVisible = AValue;
        return;
    }
    if (FVisible == AValue) return;
    FInternallyHidden = false;
    // The position has to be saved now, as FreeWindow below destroys the window it is read from.
    if (!AValue)
        if (IovBarControl* control = GetControl()) control->SavePosition();
    FVisible = AValue;
    if (AValue) manager->RemoveWaitingBar(this);
    if (AValue)
        ConnectWindow();
    else
        FreeWindow();
    NotifyChanged();
    manager->DoBarVisibleChange(this);
}

void TovBar::ConnectWindow() {
    if (FItemLinks == nullptr) return;
    FItemLinks->ConnectBarControl();
    UpdatePosition();
}

void TovBar::FreeWindow() {
    if (FItemLinks) FItemLinks->FreeBarControl();
}

void TovBar::UpdatePosition() {
    IovBarControl* control = GetControl();
    if (control == nullptr) return;
    // During a drag the window is not moved to the stored values.
    if (TovBars* bars = GetManagerBars(); bars != nullptr && bars->Moving()) return;
    if (IovBarDock* dock = GetRealDockControl()) {
        control->ChangeStyle(dock->DockingStyle(), dock);
        const RECT bounds = dock->ScreenBounds();
        // Docked offsets count from the dock's corner on the screen: a dock at left 100 with
        // FDockedLeft 40 gives x = 140.
        control->InsertAt(POINT{bounds.left + FDockedLeft, bounds.top + FDockedTop});
    } else {
        control->ChangeStyle(dsNone, nullptr);
        control->InsertAt(POINT{FFloatLeft, FFloatTop});
    }
    // A docked window shows regardless of the owner; only a floating one has to pass
    // FloatingWindowMayShow.
    if (GetRealDockControl() != nullptr || FloatingWindowMayShow()) control->Show();
}

bool TovBar::FloatingWindowMayShow() const {
    TovBarManager* manager = OwningBarManager();
    TWinControl* owner = manager ? manager->OwnerWinControl() : nullptr;
    if (owner == nullptr || !owner->Visible()) return false;
    // Not while a window up the owner's parents is minimized.
    if (owner->HandleAllocated())
        for (HWND wnd = owner->Handle(); wnd != nullptr; wnd = GetParent(wnd))
            if (IsIconic(wnd)) return false;
    // The manager cannot be null here, since without one the owner is null and the method has
    // returned.
    if (!manager->HideFloatingBarsWhenInactive || manager->IsCustomizing()) return true;
    TCustomForm* form = manager->GetParentForm();
    // GetActiveWindow knows only windows of the calling thread, so it gives null when another
    // program is in front, and the bar stays hidden.
    return form != nullptr && form->HandleAllocated() && GetActiveWindow() == form->Handle();
}

// ---- TovBars

TovBars::TovBars(TovBarManager* AManager)
    : TuiComponentCollection(AManager, TuiClassRef::Of<TovBar>()), FManager(AManager) {
    // Without a window factory, or where it makes no dock for a side, the slot stays null, and
    // bars of that style then have no dock.
    if (IovBarWindowFactory* factory = ovBarWindowFactory())
        for (TovBarDockingStyle style : {dsLeft, dsTop, dsRight, dsBottom})
            if (IovBarDock* dock = factory->CreateBuiltInDock(AManager, style)) {
                // dsNone has no slot, so the index is the style less one: dsLeft goes to slot 0
                // and dsBottom to slot 3.
                FDocks[style - 1] = dock;
                AManager->AddDockControl(dock);
            }
}

TovBars::~TovBars() {
    // Stops a pending docking wait first, so that its timer cannot fire for a list that is being
    // taken apart. With no timer the id is 0 and the call has no effect.
    KillTimer(nullptr, FDockingWaitTimer);
    // The bars go while the docks still exist, because each bar's BeforeDestruction calls
    // RemoveBar on its dock.
    Clear();
    IovBarWindowFactory* factory = ovBarWindowFactory();
    for (IovBarDock*& dock : FDocks)
        if (dock != nullptr) {
            // The factory made the built-in docks, so freeing is left to it as well.
            if (factory) factory->FreeDock(dock);
            dock = nullptr;
        }
}

IovBarDock* TovBars::DockControls(TovBarDockingStyle AStyle) const {
    // Keeps the index within the four slots; dsNone ends here, which is how a floating bar gets a
    // null dock.
    if (AStyle < dsLeft || AStyle > dsBottom) return nullptr;
    return FDocks[AStyle - 1];
}

void TovBars::SetDockControl(TovBarDockingStyle AStyle, IovBarDock* ADock) {
    if (AStyle < dsLeft || AStyle > dsBottom) return;
    FDocks[AStyle - 1] = ADock;
    if (ADock != nullptr) FManager->AddDockControl(ADock);
}

void TovBars::RebuildAll() {
    for (int i = 0; i < Count(); ++i)
        if (IovBarControl* control = GetItem(i)->GetControl()) control->Rebuild();
}

void TovBars::SetItemName(TComponent* AComponent) {
    AComponent->SetName(FManager->MakeUniqueBarName(FManager->Name() + "Bar"));
}

void TovBars::Update(TuiComponentCollectionItem* AItem, TuiComponentCollectionNotification AAction) {
    TuiComponentCollection::Update(AItem, AAction);
    FManager->DesignerModified();
}
