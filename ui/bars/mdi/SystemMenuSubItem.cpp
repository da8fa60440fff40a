/*
 * Mirrors the system menu of a maximized MDI child as bar items and shows it under the child's
 * icon on the main menu. When the control is about to create its drop-down, it has the item
 * rebuild its links, so the entries reflect the window's menu at that moment. AddMenuEntries turns
 * menu entries into buttons and sub-items, and a clicked button sends its command to the child as
 * WM_SYSCOMMAND. FEntries tracks the made items through weak links, since they may be freed
 * elsewhere. The child is a bare window handle, so it is tested with IsWindow before its menu or
 * icon is fetched.
 */
#include "ui/bars/mdi/SystemMenuSubItem.h"

#include "platform/gdi/GdiControls.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/win/Menus.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/core/graphics/Canvas.h"

#include <string>

const TovBarItemControlClass ovSystemMenuSubItemControlClass{"TSystemMenuSubItemControl",
                                                             &ovMakeItemControl<TSystemMenuSubItemControl>};

namespace {
// WM_GETICON's kinds.
constexpr WPARAM IconSmall = 0;
constexpr WPARAM IconBig = 1;
// Longest entry text read from a menu.
constexpr int MenuTextLength = 1024;

// The program's own picture for an entry that shows one of the window menu's predefined bitmaps; they are
// placeholders the system draws itself, so the bar must draw them from its own glyphs. Null otherwise.
const char* PredefinedMenuGlyphName(HBITMAP ABitmap) {
    // These are reserved handle values and not real bitmaps, so comparing the handles is enough.
    if (ABitmap == HBMMENU_POPUP_CLOSE) return "OVBARCLOSE";
    if (ABitmap == HBMMENU_POPUP_RESTORE) return "OVBARRESTORE";
    if (ABitmap == HBMMENU_POPUP_MAXIMIZE) return "OVBARMAXIMIZE";
    if (ABitmap == HBMMENU_POPUP_MINIMIZE) return "OVBARMINIMIZE";
    return nullptr;
}
} // namespace

// ---- Item

TSystemMenuSubItem::~TSystemMenuSubItem() {
    ClearEntries();
}

void TSystemMenuSubItem::ClearEntries() {
    // The entries are the design controller's internal items; one it freed already is simply gone.
    std::vector<TWeakLink<TovBarItem>> entries;
    // The list is emptied before anything is freed, so code reached from Free finds no
    // half-cleared FEntries. Entries of sub-menus are in the same list, ahead of the sub-item that
    // holds them, and are freed first.
    entries.swap(FEntries);
    for (TWeakLink<TovBarItem>& entry : entries)
        if (TovBarItem* item = entry.Get()) item->Free();
}

// The old entries and links go before the window is tested, so a child that has been destroyed
// leaves an empty menu and not stale commands.
void TSystemMenuSubItem::RebuildLinks() {
    ClearEntries();
    ItemLinks()->Clear();
    if (FMDIChild == nullptr || !::IsWindow(FMDIChild)) return;
    // FALSE asks for the window's own copy of the menu, with its changes; TRUE would reset it to
    // the default.
    if (HMENU menu = ::GetSystemMenu(FMDIChild, FALSE)) AddMenuEntries(menu, ItemLinks());
}

// Calls itself for sub-menus, with the links of the new sub-item as the target. A separator makes
// no item but marks the next entry: "Restore", separator, "Close" gives two links, the second
// beginning a group. Separators in a row count once, and one at the end has no effect.
void TSystemMenuSubItem::AddMenuEntries(HMENU AMenu, TovBarItemLinks* ALinks) {
    bool beginGroup = false;
    const int count = ::GetMenuItemCount(AMenu);
    for (int position = 0; position < count; ++position) {
        char text[MenuTextLength + 1] = {};
        MENUITEMINFO info;
        info.fMask = MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_CHECKMARKS | MIIM_TYPE | MIIM_BITMAP;
        info.dwTypeData = text;
        info.cch = MenuTextLength;
        if (!::GetMenuItemInfo(AMenu, static_cast<UINT>(position), TRUE, &info)) continue;
        if ((info.fType & MFT_SEPARATOR) != 0) {
            beginGroup = true;
            continue;
        }
        std::string caption = text;
        // A bitmap entry delivers no text through the item info, so its string is asked for
        // separately by position.
        if ((info.fType & MFT_BITMAP) != 0) {
            char bitmapText[MenuTextLength + 1] = {};
            ::GetMenuString(AMenu, static_cast<UINT>(position), bitmapText, MenuTextLength, MF_BYPOSITION);
            caption = bitmapText;
        }
        // "Caption\tShortcut"
        std::string shortCut;
        if (const std::size_t tab = caption.find('\t'); tab != std::string::npos) {
            // The shortcut is copied before the caption is cut, or it would be lost:
            // "Close\tAlt+F4" becomes the caption "Close" and the shortcut "Alt+F4".
            shortCut = caption.substr(tab + 1);
            caption.resize(tab);
        }
        TovBarItem* entry = nullptr;
        if (info.hSubMenu != nullptr) {
            auto* sub = new TovBarSubItem(Owner());
            AddMenuEntries(info.hSubMenu, sub->ItemLinks());
            entry = sub;
        } else {
            auto* button = new TovBarButton(Owner());
            // The handler captures the window handle by value, so an entry keeps addressing the
            // window it was built for, even if SetMDIChild is called later.
            const HWND child = FMDIChild;
            // The tag carries the menu command's identifier, which the click handler reads back
            // from the sender and sends to the child.
            button->SetTag(static_cast<std::intptr_t>(info.wID));
            button->SetOnClick(TNotifyEvent(
                [child](TObject* ASender) {
                    if (auto* item = dynamic_cast<TovBarItem*>(ASender))
                        ::SendMessage(child, WM_SYSCOMMAND, static_cast<WPARAM>(item->Tag()), 0);
                },
                this));
            if ((info.fState & MFS_CHECKED) != 0) {
                button->SetButtonStyle(bsChecked);
                button->SetDown(true);
            }
            entry = button;
        }
        BarDesignController()->RegisterInternalItem(entry, Owner());
        FEntries.emplace_back(entry);
        entry->SetCaption(caption);
        entry->SetEnabled((info.fState & MFS_GRAYED) == 0);
        if (!shortCut.empty()) entry->SetShortCut(TextToShortCut(shortCut));
        if (const char* glyphName = PredefinedMenuGlyphName(info.hbmpItem)) entry->SetOwnGlyph(glyphName);
        TovBarItemLink* link = ALinks->AddItem(entry);
        link->SetBeginGroup(beginGroup);
        beginGroup = false;
    }
}

// ---- Control

TSystemMenuSubItem* TSystemMenuSubItemControl::SystemMenuItem() const {
    // Null when the control's item is of another class; the callers here test for it.
    return dynamic_cast<TSystemMenuSubItem*>(Item());
}

HICON TSystemMenuSubItemControl::ChildIcon() const {
    TSystemMenuSubItem* item = SystemMenuItem();
    if (item == nullptr || item->MDIChild() == nullptr || !::IsWindow(item->MDIChild())) return nullptr;
    // The window keeps ownership of the icon it returns, so callers must not destroy it.
    auto icon = reinterpret_cast<HICON>(::SendMessage(item->MDIChild(), WM_GETICON, IconSmall, 0));
    if (icon == nullptr)
        icon = reinterpret_cast<HICON>(::SendMessage(item->MDIChild(), WM_GETICON, IconBig, 0));
    return icon;
}

void TSystemMenuSubItemControl::CreateSubMenuControl() {
    // The links have to be current before the base class creates the drop-down from the item.
    if (TSystemMenuSubItem* item = SystemMenuItem()) item->RebuildLinks();
    TovBarSubItemControl::CreateSubMenuControl();
}

void TSystemMenuSubItemControl::ControlActivate(bool AImmediately, bool AByMouse) {
    TovBarManager* manager = GetBarManager();
    if (manager != nullptr && manager->IsDragging()) return;
    TovBarSubItemControl::ControlActivate(AImmediately, AByMouse);
}

// Cannot be selected while the bars are being customized or designed; otherwise the base class
// decides.
bool TSystemMenuSubItemControl::CanSelect() const {
    TovBarManager* manager = GetBarManager();
    if (manager != nullptr && manager->IsCustomizingOrDesigning()) return false;
    return TovBarSubItemControl::CanSelect();
}

void TSystemMenuSubItemControl::DblClick() {
    TSystemMenuSubItem* item = SystemMenuItem();
    if (item == nullptr) return;
    // The handle is copied first, so nothing after the closing of the active bar control depends
    // on the item.
    const HWND child = item->MDIChild();
    TovBarManager::CloseActiveBarControl();
    if (child == nullptr || !::IsWindow(child)) return;
    // Asks for the command identifier, not the position. The result is -1 when the menu has no
    // default entry or, with flags of 0, when that entry is disabled; nothing is sent then.
    const UINT command = ::GetMenuDefaultItem(::GetSystemMenu(child, FALSE), FALSE, 0);
    if (command != static_cast<UINT>(-1)) ::SendMessage(child, WM_SYSCOMMAND, command, 0);
}

void TSystemMenuSubItemControl::DoPaint(const TRect& R, TovBarItemPaintType APaintType) {
    TuiCanvas* canvas = GetCanvas();
    TCustomovBarControl* bar = ParentBar();
    TovBarPainter* painter = GetPainter();
    if (canvas == nullptr || bar == nullptr || painter == nullptr) return;
    // The background is painted even if the child has no icon, so no earlier picture remains.
    painter->DrawItemParentBackground(bar, canvas->Handle(), bar->GetBackgroundBrush(), R);
    HICON icon = ChildIcon();
    if (icon == nullptr) return;
    const int size = 16;
    // Centres the icon: in a rectangle 24 wide it starts 4 pixels from the left edge. In one
    // narrower than 16 the offset turns negative and the icon overlaps both sides.
    const int x = R.left + (R.right - R.left - size) / 2;
    const int y = R.top + (R.bottom - R.top - size) / 2;
    ::DrawIconEx(canvas->Handle(), x, y, icon, size, size, 0, nullptr, DI_NORMAL);
}

// Height and width come from the system's small icon metrics and not from the child's icon, so the
// item keeps its size when the child has none.
int TSystemMenuSubItemControl::GetHeight() const {
    return ::GetSystemMetrics(SM_CYSMICON);
}

int TSystemMenuSubItemControl::GetWidth() const {
    return ::GetSystemMetrics(SM_CXSMICON);
}
