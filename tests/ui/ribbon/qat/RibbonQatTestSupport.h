// The fixture of the quick access toolbar's model tests: the model tests' ribbon with two tabs, three
// groups and a quick access toolbar bound to a toolbar of its own, and a way to open the ribbon's context
// menu on a link or a group window and look at (or click) its entries while it is open.
#pragma once

#include "../model/RibbonTestSupport.h"

#include "ui/ribbon/RibbonTypes.h"

#include <functional>
#include <string>
#include <vector>

class TCustomovBarControl;
class TovBarButton;
class TovBarItem;
class TovBarItemLink;
class TovBarItemLinks;
class TovRibbonQuickAccessToolbar;

namespace ribbon_qat_test {

// One entry of a context menu as the test reads it: its caption, then " [group]" when it begins a group,
// " [down]" when it is a checked button shown down, " [disabled]" when disabled.
std::vector<std::string> Describe(TovBarItemLinks* ALinks);

class QatTest : public ribbon_test::RibbonTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A button of the manager, on AOn when given.
    TovBarButton* AddButton(const std::string& AName, const std::string& ACaption, TovBar* AOn = nullptr);
    // Opens the ribbon's entries of AItems as the context menu of ALink (on the group window ABarControl);
    // AWhileOpen runs with the menu's links while the menu is open, the menu then closes unshown.
    void OpenMenu(TovBarItemLink* ALink, TCustomovBarControl* ABarControl, TovRibbonPopupMenuItems AItems,
                  const std::function<void(TovBarItemLinks*)>& AWhileOpen);
    // The entries of that menu.
    std::vector<std::string> MenuOn(TovBarItemLink* ALink, TCustomovBarControl* ABarControl,
                                    TovRibbonPopupMenuItems AItems);
    // Opens that menu and clicks the entry whose caption is ACaption; false when there is none.
    bool ClickIn(TovBarItemLink* ALink, TCustomovBarControl* ABarControl, const std::string& ACaption);
    // The item names of the quick access toolbar's links, in order.
    std::vector<std::string> QatNames() const;

    TovBar* view = nullptr;
    TovBar* edit = nullptr;
    TovBar* quick = nullptr;
    TovRibbonTab* home = nullptr;
    TovRibbonTab* options = nullptr;
    TovRibbonQuickAccessToolbar* qat = nullptr;
};

} // namespace ribbon_qat_test
