#ifndef NIBWISE_WIN32_COMDLG_H
#define NIBWISE_WIN32_COMDLG_H

#include "types.h"

#endif
