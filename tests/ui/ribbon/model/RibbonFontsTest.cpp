/*
 * Tests where the ribbon's fonts come from and when one of them counts as the user's own. Fonts
 * outside the assigned set follow the bar manager, or the ribbon's font when there is no manager,
 * and UpdateFonts carries a change of that default over. Editing a published font puts it into the
 * assigned set, which shields it from later updates. The Get queries hand out separate working
 * copies, so drawing code can alter those without marking anything.
 */
#include "RibbonTestSupport.h"

#include "platform/rtl/ComponentLoading.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/win/Screen.h"
#include "platform/win/WinUser.h"
#include "ui/bars/BarManager.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/tabs/RibbonTab.h"

using namespace ribbon_test;

namespace {

class RibbonFontsTest : public RibbonTest {
protected:
    // Needs MakeRibbon to have run, since it reads the ribbon each time.
    TovRibbonFonts* Fonts() { return ribbon->Fonts(); }
};

TEST_F(RibbonFontsTest, UnassignedFontsFollowTheBarManager) {
    MakeRibbon();
    manager->SetScaled(false); // a scaled manager keeps the system's menu height
    manager->Font()->SetName("Noto Sans");
    manager->Font()->SetSize(11);
    Fonts()->UpdateFonts();
    EXPECT_TRUE(Fonts()->AssignedFonts().empty());
    for (auto index : {afTabHeader, afGroup, afGroupHeader, afApplicationButton}) {
        EXPECT_EQ(Fonts()->Font(index)->Name(), "Noto Sans");
        EXPECT_EQ(Fonts()->Font(index)->Size(), 11);
        EXPECT_FALSE(Fonts()->IsFontStored(index));
    }
}

TEST_F(RibbonFontsTest, ChangingOneAttributeMarksThatFontAsTheUsersAndTakingItOutRestoresIt) {
    MakeRibbon();
    manager->SetScaled(false);
    Fonts()->UpdateFonts();
    // The tab is added before the log is cleared, so only the font change below can account for
    // its entry.
    AddTab("Home");
    CallLog().clear();
    Fonts()->Group()->SetSize(14);
    EXPECT_EQ(Fonts()->AssignedFonts(), TovRibbonAssignedFonts{afGroup});
    EXPECT_TRUE(Fonts()->IsFontStored(afGroup));
    EXPECT_FALSE(Fonts()->IsFontStored(afTabHeader));
    // The group windows were told.
    EXPECT_EQ(CountCalls("Home.FontChanged"), 1);
    // The manager's font moves the others only.
    manager->Font()->SetSize(9);
    Fonts()->UpdateFonts();
    // The assigned group font keeps its 14 through the update, while the tab header takes the
    // manager's 9.
    EXPECT_EQ(Fonts()->Group()->Size(), 14);
    EXPECT_EQ(Fonts()->TabHeader()->Size(), 9);
    Fonts()->SetAssignedFonts({});
    // Taking the font out of the set brings the manager's size back at once, without another
    // UpdateFonts.
    EXPECT_EQ(Fonts()->Group()->Size(), 9);
    EXPECT_TRUE(Fonts()->AssignedFonts().empty());
}

TEST_F(RibbonFontsTest, WithoutAUsableManagerTheRibbonsFontIsTheDefault) {
    MakeRibbon();
    ribbon->SetBarManager(nullptr);
    ribbon->Font()->SetName("DejaVu Serif");
    Fonts()->UpdateFonts();
    EXPECT_EQ(Fonts()->GroupHeader()->Name(), "DejaVu Serif");
}

TEST_F(RibbonFontsTest, ChangesWhileLoadingMarkNothing) {
    MakeRibbon();
    {
        // The form counts as loading while this object lives, so the size set in the block is
        // taken as a stored value and not as a user's edit.
        TComponentLoading loading(form);
        Fonts()->TabHeader()->SetSize(20);
    }
    EXPECT_TRUE(Fonts()->AssignedFonts().empty());
}

TEST_F(RibbonFontsTest, AssigningAFontSetCopiesItsAssignedSetExactly) {
    MakeRibbon();
    TovRibbonFonts source(ribbon);
    // Only one font is marked in the source, so a mark on one of the other three after the copy
    // would stand out.
    source.SetAssignedFonts({afTabHeader});
    source.TabHeader()->SetSize(16);
    source.SetDocumentNameColor(0x0000FF);
    Fonts()->Assign(&source);
    // The four assignments would have marked all four.
    EXPECT_EQ(Fonts()->AssignedFonts(), TovRibbonAssignedFonts{afTabHeader});
    EXPECT_EQ(Fonts()->TabHeader()->Size(), 16);
    EXPECT_EQ(Fonts()->DocumentNameColor(), static_cast<TColor>(0x0000FF));
    EXPECT_THROW(Fonts()->Assign(ribbon->Tabs()), EConvertError);
}

TEST_F(RibbonFontsTest, QueriesHandOutOneWorkingCopyPerFont) {
    MakeRibbon();
    Fonts()->UpdateFonts();
    TFont* first = Fonts()->GetGroupFont();
    TFont* second = Fonts()->GetGroupFont();
    // Both calls return the same object, so a caller that needs two variants side by side has to
    // copy the font.
    EXPECT_EQ(first, second);
    EXPECT_NE(first, Fonts()->Group());
    // The tab header and the context caption share their copy.
    TFont* tab = Fonts()->GetTabHeaderFont(0, nullptr);
    EXPECT_EQ(Fonts()->GetContextFont(clDefault), tab);
    // The copy never writes back into the published font.
    first->SetSize(40);
    EXPECT_NE(Fonts()->Group()->Size(), 40);
    // The application button's states share one copy too.
    EXPECT_EQ(Fonts()->GetApplicationButtonFont(2), Fonts()->GetApplicationButtonFont(0));
    EXPECT_EQ(Fonts()->DocumentNameColor(), clDefault);
}

TEST_F(RibbonFontsTest, TheCaptionFontIsTheSystemsCaptionFont) {
    MakeRibbon();
    Fonts()->UpdateFonts();
    NONCLIENTMETRICS metrics{};
    // Windows needs the structure's size filled in before the call and fails the query without it.
    metrics.cbSize = sizeof(metrics);
    ASSERT_TRUE(SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0));
    EXPECT_EQ(Fonts()->GetFormCaptionFont(true)->Name(), std::string(metrics.lfCaptionFont.lfFaceName));
    // Compared with its sign: a negative height means character height, a positive one cell
    // height.
    EXPECT_EQ(Fonts()->GetFormCaptionFont(true)->Height(), metrics.lfCaptionFont.lfHeight);
}

} // namespace
