/*
 * Lays the text of a multi-line edit box out as visual lines, and bases painting, caret movement,
 * hit testing and scrolling on that table. Layout() builds the table on demand and caches it;
 * changes of text, font, wrapping or size clear FLayoutValid, so the next reader measures again.
 * Positions are character indexes, lines are indexes into the table, and LineOfPos, XInLine and
 * CharFromPoint convert between them and pixels. FTopLine is the first line drawn; ScrollTo moves
 * it and keeps scroll bar, caret and picture in step. The string list behind Lines() holds no text
 * of its own and works on the memo's.
 */
#include "platform/vcl/Memo.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Strings.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Mouse.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/vcl/StdCtrlsPaint.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/Caret.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

#include <algorithm>

namespace memo_detail {

constexpr int ScrollBarWidth = 16;

// The memo's text line by line: every change rewrites the memo's text.
class TMemoStrings : public TStrings {
public:
    explicit TMemoStrings(TMemo* Memo) : FMemo(Memo) {}

    void Clear() override { FMemo->SetText(std::string()); }
    void Delete(int Index) override {
        std::vector<std::string> lines = Split();
        if (Index < 0 || Index >= static_cast<int>(lines.size())) IndexError(Index);
        lines.erase(lines.begin() + Index);
        Join(lines);
    }
    void Insert(int Index, const std::string& S) override {
        std::vector<std::string> lines = Split();
        // An index equal to the count is accepted here and appends a line; Get, Put and Delete
        // stop one short of it.
        if (Index < 0 || Index > static_cast<int>(lines.size())) IndexError(Index);
        lines.insert(lines.begin() + Index, S);
        Join(lines);
    }

protected:
    std::string Get(int Index) const override {
        const std::vector<std::string> lines = Split();
        if (Index < 0 || Index >= static_cast<int>(lines.size())) IndexError(Index);
        return lines[static_cast<std::size_t>(Index)];
    }
    // The text is split afresh for each call, so a loop that asks for the count and a line on
    // every turn scans the whole text twice per turn.
    int GetCount() const override { return static_cast<int>(Split().size()); }
    void Put(int Index, const std::string& S) override {
        std::vector<std::string> lines = Split();
        if (Index < 0 || Index >= static_cast<int>(lines.size())) IndexError(Index);
        lines[static_cast<std::size_t>(Index)] = S;
        Join(lines);
    }

private:
    // A final line break ends the last line; it does not start another.
    std::vector<std::string> Split() const {
        // Empty text gives no lines at all. "a\r\n\r\nb" gives "a", "" and "b", while "a\r\n"
        // gives just "a", because the loop ends once start reaches the end of the text.
        std::vector<std::string> lines;
        const std::string text = FMemo->Text();
        std::size_t start = 0;
        while (start < text.size()) {
            const std::size_t end = text.find("\r\n", start);
            if (end == std::string::npos) {
                lines.push_back(text.substr(start));
                break;
            }
            lines.push_back(text.substr(start, end - start));
            start = end + 2;
        }
        return lines;
    }
    // Every line gets a break, the last one too, so that an empty last line survives the next
    // Split: {"a", ""} becomes "a\r\n\r\n" and splits back into two lines.
    void Join(const std::vector<std::string>& Lines) {
        std::string text;
        for (const std::string& line : Lines)
            text += line + "\r\n";
        FMemo->SetText(text);
    }
    // Not owned: the memo holds this list through FLines, and the list reaches back for the text.
    TMemo* FMemo;
};

} // namespace memo_detail

// The scroll bar is created hidden and without a parent; SetParent attaches it once the memo has a
// parent of its own. The memo is its owner as a component, so no code here deletes it.
TMemo::TMemo(TComponent* AOwner)
    : TCustomEdit(AOwner), FLines(std::make_unique<memo_detail::TMemoStrings>(this)) {
    ControlStyle().Exclude(csFixedHeight);
    FWidth = 185;
    FHeight = 89;
    FBuffer.SetMultiLine(true);
    SetAutoSelect(false);
    FScrollBar = new TScrollBar(this);
    FScrollBar->SetKind(sbVertical);
    FScrollBar->SetTabStop(false);
    FScrollBar->SetVisible(false);
    FScrollBar->OnChange = [this](TObject*) {
        // ScrollTo sets FTopLine before it moves the bar, so the change event that move may raise
        // finds equal values and stops here instead of scrolling again.
        if (FScrollBar->Position() != FTopLine) ScrollTo(FScrollBar->Position());
    };
}

// Defined here and not in the header, where TStrings is only declared: destroying the unique_ptr
// needs the complete type.
TMemo::~TMemo() = default;

TStrings* TMemo::Lines() const {
    return FLines.get();
}

void TMemo::SetParent(TWinControl* AParent) {
    TCustomEdit::SetParent(AParent);
    // The parent check keeps the bar from being attached again when the memo moves to another
    // parent.
    if (AParent != nullptr && FScrollBar->Parent() == nullptr) FScrollBar->SetParent(this);
    UpdateScrollBar();
}

void TMemo::SetWordWrap(bool Value) {
    FWordWrap = Value;
    FLayoutValid = false;
    Invalidate();
}

void TMemo::SetScrollBars(TScrollStyle Value) {
    FScrollBars = Value;
    // The bar takes its width from the text area, so showing or hiding it changes where lines
    // wrap.
    FLayoutValid = false;
    UpdateScrollBar();
    Invalidate();
}

// The area that lines are measured, drawn and hit-tested in. Room for the bar is taken off by the
// ScrollBars setting, not by whether the bar is visible at the moment. The left edge moves in by
// one pixel, which Paint gives back to its clip area.
RECT TMemo::MemoTextRect() {
    RECT r = TextRect();
    if (FScrollBars == ssVertical || FScrollBars == ssBoth) r.right -= memo_detail::ScrollBarWidth;
    r.left += 1;
    return r;
}

// Returns the visual lines for the current width, rebuilding them when needed. There is at least
// one entry, even for empty text, so callers may index the result of LineOfPos directly. The
// reference is to the cached table, whose entries are replaced by the next rebuild.
const std::vector<TMemo::TVisualLine>& TMemo::Layout() {
    const RECT area = MemoTextRect();
    // A box narrower than its frame and bar would give zero or less; one pixel is the least that
    // lines are wrapped to.
    const int width = std::max<int>(1, area.right - area.left);
    if (FLayoutValid && FLayoutWidth == width) return FLayout;
    FLayout.clear();
    const std::u32string& chars = Shown().Chars();
    const int length = static_cast<int>(chars.size());
    // Each hard line is measured once; a stretch of it is as wide as the difference of its ends.
    std::vector<int> edges;
    int start = 0;
    // edges holds the right edge of each character, counted from the start of the hard line. With
    // start 10 and edges 7, 14, 20, the stretch from 11 to 13 is 20 - 7 = 13 pixels wide.
    auto widthOf = [&](int from, int to) {
        return (to > start ? edges[static_cast<std::size_t>(to - start - 1)] : 0) -
               (from > start ? edges[static_cast<std::size_t>(from - start - 1)] : 0);
    };
    while (true) {
        int end = start;
        while (end < length && chars[end] != U'\r' && chars[end] != U'\n')
            ++end;
        edges = FWordWrap ? StdCtrlsCharacterEdges(Font(), std::u32string_view(chars).substr(
                                                               static_cast<std::size_t>(start),
                                                               static_cast<std::size_t>(end - start)))
                          : std::vector<int>();
        // Wrap the hard line into visual lines at spaces (or mid-word for a word wider than the box).
        int lineStart = start;
        while (FWordWrap && lineStart < end && widthOf(lineStart, end) > width) {
            // At least one character is taken even if it is wider than the box; otherwise
            // lineStart would not advance and the loop would not end.
            int fit = lineStart + 1;
            while (fit < end && widthOf(lineStart, fit + 1) <= width)
                ++fit;
            // Falls back to a cut in mid-word unless a space is found. For "hello world" with room
            // for 8 characters, fit is 8, the scan back meets the space at index 5 and cut becomes
            // 6: the space stays at the end of the first line and "world" starts the next.
            int cut = fit;
            for (int k = fit; k > lineStart; --k)
                if (chars[k - 1] == U' ') {
                    cut = k;
                    break;
                }
            FLayout.push_back(TVisualLine{lineStart, cut});
            lineStart = cut;
        }
        // The rest of the hard line, which fits or is not wrapped. An empty hard line comes
        // through here as an entry with Start equal to End.
        FLayout.push_back(TVisualLine{lineStart, end});
        if (end >= length) break;
        // A CR LF pair counts as one break, a lone CR or LF as one too. In "ab\r\ncd" end is 2 and
        // the next hard line starts at 4.
        start = end + ((chars[end] == U'\r' && end + 1 < length && chars[end + 1] == U'\n') ? 2 : 1);
        if (start >= length) {
            FLayout.push_back(TVisualLine{start, start}); // the empty line after a final break
            break;
        }
    }
    FLayoutValid = true;
    FLayoutWidth = width;
    return FLayout;
}

int TMemo::VisualLineCount() {
    return static_cast<int>(Layout().size());
}

int TMemo::LineOfPos(int Pos) {
    const auto& layout = Layout();
    for (int i = static_cast<int>(layout.size()) - 1; i >= 0; --i)
        if (Pos >= layout[static_cast<std::size_t>(i)].Start) return i;
    return 0;
}

int TMemo::XInLine(const TVisualLine& Line, int Pos) {
    // Positions past the line, such as one inside its break, are measured as the line's end.
    const int to = std::clamp(Pos, Line.Start, Line.End);
    return MemoTextRect().left - FScrollX +
           StdCtrlsTextExtent(Font(), EditCharsToUtf8(DisplayChars(Line.Start, to - Line.Start))).cx;
}

// Whole lines only, but at least one, so that paging and scrolling still move in a very low box.
int TMemo::LinesPerPage() {
    const RECT area = MemoTextRect();
    return std::max(1, static_cast<int>(area.bottom - area.top) / StdCtrlsLineHeight(Font()));
}

POINT TMemo::CaretPos() {
    const int line = LineOfPos(FBuffer.CaretPos());
    // x is the column within the visual line, not within the hard line; y is the line.
    return POINT{FBuffer.CaretPos() - Layout()[static_cast<std::size_t>(line)].Start, line};
}

// Finds the character boundary nearest to a point. Points above or below the text go to the first
// or last line, points beyond a line's end to its End.
int TMemo::CharFromPoint(int X, int Y) {
    const auto& layout = Layout();
    const RECT area = MemoTextRect();
    const int lineHeight = StdCtrlsLineHeight(Font());
    const int line = std::clamp(FTopLine + (Y - static_cast<int>(area.top)) / lineHeight, 0,
                                static_cast<int>(layout.size()) - 1);
    const TVisualLine& l = layout[static_cast<std::size_t>(line)];
    // The line is measured once: where each of its characters ends.
    const int origin = XInLine(l, l.Start);
    const std::vector<int> edges = StdCtrlsCharacterEdges(Font(), DisplayChars(l.Start, l.End - l.Start));
    int previous = origin;
    for (int i = l.Start; i < l.End; ++i) {
        const int next = origin + edges[static_cast<std::size_t>(i - l.Start)];
        // The middle of the character decides: for one that covers 10 to 20, an X of 14 gives the
        // position before it and 15 the position after it.
        if (X < (previous + next) / 2) return i;
        previous = next;
    }
    return l.End;
}

void TMemo::ScrollTo(int TopLine) {
    // The last page stays full: 20 lines with 5 to a page allow a top line of at most 15.
    const int maxTop = std::max(0, VisualLineCount() - LinesPerPage());
    TopLine = std::clamp(TopLine, 0, maxTop);
    if (TopLine == FTopLine) return;
    FTopLine = TopLine;
    if (FScrollBar->Visible()) FScrollBar->SetPosition(TopLine);
    UpdateCaret();
    Invalidate();
}

void TMemo::UpdateScrollBar() {
    const bool wanted = FScrollBars == ssVertical || FScrollBars == ssBoth;
    // Without a parent there is nothing to place yet, and returning here also avoids measuring the
    // text early.
    if (FScrollBar->Parent() == nullptr) return;
    const RECT client = ClientRect();
    const int frame = FBorderStyle == bsNone ? 0 : 2;
    FScrollBar->SetBounds(client.right - frame - memo_detail::ScrollBarWidth, frame,
                          memo_detail::ScrollBarWidth,
                          std::max(0, static_cast<int>(client.bottom) - 2 * frame));
    FScrollBar->SetVisible(wanted);
    if (!wanted) return;
    FScrollBar->SetPageSize(0);
    // The range is counted in lines and runs to the last one, not to the last top line; ScrollTo
    // still limits where the memo really goes.
    FScrollBar->SetParams(FTopLine, 0, std::max(0, VisualLineCount() - 1));
    FScrollBar->SetPageSize(LinesPerPage());
    FScrollBar->SetLargeChange(LinesPerPage());
    FScrollBar->SetPosition(FTopLine);
}

void TMemo::Resize() {
    TCustomEdit::Resize();
    FLayoutValid = false;
    UpdateScrollBar();
}

void TMemo::Change() {
    // Must come before UpdateScrollBar, which counts the lines and would otherwise count those of
    // the old text.
    FLayoutValid = false;
    UpdateScrollBar();
    TCustomEdit::Change();
}

void TMemo::CompositionChanged() {
    // The layout is measured from Shown(), which follows the composition, so the lines may wrap
    // differently while text is being composed.
    FLayoutValid = false;
    UpdateScrollBar();
}

void TMemo::MakeCaretVisible() {
    const int line = LineOfPos(Shown().CaretPos());
    if (line < FTopLine)
        ScrollTo(line);
    else if (line >= FTopLine + LinesPerPage())
        ScrollTo(line - LinesPerPage() + 1);
    if (FWordWrap) {
        // Wrapped lines fit the box, so a sideways offset left from before wrapping is dropped.
        FScrollX = 0;
        return;
    }
    const RECT area = MemoTextRect();
    const int width = std::max<int>(1, area.right - area.left);
    // Adding FScrollX back gives the caret's place in the unscrolled text, which can be compared
    // with the offset.
    const int x =
        XInLine(Layout()[static_cast<std::size_t>(line)], Shown().CaretPos()) - area.left + FScrollX;
    // Scrolls a quarter of the width further than needed, so that typing on does not scroll at
    // each character. With width 100, x 130 and no offset, FScrollX becomes 56 and the caret
    // stands at 74.
    if (x - FScrollX > width - 1) FScrollX = x - width + 1 + width / 4;
    if (x < FScrollX) FScrollX = std::max(0, x - width / 4);
}

void TMemo::UpdateCaret() {
    if (!HandleAllocated() || !FCaretCreated) return;
    const int line = LineOfPos(Shown().CaretPos());
    const RECT area = MemoTextRect();
    const int y = area.top + (line - FTopLine) * StdCtrlsLineHeight(Font());
    ::SetCaretPos(XInLine(Layout()[static_cast<std::size_t>(line)], Shown().CaretPos()), y);
}

bool TMemo::HandleEditKey(WORD Key, TShiftState Shift) {
    const bool shift = Shift.Contains(ssShift);
    const bool ctrl = Shift.Contains(ssCtrl);
    const auto& layout = Layout();
    const int line = LineOfPos(FBuffer.CaretPos());
    const TVisualLine& current = layout[static_cast<std::size_t>(line)];
    // Goes through pixels because characters differ in width. The column is taken from the caret
    // each time and is not remembered across a shorter line.
    auto toLine = [&](int target) {
        // The same x on another line.
        target = std::clamp(target, 0, static_cast<int>(layout.size()) - 1);
        const int x = XInLine(current, FBuffer.CaretPos());
        const RECT area = MemoTextRect();
        // The offset is a whole number of line heights, so CharFromPoint divides it back to the
        // same line, even for a target above the top line, where it is negative.
        const int y = area.top + (target - FTopLine) * StdCtrlsLineHeight(Font());
        FBuffer.MoveCaret(CharFromPoint(x, y), shift);
    };
    switch (Key) {
    case VK_UP:
        toLine(line - 1);
        break;
    case VK_DOWN:
        toLine(line + 1);
        break;
    case VK_PRIOR:
        toLine(line - LinesPerPage());
        break;
    case VK_NEXT:
        toLine(line + LinesPerPage());
        break;
    case VK_HOME:
        FBuffer.MoveCaret(ctrl ? 0 : current.Start, shift);
        break;
    case VK_END:
        FBuffer.MoveCaret(ctrl ? FBuffer.Length() : current.End, shift);
        break;
    default:
        return TCustomEdit::HandleEditKey(Key, Shift);
    }
    // Caret moves end here with false, whereas the typing code passes on what ReplaceSelection
    // returned.
    AfterEdit(false);
    return true;
}

void TMemo::HandleEditChar(char32_t Char) {
    // CR and LF both insert the pair, the break that the string list splits at. An unwanted or
    // read-only Enter is dropped here and does not reach the base class.
    if (Char == U'\r' || Char == U'\n') {
        if (!FWantReturns) return;
        if (FReadOnly) return;
        AfterEdit(FBuffer.ReplaceSelection("\r\n", true));
        return;
    }
    if (Char == U'\t') {
        if (FWantTabs && !FReadOnly) AfterEdit(FBuffer.ReplaceSelection("\t", true));
        return;
    }
    TCustomEdit::HandleEditChar(Char);
}

bool TMemo::DoMouseWheel(TShiftState Shift, int WheelDelta, POINT MousePos) {
    if (TCustomEdit::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
    const int rows = WheelScrollRows(WheelDelta);
    if (rows == 0) return false;
    // Positive rows move towards the start of the text. The message counts as handled even when
    // the memo is already at its end.
    ScrollTo(FTopLine - rows);
    return true;
}

void TMemo::Dispatch(TMessage& Message) {
    if (Message.Msg == CM_WANTSPECIALKEY) {
        // Enter makes a new line and Tab a tab when the memo wants them; Esc stays the dialog's.
        if ((Message.WParam == VK_RETURN && FWantReturns) || (Message.WParam == VK_TAB && FWantTabs)) {
            // A result of 1 claims the key for this control, so the form does not use it for its
            // default button or for moving the focus.
            Message.Result = 1;
            return;
        }
    }
    // Cleared before the base class handles the message, so that whatever measures lines during
    // that call uses the new font.
    if (Message.Msg == CM_FONTCHANGED) FLayoutValid = false;
    TCustomEdit::Dispatch(Message);
}

void TMemo::Paint() {
    TCanvas* canvas = Canvas();
    HDC dc = canvas->Handle();
    RECT client = ClientRect();
    // Only the standard window colour turns grey; a colour set by the program stays, even when the
    // memo is read-only or disabled.
    const TColor back = (FReadOnly || !Enabled()) && Color() == clWindow ? clBtnFace : Color();
    StdCtrlsFill(dc, client, back);
    if (FBorderStyle != bsNone) StdCtrlsFieldFrame(dc, this, client, Focused());
    const RECT area = MemoTextRect();
    // The clip area, font, text colour and background mode set below last until RestoreDC.
    const int saved = ::SaveDC(dc);
    ::IntersectClipRect(dc, area.left - 1, area.top, area.right, area.bottom);
    ::SelectObject(dc, Font()->Handle());
    ::SetBkMode(dc, TRANSPARENT);
    // The ranges in the layout index this string too, so it must match the shown characters one
    // for one.
    const std::u32string chars = DisplayChars();
    const int lineHeight = StdCtrlsLineHeight(Font());
    const auto& layout = Layout();
    const TEditBuffer& shown = Shown();
    const bool showSelection = shown.SelLength() > 0 && (Focused() || !FHideSelection);
    const int selStart = shown.SelStart();
    const int selEnd = selStart + shown.SelLength();
    const COLORREF textColor = ColorToRGB(Enabled() ? Font()->Color() : clGrayText);
    // One line more than a full page, for the partly visible row at the bottom; the clip area cuts
    // it off.
    const int last = std::min(static_cast<int>(layout.size()) - 1, FTopLine + LinesPerPage());
    for (int i = FTopLine; i <= last; ++i) {
        const TVisualLine& line = layout[static_cast<std::size_t>(i)];
        const int y = area.top + (i - FTopLine) * lineHeight;
        const std::string text = EditCharsToUtf8(chars.substr(line.Start, line.End - line.Start));
        ::SetTextColor(dc, textColor);
        ::TextOut(dc, XInLine(line, line.Start), y, text.c_str(), static_cast<int>(text.size()));
        PaintCompositionOnLine(
            dc, line.Start, line.End, y, [this, &line](int Pos) { return XInLine(line, Pos); }, textColor);
        if (!showSelection) continue;
        // The part of the selection on this line. It is painted over the normal text, and a
        // selected line break shows no highlight because the range stops at the line's end.
        const int from = std::max(selStart, line.Start);
        const int to = std::min(selEnd, line.End);
        if (from >= to) continue;
        RECT sel{XInLine(line, from), y, XInLine(line, to), y + lineHeight};
        StdCtrlsFill(dc, sel, clHighlight);
        const std::string selected = EditCharsToUtf8(chars.substr(from, to - from));
        ::SetTextColor(dc, ColorToRGB(clHighlightText));
        ::TextOut(dc, sel.left, y, selected.c_str(), static_cast<int>(selected.size()));
    }
    ::RestoreDC(dc, saved);
}
