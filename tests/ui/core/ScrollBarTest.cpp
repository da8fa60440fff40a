/*
 * Checks the scroll bar from the outside: its range rules, the geometry of its parts, button
 * repeat, thumb dragging, fading and painting. The fixture registers fake painters, refreshes the
 * look and feel so that it finds them, and shows a form for the bars. Tests inject mouse actions
 * in a bar's client coordinates; the bar's scroll and change events are recorded in the fixture
 * and compared with its position and part rectangles. The fake painters note the parts they draw,
 * and a fake fader notes the fades it is asked for.
 */
#include "FakePainter.h"
#include "GraphicsTestSupport.h"
#include "UiCoreTestSupport.h"

#include "platform/rtl/Exceptions.h"
#include "platform/vcl/Form.h"
#include "platform/win/Input.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinUser.h"
#include "ui/core/controls/ScrollBar.h"
#include "ui/core/controls/ScrollBarController.h"
#include "ui/core/controls/ScrollBarPainter.h"
#include "ui/core/controls/ScrollBarViewInfo.h"

#include <memory>
#include <string>
#include <vector>

using namespace ui_core_test;
using olva::win::InjectMouse;
using olva::win::MouseAction;

namespace {

class ScrollBarTest : public UiCoreTest {
protected:
    void SetUp() override {
        UiCoreTest::SetUp();
        registry = std::make_unique<TFakePaintersRegistry>();
        registry->painters = {&ultraFlat, &native};
        // The refresh has to follow the registration, and the form comes last, so that its bars
        // meet the fake painters from the start.
        RootLookAndFeel()->Refresh();
        form = TForm::CreateNew(nullptr);
        form->SetBounds(100, 100, 400, 300);
        form->Show();
        Pump();
    }
    void TearDown() override {
        form->Free();
        // The registry holds plain pointers to the two painters. They are declared after it and
        // would be destroyed before it, so it is released here, after the form with its bars.
        registry.reset();
        UiCoreTest::TearDown();
    }
    TuiScrollBar* MakeBar(int X, int Y, int W, int H, TScrollBarKind AKind = sbHorizontal) {
        auto* bar = new TuiScrollBar(form);
        // The kind is set before the bounds because switching it swaps width and height: a
        // vertical bar first sized 16 by 150 would end up 150 by 16.
        bar->SetKind(AKind);
        bar->SetBounds(X, Y, W, H);
        bar->SetParent(form);
        bar->OnScroll = TScrollEvent(
            [this](TObject*, TScrollCode ACode, int& APos) {
                // The position is recorded as the bar proposes it, before the test's own handler
                // may change it through the reference.
                scrolls.push_back({ACode, APos});
                if (onScroll) onScroll(ACode, APos);
            },
            this);
        bar->OnChange = TNotifyEvent([this](TObject*) { ++changes; }, this);
        Pump();
        return bar;
    }
    TRect PartRect(TuiScrollBar* ABar, TuiScrollBarPart APart) {
        return ABar->Helper()->ViewInfo()->GetPartInfo(APart)->Bounds;
    }
    TPoint Screen(TuiScrollBar* ABar, int X, int Y) { return ABar->ClientToScreen(TPoint{X, Y}); }
    // Takes client coordinates of the bar, and they may lie outside it, which the dragging tests
    // use to leave the bar while the button is down.
    void Mouse(MouseAction AAction, TuiScrollBar* ABar, int X, int Y) {
        const TPoint p = Screen(ABar, X, Y);
        InjectMouse(AAction, p.x, p.y);
        Pump();
    }
    std::vector<TScrollCode> ScrollCodes() const {
        std::vector<TScrollCode> codes;
        for (const auto& s : scrolls)
            codes.push_back(s.first);
        return codes;
    }

    std::unique_ptr<TFakePaintersRegistry> registry;
    TFakePainter ultraFlat{"UltraFlat", lfsUltraFlat}, native{"Native", lfsNative};
    TForm* form = nullptr;
    std::vector<std::pair<TScrollCode, int>> scrolls;
    // Optional answer to a scroll event; empty unless a test sets it. Writing to the position
    // argument changes where the bar goes.
    std::function<void(TScrollCode, int&)> onScroll;
    int changes = 0;
};

TEST_F(ScrollBarTest, ANewBarHasTheDefaultSizeRangeAndSteps) {
    auto* bar = new TuiScrollBar(form);
    EXPECT_EQ(bar->Width(), 121);
    EXPECT_EQ(bar->Height(), GetSystemMetrics(SM_CYHSCROLL));
    EXPECT_EQ(bar->Kind(), sbHorizontal);
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(bar->PageSize(), 0);
    EXPECT_EQ(bar->SmallChange(), 1);
    EXPECT_EQ(bar->LargeChange(), 1);
    EXPECT_TRUE(bar->ControlStyle().Contains(csCaptureMouse));
    EXPECT_EQ(uiGetDefaultScrollBarSize(), (TSize{16, 16}));
    EXPECT_EQ(bar->Helper()->LookAndFeelPainter(), &ultraFlat);
}

TEST_F(ScrollBarTest, InconsistentRangesAreRefusedAndPositionsClamped) {
    TuiScrollBar* bar = MakeBar(10, 10, 200, 16);
    // Moves the range away from 0 to 100, so that a refused call which had already stored its
    // maximum would be noticed.
    bar->SetMax(10);
    struct Case {
        int min, max, position, page;
        bool raises;
    };
    // The page may be as large as Max - Min but no larger: 100 passes for 0 to 100, while 101
    // raises. A minimum equal to the maximum is allowed, and a position outside the range is
    // clamped instead of refused, here from 3 to -5.
    const Case cases[] = {
        {50, 10, 0, 0, true}, {0, 100, 0, 101, true}, {0, 100, 0, 100, false}, {-5, -5, 3, 0, false}};
    for (const Case& c : cases) {
        const int min = bar->Min(), max = bar->Max(), page = bar->PageSize();
        if (c.raises) {
            try {
                bar->SetScrollParams(c.min, c.max, c.position, c.page);
                ADD_FAILURE();
            } catch (const EInvalidOperation& e) {
                EXPECT_EQ(e.Message(), "Scrollbar property out of range");
            }
            // A refused call must leave the old values in place, not a half-applied mix.
            EXPECT_EQ(bar->Min(), min);
            EXPECT_EQ(bar->Max(), max);
            EXPECT_EQ(bar->PageSize(), page);
        } else {
            bar->SetScrollParams(c.min, c.max, c.position, c.page);
            EXPECT_EQ(bar->PageSize(), c.page);
        }
    }
    EXPECT_EQ(bar->Position(), -5);
    bar->SetScrollParams(0, 100, 0, 0);
    changes = 0;
    bar->SetPosition(500);
    EXPECT_EQ(bar->Position(), 100);
    EXPECT_EQ(changes, 1);
    // The position is already 100, so setting it again must not report a change.
    bar->SetPosition(100);
    EXPECT_EQ(changes, 1);
}

TEST_F(ScrollBarTest, Geometry) {
    TuiScrollBar* bar = MakeBar(10, 10, 232, 16); // track 200 between two 16-pixel buttons
    // The range 0 to 99 has 100 values, so a page of 10 takes a tenth of the 200-pixel track: a
    // 20-pixel thumb with 180 pixels of travel. The last position is 90, where the page's end
    // meets 99. Position 45 is half of that, which puts the thumb at 16 + 90 = 106.
    bar->SetScrollParams(0, 99, 0, 10);
    EXPECT_EQ(PartRect(bar, sbpLineUp), (TRect{0, 0, 16, 16}));
    EXPECT_EQ(PartRect(bar, sbpLineDown), (TRect{216, 0, 232, 16}));
    EXPECT_EQ(PartRect(bar, sbpThumbnail), (TRect{16, 0, 36, 16}));
    // With the thumb at the start, the page-up area is empty but still has its place next to the
    // button.
    EXPECT_EQ(PartRect(bar, sbpPageUp), (TRect{16, 0, 16, 16}));
    bar->SetPosition(90);
    EXPECT_EQ(PartRect(bar, sbpThumbnail), (TRect{196, 0, 216, 16}));
    EXPECT_EQ(PartRect(bar, sbpPageUp), (TRect{16, 0, 196, 16}));
    EXPECT_EQ(PartRect(bar, sbpPageDown), (TRect{216, 0, 216, 16}));
    bar->SetPosition(45);
    EXPECT_EQ(PartRect(bar, sbpThumbnail), (TRect{106, 0, 126, 16}));
    EXPECT_EQ(bar->Helper()->ViewInfo()->GetPart({110, 8}), sbpThumbnail);
    EXPECT_EQ(bar->Helper()->ViewInfo()->GetPart({50, 8}), sbpPageUp);
    EXPECT_EQ(bar->Helper()->ViewInfo()->GetPart({300, 8}), sbpNone);

    // Without a page the thumb has the system's thumb length.
    bar->SetScrollParams(0, 100, 50, 0);
    // The thumb is 16 long and leaves 184 pixels of travel; position 50 of 100 lies at 16 + 92 =
    // 108.
    EXPECT_EQ(PartRect(bar, sbpThumbnail), (TRect{108, 0, 124, 16}));

    // A bar shorter than two buttons: half its length each, no thumb.
    TuiScrollBar* shorty = MakeBar(10, 40, 20, 16);
    EXPECT_EQ(PartRect(shorty, sbpLineUp), (TRect{0, 0, 10, 16}));
    EXPECT_EQ(PartRect(shorty, sbpLineDown), (TRect{10, 0, 20, 16}));
    EXPECT_EQ(PartRect(shorty, sbpThumbnail), TRect{});

    // Vertical, and switching the kind swaps width and height.
    TuiScrollBar* vertical = MakeBar(300, 10, 16, 150, sbVertical);
    EXPECT_EQ(PartRect(vertical, sbpLineDown), (TRect{0, 134, 16, 150}));
    vertical->SetKind(sbHorizontal);
    EXPECT_EQ(vertical->Width(), 150);
    EXPECT_EQ(vertical->Height(), 16);
    EXPECT_EQ(PartRect(vertical, sbpLineDown), (TRect{134, 0, 150, 16}));
}

TEST_F(ScrollBarTest, ADisabledBarDrawsItsButtonsDisabledAndNothingElse) {
    TuiScrollBar* bar = MakeBar(10, 10, 200, 16);
    bar->SetEnabled(false);
    Pump();
    // Drops what was drawn while the bar was shown and disabled, so only the Repaint below counts.
    ultraFlat.parts.clear();
    bar->Repaint();
    std::vector<std::pair<TuiScrollBarPart, TuiPainterButtonState>> drawn;
    for (const auto& d : ultraFlat.parts)
        drawn.push_back({d.part, d.state});
    EXPECT_EQ(drawn, (std::vector<std::pair<TuiScrollBarPart, TuiPainterButtonState>>{
                         {sbpLineUp, ovbsDisabled}, {sbpLineDown, ovbsDisabled}}));
}

TEST_F(ScrollBarTest, AButtonRepeatsAfter400ThenEvery60MillisecondsWhileTheCursorStaysOnIt) {
    TuiScrollBar* bar = MakeBar(10, 10, 200, 16);
    // The press itself scrolls once. The pair of 399 and 1 then pins the first repeat to exactly
    // 400 milliseconds, and the later ones come every 60.
    Mouse(MouseAction::LeftDown, bar, 192, 8); // line-down button
    EXPECT_EQ(bar->Position(), 1);
    Run(399);
    EXPECT_EQ(bar->Position(), 1);
    Run(1);
    EXPECT_EQ(bar->Position(), 2);
    Run(60);
    EXPECT_EQ(bar->Position(), 3);
    Run(60);
    EXPECT_EQ(bar->Position(), 4);
    Mouse(MouseAction::Move, bar, 100, 8); // off the button: paused
    // Long enough for five repeats, none of which may happen while the cursor is off the button.
    Run(300);
    EXPECT_EQ(bar->Position(), 4);
    Mouse(MouseAction::Move, bar, 190, 4); // back: resumed
    Run(60);
    EXPECT_EQ(bar->Position(), 5);
    Mouse(MouseAction::LeftUp, bar, 190, 4);
    // Longer than the first delay, so a timer still running after the release would show up as
    // another step.
    Run(500);
    EXPECT_EQ(bar->Position(), 5);
    EXPECT_EQ(ScrollCodes().back(), scEndScroll);
    EXPECT_EQ(bar->Helper()->ViewInfo()->PressedPart, sbpNone);
    // The cursor still rests on the button after the release, so the part is hot although no
    // longer pressed.
    EXPECT_EQ(bar->Helper()->ViewInfo()->HotPart, sbpLineDown);
}

TEST_F(ScrollBarTest, PageAreasStepByTheLargeChange) {
    TuiScrollBar* bar = MakeBar(10, 10, 200, 16);
    bar->SetLargeChange(10);
    // At position 50 the thumb stands at 92, so the click at 20 falls into the page-up area and
    // takes the position from 50 to 40.
    bar->SetPosition(50);
    Mouse(MouseAction::LeftDown, bar, 20, 8);
    Mouse(MouseAction::LeftUp, bar, 20, 8);
    EXPECT_EQ(bar->Position(), 40);
    EXPECT_EQ(ScrollCodes(), (std::vector<TScrollCode>{scPageUp, scEndScroll}));
}

TEST_F(ScrollBarTest, DraggingTheThumbReportsTrackThenPositionThenEndScroll) {
    TuiScrollBar* bar = MakeBar(10, 10, 232, 16); // a 200-pixel track
    bar->SetScrollParams(0, 99, 0, 10);
    changes = 0;
    // Pressing at 20 grips the thumb 4 pixels from its left edge at 16. Later positions follow
    // from the distance to this point: two pixels make one position, so x = 56 gives 36 / 2 = 18.
    Mouse(MouseAction::LeftDown, bar, 20, 8);
    EXPECT_EQ(ScrollCodes(), std::vector<TScrollCode>{scTrack});
    Mouse(MouseAction::Move, bar, 38, 8); // 18 of 180 pixels: 9 of 90 positions
    EXPECT_EQ(bar->Position(), 9);
    EXPECT_EQ(changes, 1);
    Mouse(MouseAction::Move, bar, 38, 48); // 40 pixels below the bar: still tracking
    Mouse(MouseAction::Move, bar, 56, 48);
    EXPECT_EQ(bar->Position(), 18);
    Mouse(MouseAction::Move, bar, 56, 160); // 144 below: snaps back
    EXPECT_EQ(bar->Position(), 0);
    EXPECT_EQ(PartRect(bar, sbpThumbnail).left, 16);
    // Snapping back does not end the drag. On return the distance still counts from the first
    // press: 74 - 20 = 54 pixels, which is position 27.
    Mouse(MouseAction::Move, bar, 74, 8);
    EXPECT_EQ(bar->Position(), 27);
    Mouse(MouseAction::Move, bar, 232 + 30, 8); // 30 beyond the end: the thumb stops at the button
    EXPECT_EQ(PartRect(bar, sbpThumbnail), (TRect{196, 0, 216, 16}));
    EXPECT_EQ(bar->Position(), 90);
    Mouse(MouseAction::Move, bar, 232 + 40, 8); // 40 beyond: outside the tracking area
    EXPECT_EQ(bar->Position(), 0);
    Mouse(MouseAction::Move, bar, 74, 8);
    // Only the codes of the release are of interest here; the moves before it have reported plenty
    // of others.
    scrolls.clear();
    Mouse(MouseAction::LeftUp, bar, 74, 8);
    EXPECT_EQ(ScrollCodes(), (std::vector<TScrollCode>{scPosition, scEndScroll}));
    EXPECT_EQ(bar->Position(), 27);
}

TEST_F(ScrollBarTest, UnlimitedTrackingFollowsTheMouseAnywhere) {
    TuiScrollBar* bar = MakeBar(10, 10, 232, 16);
    bar->SetScrollParams(0, 99, 0, 10);
    bar->SetUnlimitedTracking(true);
    Mouse(MouseAction::LeftDown, bar, 20, 8);
    // Far below the bar, where a normal drag would have snapped back. The 36 pixels to the right
    // still give 18, and the release keeps it.
    Mouse(MouseAction::Move, bar, 56, 250);
    EXPECT_EQ(bar->Position(), 18);
    Mouse(MouseAction::LeftUp, bar, 56, 250);
    EXPECT_EQ(bar->Position(), 18);
}

TEST_F(ScrollBarTest, AThumbThatFillsItsTrackKeepsThePosition) {
    // A thumb as long as the track has no travel, so the mouse distance cannot be turned into a
    // position.
    ultraFlat.minimalThumb = 200; // the painter's smallest thumb fills the 200-pixel track
    TuiScrollBar* bar = MakeBar(10, 10, 232, 16);
    // The minimum is 10 and not 0, so that a fallback to zero would be seen, both in the position
    // and in the values passed to the scroll events.
    bar->SetScrollParams(10, 109, 10, 10);
    EXPECT_EQ(PartRect(bar, sbpThumbnail), (TRect{16, 0, 216, 16}));
    Mouse(MouseAction::LeftDown, bar, 100, 8);
    Mouse(MouseAction::Move, bar, 120, 8);
    Mouse(MouseAction::LeftUp, bar, 120, 8);
    EXPECT_EQ(bar->Position(), 10);
    for (const auto& s : scrolls)
        EXPECT_GE(s.second, 10);
}

TEST_F(ScrollBarTest, AnOnScrollAnswerOutsideTheRangeIsClamped) {
    TuiScrollBar* bar = MakeBar(10, 10, 200, 16);
    // The handler answers a single step down with 1000, and the bar must limit this to its maximum
    // of 100.
    onScroll = [](TScrollCode ACode, int& APos) {
        if (ACode == scLineDown) APos = 1000;
    };
    bar->Helper()->Controller()->Scroll(scLineDown);
    EXPECT_EQ(bar->Position(), 100);
    onScroll = nullptr;
    // The same scrolling, this time requested by a notification message; scTop leads to the
    // minimum.
    bar->Perform(CN_HSCROLL, scTop, 0);
    EXPECT_EQ(bar->Position(), 0);
}

// A registry whose every style is drawn by one native painter.
struct TNativeRegistry : TFakePaintersRegistry {
    // Takes the first painter whatever the style, so the list must be filled before the look and
    // feel is refreshed.
    TuiLookAndFeelPainterBase* GetPainterByStyle(TuiLookAndFeelStyle) override { return painters[0]; }
};

TEST_F(ScrollBarTest, AnUltraFlatPainterNeverFades) {
    TFakeFader fader;
    TuiScrollBar* bar = MakeBar(10, 10, 200, 16);
    bar->Helper()->ViewInfo()->UpdatePartFadingStates(); // parts take their first states: no fades
    fader.calls.clear();
    ultraFlat.hotTracks = true;
    Mouse(MouseAction::Move, bar, 8, 8);
    EXPECT_EQ(bar->Helper()->ViewInfo()->HotPart, sbpLineUp);
    EXPECT_EQ(bar->Helper()->ViewInfo()->GetPartInfo(sbpLineUp)->State(), ovbsHot);
    // The view asks for the fade all the same; whether the part can fade is decided by its fading
    // helper.
    EXPECT_EQ(fader.calls, std::vector<std::string>{"in"}); // asked; the fader then finds it cannot fade
    EXPECT_FALSE(bar->Helper()->ViewInfo()->GetPartInfo(sbpLineUp)->FadingHelper()->IsFadable());
    // Without hot tracking the thumb never looks hot.
    ultraFlat.hotTracks = false;
    Mouse(MouseAction::Move, bar, 100, 8);
    EXPECT_EQ(bar->Helper()->ViewInfo()->GetPartInfo(sbpThumbnail)->State(), ovbsNormal);
}

TEST_F(ScrollBarTest, HotPartsFadeInAndOutThroughTheFader) {
    TFakeFader fader;
    // The fixture's registry makes way for the native one, and the refresh below picks up the new
    // painter. TearDown can reset the empty pointer again without effect.
    registry.reset();
    TNativeRegistry nativeRegistry;
    nativeRegistry.painters = {&native};
    native.hotTracks = true;
    RootLookAndFeel()->Refresh();
    TuiScrollBar* bar = MakeBar(10, 10, 200, 16);
    EXPECT_TRUE(bar->Helper()->Painter()->FadingAvailable());
    // Gives the parts their first states, so that the calls recorded afterwards come from the
    // mouse alone.
    bar->Helper()->ViewInfo()->UpdatePartFadingStates();
    fader.calls.clear();
    Mouse(MouseAction::Move, bar, 8, 8);   // line-up button
    Mouse(MouseAction::Move, bar, 100, 8); // page area: never fades
    Mouse(MouseAction::Move, bar, 192, 8); // line-down button
    // The line-up button fades in, then out when the cursor leaves it for the page area. That area
    // adds no call of its own, so the next one is the line-down button fading in.
    EXPECT_EQ(fader.calls, (std::vector<std::string>{"in", "out", "in"}));
    // While the fader has a frame, the part is not drawn by the painter.
    fader.drawsFrames = true;
    native.parts.clear();
    bar->Repaint();
    // Without any drawn part the loop below would pass while checking nothing.
    ASSERT_FALSE(native.parts.empty());
    for (const auto& d : native.parts)
        EXPECT_NE(d.part, sbpLineDown);
    // Pressing the hot button stops its fade.
    fader.calls.clear();
    Mouse(MouseAction::LeftDown, bar, 192, 8);
    EXPECT_EQ(fader.calls, std::vector<std::string>{"remove"});
    Mouse(MouseAction::LeftUp, bar, 192, 8);
    // The fade images are the part in state 1 and in state 2.
    TuiBitmap32* out = nullptr;
    TuiBitmap32* in = nullptr;
    // The caller receives both images and deletes them. The first shows the normal state, the
    // second the hot one.
    bar->Helper()->ViewInfo()->GetPartInfo(sbpLineDown)->FadingHelper()->ProvideFadeImages(out, in);
    ASSERT_NE(out, nullptr);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(out->Width(), 16);
    EXPECT_EQ(graphics_test::ColorAt(*out, 5, 5), TFakePainter::PartColor(sbpLineDown, ovbsNormal));
    EXPECT_EQ(graphics_test::ColorAt(*in, 5, 5), TFakePainter::PartColor(sbpLineDown, ovbsHot));
    delete out;
    delete in;
    // The fader and the native registry are locals and end before TearDown frees the form, so the
    // bar has to go first.
    bar->Free();
}

TEST_F(ScrollBarTest, ScreenshotOfTheStates) {
    ultraFlat.hotTracks = true;
    form->SetBounds(100, 100, 300, 200);
    TuiScrollBar* normal = MakeBar(10, 10, 200, 16);
    normal->SetScrollParams(0, 99, 30, 20);
    TuiScrollBar* hot = MakeBar(10, 36, 200, 16);
    hot->SetScrollParams(0, 99, 60, 20);
    TuiScrollBar* pressed = MakeBar(10, 62, 200, 16);
    pressed->SetScrollParams(0, 99, 0, 20);
    TuiScrollBar* disabled = MakeBar(10, 88, 200, 16);
    disabled->SetEnabled(false);
    TuiScrollBar* vertical = MakeBar(230, 10, 16, 140, sbVertical);
    vertical->SetScrollParams(0, 10, 5, 0);
    // One mouse makes both looks: it first moves onto one bar and then presses on another, and the
    // checks below expect the first to be still hot.
    Mouse(MouseAction::Move, hot, 8, 8);
    Mouse(MouseAction::LeftDown, pressed, 192, 8);
    Pump();
    ASSERT_TRUE(olva::win::SaveWindowPng(form->Handle(), graphics_test::OutputPath("scroll-bars.png")));
    auto colorAt = [](TuiScrollBar* ABar, int X, int Y) {
        HDC dc = GetDC(ABar->Handle());
        const COLORREF color = GetPixel(dc, X, Y);
        ReleaseDC(ABar->Handle(), dc);
        return color;
    };
    EXPECT_EQ(colorAt(normal, 8, 8), ColorToRGB(TFakePainter::PartColor(sbpLineUp, ovbsNormal)));
    EXPECT_EQ(colorAt(hot, 8, 8), ColorToRGB(TFakePainter::PartColor(sbpLineUp, ovbsHot)));
    EXPECT_EQ(colorAt(disabled, 8, 8), ColorToRGB(TFakePainter::PartColor(sbpLineUp, ovbsDisabled)));
    EXPECT_EQ(colorAt(disabled, 100, 8), ColorToRGB(TFakePainter::kBackgroundColor));
    // Position 5 of 10 puts the 16-pixel thumb in the middle of its 108-pixel track, from 62 to
    // 78, so row 70 hits its centre.
    EXPECT_EQ(colorAt(vertical, 8, 70), ColorToRGB(TFakePainter::PartColor(sbpThumbnail, ovbsNormal)));
    EXPECT_EQ(colorAt(pressed, 192, 8), ColorToRGB(TFakePainter::PartColor(sbpLineDown, ovbsPressed)));
    // Ends the press before TearDown frees the form with the bar.
    Mouse(MouseAction::LeftUp, pressed, 192, 8);
}

} // namespace
