// Decodes the images of a Windows .ico file into 32-bit ARGB pixels.
#ifndef NIBWISE_RC_COMPILER_ICON_FILE_H
#define NIBWISE_RC_COMPILER_ICON_FILE_H

#include "script.h"

#include <vector>

namespace rc {

// Understands BMP images of 1, 4, 8, 24 and 32 bits with their AND masks, and
// PNG images. Throws std::runtime_error naming the fault for a damaged file.
std::vector<Image> decodeIconFile(const std::vector<unsigned char>& bytes);

}  // namespace rc

#endif
