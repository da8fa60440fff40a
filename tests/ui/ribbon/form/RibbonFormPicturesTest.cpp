// Pictures of the ribbon form with the whole ribbon (the demo's), below build/test-output/ribbon/form/.
#include "RibbonFormTestSupport.h"

#include "platform/win/Presenter.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "tests/ui/ribbon/demo/RibbonDemoForm.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"

using namespace ribbon_form_test;

namespace {

ribbon_demo::TRibbonDemoOptions DemoFormOptions(TovRibbonStyle AStyle, const std::string& AScheme) {
    ribbon_demo::TRibbonDemoOptions options;
    options.Width = 1000;
    options.Height = 700;
    options.Style = AStyle;
    options.ColorScheme = AScheme;
    options.MakeForm = [] {
        auto* made = TCustomForm::New<TTestRibbonForm>(nullptr);
        return static_cast<TForm*>(made);
    };
    return options;
}

TEST(RibbonFormPictures, Silver2010) {
    ribbon_demo::TRibbonDemoLibrary library;
    auto options = DemoFormOptions(rs2010, "Silver");
    options.Show = false;
    ribbon_demo::TRibbonDemoForm demo(options);
    demo.Ribbon()->SetSupportNonClientDrawing(true);
    demo.Ribbon()->SetDocumentName("Interview take 3.wav");
    demo.Form()->Show();
    demo.Pump();
    EXPECT_TRUE(olva::win::SaveWindowPng(demo.Form()->Handle(), OutputPath("silver-2010-active")));
}

} // namespace
