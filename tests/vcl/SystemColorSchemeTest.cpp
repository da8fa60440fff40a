// System colours answered from a scheme: Apply changes them all at once (one WM_SYSCOLORCHANGE) and
// repaints every window in them; Restore and the object's end give the desktop's colours back.
#include "ControlTestSupport.h"

#include "platform/gdi/Surface.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/SystemColorScheme.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinMetrics.h"

#include <memory>

using namespace control_test;

namespace {

class SystemColorSchemeTest : public ControlTest {};

TEST_F(SystemColorSchemeTest, ASchemeAnswersTheSystemColoursUntilItEnds) {
    const COLORREF face = GetSysColor(COLOR_3DFACE), text = GetSysColor(COLOR_BTNTEXT),
                   window = GetSysColor(COLOR_WINDOW);
    TForm* form = TCustomForm::New<TForm>(nullptr);
    form->SetBounds(0, 0, 200, 120);
    auto* panel = new TPanel(form);
    panel->SetParent(form);
    panel->SetBounds(10, 10, 100, 60);
    form->Show();
    Process();
    int changes = 0;
    const TControl::TWndMethod previous = form->WindowProc;
    form->WindowProc = [&](TMessage& Message) {
        if (Message.Msg == WM_SYSCOLORCHANGE) ++changes;
        previous(Message);
    };
    auto panelPixel = [&] {
        form->Update();
        const POINT p = panel->ClientToScreen(POINT{50, 30});
        RECT frame{};
        GetWindowRect(form->Handle(), &frame);
        return olva::win::WindowImage(form->Handle())->Pixel(p.x - frame.left, p.y - frame.top) & 0xFFFFFF;
    };
    {
        TSystemColorScheme scheme;
        scheme.Apply(
            {{COLOR_3DFACE, TColor(RGB(0xE9, 0xED, 0xF1))}, {COLOR_BTNTEXT, TColor(RGB(0x1E, 0x39, 0x5B))}});
        EXPECT_EQ(changes, 1) << "one change for all the colours";
        EXPECT_EQ(GetSysColor(COLOR_3DFACE), RGB(0xE9, 0xED, 0xF1));
        EXPECT_EQ(ColorToRGB(clBtnFace), RGB(0xE9, 0xED, 0xF1)) << "the class library's colour too";
        EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), RGB(0x1E, 0x39, 0x5B));
        EXPECT_EQ(GetSysColor(COLOR_WINDOW), window) << "a colour not given keeps its value";
        Process();
        EXPECT_EQ(panelPixel(), ColorRefToPixel(RGB(0xE9, 0xED, 0xF1))) << "the window is repainted in it";
        // A second scheme over the first: its end still gives the desktop's colours back.
        scheme.Apply({{COLOR_3DFACE, TColor(RGB(0x8B, 0x8B, 0x8B))}});
        EXPECT_EQ(GetSysColor(COLOR_3DFACE), RGB(0x8B, 0x8B, 0x8B));
        scheme.Restore();
        EXPECT_EQ(GetSysColor(COLOR_3DFACE), face);
        EXPECT_EQ(GetSysColor(COLOR_BTNTEXT), text);
        scheme.Apply({{COLOR_3DFACE, TColor(RGB(0x10, 0x20, 0x30))}});
    }
    EXPECT_EQ(GetSysColor(COLOR_3DFACE), face) << "the scheme's end restores";
    Process();
    EXPECT_EQ(panelPixel(), ColorRefToPixel(face));
    form->WindowProc = previous;
    delete form;
}

// A window already painted takes the scheme's colours everywhere: its own face, a label on a panel in a
// panel, all repainted with brushes that follow the system colours rather than the colour they were made
// in.
TEST_F(SystemColorSchemeTest, EveryPaintedFaceFollowsASchemeChange) {
    TForm* form = TCustomForm::New<TForm>(nullptr);
    form->SetBounds(0, 0, 240, 160);
    auto* outer = new TPanel(form);
    outer->SetParent(form);
    outer->SetBounds(100, 10, 130, 130);
    outer->SetBevelOuter(bvNone);
    auto* inner = new TPanel(form);
    inner->SetParent(outer);
    inner->SetBounds(10, 10, 100, 100);
    inner->SetBevelOuter(bvNone);
    auto* label = new TLabel(form);
    label->SetParent(inner);
    label->SetBounds(10, 10, 60, 20);
    label->SetCaption("");
    form->Show();
    Process();
    auto pixel = [&](TControl* Control, int X, int Y) {
        form->Update();
        Process();
        const POINT p = Control->ClientToScreen(POINT{X, Y});
        RECT frame{};
        GetWindowRect(form->Handle(), &frame);
        return olva::win::WindowImage(form->Handle())->Pixel(p.x - frame.left, p.y - frame.top) & 0xFFFFFF;
    };
    TSystemColorScheme scheme;
    for (COLORREF face : {RGB(0xE9, 0xED, 0xF1), RGB(0x69, 0x69, 0x69), RGB(0xE9, 0xED, 0xF1)}) {
        scheme.Apply({{COLOR_3DFACE, TColor(face)}});
        Process();
        EXPECT_EQ(pixel(form, 20, 20), ColorRefToPixel(face)) << "the form's own face";
        EXPECT_EQ(pixel(inner, 50, 80), ColorRefToPixel(face)) << "a panel in a panel";
        EXPECT_EQ(pixel(label, 30, 10), ColorRefToPixel(face)) << "a label on it";
    }
    scheme.Restore();
    delete form;
}

} // namespace
