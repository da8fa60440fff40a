// The font-name combo: the screen's families, sorted, each marked scalable or not; a text set while the
// user works in it snaps to the family it starts (nothing matching keeps the text, an empty text is
// taken); a click opens the shared font dialog on the current family unless handled or read-only.
#include "tests/ui/bars/extitems/ComboTestSupport.h"

#include "platform/gdi/GdiFontFamilies.h"
#include "platform/rtl/StrUtils.h"
#include "platform/rtl/StringList.h"
#include "platform/vcl/Bitmap.h"
#include "ui/bars/extitems/BarFontNameCombo.h"
#include "ui/bars/extitems/ExtItemsShared.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>

using namespace ext_combos_test;

namespace bars_font_name_combo_test {

int RecordFamily(const LOGFONT* ALogFont, const TEXTMETRIC*, DWORD AFontType, LPARAM AParam) {
    auto* families = reinterpret_cast<std::map<std::string, bool>*>(AParam);
    (*families)[ALogFont->lfFaceName] = (AFontType & TRUETYPE_FONTTYPE) != 0;
    return 1;
}

class FontNameComboTest : public ComboItemsTest {
protected:
    TovBarFontNameCombo* NewFontCombo() {
        auto* combo = new TovBarFontNameCombo(form);
        combo->SetCaption("Font");
        return combo;
    }
    // A combo with a known list, the way a user sees it: focused in an open menu.
    TovBarFontNameCombo* FocusedComboOf(const std::vector<std::string>& AFamilies) {
        TovBarFontNameCombo* combo = NewFontCombo();
        combo->Items()->Clear();
        for (const std::string& family : AFamilies)
            combo->Items()->Add(family);
        combo->SetText(AFamilies.front());
        TRecordingMenu* menu = OpenItemsMenu(100, 100, {combo});
        Click(PartCentre(menu, 0, 0));
        EXPECT_NE(combo->GetActiveItemLink(), nullptr);
        return combo;
    }
};

} // namespace bars_font_name_combo_test
using namespace bars_font_name_combo_test;

TEST_F(FontNameComboTest, ListsTheScreensFamiliesSortedWithTheirMarks) {
    std::map<std::string, bool> families;
    LOGFONT font{};
    font.lfCharSet = DEFAULT_CHARSET;
    EnumFontFamiliesExA(nullptr, &font, &RecordFamily, reinterpret_cast<LPARAM>(&families), 0);
    TovBarFontNameCombo* combo = NewFontCombo();
    EXPECT_EQ(combo->DropDownCount, 12);
    EXPECT_FALSE(combo->ShowEditor);
    EXPECT_TRUE(combo->Sorted());
    EXPECT_EQ(combo->Width(), 160);
    ASSERT_EQ(combo->Items()->Count(), static_cast<int>(families.size()));
    for (int i = 0; i < combo->Items()->Count(); ++i) {
        const std::string name = combo->Items()->Strings(i);
        ASSERT_TRUE(families.count(name)) << name;
        EXPECT_EQ(combo->IsTrueTypeEntry(i), families[name]) << name;
        if (i > 0) {
            EXPECT_LE(AnsiCompareText(combo->Items()->Strings(i - 1), name), 0);
        }
    }
}

TEST_F(FontNameComboTest, EntriesAreWiderByTheMark) {
    TovBarFontNameCombo* combo = NewFontCombo();
    ASSERT_GT(combo->Items()->Count(), 0);
    TBitmap* mark = ovBarFontMark(true);
    ASSERT_GT(mark->Width(), 0) << "the embedded mark";
    int width = 0;
    combo->MeasureItemWidth(0, width);
    TovBarCombo plain(form);
    plain.Items()->Add(combo->Items()->Strings(0));
    int plainWidth = 0;
    plain.MeasureItemWidth(0, plainWidth);
    EXPECT_EQ(width, plainWidth + mark->Width() + 1);
}

TEST_F(FontNameComboTest, ATextSnapsToTheFamilyItStartsWhileTheUserWorksInIt) {
    TovBarFontNameCombo* combo =
        FocusedComboOf({"Bitstream Vera", "DejaVu Sans", "DejaVu Serif", "Noto Mono"});
    struct TCase {
        const char* Typed;
        const char* Shown;
    };
    const TCase cases[] = {
        {"dejavu se", "DejaVu Serif"}, // spelt as the list has it
        {"noto", "Noto Mono"},
        {"Zapf", "Noto Mono"}, // matches nothing: the text stays
        {"", ""},              // an empty text is taken
    };
    for (const TCase& c : cases) {
        combo->SetText(c.Typed);
        EXPECT_EQ(combo->GetText(), c.Shown) << c.Typed;
    }
}

TEST_F(FontNameComboTest, OutsideTheUsersWorkATextIsTakenAsItIs) {
    TovBarFontNameCombo* combo = NewFontCombo();
    combo->SetText("Some Font Not Installed");
    EXPECT_EQ(combo->GetText(), "Some Font Not Installed");
    EXPECT_EQ(combo->ItemIndex(), -1);
}

TEST_F(FontNameComboTest, AClickOpensTheFontDialogOnTheCurrentFamily) {
    TovBarFontNameCombo* combo = NewFontCombo();
    combo->SetText("Courier");
    fontDialog->Answer = "Nimbus Sans";
    combo->Click();
    EXPECT_EQ(fontDialog->Runs, 1);
    EXPECT_EQ(fontDialog->OpenedWith, "Courier");
    EXPECT_EQ(combo->GetText(), "Nimbus Sans");
    combo->ReadOnly = true;
    combo->Click();
    combo->ReadOnly = false;
    combo->SetOnClick(TNotifyEvent([](TObject*) {}, this));
    combo->Click();
    EXPECT_EQ(fontDialog->Runs, 1) << "read-only or handled: no dialog";
}
