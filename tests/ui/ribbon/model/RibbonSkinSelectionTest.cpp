/*
 * Checks how a ribbon picks its skin by name and style, when the sheets are loaded, and how use
 * counts and listeners follow a change. The fixture registers small test skins with the shared
 * manager, and their order and missing sheets set up the fallbacks and failures that the tests
 * provoke. Further tests compare the ribbon's measurements with those of its skin and watch what
 * it adds to the skin's drawing. Drawing is judged by a call log or by pixels on a bitmap, so the
 * log is cleared where an exact count matters.
 */
#include "RibbonTestSupport.h"

#include "platform/rtl/Exception.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Form.h"
#include "ui/bars/skin/SkinPartKinds.h"
#include "ui/core/base/Registries.h"
#include "ui/core/platform/GdiPlusImage.h"
#include "ui/ribbon/ribbon/RibbonApplicationMenuInterface.h"
#include "ui/ribbon/ribbon/RibbonButtons.h"
#include "ui/ribbon/skins/RibbonSkin.h"
#include "ui/ribbon/skins/RibbonSkinsManager.h"

#include <memory>
#include <string>

using namespace ribbon_test;

namespace {

// A skin of the base class with a name, a style and a colour sheet of its own (a missing sheet fails to
// load). Choosing skins needs no parts: it loads its sheets and cuts nothing.
class TNamedSkin : public TovCustomRibbonSkin {
public:
    TNamedSkin(std::string AName, TovRibbonStyle AStyle, std::string ASheet)
        : FName(std::move(AName)), FStyle(AStyle), FSheet(std::move(ASheet)) {}
    std::string GetName() const override { return FName; }
    TovRibbonStyle GetStyle() const override { return FStyle; }
    int SheetLoads() const { return FSheetLoads; }

protected:
    // The count goes up before the load, so a failed attempt would count as well. All test skins
    // share this common sheet, and one with a missing sheet therefore fails in LoadColorTexture.
    void LoadCommonTexture(TovGPImage& AImage) override {
        ++FSheetLoads;
        LoadSkinSheet(AImage, "RIBBONCOMMON");
    }
    void LoadColorTexture(TovGPImage& AImage) override { LoadSkinSheet(AImage, FSheet); }
    void InitializeCommonParts(GpImage*) override {}
    void InitializeColorParts(GpImage*) override {}

private:
    std::string FName;
    TovRibbonStyle FStyle;
    std::string FSheet;
    int FSheetLoads = 0;
};

class RibbonSkinSelectionTest : public RibbonTest {
protected:
    void SetUp() override {
        RibbonTest::SetUp();
        // Order matters: Blue is the first skin of all, and Black the first for rs2010. Silver
        // exists in two styles, so a lookup needs both name and style. The two entries without a
        // real sheet show that registering loads nothing, as SetUp would otherwise throw.
        Register("Blue", rs2007, "RIBBONBLUE");
        Register("Silver", rs2007, "RIBBONSILVER");
        Register("Black", rs2010, "RIBBONBLACK"); // the base skin cuts the 2007 sheets
        Register("Silver", rs2010, "RIBBONSILVER");
        Register("Broken", rs2010, "NOSUCHSHEET");
        Register("White", rs2013, "NOSUCHSHEET");
    }
    TovCustomRibbonSkin* Register(const std::string& AName, TovRibbonStyle AStyle,
                                  const std::string& ASheet) {
        std::unique_ptr<TovCustomRibbonSkin> skin = std::make_unique<TNamedSkin>(AName, AStyle, ASheet);
        // The raw pointer is taken first, because Add receives the unique_ptr itself and may empty
        // it. The manager is the owner afterwards.
        TovCustomRibbonSkin* raw = skin.get();
        SkinsManager()->Add(skin);
        return raw;
    }
    TovCustomRibbonSkin* Find(const std::string& AName, TovRibbonStyle AStyle) {
        return SkinsManager()->Find(AName, AStyle);
    }
};

TEST_F(RibbonSkinSelectionTest, ARibbonStartsOnTheFirstSkinAndUsesItOnce) {
    MakeRibbon();
    EXPECT_EQ(ribbon->Skin(), Find("Blue", rs2007));
    EXPECT_EQ(ribbon->Skin()->UseCount(), 1);
    EXPECT_EQ(ribbon->ColorSchemeName(), "Blue");
    // The ribbon hands out itself as the skin interface, not the chosen skin, so it can add its
    // own captions and frames. The cast selects that base for the comparison.
    EXPECT_EQ(ribbon->QuerySkin(), static_cast<IovSkin*>(ribbon));
    // Deleting the ribbon has to give back its use of the skin. The skin itself stays with the
    // manager and can still be found.
    delete ribbon;
    EXPECT_EQ(Find("Blue", rs2007)->UseCount(), 0);
}

TEST_F(RibbonSkinSelectionTest, NamesIgnoreCaseAndUnknownNamesChangeNothing) {
    MakeRibbon();
    ribbon->SetColorSchemeName("silver");
    EXPECT_EQ(ribbon->Skin(), Find("Silver", rs2007));
    EXPECT_EQ(Find("Blue", rs2007)->UseCount(), 0);
    ribbon->SetColorSchemeName("Black"); // only in another style
    EXPECT_EQ(ribbon->Skin(), Find("Silver", rs2007));
    // No style has a skin of this name, so scheme and style both stay.
    ribbon->SetColorSchemeName("Gold");
    EXPECT_EQ(ribbon->ColorSchemeName(), "Silver");
    EXPECT_EQ(ribbon->Style(), rs2007);
}

TEST_F(RibbonSkinSelectionTest, StyleKeepsTheSchemeOrTakesTheStylesFirstSkin) {
    MakeRibbon();
    ribbon->SetColorSchemeName("Silver");
    // Silver exists in both styles and is kept. Black exists only for rs2010, so the way back to
    // rs2007 has no match by name.
    ribbon->SetStyle(rs2010);
    EXPECT_EQ(ribbon->Skin(), Find("Silver", rs2010));
    ribbon->SetColorSchemeName("Black");
    ribbon->SetStyle(rs2007);
    EXPECT_EQ(ribbon->Skin(), Find("Blue", rs2007)); // no Black 2007: the style's first skin
    EXPECT_EQ(ribbon->ColorSchemeName(), "Blue");
}

TEST_F(RibbonSkinSelectionTest, ARibbonMadeWhileItsFormIsReadLoadsOnlyTheSkinTheFormNames) {
    auto* blue = dynamic_cast<TNamedSkin*>(Find("Blue", rs2007));
    auto* silver = dynamic_cast<TNamedSkin*>(Find("Silver", rs2010));
    TTestRibbon* made = nullptr;
    {
        TComponentLoading loading(form);
        // Cleared right before the ribbon is made, so the count of two below covers this ribbon
        // alone.
        CallLog().clear();
        made = TovCustomRibbon::New<TTestRibbon>(form);
        // No default is taken while the form is still being read; choosing Blue here would load
        // its sheets for nothing.
        EXPECT_EQ(made->Skin(), nullptr);
        made->SetSkin(silver);
    }
    EXPECT_EQ(made->Skin(), silver);
    EXPECT_EQ(silver->UseCount(), 1);
    EXPECT_EQ(blue->SheetLoads(), 0);
    // Prepared at creation, and again once the skin it waited for came.
    EXPECT_EQ(CountCalls("BarPainter.Proportion"), 2);
}

TEST_F(RibbonSkinSelectionTest, ARibbonReadWithoutASkinTakesTheFirstWhenLoaded) {
    auto* blue = dynamic_cast<TNamedSkin*>(Find("Blue", rs2007));
    TTestRibbon* made = nullptr;
    {
        TComponentLoading loading(form);
        made = TovCustomRibbon::New<TTestRibbon>(form);
    }
    // The end of loading fills the gap with the first registered skin and loads its sheets a
    // single time.
    EXPECT_EQ(made->Skin(), blue);
    EXPECT_EQ(blue->UseCount(), 1);
    EXPECT_EQ(blue->SheetLoads(), 1);
}

TEST_F(RibbonSkinSelectionTest, ASkinThatCannotLoadLeavesTheRibbonOnItsSkin) {
    MakeRibbon();
    // There is no Blue for rs2010, so this lands on Black; Silver is then chosen by name to give
    // the failing calls a known starting point.
    ribbon->SetStyle(rs2010);
    TovCustomRibbonSkin* silver = Find("Silver", rs2010);
    ribbon->SetColorSchemeName("Silver");
    ASSERT_EQ(ribbon->Skin(), silver);
    // Both use counts are checked after the throw: the old skin must not be released, nor the new
    // one counted, before its load has succeeded.
    EXPECT_THROW(ribbon->SetColorSchemeName("Broken"), Exception);
    EXPECT_EQ(ribbon->Skin(), silver);
    EXPECT_EQ(silver->UseCount(), 1);
    EXPECT_EQ(Find("Broken", rs2010)->UseCount(), 0);
    // rs2013 has no Silver, so the style's first skin is tried, and that is White with its missing
    // sheet.
    EXPECT_THROW(ribbon->SetStyle(rs2013), Exception);
    EXPECT_EQ(ribbon->Skin(), silver);
    // The skin still draws.
    EXPECT_EQ(ribbon->GetPartColor(10018, 0), silver->GetPartColor(10018, 0, rcsaYellow));
}

TEST_F(RibbonSkinSelectionTest, TheSameSkinAgainDoesNotRecalculateAndListenersHearEveryChange) {
    MakeRibbon();
    int heard = 0;
    ribbon->ColorSchemeListeners()->Add(TuiEventHandler([&](TObject*, void*) { ++heard; }, this));
    ribbon->SetColorSchemeName("Blue");
    // Blue is already in use, so nothing is calculated and no listener is called.
    EXPECT_EQ(CountCalls("ViewInfo.Calculate"), 0);
    EXPECT_EQ(heard, 0);
    ribbon->SetColorSchemeName("Silver");
    EXPECT_EQ(CountCalls("ViewInfo.Calculate"), 1);
    EXPECT_EQ(heard, 1);
    ribbon->SetColorSchemeAccent(rcsaGreen);
    // The repeated accent is no change: Silver made one call, the first green the second, and this
    // one adds none.
    ribbon->SetColorSchemeAccent(rcsaGreen);
    EXPECT_EQ(heard, 2);
}

TEST_F(RibbonSkinSelectionTest, TabGroupFramesReserveTheCaptionStrip) {
    // Set before the ribbon is made. Three rows of 22 give the 66 in the group height checked at
    // the end.
    Parts().GroupRowHeight = 22;
    MakeRibbon();
    TovCustomRibbonSkin* skin = ribbon->Skin();
    const int strip = skin->GetPartSize(10191) + 15; // the caption offset and the caption's height
    for (int part : {ovSkinPartTabGroup, ovSkinPartTabGroupInPopup}) {
        const TRect own = skin->GetContentOffsets(part);
        const TRect offsets = ribbon->GetContentOffsets(part);
        // The strip is added at the bottom alone; the left offset is still the skin's.
        EXPECT_EQ(offsets.bottom, own.bottom + strip) << part;
        EXPECT_EQ(offsets.left, own.left) << part;
        const TRect caption = ribbon->GetCaptionRect(TRect{0, 0, 200, 100}, part);
        EXPECT_EQ(caption.bottom - caption.top, 15) << part;
        EXPECT_EQ(caption.left, own.left) << part;
    }
    // A part that is not a group frame has an empty caption rectangle and keeps the skin's
    // offsets.
    EXPECT_EQ(ribbon->GetCaptionRect(TRect{0, 0, 200, 100}, ovSkinPartButton), (TRect{0, 0, 0, 0}));
    EXPECT_EQ(ribbon->GetContentOffsets(ovSkinPartButton), skin->GetContentOffsets(ovSkinPartButton));
    EXPECT_EQ(ribbon->GetGroupHeight(), ribbon->GetContentOffsets(ovSkinPartTabGroup).top +
                                            ribbon->GetContentOffsets(ovSkinPartTabGroup).bottom + 66);
}

TEST_F(RibbonSkinSelectionTest, TheApplicationMenuOffsetsFollowTheApplicationButton) {
    MakeRibbon();
    TovCustomRibbonSkin* skin = ribbon->Skin();
    // The test view information puts the application button at (4, 30, 60, 54).
    EXPECT_EQ(ribbon->GetContentOffsets(ovSkinPartApplicationMenuContent),
              skin->GetApplicationMenuContentOffset(TRect{4, 30, 60, 54}));
}

TEST_F(RibbonSkinSelectionTest, WithoutSkinsTheRibbonAnswersNoSkin) {
    // With no skin registered, each getter needs an answer of its own: null, an empty name or
    // clDefault. Setting a scheme name then finds nothing and must not fail.
    UnregisterRibbonSkins();
    MakeRibbon();
    EXPECT_EQ(ribbon->Skin(), nullptr);
    EXPECT_EQ(ribbon->QuerySkin(), nullptr);
    EXPECT_EQ(ribbon->ColorSchemeName(), "");
    EXPECT_EQ(ribbon->GetPartColor(10018, 0), clDefault);
    ribbon->SetColorSchemeName("Blue");
    EXPECT_EQ(ribbon->Skin(), nullptr);
}

class TPlacedMenu : public TComponent, public IovRibbonApplicationMenu {
public:
    explicit TPlacedMenu(TComponent* AOwner) : TComponent(AOwner) {}
    bool CanShowPopup(TovCustomRibbon*) override { return true; }
    bool ClosePopup() override { return false; }
    int GetDisplayMode() override { return 0; }
    TPoint GetOrigin(bool) override { return {150, 120}; }
    std::string QueryText() override { return {}; }
    void GetTabOrderList(std::vector<TWinControl*>&) override {}
    bool Popup(TovCustomRibbon*, bool&) override { return true; }
    void RibbonFormResized() override {}
    void SelectFirstItem() override {}
    void ShowKeyTips() override {}
    void RibbonRepainted() override {}
};

TEST_F(RibbonSkinSelectionTest, TheOpenApplicationMenuShowsTheButtonThroughItsFrame) {
    MakeRibbon();
    // Both windows must exist before client coordinates can be turned into screen coordinates.
    form->HandleNeeded();
    ribbon->HandleNeeded();
    ribbon->ApplicationButton()->SetMenu(new TPlacedMenu(form));
    TBitmap sheet;
    sheet.SetSize(300, 300);
    CallLog().clear();
    ribbon->DrawBackgroundEx(sheet.Canvas()->Handle(), TRect{0, 0, 300, 300}, TRect{0, 0, 300, 300},
                             ovSkinPartApplicationMenuBackground, 0);
    // The button (4, 30)-(60, 54) on the ribbon, in the coordinates of the menu window at (150, 120).
    const POINT button = ribbon->ClientToScreen(POINT{4, 30});
    // The button's screen position minus the menu's origin. If its corner were at (204, 230) on
    // the screen, the log would have to say 54,110.
    EXPECT_EQ(CountCalls("ViewInfo.DrawApplicationButton " + std::to_string(button.x - 150) + "," +
                         std::to_string(button.y - 120)),
              1);
    ribbon->DrawBackground(sheet.Canvas()->Handle(), TRect{0, 0, 300, 300}, ovSkinPartButton, 0);
    EXPECT_EQ(CallLog().size(), 1u); // other parts are the skin's alone
}

TEST_F(RibbonSkinSelectionTest, GroupCaptionsAreWrittenOnlyForGroupFrames) {
    MakeRibbon();
    TBitmap sheet;
    sheet.SetPixelFormat(pf32bit);
    sheet.SetSize(120, 24);
    sheet.Canvas()->Brush()->SetColor(static_cast<TColor>(0xFFFFFF));
    sheet.Canvas()->FillRect(TRect{0, 0, 120, 24});
    // Counts the pixels that are no longer white over the whole bitmap, which was filled white
    // just above.
    auto inked = [&] {
        int count = 0;
        for (int y = 0; y < 24; ++y)
            for (int x = 0; x < 120; ++x)
                if (sheet.Canvas()->Pixels(x, y) != static_cast<TColor>(0xFFFFFF)) ++count;
        return count;
    };
    // The part that must write nothing goes first. Both calls share one bitmap, so in the other
    // order the ink of the group caption would hide a mistake here.
    ribbon->DrawCaption(sheet.Canvas()->Handle(), "Clipboard", TRect{0, 0, 120, 20}, ovSkinPartButton, 0);
    EXPECT_EQ(inked(), 0);
    ribbon->DrawCaption(sheet.Canvas()->Handle(), "Clipboard", TRect{0, 0, 120, 20}, ovSkinPartTabGroup, 0);
    EXPECT_GT(inked(), 0);
    // Nothing of the text left of its centred place.
    for (int y = 0; y < 24; ++y)
        EXPECT_EQ(sheet.Canvas()->Pixels(2, y), static_cast<TColor>(0xFFFFFF));
}

} // namespace
