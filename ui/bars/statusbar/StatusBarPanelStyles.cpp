/*
 * Decides what a status bar panel paints and how much width it asks for, with a base style and two
 * concrete ones, for text and for a row of lamps. Setters such as SetAlignment and SetSpacing end
 * in ChangeNotice, which tells the owning panel. Font and lamp edits reach it too, through
 * OnChange hooks set in the constructors and taken off in the destructors. Copying runs Assign,
 * then the virtual AssignStyle, which first restores defaults and then takes over the source's
 * values. Drawing starts with the base's background, and the derived styles paint over it.
 */
#include "ui/bars/statusbar/StatusBarPanelStyles.h"

#include "platform/gdi/GdiText.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/ImageList.h"
#include "ui/bars/extitems/ItemGlyphResource.h"
#include "ui/bars/statusbar/StatusBar.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/TextFlags.h"

#include <algorithm>

// ---- Base

TovStatusBarPanelStyle::TovStatusBarPanelStyle(TovStatusBarPanel* AOwner)
    : FOwner(AOwner), FFont(std::make_unique<TFont>()) {
    // The hook is set before ParentFontChanged runs, so copying the bar's font passes through
    // FontChanged even here; ParentFontChanged turns FParentFont back on afterwards.
    FFont->OnChange = TNotifyEvent([this](TObject*) { FontChanged(); }, this);
    FParentFont = true;
    ParentFontChanged();
}

TovStatusBarPanelStyle::~TovStatusBarPanelStyle() {
    // The hook goes first, since it captures this; with FOwner cleared as well, StatusBar() gives
    // null and ChangeNotice does nothing for the rest of the destruction.
    FFont->OnChange = nullptr;
    FOwner = nullptr;
}

TovStatusBar* TovStatusBarPanelStyle::StatusBar() const {
    return FOwner != nullptr ? FOwner->StatusBar() : nullptr;
}

void TovStatusBarPanelStyle::ChangeNotice(bool AAllItems) {
    if (FOwner != nullptr && !FRestoring) FOwner->Changed(AAllItems);
}

void TovStatusBarPanelStyle::SetAlignment(TAlignment AValue) {
    if (AValue == FAlignment) return;
    FAlignment = AValue;
    ChangeNotice();
}

// FColorAssigned decides, not the stored value, so an FColor left over after RestoreDefaults is
// not returned. The cast is there because GetDefaultColor is a non-const virtual.
TColor TovStatusBarPanelStyle::Color() const {
    return FColorAssigned ? FColor : const_cast<TovStatusBarPanelStyle*>(this)->GetDefaultColor();
}

void TovStatusBarPanelStyle::SetColor(TColor AValue) {
    if (AValue == FColor) return;
    FColor = AValue;
    FColorAssigned = true;
    ChangeNotice();
}

TColor TovStatusBarPanelStyle::GetDefaultColor() {
    TovStatusBar* bar = StatusBar();
    return bar != nullptr ? bar->Color() : clBtnFace;
}

void TovStatusBarPanelStyle::SetFont(TFont* AValue) {
    FFont->Assign(AValue);
}

// Turning it off keeps the font as last copied; turning it on copies the bar's font at once, if
// there is a bar.
void TovStatusBarPanelStyle::SetParentFont(bool AValue) {
    if (AValue == FParentFont) return;
    FParentFont = AValue;
    ParentFontChanged();
}

void TovStatusBarPanelStyle::FontChanged() {
    // A font of its own: the style no longer follows the bar's.
    FParentFont = false;
    ChangeNotice();
}

void TovStatusBarPanelStyle::ParentFontChanged() {
    if (!FParentFont) return;
    if (TovStatusBar* bar = StatusBar()) FFont->Assign(bar->Font());
    // The Assign above fires the font's OnChange, and FontChanged takes that for a font of the
    // style's own and clears the flag. Without this line the style would stop following the bar
    // after one copy.
    FParentFont = true;
}

// Only clDefault is resolved, through the bar; an explicit colour passes unchanged, and AActive
// plays no part here.
void TovStatusBarPanelStyle::AdjustTextColor(TColor& AColor, bool AActive) {
    if (AColor == clDefault)
        if (TovStatusBar* bar = StatusBar()) AColor = bar->ResolveTextColor(AColor);
}

void TovStatusBarPanelStyle::NotifyPanel() {
    if (FOwner != nullptr) FOwner->StyleNotice();
}

void TovStatusBarPanelStyle::ExcludeSizeGrip(TRect& R) {
    TovStatusBar* bar = StatusBar();
    if (bar == nullptr || !bar->SizeGrip()) return;
    const std::vector<TovStatusBarPanel*> panels = bar->VisiblePanels();
    if (!panels.empty() && panels.back() == FOwner) R.right -= TovStatusBarPainter::SizeGripSize(bar).cx;
}

void TovStatusBarPanelStyle::Assign(TPersistent* Source) {
    auto* source = dynamic_cast<TovStatusBarPanelStyle*>(Source);
    if (source == nullptr) {
        TPersistent::Assign(Source);
        return;
    }
    // The update bracket holds back the collection's notices until the whole style is copied.
    // EndUpdate runs on the exception path too, since a missed one would leave the panels stuck in
    // their update.
    TCollection* panels = FOwner != nullptr ? FOwner->Collection() : nullptr;
    if (panels != nullptr) panels->BeginUpdate();
    try {
        AssignStyle(source);
    } catch (...) {
        if (panels != nullptr) panels->EndUpdate();
        throw;
    }
    if (panels != nullptr) panels->EndUpdate();
}

void TovStatusBarPanelStyle::AssignStyle(TovStatusBarPanelStyle* AStyle) {
    // RestoreDefaults is virtual, so this also resets the derived style's fields. An override must
    // call this method first and copy its own fields afterwards, or they would be wiped.
    RestoreDefaults();
    FAlignment = AStyle->FAlignment;
    if (AStyle->FColorAssigned) SetColor(AStyle->FColor);
    if (!AStyle->FParentFont)
        SetFont(AStyle->FFont.get());
    else
        ParentFontChanged();
}

void TovStatusBarPanelStyle::RestoreDefaults() {
    FAlignment = taLeftJustify;
    FColorAssigned = false;
    // The flag must be on before the call, because ParentFontChanged returns at once when it is
    // off.
    FParentFont = true;
    ParentFontChanged();
    ChangeNotice();
}

void TovStatusBarPanelStyle::DrawContent(TuiCanvas* ACanvas, TRect R) {
    if (TovStatusBar* bar = StatusBar()) TovStatusBarPainter::DrawPanelBackground(bar, FOwner, R, ACanvas);
}

// ---- Text

TovStatusBarTextPanelStyle::TovStatusBarTextPanelStyle(TovStatusBarPanel* AOwner)
    : TovStatusBarPanelStyle(AOwner) {}

void TovStatusBarTextPanelStyle::SetAutoHint(bool AValue) {
    if (AValue == FAutoHint) return;
    // Only one text panel of the bar shows the hints.
    if (TovStatusBar* bar = StatusBar())
        for (int i = 0; i < bar->Panels()->Count(); ++i)
            if (auto* text = dynamic_cast<TovStatusBarTextPanelStyle*>(bar->Panels()->Items(i)->PanelStyle()))
                text->FAutoHint = false;
    // Stored after the loop, because the loop clears this style's own flag along with the others.
    FAutoHint = AValue;
}

void TovStatusBarTextPanelStyle::SetImageIndex(int AValue) {
    if (AValue == FImageIndex) return;
    FImageIndex = AValue;
    ChangeNotice();
}

void TovStatusBarTextPanelStyle::SetEllipsisType(TovStatusBarEllipsisType AValue) {
    if (AValue == FEllipsisType) return;
    FEllipsisType = AValue;
    ChangeNotice();
}

void TovStatusBarTextPanelStyle::AssignStyle(TovStatusBarPanelStyle* AStyle) {
    TovStatusBarPanelStyle::AssignStyle(AStyle);
    if (auto* source = dynamic_cast<TovStatusBarTextPanelStyle*>(AStyle)) {
        FAutoHint = source->FAutoHint;
        FImageIndex = source->FImageIndex;
        FEllipsisType = source->FEllipsisType;
    }
}

void TovStatusBarTextPanelStyle::RestoreDefaults() {
    // Own fields go first because the base version ends with a ChangeNotice, which should find
    // them already reset.
    FAutoHint = false;
    FImageIndex = -1;
    FEllipsisType = ovetNone;
    TovStatusBarPanelStyle::RestoreDefaults();
}

void TovStatusBarTextPanelStyle::DrawContent(TuiCanvas* ACanvas, TRect R) {
    TovStatusBarPanelStyle::DrawContent(ACanvas, R);
    TovStatusBar* bar = StatusBar();
    if (bar == nullptr) return;
    TCustomImageList* images = bar->Images();
    // An index outside the list, -1 included, draws no picture and takes no room from the text.
    if (images != nullptr && FImageIndex >= 0 && FImageIndex < images->Count()) {
        images->Draw(ACanvas->Canvas(), R.left + 1, (R.top + R.bottom) / 2 - images->Height() / 2,
                     FImageIndex, bar->Enabled());
        // With left 0 and a picture 16 wide, the picture starts at 1 and the text area at 18, or
        // 20 after the inset below, before TextRect adjusts it.
        R.left += images->Width() + 2;
    }
    TColor colour = Font()->Color();
    TovStatusBarPainter::AdjustTextColor(bar, colour, true);
    // Runs after the painter's adjustment, so the style has the last word on the colour.
    AdjustTextColor(colour, true);
    ACanvas->Font()->Assign(Font());
    ACanvas->Font()->SetColor(colour);
    R.left += 2;
    R.right -= 2;
    R = TovStatusBarPainter::TextRect(Owner(), R);
    std::string text = Owner()->Text();
    // Handlers get the local copy by reference, so they can change what is drawn without touching
    // the panel's Text.
    OnGetText(this, R, text);
    int flags = uiTextSingleLine | uiTextVCentre;
    flags |= Alignment() == taRightJustify ? uiTextRight
             : Alignment() == taCenter     ? uiTextCentre
                                           : uiTextLeft;
    if (FEllipsisType == ovetTruncate) flags |= uiTextEndEllipsis;
    if (FEllipsisType == ovetSmartPath) flags |= uiTextPathEllipsis;
    // A clear brush keeps the text from painting a box over the background; it goes to solid
    // afterwards, whatever it was before.
    ACanvas->Brush()->SetStyle(bsClear);
    ACanvas->DrawText(text, R, flags, bar->Enabled());
    ACanvas->Brush()->SetStyle(bsSolid);
}

// ---- Lamps

namespace {

// Indexed by TovStatusBarStateIndicatorType, so the order must match the enum: sitGreen is 3 and
// picks OVSTATUSBAR_GREEN.
const char* const LampNames[] = {"OVSTATUSBAR_GRAY",  "OVSTATUSBAR_YELLOW", "OVSTATUSBAR_BLUE",
                                 "OVSTATUSBAR_GREEN", "OVSTATUSBAR_RED",    "OVSTATUSBAR_TEAL",
                                 "OVSTATUSBAR_PURPLE"};

} // namespace

TovStatusBarStateIndicatorItem::TovStatusBarStateIndicatorItem(TCollection* ACollection)
    : TCollectionItem(ACollection) {}

TovStatusBarStateIndicatorItem::~TovStatusBarStateIndicatorItem() = default;

TBitmap* TovStatusBarStateIndicatorItem::Bitmap() const {
    return FBitmap.Get([this] {
        // As drawn for the screen's density, transparent by the bottom-left pixel as the lamps are drawn;
        // left empty when there is no such picture.
        auto bitmap = std::make_unique<TBitmap>();
        ovBarLoadResourceBitmap(bitmap.get(), LampNames[FIndicatorType]);
        return bitmap;
    });
}

void TovStatusBarStateIndicatorItem::SetIndicatorType(TovStatusBarStateIndicatorType AValue) {
    if (AValue == FIndicatorType) return;
    FIndicatorType = AValue;
    // Dropped before Changed, so a redraw that follows the notice loads the new lamp instead of
    // finding the old one.
    FBitmap.Reset();
    Changed(false);
}

void TovStatusBarStateIndicatorItem::SetVisible(bool AValue) {
    if (AValue == FVisible) return;
    FVisible = AValue;
    Changed(false);
}

void TovStatusBarStateIndicatorItem::Assign(TPersistent* Source) {
    if (auto* source = dynamic_cast<TovStatusBarStateIndicatorItem*>(Source)) {
        SetIndicatorType(source->FIndicatorType);
        SetVisible(source->FVisible);
        return;
    }
    TCollectionItem::Assign(Source);
}

// The item class given here is what Add creates, and the static casts in Add and Items rely on it.
TovStatusBarStateIndicators::TovStatusBarStateIndicators()
    : TCollection(CollectionItemClass<TovStatusBarStateIndicatorItem>()) {}

TovStatusBarStateIndicatorPanelStyle::TovStatusBarStateIndicatorPanelStyle(TovStatusBarPanel* AOwner)
    : TovStatusBarPanelStyle(AOwner), FIndicators(std::make_unique<TovStatusBarStateIndicators>()) {
    // A lamp's Changed reaches the collection's Update, which fires this event, so an edit to a
    // single lamp notifies the panel.
    FIndicators->OnChange = TNotifyEvent([this](TObject*) { ChangeNotice(); }, this);
}

TovStatusBarStateIndicatorPanelStyle::~TovStatusBarStateIndicatorPanelStyle() {
    // Unhooked first, so that tearing down the collection cannot call back into a style already
    // being destroyed.
    FIndicators->OnChange = nullptr;
}

void TovStatusBarStateIndicatorPanelStyle::SetIndicators(TovStatusBarStateIndicators* AValue) {
    // Copies the lamps and leaves AValue with the caller; the panel hears of it through the
    // collection's OnChange.
    FIndicators->Assign(AValue);
}

void TovStatusBarStateIndicatorPanelStyle::SetSpacing(int AValue) {
    if (AValue == FSpacing) return;
    FSpacing = AValue;
    ChangeNotice();
}

void TovStatusBarStateIndicatorPanelStyle::AssignStyle(TovStatusBarPanelStyle* AStyle) {
    TovStatusBarPanelStyle::AssignStyle(AStyle);
    if (auto* source = dynamic_cast<TovStatusBarStateIndicatorPanelStyle*>(AStyle)) {
        FSpacing = source->FSpacing;
        FIndicators->Assign(source->FIndicators.get());
    }
}

void TovStatusBarStateIndicatorPanelStyle::RestoreDefaults() {
    // Only the spacing is reset; the lamps stay.
    FSpacing = 4;
    TovStatusBarPanelStyle::RestoreDefaults();
}

void TovStatusBarStateIndicatorPanelStyle::DrawContent(TuiCanvas* ACanvas, TRect R) {
    TovStatusBarPanelStyle::DrawContent(ACanvas, R);
    int x = R.left + FSpacing;
    for (int i = 0; i < FIndicators->Count(); ++i) {
        TovStatusBarStateIndicatorItem* item = FIndicators->Items(i);
        TBitmap* bitmap = item->Bitmap();
        // A hidden or pictureless lamp leaves no gap, as x moves only after a drawn one. With left
        // 0, spacing 4 and lamps 12 wide, they start at 4 and 20.
        if (!item->Visible() || bitmap->Empty()) continue;
        ACanvas->Canvas()->Draw(x, (R.top + R.bottom) / 2 - bitmap->Height() / 2, bitmap);
        x += bitmap->Width() + FSpacing;
    }
}

int TovStatusBarStateIndicatorPanelStyle::GetMinWidth() {
    if (FIndicators->Count() == 0) return 20;
    // Counts the same lamps as DrawContent: two of width 12 with spacing 4 give 4 + 16 + 16 = 36,
    // before the margins. If all are hidden, one spacing and the margins remain, not the 20 of an
    // empty list.
    int width = FSpacing;
    for (int i = 0; i < FIndicators->Count(); ++i) {
        TovStatusBarStateIndicatorItem* item = FIndicators->Items(i);
        if (item->Visible() && !item->Bitmap()->Empty()) width += item->Bitmap()->Width() + FSpacing;
    }
    TovStatusBarPanel* panel = Owner();
    const TRect margins =
        TovStatusBarPainter::ContentMargins(panel != nullptr && TovStatusBarPainter::IsBordered(panel));
    return width + margins.left + margins.right;
}
