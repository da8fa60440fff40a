// File names with emoji and with Hebrew beside Arabic in the file dialogs, drawn with the installed faces:
// the Open list shows an emoji's picture where it stands in a name, selected or not, and the name field
// shows it as typed. Pictures: build/test-output/open-list-emoji-and-scripts.png and
// save-as-field-emoji.png.
#include "FileDialogTestSupport.h"
#include "platform/win/WinUser.h"

#include "platform/gdi/GdiText.h"
#include "platform/gdi/Surface.h"
#include "platform/vcl/Edit.h"
#include "platform/vcl/FileDialog.h"
#include "platform/vcl/FileDialogForm.h"
#include "platform/vcl/ListBox.h"
#include "platform/vcl/Screen.h"
#include "platform/win/Input.h"
#include "platform/win/Presenter.h"
#include "platform/win/WinKeys.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace filedialog_name_glyphs_test {

namespace fs = std::filesystem;
using filedialog_test::ModalScriptTest;

const std::string NoteName = "\xF0\x9F\x8E\xB5 demo.wav"; // 🎵 demo.wav
const std::string MixedName =
    "\xD7\xA2\xD7\x91\xD7\xA8\xD7\x99\xD7\xAA "
    "\xD8\xA7\xD9\x84\xD8\xB9\xD8\xB1\xD8\xA8\xD9\x8A\xD8\xA9.wav"; // עברית العربية.wav

bool IsColored(COLORREF c) {
    const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
    return std::max({r, g, b}) - std::min({r, g, b}) > 24;
}

// What the screen shows over a stretch of a control's client area: the pixels other than `ground`, and
// those of them in a colour of their own (neither the ground, the text's greys nor `ignore`).
struct TStretch {
    int Ink = 0, Colored = 0;
};
TStretch Look(HWND window, RECT area, COLORREF ground, COLORREF ignore) {
    const std::shared_ptr<TSurface> screen = olva::win::ComposeScreen();
    TStretch seen;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            POINT p{x, y};
            ::ClientToScreen(window, &p);
            const COLORREF c = PixelToColorRef(screen->Pixel(p.x, p.y)) & 0xFFFFFF;
            if (c == ground) continue;
            ++seen.Ink;
            seen.Colored += IsColored(c) && c != ignore ? 1 : 0;
        }
    return seen;
}

class FileDialogNameGlyphsTest : public ModalScriptTest {
protected:
    void SetUp() override {
        ModalScriptTest::SetUp();
        GdiSetTestFontEverywhere(false);
        dir = fs::temp_directory_path() / ("olva-filedialog-glyphs-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        for (const std::string& name : {NoteName, MixedName, std::string("plain.wav")})
            std::ofstream(dir / name, std::ios::binary) << "data";
    }
    void TearDown() override {
        fs::remove_all(dir);
        ModalScriptTest::TearDown();
    }
    TFileDialogForm* Dialog() const { return dynamic_cast<TFileDialogForm*>(Screen()->ActiveForm()); }
    int RowOf(const std::string& name) const {
        const auto& entries = Dialog()->Entries();
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (entries[i].Name == name) return int(i);
        return -1;
    }
    // The stretch of a row where the emoji that starts the name stands (the name column's first
    // characters: an emoji is at most an em and a half wide).
    static RECT EmojiArea(TListBox* list, int row) {
        const RECT item = list->ItemRect(row);
        return RECT{item.left, item.top, item.left + 2 + 24, item.bottom};
    }

    fs::path dir;
};

TEST_F(FileDialogNameGlyphsTest, TheOpenListShowsEmojiInTheirColoursAndTheNameFieldToo) {
    TOpenDialog dlg(nullptr);
    dlg.SetFilter("Wave (*.wav)|*.wav");
    dlg.SetInitialDir(dir.string());
    TStretch unselected, selected, plain, field;
    bool listed = false, saved = false;
    std::string typed;
    Then([&] {
        TListBox* list = Dialog()->FileList();
        const int row = RowOf(NoteName), plainRow = RowOf("plain.wav");
        listed = row >= 0 && plainRow >= 0 && RowOf(MixedName) >= 0;
        if (!listed) return;
        unselected = Look(list->Handle(), EmojiArea(list, row), ColorToRGB(list->Color()), 0);
        plain = Look(list->Handle(), EmojiArea(list, plainRow), ColorToRGB(list->Color()), 0);
        saved = olva::win::SaveWindowPng(Dialog()->Handle(),
                                         stdctrls_test::TestOutDir() + "/open-list-emoji-and-scripts.png");
        // Chosen in the list: the row in the highlight, the name in the field.
        list->SetFocus();
        Click(list, 120, list->ItemRect(row).top + 3);
    });
    Then([&] {
        TListBox* list = Dialog()->FileList();
        const int row = RowOf(NoteName);
        selected =
            Look(list->Handle(), EmojiArea(list, row), ColorToRGB(clHighlight), ColorToRGB(clHighlight));
        TEdit* name = Dialog()->NameEdit();
        typed = name->Text();
        const RECT area{2, 2, 2 + 24, name->ClientHeight() - 2};
        field = Look(name->Handle(), area, ColorToRGB(name->Color()), 0);
        olva::win::SaveWindowPng(Dialog()->Handle(),
                                 stdctrls_test::TestOutDir() + "/save-as-field-emoji.png");
    });
    ThenKey(VK_ESCAPE);
    EXPECT_FALSE(dlg.Execute());
    ASSERT_TRUE(listed);
    EXPECT_EQ(typed, NoteName);
    EXPECT_TRUE(saved);
    // The note: many pixels where it stands, some of its slate blue, unlike the start of a plain name.
    EXPECT_GE(unselected.Ink, 60);
    EXPECT_GE(unselected.Colored, 20);
    EXPECT_EQ(plain.Colored, 0);
    EXPECT_GE(selected.Ink, 60);
    EXPECT_GE(selected.Colored, 20);
    EXPECT_GE(field.Ink, 60);
    EXPECT_GE(field.Colored, 20);
}

} // namespace filedialog_name_glyphs_test
