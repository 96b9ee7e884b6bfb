// nibwise_rc: compiles the resource script subset Nibwise uses into C++ tables.
//
//   nibwise_rc [--preprocessor PROGRAM] [-I DIR]... [-D NAME[=VALUE]]... -o OUT.cpp SCRIPT.rc
//   nibwise_rc ... --list SCRIPT.rc      prints what the script compiles to
//
// A fault in the script is reported as "file:line: reason" and fails the run,
// leaving no output file behind.
#include "lexer.h"
#include "output.h"
#include "parser.h"
#include "preprocess.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: nibwise_rc [--preprocessor PROGRAM] [-I DIR]... [-D NAME[=VALUE]]... "
                 "(-o OUT.cpp | --list) SCRIPT.rc\n");
    return 2;
}

// Written beside the target and renamed over it, so a build never sees half a file.
bool writeFile(const std::string& path, const std::string& text) {
    std::string temporary = path + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "nibwise_rc: cannot write %s\n", temporary.c_str());
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error) {
        std::fprintf(stderr, "nibwise_rc: cannot write %s: %s\n", path.c_str(), error.message().c_str());
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    rc::PreprocessorRun run;
    run.program = NIBWISE_RC_PREPROCESSOR;
    std::string outputPath, scriptPath;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        auto value = [&](size_t prefix) -> std::string {
            if (arg.size() > prefix) return arg.substr(prefix);
            return i + 1 < argc ? argv[++i] : "";
        };
        if (arg == "--preprocessor") run.program = value(arg.size());
        else if (arg.rfind("-I", 0) == 0) run.includeDirs.push_back(value(2));
        else if (arg.rfind("-D", 0) == 0) run.definitions.push_back(value(2));
        else if (arg == "-o") outputPath = value(2);
        else if (arg == "--list") list = true;
        else if (!arg.empty() && arg[0] != '-' && scriptPath.empty()) scriptPath = arg;
        else return usage();
    }
    if (scriptPath.empty() || run.program.empty() || (outputPath.empty() == !list)) return usage();

    try {
        std::string text = rc::preprocess(run, scriptPath);
        rc::Script script = rc::parseScript(rc::tokenize(text, scriptPath), run.includeDirs);
        if (list) {
            std::fputs(rc::listing(script).c_str(), stdout);
            return 0;
        }
        return writeFile(outputPath, rc::generateTables(script, std::filesystem::path(scriptPath).filename().string()))
                   ? 0
                   : 1;
    } catch (const rc::CompileError& e) {
        std::fprintf(stderr, "%s:%lld: %s\n", e.where.file.c_str(), static_cast<long long>(e.where.line), e.what());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "nibwise_rc: %s\n", e.what());
    }
    return 1;
}
