/*
 * Builds a message box form with the caller's button captions, runs it and returns the answer.
 */
#include "source/dialogs/NamedButtonBox.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/DialogFormRun.h"

int AskWithNamedButtons(const std::string& Text, UINT Flags, const std::vector<std::string>& Captions) {
    return RunDialogFormAndFree(CreateMessageBoxForm(Text, Application()->Title(), Flags, Captions));
}
