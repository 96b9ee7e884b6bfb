// The module, the command line handed to WinMain, exiting, the clock and helpers.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include <unistd.h>

#include "kernel/process.h"

namespace {

TEST(KernelProcess, ModuleHandleIsTheInstanceForNullOnly) {
    HMODULE self = GetModuleHandleA(nullptr);
    EXPECT_NE(self, nullptr);
    // The null lookup must give the same value the layer hands out as the program's instance.
    EXPECT_EQ(self, nw::kernel::moduleInstance());
    // A named module that is not loaded gives null and sets ERROR_MOD_NOT_FOUND.
    EXPECT_EQ(GetModuleHandleA("other.dll"), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_MOD_NOT_FOUND));
}

TEST(KernelProcess, CommandLineJoinsArgumentsAsGiven) {
    struct Case {
        std::vector<std::string> argv;
        std::string arguments;
        std::string whole;
    };
    // Arguments are joined with one space each, and no quoting is added or removed: " padded " and
    // "\"quoted\"" become " padded  \"quoted\"", with two spaces. An empty argument still adds its
    // separator, so the whole line ends in a space.
    const Case cases[] = {
        {{"nibwise"}, "", "nibwise"},
        {{"nibwise", "file.bin"}, "file.bin", "nibwise file.bin"},
        {{"nibwise", "My", "File.bin"}, "My File.bin", "nibwise My File.bin"},
        {{"nibwise", " padded ", "\"quoted\""}, " padded  \"quoted\"", "nibwise  padded  \"quoted\""},
        {{"nibwise", ""}, "", "nibwise "},
    };
    for (const Case& c : cases) {
        std::vector<char*> argv;
        // The argv holds pointers into the case's strings, laid out as main receives them; those
        // strings outlive each call.
        for (const std::string& argument : c.argv) argv.push_back(const_cast<char*>(argument.c_str()));
        // recordCommandLine returns only the arguments after the program name, and it also sets
        // the full line that GetCommandLineA returns next. Each case replaces the one before.
        const std::string arguments = nw::kernel::recordCommandLine(static_cast<int>(argv.size()), argv.data());
        EXPECT_EQ(arguments, c.arguments);
        EXPECT_EQ(std::string(GetCommandLineA()), c.whole);
    }
}

TEST(KernelProcess, ExitProcessEndsWithTheCode) {
    // EXPECT_EXIT runs the call in a child process, so only that child ends, with code 3.
    EXPECT_EXIT(ExitProcess(3), ::testing::ExitedWithCode(3), "");
}

TEST(KernelProcess, MulDivRoundsAndRefusesOverflow) {
    struct Case {
        int number, numerator, denominator, result;
    };
    // Results round half away from zero: 10*3/4 = 7.5 gives 8, 7*1/2 = 3.5 gives 4, and 5*2/-3 =
    // -3.33 gives -3. A zero denominator and a quotient too big for an int, such as INT_MAX*2,
    // both give -1.
    const Case cases[] = {
        {10, 3, 4, 8},       {-10, 3, 4, -8},
        {10, -3, 4, -8},     {10, 3, -4, -8},
        {7, 1, 2, 4},        {-7, 1, 2, -4},
        {5, 2, -3, -3},      {1, 1, 0, -1},
        {INT_MAX, 2, 1, -1}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX},  // the product needs 64 bits
        {12, 96, 72, 16},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MulDiv(c.number, c.numerator, c.denominator), c.result)
            << c.number << " * " << c.numerator << " / " << c.denominator;
}

TEST(KernelProcess, StringLengthAndTicks) {
    // A null pointer counts as an empty string.
    EXPECT_EQ(lstrlenA(nullptr), 0);
    EXPECT_EQ(lstrlenA(""), 0);
    EXPECT_EQ(lstrlenA("abc"), 3);
    const DWORD before = GetTickCount();
    // The sleep is 30 ms, and the check allows 25 to absorb the coarseness of the tick count.
    usleep(30000);
    // The unsigned subtraction stays correct even if the 32-bit tick count wraps between the two
    // readings.
    const DWORD elapsed = GetTickCount() - before;
    EXPECT_GE(elapsed, 25u);
}

}  // namespace
