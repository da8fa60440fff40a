/*
 * Builds ribbon forms with a light ribbon on a simulated screen and gives the tests the means to
 * drive them. SetUp starts the window system, the clock and the library's units in order; TearDown
 * deletes the forms first and then undoes the rest. When the ribbon paints, it hands its canvas to
 * the form's caption helper, while its Draw methods render through the skin. The mouse and key
 * helpers inject input and then pump, so its effects are done when they return; timers need
 * Advance, which moves the clock.
 */
#include "RibbonFormTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiRegions.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinMessages.h"
#include "platform/win/WinStyles.h"
#include "platform/win/WinUser.h"
#include "tests/support/TestPaths.h"
#include "ui/bars/BarManager.h"
#include "ui/bars/BarUnit.h"
#include "ui/core/UiCoreInit.h"
#include "ui/core/graphics/Canvas.h"
#include "ui/painters/PaintersInit.h"
#include "ui/ribbon/RibbonUnit.h"
#include "ui/ribbon/form/RibbonFormCaptionHelper.h"
#include "ui/ribbon/ribbon/RibbonFonts.h"
#include "ui/ribbon/skins/RibbonSkin.h"

#include <filesystem>

namespace ribbon_form_test {

// Takes the name without its extension and creates the folders if needed, so a picture can be
// saved on a fresh build: "a" becomes ribbon/form/a.png below the test output path.
std::string OutputPath(const std::string& AName) {
    const std::filesystem::path folder = std::filesystem::path(OlvaTestOutputPath()) / "ribbon" / "form";
    std::filesystem::create_directories(folder);
    return (folder / (AName + ".png")).string();
}

// ---- The stand-in ribbon

namespace {

// Reads the ribbon's state on every call, so a new height or accent shows at the next paint.
// TabsHeight is a fixed number here, not measured.
TovRibbonSkinPaintData SkinDataOf(TStandInRibbon* ARibbon, const TovRibbonFormPaintData& AData) {
    TovRibbonSkinPaintData data;
    data.FormData = AData;
    data.CaptionHeight = ARibbon->GetCaptionHeightWithQuickAccessToolbar();
    data.Accent = ARibbon->ColorSchemeAccent();
    data.IsRibbonClient = true;
    data.TabsHeight = 24;
    data.RibbonHeight = ARibbon->Height();
    return data;
}

} // namespace

// The skin's picture comes first and the text goes over it. Without a skin nothing is drawn;
// without a caption helper there is no text place, and the picture stays bare.
void TStandInRibbon::DrawFormCaption(TuiCanvas* ACanvas, const TRect& R,
                                     const TovRibbonFormPaintData& AData) {
    if (Skin() == nullptr) return;
    Skin()->DrawFormCaption(ACanvas->Handle(), R, SkinDataOf(this, AData));
    auto* helper = dynamic_cast<TovRibbonFormCaptionHelper*>(FormCaptionHelper());
    if (helper == nullptr) return;
    HDC dc = ACanvas->Handle();
    TFont* font = Fonts()->GetFormCaptionFont(AData.IsActive);
    // The previous font is kept and selected again at the end, so the canvas isn't left holding a
    // font that belongs to the ribbon.
    HGDIOBJ old = SelectObject(dc, font->Handle());
    // Lets the skin's picture show between the letters instead of a filled box.
    SetBkMode(dc, TRANSPARENT);
    // Equal parts of red, green and blue give greys, 60 for active and 138 for inactive, so the
    // byte order of the colour doesn't matter.
    SetTextColor(dc, AData.IsActive ? 0x3C3C3C : 0x8A8A8A);
    RECT text = helper->GetTextBounds();
    const std::string caption = GetFormCaptionText();
    // DT_VCENTER works only together with DT_SINGLELINE; a caption too long for its place ends in
    // an ellipsis.
    DrawText(dc, caption.c_str(), static_cast<int>(caption.size()), &text,
             DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS);
    SelectObject(dc, old);
}

void TStandInRibbon::DrawFormBorders(TuiCanvas* ACanvas, const TovRibbonFormPaintData& AData,
                                     const TRect& ABorders) {
    if (Skin() != nullptr) Skin()->DrawFormBorders(ACanvas->Handle(), ABorders, SkinDataOf(this, AData));
}

void TStandInRibbon::DrawFormBorderIcon(TuiCanvas* ACanvas, const TRect& R, int AIcon, int AState) {
    if (Skin() != nullptr)
        Skin()->DrawFormBorderIcon(ACanvas->Handle(), R, AIcon, AState, ColorSchemeAccent());
}

// Null stands for no region, which is the case with the default empty rectangle. Otherwise each
// call makes a new region that is not kept here, so freeing it falls to the caller.
HRGN TStandInRibbon::GetNonClientElementsRegion() {
    if (ElementsBounds.right <= ElementsBounds.left) return nullptr;
    return CreateRectRgnIndirect(&ElementsBounds);
}

// A caption update is also the moment to fit the height again, after the base class has done its
// part.
void TStandInRibbon::UpdateFormCaption() {
    TovCustomRibbon::UpdateFormCaption();
    FitHeight();
}

// Without a host form the interface counts as shown, so the height is FullHeight. SetHeight is
// called only on a real change, so repeated caption updates end here.
void TStandInRibbon::FitHeight() {
    IovRibbonFormHost* host = GetRibbonForm();
    const bool hidden = host != nullptr && host->IsRibbonUIHiddenByAutoHide();
    const int height = hidden ? GetCaptionHeightWithQuickAccessToolbar() : FullHeight;
    if (Height() != height) SetHeight(height);
}

// The fill covers the whole client area, so it has to come before the caption or it would wipe it
// out.
void TStandInRibbon::DoPaint() {
    TuiCanvas* canvas = GetCanvas();
    const RECT client = ClientRect();
    canvas->FillRect(client, GetFormColor());
    if (IovRibbonFormCaptionHelper* helper = FormCaptionHelper()) helper->DrawCaption(canvas);
}

// ---- The form

void TTestRibbonForm::CreateParams(TCreateParams& Params) {
    TovRibbonForm::CreateParams(Params);
    if (AppWindow) Params.ExStyle |= WS_EX_APPWINDOW;
}

// Records and hooks run before the base class handles the message. Messages sent during that
// handling are therefore listed after the one that caused them.
void TTestRibbonForm::WndProc(TMessage& Message) {
    Messages.push_back(Message.Msg);
    // Windows uses the low four bits of a system command itself, so they are masked off: 0xF012, a
    // move begun by mouse, is recorded as 0xF010, SC_MOVE.
    if (Message.Msg == WM_SYSCOMMAND) SysCommands.push_back(Message.WParam & 0xFFF0);
    if (OnMessage) OnMessage(Message);
    if (Message.Msg == WM_INITMENUPOPUP && OnMenuPopup) OnMenuPopup(reinterpret_cast<HMENU>(Message.WParam));
    TovRibbonForm::WndProc(Message);
}

// ---- Fixture

void RibbonFormTest::SetUp() {
    olva::win::ResetWindowSystem();
    // The clock is in force before any unit starts, so none of them reads real time.
    clock = std::make_unique<TTickingFakeClock>(0, 100000);
    clockOverride = std::make_unique<TClockOverride>(*clock);
    InitializeVcl();
    uiCoreInitialize();
    uiPaintersInitialize();
    uiRibbonInitialize();
}

// Forms go first because they use every unit below them; the units then end before the window
// system is reset. The override goes before the clock it refers to.
void RibbonFormTest::TearDown() {
    for (TCustomForm* extra : extraForms)
        delete extra;
    extraForms.clear();
    delete form;
    form = nullptr;
    ovBindRibbonFormComposition(nullptr);
    uiRibbonFinalize();
    uiBarsFinalize();
    uiPaintersFinalize();
    uiCoreFinalize();
    FinalizeVcl();
    olva::win::ResetWindowSystem();
    clockOverride.reset();
    clock.reset();
}

// The first form made becomes form, with its ribbon and manager, and the helpers act on that one.
// Later forms go to extraForms, which TearDown also deletes.
TTestRibbonForm* RibbonFormTest::MakeForm(const TFormSetup& ASetup) {
    auto* made = TCustomForm::New<TTestRibbonForm>(nullptr);
    made->AppWindow = ASetup.AppWindow;
    // Gives each form its own name: RibbonForm0 for the first, then 0 + 1 = RibbonForm1 and 1 + 1
    // = RibbonForm2.
    made->SetName("RibbonForm" + std::to_string(extraForms.size() + (form != nullptr ? 1 : 0)));
    made->SetCaption("OLVA Audio Editor");
    made->SetBorderStyle(ASetup.BorderStyle);
    made->SetBorderIcons(ASetup.BorderIcons);
    // The setup holds edges while SetBounds wants a size: the default 100 to 1100 and 50 to 750
    // make 1000 by 700.
    made->SetBounds(ASetup.Bounds.left, ASetup.Bounds.top, ASetup.Bounds.right - ASetup.Bounds.left,
                    ASetup.Bounds.bottom - ASetup.Bounds.top);
    // The form owns the bar manager and the ribbon, so deleting the form deletes both.
    auto* barManager = new TovBarManager(made);
    auto* made_ribbon = TovCustomRibbon::New<TStandInRibbon>(made);
    made_ribbon->SetParent(made);
    made_ribbon->SetBarManager(barManager);
    made_ribbon->SetStyle(ASetup.Style);
    made_ribbon->SetColorSchemeName(ASetup.Scheme);
    made_ribbon->SetHeight(made_ribbon->FullHeight);
    made_ribbon->SetSupportNonClientDrawing(true);
    if (form == nullptr) {
        form = made;
        ribbon = made_ribbon;
        manager = barManager;
    } else {
        extraForms.push_back(made);
    }
    // With Show off nothing is pumped either, so a test can change the form before it appears.
    if (ASetup.Show) {
        made->Show();
        Pump();
    }
    return made;
}

void RibbonFormTest::Pump() {
    // Stops at the first round that finds nothing, and after 50 rounds at the latest, so a window
    // that keeps posting to itself can't hang the test.
    for (int round = 0; round < 50 && olva::win::PumpMessages() > 0; ++round) {
    }
}

void RibbonFormTest::Advance(unsigned AMilliseconds) {
    // Timers fire as the clock passes them, in steps no longer than the shortest interval here.
    for (unsigned done = 0; done < AMilliseconds; done += 10) {
        // The last step is shortened so that the total is exact: 25 ms runs as 10, 10 and 5.
        clock->Advance(std::min(10u, AMilliseconds - done));
        Pump();
    }
}

// Counts from the window's outer corner, frame included: with the window at 100, 50 the point 10,
// 5 becomes 110, 55.
TPoint RibbonFormTest::ScreenOf(const TPoint& AWindowPoint) {
    RECT window{};
    GetWindowRect(form->Handle(), &window);
    return TPoint{window.left + AWindowPoint.x, window.top + AWindowPoint.y};
}

TPoint RibbonFormTest::ScreenOfRibbon(const TPoint& ARibbonPoint) {
    POINT p = ARibbonPoint;
    ClientToScreen(ribbon->Handle(), &p);
    return p;
}

void RibbonFormTest::MoveTo(const TPoint& AScreen) {
    olva::win::InjectMouse(olva::win::MouseAction::Move, AScreen.x, AScreen.y);
    Pump();
}

void RibbonFormTest::LeftDown(const TPoint& AScreen) {
    // The pointer is moved there first, so the press meets a window that has already seen the
    // mouse at that point.
    olva::win::InjectMouse(olva::win::MouseAction::Move, AScreen.x, AScreen.y);
    olva::win::InjectMouse(olva::win::MouseAction::LeftDown, AScreen.x, AScreen.y);
    Pump();
}

void RibbonFormTest::LeftUp(const TPoint& AScreen) {
    olva::win::InjectMouse(olva::win::MouseAction::Move, AScreen.x, AScreen.y);
    olva::win::InjectMouse(olva::win::MouseAction::LeftUp, AScreen.x, AScreen.y);
    Pump();
}

void RibbonFormTest::Click(const TPoint& AScreen) {
    LeftDown(AScreen);
    LeftUp(AScreen);
}

void RibbonFormTest::RightClick(const TPoint& AScreen) {
    olva::win::InjectMouse(olva::win::MouseAction::Move, AScreen.x, AScreen.y);
    // Press and release are both injected before the pump, so a menu loop that starts inside it
    // doesn't leave the release undone.
    olva::win::InjectMouse(olva::win::MouseAction::RightDown, AScreen.x, AScreen.y);
    olva::win::InjectMouse(olva::win::MouseAction::RightUp, AScreen.x, AScreen.y);
    Pump();
}

void RibbonFormTest::Key(int AVirtualKey) {
    olva::win::InjectKey(AVirtualKey, true);
    olva::win::InjectKey(AVirtualKey, false);
    Pump();
}

LRESULT RibbonFormTest::HitTest(const TPoint& AScreen) {
    // Sent straight to the form, so the answer is its hit code for that point whatever window lies
    // on top and wherever the pointer is.
    return SendMessage(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(AScreen.x, AScreen.y));
}

TovRibbonFormCaptionHelper* RibbonFormTest::Helper() {
    return form->CaptionHelper();
}

HWND RibbonFormTest::FormHandle() {
    return form->Handle();
}

std::string RibbonFormTest::WindowText() {
    char text[512] = {};
    // Calls the default procedure directly, past the form's own WndProc. At most 511 characters
    // fit, with the closing zero.
    DefWindowProc(form->Handle(), WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text));
    return text;
}

void RibbonFormTest::SaveScreen(const std::string& AName) {
    EXPECT_TRUE(olva::win::SaveScreenPng(OutputPath(AName)));
}

void RibbonFormTest::SaveForm(const std::string& AName) {
    EXPECT_TRUE(olva::win::SaveWindowPng(form->Handle(), OutputPath(AName)));
}

} // namespace ribbon_form_test
