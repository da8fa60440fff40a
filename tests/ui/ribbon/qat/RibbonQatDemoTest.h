// The quick access toolbar's tests on the demo form (Silver 2010): the library and the form for each
// test, the toolbar's window, and pictures of what the toolbar opens. Its popups are top-level windows of
// their own, so they are cut from the composed screen rather than from the form.
#pragma once

#include "../demo/RibbonDemoForm.h"

#include "platform/rtl/WinTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

class TovRibbonQuickAccessBarControl;

// The screen around both rectangles (8 pixels more on every side) as build/test-output/ribbon/qat/AName.
void SaveScreenPictureAround(const TRect& AFirst, const TRect& ASecond, const std::string& AName);

class QatDemoTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The quick access toolbar's window on the demo form.
    TovRibbonQuickAccessBarControl* Window() const;
    // Buttons "Command N" added to the toolbar until it holds ACount commands.
    void FillQuickAccessToolbar(int ACount);

    std::unique_ptr<ribbon_demo::TRibbonDemoLibrary> library;
    std::unique_ptr<ribbon_demo::TRibbonDemoForm> demo;
};
