#ifndef NIBWISE_WIN32_REGISTRY_H
#define NIBWISE_WIN32_REGISTRY_H

#include "types.h"

#endif
