/*
 * Runs a tool window around a report list in which each item's data pointer owns one
 * heap-allocated marker record. Records enter through Append and leave through DeleteItem, the
 * destructor or a rename, so these places must keep item and record paired. Text on screen is a
 * copy: after a record changes, ShowRecord has to write it into the item again. Deleting entries
 * goes through the controller to the editor and then back to renumber the lists, while the
 * window's place travels between the global settings and the form on open and close.
 */
#include "source/markers/MarkerListForm.h"

#include "audio/AudioEditor2.h"
#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ActionList.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Menu.h"
#include "platform/vcl/PopupMenu.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/HelpAddress.h"
#include "source/ProgramEnvironment.h"
#include "source/ToolWindowPlacement.h"
#include "source/dialogs/DialogSupport.h"
#include "source/markers/AddRegionOrBookmarkForm.h"
#include "source/markers/MarkerHost.h"
#include "source/markers/MarkerRecords.h"
#include "source/markers/MarkerWindows.h"

// The texts are copied as pointers only, and the prompts are read much later, so the strings
// behind them must outlive the window.
TMarkerListForm::TMarkerListForm(TComponent* AOwner, const TTexts& Texts, TPlaceFields Place)
    : TForm(AOwner), FTexts(Texts), FPlace(Place) {
    TComponentLoading loading(this);
    SetName(Texts.Name);
    SetCaption(Texts.Caption);
    SetBorderStyle(bsSizeToolWin);
    SetPosition(poDesigned);
    SetBounds(0, 0, 550, 200);

    ActionList = new TActionList(this);
    ActionList->SetName("ActionList");
    PopupMenu = new TPopupMenu(this);
    PopupMenu->SetName("PopupMenu");

    ListView = new TListView(this);
    ListView->SetName(std::string("ListView") + Texts.Name);
    ListView->SetAlign(alClient);
    ListView->SetViewStyle(vsReport);
    ListView->SetMultiSelect(true);
    ListView->SetRowSelect(true);
    ListView->SetReadOnly(true);
    ListView->SetHideSelection(false);
    ListView->SetPopupMenu(PopupMenu);
    ListView->OnColumnClick = TLVColumnClickEvent(this, &TMarkerListForm::ListViewColumnClick);
    ListView->SetParent(this);

    OnShow = TNotifyEvent(this, &TMarkerListForm::FormShow);
    OnClose = TCloseEvent(this, &TMarkerListForm::FormClose);
}

// The items hold plain pointers, so the records are freed here, while the list view still exists;
// as a component owned by the form it goes only after this body.
TMarkerListForm::~TMarkerListForm() {
    for (int i = 0; i < ListView->Items()->Count(); ++i)
        delete RecordOf(ListView->Items()->Item(i));
}

TAction* TMarkerListForm::AddAction(const char* Name, const std::string& Caption, const char* ShortCut,
                                    TNeed Need, const TNotifyEvent& Handler) {
    auto* action = new TAction(this);
    action->SetName(Name);
    action->SetCaption(Caption);
    action->SetShortCut(TextToShortCut(ShortCut));
    action->SetActionList(ActionList);
    action->SetOnExecute(Handler);
    // The lambda copies Need, because the parameter is gone by the time the action asks for its
    // state. TNeed::Nothing leaves the action enabled in all cases, Entry needs at least one row
    // and SelectedEntry at least one selected row.
    action->OnUpdate = TNotifyEvent(
        [this, Need](TObject* Sender) {
            bool enabled = true;
            if (Need == TNeed::Entry) enabled = ListView->Items()->Count() > 0;
            if (Need == TNeed::SelectedEntry) enabled = ListView->SelCount() > 0;
            static_cast<TAction*>(Sender)->SetEnabled(enabled);
        },
        this);
    return action;
}

void TMarkerListForm::SetMenuItems(const std::vector<TAction*>& Actions) {
    for (TAction* action : Actions) {
        auto* item = new TMenuItem(this);
        if (action != nullptr)
            item->SetAction(action);
        else
            item->SetCaption("-");
        PopupMenu->Items()->Add(item);
    }
}

// ---- The list

TMarkerRecord* TMarkerListForm::RecordOf(const TListItem* Item) {
    // The cast is right only if the data was stored as a TMarkerRecord pointer, not as a pointer
    // to a derived type.
    return static_cast<TMarkerRecord*>(Item->Data());
}

// The pointers stay owned by their items and dangle once an entry is deleted or renamed, so they
// are for immediate use.
std::vector<TMarkerRecord*> TMarkerListForm::Records() const {
    std::vector<TMarkerRecord*> records;
    for (int i = 0; i < ListView->Items()->Count(); ++i)
        records.push_back(RecordOf(ListView->Items()->Item(i)));
    return records;
}

TMarkerRecord* TMarkerListForm::SelectedRecord() const {
    TListItem* item = ListView->Selected();
    return item != nullptr ? RecordOf(item) : nullptr;
}

void TMarkerListForm::ShowRecord(TListItem& Item, const TMarkerRecord& Record) {
    Item.SetCaption(Record.Name);
    TStringList* subItems = Item.SubItems();
    subItems->Clear();
    for (const std::string& text : Record.SubItemTexts())
        subItems->Add(text);
}

void TMarkerListForm::Append(std::unique_ptr<TMarkerRecord> Record) {
    TListItem* item = ListView->Items()->Add();
    ShowRecord(*item, *Record);
    item->SetData(Record.release());
}

void TMarkerListForm::DeleteItem(int Index) {
    TMarkerRecord* record = RecordOf(ListView->Items()->Item(Index));
    ListView->Items()->Delete(Index);
    delete record;
}

void TMarkerListForm::ClearList() {
    ListView->Items()->BeginUpdate();
    while (ListView->Items()->Count() > 0)
        DeleteItem(ListView->Items()->Count() - 1);
    ListView->Items()->EndUpdate();
}

void TMarkerListForm::RenumberAfter(int Number) {
    for (int i = 0; i < ListView->Items()->Count(); ++i) {
        TListItem* item = ListView->Items()->Item(i);
        TMarkerRecord* record = RecordOf(item);
        // With Number 3, entries 2, 4 and 5 become 2, 3 and 4. The rows can be sorted in any
        // order, so the whole list is walked.
        if (record->Index <= Number) continue;
        --record->Index;
        ShowRecord(*item, *record);
    }
}

void TMarkerListForm::FollowMarkers(const std::function<bool(TMarkerRecord&)>& Follow) {
    for (int i = 0; i < ListView->Items()->Count(); ++i) {
        TListItem* item = ListView->Items()->Item(i);
        if (Follow(*RecordOf(item))) ShowRecord(*item, *RecordOf(item));
    }
}

void TMarkerListForm::ListViewColumnClick(TObject*, TListColumn* Column) {
    const int column = Column->Index();
    SortByColumn(*ListView, column, FSort.Click(column));
}

// ---- The window

void TMarkerListForm::OpenList(const TMarkerListForm* Beside) {
    // A list that shows already stays where the user has it.
    if (!Showing()) {
        const TGlobalVars& vars = GlobalVars();
        // The record keeps the place in the pixels of a 96-dpi screen.
        PlaceOnMainWindow(*this,
                          ScreenPlacement({vars.*FPlace.Left, vars.*FPlace.Top, vars.*FPlace.Width,
                                           vars.*FPlace.Height, false}),
                          Beside);
    }
    Show();
}

void TMarkerListForm::FormShow(TObject*) {
    ApplyDialogFont(this);
}

void TMarkerListForm::FormClose(TObject*, TCloseAction&) {
    TGlobalVars& vars = GlobalVars();
    const TFormPlacement stored = StoredPlacement({Left(), Top(), Width(), Height(), false});
    vars.*FPlace.Left = stored.Left;
    vars.*FPlace.Top = stored.Top;
    vars.*FPlace.Width = stored.Width;
    vars.*FPlace.Height = stored.Height;
}

// ---- Commands

void TMarkerListForm::GoToMarker(const TMarkerRecord& Record) {
    IMarkerHost& host = FMarkers->Host();
    host.FocusMainWindow();
    TAudioEditor2& editor = host.Editor();
    // The order matters: GetPosition below answers for the current marker. The cursor thus follows
    // the editor's marker, not the position kept in the record.
    editor.Markers().SetCurrent(Record.Index);
    editor.Position().SetSelection(0);
    editor.Position().SetCursor(editor.Markers().GetPosition());
}

void TMarkerListForm::ActionRenameExecute(TObject*) {
    TListItem* item = ListView->Selected();
    if (item == nullptr) return;
    std::string name = RecordOf(item)->Name;
    if (!AskMarkerName(*this, FTexts.NamePrompt, name)) return;
    // The list keeps a renamed copy; the editor's marker keeps the name it was made with.
    TMarkerRecord* renamed = RecordOf(item)->Clone().release();
    renamed->Name = name;
    delete RecordOf(item);
    item->SetData(renamed);
    ShowRecord(*item, *renamed);
}

void TMarkerListForm::ActionDeleteExecute(TObject*) {
    if (Application()->MessageBox(FTexts.DeleteQuestion, ApplicationTitle,
                                  MB_YESNOCANCEL | MB_ICONQUESTION) != IDYES)
        return;
    if (FMarkers == nullptr || ListView->SelCount() == 0) return;
    IMarkerHost& host = FMarkers->Host();
    struct TUpdate {
        TListItems* Items;
        // EndUpdate runs from the destructor so that it is called on any way out of the loop, an
        // exception included.
        ~TUpdate() { Items->EndUpdate(); }
    } update{ListView->Items()};
    update.Items->BeginUpdate();
    // Going backwards keeps the indexes still to be visited valid. With rows 1 and 3 selected, row
    // 3 goes first and row 1 is still row 1.
    for (int i = ListView->Items()->Count() - 1; i >= 0; --i) {
        if (!ListView->Items()->Item(i)->Selected()) continue;
        host.FocusMainWindow();
        // The number is read afresh for each row because earlier deletions may have lowered it. If
        // row 0 has marker 5 and row 1 marker 2, deleting row 1 turns 5 into 4 before row 0 is
        // handled. It is copied because DeleteItem frees the record.
        const int number = RecordOf(ListView->Items()->Item(i))->Index;
        TAudioEditor2& editor = host.Editor();
        editor.Markers().SetCurrent(number);
        editor.Markers().DeleteCurrent();
        // The row goes before the renumbering, which then walks only the entries that remain in
        // this list.
        DeleteItem(i);
        FMarkers->MarkerDeleted(number);
    }
}

void TMarkerListForm::ActionSelectAllExecute(TObject*) {
    ListView->SelectAll();
}

void TMarkerListForm::ActionHelpExecute(TObject*) {
    ShowHelpPage(Handle(), "BookmarksandRegions");
}
