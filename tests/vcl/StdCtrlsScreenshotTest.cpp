// One dialog with every kind of standard control, saved as a picture for inspection.
#include "StdCtrlsTestSupport.h"

#include "platform/gdi/GdiControlsFlat.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Bevel.h"
#include "platform/vcl/BitBtn.h"
#include "platform/vcl/Bitmap.h"
#include "platform/vcl/Brush.h"
#include "platform/vcl/Button.h"
#include "platform/vcl/CheckBox.h"
#include "platform/vcl/ComboBox.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/GroupBox.h"
#include "platform/vcl/Image.h"
#include "platform/vcl/Label.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/ListView.h"
#include "platform/vcl/Memo.h"
#include "platform/vcl/PageControl.h"
#include "platform/vcl/PaintBox.h"
#include "platform/vcl/Panel.h"
#include "platform/vcl/Picture.h"
#include "platform/vcl/ProgressBar.h"
#include "platform/vcl/RadioButton.h"
#include "platform/vcl/ScrollBar.h"
#include "platform/vcl/SpeedButton.h"
#include "platform/vcl/Splitter.h"
#include "platform/vcl/StatusBar.h"
#include "platform/vcl/StdCtrlsStaticText.h"
#include "platform/vcl/TrackBar.h"
#include "platform/vcl/UpDown.h"
#include "platform/win/Presenter.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace stdctrls_screenshot_test {

using stdctrls_test::StdCtrlsTest;

// The new control is owned by the parent's owner, or by the parent itself when it has none. The
// fixture's form has no owner, so controls put on it, on the group box or on a tab sheet all
// belong to the form and are freed with it; callers must not delete them.
template <class T> T* Put(TWinControl* parent, int x, int y, int w, int h) {
    auto* control = new T(parent->Owner() != nullptr ? parent->Owner() : parent);
    control->SetBounds(x, y, w, h);
    control->SetParent(parent);
    return control;
}

TEST_F(StdCtrlsTest, ScreenshotOfADialogWithEveryControlKind) {
    form->SetCaption("Convert files");
    form->SetBounds(50, 50, 760, 440);
    auto* nameLabel = Put<TLabel>(form, 10, 14, 60, 13);
    nameLabel->SetCaption("&Name:");
    auto* name = Put<TEdit>(form, 70, 10, 160, 21);
    name->SetText("Take 3 (final).wav");
    nameLabel->SetFocusControl(name);
    auto* format = Put<TComboBox>(form, 240, 10, 120, 21);
    format->SetStyle(csDropDownList);
    for (const char* s : {"WAV", "MP3", "OGG", "WMA"})
        format->Items()->Add(s);
    format->SetItemIndex(1);
    auto* quality = Put<TEdit>(form, 370, 10, 60, 21);
    auto* spin = Put<TUpDown>(form, 0, 0, 17, 21);
    // The range is widened before the position is set, because 192 lies above the default maximum
    // of 100 and would be cut down to it. The edit gets no text of its own here; it shows the
    // associated up-down's position.
    spin->SetMax(320);
    spin->SetAssociate(quality);
    spin->SetPosition(192);
    auto* group = Put<TGroupBox>(form, 10, 40, 160, 90);
    group->SetCaption("&Channels");
    auto* mono = Put<TRadioButton>(group, 10, 20, 120, 17);
    mono->SetCaption("Mono");
    auto* stereo = Put<TRadioButton>(group, 10, 42, 120, 17);
    stereo->SetCaption("Stereo");
    stereo->SetChecked(true);
    auto* normalize = Put<TCheckBox>(form, 180, 45, 120, 17);
    normalize->SetCaption("&Normalize");
    normalize->SetChecked(true);
    auto* dither = Put<TCheckBox>(form, 180, 67, 120, 17);
    dither->SetCaption("&Dither");
    dither->SetAllowGrayed(true);
    dither->SetState(cbGrayed);
    auto* files = Put<TListBox>(form, 10, 140, 200, 95);
    // Marking two rows needs multiple selection switched on first. Rows count from 0, so 1 and 2
    // are "Track 2.flac" and "Track 3.flac".
    files->SetMultiSelect(true);
    for (int i = 1; i <= 12; ++i)
        files->Items()->Add("Track " + std::to_string(i) + ".flac");
    files->SetSelected(1, true);
    files->SetSelected(2, true);
    auto* volume = Put<TTrackBar>(form, 220, 140, 180, 40);
    // The default maximum is 10, so a position of 14 needs the larger range first.
    volume->SetMax(20);
    volume->SetPosition(14);
    auto* pan = Put<TScrollBar>(form, 220, 190, 180, 17);
    pan->SetParams(40, 0, 100);
    pan->SetPageSize(20);
    auto* progress = Put<TProgressBar>(form, 220, 215, 180, 18);
    progress->SetPosition(60);
    auto* bevel = Put<TBevel>(form, 10, 245, 490, 2);
    bevel->SetShape(bsTopLine);
    auto* panel = Put<TPanel>(form, 10, 255, 300, 40);
    panel->SetCaption("Ready");
    panel->SetBevelOuter(bvLowered);
    auto* tool = Put<TSpeedButton>(panel, 270, 9, 23, 22);
    // A speed button can stay down only as part of a group, so the non-zero index comes before
    // SetDown.
    tool->SetGroupIndex(1);
    tool->SetDown(true);
    TBitmap glyph(16, 16);
    glyph.Canvas()->Brush()->SetColor(clFuchsia);
    glyph.Canvas()->FillRect(RECT{0, 0, 16, 16});
    glyph.Canvas()->Brush()->SetColor(clNavy);
    glyph.Canvas()->FillRect(RECT{4, 4, 12, 12});
    tool->SetGlyph(&glyph);
    auto* picture = Put<TImage>(form, 320, 255, 40, 40);
    picture->Picture()->SetBitmap(&glyph);
    // Stretched from 16 to 40 pixels, a factor of 2.5, the navy square from 4 to 12 spans 10 to
    // 30, so the check at (20, 20) lands in it. Unstretched, that point would lie outside the
    // bitmap.
    picture->SetStretch(true);
    auto* meter = Put<TPaintBox>(form, 370, 255, 130, 40);
    // The handler runs whenever the box is painted, so it captures the pointer by value; the form
    // keeps the box alive until TearDown.
    meter->OnPaint = [meter](TObject*) {
        meter->Canvas()->Brush()->SetColor(clBlack);
        meter->Canvas()->FillRect(RECT{0, 0, 130, 40});
        meter->Canvas()->Brush()->SetColor(clLime);
        meter->Canvas()->FillRect(RECT{4, 14, 90, 26});
    };
    // The right half: pages with a list view and a memo, a splitter, static text, a status bar.
    auto* pages = Put<TPageControl>(form, 520, 10, 225, 290);
    auto* regions = new TTabSheet(form);
    regions->SetCaption("&Regions");
    regions->SetPageControl(pages);
    auto* notes = new TTabSheet(form);
    notes->SetCaption("&Notes");
    notes->SetPageControl(pages);
    auto* view = Put<TListView>(regions, 4, 4, 210, 170);
    view->SetMultiSelect(true);
    view->SetRowSelect(true);
    // Keeps the selected row marked although the focus goes to the name edit.
    view->SetHideSelection(false);
    for (const char* c : {"Name", "Start"})
        view->Columns()->Add()->SetCaption(c);
    view->Columns()->Items(0)->SetWidth(110);
    view->Columns()->Items(1)->SetWidth(80);
    for (int i = 1; i <= 14; ++i) {
        TListItem* item = view->Items()->Add();
        item->SetCaption("Region " + std::to_string(i));
        item->SubItems()->Add("00:0" + std::to_string(i % 10));
    }
    view->Items()->Item(2)->SetSelected(true);
    auto* memo = Put<TMemo>(regions, 4, 180, 210, 75);
    memo->SetScrollBars(ssVertical);
    memo->SetText(
        "Recorded live.\r\nTrack 2 needs a fade out at the end, and the noise at the start removed.");
    auto* status = new TStatusBar(form);
    status->SetParent(form);
    for (int w : {120, 120, 60})
        status->Panels()->Add()->SetWidth(w);
    status->Panels()->Items(0)->SetText("44100 Hz stereo");
    status->Panels()->Items(1)->SetText("00:03:12.500");
    auto* side = Put<TPanel>(form, 0, 0, 60, 40);
    side->SetAlign(alLeft);
    side->SetCaption("Files");
    auto* split = new TSplitter(form);
    // Left-aligned controls are ordered by their left edge, so 61 puts the splitter to the right
    // of the 60-pixel panel. It is set before the parent so that the first alignment already sees
    // it.
    split->SetLeft(61);
    split->SetParent(form);
    split->SetBeveled(true);
    // Shrinking the panel pulls the splitter along to x = 6; with its default width of 3 it ends
    // at 9, just short of the controls that start at 10.
    side->SetWidth(6);
    auto* info = Put<TStaticText>(form, 520, 310, 100, 17);
    info->SetCaption("&Output folder");
    info->SetBorderStyle(sbsSunken);
    auto* help = Put<TBitBtn>(form, 520, 345, 75, 25);
    help->SetKind(bkHelp);
    // SetKind brings a glyph of its own, so the bitmap has to be set after it.
    help->SetGlyph(&glyph);
    auto* ok = Put<TButton>(form, 340, 320, 75, 25);
    ok->SetCaption("OK");
    ok->SetDefault(true);
    auto* cancel = Put<TButton>(form, 425, 320, 75, 25);
    cancel->SetCaption("Cancel");
    cancel->SetCancel(true);
    ShowForm();
    // Focus needs a visible form, so this follows ShowForm. It also stays off the buttons: a
    // focused push button takes over the default look, which the border checks below expect on OK.
    name->SetFocus();
    Pump();
    name->SelectAll();
    Pump();

    // A few pixels that show the controls really drew.
    const flat_look::TFlatColors colors = flat_look::SystemFlatColors();
    // x = 37 is the middle of a 75-pixel button, and rows 0 and 1 lie above its caption.
    EXPECT_EQ(ColorAt(ok, 37, 0), colors.Accent);      // the default button's border
    EXPECT_EQ(ColorAt(ok, 37, 1), colors.Face);        // ... one pixel wide on its face
    EXPECT_EQ(ColorAt(cancel, 37, 0), colors.Border);  // another button's border
    EXPECT_EQ(ColorAt(progress, 5, 9), colors.Accent); // the progress blocks
    EXPECT_EQ(ColorAt(meter, 50, 20), clLime);
    EXPECT_EQ(ColorAt(picture, 20, 20), clNavy);
    const RECT second = files->ItemRect(1);
    // The point sits near the row's right end, clear of the text. clHighlight names a system
    // colour, so it is resolved to RGB before comparing, which clLime and clNavy don't need.
    EXPECT_EQ(ColorAt(files, second.right - 3, second.top + 2), ColorToRGB(clHighlight));

    const std::string path = stdctrls_test::TestOutDir() + "/standard-controls-dialog.png";
    // Removes an earlier run's picture so that the size check can't pass on an old file; a missing
    // file is no error.
    std::filesystem::remove(path);
    ASSERT_TRUE(olva::win::SaveWindowPng(form->Handle(), path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);
    // The same dialog with the combo box open over it.
    format->SetDroppedDown(true);
    Pump();
    const std::string open = stdctrls_test::TestOutDir() + "/standard-controls-combo-open.png";
    // The open list is a window of its own, so this saves the whole screen rather than the form's
    // window.
    ASSERT_TRUE(olva::win::SaveScreenPng(open));
    format->SetDroppedDown(false);
}

} // namespace stdctrls_screenshot_test
