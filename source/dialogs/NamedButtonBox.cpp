#include "source/dialogs/NamedButtonBox.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/DialogFormRun.h"
#include "platform/vcl/Form.h"

int AskWithNamedButtons(const std::string& Text, UINT Flags, const std::vector<std::string>& Captions) {
    TCustomForm* box = CreateMessageBoxForm(Text, Application()->Title(), Flags);
    std::size_t next = 0;
    for (int i = 0; i < box->ControlCount() && next < Captions.size(); ++i)
        if (auto* button = dynamic_cast<TButton*>(box->Controls(i))) button->SetCaption(Captions[next++]);
    return RunDialogFormAndFree(box);
}
