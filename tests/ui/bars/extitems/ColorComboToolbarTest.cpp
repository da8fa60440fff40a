// The colour combo on a docked toolbar window: its custom-colour button keeps the control pressed while
// the colour dialog runs and lets it go afterwards; a picture of the three combos closed on the toolbar.
#include "tests/ui/bars/BarsTestSupport.h"
#include "tests/ui/bars/extitems/ComboTestSupport.h"

#include "platform/gdi/Surface.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarWindowFactory.h"
#include "ui/bars/controls/ToolbarControl.h"
#include "ui/bars/extitems/BarColorCombo.h"
#include "ui/bars/extitems/BarFontNameCombo.h"
#include "ui/bars/extitems/ColorComboControl.h"
#include "ui/core/base/Geometry.h"
#include "ui/painters/PaintersInit.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace bars_test;
using namespace ext_combos_test;

namespace bars_color_combo_toolbar_test {

// Clicks the custom-colour button of a combo on a docked toolbar with injected mouse input, while
// a scripted dialog stands in for the shared one. SetUp gives the dialog away and keeps a plain
// pointer, through which the test sets the answer and reads the records. The dialog's callback
// runs inside Execute, so the test can look at the control while the click is still being handled.
// TearDown takes the dialog out first, then deletes the form, and finalizes the painters after
// that.
class ColorComboToolbarTest : public BarsTest {
protected:
    void SetUp() override {
        BarsTest::SetUp();
        uiPaintersInitialize();
        ovSetBarWindowFactory(ovBarWindows());
        form->SetBounds(100, 100, 640, 300);
        form->Show();
        olva::win::PumpMessages();
        manager = MakeManager();
        auto dialog = std::make_unique<TScriptedColorDialog>();
        // Taken before the move below empties the local pointer. The shared slot owns the dialog
        // from then on, so this pointer must not be deleted here or used after TearDown resets the
        // slot.
        colorDialog = dialog.get();
        ovBarExtItemsSetColorDialog(std::move(dialog));
    }
    void TearDown() override {
        ovBarExtItemsSetColorDialog(nullptr);
        delete form;
        form = nullptr;
        uiPaintersFinalize();
        BarsTest::TearDown();
    }
    // The screen centre of a part of a link's control on its toolbar window.
    static POINT PartCentre(TovBar* ABar, TovBarItemLink* ALink, int APart) {
        // Parts are in the client coordinates of the bar's window, hence the conversion to screen
        // coordinates that the injected mouse needs. A part from 100 to 116 gives x = 108.
        const TRect r = ALink->Control()->Parts()[APart];
        POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
        ::ClientToScreen(ABar->GetControl()->Handle(), &p);
        return p;
    }

    TovBarManager* manager = nullptr;
    TScriptedColorDialog* colorDialog = nullptr;
};

} // namespace bars_color_combo_toolbar_test
using namespace bars_color_combo_toolbar_test;

TEST_F(ColorComboToolbarTest, TheCustomColourButtonHoldsTheControlPressedWhileTheDialogRuns) {
    TovBar* bar = manager->AddToolbar(false, false);
    auto* color = new TovBarColorCombo(form);
    color->SetWidth(140);
    color->SetShowCustomColorButton(true);
    color->SetColor(0x800000);
    auto* font = new TovBarFontNameCombo(form);
    // Without this guard an empty font list would be asked for an entry it does not have.
    if (font->Items()->Count() > 0) font->SetItemIndex(0);
    bar->ItemLinks()->AddItem(color);
    bar->ItemLinks()->AddItem(font);
    olva::win::PumpMessages();
    ASSERT_NE(bar->GetControl(), nullptr);
    TovBarItemLink* link = bar->ItemLinks()->Items(0);
    auto* control = dynamic_cast<TovBarColorComboControl*>(link->Control());
    ASSERT_NE(control, nullptr);
    // An empty rectangle would still yield a centre, and the click would then land beside the
    // button.
    ASSERT_FALSE(uiIsRectEmpty(control->Parts()[TovBarColorComboControl::CustomColorButton]));

    const std::filesystem::path dir = std::filesystem::path(OLVA_TEST_OUT_DIR) / "bars" / "extitems";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), (dir / "combos-toolbar.png").string()));

    bool pressedDuringDialog = false;
    // Execute calls this after recording OpenedWith and before applying Answer. The control is
    // read from the link again, so a replaced control is noticed instead of a stale pointer being
    // used.
    colorDialog->OnRun = [&] {
        auto* shown = dynamic_cast<TovBarColorComboControl*>(link->Control());
        pressedDuringDialog = shown != nullptr && shown->Pressed() && shown->IsSelected();
    };
    // Differs from the starting colour, so the last check can only pass if the answer reached the
    // combo.
    colorDialog->Answer = 0x204060;
    const POINT p = PartCentre(bar, link, TovBarColorComboControl::CustomColorButton);
    olva::win::InjectMouse(olva::win::MouseAction::Move, p.x, p.y);
    olva::win::InjectMouse(olva::win::MouseAction::LeftDown, p.x, p.y);
    olva::win::InjectMouse(olva::win::MouseAction::LeftUp, p.x, p.y);
    olva::win::PumpMessages();
    EXPECT_EQ(colorDialog->Runs, 1);
    EXPECT_EQ(colorDialog->OpenedWith, 0x800000) << "navy, the current colour";
    EXPECT_TRUE(pressedDuringDialog);
    ASSERT_NE(link->Control(), nullptr);
    EXPECT_FALSE(link->Control()->Pressed()) << "released after the dialog";
    EXPECT_EQ(color->Color(), 0x204060);
}
