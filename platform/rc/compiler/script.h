// What the resource compiler makes of a .rc file, before it is written out.
#ifndef NIBWISE_RC_COMPILER_SCRIPT_H
#define NIBWISE_RC_COMPILER_SCRIPT_H

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

namespace rc {

struct Location {
    std::string file;
    // Wide enough that counting the lines after the largest marker cannot overflow.
    std::int64_t line = 0;
};

// Thrown for any fault in the input; reported as "file:line: reason".
struct CompileError : std::runtime_error {
    Location where;
    CompileError(Location at, const std::string& reason) : std::runtime_error(reason), where(std::move(at)) {}
};

struct Name {
    bool isOrdinal = false;
    int ordinal = 0;
    std::string text;
};

struct Control {
    int id = 0;
    std::string className;
    int classAtom = 0;
    bool textIsOrdinal = false;
    int textOrdinal = 0;
    std::string text;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
};

struct Dialog {
    Name name;
    bool extended = false;
    std::uint32_t style = 0;
    std::uint32_t exStyle = 0;
    int x = 0, y = 0, cx = 0, cy = 0;
    std::string caption;
    bool hasFont = false;
    std::string fontName;
    int fontPointSize = 0;
    int fontWeight = 0;
    bool fontItalic = false;
    int fontCharset = 0;
    std::vector<Control> controls;
};

struct Image {
    int width = 0, height = 0;
    int bitsPerPixel = 0;
    std::vector<std::uint32_t> argb;  // top row first
};

struct Icon {
    Name name;
    std::string path;
    std::vector<Image> images;
};

struct Script {
    std::vector<Dialog> dialogs;
    std::vector<Icon> icons;
};

}  // namespace rc

#endif
