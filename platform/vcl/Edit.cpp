/*
 * Implements an edit box that holds, draws and edits its own text. FBuffer keeps the text,
 * selection and undo state; keys, mouse, clipboard calls and the EM_ messages all work on it and
 * then call AfterEdit, which scrolls, places the caret, repaints and reports a changed text. While
 * an input method composes, FComposed holds a copy of the text with the composition inserted, and
 * drawing and measuring read Shown() while edits still go to FBuffer. Positions count characters,
 * not bytes of the UTF-8 text passed in and out.
 */
#include "platform/vcl/Edit.h"

#include "platform/gdi/Gdi.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/CommCtrl.h"
#include "platform/vcl/CompositionPaint.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Keyboard.h"
#include "platform/vcl/Messages.h"
#include "platform/vcl/NumberForms.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/Caret.h"
#include "platform/win/Clipboard.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace edit_detail {

// The frame of a bordered edit box and the gap between frame and text.
constexpr int FrameWidth = 2;
constexpr int TextMargin = 1;

} // namespace edit_detail

TCustomEdit::TCustomEdit(TComponent* AOwner) : TCustomControl(AOwner) {
    ControlStyle() =
        TControlStyle{csClickEvents, csSetCaption, csDoubleClicks, csFixedHeight, csCaptureMouse};
    FWidth = 121;
    FHeight = 21;
    FColor = clWindow;
    // Keeps the box on its own clWindow colour instead of its parent's.
    SetParentColor(false);
    SetTabStop(true);
    SetCursor(crIBeam);
}

// Properties may be set before the window exists, so they are turned into styles here. Setters
// such as SetReadOnly update the style of a window that already exists.
void TCustomEdit::CreateParams(TCreateParams& Params) {
    TCustomControl::CreateParams(Params);
    Params.Style |= ES_AUTOHSCROLL;
    if (FReadOnly) Params.Style |= ES_READONLY;
    if (FBuffer.NumbersOnly()) Params.Style |= ES_NUMBER;
    if (FPasswordChar != 0) Params.Style |= ES_PASSWORD;
}

// Setting the text it already has does nothing: undo, selection and scroll position stay, and
// Change is not called. Any other text counts as a change, even when the program sets it.
void TCustomEdit::SetTextBuf(const std::string& Value) {
    if (Value == FBuffer.Text()) return;
    FBuffer.SetText(Value);
    FScrollX = 0;
    AfterEdit(true);
}

void TCustomEdit::Change() {
    OnChange(this);
}

void TCustomEdit::SetReadOnly(bool Value) {
    if (FReadOnly == Value) return;
    FReadOnly = Value;
    // The style bit follows the field, so code that reads the window's style sees the same state.
    if (HandleAllocated()) {
        const LONG style = ::GetWindowLong(FHandle, GWL_STYLE);
        ::SetWindowLong(FHandle, GWL_STYLE,
                        Value ? (style | ES_READONLY) : (style & ~static_cast<LONG>(ES_READONLY)));
    }
    Invalidate();
}

void TCustomEdit::SetPasswordChar(char32_t Value) {
    if (FPasswordChar == Value) return;
    FPasswordChar = Value;
    Invalidate();
}

// The texts are compared, not the settings: Change is called only when the new case altered
// characters already there.
void TCustomEdit::SetCharCase(TEditCharCase Value) {
    const std::string before = FBuffer.Text();
    FBuffer.SetCharCase(Value);
    if (FBuffer.Text() != before) AfterEdit(true);
}

// Either the window's style or the buffer can turn this on. The editing methods therefore copy the
// combined answer into the buffer before they insert, or a style set from outside would not limit
// the input.
bool TCustomEdit::NumbersOnly() const {
    // Callers may also set the style on the window directly.
    if (FHandle != nullptr && (::GetWindowLong(FHandle, GWL_STYLE) & ES_NUMBER) != 0) return true;
    return FBuffer.NumbersOnly();
}

// Both places are written; clearing only the buffer would leave NumbersOnly answering true from
// the style.
void TCustomEdit::SetNumbersOnly(bool Value) {
    FBuffer.SetNumbersOnly(Value);
    if (HandleAllocated()) {
        const LONG style = ::GetWindowLong(FHandle, GWL_STYLE);
        ::SetWindowLong(FHandle, GWL_STYLE,
                        Value ? (style | ES_NUMBER) : (style & ~static_cast<LONG>(ES_NUMBER)));
    }
}

void TCustomEdit::SetHideSelection(bool Value) {
    if (FHideSelection == Value) return;
    FHideSelection = Value;
    Invalidate();
}

void TCustomEdit::SetBorderStyle(TBorderStyle Value) {
    if (FBorderStyle == Value) return;
    FBorderStyle = Value;
    Invalidate();
}

// Also removes any selection, since start and end are the same position.
void TCustomEdit::SetSelStart(int Value) {
    FBuffer.SetSelection(Value, Value);
    AfterEdit(false);
}

void TCustomEdit::SetSelLength(int Value) {
    const int start = FBuffer.SelStart();
    // The start stays and the end moves. A negative length gives an empty selection: start 5 with
    // -3 ends at max(5, 2) = 5.
    FBuffer.SetSelection(start, std::max(start, start + Value));
    AfterEdit(false);
}

void TCustomEdit::SetSelText(const std::string& Value) {
    FBuffer.SetNumbersOnly(NumbersOnly());
    AfterEdit(FBuffer.ReplaceSelection(Value));
}

void TCustomEdit::SelectAll() {
    FBuffer.SelectAll();
    AfterEdit(false);
}

void TCustomEdit::ClearSelection() {
    // With nothing selected, neither the buffer nor AfterEdit is touched.
    if (FBuffer.SelLength() > 0) AfterEdit(FBuffer.ReplaceSelection(std::string()));
}

void TCustomEdit::CopyToClipboard() {
    // A password is never copied out of its box.
    if (FBuffer.SelLength() == 0 || FPasswordChar != 0) return;
    olva::win::SetClipboardText(HandleAllocated() ? FHandle : nullptr, FBuffer.SelText());
}

void TCustomEdit::CutToClipboard() {
    // Only a read-only box beeps; a password box or an empty selection is passed over in silence.
    if (FReadOnly || FPasswordChar != 0 || FBuffer.SelLength() == 0) {
        if (FReadOnly) Beep();
        return;
    }
    // Copying comes first, since clearing removes the text that SelText answers.
    CopyToClipboard();
    ClearSelection();
}

void TCustomEdit::PasteFromClipboard() {
    if (FReadOnly) {
        Beep();
        return;
    }
    const std::optional<std::string> text = olva::win::GetClipboardText();
    // A clipboard without text is ignored silently; the beep below is for text the buffer does not
    // take.
    if (!text || text->empty()) return;
    FBuffer.SetNumbersOnly(NumbersOnly());
    if (FBuffer.ReplaceSelection(*text))
        AfterEdit(true);
    else
        Beep();
}

void TCustomEdit::Undo() {
    if (FReadOnly) return;
    if (FBuffer.Undo()) AfterEdit(true);
}

void TCustomEdit::Beep() {
    ::MessageBeep(0);
}

// One mask character stands for each character of the text, so positions in the shown string match
// those in the buffer.
std::u32string TCustomEdit::DisplayChars() const {
    if (FPasswordChar != 0) return std::u32string(Shown().Chars().size(), FPasswordChar);
    return Shown().Chars();
}

RECT TCustomEdit::TextRect() {
    // A rectangle set through EM_SETRECT is used as it stands, with no room taken for frame or
    // margin.
    if (FFormatRect) return *FFormatRect;
    RECT r = ClientRect();
    // With a border the inset is 2 + 1 = 3 on each side, so a client width of 121 leaves 115 for
    // the text; without one it is 1.
    const int inset = (FBorderStyle == bsNone ? 0 : edit_detail::FrameWidth) + edit_detail::TextMargin;
    ::InflateRect(&r, -inset, -inset);
    return r;
}

std::u32string TCustomEdit::DisplayChars(int From, int Count) const {
    const std::u32string& chars = Shown().Chars();
    // From is clamped first, as the room for Count depends on it. Of 10 characters, From 8 and
    // Count 5 give the last 2.
    From = std::clamp(From, 0, static_cast<int>(chars.size()));
    Count = std::clamp(Count, 0, static_cast<int>(chars.size()) - From);
    if (FPasswordChar != 0) return std::u32string(static_cast<std::size_t>(Count), FPasswordChar);
    return chars.substr(static_cast<std::size_t>(From), static_cast<std::size_t>(Count));
}

// Measures the text before Pos and takes off the scroll offset. Paint draws the line from the same
// origin, which keeps caret, selection and text aligned. The result can lie outside the text
// rectangle while the text is scrolled.
int TCustomEdit::XFromChar(int Pos) {
    return TextRect().left - FScrollX + StdCtrlsTextExtent(Font(), EditCharsToUtf8(DisplayChars(0, Pos))).cx;
}

// The reverse of XFromChar. A point left of the text answers 0, one beyond its end the text's
// length. For a character drawn from 10 to 18, X 13 falls before it and X 14 after it.
int TCustomEdit::CharFromX(int X) {
    const std::u32string chars = DisplayChars();
    const int origin = TextRect().left - FScrollX;
    // The text is measured once: where each character ends.
    const std::vector<int> edges = StdCtrlsCharacterEdges(Font(), chars);
    int previous = origin;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        const int next = origin + edges[i];
        // A hit on a character's right half puts the caret after it.
        if (X < (previous + next) / 2) return static_cast<int>(i);
        previous = next;
    }
    return static_cast<int>(chars.size());
}

// Adjusts FScrollX only; callers then place the caret and repaint. The first two tests bring the
// caret in from the right or the left, the last one takes back scrolling that is no longer needed.
void TCustomEdit::MakeCaretVisible() {
    const RECT area = TextRect();
    const int width = std::max<int>(1, area.right - area.left);
    const int caretX = XFromChar(Shown().CaretPos()) - area.left + FScrollX; // offset in the text
    // Scrolls a quarter of the width further than needed, so that typing at the edge does not
    // scroll at every character. With width 100, no scrolling yet and the caret at 150, the offset
    // becomes 150 - 100 + 1 + 25 = 76 and the caret shows at 74.
    if (caretX - FScrollX > width - 1) FScrollX = caretX - width + 1 + width / 4;
    // The same margin on the left: offset 76 with the caret at 40 becomes 40 - 25 = 15.
    if (caretX < FScrollX) FScrollX = std::max(0, caretX - width / 4);
    // Never leave empty room on the right while text is scrolled out on the left.
    const int textWidth = StdCtrlsTextExtent(Font(), EditCharsToUtf8(DisplayChars())).cx;
    // With width 100, a text of 120 and offset 76, only 44 would be filled. The offset drops to
    // 120 - 100 + 1 = 21, which leaves one pixel for a caret at the end.
    if (FScrollX > 0 && textWidth - FScrollX < width - 1) FScrollX = std::max(0, textWidth - width + 1);
}

// In a rectangle set by the caller the line starts at its top; otherwise it is centred. A line
// taller than the area starts at the area's top instead of above it.
int TCustomEdit::LineTop() {
    const RECT area = TextRect();
    if (FFormatRect) return area.top;
    const int lineHeight = StdCtrlsLineHeight(Font());
    return area.top + std::max(0, (static_cast<int>(area.bottom - area.top) - lineHeight) / 2);
}

void TCustomEdit::UpdateCaret() {
    // The caret exists only between WMSetFocus and WMKillFocus; at other times there is nothing to
    // move.
    if (!HandleAllocated() || !FCaretCreated) return;
    ::SetCaretPos(XFromChar(Shown().CaretPos()), LineTop());
}

void TCustomEdit::CreateEditCaret() {
    // An existing caret is replaced, so the new one takes the line height of the present font.
    if (FCaretCreated) ::DestroyCaret();
    FCaretCreated = ::CreateCaret(FHandle, nullptr, 1, StdCtrlsLineHeight(Font())) != FALSE;
    UpdateCaret();
    ::ShowCaret(FHandle);
}

// The common end of edits and selection changes. The scroll offset must be settled before the
// caret is placed, because XFromChar subtracts it.
void TCustomEdit::AfterEdit(bool TextChanged) {
    // A commit typed while the composition still shows goes into the text before the composition.
    if (Composing()) ComposeShownText();
    MakeCaretVisible();
    UpdateCaret();
    Invalidate();
    if (TextChanged) {
        FModified = true;
        // Called last, so that an OnChange handler finds the caret, scroll offset and modified
        // flag up to date.
        Change();
    }
}

TEditColors TCustomEdit::PaintColors(HDC) {
    // Read-only and disabled boxes show the dialog colour, as a user can't type into them.
    const TColor back = (FReadOnly || !Enabled()) && Color() == clWindow ? clBtnFace : Color();
    // The brush handed out belongs to the canvas, so whoever paints with it must not delete it.
    Canvas()->Brush()->SetColor(back);
    return TEditColors{Canvas()->Brush()->Handle(), ColorToRGB(Enabled() ? Font()->Color() : clGrayText)};
}

// Paints in layers: background and frame over the whole client area, then the text, the selection
// and the composition clipped to the text rectangle. SaveDC and RestoreDC bracket the clipping,
// font and colours so that none of them stays behind in the canvas's DC.
void TCustomEdit::Paint() {
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    RECT client = ClientRect();
    const TEditColors colors = PaintColors(dc);
    ::FillRect(dc, &client, colors.Background);
    if (FBorderStyle != bsNone) StdCtrlsFieldFrame(dc, this, client, Focused());
    const RECT area = TextRect();
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    ::SelectObject(dc, Font()->Handle());
    ::SetBkMode(dc, TRANSPARENT);
    const std::u32string chars = DisplayChars();
    const int lineHeight = StdCtrlsLineHeight(Font());
    const int top = LineTop();
    const std::string text = EditCharsToUtf8(chars);
    ::SetTextColor(dc, colors.Text);
    ::TextOut(dc, area.left - FScrollX, top, text.c_str(), static_cast<int>(text.size()));
    const TEditBuffer& shown = Shown();
    const bool showSelection = shown.SelLength() > 0 && (Focused() || !FHideSelection);
    // The selected part is drawn a second time over its highlight. Its left edge comes from
    // XFromChar, so the characters land where the first pass put them.
    if (showSelection) {
        const int x1 = XFromChar(shown.SelStart());
        const int x2 = XFromChar(shown.SelStart() + shown.SelLength());
        RECT sel{x1, top, x2, top + lineHeight};
        HBRUSH brush = ::CreateSolidBrush(ColorToRGB(clHighlight));
        ::FillRect(dc, &sel, brush);
        ::DeleteObject(brush);
        const std::string selected = EditCharsToUtf8(chars.substr(shown.SelStart(), shown.SelLength()));
        ::SetTextColor(dc, ColorToRGB(clHighlightText));
        ::TextOut(dc, x1, top, selected.c_str(), static_cast<int>(selected.size()));
    }
    // The line is the whole text here, so its range runs from 0 to the number of characters shown.
    PaintCompositionOnLine(
        dc, 0, static_cast<int>(chars.size()), top, [this](int Pos) { return XFromChar(Pos); }, colors.Text);
    ::RestoreDC(dc, saved);
}

// Draws the part of the composition that falls on one line. From and To are the line's character
// range, and XOf turns a position into an x coordinate, so the caller decides how the line is laid
// out.
void TCustomEdit::PaintCompositionOnLine(HDC DC, int From, int To, int Top,
                                         const std::function<int(int)>& XOf, COLORREF TextColor) {
    if (!Composing()) return;
    const int lineHeight = StdCtrlsLineHeight(Font());
    const std::u32string chars = DisplayChars();
    for (const olva::win::TCompositionSpan& span : CompositionStretches(FComposition)) {
        // Stretches are relative to the composition and are cut to the line. With a line from 0 to
        // 10, a composition starting at 8 and a stretch from 0 to 4, positions 8 to 10 are drawn.
        const int start = std::max(From, CompositionStart() + span.Start);
        const int end = std::min(To, CompositionStart() + span.End);
        if (start >= end) continue;
        const RECT cell{XOf(start), Top, XOf(end), Top + lineHeight};
        PaintCompositionStretch(DC, cell, span.Look, EditCharsToUtf8(chars.substr(start, end - start)),
                                TextColor);
    }
}

// Builds the text to show in FComposed and leaves FBuffer alone, so a cancelled composition leaves
// nothing to undo. With "abcd", "bc" selected and "xy" being composed, the box shows "axyd".
void TCustomEdit::ComposeShownText() {
    // The composition stands where the selection is, which the commit will replace.
    std::u32string text = FBuffer.Chars();
    const std::u32string composition = EditUtf8ToChars(FComposition.Text);
    text.replace(static_cast<std::size_t>(FBuffer.SelStart()), static_cast<std::size_t>(FBuffer.SelLength()),
                 composition);
    FComposed.SetMultiLine(FBuffer.MultiLine());
    FComposed.SetText(EditCharsToUtf8(text));
    // The input method's caret counts from the start of the composition and is held inside it. In
    // the example above, caret 1 becomes position 1 + 1 = 2.
    const int caret =
        CompositionStart() + std::clamp(FComposition.Caret, 0, static_cast<int>(composition.size()));
    FComposed.SetSelection(caret, caret);
    CompositionChanged();
}

// Start, update and end of a composition all come here. The state is read afresh each time, so no
// step depends on an earlier message.
void TCustomEdit::TakeComposition() {
    const bool mine = HandleAllocated() && olva::win::CompositionWindow() == FHandle;
    // A box that cannot be typed into shows nothing of it: its commit would be refused.
    FComposition =
        mine && !FReadOnly && Enabled() ? olva::win::CurrentComposition() : olva::win::TComposition{};
    if (Composing())
        ComposeShownText();
    else
        CompositionChanged();
    MakeCaretVisible();
    UpdateCaret();
    Invalidate();
}

void TCustomEdit::WMGetDlgCode(TMessage& Message) {
    Message.Result = DLGC_WANTCHARS | DLGC_WANTARROWS | DLGC_HASSETSEL;
    // While a composition shows, Return, Escape and Tab are the box's: the dialog must not close or move
    // on with the composition's text unwritten.
    if (Composing()) Message.Result |= DLGC_WANTALLKEYS | DLGC_WANTTAB;
}

// The system has one caret, shared by its windows, so the box makes its own when it gains the
// focus and gives it up in WMKillFocus.
void TCustomEdit::WMSetFocus(TMessage& Message) {
    TCustomControl::WMSetFocus(Message);
    if (!HandleAllocated()) return;
    CreateEditCaret();
    Invalidate();
}

void TCustomEdit::WMKillFocus(TMessage& Message) {
    if (FCaretCreated) {
        ::DestroyCaret();
        FCaretCreated = false;
    }
    // The frame, and a selection hidden without focus, look different now.
    Invalidate();
    TCustomControl::WMKillFocus(Message);
}

void TCustomEdit::CMEnter(TMessage& Message) {
    // Tabbing into the box selects its text; a click places the caret instead.
    if (FAutoSelect && !ControlState().Contains(csLButtonDown)) SelectAll();
    TCustomControl::CMEnter(Message);
}

void TCustomEdit::MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) {
    // A click places the caret in the text: what was being composed is dropped first, as it stood at the
    // old place.
    if (Composing()) olva::win::CancelComposition();
    if (Button == mbLeft) {
        // Raised only around SetFocus: CMEnter sees that a click brought the focus and does not
        // select the whole text.
        ControlState().Include(csLButtonDown);
        if (!Focused() && CanFocus()) SetFocus();
        ControlState().Exclude(csLButtonDown);
        const int pos = CharFromPoint(X, Y);
        if (Shift.Contains(ssDouble)) {
            // After a double click the selection grows by whole words while the button is held.
            FBuffer.SetSelection(FBuffer.WordStart(pos), FBuffer.WordEnd(pos));
            FSelectingWords = true;
        } else {
            // With Shift the selection's fixed end stays and the click extends it; without Shift
            // the caret just moves.
            FBuffer.MoveCaret(pos, Shift.Contains(ssShift));
            FSelectingWords = false;
        }
        FMouseSelecting = true;
        AfterEdit(false);
    }
    TCustomControl::MouseDown(Button, Shift, X, Y);
}

void TCustomEdit::MouseMove(TShiftState Shift, int X, int Y) {
    if (FMouseSelecting && Shift.Contains(ssLeft)) {
        const int pos = CharFromPoint(X, Y);
        if (FSelectingWords) {
            const int anchor = FBuffer.AnchorPos();
            // The anchor stays put while the moving end snaps outwards to a word's edge: to its
            // end right of the anchor, to its start left of it.
            FBuffer.SetSelection(anchor, pos >= anchor ? FBuffer.WordEnd(pos) : FBuffer.WordStart(pos));
        } else {
            FBuffer.MoveCaret(pos, true);
        }
        AfterEdit(false);
    }
    TCustomControl::MouseMove(Shift, X, Y);
}

void TCustomEdit::MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) {
    if (Button == mbLeft) FMouseSelecting = false;
    TCustomControl::MouseUp(Button, Shift, X, Y);
}

// Answers true when the key was used; on false WMKeyDown hands it to the default handler. Keys
// that only move the caret leave the switch for the shared AfterEdit(false), while those that edit
// or use the clipboard return by themselves.
bool TCustomEdit::HandleEditKey(WORD Key, TShiftState Shift) {
    const bool shift = Shift.Contains(ssShift);
    const bool ctrl = Shift.Contains(ssCtrl);
    const int caret = FBuffer.CaretPos();
    switch (Key) {
    case VK_LEFT:
        // Without Shift or Ctrl, an arrow drops the selection and goes to its edge instead of
        // moving by one: with 2 to 5 selected, Left goes to 2 and Right to 5.
        if (!shift && FBuffer.SelLength() > 0 && !ctrl)
            FBuffer.MoveCaret(FBuffer.SelStart(), false);
        else
            FBuffer.MoveCaret(ctrl ? FBuffer.PreviousWordStart(caret) : caret - 1, shift);
        break;
    case VK_RIGHT:
        if (!shift && FBuffer.SelLength() > 0 && !ctrl)
            FBuffer.MoveCaret(FBuffer.SelStart() + FBuffer.SelLength(), false);
        else
            FBuffer.MoveCaret(ctrl ? FBuffer.NextWordStart(caret) : caret + 1, shift);
        break;
    case VK_HOME:
        FBuffer.MoveCaret(0, shift);
        break;
    case VK_END:
        FBuffer.MoveCaret(FBuffer.Length(), shift);
        break;
    case VK_DELETE:
        // Shift+Delete cuts. It comes before the read-only test because CutToClipboard makes that
        // test itself.
        if (shift) {
            CutToClipboard();
            return true;
        }
        if (FReadOnly) {
            Beep();
            return true;
        }
        AfterEdit(FBuffer.DeleteForward(ctrl));
        return true;
    case VK_INSERT:
        if (shift)
            PasteFromClipboard();
        else if (ctrl)
            CopyToClipboard();
        // Insert on its own does nothing but still counts as used, since the box has no overwrite
        // mode.
        return true;
    default:
        return false;
    }
    AfterEdit(false);
    return true;
}

// Works on translated characters: Ctrl with a letter arrives as the letter's place in the
// alphabet, so Ctrl+C is 3. That is why these commands are here and not in HandleEditKey.
void TCustomEdit::HandleEditChar(char32_t Char) {
    switch (Char) {
    case 0x01:
        SelectAll();
        return; // Ctrl+A
    case 0x03:
        CopyToClipboard();
        return; // Ctrl+C
    case 0x16:
        PasteFromClipboard();
        return; // Ctrl+V
    case 0x18:
        CutToClipboard();
        return; // Ctrl+X
    case 0x1A:
        Undo();
        return; // Ctrl+Z
    case 0x08:  // Backspace
    case 0x7F:  // Ctrl+Backspace
        if (FReadOnly)
            Beep();
        else
            AfterEdit(FBuffer.DeleteBackward(Char == 0x7F));
        return;
    default:
        break;
    }
    if (Char < 0x20) return; // Enter, Esc, Tab and other control keys are the dialog's
    if (FReadOnly) {
        Beep();
        return;
    }
    // Takes up a number style set directly on the window since the last edit.
    FBuffer.SetNumbersOnly(NumbersOnly());
    if (FBuffer.ReplaceSelection(EditCharsToUtf8(std::u32string(1, Char)), true))
        AfterEdit(true);
    else
        Beep();
}

void TCustomEdit::WMKeyDown(TMessage& Message) {
    // A key the input method passes on while it composes neither moves the caret nor edits under the
    // composition, and no handler acts on it (an Enter that applies the value).
    if (Composing()) return;
    // Key handlers come first and can use up the key; then the box's own keys are tried, and what
    // is left goes to the default handler.
    if (DoKeyDown(Message)) return;
    if (!HandleEditKey(static_cast<WORD>(Message.WParam), KeyboardStateToShiftState()))
        DefaultHandler(Message);
}

void TCustomEdit::WMChar(TMessage& Message) {
    // The commit's text is typed; control keys wait until the composition is done.
    if (Composing() && Message.WParam < 0x20) return;
    // Converted before the key press handlers run, so that they and the buffer get the same
    // character.
    if (NumberField())
        Message.WParam = static_cast<WPARAM>(NumberFormAsAscii(static_cast<char32_t>(Message.WParam)));
    if (DoKeyPress(Message)) return;
    HandleEditChar(static_cast<char32_t>(Message.WParam));
}

// Lets callers drive the box through edit control messages. Cases that return have answered the
// message; the others go on to the base class.
void TCustomEdit::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_ENDCOMPOSITION:
        TakeComposition();
        Message.Result = 0;
        return;
    case CN_KEYDOWN:
        // No menu shortcut or dialog key acts while a composition shows: the box takes the key.
        if (Composing()) {
            Message.Result = 0;
            return;
        }
        break;
    case EM_GETSEL: {
        const int start = FBuffer.SelStart();
        const int end = start + FBuffer.SelLength();
        // Either pointer may be null when the caller wants only one end, or just the packed
        // result.
        if (Message.WParam != 0) *reinterpret_cast<DWORD*>(Message.WParam) = static_cast<DWORD>(start);
        if (Message.LParam != 0) *reinterpret_cast<DWORD*>(Message.LParam) = static_cast<DWORD>(end);
        // The result has 16 bits for each end, so a position of 70000 is reported there as 65535;
        // the pointers above get it in full.
        Message.Result = MAKELONG(std::min(start, 0xFFFF), std::min(end, 0xFFFF));
        return;
    }
    case EM_SETSEL: {
        // Start -1 removes the selection; an end of -1 means the end of the text.
        const auto start = static_cast<int>(static_cast<LONG_PTR>(Message.WParam));
        const auto end = static_cast<int>(Message.LParam);
        if (start < 0)
            FBuffer.MoveCaret(FBuffer.CaretPos(), false);
        else
            FBuffer.SetSelection(start, end);
        AfterEdit(false);
        return;
    }
    // A null text counts as empty, so the selection is simply deleted.
    case EM_REPLACESEL: {
        const char* text = reinterpret_cast<const char*>(Message.LParam);
        FBuffer.SetNumbersOnly(NumbersOnly());
        const bool changed = FBuffer.ReplaceSelection(text != nullptr ? text : "");
        // WParam 0 asks for a replacement that can't be undone. The undo state goes before
        // AfterEdit, so a change handler already finds it empty.
        if (Message.WParam == 0) FBuffer.ClearUndo();
        AfterEdit(changed);
        return;
    }
    case WM_SETTEXT:
        // The text lives in the buffer, which keeps all of it whatever the typing limit.
        SetTextBuf(Message.LParam != 0 ? reinterpret_cast<const char*>(Message.LParam) : "");
        // Sent even when the text was the same and SetTextBuf returned early.
        Perform(CM_TEXTCHANGED, 0, 0);
        Message.Result = 1;
        return;
    case EM_SETRECT:
    case EM_SETRECTNP: {
        // Null goes back to the default rectangle; EM_SETRECT repaints at once, EM_SETRECTNP leaves it.
        const RECT* r = reinterpret_cast<const RECT*>(Message.LParam);
        if (r != nullptr)
            FFormatRect = *r;
        else
            FFormatRect.reset();
        // The text rectangle sets the visible width and the line's place, so scroll offset and
        // caret are worked out again for both messages.
        MakeCaretVisible();
        UpdateCaret();
        if (Message.Msg == EM_SETRECT) Invalidate();
        return;
    }
    case EM_GETRECT:
        // Answers the rectangle in use, whether it was set or is the default one.
        if (Message.LParam != 0) *reinterpret_cast<RECT*>(Message.LParam) = TextRect();
        return;
    case EM_LIMITTEXT:
        SetMaxLength(static_cast<int>(Message.WParam));
        return;
    case EM_GETLIMITTEXT:
        // A MaxLength of 0 is reported as a very large limit, so that a caller does not read it as
        // room for nothing.
        Message.Result = MaxLength() == 0 ? 0x7FFFFFFE : MaxLength();
        return;
    case EM_SETREADONLY:
        SetReadOnly(Message.WParam != 0);
        Message.Result = 1;
        return;
    case EM_SETPASSWORDCHAR:
        SetPasswordChar(static_cast<char32_t>(Message.WParam));
        return;
    case EM_CANUNDO:
        Message.Result = CanUndo() ? 1 : 0;
        return;
    case EM_UNDO:
    case WM_UNDO:
        // The answer is taken before the undo runs, as Undo can change what CanUndo says.
        Message.Result = CanUndo() && !FReadOnly ? 1 : 0;
        Undo();
        return;
    case EM_EMPTYUNDOBUFFER:
        ClearUndo();
        return;
    case EM_GETMODIFY:
        Message.Result = FModified ? 1 : 0;
        return;
    case EM_SETMODIFY:
        FModified = Message.WParam != 0;
        return;
    case WM_CUT:
        CutToClipboard();
        return;
    case WM_COPY:
        CopyToClipboard();
        return;
    case WM_PASTE:
        PasteFromClipboard();
        return;
    case WM_CLEAR:
        // ClearSelection does not look at the read-only state, so it is tested here.
        if (!FReadOnly) ClearSelection();
        return;
    default:
        break;
    }
    // Takes the messages not answered above, CN_KEYDOWN outside a composition among them.
    TCustomControl::Dispatch(Message);
}
