// The two views of the recent files: the recent-files list item (at most five paths, kept in the
// recent-list file) and the recent-documents pane (every existing file, newest first).
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/Screen.h"
#include "source/GlobalVars.h"
#include "source/ProgramEnvironment.h"
#include "source/RecentFilesFile.h"
#include "source/WindowFileWrite.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RecentLists.h"

void TMainForm::LoadRecentPane() {
    const std::string path = GlobalVars().DataFolder + RecentFilesFileName;
    if (!FileExists(path)) return;
    IRecentPaneItems& pane = Bars().Ribbon().GetExtraPaneItems();
    pane.Clear();
    const std::vector<std::string> lines = ReadRecentFilesFile(path);
    // From the last line up, each existing file goes to the top: the pane ends in file order, each
    // file once, at its first place.
    for (auto line = lines.rbegin(); line != lines.rend(); ++line)
        if (FileExists(*line)) PutFileOnTopOfRecentPane(pane, *line);
}

void TMainForm::ClearRecentList() {
    Bars().MRUFiles().Clear();
    const std::string path = GlobalVars().DataFolder + RecentFilesFileName;
    // Asked for from a dialog (the options, the welcome window): that one is held while the file is written.
    TCustomForm* asking = Screen()->ActiveForm();
    WriteFilesWithWindowPainted(
        asking != nullptr ? static_cast<TWinControl&>(*asking) : *this,
        [path, lines = Bars().MRUFiles().LinesToSave(path)] { WriteRecentFilesFile(path, lines); });
    Bars().Ribbon().GetExtraPaneItems().Clear();
}

void TMainForm::AddToRecentLists(const std::string& Path) {
    // One file is one entry however it was named (a relative name given at start, "./", "//").
    const std::string path = RecentEntryPath(Path);
    Bars().MRUFiles().RemoveItem(path);
    Bars().MRUFiles().AddItem(path);
    if (FileExists(path)) PutFileOnTopOfRecentPane(Bars().Ribbon().GetExtraPaneItems(), path);
}

void TMainForm::RemoveFromRecentPane(const std::string& Path) {
    RemoveFileFromRecentPane(Bars().Ribbon().GetExtraPaneItems(), Path);
}

void TMainForm::MRUFilesClick(int Index) {
    const std::vector<std::string>& items = Bars().MRUFiles().Items();
    if (Index < 0 || Index >= static_cast<int>(items.size())) return;
    OpenRecentFile(items[static_cast<std::size_t>(Index)]);
}

void TMainForm::OpenRecentFile(const std::string& Path) {
    // A click that reaches a recent list while a dialog holds the program opens nothing behind it.
    if (!TakesInput()) return;
    const std::string path = Path; // the lists change under the road
    if (FileExists(path)) {
        OpenAudioFile(path);
        return;
    }
    Application()->MessageBox("\"" + path + "\" was not found.", ApplicationTitle, MB_OK | MB_ICONERROR);
    Bars().MRUFiles().RemoveItem(path);
}
