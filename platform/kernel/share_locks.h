// Share modes between handles of every program that uses the layer, kept as
// advisory open-file-description locks on marker bytes far past any real data.
#ifndef NIBWISE_KERNEL_SHARE_LOCKS_H
#define NIBWISE_KERNEL_SHARE_LOCKS_H

#include <windows.h>

namespace nw::kernel {

// Checks the wanted access and share mode against every other open handle of the
// file and, when they agree, marks this handle's own on fd (released when fd closes).
// Returns ERROR_SUCCESS or ERROR_SHARING_VIOLATION. A descriptor not open for reading
// cannot hold the markers; it is checked but leaves none.
DWORD claimShareMode(int fd, bool readable, bool wantRead, bool wantWrite, DWORD shareMode);

// True when a handle open on the file at path did not allow deleting or renaming it.
bool deletionDenied(const char* path);

}  // namespace nw::kernel

#endif
