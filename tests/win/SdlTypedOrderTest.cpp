// One pump of the host's events put in the order the user typed them: the input method's text, which SDL
// sends after every event the pump read, goes right after the last key the method took; a key's own text
// and every other event keep their places.
#include "platform/win/SdlTypedOrder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace {

using olva::win::TPumpedEvent;

// A pump written as words: "take" a host key press no SDL key event follows (the method took it),
// "press" and "type" host key presses (of a key that types nothing, and of one that types a character),
// "down" and "up" SDL's key events, "move" any other event, and any other word the text of SDL_TEXTINPUT.
std::vector<TPumpedEvent> PumpOf(const std::string& Words) {
    std::vector<TPumpedEvent> pump;
    std::istringstream words(Words);
    for (std::string word; words >> word;) {
        TPumpedEvent& pumped = pump.emplace_back();
        SDL_Event& e = pumped.Event;
        if (word == "take" || word == "press" || word == "type") {
            e.type = SDL_SYSWMEVENT;
            pumped.KeyPress = true;
            pumped.PressTypesText = word == "type";
        } else if (word == "down" || word == "up") {
            e.type = word == "down" ? SDL_KEYDOWN : SDL_KEYUP;
        } else if (word == "move") {
            e.type = SDL_MOUSEMOTION;
        } else {
            e.type = SDL_TEXTINPUT;
            std::snprintf(e.text.text, sizeof e.text.text, "%s", word.c_str());
        }
    }
    return pump;
}

std::string WordsOf(const std::vector<TPumpedEvent>& Pump) {
    std::string words;
    for (const TPumpedEvent& pumped : Pump) {
        const SDL_Event& e = pumped.Event;
        const std::string word = e.type == SDL_TEXTINPUT     ? e.text.text
                                 : e.type == SDL_KEYDOWN     ? "down"
                                 : e.type == SDL_KEYUP       ? "up"
                                 : e.type == SDL_MOUSEMOTION ? "move"
                                 : !pumped.KeyPress          ? "?"
                                 : pumped.PressTypesText     ? "type"
                                                             : "press";
        words += (words.empty() ? "" : " ") + word;
    }
    return words;
}

} // namespace

TEST(SdlTypedOrderTest, TheInputMethodsTextGoesRightAfterTheLastKeyItTook) {
    struct TCase {
        const char* Pump;
        const char* Ordered;
        bool Moved;
    };
    // "take" and "press" print alike once ordered: both are host presses of keys that type nothing of
    // their own.
    const TCase cases[] = {
        // A name composed (a, Space; a, b, Space), then Alt+S, read at once by a program that could not run:
        // the text right after the Space that committed it.
        {"take up take up take up take up take up press down type down s up up 日 明",
         "press up press up press up press up press 日 明 up press down type down s up up", true},
        // Return typed after the method's key: its SDL key event comes just before the method's text,
        // which is no text of Return's.
        {"take press down 日", "press 日 press down", true},
        // A key that types its own character after the method's key keeps it; the method's text goes
        // before both.
        {"take type down 1 日", "press 日 type down 1", true},
        // Nothing taken: key texts, other events and text of its own keep their places.
        {"type down a up move press down up 😀", "type down a up move press down up 😀", false},
        // The method's text already after its key stays there.
        {"take take 日 move", "press press 日 move", false},
        {"", "", false},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Pump);
        std::vector<TPumpedEvent> pump = PumpOf(c.Pump);
        EXPECT_EQ(olva::win::PutInputMethodTextInTypedOrder(pump), c.Moved);
        EXPECT_EQ(WordsOf(pump), c.Ordered);
    }
}
