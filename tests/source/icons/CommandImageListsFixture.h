// A form holding the command image lists the main window makes, on a fresh window system and a fake
// clock, for the tests that draw the command pictures. A derived fixture starts and ends what more it
// draws with (a palette, the bars) in InitializeDrawing and FinalizeDrawing.
#pragma once

#include "platform/rtl/Clock.h"
#include "platform/vcl/Form.h"
#include "platform/vcl/VclInit.h"
#include "platform/win/Presenter.h"
#include "source/mainform/CommandImageLists.h"
#include "ui/core/UiCoreInit.h"
#include "ui/painters/PaintersInit.h"

#include <gtest/gtest.h>

#include <memory>

void OlvaRegisterResources_olva_app_tests();

class CommandImageListsFixture : public ::testing::Test {
protected:
    void SetUp() override {
        static const bool registered = (OlvaRegisterResources_olva_app_tests(), true);
        (void)registered;
        olva::win::ResetWindowSystem();
        clock = std::make_unique<TFakeClock>(0, 100000);
        clockOverride = std::make_unique<TClockOverride>(*clock);
        InitializeVcl();
        uiCoreInitialize();
        uiPaintersInitialize();
        InitializeDrawing();
        form = TCustomForm::New<TForm>(nullptr);
        lists = MakeCommandImageLists(form);
    }
    void TearDown() override {
        delete form;
        FinalizeDrawing();
        uiPaintersFinalize();
        uiCoreFinalize();
        FinalizeVcl();
        olva::win::ResetWindowSystem();
        clockOverride.reset();
        clock.reset();
    }
    // After the painters start, before the form is made.
    virtual void InitializeDrawing() {}
    // After the form is gone, before the painters end.
    virtual void FinalizeDrawing() {}

    std::unique_ptr<TFakeClock> clock;
    std::unique_ptr<TClockOverride> clockOverride;
    TForm* form = nullptr;
    TCommandImageLists lists;
};
