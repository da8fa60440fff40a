// The main window at rest: with the pointer resting anywhere on it and nothing changing, no timer ticks
// and nothing paints, so that an idle program costs nothing.
#include "tests/source/AppTestSupport.h"

#include "audio/AudioEditor2.h"
#include "platform/win/Input.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/bars/Bar.h"
#include "ui/bars/BarItem.h"
#include "ui/bars/BarItemControl.h"
#include "ui/bars/BarItemLinks.h"
#include "ui/bars/controls/CustomBarControl.h"

#include <map>
#include <string>

namespace app_test {

namespace {

// The timer and paint messages the queue handed out while counting, by window class and timer.
std::map<std::string, int>* Counted = nullptr;

LRESULT CountingHook(int Code, WPARAM WParam, LPARAM LParam) {
    const auto* msg = reinterpret_cast<const MSG*>(LParam);
    if (Code >= 0 && Counted != nullptr && msg != nullptr &&
        (msg->message == WM_TIMER || msg->message == WM_PAINT)) {
        char name[64] = {};
        if (msg->hwnd != nullptr) GetClassName(msg->hwnd, name, sizeof name);
        const std::string what = msg->message == WM_TIMER ? "timer " + std::to_string(msg->wParam) : "paint";
        ++(*Counted)[std::string(name) + " " + what];
    }
    return CallNextHookEx(nullptr, Code, WParam, LParam);
}

} // namespace

class AppRibbonIdleTest : public AppTest {
protected:
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }
    // What ticks or paints over AMs of the program's time once the pointer rests at AAt.
    std::map<std::string, int> WhatRunsAtRest(POINT AAt, int AMs) {
        olva::win::InjectMouse(olva::win::MouseAction::Move, AAt.x, AAt.y);
        // The hover's own effects (a highlight, a hint) come and go first.
        for (int t = 0; t < 3000; t += 50)
            Advance(50);
        std::map<std::string, int> counted;
        Counted = &counted;
        HHOOK hook = SetWindowsHookEx(WH_GETMESSAGE, &CountingHook, nullptr, GetCurrentThreadId());
        for (int t = 0; t < AMs; t += 50)
            Advance(50);
        UnhookWindowsHookEx(hook);
        Counted = nullptr;
        return counted;
    }
    static std::string Text(const std::map<std::string, int>& ACounted) {
        std::string text;
        for (const auto& [what, count] : ACounted)
            text += what + " x" + std::to_string(count) + "; ";
        return text;
    }
};

TEST_F(AppRibbonIdleTest, NothingTicksWhileThePointerRestsOnTheWindow) {
    StartApp();
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 1.0), 22050, 2, 1);
    ASSERT_TRUE(MainForm->OpenAudioFile(wav));
    Pump();
    TovBarItemControl* play = nullptr;
    for (TovBarItem* item : Bars().ItemsOf("ActionPlay"))
        for (int i = 0; i < item->LinkCount(); ++i)
            if (TovBarItemControl* control = item->Links(i)->Control();
                control != nullptr && control->ParentBar() != nullptr &&
                ::IsWindowVisible(control->ParentBar()->Handle()))
                play = control;
    ASSERT_NE(play, nullptr);
    const TRect r = play->GetBoundsRect();
    const TPoint onPlay =
        play->ParentBar()->ClientToScreenPoint(TPoint{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    RECT window{};
    GetWindowRect(MainForm->Handle(), &window);
    struct TPlace {
        const char* Name;
        POINT At;
    };
    for (const TPlace& place :
         {TPlace{"a ribbon button", POINT{onPlay.x, onPlay.y}},
          TPlace{"the ribbon's empty part", POINT{window.right - 40, onPlay.y}},
          TPlace{"the tabs", POINT{window.right - 60, window.top + 45}},
          TPlace{"the waveform", MainForm->AudioEditor->ClientToScreen(POINT{50, 50})}}) {
        const std::map<std::string, int> counted = WhatRunsAtRest(place.At, 5000);
        EXPECT_TRUE(counted.empty()) << "over " << place.Name << ": " << Text(counted);
    }
}

} // namespace app_test
