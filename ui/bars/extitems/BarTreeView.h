// TovBarTreeView: the tree of the tree view combo, both as the combo's drop-down (a floating window that
// never takes the focus, with a panel holding a size grip and a close button drawn by the bar painter)
// and inside the combo's "Select item" dialog. Enter, a double click on a node (or, without
// ChooseByDblClick, a click that did not land on an expand button) chooses the selected node.
#pragma once

#include "platform/rtl/WeakLink.h"
#include "platform/vcl/TreeView.h"

class TovBarTreeViewCombo;
class TovBarPainter;

class TovBarTreeView : public TCustomTreeView {
public:
    TovBarTreeView(TComponent* AOwner, TovBarTreeViewCombo* ACombo, bool ADropDown);
    ~TovBarTreeView() override;

    TovBarTreeViewCombo* Combo() const { return FCombo.Get(); }
    bool IsDropDown() const { return FDropDown; }
    // Where the drop-down's size grip is (corner numbering as in PopupWindow.h).
    int GripCorner() const { return FGripCorner; }
    void SetGripCorner(int AValue);
    // The grip and close-button rectangles, in screen coordinates; empty without a sizing panel.
    RECT GripRect();
    RECT CloseRect();
    bool CloseHot() const { return FCloseHot; }
    bool CloseTracking() const { return FCloseTracking; }
    // The bar painter of the combo's active control, else its manager's.
    TovBarPainter* Painter() const;

    // The drop-down never takes the focus: the combo's edit keeps it.
    void SetFocus() override;
    // The drop-down acts as the focused window (it gets the combo's keys): its selection shows as such.
    bool Focused() override;
    static constexpr int MinSize = 100;

protected:
    void CreateParams(TCreateParams& Params) override;
    void CreateWnd() override;
    void WndProc(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
    void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void MouseUp(TMouseButton Button, TShiftState Shift, int X, int Y) override;
    void NodeChanged(TTreeNode* Node, bool Structure) override;

private:
    bool Sizeable() const;
    void CalcNonClient(RECT& AWindowToClient);
    void PaintNonClient();
    LRESULT HitTest(POINT AScreen);
    void SetCloseHot(bool AValue);
    void EndCloseTracking(bool AClick);
    void Choose();

    TWeakLink<TovBarTreeViewCombo> FCombo;
    bool FDropDown;
    int FGripCorner = 3;
    // Relative to the window's top-left corner.
    RECT FGripRect{}, FCloseRect{};
    bool FCloseHot = false, FCloseTracking = false;
    THitTests FPressHit;
};
