// The one record of the whole editor state, and the document it edits.
#ifndef NIBWISE_MODEL_EDITOR_H
#define NIBWISE_MODEL_EDITOR_H

#include <windows.h>

struct Document {
    unsigned char* data;    // zero-filled buffer: the document, then spare room
    int size;               // document bytes in data
    int rowCount;           // rows of bytesPerRow, with a row kept for the end position
    int lastFoundOffset;    // offset of Find's last hit, -1 for none
    char searchText[1024];  // the text last searched for
    char fileName[1024];    // path of the document
    Document();
};

// The panes as activePane names them (the data pane in either layout, or the ASCII
// pane) and as hitTest takes them (the data pane's two layouts told apart).
enum PaneKind {
    paneKindHex = 0,
    paneKindOctal = 1,
    paneKindAscii = 2,
    paneKindData = paneKindHex,
};

// What an edit did, so that its caller can bring the view up to date.
enum EditResult {
    editUnchanged = 0,  // nothing changed
    editChanged = 1,    // the document changed
    editPageMoved = 2,  // the document changed and the page moved up to the cursor's row
};

// How a save ended: saveFile gives the first three, Save As also saveCancelled.
enum SaveResult {
    saveDone = 0,
    saveCannotCreate = -1,
    saveWriteError = -2,
    saveCancelled = 1,  // the user cancelled the Save dialog; nothing was written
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
    int activePane;  // a PaneKind: paneKindData or paneKindAscii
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
    // A selection runs from the cursor to the anchor; both anchor fields are -1 without one.
    bool hasSelection() const;
    void clearSelection();
    void goToRow(int row);
    // Puts the cursor's row at the top of the page, which may then reach past the end.
    void putCursorRowOnTop();
    // The selected bytes of the document (never the end position's): false when none.
    bool selectedBytes(int& start, int& count) const;
    int deleteSelection();           // an EditResult
    int insertZeros(int count);      // an EditResult
    int loadFile(const char* path);  // 0 / -1
    int saveFile(const char* path);  // a SaveResult: 0 / -1 / -2
};

extern Editor editor;

#endif
