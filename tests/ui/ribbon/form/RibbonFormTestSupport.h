// Shared fixture of the ribbon form tests: a headless screen on a fake clock, the library up to the ribbon
// unit with the program's skins, and a ribbon form whose ribbon is a stand-in for the ribbon's head: it
// draws the caption, frame and caption buttons straight through its skin (with the caption text centred),
// takes the caption height of the system and the caption font, and keeps its height itself (full, or
// the caption strip while the auto-hide mode hides its interface). Everything the form and its caption
// helper ask of it goes through the same operations as with the whole ribbon.
#pragma once

#include "platform/rtl/Clock.h"
#include "platform/vcl/Form.h"
#include "ui/ribbon/RibbonTypes.h"
#include "ui/ribbon/form/RibbonForm.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

class TovBarManager;
class TovRibbonFormCaptionHelper;

namespace ribbon_form_test {

// A fake clock that, while Ticking, moves a millisecond on every read: what runs to its end at once (the
// auto-hide slide) then takes its time on it.
class TTickingFakeClock : public TFakeClock {
public:
    using TFakeClock::TFakeClock;
    bool Ticking = false;
    std::uint64_t TickCount64() override {
        if (Ticking) Advance(1);
        return TFakeClock::TickCount64();
    }
};

class TStandInRibbon : public TovCustomRibbon {
public:
    // The ribbon's height with its interface shown.
    int FullHeight = 116;
    // A region the ribbon draws in the caption and answers the mouse for (the application button's place),
    // in ribbon client coordinates; empty: none.
    TRect ElementsBounds{};
    // The quick access toolbar's place when it sits in the caption; empty: not there.
    TRect ToolbarBounds{};
    int HelpClicks = 0;

    void DrawFormCaption(TuiCanvas* ACanvas, const TRect& R, const TovRibbonFormPaintData& AData) override;
    void DrawFormBorders(TuiCanvas* ACanvas, const TovRibbonFormPaintData& AData,
                         const TRect& ABorders) override;
    void DrawFormBorderIcon(TuiCanvas* ACanvas, const TRect& R, int AIcon, int AState) override;
    HRGN GetNonClientElementsRegion() override;
    TRect GetQuickAccessToolbarBounds() override { return ToolbarBounds; }
    void UpdateFormCaption() override;
    // Keeps the height the auto-hide mode asks for.
    void FitHeight();

protected:
    friend class TovCustomRibbon;
    explicit TStandInRibbon(TComponent* AOwner) : TovCustomRibbon(AOwner) {}
    // The skin's form colour under a plain tab row and groups area, the caption picture on top.
    void DoPaint() override;
};

// What a made form looks like.
struct TFormSetup {
    TFormBorderStyle BorderStyle = bsSizeable;
    TBorderIcons BorderIcons{biSystemMenu, biMinimize, biMaximize};
    TovRibbonStyle Style = rs2010;
    std::string Scheme = "Silver";
    TRect Bounds{100, 50, 1100, 750};
    bool Show = true;
    bool AppWindow = true;
};

// The main window's form: its own task-bar entry.
class TTestRibbonForm : public TovRibbonForm {
public:
    using TovRibbonForm::TovRibbonForm;
    bool AppWindow = true;
    // Every message the form's window procedure saw, in order.
    std::vector<UINT> Messages;
    std::vector<WPARAM> SysCommands;
    void MoveControlsBy(int ADelta) { MoveControls(ADelta); }
    // Runs when a menu of the window is about to show (before its loop).
    std::function<void(HMENU)> OnMenuPopup;
    // Sees every message first.
    std::function<void(const TMessage&)> OnMessage;

protected:
    void CreateParams(TCreateParams& Params) override;
    void WndProc(TMessage& Message) override;
};

class RibbonFormTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    TTestRibbonForm* MakeForm(const TFormSetup& ASetup = TFormSetup{});
    // Dispatches what is waiting (a bounded number of rounds).
    void Pump();
    void Advance(unsigned AMilliseconds);
    // Screen point of a point in window coordinates of the form.
    TPoint ScreenOf(const TPoint& AWindowPoint);
    // Screen point of a point in the ribbon's client coordinates.
    TPoint ScreenOfRibbon(const TPoint& ARibbonPoint);
    TPoint CenterOf(const TRect& ARibbonRect) {
        return ScreenOfRibbon(
            TPoint{(ARibbonRect.left + ARibbonRect.right) / 2, (ARibbonRect.top + ARibbonRect.bottom) / 2});
    }
    void MoveTo(const TPoint& AScreen);
    void LeftDown(const TPoint& AScreen);
    void LeftUp(const TPoint& AScreen);
    void Click(const TPoint& AScreen);
    void RightClick(const TPoint& AScreen);
    void Key(int AVirtualKey);
    LRESULT HitTest(const TPoint& AScreen);
    TovRibbonFormCaptionHelper* Helper();
    HWND FormHandle();
    // The window's own text (the host's title), not the form's answer from its caption copy.
    std::string WindowText();
    // A picture of the screen (or of the form's window) under build/test-output/ribbon/form/.
    void SaveScreen(const std::string& AName);
    void SaveForm(const std::string& AName);

    std::unique_ptr<TTickingFakeClock> clock;
    std::unique_ptr<TClockOverride> clockOverride;
    TTestRibbonForm* form = nullptr;
    TStandInRibbon* ribbon = nullptr;
    TovBarManager* manager = nullptr;
    std::vector<TCustomForm*> extraForms;
};

std::string OutputPath(const std::string& AName);

} // namespace ribbon_form_test
