#ifndef NIBWISE_WIN32_DIALOGS_H
#define NIBWISE_WIN32_DIALOGS_H

#include "types.h"

#endif
