// Screen tips: the repository's fonts, widths at two densities, names and renames, links to controls and
// actions, the hint hook, the layout of the bands, and the three looks of the screen-tip window.
#include "PaintersTestSupport.h"
#include "PopupTestSupport.h"

#include "platform/gdi/GdiDC.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Screen.h"
#include "platform/vcl/ShortCuts.h"
#include "platform/win/WinUser.h"
#include "ui/core/base/ClassRefs.h"
#include "ui/core/graphics/ScreenMetrics.h"
#include "ui/core/graphics/TextMeasure.h"
#include "ui/painters/hints/HintController.h"
#include "ui/painters/hints/HintStyles.h"
#include "ui/painters/hints/ScreenTipStyle.h"
#include "ui/painters/hints/ScreenTipViewInfo.h"
#include "ui/painters/hints/ScreenTipWindow.h"
#include "ui/painters/hints/ScreenTips.h"

#include <memory>
#include <string>

using namespace popup_test;

namespace {

// A control that names its screen tip itself, as a bar item control does.
class TProvidingBlock : public TBlock, public IovScreenTipProvider {
public:
    using TBlock::TBlock;
    // Both pointers start null and are borrowed: a test sets them, and the block returns them
    // unchanged and frees neither.
    TovScreenTip* tip = nullptr;
    TBasicAction* action = nullptr;
    TovScreenTip* GetScreenTip() override { return tip; }
    TBasicAction* GetAction() override { return action; }
    // The text differs from the Ctrl+O of the action used below, so a test can tell whether the
    // shortcut came from the provider or from the action.
    std::string GetShortCutText() override { return " (F5)"; }
};

// A screen of another pixel density while the object lives.
class TScreenDensity {
public:
    // The constructor takes pixels per inch. The destructor passes 0, which brings back the
    // default density, so the change ends with the scope even when an assertion leaves the test
    // early.
    explicit TScreenDensity(int ADpi) { Set(ADpi); }
    ~TScreenDensity() { Set(0); }
    // Not copyable, because the first copy destroyed would reset the density while the other
    // object still relies on it.
    TScreenDensity(const TScreenDensity&) = delete;
    TScreenDensity& operator=(const TScreenDensity&) = delete;

private:
    // GDI gets the new value first and the ui code then reads it again; in the other order the ui
    // code would pick up the density from before the change.
    static void Set(int ADpi) {
        GdiSetPixelsPerInch(ADpi);
        uiReadScreenPixelsPerInch();
    }
};

// The repository and the controller have the form as owner, so no test has to free them. The style
// is borrowed from the controller and lasts no longer than it.
class ScreenTipsTest : public PopupTest {
protected:
    void SetUp() override {
        PopupTest::SetUp();
        repository = new TovScreenTipRepository(form);
        repository->SetName("Tips");
        controller = new TuiCustomHintStyleController(form);
        // The class name must be set before HintStyle is read, because it decides the type of the
        // style object. With another type the cast below gives null and the assertion stops the
        // setup before a test uses it.
        controller->SetHintStyleClassName("TovScreenTipStyle");
        style = dynamic_cast<TovScreenTipStyle*>(controller->HintStyle());
        ASSERT_NE(style, nullptr);
    }
    // The tip lives in the repository's collection. Without ADescription its description stays
    // empty and makes no band in a layout.
    TovScreenTip* NewTip(const std::string& AHeader, const std::string& ADescription = "") {
        TovScreenTip* tip = repository->Items()->Add();
        tip->Header()->SetText(AHeader);
        tip->Description()->SetText(ADescription);
        return tip;
    }
    // The caller owns the bitmap; the tests keep it in a local that outlives the last use of the
    // tip's glyph.
    std::unique_ptr<TBitmap> Glyph(int AWidth, int AHeight) {
        auto glyph = MakeBitmap(AWidth, AHeight, clNavy);
        return glyph;
    }
    TovScreenTipRepository* repository = nullptr;
    TuiCustomHintStyleController* controller = nullptr;
    TovScreenTipStyle* style = nullptr;
};

TEST_F(ScreenTipsTest, TheRepositoryFontsAreTheHintFontInTheTipColourUntilTheUserSetsThem) {
    // With no font assigned, GetFont answers with fonts derived from the screen's hint font: bold
    // for header and footer, not bold for the description.
    EXPECT_TRUE(repository->AssignedFonts().empty());
    EXPECT_TRUE(repository->ShowDescription());
    TFont* header = repository->GetFont(stbHeader);
    EXPECT_EQ(header->Color(), ovScreenTipDefaultTextColor);
    EXPECT_TRUE(header->Style().Contains(fsBold));
    EXPECT_EQ(header->Name(), Screen()->HintFont()->Name());
    EXPECT_FALSE(repository->GetFont(stbDescription)->Style().Contains(fsBold));
    EXPECT_TRUE(repository->GetFont(stbFooter)->Style().Contains(fsBold));
    EXPECT_TRUE(repository->IsDefaultFont(stbHeader));
    // Changing a property through HeaderFont is enough to mark the header font as assigned. From
    // then on GetFont returns this very object, while the other bands keep their derived fonts.
    repository->HeaderFont()->SetSize(14);
    EXPECT_TRUE(repository->AssignedFonts().Contains(stbHeader));
    EXPECT_TRUE(repository->IsFontStored(stbHeader));
    EXPECT_FALSE(repository->IsFontStored(stbDescription));
    EXPECT_EQ(repository->GetFont(stbHeader), repository->HeaderFont());
    // Still the built-in colour: the painter's colour applies.
    EXPECT_TRUE(repository->IsDefaultFont(stbHeader));
    // IsDefaultFont depends on the colour and not on the size: size 14 left it true, red turns it
    // false.
    repository->HeaderFont()->SetColor(clRed);
    EXPECT_FALSE(repository->IsDefaultFont(stbHeader));
    // A copy takes the fonts and then exactly the source's assigned set.
    auto* copy = new TovScreenTipRepository(form);
    copy->Assign(repository);
    // The source has the header alone in its set. A copy that marked each font it takes over as
    // assigned would fail here.
    EXPECT_EQ(copy->AssignedFonts(), repository->AssignedFonts());
    EXPECT_EQ(copy->HeaderFont()->Color(), clRed);
}

// Without a width of its own a tip is 210 wide, or 318 once its description has a glyph. A width
// that was set wins over both.
TEST_F(ScreenTipsTest, WidthsFollowTheDescriptionGlyphAndTheScreenDensity) {
    TovScreenTip* tip = NewTip("Open");
    EXPECT_EQ(tip->GetWidth(), 210);
    auto glyph = Glyph(32, 32);
    tip->Description()->SetGlyph(glyph.get());
    EXPECT_TRUE(tip->Description()->HasGlyph());
    EXPECT_EQ(tip->GetWidth(), 318);
    tip->SetWidth(250);
    EXPECT_EQ(tip->GetWidth(), 250);
    TovScreenTip* plain = NewTip("Save");
    {
        // Default widths scale with the density: 210 * 144 / 96 = 315. The width of 250 set on the
        // other tip is returned as it is.
        TScreenDensity density(144);
        EXPECT_EQ(plain->GetWidth(), 315);
        EXPECT_EQ(tip->GetWidth(), 250);
    }
    // The default width is worked out at each call and not kept, so it is 210 again as soon as the
    // density is back.
    EXPECT_EQ(plain->GetWidth(), 210);
}

TEST_F(ScreenTipsTest, NamesAndARenameThatCarriesTheHeaderText) {
    TovScreenTip* first = repository->Items()->Add();
    TovScreenTip* second = repository->Items()->Add();
    // New tips get distinct generated names that contain "ScreenTip".
    EXPECT_NE(first->Name(), second->Name());
    EXPECT_NE(first->Name().find("ScreenTip"), std::string::npos);
    EXPECT_EQ(first->Repository(), repository);
    first->SetName("OpenTip");
    // While the header text equals the name, a rename changes both. Once the text differs, as
    // "Open a file" does, a rename leaves it alone.
    first->Header()->SetText("OpenTip");
    first->SetName("OpenFileTip");
    EXPECT_EQ(first->Header()->Text(), "OpenFileTip");
    first->Header()->SetText("Open a file");
    first->SetName("OpenTip2");
    EXPECT_EQ(first->Header()->Text(), "Open a file");
    EXPECT_EQ(first->GetDisplayName(), "OpenTip2 - 'Open a file'");
    // A tip under anything but a repository is refused.
    TComponent notARepository(nullptr);
    EXPECT_THROW(second->SetParentComponent(&notARepository), EInvalidCast);
    // The standard footer replaces the footer for layout when asked.
    EXPECT_EQ(first->GetBandForLayout(stbFooter), first->Footer());
    // The flag changes only which band GetBandForLayout returns for the footer. Code that lays out
    // a tip has to ask through it instead of calling Footer directly.
    first->SetUseStandardFooter(true);
    EXPECT_EQ(first->GetBandForLayout(stbFooter), repository->StandardFooter());
}

TEST_F(ScreenTipsTest, LinksLoseWhatIsFreedAndRefuseWhatIsNoControlOrAction) {
    TovScreenTip* tip = NewTip("Open");
    auto* link = style->ScreenTipLinks()->Add();
    auto* control = new TBlock(form);
    link->SetControl(control);
    link->SetScreenTip(tip);
    EXPECT_EQ(style->ScreenTipLinks()->FindScreenTip(control), tip);
    EXPECT_EQ(style->ScreenTipLinks()->FindLink(tip), link);
    // The repository is a component but not a control, so the type check throws. The link then
    // still follows the earlier control, as the deletion below shows.
    EXPECT_THROW(link->SetControl(repository), EInvalidCast);
    // Freeing the control empties that side of the link only: the link stays in the collection and
    // keeps its tip.
    delete control;
    EXPECT_EQ(style->ScreenTipLinks()->Count(), 1);
    EXPECT_EQ(link->Control(), nullptr);
    EXPECT_EQ(link->ScreenTip(), tip);
    auto* actionLink = style->ScreenTipActionLinks()->Add();
    auto* action = new TAction(form);
    actionLink->SetAction(action);
    actionLink->SetScreenTip(tip);
    EXPECT_THROW(actionLink->SetAction(repository), EInvalidCast);
    // One tip may be held by links of both collections, and both must let go of it. The action
    // link keeps its action.
    delete tip;
    EXPECT_EQ(link->ScreenTip(), nullptr);
    EXPECT_EQ(actionLink->ScreenTip(), nullptr);
    EXPECT_EQ(actionLink->Action(), action);
}

TEST_F(ScreenTipsTest, FindingTheTipOfAControlItsActionOrItsProvider) {
    TovScreenTip* direct = NewTip("Direct");
    TovScreenTip* byAction = NewTip("By action");
    auto* action = new TAction(form);
    action->SetShortCut(ShortCut('O', scCtrl));
    style->ScreenTipLinks()->Add()->SetControl(ownerControl);
    // Items(0) is the link added on the line before, as the collection was empty until then. The
    // same holds for the action links.
    style->ScreenTipLinks()->Items(0)->SetScreenTip(direct);
    style->ScreenTipActionLinks()->Add()->SetAction(action);
    style->ScreenTipActionLinks()->Items(0)->SetScreenTip(byAction);
    auto* provider = new TProvidingBlock(form);
    // The second row fixes the order of the search: the tip linked to the control wins over the
    // one linked to its action, yet the shortcut text still comes from the action.
    struct Case {
        const char* what;
        TControl* control;
        TBasicAction* action;
        TovScreenTip* tip;
        std::string shortCut;
    } const cases[] = {
        {"linked control", ownerControl, nullptr, direct, ""},
        {"linked control with an action", ownerControl, action, direct,
         " (" + ShortCutToText(ShortCut('O', scCtrl)) + ")"},
        {"linked action", other, action, byAction, " (" + ShortCutToText(ShortCut('O', scCtrl)) + ")"},
        {"nothing linked", other, nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        // The action is set for one row and removed at its end, because the rows share their
        // controls and a leftover action would change the next result.
        c.control->SetAction(c.action);
        TovScreenTip* tip = nullptr;
        // The old text must be gone after the call, even when no tip is found: the last row
        // expects an empty string.
        std::string shortCut = "stale";
        EXPECT_EQ(style->FindScreenTip(c.control, tip, shortCut), c.tip != nullptr) << c.what;
        EXPECT_EQ(tip, c.tip) << c.what;
        EXPECT_EQ(shortCut, c.shortCut) << c.what;
        c.control->SetAction(nullptr);
    }
    // A provider's own tip, else the tip linked to the action it names, with its shortcut text.
    TovScreenTip* tip = nullptr;
    std::string shortCut;
    // The provider has no tip yet, so the search goes on to the action link. The shortcut text is
    // the provider's " (F5)" and not the action's own.
    provider->action = action;
    EXPECT_TRUE(style->FindScreenTip(provider, tip, shortCut));
    EXPECT_EQ(tip, byAction);
    EXPECT_EQ(shortCut, " (F5)");
    // Now both a tip and an action are there, and the provider's tip comes first.
    provider->tip = direct;
    EXPECT_TRUE(style->FindScreenTip(provider, tip, shortCut));
    EXPECT_EQ(tip, direct);
}

TEST_F(ScreenTipsTest, TheHintHookGivesAControlWithoutHintTheHeaderOfItsTip) {
    TovScreenTip* tip = NewTip("Open");
    style->ScreenTipLinks()->Add()->SetControl(ownerControl);
    style->ScreenTipLinks()->Items(0)->SetScreenTip(tip);
    // An empty header gives a single space, which keeps the hint from being empty. With the hint
    // used as header an empty hint stays empty, since the tip's header text is not to be shown. A
    // hint of the control's own is never replaced.
    struct Case {
        const char* header;
        bool useHintAsHeader;
        std::string hint, expected;
    } const cases[] = {{"Open", false, "", "Open"},
                       {"", false, "", " "},
                       {"Open", true, "", ""},
                       {"Open", false, "Own hint", "Own hint"}};
    for (const Case& c : cases) {
        tip->Header()->SetText(c.header);
        tip->SetUseHintAsHeader(c.useHintAsHeader);
        THintInfo info;
        // The hook looks up the tip through HintControl, so this has to be the control that was
        // linked above.
        info.HintControl = ownerControl;
        std::string hint = c.hint;
        bool canShow = true;
        style->ShowHintHook(hint, canShow, info);
        EXPECT_EQ(hint, c.expected) << c.header << "/" << c.useHintAsHeader;
    }
}

class ScreenTipLayoutTest : public ScreenTipsTest {
protected:
    void SetUp() override {
        ScreenTipsTest::SetUp();
        // The background is white so that the rich text test can find painted text by its colour.
        bitmap = MakeBitmap(400, 300, clWhite);
        canvas = std::make_unique<TuiCanvas>(bitmap->Canvas());
    }
    // The result is already laid out, so bounds and bands can be read at once. It reflects the tip
    // as it was at the call: after a change to the tip, call Layout again. The view info takes
    // over the painter.
    std::unique_ptr<TovScreenTipViewInfo> Layout(TovScreenTip* ATip, const std::string& AHint = "",
                                                 const std::string& AShortCut = "") {
        auto viewInfo = std::make_unique<TovScreenTipViewInfo>(
            ATip, AHint, AShortCut, std::make_unique<TovScreenTipPainter>(Painter("UltraFlat")));
        viewInfo->ComputeLayout(canvas.get());
        return viewInfo;
    }
    // Declared before the canvas, which draws on it: members are destroyed in reverse order, so
    // the canvas goes first.
    std::unique_ptr<TBitmap> bitmap;
    std::unique_ptr<TuiCanvas> canvas;
};

TEST_F(ScreenTipLayoutTest, AHeaderAloneIsTwelvePixelsLargerThanItsText) {
    // The short text shows the minimum width of 210, the sixty letters a header that widens the
    // tip. The 12 pixels are 6 on each side.
    for (const std::string& text : {std::string("Open"), std::string(60, 'W')}) {
        TovScreenTip* tip = NewTip(text);
        const TSize textSize = uiMeasureTextExtent(repository->GetFont(stbHeader), text);
        auto viewInfo = Layout(tip);
        EXPECT_EQ(viewInfo->GetBoundsRect(),
                  (TRect{0, 0, std::max<int>(210, textSize.cx + 12), textSize.cy + 12}))
            << text.size();
        // The empty description and footer add neither a band nor any height.
        EXPECT_EQ(viewInfo->ScreenTipHelper()->BandCount(), 1);
    }
}

TEST_F(ScreenTipLayoutTest, AWideDescriptionGlyphShrinksToItsColumn) {
    TovScreenTip* tip =
        NewTip("Normalize", "Raises the level so that the loudest sample reaches the target.");
    auto glyph = Glyph(200, 100);
    tip->Description()->SetGlyph(glyph.get());
    auto viewInfo = Layout(tip);
    TovScreenTipViewInfoHelper* helper = viewInfo->ScreenTipHelper();
    ASSERT_EQ(helper->BandCount(), 2);
    TovScreenTipBandViewInfo* description = helper->Bands(1);
    // The glyph keeps its proportions: 200 by 100 is 2 to 1, and so is 94 by 47.
    EXPECT_EQ(description->GlyphSize, (TSize{94, 47}));
    EXPECT_EQ(description->GlyphBounds.left, 14);
    EXPECT_EQ(description->GlyphBounds.top, description->Bounds.top + 6);
    // Across the band: margin 14, glyph 94, gap 14, so the text starts at 122. It ends at 318 - 14
    // = 304, which leaves it 182 pixels.
    EXPECT_EQ(description->TextBounds.left, 14 + 94 + 14);
    EXPECT_EQ(description->TextBounds.right, 318 - 14);
    EXPECT_EQ(description->Bounds.top, helper->Bands(0)->Bounds.bottom);
    EXPECT_EQ(viewInfo->GetBoundsRect().right, 318);
    // The glyph on the right of the text.
    tip->Description()->SetTextAlign(stbtaLeft);
    // This assignment frees the first layout, and the band pointers taken from it go with it, so
    // the description is fetched again from the new one. The glyph now spans 210 to 304.
    viewInfo = Layout(tip);
    description = viewInfo->ScreenTipHelper()->Bands(1);
    EXPECT_EQ(description->GlyphBounds.right, 318 - 14);
    EXPECT_EQ(description->TextBounds.left, 14);
}

TEST_F(ScreenTipLayoutTest, TheHintAsHeaderTheShortcutAndTheStandardFooter) {
    TovScreenTip* tip = NewTip("Ignored header", "Description");
    tip->SetUseHintAsHeader(true);
    repository->StandardFooter()->SetText("Press F1 for more help.");
    tip->SetUseStandardFooter(true);
    // The shortcut text is appended to the header as it is, so it has to bring its own leading
    // space.
    auto viewInfo = Layout(tip, "Cut", " (Ctrl+X)");
    TovScreenTipViewInfoHelper* helper = viewInfo->ScreenTipHelper();
    ASSERT_EQ(helper->BandCount(), 3);
    EXPECT_EQ(helper->Bands(0)->Text(), "Cut (Ctrl+X)");
    EXPECT_EQ(helper->Bands(2)->Band(), repository->StandardFooter());
    // The footer leaves room for its line above the text.
    TovScreenTipBandViewInfo* footer = helper->Bands(2);
    // The size comes from a painter of the same look as the one Layout uses; another look could
    // have another line size.
    const int lineSize = Painter("UltraFlat")->ScreenTipGetFooterLineSize();
    EXPECT_EQ(footer->TextBounds.top, footer->Bounds.top + 6 + lineSize);
    // A tip with nothing to show has its width and no height.
    TovScreenTip* empty = NewTip("");
    // The width is still the default 210, but with no band the usual 12 pixels of vertical margin
    // are not added either.
    EXPECT_EQ(Layout(empty)->GetBoundsRect(), (TRect{0, 0, 210, 0}));
}

TEST_F(ScreenTipLayoutTest, RichTextBandsAreMeasuredByTheRichEditControl) {
    TovScreenTip* tip = NewTip("Rich");
    tip->Description()->SetPlainText(false);
    // Two paragraph breaks make three lines, and the bold word in the second adds no height. Text
    // measured as plain would count the markup too.
    tip->Description()->SetText("{\\rtf1 First line\\par \\b Second\\b0  line\\par Third line}");
    auto viewInfo = Layout(tip);
    TovScreenTipBandViewInfo* description = viewInfo->ScreenTipHelper()->Bands(1);
    const int lineHeight = uiMeasureTextHeight(repository->GetFont(stbDescription));
    EXPECT_EQ(description->TextSize.cy, 3 * lineHeight);
    viewInfo->Paint(canvas.get());
    // A right edge of 0 would mean that no pixel has the text colour, that is, that nothing was
    // painted.
    EXPECT_NE(BoundsOfColor(*bitmap, ovScreenTipDefaultTextColor).right, 0);
}

class ScreenTipWindowTest : public ScreenTipsTest {
protected:
    void SetUp() override {
        ScreenTipsTest::SetUp();
        // The window has no owner, so TearDown deletes it, and does so before the base class takes
        // down the form, the tip and the style it works with.
        window = new TovScreenTipWindow(nullptr);
        tip = NewTip("Open", "Opens a sound file.");
        style->ScreenTipLinks()->Add()->SetControl(ownerControl);
        style->ScreenTipLinks()->Items(0)->SetScreenTip(tip);
        // The window is given a text and no control. It finds the tip through the hinted control,
        // so this must be set before its rectangle is calculated.
        uiHintController()->SetHintedControl(ownerControl);
    }
    void TearDown() override {
        delete window;
        ScreenTipsTest::TearDown();
    }
    TovScreenTipWindow* window = nullptr;
    TovScreenTip* tip = nullptr;
};

TEST_F(ScreenTipWindowTest, TheThreeLooksOfTheWindow) {
    // CalcHintRect is the call that chooses the look and builds the view info. After a change to
    // the repository, the action or the controller it has to run again before ViewInfo is read.
    RECT r = window->CalcHintRect(800, "Open", nullptr);
    EXPECT_FALSE(window->StandardHint());
    EXPECT_NE(dynamic_cast<TovScreenTipViewInfo*>(window->ViewInfo()), nullptr);
    EXPECT_EQ(r.right - r.left, 210);
    // Descriptions hidden: the header and the shortcut text in the plain look.
    repository->SetShowDescription(false);
    auto* action = new TAction(form);
    action->SetShortCut(ShortCut('O', scCtrl));
    ownerControl->SetAction(action);
    window->CalcHintRect(800, "Open", nullptr);
    auto* plain = dynamic_cast<TovScreenTipLikeHintViewInfo*>(window->ViewInfo());
    ASSERT_NE(plain, nullptr);
    // The static cast relies on the assertion above: a view info of this class has a helper of
    // this type.
    auto* plainHelper = static_cast<TovHintViewInfoHelper*>(plain->Helper());
    EXPECT_EQ(plainHelper->Text(), "Open (" + ShortCutToText(ShortCut('O', scCtrl)) + ")");
    ownerControl->SetAction(nullptr);
    // Without an active hint style the window is the class library's own.
    delete controller;
    // The style came from the deleted controller, so it must not be used from here on either.
    controller = nullptr;
    r = window->CalcHintRect(800, "Open", nullptr);
    EXPECT_TRUE(window->StandardHint());
    EXPECT_EQ(window->ViewInfo(), nullptr);
    // A fresh library window serves as the measure: with the same arguments both must give the
    // same rectangle.
    EXPECT_EQ(r, THintWindow(nullptr).CalcHintRect(800, "Open", nullptr));
    r = window->CalcHintRect(800, "", nullptr);
    EXPECT_EQ(r.right, 0);
}

TEST_F(ScreenTipWindowTest, HidingTheWindowFreesTheLayoutAndShowingAgainMakesANewOne) {
    // Shown at 200, 200 with a layout 210 wide, the window starts at 199 and is 210 + 1 = 211
    // wide; its height is the layout's plus one as well.
    window->ShowHintAt(200, 200, 0, "Open", "");
    EXPECT_TRUE(IsWindowVisible(window->Handle()));
    ASSERT_NE(window->ViewInfo(), nullptr);
    // The rectangle grew by a pixel and moved up and left by the border.
    EXPECT_EQ(window->BoundsRect().left, 199);
    EXPECT_EQ(window->Width(), 211);
    EXPECT_EQ(window->Height(), window->ViewInfo()->GetBoundsRect().bottom + 1);
    olva::win::InjectMouse(olva::win::MouseAction::Move, 5, 5); // over no control of ours
    // The mouse move has to be handled before the window is hidden, so that the pointer no longer
    // counts as being over the hinted control.
    Pump();
    // Hidden through the system call and not through a method of the window, so the clean-up has
    // to hang on the window being hidden, whoever hides it.
    ShowWindow(window->Handle(), SW_HIDE);
    EXPECT_EQ(window->ViewInfo(), nullptr);
    EXPECT_EQ(ovGetHintedControl(), nullptr);
    // Hiding also cleared the hinted control. Without setting it again the second showing would
    // have no control to find the tip by.
    uiHintController()->SetHintedControl(ownerControl);
    window->ShowHintAt(200, 200, 0, "Open", "");
    EXPECT_NE(window->ViewInfo(), nullptr);
}

} // namespace
