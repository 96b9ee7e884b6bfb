// Folders and names as the file dialogs handle them: what a folder holds, where
// a typed name leads, and how a chosen path is handed back in OPENFILENAMEA.
// Paths are bytes (the layer's code page is UTF-8, but any bytes work).
#ifndef NIBWISE_COMDLG_FOLDER_PATHS_H
#define NIBWISE_COMDLG_FOLDER_PATHS_H

#include <commdlg.h>

#include <string>
#include <vector>

namespace nw::comdlg {

struct FolderContents {
    std::vector<std::string> folders;  // subfolder names, sorted, without "." and ".."
    std::vector<std::string> files;    // names of the other entries that match, sorted
    bool readable = true;
};

// Entries whose names start with '.' are hidden, as file choosers here do;
// typing such a name still reaches it.
FolderContents listFolder(const std::string& folder, const std::vector<std::string>& patterns);

// The absolute, tidy form of what the user typed, taken relative to folder:
// "..", "." and doubled slashes are resolved, "~" is the home folder.
std::string resolveTyped(const std::string& folder, const std::string& typed);

std::string parentOf(const std::string& path);  // "/" stays "/"
std::string nameOf(const std::string& path);    // the part after the last '/'
std::string currentFolder();
bool isFolder(const std::string& path);
bool exists(const std::string& path);

// Writes the chosen path into lpstrFile (and its name into lpstrFileTitle, cut
// to fit), with nFileOffset and nFileExtension. When the path does not fit in
// nMaxFile it writes nothing but the size needed, in the first two bytes as
// Windows does, and returns false.
bool storeChosenPath(OPENFILENAMEA& dialog, const std::string& path);

}  // namespace nw::comdlg

#endif
