/*
 * Builds a Script of icons and dialogs from the token list by recursive descent, one top-level
 * statement at a time until the End token. Constant expressions are evaluated as they are parsed,
 * in wrapping 32-bit arithmetic, and styles start from a statement's implied bits. Icon statements
 * locate, read and decode their file at once, so a bad icon fails the parse at its statement.
 * Every fault throws CompileError at the token where it was found, and a second resource of the
 * same kind and name is refused.
 */
#include "parser.h"

#include "icon_file.h"

#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace rc {
namespace {

// Window and dialog style bits, with the values of the Windows WS_ constants their names mirror;
// kSetFont is DS_SETFONT.
constexpr std::uint32_t kChild = 0x40000000, kVisible = 0x10000000, kPopup = 0x80000000;
constexpr std::uint32_t kBorder = 0x00800000, kSysMenu = 0x00080000, kCaption = 0x00C00000;
constexpr std::uint32_t kGroup = 0x00020000, kTabStop = 0x00010000, kSetFont = 0x40;

// Case-insensitive whole-word match against an upper-case b: begin matches BEGIN, BEGINS does not.
bool sameWord(const std::string& a, const char* b) {
    size_t i = 0;
    for (; i < a.size() && b[i]; ++i) {
        if (std::toupper(static_cast<unsigned char>(a[i])) != b[i]) return false;
    }
    return i == a.size() && b[i] == '\0';
}

std::string upper(std::string s) {
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// The statements that declare one control of a fixed class, with the styles
// each implies when the script gives none (the ones given are added to these).
struct ControlKind {
    const char* keyword;
    const char* className;
    int classAtom;
    std::uint32_t defaultStyle;
    // Whether the statement starts with quoted text and a comma; EDITTEXT and LISTBOX have none.
    bool hasText;
};

// Looked up by keyword in control(); CTEXT and RTEXT differ from LTEXT only in the low bits of
// defaultStyle, as the button kinds differ among themselves.
constexpr ControlKind kControlKinds[] = {
    {"LTEXT", "STATIC", 0x82, 0x00000000 | kGroup, true},
    {"CTEXT", "STATIC", 0x82, 0x00000001 | kGroup, true},
    {"RTEXT", "STATIC", 0x82, 0x00000002 | kGroup, true},
    {"PUSHBUTTON", "BUTTON", 0x80, 0x00000000 | kTabStop, true},
    {"DEFPUSHBUTTON", "BUTTON", 0x80, 0x00000001 | kTabStop, true},
    {"CHECKBOX", "BUTTON", 0x80, 0x00000002 | kTabStop, true},
    {"RADIOBUTTON", "BUTTON", 0x80, 0x00000004 | kTabStop, true},
    {"GROUPBOX", "BUTTON", 0x80, 0x00000007, true},
    {"AUTORADIOBUTTON", "BUTTON", 0x80, 0x00000009 | kTabStop, true},
    {"EDITTEXT", "EDIT", 0x81, 0x00000000 | kBorder | kTabStop, false},
    {"LISTBOX", "LISTBOX", 0x83, 0x00000001 | kBorder, false},
};

struct PredefinedClass {
    const char* name;
    int atom;
};

// Lets CONTROL statements name a class in any case and still get its atom and its upper-case name.
constexpr PredefinedClass kPredefinedClasses[] = {
    {"BUTTON", 0x80}, {"EDIT", 0x81}, {"STATIC", 0x82}, {"LISTBOX", 0x83}, {"SCROLLBAR", 0x84}, {"COMBOBOX", 0x85},
};

// Accepted after a resource type and discarded.
constexpr const char* kMemoryOptions[] = {"MOVEABLE", "FIXED",      "PURE",       "IMPURE",
                                          "PRELOAD",  "LOADONCALL", "DISCARDABLE"};

class Parser {
public:
    // Both vectors are held by reference and must outlive the parser.
    Parser(const std::vector<Token>& tokens, const std::vector<std::string>& iconDirectories)
        : tokens_(tokens), iconDirectories_(iconDirectories) {}

    Script run() {
        while (peek().kind != TokenKind::End) topLevelStatement();
        return std::move(script_);
    }

private:
    // Indexes past the end clamp to the last token, which tokenize makes End, so look-ahead and
    // take() at the end keep returning End instead of reading out of range.
    const Token& peek(size_t ahead = 0) const {
        size_t i = pos_ + ahead;
        return tokens_[i < tokens_.size() ? i : tokens_.size() - 1];
    }
    const Token& take() {
        const Token& t = peek();
        if (pos_ < tokens_.size() - 1) ++pos_;
        return t;
    }
    bool atPunct(char c) const { return peek().kind == TokenKind::Punct && peek().text[0] == c; }
    bool atWord(const char* word) const { return peek().kind == TokenKind::Identifier && sameWord(peek().text, word); }

    static std::string describe(const Token& t) {
        switch (t.kind) {
        case TokenKind::End: return "end of file";
        case TokenKind::String: return "string \"" + t.text + "\"";
        case TokenKind::Number: return "number " + std::to_string(t.value);
        default: return "'" + t.text + "'";
        }
    }
    [[noreturn]] void fail(const Token& at, const std::string& reason) const { throw CompileError(at.where, reason); }

    void expectComma(const char* before) {
        if (!atPunct(',')) fail(peek(), std::string("expected ',' before ") + before + ", found " + describe(peek()));
        take();
    }

    // ---- expressions: C precedence over 32-bit values; NOT only in styles ----

    // Parentheses and unary operators recurse; a limit far beyond any real script
    // keeps a hostile one from overflowing the stack.
    static constexpr int kMaxNesting = 256;
    // Counts a level on construction and gives it back on destruction, so the count stays right
    // when fail() throws out of a nested call; the 257th level fails.
    class Nested {
    public:
        Nested(Parser& parser, const Token& at) : parser_(parser) {
            if (parser_.nesting_ == kMaxNesting)
                parser_.fail(at, "expression nested more than " + std::to_string(kMaxNesting) + " levels deep");
            ++parser_.nesting_;
        }
        ~Nested() { --parser_.nesting_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Parser& parser_;
    };

    std::uint32_t expression() { return orExpression(); }

    // Each level calls the next tighter one: | below &, below + and -, below * and /, below the
    // unary operators. So 1 | 2 & 3 is 1 | 2 = 3, and 2 + 3 * 4 is 14.
    std::uint32_t orExpression() {
        std::uint32_t value = andExpression();
        while (atPunct('|')) {
            take();
            value |= andExpression();
        }
        return value;
    }
    std::uint32_t andExpression() {
        std::uint32_t value = additive();
        while (atPunct('&')) {
            take();
            value &= additive();
        }
        return value;
    }
    std::uint32_t additive() {
        std::uint32_t value = multiplicative();
        while (atPunct('+') || atPunct('-')) {
            char op = take().text[0];
            std::uint32_t rhs = multiplicative();
            // Unsigned wrap-around: 1 - 2 gives 0xFFFFFFFF, which later reads as -1 where a signed
            // value is wanted.
            value = op == '+' ? value + rhs : value - rhs;
        }
        return value;
    }
    std::uint32_t multiplicative() {
        std::uint32_t value = unary();
        while (atPunct('*') || atPunct('/')) {
            const Token& op = take();
            std::uint32_t rhs = unary();
            // Division is signed: -7 / 2 gives -3, stored as 0xFFFFFFFD.
            if (op.text[0] == '*') {
                value *= rhs;
            } else {
                if (rhs == 0) fail(op, "division by zero");
                // Signed division, except that dividing by -1 negates: the smallest value
                // divided by -1 does not fit and would trap.
                if (rhs == 0xFFFFFFFFu) value = 0u - value;
                else
                    value =
                        static_cast<std::uint32_t>(static_cast<std::int32_t>(value) / static_cast<std::int32_t>(rhs));
            }
        }
        return value;
    }
    std::uint32_t unary() {
        // Unary operators nest to the right, each taking a nesting level: - - 5 is 5, ~0 is
        // 0xFFFFFFFF, and + changes nothing.
        if (!atPunct('-') && !atPunct('~') && !atPunct('+')) return primary();
        const Token& op = take();
        Nested level(*this, op);
        std::uint32_t operand = unary();
        return op.text[0] == '-' ? 0u - operand : op.text[0] == '~' ? ~operand : operand;
    }
    std::uint32_t primary() {
        const Token& t = take();
        if (t.kind == TokenKind::Number) return t.value;
        if (t.kind == TokenKind::Punct && t.text == "(") {
            Nested level(*this, t);
            std::uint32_t value = orExpression();
            if (!atPunct(')')) fail(peek(), "expected ')', found " + describe(peek()));
            take();
            return value;
        }
        // After preprocessing, an identifier inside an expression is a name nothing defined; NOT
        // gets its own message because style() takes it before calling in here.
        if (t.kind == TokenKind::Identifier) {
            if (sameWord(t.text, "NOT")) fail(t, "NOT may only start a term of a style");
            fail(t, "'" + t.text + "' is not defined (a missing #include or #define?)");
        }
        fail(t, "expected a number, found " + describe(t));
    }

    // A style: terms joined by '|', each added to the value so far, or with NOT
    // in front taken away from it, starting from the statement's implied style.
    std::uint32_t style(std::uint32_t implied) {
        // Each term is an & expression, so '|' here separates terms instead of being evaluated,
        // and NOT binds to one term. From implied 0x50000000, NOT 0x10000000 | 1 gives 0x40000000
        // and then 0x40000001; terms apply left to right, so 1 | NOT 1 ends with bit 0 clear.
        std::uint32_t value = implied;
        for (;;) {
            bool remove = false;
            if (atWord("NOT")) {
                take();
                remove = true;
            }
            std::uint32_t term = andExpression();
            value = remove ? value & ~term : value | term;
            if (!atPunct('|')) return value;
            take();
        }
    }

    int coordinate() {
        const Token& at = peek();
        // Read as signed, so 0xFFFFFFFF passes as -1 while 40000 is refused.
        auto value = static_cast<std::int32_t>(expression());
        if (value < -32768 || value > 32767)
            fail(at, "coordinate " + std::to_string(value) + " does not fit in 16 bits");
        return value;
    }

    std::string strings(const char* what) {
        if (peek().kind != TokenKind::String)
            fail(peek(), std::string("expected ") + what + " in quotes, found " + describe(peek()));
        std::string text;
        while (peek().kind == TokenKind::String) text += take().text;
        return text;
    }

    Name resourceName() {
        Name name;
        const Token& t = peek();
        // An identifier left by the preprocessor is a name, kept as text like a quoted one;
        // anything else must be an expression up to 0xFFFF, which becomes an ordinal.
        if (t.kind == TokenKind::Identifier) {
            name.text = take().text;
        } else if (t.kind == TokenKind::String) {
            name.text = take().text;
        } else {
            std::uint32_t value = expression();
            if (value > 0xFFFF) fail(t, "resource id " + std::to_string(value) + " does not fit in 16 bits");
            name.isOrdinal = true;
            name.ordinal = static_cast<int>(value);
        }
        return name;
    }

    static std::string nameText(const Name& name) { return name.isOrdinal ? std::to_string(name.ordinal) : name.text; }
    // Names compare case-insensitively and ordinals by value; a name never equals an ordinal, so
    // "1" and 1 are different resources.
    static bool sameName(const Name& a, const Name& b) {
        return a.isOrdinal == b.isOrdinal && (a.isOrdinal ? a.ordinal == b.ordinal : upper(a.text) == upper(b.text));
    }

    // ---- statements ----

    void topLevelStatement() {
        // LANGUAGE is parsed for its syntax and its values discarded.
        if (atWord("LANGUAGE")) {
            take();
            expression();
            expectComma("the sublanguage");
            expression();
            return;
        }
        // Checked first, since resourceName() would otherwise take STRINGTABLE as a resource's
        // name.
        if (atWord("STRINGTABLE")) fail(peek(), "resource type STRINGTABLE is not supported");
        const Token& start = peek();
        Name name = resourceName();
        const Token& type = take();
        if (type.kind != TokenKind::Identifier)
            fail(type, "expected a resource type after '" + nameText(name) + "', found " + describe(type));
        while (peek().kind == TokenKind::Identifier && isMemoryOption(peek().text)) take();
        if (sameWord(type.text, "ICON")) icon(start, std::move(name));
        else if (sameWord(type.text, "DIALOG")) dialog(start, std::move(name), false);
        else if (sameWord(type.text, "DIALOGEX")) dialog(start, std::move(name), true);
        else fail(type, "resource type " + type.text + " is not supported");
    }

    static bool isMemoryOption(const std::string& word) {
        for (const char* option : kMemoryOptions) {
            if (sameWord(word, option)) return true;
        }
        return false;
    }

    void icon(const Token& start, Name name) {
        // Duplicates are refused before the file is read.
        for (const Icon& other : script_.icons) {
            if (sameName(other.name, name)) fail(start, "icon '" + nameText(name) + "' is defined twice");
        }
        const Token& fileToken = peek();
        std::string file = strings("the icon file name");
        Icon icon;
        icon.name = std::move(name);
        icon.path = locate(fileToken, file);
        std::ifstream in(icon.path, std::ios::binary);
        std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // A stream that is neither good nor at end of file means opening or reading failed.
        if (!in.good() && !in.eof()) fail(fileToken, "cannot read icon file '" + icon.path + "'");
        try {
            icon.images = decodeIconFile(bytes);
        } catch (const std::runtime_error& e) {
            // Decoder faults are reported at the file name token, prefixed with the resolved path.
            fail(fileToken, "icon file '" + icon.path + "': " + e.what());
        }
        script_.icons.push_back(std::move(icon));
    }

    std::string locate(const Token& at, const std::string& file) const {
        namespace fs = std::filesystem;
        std::vector<fs::path> candidates;
        // A relative name is looked for beside the file the token came from, as line markers give
        // it, then in each -I directory in order; the first regular file found wins, and a
        // filesystem error only rules out that candidate.
        if (fs::path(file).is_absolute()) {
            candidates.emplace_back(file);
        } else {
            candidates.push_back(fs::path(at.where.file).parent_path() / file);
            for (const std::string& dir : iconDirectories_) candidates.push_back(fs::path(dir) / file);
        }
        for (const fs::path& candidate : candidates) {
            std::error_code error;
            if (fs::is_regular_file(candidate, error)) return candidate.string();
        }
        fail(at, "cannot find icon file '" + file + "'");
    }

    void dialog(const Token& start, Name name, bool extended) {
        for (const Dialog& other : script_.dialogs) {
            if (sameName(other.name, name)) fail(start, "dialog '" + nameText(name) + "' is defined twice");
        }
        Dialog d;
        d.name = std::move(name);
        d.extended = extended;
        d.x = coordinate();
        expectComma("the dialog's y");
        d.y = coordinate();
        expectComma("the dialog's width");
        d.cx = coordinate();
        expectComma("the dialog's height");
        d.cy = coordinate();
        // Only DIALOGEX has the optional help id after the rectangle.
        if (extended && atPunct(',')) {
            take();
            expression();  // help id: nothing here uses it
        }
        // STYLE replaces the default entirely, starting from 0. With no STYLE, a CAPTION and a
        // FONT, the result is 0x80000000 | 0x00800000 | 0x00080000 | 0x00C00000 | 0x40 =
        // 0x80C80040.
        bool styled = false;
        // Option statements run until BEGIN or {; reaching End makes take() return End, which
        // fails as not an identifier.
        while (!atWord("BEGIN") && !atPunct('{')) {
            const Token& statement = take();
            if (statement.kind != TokenKind::Identifier)
                fail(statement, "expected BEGIN of dialog '" + nameText(d.name) + "', found " + describe(statement));
            if (sameWord(statement.text, "STYLE")) {
                d.style = style(0);
                styled = true;
            } else if (sameWord(statement.text, "EXSTYLE")) {
                d.exStyle = expression();
            } else if (sameWord(statement.text, "CAPTION")) {
                d.caption = strings("the caption");
            } else if (sameWord(statement.text, "FONT")) {
                font(d);
            } else if (sameWord(statement.text, "LANGUAGE")) {
                expression();
                expectComma("the sublanguage");
                expression();
            } else if (sameWord(statement.text, "CHARACTERISTICS") || sameWord(statement.text, "VERSION")) {
                expression();
            } else {
                fail(statement, "dialog statement " + statement.text + " is not supported");
            }
        }
        take();
        // Without STYLE a dialog is a bordered pop-up with a system menu, and a
        // caption brings its title bar; FONT always adds DS_SETFONT.
        if (!styled) d.style = kPopup | kBorder | kSysMenu | (d.caption.empty() ? 0 : kCaption);
        if (d.hasFont) d.style |= kSetFont;
        while (!atWord("END") && !atPunct('}')) {
            // Checked here so a missing END is named, rather than failing in control() as an
            // unknown statement.
            if (peek().kind == TokenKind::End) fail(peek(), "missing END of dialog '" + nameText(d.name) + "'");
            d.controls.push_back(control(d.extended));
        }
        take();
        script_.dialogs.push_back(std::move(d));
    }

    // DIALOG fonts have a point size and a name only; DIALOGEX may add weight, then italic, then
    // charset, each only after the one before it.
    void font(Dialog& d) {
        d.hasFont = true;
        d.fontPointSize = static_cast<int>(expression());
        expectComma("the font name");
        d.fontName = strings("the font name");
        if (!d.extended) return;
        if (atPunct(',')) {
            take();
            d.fontWeight = static_cast<int>(expression());
            if (atPunct(',')) {
                take();
                d.fontItalic = expression() != 0;
                if (atPunct(',')) {
                    take();
                    d.fontCharset = static_cast<int>(expression());
                }
            }
        }
    }

    int controlId(bool extended) {
        std::uint32_t value = expression();
        // DIALOG ids keep 16 bits, so 0x12345 becomes 0x2345; DIALOGEX keeps all 32 as a signed
        // value.
        return extended ? static_cast<std::int32_t>(value) : static_cast<int>(value & 0xFFFF);
    }

    void trailingStyles(Control& c, bool extended, std::uint32_t implied) {
        // Style, extended style and, for DIALOGEX, help id each follow only if the one before is
        // present; a missing style keeps the implied bits.
        c.style = implied;
        if (!atPunct(',')) return;
        take();
        c.style = style(implied);
        if (!atPunct(',')) return;
        take();
        c.exStyle = expression();
        if (extended && atPunct(',')) {
            take();
            expression();  // help id
        }
    }

    void rectangle(Control& c) {
        c.x = coordinate();
        expectComma("the control's y");
        c.y = coordinate();
        expectComma("the control's width");
        c.cx = coordinate();
        expectComma("the control's height");
        c.cy = coordinate();
    }

    // Text or an ordinal (ICON and CONTROL): a string, a bare resource name, or a number.
    void textOrOrdinal(Control& c) {
        if (peek().kind == TokenKind::String) {
            c.text = strings("the text");
        } else if (peek().kind == TokenKind::Identifier && peek(1).kind == TokenKind::Punct && peek(1).text == ",") {
            c.text = take().text;
        } else {
            c.textIsOrdinal = true;
            c.textOrdinal = static_cast<int>(expression() & 0xFFFF);
        }
    }

    Control control(bool extended) {
        const Token& keyword = take();
        Control c;
        if (keyword.kind == TokenKind::Identifier) {
            // A table keyword takes [text,] id, x, y, cx, cy, then trailing styles: PUSHBUTTON
            // "OK", 1, 10, 10, 50, 14 gets 0x40000000 | 0x10000000 | 0x00010000 = 0x50010000.
            for (const ControlKind& kind : kControlKinds) {
                if (!sameWord(keyword.text, kind.keyword)) continue;
                c.className = kind.className;
                c.classAtom = kind.classAtom;
                if (kind.hasText) {
                    c.text = strings("the control text");
                    expectComma("the control id");
                }
                c.id = controlId(extended);
                expectComma("the control's x");
                rectangle(c);
                trailingStyles(c, extended, kChild | kVisible | kind.defaultStyle);
                return c;
            }
            if (sameWord(keyword.text, "ICON")) return iconControl(extended);
            if (sameWord(keyword.text, "CONTROL")) return genericControl(extended);
        }
        fail(keyword, "unknown control statement " + describe(keyword));
    }

    // ICON takes text, id, x, y, then optionally cx, cy and trailing styles; without the size no
    // style can be given, and the style is child, visible and kIcon.
    Control iconControl(bool extended) {
        constexpr std::uint32_t kIcon = 0x3;
        Control c;
        c.className = "STATIC";
        c.classAtom = 0x82;
        textOrOrdinal(c);
        expectComma("the control id");
        c.id = controlId(extended);
        expectComma("the control's x");
        c.x = coordinate();
        expectComma("the control's y");
        c.y = coordinate();
        c.style = kChild | kVisible | kIcon;
        if (atPunct(',')) {
            take();
            c.cx = coordinate();
            expectComma("the control's height");
            c.cy = coordinate();
            trailingStyles(c, extended, kChild | kVisible | kIcon);
        }
        return c;
    }

    // CONTROL takes text, id, class, style, x, y, cx, cy, then an optional extended style and, for
    // DIALOGEX, a help id; unlike the table controls the style is required, and only child and
    // visible are implied.
    Control genericControl(bool extended) {
        Control c;
        textOrOrdinal(c);
        expectComma("the control id");
        c.id = controlId(extended);
        expectComma("the control class");
        const Token& cls = take();
        if (cls.kind != TokenKind::String && cls.kind != TokenKind::Identifier)
            fail(cls, "expected the control class, found " + describe(cls));
        c.className = cls.text;
        // A class not in the table keeps the script's spelling and the default classAtom.
        for (const PredefinedClass& predefined : kPredefinedClasses) {
            if (sameWord(cls.text, predefined.name)) {
                c.className = predefined.name;
                c.classAtom = predefined.atom;
            }
        }
        expectComma("the control style");
        c.style = style(kChild | kVisible);
        expectComma("the control's x");
        rectangle(c);
        if (atPunct(',')) {
            take();
            c.exStyle = expression();
            if (extended && atPunct(',')) {
                take();
                expression();  // help id
            }
        }
        return c;
    }

    const std::vector<Token>& tokens_;
    const std::vector<std::string>& iconDirectories_;
    size_t pos_ = 0;
    // Current depth of parentheses and unary operators, kept by Nested.
    int nesting_ = 0;
    Script script_;
};

}  // namespace

Script parseScript(const std::vector<Token>& tokens, const std::vector<std::string>& iconDirectories) {
    return Parser(tokens, iconDirectories).run();
}

}  // namespace rc
