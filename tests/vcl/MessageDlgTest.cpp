#include "StdCtrlsTestSupport.h"

#include "platform/gdi/Gdi.h"
#include "platform/rtl/Numerics.h"
#include "platform/vcl/Application.h"
#include "platform/vcl/ApplicationMessageBox.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/MessageBoxFit.h"
#include "platform/vcl/MessageDlg.h"
#include "platform/vcl/MessageSign.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/win/Clipboard.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/Screen.h"
#include "platform/win/WinKeys.h"
#include "platform/win/WinUser.h"
#include "tests/support/LiveScreenDensity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace messagedlg_test {

using stdctrls_test::StdCtrlsTest;

class MessageDlgTest : public StdCtrlsTest {
protected:
    // Queues keys (0x100 + letter: the letter typed with Alt held), for the dialog that opens next.
    static void Queue(std::initializer_list<int> keys) {
        for (int vk : keys) {
            const bool alt = vk >= 0x100;
            if (alt) olva::win::InjectKey(VK_MENU, true);
            olva::win::InjectKey(vk & 0xFF, true);
            olva::win::InjectKey(vk & 0xFF, false);
            if (alt) olva::win::InjectKey(VK_MENU, false);
        }
    }
};

constexpr int AltKey(char c) {
    return 0x100 + c;
}

struct TDlgCase {
    const char* What;
    TMsgDlgButtons Buttons;
    std::initializer_list<int> Keys;
    int Result;
};

TEST_F(MessageDlgTest, KeysAnswerTheDialog) {
    const TDlgCase cases[] = {
        {"Enter presses Yes", mbYesNoCancel, {VK_RETURN}, mrYes},
        {"Esc presses Cancel", mbYesNoCancel, {VK_ESCAPE}, mrCancel},
        {"Esc presses No without Cancel", mbYesNo, {VK_ESCAPE}, mrNo},
        {"Tab then Enter presses the next button", mbYesNoCancel, {VK_TAB, VK_RETURN}, mrNo},
        {"the accelerator presses its button", mbAbortRetryIgnore, {AltKey('R')}, mrRetry},
        {"Enter presses OK before Cancel", mbOKCancel, {VK_RETURN}, mrOk},
        {"Esc on an OK box answers OK", TMsgDlgButtons{mbOK}, {VK_ESCAPE}, mrOk},
        {"Retry is first and default without OK or Yes",
         TMsgDlgButtons{mbRetry, mbCancel},
         {VK_RETURN},
         mrRetry},
        {"a box without a cancel button ignores Esc",
         TMsgDlgButtons{mbAbort, mbIgnore},
         {VK_ESCAPE, VK_RIGHT, VK_RETURN},
         mrIgnore},
    };
    for (const TDlgCase& c : cases) {
        Queue(c.Keys);
        EXPECT_EQ(MessageDlg("Save the changes?", mtConfirmation, c.Buttons), c.Result) << c.What;
    }
}

TEST_F(MessageDlgTest, ButtonsStandInTheirOrderWithTheirCaptionsAndTheKindGivesTheTitle) {
    TCustomForm* dlg = CreateMessageDialog("Overwrite?", mtWarning, TMsgDlgButtons{mbCancel, mbNo, mbYes});
    std::vector<std::string> captions;
    TButton* defaultButton = nullptr;
    for (int i = 0; i < dlg->ControlCount(); ++i) {
        if (auto* b = dynamic_cast<TButton*>(dlg->Controls(i))) {
            captions.push_back(b->Caption());
            if (b->Default()) defaultButton = b;
        }
    }
    EXPECT_EQ(captions, (std::vector<std::string>{"&Yes", "&No", "Cancel"}));
    ASSERT_NE(defaultButton, nullptr);
    EXPECT_EQ(defaultButton->Caption(), "&Yes");
    EXPECT_EQ(dlg->Caption(), "Warning");
    dlg->Free();
    const struct {
        TMsgDlgType Type;
        const char* Title;
    } titles[] = {{mtError, "Error"}, {mtInformation, "Information"}, {mtConfirmation, "Confirm"}};
    for (const auto& t : titles) {
        dlg = CreateMessageDialog("x", t.Type, TMsgDlgButtons{mbOK});
        EXPECT_EQ(dlg->Caption(), t.Title);
        dlg->Free();
    }
}

// A box's buttons show their captions whole at every density: a box with named buttons and the standard
// dialog made at 96 and at 192 dpi, and made at 96 and taken to 192 by a live change, each button as wide as
// its caption with the inset a button draws it in (never narrower than the standard width), in a row
// within the box.
TEST_F(MessageDlgTest, ButtonsShowTheirCaptionsWholeAtEveryDensity) {
    const auto expectWhole = [](TCustomForm* Box, int Dpi) {
        int right = 0;
        for (int i = 0; i < Box->ControlCount(); ++i) {
            auto* button = dynamic_cast<TButton*>(Box->Controls(i));
            if (button == nullptr) continue;
            SCOPED_TRACE(button->Caption());
            const RECT text =
                StdCtrlsMeasureText(button->Font(), button->Caption(), RECT{0, 0, 0, 0}, DT_SINGLELINE);
            EXPECT_GE(button->Width() - 2 * 4, text.right - text.left) << "the caption is cut";
            EXPECT_GE(button->Width(), MulDiv(75, Dpi, 96));
            EXPECT_GT(button->Left(), right) << "buttons overlap";
            right = button->Left() + button->Width();
        }
        EXPECT_GT(right, 0);
        EXPECT_LE(right, Box->ClientWidth()) << "the box is narrower than its buttons";
    };
    const std::vector<std::string> named{"&Find the file\u2026", "&Delete", "&Later"};
    // Long enough to wrap at 96 dpi.
    const std::string question =
        "The unsaved changes to \"take.wav\" were kept when the program last ended, but they cannot be "
        "brought back as they are: the file they came from is not there (moved, deleted, or on a disk that "
        "is not mounted now).";
    const std::vector<std::function<TCustomForm*()>> boxes{
        [&] { return CreateMessageBoxForm(question, "Kept", MB_YESNOCANCEL | MB_ICONWARNING, named); },
        [&] {
            return CreateMessageDialog(question, mtWarning,
                                       TMsgDlgButtons{mbYes, mbYesToAll, mbNoToAll, mbNo, mbCancel});
        }};
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        SCOPED_TRACE(i);
        for (const int dpi : {96, 192}) {
            SCOPED_TRACE(dpi);
            TLiveScreenDensity density(dpi);
            TCustomForm* box = boxes[i]();
            EXPECT_EQ(box->PixelsPerInch(), dpi);
            expectWhole(box, dpi);
            box->Free();
        }
        TCustomForm* box = boxes[i]();
        box->HandleNeeded();
        {
            TLiveScreenDensity density(192);
            box->Perform(WM_DPICHANGED, MAKEWPARAM(192, 192), 0);
            ASSERT_EQ(box->PixelsPerInch(), 192);
            SCOPED_TRACE("after a live change");
            expectWhole(box, 192);
            // Laid out as a box made at that density: its text is not left in the place and the lines it
            // had, cut.
            TCustomForm* made = boxes[i]();
            EXPECT_EQ(box->ClientWidth(), made->ClientWidth());
            EXPECT_EQ(box->ClientHeight(), made->ClientHeight());
            if (i == 0) {
                EXPECT_EQ(MessageBoxShownText(box), question);
            }
            if (auto* text = dynamic_cast<TLabel*>(box->FindComponent("Message"))) {
                auto* madeText = dynamic_cast<TLabel*>(made->FindComponent("Message"));
                ASSERT_NE(madeText, nullptr);
                EXPECT_EQ(text->Caption(), madeText->Caption());
                const RECT needs = StdCtrlsMeasureText(text->Font(), text->Caption(),
                                                       RECT{0, 0, text->Width(), 0}, MessageBoxTextFlags);
                EXPECT_LE(needs.bottom - needs.top, text->Height()) << "the text's last lines are cut";
            }
            made->Free();
        }
        box->Free();
    }
}

TEST_F(MessageDlgTest, LongTextWrapsAndTheDialogGrowsToHoldIt) {
    const std::string longText(60, 'w');
    std::string words;
    for (int i = 0; i < 40; ++i)
        words += "word ";
    TCustomForm* shortDlg = CreateMessageDialog("Done.", mtInformation, TMsgDlgButtons{mbOK});
    TCustomForm* longDlg = CreateMessageDialog(words, mtInformation, TMsgDlgButtons{mbOK});
    EXPECT_GT(longDlg->ClientHeight(), shortDlg->ClientHeight());
    EXPECT_LE(longDlg->ClientWidth(), 12 + 32 + 12 + 400 + 12);
    shortDlg->Free();
    longDlg->Free();
}

TEST_F(MessageDlgTest, ShowMessageAndTheWindowMessageBox) {
    Application()->SetTitle("OLVA");
    Queue({VK_RETURN});
    ShowMessage("Finished.");
    // A Yes/No box cannot be cancelled: Esc is ignored; Tab moves to No.
    Queue({VK_ESCAPE, VK_TAB, VK_RETURN});
    EXPECT_EQ(MessageBox(nullptr, "Replace the file?", "Save", MB_YESNO | MB_ICONQUESTION), IDNO);
    Queue({VK_RETURN});
    EXPECT_EQ(MessageBox(nullptr, "Disk full.", nullptr, MB_OKCANCEL | MB_DEFBUTTON2 | MB_ICONERROR),
              IDCANCEL);
}

// Where a box comes up, read while it is up: the active window's frame at the first idle moment of its
// modal loop, which Esc then ends.
// With a picture name, the box's picture is saved as well.
RECT FrameOfTheBoxUp(const std::function<void()>& Show, const std::string& Picture = "") {
    RECT frame{};
    bool read = false;
    Application()->OnIdle = [&](TObject*, bool&) {
        if (read) return;
        read = true;
        ::GetWindowRect(::GetActiveWindow(), &frame);
        if (!Picture.empty()) {
            EXPECT_TRUE(
                olva::win::SaveWindowPng(::GetActiveWindow(), stdctrls_test::TestOutDir() + "/" + Picture));
        }
        olva::win::InjectKey(VK_ESCAPE, true);
        olva::win::InjectKey(VK_ESCAPE, false);
    };
    Show();
    Application()->OnIdle = nullptr;
    EXPECT_TRUE(read);
    return frame;
}

// A box never outgrows the work area of its monitor: a text of a megabyte, a page of one long line
// without a blank and thousands of short lines are wrapped and cut with "...", every button stays in
// view, and Ctrl+C still copies the whole text with the caption and the buttons.
TEST_F(MessageDlgTest, LongTextsAreCutSoTheBoxFitsTheWorkAreaAndCopiesWhole) {
    std::string status, page, lines;
    while (status.size() < 1024 * 1024)
        status += "status line word ";
    while (page.size() < 300 * 1024)
        page += "<div&nbsp;class=\"portal\"><a&nbsp;href=\"/login\">Sign&nbsp;in</a></div>";
    for (int i = 0; i < 5000; ++i)
        lines += "line " + std::to_string(i) + "\n";
    const struct {
        const char* What;
        std::string Text;
    } texts[] = {{"a megabyte of words", status}, {"one long line", page}, {"many lines", lines}};
    const struct {
        const char* What;
        std::function<void(const std::string&)> Show;
        std::string Caption;
    } roads[] = {
        {"MessageDlg", [](const std::string& t) { MessageDlg(t, mtError, TMsgDlgButtons{mbOK}); }, "Error"},
        {"MessageBox", [this](const std::string& t) { MessageBox(form->Handle(), t.c_str(), "Save", MB_OK); },
         "Save"},
        {"the application's box",
         [](const std::string& t) { Application()->MessageBox(t, "Lookup", MB_OK | MB_ICONERROR); },
         "Lookup"},
    };
    const struct {
        const char* What;
        std::vector<olva::win::MonitorConfig> Monitors;
    } screens[] = {
        {"the full-size screen", {}},
        {"a small screen", {{RECT{0, 0, 800, 600}, RECT{0, 0, 800, 560}}}},
    };
    for (const auto& screen : screens) {
        if (!screen.Monitors.empty()) olva::win::SetMonitors(screen.Monitors);
        MONITORINFO monitor;
        monitor.cbSize = sizeof(monitor);
        ::GetMonitorInfo(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
        const RECT work = monitor.rcWork;
        ShowForm();
        form->SetBounds(work.left + 20, work.top + 20, 300, 200);
        for (const auto& road : roads)
            for (const auto& text : texts) {
                const std::string what = std::string(road.What) + ", " + text.What + ", " + screen.What;
                ::SetForegroundWindow(form->Handle());
                Pump();
                olva::win::SetClipboardText(nullptr, "");
                int step = 0;
                RECT frame{};
                std::vector<RECT> buttons;
                std::string copied;
                Application()->OnIdle = [&](TObject*, bool&) {
                    TCustomForm* box = Screen()->ActiveForm();
                    if (box == nullptr || box == form) return;
                    if (step == 0) {
                        ::GetWindowRect(box->Handle(), &frame);
                        for (int i = 0; i < box->ControlCount(); ++i)
                            if (auto* button = dynamic_cast<TButton*>(box->Controls(i))) {
                                RECT r{};
                                ::GetWindowRect(button->Handle(), &r);
                                buttons.push_back(r);
                            }
                        std::string picture;
                        if (&text == &texts[0] && &road == &roads[2])
                            picture = screen.Monitors.empty() ? "message-box-megabyte.png"
                                                              : "message-box-megabyte-small-screen.png";
                        if (&text == &texts[1] && &road == &roads[0] && !screen.Monitors.empty())
                            picture = "message-box-long-line.png";
                        if (!picture.empty()) {
                            EXPECT_TRUE(olva::win::SaveWindowPng(box->Handle(), stdctrls_test::TestOutDir() +
                                                                                    "/" + picture));
                        }
                        olva::win::InjectKey(VK_CONTROL, true);
                        olva::win::InjectKey('C', true);
                        olva::win::InjectKey('C', false);
                        olva::win::InjectKey(VK_CONTROL, false);
                        step = 1;
                    } else if (step == 1) {
                        copied = olva::win::GetClipboardText().value_or("");
                        olva::win::InjectKey(VK_RETURN, true);
                        olva::win::InjectKey(VK_RETURN, false);
                        step = 2;
                    }
                };
                road.Show(text.Text);
                Application()->OnIdle = nullptr;
                ASSERT_EQ(step, 2) << what;
                EXPECT_GE(frame.left, work.left) << what;
                EXPECT_GE(frame.top, work.top) << what;
                EXPECT_LE(frame.right, work.right) << what;
                EXPECT_LE(frame.bottom, work.bottom) << what;
                ASSERT_EQ(buttons.size(), 1u) << what;
                for (const RECT& b : buttons) {
                    EXPECT_GT(b.right - b.left, 0) << what;
                    EXPECT_GE(b.left, frame.left) << what;
                    EXPECT_LE(b.right, frame.right) << what;
                    EXPECT_GE(b.top, frame.top) << what;
                    EXPECT_LE(b.bottom, frame.bottom) << what;
                }
                const std::string rule = "---------------------------\r\n";
                EXPECT_EQ(copied, rule + road.Caption + "\r\n" + rule + text.Text + "\r\n" + rule +
                                      "OK   \r\n" + rule)
                    << what;
            }
    }
    olva::win::ResetSystemOverrides();
}

// How a cut text looks in the screen's own font: a picture to look at.
TEST_F(MessageDlgTest, ACutTextInTheScreenFont) {
    GdiSetTestFontEverywhere(false);
    std::string page = "<!DOCTYPE html><html><head><title>Sign in to the network</title></head><body>";
    while (page.size() < 200 * 1024)
        page += "<p class=\"notice\">Please sign in to use this network. Terms and conditions apply.</p>";
    ShowForm();
    FrameOfTheBoxUp([&] { Application()->MessageBox(page, "OLVA Audio Editor", MB_OK | MB_ICONERROR); },
                    "message-box-cut-text.png");
    GdiSetTestFontEverywhere(true);
}

// The start of a long text is what a box shows, ended with "..."; a short text is shown whole.
TEST_F(MessageDlgTest, ABoxShowsTheStartOfALongTextAndAShortOneWhole) {
    std::string status;
    while (status.size() < 1024 * 1024)
        status += "status line word ";
    for (const auto& [text, cut] : {std::pair{std::string("Disk full."), false}, std::pair{status, true}}) {
        TCustomForm* dlg = CreateMessageDialog(text, mtError, TMsgDlgButtons{mbOK});
        auto* label = dynamic_cast<TLabel*>(dlg->FindComponent("Message"));
        ASSERT_NE(label, nullptr);
        const std::string shown = label->Caption();
        if (cut) {
            ASSERT_GT(shown.size(), 3u);
            EXPECT_LT(shown.size(), 100000u);
            EXPECT_EQ(shown.substr(shown.size() - 3), "...");
            EXPECT_EQ(text.compare(0, shown.size() - 3, shown, 0, shown.size() - 3), 0);
        } else {
            EXPECT_EQ(shown, text);
        }
        dlg->Free();
    }
}

// A box that names a file holding a control that turns the direction of the text shows the control as a
// mark: the name reads in the order it is stored in, its true extension last.
TEST_F(MessageDlgTest, ABoxShowsTheDirectionControlsOfAFileNameAsMarks) {
    const std::string text =
        "Cannot open \"/home/ann/song\xE2\x80\xAEgnp.wav\": the format is not supported.";
    const TMessageBoxText fitted = FitMessageBoxText(form->Font(), text, RECT{0, 0, 1024, 728}, 80, 100);
    EXPECT_EQ(fitted.Shown, "Cannot open \"/home/ann/song[U+202E]gnp.wav\": the format is not supported.");
    GdiSetTestFontEverywhere(false);
    ShowForm();
    FrameOfTheBoxUp([&] { Application()->MessageBox(text, "OLVA Audio Editor", MB_OK | MB_ICONERROR); },
                    "message-box-direction-control.png");
    GdiSetTestFontEverywhere(true);
}

// A box whose text names a file of 5,000 characters (quoted, or on a line of its own) shows why, on
// every road and on a small screen as on a large one: the name loses its middle, its ends and the reason
// show whole. The screen's font draws the picture.
TEST_F(MessageDlgTest, ABoxWithAFiveThousandCharacterNameShowsItsReason) {
    const std::string name = "/home/ann/" + std::string(5000, 'x') + "/Concert take 12.wav";
    const struct {
        const char* What;
        std::string Text, Reason;
    } texts[] = {
        {"quoted", "Cannot open \"" + name + "\": the format is not supported.",
         "Concert take 12.wav\": the format is not supported."},
        {"on a line of its own", name + "\nFile not found.\nCheck the file name and try again.",
         "Concert take 12.wav\nFile not found.\nCheck the file name and try again."},
    };
    const RECT works[] = {RECT{0, 0, 1024, 728}, RECT{0, 0, 800, 560}, RECT{0, 0, 640, 440}};
    for (const auto& text : texts)
        for (const RECT& work : works) {
            SCOPED_TRACE(std::string(text.What) + ", work area " + std::to_string(work.right) + " x " +
                         std::to_string(work.bottom));
            const TMessageBoxText fitted = FitMessageBoxText(form->Font(), text.Text, work, 80, 100);
            const std::string& shown = fitted.Shown;
            ASSERT_GE(shown.size(), text.Reason.size());
            EXPECT_EQ(shown.substr(shown.size() - text.Reason.size()), text.Reason) << shown.substr(0, 60);
            EXPECT_EQ(shown.substr(0, text.Text.find("/home") + 5),
                      text.Text.substr(0, text.Text.find("/home") + 5));
            EXPECT_NE(shown.find("..."), std::string::npos);
            EXPECT_LE(fitted.Size.cy, work.bottom - work.top - 100);
        }
    // The label of the dialog and the application's box show it so.
    TCustomForm* dlg = CreateMessageDialog(texts[0].Text, mtError, TMsgDlgButtons{mbOK});
    auto* label = dynamic_cast<TLabel*>(dlg->FindComponent("Message"));
    ASSERT_NE(label, nullptr);
    const std::string caption = label->Caption();
    EXPECT_EQ(caption.substr(caption.size() - texts[0].Reason.size()), texts[0].Reason);
    dlg->Free();
    GdiSetTestFontEverywhere(false);
    ShowForm();
    FrameOfTheBoxUp(
        [&] { Application()->MessageBox(texts[0].Text, "OLVA Audio Editor", MB_OK | MB_ICONERROR); },
        "message-box-five-thousand-character-name.png");
    GdiSetTestFontEverywhere(true);
}

POINT Centre(const RECT& R) {
    return POINT{(R.left + R.right) / 2, (R.top + R.bottom) / 2};
}

// Every kind of box stands centred on the window it belongs to, not on the screen; kept on the monitor
// when the window is at its edge; on the screen's centre only without a window.
TEST_F(MessageDlgTest, BoxesStandCentredOnTheirWindowAndOnTheScreen) {
    MONITORINFO monitor;
    monitor.cbSize = sizeof(monitor);
    ::GetMonitorInfo(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT work = monitor.rcWork;
    const struct {
        const char* What;
        RECT Window;
    } windows[] = {
        {"a 900 x 560 window at the screen's top left", RECT{0, 0, 900, 560}},
        {"a small window in the middle", RECT{700, 300, 1000, 500}},
    };
    const struct {
        const char* What;
        std::function<void()> Show;
    } boxes[] = {
        {"MessageDlg", [] { MessageDlg("Save the changes?", mtConfirmation, mbYesNoCancel); }},
        {"ShowMessage", [] { ShowMessage("Finished."); }},
        {"MessageBox with its owner",
         [this] { MessageBox(form->Handle(), "Disk full.", "Save", MB_OKCANCEL); }},
        {"the application's box", [] { Application()->MessageBox("Disk full.", "Save", MB_OKCANCEL); }},
    };
    ShowForm();
    for (const auto& w : windows) {
        form->SetBounds(w.Window.left, w.Window.top, w.Window.right - w.Window.left,
                        w.Window.bottom - w.Window.top);
        Pump();
        for (const auto& b : boxes) {
            ::SetForegroundWindow(form->Handle());
            Pump();
            const RECT box = FrameOfTheBoxUp(b.Show);
            EXPECT_LE(std::abs(Centre(box).x - Centre(w.Window).x), 1) << b.What << " on " << w.What;
            EXPECT_LE(std::abs(Centre(box).y - Centre(w.Window).y), 1) << b.What << " on " << w.What;
        }
    }
    // A window at the screen's right edge: the box stays on the screen, as near its centre as it can.
    form->SetBounds(work.right - 120, 200, 300, 200);
    Pump();
    ::SetForegroundWindow(form->Handle());
    Pump();
    const RECT edge = FrameOfTheBoxUp([] { MessageDlg("Save the changes?", mtConfirmation, mbYesNoCancel); });
    EXPECT_EQ(edge.right, work.right);
    EXPECT_EQ(Centre(edge).y, 300);
    // No window of the program shown: the screen's centre.
    form->Hide();
    Pump();
    const RECT alone =
        FrameOfTheBoxUp([] { MessageDlg("Save the changes?", mtConfirmation, mbYesNoCancel); });
    EXPECT_LE(std::abs(Centre(alone).x - Centre(work).x), 1);
    EXPECT_LE(std::abs(Centre(alone).y - Centre(work).y), 1);
}

// The four signs are our smooth pictures: curves with pixels between the sign's colour and the ground,
// and each kind in a colour of its own.
TEST_F(MessageDlgTest, TheSignsAreSmoothPicturesOfTheirKind) {
    const struct {
        TMessageSign Sign;
        const char* What;
        bool Red, Amber, Blue;
    } signs[] = {
        {msError, "error", true, false, false},
        {msWarning, "warning", false, true, false},
        {msQuestion, "question", false, false, true},
        {msInformation, "information", false, false, true},
    };
    std::vector<std::uint32_t> middles;
    for (const auto& sign : signs) {
        TBitmap picture(32, 32);
        picture.Canvas()->Brush()->SetColor(clWhite);
        picture.Canvas()->FillRect(RECT{0, 0, 32, 32});
        DrawMessageSign(picture.Canvas()->Handle(), RECT{0, 0, 32, 32}, sign.Sign, picture.Canvas()->Font());
        std::set<std::uint32_t> edge;
        int coloured = 0;
        for (int y = 0; y < 32; ++y)
            for (int x = 0; x < 32; ++x) {
                const COLORREF c = ColorToRGB(picture.Canvas()->Pixels(x, y));
                const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
                if (sign.Red && r > 180 && g < 90 && b < 90) ++coloured;
                if (sign.Amber && r > 220 && g > 150 && g < 215 && b < 90) ++coloured;
                if (sign.Blue && b > 160 && r < 90 && g > 70 && g < 150) ++coloured;
                // Between the sign's colours and the white ground: the smooth rim of a curve.
                if (r + g + b > 3 * 150 && r + g + b < 3 * 245) edge.insert(c);
            }
        EXPECT_GT(coloured, 250) << sign.What << ": most of the sign in its kind's colour";
        EXPECT_GT(edge.size(), 8u) << sign.What << ": a smooth edge";
        EXPECT_NE(ColorToRGB(picture.Canvas()->Pixels(16, 16)), ColorToRGB(picture.Canvas()->Pixels(16, 3)))
            << sign.What << ": a mark on the sign";
        // No pure blue disc of the old sign.
        EXPECT_NE(ColorToRGB(picture.Canvas()->Pixels(6, 16)), RGB(0, 0, 255)) << sign.What;
    }
    ShowForm();
    for (const auto& [type, name] :
         {std::pair{mtConfirmation, "question"}, std::pair{mtError, "error"}, std::pair{mtWarning, "warning"},
          std::pair{mtInformation, "information"}})
        FrameOfTheBoxUp(
            [type] { MessageDlg("Save the changes you made to \"take 3.wav\"?", type, mbYesNoCancel); },
            std::string("message-box-") + name + ".png");
}

} // namespace messagedlg_test
