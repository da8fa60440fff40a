// A failure that is no class-library exception (out of memory, a file system or standard library
// failure) thrown out of the program's idle work is said as any other failure, and the message loop
// goes on: it never ends the program and the open work with it.
#include "ControlTestSupport.h"

#include "platform/vcl/Application.h"

#include <new>
#include <stdexcept>

using namespace control_test;

namespace {

class ApplicationFailureTest : public ControlTest {};

TEST_F(ApplicationFailureTest, AStandardExceptionFromIdleWorkIsSaidAndTheLoopGoesOn) {
    MakeForm(200, 100);
    int idles = 0;
    Application()->OnIdle = TIdleEvent(
        [&idles](TObject*, bool& Done) {
            Done = false;
            ++idles;
            if (idles == 1) throw std::runtime_error("The disk is full.");
            if (idles == 2) throw std::bad_alloc();
            Application()->Terminate();
        },
        this);
    EXPECT_NO_THROW(Application()->Run());
    Application()->OnIdle = nullptr;
    EXPECT_GE(idles, 3);
    ASSERT_EQ(Errors.size(), 2u);
    EXPECT_EQ(Errors[0], "The disk is full.");
    EXPECT_EQ(Errors[1], std::bad_alloc().what());
}

} // namespace
