// Pictures of the application menu as the main window has it, in Silver 2010 on the demo form, and of a
// ribbon context menu: the menu open, a hot entry, a hot pin, a pinned entry selected by keyboard with its
// pin part, a hot command and a hot button. Each picture is also checked for what it must show.
#include "RibbonAppMenuTestSupport.h"

#include "platform/vcl/Bitmap.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarSubItems.h"
#include "ui/core/base/Geometry.h"
#include "ui/ribbon/appmenu/ExtraPaneControls.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/appmenu/RibbonPopupMenus.h"
#include "ui/ribbon/ribbon/Ribbon.h"

namespace ribbon_appmenu_test {
namespace {

TEST_F(RibbonAppMenuTest, PicturesOfTheMenuInItsStates) {
    MakeMenu(8);
    menu->ExtraPaneItems()->GetItem(1)->SetPin(true);
    menu->ExtraPaneItems()->GetItem(4)->SetPin(true);
    // The column's commands with large glyphs, as the main window's.
    for (int i = 0; i < menu->ItemLinks()->Count(); ++i) {
        auto large = ribbon_demo::DemoGlyph(32, i % 8, i);
        menu->ItemLinks()->Items(i)->Item()->SetLargeGlyph(large.get());
    }
    std::vector<std::string> hot;
    PostScript([&] {
        TovRibbonApplicationMenuControl* window =
            dynamic_cast<TovRibbonApplicationMenuControl*>(menu->GetSubMenuControl());
        ASSERT_NE(window, nullptr);
        const TRect area = WindowRect(window->Handle());
        std::vector<TovBarItemControl*> entries = window->ExtraPaneControl()->EntryControls();
        ASSERT_EQ(entries.size(), 8u);
        auto screenOf = [](TovBarItemControl* AControl) {
            return AControl->ParentBar()->GetItemControlRect(AControl);
        };
        SaveScreenPicture("menu.png", area);
        MoveTo(CentreOf(screenOf(entries[2])));
        hot.push_back(window->CurrentControl() != nullptr ? window->CurrentControl()->Item()->Caption() : "");
        SaveScreenPicture("entry-hot.png", area);
        const TRect pinned = screenOf(entries[1]);
        MoveTo(TPoint{pinned.right - 12, (pinned.top + pinned.bottom) / 2});
        hot.push_back(std::to_string(entries[1]->HotPartIndex()));
        SaveScreenPicture("pin-hot.png", area);
        // Down from the hot pin keeps the pin column: three rows down, the pinned fifth entry's pin.
        for (int i = 0; i < 3; ++i)
            Key(VK_DOWN);
        hot.push_back(window->CurrentControl() == entries[4] ? std::to_string(entries[4]->HotPartIndex())
                                                             : "");
        SaveScreenPicture("pinned-by-keyboard.png", area);
        TovBarItemControl* save = window->ItemLinks()->Items(3)->Control();
        MoveTo(CentreOf(window->GetItemControlRect(save)));
        hot.push_back(window->CurrentControl() != nullptr ? window->CurrentControl()->Item()->Caption() : "");
        SaveScreenPicture("command-hot.png", area);
        TovBarItemControl* options = window->ButtonLinks()->Items(0)->Control();
        MoveTo(CentreOf(window->GetItemControlRect(options)));
        SaveScreenPicture("button-hot.png", area);
        menu->ClosePopup();
    });
    demo->Ribbon()->ShowApplicationMenu();
    EXPECT_EQ(hot, (std::vector<std::string>{"&3 Episode 12 - The long road to the sea, unedited master", "1",
                                             "1", "&Save"}));
}

TEST_F(RibbonAppMenuTest, PictureOfARibbonContextMenu) {
    auto* popup = new TovRibbonPopupMenu(demo->Form());
    popup->SetRibbon(demo->Ribbon());
    popup->ItemLinks()->AddItem(Command("Cu&t"));
    popup->ItemLinks()->AddItem(Command("&Copy"));
    popup->ItemLinks()->AddItem(Command("&Paste"));
    TovBarButton* snap = Command("&Snap to Zero Crossings");
    snap->SetButtonStyle(bsChecked);
    snap->SetDown(true);
    popup->ItemLinks()->AddItem(snap)->SetBeginGroup(true);
    auto* zoom = new TovBarSubItem(demo->Form());
    zoom->SetCaption("&Zoom");
    zoom->ItemLinks()->AddItem(Command("Zoom &In"));
    zoom->ItemLinks()->AddItem(Command("Zoom &Out"));
    popup->ItemLinks()->AddItem(zoom);
    TovBarPainter* painter = nullptr;
    PostScript([&] {
        TovBarSubMenuControl* window = popup->GetSubMenuControl();
        ASSERT_NE(window, nullptr);
        painter = window->GetPainter();
        SaveScreenPicture("context-menu.png", WindowRect(window->Handle()));
        Key(VK_ESCAPE);
    });
    popup->Popup(400, 260);
    EXPECT_EQ(painter, demo->Ribbon()->BarPainter());
}

} // namespace
} // namespace ribbon_appmenu_test
