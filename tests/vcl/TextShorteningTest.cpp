// Texts shortened for their room: a name loses its middle and keeps its ends, and a box's sentence stays
// whole while the long name quoted in it gives way.
#include "StdCtrlsTestSupport.h"

#include "platform/vcl/Font.h"
#include "platform/vcl/MessageBoxFit.h"
#include "platform/vcl/StdCtrlsText.h"
#include "platform/vcl/TextShortening.h"

#include <gtest/gtest.h>

#include <string>

namespace text_shortening_test {

using stdctrls_test::StdCtrlsTest;

class TextShorteningTest : public StdCtrlsTest {
protected:
    int WidthOf(const std::string& AText) { return StdCtrlsTextExtent(form->Font(), AText).cx; }
    static bool EndsWith(const std::string& AText, const std::string& AEnd) {
        return AText.size() >= AEnd.size() &&
               AText.compare(AText.size() - AEnd.size(), AEnd.size(), AEnd) == 0;
    }
    static bool StartsWith(const std::string& AText, const std::string& AStart) {
        return AText.compare(0, AStart.size(), AStart) == 0;
    }
};

// A path too wide keeps its first folder and as much of its end as fits, the file name and extension
// above all; a name of 255 bytes with no folder to drop loses its middle; a short one stays whole; a
// character of several bytes is never cut in two.
TEST_F(TextShorteningTest, ANameTooWideLosesItsMiddleAndKeepsItsEnds) {
    const std::string longName = std::string(243, 'n') + " final.wav";
    const std::string accented =
        "/home/ann/" + std::string(90, 'a') + "\xC3\xA9t\xC3\xA9 \xE6\x97\xA5\xE6\x9C\xAC.wav";
    const struct {
        const char* What;
        std::string Text;
        const char* Start;
        const char* End;
    } cases[] = {
        {"a deep path", "/home/ann/Recordings/2024/Concerts/Spring festival/Rehearsals/take 12 final mix.wav",
         "/home", "take 12 final mix.wav"},
        {"a name of 255 bytes", "/home/ann/" + longName, "/home", " final.wav"},
        {"a name alone, no folder to keep", longName, "...", " final.wav"},
        {"a name of several-byte characters", accented, "/home", "\xE6\x97\xA5\xE6\x9C\xAC.wav"},
    };
    const int width = 300;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string shown = ShortenInMiddle(form->Font(), c.Text, width, PathHeadChars(c.Text));
        EXPECT_LE(WidthOf(shown), width) << shown;
        EXPECT_NE(shown.find("..."), std::string::npos) << shown;
        EXPECT_TRUE(StartsWith(shown, c.Start)) << shown;
        EXPECT_TRUE(EndsWith(shown, c.End)) << shown;
        // Whole characters only: the shown text is the text's start and end around the dots.
        const std::size_t dots = shown.find("...");
        EXPECT_TRUE(StartsWith(c.Text, shown.substr(0, dots))) << shown;
        EXPECT_TRUE(EndsWith(c.Text, shown.substr(dots + 3))) << shown;
        EXPECT_GT(WidthOf(shown), width - 20) << "room left unused: " << shown;
    }
    const std::string shortPath = "/home/ann/take.wav";
    EXPECT_EQ(ShortenInMiddle(form->Font(), shortPath, width, PathHeadChars(shortPath)), shortPath);
    EXPECT_EQ(ShortenInMiddle(form->Font(), longName, 2, 0), "...");
}

// A box's text that names something long (in quotes, or on a line of its own before the reason) keeps what
// it says about it: the name is shortened in its middle to a few lines, within the lines there are, and
// the sentence after it shows whole. A text that fits, or names nothing, is left to be cut at its end as
// before.
TEST_F(TextShorteningTest, AQuotedNameGivesWaySoTheSentenceShows) {
    const std::string name = "/home/ann/" + std::string(5000, 'x') + "/the recording.wav";
    const struct {
        const char* What;
        std::string Before, After;
    } cases[] = {
        {"a name that cannot be opened", "Cannot open \"", "\": the format is not supported."},
        {"a name that cannot be written", "Cannot save \"",
         "\". The disk is full: free some space on it, or save the sound elsewhere."},
        {"two names, the long one given way", "Cannot copy \"short.wav\" to \"", "\": access is denied."},
        {"a name on a line of its own", "", "\nFile not found.\nCheck the file name and try again."},
    };
    const int width = 400, lines = 20;
    const int lineHeight = StdCtrlsLineHeight(form->Font());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        const std::string text = c.Before + name + c.After;
        const std::string shown = ShortenNameToFit(form->Font(), text, width, lines, MessageBoxTextFlags);
        EXPECT_TRUE(StartsWith(shown, std::string(c.Before) + "/home")) << shown.substr(0, 80);
        EXPECT_TRUE(EndsWith(shown, "the recording.wav" + c.After)) << shown.substr(shown.size() - 80);
        EXPECT_NE(shown.find("..."), std::string::npos);
        const RECT r = StdCtrlsMeasureText(form->Font(), shown, RECT{0, 0, width, 0}, MessageBoxTextFlags);
        EXPECT_LE(r.bottom - r.top, lines * lineHeight);
        // The name keeps a few lines of itself, not its bare ends, nor a box's height of it.
        EXPECT_GE(r.bottom - r.top, 3 * lineHeight);
        EXPECT_LE(r.bottom - r.top, 8 * lineHeight);
    }
    for (const std::string& untouched :
         {std::string("Cannot open \"/home/ann/a.wav\": the format is not supported."),
          std::string(20000, 'w'), "No quotes " + std::string(20000, 'q')}) {
        EXPECT_EQ(ShortenNameToFit(form->Font(), untouched, width, lines, MessageBoxTextFlags), untouched);
    }
}

} // namespace text_shortening_test
