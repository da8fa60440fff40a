// A control without a window tells its own window procedure when its bounds change, with a notification
// that carries no position data, so that whoever hooked it hears of the change as of a window's.
#include "ControlTestSupport.h"

#include "platform/vcl/GraphicControl.h"
#include "platform/win/WinMessages.h"

namespace control_test {
namespace {

class TRecordingGraphic : public TGraphicControl {
public:
    using TGraphicControl::TGraphicControl;
    void WndProc(TMessage& Message) override {
        if (Message.Msg == WM_WINDOWPOSCHANGED) Notices.push_back(Message.LParam);
        TGraphicControl::WndProc(Message);
    }
    std::vector<LPARAM> Notices;
};

TEST_F(ControlTest, AControlWithoutAWindowReportsEachChangeOfItsBounds) {
    TRecordingGraphic meter(nullptr);
    meter.SetBounds(0, 0, 60, 20);
    meter.Notices.clear();
    meter.SetBounds(0, 0, 90, 20);
    EXPECT_EQ(meter.Notices, std::vector<LPARAM>{0});
    meter.SetBounds(0, 0, 90, 20);
    EXPECT_EQ(meter.Notices.size(), 1u) << "no change, no notice";
    meter.SetBounds(5, 0, 90, 20);
    EXPECT_EQ(meter.Notices.size(), 2u) << "a move is a change too";
}

} // namespace
} // namespace control_test
