// Writes a compiled Script: as C++ tables for the executable, or as a readable
// listing for people and tests.
#ifndef NIBWISE_RC_COMPILER_OUTPUT_H
#define NIBWISE_RC_COMPILER_OUTPUT_H

#include "script.h"

#include <string>

namespace rc {

std::string generateTables(const Script& script, const std::string& sourceName);
std::string listing(const Script& script);

}  // namespace rc

#endif
