/*
 * Shows folders as a tree that is read from disk one level at a time, and links it to the caller's
 * callback. Each folder node's data points at its full path in FPaths, while a node without data
 * is a placeholder for subfolders still to be read. Expanding a node and selecting by path both go
 * through LoadChildren, which swaps the placeholder for the real folders. Selection changes reach
 * the callback once the form has been shown, and the callback steers the window with messages that
 * Dispatch handles, possibly while it is still being called.
 */
#include "platform/vcl/FolderBrowserForm.h"

#include "platform/rtl/FileNames.h"
#include "platform/rtl/FileUtils.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/TreeView.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace folderbrowserform_detail {

constexpr int ListedFolders = faDirectory | faReadOnly | faSymLink;

// Gives paths one spelling so that they can be compared as text: dots resolved, no trailing slash
// except for the root, and "/" for an empty path.
std::string Normalized(const std::string& Path) {
    std::string text = std::filesystem::path(Path).lexically_normal().string();
    if (text.size() > 1 && text.back() == '/') text.pop_back();
    return text.empty() ? std::string("/") : text;
}

// Whether a folder has a subfolder the tree would show (so that its node gets a button).
bool HasSubfolder(const std::string& Path) {
    // With an error code the iterator does not throw, so a folder that cannot be read counts as
    // having no subfolders. The increment sets ec anew, so an entry whose type cannot be read is
    // passed over without ending the scan.
    std::error_code ec;
    for (std::filesystem::directory_iterator
             it(Path, std::filesystem::directory_options::skip_permission_denied, ec),
         end;
         !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!name.empty() && name[0] != '.' && it->is_directory(ec)) return true;
    }
    return false;
}

// Tells whether Path is Folder or lies below it; both must be normalized. The character after the
// prefix has to be a slash, otherwise "/home/ab" would count as inside "/home/a". The root is
// handled first because its own slash is already that separator.
bool IsInside(const std::string& Path, const std::string& Folder) {
    if (Folder == "/") return true;
    return Path == Folder || (Path.size() > Folder.size() && Path.compare(0, Folder.size(), Folder) == 0 &&
                              Path[Folder.size()] == '/');
}

} // namespace folderbrowserform_detail

// Builds the controls and the top nodes. FInfo copies the structure but not what its pointers
// refer to, so the callback's data must outlast the form.
TFolderBrowserForm::TFolderBrowserForm(TComponent* AOwner, const BROWSEINFOA& Info)
    : TForm(AOwner), FInfo(Info) {
    using namespace folderbrowserform_detail;
    SetBorderStyle(bsDialog);
    SetPosition(poScreenCenter);
    SetCaption("Browse For Folder");
    SetClientSize(320, 360);

    FTitle = new TLabel(this);
    FTitle->SetAutoSize(false);
    FTitle->SetWordWrap(true);
    FTitle->SetShowAccelChar(false);
    FTitle->SetBounds(8, 8, 304, 30);
    FTitle->SetCaption(Info.lpszTitle != nullptr ? Info.lpszTitle : "");
    FTitle->SetParent(this);
    FStatus = new TLabel(this);
    FStatus->SetAutoSize(false);
    FStatus->SetShowAccelChar(false);
    FStatus->SetBounds(8, 40, 304, 16);
    FStatus->SetParent(this);

    FTree = new TTreeView(this);
    FTree->SetBounds(8, 60, 304, 250);
    FTree->SetReadOnly(true);
    FTree->SetHideSelection(false);
    FTree->SetParent(this);

    FOkButton = new TButton(this);
    FOkButton->SetCaption("OK");
    FOkButton->SetDefault(true);
    FOkButton->SetBounds(156, 322, 75, 23);
    FOkButton->SetParent(this);
    FOkButton->OnClick = TNotifyEvent(this, &TFolderBrowserForm::OkClick);
    FCancelButton = new TButton(this);
    FCancelButton->SetCaption("Cancel");
    FCancelButton->SetCancel(true);
    FCancelButton->SetModalResult(mrCancel);
    FCancelButton->SetBounds(237, 322, 75, 23);
    FCancelButton->SetParent(this);

    // The tree's top: the given root, else the home folder and the whole file system.
    const std::string rootPath = ItemListPath(Info.pidlRoot);
    // A root that is null or no longer a folder falls back to the usual top nodes. The home folder
    // is left out when it is "/" itself, which would give two equal nodes.
    if (!rootPath.empty() && DirectoryExists(rootPath)) {
        AddFolderNode(nullptr, Normalized(rootPath), Normalized(rootPath));
    } else {
        const char* home = std::getenv("HOME");
        if (home != nullptr && *home != '\0' && DirectoryExists(home) && Normalized(home) != "/")
            AddFolderNode(nullptr, Normalized(home), Normalized(home));
        AddFolderNode(nullptr, "/", "/");
    }
    // The first node is selected before the handlers are attached, so this does not count as a
    // change by the user; FormShow reports the starting selection.
    FTree->SetSelected(FTree->Items()->GetFirstNode());
    FTree->OnExpanding = TTVExpandingEvent(this, &TFolderBrowserForm::TreeExpanding);
    FTree->OnChange = TTVChangedEvent(this, &TFolderBrowserForm::TreeChange);
    SetActiveControl(FTree);
    OnShow = TNotifyEvent(this, &TFolderBrowserForm::FormShow);
}

TTreeNode* TFolderBrowserForm::AddFolderNode(TTreeNode* Parent, const std::string& Path,
                                             const std::string& Caption) {
    // The node keeps a pointer to this string. A deque leaves its elements in place when it grows
    // at the end, where a vector could move them and break the pointers of earlier nodes.
    FPaths.push_back(Path);
    TTreeNode* node = FTree->Items()->AddChildObject(Parent, Caption, &FPaths.back());
    // An empty child stands for subfolders not read yet, so that the node shows a button.
    if (folderbrowserform_detail::HasSubfolder(Path)) FTree->Items()->AddChild(node, "");
    return node;
}

void TFolderBrowserForm::LoadChildren(TTreeNode* Node) {
    TTreeNode* first = Node->GetFirstChild();
    // A first child with data is a real folder, and no child at all means there was nothing to
    // read. Only the placeholder lets the reading go on, so repeated calls add nothing twice.
    if (first == nullptr || first->Data() != nullptr) return; // read already
    const std::string path = *static_cast<std::string*>(Node->Data());
    FTree->Items()->BeginUpdate();
    first->Delete();
    for (const TFoundFile& found : FindFiles(path, "*", folderbrowserform_detail::ListedFolders))
        if ((found.Attr & faDirectory) != 0)
            AddFolderNode(Node, IncludeTrailingPathDelimiter(path) + found.Name, found.Name);
    FTree->Items()->EndUpdate();
}

void TFolderBrowserForm::TreeExpanding(TObject*, TTreeNode* Node, bool& AllowExpansion) {
    LoadChildren(Node);
    // If no folder turned up to replace the placeholder, the node has no children left and the
    // expansion is refused.
    AllowExpansion = Node->HasChildren();
}

std::string TFolderBrowserForm::SelectedPath() const {
    TTreeNode* node = FTree->Selected();
    if (node == nullptr || node->Data() == nullptr) return {};
    return *static_cast<std::string*>(node->Data());
}

// Walks down from a top node, loading one level per step: for "/usr/lib" it goes from "/" to
// "/usr" and then to "/usr/lib". The walk fails when no child holds the wanted path, for example
// because the folder does not exist or is not listed; the selection then stays as it was, though
// the levels read on the way remain loaded.
bool TFolderBrowserForm::SelectPath(const std::string& Path) {
    using namespace folderbrowserform_detail;
    if (Path.empty()) return false;
    const std::string wanted = Normalized(Path);
    // The deepest top node that holds the path (the home folder before the whole file system).
    TTreeNode* node = nullptr;
    for (TTreeNode* top = FTree->Items()->GetFirstNode(); top != nullptr; top = top->GetNextSibling())
        if (IsInside(wanted, *static_cast<std::string*>(top->Data()))) {
            node = top;
            break;
        }
    while (node != nullptr && *static_cast<std::string*>(node->Data()) != wanted) {
        LoadChildren(node);
        TTreeNode* next = nullptr;
        for (TTreeNode* child = node->GetFirstChild(); child != nullptr; child = child->GetNextSibling())
            if (child->Data() != nullptr && IsInside(wanted, *static_cast<std::string*>(child->Data()))) {
                next = child;
                break;
            }
        node = next;
    }
    if (node == nullptr) return false;
    FTree->SetSelected(node);
    // The selection is read back, so the answer is true only if the node is really the selected
    // one at the end.
    return FTree->Selected() == node;
}

int TFolderBrowserForm::Notify(UINT Msg, LPARAM Param) {
    // Without a callback or a window to name in the call, nothing is sent and the answer is 0.
    if (FInfo.lpfn == nullptr || !HandleAllocated()) return 0;
    return FInfo.lpfn(Handle(), Msg, Param, FInfo.lParam);
}

void TFolderBrowserForm::NotifySelection() {
    // Set before the callback runs, so that FormShow can tell that a selection was already
    // reported during BFFM_INITIALIZED.
    FSelectionReported = true;
    // The item list lives for the call only, as the browser's own does.
    PIDLIST_ABSOLUTE pidl = ILCreateFromPath(SelectedPath().c_str());
    Notify(BFFM_SELCHANGED, reinterpret_cast<LPARAM>(pidl));
    ILFree(pidl);
}

void TFolderBrowserForm::TreeChange(TObject*, TTreeNode*) {
    if (FInitialized) NotifySelection();
}

void TFolderBrowserForm::FormShow(TObject*) {
    if (FInitialized) return;
    // The flag goes up before the callback is told, so a selection it makes while handling
    // BFFM_INITIALIZED is reported through TreeChange. The check below then avoids a second
    // report, and a callback that selects nothing still hears of the starting folder. Showing the
    // form again repeats none of this.
    FInitialized = true;
    FSelectionReported = false;
    Notify(BFFM_INITIALIZED, 0);
    if (!FSelectionReported) NotifySelection();
}

void TFolderBrowserForm::OkClick(TObject*) {
    const std::string path = SelectedPath();
    // The button's state is checked here as well, since the callback can disable OK through
    // BFFM_ENABLEOK. The form then stays open.
    if (path.empty() || !FOkButton->Enabled()) return;
    FChosen = path;
    SetModalResult(mrOk);
}

void TFolderBrowserForm::Dispatch(TMessage& Message) {
    switch (Message.Msg) {
    case BFFM_SETSTATUSTEXTA:
        FStatus->SetCaption(Message.LParam != 0 ? reinterpret_cast<const char*>(Message.LParam) : "");
        Message.Result = 0;
        return;
    case BFFM_ENABLEOK:
        FOkButton->SetEnabled(Message.LParam != 0);
        Message.Result = 0;
        return;
    case BFFM_SETSELECTIONA: {
        std::string path;
        // WParam decides how LParam is read: nonzero means a text path, zero an item list. A null
        // LParam leaves the path empty in both cases, and SelectPath answers false for it.
        if (Message.WParam != 0) {
            if (Message.LParam != 0) path = reinterpret_cast<const char*>(Message.LParam);
        } else {
            path = ItemListPath(reinterpret_cast<PCIDLIST_ABSOLUTE>(Message.LParam));
        }
        Message.Result = SelectPath(path) ? 1 : 0;
        return;
    }
    default:
        break;
    }
    TForm::Dispatch(Message);
}
