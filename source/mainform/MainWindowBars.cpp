/*
 * Picks the kind of command bars for the main window and builds them, where a kind set through
 * SetMainWindowBarsKind before creation overrides the environment variable.
 */
#include "source/mainform/MainWindowBars.h"

#include "source/interim/InterimCommandMenu.h"
#include "source/mainform/RibbonWindowBars.h"

#include <cstdlib>
#include <optional>
#include <string>

namespace {

std::optional<TMainWindowBarsKind> ChosenKind;

} // namespace

void SetMainWindowBarsKind(TMainWindowBarsKind Kind) {
    ChosenKind = Kind;
}

TMainWindowBarsKind MainWindowBarsKind() {
    if (ChosenKind) return *ChosenKind;
    // The match is exact: "Ribbon" with a capital, like an unset variable, gives the interim menu.
    const char* chosen = std::getenv("OLVA_BARS");
    return chosen != nullptr && std::string(chosen) == "ribbon" ? TMainWindowBarsKind::Ribbon
                                                                : TMainWindowBarsKind::InterimMenu;
}

std::unique_ptr<IMainWindowBars> CreateMainWindowBars(TCustomForm& Form) {
    if (MainWindowBarsKind() == TMainWindowBarsKind::Ribbon) return std::make_unique<TRibbonWindowBars>(Form);
    return CreateInterimMenuBars(Form);
}
