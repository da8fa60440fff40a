// The welcome window: the first steps after start (new file, recording, opening, CD tracks, speech),
// the three most recent files, and the tutorials. It closes with OK and a result code when the user
// picks a step or a recent file; the main window carries the choice out.
#pragma once

#include "platform/vcl/Form.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class TButton;
class TCheckBox;
class TImage;
class TLabel;
class TLinkLabel;
namespace olva::win {
class TScreenDensityFollower;
}

class TWelcomeStartForm : public TForm {
public:
    // `RecentFiles` is the program's recent-files list now, newest first (what the recent-list file holds
    // once the program writes it); `ClearRecentList` empties that list and its file.
    TWelcomeStartForm(TComponent* AOwner, std::vector<std::string> RecentFiles,
                      std::function<void()> ClearRecentList);
    ~TWelcomeStartForm() override;

    // Result codes: 1 new file, 2 new recording, 3 open, 4 load from CD, 5 text to speech, 6 the recent
    // file ChosenFile(); 0 while nothing was chosen.
    int ResultCode() const { return FResultCode; }
    const std::string& ChosenFile() const { return FChosenFile; }

    // The recent-file labels from the recent-files list: its first three paths, each showing the file's
    // name with its path as hint; labels beyond the list, and "Clear" without one, are hidden. The window
    // then lays itself out to what it shows.
    void FillRecentFiles();

    TImage* ImageMain = nullptr;
    TLinkLabel* LabelNewFile = nullptr;
    TLinkLabel* LabelNewRecording = nullptr;
    TLinkLabel* LabelTextToSpeech = nullptr;
    TLinkLabel* LabelLoadFromCD = nullptr;
    TLabel* LabelRecentFiles = nullptr;
    TLinkLabel* lab1 = nullptr;
    TLinkLabel* lab2 = nullptr;
    TLinkLabel* lab3 = nullptr;
    TLinkLabel* labClear = nullptr;
    TLinkLabel* LabelMore = nullptr;
    TLabel* LabelTutorial = nullptr;
    std::array<TLinkLabel*, 4> LabelTutorials{};
    TCheckBox* CheckBoxShowAtStart = nullptr;
    TLinkLabel* LabelShowAtStart = nullptr;
    TButton* ButtonClose = nullptr;

    // The window's background, which the welcome picture's foot fades into.
    static constexpr TColor BackgroundColor = RGB(24, 38, 54);

private:
    void FormShow(TObject* Sender);
    void Choose(int Code, const std::string& File = {});
    void RecentFileClick(TObject* Sender);
    void ClearClick(TObject* Sender);
    void TutorialClick(TObject* Sender);
    void ShowAtStartLinkClick(TObject* Sender);
    void CheckBoxShowAtStartClick(TObject* Sender);
    void LoadPicture();
    // Places the links below the recent files, the tutorials below them and the foot below both, and
    // sizes the window to hold them: no empty band where recent files are missing.
    void LayOut();

    std::vector<std::string> FRecentFiles;
    std::function<void()> FClearRecentList;
    int FResultCode = 0;
    std::string FChosenFile;
    // The banner drawn for the screen's density is taken again when the density changes.
    std::unique_ptr<olva::win::TScreenDensityFollower> FDensityFollower;
};
