/*
 * Links the two list windows with the editor behind the host. A new bookmark or region becomes an
 * editor marker first, is read back from there and then goes into its list as a record; deletions
 * and edits of the sound reach the entries through marker numbers, which both lists share. The
 * windows are held by weak links, so they are tested before calls on them.
 */
#include "source/markers/MarkerWindows.h"

#include "source/ToolWindowPlacement.h"

#include "audio/AudioEditor2.h"
#include "source/markers/AddRegionOrBookmarkForm.h"
#include "source/markers/BookmarkForm.h"
#include "source/markers/MarkerHost.h"
#include "source/markers/MarkerRecords.h"
#include "source/markers/RegionForm.h"

#include "platform/rtl/FileNames.h"

TMarkerWindows::TMarkerWindows(TComponent* AOwner, std::unique_ptr<IMarkerHost> Host,
                               TBookmarkForm* Bookmarks, TRegionForm* Regions)
    : TComponent(AOwner), FHost(std::move(Host)), FBookmarks(Bookmarks), FRegions(Regions) {
    if (Bookmarks != nullptr) Bookmarks->SetMarkers(this);
    if (Regions != nullptr) Regions->SetMarkers(this);
}

// The windows can outlive this object, so their plain pointers to it are cleared.
TMarkerWindows::~TMarkerWindows() {
    if (FBookmarks) FBookmarks->SetMarkers(nullptr);
    if (FRegions) FRegions->SetMarkers(nullptr);
}

void TMarkerWindows::ClearLists() {
    if (FBookmarks) FBookmarks->ClearList();
    if (FRegions) FRegions->ClearList();
}

void TMarkerWindows::FollowMarkers() {
    TAudioEditor2& editor = FHost->Editor();
    if (!editor.HasDocument()) return;
    const TAudioMarkers& markers = editor.Document().Markers();
    TAudioEditor2Position& position = editor.Position();
    const auto follow = [&](TMarkerRecord& Record) {
        // Marker numbers start at 1. An entry whose number the document does not have keeps its
        // last place and times.
        if (Record.Index < 1 || Record.Index > markers.Count()) return false;
        const TAudioMarker& marker = markers.Item(Record.Index);
        return Record.FollowMarker(marker.Position, marker.Length, position.SamplesToMs(marker.Position),
                                   position.SamplesToMs(marker.Position + marker.Length));
    };
    if (FBookmarks) FBookmarks->FollowMarkers(follow);
    if (FRegions) FRegions->FollowMarkers(follow);
}

void TMarkerWindows::FollowMainWindow(const TRect& Before) {
    // The leading :: in the loop picks the free function, which the member of the same name would
    // otherwise hide.
    for (TMarkerListForm* list :
         {static_cast<TMarkerListForm*>(FBookmarks.Get()), static_cast<TMarkerListForm*>(FRegions.Get())})
        if (list != nullptr && list->Showing()) ::FollowMainWindow(*list, Before);
}

// Both lists are walked because bookmarks and regions share one numbering: deleting marker 2 turns
// a region's 3 into 2 even if 2 was a bookmark.
void TMarkerWindows::MarkerDeleted(int Number) {
    if (FBookmarks) FBookmarks->RenumberAfter(Number);
    if (FRegions) FRegions->RenumberAfter(Number);
}

void TMarkerWindows::OpenBookmarkList() {
    if (FBookmarks) FBookmarks->OpenList(FRegions.Get());
}

void TMarkerWindows::OpenRegionList() {
    if (FRegions) FRegions->OpenList(FBookmarks.Get());
}

void TMarkerWindows::SetBookmark() {
    FHost->StopIfBusy();
    TAudioEditor2& editor = FHost->Editor();
    const std::int64_t start = editor.Position().GetSelectionStart();
    std::string name = ExtractFileName(FHost->DocumentFileName()) + "@" +
                       MarkerTimeText(editor.Position().SamplesToMs(start));
    if (AskMarkerName(FHost->MainWindow(), "Enter Bookmark Name", name)) {
        TAudioEditor2Markers& markers = editor.Markers();
        markers.Add(start, 0, name, "Bookmark");
        // The added marker is taken to be the last one; making it current lets the getters below
        // read its values back from the editor.
        markers.SetCurrent(markers.Count());
        const std::int64_t position = markers.GetPosition();
        auto bookmark = std::make_unique<TBookmark>(MakeBookmarkRecord(
            markers.GetName(), position, markers.GetCurrent(), editor.Position().SamplesToMs(position)));
        if (FBookmarks) FBookmarks->Append(std::move(bookmark));
    }
    // This is outside the name question, so the list opens even after a cancel.
    if (FBookmarks && !FBookmarks->Showing()) FBookmarks->OpenList(FRegions.Get());
}

void TMarkerWindows::AddRegion() {
    FHost->StopIfBusy();
    TAudioEditor2& editor = FHost->Editor();
    TAudioEditor2Position& position = editor.Position();
    const std::int64_t start = position.GetSelectionStart();
    const std::int64_t end = position.GetSelectionEnd();
    const std::string fileName = ExtractFileName(FHost->DocumentFileName());
    std::string name = fileName + "@" + MarkerTimeText(position.SamplesToMs(start)) + "-" +
                       MarkerTimeText(position.SamplesToMs(end));
    if (AskMarkerName(FHost->MainWindow(), "Enter Region Name", name)) {
        TAudioEditor2Markers& markers = editor.Markers();
        // The editor takes a length, not an end: a selection from 1000 to 1500 is added with
        // length 500.
        markers.Add(start, end - start, name, "Region");
        markers.SetCurrent(markers.Count());
        const std::int64_t from = markers.GetPosition();
        const std::int64_t length = markers.GetLength();
        auto region = std::make_unique<TRegion>(
            MakeRegionRecord(markers.GetName(), from, length, markers.GetCurrent(), FHost->DocumentFileName(),
                             position.SamplesToMs(from), position.SamplesToMs(from + length)));
        // With the window gone, the record is freed at the end of this block and the marker still
        // stays in the editor.
        if (FRegions) FRegions->Append(std::move(region));
    }
    if (FRegions && !FRegions->Showing()) FRegions->OpenList(FBookmarks.Get());
}
