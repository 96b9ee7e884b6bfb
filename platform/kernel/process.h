// What the entry point tells the rest of the layer about the process.
#ifndef NIBWISE_KERNEL_PROCESS_H
#define NIBWISE_KERNEL_PROCESS_H

#include <windows.h>

namespace nw::kernel {

// The one module of the program: its instance handle is the same everywhere.
HINSTANCE moduleInstance();
// Keeps the full command line (program name included) for GetCommandLineA and
// returns the part after the program name, the way WinMain receives it.
LPSTR recordCommandLine(int argc, char** argv);

}  // namespace nw::kernel

#endif
