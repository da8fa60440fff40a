/*
 * Lets the user pick new members for a bar group from an owner-drawn list, then adds them.
 * AddGroupItemsByDialog runs the form modally; on OK FormCloseQuery copies the selected objects
 * into the caller's vector, and the group changes only after the dialog is gone. Each list entry
 * carries its own meaning: a marked text is a header, an attached object is a group or an item,
 * and both drawing and collecting rely on that. The list's window procedure is replaced in
 * FormCreate and must be put back before the form's own part is destroyed.
 */
#include "ui/bars/customize/dialogs/AddGroupItemsDialog.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Pen.h"
#include "platform/win/WinMessages.h"
#include "ui/bars/BarComponents.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarRoutines.h"
#include "ui/bars/BarUpdateBracket.h"
#include "ui/bars/customize/BarDesignController.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int MarginWidth = 5;
constexpr int BottomPanelHeight = 38;
constexpr int ButtonWidth = 75;
constexpr int ButtonHeight = 23;
// Entries under a header are indented by three blanks.
const char* const EntryIndent = "   ";

// The size goes to the dimension the alignment leaves free: the width of a left or right panel,
// the height of a top or bottom one. The caption is emptied after the name is set, because a VCL
// panel can take its name as its caption.
TPanel* MarginPanel(TfrmAddGroupItems* AForm, const char* AName, TAlign AAlign, int ASize) {
    auto* panel = new TPanel(AForm);
    panel->SetName(AName);
    panel->SetCaption("");
    panel->SetBevelOuter(bvNone);
    if (AAlign == alLeft || AAlign == alRight)
        panel->SetWidth(ASize);
    else
        panel->SetHeight(ASize);
    panel->SetAlign(AAlign);
    panel->SetParent(AForm);
    return panel;
}

TButton* DialogButton(TfrmAddGroupItems* AForm, TPanel* AParent, const char* AName, const char* ACaption,
                      int ARightGap, TModalResult AResult) {
    auto* button = new TButton(AForm);
    button->SetName(AName);
    button->SetCaption(ACaption);
    // The left edge is worked out from the parent's present width, so the panel has to be aligned
    // in the form before its buttons are made; the right anchor then keeps the gap when the form
    // is resized. The top is (38 - 23) / 2 = 7.
    button->SetBounds(AParent->Width() - ARightGap - ButtonWidth, (BottomPanelHeight - ButtonHeight) / 2,
                      ButtonWidth, ButtonHeight);
    button->SetAnchors(TAnchors{akRight, akTop});
    button->SetModalResult(AResult);
    button->SetDefault(AResult == mrOk);
    button->SetCancel(AResult == mrCancel);
    button->SetParent(AParent);
    return button;
}

} // namespace

TfrmAddGroupItems::TfrmAddGroupItems(TComponent* AOwner, TovBarGroup* AGroup,
                                     std::vector<TovBarComponent*>* AList)
    : TForm(AOwner), FGroup(AGroup), FList(AList) {
    TComponentLoading loading(this);
    SetName("frmAddGroupItems");
    SetCaption("Add Group Items");
    SetBorderStyle(bsSizeable);
    SetPosition(poScreenCenter);
    SetBounds(0, 0, 364, 400);

    pnlBottom = MarginPanel(this, "pnlBottom", alBottom, BottomPanelHeight);
    pnlTop = MarginPanel(this, "pnlTop", alTop, MarginWidth);
    pnlLeft = MarginPanel(this, "pnlLeft", alLeft, MarginWidth);
    pnlRight = MarginPanel(this, "pnlRight", alRight, MarginWidth);
    btnCancel = DialogButton(this, pnlBottom, "btnCancel", "Cancel", MarginWidth, mrCancel);
    // The gap of 5 * 2 + 75 = 85 ends OK five pixels left of Cancel, which itself stands 5 from
    // the right edge.
    btnOk = DialogButton(this, pnlBottom, "btnOk", "OK", MarginWidth * 2 + ButtonWidth, mrOk);

    lbGroupItems = new TListBox(this);
    lbGroupItems->SetName("lbGroupItems");
    // An owner-drawn style is needed for the header and two-column rows; the row height is set
    // once by FillList.
    lbGroupItems->SetStyle(lbOwnerDrawVariable);
    lbGroupItems->SetMultiSelect(true);
    lbGroupItems->SetAlign(alClient);
    lbGroupItems->SetParent(this);
    lbGroupItems->OnDrawItem = TDrawItemEvent(this, &TfrmAddGroupItems::lbGroupItemsDrawItem);
    SetActiveControl(lbGroupItems);

    OnCreate = TNotifyEvent(this, &TfrmAddGroupItems::FormCreate);
    OnDestroy = TNotifyEvent(this, &TfrmAddGroupItems::FormDestroy);
    OnCloseQuery = TCloseQueryEvent(this, &TfrmAddGroupItems::FormCloseQuery);
}

TfrmAddGroupItems::~TfrmAddGroupItems() {
    // The list outlives this part of the form while the windows go; it must not call back into it.
    RestoreListWndProc();
}

// Called from both FormDestroy and the destructor; clearing the saved procedure makes the second
// call do nothing.
void TfrmAddGroupItems::RestoreListWndProc() {
    if (lbGroupItems != nullptr && FPrevListWndProc) {
        lbGroupItems->WindowProc = FPrevListWndProc;
        FPrevListWndProc = nullptr;
    }
}

void TfrmAddGroupItems::FormCreate(TObject*) {
    // The font has to be in place before FillList, which measures the row height with the font the
    // list takes from the form.
    if (FGroup != nullptr && FGroup->BarManager() != nullptr) Font()->Assign(FGroup->BarManager()->Font());
    lbGroupItems->SetParentFont(true);
    // The list paints every pixel of its items and of the rest below them, so erasing first only flickers.
    FPrevListWndProc = lbGroupItems->WindowProc;
    lbGroupItems->WindowProc = TControl::TWndMethod(this, &TfrmAddGroupItems::ListWndProc);
    FillList();
}

void TfrmAddGroupItems::FormDestroy(TObject*) {
    RestoreListWndProc();
}

void TfrmAddGroupItems::ListWndProc(TMessage& Message) {
    if (Message.Msg == WM_ERASEBKGND) {
        // A nonzero result tells Windows that the background is already erased.
        Message.Result = 1;
        return;
    }
    FPrevListWndProc(Message);
}

void TfrmAddGroupItems::FillList() {
    TStrings* entries = lbGroupItems->Items();
    entries->BeginUpdate();
    entries->Clear();
    TovBarManager* manager = FGroup != nullptr ? FGroup->BarManager() : nullptr;
    if (manager != nullptr) {
        // The edited group is skipped below, so a manager with just that one group would get a
        // header with nothing under it. Three groups give the header and two entries.
        if (manager->GroupCount() > 1) {
            entries->Add(std::string(1, HeaderMark) + "< Groups >");
            for (int i = 0; i < manager->GroupCount(); ++i)
                if (TovBarGroup* group = manager->Groups(i); group != FGroup)
                    entries->AddObject(group->Name(), group);
        }
        std::vector<TovBarItem*> items;
        for (int c = 0; c < manager->Categories()->Count(); ++c) {
            manager->GetVisibleItemsByCategory(c, items);
            // Hidden items go before the test for emptiness, so a category left with none of its
            // items gets no header either.
            std::erase_if(items, [](const TovBarItem* AItem) { return AItem->IsHiddenInCategoryLists(); });
            if (items.empty()) continue;
            entries->Add(HeaderMark + manager->Categories()->Strings(c));
            for (TovBarItem* item : items)
                entries->AddObject(item->Caption(), item);
        }
    }
    entries->EndUpdate();
    int height = 0;
    // The measuring ignores the index, so this works for an empty list too, and one height serves
    // all rows.
    lbGroupItemsMeasureItem(lbGroupItems, 0, height);
    lbGroupItems->SetItemHeight(height);
}

void TfrmAddGroupItems::lbGroupItemsMeasureItem(TWinControl*, int, int& Height) {
    TCanvas* canvas = lbGroupItems->Canvas();
    canvas->Font()->Assign(lbGroupItems->Font());
    // "Wg" covers a tall letter and a descender, so a text height of 13 gives rows of 15 pixels.
    Height = canvas->TextHeight("Wg") + 2;
}

void TfrmAddGroupItems::lbGroupItemsDrawItem(TWinControl*, int Index, RECT Rect, TOwnerDrawState State) {
    TCanvas* canvas = lbGroupItems->Canvas();
    const std::string text = lbGroupItems->Items()->Strings(Index);
    const bool selected = State.Contains(odSelected);
    canvas->Brush()->SetStyle(bsSolid);
    if (IsHeader(text)) {
        canvas->Brush()->SetColor(clBtnFace);
        canvas->FillRect(Rect);
        canvas->Font()->SetColor(clBtnText);
        // Drops the header mark. A header looks the same whether selected or not, as it can't be
        // chosen.
        canvas->TextRect(Rect, Rect.left + 2, Rect.top + 1, text.substr(1));
    } else {
        auto* object = dynamic_cast<TovBarComponent*>(lbGroupItems->Items()->Objects(Index));
        const bool member = object != nullptr && FGroup != nullptr && FGroup->Contains(object, false);
        canvas->Brush()->SetColor(selected ? clHighlight : clWindow);
        canvas->FillRect(Rect);
        // Selection wins over membership: a selected member is drawn as highlighted, and only an
        // unselected one is greyed. Greying doesn't prevent selection; AddGroupItemsByDialog skips
        // such members later.
        canvas->Font()->SetColor(selected ? clHighlightText : member ? clBtnFace : clWindowText);
        const std::string caption = EntryIndent + RemoveAccelChars(text);
        // Only items get the second column; the text of a group's entry is its name already.
        if (auto* item = dynamic_cast<TovBarItem*>(object)) {
            // Caption on the left half, the component name on the right half after a rule.
            const int middle = Rect.left + (Rect.right - Rect.left) / 2;
            // For a row from 0 to 201 the middle is 100: the caption is clipped at 100, the rule
            // stands at x = 100, and the name starts at 103 within a rectangle from 101.
            canvas->TextRect(RECT{Rect.left, Rect.top, middle, Rect.bottom}, Rect.left + 2, Rect.top + 1,
                             caption);
            canvas->Pen()->SetColor(selected ? clHighlightText : clWindowText);
            canvas->MoveTo(middle, Rect.top);
            canvas->LineTo(middle, Rect.bottom);
            canvas->TextRect(RECT{middle + 1, Rect.top, Rect.right, Rect.bottom}, middle + 1 + 2,
                             Rect.top + 1, item->Name());
        } else {
            canvas->TextRect(Rect, Rect.left + 2, Rect.top + 1, caption);
        }
    }
    // ListWndProc suppresses erasing, so the row drawn last in the list also has to paint the
    // space beneath it.
    if (Index == lbGroupItems->Count() - 1) {
        // Nothing is listed below the last entry: the rest of the box shows the button face.
        const RECT client = lbGroupItems->ClientRect();
        canvas->Brush()->SetColor(clBtnFace);
        // When the last row reaches past the client area, say to 120 of 100, the maximum makes top
        // and bottom equal and nothing is filled.
        canvas->FillRect(RECT{Rect.left, Rect.bottom, Rect.right, std::max(Rect.bottom, client.bottom)});
    }
}

// Never prevents closing. The selection is read here because the list still exists at this point;
// any result but OK leaves the caller's vector untouched.
void TfrmAddGroupItems::FormCloseQuery(TObject*, bool& CanClose) {
    CanClose = true;
    if (ModalResult() != mrOk || FList == nullptr) return;
    for (int i = 0; i < lbGroupItems->Count(); ++i) {
        if (!lbGroupItems->Selected(i)) continue;
        // A header has no object, so the cast gives null and a header selected along with its
        // entries is passed over.
        if (auto* object = dynamic_cast<TovBarComponent*>(lbGroupItems->Items()->Objects(i)))
            FList->push_back(object);
    }
}

bool ShowAddGroupItemsDialog(TovBarGroup* AGroup, std::vector<TovBarComponent*>& AList) {
    // The form has no owner and is freed on return; the collected pointers refer to the manager's
    // components, not to anything of the form.
    std::unique_ptr<TfrmAddGroupItems> dialog(TCustomForm::New<TfrmAddGroupItems>(nullptr, AGroup, &AList));
    return dialog->ShowModal() == mrOk;
}

// An empty answer can mean a cancelled dialog, a null group, or that nothing chosen became a new
// member.
std::vector<TovBarComponent*> AddGroupItemsByDialog(TovBarGroup* AGroup) {
    std::vector<TovBarComponent*> chosen, added;
    if (AGroup == nullptr || !ShowAddGroupItemsDialog(AGroup, chosen)) return added;
    ovBarWithinUpdate(AGroup->BarManager(), [&] {
        // Membership is asked again for each object at its turn, so existing members are skipped
        // and left out of the answer, as are the objects the controller refuses.
        for (TovBarComponent* object : chosen)
            if (!AGroup->Contains(object, false) && BarDesignController()->AddGroupMember(AGroup, object))
                added.push_back(object);
    });
    return added;
}
