/*
 * Runs the shell's modal folder browser and turns the item list it returns into a path; meanwhile
 * the callback sets the starting folder and reacts to selection changes.
 */
#include "source/FolderBrowse.h"

#include "platform/vcl/FolderBrowser.h"
#include "platform/win/WinUser.h"

#include <memory>

namespace folder_browse_detail {

struct TItemListFree {
    void operator()(ITEMIDLIST* list) const { ILFree(list); }
};
using TItemList = std::unique_ptr<ITEMIDLIST, TItemListFree>;

int BrowseCallback(HWND window, UINT message, LPARAM param, LPARAM data) {
    if (message == BFFM_INITIALIZED) {
        // TRUE marks data as a path string rather than an item list.
        SendMessage(window, BFFM_SETSELECTION, TRUE, data); // data: the starting folder's path
    } else if (message == BFFM_SELCHANGED) {
        const std::string path = ItemListPath(reinterpret_cast<PCIDLIST_ABSOLUTE>(param));
        SendMessage(window, BFFM_SETSTATUSTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
        SendMessage(window, BFFM_ENABLEOK, 0, path.empty() ? 0 : 1);
    }
    return 0;
}

} // namespace folder_browse_detail

bool BrowseForFolder(HWND owner, std::string& folder, const std::string& title, UINT flags,
                     const std::string& root) {
    using namespace folder_browse_detail;
    TItemList rootList;
    if (!root.empty()) {
        PIDLIST_ABSOLUTE parsed = nullptr;
        // A root that cannot be parsed is no error: rootList stays null and the browser shows its
        // default root.
        if (SUCCEEDED(SHParseDisplayName(root.c_str(), nullptr, &parsed, 0, nullptr))) rootList.reset(parsed);
    }
    char displayName[BFF_MAX_PATH] = {};
    BROWSEINFOA info;
    info.hwndOwner = owner;
    info.pidlRoot = rootList.get();
    info.pszDisplayName = displayName;
    info.lpszTitle = title.c_str();
    info.ulFlags = flags;
    info.lpfn = BrowseCallback;
    // Comes back to the callback as data; the pointer stays valid because folder is not assigned
    // until the browser has closed.
    info.lParam = reinterpret_cast<LPARAM>(folder.c_str());
    TItemList chosen(SHBrowseForFolder(&info));
    if (!chosen) return false;
    // A folder however deep: its path is taken whole.
    const std::string path = ItemListPath(chosen.get());
    // A choice without a path counts as a cancel, so folder keeps its value.
    if (path.empty()) return false;
    folder = path;
    return true;
}
