/*
 * Builds the ribbon that the quick access toolbar tests share and turns its context menu into
 * plain text or a click. MenuOn and ClickIn both go through OpenMenu, which hooks the manager's
 * popup event, has the ribbon fill the menu, and runs the caller's function on the links before
 * emptying them. The links are therefore good only inside that function, and results must be
 * copied out of it.
 */
#include "RibbonQatTestSupport.h"

#include "platform/vcl/Form.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/customize/BarDesignController.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"
#include "ui/ribbon/ribbon/Ribbon.h"

namespace ribbon_qat_test {

// The suffixes come in a fixed order, so a disabled entry that begins a group reads "Caption
// [group] [disabled]". Expected texts have to keep that order.
std::vector<std::string> Describe(TovBarItemLinks* ALinks) {
    std::vector<std::string> entries;
    for (int i = 0; i < ALinks->Count(); ++i) {
        TovBarItemLink* link = ALinks->Items(i);
        TovBarItem* item = link->Item();
        std::string entry = item->Caption();
        if (link->BeginGroup()) entry += " [group]";
        // Down counts for check buttons alone; a button of another style gets no suffix even when
        // it is down.
        if (auto* button = dynamic_cast<TovBarButton*>(item);
            button != nullptr && button->ButtonStyle() == bsChecked && button->Down())
            entry += " [down]";
        if (!item->GetEnabled()) entry += " [disabled]";
        entries.push_back(entry);
    }
    return entries;
}

void QatTest::SetUp() {
    RibbonTest::SetUp();
    MakeRibbon();
    view = AddBar("BarView", "View");
    edit = AddBar("BarEdit", "Edit");
    quick = AddBar("BarQuick", "Quick");
    home = AddTab("Home");
    options = AddTab("Options");
    AddGroup(home, view);
    AddGroup(home, edit);
    qat = ribbon->QuickAccessToolbar();
    // Bound last, once the bar exists; QatNames reads this same bar, so it sees what the toolbar
    // holds.
    qat->SetToolbar(quick);
}

void QatTest::TearDown() {
    // OpenMenu clears its handler itself, but an exception inside it or a test's own handler would
    // leave one behind that captures dead locals.
    manager->OnShowCustomizingPopup = nullptr;
    RibbonTest::TearDown();
}

TovBarButton* QatTest::AddButton(const std::string& AName, const std::string& ACaption, TovBar* AOn) {
    auto* button = new TovBarButton(form);
    button->SetName(AName);
    button->SetCaption(ACaption);
    button->AssignBarManager(manager);
    // The button is registered with the manager whether or not it goes on a bar, so without AOn it
    // is a command that no link shows yet.
    manager->AddItem(button);
    if (AOn != nullptr) AOn->ItemLinks()->AddItem(button);
    return button;
}

void QatTest::OpenMenu(TovBarItemLink* ALink, TCustomovBarControl* ABarControl,
                       TovRibbonPopupMenuItems AItems,
                       const std::function<void(TovBarItemLinks*)>& AWhileOpen) {
    // The manager hears of the filled menu before it shows: the test looks there, then empties it so that
    // it never shows (no window loop runs in these tests).
    manager->OnShowCustomizingPopup = TovBarShowPopupEvent(
        [&](TovBarManager*, TovBarItemLinks* ALinks) {
            // The caller looks first, because clearing the links leaves nothing to read or click.
            AWhileOpen(ALinks);
            ALinks->Clear();
        },
        this);
    BarDesignController()->ShowCustomizingPopup(
        manager, nullptr, ALink, ABarControl, [&](TovBarItemLinks* ALinks) {
            ribbon->PopulatePopupMenu(ALinks, AItems,
                                      TNotifyEvent(ribbon, &TovCustomRibbon::PopupMenuItemClick));
        });
    manager->OnShowCustomizingPopup = nullptr;
}

std::vector<std::string> QatTest::MenuOn(TovBarItemLink* ALink, TCustomovBarControl* ABarControl,
                                         TovRibbonPopupMenuItems AItems) {
    std::vector<std::string> entries;
    OpenMenu(ALink, ABarControl, AItems, [&](TovBarItemLinks* ALinks) { entries = Describe(ALinks); });
    return entries;
}

// Uses the entries the ribbon itself currently offers, where MenuOn lets the test choose them.
bool QatTest::ClickIn(TovBarItemLink* ALink, TCustomovBarControl* ABarControl, const std::string& ACaption) {
    bool clicked = false;
    OpenMenu(ALink, ABarControl, ribbon->GetPopupMenuItems(), [&](TovBarItemLinks* ALinks) {
        // Stops at the first match, so of two entries with the same caption the earlier one is
        // clicked.
        for (int i = 0; i < ALinks->Count() && !clicked; ++i)
            if (ALinks->Items(i)->Item()->Caption() == ACaption) {
                clicked = true;
                ALinks->Items(i)->Item()->Click();
            }
    });
    return clicked;
}

std::vector<std::string> QatTest::QatNames() const {
    std::vector<std::string> names;
    for (int i = 0; i < quick->ItemLinks()->Count(); ++i)
        names.push_back(quick->ItemLinks()->Items(i)->Item()->Name());
    return names;
}

} // namespace ribbon_qat_test
