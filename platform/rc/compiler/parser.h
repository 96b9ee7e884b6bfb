// Reads the tokens of a preprocessed resource script into a Script.
#ifndef NIBWISE_RC_COMPILER_PARSER_H
#define NIBWISE_RC_COMPILER_PARSER_H

#include "lexer.h"
#include "script.h"

#include <string>
#include <vector>

namespace rc {

// Icon files named in the script are looked for beside the script that names
// them, then in each of iconDirectories.
Script parseScript(const std::vector<Token>& tokens, const std::vector<std::string>& iconDirectories);

}  // namespace rc

#endif
