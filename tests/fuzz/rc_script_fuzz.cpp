// The resource compiler on any preprocessed script: tokenise, parse, and both writers.
// A fault in the script must come back as a CompileError naming its place; a crash or
// any other exception is a fault of the compiler.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/rc/compiler/lexer.h"
#include "platform/rc/compiler/output.h"
#include "platform/rc/compiler/parser.h"

namespace {

// Icon files are looked up beside the script and in the resources folder. A name with a
// folder in it could reach any file on the machine, so such inputs stop after tokenising.
bool namesPlainFilesOnly(const std::vector<rc::Token>& tokens) {
    for (const rc::Token& token : tokens) {
        if (token.where.file.find('/') != std::string::npos) return false;
        if (token.kind == rc::TokenKind::String && token.text.find('/') != std::string::npos) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    static const std::vector<std::string> iconDirectories = {NIBWISE_SOURCE_DIR "/resources"};
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        std::vector<rc::Token> tokens = rc::tokenize(text, "fuzz.rc");
        if (tokens.empty() || tokens.back().kind != rc::TokenKind::End) std::abort();
        if (!namesPlainFilesOnly(tokens)) return 0;
        rc::Script script = rc::parseScript(tokens, iconDirectories);
        rc::generateTables(script, "fuzz.rc");
        rc::listing(script);
    } catch (const rc::CompileError&) {
        // the script's own fault, reported with its place
    }
    return 0;
}
