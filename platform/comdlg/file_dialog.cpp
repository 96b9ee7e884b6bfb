// GetOpenFileNameA and GetSaveFileNameA: a folder list, a file list filtered by
// the chosen pattern, a name field, and the checks the flags ask for.
#include <commdlg.h>

#include <cstring>
#include <string>
#include <vector>

#include "comdlg/dialog_frame.h"
#include "comdlg/dialog_ids.h"
#include "comdlg/extended_error.h"
#include "comdlg/file_filter.h"
#include "comdlg/folder_paths.h"

using namespace nw::comdlg;

namespace {

// Heads the folder list in every folder except "/". folderEntryTarget recognises it by this exact
// text.
constexpr const char* kParentEntry = "[..]";

// Holds the state of one open or save call on runFileDialog's stack; it is reached through the
// dialog's user data once initialise stores it.
struct FileDialog {
    OPENFILENAMEA* request = nullptr;
    bool saving = false;
    // Parsed from lpstrFilter in order, so row i of the types list is filters[i].
    std::vector<FilterEntry> filters;
    // The patterns the file list is filtered by: those of the chosen filter, or of a wildcard name
    // typed and accepted.
    std::vector<std::string> patterns;
    DWORD filterIndex = 0;  // 1-based, as nFilterIndex; handed back only when a file is chosen
    // The folder shown; it changes only after the new folder has been read.
    std::string folder;
    std::string initialName;
    // The full accepted path, copied into lpstrFile only after the dialog ends with OK.
    std::string chosen;
};

// Returns null until initialise stores the pointer; the procedure ignores messages while it is
// null.
FileDialog* fileDialogOf(HWND dialog) {
    return reinterpret_cast<FileDialog*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
}

std::string itemText(HWND dialog, int id) {
    const LRESULT length = SendDlgItemMessageA(dialog, id, WM_GETTEXTLENGTH, 0, 0);
    // Reserves one byte more than the reported length for the terminator. A negative length counts
    // as 0, and the resize trims the text to what was actually copied.
    std::string text(static_cast<size_t>(length > 0 ? length : 0) + 1, '\0');
    GetDlgItemTextA(dialog, id, text.data(), static_cast<int>(text.size()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

std::string listText(HWND dialog, int id, LRESULT index) {
    const LRESULT length = SendDlgItemMessageA(dialog, id, LB_GETTEXTLEN, static_cast<WPARAM>(index), 0);
    // LB_GETTEXTLEN is negative for an index that does not exist, which gives an empty text.
    if (length < 0) return {};
    std::string text(static_cast<size_t>(length) + 1, '\0');
    SendDlgItemMessageA(dialog, id, LB_GETTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(std::strlen(text.c_str()));
    return text;
}

const char* dialogTitle(const FileDialog& d) {
    // An empty title counts as none.
    if (d.request->lpstrTitle && *d.request->lpstrTitle) return d.request->lpstrTitle;
    return d.saving ? "Save As" : "Open";
}

void refuse(HWND dialog, const FileDialog& d, const std::string& text) {
    MessageBoxA(dialog, text.c_str(), dialogTitle(d), MB_OK | MB_ICONWARNING);
    // The focus goes back to the name field so the user can correct what was typed.
    SetFocus(GetDlgItem(dialog, IdName));
}

void showContents(HWND dialog, const FileDialog& d, const FolderContents& contents) {
    SetDlgItemTextA(dialog, IdFolderPath, d.folder.c_str());
    SendDlgItemMessageA(dialog, IdFolders, LB_RESETCONTENT, 0, 0);
    SendDlgItemMessageA(dialog, IdFiles, LB_RESETCONTENT, 0, 0);
    // Rebuilds both lists from scratch. The root "/" has no parent entry, folders are shown in
    // brackets, and list boxes without LBS_SORT keep the order listFolder gives.
    if (d.folder != "/")
        SendDlgItemMessageA(dialog, IdFolders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kParentEntry));
    for (const std::string& name : contents.folders)
        SendDlgItemMessageA(dialog, IdFolders, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(("[" + name + "]").c_str()));
    for (const std::string& name : contents.files)
        SendDlgItemMessageA(dialog, IdFiles, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
}

void fillLists(HWND dialog, const FileDialog& d) {
    // Unlike navigate, this does not check readability; it relists the current folder with the
    // current patterns.
    showContents(dialog, d, listFolder(d.folder, d.patterns));
}

// A folder that cannot be read is refused rather than shown as empty.
void navigate(HWND dialog, FileDialog& d, const std::string& folder) {
    const FolderContents contents = listFolder(folder, d.patterns);
    if (!contents.readable) {
        refuse(dialog, d, folder + "\nThis folder cannot be read.");
        return;
    }
    // Reached only when the folder could be read, so a refused folder leaves the dialog where it
    // was.
    d.folder = folder;
    // The name field is cleared on each move.
    SetDlgItemTextA(dialog, IdName, "");
    showContents(dialog, d, contents);
}

// The folder a "[name]" entry of the folder list stands for.
std::string folderEntryTarget(const FileDialog& d, const std::string& entry) {
    if (entry == kParentEntry) return parentOf(d.folder);
    // The brackets are stripped, so "[docs]" resolves "docs" against the current folder.
    return resolveTyped(d.folder, entry.substr(1, entry.size() - 2));
}

void openSelectedFolder(HWND dialog, FileDialog& d) {
    const LRESULT index = SendDlgItemMessageA(dialog, IdFolders, LB_GETCURSEL, 0, 0);
    // With no selection there is nothing to open.
    if (index < 0) return;
    navigate(dialog, d, folderEntryTarget(d, listText(dialog, IdFolders, index)));
}

// OK, Enter, or a double-click on a file: navigate, filter, refuse or accept.
void accept(HWND dialog, FileDialog& d) {
    // Enter on the folder list opens the folder selected there.
    if (GetFocus() == GetDlgItem(dialog, IdFolders) &&
        SendDlgItemMessageA(dialog, IdFolders, LB_GETCURSEL, 0, 0) >= 0) {
        // Enter with the focus on a selected folder entry opens that folder instead of reading the
        // name field.
        openSelectedFolder(dialog, d);
        return;
    }
    // The checks below run in order: empty name, wildcard, folder, missing parent, then the open
    // and save checks.
    const std::string typed = itemText(dialog, IdName);
    if (typed.empty()) {
        // An empty name gives a beep, and the dialog stays open.
        MessageBeep(MB_OK);
        return;
    }
    if (hasWildcard(typed)) {
        // A typed wildcard only refilters the current folder; the types list and filterIndex keep
        // their values.
        d.patterns = splitPatterns(typed);
        fillLists(dialog, d);
        return;
    }
    const std::string path = resolveTyped(d.folder, typed);
    // A typed name that is a folder opens that folder instead of being chosen.
    if (isFolder(path)) {
        navigate(dialog, d, path);
        return;
    }
    const std::string name = nameOf(path);
    // A file in a folder that does not exist is refused, for opening and saving alike.
    if (!isFolder(parentOf(path))) {
        refuse(dialog, d, path + "\nPath does not exist.\nCheck the path and try again.");
        return;
    }
    const bool present = exists(path);
    // Refuses only when opening with OFN_FILEMUSTEXIST; without that flag a missing file is
    // accepted.
    if (!d.saving && !present && (d.request->Flags & OFN_FILEMUSTEXIST)) {
        refuse(dialog, d, name + "\nFile not found.\nCheck the file name and try again.");
        return;
    }
    // Saving over an existing file asks for confirmation only with OFN_OVERWRITEPROMPT. Any answer
    // but Yes keeps the dialog open.
    if (d.saving && present && (d.request->Flags & OFN_OVERWRITEPROMPT)) {
        const int answer = MessageBoxA(dialog, (name + " already exists.\nDo you want to replace it?").c_str(),
                                       dialogTitle(d), MB_YESNO | MB_ICONWARNING);
        if (answer != IDYES) {
            SetFocus(GetDlgItem(dialog, IdName));
            return;
        }
    }
    // Stored before EndDialog, since runFileDialog reads it after runDialog returns.
    d.chosen = path;
    EndDialog(dialog, IDOK);
}

void initialise(HWND dialog, FileDialog& d) {
    SetWindowLongPtrA(dialog, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&d));
    for (const FilterEntry& entry : d.filters)
        SendDlgItemMessageA(dialog, IdTypes, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(entry.description.c_str()));
    // filterIndex is 1-based and the list's selection is 0-based. With no filters it stays 0 and
    // nothing is selected.
    if (d.filterIndex > 0) SendDlgItemMessageA(dialog, IdTypes, LB_SETCURSEL, d.filterIndex - 1, 0);
    fillLists(dialog, d);
    SetDlgItemTextA(dialog, IdName, d.initialName.c_str());
    // The whole name is selected so that typing replaces it.
    SendDlgItemMessageA(dialog, IdName, EM_SETSEL, 0, -1);
    SetFocus(GetDlgItem(dialog, IdName));
}

INT_PTR CALLBACK fileDialogProc(HWND dialog, UINT msg, WPARAM wParam, LPARAM lParam) {
    if (msg == WM_INITDIALOG) {
        initialise(dialog, *reinterpret_cast<FileDialog*>(lParam));
        return FALSE;  // the focus is placed already
    }
    FileDialog* d = fileDialogOf(dialog);
    if (!d || msg != WM_COMMAND) return FALSE;
    const int id = LOWORD(wParam), code = HIWORD(wParam);
    switch (id) {
    case IDOK: accept(dialog, *d); return TRUE;
    case IDCANCEL: EndDialog(dialog, IDCANCEL); return TRUE;
    case IdFiles: {
        const LRESULT index = SendDlgItemMessageA(dialog, IdFiles, LB_GETCURSEL, 0, 0);
        // Acts only on selection changes and double-clicks, and only with a row selected.
        if (index < 0 || (code != LBN_SELCHANGE && code != LBN_DBLCLK)) return TRUE;
        // A single click copies the file's name into the name field; a double-click also accepts
        // it.
        SetDlgItemTextA(dialog, IdName, listText(dialog, IdFiles, index).c_str());
        if (code == LBN_DBLCLK) accept(dialog, *d);
        return TRUE;
    }
    case IdFolders:
        // A single click only selects a folder; a double-click, or Enter through accept, opens it.
        if (code == LBN_DBLCLK) openSelectedFolder(dialog, *d);
        return TRUE;
    case IdTypes:
        if (code == LBN_SELCHANGE) {
            const LRESULT index = SendDlgItemMessageA(dialog, IdTypes, LB_GETCURSEL, 0, 0);
            // The bound check keeps an index past the filters from reading outside them.
            if (index >= 0 && static_cast<size_t>(index) < d->filters.size()) {
                d->patterns = d->filters[static_cast<size_t>(index)].patterns;
                // Stored 1-based and reported to the caller only when a file is chosen.
                d->filterIndex = static_cast<DWORD>(index + 1);
                fillLists(dialog, *d);
            }
        }
        return TRUE;
    default: return FALSE;
    }
}

DialogLayout fileDialogLayout(const FileDialog& d) {
    // The title comes from lpstrTitle or from the mode, and only the OK button's text differs
    // between open and save.
    DialogLayout layout{dialogTitle(d), 280, 186, {}};
    layout.controls = {
        label("Folder:", 7, 7, 30),
        {"STATIC", "", IdFolderPath, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 38, 7, 235, 8},
        label("File &name:", 7, 22, 150),
        editField(IdName, 7, 32, 150),
        label("&Files:", 7, 48, 150),
        listBox(IdFiles, 0, 7, 58, 150, 84),
        label("F&olders:", 164, 22, 109),
        listBox(IdFolders, 0, 164, 32, 109, 110),
        label("Files of &type:", 7, 146, 150),
        listBox(IdTypes, 0, 7, 156, 150, 24),
        pushButton(IDOK, d.saving ? "&Save" : "&Open", true, 164, 148, 52),
        pushButton(IDCANCEL, "Cancel", false, 221, 148, 52),
    };
    return layout;
}

// Where the dialog opens: the folder of a path already in the buffer (and its
// name in the field), else the initial folder asked for, else the current one.
void chooseStart(FileDialog& d) {
    const OPENFILENAMEA& request = *d.request;
    const std::string current = currentFolder();
    // strnlen stops at nMaxFile, so a buffer without a terminator is read no further than its
    // stated size.
    const std::string given(request.lpstrFile, strnlen(request.lpstrFile, request.nMaxFile));
    if (!given.empty()) {
        const std::string path = resolveTyped(current, given);
        // A given path that is a folder opens there with an empty name.
        if (isFolder(path)) {
            d.folder = path;
            return;
        }
        // A file in an existing folder opens that folder with the file's name filled in.
        if (isFolder(parentOf(path))) {
            d.folder = parentOf(path);
            d.initialName = nameOf(path);
            return;
        }
        // Otherwise the name is kept, but the folder falls back to lpstrInitialDir or the current
        // folder.
        d.initialName = nameOf(path);
    }
    // lpstrInitialDir is used only when it resolves to an existing folder.
    const bool initialFolder = request.lpstrInitialDir && isFolder(resolveTyped(current, request.lpstrInitialDir));
    d.folder = initialFolder ? resolveTyped(current, request.lpstrInitialDir) : current;
}

BOOL runFileDialog(LPOPENFILENAMEA request, bool saving) {
    // Cleared first so that success and Cancel both leave CommDlgExtendedError at 0.
    setExtendedError(0);
    if (!request) {
        setExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    // Windows takes the whole structure or the older one without its last three
    // members; nothing here reads or writes those members.
    if (request->lStructSize != sizeof(OPENFILENAMEA) && request->lStructSize != OPENFILENAME_SIZE_VERSION_400A) {
        setExtendedError(CDERR_STRUCTSIZE);
        return FALSE;
    }
    // lpstrFile is required; chooseStart reads the starting path from it.
    if (!request->lpstrFile || (request->hwndOwner && !IsWindow(request->hwndOwner))) {
        setExtendedError(CDERR_INITIALIZATION);
        return FALSE;
    }
    FileDialog d;
    d.request = request;
    d.saving = saving;
    d.filters = parseFilter(request->lpstrFilter);
    if (!d.filters.empty()) {
        // An nFilterIndex of 0 or past the end falls back to 1; with three filters, 5 becomes 1.
        d.filterIndex =
            request->nFilterIndex >= 1 && request->nFilterIndex <= d.filters.size() ? request->nFilterIndex : 1;
        d.patterns = d.filters[d.filterIndex - 1].patterns;
    } else {
        // With no filters every file is listed and filterIndex stays 0, so nFilterIndex is left as
        // the caller set it.
        d.patterns = {"*.*"};
    }
    // Called before runDialog, because initialise fills the lists from d.folder and the name field
    // from d.initialName.
    chooseStart(d);

    const INT_PTR result =
        runDialog(fileDialogLayout(d), request->hwndOwner, fileDialogProc, reinterpret_cast<LPARAM>(&d));
    if (result == -1) {
        setExtendedError(CDERR_DIALOGFAILURE);
        return FALSE;
    }
    // Cancel returns FALSE with no extended error.
    if (result != IDOK) return FALSE;
    // When storeChosenPath refuses the path, the call fails with FNERR_BUFFERTOOSMALL after the
    // dialog has closed, and nFilterIndex keeps its old value.
    if (!storeChosenPath(*request, d.chosen)) {
        setExtendedError(FNERR_BUFFERTOOSMALL);
        return FALSE;
    }
    if (d.filterIndex > 0) request->nFilterIndex = d.filterIndex;
    return TRUE;
}

}  // namespace

BOOL WINAPI GetOpenFileNameA(LPOPENFILENAMEA dialog) {
    // Opening and saving differ only in this flag, which selects the checks, the default title and
    // the OK button's text.
    return runFileDialog(dialog, false);
}

BOOL WINAPI GetSaveFileNameA(LPOPENFILENAMEA dialog) {
    return runFileDialog(dialog, true);
}
