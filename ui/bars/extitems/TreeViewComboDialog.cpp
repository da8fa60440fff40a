/*
 * Runs a modal dialog that offers the combo's tree for choosing, then writes the chosen text and
 * the tree's size back to the combo. The drop-down's nodes are copied into a second tree, so
 * expanding or selecting in the dialog leaves the drop-down's own nodes alone. The close handler
 * gathers the results into locals while the tree still exists, because running the dialog also
 * frees the form.
 */
#include "ui/bars/extitems/TreeViewComboDialog.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/DialogFormRun.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarStrings.h"
#include "ui/bars/extitems/BarTreeView.h"
#include "ui/bars/extitems/BarTreeViewCombo.h"
#include "ui/bars/extitems/ComboDropDownSupport.h"
#include "ui/core/graphics/ScreenMetrics.h"

#include <algorithm>

namespace tree_view_combo_dialog_detail {

constexpr int FitAttempts = 3;

// Copies a row of siblings and, by recursion, their descendants; a null target parent makes
// top-level nodes, and a null first node copies nothing. Both trees' nodes carry the same Data
// value, as the data itself is not duplicated.
void CopyChildren(TTreeNodes* ATarget, TTreeNode* ATargetParent, TTreeNode* AFirst) {
    for (TTreeNode* source = AFirst; source != nullptr; source = source->GetNextSibling()) {
        TTreeNode* copy = ATarget->AddChildObject(ATargetParent, source->Text(), source->Data());
        copy->SetImageIndex(source->ImageIndex());
        copy->SetSelectedIndex(source->SelectedIndex());
        copy->SetStateIndex(source->StateIndex());
        CopyChildren(ATarget, copy, source->GetFirstChild());
        // Expanding comes after the children are copied, since a node without children has nothing
        // to expand.
        if (source->Expanded()) copy->SetExpanded(true);
    }
}

} // namespace tree_view_combo_dialog_detail

using namespace tree_view_combo_dialog_detail;

// A form may not end up with the size asked for, so the result is read back and the request
// repeated up to FitAttempts times. Returns false if the size still differs.
bool ovFitClientSize(TCustomForm* AForm, int AWidth, int AHeight) {
    for (int attempt = 0; attempt < FitAttempts; ++attempt) {
        AForm->SetClientSize(AWidth, AHeight);
        if (AForm->ClientWidth() == AWidth && AForm->ClientHeight() == AHeight) return true;
    }
    return false;
}

// Returns true when the dialog closed with OK, even if no node was selected and the text stayed as
// it was. A null combo or one without a tree returns false before any form is made.
bool ovRunTreeViewComboDialog(TovBarTreeViewCombo* ACombo) {
    TovBarTreeView* dropDown = ACombo != nullptr ? ACombo->Tree() : nullptr;
    if (dropDown == nullptr) return false;
    TForm* form = TCustomForm::New<TForm>(nullptr);
    if (ACombo->AllowResizing) {
        form->SetBorderStyle(bsSizeable);
        form->SetBorderIcons(TBorderIcons{});
    } else {
        form->SetBorderStyle(bsDialog);
    }
    form->SetCaption(uiGetResourceString(ovSBAR_TREEVIEWDIALOGCAPTION));
    if (TovBarManager* manager = ACombo->BarManager()) form->Font()->Assign(manager->Font());
    form->SetPosition(poScreenCenter);

    auto* tree = new TovBarTreeView(form, ACombo, false);
    tree->SetImages(dropDown->Images());
    tree->SetStateImages(dropDown->StateImages());
    // Converts the indent from the density it was set for to the current one: 20 at a density of
    // 96 becomes 30 at 144.
    tree->SetIndent(MulDiv(dropDown->Indent(), uiCurrentDPI(), ACombo->TreeDensity()));
    tree->SetShowButtons(dropDown->ShowButtons());
    tree->SetShowLines(dropDown->ShowLines());
    tree->SetShowRoot(dropDown->ShowRoot());
    CopyChildren(tree->Items(), nullptr, dropDown->Items()->GetFirstNode());
    tree->SetSortType(dropDown->SortType());
    tree->SetParent(form);
    tree->SetVisible(true);
    // The dialog's tree is as large inside as the drop-down's.
    int frameWidth = 2, frameHeight = 2;
    // The frame can be measured only once the drop-down has a window; until then 2 is assumed each
    // way. The same values are added back after closing, so an unresized dialog does not shrink
    // the drop-down.
    if (dropDown->HandleAllocated()) {
        frameWidth = dropDown->Width() - dropDown->ClientWidth();
        frameHeight = dropDown->Height() - dropDown->ClientHeight();
    }
    tree->SetClientSize(uiScaleToCurrentDPI(ACombo->DropDownWidth()) - frameWidth,
                        uiScaleToCurrentDPI(ACombo->DropDownHeight()) - frameHeight);

    TButton* ok = ovAddDialogButton(form, ovSBAR_DIALOGOK, mrOk);
    ok->SetDefault(true);
    TButton* cancel = ovAddDialogButton(form, ovSBAR_DIALOGCANCEL, mrCancel);
    cancel->SetCancel(true);
    // Measured in the form's font: the form has no window yet.
    const SIZE zero = ovMeasureText(form->Font(), "0");
    // All spacing follows the font: a zero of 7 by 15 gives buttons 84 by 25 and a margin of 25 /
    // 4 = 6.
    const int bw = 12 * zero.cx, bh = MulDiv(zero.cy, 5, 3), m = bh / 4;

    tree->SetBounds(m, m, tree->Width(), tree->Height());
    ok->SetBounds(tree->Left() + tree->Width() + m, m, bw, bh);
    cancel->SetBounds(ok->Left(), ok->Top() + bh + m, bw, bh);
    form->OnResize = TNotifyEvent(
        [form, tree, ok, cancel, bw, bh, m](TObject*) {
            const int width = form->ClientWidth(), height = form->ClientHeight();
            // The width left for the tree excludes the buttons' column and three margins: left,
            // between and right. For a client width of 400 with the sizes above that is 400 - 84 -
            // 18 = 298. The floor of 0 covers a form smaller than its buttons.
            tree->SetBounds(m, m, std::max(width - bw - 3 * m, 0), std::max(height - 2 * m, 0));
            ok->SetBounds(width - m - bw, m, bw, bh);
            cancel->SetBounds(width - m - bw, m + bh + m, bw, bh);
        },
        form);
    // The reverse of the resize handler's sum, so the handler leaves the tree at the size it
    // already has.
    ovFitClientSize(form, tree->Width() + bw + 3 * m, tree->Height() + 2 * m);

    if (ACombo->FullExpand) tree->FullExpand();
    // The node matching the combo's present text starts selected, otherwise the first one; an
    // empty tree starts with no selection.
    if (TTreeNode* node = ovFindTreeNodeByText(tree->Items(), ACombo->GetText())) {
        tree->SetSelected(node);
    } else if (TTreeNode* first = tree->Items()->GetFirstNode()) {
        tree->SetSelected(first);
        first->MakeVisible();
    }
    form->SetActiveControl(tree);

    std::string chosen;
    bool hasChoice = false;
    int treeClientWidth = 0, treeClientHeight = 0;
    // Captures locals by reference, which holds because the form is run and freed before this
    // function returns.
    form->OnClose = [&](TObject*, TCloseAction&) {
        treeClientWidth = tree->ClientWidth();
        treeClientHeight = tree->ClientHeight();
        if (TTreeNode* selected = tree->Selected()) {
            chosen = selected->Text();
            hasChoice = true;
        }
    };
    const int result = RunDialogFormAndFree(form);
    // Cancelling leaves the combo's text alone, but the size below is kept for either result.
    if (result == mrOk && hasChoice) ACombo->SetText(chosen);
    // The next drop-down opens as large as the dialog's tree was.
    if (treeClientWidth > 0 && treeClientHeight > 0) {
        ACombo->SetDropDownWidth(uiScaleFromCurrentDPI(treeClientWidth + frameWidth));
        ACombo->SetDropDownHeight(uiScaleFromCurrentDPI(treeClientHeight + frameHeight));
    }
    return result == mrOk;
}
