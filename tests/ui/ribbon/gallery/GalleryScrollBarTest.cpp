// The gallery's scroll bar: its three-button ribbon form on a toolbar (and the drop-down button alone in
// touch mode), the skin states of its buttons, which line buttons are enabled, the native look without a
// skin, the drop-down press, the drop-down button's hot rule, and pictures of the ribbon form on the
// Silver 2010 skin under build/test-output/ribbon/gallery/scrollbar/.
#include "GalleryTestSupport.h"
#include "tests/ui/ribbon/skins/RibbonSkinTestSupport.h"
#include "tests/ui/ribbon/skins/RibbonTestSkin.h"

#include "platform/gdi/GdiBlit.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Form.h"
#include "ui/bars/BarPainterChoice.h"
#include "ui/bars/painting/BarPainter.h"
#include "ui/bars/painting/BarSkinnedPainter.h"
#include "ui/core/base/CoreServices.h"
#include "ui/core/controls/LookAndFeel.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/ribbon/gallery/GalleryScrollBar.h"
#include "ui/ribbon/skins/Ribbon2010Skins.h"

#include <memory>

namespace gallery_test {
namespace {

// Stands in for the gallery behind the scroll bar. The getters read plain fields when called, so a
// test can change a field after the scroll bar is made and the next question sees the new value.
// The defaults describe a toolbar gallery at its top: down is possible, up is not.
class TFakeHost : public IovRibbonGalleryScrollBarHost {
public:
    TovBarPainter* GetGalleryBarPainter() const override { return Painter; }
    bool IsOnToolbar() const override { return OnToolbar; }
    bool CanScrollUp() const override { return ScrollUp; }
    bool CanScrollDown() const override { return ScrollDown; }
    bool IsDroppedDown() const override { return DroppedDown; }
    bool IsKeyboardSelected() const override { return KeyboardSelected; }
    void DropKeyboardSelection() override { ++SelectionDrops; }

    TovBarPainter* Painter = nullptr;
    bool OnToolbar = true;
    bool ScrollUp = false;
    bool ScrollDown = true;
    bool DroppedDown = false;
    bool KeyboardSelected = false;
    // Counts the requests and leaves KeyboardSelected alone, so a test can tell that the scroll
    // bar asked without the fake changing its own answers.
    int SelectionDrops = 0;
};

// A skinned painter whose skin carries a look-and-feel name.
class TNamedSkinPainter : public TovBarSkinnedPainter {
public:
    using TovBarSkinnedPainter::TovBarSkinnedPainter;
    void GetSkinName(std::string& AName) override { AName = "Lilac"; }
};

// Opens the protected mouse entry to the tests.
class TTestScrollBar : public TovRibbonGalleryScrollBar {
public:
    using TovRibbonGalleryScrollBar::MouseDown;
    using TovRibbonGalleryScrollBar::MouseUp;
    using TovRibbonGalleryScrollBar::TovRibbonGalleryScrollBar;
};

class GalleryScrollBarTest : public GalleryTest {
protected:
    void SetUp() override {
        GalleryTest::SetUp();
        office11 = ovBarPainterClassOf(bpiOffice11)->Create(nullptr);
        skin = std::make_unique<ribbon_skin_test::TRibbonTestSkin>(silver);
        skinned = std::make_unique<TovBarSkinnedPainter>(skin.get());
        host.Painter = skinned.get();
    }
    void TearDown() override {
        // The scroll bar is a child of the form, which the base TearDown deletes, so it goes
        // first, while its parent and the library still stand.
        scrollBar.reset();
        GalleryTest::TearDown();
    }

    // A scroll bar on the form, AWidth x AHeight.
    TTestScrollBar* Make(int AWidth, int AHeight) {
        // A second Make replaces the scroll bar of the first, so pointers and bounds taken earlier
        // are stale. Host fields that shape the layout, such as OnToolbar, are set before the call
        // because the view info is calculated here.
        scrollBar = std::make_unique<TTestScrollBar>(&host);
        scrollBar->SetParent(form);
        scrollBar->SetBounds(0, 0, AWidth, AHeight);
        scrollBar->SetScrollParams(0, 99, 0, 10);
        scrollBar->SetSmallChange(3);
        scrollBar->Helper()->CalculateViewInfo();
        return scrollBar.get();
    }
    TRect PartBounds(TuiScrollBarPart APart) {
        return scrollBar->Helper()->ViewInfo()->GetPartInfo(APart)->Bounds;
    }

    // The order matters: the skin is built on silver, the painter on the skin, and the host points
    // to the painter. Members are destroyed from the last to the first, so users go before what
    // they use.
    TovSilverRibbon2010Skin silver;
    std::unique_ptr<ribbon_skin_test::TRibbonTestSkin> skin;
    std::unique_ptr<TovBarSkinnedPainter> skinned;
    std::unique_ptr<TovBarPainter> office11;
    TFakeHost host;
    std::unique_ptr<TTestScrollBar> scrollBar;
};

TEST_F(GalleryScrollBarTest, TheRibbonFormStacksThreeButtons) {
    struct Case {
        const char* Name;
        bool OnToolbar;
        bool Touch;
        int Height;
        TRect LineUp, LineDown, DropDown;
    };
    // On a toolbar each line button gets a third of the height, rounded down, and the drop-down
    // takes what is left: 68 / 3 = 22, so the line buttons end at 22 and 44 and the drop-down gets
    // 24 pixels, 44 to 68. In touch mode the line buttons have no height.
    const Case cases[] = {
        {"66 high", true, false, 66, {0, 0, 15, 22}, {0, 22, 15, 44}, {0, 44, 15, 66}},
        {"68 high: the rest goes to the drop-down",
         true,
         false,
         68,
         {0, 0, 15, 22},
         {0, 22, 15, 44},
         {0, 44, 15, 68}},
        {"touch mode: the drop-down alone", true, true, 66, {0, 0, 15, 0}, {0, 0, 15, 0}, {0, 0, 15, 66}},
        {"in a menu: no drop-down button", false, false, 66, {0, 0, 15, 15}, {0, 51, 15, 66}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        host.OnToolbar = c.OnToolbar;
        // Declared inside the loop so that the touch controller is gone at the end of its case and
        // the menu case after it runs without one.
        std::unique_ptr<TuiLookAndFeelController> touch;
        if (c.Touch) {
            touch = std::make_unique<TuiLookAndFeelController>(nullptr);
            touch->SetTouchMode(true);
        }
        Make(15, c.Height);
        EXPECT_EQ(c.OnToolbar, scrollBar->IsInRibbon()) << c.Name;
        if (c.OnToolbar) {
            EXPECT_EQ(c.LineUp, PartBounds(sbpLineUp)) << c.Name;
            EXPECT_EQ(c.LineDown, PartBounds(sbpLineDown)) << c.Name;
        } else {
            // Off the toolbar only the outer edges are compared: the up button starts at 0 and the
            // down button ends at 66, whatever sizes the plain form gives them.
            EXPECT_EQ(c.LineUp.top, PartBounds(sbpLineUp).top) << c.Name;
            EXPECT_EQ(c.LineDown.bottom, PartBounds(sbpLineDown).bottom) << c.Name;
        }
        EXPECT_EQ(c.DropDown, scrollBar->DropDownButtonBounds()) << c.Name;
    }
}

// The host still answers that it is on a toolbar, so the refusal can only come from the missing
// parent.
TEST_F(GalleryScrollBarTest, WithoutAParentWindowItIsNeverTheRibbonForm) {
    scrollBar = std::make_unique<TTestScrollBar>(&host);
    EXPECT_FALSE(scrollBar->IsInRibbon());
}

TEST_F(GalleryScrollBarTest, SkinStatesOfButtonStates) {
    const std::pair<TuiPainterButtonState, int> table[] = {
        {ovbsNormal, 0}, {ovbsHot, 2}, {ovbsPressed, 4}, {ovbsDisabled, 1}};
    for (const auto& [state, skinState] : table)
        EXPECT_EQ(skinState, TovRibbonGalleryScrollBar::GetSkinState(state)) << int(state);
    // Values without an entry in the table must throw, not fall back to some state. ADD_FAILURE is
    // reached only when the call returns.
    for (TuiPainterButtonState bad : {ovbsDefault, TuiPainterButtonState{5}}) {
        try {
            TovRibbonGalleryScrollBar::GetSkinState(bad);
            ADD_FAILURE() << "state " << int(bad) << " was mapped";
        } catch (const EovException& e) {
            EXPECT_EQ("Invalid button state", e.Message());
        }
    }
}

// A line button needs both the host's consent and an enabled scroll bar. At the end the host still
// allows both directions, so the two refusals come from SetEnabled(false) alone.
TEST_F(GalleryScrollBarTest, LineButtonsFollowTheGalleryAndTheScrollBarsEnabledState) {
    Make(15, 66);
    host.ScrollUp = false;
    host.ScrollDown = true;
    EXPECT_FALSE(scrollBar->IsLineButtonEnabled(false)) << "at the top";
    EXPECT_TRUE(scrollBar->IsLineButtonEnabled(true));
    host.ScrollUp = true;
    EXPECT_TRUE(scrollBar->IsLineButtonEnabled(false));
    scrollBar->SetEnabled(false);
    EXPECT_FALSE(scrollBar->IsLineButtonEnabled(false));
    EXPECT_FALSE(scrollBar->IsLineButtonEnabled(true));
}

TEST_F(GalleryScrollBarTest, ASkinlessPainterGivesTheNativeLook) {
    host.Painter = office11.get();
    Make(15, 66);
    EXPECT_TRUE(scrollBar->LookAndFeel()->NativeStyle());
    EXPECT_EQ(nullptr, scrollBar->GetSkin());
    // The ribbon skins name no look-and-feel skin: plain parts stay native, the ribbon form still
    // draws through the painter's skin.
    host.Painter = skinned.get();
    Make(15, 66);
    EXPECT_TRUE(scrollBar->LookAndFeel()->NativeStyle());
    EXPECT_NE(nullptr, scrollBar->GetSkin());
    TNamedSkinPainter named(skin.get());
    host.Painter = &named;
    Make(15, 66);
    EXPECT_FALSE(scrollBar->LookAndFeel()->NativeStyle());
    EXPECT_EQ("Lilac", scrollBar->LookAndFeel()->SkinName());
    EXPECT_TRUE(scrollBar->UnlimitedTracking());
    EXPECT_EQ(sbVertical, scrollBar->Kind());
}

// At a height of 66 the drop-down button covers y 44 to 66 and the line-down button 22 to 44, so y
// = 55 hits the first and y = 30 the second.
TEST_F(GalleryScrollBarTest, ThePressOnTheDropDownButtonOpensTheGalleryAndNeverScrolls) {
    Make(15, 66);
    int dropDowns = 0;
    scrollBar->OnDropDown = TNotifyEvent([&](TObject* ASender) {
        EXPECT_EQ(scrollBar.get(), ASender);
        ++dropDowns;
    });
    scrollBar->MouseDown(mbLeft, {}, 7, 55);
    EXPECT_EQ(1, dropDowns);
    EXPECT_TRUE(scrollBar->IsDropDownButtonPressed());
    EXPECT_EQ(0, scrollBar->Position()) << "the press did not page";
    EXPECT_EQ(0, host.SelectionDrops) << "the keyboard selection stays for the drop-down";
    // Losing the mouse capture must release the button too, since no mouse-up follows here.
    scrollBar->Perform(WM_CAPTURECHANGED, 0, 0);
    EXPECT_FALSE(scrollBar->IsDropDownButtonPressed());

    scrollBar->MouseDown(mbRight, {}, 7, 55);
    EXPECT_EQ(1, dropDowns) << "only the left button drops down";

    // The contrast to the drop-down press: a line button does drop the keyboard selection, and it
    // moves the position by the small change set in Make, from 0 to 3.
    scrollBar->MouseDown(mbLeft, {}, 7, 30);
    scrollBar->MouseUp(mbLeft, {}, 7, 30);
    EXPECT_EQ(1, host.SelectionDrops);
    EXPECT_EQ(3, scrollBar->Position()) << "line down by the small change";
    EXPECT_EQ(1, dropDowns);
}

TEST_F(GalleryScrollBarTest, TheDropDownButtonIsHotByKeyboardButNeverWhileDroppedDown) {
    Make(15, 66);
    auto* painter = static_cast<TovRibbonGalleryScrollBarPainter*>(scrollBar->Helper()->Painter());
    EXPECT_FALSE(painter->IsDropDownButtonHot()) << "neither keyboard nor mouse";
    host.KeyboardSelected = true;
    EXPECT_TRUE(painter->IsDropDownButtonHot());
    // HotPart is written directly in place of a mouse move. A hot line button beats the keyboard
    // selection, while a hot page area does not.
    scrollBar->Helper()->ViewInfo()->HotPart = sbpLineUp;
    EXPECT_FALSE(painter->IsDropDownButtonHot()) << "a hot line button takes it";
    scrollBar->Helper()->ViewInfo()->HotPart = sbpPageDown;
    EXPECT_TRUE(painter->IsDropDownButtonHot());
    // The keyboard selection is still set, so this shows that the dropped-down state wins over it.
    host.DroppedDown = true;
    EXPECT_FALSE(painter->IsDropDownButtonHot());
}

TEST_F(GalleryScrollBarTest, PicturesOfTheRibbonForm) {
    struct Case {
        const char* Name;
        bool ScrollUp, ScrollDown, Keyboard, Enabled;
    };
    const Case cases[] = {
        {"at-top", false, true, false, true},     {"middle", true, true, false, true},
        {"at-end", true, false, false, true},     {"dropdown-hot", true, true, true, true},
        {"disabled", false, false, false, false},
    };
    constexpr int Width = 15, Height = 66, Gap = 6;
    // Five pictures of 15 with a gap of 6 around them make the sheet 6 + 5 * 21 = 111 wide and 66
    // + 12 = 78 high. The 5 has to follow the number of cases.
    auto sheet = ribbon_skin_test::MakeCanvas(Gap + 5 * (Width + Gap), Height + 2 * Gap, 0xFFFFFFFF);
    int x = Gap;
    for (const Case& c : cases) {
        host.ScrollUp = c.ScrollUp;
        host.ScrollDown = c.ScrollDown;
        host.KeyboardSelected = c.Keyboard;
        Make(Width, Height);
        scrollBar->SetEnabled(c.Enabled);
        // Make calculated the view info for an enabled scroll bar, so the state is passed to the
        // helper and the layout calculated again before painting.
        scrollBar->Helper()->SetEnabled(c.Enabled);
        scrollBar->Helper()->CalculateViewInfo();
        auto one = ribbon_skin_test::MakeCanvas(Width, Height, 0xFFFFFFFF);
        {
            // The inner scope ends the canvas before the pixels are checked and copied to the
            // sheet.
            TuiCanvas canvas(one->Canvas());
            scrollBar->Helper()->Paint(&canvas);
        }
        EXPECT_FALSE(ribbon_skin_test::IsUniform(*one, 0xFFFFFFFF)) << c.Name;
        BitBlt(ribbon_skin_test::DCOf(*sheet), x, Gap, Width, Height, ribbon_skin_test::DCOf(*one), 0, 0,
               SRCCOPY);
        x += Width + Gap;
    }
    EXPECT_TRUE(SaveSurfaceToPng(
        *GdiGetBitmapSurface(sheet->Handle()),
        ribbon_skin_test::RibbonOutputPath("gallery/scrollbar", "ribbon-form-silver2010.png")));
}

} // namespace
} // namespace gallery_test
