// The code CommDlgExtendedError reports: set by every common dialog call.
#ifndef NIBWISE_COMDLG_EXTENDED_ERROR_H
#define NIBWISE_COMDLG_EXTENDED_ERROR_H

#include <windows.h>

namespace nw::comdlg {

void setExtendedError(DWORD code);

}  // namespace nw::comdlg

#endif
