/*
 * Lays out, paints and resizes an edit in a bar, and runs the native EDIT window that takes over
 * its text field while focused. CalcAreaParts splits the bounds into areas, CalcParts lets the
 * painter turn them into parts, and both the painted text and the window use the text part. Out of
 * focus the painter draws the item's text; on focus SetFocused makes sure the window exists, and
 * ShowInnerWindow gives it font, place and text. Resizing while customizing draws an inverted
 * frame on the bar and stores the result in the item's link.
 */
#include "ui/bars/itemcontrols/EditControls.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/CommCtrl.h"
#include "platform/vcl/Font.h"
#include "platform/win/Painting.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarEditItems.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/itemcontrols/ItemStyleValues.h"
#include "ui/bars/painting/BarBackgrounds.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/base/Geometry.h"
#include "ui/core/graphics/Canvas.h"

#include <algorithm>

namespace {

// These index FAreaParts and the first three of the control's parts alike.
constexpr int TextFieldArea = 0, GlyphArea = 1, CaptionArea = 2;
// The strip at either edge of an edit that resizes it while customizing.
constexpr int SizingEdge = 7;

} // namespace

// ---- Custom edit: layout and sizes

TovBarCustomEditControl::TovBarCustomEditControl(TovBarItemLink* ALink) : TovBarWinControl(ALink) {}

TovBarCustomEditControl::~TovBarCustomEditControl() = default;

std::unique_ptr<TovBarItemControlDrawParams> TovBarCustomEditControl::CreateDrawParams() {
    return std::make_unique<TovBarEditLikeControlDrawParams>(this);
}

void TovBarCustomEditControl::CalcDrawParams(bool AFull) {
    TovBarWinControl::CalcDrawParams(AFull);
    auto* params = dynamic_cast<TovBarEditLikeControlDrawParams*>(DrawParams());
    if (params == nullptr) return;
    params->Focused = FFocused;
    params->HasEditIndent = HasEditIndent();
    TovBarItemLink* link = ItemLink();
    // Menus ignore the link's layout and put glyph, caption and field in that order.
    params->ViewLayout =
        GetPaintType() != iptMenu && link != nullptr ? link->ViewLayout : ivlGlyphCaptionControl;
}

void TovBarCustomEditControl::CalcStyles() {
    TovBarWinControl::CalcStyles();
    // Zero means no size of its own: EditTextSize then asks the bar. The early returns below rely
    // on this.
    FEditTextSize = 0;
    TCustomovBarControl* parent = ParentBar();
    TovBarPainter* painter = GetPainter();
    TuiCanvas* canvas = GetCanvas();
    if (parent == nullptr || painter == nullptr || canvas == nullptr) return;
    TovBarItemStyleValues style;
    if (!ovBarItemStyleValues(Item(), 1, style) || !style.HasFont) return;
    TovBarSavedFont saved;
    // The height has to be measured with the style's font selected, and the canvas is shared with
    // other drawing, so the old font goes back afterwards.
    SelectFont(parent->GetEditFont(), 1, saved);
    FEditTextSize = painter->GetEditTextSize(parent, canvas->TextHeight("Zq"));
    RestoreFont(saved);
}

int TovBarCustomEditControl::EditTextSize() const {
    if (FEditTextSize != 0) return FEditTextSize;
    return ParentBar() != nullptr ? ParentBar()->GetEditTextSize() : 0;
}

bool TovBarCustomEditControl::IsCaptionVisible() const {
    TovBarItem* item = Item();
    return GetPaintType() == iptMenu || (item != nullptr && item->ShowCaption());
}

TovBarItemViewStructure TovBarCustomEditControl::GetDefaultViewStructure() const {
    TovBarItemViewStructure structure;
    if (IsCaptionVisible()) structure += ivpCaption;
    // The glyph needs both: the edit must show one and the item must have one at the present size.
    if (ShowsEditGlyph() && HasGlyph(GetViewSize())) structure += ivpGlyph;
    return structure;
}

TovBarItemViewLevels TovBarCustomEditControl::GetPossibleViewLevels() const {
    TovBarItemViewLevels levels = TovBarWinControl::GetPossibleViewLevels();
    levels += ivlControlOnly;
    return levels;
}

void TovBarCustomEditControl::GetTextOffsets(int AIndex, TRect& R) const {
    R = TRect{0, 0, 0, 0};
    // AIndex is not an area index: 0 asks for the glyph's offsets and any other value for the
    // caption's. Without a painter the offsets stay zero.
    if (TovBarPainter* painter = GetPainter())
        painter->EditGetPartOffsets(DrawParams(), AIndex == 0 ? GlyphArea : CaptionArea, R);
}

int TovBarCustomEditControl::GetIconAreaWidth() const {
    // Menus keep their glyph column, whatever the item shows.
    if (GetPaintType() == iptMenu) return TovBarWinControl::GetIconAreaWidth();
    // Without a glyph the offsets go too, so the next area starts right at the edge.
    if (!DrawParams()->ViewStructure.Contains(ivpGlyph)) return 0;
    TRect offsets{};
    GetTextOffsets(0, offsets);
    TSize glyph{};
    GetGlyphSize(GetViewSize(), false, glyph);
    return glyph.cx + offsets.left + offsets.right;
}

int TovBarCustomEditControl::GetCaptionAreaWidth() const {
    if (!DrawParams()->ViewStructure.Contains(ivpCaption)) return 0;
    TRect offsets{};
    GetTextOffsets(1, offsets);
    const int caption = GetCaptionWidth();
    // An empty caption keeps only its left offset: with offsets 3 and 4, a caption 50 wide takes
    // 57 and an empty one 3.
    return offsets.left + (caption != 0 ? caption + offsets.right : 0);
}

int TovBarCustomEditControl::GetControlAreaWidth() const {
    TovBarItemLink* link = ItemLink();
    TovBarItem* item = Item();
    // The width the user dragged wins over the item's; 0 means none was set. Either is raised to
    // the minimum edit width.
    int width =
        link != nullptr && link->UserWidth() != 0 ? link->UserWidth() : (item != nullptr ? item->Width() : 0);
    return std::max(GetMinEditWidth(), width);
}

int TovBarCustomEditControl::GetMinWidth() const {
    // In the large view glyph and caption share one column, so the wider counts. With glyph 32,
    // caption 50 and minimum edit 40 the result is 90, against 122 side by side.
    if (GetViewSize() == ivsLarge)
        return std::max(GetIconAreaWidth(), GetCaptionAreaWidth()) + GetMinEditWidth();
    return GetIconAreaWidth() + GetCaptionAreaWidth() + GetMinEditWidth();
}

int TovBarCustomEditControl::GetWidth() const {
    return GetViewSize() == ivsLarge ? GetLargeWidth() : GetSmallWidth();
}

int TovBarCustomEditControl::GetMenuWidth() const {
    int width = GetSmallWidth();
    if (TovBarPainter* painter = GetPainter()) painter->AdjustMenuItemWidth(width);
    return width;
}

int TovBarCustomEditControl::GetHeight() const {
    int height = EditTextSize();
    TCustomovBarControl* parent = ParentBar();
    // The caption may need more height than the edit text, so the larger of the two wins.
    if (IsCaptionVisible() && parent != nullptr)
        height = std::max(height, parent->GetItemHeight(const_cast<TovBarCustomEditControl*>(this)));
    return height;
}

void TovBarCustomEditControl::CalcAreaParts() {
    const TRect bounds = GetBoundsRect();
    // Every area starts as the whole bounds, so the code below sets only the edges that differ.
    FAreaParts.assign(3, bounds);
    auto* params = static_cast<TovBarEditLikeControlDrawParams*>(DrawParams());
    if (GetViewSize() == ivsLarge) {
        FAreaParts[TextFieldArea].left = bounds.right - GetControlAreaWidth();
        FAreaParts[GlyphArea].right = FAreaParts[TextFieldArea].left;
        FAreaParts[CaptionArea].right = FAreaParts[TextFieldArea].left;
        TRect caption{0, 0, 0, 0};
        if (TovBarPainter* painter = GetPainter()) painter->CalcCaptionRect(params, caption);
        // The caption takes the bottom of the column, one pixel taller than its text: with bottom
        // 66 and text height 13 it starts at 52.
        FAreaParts[CaptionArea].top = FAreaParts[CaptionArea].bottom - uiHeightOfRect(caption) - 1;
        return;
    }
    // With bounds from 0 to 200, glyph width 20 and caption width 50, the usual order gives glyph
    // 0-20, caption 20-70, field 70-200. With the caption last, the field is 20-150 and the
    // caption 150-200.
    const int a = GetIconAreaWidth(), b = GetCaptionAreaWidth();
    FAreaParts[GlyphArea].right = bounds.left + a;
    if (params->ViewLayout == ivlGlyphControlCaption) {
        FAreaParts[CaptionArea].left = bounds.right - b;
        FAreaParts[TextFieldArea].left = bounds.left + a;
        FAreaParts[TextFieldArea].right = bounds.right - b;
    } else {
        FAreaParts[CaptionArea].left = bounds.left + a;
        FAreaParts[CaptionArea].right = bounds.left + a + b;
        FAreaParts[TextFieldArea].left = bounds.left + a + b;
    }
}

void TovBarCustomEditControl::CalcParts() {
    TovBarWinControl::CalcParts();
    if (PartsRef().size() < 3) return;
    // Must come before GetEditRect, which reads the areas computed here. The text part itself is
    // not copied but left to the painter, which gets the field rectangle.
    CalcAreaParts();
    std::vector<TRect>& parts = PartsRef();
    parts[GlyphArea] = FAreaParts[GlyphArea];
    parts[CaptionArea] = FAreaParts[CaptionArea];
    TRect field{};
    GetEditRect(field);
    if (TovBarPainter* painter = GetPainter()) painter->EditCalcParts(DrawParams(), parts, field);
}

void TovBarCustomEditControl::GetEditRect(TRect& R) const {
    // Before the first layout there are no areas, and callers get an empty rectangle.
    if (FAreaParts.empty()) {
        R = TRect{};
        return;
    }
    R = FAreaParts[TextFieldArea];
    TCustomovBarControl* parent = ParentBar();
    TovBarItem* item = Item();
    // A client-aligned item may be given more room than it wants. If the bar does not stretch such
    // items, the field keeps its width at the right end: an area from 70 to 300 with a control
    // width of 100 becomes 200 to 300.
    if (GetViewSize() != ivsLarge && item != nullptr && item->Align() == iaClient && parent != nullptr &&
        !parent->GetBehaviorOptions().Contains(bboStretchClientItems))
        R.left = std::max(R.left, R.right - GetControlAreaWidth());
}

bool TovBarCustomEditControl::IsSelected() const {
    TCustomovBarControl* parent = ParentBar();
    return TovBarWinControl::IsSelected() && parent != nullptr && !parent->IsCustomizing() &&
           IsSelectionKept();
}

bool TovBarCustomEditControl::IsSelectable() const {
    if (!TovBarWinControl::IsSelectable()) return false;
    TCustomovBarControl* parent = ParentBar();
    // In a running bar only the field reacts to the pointer, not the glyph or caption; in menus
    // and while customizing the whole control does.
    if (parent == nullptr || parent->IsCustomizing() || GetPaintType() == iptMenu) return true;
    return HotPartIndex() != GlyphArea && HotPartIndex() != CaptionArea;
}

LOGFONT TovBarCustomEditControl::EditLogFont() const {
    LOGFONT font{};
    TovBarItemStyleValues style;
    TCustomovBarControl* parent = ParentBar();
    // Uses the same style font as CalcStyles, so the window's text matches the measured height.
    // With neither style nor bar font the record stays zeroed and GDI picks its defaults.
    if (ovBarItemStyleValues(Item(), 1, style) && style.HasFont)
        font = style.Font;
    else if (parent != nullptr && parent->GetEditFont() != nullptr)
        font = parent->GetEditFont()->LogFont();
    return font;
}

void TovBarCustomEditControl::GetEditColors(TColor& ATextColor, TColor& ABkColor) {
    // The system colours stand when there is no painter to replace them.
    ATextColor = clWindowText;
    ABkColor = clWindow;
    if (TovBarPainter* painter = GetPainter()) painter->EditGetColors(this, ATextColor, ABkColor);
}

void TovBarCustomEditControl::GetBkBrush(HBRUSH& ABrush) {
    TovBarPainter* painter = GetPainter();
    const TColor color = painter != nullptr ? painter->EditGetBkColor(this) : clWindow;
    // One brush is kept and recoloured on later calls. The control owns it, so the caller must not
    // delete the handle it gets.
    if (!FBkBrush) FBkBrush = std::make_unique<TBrush>();
    FBkBrush->SetColor(color);
    ABrush = FBkBrush->Handle();
}

void TovBarCustomEditControl::SelectEditFont(TovBarSavedFont& ASaved) {
    TCustomovBarControl* parent = ParentBar();
    SelectFont(parent != nullptr ? parent->GetEditFont() : nullptr, 1, ASaved);
}

// ---- Painting

void TovBarCustomEditControl::DoPaint(const TRect& R, TovBarItemPaintType APaintType) {
    if (TovBarPainter* painter = GetPainter()) painter->EditDraw(DrawParams(), R);
}

void TovBarCustomEditControl::ExcludeEditFrame() {
    TovBarPainter* painter = GetPainter();
    TovBarItemControlDrawParams* params = DrawParams();
    if (painter == nullptr || params->Canvas == nullptr) return;
    TRect outer{};
    if (HasEditIndent() && GetPaintType() != iptMenu)
        outer = GetBoundsRect();
    else
        GetEditRect(outer);
    // Lets a derived control widen the rectangle, as the combo does to take in its button.
    AdjustTextRect(outer);
    TRect inner = outer;
    painter->EditDrawFrame(params, inner);
    // EditDrawFrame has reduced inner to what lies within the frame. Clipping out the ring between
    // the two keeps later painting on this canvas from covering the frame.
    ClipOutFrameRing(params->Canvas->Handle(), outer, inner);
}

// ---- Width sizing

bool TovBarCustomEditControl::IsSizingPoint(const TPoint& P) const {
    TovBarManager* manager = GetBarManager();
    if (manager == nullptr || !manager->IsCustomizing()) return false;
    const TRect r = GetBoundsRect();
    if (P.y < r.top || P.y >= r.bottom) return false;
    // Right edges are exclusive: for a control from 10 to 110 the strips are 10-16 and 103-109.
    return (P.x >= r.left && P.x < r.left + SizingEdge) || (P.x >= r.right - SizingEdge && P.x < r.right);
}

void TovBarCustomEditControl::BeginSizing(const TPoint& P) {
    const TRect r = GetBoundsRect();
    // Fixed for the whole drag: it tells Sizing and DrawSizingFrame which edge moves, while the
    // opposite one stays put.
    FRightBorderSizing = P.x >= r.right - SizingEdge;
    FSizingWidth = uiWidthOfRect(r);
    // Painting comes before the frame; done later it would wipe the frame out, and the next
    // inversion would draw a stray one instead of erasing it.
    if (TCustomovBarControl* parent = ParentBar()) parent->RepaintItemControl(this);
    DrawSizingFrame(FSizingWidth);
}

void TovBarCustomEditControl::Sizing(const TPoint& P) {
    const TRect r = GetBoundsRect();
    // The width is measured from the edge that stays: for a control from 100 to 300, dragging the
    // right edge to 260 gives 160, as does dragging the left one to 140. It never falls below
    // GetMinWidth.
    const int width = std::max(GetMinWidth(), FRightBorderSizing ? P.x - r.left : r.right - P.x);
    if (width == FSizingWidth) return;
    // Inverting the same pixels twice restores them, so the old frame is erased with the old width
    // before FSizingWidth changes.
    DrawSizingFrame(FSizingWidth);
    FSizingWidth = width;
    DrawSizingFrame(FSizingWidth);
}

void TovBarCustomEditControl::EndSizing(bool AApply) {
    // Erases the last frame, whether or not the new width is kept.
    DrawSizingFrame(FSizingWidth);
    TRect field{};
    GetEditRect(field);
    const TRect r = GetBoundsRect();
    // The stored width is the text field's: the caption and glyph in front of it keep theirs.
    const int controlWidth = FSizingWidth - (field.left - r.left);
    TovBarItemLink* link = ItemLink();
    if (AApply && link != nullptr && controlWidth != GetControlAreaWidth()) {
        link->SetUserWidth(controlWidth);
        return;
    }
    Repaint();
}

void TovBarCustomEditControl::DrawSizingFrame(int AWidth) {
    TCustomovBarControl* parent = ParentBar();
    if (parent == nullptr || parent->Handle() == nullptr) return;
    const TRect r = GetBoundsRect();
    TRect frame = r;
    if (FRightBorderSizing)
        frame.right = r.left + AWidth;
    else
        frame.left = r.right - AWidth;
    HDC dc = ::GetDC(parent->Handle());
    constexpr int band = 2;
    const int w = uiWidthOfRect(frame), h = uiHeightOfRect(frame);
    PatBlt(dc, frame.left, frame.top, w, band, DSTINVERT);
    PatBlt(dc, frame.left, frame.bottom - band, w, band, DSTINVERT);
    // The side bands leave out the corners, which the top and bottom bands have inverted already;
    // a second inversion would blank them. At height 22 the sides are 18 high.
    PatBlt(dc, frame.left, frame.top + band, band, h - 2 * band, DSTINVERT);
    PatBlt(dc, frame.right - band, frame.top + band, band, h - 2 * band, DSTINVERT);
    ::ReleaseDC(parent->Handle(), dc);
}

// ---- Edit control: the "EDIT" window

TovBarEditControl::TovBarEditControl(TovBarItemLink* ALink) : TovBarCustomEditControl(ALink) {
    // If the bar has no window yet, SetFocused creates both later. Derived overrides are not in
    // force during construction, so UpdateText runs without the string-list combo's version here.
    if (HostsWindow()) {
        CreateEditWindow();
        CreateInnerWindow();
    }
}

TovBarEditControl::~TovBarEditControl() {
    // The window goes before the font it was given, since an EDIT window uses the handle without
    // owning it.
    DestroyEditWindow(true);
    if (FEditFontHandle != nullptr) DeleteObject(FEditFontHandle);
}

TovBarEdit* TovBarEditControl::Edit() const {
    return dynamic_cast<TovBarEdit*>(Item());
}

bool TovBarEditControl::HostsWindow() const {
    TCustomovBarControl* parent = ParentBar();
    return parent != nullptr && parent->Handle() != nullptr;
}

void TovBarEditControl::CreateEditWindow() {
    // May be called again at any time: an existing window is kept.
    if (FEditWindow != nullptr || !HostsWindow()) return;
    // The size is provisional; ShowInnerWindow places the window over the text field.
    FEditWindow = ::CreateWindowEx(0, "EDIT", nullptr, GetEditStyle(), 0, 0, 100, 100, ParentBar()->Handle(),
                                   nullptr, nullptr, nullptr);
    if (FEditWindow == nullptr) return;
    FFocusing = true;
    UpdateText();
    FFocusing = false;
    // A new EDIT window starts with its own default limit, so the item's has to be sent.
    MaxLengthChanged();
}

void TovBarEditControl::DestroyEditWindow(bool ADestroyWindow) {
    if (FEditWindow == nullptr) return;
    // Focus is given up while the window still exists, so that its text can still be read.
    SetFocused(false);
    DestroyInnerWindow(ADestroyWindow);
    HWND window = FEditWindow;
    // Cleared before DestroyWindow, which sends messages at once: a nested call to this method
    // then returns at its first line.
    FEditWindow = nullptr;
    // With ADestroyWindow false the handle is only forgotten, for a window that is already being
    // destroyed.
    if (ADestroyWindow && ::IsWindow(window)) ::DestroyWindow(window);
}

void TovBarEditControl::CreateInnerWindow() {
    TovBarCustomEditControl::CreateInnerWindow();
}

void TovBarEditControl::DestroyInnerWindow(bool ADestroyWindow) {
    TovBarCustomEditControl::DestroyInnerWindow(ADestroyWindow);
}

void TovBarEditControl::MaxLengthChanged() {
    // To an EDIT window a limit of 0 means its largest possible length, not that no text is
    // allowed.
    if (FEditWindow == nullptr) return;
    TovBarEdit* edit = Edit();
    ::SendMessage(FEditWindow, EM_LIMITTEXT, edit != nullptr ? static_cast<WPARAM>(edit->MaxLength()) : 0, 0);
}

void TovBarEditControl::SetFocused(bool AValue) {
    if (Focused() == AValue) return;
    if (AValue) {
        // Makes up for a control constructed before its bar had a window.
        if (FEditWindow == nullptr && HostsWindow()) {
            CreateEditWindow();
            CreateInnerWindow();
        }
        if (FEditWindow != nullptr) {
            TovBarEdit* edit = Edit();
            // Set again on each gain of focus, so a changed ReadOnly takes effect then. A combo
            // without an editor is made read-only too, or keys would alter its text.
            const bool readOnly = (edit != nullptr && edit->ReadOnly) || !ShowsEditor();
            ::SendMessage(FEditWindow, EM_SETREADONLY, readOnly ? 1 : 0, 0);
        }
    }
    // Comes last, so that on gaining focus the base finds a window that exists and has its
    // read-only state.
    TovBarCustomEditControl::SetFocused(AValue);
}

void TovBarEditControl::ShowInnerWindow() {
    if (FEditWindow == nullptr) return;
    TCustomovBarControl* parent = ParentBar();
    FOnGlass = parent != nullptr && parent->IsOnGlass();
    // The layout is brought up to date first, because the rectangle below may be taken from the
    // text part.
    CalcDrawParams(true);
    CalcParts();
    const LOGFONT font = EditLogFont();
    HFONT previous = FEditFontHandle;
    FEditFontHandle = CreateFontIndirect(&font);
    ::SendMessage(FEditWindow, WM_SETFONT, reinterpret_cast<WPARAM>(FEditFontHandle), 0);
    // The old font is deleted only after WM_SETFONT has given the window the new one; until then
    // the window still draws with it.
    if (previous != nullptr) DeleteObject(previous);
    // A fallback for a window rectangle that has not been set; otherwise the one recorded while
    // painting is used.
    if (uiIsRectEmpty(FWindowRect) && Parts().size() > 0) FWindowRect = Parts()[TextFieldArea];
    // Without an editor the window only takes the keys: it has no size, the painter draws the text.
    const TRect r = ShowsEditor()
                        ? FWindowRect
                        : TRect{FWindowRect.left, FWindowRect.top, FWindowRect.left, FWindowRect.top};
    ::SetWindowPos(FEditWindow, nullptr, r.left, r.top, uiWidthOfRect(r), uiHeightOfRect(r),
                   SWP_NOACTIVATE | SWP_NOZORDER | SWP_SHOWWINDOW);
    UpdateInnerRect();
    FFocusing = true;
    // The text is put in before SetFocus, so the window already shows it when it starts to take
    // keys.
    UpdateText();
    ::SetFocus(FEditWindow);
    FFocusing = false;
}

void TovBarEditControl::HideInnerWindow(bool AStoreText) {
    TovBarCustomEditControl::HideInnerWindow(AStoreText);
}

void TovBarEditControl::UpdateInnerRect() {
    if (FEditWindow == nullptr) return;
    // In the window's own coordinates, hence from 0,0; the painter then narrows it to the room for
    // text.
    TRect r{0, 0, uiWidthOfRect(FWindowRect), uiHeightOfRect(FWindowRect)};
    if (TovBarPainter* painter = GetPainter()) painter->EditGetInnerRect(GetPaintType(), r);
    RECT rect = r;
    ::SendMessage(FEditWindow, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&rect));
}

void TovBarEditControl::SetText(const std::string& AText) {
    if (FEditWindow == nullptr) return;
    // Read before the base replaces it, so that the painter can be told whether the text really
    // changed.
    const std::string previous = GetText();
    TovBarCustomEditControl::SetText(AText);
    if (TovBarPainter* painter = GetPainter()) painter->EditSelectAll(FEditWindow, previous != AText);
}

void TovBarEditControl::InnerWndProc(TMessage& AMessage) {
    // The window is going by itself, for instance with its bar. Focus is dropped while the handle
    // is valid, the base gets the message, and only then is the inner window detached, without
    // destroying it a second time.
    if (AMessage.Msg == WM_DESTROY) {
        SetFocused(false);
        TovBarCustomEditControl::InnerWndProc(AMessage);
        DestroyInnerWindow(false);
        FEditWindow = nullptr;
        return;
    }
    TovBarCustomEditControl::InnerWndProc(AMessage);
}

void TovBarEditControl::ControlMouseDown(bool AByMouse) {
    TWeakLink<TovBarItemControl> self(this);
    TovBarCustomEditControl::ControlMouseDown(AByMouse);
    // A click that leaves the edit focused selects all its text. This follows the base call, whose
    // handling of the press would otherwise change the selection, and the link is checked because
    // that call may destroy the control.
    if (self && Focused() && FEditWindow != nullptr) ::SendMessage(FEditWindow, EM_SETSEL, 0, -1);
}

void TovBarEditControl::GetDropDownRect(TRect& R) const {
    // Empty while the painter draws the field: there is a rectangle only when the edit window
    // covers it.
    R = CanDrawTextField() || Parts().empty() ? TRect{} : Parts()[TextFieldArea];
}

bool TovBarEditControl::CanDrawTextField() const {
    // A disabled control is painted even when focused.
    return !(Focused() && GetEnabled());
}

std::string TovBarEditControl::PaintedText() const {
    // While focused the window holds the newest text, not yet stored in the item. This matters to
    // a combo without an editor, which is painted even then.
    if (Focused() && FEditWindow != nullptr) return GetText();
    TovBarWindowItem* item = WindowItem();
    return item != nullptr ? item->GetText() : std::string();
}

void TovBarEditControl::DrawTextField() {
    if (Parts().empty()) return;
    const TRect field = Parts()[TextFieldArea];
    // Recorded before the return below, so that the window's rectangle follows the layout even
    // while the window shows the text and nothing is painted.
    if (GetEnabled()) SetWindowRect(field);
    if (!CanDrawTextField()) return;
    TovBarPainter* painter = GetPainter();
    TuiCanvas* canvas = DrawParams()->Canvas;
    if (painter == nullptr || canvas == nullptr) return;
    TovBarSavedFont saved;
    SelectEditFont(saved);
    PaintFieldText(painter, canvas, field);
    RestoreFont(saved);
}

void TovBarEditControl::PaintFieldText(TovBarPainter* APainter, TuiCanvas* ACanvas, const TRect& AField) {
    // Called with the edit font already selected. The string-list combo overrides this step to
    // draw its entry instead of plain text.
    APainter->EditDrawText(this, ACanvas, AField, PaintedText());
}
