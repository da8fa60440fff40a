#include "source/favorites/ShortcutKeyField.h"

#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"

TShortcutKeyField::TShortcutKeyField(TComponent* AOwner) : TFrHotKeyEdit(AOwner) {
    // No combination is replaced by another: a key alone stays alone.
    SetInvalidKeys(THKInvalidKeys{});
    SetModifiers(THKModifiers{});
}

void TShortcutKeyField::CNKeyDown(TMessage& Message) {
    const bool modified = ::GetKeyState(VK_CONTROL) < 0 || ::GetKeyState(VK_MENU) < 0;
    const bool shifted = ::GetKeyState(VK_SHIFT) < 0;
    // Tab and Shift+Tab move on, as in any field; Escape alone closes the dialog, as anywhere in it.
    if ((Message.WParam == VK_TAB && !modified) || (Message.WParam == VK_ESCAPE && !modified && !shifted)) {
        TWinControl::CNKeyDown(Message);
        return;
    }
    Message.Result = 0;
}

void TShortcutKeyField::KeyDown(WORD& Key, TShiftState Shift) {
    // The field of the class library takes Backspace and Delete alone as "clear"; here they are keys.
    const bool alone = !Shift.Contains(ssShift) && !Shift.Contains(ssCtrl) && !Shift.Contains(ssAlt);
    if (!alone || (Key != VK_BACK && Key != VK_DELETE)) {
        TFrHotKeyEdit::KeyDown(Key, Shift);
        return;
    }
    TCustomControl::KeyDown(Key, Shift);
    if (Key == 0) return;
    const TShortCut pressed = static_cast<TShortCut>(Key);
    Key = 0;
    if (HotKey() == pressed) return;
    SetHotKey(pressed);
    OnChange(this);
}
