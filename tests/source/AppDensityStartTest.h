// Fixture of the real-window tests that start the program at a density a settings manager announces
// (xsettingsd, on the test's X server) and then have it announce others while the program runs; skipped
// without a display, a manager or xsettingsd.
#pragma once

#include "tests/source/AppRealWindowTest.h"
#include "tests/support/DesktopDensitySource.h"

#include <memory>
#include <string>

namespace app_test {

class AppDensityStartTest : public AppRealWindowTest {
protected:
    // The density announced when the program starts.
    virtual int StartDpi() const = 0;

    void SetUp() override;
    void TearDown() override;
    // The manager announces ADpi and the main window has followed it and settled; false after 20 s.
    bool ChangeDensity(int ADpi);
    // The main window maximized by the window manager and settled; false when it never is.
    bool Maximize();
    // The waveform's rulers draw their digits at the size a start at ADpi gives them (7 points).
    void CheckRulerText(int ADpi);

    std::unique_ptr<TDesktopDensitySource> Source;
};

// The density the program starts at and the one announced while it runs.
struct TDensityChange {
    int From;
    int To;
};

// Fixture of the tests that start the program at one density and announce another while it runs.
class AppDensityChangeTest : public AppDensityStartTest,
                             public ::testing::WithParamInterface<TDensityChange> {
protected:
    int StartDpi() const override { return GetParam().From; }
};

// A case's name: "96_to_144".
std::string DensityChangeName(const ::testing::TestParamInfo<TDensityChange>& Info);

} // namespace app_test
