// The processes of a program, as the installed-program tests count its copies: a copy's own child that has
// not yet replaced itself by another program is no copy of its own.
#include "tests/source/process/Installation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace processes_of_test {

bool Holds(const std::vector<pid_t>& Processes, pid_t Process) {
    return std::find(Processes.begin(), Processes.end(), Process) != Processes.end();
}

TEST(ProcessesOfTest, AChildBetweenItsForkAndItsExecIsNoCopyOfItsOwn) {
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Waits, still this test's program, until the test lets it go.
        char byte;
        ::close(gate[1]);
        [[maybe_unused]] const ssize_t read = ::read(gate[0], &byte, 1);
        ::_exit(0);
    }
    ::close(gate[0]);
    const std::vector<pid_t> found = ProcessesOf("/proc/self/exe");
    ::close(gate[1]);
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(Holds(found, ::getpid()));
    EXPECT_FALSE(Holds(found, child));
}

} // namespace processes_of_test
