// Bringing the editor up: document, settings, font, brush, menus, main window, panes.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "model/colour_settings.h"
#include "model/editor.h"
#include "model/settings.h"
#include "model/undo_history.h"
#include "panes/panes.h"
#include "shell/menus.h"
#include "shell/shell.h"

namespace {

const int settingCapacity = 1024;
const int longestPath = 1023;  // what fileName holds besides its terminating zero

// Skips blanks, takes a sign, stops at the first non-digit; 0 without digits.
long long decimalValue(const char* text) {
    return std::strtoll(text, nullptr, 10);
}

void readColourSettings() {
    char text[settingCapacity];
    for (const ColourSetting& colour : colourSettings) {
        if (readSetting(colour.name, text, settingCapacity))
            editor.*colour.field = static_cast<COLORREF>(static_cast<unsigned long long>(decimalValue(text)));
    }
}

// The font chooser gives heights of 4 to 200 pixels, negative for a character
// height. Anything else cannot come from it, and a huge one would make a window
// and buffers of gigantic size: such a setting counts as missing.
const long long smallestFontHeight = 4;
const long long largestFontHeight = 200;

int fontHeightSetting() {
    char text[settingCapacity];
    if (readSetting("FontSize", text, settingCapacity)) {
        const long long height = decimalValue(text);
        const long long magnitude = height < 0 ? -height : height;
        if (magnitude >= smallestFontHeight && magnitude <= largestFontHeight) return static_cast<int>(height);
    }
    writeSetting("FontSize", "14");
    return 14;
}

// A stored name too long for the face-name field counts as missing rather than being cut.
void fontNameSetting(char* faceName, size_t capacity) {
    char text[settingCapacity];
    if (!readSetting("FontName", text, settingCapacity) || std::strlen(text) >= capacity) {
        writeSetting("FontName", "Courier New");
        std::strcpy(text, "Courier New");
    }
    std::strcpy(faceName, text);
}

void createFont() {
    LOGFONTA description;
    std::memset(&description, 0, sizeof description);
    description.lfHeight = fontHeightSetting();
    fontNameSetting(description.lfFaceName, sizeof description.lfFaceName);
    editor.font = CreateFontIndirectA(&description);
}

void registerMainWindowClass(HINSTANCE instance) {
    WNDCLASSEXA windowClass;
    std::memset(&windowClass, 0, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, "ProgramIcon");
    windowClass.hIconSm = windowClass.hIcon;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
    windowClass.lpszClassName = "Nibwise";
    RegisterClassExA(&windowClass);
}

}  // namespace

int createMainWindow(HWND parent, DWORD style, int x, int y, HINSTANCE instance, const char* path) {
    if (editor.mainWindow) return 0;
    if (!path) path = "";

    editor.parentWindow = parent;
    editor.windowStyle = style | WS_VSCROLL;

    undoHistory.clear();  // a new editor has nothing to undo
    bool mustOpen = false;
    const bool pathFits = std::strlen(path) <= static_cast<size_t>(longestPath);
    if (path[0] == '\0') {
        mustOpen = true;
    } else if (!pathFits || editor.loadFile(path) != 0) {
        // A path longer than fileName can hold is refused like one that cannot be read.
        reportLoadFailure(path);
        mustOpen = true;
    }

    editor.topRow = 0;
    editor.bottomRow = editor.document.rowCount < editor.visibleRows ? editor.document.rowCount : editor.visibleRows;
    editor.cursorRow = 0;

    readColourSettings();

    LOGBRUSH brush;
    brush.lbStyle = BS_SOLID;
    brush.lbColor = editor.backgroundColor;
    brush.lbHatch = 0;
    editor.backgroundBrush = CreateBrushIndirect(&brush);

    createFont();
    buildMenuBar();
    registerMainWindowClass(instance);

    editor.instance = instance;
    computeLayout();

    editor.document.fileName[0] = '\0';
    if (pathFits) std::strcpy(editor.document.fileName, path);
    editor.mainWindow = CreateWindowExA(WS_EX_CLIENTEDGE, "Nibwise", mainWindowTitle().c_str(), editor.windowStyle, x,
                                        y, editor.windowWidth, editor.windowHeight, editor.parentWindow, editor.menuBar,
                                        instance, nullptr);

    if (mustOpen) {
        SendMessageA(editor.mainWindow, WM_COMMAND, commandOpen, 0);
        if (editor.document.size == -1) return 2;
    }

    ShowWindow(editor.mainWindow, SW_SHOWNORMAL);
    UpdateWindow(editor.mainWindow);
    storeWindowPosition(editor.mainWindow);

    offsetPane.create(editor.mainWindow, instance);
    hexPane.create(editor.mainWindow, instance);
    asciiPane.create(editor.mainWindow, instance);
    ShowWindow(offsetPane.window, SW_SHOWNORMAL);
    ShowWindow(hexPane.window, SW_SHOWNORMAL);
    ShowWindow(asciiPane.window, SW_SHOWNORMAL);
    UpdateWindow(offsetPane.window);
    UpdateWindow(hexPane.window);
    UpdateWindow(asciiPane.window);

    focusActivePane();
    return 1;
}
