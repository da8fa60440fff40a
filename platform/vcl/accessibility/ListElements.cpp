#include "platform/vcl/accessibility/ListElements.h"

#include "platform/rtl/StringList.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/TreeView.h"
#include "platform/vcl/TreeViewNodes.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/vcl/accessibility/PostedAction.h"

#include <vector>

namespace olva::a11y {

namespace {

// What a list control answers of its rows, whatever kind of list it is.
class IListRows {
public:
    virtual ~IListRows() = default;
    virtual int RowCount() = 0;
    virtual std::string RowName(int ARow) = 0;
    virtual bool RowSelected(int ARow) = 0;
    virtual int CurrentRow() = 0;
    // Makes the row the current, selected one, as the arrows do.
    virtual void SelectRow(int ARow) = 0;
    virtual TStates RowStates(int ARow) { return 0; }
};

class TListElement;

class TRowElement : public TAccessibleElement, public IAccessibleActions {
public:
    TRowElement(TListElement* AList, int ARow, TRole ARole) : FList(AList), FRow(ARow), FRole(ARole) {}
    TRole Role() override { return FRole; }
    std::string Name() override;
    TStates States() override;
    TScreenBounds Bounds() override;
    TAccessibleElement* Parent() override;
    IAccessibleActions* Actions() override { return this; }
    int ActionCount() override { return 1; }
    std::string ActionName(int) override { return "activate"; }
    bool DoAction(int) override;

private:
    TListElement* FList;
    int FRow;
    TRole FRole;
};

class TListElement : public TControlElement, public IAccessibleSelection {
public:
    TListElement(TControl* AControl, std::unique_ptr<IListRows> ARows, TRole ARole, TRole ARowRole)
        : TControlElement(AControl), FRows(std::move(ARows)), FRole(ARole), FRowRole(ARowRole) {}
    IListRows& Rows() { return *FRows; }
    TRole Role() override { return FRole; }
    std::string Name() override { return LabelName(); }
    bool NamedByItself() override { return false; }
    // While a row is current, the row has the keyboard, not the list: one object is focused at a time.
    TStates States() override {
        TStates states = CommonStates() | stFocusable;
        if (FRows->CurrentRow() >= 0 && FRows->CurrentRow() < FRows->RowCount()) states &= ~stFocused;
        return states;
    }
    bool HoldsKeyboard() { return (CommonStates() & stFocused) != 0; }
    int ChildCount() override {
        TrimRows();
        return FRows->RowCount();
    }
    TAccessibleElement* Child(int AIndex) override {
        const int count = FRows->RowCount();
        if (AIndex < 0 || AIndex >= count) return nullptr;
        // Rows stand for places in the list: as many as it has rows, the ones beyond it going.
        while (int(FRowElements.size()) < count)
            FRowElements.push_back(std::make_unique<TRowElement>(this, int(FRowElements.size()), FRowRole));
        return FRowElements[std::size_t(AIndex)].get();
    }
    TAccessibleElement* FocusedChild() override {
        const int row = FRows->CurrentRow();
        return row >= 0 ? Child(row) : nullptr;
    }
    IAccessibleSelection* Selection() override { return this; }
    bool IsChildSelected(int AIndex) override {
        return AIndex >= 0 && AIndex < FRows->RowCount() && FRows->RowSelected(AIndex);
    }
    bool SelectChild(int AIndex) override {
        if (AIndex < 0 || AIndex >= FRows->RowCount()) return false;
        return PostAction([list = TWeakLink<TControl>(Control()), this, AIndex] {
            if (list && AIndex < FRows->RowCount()) FRows->SelectRow(AIndex);
        });
    }
    // Rows past the list's end go (a screen reader hears they went).
    void TrimRows() {
        const std::size_t count = std::size_t(std::max(FRows->RowCount(), 0));
        if (FRowElements.size() > count) FRowElements.resize(count);
    }
    ~TListElement() override { FRowElements.clear(); }

private:
    std::unique_ptr<IListRows> FRows;
    TRole FRole, FRowRole;
    std::vector<std::unique_ptr<TRowElement>> FRowElements;
};

std::string TRowElement::Name() {
    return FRow < FList->Rows().RowCount() ? FList->Rows().RowName(FRow) : std::string();
}

TStates TRowElement::States() {
    IListRows& rows = FList->Rows();
    if (FRow >= rows.RowCount()) return 0;
    TStates states = stEnabled | stSelectable | stFocusable | stVisible | rows.RowStates(FRow);
    if (FList->States() & stShowing) states |= stShowing;
    if (rows.RowSelected(FRow)) states |= stSelected;
    if (rows.CurrentRow() == FRow && FList->HoldsKeyboard()) states |= stFocused;
    return states;
}

TScreenBounds TRowElement::Bounds() {
    return FList->Bounds();
}

TAccessibleElement* TRowElement::Parent() {
    return FList;
}

bool TRowElement::DoAction(int) {
    return FList->SelectChild(FRow);
}

class TListBoxRows : public IListRows {
public:
    explicit TListBoxRows(TCustomListBox* AList, std::function<std::string(int)> ARowWords = {})
        : FList(AList), FRowWords(std::move(ARowWords)) {}
    int RowCount() override { return FList->Count(); }
    std::string RowName(int ARow) override {
        return FRowWords ? FRowWords(ARow) : FList->Items()->Strings(ARow);
    }
    bool RowSelected(int ARow) override {
        return FList->MultiSelect() ? FList->Selected(ARow) : FList->ItemIndex() == ARow;
    }
    int CurrentRow() override { return FList->ItemIndex(); }
    void SelectRow(int ARow) override { FList->SetItemIndex(ARow); }

private:
    TCustomListBox* FList;
    std::function<std::string(int)> FRowWords;
};

class TListViewRows : public IListRows {
public:
    explicit TListViewRows(TListView* AList) : FList(AList) {}
    int RowCount() override { return FList->Items()->Count(); }
    // The caption, then each column's text.
    std::string RowName(int ARow) override {
        TListItem* item = FList->Items()->Item(ARow);
        std::string name = item->Caption();
        for (int i = 0; i < item->SubItems()->Count(); ++i)
            if (!item->SubItems()->Strings(i).empty()) name += ", " + item->SubItems()->Strings(i);
        return name;
    }
    bool RowSelected(int ARow) override { return FList->Items()->Item(ARow)->Selected(); }
    int CurrentRow() override {
        TListItem* focused = FList->ItemFocused();
        for (int i = 0; focused && i < FList->Items()->Count(); ++i)
            if (FList->Items()->Item(i) == focused) return i;
        return FList->ItemIndex();
    }
    void SelectRow(int ARow) override { FList->SetSelected(FList->Items()->Item(ARow)); }

private:
    TListView* FList;
};

// The nodes a tree view shows: those whose parents are all expanded, in tree order.
class TTreeRows : public IListRows {
public:
    explicit TTreeRows(TCustomTreeView* ATree) : FTree(ATree) {}
    int RowCount() override { return int(Shown().size()); }
    std::string RowName(int ARow) override { return Node(ARow) ? Node(ARow)->Text() : std::string(); }
    bool RowSelected(int ARow) override { return Node(ARow) && Node(ARow) == FTree->Selected(); }
    int CurrentRow() override {
        const auto shown = Shown();
        for (std::size_t i = 0; i < shown.size(); ++i)
            if (shown[i] == FTree->Selected()) return int(i);
        return -1;
    }
    void SelectRow(int ARow) override {
        if (TTreeNode* node = Node(ARow)) FTree->SetSelected(node);
    }
    TStates RowStates(int ARow) override {
        TTreeNode* node = Node(ARow);
        if (!node || !node->HasChildren()) return 0;
        return stExpandable | (node->Expanded() ? stExpanded : 0);
    }

private:
    std::vector<TTreeNode*> Shown() {
        std::vector<TTreeNode*> shown;
        std::vector<TTreeNode*> pending;
        for (TTreeNode* n = FTree->Items()->GetFirstNode(); n; n = n->GetNextSibling())
            pending.insert(pending.begin(), n);
        // Depth first, in order: the stack holds the next nodes last first.
        std::vector<TTreeNode*> stack(pending.begin(), pending.end());
        while (!stack.empty()) {
            TTreeNode* node = stack.back();
            stack.pop_back();
            shown.push_back(node);
            if (node->Expanded())
                for (int i = node->Count() - 1; i >= 0; --i)
                    stack.push_back(node->Item(i));
        }
        return shown;
    }
    TTreeNode* Node(int ARow) {
        const auto shown = Shown();
        return ARow >= 0 && ARow < int(shown.size()) ? shown[std::size_t(ARow)] : nullptr;
    }
    TCustomTreeView* FTree;
};

} // namespace

std::unique_ptr<TAccessibleElement> MakeListElement(TControl* AControl) {
    if (auto* list = dynamic_cast<TCustomListBox*>(AControl))
        return std::make_unique<TListElement>(list, std::make_unique<TListBoxRows>(list), TRole::List,
                                              TRole::ListItem);
    if (auto* view = dynamic_cast<TListView*>(AControl))
        return std::make_unique<TListElement>(view, std::make_unique<TListViewRows>(view), TRole::List,
                                              TRole::ListItem);
    if (auto* tree = dynamic_cast<TCustomTreeView*>(AControl))
        return std::make_unique<TListElement>(tree, std::make_unique<TTreeRows>(tree), TRole::Tree,
                                              TRole::TreeItem);
    return nullptr;
}

std::unique_ptr<TControlElement> MakeListBoxElement(TCustomListBox* AList,
                                                    std::function<std::string(int)> ARowWords) {
    return std::make_unique<TListElement>(AList, std::make_unique<TListBoxRows>(AList, std::move(ARowWords)),
                                          TRole::List, TRole::ListItem);
}

} // namespace olva::a11y
