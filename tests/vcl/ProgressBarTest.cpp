/*
 * Checks a progress bar's arithmetic, its painting and its answers to the Windows progress
 * messages. The bar has 200 pixels inside its frame, so with a range of 100 one unit is two
 * pixels, and the expected fills and sample points follow from that.
 */
#include "StdCtrlsTestSupport.h"
#include "platform/gdi/GdiControlsFlat.h"

#include "platform/vcl/ProgressBar.h"
#include "platform/win/WinUser.h"

#include <gtest/gtest.h>

namespace progressbar_test {

using stdctrls_test::StdCtrlsTest;

class ProgressBarTest : public StdCtrlsTest {
protected:
    void SetUp() override {
        StdCtrlsTest::SetUp();
        bar = new TProgressBar(form);
        bar->SetBounds(10, 10, 202, 18); // 200 pixels inside the frame
        bar->SetParent(form);
        ShowForm();
    }
    TProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, PositionFillsItsShareAndStaysInRange) {
    const struct {
        int Min, Max, Pos, Expected, Filled;
    } cases[] = {
        {0, 100, 50, 50, 100},    {0, 100, 150, 100, 200},       {0, 100, -5, 0, 0},
        {100, 300, 150, 150, 50}, {0, 65535, 65535, 65535, 200},
    };
    for (const auto& c : cases) {
        bar->SetRange(c.Min, c.Max);
        bar->SetPosition(c.Pos);
        EXPECT_EQ(bar->Position(), c.Expected);
        EXPECT_EQ(bar->FilledPixels(), c.Filled);
    }
}

TEST_F(ProgressBarTest, SmoothBarPaintsItsShareInTheAccentOnTheField) {
    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    bar->SetSmooth(true);
    bar->SetPosition(25);
    // A position of 25 fills 50 pixels, so 40 pixels in is filled and 60 is not.
    EXPECT_EQ(ColorAt(bar, 1 + 40, 9), colors.Accent);
    EXPECT_EQ(ColorAt(bar, 1 + 60, 9), colors.Field);
    // A one-pixel border in the border colour all round.
    EXPECT_EQ(ColorAt(bar, 20, 0), colors.Border);
    EXPECT_EQ(ColorAt(bar, 0, 9), colors.Border);
    EXPECT_GE(flat_look::ContrastRatio(colors.Accent, colors.Field), 3.0);
    // Blocks leave gaps of the field colour between them.
    bar->SetSmooth(false);
    // At the full position nothing is left unfilled at the end, so field pixels can come only from
    // the gaps.
    bar->SetPosition(100);
    int gaps = 0;
    for (int x = 1; x < 201; ++x)
        if (COLORREF(ColorAt(bar, x, 9)) == colors.Field) ++gaps;
    EXPECT_GT(gaps, 10);
}

TEST_F(ProgressBarTest, StepsAndMessages) {
    bar->SetStep(30);
    for (int i = 0; i < 3; ++i)
        bar->StepIt();
    EXPECT_EQ(bar->Position(), 90);
    bar->StepIt(); // past the end starts again
    // 90 plus 30 passes the end by 20, and the excess is carried over.
    EXPECT_EQ(bar->Position(), 20);
    ::SendMessage(bar->Handle(), PBM_SETRANGE32, 0, 1000);
    // Setting or moving the position answers the one before it: 20, then 400.
    EXPECT_EQ(::SendMessage(bar->Handle(), PBM_SETPOS, 400, 0), 20);
    EXPECT_EQ(::SendMessage(bar->Handle(), PBM_DELTAPOS, 100, 0), 400);
    EXPECT_EQ(::SendMessage(bar->Handle(), PBM_GETPOS, 0, 0), 500);
    // FALSE asks for the upper limit.
    EXPECT_EQ(::SendMessage(bar->Handle(), PBM_GETRANGE, FALSE, 0), 1000);
}

} // namespace progressbar_test
