#ifndef NIBWISE_WIN32_USER_H
#define NIBWISE_WIN32_USER_H

#include "types.h"

#endif
