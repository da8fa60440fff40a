// The Customize window's Options page: the panel by the effective style, the check boxes that depend on
// others, the five menu-animation entries in order, clicks and keys reaching the manager and from there
// the stored layout, and the page showing the manager's values without writing them back.
#include "CustPagesTestSupport.h"

#include "platform/rtl/IniFile.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/ControlCanvas.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/Panel.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/layout/BarLayoutFormat.h"
#include "ui/bars/layout/BarLayoutNames.h"

#include <gtest/gtest.h>

using namespace custpages_test;

namespace {

// The style is set before the window is created, so the page starts on the matching panel. Click
// and Key send real input and pump messages, which takes each change through the control's own
// handlers to the manager.
class OptionsPageTest : public CustPagesTest {
protected:
    TovBarCustomizationForm* Open(TovBarManagerStyle AStyle) {
        manager->SetStyle(AStyle);
        TovBarCustomizationForm* f = OpenForm(false);
        f->PageControl->SetActivePage(f->tsOptions);
        olva::win::PumpMessages();
        return f;
    }
    void Click(TControl* AControl) {
        // Hits a point 6 pixels from the left edge at half height, so the same helper works for
        // check boxes of different widths.
        ClickAt(AControl, POINT{6, AControl->Height() / 2});
        olva::win::PumpMessages();
    }
    void Key(int AKey) {
        olva::win::InjectKey(AKey, true);
        olva::win::InjectKey(AKey, false);
        olva::win::PumpMessages();
    }
};

TEST_F(OptionsPageTest, TheStandardPanelShowsOnlyForTheStandardStyle) {
    for (TovBarManagerStyle style : {bmsStandard, bmsEnhanced, bmsFlat, bmsXP, bmsOffice11}) {
        TovBarCustomizationForm* f = Open(style);
        // The expected panel follows the effective style, which may differ from the one asked for.
        // Only bmsStandard and bmsEnhanced are required to resolve to a fixed answer below.
        const bool standard = manager->GetEffectiveStyle() == bmsStandard;
        EXPECT_EQ(standard, f->StandardOptionsPanel->Visible()) << style;
        EXPECT_EQ(!standard, f->EnhancedOptionsPanel->Visible()) << style;
        if (style == bmsStandard || style == bmsEnhanced) {
            EXPECT_EQ(style == bmsStandard, standard);
        }
        // The style changing while the form is open switches the panel.
        manager->SetStyle(standard ? bmsEnhanced : bmsStandard);
        // The test refreshes the page itself after the style change and then expects the opposite
        // panel.
        f->UpdateOptions();
        EXPECT_EQ(!standard, f->StandardOptionsPanel->Visible()) << style;
        // Each round closes its window, so the next style is tested on a newly built form.
        CloseForm();
    }
}

TEST_F(OptionsPageTest, MenuAnimationsOfferFiveEntriesInOrderBesideTheirLabel) {
    TovBarCustomizationForm* f = Open(bmsEnhanced);
    const std::vector<std::string> expected{"(None)", "Random", "Unfold", "Slide", "Fade"};
    for (TComboBox* combo : {f->ComboBoxMenuAnimations, f->ComboBoxMenuAnimationsEx}) {
        std::vector<std::string> entries;
        int widest = 0;
        TControlCanvas canvas;
        canvas.SetControl(combo);
        // Measured in the combo box's own font, so the expected width follows whatever font the
        // form uses.
        canvas.Font()->Assign(combo->Font());
        for (int i = 0; i < combo->Items()->Count(); ++i) {
            entries.push_back(combo->Items()->Strings(i));
            widest = std::max(widest, canvas.TextWidth(entries.back()));
        }
        EXPECT_EQ(expected, entries);
        // The widest entry sets the width: if it measured 46 pixels, the box would have to be
        // exactly 100 wide.
        EXPECT_EQ(widest + 54, combo->Width());
    }
    // At least 10 pixels must stay free between the end of the label and the combo box.
    EXPECT_GE(f->ComboBoxMenuAnimationsEx->Left(), f->Label1->Left() + f->Label1->Width() + 10);
    EXPECT_GE(f->ComboBoxMenuAnimations->Left(),
              f->LabelMenuAnimations->Left() + f->LabelMenuAnimations->Width() + 10);
    EXPECT_EQ("&Menu animations:", f->Label1->Caption());

    // Keys in the combo box choose the animation.
    f->ComboBoxMenuAnimationsEx->SetFocus();
    // Three presses take the index from 0 to 3, which relies on the page starting at "(None)".
    // Entry 3 is "Slide", so the order of the entries has to match the values of the animation
    // type.
    Key(VK_DOWN);
    Key(VK_DOWN);
    Key(VK_DOWN);
    EXPECT_EQ(3, f->ComboBoxMenuAnimationsEx->ItemIndex());
    EXPECT_EQ(maSlide, manager->MenuAnimations);
}

TEST_F(OptionsPageTest, DependentCheckBoxesFollowTheBoxesTheyDependOn) {
    TovBarCustomizationForm* f = Open(bmsEnhanced);
    // Clicks toggle, so the rest of the test makes sense only if both boxes start checked;
    // otherwise it stops here.
    ASSERT_TRUE(f->CBMenusShowRecentItemsFirst->Checked());
    ASSERT_TRUE(f->CBHint1Ex->Checked());
    EXPECT_TRUE(f->CBShowFullMenusAfterDelay->Enabled());
    EXPECT_TRUE(f->CBHint2Ex->Enabled());

    Click(f->CBMenusShowRecentItemsFirst);
    EXPECT_FALSE(manager->MenusShowRecentItemsFirst);
    EXPECT_FALSE(f->CBShowFullMenusAfterDelay->Enabled());
    Click(f->CBHint1Ex);
    EXPECT_FALSE(manager->ShowHint);
    EXPECT_FALSE(f->CBHint2Ex->Enabled());

    // Turning the options on again must enable the dependent boxes as well, so both directions are
    // covered.
    Click(f->CBHint1Ex);
    EXPECT_TRUE(manager->ShowHint);
    EXPECT_TRUE(f->CBHint2Ex->Enabled());
    Click(f->CBMenusShowRecentItemsFirst);
    EXPECT_TRUE(f->CBShowFullMenusAfterDelay->Enabled());

    // Opening the form with the options off shows the dependent boxes disabled.
    manager->MenusShowRecentItemsFirst = false;
    manager->ShowHint = false;
    // Fields set directly on the manager show on the page only after this refresh.
    f->UpdateOptions();
    EXPECT_FALSE(f->CBShowFullMenusAfterDelay->Enabled());
    EXPECT_FALSE(f->CBHint2Ex->Enabled());
}

// The first two clicks turn options on and the third turns one off, so both kinds of change are
// followed into the manager and then into the ini data.
TEST_F(OptionsPageTest, ChangesReachTheManagerAndTheStoredLayout) {
    TovBarCustomizationForm* f = Open(bmsEnhanced);
    Click(f->CBLargeIconsEx);
    Click(f->CBHint2Ex);
    Click(f->CBShowFullMenusAfterDelay);
    f->ComboBoxMenuAnimationsEx->SetFocus();
    // End jumps to the last entry, "Fade".
    Key(VK_END);
    EXPECT_TRUE(manager->LargeIcons());
    EXPECT_TRUE(manager->ShowShortCutInHint);
    EXPECT_FALSE(manager->ShowFullMenusAfterDelay);
    EXPECT_EQ(maFade, manager->MenuAnimations);

    // TMemIniFile keeps its values in memory, so they can be read back without a file on disk.
    TMemIniFile ini("");
    manager->WriteLayout(&ini, "Test", bskIniFile);
    // The name and storage kind must be those given to WriteLayout, or the reads below would look
    // in another section.
    const std::string main = MakeMainSectionName("Test", bskIniFile);
    // Each read passes a default that differs from the expected value, so a key that was never
    // written fails the test instead of passing by chance.
    EXPECT_TRUE(ini.ReadBool(main, layout_keys::LargeIcons, false));
    EXPECT_TRUE(ini.ReadBool(main, layout_keys::ShowShortCutInHint, false));
    EXPECT_FALSE(ini.ReadBool(main, layout_keys::ShowFullMenusAfterDelay, true));
    EXPECT_EQ(maFade, ini.ReadInteger(main, layout_keys::MenuAnimations, -1));
}

// In VCL, setting Checked from code also fires the click handler, so filling the page could change
// the manager. ShowHint and ShowShortCutInHint get opposite values and are checked again after the
// refresh to show that they survive it.
TEST_F(OptionsPageTest, ThePageShowsTheManagersValuesWithoutWritingThemBack) {
    TovBarCustomizationForm* f = Open(bmsStandard);
    manager->ShowHint = false;
    manager->ShowShortCutInHint = true;
    manager->SetLargeIcons(true);
    manager->MenuAnimations = maUnfold;
    f->UpdateOptions();
    EXPECT_FALSE(f->CBHint1->Checked());
    EXPECT_TRUE(f->CBHint2->Checked());
    EXPECT_TRUE(f->CBLargeIcons->Checked());
    // The boxes of the hidden enhanced panel are filled too, not just those of the visible one.
    EXPECT_TRUE(f->CBLargeIconsEx->Checked());
    EXPECT_EQ(maUnfold, f->ComboBoxMenuAnimations->ItemIndex());
    EXPECT_FALSE(manager->ShowHint);
    EXPECT_TRUE(manager->ShowShortCutInHint);

    // In the standard panel a click on the shortcut box writes the manager too.
    Click(f->CBHint2);
    // ShowHint is still false here, so this box takes clicks with hints off, whereas CBHint2Ex is
    // disabled in that state.
    EXPECT_FALSE(manager->ShowShortCutInHint);
    Click(f->CBLargeIcons);
    EXPECT_FALSE(manager->LargeIcons());
}

TEST_F(OptionsPageTest, PicturesOfBothPanels) {
    for (auto [style, name] : {std::pair{bmsStandard, "customize-options-standard.png"},
                               std::pair{bmsEnhanced, "customize-options-enhanced.png"}}) {
        TovBarCustomizationForm* f = Open(style);
        // Repainting and pumping messages first puts the finished window into the picture.
        f->Repaint();
        olva::win::PumpMessages();
        EXPECT_TRUE(olva::win::SaveWindowPng(f->Handle(), OutputPath(name)));
        // The reset button fits its caption.
        if (style == bmsEnhanced) {
            TControlCanvas canvas;
            canvas.SetControl(f->BResetUsageData);
            canvas.Font()->Assign(f->BResetUsageData->Font());
            // The button must be exactly 17 pixels wider than its caption in its own font.
            EXPECT_EQ(canvas.TextWidth("Reset my usage data") + 17, f->BResetUsageData->Width());
        }
        CloseForm();
    }
}

} // namespace
