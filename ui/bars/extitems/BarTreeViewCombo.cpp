/*
 * Keeps a bar combo's text in step with a chosen node of the drop-down tree it owns. The link runs
 * both ways: SetText looks up a node by its text, and SetSelectedNode writes the node's text back
 * through SetText, with FInSelectedNodeChange keeping that second step from searching again. The
 * tree reports changed, deleted, selected and chosen nodes to the combo. Moving the selection only
 * alters the text being edited, while NodeChosen commits it. Text set during loading waits for
 * Loaded.
 */
#include "ui/bars/extitems/BarTreeViewCombo.h"

#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/extitems/BarTreeView.h"
#include "ui/bars/extitems/TreeViewComboDialog.h"
#include "ui/core/base/Finally.h"
#include "ui/core/graphics/ScreenMetrics.h"

#include <algorithm>

TovBarTreeViewCombo::TovBarTreeViewCombo(TComponent* AOwner) : TCustomovBarCombo(AOwner) {
    ShowEditor = false;
    SetOwnGlyph("OVBARTREEVIEWCOMBO");
    FTree = new TovBarTreeView(nullptr, this, true);
    FTree->SetBounds(0, 0, FDropDownWidth, FDropDownHeight);
    FTree->OnChange = TEvent<TObject*, TTreeNode*>(
        [this](TObject*, TTreeNode* ANode) { TreeSelectionChanged(ANode); }, this);
    FTree->OnDeletion =
        TEvent<TObject*, TTreeNode*>([this](TObject*, TTreeNode* ANode) { TreeNodeDeleted(ANode); }, this);
}

TovBarTreeViewCombo::~TovBarTreeViewCombo() {
    FSelectedNode = nullptr;
    if (TovBarTreeView* tree = FTree) {
        // FTree is cleared and the events are detached before the delete, so nodes going down with
        // the tree cannot call back into a half-destroyed combo.
        FTree = nullptr;
        tree->OnChange = nullptr;
        tree->OnDeletion = nullptr;
        delete tree;
    }
}

void TovBarTreeViewCombo::TreeDestroyed(TovBarTreeView* ATree) {
    if (FTree != ATree) return;
    FTree = nullptr;
    // The chosen node dies with its tree, so the pointer is dropped directly and the text stays.
    FSelectedNode = nullptr;
}

void TovBarTreeViewCombo::Loaded() {
    // This has to come first: while the item still counts as loading, SetText would only store the
    // text again.
    TCustomovBarCombo::Loaded();
    if (!FHasLoadedText) return;
    FHasLoadedText = false;
    SetText(FLoadedText);
}

// ---- Properties

void TovBarTreeViewCombo::SetDropDownWidth(int AValue) {
    FDropDownWidth = std::max(AValue, static_cast<int>(TovBarTreeView::MinSize));
}

void TovBarTreeViewCombo::SetDropDownHeight(int AValue) {
    FDropDownHeight = std::max(AValue, static_cast<int>(TovBarTreeView::MinSize));
}

// AWidth and AHeight are real pixels, so they are brought back to 96 dpi before storing: 300 at
// 144 dpi is kept as 200.
void TovBarTreeViewCombo::TreeSized(int AWidth, int AHeight) {
    // The user sized the drop-down by its grip: the next one opens at that size.
    SetDropDownWidth(uiScaleFromCurrentDPI(AWidth));
    SetDropDownHeight(uiScaleFromCurrentDPI(AHeight));
}

TTreeNodes* TovBarTreeViewCombo::Items() const {
    return FTree != nullptr ? FTree->Items() : nullptr;
}

TCustomImageList* TovBarTreeViewCombo::Images() const {
    return FTree != nullptr ? FTree->Images() : nullptr;
}

TCustomImageList* TovBarTreeViewCombo::StateImages() const {
    return FTree != nullptr ? FTree->StateImages() : nullptr;
}

void TovBarTreeViewCombo::SetImages(TCustomImageList* AValue) {
    if (FTree == nullptr || FTree->Images() == AValue) return;
    FTree->SetImages(AValue);
    RefreshBarControls();
}

void TovBarTreeViewCombo::SetStateImages(TCustomImageList* AValue) {
    if (FTree == nullptr || FTree->StateImages() == AValue) return;
    FTree->SetStateImages(AValue);
    RefreshBarControls();
}

void TovBarTreeViewCombo::SetShowImageInEdit(bool AValue) {
    if (FShowImageInEdit == AValue) return;
    FShowImageInEdit = AValue;
    if (Images() != nullptr || StateImages() != nullptr) RefreshBarControls();
}

bool TovBarTreeViewCombo::DrawsImagesInEdit() const {
    return FShowImageInEdit && (Images() != nullptr || StateImages() != nullptr);
}

// ---- Text and the chosen node

TTreeNode* ovFindTreeNodeByText(TTreeNodes* ANodes, const std::string& AText) {
    if (ANodes == nullptr) return nullptr;
    for (TTreeNode* node = ANodes->GetFirstNode(); node != nullptr; node = node->GetNext())
        if (AnsiSameText(node->Text(), AText)) return node;
    return nullptr;
}

void TovBarTreeViewCombo::SetText(const std::string& AValue) {
    if (AValue == GetText()) return;
    if (IsItemLoading()) {
        FLoadedText = AValue;
        FHasLoadedText = true;
        return;
    }
    // Here the text leads: a match becomes the chosen node, and no match clears it. That may store
    // the node's own spelling for a moment, but the next line writes the caller's, so red stays
    // red even if the node says Red. When the node leads, the search is skipped, so of two nodes
    // with equal text the one given stays chosen.
    if (!FInSelectedNodeChange) SetSelectedNode(FindNodeByText(AValue));
    TCustomovBarCombo::SetText(AValue);
}

void TovBarTreeViewCombo::SetSelectedNode(TTreeNode* AValue) {
    if (FSelectedNode == AValue) return;
    FSelectedNode = AValue;
    SelectedNodeChanged();
}

void TovBarTreeViewCombo::SelectedNodeChanged() {
    {
        // The former value is kept and put back, rather than plain false, so a nested call leaves
        // the flag set for the outer one.
        const bool was = FInSelectedNodeChange;
        FInSelectedNodeChange = true;
        TovFinally restore([this, was] { FInSelectedNodeChange = was; });
        const std::string text = FSelectedNode != nullptr ? FSelectedNode->Text() : std::string();
        // SetText does nothing for equal text, so a move between two nodes of the same text calls
        // Change directly.
        if (text != GetText())
            SetText(text);
        else
            Change();
    }
    InvalidateLinks();
}

void TovBarTreeViewCombo::TreeNodeChanged(TTreeNode* ANode) {
    if (ANode != nullptr && ANode == FSelectedNode) SelectedNodeChanged();
}

void TovBarTreeViewCombo::TreeNodeDeleted(TTreeNode* ANode) {
    // The text stays; only the link to the node goes.
    if (ANode == FSelectedNode) {
        // Written directly, because SetSelectedNode would go through SelectedNodeChanged and empty
        // the text.
        FSelectedNode = nullptr;
        InvalidateLinks();
    }
}

void TovBarTreeViewCombo::TreeSelectionChanged(TTreeNode* ANode) {
    TovBarItemLink* link = GetActiveItemLink();
    TovBarItemControl* control = link != nullptr ? link->Control() : nullptr;
    // Only the text being edited follows; FSelectedNode waits for NodeChosen, so closing without a
    // choice can put the old text back.
    if (control != nullptr && control->Focused() && ANode != nullptr) SetCurText(ANode->Text());
    OnTreeViewChange(this, ANode);
}

bool TovBarTreeViewCombo::CanChooseNode(TTreeNode* ANode) {
    bool canSelect = true;
    OnCanSelectNode(this, ANode, canSelect);
    return canSelect;
}

void TovBarTreeViewCombo::NodeChosen(TovBarTreeView* ATree, TTreeNode* ANode) {
    // Only a node of FTree may be kept in FSelectedNode. A node of the dialog belongs to another
    // tree, so just its text is passed on, and SetText finds the first match in FTree.
    if (ATree == FTree) {
        if (TovBarItemLink* link = GetActiveItemLink(); link != nullptr && link->Control() != nullptr) {
            link->GetSourceItemLink()->MarkAsRecentlyUsed(true);
            TovBarManager::CloseActiveBarControl();
        }
        SetSelectedNode(ANode);
        return;
    }
    // In the dialog: the text, and the dialog ends with OK.
    SetText(ANode->Text());
    if (TCustomForm* form = ATree->GetParentForm()) form->SetModalResult(mrOk);
}

// ---- Drop-down

bool TovBarTreeViewCombo::CheckKeyForDropDownWindow(WORD AKey, TShiftState AShift) {
    // Enter goes to the tree too, where KeyDown chooses the selected node.
    return TCustomovBarCombo::CheckKeyForDropDownWindow(AKey, AShift) || AKey == VK_RETURN;
}

HWND TovBarTreeViewCombo::GetDropDownWindow() {
    HWND window = TCustomovBarCombo::GetDropDownWindow();
    if (window != nullptr || FTree == nullptr) return window;
    FTree->HandleNeeded();
    return FTree->Handle();
}

void TovBarTreeViewCombo::CorrectDropDownPos(int& X, int& Y, SIZE AWindowSize, const RECT& ALinkRect,
                                             bool ASideways) const {
    TCustomovBarCombo::CorrectDropDownPos(X, Y, AWindowSize, ALinkRect, ASideways);
    if (FTree == nullptr) return;
    // The grip goes to the corner away from the control the tree drops from.
    RECT control{};
    TovBarItemLink* link = GetActiveItemLink();
    TovBarItemControl* itemControl = link != nullptr ? link->Control() : nullptr;
    if (itemControl != nullptr && itemControl->ParentBar() != nullptr) {
        const TRect bounds = itemControl->GetBoundsRect();
        const POINT topLeft = itemControl->ParentBar()->ClientToScreenPoint(TPoint{bounds.left, bounds.top});
        control = RECT{topLeft.x, topLeft.y, topLeft.x + bounds.right - bounds.left,
                       topLeft.y + bounds.bottom - bounds.top};
    } else {
        control = RECT{X, Y - 1, X + 1, Y};
    }
    // Centres are compared: a 200 by 150 tree at 100,40 under a control spanning 100 to 200 across
    // and 20 to 40 down has its centre at 200,115 against 150,30. It lies to the right and below,
    // so the grip gets corner 2 + 1 = 3.
    const bool right = X + AWindowSize.cx / 2 >= (control.left + control.right) / 2;
    const bool below = Y + AWindowSize.cy / 2 >= (control.top + control.bottom) / 2;
    FTree->SetGripCorner((below ? 2 : 0) + (right ? 1 : 0));
}

void TovBarTreeViewCombo::DropDown(int X, int Y) {
    if (FTree != nullptr) {
        // The tree belongs to no form that scales it: its indent and rows follow the screen's density
        // here, as its size does.
        const int density = uiCurrentDPI();
        // Scaling starts from the tree's last density, not from 96: going from 96 to 144 scales by
        // 144/96, and the next drop-down at 144 scales nothing.
        if (density != FTreeDensity) {
            FTree->ScaleBy(density, FTreeDensity);
            FTreeDensity = density;
        }
        ApplyEditStyleToWindow(FTree);
        FTree->HandleNeeded();
        ::SetWindowPos(FTree->Handle(), nullptr, 0, 0, uiScaleToCurrentDPI(FDropDownWidth),
                       uiScaleToCurrentDPI(FDropDownHeight), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        if (FullExpand) FTree->FullExpand();
        const std::string current = GetCurText();
        // Text typed but not committed picks its node; with no match the selection stays as it
        // was.
        if (current != GetText())
            if (TTreeNode* node = FindNodeByText(current)) FTree->SetSelected(node);
        if (FTree->Selected() == nullptr && FTree->Items()->GetFirstNode() != nullptr) {
            FTree->SetSelected(FTree->Items()->GetFirstNode());
            FTree->Items()->GetFirstNode()->MakeVisible();
        }
        if (TTreeNode* selected = FTree->Selected()) selected->MakeVisible();
    }
    // This comes last, so the tree has its size and selection before it drops down.
    TCustomovBarCombo::DropDown(X, Y);
}

// ---- Click

void TovBarTreeViewCombo::DoClick() {
    TCustomovBarCombo::DoClick();
    // The dialog is the default action, and either a true OnClick() or ReadOnly prevents it.
    if (OnClick() || ReadOnly) return;
    ovRunTreeViewComboDialog(this);
}
