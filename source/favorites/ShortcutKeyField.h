// The key field of the keyboard shortcut editor: it records the key the user presses exactly as pressed,
// with the modifiers held and with none (F7 is F7, Del is Del), since the commands' own keys include keys
// pressed alone. Only Tab and Shift+Tab keep their meaning of moving the focus, so that the keyboard can
// leave the field, and Escape alone its meaning of closing the dialog, as it has everywhere else (Esc
// with a modifier is a key); Clear empties it.
#pragma once

#include "skin/framed/FrHotKeyEdit.h"

class TShortcutKeyField : public TFrHotKeyEdit {
public:
    explicit TShortcutKeyField(TComponent* AOwner);

protected:
    void CNKeyDown(TMessage& Message) override;
    void KeyDown(WORD& Key, TShiftState Shift) override;
};
