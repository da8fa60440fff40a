// The stored toolbar layout: the exact file a manager writes, and what a fresh manager reads back.
#include "LayoutTestSupport.h"

#include "platform/rtl/IniFile.h"
#include "platform/rtl/StrUtils.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Form.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarButtons.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarSubItems.h"
#include "ui/bars/merging/BarMergeData.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/base/Registries.h"

#include <algorithm>

using namespace bars_test;

namespace {

// Checks the layout from both ends: the sections and values a manager writes, and the state a
// second manager takes from them. Most tests work in two runs. The first manager is loaded,
// changed, told to StoreLayoutAtExit and freed; then a new one with the same or a changed design
// loads the same file. Where only the sections matter, WriteLayout and ReadLayout work directly on
// a TMemIniFile with the prefix "P.". ToolsDesign supplies small designs for the link order tests,
// and the others build on the standard design. Problems met on the way are collected in the
// fixture's reports.
std::string WithoutCarriageReturns(std::string AText) {
    std::erase(AText, '\r');
    return AText;
}

// A design of buttons named after AItems and one toolbar "Tools" linking AToolbarLinks in that order.
std::function<void(TovBarManager*)> ToolsDesign(std::vector<std::string> AItems,
                                                std::vector<std::string> ALinks, std::string AIniFile) {
    // Captures by value, because the returned function runs after the parameters of ToolsDesign
    // are gone.
    return [=](TovBarManager* AManager) {
        for (const std::string& name : AItems) {
            // The buttons come before the toolbar, since its links are found through GetItemByName
            // and need items that already have their names.
            auto* button = new TovBarButton(AManager->Owner());
            button->SetName(name);
            button->SetCaption(name);
        }
        TovBar* tools = AManager->Bars()->Add();
        tools->SetCaption("Tools");
        tools->SetDockingStyle(dsTop);
        tools->SetVisible(true);
        for (const std::string& name : ALinks)
            tools->ItemLinks()->AddItem(AManager->GetItemByName(name));
        AManager->IniFileName = AIniFile;
        AManager->StoreInIniFile = true;
    };
}

// The caller owns the bitmap. RECT leaves out its right and bottom edges, so 0, 0, 16, 16 covers
// all 16 x 16 pixels and any pixel can be checked for the colour.
TBitmap* MakeGlyph(TColor AColor) {
    auto* glyph = new TBitmap(16, 16);
    glyph->Canvas()->Brush()->SetColor(AColor);
    glyph->Canvas()->FillRect(RECT{0, 0, 16, 16});
    return glyph;
}

} // namespace

TEST_F(LayoutTest, TheStandardDesignIsWrittenAsTheGoldenFile) {
    TovBarManager* manager = LoadManager(StandardDesign);
    const std::string file = PathOf("layout.ini");
    manager->SaveToIniFile(file);
    // Line ends are evened out on the written side only; the golden text is compared just as
    // ReadText returns it.
    EXPECT_EQ(WithoutCarriageReturns(ReadText(file)),
              ReadText(std::string(OLVA_TEST_DATA_DIR) + "/standard-layout.ini"));
    EXPECT_TRUE(reports.empty());
}

TEST_F(LayoutTest, AFreshManagerReadsBackWhatTheUserChanged) {
    const std::string file = PathOf("layout.ini");
    {
        TovBarManager* manager = LoadStandard(file);
        StandardParts p = Parts(manager);
        p.Standard->SetCaption("Tools");
        p.Standard->SetDockingStyle(dsBottom);
        p.Standard->SetRow(0);
        p.Extra->SetVisible(true);
        p.Menu->SetVisible(false);
        TovBarItemLinks* links = p.Standard->ItemLinks();
        links->Items(0)->SetVisible(false);
        links->Items(1)->SetUserPaintStyle(psCaptionGlyph);
        links->Items(1)->SetUserWidth(64);
        // Brings SaveButton to the front, so from here Items(0) is the link that was given the
        // paint style and width, and the hidden OpenButton is at 1.
        links->Move(1, 0);
        links->Items(0)->ButtonGroup = bgpStart;
        links->Items(0)->Position = ipContinuesRow;
        links->Items(0)->ViewLevels = TovBarItemViewLevels{ivlSmallIcon};
        p.File->ItemLinks()->Items(1)->UseCount = 7;
        p.File->ItemLinks()->Items(1)->SetRecentIndex(0);
        // This toolbar is not in the design, so the second manager can only know it from the file.
        TovBar* custom = manager->AddToolbar(false, false);
        custom->ItemLinks()->AddItem(p.Save);
        manager->SetLargeIcons(true);
        manager->MenuAnimations = maFade;
        manager->ShowHint = false;
        manager->StoreLayoutAtExit();
        // The first manager is gone before the second one loads, so whatever the second shows
        // comes from the design and the file.
        manager->Free();
    }
    TovBarManager* manager = LoadStandard(file);
    StandardParts p = Parts(manager);
    EXPECT_EQ(Captions(manager), (std::vector<std::string>{"Menu", "Tools", "Extra", "Custom 1"}));
    EXPECT_FALSE(p.Menu->Visible());
    EXPECT_TRUE(p.Standard->Visible());
    EXPECT_EQ(p.Standard->DockingStyle(), dsBottom);
    EXPECT_EQ(p.Standard->GetRealDockControl(), manager->Bars()->DockControls(dsBottom));
    EXPECT_TRUE(p.Extra->Visible());
    // Extra was only made visible, so its floating state and position must come back as designed.
    EXPECT_EQ(p.Extra->DockingStyle(), dsNone);
    EXPECT_EQ(p.Extra->FloatLeft(), 300);
    EXPECT_EQ(p.Extra->FloatClientWidth(), 120);
    TovBar* custom = manager->GetBarByCaption("Custom 1");
    ASSERT_NE(custom, nullptr) << "a toolbar the user made is made again";
    EXPECT_EQ(custom->Name(), "BarManager1Bar4");
    EXPECT_TRUE(custom->Visible());
    EXPECT_EQ(LinkNames(custom->ItemLinks()), std::vector<std::string>{"SaveButton"});

    TovBarItemLinks* links = p.Standard->ItemLinks();
    // Stops the test if the links are wrong, because the checks below reach into them by index.
    ASSERT_EQ(LinkNames(links), (std::vector<std::string>{"SaveButton", "OpenButton"}));
    TovBarItemLink* save = links->Items(0);
    EXPECT_TRUE(save->BeginGroup());
    // The set grows with each user setting: udCaption comes with the designed caption "Store",
    // udPaintStyle and udWidth with the two changes made above.
    EXPECT_EQ(save->UserDefine(), (TovBarUserDefines{udCaption, udPaintStyle, udWidth}));
    EXPECT_EQ(save->UserCaption(), "Store");
    EXPECT_EQ(save->UserPaintStyle(), psCaptionGlyph);
    EXPECT_EQ(save->UserWidth(), 64);
    EXPECT_EQ(save->ButtonGroup, bgpStart);
    EXPECT_EQ(save->Position, ipContinuesRow);
    EXPECT_EQ(save->ViewLevels, TovBarItemViewLevels{ivlSmallIcon});
    EXPECT_FALSE(links->Items(1)->Visible());
    TovBarItemLink* used = p.File->ItemLinks()->Items(1);
    EXPECT_EQ(used->UseCount, 7);
    EXPECT_EQ(used->RecentIndex(), 0);
    EXPECT_TRUE(manager->LargeIcons());
    EXPECT_EQ(manager->MenuAnimations, maFade);
    EXPECT_FALSE(manager->ShowHint);
    // The message is built only when the check fails, that is when the list has a first entry to
    // show.
    EXPECT_TRUE(reports.empty()) << reports.front();
}

TEST_F(LayoutTest, ThreeToolbarsTakeSectionsZeroToTwo) {
    TovBarManager* manager = LoadManager(StandardDesign);
    TMemIniFile ini("");
    manager->WriteLayout(&ini, "P.", bskIniFile);
    // The prefix goes unchanged in front of each section name, and general values such as the
    // count stand in Main.
    EXPECT_EQ(ini.ReadInteger("P.Main", "BarCount", -1), 3);
    EXPECT_EQ(ini.ReadString("P.Bar0", "Caption", ""), "Menu");
    EXPECT_EQ(ini.ReadString("P.Bar1", "Caption", ""), "Standard");
    EXPECT_EQ(ini.ReadString("P.Bar2", "Caption", ""), "Extra");
    EXPECT_FALSE(ini.SectionExists("P.Bar3"));
}

TEST_F(LayoutTest, AToolbarMadeForMergingIsNotStoredAndTheOthersKeepTheirNumbers) {
    const std::string file = PathOf("layout.ini");
    {
        TovBarManager* manager = LoadStandard(file);
        StandardParts p = Parts(manager);
        TovBar* made = manager->CreateBarForMerging();
        // The manager's own indexes are now Menu 0, the merge toolbar 1, Standard 2 and Extra 3.
        // Stored numbers must skip the merge toolbar, so Standard is still Bar1 and Extra Bar2.
        made->SetIndex(1); // between "Menu" and "Standard"
        // Merging hides Extra. It has to be visible beforehand, or the stored value could not be
        // told from the merged state.
        p.Extra->SetVisible(true);
        made->Merge(p.Extra);
        ASSERT_FALSE(p.Extra->Visible());
        p.Standard->SetCaption("Tools");
        TMemIniFile ini("");
        manager->WriteLayout(&ini, "P.", bskIniFile);
        EXPECT_EQ(ini.ReadInteger("P.Main", "BarCount", -1), 3);
        EXPECT_EQ(ini.ReadString("P.Bar1", "Caption", ""), "Tools");
        EXPECT_EQ(ini.ReadString("P.Bar2", "Caption", ""), "Extra");
        EXPECT_FALSE(ini.SectionExists("P.Bar3"));
        manager->StoreLayoutAtExit();
        manager->Free();
    }
    TovBarManager* manager = LoadStandard(file);
    EXPECT_EQ(Captions(manager), (std::vector<std::string>{"Menu", "Tools", "Extra"}));
    EXPECT_TRUE(Parts(manager).Extra->Visible()) << "stored as it was before the merge";
}

TEST_F(LayoutTest, NewItemsKeepTheirPlaceAfterTheirDesignedPredecessor) {
    struct Case {
        const char* Name;
        // In order: the links designed for the first run, the order the user leaves them in, the
        // links designed for the next run, and what that run must show.
        std::vector<std::string> DesignedBefore, UserOrder, DesignedNow, Expected;
    };
    const Case cases[] = {
        // The predecessor is the first stored link.
        {"after the first link",
         {"A", "B", "C"},
         {"A", "C", "B"},
         {"A", "N", "B", "C"},
         {"A", "N", "C", "B"}},
        {"first link", {"A", "B"}, {"B", "A"}, {"N", "A", "B"}, {"N", "B", "A"}},
        // Two new items in a row keep their order.
        {"two in a row", {"A", "B"}, {"B", "A"}, {"A", "N", "M", "B"}, {"B", "A", "N", "M"}},
        // The user took the predecessor's link away: the new link goes last.
        {"predecessor gone", {"A", "B", "C"}, {"C", "A"}, {"A", "B", "N", "C"}, {"C", "A", "N"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case has its own file, so no case loads what another one stored.
        const std::string file = PathOf(std::string(c.Name) + ".ini");
        {
            TovBarManager* manager = LoadManager(ToolsDesign(c.DesignedBefore, c.DesignedBefore, file));
            TovBarItemLinks* links = manager->GetBarByCaption("Tools")->ItemLinks();
            // Goes from the last link to the first, since a deletion only shifts the links behind
            // it and those have been visited.
            for (int i = links->Count() - 1; i >= 0; --i)
                if (std::find(c.UserOrder.begin(), c.UserOrder.end(), links->Items(i)->Item()->Name()) ==
                    c.UserOrder.end())
                    delete links->Items(i);
            // Places 0 to i - 1 are settled when link i is moved. For the order B, A on the links
            // A, B: B moves from 1 to 0, and A is then already at 1.
            for (std::size_t i = 0; i < c.UserOrder.size(); ++i)
                links->Move(links->IndexOfItemName(c.UserOrder[i]), static_cast<int>(i));
            ASSERT_EQ(LinkNames(links), c.UserOrder);
            manager->StoreLayoutAtExit();
            manager->Free();
        }
        std::vector<std::string> items = c.DesignedNow;
        TovBarManager* manager = LoadManager(ToolsDesign(items, c.DesignedNow, file));
        // In "after the first link", N is designed after A. The user's order is A, C, B, so N goes
        // directly behind A: A, N, C, B. In "two in a row", N follows A at the end of B, A, and M
        // then follows N. In "first link", N has no predecessor and goes to the front.
        EXPECT_EQ(LinkNames(manager->GetBarByCaption("Tools")->ItemLinks()), c.Expected);
        manager->Free();
    }
}

TEST_F(LayoutTest, ALinkToAnItemTheProgramNoLongerHasDisappears) {
    const std::string file = PathOf("layout.ini");
    {
        TovBarManager* manager = LoadManager(ToolsDesign({"A", "B", "C"}, {"A", "B", "C"}, file));
        manager->StoreLayoutAtExit();
        manager->Free();
    }
    // The file still lists B, but no item of that name exists any more. The link is dropped and
    // the others close up without a gap.
    TovBarManager* manager = LoadManager(ToolsDesign({"A", "C"}, {"A", "C"}, file));
    EXPECT_EQ(LinkNames(manager->GetBarByCaption("Tools")->ItemLinks()),
              (std::vector<std::string>{"A", "C"}));
}

TEST_F(LayoutTest, UserGlyphsAreStoredInTheRegistryOnly) {
    // Two plain colours tell the pictures apart: red is the user's glyph, blue the designed one.
    std::unique_ptr<TBitmap> red(MakeGlyph(clRed));
    std::unique_ptr<TBitmap> designed(MakeGlyph(clBlue));
    auto design = [&](TovBarManager* AManager) {
        StandardDesign(AManager);
        Parts(AManager).Open->SetGlyph(designed.get());
        AManager->SetRegistryPath("Software\\OLVA\\Toolbars");
        AManager->StoreInRegistry = true;
        AManager->IniFileName = PathOf("layout.ini");
        AManager->StoreInIniFile = true;
    };
    {
        TovBarManager* manager = LoadManager(design);
        TovBarItemLink* link = Parts(manager).Standard->ItemLinks()->Items(0);
        link->SetUserGlyph(red.get());
        // Only the registry is written here. The ini file comes later, from a manager that has
        // just read the picture back.
        manager->SaveToRegistry(manager->RegistryPath());
        manager->Free();
    }
    {
        // Kind 1: the picture comes back.
        TovBarManager* manager = LoadManager([&](TovBarManager* AManager) {
            design(AManager);
            // With the ini file switched off, the registry is the only place the picture can come
            // from.
            AManager->StoreInIniFile = false;
        });
        TovBarItemLink* link = Parts(manager).Standard->ItemLinks()->Items(0);
        EXPECT_TRUE(link->UserDefine().Contains(udGlyph));
        ASSERT_EQ(link->UserGlyph()->Width(), 16);
        EXPECT_EQ(link->UserGlyph()->Canvas()->Pixels(8, 8), clRed);
        // The link has a user glyph at this moment, so the missing UserGlyph below is a matter of
        // the ini format and not of an empty link.
        manager->SaveToIniFile(manager->IniFileName);
        manager->Free();
    }
    EXPECT_EQ(ReadText(PathOf("layout.ini")).find("UserGlyph"), std::string::npos);
    // Kind 0 has no picture: the link shows the designed glyph.
    TovBarManager* manager = LoadManager([&](TovBarManager* AManager) {
        design(AManager);
        AManager->StoreInRegistry = false;
    });
    TovBarItemLink* link = Parts(manager).Standard->ItemLinks()->Items(0);
    // The flag must go along with the picture; if it stayed, the link would prefer an empty glyph
    // to the designed one.
    EXPECT_FALSE(link->UserDefine().Contains(udGlyph));
    EXPECT_TRUE(link->UserGlyph()->Empty());
}

TEST_F(LayoutTest, UserDefineIsReadAsADigitOrAsHexadecimalBytes) {
    struct Case {
        const char* Stored;
        TovBarUserDefines Expected;
    };
    // Bits 0 to 3 are caption, glyph, paint style and width. "0F" is 1111, all four, of which the
    // glyph is dropped again; "5" is 0101, caption and paint style; "00" is the empty set.
    const Case cases[] = {
        {"0F", {udCaption, udPaintStyle, udWidth}}, // udGlyph needs a picture, which an ini file has not
        {"5", {udCaption, udPaintStyle}},
        {"00", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Stored);
        const std::string file = PathOf("layout.ini");
        {
            // A normal write first gives a complete file, in which only the two values under test
            // are then replaced.
            TovBarManager* manager = LoadStandard(file);
            manager->StoreLayoutAtExit();
            manager->Free();
        }
        TMemIniFile ini(file);
        ini.WriteString("MainForm.BarManager1.Bar1.ItemLink0", "UserDefine", c.Stored);
        // The width is written in every case but counts only where bit 3 is set, so it is checked
        // just for those.
        ini.WriteInteger("MainForm.BarManager1.Bar1.ItemLink0", "UserWidth", 50);
        // TMemIniFile holds its changes in memory; without this call the next manager would load
        // the file as it was before them.
        ini.UpdateFile();
        TovBarManager* manager = LoadStandard(file);
        TovBarItemLink* link = Parts(manager).Standard->ItemLinks()->Items(0);
        EXPECT_EQ(link->UserDefine(), c.Expected);
        if (c.Expected.Contains(udWidth)) {
            EXPECT_EQ(link->UserWidth(), 50);
        }
        manager->Free();
    }
}

TEST_F(LayoutTest, AMissingUserWidthReadsAsOneHundred) {
    const std::string file = PathOf("layout.ini");
    {
        TovBarManager* manager = LoadStandard(file);
        manager->StoreLayoutAtExit();
        manager->Free();
    }
    TMemIniFile ini(file);
    // "08" sets only bit 3, the width flag, while the section has no UserWidth value to go with
    // it. Reading must then fall back to 100.
    ini.WriteString("MainForm.BarManager1.Bar1.ItemLink0", "UserDefine", "08");
    ini.UpdateFile();
    TovBarManager* manager = LoadStandard(file);
    EXPECT_EQ(Parts(manager).Standard->ItemLinks()->Items(0)->UserWidth(), 100);
}

TEST_F(LayoutTest, TheStandardStyleNeitherWritesNorReadsUsageData) {
    TovBarManager* manager = LoadManager(StandardDesign);
    manager->SetStyle(bmsStandard);
    TMemIniFile ini("");
    manager->WriteLayout(&ini, "P.", bskIniFile);
    EXPECT_FALSE(ini.ValueExists("P.Main", "MenusShowRecentItemsFirst"));
    EXPECT_FALSE(ini.ValueExists("P.Main", "ShowFullMenusAfterDelay"));
    EXPECT_FALSE(ini.ValueExists("P.Bar1.ItemLink0", "UseCount"));
    EXPECT_FALSE(ini.ValueExists("P.Bar1.ItemLink0", "RecentIndex"));
    // Shows that the link's section was written at all, so the values missing above were left out
    // by choice.
    EXPECT_TRUE(ini.ValueExists("P.Bar1.ItemLink0", "Visible"));

    // Usage values are planted by hand to test the reading side on its own: the manager must pass
    // over them even though they are there.
    ini.WriteBool("P.Main", "MenusShowRecentItemsFirst", false);
    ini.WriteInteger("P.SubItem_FileItem.ItemLink1", "UseCount", 9);
    manager->ReadLayout(&ini, "P.", bskIniFile);
    EXPECT_TRUE(manager->MenusShowRecentItemsFirst);
    EXPECT_NE(Parts(manager).File->ItemLinks()->Items(1)->UseCount, 9);
}

TEST_F(LayoutTest, HandlersRunAfterTheManagersOwnPass) {
    TovBarManager* manager = LoadManager(StandardDesign);
    std::vector<std::string> seen;
    // Makes one handler per direction. Both record into the same list, so it also shows the order
    // in which they ran.
    auto handler = [&](const char* AWhat) {
        return TuiEventHandler(
            [&seen, AWhat](TObject* ASender, void* AData) {
                auto* data = static_cast<TovBarIniFileEventData*>(AData);
                // The manager's part is complete when the handler runs.
                const bool barsThere =
                    data->IniFile->SectionExists(MakeBarSectionName(data->SectionPrefix, 2));
                // Bar2 is the last of the three toolbar sections, so finding it during a write
                // shows that the toolbars are already stored. An entry reads "write P. . after":
                // the direction, the prefix, the separator and the outcome.
                seen.push_back(std::string(AWhat) + " " + data->SectionPrefix + " " + data->Separator + " " +
                               (barsThere ? "after" : "before"));
                // A component builds its section name from the prefix it is handed, which keeps
                // its values beside the manager's own. The last check finds the value still there
                // after the read.
                if (std::string(AWhat) == "write")
                    data->IniFile->WriteString(data->SectionPrefix + "MainForm_Ribbon1", "ShowTabGroups",
                                               "0");
                EXPECT_NE(dynamic_cast<TovBarManager*>(ASender), nullptr);
            },
            this);
    };
    manager->WriteIniFileHandlers()->Add(handler("write"));
    manager->ReadIniFileHandlers()->Add(handler("read"));
    TMemIniFile ini("");
    manager->WriteLayout(&ini, "P.", bskIniFile);
    manager->ReadLayout(&ini, "P.", bskIniFile);
    EXPECT_EQ(seen, (std::vector<std::string>{"write P. . after", "read P. . after"}));
    EXPECT_EQ(ini.ReadString("P.MainForm_Ribbon1", "ShowTabGroups", ""), "0");
}

TEST_F(LayoutTest, ADockControlIsStoredByItsPathAndFoundAgain) {
    const std::string file = PathOf("layout.ini");
    // Captured by reference and set anew by each load, so it points to the dock control of the
    // current manager.
    FakeDockComponent* dock = nullptr;
    auto design = [&](TovBarManager* AManager) {
        StandardDesign(AManager);
        dock = new FakeDockComponent(AManager->Owner(), AManager, dsTop);
        dock->SetName("ToolDock");
        AManager->AddDockControl(dock);
        AManager->IniFileName = file;
        AManager->StoreInIniFile = true;
    };
    {
        TovBarManager* manager = LoadManager(design);
        // The design leaves Extra floating, so the docked state found later can only come from the
        // file.
        Parts(manager).Extra->SetDockControl(dock);
        Parts(manager).Extra->SetDockedDockControl(dock);
        manager->StoreLayoutAtExit();
        // The manager goes first and its dock control after it, so the manager never outlives a
        // control it was given.
        manager->Free();
        dock->Free();
    }
    TMemIniFile ini(file);
    EXPECT_EQ(ini.ReadString("MainForm.BarManager1.Bar2", "DockControl", ""), "ToolDock");
    EXPECT_EQ(ini.ReadString("MainForm.BarManager1.Bar2", "DockedDockControl", ""), "ToolDock");
    TovBarManager* manager = LoadManager(design);
    // The first control was freed, and dock is now the one made for this manager. Equal pointers
    // therefore show that the stored name was looked up among the new controls.
    EXPECT_EQ(Parts(manager).Extra->DockControl(), dock);
    EXPECT_EQ(Parts(manager).Extra->DockedDockControl(), dock);
    EXPECT_EQ(Parts(manager).Extra->DockingStyle(), dsTop);
    manager->Free();
    dock->Free();
}

TEST_F(LayoutTest, AFailingComponentPartNeverStopsTheWindowFromLoading) {
    const std::string file = PathOf("layout.ini");
    {
        TovBarManager* manager = LoadStandard(file);
        Parts(manager).Standard->SetCaption("Tools");
        manager->StoreLayoutAtExit();
        manager->Free();
    }
    // Returns a new handler with each call, one for the write list and one for the read list.
    auto failing = [this] {
        return TuiEventHandler([](TObject*, void*) { throw EovException("the ribbon's part failed"); }, this);
    };
    // Declared outside the macro, so that the result of the load is still there for the checks
    // that follow.
    TovBarManager* manager = nullptr;
    EXPECT_NO_THROW(manager = LoadManager([&](TovBarManager* AManager) {
                        StandardDesign(AManager);
                        AManager->IniFileName = file;
                        AManager->StoreInIniFile = true;
                        AManager->WriteIniFileHandlers()->Add(failing());
                        AManager->ReadIniFileHandlers()->Add(failing());
                    }));
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(Parts(manager).Standard->Caption(), "Tools") << "the manager's own part is read";
    // Loading runs both lists. It first writes the designed layout to keep it for resets, where
    // the write handler fails, then reads the stored one, where the read handler fails. The second
    // step goes ahead although the first has failed, and each failure is reported by itself.
    ASSERT_EQ(reports.size(), 2u);
    EXPECT_NE(reports[0].find("the designed layout could not be kept"), std::string::npos);
    EXPECT_NE(reports[1].find("the ribbon's part failed"), std::string::npos);
}

TEST_F(LayoutTest, AnItemWithoutANameDoesNotSpoilTheWrite) {
    TovBarManager* manager = LoadManager(StandardDesign);
    // The button gets a caption but no name, and names are what the layout uses to refer to items.
    auto* unnamed = new TovBarButton(form);
    unnamed->SetCaption("Made in code");
    Parts(manager).Standard->ItemLinks()->AddItem(unnamed);
    const std::string file = PathOf("layout.ini");
    EXPECT_NO_THROW(manager->SaveToIniFile(file));
    TMemIniFile ini(file);
    EXPECT_EQ(ini.ReadInteger("MainForm.BarManager1.Items", "ItemCount", -1), 4);
    // The toolbar has three links at this point, and the stored count covers the two that were
    // written. A count of 3 would promise a link section that is not there.
    EXPECT_EQ(ini.ReadInteger("MainForm.BarManager1.Bar1", "ItemLinkCount", -1), 2)
        << "its link has no name to store";
}
