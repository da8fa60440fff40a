// The columns of the file dialog's list show their whole text: the date and time a file was last
// changed, at its widest, is not cut off, also where the list is long enough for a scroll bar.
#include "AppTestSupport.h"
#include "platform/rtl/DateTimeFormat.h"
#include "platform/vcl/Action.h"
#include "platform/vcl/Canvas.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/vcl/Font.h"
#include "platform/vcl/Form.h"
#include "platform/win/WinKeys.h"
#include "source/mainform/MainForm.h"

#include <algorithm>
#include <ctime>
#include <string>

#include <utime.h>

namespace app_test {

class AppFileDialogColumnsTest : public AppTest {};

TEST_F(AppFileDialogColumnsTest, TheDateModifiedColumnShowsTheWholeDateAndTime) {
    // Late in the evening of a two-digit day and month: the widest the date and time are written.
    const std::string wav = Documents + "piece.wav";
    WriteSound(wav, TestPiece(22050, 1, 0.2), 22050, 1, 1);
    std::tm late{};
    late.tm_year = 2026 - 1900;
    late.tm_mon = 11;
    late.tm_mday = 28;
    late.tm_hour = 22;
    late.tm_min = 58;
    late.tm_isdst = -1;
    const std::time_t when = std::mktime(&late);
    const utimbuf times{when, when};
    for (int i = 0; i < 30; ++i)
        WriteSound(Documents + "take" + std::to_string(i) + ".wav", TestPiece(22050, 1, 0.05), 22050, 1, 1);
    ASSERT_EQ(::utime(wav.c_str(), &times), 0);
    StartApp();
    int textWidth = 0, columnWidth = 0;
    Then([&] {
        auto* dialog = dynamic_cast<TFileDialogForm*>(ActiveForm());
        ASSERT_NE(dialog, nullptr);
        ASSERT_TRUE(dialog->Navigate(Documents));
        ASSERT_EQ(dialog->Entries().size(), 32u); // "..", the piece and the takes
        const auto piece =
            std::find_if(dialog->Entries().begin(), dialog->Entries().end(),
                         [](const TFileDialogForm::TEntry& e) { return e.Name == "piece.wav"; });
        ASSERT_NE(piece, dialog->Entries().end());
        TCanvas* canvas = dialog->FileList()->Canvas();
        canvas->Font()->Assign(dialog->FileList()->Font());
        textWidth = canvas->TextWidth(FormatDateTime("ddddd t", piece->Modified));
        columnWidth = dialog->DateColumnWidth();
        dialog->Update();
    });
    ThenPicture("file-dialog-columns");
    ThenKey(VK_ESCAPE);
    Command(MainForm->ActionOpenFile);
    EXPECT_GT(textWidth, 0);
    EXPECT_LE(textWidth, columnWidth);
}

} // namespace app_test
