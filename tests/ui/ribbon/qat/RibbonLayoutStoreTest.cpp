// The ribbon's part of the bar manager's stored layout: where the quick access toolbar sits, whether the
// ribbon is minimized and the toolbar's group buttons, on an ini file and in the registry; a store
// without the ribbon's section or with damaged values.
#include "RibbonQatTestSupport.h"

#include "platform/rtl/IniFile.h"
#include "platform/rtl/RegistryIniFile.h"
#include "platform/vcl/Form.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/layout/BarLayoutDiagnostics.h"
#include "ui/core/base/Registries.h"
#include "ui/ribbon/qat/RibbonQuickAccessToolbar.h"

#include <string>
#include <vector>

using namespace ribbon_qat_test;

namespace {

constexpr const char* RegistryPath = "\\Software\\OLVA\\RibbonLayoutTest\\";

class RibbonLayoutStoreTest : public QatTest {
protected:
    void SetUp() override {
        QatTest::SetUp();
        previousSink =
            ovSetBarLayoutReportSink([this](const std::string& AText) { reports.push_back(AText); });
    }
    void TearDown() override {
        ovSetBarLayoutReportSink(previousSink);
        QatTest::TearDown();
    }
    // The user's choices of a session: the toolbar below, the ribbon minimized, a group on the toolbar.
    void Choose() {
        qat->SetPosition(qtpBelowRibbon);
        ribbon->SetShowTabGroups(false);
        qat->AddGroupButton(edit);
    }
    // The next session starts as the program builds it.
    void Restart() {
        qat->SetPosition(qtpAboveRibbon);
        ribbon->SetShowTabGroups(true);
        manager->GetItemByName("QATBarEdit")->Free();
    }
    void ExpectChosen() {
        EXPECT_EQ(qat->Position(), qtpBelowRibbon);
        EXPECT_FALSE(ribbon->ShowTabGroups());
        EXPECT_EQ(QatNames(), std::vector<std::string>{"QATBarEdit"});
    }

    // What the manager's layout read hands its components once its toolbars are read (the stand-in group
    // rows of these tests are no docks the toolbar layout knows, so the toolbars' own part is left out).
    void ReadComponentsPart(TCustomIniFile* AStore, const std::string& APrefix, TovBarStoringKind AKind) {
        TovBarIniFileEventData data;
        data.IniFile = AStore;
        data.SectionPrefix = APrefix;
        data.StoringKind = AKind;
        manager->ReadIniFileHandlers()->CallEvents(manager, &data);
    }

    std::vector<std::string> reports;
    TovBarLayoutReportSink previousSink;
};

TEST_F(RibbonLayoutStoreTest, TheSectionIsNamedAfterTheNamedOwnersAndTheRibbon) {
    EXPECT_EQ(ribbon->GetLayoutSectionName("P."), "P.Form1_Ribbon1");
    // Walking up stops at the first owner without a name.
    form->SetName("");
    EXPECT_EQ(ribbon->GetLayoutSectionName("P."), "P.Ribbon1");
}

TEST_F(RibbonLayoutStoreTest, AnIniFileKeepsTheChoicesAcrossSessions) {
    Choose();
    TMemIniFile ini("");
    manager->WriteLayout(&ini, "Layout.", bskIniFile);
    EXPECT_EQ(ini.ReadInteger("Layout.Form1_Ribbon1", "QuickAccessToolbarPosition", -1), 1);
    EXPECT_FALSE(ini.ReadBool("Layout.Form1_Ribbon1", "ShowTabGroups", true));
    Restart();
    ReadComponentsPart(&ini, "Layout.", bskIniFile);
    ExpectChosen();
    EXPECT_TRUE(reports.empty()) << (reports.empty() ? "" : reports[0]);
}

TEST_F(RibbonLayoutStoreTest, TheRegistryKeepsTheChoicesAcrossSessions) {
    Choose();
    manager->SaveToRegistry(RegistryPath);
    {
        TRegistryIniFile registry(RegistryPath);
        EXPECT_EQ(registry.ReadInteger(std::string(RegistryPath) + "Form1_Ribbon1",
                                       "QuickAccessToolbarPosition", -1),
                  1);
    }
    Restart();
    {
        TRegistryIniFile registry(RegistryPath);
        ReadComponentsPart(&registry, RegistryPath, bskRegistry);
    }
    ExpectChosen();
    EXPECT_TRUE(reports.empty()) << (reports.empty() ? "" : reports[0]);
}

TEST_F(RibbonLayoutStoreTest, WithoutTheSectionTheChoicesStayAndMissingValuesMeanTheDefaults) {
    qat->SetPosition(qtpBelowRibbon);
    ribbon->SetShowTabGroups(false);
    TMemIniFile ini("");
    ini.WriteString("Layout.Other_Ribbon1", "QuickAccessToolbarPosition", "0");
    ReadComponentsPart(&ini, "Layout.", bskIniFile);
    EXPECT_EQ(qat->Position(), qtpBelowRibbon);
    EXPECT_FALSE(ribbon->ShowTabGroups());
    // The section there, its values not: the defaults.
    ini.WriteString("Layout.Form1_Ribbon1", "Other", "1");
    ReadComponentsPart(&ini, "Layout.", bskIniFile);
    EXPECT_EQ(qat->Position(), qtpAboveRibbon);
    EXPECT_TRUE(ribbon->ShowTabGroups());
}

TEST_F(RibbonLayoutStoreTest, DamagedValuesKeepWhatIsShownAndAreReported) {
    qat->SetPosition(qtpBelowRibbon);
    ribbon->SetShowTabGroups(false);
    struct TCase {
        const char* Position;
        const char* ShowTabGroups;
    };
    for (const TCase& c : {TCase{"2", "x"}, TCase{"-1", ""}, TCase{"2147483647", "yes"}}) {
        SCOPED_TRACE(c.Position);
        reports.clear();
        TMemIniFile ini("");
        ini.WriteString("Layout.Form1_Ribbon1", "QuickAccessToolbarPosition", c.Position);
        ini.WriteString("Layout.Form1_Ribbon1", "ShowTabGroups", c.ShowTabGroups);
        ReadComponentsPart(&ini, "Layout.", bskIniFile);
        EXPECT_EQ(qat->Position(), qtpBelowRibbon);
        EXPECT_FALSE(ribbon->ShowTabGroups());
        ASSERT_EQ(reports.size(), 2u);
        EXPECT_NE(reports[0].find("QuickAccessToolbarPosition"), std::string::npos) << reports[0];
        EXPECT_NE(reports[1].find("ShowTabGroups"), std::string::npos) << reports[1];
    }
}

} // namespace
