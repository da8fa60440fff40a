// The ribbon form's frame: its client rectangle, hit test, sizing corners and window region.
#include "RibbonFormTestSupport.h"

#include "platform/gdi/GdiRegions.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/gdi/Surface.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"

using namespace ribbon_form_test;

namespace {

class RibbonFormFrameTest : public RibbonFormTest {};

TEST_F(RibbonFormFrameTest, TheClientAreaCoversTheWindowButTheSkinsBorders) {
    MakeForm();
    ASSERT_TRUE(form->IsNonClientDrawing());
    RECT window{}, client{};
    GetWindowRect(FormHandle(), &window);
    GetClientRect(FormHandle(), &client);
    POINT origin{0, 0};
    ClientToScreen(FormHandle(), &origin);
    // Silver 2010's frame: 8 at the sides and the bottom, none at the top (the caption is the ribbon's).
    EXPECT_EQ(origin.x - window.left, 8);
    EXPECT_EQ(origin.y - window.top, 0);
    EXPECT_EQ(client.right, 1000 - 16);
    EXPECT_EQ(client.bottom, 700 - 8);
    SaveScreen("smoke");
}

} // namespace
namespace {
TEST_F(RibbonFormFrameTest, DebugCorner) {
    MakeForm();
    HRGN r = CreateRectRgn(0,0,0,0);
    GetWindowRgn(FormHandle(), r);
    for (int y = 0; y < 6; ++y) { std::string row; for (int x = 0; x < 8; ++x) row += PtInRegion(r, x, y) ? '#' : '.'; printf("%s   ", row.c_str());
      std::string row2; for (int x = 992; x < 1000; ++x) row2 += PtInRegion(r, x, y) ? '#' : '.'; printf("%s\n", row2.c_str()); }
    auto img = olva::win::WindowImage(FormHandle());
    for (int y = 0; y < 6; ++y) { for (int x = 0; x < 8; ++x) printf("%08x ", img->Pixel(x,y)); printf("\n"); }
}
}
