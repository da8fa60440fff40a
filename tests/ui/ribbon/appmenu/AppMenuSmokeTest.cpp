/*
 * Builds a small application menu in the Silver 2010 skin, opens it once with real windows, saves
 * a picture and counts the entries its pane lists. The script closes the menu itself, because
 * OpenAt returns only after that.
 */
#include "AppMenuTestSupport.h"

#include "platform/win/WinKeys.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/ribbon/appmenu/ApplicationMenu.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"
#include "ui/ribbon/appmenu/ExtraPaneControls.h"
#include "ui/ribbon/appmenu/ExtraPaneItems.h"

namespace appmenu_test {
namespace {

using AppMenuSmoke = AppMenuTest;

TEST_F(AppMenuSmoke, Opens) {
    UseSilver2010();
    MakeMenu();
    menu->ItemLinks()->AddItem(Command("&New"));
    menu->ItemLinks()->AddItem(Command("&Open..."));
    menu->ItemLinks()->AddItem(Command("&Save"));
    menu->ItemLinks()->AddItem(Command("Save &As..."));
    menu->ItemLinks()->AddItem(Command("&Close"));
    AddDocuments({"/music/Interview take 3.wav", "/music/Drums & bass.mp3", "/music/c.ogg", "/home/user/Recordings/Morning birds in the garden, long version.wav", "/x/y.flac"});
    AddButton("Options");
    AddButton("Exit");
    std::vector<std::string> entries;
    OpenAt(150, 150, [&] {
        entries = EntryCaptions();
        SaveMenuPicture("smoke.png");
        Key(VK_ESCAPE);
    });
    // Five documents are added but three are listed: none is pinned, so the two oldest give way
    // when the rows run out.
    EXPECT_EQ(entries.size(), 3u);
}

} // namespace
} // namespace appmenu_test
