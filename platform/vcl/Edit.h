// TCustomEdit / TEdit: a single-line edit box in the classic look (sunken frame, window background,
// grey when read-only). Typing, caret and selection by mouse and keys, word selection by double-click,
// clipboard keys (Ctrl+X/C/V, Shift+Del, Shift+Ins, Ctrl+Ins), one level of undo (Ctrl+Z, a second undo
// redoes), MaxLength, ReadOnly, PasswordChar, CharCase, digits only (the ES_NUMBER style), AutoSelect on
// entering by keyboard, OnChange after every change of the text, and the EM_ messages callers send,
// the formatting rectangle (EM_SETRECT, EM_SETRECTNP, EM_GETRECT) among them. An input method's
// composition shows at the caret in place of the selection, its stretches underlined and its converted
// clause selected, the caret at the method's own; the text stays as it was until the commit is typed.
// The system "EDIT" class (SystemEdit.h) is this control on a window someone else made.
#pragma once

#include "platform/vcl/CustomControl.h"
#include "platform/vcl/EditBuffer.h"
#include "platform/win/InputComposition.h"

#include <functional>
#include <optional>
#include <string>

// What the edit paints with: the background brush and the colour of unselected text.
struct TEditColors {
    HBRUSH Background = nullptr;
    COLORREF Text = 0;
};

class TCustomEdit : public TCustomControl {
public:
    explicit TCustomEdit(TComponent* AOwner);

    int MaxLength() const { return FBuffer.MaxLength(); }
    void SetMaxLength(int Value) { FBuffer.SetMaxLength(Value); }
    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool Value);
    char32_t PasswordChar() const { return FPasswordChar; }
    void SetPasswordChar(char32_t Value);
    TEditCharCase CharCase() const { return FBuffer.CharCase(); }
    void SetCharCase(TEditCharCase Value);
    // Digits only; the ES_NUMBER style of the window says the same.
    bool NumbersOnly() const;
    void SetNumbersOnly(bool Value);
    // A field for numbers (signed ones, times): full-width digits and signs are typed and pasted as their
    // ASCII characters, before OnKeyPress sees them. Digits-only fields are number fields too.
    bool NumberField() const { return FBuffer.NumberField() || NumbersOnly(); }
    void SetNumberField(bool Value) { FBuffer.SetNumberField(Value); }
    bool AutoSelect() const { return FAutoSelect; }
    void SetAutoSelect(bool Value) { FAutoSelect = Value; }
    bool HideSelection() const { return FHideSelection; }
    void SetHideSelection(bool Value);
    TBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TBorderStyle Value);
    bool Modified() const { return FModified; }
    void SetModified(bool Value) { FModified = Value; }

    int SelStart() const { return FBuffer.SelStart(); }
    void SetSelStart(int Value);
    int SelLength() const { return FBuffer.SelLength(); }
    void SetSelLength(int Value);
    std::string SelText() const { return FBuffer.SelText(); }
    // Replaces the selection as typing would (MaxLength and digits-only apply), fires OnChange.
    void SetSelText(const std::string& Value);
    void SelectAll();
    void ClearSelection();
    void Clear() { SetText(std::string()); }

    void CopyToClipboard();
    void CutToClipboard();
    void PasteFromClipboard();
    bool CanUndo() const { return FBuffer.CanUndo(); }
    void Undo();
    void ClearUndo() { FBuffer.ClearUndo(); }

    // The character position nearest to a client x coordinate (mouse hits).
    int CharFromX(int X);
    // The character position nearest to a client point.
    virtual int CharFromPoint(int X, int Y) { return CharFromX(X); }
    // The client x coordinate where the character at Pos starts.
    int XFromChar(int Pos);

    TNotifyEvent OnChange;

protected:
    std::string GetText() const override { return FBuffer.Text(); }
    void SetTextBuf(const std::string& Value) override;
    virtual void Change();
    void CreateParams(TCreateParams& Params) override;
    void Paint() override;
    void Dispatch(TMessage& Message) override;
    void WMGetDlgCode(TMessage& Message) override;
    void WMKeyDown(TMessage& Message) override;
    void WMChar(TMessage& Message) override;
    void WMSetFocus(TMessage& Message) override;
    void WMKillFocus(TMessage& Message) override;
    void CMEnter(TMessage& Message) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseMove(TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;

    // The text as shown: the password character in place of every character when one is set, an input
    // method's composition in place of the selection while one shows.
    std::u32string DisplayChars() const;
    // The characters shown for [From, From + Count) of the text, without copying the rest.
    std::u32string DisplayChars(int From, int Count) const;
    // The rectangle the text is drawn in: the formatting rectangle when one was set, else inside the
    // frame and the margins.
    RECT TextRect();
    // Where the line starts: at the top of a formatting rectangle, else centred in the text rectangle.
    int LineTop();
    // Background and text colours for painting on DC (read-only and disabled boxes look different).
    virtual TEditColors PaintColors(HDC DC);
    // The caret of the focused box, made for the font's line height and put in place.
    void CreateEditCaret();
    // Applies a key that edits or moves; answers whether it was an editing key.
    virtual bool HandleEditKey(WORD Key, TShiftState Shift);
    // Applies a typed character (control characters for the clipboard keys included).
    virtual void HandleEditChar(char32_t Char);
    // After a change of text or selection: the caret placed (scrolling the text into view), a repaint,
    // and OnChange when the text changed.
    void AfterEdit(bool TextChanged);
    virtual void UpdateCaret();
    virtual void MakeCaretVisible();
    void Beep();

    // The text, caret and selection as they show: the buffer's, or while a composition shows, the
    // composition in place of the selection with the caret at the method's own and nothing selected.
    const TEditBuffer& Shown() const { return Composing() ? FComposed : FBuffer; }
    bool Composing() const { return !FComposition.Empty(); }
    // Where the composition starts in the shown text.
    int CompositionStart() const { return FBuffer.SelStart(); }
    const olva::win::TComposition& Composition() const { return FComposition; }
    // Draws the composition's stretches that lie in [From, To) of the shown text, on the line at Top whose
    // character Pos starts at XOf(Pos).
    void PaintCompositionOnLine(HDC DC, int From, int To, int Top, const std::function<int(int)>& XOf,
                                COLORREF TextColor);
    // The composition shown changed (started, changed, ended): what depends on the shown text is made anew.
    virtual void CompositionChanged() {}

    TEditBuffer FBuffer;
    int FScrollX = 0; // how far the text is scrolled to the left, in pixels
    bool FReadOnly = false;
    bool FAutoSelect = true;
    bool FHideSelection = true;
    bool FModified = false;
    bool FCaretCreated = false;
    bool FMouseSelecting = false;
    bool FSelectingWords = false;
    TBorderStyle FBorderStyle = bsSingle;
    char32_t FPasswordChar = 0;
    std::optional<RECT> FFormatRect; // client coordinates; none: the default text rectangle

private:
    // Reads the composition the window is shown now (none once it ended or went elsewhere).
    void TakeComposition();
    void ComposeShownText();

    olva::win::TComposition FComposition;
    TEditBuffer FComposed;
};

class TEdit : public TCustomEdit {
public:
    explicit TEdit(TComponent* AOwner) : TCustomEdit(AOwner) {}
};
