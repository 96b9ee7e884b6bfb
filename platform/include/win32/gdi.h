#ifndef NIBWISE_WIN32_GDI_H
#define NIBWISE_WIN32_GDI_H

#include "types.h"

#endif
