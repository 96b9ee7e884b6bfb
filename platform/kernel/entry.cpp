// Process entry: calls the program's WinMain like the Windows start-up code does.
#include <windows.h>

#include "kernel/process.h"

int main(int argc, char** argv) {
    LPSTR commandLine = nw::kernel::recordCommandLine(argc, argv);
    return WinMain(nw::kernel::moduleInstance(), nullptr, commandLine, SW_SHOWDEFAULT);
}
