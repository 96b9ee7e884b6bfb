// Splits preprocessed resource script text into tokens, following the line
// markers the preprocessor leaves so that every token knows its file and line.
#ifndef NIBWISE_RC_COMPILER_LEXER_H
#define NIBWISE_RC_COMPILER_LEXER_H

#include "script.h"

#include <string>
#include <vector>

namespace rc {

enum class TokenKind { Identifier, Number, String, Punct, End };

struct Token {
    TokenKind kind = TokenKind::End;
    std::string text;         // identifier, punctuation, or the decoded string
    std::uint32_t value = 0;  // numbers
    Location where;
};

// Text that comes from files named *.h or *.c is skipped, except for its
// preprocessor directives, which the preprocessor has already acted on: such
// files hold declarations for C, never resources.
std::vector<Token> tokenize(const std::string& preprocessed, const std::string& fallbackFile);

}  // namespace rc

#endif
