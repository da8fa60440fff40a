// Where the key tips of the main window's menus stand, on the screens a user has (1024 x 768, 1366 x 768,
// 1920 x 1080, and screens of 144 and 192 dpi): each tip of the Recent Files drop-down on its own entry's
// row, and each tip of the application menu, its commands and its Options and Exit buttons, inside its item.
// Pictures of both in build/test-output/app/ribbon/.
#include "tests/source/AppTestSupport.h"
#include "tests/source/ribbon/RibbonCommandDriver.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Numerics.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Font.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/RecentFilesFile.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/navigation/BarAccessibilityHelper.h"
#include "ui/bars/navigation/BarHelperRegistry.h"
#include "ui/bars/navigation/BarKeyTips.h"
#include "ui/bars/navigation/BarNavigationController.h"
#include "ui/ribbon/appmenu/ApplicationMenuControl.h"
#include "ui/ribbon/appmenu/RibbonApplicationMenu.h"
#include "ui/ribbon/keyboard/RibbonKeyTipWindows.h"

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace app_test {

namespace {

struct TScreenSize {
    int Width, Height;
    int Dpi = 96;
    std::string Name() const {
        return std::to_string(Width) + "x" + std::to_string(Height) +
               (Dpi == 96 ? "" : "_" + std::to_string(Dpi));
    }
};

const TScreenSize ScreenSizes[] = {
    {1024, 768}, {1366, 768}, {1920, 1080}, {2880, 1620, 144}, {3840, 2160, 192}};

std::string Describe(const TRect& R) {
    std::ostringstream text;
    text << R.left << "," << R.top << " - " << R.right << "," << R.bottom;
    return text.str();
}

// A tip shown now: its label and its window's rectangle on the screen.
struct TShownTip {
    std::string KeyTip;
    TRect Bounds;
};

std::vector<TShownTip> ShownTips() {
    std::vector<TShownTip> tips;
    for (const auto& data : BarNavigationController()->KeyTipData()) {
        auto* window = static_cast<TovRibbonKeyTipWindow*>(data->Window);
        if (window == nullptr || !window->HandleAllocated() || !IsWindowVisible(window->Handle())) continue;
        // Painted now, for the pictures.
        UpdateWindow(window->Handle());
        RECT r{};
        GetWindowRect(window->Handle(), &r);
        tips.push_back({data->UpperKeyTip(), TRect{r.left, r.top, r.right, r.bottom}});
    }
    return tips;
}

TPoint CentreOf(const TRect& R) {
    return TPoint{(R.left + R.right) / 2, (R.top + R.bottom) / 2};
}

// How wide a caption is written in the menu's font, its accelerator's mark left out.
int CaptionWidth(TCustomovBarControl* AMenu, std::string ACaption) {
    ACaption.erase(std::remove(ACaption.begin(), ACaption.end(), '&'), ACaption.end());
    HDC dc = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(dc, AMenu->GetFont()->Handle());
    SIZE size{};
    GetTextExtentPoint32(dc, ACaption.c_str(), int(ACaption.size()), &size);
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    return size.cx;
}

bool Contains(const TRect& Outer, const TRect& Inner) {
    return Inner.left >= Outer.left && Inner.right <= Outer.right && Inner.top >= Outer.top &&
           Inner.bottom <= Outer.bottom;
}

} // namespace

class AppMenuKeyTipPlacementTest : public AppTest, public ::testing::WithParamInterface<TScreenSize> {
protected:
    void SetUp() override {
        // The density as the program takes it: before its libraries start.
        const TScreenSize screen = GetParam();
        olva::win::SetScreenDensity(screen.Dpi);
        AppTest::SetUp();
        olva::win::SetMonitors(
            {{RECT{0, 0, screen.Width, screen.Height}, RECT{0, 0, screen.Width, screen.Height - 40}}});
    }
    void TearDown() override {
        AppTest::TearDown();
        olva::win::SetScreenDensity(96);
        olva::win::ResetSystemOverrides();
    }
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    TovBarSubItem* RecentMenu() {
        for (TovBarItem* item : Bars().ItemsOf("Menu.RecentFiles"))
            if (auto* sub = dynamic_cast<TovBarSubItem*>(item)) return sub;
        return nullptr;
    }
    // The main window as a user keeps it: over the whole work area.
    void Maximize() {
        ShowWindow(MainForm->Handle(), SW_MAXIMIZE);
        Pump();
    }
    void Picture(const std::string& AName) {
        EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("ribbon/" + AName + "-" + GetParam().Name())));
    }
    void CloseMenus() {
        for (int i = 0; i < 3; ++i) {
            olva::win::InjectKey(VK_ESCAPE, true);
            olva::win::InjectKey(VK_ESCAPE, false);
        }
    }
};

// Alt, L, R drops the Recent Files list down with a number on each entry: each number's badge is
// centred on its own entry's row, not hung from the middle of the row into the next entry.
TEST_P(AppMenuKeyTipPlacementTest, EachRecentFilesTipStandsOnItsOwnEntrysRow) {
    std::vector<std::string> files;
    for (const char* name :
         {"Interview take one", "Podcast intro", "Birdsong morning", "Piano scales", "Voice memo"}) {
        files.push_back(Documents + name + ".wav");
        WriteSound(files.back(), TestPiece(22050, 2, 0.2), 22050, 2, 1);
    }
    std::filesystem::create_directories(DataFolder);
    WriteRecentFilesFile(DataFolder + RecentFilesFileName, files);
    StartApp();
    Maximize();
    TovBarSubItem* menu = RecentMenu();
    ASSERT_NE(menu, nullptr);
    // The entries' rows and the tips shown over them, read inside the drop-down's own loop.
    std::vector<std::pair<std::string, TRect>> rows;
    std::vector<TShownTip> tips;
    WhenInputWaits([&] {
        // The drop-down is open once its entries stand on the screen with their numbers.
        rows.clear();
        TovBarItemLinks* links = menu->ItemLinks();
        for (int i = 0; links != nullptr && i < links->Count(); ++i) {
            TRect r;
            if (LinkScreenRect(links->Items(i), r)) rows.push_back({links->Items(i)->Item()->Caption(), r});
        }
        tips = ShownTips();
        const bool numbered =
            std::any_of(tips.begin(), tips.end(), [](const TShownTip& T) { return T.KeyTip == "1"; });
        if (rows.size() < files.size() || !numbered) return false;
        Picture("recent-files-key-tips");
        CloseMenus();
        return true;
    });
    Key(VK_MENU);
    Key('L');
    Key('R');
    Pump();
    ASSERT_EQ(rows.size(), files.size()) << "the drop-down showed no entries with their tips";
    for (const auto& [caption, row] : rows) {
        // An entry reads "&<number> <path>"; its key tip is its number.
        ASSERT_GE(caption.size(), 3u);
        const std::string number = caption.substr(1, caption.find(' ') - 1);
        SCOPED_TRACE(caption);
        const TShownTip* found = nullptr;
        for (const TShownTip& tip : tips)
            if (tip.KeyTip == number) found = &tip;
        ASSERT_NE(found, nullptr) << "no tip " << number;
        const TPoint centre = CentreOf(found->Bounds);
        EXPECT_TRUE(centre.y >= row.top && centre.y < row.bottom && centre.x >= row.left &&
                    centre.x < row.right)
            << "tip " << number << " at " << Describe(found->Bounds) << ", its entry at " << Describe(row);
        // It reaches into no other entry's row further than into its own.
        const int own = std::min(found->Bounds.bottom, row.bottom) - std::max(found->Bounds.top, row.top);
        for (const auto& [otherCaption, other] : rows) {
            if (otherCaption == caption) continue;
            const int into =
                std::min(found->Bounds.bottom, other.bottom) - std::max(found->Bounds.top, other.top);
            EXPECT_LT(into, own) << "tip " << number << " lies as much on " << otherCaption;
        }
    }
}

// Alt, F opens the application menu with its tips: each one lies inside its command's row or its
// button (Options, Exit), none hanging over the menu's edge or onto another item, a command's on its
// picture and a button's before its caption; the rows grow with the screen's density as the pictures do.
TEST_P(AppMenuKeyTipPlacementTest, EachApplicationMenuTipLiesInsideItsItem) {
    StartApp();
    Maximize();
    TovBarApplicationMenu* menu = Bars().ApplicationMenu();
    ASSERT_NE(menu, nullptr);
    struct TPlaced {
        std::string Caption;
        TRect Tip, Item;
        int CaptionWidth = 0;
        bool Button = false; // Options or Exit, whose caption ends at its right edge
    };
    std::vector<TPlaced> placed;
    std::size_t shown = 0;
    int iconArea = 0;
    WhenInputWaits([&] {
        if (!menu->PopupVisible() || !BarNavigationController()->AreKeyTipsShown()) return false;
        const std::vector<TShownTip> tips = ShownTips();
        shown = tips.size();
        auto* control = dynamic_cast<TovBarApplicationMenuControl*>(menu->GetSubMenuControl());
        if (control == nullptr) return false;
        iconArea = control->GetIconAreaSize();
        for (TovBarItemLinks* links : {static_cast<TovBarItemLinks*>(control->ItemLinks()),
                                       static_cast<TovBarItemLinks*>(control->ButtonLinks())})
            for (int i = 0; links != nullptr && i < links->Count(); ++i) {
                TovBarItemControl* item = links->Items(i)->Control();
                if (item == nullptr) continue;
                TovBarKeyTipInfo info;
                ovBarItemControlHelper(item)->GetKeyTipInfo(info);
                const std::string tip = UpperCase(info.KeyTip);
                for (const TShownTip& shownTip : tips)
                    if (!tip.empty() && shownTip.KeyTip == tip)
                        placed.push_back(
                            {item->GetCaption(), shownTip.Bounds, control->GetItemControlRect(item),
                             CaptionWidth(control, item->GetCaption()), links == control->ButtonLinks()});
            }
        Picture("application-menu-key-tips");
        CloseMenus();
        return true;
    });
    Key(VK_MENU);
    Key('F');
    Pump();
    ASSERT_GT(shown, 0u) << "Alt, F showed no tips in the application menu";
    EXPECT_EQ(placed.size(), shown) << "a tip shown over no item of the menu";
    bool options = false, exit = false;
    for (const TPlaced& item : placed) {
        EXPECT_TRUE(Contains(item.Item, item.Tip))
            << item.Caption << ": tip at " << Describe(item.Tip) << ", the item at " << Describe(item.Item);
        // A command's row is as high as its picture at the density (40 pixels at 96 dpi), and its tip
        // stands on the picture, not over the caption after it.
        if (!item.Button) {
            EXPECT_GE(item.Item.bottom - item.Item.top, MulDiv(40, GetParam().Dpi, 96)) << item.Caption;
            EXPECT_LE(item.Tip.right, item.Item.left + iconArea + MulDiv(4, GetParam().Dpi, 96))
                << item.Caption << ": tip at " << Describe(item.Tip)
                << " over the caption after the picture's " << iconArea << " pixels";
        }
        // A button's tip stands on its glyph, before its caption, which it would hide.
        if (item.Button) {
            EXPECT_LE(item.Tip.right, item.Item.right - item.CaptionWidth)
                << item.Caption << ": tip at " << Describe(item.Tip) << " over the caption of "
                << Describe(item.Item);
        }
        options = options || item.Caption.find("ptions") != std::string::npos;
        exit = exit || item.Caption.find("xit") != std::string::npos;
    }
    EXPECT_TRUE(options && exit) << "the Options and Exit buttons show no tips: " << [&] {
        std::string all;
        for (const TPlaced& item : placed)
            all += item.Caption + "; ";
        return all;
    }();
}

INSTANTIATE_TEST_SUITE_P(ScreenSizes, AppMenuKeyTipPlacementTest, ::testing::ValuesIn(ScreenSizes),
                         [](const ::testing::TestParamInfo<TScreenSize>& AInfo) {
                             return AInfo.param.Name();
                         });

} // namespace app_test
