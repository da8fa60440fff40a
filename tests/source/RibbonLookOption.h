// The ribbon style and colour scheme a program test runs the program in: the program's own (2010,
// Silver) unless the test chooses another or the environment variable OLVA_TEST_RIBBON_LOOK names one
// for the whole run ("2007 Black", "2013 DarkGray", ...). An option of the tests only: the program
// itself has no such setting.
#pragma once

#include <optional>
#include <string>
#include <vector>

class TMainForm;

namespace app_test {

struct TRibbonLook {
    int Style = 1; // the ribbon's style: 0 for 2007, 1 for 2010, 2 for 2013
    std::string Scheme = "Silver";

    // "2010 Silver".
    std::string Name() const;
    friend bool operator==(const TRibbonLook&, const TRibbonLook&) = default;
};

// The nine looks the ribbon offers, style by style.
const std::vector<TRibbonLook>& AllRibbonLooks();
// The look OLVA_TEST_RIBBON_LOOK names; none when it is unset; a name that is not one of the nine fails
// the test that reads it.
std::optional<TRibbonLook> RibbonLookFromEnvironment();
// Puts the main window's ribbon in the look; the window follows it (its panels, dialogs and boxes).
void ApplyRibbonLook(TMainForm& MainForm, const TRibbonLook& Look);

} // namespace app_test
