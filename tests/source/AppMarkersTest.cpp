// Bookmarks and regions as a user meets them: added through the main window's commands and their name
// dialog, listed in the two tool windows, followed through edits, renamed, deleted with the numbers of
// both lists kept in step, sorted by a column click, selected, saved and exported as files.
#include "AppTestSupport.h"
#include "audio/AudioEditor2.h"
#include "platform/rtl/FileUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Menu.h"
#include "platform/vcl/PopupMenu.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/help/HelpViewer.h"
#include "source/mainform/MainForm.h"
#include "source/markers/BookmarkForm.h"
#include "source/markers/MarkerRecords.h"
#include "source/markers/RegionForm.h"

#include <filesystem>
#include <functional>

namespace app_test {

namespace {

// Drives bookmarks and regions through the running program on a three-second stereo piece. The
// fixture writes the piece, opens it by a drop and finds the two list windows; its helpers select
// sound, answer the name dialog and click at screen points. Results are read from two sides that
// have to agree: the rows of the lists and the editor's own markers, tied together by the marker
// number. Answers to dialogs are queued before the command that opens them. Positions count
// frames, so Rate is one second of sound.
constexpr int Rate = 22050;

// What a list shows and holds: caption and the record's marker number, in list order.
struct TEntry {
    std::string Name;
    // Counts from 1 through bookmarks and regions together, in the order they were added, so one
    // list can have gaps: bookmarks 1 and 4, regions 2 and 3.
    int Index;
    friend bool operator==(const TEntry&, const TEntry&) = default;
    // Lets a failed comparison of lists show its entries, such as "Middle#1".
    friend std::ostream& operator<<(std::ostream& out, const TEntry& e) {
        return out << e.Name << "#" << e.Index;
    }
};

// Reads the rows from top to bottom and, on the way, checks that what each row displays agrees
// with the record behind it. A test that calls this thus also checks the display.
std::vector<TEntry> Entries(const TMarkerListForm& Form) {
    std::vector<TEntry> entries;
    for (int i = 0; i < Form.ListView->Items()->Count(); ++i) {
        const TListItem* item = Form.ListView->Items()->Item(i);
        EXPECT_EQ(item->Caption(), TMarkerListForm::RecordOf(item)->Name);
        // The number is in the last column, which is found by the count of columns and not by a
        // fixed position, so the check serves both windows.
        EXPECT_EQ(item->SubItems()->Strings(item->SubItems()->Count() - 1),
                  std::to_string(TMarkerListForm::RecordOf(item)->Index));
        entries.push_back({item->Caption(), TMarkerListForm::RecordOf(item)->Index});
    }
    return entries;
}

} // namespace

// A test has to call StartWithPiece before the other helpers, because the program does not run and
// the two window pointers are null until then.
class AppMarkersTest : public AppTest {
protected:
    // The base class goes first, as the folder the piece is written to comes from it.
    void SetUp() override {
        AppTest::SetUp();
        Piece = Documents + "piece.wav";
        WriteSound(Piece, TestPiece(Rate, 2, 3.0), Rate, 2, 1);
    }

    void StartWithPiece() {
        StartApp();
        Drop({Piece});
        ASSERT_EQ(MainForm->FileName, Piece);
        // Both windows exist from the program's start, hidden, so they can be found by name before
        // a list has been opened.
        Bookmarks = dynamic_cast<TBookmarkForm*>(Application()->FindComponent("BookmarkForm"));
        Regions = dynamic_cast<TRegionForm*>(Application()->FindComponent("RegionForm"));
        ASSERT_NE(Bookmarks, nullptr);
        ASSERT_NE(Regions, nullptr);
    }

    TAudioEditor2Position& Position() { return MainForm->AudioEditor->Position(); }

    // The -1 switches to a selection before its two ends are set. The selection is End - Start
    // frames long: from Rate to 2 * Rate it holds Rate frames, one second.
    void SelectFrames(std::int64_t Start, std::int64_t End) {
        Position().SetSelection(-1);
        Position().SetSelectionStart(Start);
        Position().SetSelectionEnd(End);
    }

    // The name dialog up now gets `Name` typed over its proposal, then OK.
    void ThenName(const std::string& Name) {
        // The name is captured by copy, since the step runs later, when the dialog is up. The
        // typed text replaces the proposal as a whole.
        Then([this, Name] { dynamic_cast<TEdit*>(ActiveForm()->FindComponent("EditName"))->SetText(Name); });
        ThenKey(VK_RETURN);
    }

    // The region is taken from the selection, so this comes first; the name is queued before the
    // command, which brings up the dialog.
    void AddRegion(const std::string& Name, std::int64_t Start, std::int64_t End) {
        SelectFrames(Start, End);
        ThenName(Name);
        Command(MainForm->ActionAddRegion);
    }

    // Setting the selection to 0 drops one left from an earlier step, so the bookmark is made from
    // the cursor.
    void SetBookmark(const std::string& Name, std::int64_t At) {
        Position().SetSelection(0);
        Position().SetCursor(At);
        ThenName(Name);
        Command(MainForm->ActionSetBookmark);
    }

    // A mouse click (or double click) on row `Index` of a list, with keys held.
    void ClickRow(TListView* List, int Index, bool Double = false, std::initializer_list<int> Held = {}) {
        // The click goes 20 pixels in from the row's left edge and half way down it, turned into
        // screen coordinates because the mouse input is given on the screen.
        const RECT row = List->Items()->Item(Index)->DisplayRect();
        const POINT p = List->ClientToScreen(POINT{row.left + 20, (row.top + row.bottom) / 2});
        // The keys go down before the first click and up after the last, so both clicks of a
        // double click carry them.
        for (int key : Held)
            olva::win::InjectKey(key, true);
        for (int i = 0; i < (Double ? 2 : 1); ++i)
            ClickAt(p);
        for (int key : Held)
            olva::win::InjectKey(key, false);
        Pump();
    }

    // Adds up the widths of the columns to the left and clicks 10 pixels into the wanted one: with
    // widths of 150 and 120, column 1 is clicked at 160. This holds for a list that is not
    // scrolled sideways.
    void ClickHeader(TListView* List, int Column) {
        int left = 0;
        for (int i = 0; i < Column; ++i)
            left += List->Columns()->Items(i)->Width();
        ClickAt(List->ClientToScreen(POINT{left + 10, List->HeaderHeight() / 2}));
        Pump();
    }

    // Keys go to a tool window's list as they would after the user clicked into it.
    void FocusList(TMarkerListForm* Form) {
        ::SetForegroundWindow(Form->Handle());
        // The activation is dealt with before the list gets the focus, so that a focus change that
        // comes with it does not follow SetFocus and undo it.
        Pump();
        Form->ListView->SetFocus();
        Pump();
    }

    std::string Piece;
    // Points at a window that the application holds; the fixture does not own it and must not
    // delete it.
    TBookmarkForm* Bookmarks = nullptr;
    TRegionForm* Regions = nullptr;
};

TEST_F(AppMarkersTest, ARegionAddedByTheDialogIsListedAndFollowsAnEditBeforeIt) {
    StartWithPiece();
    EXPECT_FALSE(Regions->Showing());
    SelectFrames(Rate, 2 * Rate);
    // This look at the proposal has to be queued before ThenName, which overwrites it.
    Then([this] {
        EXPECT_EQ(ActiveForm()->Caption(), "Enter Region Name");
        // The proposal names the file and the selection's times.
        EXPECT_EQ(dynamic_cast<TEdit*>(ActiveForm()->FindComponent("EditName"))->Text(),
                  "piece.wav@0:00:01.000-0:00:02.000");
    });
    ThenName("Middle");
    Command(MainForm->ActionAddRegion);
    ASSERT_TRUE(Regions->Showing());
    ASSERT_EQ(Entries(*Regions), (std::vector<TEntry>{{"Middle", 1}}));
    const TListItem* item = Regions->ListView->Items()->Item(0);
    EXPECT_EQ(item->SubItems()->Strings(0), "0:00:01.000-0:00:02.000");
    EXPECT_EQ(item->SubItems()->Strings(1), "piece.wav");
    TAudioEditor2Markers& markers = MainForm->AudioEditor->Markers();
    ASSERT_EQ(markers.Count(), 1);
    // Markers are numbered from 1. The getters below read whichever marker was made current here.
    markers.SetCurrent(1);
    EXPECT_EQ(markers.GetName(), "Middle");
    EXPECT_EQ(markers.GetLength(), Rate);

    // A quarter second cut from the start: the region moves with its sound.
    SelectFrames(0, Rate / 4);
    MainForm->AudioEditor->DeleteSelection();
    // A double click on a region's row selects its sound, which makes the region's present place
    // readable from the selection.
    ClickRow(Regions->ListView, 0, true);
    // Rate / 4 is 5512 in whole frames, so the start goes from 22050 to 16538 and the end from
    // 44100 to 38588. Both ends move by the same amount, so the length stays.
    EXPECT_EQ(Position().GetSelectionStart(), Rate - Rate / 4);
    EXPECT_EQ(Position().GetSelectionEnd(), 2 * Rate - Rate / 4);
}

// The lists show where the markers are after every change of the sound: deleting, cutting and trimming
// around them, undo and redo, an effect that shortens the sound, and deleting the whole of it.
TEST_F(AppMarkersTest, TheListsFollowTheMarkersThroughEveryChangeOfTheSound) {
    StartWithPiece();
    SetBookmark("B", 2 * Rate);
    AddRegion("R", Rate, 2 * Rate);
    // Reads the time column of the first row, which is enough because each list holds a single
    // marker in this test.
    const auto shown = [](const TMarkerListForm* Form) {
        return Form->ListView->Items()->Item(0)->SubItems()->Strings(0);
    };
    ASSERT_EQ(shown(Bookmarks), "0:00:02.000");
    ASSERT_EQ(shown(Regions), "0:00:01.000-0:00:02.000");
    // One edit and the times both lists have to show after it. The cases run in order on the same
    // document, so each one starts from what the previous one left; adding or moving a case
    // changes the expected times of those after it.
    struct Case {
        const char* Edit;
        std::function<void()> Run;
        const char* Bookmark;
        const char* Region;
    };
    const std::vector<Case> cases{
        {"delete before both",
         [&] {
             SelectFrames(Rate / 2, Rate);
             MainForm->ActionDelete->Execute();
         },
         "0:00:01.500", "0:00:00.500-0:00:01.500"},
        {"undo", [&] { MainForm->ActionUndo->Execute(); }, "0:00:02.000", "0:00:01.000-0:00:02.000"},
        {"redo", [&] { MainForm->ActionRedo->Execute(); }, "0:00:01.500", "0:00:00.500-0:00:01.500"},
        {"cut at the start",
         [&] {
             // A quarter second goes from in front of both markers: the bookmark moves from 1.5 to
             // 1.25 seconds, the region from 0.5-1.5 to 0.25-1.25.
             SelectFrames(0, Rate / 4);
             MainForm->ActionCut->Execute();
         },
         "0:00:01.250", "0:00:00.250-0:00:01.250"},
        {"trim to a selection",
         [&] {
             // Trimming keeps the sound from 0.25 to 2 seconds. What was cut off in front counts
             // like a deletion, so the times fall by 0.25; the part cut off at the end does not
             // touch them.
             SelectFrames(Rate / 4, 2 * Rate);
             MainForm->ActionTrim->Execute();
         },
         "0:00:01.000", "0:00:00.000-0:00:01.000"},
        {"speed twice as fast",
         [&] {
             // The default has to be set before the command, because the dialog opens with it and
             // is accepted unchanged by Return. At 200 percent the sound takes half the time, so
             // 1.000 becomes 0.500.
             GlobalVars().DefSpeedChange = 200;
             SelectFrames(0, Position().GetLength());
             ThenKey(VK_RETURN);
             Command(MainForm->ActionSpeedChange);
         },
         "0:00:00.500", "0:00:00.000-0:00:00.500"},
        {"delete everything",
         [&] {
             // With the whole sound gone the markers are not removed: both stay listed, drawn
             // together at time zero.
             SelectFrames(0, Position().GetLength());
             MainForm->ActionDelete->Execute();
         },
         "0:00:00.000", "0:00:00.000-0:00:00.000"},
    };
    for (const Case& c : cases) {
        c.Run();
        // Gives the lists the chance to take up the change before their texts are read.
        Pump();
        EXPECT_EQ(shown(Bookmarks), c.Bookmark) << c.Edit;
        EXPECT_EQ(shown(Regions), c.Region) << c.Edit;
    }
    EXPECT_EQ(Position().GetLength(), 0);
    EXPECT_TRUE(Unanswered.empty());
}

TEST_F(AppMarkersTest, ThreeExportedRegionsBecomeFilesOfTheirLengthsUnderNamesNoFileHad) {
    StartWithPiece();
    const std::string folder = Documents + "export/";
    std::filesystem::create_directories(folder);
    // Takes the name that "Two/Part:A" gets once the characters unfit for a file name are replaced
    // by underscores, so the export has to find another name and leave this file alone.
    const std::string existing = Root->Write("documents/export/Two_Part_A.wav", "a file of the user's");
    // The three regions last 500, 750 and 1000 milliseconds. The different lengths tell the two
    // regions named "One" apart in the exported files.
    AddRegion("One", 0, Rate / 2);
    AddRegion("Two/Part:A", Rate / 2, Rate * 5 / 4);
    AddRegion("One", Rate * 3 / 2, Rate * 5 / 2);
    MainForm->SetModified(false);
    TGlobalVars& vars = GlobalVars();
    vars.ExportFolder = folder;
    vars.ExportFormat = 7; // outside the list: exported as WAV
    Regions->ListView->SelectAll();
    Then([this] {
        EXPECT_EQ(ActiveForm()->Caption(), "Export Region(s)");
        auto* format = dynamic_cast<TComboBox*>(ActiveForm()->FindComponent("ComboBoxFormat"));
        EXPECT_EQ(format->Text(), ".wav");
    });
    ThenKey(VK_RETURN);
    ASSERT_TRUE(Regions->ActionExport->Execute());
    // The accepted dialog writes back the format it really used, so the 7 from outside the list is
    // replaced.
    EXPECT_EQ(vars.ExportFormat, 0);
    EXPECT_TRUE(Regions->ListView->Enabled());

    struct TFile {
        const char* Name;
        int Ms;
    };
    // The last region named "One", 1000 milliseconds long, gets the plain name and the first one
    // gets the "(1)": the export goes through the list from its end.
    for (const TFile& file :
         {TFile{"One.wav", 1000}, TFile{"One(1).wav", 500}, TFile{"Two_Part_A(1).wav", 750}}) {
        ASSERT_TRUE(FileExists(folder + file.Name)) << file.Name;
        const TDecoded sound = ReadSound(folder + file.Name);
        ASSERT_GT(sound.SampleRate, 0);
        // The samples of the channels lie interleaved, so the count is divided by the channels
        // before the rate: 44100 samples in stereo at 22050 are 22050 frames, or 1000
        // milliseconds.
        const double ms = 1000.0 * double(sound.Samples.size()) / sound.Channels / sound.SampleRate;
        EXPECT_NEAR(ms, file.Ms, 1.0) << file.Name;
    }
    EXPECT_EQ(Root->Read("documents/export/Two_Part_A.wav"), "a file of the user's");
    // The document stays as it was: its name, its mark and its length.
    EXPECT_EQ(MainForm->FileName, Piece);
    // The document was marked unmodified before the export, and this has to be unchanged; the test
    // that saves a region from a modified document expects 10 instead.
    EXPECT_EQ(MainForm->AudioEditor->Tag(), 11);
    EXPECT_EQ(MainForm->AudioEditor->Document().Length(), 3 * Rate);
    (void)existing;
}

TEST_F(AppMarkersTest, AnExportThatFailsStopsThereAndGivesTheListBack) {
    StartWithPiece();
    // A name longer than the file system takes: the file cannot be written.
    AddRegion(std::string(300, 'L'), 0, Rate);
    // The folder is there beforehand, so the failure comes from the file's name and not from the
    // folder.
    std::filesystem::create_directories(Documents + "export");
    GlobalVars().ExportFolder = Documents + "export/";
    GlobalVars().ExportFormat = 0;
    Regions->ListView->SelectAll();
    ThenKey(VK_RETURN);
    // The error leaves Execute as an exception. The list, disabled for the export, has to be
    // enabled again on that way out too, and no partly written file may stay behind.
    EXPECT_ANY_THROW(Regions->ActionExport->Execute());
    EXPECT_TRUE(Regions->ListView->Enabled());
    EXPECT_TRUE(std::filesystem::is_empty(Documents + "export"));
}

// The export goes into the folder shown: OK makes one that does not exist yet; one that cannot be made
// is refused by a message naming it, the dialog stays, and nothing is written.
TEST_F(AppMarkersTest, TheExportFolderIsMadeOrRefusedBeforeAnythingIsWritten) {
    StartWithPiece();
    AddRegion("Part", 0, Rate);
    // A plain file stands where the parent folder would have to be, so "blocked/regions" cannot be
    // made.
    Root->Write("documents/blocked", "a file where a folder would go");
    GlobalVars().ExportFormat = 0;
    Regions->ListView->SelectAll();
    const std::string refused = Documents + "blocked/regions";
    GlobalVars().ExportFolder = refused;
    // The steps follow the user: Return accepts the export dialog, the message is read, pictured
    // and closed by another Return, then the export dialog has to be in front again before Escape
    // leaves it.
    ThenKey(VK_RETURN);
    ThenReadBox();
    ThenPicture("export-folder-refused");
    ThenKey(VK_RETURN);
    Then([this] { EXPECT_EQ(ActiveForm()->Caption(), "Export Region(s)"); });
    ThenKey(VK_ESCAPE);
    // True here means that the action was handled, not that something was exported, since the
    // dialog was cancelled.
    EXPECT_TRUE(Regions->ActionExport->Execute());
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_EQ(BoxTexts[0],
              "The folder \"" + refused + "\" does not exist and can not be created. Please try again.");
    EXPECT_FALSE(std::filesystem::exists(refused));

    // Two levels are missing, "Music" and "Regions", and both have to be made. The path ends
    // without a slash, so the export has to put one before the file name.
    const std::string made = Documents + "Music/Regions";
    GlobalVars().ExportFolder = made;
    ThenKey(VK_RETURN);
    EXPECT_TRUE(Regions->ActionExport->Execute());
    // Still the one message from the refused folder: making a folder brings up none.
    EXPECT_EQ(BoxTexts.size(), 1u);
    EXPECT_TRUE(FileExists(made + "/Part.wav"));
    EXPECT_TRUE(Unanswered.empty());
}

TEST_F(AppMarkersTest, DeletingAMarkerRenumbersTheEntriesAboveItInBothWindows) {
    StartWithPiece();
    SetBookmark("Start", Rate / 10);
    AddRegion("Intro", 0, Rate / 2);
    AddRegion("Verse", Rate, 2 * Rate);
    SetBookmark("Late", 2 * Rate);
    ASSERT_EQ(Entries(*Bookmarks), (std::vector<TEntry>{{"Start", 1}, {"Late", 4}}));
    ASSERT_EQ(Entries(*Regions), (std::vector<TEntry>{{"Intro", 2}, {"Verse", 3}}));

    // The Delete key goes to the control with the focus, so the list needs it before the key is
    // sent.
    FocusList(Regions);
    ClickRow(Regions->ListView, 0);
    ThenReadBox();
    ThenKey('Y');
    // Removes "Intro", number 2. "Verse" goes from 3 to 2 and "Late", in the other window, from 4
    // to 3, while "Start" lies below and keeps 1.
    Key(VK_DELETE);
    ASSERT_EQ(BoxTexts, std::vector<std::string>{"Delete the selected region(s)?"});
    EXPECT_EQ(Entries(*Regions), (std::vector<TEntry>{{"Verse", 2}}));
    EXPECT_EQ(Entries(*Bookmarks), (std::vector<TEntry>{{"Start", 1}, {"Late", 3}}));
    // Each entry still names its own marker.
    TAudioEditor2Markers& markers = MainForm->AudioEditor->Markers();
    ASSERT_EQ(markers.Count(), 3);
    for (const TMarkerListForm* form :
         {static_cast<TMarkerListForm*>(Bookmarks), static_cast<TMarkerListForm*>(Regions)})
        for (const TEntry& entry : Entries(*form)) {
            markers.SetCurrent(entry.Index);
            EXPECT_EQ(markers.GetName(), entry.Name);
        }

    // Two bookmarks deleted at once (Ctrl+A selects them), the answer No first.
    FocusList(Bookmarks);
    ClickRow(Bookmarks->ListView, 0);
    Key('A', {VK_CONTROL});
    EXPECT_EQ(Bookmarks->ListView->SelCount(), 2);
    // The answer No comes first and has to leave both bookmarks, so the same selection can be
    // deleted with Yes afterwards.
    ThenKey('N');
    Key(VK_DELETE);
    EXPECT_EQ(Entries(*Bookmarks).size(), 2u);
    ThenKey('Y');
    Key(VK_DELETE);
    EXPECT_TRUE(Entries(*Bookmarks).empty());
    // Bookmarks 1 and 3 are gone. Just the one below "Verse" shifts it, from 2 to 1.
    EXPECT_EQ(Entries(*Regions), (std::vector<TEntry>{{"Verse", 1}}));
    EXPECT_EQ(markers.Count(), 1);
}

TEST_F(AppMarkersTest, RenamingChangesTheListOnlyAndAnEmptyNameIsRefused) {
    StartWithPiece();
    AddRegion("Middle", Rate, 2 * Rate);
    FocusList(Regions);
    ClickRow(Regions->ListView, 0);
    Then([this] {
        EXPECT_EQ(ActiveForm()->Caption(), "Enter Region Name");
        EXPECT_EQ(dynamic_cast<TEdit*>(ActiveForm()->FindComponent("EditName"))->Text(), "Middle");
    });
    // Blanks alone count as an empty name. The steps after this one read and close the refusal and
    // then find the dialog still up, ready for a second name.
    ThenName("   ");
    ThenReadBox();
    ThenKey(VK_RETURN);
    Then([this] {
        // The dialog stays up with its edit emptied.
        EXPECT_EQ(ActiveForm()->Name(), "AddRegionOrBookmarkForm");
        EXPECT_EQ(dynamic_cast<TEdit*>(ActiveForm()->FindComponent("EditName"))->Text(), "");
    });
    // Blanks around a real name are kept: the list and the exported file's name below both have
    // them.
    ThenName(" Bridge ");
    Key(VK_F2);
    EXPECT_EQ(BoxTexts, std::vector<std::string>{"You must enter a name. Please try again."});
    EXPECT_EQ(Entries(*Regions), (std::vector<TEntry>{{" Bridge ", 1}}));
    // The entry is tied to its marker by number and not by name, so the two names may differ after
    // a rename.
    MainForm->AudioEditor->Markers().SetCurrent(1);
    EXPECT_EQ(MainForm->AudioEditor->Markers().GetName(), "Middle");
    // The renamed entry keeps its times and file, and is exported under its new name.
    EXPECT_EQ(Regions->ListView->Items()->Item(0)->SubItems()->Strings(0), "0:00:01.000-0:00:02.000");
    GlobalVars().ExportFolder = Documents;
    GlobalVars().ExportFormat = 0;
    ThenKey(VK_RETURN);
    Regions->ActionExport->Execute();
    EXPECT_TRUE(FileExists(Documents + " Bridge .wav"));
    EXPECT_FALSE(FileExists(Documents + "Middle.wav"));
}

TEST_F(AppMarkersTest, SelectToBookmarkSelectsBetweenTwoAndOfferNothingWithOne) {
    StartWithPiece();
    SetBookmark("Late", 2 * Rate);
    FocusList(Bookmarks);
    ClickRow(Bookmarks->ListView, 0);
    // The selected bookmark is not offered as its own target, so with a single bookmark the box is
    // empty.
    Then([this] {
        EXPECT_EQ(ActiveForm()->Caption(), "Select to Boolmark");
        EXPECT_EQ(
            dynamic_cast<TComboBox*>(ActiveForm()->FindComponent("ComboBoxBookmarks"))->Items()->Count(), 0);
    });
    ThenKey(VK_RETURN);
    // An odd little selection set in advance: if OK with nothing to choose changed the selection,
    // these two numbers would be lost.
    SelectFrames(100, 200);
    Bookmarks->ActionSelectToBookmark->Execute();
    EXPECT_EQ(Position().GetSelectionStart(), 100);
    EXPECT_EQ(Position().GetSelectionEnd(), 200);

    SetBookmark("Early", Rate / 2);
    // The list keeps the order in which bookmarks were added, so "Late" is in row 0 although it
    // lies later in the sound.
    ClickRow(Bookmarks->ListView, 0); // "Late"
    Then([this] {
        auto* list = dynamic_cast<TComboBox*>(ActiveForm()->FindComponent("ComboBoxBookmarks"));
        ASSERT_EQ(list->Items()->Count(), 1);
        EXPECT_EQ(list->Text(), "Early");
    });
    ThenKey(VK_RETURN);
    Bookmarks->ActionSelectToBookmark->Execute();
    // The selection runs from the earlier bookmark to the later one, although the command was
    // given on the later one.
    EXPECT_EQ(Position().GetSelectionStart(), Rate / 2);
    EXPECT_EQ(Position().GetSelectionEnd(), 2 * Rate);

    // Goto Bookmark by a double click: the cursor at the bookmark, no selection.
    ClickRow(Bookmarks->ListView, 1, true);
    // Equal start and end mean a cursor without a selection; the selection made above has been
    // dropped.
    EXPECT_EQ(Position().GetSelectionStart(), Rate / 2);
    EXPECT_EQ(Position().GetSelectionEnd(), Rate / 2);
}

TEST_F(AppMarkersTest, CancellingSetBookmarkStillOpensTheListAndClosingKeepsItsPlace) {
    StartWithPiece();
    TGlobalVars& vars = GlobalVars();
    EXPECT_FALSE(Bookmarks->Showing());
    // Escape cancels the name dialog, so no marker is made, yet the command still shows the
    // bookmark window.
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionSetBookmark);
    EXPECT_TRUE(Bookmarks->Showing());
    EXPECT_EQ(Bookmarks->ListView->Items()->Count(), 0);
    EXPECT_EQ(MainForm->AudioEditor->Markers().Count(), 0);

    // A place on the main window, whose tool window the list is.
    const int left = MainForm->Left() + 30, top = MainForm->Top() + 40;
    vars.RegionFormLeft = left, vars.RegionFormTop = top, vars.RegionFormWidth = 420,
    vars.RegionFormHeight = 160;
    // The region list opens with a selection (the availability rule).
    SelectFrames(0, Rate / 4);
    Command(MainForm->ActionOpenRegionList);
    ASSERT_TRUE(Regions->Showing());
    EXPECT_EQ(Regions->Left(), left);
    EXPECT_EQ(Regions->Top(), top);
    EXPECT_EQ(Regions->Width(), 420);
    // Closing stores the window's present bounds in the settings, so the values set here have to
    // replace those it was opened with.
    Regions->SetBounds(60, 70, 500, 180);
    Regions->Close();
    EXPECT_FALSE(Regions->Showing());
    EXPECT_EQ(vars.RegionFormLeft, 60);
    EXPECT_EQ(vars.RegionFormTop, 70);
    EXPECT_EQ(vars.RegionFormWidth, 500);
    EXPECT_EQ(vars.RegionFormHeight, 180);
    // Hidden, not gone: the window comes back with what it listed.
    EXPECT_EQ(Application()->FindComponent("RegionForm"), Regions);
}

// The lists are tool windows of the main window: a place remembered off it (the main window moved since,
// or the settings came from another screen) opens on it, and an open list moves when the main window
// moves.
TEST_F(AppMarkersTest, AListOpensOnTheMainWindowAndMovesWithIt) {
    StartWithPiece();
    TGlobalVars& vars = GlobalVars();
    MainForm->SetBounds(200, 150, 900, 560);
    // The main window's edges after the call above: 200 + 900 = 1100 on the right and 150 + 560 =
    // 710 at the bottom.
    const RECT main{200, 150, 1100, 710};
    // The first two places lie off the main window and can be mended by moving the list. The third
    // is 1200 wide against a main window of 900, so the list has to be made narrower as well.
    const struct {
        const char* Name;
        int Left, Top, Width, Height;
    } places[] = {{"at the screen's corner", 0, 0, 550, 200},
                  {"past the bottom right", 1500, 900, 550, 200},
                  {"wider than the main window", 100, 300, 1200, 200}};
    for (const auto& p : places) {
        SCOPED_TRACE(p.Name);
        // Closing the list in the previous round stored its corrected place, so all four values
        // are set anew in each round.
        vars.BookmarkFormLeft = p.Left, vars.BookmarkFormTop = p.Top;
        vars.BookmarkFormWidth = p.Width, vars.BookmarkFormHeight = p.Height;
        Command(MainForm->ActionOpenBookmarkList);
        ASSERT_TRUE(Bookmarks->Showing());
        RECT r{};
        GetWindowRect(Bookmarks->Handle(), &r);
        EXPECT_TRUE(r.left >= main.left && r.top >= main.top && r.right <= main.right &&
                    r.bottom <= main.bottom)
            << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
        // The list has to be closed before the next round, because the remembered place is used
        // when it opens.
        Bookmarks->Close();
    }
    Command(MainForm->ActionOpenBookmarkList);
    const int left = Bookmarks->Left(), top = Bookmarks->Top();
    // From (200, 150) to (260, 110): the main window goes 60 to the right and 40 up at an
    // unchanged size, and the open list has to go the same way.
    MainForm->SetBounds(260, 110, 900, 560);
    Pump();
    EXPECT_EQ(Bookmarks->Left(), left + 60);
    EXPECT_EQ(Bookmarks->Top(), top - 40);
    // Minimized and restored, the main window comes back where it was: the list has not moved.
    ShowWindow(MainForm->Handle(), SW_MINIMIZE);
    ShowWindow(MainForm->Handle(), SW_RESTORE);
    Pump();
    // Had the list followed the minimizing or the restoring as a move, its place would now differ
    // from the one after the real move.
    EXPECT_EQ(Bookmarks->Left(), left + 60);
    EXPECT_EQ(Bookmarks->Top(), top - 40);
}

// The two lists opened one after the other at first start, where both remember the main window's
// bottom-right corner, open one above the other: neither hides the other, both on the main window.
TEST_F(AppMarkersTest, TheTwoListsOpenOneAboveTheOtherNotOneOverIt) {
    StartWithPiece();
    MainForm->SetBounds(200, 150, 900, 560);
    const RECT main{200, 150, 1100, 710};
    TGlobalVars& vars = GlobalVars();
    // Closing stores a list's place, so it has to come before the assignments below or it would
    // overwrite them.
    for (TMarkerListForm* list :
         {static_cast<TMarkerListForm*>(Bookmarks), static_cast<TMarkerListForm*>(Regions)})
        list->Close();
    // Both lists get the same rectangle, from (550, 510) to (1100, 710), so the second one to open
    // has to give way.
    vars.BookmarkFormLeft = vars.RegionFormLeft = main.right - 550;
    vars.BookmarkFormTop = vars.RegionFormTop = main.bottom - 200;
    vars.BookmarkFormWidth = vars.RegionFormWidth = 550;
    vars.BookmarkFormHeight = vars.RegionFormHeight = 200;
    Command(MainForm->ActionOpenBookmarkList);
    // The region list's command is available with a selection, so one is made before it is run.
    SelectFrames(0, Rate);
    Command(MainForm->ActionOpenRegionList);
    ASSERT_TRUE(Bookmarks->Showing());
    ASSERT_TRUE(Regions->Showing());
    RECT bookmarks{}, regions{}, overlap{};
    GetWindowRect(Bookmarks->Handle(), &bookmarks);
    GetWindowRect(Regions->Handle(), &regions);
    // IntersectRect gives zero when the two share no area; lists that just touch along an edge
    // therefore pass.
    EXPECT_FALSE(IntersectRect(&overlap, &bookmarks, &regions))
        << "the lists overlap: " << regions.left << "," << regions.top << " over " << bookmarks.left << ","
        << bookmarks.top;
    for (const RECT& r : {bookmarks, regions})
        EXPECT_TRUE(r.left >= main.left && r.top >= main.top && r.right <= main.right &&
                    r.bottom <= main.bottom)
            << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
    // Opened again while it shows, a list stays where the user has it.
    Regions->SetBounds(regions.left - 20, regions.top - 10, 550, 200);
    Command(MainForm->ActionOpenRegionList);
    // The list was moved by hand while open. Running the command again must neither put it back to
    // the remembered place nor push it away from the other list.
    EXPECT_EQ(Regions->Left(), regions.left - 20);
    EXPECT_EQ(Regions->Top(), regions.top - 10);
}

// The main window moved mostly off the screen: a list opened then opens on the screen, beside the part of
// the main window that shows, not with the main window off the edge.
TEST_F(AppMarkersTest, AListOpenedAfterTheMainWindowMovedOffTheEdgeOpensOnTheScreen) {
    StartWithPiece();
    RECT work{};
    SystemParametersInfo(SPI_GETWORKAREA, 0, &work, 0);
    TGlobalVars& vars = GlobalVars();
    // The remembered place is set directly, as if it came from before the main window moved.
    vars.BookmarkFormLeft = 600, vars.BookmarkFormTop = 500;
    vars.BookmarkFormWidth = 550, vars.BookmarkFormHeight = 200;
    // Leaves a strip of the main window 120 wide and 300 high in the corner of the work area. A
    // list 550 wide does not fit on it, so staying on the screen has to win over staying on the
    // main window.
    MainForm->SetBounds(work.right - 120, work.bottom - 300, 900, 560);
    Pump();
    Command(MainForm->ActionOpenBookmarkList);
    ASSERT_TRUE(Bookmarks->Showing());
    RECT r{};
    GetWindowRect(Bookmarks->Handle(), &r);
    EXPECT_TRUE(r.left >= work.left && r.top >= work.top && r.right <= work.right && r.bottom <= work.bottom)
        << r.left << "," << r.top << " - " << r.right << "," << r.bottom;
}

// A right click on a row selects it and opens the list's menu with the row's commands available at once,
// in both lists.
TEST_F(AppMarkersTest, ARightClickOnARowOffersItsCommandsAtOnce) {
    StartWithPiece();
    AddRegion("Middle", Rate, 2 * Rate);
    SetBookmark("Mark", Rate);
    // For each window, the commands that need a selected row; other items of its menu may be grey
    // and are not looked at.
    const struct {
        TMarkerListForm* List;
        std::vector<TAction*> Commands;
    } lists[] = {
        {Bookmarks, {Bookmarks->ActionGotoBookmark, Bookmarks->ActionRename, Bookmarks->ActionDelete}},
        {Regions, {Regions->ActionSelect, Regions->ActionRename, Regions->ActionDelete}}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.List->Name());
        l.List->ListView->ClearSelection();
        // The commands as the idle time left them: nothing selected.
        MainForm->UpdateActions();
        l.List->UpdateActions();
        Pump();
        // The commands have to be disabled beforehand. Otherwise finding them enabled in the menu
        // would not show that the right click brought them up to date.
        for (TAction* command : l.Commands)
            ASSERT_FALSE(command->Enabled()) << command->Name();
        FocusList(l.List);
        std::vector<std::string> grey;
        bool shown = false;
        // The menu has to be examined while it is open, so this runs during the waiting for input.
        // It returns false until the menu has a window, then notes the grey items, closes the menu
        // and returns true to end.
        WhenInputWaits([&] {
            if (l.List->PopupMenu->ActiveWindow() == nullptr) return false;
            shown = true;
            TMenuItem* items = l.List->PopupMenu->Items();
            for (int i = 0; i < items->Count(); ++i)
                for (TAction* command : l.Commands)
                    if (items->Items(i)->Action() == command && !items->Items(i)->Enabled())
                        grey.push_back(command->Name());
            l.List->PopupMenu->CloseMenu();
            return true;
        });
        const RECT row = l.List->ListView->Items()->Item(0)->DisplayRect();
        const POINT p = l.List->ListView->ClientToScreen(POINT{row.left + 20, (row.top + row.bottom) / 2});
        // The pointer is moved to the row first; press and release then fall on the same point,
        // which makes a plain right click.
        olva::win::InjectMouse(olva::win::MouseAction::Move, p.x, p.y);
        olva::win::InjectMouse(olva::win::MouseAction::RightDown, p.x, p.y);
        olva::win::InjectMouse(olva::win::MouseAction::RightUp, p.x, p.y);
        Pump();
        // Without this check a menu that did not open would leave the list of grey items empty and
        // let the test pass.
        EXPECT_TRUE(shown) << "no menu came";
        EXPECT_EQ(l.List->ListView->SelCount(), 1);
        EXPECT_EQ(grey, std::vector<std::string>{}) << "grey in the menu of a selected row";
    }
}

TEST_F(AppMarkersTest, ColumnClicksSortTheListAndTheFirstOnNameSortsDescending) {
    StartWithPiece();
    // Added in an order that is neither sorted by name nor by time, so the first click has to
    // change something. By time they run gamma, beta, Alpha, which happens to be the descending
    // order of the names too.
    AddRegion("beta", Rate, Rate + 10);
    AddRegion("Alpha", 2 * Rate, 2 * Rate + 10);
    AddRegion("gamma", 0, 10);
    // Goes through Entries, so after each sorting the rows are also checked against their records.
    auto names = [this] {
        std::vector<std::string> out;
        for (const TEntry& e : Entries(*Regions))
            out.push_back(e.Name);
        return out;
    };
    ClickHeader(Regions->ListView, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"gamma", "beta", "Alpha"}));
    ClickHeader(Regions->ListView, 0);
    EXPECT_EQ(names(), (std::vector<std::string>{"Alpha", "beta", "gamma"}));
    ClickHeader(Regions->ListView, 1); // by time, ascending
    EXPECT_EQ(names(), (std::vector<std::string>{"gamma", "beta", "Alpha"}));
    // A region deleted from a sorted list still takes its own marker.
    ClickRow(Regions->ListView, 0);
    ThenKey('Y');
    FocusList(Regions);
    Key(VK_DELETE);
    // Row 0 held "gamma", marker 3, so the other two keep their numbers. Had the row's position
    // been taken for the number, marker 1, "beta", would have gone instead.
    EXPECT_EQ(Entries(*Regions), (std::vector<TEntry>{{"beta", 1}, {"Alpha", 2}}));
}

TEST_F(AppMarkersTest, SavingARegionWritesItAloneAndLeavesTheDocumentChangedAndNamed) {
    StartWithPiece();
    AddRegion("Middle", Rate, 2 * Rate);
    // Set on purpose: if saving the region were treated as saving the document, this state and the
    // caption would change.
    MainForm->SetModified(true);
    const std::string caption = MainForm->Caption();
    ClickRow(Regions->ListView, 0);
    // Saving asks twice, for the file and then for the WAV quality, so two answers are queued;
    // copying the region to a new file below asks the same.
    ThenChooseFile(Documents + "middle.wav");
    ThenKey(VK_RETURN); // the WAV quality dialog
    Regions->ActionSave->Execute();
    ThenChooseFile(Documents + "copy.wav");
    ThenKey(VK_RETURN);
    Regions->ActionCopyToNew->Execute();
    for (const char* name : {"middle.wav", "copy.wav"}) {
        ASSERT_TRUE(FileExists(Documents + name)) << name;
        const TDecoded sound = ReadSound(Documents + name);
        EXPECT_NEAR(1000.0 * double(sound.Samples.size()) / sound.Channels / sound.SampleRate, 1000.0, 1.0);
    }
    EXPECT_EQ(MainForm->FileName, Piece);
    EXPECT_EQ(MainForm->AudioEditor->Tag(), 10);
    EXPECT_EQ(MainForm->Caption(), caption);
    EXPECT_EQ(Position().GetSelectionStart(), Rate);
    EXPECT_EQ(Position().GetSelectionEnd(), 2 * Rate);
}

TEST_F(AppMarkersTest, CommandsOfAnEntryNeedOneSelectedAndSelectAllNeedsOne) {
    StartWithPiece();
    // One situation to check: whether the lists hold an entry, and whether it is selected. The
    // first decides about Select All, the second about the commands that work on an entry.
    struct TState {
        const char* What;
        bool Entry, Selected;
    };
    auto check = [this](const TState& state) {
        const std::vector<std::pair<TAction*, bool>> expected{
            {Regions->ActionSelect, state.Selected},
            {Regions->ActionRename, state.Selected},
            {Regions->ActionSave, state.Selected},
            {Regions->ActionCopyToNew, state.Selected},
            {Regions->ActionDelete, state.Selected},
            {Regions->ActionExport, state.Selected},
            {Regions->ActionSelectAll, state.Entry},
            {Regions->ActionHelp, true},
            {Bookmarks->ActionGotoBookmark, state.Selected},
            {Bookmarks->ActionSelectToBookmark, state.Selected},
            {Bookmarks->ActionRename, state.Selected},
            {Bookmarks->ActionDelete, state.Selected},
            {Bookmarks->ActionSelectAll, state.Entry},
            {Bookmarks->ActionHelp, true}};
        for (const auto& [action, enabled] : expected) {
            // Has the action work out its state now, without waiting for the program's idle time.
            action->Update();
            EXPECT_EQ(action->Enabled(), enabled) << state.What << ": " << action->Name();
        }
    };
    check({"empty lists", false, false});
    AddRegion("Middle", Rate, 2 * Rate);
    SetBookmark("Mark", Rate);
    // Clears what adding an entry may have left selected, so that the second situation really has
    // entries without a selection.
    Regions->ListView->ClearSelection();
    Bookmarks->ListView->ClearSelection();
    check({"an entry each, none selected", true, false});
    Regions->ListView->SelectAll();
    Bookmarks->ListView->SelectAll();
    check({"the entries selected", true, true});
}

TEST_F(AppMarkersTest, ClosingTheDocumentEmptiesBothLists) {
    StartWithPiece();
    AddRegion("Middle", Rate, 2 * Rate);
    SetBookmark("Mark", Rate);
    // Marked as unmodified so that closing has no changes to ask about; no answer to such a
    // question is queued.
    MainForm->SetModified(false);
    Command(MainForm->ActionCloseFile);
    EXPECT_EQ(Regions->ListView->Items()->Count(), 0);
    EXPECT_EQ(Bookmarks->ListView->Items()->Count(), 0);
}

TEST_F(AppMarkersTest, HelpInEitherWindowShowsTheBookmarksAndRegionsPage) {
    StartWithPiece();
    std::vector<std::string> addresses;
    // Replaces the help viewer until the end of this test. The list it writes to is declared
    // before it and so outlives it.
    THelpViewerOverride viewer([&](HWND, const std::string& Address, UINT Command, DWORD_PTR) {
        EXPECT_EQ(Command, 0u);
        addresses.push_back(Address);
        return 1;
    });
    Command(MainForm->ActionOpenBookmarkList);
    // Both windows are asked in turn: F1 has to be pressed with the focus in the list, or the main
    // window would answer it.
    FocusList(Bookmarks);
    Key(VK_F1);
    SelectFrames(0, Rate / 4);
    Command(MainForm->ActionOpenRegionList);
    FocusList(Regions);
    Key(VK_F1);
    ASSERT_EQ(addresses.size(), 2u);
    for (const std::string& address : addresses)
        EXPECT_TRUE(address.ends_with(".chm::/bookmarksandregions.htm")) << address;
}

TEST_F(AppMarkersTest, PicturesOfBothListsAndTheirDialogs) {
    StartWithPiece();
    Advance(1000); // the splash has gone
    // The picture is queued before the name, so it shows the dialog with its proposal. The region
    // is added here step by step because AddRegion queues the name at once.
    ThenPicture("dialog-region-name");
    ThenName("Intro");
    SelectFrames(0, Rate / 2);
    Command(MainForm->ActionAddRegion);
    AddRegion("Verse with a longer name", Rate, 2 * Rate);
    AddRegion("Ending", 2 * Rate, 3 * Rate);
    SetBookmark("Downbeat", Rate / 4);
    SetBookmark("Key change", Rate * 5 / 2);
    // At first start both lists sit on the main window's bottom-right corner; the user moves one up.
    Bookmarks->SetTop(Regions->Top() - Bookmarks->Height() - 8);
    FocusList(Regions);
    ClickRow(Regions->ListView, 1);
    FocusList(Bookmarks);
    ClickRow(Bookmarks->ListView, 0);
    // Paints what is still waiting to be drawn, so the saved pictures show the rows selected just
    // before.
    Regions->Update();
    Bookmarks->Update();
    EXPECT_TRUE(olva::win::SaveWindowPng(Regions->Handle(), PicturePath("region-list")));
    EXPECT_TRUE(olva::win::SaveWindowPng(Bookmarks->Handle(), PicturePath("bookmark-list")));
    EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("marker-lists-over-main-window")));
    ThenPicture("dialog-export-regions");
    // The dialog is pictured and then left by Escape, so nothing is exported.
    ThenKey(VK_ESCAPE);
    Regions->ActionExport->Execute();
    ThenPicture("dialog-select-to-bookmark");
    ThenKey(VK_ESCAPE);
    Bookmarks->ActionSelectToBookmark->Execute();
}

} // namespace app_test
