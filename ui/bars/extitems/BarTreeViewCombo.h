// Bar combo that drops down a resizable tree. Picking a node shows its text and pictures in the edit.
// With no click handler, clicking opens a dialog holding a copy of the tree; the drop-down reuses the
// size the user gave that dialog.
#pragma once

#include "ui/bars/BarEditItems.h"

#include <memory>
#include <string>

class TCustomImageList;
class TTreeNode;
class TTreeNodes;
class TovBarTreeView;
class TovBarTreeViewCombo;

// The first node in tree order (each root, then its children depth first) whose text equals AText,
// ignoring letter case; null when none.
TTreeNode* ovFindTreeNodeByText(TTreeNodes* ANodes, const std::string& AText);

using TovBarTreeViewComboCanSelectNodeEvent = TEvent<TovBarTreeViewCombo*, TTreeNode*, bool&>;

class TovBarTreeViewCombo : public TCustomovBarCombo {
public:
    explicit TovBarTreeViewCombo(TComponent* AOwner);
    ~TovBarTreeViewCombo() override;
    void Loaded() override;

    bool AllowResizing = true;
    bool ChooseByDblClick = true;
    bool FullExpand = false;
    // The drop-down tree's size in 96-dpi pixels (it drops down at the screen's density), never below 100.
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int AValue);
    int DropDownHeight() const { return FDropDownHeight; }
    void SetDropDownHeight(int AValue);
    bool ShowImageInEdit() const { return FShowImageInEdit; }
    void SetShowImageInEdit(bool AValue);
    // Whether the edit draws the node's images.
    bool DrawsImagesInEdit() const;
    // The density the drop-down tree's indent and rows are measured at: that of its last drop-down.
    int TreeDensity() const { return FTreeDensity; }

    // ---- The tree's own properties, kept by the drop-down tree (its events are set on Tree())
    TTreeNodes* Items() const;
    TCustomImageList* Images() const;
    void SetImages(TCustomImageList* AValue);
    TCustomImageList* StateImages() const;
    void SetStateImages(TCustomImageList* AValue);
    TovBarTreeView* Tree() const { return FTree; }

    // The chosen node (null: none). Setting it writes its text (empty for none) into the combo.
    TTreeNode* SelectedNode() const { return FSelectedNode; }
    void SetSelectedNode(TTreeNode* AValue);
    TTreeNode* FindNodeByText(const std::string& AText) const { return ovFindTreeNodeByText(Items(), AText); }
    // Whether OnCanSelectNode lets the node be chosen.
    bool CanChooseNode(TTreeNode* ANode);
    // A node was chosen in a tree of the combo (the drop-down or the dialog's).
    void NodeChosen(TovBarTreeView* ATree, TTreeNode* ANode);

    TovBarTreeViewComboCanSelectNodeEvent OnCanSelectNode;
    // The drop-down tree's selection moved.
    TEvent<TObject*, TTreeNode*> OnTreeViewChange;

    void SetText(const std::string& AValue) override;
    bool CheckKeyForDropDownWindow(WORD AKey, TShiftState AShift) override;
    HWND GetDropDownWindow() override;
    void CorrectDropDownPos(int& X, int& Y, SIZE AWindowSize, const RECT& ALinkRect,
                            bool ASideways) const override;
    void DropDown(int X, int Y) override;
    void DoClick() override;

    // ---- Calls from the trees
    void TreeSelectionChanged(TTreeNode* ANode);
    void TreeNodeDeleted(TTreeNode* ANode);
    void TreeNodeChanged(TTreeNode* ANode);
    void TreeSized(int AWidth, int AHeight);
    // The tree the combo owns is going.
    void TreeDestroyed(TovBarTreeView* ATree);

private:
    void SelectedNodeChanged();

    TovBarTreeView* FTree = nullptr;
    TTreeNode* FSelectedNode = nullptr;
    int FDropDownWidth = 150;
    int FDropDownHeight = 200;
    int FTreeDensity = 96;
    bool FShowImageInEdit = true;
    bool FInSelectedNodeChange = false;
    std::string FLoadedText;
    bool FHasLoadedText = false;
};
