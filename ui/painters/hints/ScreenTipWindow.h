// TovScreenTipWindow: hint window used under the screen-tip style. Depending on the case it shows the
// whole tip, just a line of text styled like one (no tip linked, or descriptions switched off), or the
// stock tooltip when no hint style is in charge.
#pragma once

#include "ui/painters/hints/HintWindows.h"

#include <memory>

class TovCustomHintViewInfo;
class TovScreenTip;

class TovScreenTipWindow : public TuiCustomHintWindow {
public:
    explicit TovScreenTipWindow(TComponent* AOwner);
    ~TovScreenTipWindow() override;

    RECT CalcHintRect(int MaxWidth, const std::string& Hint, void* Data) override;
    // A maximum width of 0 stands for the screen's width.
    void ShowHintAt(int X, int Y, int AMaxWidth, const std::string& AHint,
                    const std::string& AExtraText) override;
    void CorrectHintWindowRect(TRect& R) override;
    bool HasWindowRegion() override { return true; }
    void EnableRegion() override;

    // The tip to show; without one the style finds the tip of the hinted control.
    TovScreenTip* ScreenTip() const { return FScreenTip; }
    void SetScreenTip(TovScreenTip* AValue) { FScreenTip = AValue; }
    int BorderWidth() const { return FBorderWidth; }
    TovCustomHintViewInfo* ViewInfo() const { return FViewInfo.get(); }

protected:
    void Paint() override;
    void Dispatch(TMessage& Message) override;

private:
    void BuildViewInfo(const std::string& AHint);

    int FBorderWidth = 1;
    TovScreenTip* FScreenTip = nullptr;
    std::unique_ptr<TovCustomHintViewInfo> FViewInfo;
};
