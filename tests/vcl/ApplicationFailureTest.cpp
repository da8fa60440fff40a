// A failure that is no class-library exception (out of memory, a file system or standard library
// failure) thrown out of the program's idle work is said as any other failure, memory that ran out in
// words, and the message loop goes on: it never ends the program and the open work with it.
#include "ControlTestSupport.h"

#include "platform/vcl/Application.h"
#include "platform/vcl/FailureText.h"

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
    EXPECT_EQ(
        Errors[1],
        "There is not enough memory for this operation. Close other documents or programs and try again.");
}

// What a standard failure says: its own text, and for memory that ran out (whatever the kind) the words
// with what the user can do, never the library's name for it.
TEST(FailureText, SaysMemoryThatRanOutInWordsAndEveryOtherFailureInItsOwn) {
    const std::string words =
        "There is not enough memory for this operation. Close other documents or programs and try again.";
    const struct {
        std::exception_ptr Error;
        std::string Said;
    } cases[] = {
        {std::make_exception_ptr(std::bad_alloc()), words},
        {std::make_exception_ptr(std::bad_array_new_length()), words},
        {std::make_exception_ptr(std::runtime_error("The disk is full.")), "The disk is full."},
        {std::make_exception_ptr(std::length_error("vector::reserve")), "vector::reserve"},
    };
    for (const auto& c : cases) {
        try {
            std::rethrow_exception(c.Error);
        } catch (const std::exception& e) {
            EXPECT_EQ(FailureText(e), c.Said);
        }
    }
    EXPECT_EQ(
        NotEnoughMemoryText("Cannot mix \"a.wav\" into the document"),
        "Cannot mix \"a.wav\" into the document: there is not enough memory for it. Close other documents "
        "or programs and try again.");
}

} // namespace
