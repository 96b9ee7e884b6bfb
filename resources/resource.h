// Control ids of the dialog templates in nibwise.rc, shared with the dialog procedures.
#ifndef NIBWISE_RESOURCE_H
#define NIBWISE_RESOURCE_H

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif

// "FindDlg"
#define IDC_FIND_TEXT 300
#define IDC_FIND_FIRST_MODE 311
#define IDC_FIND_ASCII 313
#define IDC_FIND_OK 320
#define IDC_FIND_CANCEL 321

// "AboutDlg"
#define IDC_ABOUT_OK 400
#define IDC_ABOUT_EXAMPLE 401
#define IDC_ABOUT_EXPLANATION 402

// "HexColorsDlg"
#define IDC_COLORS_LIST 600
#define IDC_COLORS_DONE 601
#define IDC_COLORS_CHANGE 602

// "HexInsertDlg"
#define IDC_INSERT_COUNT 700
#define IDC_INSERT_OK 701
#define IDC_INSERT_CANCEL 702

// "GoToDlg"
#define IDC_GOTO_OFFSET 800
#define IDC_GOTO_OK 801
#define IDC_GOTO_CANCEL 802

#endif
