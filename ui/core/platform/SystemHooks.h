// One real window-system hook per kind and thread, shared: it calls every procedure registered for that
// kind, latest first. Any procedure may supply the hook's result (non-zero), but all procedures and
// the rest of the system chain still run.
#pragma once

#include "platform/rtl/WinTypes.h"

enum TovHookKind { hkKeyboard, hkMouse, hkCallWndProc, hkGetMessage, hkCBT };
constexpr int ovHookKindCount = 5;

using TovHookProc = void (*)(int ACode, WPARAM AWParam, LPARAM ALParam, LRESULT& AHookResult);

void ovSetHook(TovHookKind AKind, TovHookProc AProc);
// Removes AProc (one registration) from the hooks of every kind.
void ovReleaseHook(TovHookProc AProc);

// How many procedures a kind has, and whether its window-system hook is installed.
int ovHookProcCount(TovHookKind AKind);
bool ovIsHookInstalled(TovHookKind AKind);
// Removes every procedure and every installed hook (the library's shut-down).
void ovReleaseAllHooks();
