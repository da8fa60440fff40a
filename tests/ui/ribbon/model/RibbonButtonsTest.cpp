/*
 * Checks the ribbon's application and help buttons on a live ribbon: how a glyph is converted,
 * which menus are accepted and let go, what a request to show the menu answers, and what copying
 * one button to another carries over. The tests build the ribbon with MakeRibbon, act on it, then
 * read the button's state or the shared call log. The recording menu writes its own entries into
 * that log and runs a callback inside its Popup, so a test can act while the menu counts as shown.
 */
#include "RibbonTestSupport.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/PopupMenu.h"
#include "ui/painters/hints/ScreenTips.h"
#include "ui/ribbon/ribbon/RibbonApplicationMenuInterface.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/tabs/RibbonTab.h"

#include <memory>

using namespace ribbon_test;

namespace {

class RibbonButtonsTest : public RibbonTest {};

// An application menu that records what the ribbon asks of it.
class TRecordingMenu : public TComponent, public IovRibbonApplicationMenu {
public:
    explicit TRecordingMenu(TComponent* AOwner) : TComponent(AOwner) {}
    bool CanShowPopup(TovCustomRibbon*) override { return CanShow; }
    // Answers whether the menu was shown before the call, so closing twice gives true and then
    // false. The log entry is written either way.
    bool ClosePopup() override {
        CallLog().push_back("Menu.Close");
        const bool was = Shown;
        Shown = false;
        return was;
    }
    int GetDisplayMode() override { return 0; }
    TPoint GetOrigin(bool) override { return {}; }
    std::string QueryText() override { return {}; }
    void GetTabOrderList(std::vector<TWinControl*>&) override {}
    // The state is read after Shown is set, so it is what the ribbon reports while its menu runs.
    // OnPopup may delete the ribbon, so nothing after that call may touch ARibbon.
    bool Popup(TovCustomRibbon* ARibbon, bool& AClosedByEscape) override {
        Shown = true;
        StateWhileShown = ARibbon->GetApplicationMenuState();
        CallLog().push_back("Menu.Popup");
        if (OnPopup) OnPopup();
        Shown = false;
        AClosedByEscape = true;
        return true;
    }
    void RibbonFormResized() override {}
    void SelectFirstItem() override {}
    void ShowKeyTips() override {}
    void RibbonRepainted() override {}
    bool CanShow = true;
    bool Shown = false;
    // Stays -1 until Popup runs, which keeps a popup that never happened apart from the ribbon's
    // answers 0 (closed) and 1 (shown).
    int StateWhileShown = -1;
    std::function<void()> OnPopup;
};

TEST_F(RibbonButtonsTest, ATwentyFourBitGlyphBecomesThirtyTwoBitsWithAlpha) {
    MakeRibbon();
    TBitmap glyph;
    glyph.SetPixelFormat(pf24bit);
    glyph.SetSize(4, 4);
    glyph.Canvas()->Brush()->SetColor(static_cast<TColor>(0x00FF00FF)); // the transparent colour
    glyph.Canvas()->FillRect(TRect{0, 0, 4, 4});
    // One pixel differs from the transparent colour, so the conversion has both a clear and an
    // opaque result to show.
    glyph.Canvas()->SetPixels(1, 1, static_cast<TColor>(0x00123456));
    glyph.SetTransparentColor(static_cast<TColor>(0x00FF00FF));
    TovRibbonApplicationButton* button = ribbon->ApplicationButton();
    button->SetGlyph(&glyph);
    TBitmap* stored = button->Glyph();
    EXPECT_EQ(stored->PixelFormat(), pf32bit);
    // A 32-bit pixel takes four bytes with alpha last, so corner[3] is the alpha of pixel (0,0).
    auto* corner = static_cast<std::uint8_t*>(stored->ScanLine(0));
    EXPECT_EQ(corner[3], 0); // the transparent colour is clear
    // Row 1 plus four bytes skips the pixel at x = 0 and lands on (1,1), the one painted in
    // another colour.
    auto* inside = static_cast<std::uint8_t*>(stored->ScanLine(1)) + 4;
    EXPECT_EQ(inside[3], 255);
    // A 32-bit glyph is kept as it is; none empties the glyph and still recalculates.
    TBitmap alpha;
    alpha.SetPixelFormat(pf32bit);
    alpha.SetSize(2, 2);
    button->SetGlyph(&alpha);
    // The glyph before was 4 pixels wide, so a width of 2 proves that the new bitmap took its
    // place.
    EXPECT_EQ(button->Glyph()->Width(), 2);
    CallLog().clear();
    button->SetGlyph(nullptr);
    EXPECT_TRUE(button->Glyph()->Empty());
    // The lower bound leaves open how often clearing recalculates, as long as it does so at least
    // once.
    EXPECT_GE(CountCalls("ViewInfo.Calculate"), 1);
}

TEST_F(RibbonButtonsTest, AMenuWithoutTheInterfaceIsRefusedAndAFreedMenuLetsGo) {
    MakeRibbon();
    TovRibbonApplicationButton* button = ribbon->ApplicationButton();
    auto* menu = new TRecordingMenu(form);
    button->SetMenu(menu);
    EXPECT_EQ(button->Menu(), menu);
    auto* plain = new TPopupMenu(form);
    // A plain popup menu lacks IovRibbonApplicationMenu. It is turned down without an exception,
    // and the earlier menu stays in place.
    button->SetMenu(plain);
    EXPECT_EQ(button->Menu(), menu);
    // Another menu closes the shown one first.
    auto* second = new TRecordingMenu(form);
    // Set by hand, without a popup, so that Shown can go back to false only through the ClosePopup
    // call that SetMenu makes.
    menu->Shown = true;
    button->SetMenu(second);
    EXPECT_FALSE(menu->Shown);
    EXPECT_EQ(button->Menu(), second);
    delete second;
    EXPECT_EQ(button->Menu(), nullptr);
    // The interface pointer leads into the same freed object as the menu, so it has to be cleared
    // together with it.
    EXPECT_EQ(button->MenuInterface(), nullptr);
}

TEST_F(RibbonButtonsTest, TheApplicationMenuShowsOnceAndAnswersWhetherItShowed) {
    MakeRibbon();
    auto* menu = new TRecordingMenu(form);
    EXPECT_FALSE(ribbon->ShowApplicationMenu()); // no menu
    ribbon->ApplicationButton()->SetMenu(menu);
    EXPECT_EQ(ribbon->GetApplicationMenuState(), 0);
    EXPECT_TRUE(ribbon->ShowApplicationMenu());
    EXPECT_EQ(menu->StateWhileShown, 1);
    EXPECT_FALSE(ribbon->IsApplicationMenuShown());
    // The pressed button is released after every request, shown or not.
    EXPECT_EQ(CountCalls("Controller.ClearPressed"), 2);
    // A handler that takes the click, or a menu that cannot show now, opens nothing.
    menu->CanShow = false;
    EXPECT_FALSE(ribbon->ShowApplicationMenu());
    // Allowed again before the handler is installed, so the next refusal can come from the handler
    // alone.
    menu->CanShow = true;
    ribbon->OnApplicationMenuClick =
        TovRibbonApplicationMenuClickEvent([](TovCustomRibbon*, bool& AHandled) { AHandled = true; }, this);
    EXPECT_FALSE(ribbon->ShowApplicationMenu());
    // Still the single popup of the one successful request; the refused and the handled request
    // never reached the menu.
    EXPECT_EQ(CountCalls("Menu.Popup"), 1);
}

TEST_F(RibbonButtonsTest, TheRibbonMayGoWhileItsMenuRuns) {
    MakeRibbon();
    auto* menu = new TRecordingMenu(form);
    ribbon->ApplicationButton()->SetMenu(menu);
    // The ribbon is deleted from inside its own ShowApplicationMenu call, which therefore must not
    // use its members once the menu returns.
    menu->OnPopup = [this] { delete ribbon; };
    EXPECT_TRUE(ribbon->ShowApplicationMenu());
    // The release that normally follows a request is left out here, because the controller went
    // with the ribbon.
    EXPECT_EQ(CountCalls("Controller.ClearPressed"), 0);
}

TEST_F(RibbonButtonsTest, AssigningCopiesEverythingButTheText) {
    MakeRibbon();
    auto* menu = new TRecordingMenu(form);
    auto* tip = new TovScreenTip(form);
    TovRibbonApplicationButton source(ribbon);
    source.SetKeyTip("F");
    source.SetMenu(menu);
    source.SetVisible(false);
    source.SetText("Start");
    source.SetStretchGlyph(false);
    source.SetScreenTip(tip);
    TovRibbonApplicationButton* button = ribbon->ApplicationButton();
    // The setter copies values into the ribbon's existing button instead of replacing it, so the
    // pointer fetched before the call sees them.
    ribbon->SetApplicationButton(&source);
    EXPECT_EQ(button->KeyTip(), "F");
    EXPECT_EQ(button->Menu(), menu);
    EXPECT_FALSE(button->Visible());
    EXPECT_EQ(button->Text(), "");
    EXPECT_FALSE(button->StretchGlyph());
    EXPECT_EQ(button->ScreenTip(), tip);
    // The tip is deleted below while source is still alive, so source gives up its references
    // first.
    source.SetMenu(nullptr);
    source.SetScreenTip(nullptr);
    // The help button takes the glyph values from either kind.
    ribbon->SetHelpButton(ribbon->HelpButton());
    TovRibbonHelpButton help(ribbon);
    help.Assign(button);
    EXPECT_FALSE(help.StretchGlyph());
    EXPECT_EQ(help.ScreenTip(), tip);
    help.SetScreenTip(nullptr); // a button of no ribbon hears of no freed tip
    // A tab collection is neither kind of button, so there is nothing to convert from.
    EXPECT_THROW(help.Assign(ribbon->Tabs()), EConvertError);
    // A freed screen tip leaves no reference behind.
    delete tip;
    EXPECT_EQ(button->ScreenTip(), nullptr);
}

TEST_F(RibbonButtonsTest, TextChangesRecalculateAndKeyTipsDoNot) {
    MakeRibbon();
    TovRibbonApplicationButton* button = ribbon->ApplicationButton();
    button->SetText("Open");
    EXPECT_EQ(CountCalls("ViewInfo.Calculate"), 1);
    // Texts are compared with regard to case, so "Open" to "open" is a change and costs a second
    // recalculation.
    button->SetText("open");
    EXPECT_EQ(CountCalls("ViewInfo.Calculate"), 2);
    button->SetKeyTip("Q");
    button->SetStretchGlyph(true);
    EXPECT_EQ(CountCalls("ViewInfo.Calculate"), 2);
}

} // namespace
