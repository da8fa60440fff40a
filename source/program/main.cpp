// OLVA Audio Editor: program entry.
#include "platform/rtl/Exception.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/accessibility/AccessibilityBridge.h"
#include "platform/win/DisplayLoss.h"
#include "platform/win/SdlPresenter.h"
#include "platform/win/TerminationSignals.h"
#include "source/ProgramEnvironment.h"
#include "source/ProgramStart.h"
#include "source/WaitCursor.h"
#include "source/mainform/MainForm.h"
#include "source/plugins/PluginEffects.h"
#include "source/recording/ToolSound.h"

#include <SDL.h>

#include <cstdio>
#include <cstring>
#include <optional>

// The skins and pictures embedded in the program (see cmake/EmbedResources.cmake).
void OlvaRegisterResources_olva();

namespace {
// How long after a termination signal the program may take to end in order. A busy machine can hold the
// window's thread in a step of an open or an effect for seconds, and what is cut short loses the unsaved
// changes; an impatient user's second signal still ends it at once, but never in the middle of keeping
// them (TTerminationSignals).
constexpr int TerminationDeadlineMs = 10000;
// Popup windows kept ready: an application menu and a key tip for each of its items, with room to spare.
constexpr std::size_t SparePopupHosts = 16;
} // namespace

int main(int argc, char** argv) {
    // The version the release was built as, which its data folder's version file holds too.
    if (argc > 1 && std::strcmp(argv[1], "--version") == 0) {
        std::printf("%s %s\n", ApplicationTitle, OLVA_VERSION);
        return 0;
    }
    // First, before any other thread: the memory the window is built in and the fonts it measures its
    // text with are made ready on other cores.
    TStartupWarmup warmup;
    TProgramEnvironment environment = ProgramEnvironment();
    environment.Arguments.assign(argv + 1, argv + argc);
    // Installed, the program reads its files from the data folder the installation put beside its own.
    environment.DataFolder = InstalledDataFolder(environment.ProgramFolder, OLVA_DATA_FROM_PROGRAM);
    SetProgramEnvironment(environment);
    // Ctrl+C and termination signals end the program as usual rather than becoming window events.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    olva::win::TSdlPresenter presenter;
    // Task bars match the windows with the program's desktop entry by this id.
    presenter.SetApplicationId(OLVA_APPLICATION_ID);
    if (!presenter.Start()) {
        std::fprintf(stderr, "%s: no display to show the window on (%s)\n", ApplicationTitle,
                     presenter.LastError().c_str());
        return 1;
    }
    // A menu opened by its key shows a key tip on each of its items at once: their windows are made
    // ahead, while the program waits.
    presenter.KeepSparePopupHosts(SparePopupHosts);
    // SIGTERM, SIGINT, SIGHUP (the terminal it runs in was closed), SIGUSR1 and SIGUSR2 end every loop, modal
    // ones too, and cancel running work as its Cancel does; the program then closes in order, without a
    // question nobody is there to answer. Work that never looks at its messages is cut short once the end has
    // taken that long, but a settings file being written is finished first, and once the loop took the quit
    // its close in order writes the settings and the bars' layout however long that takes.
    olva::win::TTerminationSignals signals(TerminationDeadlineMs);
    int exitCode = 0;
    {
        TProgramLibraries libraries(&OlvaRegisterResources_olva);
        SetWaitCursorHandler([](bool busy) { Screen()->SetCursor(busy ? crHourGlass : crDefault); });
        // The plugin helper lies beside the accessibility module when installed.
        TPluginEffects::SetModuleFolder(
            InstalledDataFolder(environment.ProgramFolder, OLVA_MODULES_FROM_PROGRAM));
        try {
            TMainForm* mainForm = StartProgram();
            // A logout (the display lost) ends the process from within the window system's library:
            // changes not saved are kept for the next start then and there (as they were before the
            // operation running then, if one was).
            const olva::win::TDisplayLossAction keepChanges([mainForm] {
                if (Application()->MainForm() == mainForm) mainForm->KeepUnsavedChanges();
            });
            // So does a failure nothing caught on the window's thread, before the process aborts.
            const olva::win::TKeepOnTerminate keepOnFailure;
            // The window shows while the libraries its first open needs load.
            std::optional<TLibrariesPreload> preload(std::in_place);
            // A screen reader finds the program on the desktop's accessibility bus, when one runs.
            std::optional<olva::a11y::TAccessibilityBridge> accessibility(
                std::in_place, InstalledDataFolder(environment.ProgramFolder, OLVA_MODULES_FROM_PROGRAM));
            Application()->Run();
            accessibility.reset();
            // The start's helper threads are done long since; waited for now, a process ended at once
            // later (by the deadline of a termination) leaves no thread behind that nobody waited for.
            preload.reset();
            warmup.Finish();
            if (olva::win::TerminationSignal() != 0 && Application()->MainForm() == mainForm)
                mainForm->CloseOnSignal();
            // The settings and the bars' layout are written: a deadline that passed meanwhile ends the
            // program now.
            olva::win::TerminationWritesDone();
            // Folders made in place of a temporary folder whose name another user holds go with the run.
            RemoveReplacementToolFolders();
        } catch (Exception& e) {
            std::fprintf(stderr, "%s: %s\n", ApplicationTitle, e.Message().c_str());
            exitCode = 1;
        }
        SetWaitCursorHandler(nullptr);
    } // the libraries end here, the forms first, while the display is still there
    presenter.Stop();
    // Ended by a signal: the exit code says which, as a shell reports a process the signal ended.
    if (exitCode == 0 && olva::win::TerminationSignal() != 0) exitCode = 128 + olva::win::TerminationSignal();
    return exitCode;
}
