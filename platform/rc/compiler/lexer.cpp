/*
 * Turns preprocessed script text into a flat token list ending in one End token, in a single pass
 * that keeps a cursor and the current file and line. Preprocessor line markers reset that file and
 * line, so each token carries the location of its source in the original files; while the current
 * file is a .h or .c file, everything but the directives is skipped. Numbers are limited to 32
 * bits, strings are decoded, and any fault throws CompileError at the offending place.
 */
#include "lexer.h"

#include <cctype>

namespace rc {
namespace {

// Case-insensitive suffix test, so RESOURCE.H counts as a header; the suffixes are given in lower
// case for that reason.
bool isHeaderOrSource(const std::string& file) {
    auto endsWith = [&](const char* suffix) {
        std::string s = suffix;
        if (file.size() < s.size()) return false;
        for (size_t i = 0; i < s.size(); ++i) {
            if (std::tolower(static_cast<unsigned char>(file[file.size() - s.size() + i])) != s[i]) return false;
        }
        return true;
    };
    return endsWith(".h") || endsWith(".c");
}

constexpr std::int64_t kLargestLineNumber = 2147483647;

bool isIdentifierStart(char c) {
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool isIdentifierChar(char c) {
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

class Lexer {
public:
    // text_ is kept by reference, so the string must outlive the lexer, as it does within
    // tokenize.
    Lexer(const std::string& text, const std::string& fallbackFile) : text_(text) {
        where_.file = fallbackFile;
        where_.line = 1;
    }

    std::vector<Token> run() {
        // Stays true until something other than a blank is seen on a line, so '#' starts a
        // directive only as the first non-blank character.
        bool lineStart = true;
        while (pos_ < text_.size()) {
            char c = text_[pos_];
            if (c == '\n') {
                ++pos_;
                ++where_.line;
                lineStart = true;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') {
                ++pos_;
                continue;
            }
            // Directives are checked before skipping_, because a line marker inside a skipped file
            // is what ends the skipping.
            if (lineStart && c == '#') {
                directive();
                continue;
            }
            lineStart = false;
            if (skipping_) {
                skipRestOfLine();
                continue;
            }
            // An L prefix is dropped: wide strings give the same token as narrow ones.
            if (c == '"' || (c == 'L' && peek(1) == '"')) {
                if (c == 'L') ++pos_;
                tokens_.push_back(string());
            } else if (std::isdigit(static_cast<unsigned char>(c))) {
                tokens_.push_back(number());
            } else if (isIdentifierStart(c)) {
                Token t{TokenKind::Identifier, {}, 0, where_};
                while (pos_ < text_.size() && isIdentifierChar(text_[pos_])) t.text += text_[pos_++];
                tokens_.push_back(std::move(t));
            } else if (std::string(",()|&+-~*/{}").find(c) != std::string::npos) {
                tokens_.push_back(Token{TokenKind::Punct, std::string(1, c), 0, where_});
                ++pos_;
            } else {
                throw CompileError(where_, std::string("unexpected character '") + c + "'");
            }
        }
        // The End token keeps the final location, and the parser's look-ahead relies on it being
        // last.
        tokens_.push_back(Token{TokenKind::End, {}, 0, where_});
        return std::move(tokens_);
    }

private:
    char peek(size_t ahead) const { return pos_ + ahead < text_.size() ? text_[pos_ + ahead] : '\0'; }

    void skipRestOfLine() {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
    }

    // "# 12 "file" flags" or "#line 12 "file"": the next line is line 12 of file.
    // "#pragma" lines (code_page and the like) do not change what we compile.
    void directive() {
        size_t lineEnd = text_.find('\n', pos_);
        std::string line = text_.substr(pos_, lineEnd == std::string::npos ? std::string::npos : lineEnd - pos_);
        size_t i = 1;
        auto skipBlanks = [&] {
            while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
        };
        skipBlanks();
        if (line.compare(i, 6, "pragma") == 0) {
            skipRestOfLine();
            return;
        }
        if (line.compare(i, 4, "line") == 0) {
            i += 4;
            skipBlanks();
        }
        if (i >= line.size() || !std::isdigit(static_cast<unsigned char>(line[i])))
            throw CompileError(where_, "unexpected preprocessor directive '" + line + "'");
        // C allows line numbers up to 2147483647; a larger one is a fault, not a number to wrap.
        std::int64_t number = 0;
        // The bound is checked after every digit in 64 bits, so the value never overflows:
        // 2147483648 fails on its last digit.
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i]))) {
            number = number * 10 + (line[i++] - '0');
            if (number > kLargestLineNumber) throw CompileError(where_, "line number out of range in '" + line + "'");
        }
        skipBlanks();
        if (i < line.size() && line[i] == '"') {
            std::string file;
            // A backslash copies the next character literally, so a doubled backslash in a marker
            // gives one in the file name.
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                if (line[i] == '\\' && i + 1 < line.size()) ++i;
                file += line[i];
            }
            where_.file = file;
            // Only a marker that names a file changes skipping_; one with just a number keeps the
            // current state.
            skipping_ = isHeaderOrSource(file);
        }
        skipRestOfLine();
        // The newline that ends the marker is counted by the caller.
        where_.line = number - 1;
    }

    // Decimal or 0x hexadecimal only; a leading zero is read as decimal, so 010 is 10. The check
    // after each digit stops the value before it can exceed 0xFFFFFFFF.
    Token number() {
        Token t{TokenKind::Number, {}, 0, where_};
        unsigned long long value = 0;
        bool any = false;
        if (text_[pos_] == '0' && (peek(1) == 'x' || peek(1) == 'X')) {
            pos_ += 2;
            while (pos_ < text_.size() && std::isxdigit(static_cast<unsigned char>(text_[pos_]))) {
                char c = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_++])));
                value = value * 16 +
                        static_cast<unsigned>(std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : c - 'a' + 10);
                any = true;
                if (value > 0xFFFFFFFFull) throw CompileError(t.where, "number does not fit in 32 bits");
            }
        } else {
            while (pos_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[pos_]))) {
                value = value * 10 + static_cast<unsigned>(text_[pos_++] - '0');
                any = true;
                if (value > 0xFFFFFFFFull) throw CompileError(t.where, "number does not fit in 32 bits");
            }
        }
        while (pos_ < text_.size() && std::string("LlUu").find(text_[pos_]) != std::string::npos) ++pos_;
        // Catches 0x without digits and a number run into letters, such as 12ab or 0x1g.
        if (!any || (pos_ < text_.size() && isIdentifierChar(text_[pos_])))
            throw CompileError(t.where, "malformed number");
        t.value = static_cast<std::uint32_t>(value);
        return t;
    }

    // A quoted string: "" stands for one quote; the C escapes are understood.
    Token string() {
        // The token's location is where the string opens, which every error inside it reports.
        Token t{TokenKind::String, {}, 0, where_};
        ++pos_;
        for (;;) {
            if (pos_ >= text_.size() || text_[pos_] == '\n') throw CompileError(t.where, "unterminated string");
            char c = text_[pos_++];
            if (c == '"') {
                // A doubled quote yields one, so the source "a""b" gives the text a"b.
                if (peek(0) == '"') {
                    t.text += '"';
                    ++pos_;
                    continue;
                }
                return t;
            }
            if (c != '\\') {
                t.text += c;
                continue;
            }
            // A backslash at the end of a line makes an unterminated string, not a continuation.
            if (pos_ >= text_.size() || text_[pos_] == '\n') throw CompileError(t.where, "unterminated string");
            char e = text_[pos_++];
            switch (e) {
            case 'n': t.text += '\n'; break;
            case 't': t.text += '\t'; break;
            case 'r': t.text += '\r'; break;
            case 'a': t.text += '\a'; break;
            case '\\': t.text += '\\'; break;
            case '"': t.text += '"'; break;
            case '\'': t.text += '\''; break;
            // At most two hex digits are taken: \x414 gives A followed by 4.
            case 'x': {
                int value = 0, digits = 0;
                while (digits < 2 && std::isxdigit(static_cast<unsigned char>(peek(0)))) {
                    char h = static_cast<char>(std::tolower(static_cast<unsigned char>(text_[pos_++])));
                    value = value * 16 + (std::isdigit(static_cast<unsigned char>(h)) ? h - '0' : h - 'a' + 10);
                    ++digits;
                }
                if (digits == 0) throw CompileError(t.where, "\\x without hexadecimal digits in string");
                t.text += static_cast<char>(value);
                break;
            }
            default:
                // Up to three octal digits are taken: \101 gives the byte 65.
                if (e >= '0' && e <= '7') {
                    int value = e - '0';
                    for (int digits = 1; digits < 3 && peek(0) >= '0' && peek(0) <= '7'; ++digits)
                        value = value * 8 + (text_[pos_++] - '0');
                    t.text += static_cast<char>(value);
                } else {
                    throw CompileError(t.where, std::string("unknown escape '\\") + e + "' in string");
                }
            }
        }
    }

    const std::string& text_;
    // Cursor into text_; where_ is the location given to new tokens and skipping_ says whether the
    // current file's text is being skipped.
    size_t pos_ = 0;
    Location where_;
    bool skipping_ = false;
    std::vector<Token> tokens_;
};

}  // namespace

std::vector<Token> tokenize(const std::string& preprocessed, const std::string& fallbackFile) {
    return Lexer(preprocessed, fallbackFile).run();
}

}  // namespace rc
