// The skinned look's general operations: the skin accessor, the fading interfaces, the skin queries
// painters hand on, and the metrics that follow the skin's content offsets and part sizes. Without a skin
// each of them answers as the Office11 look does.
#include "ui/bars/painting/BarSkinnedPainter.h"

#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/SubMenuControl.h"
#include "ui/bars/itemcontrols/BarHintViewInfo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/skin/SkinInterface.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/painters/effects/FadingOptions.h"

#include <algorithm>
#include <cassert>

TovBarSkinnedPainter::TovBarSkinnedPainter(TObject* ASkinnedObject)
    : TovBarOffice11Painter(nullptr), FSkinnedObject(ASkinnedObject) {}

TovBarSkinnedPainter::~TovBarSkinnedPainter() = default;

// Looks the skin up afresh on each call. HasSkin goes through here too, so in debug builds the
// fallback branches below stop at the assertion before they are taken.
IovSkin* TovBarSkinnedPainter::GetSkin() const {
    IovSkin* skin = ovQuerySkin(FSkinnedObject);
    // A skinned painter without a skin is a caller's slip worth seeing while developing; released builds
    // draw the Office11 look instead of failing every paint.
    assert(skin != nullptr && "a skinned bar painter draws for an object that has no skin");
    return skin;
}

// ---- Fading

int TovBarSkinnedPainter::ItemControlSkinState(TovBarItemControl* AControl) {
    // A control that has no draw parameters yet has no state to read and counts as normal.
    if (AControl == nullptr || AControl->DrawParams() == nullptr) return ovSkinStateNormal;
    // Part 0 is the button itself, or the main part of a split one, so the state of the drop-down
    // part does not enter the fade.
    return GetItemState(AControl->DrawParams(), 0);
}

// Renders a fade picture by running the ordinary button drawing against another canvas. It borrows
// the control's own draw parameters, so state and layout are the ones they hold at the time of the
// call.
void TovBarSkinnedPainter::DrawItemControlFadeImage(TovBarItemControl* AControl, TuiCanvas* ACanvas,
                                                    const TRect& R) {
    TovBarItemControlDrawParams* params = AControl != nullptr ? AControl->DrawParams() : nullptr;
    if (params == nullptr || ACanvas == nullptr) return;
    // The parameters belong to the control and outlive this call. The canvas must be put back
    // after drawing, or later painting through them would still go to the fade picture.
    TuiCanvas* canvas = params->Canvas;
    params->Canvas = ACanvas;
    DrawButtonParts(params);
    params->Canvas = canvas;
}

void TovBarSkinnedPainter::DrawBarMarkFadeImage(TovBarControl* ABarControl, HDC ADC, const TRect& R,
                                                int AState) {
    // The normal picture stays transparent: the bar shows through it while the mark fades.
    if (AState == 0) return;
    // State 1 becomes the highlighted skin state and any other nonzero state the pressed one. The
    // fallback makes no such difference: it draws the inherited mark background for both. The
    // qualified call is needed to get past this class's own BarDrawMarkBackground.
    if (IovSkin* skin = GetSkin())
        skin->DrawBackground(ADC, R, ovSkinPartButton,
                             AState == 1 ? ovSkinStateHighlighted : ovSkinStatePressed);
    else
        TovBarOffice11Painter::BarDrawMarkBackground(ABarControl, ADC, nullptr, R);
}

// ---- Skin queries handed on

void TovBarSkinnedPainter::GetPartContentOffsets(int APart, TRect& R) {
    // R is overwritten as a whole, so its incoming value does not matter when there is a skin.
    if (IovSkin* skin = GetSkin())
        R = skin->GetContentOffsets(APart);
    else
        TovBarOffice11Painter::GetPartContentOffsets(APart, R);
}

TColor TovBarSkinnedPainter::GetPartColor(int APart, int AState) {
    if (IovSkin* skin = GetSkin()) return skin->GetPartColor(APart, AState);
    return TovBarOffice11Painter::GetPartColor(APart, AState);
}

void TovBarSkinnedPainter::GetSkinName(std::string& AName) {
    if (IovSkin* skin = GetSkin())
        AName = skin->GetName();
    else
        TovBarOffice11Painter::GetSkinName(AName);
}

TObject* TovBarSkinnedPainter::GetItemFadingOptions() {
    if (IovSkin* skin = GetSkin()) return skin->GetFadingOptions();
    return TovBarOffice11Painter::GetItemFadingOptions();
}

// ---- Metrics

namespace skinned_metrics {

// b := max(the small glyph size, the glyph or text extent); the sum with the indent, made even, so that
// the content sits centred on whole pixels.
int EvenItemExtent(int AGlyphOrText, int AIndent) {
    // Example with a scaled minimum of 16 and an indent of 5: an extent of 13 is raised to 16, the
    // sum is 21 and becomes 22. An extent of 17 gives 22 at once and stays.
    const int b = std::max(uiScaleToCurrentDPI(16), AGlyphOrText);
    int result = b + AIndent;
    // The sum is odd exactly when one operand is odd and the other even. Comparing with != 0
    // rather than == 1 keeps this right for negative odd values, whose remainder is -1.
    if ((b % 2 != 0) != (AIndent % 2 != 0)) ++result;
    return result;
}

} // namespace skinned_metrics
using namespace skinned_metrics;

// The sample text has a capital and a descender, so the height covers a full line. The 3 pixels
// added are not scaled with the DPI. SubMenuControlGetTextSize builds on this value.
int TovBarSkinnedPainter::DefaultTextExtent(TuiCanvas* ACanvas) {
    if (!HasSkin()) return TovBarOffice11Painter::DefaultTextExtent(ACanvas);
    return ACanvas->TextHeight("Wg") + 3;
}

// Top plus bottom content offset of the skin's button part. GetItemHeight adds it around the glyph
// or text, so a skin with wider offsets makes items taller.
int TovBarSkinnedPainter::GetItemHeightIndent() {
    if (IovSkin* skin = GetSkin()) return uiVertMarginsSum(skin->GetContentOffsets(ovSkinPartButton));
    return TovBarOffice11Painter::GetItemHeightIndent();
}

int TovBarSkinnedPainter::GetItemWidthIndent() {
    if (IovSkin* skin = GetSkin()) return uiHorzMarginsSum(skin->GetContentOffsets(ovSkinPartButton));
    return TovBarOffice11Painter::GetItemWidthIndent();
}

// Large buttons have a skin part of their own, so their indents can differ from those of the small
// ones above.
int TovBarSkinnedPainter::GetLargeButtonHeightIndent() {
    if (IovSkin* skin = GetSkin()) return uiVertMarginsSum(skin->GetContentOffsets(ovSkinPartLargeButton));
    return TovBarOffice11Painter::GetLargeButtonHeightIndent();
}

int TovBarSkinnedPainter::GetLargeButtonWidthIndent() {
    if (IovSkin* skin = GetSkin()) return uiHorzMarginsSum(skin->GetContentOffsets(ovSkinPartLargeButton));
    return TovBarOffice11Painter::GetLargeButtonWidthIndent();
}

int TovBarSkinnedPainter::GetItemHeight(int AGlyphSize, int ATextHeight) {
    if (!HasSkin()) return TovBarOffice11Painter::GetItemHeight(AGlyphSize, ATextHeight);
    // The larger of glyph and text decides, not their sum. The indent comes from the virtual
    // GetItemHeightIndent, so overriding that changes the item height as well.
    return EvenItemExtent(std::max(AGlyphSize, ATextHeight), GetItemHeightIndent());
}

// Works from the text height, not from a text width: the result is the width of an item without
// its caption. When the horizontal and vertical offsets of the button part are equal, it matches
// GetItemHeight and the item is square.
int TovBarSkinnedPainter::GetItemWidth(int AGlyphSize, int ATextHeight) {
    if (!HasSkin()) return TovBarOffice11Painter::GetItemWidth(AGlyphSize, ATextHeight);
    return EvenItemExtent(std::max(AGlyphSize, ATextHeight), GetItemWidthIndent());
}

int TovBarSkinnedPainter::GetButtonArrowWidth(TovBarManager* AManager) {
    return HasSkin() ? uiScaleToCurrentDPI(13) : TovBarOffice11Painter::GetButtonArrowWidth(AManager);
}

// The offset is the size the skin reports for its tab group part, so it changes with the skin.
int TovBarSkinnedPainter::AutoAlignToolbarOffset() {
    if (IovSkin* skin = GetSkin()) return skin->GetPartSize(ovSkinPartTabGroup);
    return TovBarOffice11Painter::AutoAlignToolbarOffset();
}

int TovBarSkinnedPainter::BarGetExtraIndent() {
    return HasSkin() ? 2 : TovBarOffice11Painter::BarGetExtraIndent();
}

TSize TovBarSkinnedPainter::GetMarkArrowSize() {
    return HasSkin() ? TSize{uiScaleToCurrentDPI(5), uiScaleToCurrentDPI(4)}
                     : TovBarOffice11Painter::GetMarkArrowSize();
}

int TovBarSkinnedPainter::GetComboBoxArrowWidth(TCustomovBarControl* ABarControl, int AZeroWidth) {
    // With a skin the arrow's room is the given zero width plus 8 scaled pixels: a width of 7 at
    // 100% scaling gives 15.
    if (!HasSkin()) return TovBarOffice11Painter::GetComboBoxArrowWidth(ABarControl, AZeroWidth);
    return AZeroWidth + uiScaleToCurrentDPI(8);
}

int TovBarSkinnedPainter::ComboGetButtonIndent() {
    return HasSkin() ? 0 : TovBarOffice11Painter::ComboGetButtonIndent();
}

bool TovBarSkinnedPainter::SubMenuControlHasOwnerLink(TCustomovBarControl* ABarControl) {
    return HasSkin() ? false : TovBarOffice11Painter::SubMenuControlHasOwnerLink(ABarControl);
}

int TovBarSkinnedPainter::SubMenuControlSeparatorHeight() {
    return HasSkin() ? 3 : TovBarOffice11Painter::SubMenuControlSeparatorHeight();
}

int TovBarSkinnedPainter::SubMenuControlBorderWidth() {
    return HasSkin() ? 2 : TovBarOffice11Painter::SubMenuControlBorderWidth();
}

int TovBarSkinnedPainter::SubMenuControlBorderIndent() {
    return HasSkin() ? 0 : TovBarOffice11Painter::SubMenuControlBorderIndent();
}

// Also enters SubMenuControlGetTextSize, twice, and SubMenuControlGetGlyphAreaWidth, so a change
// here moves more than the text.
int TovBarSkinnedPainter::SubMenuControlGetTextVertOffset() {
    return HasSkin() ? 2 : TovBarOffice11Painter::SubMenuControlGetTextVertOffset();
}

int TovBarSkinnedPainter::SubMenuControlGetExtraWidth() {
    return HasSkin() ? 1 : TovBarOffice11Painter::SubMenuControlGetExtraWidth();
}

// The arrow area is as wide as the item is high, which makes it square.
int TovBarSkinnedPainter::SubMenuControlSubArrowWidth(int AHeight) {
    return HasSkin() ? AHeight : TovBarOffice11Painter::SubMenuControlSubArrowWidth(AHeight);
}

int TovBarSkinnedPainter::SubMenuControlDetachCaptionHeight(int ACaptionHeight) {
    return HasSkin() ? ACaptionHeight + 3
                     : TovBarOffice11Painter::SubMenuControlDetachCaptionHeight(ACaptionHeight);
}

// Integer division: a band of 20 gives 2, and one below 7 gives 0.
int TovBarSkinnedPainter::SubMenuControlScrollArrowExtent(int ABandSize) {
    return HasSkin() ? ABandSize / 7 : TovBarOffice11Painter::SubMenuControlScrollArrowExtent(ABandSize);
}

int TovBarSkinnedPainter::GetBaseTextSize() {
    return HasSkin() ? 22 : TovBarOffice11Painter::GetBaseTextSize();
}

int TovBarSkinnedPainter::DropDownGalleryGetContentOffset() {
    return HasSkin() ? 0 : TovBarOffice11Painter::DropDownGalleryGetContentOffset();
}

int TovBarSkinnedPainter::DropDownGalleryGetBorderSize() {
    return HasSkin() ? 2 : TovBarOffice11Painter::DropDownGalleryGetBorderSize();
}

// The size is fixed whatever the height. SpinEditGetArrowPos falls back to it when the draw
// parameters carry no arrow size.
TSize TovBarSkinnedPainter::SpinEditGetArrowSize(int AHeight) {
    return HasSkin() ? TSize{5, 3} : TovBarOffice11Painter::SpinEditGetArrowSize(AHeight);
}

bool TovBarSkinnedPainter::EditAllowFocusFrame() {
    return HasSkin() ? false : TovBarOffice11Painter::EditAllowFocusFrame();
}

bool TovBarSkinnedPainter::GetHintOption() {
    return HasSkin() ? false : TovBarOffice11Painter::GetHintOption();
}

bool TovBarSkinnedPainter::ProgressRedrawOnChangeOnly() {
    return HasSkin() ? false : TovBarOffice11Painter::ProgressRedrawOnChangeOnly();
}

int TovBarSkinnedPainter::SubMenuControlGetTextSize(TuiCanvas* ACanvas) {
    if (!HasSkin()) return TovBarOffice11Painter::SubMenuControlGetTextSize(ACanvas);
    // The vertical offset and the extra width count once for each side: with the skinned values 2
    // and 1 this adds 6, so a measured text height of 16 gives 19 + 6 = 25.
    return DefaultTextExtent(ACanvas) +
           2 * (SubMenuControlGetTextVertOffset() + SubMenuControlGetExtraWidth());
}

int TovBarSkinnedPainter::SubMenuControlScrollBandHeight(TovBarSubMenuControl* AMenu) {
    if (!HasSkin()) return TovBarOffice11Painter::SubMenuControlScrollBandHeight(AMenu);
    // Starts from the TovBarPainter height, passing over the Office11 version on purpose, since
    // that one belongs to the fallback above. A base height of 22 gives (66 - 18) / 4 = 12; at 6
    // the result reaches 0.
    return (TovBarPainter::SubMenuControlScrollBandHeight(AMenu) * 3 - 18) / 4;
}

int TovBarSkinnedPainter::GetLoweredBorderWidth(TovBarItemControl* AControl) {
    return HasSkin() ? 0 : TovBarOffice11Painter::GetLoweredBorderWidth(AControl);
}

bool TovBarSkinnedPainter::EditIsTransparent(int AState) {
    return HasSkin() ? true : TovBarOffice11Painter::EditIsTransparent(AState);
}

std::unique_ptr<TovBarCustomHintViewInfo>
TovBarSkinnedPainter::CreateHintViewInfo(TovBarManager* AManager, const std::string& AHint,
                                         const std::string& AShortCut, TComponent* AScreenTip) {
    if (!HasSkin()) return TovBarOffice11Painter::CreateHintViewInfo(AManager, AHint, AShortCut, AScreenTip);
    return CreateBarHintViewInfo(AManager, AHint, AShortCut, this, AScreenTip);
}

// ---- Menu metrics

namespace {

// No bar, or a bar without item links, counts as normal-sized items.
bool UsesLargeMenuItems(TCustomovBarControl* ABarControl) {
    TovBarItemLinks* links = ABarControl != nullptr ? ABarControl->ItemLinks() : nullptr;
    return links != nullptr && links->GetMenuItemSize() == misLarge;
}

} // namespace

int TovBarSkinnedPainter::GetIconAreaSize(TCustomovBarControl* ABarControl) {
    const int size = TovBarOffice11Painter::GetIconAreaSize(ABarControl);
    if (!HasSkin()) return size;
    // The cast also yields null for a null bar, so only real sub-menu controls get the wider
    // column; other bars keep the inherited size.
    const bool menu = dynamic_cast<TovBarSubMenuControl*>(ABarControl) != nullptr;
    return menu && !UsesLargeMenuItems(ABarControl) ? size + 2 : size;
}

int TovBarSkinnedPainter::GetMenuGlyphAreaWidth(TovBarItemControlDrawParams* ADrawParams) {
    TCustomovBarControl* parent =
        ADrawParams->BarItemControl != nullptr ? ADrawParams->BarItemControl->ParentBar() : nullptr;
    // The control and its parent bar may both be missing; the inherited width then applies even to
    // large items. ADrawParams itself must not be null.
    if (HasSkin() && ADrawParams->ViewSize() == ivsLarge && parent != nullptr) return parent->GetTextSize();
    return TovBarOffice11Painter::GetMenuGlyphAreaWidth(ADrawParams);
}

void TovBarSkinnedPainter::AdjustMenuItemHeight(int& AHeight) {
    if (!HasSkin()) TovBarOffice11Painter::AdjustMenuItemHeight(AHeight);
}

TRect TovBarSkinnedPainter::SubMenuControlItemGlyphRect(const TRect& R, int AIconAreaSize) {
    // The glyph takes the whole icon column: the skin's item parts draw their own insets.
    if (HasSkin()) return TovBarPainter::SubMenuControlItemGlyphRect(R, AIconAreaSize);
    return TovBarOffice11Painter::SubMenuControlItemGlyphRect(R, AIconAreaSize);
}

int TovBarSkinnedPainter::SubMenuControlItemCaptionIndent(TovBarSubMenuControl* AMenu) {
    if (!HasSkin()) return TovBarOffice11Painter::SubMenuControlItemCaptionIndent(AMenu);
    // The caption starts after the icon column plus a gap of 4 pixels for large items or 7 for
    // normal ones: an icon area of 26 in a normal menu gives 33.
    return AMenu->GetIconAreaSize() + (UsesLargeMenuItems(AMenu) ? 4 : 7);
}

int TovBarSkinnedPainter::SubMenuControlGetGlyphAreaWidth(TovBarSubMenuControl* AMenu) {
    if (!HasSkin()) return TovBarOffice11Painter::SubMenuControlGetGlyphAreaWidth(AMenu);
    // With a skin the offset is 2, so the two terms cancel and the menu's own glyph area width
    // comes back. Changing SubMenuControlGetTextVertOffset breaks that balance and shifts the
    // column.
    return SubMenuControlGetTextVertOffset() + AMenu->GetGlyphAreaWidth() - 2;
}

// ---- Spin edit geometry

void TovBarSkinnedPainter::SpinEditCalcParts(TovBarItemControlDrawParams* P, std::vector<TRect>& AParts,
                                             const TRect& R) {
    // The inherited layout has to run first, as the steps below only adjust its rectangles: entry
    // 0 is the field, 3 the upper button. The size test comes before entry 3 is read.
    TovBarOffice11Painter::SpinEditCalcParts(P, AParts, R);
    // Buttons left out (no room beside the field) stay empty.
    if (!HasSkin() || AParts.size() <= 3 || uiIsRectEmpty(AParts[3])) return;
    // The field runs up to the buttons; the buttons meet without overlapping.
    AParts[0].right = AParts[3].left;
    --AParts[3].bottom;
}

void TovBarSkinnedPainter::SpinEditGetButtonRect(TovBarItemControlDrawParams* P, const TRect& R,
                                                 TRect& AButton, int AButtonIndex) {
    // Growing by -1 takes the rectangle in by one pixel on each side before the inherited code
    // places the button, which keeps the buttons inside the field's frame.
    TovBarOffice11Painter::SpinEditGetButtonRect(P, HasSkin() ? uiGrowRect(R, -1, -1) : R, AButton,
                                                 AButtonIndex);
}

void TovBarSkinnedPainter::SpinEditGetButtonsOffsets(TRect& R) {
    if (HasSkin())
        R = TRect{0, 0, 0, 0};
    else
        TovBarOffice11Painter::SpinEditGetButtonsOffsets(R);
}

int TovBarSkinnedPainter::SpinEditGetButtonsWidth(TovBarItemPaintType APaintType, const TRect& R) {
    if (!HasSkin()) return TovBarOffice11Painter::SpinEditGetButtonsWidth(APaintType, R);
    TRect offsets{};
    SpinEditGetButtonsOffsets(offsets);
    // The height is halved first and rounds down: 22 and 23 both give 11, then 88 / 5 = 17, plus 1
    // makes 18. Multiplying by 8 before dividing by 5 matters, as 8 / 5 alone would be 1. The
    // offsets are zero here, but subtracting them keeps the width in step with an override of
    // SpinEditGetButtonsOffsets.
    return (uiHeightOfRect(R) / 2) * 8 / 5 + 1 - offsets.left - offsets.right;
}

TPoint TovBarSkinnedPainter::SpinEditGetArrowPos(TovBarItemControlDrawParams* P, const TRect& R,
                                                 int AButton) {
    if (!HasSkin()) return TovBarOffice11Painter::SpinEditGetArrowPos(P, R, AButton);
    // Parameters of another kind give null here, and a width of 0 means no arrow size was set;
    // both cases take the default size.
    const auto* spin = dynamic_cast<const TovBarSpinEditDrawParams*>(P);
    const TSize arrow =
        spin != nullptr && spin->ArrowSize.cx > 0 ? spin->ArrowSize : SpinEditGetArrowSize(uiHeightOfRect(R));
    // Distance of the arrow's base from the button's edge. For a button 11 high and an arrow 3
    // high it is 5 - 1 = 4.
    const int across = uiHeightOfRect(R) / 2 - arrow.cy / 2;
    // With that button spanning 0 to 11, the upper arrow's base lies at 11 - 4 = 7 and the lower
    // one's at 0 + 4 - 1 = 3. The bottom edge is one past the last row, so the -1 makes the two
    // mirror images, each with three rows free beyond its base.
    return TPoint{R.left + uiWidthOfRect(R) / 2 - arrow.cx / 2,
                  AButton == 0 ? R.bottom - across : R.top + across - 1};
}

void TovBarSkinnedPainter::SpinEditAdjustTextRect(TovBarItemControlDrawParams* P, TRect& R) {
    // The field already ends where the buttons start.
    if (!HasSkin()) TovBarOffice11Painter::SpinEditAdjustTextRect(P, R);
}
