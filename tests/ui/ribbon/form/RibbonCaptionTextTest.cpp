// The title "<document> - <program>" on a narrow caption: the document's folders give way first, then the
// rest of the document's name; the program's name stays whole while it fits by itself.
#include "ui/ribbon/view/RibbonCaptionText.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiDC.h"
#include "platform/gdi/GdiText.h"
#include "ui/core/graphics/TextMeasure.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The built-in test font sets its characters 8 pixels apart at a height of 16.
constexpr int kAdvance = 8;

class RibbonCaptionTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        dc = CreateCompatibleDC(nullptr);
        LOGFONT log{};
        log.lfHeight = -16;
        std::strcpy(log.lfFaceName, GDI_TEST_FONT_FACE);
        font = CreateFontIndirect(&log);
        SelectObject(dc, font);
    }
    void TearDown() override {
        DeleteDC(dc);
        DeleteObject(font);
    }
    int Width(const std::string& AText) const { return kAdvance * static_cast<int>(AText.size()); }

    HDC dc = nullptr;
    HFONT font = nullptr;
};

TEST_F(RibbonCaptionTextTest, TheDocumentGivesWayBeforeTheProgramsName) {
    const std::string document = "/home/sounds/albums/take.wav";
    const std::string caption = " - OLVA Audio Editor";
    struct TCase {
        int Width;
        std::string Expected; // empty: only the rules below
    } const cases[] = {
        {400, document},            // everything fits
        {300, "/home.../take.wav"}, // the folders give way, the file name stays
        {250, ".../take..."},       // the file name itself is shortened at its end
        {210, "/ta..."},            // and without the folders' ellipsis when there is no room for both
        {180, document},            // the program's name alone hardly fits: the title is cut at its end
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Width);
        const std::string fitted = ovFitCaptionDocumentName(dc, document, caption, c.Width);
        if (!c.Expected.empty()) {
            EXPECT_EQ(fitted, c.Expected);
        }
        if (fitted == document) continue;
        EXPECT_LE(Width(fitted + caption), c.Width) << fitted;
        EXPECT_NE(fitted.find("..."), std::string::npos) << fitted;
    }
    EXPECT_EQ(ovFitCaptionDocumentName(dc, "", caption, 50), "");
}

} // namespace
