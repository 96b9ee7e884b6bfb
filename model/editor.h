// The one record of the whole editor state, and the document it edits.
#ifndef NIBWISE_MODEL_EDITOR_H
#define NIBWISE_MODEL_EDITOR_H

#include <windows.h>

struct Document {
    unsigned char* data;        // zero-filled buffer: the document, then spare room
    int size;                   // document bytes in data
    int rowCount;               // rows of bytesPerRow, with a row kept for the end position
    int lastFoundOffset;        // offset of Find's last hit, -1 for none
    char searchText[1024];      // the text last searched for
    char fileName[1024];        // path of the document
    Document();
};

struct Editor {
    int visibleRows;
    int bytesPerRow;
    COLORREF activeCursorColor;
    COLORREF inactiveCursorColor;
    COLORREF textColor;
    COLORREF backgroundColor;
    COLORREF selectionColor;
    int paneHeight;
    int windowHeight;
    int windowWidth;
    int windowX;
    int windowY;
    int charWidth;
    int lineHeight;
    int octalMode;
    int activePane;
    int cursorRow;
    int topRow;
    int bottomRow;
    int cursorOffset;
    int cursorScreenRow;
    int cursorColumn;
    int cursorDigit;
    int anchorScreenRow;
    int anchorColumn;
    Document document;
    DWORD windowStyle;
    HBRUSH backgroundBrush;
    HFONT font;
    HDC deviceContext;
    HINSTANCE instance;
    HWND parentWindow;
    HWND mainWindow;
    HMENU menuBar;
    HMENU fileMenu;
    HMENU editMenu;
    HMENU viewMenu;

    Editor();
    int offsetOf(int row, int column) const;
    int rowOf(int offset) const;
    void rowColumnOf(int offset, int& row, int& column) const;
    void recountRows();
    void goToRow(int row);
    void deleteSelection();
    void insertZeros(int count);
    int loadFile(const char* path);     // 0 / -1
    int saveFile(const char* path);     // 0 / -1 / -2
};

extern Editor editor;

#endif
