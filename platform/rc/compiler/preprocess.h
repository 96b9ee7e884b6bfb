// Runs the C preprocessor over a resource script, as the Windows resource
// compiler does, so that #include, #define and #if work in .rc files.
#ifndef NIBWISE_RC_COMPILER_PREPROCESS_H
#define NIBWISE_RC_COMPILER_PREPROCESS_H

#include <string>
#include <vector>

namespace rc {

struct PreprocessorRun {
    std::string program;  // a C compiler driver that understands -E
    std::vector<std::string> includeDirs;
    std::vector<std::string> definitions;  // NAME or NAME=VALUE
};

// Returns the preprocessed text with its line markers; throws std::runtime_error
// when the preprocessor cannot be run or reports failure (it prints its own
// diagnostics to standard error).
std::string preprocess(const PreprocessorRun& run, const std::string& script);

}  // namespace rc

#endif
