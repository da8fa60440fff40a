/*
 * Loads a window menu and keeps its items in step with the window it serves. A menu is picked by
 * index and given the system's item pictures, may then be trimmed for a dialog, and gets its
 * enabled items and default item from the window's style bits and its minimized or maximized
 * state. Nothing is remembered between calls, so the items have to be worked out again after the
 * window changes. Copying is separate: it empties one menu and rebuilds it from another, item by
 * item.
 */
#include "ui/core/controls/SystemMenu.h"

#include "platform/win/Menus.h"
#include "platform/win/Painting.h"
#include "platform/win/WinUser.h"
#include "ui/core/controls/WindowUtils.h"

namespace {

constexpr UINT Disabled = MF_GRAYED | MF_DISABLED;

void SetItemBitmap(HMENU AMenu, UINT ACommand, HBITMAP ABitmap) {
    MENUITEMINFO info;
    info.fMask = MIIM_BITMAP;
    info.hbmpItem = ABitmap;
    SetMenuItemInfo(AMenu, ACommand, FALSE, &info);
}

} // namespace

HMENU uiLoadSystemMenu(int AIndex) {
    static constexpr int Resources[] = {16, 32, 48};
    if (AIndex < 0 || AIndex > 2) return nullptr;
    HMENU menu = LoadWindowMenuResource(Resources[AIndex]);
    if (menu == nullptr) return nullptr;
    MENUINFO info;
    // MNS_CHECKORBMP lets check marks and bitmaps share one column, and MIM_APPLYTOSUBMENUS
    // carries that style into the sub-menus.
    info.fMask = MIM_STYLE | MIM_APPLYTOSUBMENUS;
    info.dwStyle = MNS_CHECKORBMP;
    SetMenuInfo(menu, &info);
    SetItemBitmap(menu, SC_CLOSE, HBMMENU_POPUP_CLOSE);
    if (AIndex < 2) {
        SetItemBitmap(menu, SC_MINIMIZE, HBMMENU_POPUP_MINIMIZE);
        SetItemBitmap(menu, SC_MAXIMIZE, HBMMENU_POPUP_MAXIMIZE);
        SetItemBitmap(menu, SC_RESTORE, HBMMENU_POPUP_RESTORE);
    }
    return menu;
}

void uiUpdateSystemMenuItems(HWND AWnd, HMENU AMenu) {
    const DWORD style = static_cast<DWORD>(GetWindowLong(AWnd, GWL_STYLE));
    // Minimize and restore become enabled only in the branches that allow them, so a normal window
    // with neither box ends with both disabled.
    UINT size = MF_ENABLED, move = MF_ENABLED, minimize = Disabled, maximize = Disabled, restore = Disabled;
    UINT defaultItem = SC_CLOSE;
    // A minimized window never offers minimize, even with WS_MINIMIZEBOX, because that style is
    // only tested in the else branch.
    if (IsIconic(AWnd)) {
        size = Disabled;
        defaultItem = SC_RESTORE;
        restore = MF_ENABLED;
    } else if (style & WS_MINIMIZEBOX) {
        minimize = MF_ENABLED;
    }
    if (style & WS_MAXIMIZEBOX) {
        move = MF_ENABLED;
        maximize = MF_ENABLED;
        if (IsZoomed(AWnd)) {
            size = Disabled;
            restore = MF_ENABLED;
            maximize = Disabled;
            // A maximized window can still be moved while one of its sides is shorter than the
            // work area's. At 1920x1040 on a 1920x1040 work area neither side is shorter, so move
            // is disabled.
            if ((style & WS_CHILD) || !IsWindowSmallerThanWorkArea(AWnd)) move = Disabled;
        }
    } else {
        move = MF_ENABLED;
        maximize = Disabled;
    }
    // Size needs a sizing border as well as a suitable state; without WS_THICKFRAME the value
    // worked out above is ignored.
    EnableMenuItem(AMenu, SC_SIZE, MF_BYCOMMAND | ((style & WS_THICKFRAME) ? size : Disabled));
    EnableMenuItem(AMenu, SC_MINIMIZE, MF_BYCOMMAND | minimize);
    EnableMenuItem(AMenu, SC_MAXIMIZE, MF_BYCOMMAND | maximize);
    EnableMenuItem(AMenu, SC_RESTORE, MF_BYCOMMAND | restore);
    EnableMenuItem(AMenu, SC_MOVE, MF_BYCOMMAND | move);
    SetMenuDefaultItem(AMenu, defaultItem, FALSE);
}

void uiAdjustSystemMenu(HMENU AMenu, HWND AWnd, bool AIsDialog, bool ALockUpdate, DWORD AOptions) {
    if ((AOptions & 1) == 0) return;
    if (ALockUpdate) LockWindowUpdate(AWnd);
    try {
        if (AIsDialog) {
            DeleteMenu(AMenu, SC_TASKLIST, MF_BYCOMMAND);
            // The two deletions by position run from the higher to the lower, and before the
            // commands below are deleted. Removing position 5 first would shift the item at 7 to
            // 6.
            DeleteMenu(AMenu, 7, MF_BYPOSITION);
            DeleteMenu(AMenu, 5, MF_BYPOSITION);
            DeleteMenu(AMenu, SC_MAXIMIZE, MF_BYCOMMAND);
            DeleteMenu(AMenu, SC_MINIMIZE, MF_BYCOMMAND);
            DeleteMenu(AMenu, SC_SIZE, MF_BYCOMMAND);
            DeleteMenu(AMenu, SC_RESTORE, MF_BYCOMMAND);
        }
        uiUpdateSystemMenuItems(AWnd, AMenu);
    } catch (...) {
        // The system locks only one window at a time, so the lock is given back on the error path
        // too; otherwise this window would stay without drawing.
        if (ALockUpdate) LockWindowUpdate(nullptr);
        throw;
    }
    if (ALockUpdate) LockWindowUpdate(nullptr);
}

void uiCopyMenuItems(HMENU ASource, HMENU ADestination) {
    // With the same menu on both sides, emptying the destination would destroy the source before
    // it was read.
    if (ASource == ADestination || !IsMenu(ASource) || !IsMenu(ADestination)) return;
    // By position: separators and sub-menus have no command of their own to delete them by.
    for (int i = GetMenuItemCount(ADestination) - 1; i >= 0; --i)
        DeleteMenu(ADestination, static_cast<UINT>(i), MF_BYPOSITION);
    const int count = GetMenuItemCount(ASource);
    for (int i = 0; i < count; ++i) {
        MENUITEMINFO info;
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_DATA;
        if (!GetMenuItemInfo(ASource, static_cast<UINT>(i), TRUE, &info)) continue;
        info.dwTypeData = nullptr;
        info.cch = 0;
        // MIIM_TYPE would also cover the text, whose pointer has just been cleared. MIIM_FTYPE
        // passes on the item type alone, and the text follows in a second step.
        info.fMask &= ~MIIM_TYPE;
        info.fMask |= MIIM_FTYPE;
        InsertMenuItem(ADestination, static_cast<UINT>(i), TRUE, &info);
        // The item's text whole: its length first, then a buffer of that size.
        MENUITEMINFO extra;
        extra.fMask = MIIM_STRING | MIIM_BITMAP;
        extra.dwTypeData = nullptr;
        extra.cch = 0;
        if (GetMenuItemInfo(ASource, static_cast<UINT>(i), TRUE, &extra)) {
            std::string text(extra.cch, '\0');
            extra.dwTypeData = text.data();
            // The length reported excludes the terminator, so a text of 5 characters is fetched
            // with a count of 6; the string's own terminator provides the extra place.
            extra.cch = UINT(text.size() + 1);
            if (GetMenuItemInfo(ASource, static_cast<UINT>(i), TRUE, &extra)) {
                extra.dwTypeData = text.data();
                SetMenuItemInfo(ADestination, static_cast<UINT>(i), TRUE, &extra);
            }
        }
    }
    // Close ends up enabled whatever state was copied from the source.
    EnableMenuItem(ADestination, SC_CLOSE, MF_BYCOMMAND | Disabled);
    EnableMenuItem(ADestination, SC_CLOSE, MF_BYCOMMAND | MF_ENABLED);
}
