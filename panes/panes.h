// The three child windows of the main window: offsets, byte values, characters.
#ifndef NIBWISE_PANES_PANES_H
#define NIBWISE_PANES_PANES_H

#include <windows.h>

struct OffsetPane {
    HWND window;
    OffsetPane();
    void create(HWND parent, HINSTANCE instance);
    int hexLayoutWidth() const;
    int octalLayoutWidth() const;
};

struct HexPane {
    HWND window;
    HexPane();
    void create(HWND parent, HINSTANCE instance);
    int hexLayoutWidth() const;
    int octalLayoutWidth() const;
};

struct AsciiPane {
    HWND window;
    AsciiPane();
    void create(HWND parent, HINSTANCE instance);
    int hexLayoutWidth() const;
    int octalLayoutWidth() const;
};

extern OffsetPane offsetPane;
extern HexPane hexPane;
extern AsciiPane asciiPane;

LRESULT CALLBACK offsetPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK hexPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK asciiPaneProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Gives the keyboard to the pane that activePane names.
void focusActivePane();

// The right-button menu of the data and ASCII panes; the previous one in menuSlot is destroyed.
BOOL showContextMenu(HMENU& menuSlot, HWND owner, int x, int y);
extern HMENU contextMenu;

#endif
