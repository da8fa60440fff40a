// The File tab's "Recent Files" drop-down as a user works it: an entry opens its file, a missing one
// is said and leaves the list, and the drop-down opens again afterwards.
#include "tests/source/AppTestSupport.h"
#include "tests/source/ribbon/RibbonCommandDriver.h"

#include "platform/rtl/StringList.h"
#include "platform/vcl/Action.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "source/GlobalVars.h"
#include "source/RecentFilesFile.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/controls/CustomBarControl.h"
#include "ui/bars/extitems/BarMRUListItem.h"

#include <filesystem>
#include <string>
#include <vector>

namespace app_test {

class AppRecentFilesMenuTest : public AppTest {
protected:
    void SetUp() override {
        AppTest::SetUp();
        Wav = Documents + "tone.wav";
        Gone = Documents + "gone.wav";
        WriteSound(Wav, TestPiece(22050, 2, 0.5), 22050, 2, 1);
        std::filesystem::create_directories(DataFolder);
        WriteRecentFilesFile(DataFolder + RecentFilesFileName, {Gone, Wav});
    }
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    TovBarSubItem* RecentMenu() {
        for (TovBarItem* item : Bars().ItemsOf("Menu.RecentFiles"))
            if (auto* sub = dynamic_cast<TovBarSubItem*>(item)) return sub;
        return nullptr;
    }
    // The entry of the open drop-down whose caption ends in the text.
    static TovBarItemLink* EntryOf(TovBarItemLinks* Links, const std::string& Ending) {
        for (int i = 0; Links != nullptr && i < Links->Count(); ++i) {
            TovBarItem* item = Links->Items(i)->Item();
            const std::string caption = item != nullptr ? item->Caption() : std::string();
            if (caption.size() >= Ending.size() &&
                caption.compare(caption.size() - Ending.size(), Ending.size(), Ending) == 0)
                return Links->Items(i);
        }
        return nullptr;
    }
    enum class TChoice { Mouse, Keys };
    // Opens the drop-down by its ribbon button and chooses the entry that ends in the text, by a click
    // or by the arrow keys and Enter; false when the drop-down never showed that entry.
    bool ChooseRecent(const std::string& Ending, TChoice By = TChoice::Mouse,
                      const std::string& Picture = {}) {
        bool chosen = false;
        TovBarSubItem* menu = RecentMenu();
        TovBarItemLink* entry = nullptr;
        WhenInputWaits([&chosen, &entry, menu, Ending, By, Picture]() {
            TRect r;
            entry = EntryOf(menu->ItemLinks(), Ending);
            if (!LinkScreenRect(entry, r)) return false;
            if (!Picture.empty()) {
                ::UpdateWindow(entry->Control()->ParentBar()->Handle());
                EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath(Picture)));
            }
            if (By == TChoice::Mouse) {
                Click(Centre(r));
                chosen = true;
                return true;
            }
            // Down from nothing selected lands on the first entry, each further Down on the next one.
            for (int i = 0; i <= entry->VisibleIndexOf(); ++i) {
                olva::win::InjectKey(VK_DOWN, true);
                olva::win::InjectKey(VK_DOWN, false);
            }
            return true;
        });
        if (By == TChoice::Keys)
            WhenInputWaits([&chosen, &entry]() {
                TovBarItemControl* control = entry != nullptr ? entry->Control() : nullptr;
                if (control == nullptr || !control->IsSelected()) return false;
                olva::win::InjectKey(VK_RETURN, true);
                olva::win::InjectKey(VK_RETURN, false);
                chosen = true;
                return true;
            });
        RibbonCommand([menu](TovBarItem* Item) { return Item == menu; }, "Recent Files");
        Pump();
        return chosen;
    }
    std::string Wav, Gone;
};

TEST_F(AppRecentFilesMenuTest, AnEntryOpensItsFileAndAMissingOneIsSaidAndGoes) {
    StartApp();
    ASSERT_NE(RecentMenu(), nullptr);
    ASSERT_TRUE(ChooseRecent("tone.wav", TChoice::Mouse, "ribbon/recent-files-drop-down"));
    EXPECT_EQ(MainForm->FileName, Wav);

    ThenReadBox();
    ThenKey(VK_RETURN);
    ASSERT_TRUE(ChooseRecent("gone.wav"));
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_EQ(BoxTexts[0], "\"" + Gone + "\" was not found.");
    EXPECT_EQ(MainForm->Bars().MRUFiles().Items(), std::vector<std::string>{Wav});

    // The drop-down still opens, with what is left.
    MainForm->FileName.clear();
    ASSERT_TRUE(ChooseRecent("tone.wav"));
    EXPECT_EQ(MainForm->FileName, Wav);
}

TEST_F(AppRecentFilesMenuTest, TheKeysChooseAnEntryAndEnterOpensIt) {
    StartApp();
    ASSERT_TRUE(ChooseRecent("tone.wav", TChoice::Keys));
    EXPECT_EQ(MainForm->FileName, Wav);
    EXPECT_TRUE(BoxTexts.empty());
    // Opening moved the file to the top; the next choice reads the list as it stands now.
    ThenReadBox();
    ThenKey(VK_RETURN);
    ASSERT_TRUE(ChooseRecent("gone.wav", TChoice::Keys));
    ASSERT_EQ(BoxTexts.size(), 1u);
    EXPECT_EQ(BoxTexts[0], "\"" + Gone + "\" was not found.");
}

// On a screen 1,024 pixels wide the drop-down of a file whose name takes 255 bytes stays within the
// screen: the entry loses the middle of its name and keeps its start and extension, and the entry still
// opens its file.
TEST_F(AppRecentFilesMenuTest, AFileNameOf255BytesKeepsTheDropDownOnTheScreen) {
    olva::win::SetMonitors({{RECT{0, 0, 1024, 768}, RECT{0, 0, 1024, 728}}});
    const std::string name = std::string(243, 'n') + " final.wav";
    ASSERT_EQ(name.size(), 253u);
    const std::string path = Documents + name;
    WriteSound(path, TestPiece(22050, 2, 0.5), 22050, 2, 1);
    WriteRecentFilesFile(DataFolder + RecentFilesFileName, {path, Wav});
    StartApp();
    TovBarSubItem* menu = RecentMenu();
    ASSERT_NE(menu, nullptr);
    RECT shown{};
    std::string caption;
    WhenInputWaits([&] {
        TovBarItemLink* entry = EntryOf(menu->ItemLinks(), " final.wav");
        TRect r;
        if (!LinkScreenRect(entry, r)) return false;
        ::GetWindowRect(entry->Control()->ParentBar()->Handle(), &shown);
        caption = entry->Item()->Caption();
        ::UpdateWindow(entry->Control()->ParentBar()->Handle());
        EXPECT_TRUE(olva::win::SaveScreenPng(PicturePath("ribbon/recent-files-255-byte-name")));
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
        return true;
    });
    RibbonCommand([menu](TovBarItem* Item) { return Item == menu; }, "Recent Files");
    Pump();
    ASSERT_FALSE(caption.empty()) << "the drop-down never showed the entry";
    EXPECT_GE(shown.left, 0);
    EXPECT_LE(shown.right, 1024);
    EXPECT_LE(shown.right - shown.left, 500) << "the drop-down grew with the name";
    EXPECT_NE(caption.find("..."), std::string::npos) << caption;
    EXPECT_EQ(caption.substr(caption.size() - 10), " final.wav") << caption;
    ASSERT_TRUE(ChooseRecent(" final.wav"));
    EXPECT_EQ(MainForm->FileName, path);
}

} // namespace app_test
