// Common dialogs: Open/Save, font chooser, colour chooser.
#ifndef NIBWISE_COMMDLG_H
#define NIBWISE_COMMDLG_H

#include "windows.h"
#include "win32/comdlg.h"

#endif
