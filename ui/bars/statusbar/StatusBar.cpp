/*
 * Keeps a collection of panels laid out and painted along a bar, and holds the counted registry of
 * the styles that draw them. A panel owns one style object. A property change reaches
 * TovStatusBarPanels::Update, which lays out the bar and invalidates it. LayoutPanels walks the
 * visible panels from left to right, asks each style for its minimum width and hands the rectangle
 * back through SetBounds, so hosted controls follow. PaintTo repeats the layout, then draws
 * background, cells, contents and grip in that order. ovStatusBarStart has to run before a style
 * can be picked by index.
 */
#include "ui/bars/statusbar/StatusBar.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiControls.h"
#include "platform/gdi/GdiDC.h"
#include "platform/rtl/ClassRegistry.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/ImageList.h"
#include "ui/bars/painting/BarBackgrounds.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/statusbar/StatusBarContainer.h"
#include "ui/bars/statusbar/StatusBarKeyboardState.h"
#include "ui/bars/statusbar/StatusBarPanelStyles.h"
#include "ui/core/base/ClassRefs.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/base/Registries.h"
#include "ui/core/graphics/Canvas.h"

#include <algorithm>

// ---- Panel

TovStatusBarPanel::TovStatusBarPanel(TCollection* ACollection) : TCollectionItem(ACollection) {
    SetPanelStyleClass(TuiClassRef::Of<TovStatusBarTextPanelStyle>());
}

// The style goes while the panel's other members are still alive, because a style's destructor may
// ask its owner for the status bar.
TovStatusBarPanel::~TovStatusBarPanel() {
    FPanelStyle.reset();
}

// Null when the panel sits in no collection or in one of another type, so callers have to check
// the result.
TovStatusBar* TovStatusBarPanel::StatusBar() const {
    auto* panels = dynamic_cast<TovStatusBarPanels*>(Collection());
    return panels != nullptr ? panels->StatusBar() : nullptr;
}

void TovStatusBarPanel::SetText(const std::string& AValue) {
    if (AValue == FText) return;
    FText = AValue;
    Changed(false);
}

// Negative widths become 0 before the comparison, so setting -5 on a panel of width 0 changes
// nothing and causes no layout.
void TovStatusBarPanel::SetWidth(int AValue) {
    AValue = std::max(AValue, 0);
    if (AValue == FWidth) return;
    FWidth = AValue;
    Changed(true);
}

// A hidden panel is left out of the layout and gets no new rectangle, so a control its style hosts
// would stay on screen at the old place unless the style hides it here.
void TovStatusBarPanel::SetVisible(bool AValue) {
    if (AValue == FVisible) return;
    FVisible = AValue;
    Changed(true);
    if (FPanelStyle) FPanelStyle->UpdateSubControlVisibility();
}

void TovStatusBarPanel::SetBevel(TovStatusBarPanelBevel AValue) {
    if (AValue == FBevel) return;
    FBevel = AValue;
    Changed(true);
}

namespace {

// The style made for a registered class.
std::unique_ptr<TovStatusBarPanelStyle> MakeStyle(const TuiClassRef* AClass, TovStatusBarPanel* APanel) {
    // A class that matches none of the three tests gets a text style, so the result is never null.
    // A new style class needs its own branch here as well as its registration.
    if (AClass == TuiClassRef::Of<TovStatusBarStateIndicatorPanelStyle>())
        return std::make_unique<TovStatusBarStateIndicatorPanelStyle>(APanel);
    if (AClass == TuiClassRef::Of<TovStatusBarKeyboardStatePanelStyle>())
        return std::make_unique<TovStatusBarKeyboardStatePanelStyle>(APanel);
    if (AClass == TuiClassRef::Of<TovStatusBarContainerPanelStyle>())
        return std::make_unique<TovStatusBarContainerPanelStyle>(APanel);
    return std::make_unique<TovStatusBarTextPanelStyle>(APanel);
}

} // namespace

// Null means the text style, and asking for the class already in use keeps the existing style
// object with its settings. The bar can refuse only a replacement: while there is no style yet, as
// in the constructor, it is not asked. The old style is destroyed before the new one is made, so
// pointers to it are invalid after this call, and a style that triggers the switch itself must not
// touch its members afterwards.
void TovStatusBarPanel::SetPanelStyleClass(const TuiClassRef* AValue) {
    if (AValue == nullptr) AValue = TuiClassRef::Of<TovStatusBarTextPanelStyle>();
    if (AValue == FPanelStyleClass && FPanelStyle) return;
    if (TovStatusBar* bar = StatusBar();
        bar != nullptr && FPanelStyle && !bar->CanChangePanelStyle(this, AValue))
        return;
    FPanelStyle.reset();
    FPanelStyleClass = AValue;
    FPanelStyle = MakeStyle(AValue, this);
    Changed(true);
}

// An index outside the registered list is ignored and the panel keeps its style.
void TovStatusBarPanel::SetStyleKind(int AIndex) {
    TuiRegisteredClasses* styles = GetRegisteredStatusBarPanelStyles();
    if (styles != nullptr && AIndex >= 0 && AIndex < styles->Count())
        SetPanelStyleClass(styles->Items(AIndex));
}

// The style is told even when the rectangle is unchanged, and since PaintTo lays out first, this
// runs on each paint. BoundsChanged should therefore stay cheap.
void TovStatusBarPanel::SetBounds(const TRect& R) {
    FBounds = R;
    if (FPanelStyle) FPanelStyle->BoundsChanged(R);
}

void TovStatusBarPanel::StyleNotice() {
    ++FNoticeCount;
}

// The plain fields are copied past their setters to avoid a layout for each one. The class is
// switched before the style's settings are copied, so that they land in the new style object and
// not in the one being replaced.
void TovStatusBarPanel::Assign(TPersistent* Source) {
    if (auto* source = dynamic_cast<TovStatusBarPanel*>(Source)) {
        FText = source->FText;
        FWidth = source->FWidth;
        FVisible = source->FVisible;
        FBevel = source->FBevel;
        SetPanelStyleClass(source->FPanelStyleClass);
        if (FPanelStyle && source->FPanelStyle) FPanelStyle->Assign(source->FPanelStyle.get());
        Changed(true);
        return;
    }
    TCollectionItem::Assign(Source);
}

// ---- Panels

TovStatusBarPanels::TovStatusBarPanels(TovStatusBar* AStatusBar)
    : TCollection(CollectionItemClass<TovStatusBarPanel>()), FStatusBar(AStatusBar) {}

TPersistent* TovStatusBarPanels::GetOwner() {
    return FStatusBar;
}

// The item is ignored: a change to one panel can shift those after it, so the whole bar is laid
// out. A bar marked csDestroying is skipped because its panels and their styles are being taken
// down.
void TovStatusBarPanels::Update(TCollectionItem*) {
    if (FStatusBar != nullptr && !FStatusBar->ComponentState().Contains(csDestroying)) {
        FStatusBar->LayoutPanels();
        FStatusBar->Invalidate();
    }
}

// ---- Painter

TRect TovStatusBarPainter::ContentMargins(bool ABordered) {
    return ABordered ? TRect{2, 1, 2, 1} : TRect{1, 0, 1, 0};
}

TRect TovStatusBarPainter::ContainerMargins(bool ABordered) {
    return ABordered ? TRect{1, 1, 1, 1} : TRect{0, 0, 0, 0};
}

// BarPainter() falls back to a base painter, so the 12 by 12 size applies when there is no status
// bar to ask.
TSize TovStatusBarPainter::SizeGripSize(TovStatusBar* AStatusBar) {
    TovBarPainter* painter = AStatusBar != nullptr ? AStatusBar->BarPainter() : nullptr;
    return painter != nullptr ? painter->BarSizeGripSize() : TSize{12, 12};
}

// With no panel the bar's own colour is used, otherwise the style's. ColorToRGB is needed because
// a TColor may name a system colour, which CreateSolidBrush does not understand. The brush belongs
// to this call and is deleted at the end, or each paint would leak a GDI handle.
void TovStatusBarPainter::DrawPanelBackground(TovStatusBar* AStatusBar, TovStatusBarPanel* APanel,
                                              const TRect& R, TuiCanvas* ACanvas) {
    TColor colour = AStatusBar->Color();
    if (APanel != nullptr && APanel->PanelStyle() != nullptr) colour = APanel->PanelStyle()->Color();
    HBRUSH brush = CreateSolidBrush(ColorToRGB(colour));
    if (TovBarPainter* painter = AStatusBar->BarPainter())
        painter->BarDrawStatusBarBackground(nullptr, ACanvas->Handle(), brush, R);
    else
        FillRect(ACanvas->Handle(), &R, brush);
    DeleteObject(brush);
}

void TovStatusBarPainter::DrawCellBorder(TovStatusBar*, TovStatusBarPanelBevel ABevel, const TRect& R,
                                         TuiCanvas* ACanvas) {
    if (ABevel == ovpbNone) return;
    // DrawEdge takes a rectangle it may modify, hence the copy.
    RECT r = R;
    DrawEdge(ACanvas->Handle(), &r, ABevel == ovpbLowered ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
}

void TovStatusBarPainter::DrawContainerBackground(TovStatusBar* AStatusBar, HDC ADC, const TRect& R) {
    HBRUSH brush = CreateSolidBrush(ColorToRGB(AStatusBar->Color()));
    FillRect(ADC, &R, brush);
    DeleteObject(brush);
}

void TovStatusBarPainter::AdjustTextColor(TovStatusBar* AStatusBar, TColor& AColor, bool AActive) {
    if (AStatusBar != nullptr && !AStatusBar->Enabled()) AColor = clGrayText;
}

// ---- Status bar

TovStatusBar::TovStatusBar(TComponent* AOwner)
    : TCustomControl(AOwner), FPanels(std::make_unique<TovStatusBarPanels>(this)) {
    // The panels already exist from the initialiser list, so a Resize raised by these setters
    // finds a collection to lay out.
    SetAlign(alBottom);
    SetHeight(22);
    SetColor(clBtnFace);
}

// Clearing here, before the member is destroyed, lets a style still find the bar: StatusBar()
// casts the collection to TovStatusBarPanels, and that cast would fail once destruction had
// reached the TCollection base.
TovStatusBar::~TovStatusBar() {
    // The panels' styles reach back here while they go.
    FPanels->Clear();
}

// The bar does not own the list. It registers for the list's free notification so that
// Notification can drop the pointer when the list is destroyed first, and it withdraws from the
// old list before switching.
void TovStatusBar::SetImages(TCustomImageList* AValue) {
    if (AValue == FImages) return;
    if (FImages != nullptr) FImages->RemoveFreeNotification(this);
    FImages = AValue;
    if (FImages != nullptr) FImages->FreeNotification(this);
    Invalidate();
}

void TovStatusBar::Notification(TComponent* AComponent, TOperation AOperation) {
    TCustomControl::Notification(AComponent, AOperation);
    if (AOperation == opRemove && AComponent == FImages) FImages = nullptr;
}

void TovStatusBar::SetSizeGrip(bool AValue) {
    if (AValue == FSizeGrip) return;
    FSizeGrip = AValue;
    // Container styles take the grip into account when they place their control in BoundsChanged,
    // so they need their rectangles again.
    LayoutPanels();
    Invalidate();
}

void TovStatusBar::SetSimplePanel(bool AValue) {
    if (AValue == FSimplePanel) return;
    FSimplePanel = AValue;
    // Hidden panels are visited too; each style weighs its panel's visibility together with the
    // bar's mode.
    for (int i = 0; i < FPanels->Count(); ++i)
        if (TovStatusBarPanelStyle* style = FPanels->Items(i)->PanelStyle())
            style->UpdateSubControlVisibility();
    Invalidate();
}

// The fallback is one painter shared by all bars. A painter that was set is not owned and has to
// outlive its use here.
TovBarPainter* TovStatusBar::BarPainter() const {
    static TovBarPainter base;
    return FBarPainter != nullptr ? FBarPainter : &base;
}

std::vector<TovStatusBarPanel*> TovStatusBar::VisiblePanels() const {
    std::vector<TovStatusBarPanel*> panels;
    for (int i = 0; i < FPanels->Count(); ++i)
        if (FPanels->Items(i)->Visible()) panels.push_back(FPanels->Items(i));
    return panels;
}

bool TovStatusBar::IsDesigning() const {
    return ComponentState().Contains(csDesigning);
}

TColor TovStatusBar::ResolveTextColor(TColor AColor) const {
    return AColor == clDefault ? Font()->Color() : AColor;
}

void TovStatusBar::KeyboardStateChanged() {
    ++FKeyboardNotices;
    Invalidate();
}

// For a bar 300 wide with three sizable panels of width 50 and a smaller minimum, the first takes
// 0 to 50, the second 52 to 102, and the last is stretched to 104 to 300. When space runs out
// nothing shrinks: the remaining width drops below the panel's own, std::max keeps the latter, and
// the panels run past the right edge.
void TovStatusBar::LayoutPanels() {
    const TRect client{0, 0, Width(), Height()};
    const std::vector<TovStatusBarPanel*> panels = VisiblePanels();
    int x = client.left;
    for (std::size_t i = 0; i < panels.size(); ++i) {
        TovStatusBarPanel* panel = panels[i];
        TovStatusBarPanelStyle* style = panel->PanelStyle();
        const int minimum = style != nullptr ? style->GetMinWidth() : 20;
        // Sizable panels take their width (the last one the rest of the bar); the others what they need.
        int width = style != nullptr && !style->IsSizable() ? minimum : std::max(panel->Width(), minimum);
        if (i + 1 == panels.size() && (style == nullptr || style->IsSizable()))
            width = std::max(width, client.right - x);
        panel->SetBounds(TRect{x, client.top + 2, x + width, client.bottom});
        x += width + TovStatusBarPainter::SeparatorWidth();
    }
}

void TovStatusBar::Resize() {
    TCustomControl::Resize();
    LayoutPanels();
}

void TovStatusBar::PaintTo(TuiCanvas* ACanvas) {
    // Laying out again picks up changes in what the styles need, such as another font, that did
    // not pass through the collection.
    LayoutPanels();
    const TRect client{0, 0, Width(), Height()};
    TovStatusBarPainter::DrawPanelBackground(this, nullptr, client, ACanvas);
    if (!FSimplePanel)
        for (TovStatusBarPanel* panel : VisiblePanels()) {
            TRect cell = panel->Bounds();
            TovStatusBarPanelStyle* style = panel->PanelStyle();
            if (style != nullptr) style->ExcludeSizeGrip(cell);
            // Styles with cells of their own draw their borders themselves.
            if (style == nullptr || !style->HasSeparateCells())
                TovStatusBarPainter::DrawCellBorder(this, panel->Bevel(), cell, ACanvas);
            const TRect margins = TovStatusBarPainter::ContentMargins(TovStatusBarPainter::IsBordered(panel));
            const TRect content = uiShrinkRectByMargins(cell, margins);
            if (style != nullptr) {
                // The clip keeps long content out of the neighbouring cells. It has to be restored
                // for each panel, since intersecting one cell with the next would leave an empty
                // region and later panels would not show.
                ACanvas->SaveClipRegion();
                ACanvas->IntersectClipRect(cell);
                style->DrawContent(ACanvas, content);
                ACanvas->RestoreClipRegion();
            }
        }
    // Drawn last so that it lies over the last panel. On a bar of 300 by 22 a grip of 12 by 12
    // covers 288, 10 to 300, 22.
    if (FSizeGrip) {
        const TSize grip = TovStatusBarPainter::SizeGripSize(this);
        DrawSizeGrip(ACanvas->Handle(),
                     TRect{client.right - grip.cx, client.bottom - grip.cy, client.right, client.bottom});
    }
}

void TovStatusBar::Paint() {
    TuiCanvas canvas(Canvas());
    PaintTo(&canvas);
}

// ---- Registration

namespace {

// Counts ovStatusBarStart calls not yet matched by ovStatusBarEnd.
int StartCount = 0;
std::unique_ptr<TuiRegisteredClasses>& Styles() {
    static std::unique_ptr<TuiRegisteredClasses> styles;
    return styles;
}

} // namespace

// The list is made on demand, and made anew if asked for after ovStatusBarEnd has dropped it, so
// the pointer must not be kept across that call.
TuiRegisteredClasses* GetRegisteredStatusBarPanelStyles() {
    if (!Styles()) Styles() = std::make_unique<TuiRegisteredClasses>(false);
    return Styles().get();
}

// Only the call that finds the count at 0 registers. The order matters because SetStyleKind takes
// positions in this list: 0 text, 1 container, 2 keyboard state, 3 state indicator.
// ContainerDestroyed relies on 0 being text.
void ovStatusBarStart() {
    if (StartCount++ > 0) return;
    TuiRegisteredClasses* styles = GetRegisteredStatusBarPanelStyles();
    styles->Register(TuiClassRef::Of<TovStatusBarTextPanelStyle>(), "Text Panel");
    styles->Register(TuiClassRef::Of<TovStatusBarContainerPanelStyle>(), "Container Panel");
    styles->Register(TuiClassRef::Of<TovStatusBarKeyboardStatePanelStyle>(), "Keyboard State Panel");
    styles->Register(TuiClassRef::Of<TovStatusBarStateIndicatorPanelStyle>(), "State Indicator Panel");
    RegisterClass<TovStatusBarContainerControl>();
}

// After two starts the first end lowers the count to 1 and returns, and the second does the work.
// A surplus call finds 0 and leaves the count from going negative.
void ovStatusBarEnd() {
    if (StartCount == 0 || --StartCount > 0) return;
    UnRegisterClass<TovStatusBarContainerControl>();
    // Reads the holder directly, since GetRegisteredStatusBarPanelStyles would create a list just
    // to empty it.
    if (TuiRegisteredClasses* styles = Styles().get()) {
        styles->Unregister(TuiClassRef::Of<TovStatusBarStateIndicatorPanelStyle>());
        styles->Unregister(TuiClassRef::Of<TovStatusBarKeyboardStatePanelStyle>());
        styles->Unregister(TuiClassRef::Of<TovStatusBarContainerPanelStyle>());
        styles->Unregister(TuiClassRef::Of<TovStatusBarTextPanelStyle>());
    }
    Styles().reset();
}
