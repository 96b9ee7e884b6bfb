// Control ids of the common dialogs, shared with the tests that drive them.
#ifndef NIBWISE_COMDLG_DIALOG_IDS_H
#define NIBWISE_COMDLG_DIALOG_IDS_H

namespace nw::comdlg {

enum FileDialogId {
    IdFolderPath = 1101,
    IdName = 1102,
    IdFiles = 1103,
    IdFolders = 1104,
    IdTypes = 1105,
};

enum ColorDialogId {
    IdBasic = 1201,
    IdCustom = 1202,
    IdPreview = 1203,
    IdRed = 1204,
    IdGreen = 1205,
    IdBlue = 1206,
    IdAddCustom = 1207,
};

enum FontDialogId {
    IdFamilies = 1301,
    IdStyles = 1302,
    IdSizeField = 1303,
    IdSizes = 1304,
    IdSample = 1305,
};

}  // namespace nw::comdlg

#endif
