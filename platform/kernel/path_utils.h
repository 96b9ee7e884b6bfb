// Small path and file-status helpers shared by the file calls.
#ifndef NIBWISE_KERNEL_PATH_UTILS_H
#define NIBWISE_KERNEL_PATH_UTILS_H

#include <windows.h>

#include <string>

#include <sys/stat.h>

namespace nw::kernel {

// The folder holding path ("." for a bare name).
std::string parentFolder(const std::string& path);
bool parentFolderExists(const char* path);
// Makes a rename or creation in the folder of path durable.
bool syncParentFolder(const std::string& path);
DWORD attributesOf(const struct stat& info, const char* path);

}  // namespace nw::kernel

#endif
