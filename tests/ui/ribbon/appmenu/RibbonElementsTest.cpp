// What a screen reader tells of the ribbon's commands and the application menu's items: their keys (each
// one's key tip, the key tips that reach it from Alt, each once, and its shortcut) and their names in
// words where a caption is only a mark, and the groups' dialog launchers.
#include "RibbonAppMenuTestSupport.h"

#include "platform/vcl/ShortCuts.h"
#include "platform/vcl/accessibility/ControlElement.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/caption/BarCaptionButtons.h"
#include "ui/bars/navigation/BarAccessibleElements.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarItemAccessibilityHelpers.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/tabs/RibbonTab.h"
#include "ui/ribbon/tabs/RibbonTabGroup.h"

#include <optional>
#include <vector>

namespace ribbon_appmenu_test {
namespace {

using namespace olva::a11y;

// The first element below AElement with that name, searched breadth first.
TAccessibleElement* Named(TAccessibleElement* AElement, const std::string& AName) {
    std::vector<TAccessibleElement*> pending{AElement};
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (pending[i]->Name() == AName) return pending[i];
        for (int c = 0; c < pending[i]->ChildCount(); ++c)
            if (TAccessibleElement* child = pending[i]->Child(c)) pending.push_back(child);
    }
    return nullptr;
}

std::string KeysOf(TAccessibleElement* AElement) {
    IAccessibleActions* actions = AElement ? AElement->Actions() : nullptr;
    return actions ? actions->ActionKeys(0) : "(no actions)";
}

TEST_F(RibbonAppMenuTest, ItemsTellTheirKeyTipThePathFromAltAndTheirShortcut) {
    MakeMenu();
    demo->Ribbon()->ApplicationButton()->SetKeyTip("F");
    demo->Tab(0)->SetKeyTip("H");
    TovBarButton* open = nullptr;
    for (int i = 0; i < menu->ItemLinks()->Count(); ++i)
        if (menu->ItemLinks()->Items(i)->Item()->Caption() == "&Open...")
            open = dynamic_cast<TovBarButton*>(menu->ItemLinks()->Items(i)->Item());
    ASSERT_NE(open, nullptr);
    open->KeyTip = "OF";
    open->SetShortCut(TextToShortCut("Ctrl+O"));
    TAccessibleElement* ribbon = ElementOfControl(demo->Ribbon());
    TAccessibleElement* paste = Named(ribbon, "Paste");
    ASSERT_NE(paste, nullptr);
    auto* pasteItem = dynamic_cast<TovBarHelperElement*>(paste);
    ASSERT_NE(pasteItem, nullptr);
    auto* pasteButton = dynamic_cast<TovBarButton*>(
        dynamic_cast<TovBarItemAccessibilityHelper*>(pasteItem->Helper())->GetItem());
    ASSERT_NE(pasteButton, nullptr);
    pasteButton->KeyTip = "V";
    pasteButton->SetShortCut(TextToShortCut("Ctrl+V"));

    std::vector<std::pair<std::string, std::string>> told{{"Paste", KeysOf(paste)}};
    PostScript([&] {
        TAccessibleElement* menuElement = Named(ribbon, "File");
        for (const char* name : {"Open...", "Save"}) {
            TAccessibleElement* item = nullptr;
            for (int c = 0; menuElement && c < menuElement->ChildCount() && !item; ++c)
                item = Named(menuElement->Child(c), name);
            told.push_back({name, KeysOf(item)});
        }
        menu->ClosePopup();
    });
    demo->Ribbon()->ShowApplicationMenu();
    told.push_back({"File", KeysOf(Named(ribbon, "File"))});

    // The item's own key tip, the tips from Alt to it, the shortcut; an item with none has no third part.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"Paste", "V;H, V;Ctrl+V"},
        {"Open...", "OF;F, OF;Ctrl+O"},
        {"Save", "S;F, S;"},
        {"File", "F;F;"},
    };
    EXPECT_EQ(told, expected);
    BarNavigationController()->EndKeyboardHandling();
}

TEST_F(RibbonAppMenuTest, LaunchersAndCommandsCaptionedByAMarkAreNamedInWords) {
    TovBar* clipboard = demo->Group("Clipboard")->ToolBar();
    clipboard->CaptionButtons()->Add();
    auto itemOf = [clipboard](int AIndex) { return clipboard->ItemLinks()->Items(AIndex); };
    // Cut shows its bar's own caption for a command captioned by a mark; Copy has only a hint.
    itemOf(1)->Item()->SetCaption("...");
    itemOf(1)->SetUserCaption("Play/Pause");
    itemOf(2)->Item()->SetCaption("...");
    itemOf(2)->Item()->SetHint("Play or pause|Plays from the cursor, or pauses");
    olva::win::PumpMessages();

    TAccessibleElement* ribbon = ElementOfControl(demo->Ribbon());
    // The File group's launcher has a hint of its own; the Clipboard group's is named by its group.
    for (const char* name : {"File options", "Clipboard options", "Play/Pause", "Play or pause"}) {
        SCOPED_TRACE(name);
        TAccessibleElement* element = Named(ribbon, name);
        ASSERT_NE(element, nullptr);
        EXPECT_EQ(element->Role(), TRole::PushButton);
    }
    EXPECT_EQ(Named(ribbon, "..."), nullptr);
}

// The documents' pane of the application menu: its header is a heading over the entries, which nothing
// presses or chooses, and the entries are buttons.
TEST_F(RibbonAppMenuTest, TheRecentFilesHeaderIsAHeadingOverItsDocuments) {
    MakeMenu(3);
    TAccessibleElement* ribbon = ElementOfControl(demo->Ribbon());
    struct TSeen {
        TRole Role = TRole::Unknown;
        TStates States = 0;
        bool Actions = true;
        std::vector<TRole> Siblings;
    };
    std::optional<TSeen> header;
    PostScript([&] {
        std::vector<TAccessibleElement*> pending{Named(ribbon, "File")};
        for (std::size_t i = 0; i < pending.size() && !header; ++i) {
            TAccessibleElement* element = pending[i];
            if (element->Name() == "Recent Files" && element->Role() != TRole::ToolBar) {
                header = TSeen{element->Role(), element->States(), element->Actions() != nullptr, {}};
                for (int c = 0; c < element->Parent()->ChildCount(); ++c)
                    if (TAccessibleElement* sibling = element->Parent()->Child(c); sibling != element)
                        header->Siblings.push_back(sibling->Role());
            }
            for (int c = 0; c < element->ChildCount(); ++c)
                if (TAccessibleElement* child = element->Child(c)) pending.push_back(child);
        }
        menu->ClosePopup();
    });
    demo->Ribbon()->ShowApplicationMenu();
    BarNavigationController()->EndKeyboardHandling();

    ASSERT_TRUE(header.has_value()) << "no Recent Files header under the application menu";
    EXPECT_EQ(header->Role, TRole::Heading);
    EXPECT_FALSE(header->Actions);
    EXPECT_EQ(header->States & (stFocusable | stSelectable), 0u);
    EXPECT_EQ(header->Siblings, std::vector<TRole>(3, TRole::PushButton));
}

} // namespace
} // namespace ribbon_appmenu_test
