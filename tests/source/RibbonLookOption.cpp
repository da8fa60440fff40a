/*
 * Lets a test run choose the ribbon's style and colour scheme: the environment's value is matched
 * against the names in one fixed table, and the chosen look is then set on the main window.
 */
#include "RibbonLookOption.h"

#include "source/mainform/MainForm.h"
#include "source/mainform/RibbonWindowBars.h"
#include "ui/ribbon/ribbon/Ribbon.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace app_test {

std::string TRibbonLook::Name() const {
    return std::string(Style == 0 ? "2007" : Style == 1 ? "2010" : "2013") + " " + Scheme;
}

const std::vector<TRibbonLook>& AllRibbonLooks() {
    static const std::vector<TRibbonLook> looks = {
        {0, "Blue"},  {0, "Black"}, {0, "Silver"},    {1, "Blue"},     {1, "Silver"},
        {1, "Black"}, {2, "White"}, {2, "LightGray"}, {2, "DarkGray"},
    };
    return looks;
}

std::optional<TRibbonLook> RibbonLookFromEnvironment() {
    const char* value = std::getenv("OLVA_TEST_RIBBON_LOOK");
    if (value == nullptr || *value == '\0') return std::nullopt;
    for (const TRibbonLook& look : AllRibbonLooks())
        if (look.Name() == value) return look;
    // Not fatal, so the caller still gets an empty result and the test runs on, marked as failed.
    ADD_FAILURE() << "OLVA_TEST_RIBBON_LOOK names no look of the ribbon: \"" << value << "\"";
    return std::nullopt;
}

void ApplyRibbonLook(TMainForm& MainForm, const TRibbonLook& Look) {
    auto* bars = dynamic_cast<TRibbonWindowBars*>(&MainForm.Bars());
    ASSERT_NE(bars, nullptr);
    bars->RibbonControl()->SetStyle(TovRibbonStyle(Look.Style));
    bars->Ribbon().SetColorSchemeName(Look.Scheme);
    // Checked after the scheme is set, so a scheme that moved the ribbon to another style would
    // show.
    ASSERT_EQ(bars->RibbonControl()->Style(), TovRibbonStyle(Look.Style)) << Look.Name();
}

} // namespace app_test
