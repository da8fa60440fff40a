// Bar items with a text field the user types into: the edit item and two combos (one that gets its
// drop-down from event handlers, one that draws its own list of strings). The actual edit windows are
// owned by the item controls; the item keeps the accepted text and tells the controls how to treat
// keys, what to drop down, and how big to be.
#pragma once

#include "platform/vcl/ControlTypes.h"
#include "platform/vcl/OwnerDrawState.h"
#include "ui/bars/BarItem.h"

#include <memory>

class TStringList;
class TFont;
class TWinControl;
class TuiCanvas;
class TovBarPainter;
class TovBarDropDownListBox;

class TovBarWindowItem : public TovBarItem {
public:
    using TovBarItem::TovBarItem;
    virtual std::string GetText() const { return FText; }
    // A different text is stored, the controls repainted and Change runs.
    virtual void SetText(const std::string& AValue);
    // The text of the active link's in-place window, else the item's.
    std::string GetCurText() const;
    void SetCurText(const std::string& AValue);
    bool IsShortCutSupported() const override { return false; }
    // A vertical toolbar shows the item as a plain button (the bar painting layer's button control).
    const TovBarItemControlClass* GetControlClass(bool ARotated = false) const override;
    // The plain button control used on rotated bars (set by the bar painting layer).
    static const TovBarItemControlClass* RotatedControlClass;

    virtual void Change();
    virtual void CurChange() { OnCurChange(this); }
    virtual void DoEnter() { OnEnter(this); }
    virtual void DoExit() { OnExit(this); }
    virtual void KeyDown(WORD& AKey, TShiftState AShift) { OnKeyDown(this, AKey, AShift); }
    virtual void KeyUp(WORD& AKey, TShiftState AShift) { OnKeyUp(this, AKey, AShift); }
    virtual void KeyPress(TKeyChar& AKey) { OnKeyPress(this, AKey); }

    TNotifyEvent OnChange, OnCurChange, OnEnter, OnExit;
    TKeyEvent OnKeyDown, OnKeyUp;
    TKeyPressEvent OnKeyPress;

protected:
    std::string FText;
};

class TovCustomBarEdit : public TovBarWindowItem {
public:
    explicit TovCustomBarEdit(TComponent* AOwner);
    // Clicked by its accelerator only where its caption is shown.
    bool CanClick(TovBarItemLink* ALink = nullptr) const override;
    // An edit entry: caption, then the edit box.
    void DrawCustomizingImage(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
};

class TovBarEdit : public TovCustomBarEdit {
public:
    using TovCustomBarEdit::TovCustomBarEdit;
    int MaxLength() const { return FMaxLength; }
    // Negative values become 0; every link's control applies the new maximum.
    void SetMaxLength(int AValue);
    bool ReadOnly = false;
    // The style of the edit box (slot 1); the item's own style stays in slot 0.
    TuiStyle* StyleEdit() const { return GetStyleByIndex(1); }
    void SetStyleEdit(TuiStyle* AValue) { SetStyleByIndex(1, AValue); }
    int GetStyleCount() const override { return 2; }

private:
    int FMaxLength = 0;
};

using TovBarCheckKeyForDropDownWindowEvent = TEvent<TObject*, WORD, bool&, TShiftState>;
using TovBarGetDropDownWindowEvent = TEvent<TObject*, HWND&>;

class TCustomovBarCombo : public TovBarEdit {
public:
    using TovBarEdit::TovBarEdit;
    bool ShowEditor = true;
    TovBarCheckKeyForDropDownWindowEvent OnCheckKeyForDropDownWindow;
    TNotifyEvent OnCloseUp, OnDropDown;
    TovBarGetDropDownWindowEvent OnGetDropDownWindow;

    // Places the drop-down window inside the work area of the monitor at (X, Y): beside the control for
    // sub-menus and vertical toolbars, else below it, opening the other way when there is more room.
    virtual void CorrectDropDownPos(int& X, int& Y, SIZE AWindowSize, const RECT& ALinkRect,
                                    bool ASideways) const;
    // Whether this key, pressed in the edit, is meant for the open drop-down instead.
    virtual bool CheckKeyForDropDownWindow(WORD AKey, TShiftState AShift);
    virtual HWND GetDropDownWindow();
    virtual void DropDown(int X, int Y);
    virtual void CloseUp();
    // Gives the drop-down the font and painter colours of the active link's edit, so the list looks like
    // it belongs to the combo. Does nothing if no link is active.
    void ApplyEditStyleToWindow(TWinControl* AControl);
    // An edit entry with a drop-down button.
    void DrawCustomizingImage(TCanvas* ACanvas, const TRect& ARect, bool ASelected) override;
};

using TovBarComboDrawItemEvent = TEvent<TObject*, TuiCanvas*, int, TRect, TOwnerDrawState>;

class TovBarCustomCombo : public TCustomovBarCombo {
public:
    explicit TovBarCustomCombo(TComponent* AOwner);
    ~TovBarCustomCombo() override;

    // ---- Entries
    // Draws entry AIndex (-1: the combo's own text) into R, on a canvas whose brush and font colour
    // already hold the entry's state; odComboBoxEdit marks the combo's own text field. OnDrawItem when
    // assigned, else the painter's list entry.
    virtual void DrawItem(TuiCanvas* ACanvas, int AIndex, const TRect& R, TOwnerDrawState AState);
    // DrawItem with the painter of the bar that shows the entry (null: a plain text entry).
    void DrawEntry(TovBarPainter* APainter, TuiCanvas* ACanvas, int AIndex, const TRect& R,
                   TOwnerDrawState AState);
    // Whether the entries are drawn by the combo (OnDrawItem, or a combo that draws pictures) rather than
    // as plain text: the closed combo then shows its entry through DrawItem too.
    virtual bool DrawsEntries() const { return static_cast<bool>(OnDrawItem); }
    TovBarComboDrawItemEvent OnDrawItem;

    // ---- The drop-down list (the combo's own unless OnGetDropDownWindow gives another window)
    HWND GetDropDownWindow() override;
    void DropDown(int X, int Y) override;
    TovBarDropDownListBox* DropDownList() const { return FDropDownList.get(); }

    int DropDownCount = 8;
    int DropDownWidth = 0;
    int ItemHeight = 0;
    TStringList* Items() const { return FItems; }
    int ItemIndex() const { return FItemIndex; }
    // Out of range gives -1 and an empty text.
    void SetItemIndex(int AValue);
    bool Sorted() const { return FSorted; }
    void SetSorted(bool AValue);
    void SetText(const std::string& AValue) override;
    bool CheckKeyForDropDownWindow(WORD AKey, TShiftState AShift) override;

    // The index an owner-drawn list shows for a typed text: the item matching the longest prefix
    // (case-insensitive), the first one that reaches it; -1 when no item shares one character.
    int BestPrefixMatch(const std::string& AText) const;
    virtual void MeasureItem(int AIndex, int& AHeight);
    virtual void MeasureItemWidth(int AIndex, int& AWidth);
    // The drop-down list's height for a border size, and its width for a link rectangle width.
    int DropDownListHeight(int ABorderSize);
    int DropDownListWidth(int ALinkWidth);
    TEvent<TObject*, int, int&> OnMeasureItem;

protected:
    // The painter DrawEntry was given, for DrawItem; null outside DrawEntry.
    TovBarPainter* DrawingPainter() const { return FDrawingPainter; }
    int TextHeight(const std::string& AText) const;
    int TextWidth(const std::string& AText) const;

private:
    void ItemsChanged(TObject* ASender);
    void PreviewEntry(int AIndex);

    std::unique_ptr<TovBarDropDownListBox> FDropDownList;
    TovBarPainter* FDrawingPainter = nullptr;
    TStringList* FItems;
    int FItemIndex = -1;
    bool FSorted = false;
};

// The owner-drawn combo under its published name.
class TovBarCombo : public TovBarCustomCombo {
public:
    using TovBarCustomCombo::TovBarCustomCombo;
};
