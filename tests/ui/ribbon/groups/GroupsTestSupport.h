// The groups row's fixture: a headless window system on a fake clock, the library up to the ribbon unit
// with the program's skins, a form with a bar manager and a Silver 2010 ribbon at the form's top, and
// helpers that make tabs, groups and toolbars with large and small buttons.
#pragma once

#include "tests/ui/ribbon/demo/RibbonDemoForm.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TForm;
class TBitmap;
class TovBar;
class TovBarButton;
class TovBarItemLink;
class TovBarManager;
class TovRibbonTab;
class TovRibbonTabGroup;
class TovRibbonGroupBarControl;
class TovRibbonGroupsDockControl;
class TovRibbonBarPainter;

namespace ribbon_groups_test {

// A glyph drawn in code: a rounded square of AColor with a lighter mark, AWidth x AHeight, 32 bits.
TBitmap* MakeGlyph(int AWidth, int AHeight, TColor AColor);

class RibbonGroupsTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TovRibbonTab* AddTab(const std::string& ACaption);
    // A toolbar bound to a new group of the tab.
    TovBar* AddGroup(TovRibbonTab* ATab, const std::string& ACaption, TovRibbonTabGroup** AGroup = nullptr);
    TovBarItemLink* AddLargeButton(TovBar* ABar, const std::string& ACaption, TColor AColor = 0x3C78D8);
    TovBarItemLink* AddSmallButton(TovBar* ABar, const std::string& ACaption, TColor AColor = 0x4CAF50);
    // The form that wide (the ribbon lays its groups row out for it).
    void LayOut(int AWidth);
    // The width the active tab's groups row lays its groups out in.
    int AvailableWidth() const;
    TovRibbonGroupBarControl* GroupControl(TovBar* ABar) const;
    TovRibbonGroupsDockControl* Dock(TovRibbonTab* ATab) const;
    TovRibbonBarPainter* Painter() const;
    // The ribbon's window as a PNG under build/test-output/ribbon/groups.
    void SavePicture(const std::string& AName);

    // The headless window system on a fake clock and the library up to the ribbon unit.
    std::unique_ptr<ribbon_demo::TRibbonDemoLibrary> library;
    TForm* form = nullptr;
    TovBarManager* manager = nullptr;
    TovCustomRibbon* ribbon = nullptr;
    int nextItem = 0;
};

} // namespace ribbon_groups_test
