// A control's window class is registered the first time a window of it is made. With every class atom of
// the window system held, that fails with an error that says why, and the control gets its window once
// an atom is free again.
#include "ControlTestSupport.h"

#include "platform/rtl/Exceptions.h"

#include <string>
#include <vector>

using namespace control_test;

namespace {

TEST_F(ControlTest, AWindowClassThatFindsNoFreeAtomSaysSoAndTheNextTryWorks) {
    std::vector<std::string> held;
    WNDCLASS wc{};
    wc.lpfnWndProc = &DefWindowProc;
    for (;;) {
        held.push_back("held-" + std::to_string(held.size()));
        wc.lpszClassName = held.back().c_str();
        if (RegisterClass(&wc) == 0) break;
        ASSERT_LE(held.size(), 0x4000u) << "more classes than atoms";
    }
    held.pop_back();
    TForm* form = TCustomForm::New<TForm>(nullptr);
    std::string error = "(none)";
    try {
        form->HandleNeeded();
    } catch (const EOutOfResources& e) {
        error = e.Message();
    }
    EXPECT_EQ(error, "Error creating window class: every window class atom is in use");
    EXPECT_FALSE(form->HandleAllocated());
    ASSERT_TRUE(UnregisterClass(held.back().c_str(), nullptr));
    form->HandleNeeded();
    EXPECT_TRUE(form->HandleAllocated());
    delete form;
}

} // namespace
