#ifndef NIBWISE_WIN32_KERNEL_H
#define NIBWISE_WIN32_KERNEL_H

#include "types.h"

#endif
