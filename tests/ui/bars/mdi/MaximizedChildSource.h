// A source of MDI children for tests: one active child, always maximized, with a system menu and no bar
// manager of its own (the program has no MDI frame; tests install this to drive the MDI paths).
#pragma once

#include "ui/bars/mdi/BarMDIState.h"

class TMaximizedChildSource : public IovBarMDISource {
public:
    HWND ActiveChild() override { return Child; }
    bool IsMaximized(HWND) override { return true; }
    TovBarManager* ChildBarManager(HWND) override { return nullptr; }
    bool HasSystemMenu(HWND) override { return true; }
    HWND Child = nullptr;
};
