#include "platform/vcl/accessibility/EditText.h"

#include "platform/rtl/Utf8.h"
#include "platform/rtl/WeakLink.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/accessibility/PostedAction.h"

namespace olva::a11y {

namespace {

// A field inside a disabled control (a combo box's edit part) takes no typing, as the field itself.
bool TakesInput(TControl* AControl) {
    for (; AControl; AControl = AControl->Parent())
        if (!AControl->Enabled()) return false;
    return true;
}

} // namespace

std::string TEditText::Content() {
    TCustomEdit* edit = FEdit();
    if (!edit) return {};
    const std::string text = edit->Text();
    if (!edit->PasswordChar()) return text;
    std::string hidden;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80) hidden += "\u25CF";
    return hidden;
}

int TEditText::CaretOffset() {
    TCustomEdit* edit = FEdit();
    return edit ? edit->SelStart() + edit->SelLength() : -1;
}

bool TEditText::Selection(int& AStart, int& AEnd) {
    TCustomEdit* edit = FEdit();
    if (!edit) return false;
    AStart = edit->SelStart();
    AEnd = AStart + edit->SelLength();
    return AEnd > AStart;
}

bool TEditText::SetSelection(int AStart, int AEnd) {
    TCustomEdit* edit = FEdit();
    if (!edit) return false;
    edit->SetSelStart(AStart);
    edit->SetSelLength(AEnd - AStart);
    return true;
}

bool TEditText::ReplaceText(int AStart, int AEnd, const std::string& AText) {
    return EditStretch(AStart, AEnd, true, [AText](TCustomEdit* AEdit) { AEdit->SetSelText(AText); });
}

bool TEditText::CopyText(int AStart, int AEnd) {
    return EditStretch(AStart, AEnd, false, [](TCustomEdit* AEdit) { AEdit->CopyToClipboard(); });
}

bool TEditText::CutText(int AStart, int AEnd) {
    return EditStretch(AStart, AEnd, true, [](TCustomEdit* AEdit) { AEdit->CutToClipboard(); });
}

bool TEditText::PasteText(int AOffset) {
    return EditStretch(AOffset, AOffset, true, [](TCustomEdit* AEdit) { AEdit->PasteFromClipboard(); });
}

bool TEditText::EditStretch(int AStart, int AEnd, bool AChanges, std::function<void(TCustomEdit*)> AEdit) {
    TCustomEdit* field = FEdit();
    if (!field) return false;
    const int length = int(Utf8Length(field->Text()));
    if (AStart < 0 || AEnd > length || AStart > AEnd) return false;
    if (AChanges && (field->ReadOnly() || !TakesInput(field))) return false;
    return PostAction([edit = TWeakLink<TCustomEdit>(field), AStart, AEnd, run = std::move(AEdit)] {
        if (!edit) return;
        edit->SetSelStart(AStart);
        edit->SetSelLength(AEnd - AStart);
        run(edit.Get());
    });
}

} // namespace olva::a11y
