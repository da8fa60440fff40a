#include "AppHarness.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/Timer.h"
#include "platform/win/SdlPresenter.h"
#include "source/ProgramEnvironment.h"
#include "source/ProgramStart.h"
#include "source/mainform/MainForm.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

// The resources embedded in this bench's executable, registered as the program's entry registers its own.
void OLVA_REGISTER_RESOURCES();

struct TAppHarness::TImpl {
    TStartupWarmup Warmup; // first, as in the program's entry
    olva::win::TSdlPresenter Presenter;
    bool Sdl = false;
    std::unique_ptr<TProgramLibraries> Libraries;
    TMainForm* MainForm = nullptr;
};

TAppHarness::TAppHarness(const std::string& Scratch, const std::string& ProgramFolder)
    : FImpl(std::make_unique<TImpl>()) {
    // The settings and the state (the kept edits, kept recordings) in the scratch folder: a run leaves
    // nothing behind in the user's own, and the disk a run takes is counted where it is.
    std::filesystem::create_directories(Scratch + "/config");
    std::filesystem::create_directories(Scratch + "/state");
    ::setenv("XDG_CONFIG_HOME", (Scratch + "/config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (Scratch + "/state").c_str(), 1);
    SetProgramEnvironment({ProgramFolder, {}});
    if (std::getenv("DISPLAY") != nullptr) FImpl->Sdl = FImpl->Presenter.Start();
    FImpl->Libraries = std::make_unique<TProgramLibraries>(&OLVA_REGISTER_RESOURCES);
}

TAppHarness::~TAppHarness() {
    if (FImpl->MainForm != nullptr) FImpl->MainForm->SetModified(false);
    FImpl->Libraries.reset();
    if (FImpl->Sdl) FImpl->Presenter.Stop();
}

TMainForm* TAppHarness::Start() {
    FImpl->MainForm = StartProgram();
    FImpl->MainForm->Show();
    // No welcome window: it would wait for a user in its own loop the first time a bench runs the loop.
    FImpl->MainForm->TimerAfterShow->SetEnabled(false);
    DrawPending();
    return FImpl->MainForm;
}

void TAppHarness::DrawPending() {
    FImpl->MainForm->Update();
    Application()->ProcessMessages();
    if (FImpl->Sdl) FImpl->Presenter.PresentChanged();
}

bool TAppHarness::RealScreen() const {
    return FImpl->Sdl;
}

void ReportFigure(const char* File, const std::string& Name, double Value) {
    if (File == nullptr) return;
    if (std::FILE* out = std::fopen(File, "a")) {
        std::fprintf(out, "%s %.6f\n", Name.c_str(), Value);
        std::fclose(out);
    }
}
