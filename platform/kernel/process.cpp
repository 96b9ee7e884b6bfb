// The module, the process, the clock and small helpers.
#include <windows.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

#include "kernel/process.h"

namespace {
std::string fullCommandLine;
size_t argumentsStart = 0;
}  // namespace

namespace nw::kernel {

// Windows loads a program's image at this address by default; any stable non-null
// value would do, as nothing reads through it.
HINSTANCE moduleInstance() {
    return reinterpret_cast<HINSTANCE>(0x00400000);
}

LPSTR recordCommandLine(int argc, char** argv) {
    fullCommandLine = argc > 0 ? argv[0] : "";
    argumentsStart = fullCommandLine.size();
    // The arguments joined by single blanks, kept as given: nothing trimmed or unquoted.
    for (int i = 1; i < argc; ++i) {
        fullCommandLine += ' ';
        if (i == 1) argumentsStart = fullCommandLine.size();
        fullCommandLine += argv[i];
    }
    return fullCommandLine.data() + argumentsStart;
}

}  // namespace nw::kernel

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName) {
    if (lpModuleName == nullptr) return nw::kernel::moduleInstance();
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

void WINAPI ExitProcess(UINT uExitCode) {
    std::exit(static_cast<int>(uExitCode));
}

LPSTR WINAPI GetCommandLineA(void) {
    return fullCommandLine.data();
}

DWORD WINAPI GetTickCount(void) {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    const unsigned long long milliseconds =
        static_cast<unsigned long long>(now.tv_sec) * 1000ULL + static_cast<unsigned long long>(now.tv_nsec / 1000000);
    return static_cast<DWORD>(milliseconds);  // wraps after 49.7 days, as on Windows
}

// number * numerator / denominator with a 64-bit product, rounded half away from zero;
// -1 when the denominator is 0 or the result does not fit in an int.
int WINAPI MulDiv(int nNumber, int nNumerator, int nDenominator) {
    if (nDenominator == 0) return -1;
    const long long product = static_cast<long long>(nNumber) * nNumerator;
    const long long magnitude = (product < 0 ? -product : product);
    const long long divisor = nDenominator < 0 ? -static_cast<long long>(nDenominator) : nDenominator;
    long long quotient = (magnitude + divisor / 2) / divisor;
    if ((product < 0) != (nDenominator < 0)) quotient = -quotient;
    if (quotient > INT32_MAX || quotient < INT32_MIN) return -1;
    return static_cast<int>(quotient);
}

int WINAPI lstrlenA(LPCSTR lpString) {
    return lpString == nullptr ? 0 : static_cast<int>(std::strlen(lpString));
}
