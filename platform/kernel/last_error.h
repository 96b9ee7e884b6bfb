// The calling thread's last-error code and the mapping from POSIX errors to it.
#ifndef NIBWISE_KERNEL_LAST_ERROR_H
#define NIBWISE_KERNEL_LAST_ERROR_H

#include <windows.h>

namespace nw::kernel {

DWORD win32ErrorFromErrno(int error);
// Sets the last error from errno and returns FALSE, for the common failure path.
BOOL failWithErrno();
BOOL failWith(DWORD error);

}  // namespace nw::kernel

#endif
