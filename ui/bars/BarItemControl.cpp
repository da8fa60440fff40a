/*
 * Presents one appearance of an item on a bar or menu: it measures, paints, hit-tests and clicks
 * that appearance, while the link, item, manager, parent bar and painter supply the data. The
 * constructor only stores the link and its bar, so Initialize has to run before the control can
 * measure or paint. Measuring and painting read FDrawParams, a snapshot that CalcDrawParams fills
 * from the live state and that must be renewed after a change. The change notifications end in a
 * Repaint when the control keeps its size and in a rebuild of the parent bar when the layout may
 * differ. Clicks run foreign code, so they hold weak links to everything they touch afterwards.
 */
#include "ui/bars/BarItemControl.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Font.h"
#include "platform/win/Painting.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/itemcontrols/BarHintViewInfo.h"
#include "ui/bars/itemcontrols/ItemControlViewInfo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/itemcontrols/ItemStyleValues.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/painting/BarGlyphs.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/painting/BarSystemServices.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ImageDrawing.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/painters/lookandfeel/PainterTypes.h"

#include <algorithm>

// FParent is resolved once, here, and stays null when the link has no bar control or one of
// another class. The methods below therefore test it, and Parent() asks the link afresh instead.
TovBarItemControl::TovBarItemControl(TovBarItemLink* ALink)
    : FItemLink(ALink),
      FParent(ALink != nullptr ? dynamic_cast<TCustomovBarControl*>(ALink->LinksBarControl()) : nullptr) {}

// The order matters. CalcDrawParams returns at once without draw params, and it passes the text
// height that UpdateStyles has just measured to the painter. The view level is set last, so this
// first snapshot still describes ivlDefault; the measuring methods GetRealWidth and GetRealHeight
// renew it before they use it.
void TovBarItemControl::Initialize() {
    FDrawParams = CreateDrawParams();
    FCachedImageOptions = std::make_unique<TovCachedImageOptions>();
    FViewInfo = CreateViewInfo();
    UpdateStyles();
    FHotPartIndex = ovNoHotPart;
    CalcDrawParams(true);
    FViewInfo->SetViewLevelDirect(FParent != nullptr ? FParent->GetItemControlViewLevel(this) : ivlDefault);
}

void TovBarItemControl::BeforeDestruction() {
    FDestroying = true;
}

TovBarItemControl::~TovBarItemControl() {
    // Set here as well, so the flag also holds when the destructor runs without BeforeDestruction
    // before it.
    FDestroying = true;
    // A window of the form that this control placed on its bar comes off before the bar's window goes.
    if (TovBarItem* item = Item(); item != nullptr && item->HostsControl()) item->HideHostedControl(this);
    // FadeIn and FadeOut hand this control to the fader, so it has to be taken out before the
    // object is gone.
    ovFaderSlot()->Remove(this, true);
    TovBarManager* manager = GetBarManager();
    if (manager != nullptr && manager->SelectedItem() == this) manager->SetSelectedItem(nullptr);
    // The bar must not keep a pointer to this control as its selected or hint control. A bar that
    // is being destroyed itself is left alone.
    if (FParent != nullptr && !FParent->IsDestroying()) {
        // Without a repaint: the control is going.
        if (FParent->SelectedControl() == this) FParent->ClearSelection();
        if (FParent->HintControl() == this) FParent->SetHintControl(nullptr);
    }
    // The brush belongs to this control: CalcStyles creates it and is the only other place that
    // frees it.
    if (FBackgroundBrush != nullptr) DeleteObject(FBackgroundBrush);
}

// ---- The link, its item, the window

TovBarItem* TovBarItemControl::Item() const {
    return FItemLink ? FItemLink->Item() : nullptr;
}

IovBarControl* TovBarItemControl::Parent() const {
    return FItemLink ? FItemLink->LinksBarControl() : nullptr;
}

TovBarSubMenuControl* TovBarItemControl::ParentSubMenu() const {
    return dynamic_cast<TovBarSubMenuControl*>(FParent);
}

TovBarManager* TovBarItemControl::GetBarManager() const {
    return FItemLink != nullptr ? FItemLink->OwningBarManager() : nullptr;
}

TovBarPaintStyle TovBarItemControl::EffectivePaintStyle() const {
    return FItemLink ? FItemLink->EffectivePaintStyle() : psStandard;
}

// ---- Hints

bool TovBarItemControl::CanShowHint(bool& ANeedsRestart, std::string& AHint, std::string& AShortCut) {
    // Both texts are filled only once the bar is known to be inactive and to have this control as
    // its hint control. The item's action then has the last word: if DoHint refuses or alters the
    // text, the answer is False with ANeedsRestart set, and AHint keeps what the action left in
    // it.
    ANeedsRestart = false;
    if (FParent == nullptr || FParent->IsActive() || FParent->HintControl() != this) return false;
    GetHintTexts(AHint, AShortCut);
    TovBarItem* item = Item();
    if (auto* action = item != nullptr ? dynamic_cast<TCustomAction*>(item->Action()) : nullptr) {
        const std::string before = AHint;
        if (!action->DoHint(AHint) || AHint != before) {
            ANeedsRestart = true;
            return false;
        }
    }
    return true;
}

std::unique_ptr<TovBarCustomHintViewInfo>
TovBarItemControl::CreateHintViewInfo(const std::string& AHint, const std::string& AShortCut) {
    // The painter is taken from FParent alone, so a painter that is not null also proves FParent
    // valid for the call below. Without one the result is null and there is no hint to show.
    TovBarPainter* painter = FParent != nullptr ? FParent->GetPainter() : nullptr;
    if (painter == nullptr) return nullptr;
    TovBarItem* item = Item();
    return painter->CreateHintViewInfo(FParent->GetBarManager(), AHint, AShortCut,
                                       item != nullptr ? item->GetScreenTip() : nullptr);
}

// The item and its bar must both be enabled. Without a bar the item alone decides, and a control
// without an item counts as disabled.
bool TovBarItemControl::GetEnabled() const {
    TovBarItem* item = Item();
    return item != nullptr && item->GetEnabled() && (FParent == nullptr || FParent->Enabled());
}

void TovBarItemControl::CalcHintPosition(TPoint& P, const TPoint& ACursorPos, int AHintHeight) {
    if (TovBarPainter* painter = GetPainter())
        painter->CalcHintPosition(FParent, FViewInfo->Bounds, P, ACursorPos, AHintHeight);
}

bool TovBarItemControl::GetHintOption() {
    TovBarPainter* painter = GetPainter();
    return painter == nullptr || painter->GetHintOption();
}

// Answers from the snapshot, not from IsSelected(), so it matches the state that the last full
// CalcDrawParams recorded.
bool TovBarItemControl::IsFadingSelected() {
    return FDrawParams->DrawSelected;
}

IovFader* TovBarItemControl::GetFader() {
    return FParent != nullptr ? FParent->GetFader() : nullptr;
}

// ---- Change notifications

namespace {

void RebuildParent(TCustomovBarControl* AParent) {
    if (AParent != nullptr) AParent->Rebuild();
}

} // namespace

void TovBarItemControl::BeginGroupChanged() {
    RebuildParent(FParent);
}

void TovBarItemControl::CaptionChanged() {
    // A stretched item's place does not follow from its caption, so new text only needs drawing.
    // Otherwise the caption width is part of the item's width and the bar has to be laid out
    // again.
    if (FParent != nullptr && FParent->IsItemStretched(this))
        Repaint();
    else
        RebuildParent(FParent);
}

void TovBarItemControl::EnabledChanged() {
    if (FParent != nullptr) {
        // The hot tracking of the bar follows the new state at once, when the mouse is over the bar: a
        // move the mouse did not make would make the bar hot, and fade out again, for nothing.
        if (FParent->Handle() != nullptr) {
            // WindowFromPoint works in screen coordinates and may answer a child window of the
            // bar, such as an editor on it, which counts as being over the bar too.
            POINT cursor{};
            GetCursorPos(&cursor);
            const HWND under = WindowFromPoint(cursor);
            if (under == FParent->Handle() || IsChild(FParent->Handle(), under)) {
                ScreenToClient(FParent->Handle(), &cursor);
                // Posted rather than sent, so the bar handles the move after the current change
                // has finished. WM_MOUSEMOVE carries client coordinates, hence the conversion
                // before it.
                PostMessage(FParent->Handle(), WM_MOUSEMOVE, 0, MAKELPARAM(cursor.x, cursor.y));
            }
        }
        // A control that becomes disabled gives up the selection, including one made by the
        // keyboard.
        if (!GetEnabled() && FParent->SelectedControl() == this) FParent->SetSelectedControl(nullptr);
    }
    Repaint();
}

void TovBarItemControl::GlyphChanged() {
    // Before Initialize there is no earlier level or structure to compare with.
    if (!FViewInfo || !FDrawParams) {
        Repaint();
        return;
    }
    // A new or lost glyph may change the levels the control can take and the parts it shows: the view
    // info is made again then and the bar laid out anew.
    TovBarItemViewLevels possible = GetPossibleViewLevels();
    // The link's own levels narrow the possible ones unless that would leave none. For example,
    // when the glyph is lost, the possible set shrinks to ivlSmallIconWithText; a link that allows
    // just ivlSmallIcon then has no level in common, and the possible set is used as it is.
    TovBarItemViewLevels allowed = possible;
    if (FItemLink != nullptr && !(possible * FItemLink->ViewLevels).empty())
        allowed = possible * FItemLink->ViewLevels;
    // This is the live answer, while FDrawParams still holds the structure from before the change.
    // The comparison further down relies on that, so do not renew the draw params first.
    const bool glyphShown = GetViewStructure().Contains(ivpGlyph);
    if (!possible.empty() && allowed != FViewInfo->AllowedViewLevels()) {
        // Level and bounds are read before the old view info is replaced and given to the new one,
        // so the control keeps its place until the bar has been laid out.
        const TovBarItemViewLevel level = FViewInfo->ViewLevel();
        const TRect bounds = FViewInfo->Bounds;
        FViewInfo = CreateViewInfo();
        FViewInfo->SetViewLevelDirect(level);
        FViewInfo->Bounds = bounds;
        RebuildParent(FParent);
    } else if (glyphShown != FDrawParams->ViewStructure.Contains(ivpGlyph)) {
        RebuildParent(FParent);
    } else {
        Repaint();
    }
}

void TovBarItemControl::LargeGlyphChanged() {
    // A small view never takes the large glyph, so nothing visible changes.
    if (GetViewSize() == ivsSmall) return;
    if (GetPaintType() == iptMenu)
        Repaint();
    else
        RebuildParent(FParent);
}

void TovBarItemControl::StateChanged() {
    // This renews only the canvas, sizes and structure. The enabled, selected and hot state is
    // read again by UpdateFadingState when the control is painted, which needs the old values for
    // its comparison.
    CalcDrawParamsAndParts();
    Repaint();
}

void TovBarItemControl::PressedChanged() {
    // SetPressed has already stored the new value, so this repaints on release and leaves the
    // drawing of a press aside.
    if (!FPressed) Repaint();
}

void TovBarItemControl::MostRecentlyUsedChanged() {
    RebuildParent(FParent);
}

void TovBarItemControl::WidthChanged() {
    // Only a TovBarControl is laid out again for a new item width; under a parent of another class
    // the call has no effect.
    if (dynamic_cast<TovBarControl*>(FParent) != nullptr) FParent->Rebuild();
}

// ---- Behaviour

bool TovBarItemControl::IsLinkManagerItem() const {
    // An item can belong to another manager than the one that owns the link. A control without an
    // item counts as the manager's own, so it is not refused by CanSelect.
    TovBarItem* item = Item();
    return item == nullptr || item->BarManager() == GetBarManager();
}

bool TovBarItemControl::CanSelect() const {
    // Only during customization is an item of a foreign manager refused; at other times the base
    // answer is True.
    return !(FParent != nullptr && FParent->IsCustomizing() && !IsLinkManagerItem());
}

void TovBarItemControl::UpdateHotPartIndex(const TPoint& P) {
    // A disabled control has no hot part, wherever the mouse is.
    SetHotPartIndex(GetEnabled() ? HitTest(P) : ovNoHotPart);
}

bool TovBarItemControl::ParentStillHoldsMe() const {
    // This reads FParent, so callers that have run foreign code must first check that both the
    // control and the bar are alive, as Click does.
    return FParent != nullptr && FParent->ContainsControl(this);
}

void TovBarItemControl::Click(bool AByMouse, WORD AKey) {
    if (!GetEnabled()) return;
    // ControlMouseDown may destroy this control or its bar, or rebuild the bar without this
    // control. The click goes on only if both are alive and the bar still contains the control;
    // the order of the tests keeps the last one from touching a dead object.
    TWeakLink<TovBarItemControl> self(this);
    TWeakLink<TCustomovBarControl> parent(FParent);
    ControlMouseDown(AByMouse);
    if (self && parent && ParentStillHoldsMe()) ControlClick(AByMouse);
}

void TovBarItemControl::ControlActivate(bool AImmediately, bool AByMouse) {
    FIsActive = true;
}

void TovBarItemControl::ControlInactivate(bool AImmediately) {
    FIsActive = false;
}

// Runs a click in a fixed order: mark the links as recently used, show the press, close the menus,
// call the item's Click, and take the press back. Closing menus and clicking may destroy the
// control, the bar, the link or the item, so each is checked through its weak link before later
// use.
void TovBarItemControl::ControlClick(bool AByMouse) {
    TovBarItem* item = Item();
    if (FItemLink == nullptr || item == nullptr) return;
    auto* button = dynamic_cast<TovBarButton*>(item);
    if (button != nullptr && IsButtonLike() && ParentSubMenu() != nullptr) ovBarPlaySound(bsMenuCommand);
    // The link reported to the item is the source link, which can differ from the one shown here.
    // When menus close, both are marked as recently used, and a single link is marked only once.
    TovBarItemLink* reportedLink = FItemLink->GetSourceItemLink();
    const bool closeMenus = CloseMenusOnClick();
    if (closeMenus) {
        if (reportedLink != FItemLink) reportedLink->MarkAsRecentlyUsed(true);
        FItemLink->MarkAsRecentlyUsed(true);
    }
    // A menu that closes cannot show its item pressed; a toolbar shows it while the click runs.
    const bool parentPermits = ParentSubMenu() == nullptr;
    // A TovBarButton is shown pressed only with UnclickAfterDoing; other items qualify without it.
    // For example, a non-button item on a toolbar is shown pressed even if its click closes menus,
    // while the same item in a submenu is not.
    const bool showPressed = (button == nullptr || item->UnclickAfterDoing) && (!closeMenus || parentPermits);
    TWeakLink<TovBarItemControl> self(this);
    TWeakLink<TovBarItem> itemLink(item);
    TWeakLink<TCustomovBarControl> parent(FParent);
    TWeakLink<TovBarItemLink> linkAlive(reportedLink);
    // Asked before the menus close: closing a menu may take its controls away with the links a container
    // item made for it, and the entry chosen is still clicked.
    const bool canClick = CanClick();
    if (showPressed) SetPressed(true);
    if (closeMenus && parent) FParent->CloseUp(bcrItemClick);
    // A surviving control is asked again, because closing the menus may have changed the answer.
    // If it is gone, the answer taken earlier counts. In both cases the item itself must still
    // exist.
    if ((self ? CanClick() : canClick) && itemLink) {
        // ClickItemLink is valid only while Click runs, and it is null if the link did not survive
        // the closing. It is cleared afterwards only if the item outlived its own click.
        item->ClickItemLink = linkAlive ? reportedLink : nullptr;
        item->Click();
        if (itemLink) item->ClickItemLink = nullptr;
    }
    if (self && showPressed) SetPressed(false);
}

void TovBarItemControl::ControlMouseUp(bool AByMouse) {
    if (FParent == nullptr) return;
    FParent->SetMouseDownState(false);
    FParent->SetSelectedControl(this);
}

bool TovBarItemControl::IsSelected() const {
    // A disabled control counts as selected only when the selection came from the keyboard: moving
    // through a menu by keys can highlight a disabled entry, pointing at it with the mouse does
    // not.
    return FParent != nullptr && FParent->SelectedControl() == this && (GetEnabled() || !FSelectedByMouse);
}

// ---- Levels, structure, sizes of view

TovBarItemViewLevels TovBarItemControl::GetPossibleViewLevels() const {
    // The icon-only level is offered only with a glyph; without one it would have nothing to show.
    if (HasGlyph(ivsSmall)) return TovBarItemViewLevels{ivlSmallIconWithText, ivlSmallIcon};
    return TovBarItemViewLevels{ivlSmallIconWithText};
}

namespace {

// The view info is null until Initialize has created it, and questions asked before then get the
// default level.
TovBarItemViewLevel LevelOf(const TovBarItemControlViewInfo* AViewInfo) {
    return AViewInfo != nullptr ? AViewInfo->ViewLevel() : ivlDefault;
}

} // namespace

TovBarItemViewStructure TovBarItemControl::GetViewStructure() const {
    // The level decides which parts may show, and the presence of a glyph decides the rest.
    // ivlSmallIconWithText without a glyph gives the caption alone, ivlSmallIcon without a glyph
    // gives an empty structure, and the control-only levels show neither part.
    switch (LevelOf(FViewInfo.get())) {
    case ivlLargeControlOnly:
    case ivlControlOnly:
        return {};
    case ivlSmallIcon:
        return HasGlyph(GetViewSize()) ? TovBarItemViewStructure{ivpGlyph} : TovBarItemViewStructure{};
    case ivlLargeIconWithText:
    case ivlSmallIconWithText: {
        TovBarItemViewStructure structure{ivpCaption};
        if (HasGlyph(GetViewSize())) structure += ivpGlyph;
        return structure;
    }
    case ivlDefault:
        break;
    }
    return GetDefaultViewStructure();
}

TovBarItemViewSize TovBarItemControl::GetViewSize() const {
    // Only the three icon levels fix the size. The control-only levels and ivlDefault take it from
    // the menu and manager settings.
    switch (LevelOf(FViewInfo.get())) {
    case ivlLargeIconWithText:
        return ivsLarge;
    case ivlSmallIconWithText:
    case ivlSmallIcon:
        return ivsSmall;
    default:
        return GetDefaultViewSize();
    }
}

TovBarItemViewSize TovBarItemControl::GetDefaultViewSize() const {
    // A menu with large items comes before the manager's large icons, which also need the
    // painter's consent.
    if (GetMenuItemSize() == misLarge) return ivsLarge;
    TovBarManager* manager = GetBarManager();
    TovBarPainter* painter = GetPainter();
    if (manager != nullptr && manager->LargeIcons() && painter != nullptr && painter->AllowLargeIcons())
        return ivsLargeIcons;
    return ivsSmall;
}

TovBarItemPaintType TovBarItemControl::GetPaintType() const {
    return FParent != nullptr ? FParent->GetPaintType() : iptHorizontal;
}

std::unique_ptr<TovBarItemControlViewInfo> TovBarItemControl::CreateViewInfo() {
    return std::make_unique<TovBarItemControlViewInfo>(this);
}

std::unique_ptr<TovBarItemControlDrawParams> TovBarItemControl::CreateDrawParams() {
    return std::make_unique<TovBarItemControlDrawParams>(this);
}

std::string TovBarItemControl::GetCaption() const {
    return FItemLink != nullptr ? FItemLink->EffectiveCaption() : std::string();
}

std::string TovBarItemControl::GetDrawnCaption() const {
    const TovBarItem* item = Item();
    // The key is underlined only when the item has a key tip and its bar takes key tips; otherwise
    // the caption is drawn unchanged.
    if (item == nullptr || item->KeyTip.empty() || !ovBarControlTakesKeyTips(FParent)) return GetCaption();
    return CaptionUnderliningKey(GetCaption(), item->KeyTip);
}

void TovBarItemControl::GetDefaultTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor,
                                             TColor& AShadowColor) const {
    // Without a painter both colours are left as the caller passed them, so the caller should set
    // them beforehand.
    if (TovBarPainter* painter = GetPainter())
        painter->GetTextColors(const_cast<TovBarItemControl*>(this), AEnabled, AColor, AShadowColor,
                               ASelected, AFlat);
}

std::string TovBarItemControl::GetHint() const {
    TovBarItem* item = Item();
    return item != nullptr ? item->GetHint() : std::string();
}

void TovBarItemControl::GetHintTexts(std::string& AHint, std::string& AShortCut) const {
    // The short hint is the part before the "|": "Save|Saves the document" gives "Save".
    AHint = GetShortHint(GetHint());
    const TShortCut shortCut = GetShortCut();
    // The hint shows the text as it is appended: " (Ctrl+S)".
    AShortCut = GetShortCutHintText(shortCut);
}

TovBarMenuItemSize TovBarItemControl::GetMenuItemSize() const {
    TovBarItemLinks* links = FItemLink != nullptr ? FItemLink->Links() : nullptr;
    return links != nullptr ? links->GetMenuItemSize() : misNormal;
}

TovBarPainter* TovBarItemControl::GetPainter() const {
    // A control on no bar still gets the manager's default painter, so the result is null only
    // when neither leads to one.
    if (FParent != nullptr) return FParent->GetPainter();
    TovBarManager* manager = GetBarManager();
    return manager != nullptr ? manager->DefaultPainter() : nullptr;
}

TShortCut TovBarItemControl::GetShortCut() const {
    TovBarItem* item = Item();
    return item != nullptr ? item->ShortCut() : 0;
}

int TovBarItemControl::GetMenuCaptionOffset() const {
    TovBarPainter* painter = GetPainter();
    return painter != nullptr ? painter->GetMenuCaptionOffset(FDrawParams.get()) : 0;
}

void TovBarItemControl::GetTextColors(bool AEnabled, bool ASelected, bool AFlat, TColor& AColor,
                                      TColor& AShadowColor) const {
    TovBarItemStyleValues style;
    // A style's text colour applies only to an enabled item, and then whether or not it is
    // selected. It is used for the shadow too, so no second colour shows beside it. clDefault
    // leaves the choice to the painter.
    if (AEnabled && ovBarItemStyleValues(Item(), 0, style) && style.HasTextColor &&
        style.TextColor != clDefault) {
        AColor = style.TextColor;
        AShadowColor = style.TextColor;
        return;
    }
    GetDefaultTextColors(AEnabled, ASelected, AFlat, AColor, AShadowColor);
}

// ---- Images

bool TovBarItemControl::LargeImagesApply(TovBarItemViewSize AViewSize) const {
    // The large view always uses large images. The large-icons view does so only outside menus and
    // when the manager's option asks for it.
    if (AViewSize == ivsLarge) return true;
    TovBarManager* manager = GetBarManager();
    return GetPaintType() != iptMenu && AViewSize == ivsLargeIcons && manager != nullptr &&
           manager->ImageOptions()->UseLargeImagesForLargeIcons();
}

TCustomImageList* TovBarItemControl::LargeImageList() const {
    TovBarManager* manager = GetBarManager();
    if (manager == nullptr) return nullptr;
    // A disabled control falls back to the normal large list when there is no disabled one.
    if (!GetEnabled() && manager->DisabledLargeImages() != nullptr) return manager->DisabledLargeImages();
    return manager->LargeImages();
}

TCustomImageList* TovBarItemControl::GetImages(TovBarItemViewSize AViewSize) const {
    // The large list is taken only if it really holds the item's image. Otherwise the bar's own
    // list comes before the manager's lists, and a disabled control prefers the manager's disabled
    // list if there is one.
    TCustomImageList* large = LargeImageList();
    if (LargeImagesApply(AViewSize) && uiIsImageAssigned(large, GetRealImageIndex(AViewSize))) return large;
    if (FParent != nullptr)
        if (TCustomImageList* own = FParent->GetImages()) return own;
    TovBarManager* manager = GetBarManager();
    if (manager == nullptr) return nullptr;
    if (!GetEnabled() && manager->DisabledImages() != nullptr) return manager->DisabledImages();
    return manager->Images();
}

TBitmap* TovBarItemControl::GetGlyph() const {
    // The link's own glyph replaces the item's only when it is both marked as user-defined and
    // actually assigned.
    if (FItemLink != nullptr && FItemLink->UserDefine().Contains(udGlyph) &&
        uiIsGlyphAssigned(FItemLink->UserGlyph()))
        return FItemLink->UserGlyph();
    TovBarItem* item = Item();
    return item != nullptr ? item->Glyph() : nullptr;
}

TCustomImageList* TovBarItemControl::GetHotImages() const {
    TovBarManager* manager = GetBarManager();
    return manager != nullptr ? manager->HotImages() : nullptr;
}

bool TovBarItemControl::IsGlyphDrawnEnabled(TovBarItemViewSize AViewSize) const {
    // Tells whether the image can be drawn unchanged. For a disabled control that holds only if
    // the image comes from a disabled list; a glyph has no disabled counterpart here, so it
    // answers False.
    if (GetEnabled()) return true;
    int index = -1;
    TCustomImageList* images = nullptr;
    TBitmap* glyph = nullptr;
    GetImageInfo(AViewSize, false, index, images, glyph);
    TovBarManager* manager = GetBarManager();
    if (glyph != nullptr || manager == nullptr) return false;
    // A disabled list already holds the disabled look.
    TCustomImageList* disabled = images != nullptr && images == manager->DisabledLargeImages()
                                     ? manager->DisabledLargeImages()
                                     : manager->DisabledImages();
    return disabled != nullptr && images == disabled;
}

int TovBarItemControl::GetImageIndex() const {
    // An index of -1 on the link means that it has none of its own and the item's index applies.
    if (FItemLink != nullptr && FItemLink->ImageIndex != -1) return FItemLink->ImageIndex;
    TovBarItem* item = Item();
    return item != nullptr ? item->GetImageIndex() : -1;
}

TBitmap* TovBarItemControl::GetLargeGlyph() const {
    TovBarItem* item = Item();
    return item != nullptr ? item->LargeGlyph() : nullptr;
}

int TovBarItemControl::GetLargeImageIndex() const {
    TovBarItem* item = Item();
    return item != nullptr ? item->LargeImageIndex() : -1;
}

bool TovBarItemControl::GetImageInfo(TovBarItemViewSize AViewSize, bool AHot, int& AImageIndex,
                                     TCustomImageList*& AImages, TBitmap*& AGlyph) const {
    // The order of choice is: the item's large glyph, an image of the large list, the ordinary
    // glyph, an image of the list found, and last the bar's default glyph. The first two count
    // only where large images apply. A glyph that is returned takes precedence over AImages, which
    // stays filled in either way; on False neither is usable, although the index and list may
    // still be set.
    AImages = GetImages(AViewSize);
    AImageIndex = GetRealImageIndex(AViewSize);
    const bool largeImages = LargeImagesApply(AViewSize);
    if (largeImages && uiIsGlyphAssigned(GetLargeGlyph()))
        AGlyph = GetLargeGlyph();
    else if (largeImages && AImages != nullptr && AImages == LargeImageList() &&
             uiIsImageAssigned(AImages, AImageIndex))
        AGlyph = nullptr;
    else
        AGlyph = GetGlyph();
    if (!uiIsGlyphAssigned(AGlyph)) AGlyph = nullptr;
    if (AGlyph != nullptr || uiIsImageAssigned(AImages, AImageIndex)) return true;
    AGlyph = FParent != nullptr ? FParent->GetDefaultGlyph() : nullptr;
    if (!uiIsGlyphAssigned(AGlyph)) AGlyph = nullptr;
    return AGlyph != nullptr;
}

int TovBarItemControl::GetRealImageIndex(TovBarItemViewSize AViewSize) const {
    // With an image index of 3 and a large index of -1, the result is 3 even in a large view. The
    // large index also needs a large list to refer to.
    if (LargeImagesApply(AViewSize) && LargeImageList() != nullptr && GetLargeImageIndex() != -1)
        return GetLargeImageIndex();
    return GetImageIndex();
}

void TovBarItemControl::GetGlyphSize(TovBarItemViewSize AViewSize, bool AHot, TSize& ASize) const {
    int index = -1;
    TCustomImageList* images = nullptr;
    TBitmap* glyph = nullptr;
    const bool has = GetImageInfo(AViewSize, AHot, index, images, glyph);
    ASize = uiGetImageSize(glyph, images, index);
    // An item without a usable image still gets a size, so the caller never has to deal with an
    // empty one.
    if (has && ASize.cx > 0 && ASize.cy > 0) return;
    if (AViewSize == ivsLarge) {
        ASize = TSize{uiScaleToCurrentDPI(20), uiScaleToCurrentDPI(20)};
        return;
    }
    TovBarManager* manager = GetBarManager();
    const int size = manager != nullptr ? manager->GetGlyphSize() : TovBarPainter::GetSmallImageSize();
    ASize = TSize{size, size};
}

// ---- State for the painter

void TovBarItemControl::CalcDrawParams(bool AFull) {
    // Without full draw params there is nothing to fill, and the measuring methods must not be
    // called.
    if (!FDrawParams) return; // not initialized (made without ovMakeItemControl)
    TovBarItemControlDrawParams& params = *FDrawParams;
    // The partial form leaves the state fields alone, above all DrawSelected and HotPartIndex.
    // UpdateFadingState needs them as they were at the last full calculation to notice a change.
    if (AFull) {
        TovBarItem* item = Item();
        params.Caption = GetDrawnCaption();
        params.Description = item != nullptr ? item->Description() : std::string();
        params.ShortCut.clear();
        params.PaintType = GetPaintType();
        params.Enabled = GetEnabled();
        params.CanSelect = CanSelect();
        params.DrawSelected = IsSelected();
        params.IsDropDown = IsDropDown();
        params.HotPartIndex = FHotPartIndex;
        params.IsCustomizing = FParent != nullptr && FParent->IsCustomizing();
        // Uses DrawSelected as set just above, so it has to come after it.
        params.SelectedByKey = params.DrawSelected && !FSelectedByMouse;
    }
    params.Canvas = GetCanvas();
    params.SetViewSize(GetViewSize());
    params.ViewStructure = GetViewStructure();
    TovBarManager* manager = GetBarManager();
    const int glyphSize = manager != nullptr ? manager->GetGlyphSize() : TovBarPainter::GetSmallImageSize();
    // GetTextHeight depends on the sizes from CalcStyles, so the styles must be up to date by now.
    // Without a painter the earlier glyph size stays.
    if (TovBarPainter* painter = GetPainter())
        painter->GetItemSize(glyphSize, GetTextHeight(), params.GlyphSize);
}

void TovBarItemControl::CalcParts() {
    if (!FDrawParams) return;
    // Each part starts with the whole bounds, and a negative count gives no parts. While several
    // parts share these bounds, HitTest answers 0, the first of them.
    FParts.assign(static_cast<std::size_t>(std::max(GetPartCount(), 0)), GetBoundsRect());
}

void TovBarItemControl::UpdateStyles() {
    // CalcStyles measures text on the canvas, so the style's font must be selected around it. The
    // font is put back on failure as well, because the canvas is shared with the rest of the bar.
    TovBarSavedFont saved;
    SelectFont(nullptr, 0, saved);
    try {
        CalcStyles();
    } catch (...) {
        RestoreFont(saved);
        throw;
    }
    RestoreFont(saved);
}

void TovBarItemControl::CalcStyles() {
    // The old brush is freed and the pointer cleared first, so repeated calls do not leak and an
    // item that lost its colour ends without a brush.
    if (FBackgroundBrush != nullptr) DeleteObject(FBackgroundBrush);
    FBackgroundBrush = nullptr;
    TovBarItemStyleValues style;
    const bool hasStyle = ovBarItemStyleValues(Item(), 0, style);
    if (hasStyle && style.HasColor && style.Color != clDefault)
        FBackgroundBrush = CreateSolidBrush(ColorToRGB(style.Color));
    FTextSize = FParent != nullptr ? FParent->GetTextSize() : 0;
    // Zero means that the item has no text height of its own, and GetTextHeight then uses the
    // bar's. The measurement is right only while the style's font is on the canvas, so call this
    // through UpdateStyles.
    FOwnTextSize = 0;
    if (hasStyle && style.HasFont)
        if (TovBarPainter* painter = GetPainter()) FOwnTextSize = painter->DefaultTextExtent(GetCanvas());
}

void TovBarItemControl::SelectFont(TFont* AFont, int AStyleIndex, TovBarSavedFont& ASaved) {
    // Cleared before any return, so RestoreFont does nothing when no font was selected. With
    // neither a given font nor a style font the canvas is left untouched.
    ASaved.Selected = false;
    TovBarItemStyleValues style;
    const bool styleFont = ovBarItemStyleValues(Item(), AStyleIndex, style) && style.HasFont;
    TuiCanvas* canvas = GetCanvas();
    if ((AFont == nullptr && !styleFont) || canvas == nullptr) return;
    ASaved.Font = canvas->Font()->LogFont();
    ASaved.Selected = true;
    LOGFONT font = AFont != nullptr ? AFont->LogFont() : ASaved.Font;
    if (styleFont) {
        // Rotated bars keep their rotation under a style's font.
        const LOGFONT start = font;
        // The style's font replaces even a font passed by the caller, except for these three
        // fields. If the bar's font has an escapement of 2700, that is 270 degrees, the style's
        // font is drawn at 2700 too.
        font = style.Font;
        font.lfEscapement = start.lfEscapement;
        font.lfOrientation = start.lfOrientation;
        font.lfOutPrecision = start.lfOutPrecision;
    }
    canvas->Font()->SetHandle(CreateFontIndirect(&font));
}

void TovBarItemControl::RestoreFont(TovBarSavedFont& ASaved) {
    // Must run while GetCanvas still returns the canvas that SelectFont changed. The old font is
    // made again from its saved description, and clearing the flag makes a second call harmless.
    if (!ASaved.Selected) return;
    if (TuiCanvas* canvas = GetCanvas()) canvas->Font()->SetHandle(CreateFontIndirect(&ASaved.Font));
    ASaved.Selected = false;
}

// ---- Measures

namespace {

// The item's font on its bar's canvas while a text is measured: a style's font changes the item's size.
class TItemFontForMeasuring {
public:
    // Restores the font when the scope ends, also when measuring throws. The cast lets the const
    // measuring methods use it: the canvas font changes only for the time of the measurement.
    explicit TItemFontForMeasuring(const TovBarItemControl* AControl)
        : FControl(const_cast<TovBarItemControl*>(AControl)) {
        FControl->SelectFont(nullptr, 0, FSaved);
    }
    ~TItemFontForMeasuring() { FControl->RestoreFont(FSaved); }
    TItemFontForMeasuring(const TItemFontForMeasuring&) = delete;
    TItemFontForMeasuring& operator=(const TItemFontForMeasuring&) = delete;

private:
    TovBarItemControl* FControl;
    TovBarSavedFont FSaved;
};

} // namespace

int TovBarItemControl::GetCaptionWidth() const {
    TovBarPainter* painter = GetPainter();
    // The caption comes from FDrawParams, so the snapshot must be current before this is called.
    if (painter == nullptr) return 0;
    TItemFontForMeasuring font(this);
    TRect r{0, 0, 0, 0};
    painter->CalcCaptionRect(FDrawParams.get(), r);
    return uiWidthOfRect(r);
}

void TovBarItemControl::GetTextOffsets(int AIndex, TRect& R) const {
    R = TRect{0, 0, 0, 0};
    if (TovBarPainter* painter = GetPainter()) painter->GetTextOffsets(FDrawParams.get(), AIndex, R);
}

int TovBarItemControl::GetCaptionAreaWidth() const {
    if (!FDrawParams->ViewStructure.Contains(ivpCaption)) return 0;
    TovBarPainter* painter = GetPainter();
    const int captionWidth = GetCaptionWidth();
    if (GetPaintType() != iptMenu) {
        // Without a glyph the indent goes on both sides: a caption of 40 with an indent of 4 takes
        // 48. With a glyph only the painter's left offset is added.
        if (!FDrawParams->ViewStructure.Contains(ivpGlyph)) return captionWidth + 2 * GetTextIndent();
        TRect offsets{0, 0, 0, 0};
        if (painter != nullptr) painter->GetButtonCaptionOffsets(offsets);
        return captionWidth + offsets.left;
    }
    int width = captionWidth;
    TovBarItemLinks* links = FItemLink != nullptr ? FItemLink->Links() : nullptr;
    const TShortCut shortCut = GetShortCut();
    TItemFontForMeasuring font(this);
    TuiCanvas* canvas = GetCanvas();
    // The shortcut stands behind the caption with a gap that grows with the text size: a caption
    // of 80, a shortcut of 45 and a text size of 15 give 80 + 45 + 15 - 6 = 134.
    if (links != nullptr && links->ShowsShortCuts() && shortCut != 0 && canvas != nullptr)
        width += canvas->TextWidth(ShortCutToText(shortCut)) + FTextSize - 6;
    if (links != nullptr && links->GetMenuItemSize() == misLarge && links->ShowsDescriptions() &&
        !FDrawParams->Description.empty() && canvas != nullptr) {
        TRect description{0, 0, 0, 0};
        // Descriptions show on two lines at most.
        uiMeasureTextRect(TovBarPainter::TextDC(canvas), FDrawParams->Description, 2, description);
        // The description has lines of its own, so it widens the entry only when it is longer than
        // the caption and shortcut together: 134 against a description of 150 gives 150.
        width = std::max(width, uiWidthOfRect(description));
    }
    TRect offsets{0, 0, 0, 0};
    GetTextOffsets(1, offsets);
    width += offsets.left + offsets.right;
    if (painter != nullptr) width += painter->GetMenuGlyphAreaWidth(FDrawParams.get());
    return width;
}

int TovBarItemControl::GetIconAreaWidth() const {
    // In a menu the icon column has one width for the bar, also for entries without a glyph, which
    // keeps the captions aligned.
    if (GetPaintType() == iptMenu) return FParent != nullptr ? FParent->GetIconAreaSize() : 0;
    if (!FDrawParams->ViewStructure.Contains(ivpGlyph)) return 0;
    // Widths are measured along the text. On a vertical bar that direction runs down the screen,
    // so the glyph's height counts.
    return IsVertical() ? FDrawParams->GlyphSize.cy : FDrawParams->GlyphSize.cx;
}

int TovBarItemControl::GetTextIndent() const {
    // Half the font's size in points at 96 dpi: grown with the density, as the font's pixels are.
    TFont* font = FParent != nullptr ? FParent->GetFont() : nullptr;
    return font != nullptr ? uiScaleToCurrentDPI(font->Size() / 2) : 0;
}

int TovBarItemControl::GetHeight() const {
    // On a vertical bar width and height change places: the length along the text becomes the
    // height, and GetWidth returns the default height. The touch adjustment comes last, so it
    // applies to whichever measure was chosen.
    int height;
    if (ParentSubMenu() != nullptr)
        height = GetMenuHeight();
    else if (IsVertical())
        height = GetDefaultWidth();
    else
        height = GetDefaultHeight();
    ovAdjustToTouchableSize(height);
    return height;
}

int TovBarItemControl::GetWidth() const {
    if (GetPaintType() == iptMenu) return GetMenuWidth();
    if (IsVertical()) return GetDefaultHeight();
    return GetDefaultWidth();
}

int TovBarItemControl::GetSmallWidth() const {
    // Icon and caption stand side by side: 16 and 48 take 64 before the control area is added.
    return GetIconAreaWidth() + GetCaptionAreaWidth() + GetControlAreaWidth();
}

int TovBarItemControl::GetLargeWidth() const {
    // Icon and caption share the same width in the large view, so the wider one counts: 32 and 48
    // take 48 before the control area.
    return std::max(GetIconAreaWidth(), GetCaptionAreaWidth()) + GetControlAreaWidth();
}

int TovBarItemControl::GetMenuHeight() const {
    int height = FParent != nullptr ? FParent->GetItemHeight(const_cast<TovBarItemControl*>(this)) : 0;
    if (TovBarPainter* painter = GetPainter()) painter->AdjustMenuItemHeight(height);
    return height;
}

int TovBarItemControl::GetMenuWidth() const {
    int width = GetSmallWidth();
    if (TovBarPainter* painter = GetPainter()) painter->AdjustMenuItemWidth(width);
    return width;
}

int TovBarItemControl::GetSmallHeight() const {
    int height = 0;
    if (FDrawParams->ViewStructure.Contains(ivpCaption)) height = GetTextHeight();
    // The taller of text and glyph decides, 15 and 16 giving 16. On a vertical bar the glyph's
    // width is its extent across the text.
    if (FDrawParams->ViewStructure.Contains(ivpGlyph))
        height = std::max(height, IsVertical() ? FDrawParams->GlyphSize.cx : FDrawParams->GlyphSize.cy);
    return height;
}

int TovBarItemControl::GetDefaultHeight() const {
    return FDrawParams->ViewSize() == ivsLarge ? GetLargeHeight() : GetSmallHeight();
}

int TovBarItemControl::GetDefaultWidth() const {
    return FDrawParams->ViewSize() == ivsLarge ? GetLargeWidth() : GetSmallWidth();
}

// ---- Questions of the bar control

bool TovBarItemControl::IsSelectionKept() const {
    return FParent != nullptr && FParent->GetBehaviorOptions().Contains(bboKeepSelection);
}

bool TovBarItemControl::HasHint() const {
    return !GetHint().empty() && dynamic_cast<TovBarControl*>(FParent) != nullptr;
}

bool TovBarItemControl::IsSubMenuJoined() const {
    return FParent != nullptr && FParent->IsSubMenuJoined();
}

bool TovBarItemControl::ContainsWindow(HWND AWnd) const {
    if (FParent == nullptr || FParent->Handle() == nullptr || AWnd == nullptr) return false;
    // IsChild is false for the window itself, so the bar's own handle is compared separately.
    return AWnd == FParent->Handle() || IsChild(FParent->Handle(), AWnd);
}

bool TovBarItemControl::IsVertical() const {
    return FParent != nullptr && FParent->IsTextRotated();
}

void TovBarItemControl::Repaint() {
    // Without a window there is nothing to draw on, so notifications may arrive before the bar has
    // its handle.
    if (FParent != nullptr && FParent->Handle() != nullptr) FParent->RepaintItemControl(this);
}

void TovBarItemControl::InvalidateRect(const TRect& R) {
    // R is in the bar's client coordinates. FALSE leaves the background unerased, and the leading
    // :: reaches the Win32 function instead of this method of the same name.
    if (FParent != nullptr && FParent->Handle() != nullptr) ::InvalidateRect(FParent->Handle(), &R, FALSE);
}

bool TovBarItemControl::WantsDblClick() const {
    TovBarManager* manager = GetBarManager();
    return (manager != nullptr && manager->IsDesigning()) || ExpandsMenuOnDblClick();
}

// ---- Helpers

TuiCanvas* TovBarItemControl::GetCanvas() const {
    // While Paint runs, measuring and font changes go to the canvas being painted; at other times
    // they use the bar's own.
    if (FActiveCanvas != nullptr) return FActiveCanvas;
    return FParent != nullptr ? FParent->GetCanvas() : nullptr;
}

TRect TovBarItemControl::GetBoundsRect() const {
    // The rectangle is kept on the link, not in this control, so a control without a link has
    // empty bounds.
    return FItemLink != nullptr ? FItemLink->ItemRect : TRect{0, 0, 0, 0};
}

TovBarItemAlign TovBarItemControl::GetAlign() const {
    TovBarItem* item = Item();
    if (item == nullptr || FParent == nullptr ||
        !FParent->IsItemStretched(const_cast<TovBarItemControl*>(this)))
        return iaLeft;
    return item->Align();
}

int TovBarItemControl::GetRealWidth() {
    // The measures read FDrawParams, so its sizes and structure are renewed first.
    CalcDrawParams(false);
    const int width = GetWidth();
    TovBarItem* item = Item();
    // A client item on a bar that stretches such items asks only for its minimum; its content does
    // not claim more. In the other cases the minimum is a lower limit: a width of 64 with a
    // minimum of 80 gives 80.
    if (item != nullptr && item->Align() == iaClient && FParent != nullptr &&
        FParent->GetBehaviorOptions().Contains(bboStretchClientItems) && !FParent->IsDockedVertically())
        return GetMinWidth();
    return std::max(width, GetMinWidth());
}

int TovBarItemControl::GetRealHeight() {
    CalcDrawParams(false);
    TovBarItem* item = Item();
    // The counterpart for vertically docked bars. With rotated text the item's length down the bar
    // is its width along the text, so the minimum width applies.
    if (item != nullptr && item->Align() == iaClient && FParent != nullptr && FParent->IsDockedVertically())
        return FParent->IsTextRotated() ? GetMinWidth() : GetMinHeight();
    return GetHeight();
}

int TovBarItemControl::HitTest(const TPoint& P) const {
    // A point outside gives ovNoHotPart and a point in a part gives that part's index, the first
    // match winning when parts overlap. Inside the bounds but in no part, the answer is
    // ovHotPartInside.
    if (!uiIsPointInRect(GetBoundsRect(), P)) return ovNoHotPart;
    if (FParts.empty()) return ovHotPartInside;
    for (std::size_t i = 0; i < FParts.size(); ++i)
        if (uiIsPointInRect(FParts[i], P)) return static_cast<int>(i);
    return ovHotPartInside;
}

void TovBarItemControl::SetHotPartIndex(int AValue) {
    // An unchanged index sends no notification, so repeated mouse moves within one part cost
    // nothing.
    if (FHotPartIndex == AValue) return;
    FHotPartIndex = AValue;
    HotPartIndexChanged();
}

void TovBarItemControl::SetPressed(bool AValue) {
    if (FPressed == AValue) return;
    // Stored before the notification, because PressedChanged reads the new value.
    FPressed = AValue;
    PressedChanged();
}

void TovBarItemControl::ResetCachedValues(bool AClearViewInfoCache) {
    if (AClearViewInfoCache && FViewInfo) FViewInfo->ClearCache();
    if (FCachedImageOptions) FCachedImageOptions->ResetCachedValues();
}

void TovBarItemControl::CalcDrawParamsAndParts() {
    CalcDrawParams(false);
    CalcParts();
}

void TovBarItemControl::UpdateFadingState() {
    // Read before CalcDrawParams overwrites the snapshot: this is the state of the last full
    // calculation, and the difference from the new one starts the fade.
    const bool wasHot = FDrawParams->DrawSelected && FDrawParams->HotPartIndex != ovNoHotPart;
    CalcDrawParams(true);
    const bool isHot = FDrawParams->DrawSelected && FDrawParams->HotPartIndex != ovNoHotPart;
    TovBarPainter* painter = GetPainter();
    IovFader* fader = GetFader();
    const bool possible = FParent != nullptr && FParent->AllowFading() && fader != nullptr &&
                          painter != nullptr && painter->IsFadingAvailable();
    // A fade runs only when the hot state really changed by mouse: from not hot to hot fades in,
    // the reverse fades out. A pressed control or one selected by key shows its new state at once.
    if (!possible || FPressed || FDrawParams->SelectedByKey || wasHot == isHot) return;
    if (isHot)
        fader->FadeIn(this);
    else
        fader->FadeOut(this);
}

void TovBarItemControl::Paint(TuiCanvas* ACanvas, const TRect& R, TovBarItemPaintType APaintType) {
    if (uiIsRectEmpty(R) || ACanvas == nullptr) return;
    ACanvas->SaveState();
    try {
        TuiCanvas* usual = FParent != nullptr ? FParent->GetCanvas() : nullptr;
        // The canvas given may be another than the bar's, and its font would then be unrelated, so
        // the bar's font is copied before the item's style is applied to it.
        if (usual != nullptr && usual != ACanvas) ACanvas->Font()->Assign(usual->Font());
        // Set before SelectFont and cleared only after RestoreFont, so both work on the same
        // canvas.
        FActiveCanvas = ACanvas;
        TovBarSavedFont saved;
        SelectFont(nullptr, 0, saved);
        try {
            UpdateFadingState();
            DoPaint(R, APaintType);
        } catch (...) {
            RestoreFont(saved);
            throw;
        }
        RestoreFont(saved);
    } catch (...) {
        FActiveCanvas = nullptr;
        ACanvas->RestoreState();
        // Puts the bar's canvas back into the draw params on failure too, before the exception
        // goes on.
        CalcDrawParams(false);
        throw;
    }
    FActiveCanvas = nullptr;
    ACanvas->RestoreState();
    // FActiveCanvas is already null here, so this replaces the painted canvas in the draw params
    // with the bar's. Otherwise they would keep a pointer to a canvas that may not outlive this
    // call.
    CalcDrawParams(false);
}

void TovBarItemControl::Invalidate() {
    InvalidateRect(GetBoundsRect());
}

int TovBarItemControl::GetTextHeight() const {
    return FOwnTextSize != 0 ? FOwnTextSize : FTextSize;
}

bool TovBarItemControl::HasGlyph(TovBarItemViewSize AViewSize) const {
    int index = -1;
    TCustomImageList* images = nullptr;
    TBitmap* glyph = nullptr;
    // A default glyph of the bar counts as well, since GetImageInfo falls back to it.
    return GetImageInfo(AViewSize, false, index, images, glyph);
}

bool TovBarItemControl::IsMouseDownInside() const {
    if (!GetEnabled() || FParent == nullptr) return false;
    POINT cursor{};
    GetCursorPos(&cursor);
    // The cursor is in screen coordinates and is compared without conversion, so the bar's
    // rectangle for the control has to be in screen coordinates too.
    if (!uiIsPointInRect(FParent->GetItemControlRect(const_cast<TovBarItemControl*>(this)), cursor))
        return false;
    if (ovBarClosingMenusAfterOutsidePress()) return PrimaryButtonIsDown();
    // GetKeyState gives the state that matches the messages this thread has read, and a negative
    // value means that the button is down.
    return GetKeyState(VK_LBUTTON) < 0;
}
