/*
 * Checks what windows paint: which areas become invalid, which window gets WM_PAINT and when, and
 * which pixels result. PaintWith makes a window fill its client area with one colour and log the
 * update rectangle in paints, so a pixel's colour tells who painted it. A typical test makes its
 * windows, installs painters, calls Pump for the first paints, clears the log, changes something
 * and pumps again before checking. WindowImage gives one top-level window with its children, while
 * ScreenPixel and ComposeScreen give the combined screen, which layered windows, regions and
 * shadows need.
 */
#include "WinTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiControlsFlat.h"

#include <filesystem>

using namespace win_test;

namespace {

class PaintingTest : public WinTest {
protected:
    // The window paints its whole client area in one colour and logs the paint rectangles.
    void PaintWith(HWND h, COLORREF color) {
        // The colour is captured by value because the handler runs long after PaintWith has
        // returned.
        rec.handlers[h] = [this, color](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
            if (m != WM_PAINT) return std::nullopt;
            PAINTSTRUCT ps;
            // BeginPaint fills in rcPaint and validates the window. Returning 0 without it would
            // leave the area invalid, and WM_PAINT would keep coming.
            HDC dc = BeginPaint(hwnd, &ps);
            paints.push_back({hwnd, ps.rcPaint});
            HBRUSH b = CreateSolidBrush(color);
            RECT client;
            GetClientRect(hwnd, &client);
            // The DC is clipped to the update region, so although the whole client area is filled
            // only invalid pixels change.
            FillRect(dc, &client, b);
            DeleteObject(b);
            EndPaint(hwnd, &ps);
            return 0;
        };
    }
    std::vector<std::pair<HWND, RECT>> paints;
};

constexpr COLORREF kRed = RGB(255, 0, 0), kBlue = RGB(0, 0, 255), kGreen = RGB(0, 255, 0);

TEST_F(PaintingTest, InvalidRegionsBecomeOnePaintWithTheirBoundingBox) {
    HWND h = MakeTop(0, 0, 300, 200, WS_POPUP | WS_VISIBLE);
    PaintWith(h, kRed);
    Pump();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].second, (RECT{0, 0, 300, 200}));
    paints.clear();
    RECT a{10, 10, 20, 20}, b{50, 40, 60, 45};
    InvalidateRect(h, &a, FALSE);
    InvalidateRect(h, &b, FALSE);
    RECT box;
    EXPECT_TRUE(GetUpdateRect(h, &box, FALSE));
    // The smallest rectangle around both: left and top from a, right 60 and bottom 45 from b. The
    // region itself keeps the two apart, which is why it is COMPLEXREGION below.
    EXPECT_EQ(box, (RECT{10, 10, 60, 45}));
    // GetUpdateRgn copies into a region that must already exist, so an empty one is made first and
    // deleted by the test.
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetUpdateRgn(h, rgn, FALSE), COMPLEXREGION);
    DeleteObject(rgn);
    // Takes b out again, so the paint that follows covers a alone and not the former bounding box.
    ValidateRect(h, &b);
    Pump();
    ASSERT_EQ(paints.size(), 1u);
    EXPECT_EQ(paints[0].second, a);
    EXPECT_FALSE(GetUpdateRect(h, &box, FALSE));
    EXPECT_EQ(Pump(), 0); // validated: no more WM_PAINT
}

TEST_F(PaintingTest, ClipChildrenDecidesWhetherParentsPaintOverChildren) {
    for (bool clip : {true, false}) {
        HWND top = MakeTop(0, 0, 300, 200, WS_POPUP | WS_VISIBLE | (clip ? WS_CLIPCHILDREN : 0));
        HWND child = MakeChild(top, 100, 50, 50, 50, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
        PaintWith(top, kRed);
        PaintWith(child, kBlue);
        Pump();
        paints.clear();
        // Both windows are valid by now, so the order logged next comes from this one call.
        InvalidateRect(top, nullptr, TRUE);
        Pump();
        std::vector<HWND> order;
        for (auto& p : paints)
            order.push_back(p.first);
        // Without clipping the child is invalidated too and paints again, after its parent.
        EXPECT_EQ(order, (clip ? std::vector<HWND>{top} : std::vector<HWND>{top, child}));
        auto img = olva::win::WindowImage(top);
        // Blue in both cases, for different reasons: with clipping the parent never touched the
        // child's area, without it the child painted over the parent's red.
        EXPECT_EQ(PixelToColorRef(img->Pixel(120, 70)), kBlue);
        EXPECT_EQ(PixelToColorRef(img->Pixel(10, 10)), kRed);
        DestroyWindow(top);
        paints.clear();
    }
}

TEST_F(PaintingTest, SiblingsAboveAreClippedAndMovingExposesTheParent) {
    HWND top = MakeTop(0, 0, 300, 200, WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND low = MakeChild(top, 10, 10, 100, 100, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND high = MakeChild(top, 50, 50, 100, 100, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS);
    PaintWith(top, kRed);
    PaintWith(low, kGreen);
    PaintWith(high, kBlue);
    Pump();
    // low covers 10 to 110 and high 50 to 150 in both directions. The pixel 70,70 lies in the
    // overlap, where WS_CLIPSIBLINGS must keep low's green out.
    InvalidateRect(low, nullptr, FALSE);
    Pump();
    auto img = olva::win::WindowImage(top);
    EXPECT_EQ(PixelToColorRef(img->Pixel(70, 70)), kBlue); // low painted again but not over high
    EXPECT_EQ(PixelToColorRef(img->Pixel(20, 20)), kGreen);
    paints.clear();
    // SWP_NOSIZE makes the two zeros for the size ignored. The image fetched above is read again
    // after the move without a new WindowImage call, as it follows later painting.
    SetWindowPos(high, nullptr, 200, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    Pump();
    EXPECT_EQ(PixelToColorRef(img->Pixel(160, 70)), kRed);   // the parent shows where high was
    EXPECT_EQ(PixelToColorRef(img->Pixel(100, 70)), kGreen); // and low where it covered it
    EXPECT_EQ(PixelToColorRef(img->Pixel(210, 70)), kBlue);
}

TEST_F(PaintingTest, EraseUsesTheClassBrushAndRedrawFlagsPaintNow) {
    HWND h = MakeTop(0, 0, 100, 100, WS_POPUP);
    ShowWindow(h, SW_SHOWNA); // erased at once when shown, painted later
    auto img = olva::win::WindowImage(h);
    EXPECT_EQ(PixelToColorRef(img->Pixel(50, 50)), RGB(255, 255, 255));
    EXPECT_EQ(rec.Count(h, WM_PAINT), 0);
    Pump();
    EXPECT_EQ(rec.Count(h, WM_PAINT), 1);
    rec.Clear();
    // RDW_ERASENOW sends the erase at once but leaves the paint pending. RDW_UPDATENOW then sends
    // WM_PAINT without a second WM_ERASEBKGND, since the background is already done.
    RedrawWindow(h, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW);
    EXPECT_EQ(rec.MessagesOf(h, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_ERASEBKGND}));
    RedrawWindow(h, nullptr, nullptr, RDW_UPDATENOW);
    EXPECT_EQ(rec.MessagesOf(h, {WM_ERASEBKGND, WM_PAINT}), (std::vector<UINT>{WM_ERASEBKGND, WM_PAINT}));
    EXPECT_EQ(Pump(), 0);
    // Drawing off: invalidation is ignored and the window looks hidden to painting.
    SendMessage(h, WM_SETREDRAW, FALSE, 0);
    // This invalidation is lost, not kept for later: after drawing is turned on again the test has
    // to invalidate once more to get its one paint.
    InvalidateRect(h, nullptr, TRUE);
    EXPECT_EQ(Pump(), 0);
    SendMessage(h, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(h, nullptr, TRUE);
    EXPECT_EQ(Pump(), 1);
}

TEST_F(PaintingTest, ScrollWindowExMovesPixelsAndReportsTheExposedArea) {
    HWND h = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    rec.handlers[h] = [](HWND hwnd, UINT m, WPARAM, LPARAM) -> std::optional<LRESULT> {
        if (m != WM_PAINT) return std::nullopt;
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        for (int y = 0; y < 100; y += 10) {
            // The red value equals the row where the band starts, so after scrolling a pixel's
            // colour tells which row it came from.
            HBRUSH b = CreateSolidBrush(RGB(y, 0, 0));
            RECT band{0, y, 100, y + 10};
            FillRect(dc, &band, b);
            DeleteObject(b);
        }
        EndPaint(hwnd, &ps);
        return 0;
    };
    Pump();
    RECT exposed;
    HRGN rgn = CreateRectRgn(0, 0, 0, 0);
    // Content moves up by 20 and uncovers the bottom strip, rows 80 to 100. The rectangle, the
    // region and, through SW_INVALIDATE, the window's update area must all agree on it.
    EXPECT_EQ(ScrollWindowEx(h, 0, -20, nullptr, nullptr, rgn, &exposed, SW_INVALIDATE), SIMPLEREGION);
    EXPECT_EQ(exposed, (RECT{0, 80, 100, 100}));
    RECT box;
    GetRgnBox(rgn, &box);
    EXPECT_EQ(box, exposed);
    DeleteObject(rgn);
    auto img = olva::win::WindowImage(h);
    EXPECT_EQ(PixelToColorRef(img->Pixel(5, 5)), RGB(20, 0, 0)); // the band from y 20 is now at the top
    // Row 75 shows what was at row 95, in the band from 90. No Pump has run since the scroll, so
    // these pixels were moved and not painted again.
    EXPECT_EQ(PixelToColorRef(img->Pixel(5, 75)), RGB(90, 0, 0));
    GetUpdateRect(h, &box, FALSE);
    EXPECT_EQ(box, exposed);
}

TEST_F(PaintingTest, WindowDCsDrawAtTheWindowsPlace) {
    HWND top = MakeTop(0, 0, 300, 200);
    HWND child = MakeChild(top, 30, 40, 50, 50);
    Pump();
    HDC dc = GetDC(child);
    HBRUSH b = CreateSolidBrush(kGreen);
    RECT r{0, 0, 500, 500}; // larger than the child: clipped to it
    FillRect(dc, &r, b);
    DeleteObject(b);
    EXPECT_EQ(WindowFromDC(dc), child);
    ReleaseDC(child, dc);
    auto img = olva::win::WindowImage(top);
    // The image includes the frame, so client positions are offset by frame and caption. The child
    // covers columns 30 to 79; columns 29 and 80 are the first ones outside and must stay white.
    EXPECT_EQ(PixelToColorRef(img->Pixel(kFrame + 30, kFrame + kCaption + 40)), kGreen);
    EXPECT_EQ(PixelToColorRef(img->Pixel(kFrame + 80, kFrame + kCaption + 40)), RGB(255, 255, 255));
    EXPECT_EQ(PixelToColorRef(img->Pixel(kFrame + 29, kFrame + kCaption + 40)), RGB(255, 255, 255));
    // The frame was drawn by the default handling: caption in the active colour.
    EXPECT_EQ(PixelToColorRef(img->Pixel(150, 10)), GetSysColor(COLOR_ACTIVECAPTION));
    ShowWindow(MakeTop(400, 0, 100, 100), SW_SHOW); // another window takes activation
    // Read without a Pump in between: losing activation redraws the caption directly.
    EXPECT_EQ(PixelToColorRef(img->Pixel(150, 10)), GetSysColor(COLOR_INACTIVECAPTION));
}

TEST_F(PaintingTest, LayeredWindowsBlendOnTheScreen) {
    HWND back = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
    PaintWith(back, kRed);
    HWND glass = MakeTop(50, 50, 100, 100, WS_POPUP, WS_EX_LAYERED);
    PaintWith(glass, kBlue);
    // Set before the window is shown. Alpha 128 of 255 leaves 127 parts of the red below and adds
    // 128 of blue.
    ASSERT_TRUE(SetLayeredWindowAttributes(glass, 0, 128, LWA_ALPHA));
    ShowWindow(glass, SW_SHOWNA);
    Pump();
    COLORREF mixed = ScreenPixel(100, 100);
    EXPECT_NEAR(GetRValue(mixed), 127, 1);
    EXPECT_NEAR(GetBValue(mixed), 128, 1);
    EXPECT_EQ(ScreenPixel(10, 10), kRed);
    // A colour key makes those pixels vanish.
    SetLayeredWindowAttributes(glass, kBlue, 255, LWA_COLORKEY);
    EXPECT_EQ(ScreenPixel(100, 100), kRed);
    // Per-pixel alpha from a premultiplied picture.
    HDC screen = GetDC(nullptr);
    HDC mem = CreateCompatibleDC(screen);
    HBITMAP bmp = CreateCompatibleBitmap(screen, 100, 100);
    HGDIOBJ old = SelectObject(mem, bmp);
    auto pixels = GdiGetDCSurface(mem);
    ASSERT_TRUE(pixels);
    // Writes straight into the bitmap selected in mem. Premultiplied colour is added as it stands
    // and the background is scaled by the remaining alpha: green 64, red 255 - 64 = 191.
    pixels->Fill(0x40004000); // green at a quarter, premultiplied
    POINT src{0, 0};
    SIZE size{100, 100};
    BLENDFUNCTION bf;
    bf.AlphaFormat = AC_SRC_ALPHA;
    ASSERT_TRUE(UpdateLayeredWindow(glass, screen, nullptr, &size, mem, &src, 0, &bf, ULW_ALPHA));
    COLORREF c = ScreenPixel(100, 100);
    EXPECT_NEAR(GetRValue(c), 191, 1);
    EXPECT_NEAR(GetGValue(c), 64, 1);
    EXPECT_EQ(WindowFromPoint(POINT{100, 100}), glass);
    // Fully transparent pixels let the mouse through to the window below.
    pixels->Fill(0);
    // Changing the bitmap is not enough; the picture has to be handed to the window again before
    // the hit test.
    UpdateLayeredWindow(glass, screen, nullptr, &size, mem, &src, 0, &bf, ULW_ALPHA);
    EXPECT_EQ(WindowFromPoint(POINT{100, 100}), back);
    SelectObject(mem, old);
    DeleteObject(bmp);
    DeleteDC(mem);
    ReleaseDC(nullptr, screen);
}

TEST_F(PaintingTest, WindowRegionsShapeWindowsAndTheirHitTests) {
    HWND back = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
    PaintWith(back, kRed);
    HWND round = MakeTop(0, 0, 100, 100, WS_POPUP | WS_VISIBLE);
    PaintWith(round, kBlue);
    // The system owns the region after this call, so the test must not delete it. The copy fetched
    // further down belongs to the test and is deleted there.
    SetWindowRgn(round, CreateEllipticRgn(0, 0, 100, 100), TRUE);
    Pump();
    EXPECT_EQ(ScreenPixel(50, 50), kBlue);
    // The corner point is about 68 pixels from the centre at 50,50, beyond the radius of 50, so
    // both the picture and the mouse reach the window behind.
    EXPECT_EQ(ScreenPixel(2, 2), kRed); // outside the ellipse
    EXPECT_EQ(WindowFromPoint(POINT{2, 2}), back);
    EXPECT_EQ(WindowFromPoint(POINT{50, 50}), round);
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(round, copy), COMPLEXREGION);
    DeleteObject(copy);
}

TEST_F(PaintingTest, DropShadowClassesCastAShadow) {
    WNDCLASSEX wc;
    wc.style = CS_DROPSHADOW;
    wc.lpfnWndProc = &RecordingProc;
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    wc.lpszClassName = "Shadowed";
    RegisterClassEx(&wc);
    HWND plain = MakeTop(10, 10, 50, 50, WS_POPUP | WS_VISIBLE);
    HWND shadowed = MakeTop(100, 10, 50, 50, WS_POPUP | WS_VISIBLE, 0, nullptr, "Shadowed");
    ASSERT_TRUE(plain && shadowed);
    Pump();
    const COLORREF desktop = GetSysColor(COLOR_DESKTOP);
    // Just right of the plain window, which ends at 60: without the class style there is no
    // shadow.
    EXPECT_EQ(ScreenPixel(61, 30), desktop);
    // The window's right edge is at 150, so this is the second pixel beyond it, and 155 is already
    // past the shadow.
    COLORREF shade = ScreenPixel(151, 30);
    EXPECT_LT(GetBValue(shade), GetBValue(desktop));
    EXPECT_EQ(ScreenPixel(155, 30), desktop); // four pixels deep
    EXPECT_EQ(ScreenPixel(151, 12), desktop); // starting below the top edge
}

TEST_F(PaintingTest, SceneSnapshot) {
    HWND a = MakeTop(40, 40, 320, 220);
    SetWindowText(a, "First");
    HWND b = MakeTop(200, 150, 300, 200, WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN);
    HWND inner = MakeChild(b, 20, 20, 120, 60, WS_CHILD | WS_VISIBLE, 0);
    PaintWith(inner, kGreen);
    HWND popup = MakeTop(300, 100, 150, 120, WS_POPUP | WS_BORDER, WS_EX_LAYERED | WS_EX_TOPMOST);
    PaintWith(popup, kBlue);
    SetLayeredWindowAttributes(popup, 0, 160, LWA_ALPHA);
    // Shown without activation so that b stays the active window, which the caption colours below
    // depend on.
    ShowWindow(popup, SW_SHOWNOACTIVATE);
    Pump();
    // Fixes the screen size, so that the picture's width is known to be 640.
    olva::win::SetMonitors({{{0, 0, 640, 480}, {0, 0, 640, 440}}});
    std::filesystem::create_directories(OLVA_TEST_OUT_DIR);
    const std::string path = std::string(OLVA_TEST_OUT_DIR) + "/win-scene.png";
    // A picture left from an earlier run would otherwise satisfy the size check.
    std::filesystem::remove(path);
    ASSERT_TRUE(olva::win::SaveScreenPng(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    auto screen = olva::win::ComposeScreen();
    EXPECT_EQ(screen->Width(), 640);
    // Window b (active) overlaps a; the popup is over both and lets them show through.
    EXPECT_EQ(PixelToColorRef(screen->Pixel(250, 160)), GetSysColor(COLOR_ACTIVECAPTION));
    EXPECT_EQ(PixelToColorRef(screen->Pixel(100, 50)), GetSysColor(COLOR_INACTIVECAPTION));
    COLORREF over = PixelToColorRef(screen->Pixel(400, 200));
    EXPECT_GT(GetBValue(over), 150);
    // With alpha 160 about 95 of the white's 255 red comes through, while the popup's own blue has
    // no red at all.
    EXPECT_GT(GetRValue(over), 50); // white client of b below
    EXPECT_FALSE(olva::win::SaveWindowPng(reinterpret_cast<HWND>(0x123), path));
    EXPECT_TRUE(olva::win::SaveWindowPng(b, std::string(OLVA_TEST_OUT_DIR) + "/win-window.png"));
}

TEST_F(PaintingTest, ChildBordersAreDrawnByTheDefaultFrame) {
    struct Case {
        DWORD style, exStyle;
        COLORREF outer, inner; // top-left pixels of the frame
    };
    const Case cases[] = {
        {WS_CHILD | WS_VISIBLE | WS_BORDER, 0, GetSysColor(COLOR_WINDOWFRAME), GetSysColor(COLOR_WINDOW)},
        // Edges in the flat look: a one-pixel border, then the field.
        {WS_CHILD | WS_VISIBLE, WS_EX_CLIENTEDGE, flat_look::SystemFlatColors().Border,
         GetSysColor(COLOR_WINDOW)},
        {WS_CHILD | WS_VISIBLE, WS_EX_STATICEDGE, flat_look::SystemFlatColors().Border,
         GetSysColor(COLOR_WINDOW)},
    };
    for (const Case& c : cases) {
        // A popup without a frame, so the child's corner at 20,20 is also at 20,20 in the image.
        HWND top = MakeTop(0, 0, 200, 200, WS_POPUP | WS_VISIBLE);
        HWND child = CreateWindowEx(c.exStyle, kRecorderClass, "", c.style, 20, 20, 50, 50, top, nullptr,
                                    nullptr, nullptr);
        Pump();
        auto img = olva::win::WindowImage(top);
        EXPECT_EQ(PixelToColorRef(img->Pixel(20, 20)), c.outer) << std::hex << c.exStyle;
        // One pixel further in on the diagonal must already be the client area, so a border two
        // pixels wide would fail here.
        EXPECT_EQ(PixelToColorRef(img->Pixel(21, 21)), c.inner) << std::hex << c.exStyle;
        EXPECT_TRUE(IsWindow(child));
        DestroyWindow(top);
    }
}

} // namespace
