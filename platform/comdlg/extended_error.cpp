// CommDlgExtendedError: the result of the last common dialog call on this thread.
#include <commdlg.h>

#include "comdlg/extended_error.h"

namespace {
thread_local DWORD lastCode = 0;
}

namespace nw::comdlg {

void setExtendedError(DWORD code) {
    lastCode = code;
}

}  // namespace nw::comdlg

DWORD WINAPI CommDlgExtendedError(void) {
    return lastCode;
}
