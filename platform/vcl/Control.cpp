/*
 * Moves, sizes, draws and feeds messages to controls that may have no window of their own. A
 * change of bounds goes through SetBounds, which limits the size, repaints the old and new areas,
 * measures the anchor distances and asks the parent to align. Most property setters store the
 * value and then Perform a CM_ message, so subclasses and hooks on WindowProc hear of it. Input
 * takes the same road: WndProc filters mouse messages, Dispatch picks the handler, and the handler
 * raises the event. Colour, font and similar settings follow the parent until they are set
 * directly. One capture record is shared by all controls, because the system knows only the
 * parent's window.
 */
#include "platform/vcl/Control.h"

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ControlActionLink.h"
#include "platform/vcl/DragDrop.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/Mouse.h"
#include "platform/vcl/PopupMenu.h"
#include "platform/vcl/WinControl.h"
#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace control_detail {
// A control without a window that holds the mouse through its parent's window.
TControl* CaptureControl = nullptr;
} // namespace control_detail

// Packs a point the way mouse messages carry it, 16 bits for each coordinate. The cast through
// SHORT keeps negative values, which occur on screens left of or above the main one: (-5, 10)
// becomes the words 0xFFFB and 0x000A, and MessagePoint reads -5 and 10 back.
LPARAM PointToLParam(POINT P) {
    return MAKELPARAM(WORD(SHORT(P.x)), WORD(SHORT(P.y)));
}

TControl* GraphicCaptureControl() {
    return control_detail::CaptureControl;
}

// Starts from the window the system reports and replaces it by the recorded windowless control
// only if that window is the control's parent. A record left over after the capture went to
// another window is thereby ignored.
TControl* GetCaptureControl() {
    TControl* result = FindControl(::GetCapture());
    TControl* graphic = control_detail::CaptureControl;
    if (result != nullptr && graphic != nullptr && graphic->Parent() == result) result = graphic;
    return result;
}

// Passing null just releases the capture. The old holder is dropped first in every case, so a
// windowless control without a parent ends with nobody holding the mouse.
void SetCaptureControl(TControl* Control) {
    ::ReleaseCapture();
    control_detail::CaptureControl = nullptr;
    if (Control == nullptr) return;
    // A windowed control captures with its own window and needs no record; GetCaptureControl finds
    // it by its handle.
    if (auto* win = dynamic_cast<TWinControl*>(Control)) {
        ::SetCapture(win->Handle());
        return;
    }
    if (Control->Parent() == nullptr) return;
    // The system can only give the capture to a window, so the parent's window takes it and this
    // record tells which child it is meant for.
    control_detail::CaptureControl = Control;
    ::SetCapture(Control->Parent()->Handle());
}

// Pos is in screen coordinates and is converted for ControlAtPos, which looks among the window's
// children. Where no child is found the window's own control is the target; a window of no control
// gives null.
TControl* FindDragTarget(POINT Pos, bool AllowDisabled) {
    TWinControl* window = FindControl(::WindowFromPoint(Pos));
    if (window == nullptr) return nullptr;
    TControl* control = window->ControlAtPos(window->ScreenToClient(Pos), AllowDisabled);
    return control != nullptr ? control : window;
}

// ---- TSizeConstraints

void TSizeConstraints::SetMaxHeight(int Value) {
    // The two limits of a dimension are kept in order by moving the other one: with a minimum of
    // 50, setting the maximum to 30 lowers the minimum to 30. Negative values are stored as 0, and
    // a maximum of 0 leaves the minimum alone because it means no limit.
    if (Value == FMaxHeight) return;
    FMaxHeight = std::max(Value, 0);
    if (FMaxHeight > 0 && FMaxHeight < FMinHeight) FMinHeight = FMaxHeight;
    Change();
}

void TSizeConstraints::SetMaxWidth(int Value) {
    if (Value == FMaxWidth) return;
    FMaxWidth = std::max(Value, 0);
    if (FMaxWidth > 0 && FMaxWidth < FMinWidth) FMinWidth = FMaxWidth;
    Change();
}

void TSizeConstraints::SetMinHeight(int Value) {
    if (Value == FMinHeight) return;
    FMinHeight = std::max(Value, 0);
    // The limit set last wins: a minimum of 80 against a maximum of 60 raises the maximum to 80.
    // An unlimited maximum stays 0.
    if (FMaxHeight > 0 && FMinHeight > FMaxHeight) FMaxHeight = FMinHeight;
    Change();
}

void TSizeConstraints::SetMinWidth(int Value) {
    if (Value == FMinWidth) return;
    FMinWidth = std::max(Value, 0);
    if (FMaxWidth > 0 && FMinWidth > FMaxWidth) FMaxWidth = FMinWidth;
    Change();
}

// Copies the fields directly rather than through the setters, so the limits do not push each other
// about halfway and Change runs once for all four. Any other kind of source is left to
// TPersistent.
void TSizeConstraints::Assign(TPersistent* Source) {
    if (auto* other = dynamic_cast<TSizeConstraints*>(Source)) {
        FMaxHeight = other->FMaxHeight;
        FMaxWidth = other->FMaxWidth;
        FMinHeight = other->FMinHeight;
        FMinWidth = other->FMinWidth;
        Change();
        return;
    }
    TPersistent::Assign(Source);
}

// Changes the size in place. With a width range of 40 to 100, 20 becomes 40 and 130 becomes 100.
// Since the setters keep each minimum at or below its maximum, the second test does not undo the
// first.
void TSizeConstraints::Apply(int& Width, int& Height) const {
    if (FMinWidth > 0 && Width < FMinWidth) Width = FMinWidth;
    if (FMaxWidth > 0 && Width > FMaxWidth) Width = FMaxWidth;
    if (FMinHeight > 0 && Height < FMinHeight) Height = FMinHeight;
    if (FMaxHeight > 0 && Height > FMaxHeight) Height = FMaxHeight;
}

// In a control's own constraints this event leads back to SetBounds, so a new limit acts on the
// current size at once.
void TSizeConstraints::Change() {
    OnChange(this);
}

// ---- TControl

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
    // Messages enter through this event, so a hook can replace it and call the previous value; by
    // default it leads to the virtual WndProc.
    WindowProc = TWndMethod(this, &TControl::WndProc);
    FControlStyle = TControlStyle{csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
    FFont = std::make_unique<TFont>();
    // A control made while its form is being built is given its lengths in the pixels of the form's design
    // density: its own font is too, until the form is scaled to the screen's.
    for (TComponent* owner = AOwner; owner != nullptr; owner = owner->Owner())
        if (auto* form = dynamic_cast<TCustomForm*>(owner)) {
            if (form->FormState().Contains(fsCreating) && form->PixelsPerInch() != FFont->PixelsPerInch()) {
                FFont->SetPixelsPerInch(form->PixelsPerInch());
                // The height comes from 8 points at 72 to the inch: at 96 pixels per inch
                // MulDiv(8, 96, 72) rounds to 11, and the height is set to -11.
                FFont->SetHeight(-MulDiv(8, form->PixelsPerInch(), 72));
            }
            // The nearest owning form decides; forms further up the owner chain are not asked.
            break;
        }
    // Connected only after the font has its density and height. Earlier, those changes would reach
    // FontChanged, which clears FParentFont, and a new control would no longer follow its parent's
    // font.
    FFont->OnChange = TNotifyEvent(this, &TControl::FontChanged);
    FConstraints = std::make_unique<TSizeConstraints>(this);
    // Setting the same bounds again sends them through CheckNewSize, where the new limits apply.
    // If the size already fits, SetBounds returns without further effect.
    FConstraints->OnChange =
        TNotifyEvent([this](TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); }, this);
}

// Cuts the links others hold to this control before its memory goes: the capture record, the
// application's references, the parent's child list and the menu's free notification. One left
// behind would point at a destroyed control.
TControl::~TControl() {
    if (control_detail::CaptureControl == this) control_detail::CaptureControl = nullptr;
    if (Application() != nullptr) Application()->ControlDestroyed(this);
    if (FParent != nullptr) FParent->RemoveControl(this);
    if (FPopupMenu != nullptr) FPopupMenu->RemoveFreeNotification(this);
}

void TControl::BeforeDestruction() {
    TComponent::BeforeDestruction();
}

// Does not write FParent itself: the old parent's RemoveControl and the new parent's InsertControl
// make the change, in that order, so the control is not in two child lists at once. Null takes it
// off its parent.
void TControl::SetParent(TWinControl* AParent) {
    if (AParent == FParent) return;
    if (AParent == this) throw EInvalidOperation("A control cannot have itself as its parent");
    if (FParent != nullptr) FParent->RemoveControl(this);
    if (AParent != nullptr) AParent->InsertControl(this);
}

void TControl::SetBounds(int ALeft, int ATop, int AWidth, int AHeight) {
    // Takes the size by reference, so from here on AWidth and AHeight are the permitted ones. A
    // refused size also cancels the move.
    if (!CheckNewSize(AWidth, AHeight)) return;
    // Compared after the limits were applied, so a request that is cut back to the present size
    // counts as no change. This also ends repeated calls from AdjustSize and the constraints'
    // event.
    if (ALeft == FLeft && ATop == FTop && AWidth == FWidth && AHeight == FHeight) return;
    // The old area must be marked while the fields still describe it; the Invalidate below marks
    // the new one. It is marked as not opaque, so the parent's background is erased where the
    // control used to be.
    InvalidateControl(FVisible, false);
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    // Measured before the parent aligns, so the anchors keep the place just asked for.
    UpdateAnchorRules();
    Invalidate();
    RequestAlign();
    // While the control is being loaded its bounds are stored and aligned, but no resize event or
    // notification goes out.
    if (ComponentState().Contains(csLoading)) return;
    Resize();
    // A control without a window has no system to report the change: it tells its own window
    // procedure (and whoever hooked it) with a notification that carries no position data.
    Perform(WM_WINDOWPOSCHANGED, 0, 0);
}

// The handler may refuse by clearing the result, or change the proposed size. Without a handler
// the size is accepted.
bool TControl::CanResize(int& NewWidth, int& NewHeight) {
    bool result = true;
    OnCanResize(this, NewWidth, NewHeight, result);
    return result;
}

void TControl::ConstrainedResize(int& MinWidth, int& MinHeight, int& MaxWidth, int& MaxHeight) {}

// Works on copies and writes them back only on success, so a refusal leaves the caller's values
// untouched. Limits come last and therefore bind the natural size and the OnCanResize handler's
// size too: a width of -5 becomes 0, and then 20 if that is the minimum.
bool TControl::CheckNewSize(int& NewWidth, int& NewHeight) {
    int w = std::max(NewWidth, 0);
    int h = std::max(NewHeight, 0);
    if (FAutoSize && !ComponentState().Contains(csLoading)) CanAutoSize(w, h);
    if (!CanResize(w, h)) return false;
    FConstraints->Apply(w, h);
    NewWidth = w;
    NewHeight = h;
    return true;
}

void TControl::SetAutoSize(bool Value) {
    if (FAutoSize == Value) return;
    FAutoSize = Value;
    if (Value) AdjustSize();
}

// Asks for the present bounds again; with AutoSize on, CheckNewSize replaces the size by the
// natural one. Nothing happens during loading, when the text and font that decide the size may not
// be complete.
void TControl::AdjustSize() {
    if (ComponentState().Contains(csLoading)) return;
    SetBounds(FLeft, FTop, FWidth, FHeight);
}

void ScaleFontBy(TFont* Font, int M, int D) {
    // A font made at the screen's density has its true size already; one given in the design's pixels
    // (its density the design's) grows with the rest.
    if (Font->PixelsPerInch() != D) return;
    // The density first: the change of height is what controls that share the font hear, and they take
    // the font's density with it.
    const int height = Font->Height();
    Font->SetPixelsPerInch(M);
    // Going from 96 to 144, a height of -12 becomes -18; the sign is kept.
    Font->SetHeight(MulDiv(height, M, D));
}

void ScaleConstraintsBy(TSizeConstraints* Constraints, int M, int D) {
    const auto scaled = [M, D](int Value) { return Value > 0 ? MulDiv(Value, M, D) : Value; };
    // The scaled limits are gathered in a copy without an OnChange handler, so the four setters
    // stay silent and the real constraints report one change, in Assign. Going from 96 to 120, a
    // minimum of 100 becomes 125.
    TSizeConstraints copy(nullptr);
    copy.SetMinWidth(scaled(Constraints->MinWidth()));
    copy.SetMinHeight(scaled(Constraints->MinHeight()));
    copy.SetMaxWidth(scaled(Constraints->MaxWidth()));
    copy.SetMaxHeight(scaled(Constraints->MaxHeight()));
    Constraints->Assign(&copy);
}

void TControl::ScaleBy(int M, int D) {
    // Equal densities need no work, and a D of 0 cannot be divided by.
    if (M == D || D == 0) return;
    ScaleConstraintsBy(FConstraints.get(), M, D);
    // The edges scale, not the sizes: controls that touched still touch, whatever the rounding.
    const bool anchored = FAnchorRulesValid;
    // Saved because the SetBounds below measures these distances afresh through UpdateAnchorRules.
    const int anchorRight = FAnchorRight, anchorBottom = FAnchorBottom;
    const int left = MulDiv(FLeft, M, D), top = MulDiv(FTop, M, D);
    // The width is the scaled right edge less the scaled left one. From 96 to 120, left 3 and
    // width 6 give edges 4 and 11, so the new width is 7, and a neighbour starting at 9 also lands
    // on 11.
    SetBounds(left, top, MulDiv(FLeft + FWidth, M, D) - left, MulDiv(FTop + FHeight, M, D) - top);
    // The font after the bounds: a control that sizes itself to its text (a label) takes the size of its
    // new font, rather than having that size scaled once more.
    if (!FParentFont) ScaleFontBy(FFont.get(), M, D);
    // The parent scales after its children, so the distances to its far sides are measured against its
    // old size here: they scale as the edges do, and a control anchored to the right or the bottom stays
    // that far from it once the parent has grown, instead of moving by the parent's growth again.
    if (anchored) {
        // Written after SetBounds so that they replace what it measured. From 96 to 120, a
        // distance of 8 becomes 10.
        FAnchorRight = MulDiv(anchorRight, M, D);
        FAnchorBottom = MulDiv(anchorBottom, M, D);
    }
}

RECT TControl::ClientRect() const {
    return RECT{0, 0, FWidth, FHeight};
}

void TControl::SetClientWidth(int Value) {
    SetClientSize(Value, ClientHeight());
}

void TControl::SetClientHeight(int Value) {
    SetClientSize(ClientWidth(), Value);
}

// Adds the difference between outer and client size, such as a border, to the wanted client size.
// If a subclass is 200 wide with a client width of 196, asking for 100 sets the width to 104; here
// the difference is 0.
void TControl::SetClientSize(int AWidth, int AHeight) {
    RECT client = ClientRect();
    SetBounds(FLeft, FTop, FWidth - client.right + AWidth, FHeight - client.bottom + AHeight);
}

// Adds the control's position to the parent's client origin, which a windowless control depends
// on. Without a parent there is no place on the screen, and it throws; ClientToScreen and
// ScreenToClient throw with it.
POINT TControl::ClientOrigin() {
    if (FParent == nullptr) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    POINT origin = FParent->ClientOrigin();
    return POINT{origin.x + FLeft, origin.y + FTop};
}

POINT TControl::ClientToScreen(POINT P) {
    POINT origin = ClientOrigin();
    return POINT{P.x + origin.x, P.y + origin.y};
}

POINT TControl::ScreenToClient(POINT P) {
    POINT origin = ClientOrigin();
    return POINT{P.x - origin.x, P.y - origin.y};
}

// Adds up positions along the parent chain until AParent, which defaults to the direct parent. For
// a control at (10, 5) in a panel at (20, 30), the point (1, 1) becomes (31, 36) in the panel's
// parent. It throws when the chain ends without meeting AParent.
POINT TControl::ClientToParent(POINT P, TWinControl* AParent) {
    if (FParent == nullptr) throw EInvalidOperation("Control '" + Name() + "' has no parent window");
    if (AParent == nullptr) AParent = FParent;
    const TControl* control = this;
    while (control != nullptr && control != AParent) {
        P.x += control->FLeft;
        P.y += control->FTop;
        control = control->FParent;
        if (control == nullptr) throw EInvalidOperation("Parent given is not a parent of '" + Name() + "'");
    }
    return P;
}

// Maps the control's own corner into the parent and subtracts it, so it undoes ClientToParent and
// throws in the same cases.
POINT TControl::ParentToClient(POINT P, TWinControl* AParent) {
    POINT origin = ClientToParent(POINT{0, 0}, AParent);
    return POINT{P.x - origin.x, P.y - origin.y};
}

void TControl::SetAlign(TAlign Value) {
    if (FAlign == Value) return;
    TAlign old = FAlign;
    FAlign = Value;
    // An alignment brings its own anchors and discards those set before. An aligned control is
    // anchored to the edge it sits on and to both sides it stretches between; alClient takes all
    // four.
    FAnchors = TAnchors{akLeft, akTop};
    if (Value == alTop) FAnchors = TAnchors{akLeft, akTop, akRight};
    if (Value == alBottom) FAnchors = TAnchors{akLeft, akRight, akBottom};
    if (Value == alLeft) FAnchors = TAnchors{akLeft, akTop, akBottom};
    if (Value == alRight) FAnchors = TAnchors{akTop, akRight, akBottom};
    if (Value == alClient) FAnchors = TAnchors{akLeft, akTop, akRight, akBottom};
    if (old != alNone || Value != alNone) RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
    if (FAnchors == Value) return;
    FAnchors = Value;
    // The distances are measured again at the present place, so new anchors hold the control where
    // it is now rather than where it was measured before.
    UpdateAnchorRules();
}

// In a client area 300 wide, a control at 200 with width 80 gets a right distance of 20. While the
// parent is aligning its children, nothing is measured: the positions then result from the stored
// distances, and measuring halfway would overwrite them.
void TControl::UpdateAnchorRules() {
    if (FParent == nullptr || FParent->AligningChildren()) return;
    RECT client = FParent->ClientRect();
    FAnchorRight = client.right - (FLeft + FWidth);
    FAnchorBottom = client.bottom - (FTop + FHeight);
    FAnchorRulesValid = true;
}

void TControl::RequestAlign() {
    if (FParent != nullptr) FParent->AlignControl(this);
}

void TControl::Resize() {
    OnResize(this);
}

// Takes over bounds as they are, with no limits, repaint, alignment or event, and only keeps the
// anchor distances in step. Use SetBounds to request a change.
void TControl::UpdateBoundsRect(const RECT& R) {
    FLeft = R.left;
    FTop = R.top;
    FWidth = R.right - R.left;
    FHeight = R.bottom - R.top;
    UpdateAnchorRules();
}

void TControl::SetVisible(bool Value) {
    if (FVisible == Value) return;
    // Runs while FVisible still has its old value, so an override can act before the change or
    // throw to prevent it.
    VisibleChanging();
    FVisible = Value;
    Perform(CM_VISIBLECHANGED, Value ? 1 : 0, 0);
    RequestAlign();
}

void TControl::Show() {
    if (FParent != nullptr) FParent->ShowControl(this);
    SetVisible(true);
}

void TControl::Hide() {
    SetVisible(false);
}

// True only if the control and its parents up the chain say so; a control without a parent is not
// showing, whatever its own flag.
bool TControl::Showing() const {
    return FVisible && FParent != nullptr && FParent->Showing();
}

void TControl::SetEnabled(bool Value) {
    if (FEnabled == Value) return;
    FEnabled = Value;
    Perform(CM_ENABLEDCHANGED, 0, 0);
}

void TControl::SetFont(TFont* Value) {
    // The contents are copied into the control's own font object, so pointers from Font() stay
    // good and the font's OnChange handler stays connected.
    FFont->Assign(Value);
}

void TControl::FontChanged(TObject*) {
    // The flag is set while CMParentFontChanged copies the parent's font. A change from anywhere
    // else was made to this control directly, so it stops following the parent.
    if (FUpdatingFont) return;
    FParentFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::SetParentFont(bool Value) {
    if (FParentFont == Value) return;
    FParentFont = Value;
    // During reading the parent's font is not fetched, as it may not be read yet; Loaded fetches
    // it afterwards.
    if (FParent != nullptr && Value && !ComponentState().Contains(csReading))
        Perform(CM_PARENTFONTCHANGED, 0, 0);
}

void TControl::SetColor(TColor Value) {
    if (FColor == Value) return;
    FColor = Value;
    // A colour of its own ends the link to the parent. CMParentColorChanged avoids this setter and
    // writes FColor directly for that reason.
    FParentColor = false;
    Perform(CM_COLORCHANGED, 0, 0);
}

void TControl::SetParentColor(bool Value) {
    if (FParentColor == Value) return;
    FParentColor = Value;
    if (FParent != nullptr && Value && !ComponentState().Contains(csReading))
        Perform(CM_PARENTCOLORCHANGED, 0, 0);
}

void TControl::SetCtl3D(bool Value) {
    if (FCtl3D == Value) return;
    FCtl3D = Value;
    FParentCtl3D = false;
    Perform(CM_CTL3DCHANGED, 0, 0);
}

void TControl::SetParentCtl3D(bool Value) {
    if (FParentCtl3D == Value) return;
    FParentCtl3D = Value;
    if (FParent != nullptr && Value) Perform(CM_PARENTCTL3DCHANGED, 0, 0);
}

void TControl::SetCursor(TCursor Value) {
    if (FCursor == Value) return;
    FCursor = Value;
    Perform(CM_CURSORCHANGED, 0, 0);
}

void TControl::SetShowHint(bool Value) {
    // Setting the value already shown still matters while the control follows its parent, because
    // it makes the value its own.
    if (FShowHint == Value && !FParentShowHint) return;
    FShowHint = Value;
    FParentShowHint = false;
    Perform(CM_SHOWHINTCHANGED, 0, 0);
}

void TControl::SetParentShowHint(bool Value) {
    if (FParentShowHint == Value) return;
    FParentShowHint = Value;
    if (FParent != nullptr && Value) Perform(CM_PARENTSHOWHINTCHANGED, 0, 0);
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
    if (FPopupMenu == Value) return;
    // The control does not own the menu, so it asks to be told when the menu is freed and
    // withdraws that request from the old one. Notification clears the pointer when the menu goes
    // first.
    if (FPopupMenu != nullptr) FPopupMenu->RemoveFreeNotification(this);
    FPopupMenu = Value;
    if (Value != nullptr) Value->FreeNotification(this);
}

void TControl::SetText(const std::string& Value) {
    // Reads and writes go through the virtual GetText and SetTextBuf, so a subclass that keeps its
    // text elsewhere is compared with its real text. An equal text sends no CM_TEXTCHANGED.
    if (GetText() == Value) return;
    SetTextBuf(Value);
    Perform(CM_TEXTCHANGED, 0, 0);
}

void TControl::SetName(const std::string& NewName) {
    // A control whose caption follows its name (as it does when it is dropped on a form) keeps doing so.
    const bool follow = FControlStyle.Contains(csSetCaption) && GetText() == Name() &&
                        !ComponentState().Contains(csLoading) && Owner() != nullptr &&
                        Owner()->ComponentState().Contains(csDesigning);
    // Whether the caption follows had to be settled before this call, since it compares the text
    // with the old name.
    TComponent::SetName(NewName);
    if (follow) SetText(NewName);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
    TComponent::Notification(AComponent, Operation);
    if (Operation == opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Loaded() {
    TComponent::Loaded();
    if (FParent != nullptr) {
        // Fetches the colour and font that SetParentColor and SetParentFont left alone during
        // reading. The anchor distances are then measured from the loaded bounds.
        if (FParentColor) Perform(CM_PARENTCOLORCHANGED, 0, 0);
        if (FParentFont) Perform(CM_PARENTFONTCHANGED, 0, 0);
    }
    Perform(CM_SHOWHINTCHANGED, 0, 0);
    UpdateAnchorRules();
    RequestAlign();
}

// ---- Messages

LRESULT TControl::Perform(UINT Msg, WPARAM WParam, LPARAM LParam) {
    TMessage message{Msg, WParam, LParam, 0};
    if (WindowProc)
        WindowProc(message);
    else
        WndProc(message);
    return message.Result;
}

void TControl::WndProc(TMessage& Message) {
    if (Message.Msg >= WM_MOUSEFIRST && Message.Msg <= WM_MOUSELAST) {
        if (Application() != nullptr) Application()->HintMouseMessage(this, Message);
        // With automatic dragging the left press starts a drag and is not dispatched, so it causes
        // no OnMouseDown, capture or click. In the designer, or during a drag of this control, it
        // is handled as an ordinary press.
        if ((Message.Msg == WM_LBUTTONDOWN || Message.Msg == WM_LBUTTONDBLCLK) && FDragMode == dmAutomatic &&
            !ComponentState().Contains(csDesigning) && !Dragging()) {
            BeginDrag(false);
            return;
        }
    }
    Dispatch(Message);
}

void TControl::Dispatch(TMessage& Message) {
    // The handlers are virtual, so a subclass can change one without touching this table. Notices
    // without a case, such as CM_CURSORCHANGED or CM_CTL3DCHANGED, reach DefaultHandler, which
    // ignores them here.
    switch (Message.Msg) {
    case WM_LBUTTONDOWN:
        WMLButtonDown(Message);
        break;
    case WM_LBUTTONUP:
        WMLButtonUp(Message);
        break;
    case WM_LBUTTONDBLCLK:
        WMLButtonDblClk(Message);
        break;
    case WM_RBUTTONDOWN:
        WMRButtonDown(Message);
        break;
    case WM_RBUTTONUP:
        WMRButtonUp(Message);
        break;
    case WM_RBUTTONDBLCLK:
        WMRButtonDblClk(Message);
        break;
    case WM_MBUTTONDOWN:
        WMMButtonDown(Message);
        break;
    case WM_MBUTTONUP:
        WMMButtonUp(Message);
        break;
    case WM_MOUSEMOVE:
        WMMouseMove(Message);
        break;
    case WM_MOUSEWHEEL:
        WMMouseWheel(Message);
        break;
    case WM_CANCELMODE:
        WMCancelMode(Message);
        break;
    case WM_CONTEXTMENU:
        WMContextMenu(Message);
        break;
    case CM_MOUSEENTER:
        CMMouseEnter(Message);
        break;
    case CM_MOUSELEAVE:
        CMMouseLeave(Message);
        break;
    case CM_VISIBLECHANGED:
        CMVisibleChanged(Message);
        break;
    case CM_ENABLEDCHANGED:
        CMEnabledChanged(Message);
        break;
    case CM_FONTCHANGED:
        CMFontChanged(Message);
        break;
    case CM_COLORCHANGED:
        CMColorChanged(Message);
        break;
    case CM_TEXTCHANGED:
        CMTextChanged(Message);
        break;
    case CM_PARENTFONTCHANGED:
        CMParentFontChanged(Message);
        break;
    case CM_PARENTCOLORCHANGED:
        CMParentColorChanged(Message);
        break;
    case CM_PARENTCTL3DCHANGED:
        CMParentCtl3DChanged(Message);
        break;
    case CM_PARENTSHOWHINTCHANGED:
        CMParentShowHintChanged(Message);
        break;
    case CM_SYSCOLORCHANGE:
        CMSysColorChange(Message);
        break;
    case CM_HINTSHOW:
        CMHintShow(Message);
        break;
    case CM_HITTEST:
        CMHitTest(Message);
        break;
    case CM_DRAG:
        CMDrag(Message);
        break;
    default:
        DefaultHandler(Message);
        break;
    }
}

void TControl::DefaultHandler(TMessage& Message) {
    switch (Message.Msg) {
    case WM_GETTEXTLENGTH:
        Message.Result = static_cast<LRESULT>(GetText().size());
        break;
    case WM_GETTEXT: {
        const std::string text = GetText();
        auto* buffer = reinterpret_cast<char*>(Message.LParam);
        const std::size_t capacity = static_cast<std::size_t>(Message.WParam);
        if (buffer == nullptr || capacity == 0) {
            Message.Result = 0;
            break;
        }
        // The capacity includes the closing zero. With room for 4, "hello" is copied as "hel" plus
        // the zero, and the result is 3, the length without it.
        const std::size_t count = std::min(text.size(), capacity - 1);
        text.copy(buffer, count);
        buffer[count] = '\0';
        Message.Result = static_cast<LRESULT>(count);
        break;
    }
    case WM_SETTEXT:
        // A null pointer clears the text. Unlike SetText, this path does not compare with the old
        // text, so CM_TEXTCHANGED follows every time.
        SetTextBuf(Message.LParam != 0 ? reinterpret_cast<const char*>(Message.LParam) : "");
        Perform(CM_TEXTCHANGED, 0, 0);
        Message.Result = 1;
        break;
    default:
        break;
    }
}

void TControl::Invalidate() {
    InvalidateControl(FVisible, FControlStyle.Contains(csOpaque));
}

// A windowless control is painted on its parent, so its bounds are marked there, in the parent's
// client coordinates. An opaque control skips erasing the background, as it covers its area
// itself. Nothing is done before the parent has a window.
void TControl::InvalidateControl(bool IsVisible, bool IsOpaque) {
    if (!IsVisible || FParent == nullptr || !FParent->HandleAllocated()) return;
    RECT r = BoundsRect();
    ::InvalidateRect(FParent->Handle(), &r, IsOpaque ? FALSE : TRUE);
}

void TControl::Update() {
    if (FParent != nullptr) FParent->Update();
}

void TControl::Repaint() {
    if (!FVisible || FParent == nullptr || !FParent->HandleAllocated()) return;
    Invalidate();
    Update();
}

void TControl::SetZOrder(bool TopMost) {
    if (FParent != nullptr) FParent->MoveChildZOrder(this, TopMost);
}

// ---- Mouse

bool TControl::MouseCapture() {
    return GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value) {
    // Releasing is ignored unless this control holds the capture, so it cannot take the mouse from
    // another control.
    if (MouseCapture() == Value) return;
    SetCaptureControl(Value ? this : nullptr);
}

TBasicAction* TControl::Action() const {
    return FActionLink != nullptr ? FActionLink->Action() : nullptr;
}

void TControl::SetAction(TBasicAction* Value) {
    if (Value == nullptr) {
        FActionLink.reset();
        FControlStyle.Exclude(csActionClient);
        return;
    }
    if (FActionLink == nullptr) FActionLink = std::make_unique<TControlActionLink>(this);
    // The order matters: the link needs its action before TakeAll can copy the properties, and
    // ActionChange expects them to be taken already.
    FActionLink->SetAction(Value);
    FActionLink->TakeAll();
    FControlStyle.Include(csActionClient);
    ActionChange(Value, false);
}

void TControl::Click() {
    TBasicAction* action = Action();
    // A handler that differs from the action's own runs in place of the action. If OnClick is the
    // same handler as OnExecute, the click goes through the link instead, so it runs as part of
    // the action and not directly. In the designer the link is not executed.
    if (OnClick && (action == nullptr || !(OnClick == action->OnExecute())))
        OnClick(this);
    else if (FActionLink != nullptr && !ComponentState().Contains(csDesigning))
        FActionLink->Execute(this);
}

void TControl::DblClick() {
    OnDblClick(this);
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, int X, int Y) {
    OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::DoMouseDown(TMessage& Message, TMouseButton Button, TShiftState Shift) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    POINT p = MessagePoint(Message);
    // The keys and buttons held come from WParam; Shift adds what WParam does not tell, such as
    // ssDouble for a double click.
    MouseDown(Button, KeysToShiftState(static_cast<WORD>(Message.WParam)) + Shift, p.x, p.y);
}

void TControl::DoMouseUp(TMessage& Message, TMouseButton Button) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    POINT p = MessagePoint(Message);
    MouseUp(Button, KeysToShiftState(static_cast<WORD>(Message.WParam)), p.x, p.y);
}

// Only prepares the click: it takes the mouse and marks csClicked, and WMLButtonUp decides. The
// weak link is needed because CancelModeOf can run code that destroys this control.
void TControl::WMLButtonDown(TMessage& Message) {
    TWeakLink<TControl> self(this);
    if (Application() != nullptr) Application()->CancelModeOf(this);
    if (!self) return;
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    if (FControlStyle.Contains(csClickEvents)) FControlState.Include(csClicked);
    DoMouseDown(Message, mbLeft, TShiftState{});
}

void TControl::WMLButtonDblClk(TMessage& Message) {
    TWeakLink<TControl> self(this);
    if (Application() != nullptr) Application()->CancelModeOf(this);
    if (!self) return;
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(true);
    // Does not set csClicked, so releasing the button after a double click raises no second
    // OnClick.
    if (FControlStyle.Contains(csClickEvents)) DblClick();
    if (!self) return;
    DoMouseDown(Message, mbLeft, TShiftState{ssDouble});
}

void TControl::WMLButtonUp(TMessage& Message) {
    TWeakLink<TControl> self(this);
    // The capture ends before Click, so a handler that opens a window or menu finds the mouse
    // free. It is also why a release outside the control arrives here at all.
    if (FControlStyle.Contains(csCaptureMouse)) SetMouseCapture(false);
    if (FControlState.Contains(csClicked)) {
        // Cleared before Click runs, so messages handled inside the event cannot use the same
        // press again.
        FControlState.Exclude(csClicked);
        RECT client = ClientRect();
        // Releasing outside cancels the click. The right and bottom edges do not count: in a
        // control 80 wide, 79 is inside and 80 is not.
        if (::PtInRect(&client, MessagePoint(Message))) Click();
    }
    // A click handler may have destroyed the control, and then OnMouseUp must not be raised.
    // Otherwise OnClick comes before OnMouseUp.
    if (!self) return;
    DoMouseUp(Message, mbLeft);
}

void TControl::WMRButtonDown(TMessage& Message) {
    DoMouseDown(Message, mbRight, TShiftState{});
}

void TControl::WMRButtonDblClk(TMessage& Message) {
    DoMouseDown(Message, mbRight, TShiftState{ssDouble});
}

void TControl::WMRButtonUp(TMessage& Message) {
    TWeakLink<TControl> self(this);
    if (dynamic_cast<TWinControl*>(this) != nullptr) {
        // The window system answers the release with WM_CONTEXTMENU.
        DefaultHandler(Message);
    } else if (FParent != nullptr) {
        // A control without a window asks for its context menu itself.
        POINT screen = ClientToScreen(MessagePoint(Message));
        TMessage context{WM_CONTEXTMENU, 0, PointToLParam(screen), 0};
        // Sent through WindowProc so that a hook sees the request as it would from the system. The
        // position is converted because WM_CONTEXTMENU carries screen coordinates.
        WindowProc(context);
        Message.Result = context.Result;
    }
    if (!self) return;
    DoMouseUp(Message, mbRight);
}

void TControl::WMMButtonDown(TMessage& Message) {
    DoMouseDown(Message, mbMiddle, TShiftState{});
}

void TControl::WMMButtonUp(TMessage& Message) {
    DoMouseUp(Message, mbMiddle);
}

void TControl::WMMouseMove(TMessage& Message) {
    if (FControlStyle.Contains(csNoStdEvents)) return;
    POINT p = MessagePoint(Message);
    MouseMove(KeysToShiftState(static_cast<WORD>(Message.WParam)), p.x, p.y);
}

bool TControl::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    bool handled = false;
    OnMouseWheel(this, Shift, WheelDelta, MousePos, handled);
    return handled;
}

void TControl::WMMouseWheel(TMessage& Message) {
    // The high word is signed: 0xFF88 must be read as -120, a turn towards the user, and not as
    // 65416.
    const int delta = SHORT(HIWORD(Message.WParam));
    const TShiftState shift = KeysToShiftState(LOWORD(Message.WParam));
    POINT pos = MessagePoint(Message);
    TWeakLink<TControl> self(this);
    if (DoMouseWheel(shift, delta, pos)) {
        Message.Result = 1;
        return;
    }
    // An unused turn climbs the parent chain until one handles it. The parameters pass unchanged
    // because the position is in screen coordinates.
    if (self && FParent != nullptr)
        Message.Result = FParent->Perform(WM_MOUSEWHEEL, Message.WParam, Message.LParam);
}

void TControl::WMCancelMode(TMessage& Message) {
    if (MouseCapture()) {
        // Forgets the press along with the capture, so a later release does not count as a click.
        SetMouseCapture(false);
        FControlState.Exclude(csClicked);
    }
    DefaultHandler(Message);
}

void TControl::DoContextPopup(POINT MousePos, bool& Handled) {
    OnContextPopup(this, MousePos, Handled);
}

void TControl::WMContextMenu(TMessage& Message) {
    // A result already set means that the request has been answered, and no second menu should
    // open.
    if (Message.Result != 0) return;
    POINT screen = MessagePoint(Message);
    // The keyboard's menu key reports (-1, -1) instead of a position. The event gets that pair
    // unconverted, and the menu opens at the control's top-left corner.
    const bool keyboard = screen.x == -1 && screen.y == -1;
    POINT local = keyboard ? POINT{-1, -1} : ScreenToClient(screen);
    TWeakLink<TControl> self(this);
    bool handled = false;
    DoContextPopup(local, handled);
    if (!self) return;
    if (handled) {
        Message.Result = 1;
        return;
    }
    TPopupMenu* menu = GetPopupMenu();
    if (menu != nullptr && menu->AutoPopup()) {
        if (keyboard) screen = ClientToScreen(POINT{0, 0});
        menu->SetPopupComponent(this);
        menu->Popup(screen.x, screen.y);
        Message.Result = 1;
        return;
    }
    if (FParent != nullptr) {
        // With no menu of its own to pop up, the control passes the request to its parent, so a
        // form's menu can serve the controls on it. The screen position needs no conversion.
        Message.Result = FParent->Perform(WM_CONTEXTMENU, Message.WParam, Message.LParam);
        return;
    }
    DefaultHandler(Message);
}

void TControl::CMMouseEnter(TMessage& Message) {
    // LParam is 0 for the control the mouse entered itself. On the way up it names that first
    // control, so the parents are informed without raising their own OnMouseEnter.
    if (Message.LParam == 0) OnMouseEnter(this);
    if (FParent != nullptr)
        FParent->Perform(CM_MOUSEENTER, 0,
                         Message.LParam != 0 ? Message.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::CMMouseLeave(TMessage& Message) {
    if (Message.LParam == 0) OnMouseLeave(this);
    if (FParent != nullptr)
        FParent->Perform(CM_MOUSELEAVE, 0,
                         Message.LParam != 0 ? Message.LParam : reinterpret_cast<LPARAM>(this));
}

void TControl::CMVisibleChanged(TMessage&) {
    // Passes true because FVisible is already false when the control was hidden, and its area must
    // still be redrawn. The background is then erased even for an opaque control.
    InvalidateControl(true, FVisible && FControlStyle.Contains(csOpaque));
}

void TControl::CMEnabledChanged(TMessage&) {
    Invalidate();
}

void TControl::CMFontChanged(TMessage&) {
    Invalidate();
}

void TControl::CMColorChanged(TMessage&) {
    Invalidate();
}

void TControl::CMParentFontChanged(TMessage& Message) {
    if (!FParentFont || FParent == nullptr) return;
    // Keeps FontChanged quiet during the copy, as it would end the link to the parent. The notice
    // it would have sent is sent below instead.
    FUpdatingFont = true;
    FFont->Assign(FParent->Font());
    FUpdatingFont = false;
    Perform(CM_FONTCHANGED, 0, 0);
}

void TControl::CMParentColorChanged(TMessage& Message) {
    if (!FParentColor || FParent == nullptr) return;
    FColor = FParent->Color();
    Perform(CM_COLORCHANGED, 0, 0);
    // Restores the link in case a handler of CM_COLORCHANGED set the colour and cleared it.
    FParentColor = true;
}

void TControl::CMParentCtl3DChanged(TMessage&) {
    if (!FParentCtl3D || FParent == nullptr) return;
    if (FCtl3D == FParent->Ctl3D()) return;
    FCtl3D = FParent->Ctl3D();
    Perform(CM_CTL3DCHANGED, 0, 0);
}

void TControl::CMParentShowHintChanged(TMessage&) {
    if (!FParentShowHint || FParent == nullptr) return;
    FShowHint = FParent->ShowHint();
}

// ---- Drag and drop

void TControl::BeginDrag(bool Immediate, int Threshold) {
    DragManager().BeginDrag(this, Immediate, Threshold);
}

void TControl::EndDrag(bool Drop) {
    // Only the control being dragged can end the drag; for others the call has no effect.
    if (Dragging()) DragManager().EndDrag(Drop);
}

bool TControl::Dragging() const {
    return DragManager().DragControl() == this;
}

void TControl::DragOver(TObject* Source, int X, int Y, TDragState State, bool& Accept) {
    // Without a handler a drop is refused. With one, Accept starts as true, so a handler that does
    // not touch it accepts.
    Accept = static_cast<bool>(OnDragOver);
    if (Accept) OnDragOver(this, Source, X, Y, State, Accept);
}

void TControl::DragDrop(TObject* Source, int X, int Y) {
    OnDragDrop(this, Source, X, Y);
}

void TControl::DoStartDrag(TDragObject*& DragObject) {
    OnStartDrag(this, DragObject);
}

void TControl::DoEndDrag(TObject* Target, int X, int Y) {
    OnEndDrag(this, Target, X, Y);
}

// Answers the drag manager: LParam points to the drag's record, whose position is in screen
// coordinates. Entering, moving and leaving return 1 or 0 for acceptance, and dmFindTarget returns
// this control as the target.
void TControl::CMDrag(TMessage& Message) {
    auto* rec = reinterpret_cast<TDragRec*>(Message.LParam);
    if (rec == nullptr) return;
    switch (static_cast<TDragMessage>(Message.WParam)) {
    case dmDragEnter:
    case dmDragLeave:
    case dmDragMove: {
        bool accept = false;
        const TDragState state = Message.WParam == dmDragEnter   ? dsDragEnter
                                 : Message.WParam == dmDragLeave ? dsDragLeave
                                                                 : dsDragMove;
        POINT p = ScreenToClient(rec->Pos);
        DragOver(rec->Source->DragSourceObject(), p.x, p.y, state, accept);
        Message.Result = accept ? 1 : 0;
        break;
    }
    case dmDragDrop: {
        POINT p = ScreenToClient(rec->Pos);
        DragDrop(rec->Source->DragSourceObject(), p.x, p.y);
        break;
    }
    case dmFindTarget:
        Message.Result = reinterpret_cast<LRESULT>(this);
        break;
    default:
        break;
    }
}

// ---- Parents

TCustomForm* TControl::GetParentForm() const {
    const TControl* control = this;
    while (control->FParent != nullptr)
        control = control->FParent;
    return dynamic_cast<TCustomForm*>(const_cast<TControl*>(control));
}

// The control itself counts, so asking with its own pointer gives true; null gives false.
bool TControl::HasParentChain(const TControl* AControl) const {
    for (const TControl* c = this; c != nullptr; c = c->FParent)
        if (c == AControl) return true;
    return false;
}
