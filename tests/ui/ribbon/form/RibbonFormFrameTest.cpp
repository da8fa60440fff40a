// The ribbon form's frame: its client rectangle, hit test, sizing corners and window region.
#include "RibbonFormTestSupport.h"

#include "platform/gdi/GdiRegions.h"
#include "platform/win/Painting.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"

#include <algorithm>

using namespace ribbon_form_test;

namespace {

class RibbonFormFrameTest : public RibbonFormTest {
protected:
    // The client rectangle in window coordinates.
    TRect ClientInWindow() {
        RECT window{}, client{};
        GetWindowRect(FormHandle(), &window);
        GetClientRect(FormHandle(), &client);
        POINT origin{0, 0};
        ClientToScreen(FormHandle(), &origin);
        const int left = origin.x - window.left, top = origin.y - window.top;
        return TRect{left, top, left + client.right, top + client.bottom};
    }
    // The form's window region, rows of '#' (in) and '.' (out) over a rectangle of window coordinates.
    std::string RegionRows(const TRect& R) {
        HRGN region = CreateRectRgn(0, 0, 0, 0);
        EXPECT_NE(GetWindowRgn(FormHandle(), region), ERROR);
        std::string rows;
        for (int y = R.top; y < R.bottom; ++y) {
            for (int x = R.left; x < R.right; ++x)
                rows += PtInRegion(region, x, y) ? '#' : '.';
            rows += '\n';
        }
        DeleteObject(region);
        return rows;
    }
};

TEST_F(RibbonFormFrameTest, TheClientAreaCoversTheWindowButTheSkinsBorders) {
    MakeForm();
    ASSERT_TRUE(form->IsNonClientDrawing());
    // Silver 2010's frame: 8 at the sides and the bottom, none at the top (the caption is the ribbon's).
    EXPECT_EQ(ClientInWindow(), (TRect{8, 0, 1000 - 8, 700 - 8}));
    // The ribbon sits at the client's origin across its width.
    EXPECT_EQ(ribbon->Left(), 0);
    EXPECT_EQ(ribbon->Top(), 0);
    EXPECT_EQ(ribbon->Width(), 1000 - 16);
    SaveScreen("frame-on-screen");
}

TEST_F(RibbonFormFrameTest, AMaximizedFormKeepsTheStandardBordersOnly) {
    MakeForm();
    form->SetWindowState(wsMaximized);
    Pump();
    ASSERT_TRUE(IsZoomed(FormHandle()));
    const TRect borders = GetWindowBorderMargins(FormHandle());
    RECT window{};
    GetWindowRect(FormHandle(), &window);
    const int w = window.right - window.left, h = window.bottom - window.top;
    EXPECT_EQ(ClientInWindow(), (TRect{borders.left, borders.top, w - borders.right, h - borders.bottom}));
    // A maximized window is cut to a plain rectangle inside the standard borders.
    EXPECT_EQ(RegionRows(TRect{0, 0, 1, 1}) +
                  RegionRows(TRect{borders.left, borders.top, borders.left + 1, borders.top + 1}),
              borders.left > 0 ? ".\n#\n" : "#\n#\n");
    // Back to normal: the skin's borders again.
    form->SetWindowState(wsNormal);
    Pump();
    EXPECT_EQ(ClientInWindow(), (TRect{8, 0, 1000 - 8, 700 - 8}));
}

TEST_F(RibbonFormFrameTest, AChangedClientRectangleIsAnnouncedToTheFormItself) {
    MakeForm();
    form->Messages.clear();
    form->SetBounds(100, 50, 900, 600);
    Pump();
    EXPECT_NE(std::find(form->Messages.begin(), form->Messages.end(), WM_OVRIBBONFORM_CLIENTCHANGED),
              form->Messages.end());
}

TEST_F(RibbonFormFrameTest, TheHitTestAnswersFrameCaptionAndClient) {
    MakeForm();
    // The application button's place answers the ribbon, not the caption.
    ribbon->ElementsBounds = TRect{40, 0, 100, 20};
    Helper()->Calculate();
    const TRect close = Helper()->ButtonBounds(rfcbClose);
    const TRect menu = Helper()->SystemMenuBounds();
    ASSERT_LT(close.left, close.right);
    ASSERT_LT(menu.left, menu.right);
    struct Case {
        const char* Where;
        TPoint Screen;
        LRESULT Expected;
    };
    const Case cases[] = {
        {"top-left corner", ScreenOf({2, 2}), HTTOPLEFT},
        {"top-left corner, down the side", ScreenOf({2, 15}), HTTOPLEFT},
        {"top-right corner", ScreenOf({997, 2}), HTTOPRIGHT},
        {"bottom-right corner", ScreenOf({997, 697}), HTBOTTOMRIGHT},
        {"bottom-left corner", ScreenOf({2, 697}), HTBOTTOMLEFT},
        {"top band", ScreenOf({500, 1}), HTTOP},
        {"right band", ScreenOf({998, 300}), HTRIGHT},
        {"bottom band", ScreenOf({500, 698}), HTBOTTOM},
        {"left band", ScreenOf({1, 300}), HTLEFT},
        {"caption", ScreenOf({500, 12}), HTCAPTION},
        {"system menu", ScreenOfRibbon({menu.left + 3, menu.top + 3}), HTSYSMENU},
        {"close button", CenterOf(close), HTCLIENT},
        {"application button", ScreenOfRibbon({60, 10}), HTCLIENT},
        {"client", ScreenOf({500, 400}), HTCLIENT},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HitTest(c.Screen), c.Expected) << c.Where;
    // Where the caption answers, the ribbon lets the mouse through to the form; elsewhere it keeps it.
    EXPECT_EQ(SendMessage(ribbon->Handle(), WM_NCHITTEST, 0,
                          MAKELPARAM(ScreenOf({500, 12}).x, ScreenOf({500, 12}).y)),
              HTTRANSPARENT);
    const TPoint app = ScreenOfRibbon({60, 10});
    EXPECT_NE(SendMessage(ribbon->Handle(), WM_NCHITTEST, 0, MAKELPARAM(app.x, app.y)), HTTRANSPARENT);
}

TEST_F(RibbonFormFrameTest, FormsThatDoNotSizeAnswerNoSizingCode) {
    for (TFormBorderStyle style : {bsSingle, bsDialog, bsToolWindow}) {
        MakeForm(TFormSetup{.BorderStyle = style});
        for (const TPoint& p : {TPoint{2, 2}, TPoint{997, 2}, TPoint{997, 697}, TPoint{2, 697},
                                TPoint{500, 1}, TPoint{998, 300}, TPoint{500, 698}, TPoint{1, 300}}) {
            const LRESULT code = HitTest(ScreenOf(p));
            EXPECT_FALSE(code >= HTLEFT && code <= HTBOTTOMRIGHT)
                << "style " << style << " at " << p.x << "," << p.y;
        }
        delete form;
        form = nullptr;
    }
}

TEST_F(RibbonFormFrameTest, TheWindowIsCutToRoundedTopCorners) {
    struct Case {
        TFormBorderStyle Style;
        bool SquareLowerCorners;
    };
    for (const Case& c : {Case{bsSizeable, false}, Case{bsSingle, true}}) {
        MakeForm(TFormSetup{.BorderStyle = c.Style});
        ASSERT_TRUE(form->HasWindowRegion());
        // The corners mirror each other (the skin's frame keeps these pixels clear).
        EXPECT_EQ(RegionRows(TRect{0, 0, 5, 4}), "...##\n.####\n.####\n#####\n") << c.Style;
        EXPECT_EQ(RegionRows(TRect{995, 0, 1000, 4}), "##...\n####.\n####.\n#####\n") << c.Style;
        EXPECT_EQ(RegionRows(TRect{995, 696, 1000, 700}),
                  c.SquareLowerCorners ? "#####\n#####\n#####\n#####\n" : "#####\n####.\n####.\n##...\n")
            << c.Style;
        delete form;
        form = nullptr;
    }
}

TEST_F(RibbonFormFrameTest, TheSizingCornersFollowTheRoundedFrame) {
    MakeForm();
    // The caption's height along each edge of a rounded corner, the frame's thickness inwards.
    const int side = GetSystemMetrics(SM_CYCAPTION);
    for (int i = 0; i < 4; ++i)
        ASSERT_NE(form->CornerRegion(i), nullptr);
    EXPECT_TRUE(PtInRegion(form->CornerRegion(0), 1, side - 1));
    EXPECT_FALSE(PtInRegion(form->CornerRegion(0), 1, side));
    EXPECT_FALSE(PtInRegion(form->CornerRegion(0), 6, 6));
    EXPECT_TRUE(PtInRegion(form->CornerRegion(2), 998, 698));
    EXPECT_FALSE(PtInRegion(form->CornerRegion(2), 0, 0));
}

} // namespace
