/*
 * Draws the combo's field with a node's pictures, falling back to the plain combo drawing when the
 * pictures are off or cannot be drawn. SetFocused first brings the drop-down tree's selection in
 * line with the combo; from then on ShownNode reads that selection, so the pictures follow it
 * while the control has the focus. GetHeight makes the room that DrawTextField relies on when it
 * centres the pictures.
 */
#include "ui/bars/extitems/TreeViewComboControl.h"

#include "platform/vcl/ImageList.h"
#include "platform/vcl/TreeView.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/extitems/BarTreeView.h"
#include "ui/bars/extitems/BarTreeViewCombo.h"
#include "ui/bars/itemcontrols/ItemDrawParams.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/graphics/Canvas.h"

#include <algorithm>

const TovBarItemControlClass ovBarTreeViewComboControlClass{"TovBarTreeViewComboControl",
                                                            &ovMakeItemControl<TovBarTreeViewComboControl>};

namespace tree_view_combo_control_detail {

// Indices into Parts(); DrawTextField checks that the list reaches the button's index before using
// either.
constexpr int FieldPart = 0, DropDownButtonPart = 3;

// Rejects a missing list, a negative index and one past the last image, so a node without a
// picture is simply not drawn.
bool InList(TCustomImageList* AList, int AIndex) {
    return AList != nullptr && AIndex >= 0 && AIndex < AList->Count();
}

} // namespace tree_view_combo_control_detail

namespace detail = tree_view_combo_control_detail;

TovBarTreeViewCombo* TovBarTreeViewComboControl::TreeCombo() const {
    return dynamic_cast<TovBarTreeViewCombo*>(Item());
}

TTreeNode* TovBarTreeViewComboControl::ShownNode() const {
    TovBarTreeViewCombo* combo = TreeCombo();
    if (combo == nullptr) return nullptr;
    if (Focused() && combo->Tree() != nullptr) return combo->Tree()->Selected();
    return combo->SelectedNode();
}

// Pictures count only where the field shows them and the bar's text is not rotated. Lists 16 and
// 24 high need 24 + 6 = 30, so a base height of 22 grows to 30.
int TovBarTreeViewComboControl::GetHeight() const {
    int height = TCustomovBarComboControl::GetHeight();
    TovBarTreeViewCombo* combo = TreeCombo();
    TCustomovBarControl* parent = ParentBar();
    if (combo == nullptr || !combo->DrawsImagesInEdit() || (parent != nullptr && parent->IsTextRotated()))
        return height;
    int images = 0;
    if (TCustomImageList* list = combo->Images()) images = std::max(images, list->Height());
    if (TCustomImageList* list = combo->StateImages()) images = std::max(images, list->Height());
    return std::max(height, images + 6);
}

void TovBarTreeViewComboControl::SetFocused(bool AValue) {
    TCustomovBarComboControl::SetFocused(AValue);
    if (!AValue) return;
    TovBarTreeViewCombo* combo = TreeCombo();
    if (combo == nullptr || combo->Tree() == nullptr) return;
    // With no chosen node, the one matching the combo's text is used. If that fails too, a null
    // selection replaces whatever the tree had selected before, which ShownNode would otherwise
    // show.
    TTreeNode* node = combo->SelectedNode();
    if (node == nullptr) node = combo->FindNodeByText(combo->GetText());
    combo->Tree()->SetSelected(node);
}

void TovBarTreeViewComboControl::DrawTextField() {
    TovBarTreeViewCombo* combo = TreeCombo();
    TovBarPainter* painter = GetPainter();
    TuiCanvas* canvas = DrawParams()->Canvas;
    if (combo == nullptr || !combo->DrawsImagesInEdit() || painter == nullptr || canvas == nullptr ||
        Parts().size() <= detail::DropDownButtonPart || !CanDrawTextField()) {
        TCustomovBarComboControl::DrawTextField();
        return;
    }
    // This path replaces the base drawing, so the button has to be painted here as well.
    painter->DrawComboDropDownButton(DrawParams(), Parts()[detail::DropDownButtonPart]);
    const TRect field = Parts()[detail::FieldPart];
    TovBarSavedFont saved;
    SelectEditFont(saved);
    // The background first, then the node's pictures, then the text beside them.
    painter->EditDrawText(this, canvas, field, std::string());
    int left = field.left + 1;
    const int middle = (field.top + field.bottom) / 2;
    TTreeNode* node = ShownNode();
    if (TCustomImageList* states = combo->StateImages()) {
        if (node != nullptr && detail::InList(states, node->StateIndex()))
            states->Draw(canvas->Canvas(), left, middle - states->Height() / 2, node->StateIndex());
        // The room is taken even when the node has no state image, so texts line up from node to
        // node. With both lists 16 wide, the text starts at field.left + 1 + 16 + 16 + 3.
        left += states->Width();
    }
    if (TCustomImageList* images = combo->Images()) {
        // The node's selected image is preferred, and its ordinary one stands in when that index
        // is not in the list.
        int index = -1;
        if (node != nullptr)
            index =
                detail::InList(images, node->SelectedIndex()) ? node->SelectedIndex() : node->ImageIndex();
        if (detail::InList(images, index))
            images->Draw(canvas->Canvas(), left, middle - images->Height() / 2, index);
        left += images->Width() + 3;
    }
    TRect text = field;
    // In a field narrower than the pictures, the text rectangle shrinks to zero width instead of
    // turning inside out.
    text.left = std::min(left, static_cast<int>(field.right));
    painter->EditDrawText(this, canvas, text, PaintedText());
    RestoreFont(saved);
}
