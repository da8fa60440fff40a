/*
 * Builds the bookmark list on top of the general marker list form and carries out its two bookmark
 * commands. The constructor hands the base its texts and the settings for the window's place and
 * size, then adds the columns, the actions and the menu made from them. The handlers start from
 * the selected record and reach the editor and the main window through the marker host, giving up
 * quietly when there is no record or no markers object.
 */
#include "source/markers/BookmarkForm.h"

#include "audio/AudioEditor2.h"
#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Menu.h"
#include "platform/vcl/PopupMenu.h"
#include "source/GlobalVars.h"
#include "source/dialogs/DialogSupport.h"
#include "source/markers/MarkerHost.h"
#include "source/markers/MarkerRecords.h"
#include "source/markers/MarkerWindows.h"
#include "source/markers/SelectToBookmarkForm.h"

#include <algorithm>
#include <memory>

TBookmarkForm::TBookmarkForm(TComponent* AOwner)
    : TMarkerListForm(
          AOwner,
          {"BookmarkForm", "Bookmark List", "Enter Bookmark Name", "Delete the selected bookmark(s)?"},
          {&TGlobalVars::BookmarkFormLeft, &TGlobalVars::BookmarkFormTop, &TGlobalVars::BookmarkFormWidth,
           &TGlobalVars::BookmarkFormHeight}) {
    TComponentLoading loading(this);
    // The list's form was scaled to the screen's density when its own building ended: the columns, added
    // after it, are given at 96 dpi and scaled here.
    for (auto [caption, width] : {std::pair{"Name", 300}, std::pair{"Time", 150}}) {
        TListColumn* column = ListView->Columns()->Add();
        column->SetCaption(caption);
        // At 144 dpi the 300 of the name column becomes 450.
        column->SetWidth(MulDiv(width, PixelsPerInch(), 96));
    }
    ListView->OnDblClick = TNotifyEvent(this, &TBookmarkForm::ListViewDblClick);

    using F = TBookmarkForm;
    ActionGotoBookmark = AddAction("ActionGotoBookmark", "&Goto Bookmark", "", TNeed::SelectedEntry,
                                   TNotifyEvent(this, &F::ActionGotoBookmarkExecute));
    ActionSelectToBookmark =
        AddAction("ActionSelectToBookmark", "Select To Bookmark", "", TNeed::SelectedEntry,
                  TNotifyEvent(this, &F::ActionSelectToBookmarkExecute));
    ActionRename = AddAction("ActionRename", "&Rename", "F2", TNeed::SelectedEntry,
                             TNotifyEvent(this, &F::ActionRenameExecute));
    ActionDelete = AddAction("ActionDelete", "&Delete", "Del", TNeed::SelectedEntry,
                             TNotifyEvent(this, &F::ActionDeleteExecute));
    ActionSelectAll = AddAction("ActionSelectAll", "Select All", "", TNeed::Entry,
                                TNotifyEvent(this, &F::ActionSelectAllExecute));
    ActionHelp =
        AddAction("ActionHelp", "Help", "F1", TNeed::Nothing, TNotifyEvent(this, &F::ActionHelpExecute));
    // The null entries take places of their own, so Select All is item 5 counting from 0. The
    // shortcut set below finds it by that number: an entry added, removed or moved ahead of it
    // needs the number changed too.
    SetMenuItems({ActionGotoBookmark, ActionSelectToBookmark, nullptr, ActionRename, ActionDelete,
                  ActionSelectAll, nullptr, ActionHelp});
    // Here Select All has its key on the menu item, not on the action.
    PopupMenu->Items()->Items(5)->SetShortCut(TextToShortCut("Ctrl+A"));
}

void TBookmarkForm::ListViewDblClick(TObject*) {
    // Runs the action rather than its handler, so a double click takes the same way as the menu
    // command.
    ActionGotoBookmark->Execute();
}

void TBookmarkForm::ActionGotoBookmarkExecute(TObject*) {
    const TMarkerRecord* record = SelectedRecord();
    if (record == nullptr || Markers() == nullptr) return;
    GoToMarker(*record);
    if (GlobalVars().OP_PlayAfterBookmark) Markers()->Host().Play();
}

void TBookmarkForm::ActionSelectToBookmarkExecute(TObject*) {
    const TMarkerRecord* from = SelectedRecord();
    if (from == nullptr || Markers() == nullptr) return;
    IMarkerHost& host = Markers()->Host();
    std::vector<const TBookmark*> others;
    // The starting bookmark is left out by comparing pointers, not times, so another bookmark at
    // the same time is still offered. The cast relies on this list's records being bookmarks.
    for (const TMarkerRecord* record : Records())
        if (record != from) others.push_back(static_cast<const TBookmark*>(record));
    std::unique_ptr<TSelectToBookmarkForm> dialog(
        TCustomForm::New<TSelectToBookmarkForm>(&host.MainWindow()));
    dialog->SetBookmarks(others);
    CenterOnOwner(*dialog, host.MainWindow());
    // Both ways out, a cancelled dialog and one without a choice, come before the editor is
    // touched, so they leave its current marker, cursor and selection alone.
    if (dialog->ShowModal() != mrOk) return;
    const TBookmark* to = dialog->Chosen();
    if (to == nullptr) return;
    host.FocusMainWindow();
    TAudioEditor2& editor = host.Editor();
    // GetPosition answers for the marker made current just before it, so each SetCurrent must stay
    // directly ahead of its read. The editor is left with the second bookmark as its current
    // marker.
    editor.Markers().SetCurrent(from->Index);
    const std::int64_t a = editor.Markers().GetPosition();
    editor.Markers().SetCurrent(to->Index);
    const std::int64_t c = editor.Markers().GetPosition();
    TAudioEditor2Position& position = editor.Position();
    position.SetSelection(0);
    position.SetCursor(a);
    position.SetSelection(-1);
    // The other bookmark may lie before or after the first: from 900 to 300 selects 300 to 900,
    // while the cursor was set to 900, the bookmark picked in the list.
    position.SetSelectionStart(std::min(a, c));
    position.SetSelectionEnd(std::max(a, c));
}
