/*
 * Runs the welcome window modally over its owner and copies its outcome into a plain value before
 * the window is destroyed.
 */
#include "source/mainform/WelcomeWindow.h"

#include "source/dialogs/DialogSupport.h"
#include "source/welcome/WelcomeStartForm.h"

#include <memory>

TWelcomeChoice RunWelcomeWindow(TCustomForm& Owner, std::vector<std::string> RecentFiles,
                                std::function<void()> ClearRecentList) {
    std::unique_ptr<TWelcomeStartForm> window(
        TCustomForm::New<TWelcomeStartForm>(&Owner, std::move(RecentFiles), std::move(ClearRecentList)));
    CenterOnOwner(*window, Owner);
    TWelcomeChoice choice;
    choice.Accepted = window->ShowModal() == mrOk;
    // Stays 0 when the window was closed without a choice.
    choice.Code = window->ResultCode();
    choice.RecentFile = window->ChosenFile();
    return choice;
}
