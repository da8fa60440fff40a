// The text of a field the user types into, as a reader reads and edits it: the field's characters (a
// password's hidden as dots), its caret and selection, and edits made as the user's own selection and keys
// make them. Shared by a field and by a combo box whose edit part takes the typing.
#pragma once

#include "platform/vcl/accessibility/AccessibleElement.h"

#include <functional>
#include <string>

class TCustomEdit;

namespace olva::a11y {

class TEditText : public IAccessibleText {
public:
    // AEdit gives the field at the time of each call (a combo box's edit part comes and goes with its
    // style); null: no text.
    explicit TEditText(std::function<TCustomEdit*()> AEdit) : FEdit(std::move(AEdit)) {}

    std::string Content() override;
    int CaretOffset() override;
    bool Selection(int& AStart, int& AEnd) override;
    bool SetCaretOffset(int AOffset) override { return SetSelection(AOffset, AOffset); }
    bool SetSelection(int AStart, int AEnd) override;
    bool Editable() override { return FEdit() != nullptr; }
    bool ReplaceText(int AStart, int AEnd, const std::string& AText) override;
    bool CopyText(int AStart, int AEnd) override;
    bool CutText(int AStart, int AEnd) override;
    bool PasteText(int AOffset) override;

private:
    // Selects [AStart, AEnd) and runs the edit there from the queue, as the user's selection and keys
    // would; refused where the field takes no typing (when AChanges) or the stretch is not in its text.
    bool EditStretch(int AStart, int AEnd, bool AChanges, std::function<void(TCustomEdit*)> AEdit);

    std::function<TCustomEdit*()> FEdit;
};

} // namespace olva::a11y
