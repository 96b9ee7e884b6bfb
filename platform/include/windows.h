// Our own declarations of the subset of the Win32 API that Nibwise uses.
// Written from the documented interface; the Windows build uses the real headers instead.
#ifndef NIBWISE_WINDOWS_H
#define NIBWISE_WINDOWS_H

#include "win32/types.h"
#include "win32/kernel.h"
#include "win32/registry.h"
#include "win32/gdi.h"
#include "win32/user.h"
#include "win32/dialogs.h"

#endif
