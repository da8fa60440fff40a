// The window titles read in every style and colour scheme of the ribbon, active and inactive: the main
// window's caption (its document's name and the program's) and the caption of the dialogs, each at least
// 4.5:1 against its ground by the relative luminance of its colours. The main window's are read from its
// picture (the ground the caption's text band shows most, each ink the colour the caption draws that part
// with), pictures under build/test-output/app/looks/.
#include "tests/source/AppTestSupport.h"

#include "platform/gdi/GdiControlsFlat.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/win/Painting.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMetrics.h"
#include "platform/win/WinUser.h"
#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/ribbon/ribbon/Ribbon.h"
#include "ui/ribbon/view/RibbonViewInfo.h"

#include <algorithm>
#include <iomanip>
#include <map>
#include <sstream>

namespace app_test {

namespace {

std::string TitleHex(COLORREF C) {
    std::ostringstream text;
    text << std::hex << std::setw(6) << std::setfill('0') << (C & 0xFFFFFF);
    return text.str();
}

} // namespace

class AppCaptionContrastTest : public AppTest, public ::testing::WithParamInterface<TRibbonLook> {
protected:
    TRibbonWindowBars& Bars() { return dynamic_cast<TRibbonWindowBars&>(MainForm->Bars()); }

    // The main window's title as drawn now: the ground its text band shows most, against the colours of
    // the document's name and of the program's name, in the caption's state (active or not).
    void ExpectTitleReads(bool AActive) {
        const std::string look = GetParam().Name();
        const std::string state = AActive ? "active" : "inactive";
        TovCustomRibbon* ribbon = Bars().RibbonControl();
        TovRibbonViewInfo* viewInfo = ovRibbonViewInfo(ribbon);
        ASSERT_NE(viewInfo, nullptr);
        ASSERT_EQ(GetActiveWindow() == MainForm->Handle(), AActive) << look;
        RedrawWindow(MainForm->Handle(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_TRUE(olva::win::SaveWindowPng(MainForm->Handle(),
                                             PicturePath("looks/" + look + "-main-window-title-" + state)));
        const std::shared_ptr<TSurface> image = olva::win::WindowImage(MainForm->Handle());
        RECT frame{};
        GetWindowRect(MainForm->Handle(), &frame);
        const TRect text = viewInfo->CaptionTextBounds;
        ASSERT_GT(text.right - text.left, 20) << look << ": the caption has no text band";
        const POINT topLeft = ribbon->ClientToScreen(POINT{text.left, text.top});
        std::map<COLORREF, int> counts;
        std::map<COLORREF, int> inks;
        const int left = topLeft.x - frame.left, top = topLeft.y - frame.top;
        for (int y = top; y < top + (text.bottom - text.top); ++y)
            for (int x = left; x < left + (text.right - text.left); ++x)
                ++counts[PixelToColorRef(image->Pixel(x, y)) & 0xFFFFFF];
        COLORREF ground = 0;
        int most = 0;
        for (const auto& [colour, count] : counts)
            if (count > most) ground = colour, most = count;
        const COLORREF title = ColorToRGB(viewInfo->GetFormCaptionFont(AActive)->Color()) & 0xFFFFFF;
        const COLORREF document = ColorToRGB(viewInfo->GetDocumentNameTextColor(AActive)) & 0xFFFFFF;
        // The inks are what is drawn: a pixel of each stands in the band.
        for (const auto& [what, ink] :
             {std::pair{"the program's name", title}, {"the document's name", document}}) {
            EXPECT_GT(counts[ink], 0)
                << look << ", " << state << ": " << what << " in " << TitleHex(ink) << " is not drawn";
            const double ratio = flat_look::ContrastRatio(ink, ground);
            EXPECT_GE(ratio, 4.5) << look << ", " << state << " title: " << what << " " << TitleHex(ink)
                                  << " on " << TitleHex(ground) << " at " << ratio << ":1";
        }
    }
};

TEST_P(AppCaptionContrastTest, TheTitlesReadActiveAndInactive) {
    RibbonLook = GetParam();
    const std::string look = GetParam().Name();
    StartApp();
    const std::string wav = Documents + "tone.wav";
    WriteSound(wav, TestPiece(22050, 2, 0.5), 22050, 2, 1);
    Drop({wav});
    MainForm->SetBounds(0, 0, 1000, 640);
    Pump();
    ExpectTitleReads(true);

    // A dialog over the main window: its title active, the main window's inactive.
    Then([this, look] {
        ExpectTitleReads(false);
        const struct {
            const char* What;
            int Text, Ground;
        } captions[] = {{"an active dialog's title", COLOR_CAPTIONTEXT, COLOR_ACTIVECAPTION},
                        {"an inactive dialog's title", COLOR_INACTIVECAPTIONTEXT, COLOR_INACTIVECAPTION}};
        for (const auto& caption : captions) {
            const COLORREF text = GetSysColor(caption.Text), ground = GetSysColor(caption.Ground);
            EXPECT_GE(flat_look::ContrastRatio(text, ground), 4.5)
                << look << ": " << caption.What << " " << TitleHex(text) << " on " << TitleHex(ground);
        }
        EXPECT_TRUE(
            olva::win::SaveWindowPng(ActiveForm()->Handle(), PicturePath("looks/" + look + "-dialog-title")));
    });
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionOptions);
    EXPECT_TRUE(Unanswered.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryLook, AppCaptionContrastTest, ::testing::ValuesIn(AllRibbonLooks()),
                         [](const ::testing::TestParamInfo<TRibbonLook>& Info) {
                             std::string name = Info.param.Name();
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

} // namespace app_test
