// A small Win32 program for the end-to-end tests of the window layer: a window
// with a menu bar, a vertical scroll bar and text. It writes what it receives
// (menu commands, scroll codes, typed characters) to the log file named on its
// command line, one line each, so a test can drive it with real input and check.
// Plain Win32: it builds the same way against the real Windows headers.
#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// Menu command ids: the first two are File items acted on, the View items only show a checked and
// a grayed state.
constexpr int idHello = 101;
constexpr int idExit = 102;
constexpr int idChecked = 201;
constexpr int idGrayed = 202;
// Highest scroll position; WinMain sets the range 0 to 20 and onScroll clamps to it.
constexpr int scrollMax = 20;

std::FILE* logFile = nullptr;
bool painted = false;
// Text shown on the window's second line; each input handler rewrites it and invalidates the
// window so the next paint shows it.
char lastInput[64] = "nothing yet";

// Flushes after every line so a test that reads the log while the program runs sees each line at
// once.
void logLine(const char* format, int value) {
    std::fprintf(logFile, format, value);
    std::fputc('\n', logFile);
    std::fflush(logFile);
}

// Logs the raw code before acting, so ignored codes still appear in the log; lines move by 1,
// pages by 5, thumb codes jump to the thumb. At 18, SB_PAGEDOWN gives 23, clamped to 20.
void onScroll(HWND window, int code, int thumb) {
    logLine("vscroll %d", code);
    int pos = GetScrollPos(window, SB_VERT);
    switch (code) {
    case SB_LINEUP: pos -= 1; break;
    case SB_LINEDOWN: pos += 1; break;
    case SB_PAGEUP: pos -= 5; break;
    case SB_PAGEDOWN: pos += 5; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: pos = thumb; break;
    // Other codes return before clamping, leaving the position and the shown text as they were.
    default: return;
    }
    pos = pos < 0 ? 0 : pos > scrollMax ? scrollMax : pos;
    SetScrollPos(window, SB_VERT, pos, TRUE);
    std::snprintf(lastInput, sizeof lastInput, "scroll position %d", pos);
    InvalidateRect(window, nullptr, TRUE);
}

void onPaint(HWND window) {
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    SelectObject(dc, GetStockObject(ANSI_FIXED_FONT));
    SetTextColor(dc, RGB(0, 0, 128));
    SetBkColor(dc, RGB(255, 255, 224));
    const char* title = "Hello from the window layer";
    TextOutA(dc, 10, 10, title, static_cast<int>(std::strlen(title)));
    SetTextColor(dc, RGB(0, 0, 0));
    SetBkColor(dc, RGB(255, 255, 255));
    TextOutA(dc, 10, 40, lastInput, static_cast<int>(std::strlen(lastInput)));
    EndPaint(window, &paint);
    // Logs "painted 1" on the first paint only, a single marker that the window has been drawn.
    if (!painted) {
        painted = true;
        logLine("painted %d", 1);
    }
}

LRESULT CALLBACK demoWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_COMMAND:
        logLine("command %d", LOWORD(wParam));
        // The command is logged first; destroying the window then logs "destroy 0" and ends the
        // message loop.
        if (LOWORD(wParam) == idExit) DestroyWindow(window);
        if (LOWORD(wParam) == idHello) {
            std::snprintf(lastInput, sizeof lastInput, "menu command %d", LOWORD(wParam));
            InvalidateRect(window, nullptr, TRUE);
        }
        return 0;
    case WM_VSCROLL: onScroll(window, LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_CHAR:
        logLine("char %d", static_cast<int>(wParam));
        std::snprintf(lastInput, sizeof lastInput, "typed character %d", static_cast<int>(wParam));
        InvalidateRect(window, nullptr, TRUE);
        return 0;
    case WM_PAINT: onPaint(window); return 0;
    case WM_DESTROY:
        logLine("destroy %d", 0);
        // PostQuitMessage makes GetMessageA return 0, which ends the loop in WinMain.
        PostQuitMessage(0);
        return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
    }
}

HMENU buildMenuBar() {
    HMENU file = CreatePopupMenu();
    AppendMenuA(file, MF_STRING, idHello, "&Hello");
    AppendMenuA(file, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(file, MF_STRING, idExit, "E&xit");
    HMENU view = CreatePopupMenu();
    AppendMenuA(view, MF_STRING | MF_CHECKED, idChecked, "&Checked");
    AppendMenuA(view, MF_STRING | MF_GRAYED, idGrayed, "&Grayed");
    HMENU bar = CreateMenu();
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
    AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), "&View");
    return bar;
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand) {
    // The whole command line is taken as the log path; exit codes 2, 3 and 4 tell apart a log,
    // class or window failure.
    logFile = std::fopen(commandLine, "w");
    if (!logFile) return 2;

    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = demoWindowProc;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = "NibwiseDemo";
    if (!RegisterClassExA(&windowClass)) return 3;

    HWND window = CreateWindowExA(0, "NibwiseDemo", "Nibwise demo", WS_OVERLAPPEDWINDOW | WS_VSCROLL, 100, 100, 400,
                                  300, nullptr, buildMenuBar(), instance, nullptr);
    if (!window) return 4;
    // The range is set without a redraw; the SetScrollPos that follows redraws the bar.
    SetScrollRange(window, SB_VERT, 0, scrollMax, FALSE);
    SetScrollPos(window, SB_VERT, 0, TRUE);
    ShowWindow(window, showCommand);
    UpdateWindow(window);

    MSG message;
    while (GetMessageA(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    std::fclose(logFile);
    // After WM_QUIT, wParam holds the 0 given to PostQuitMessage.
    return static_cast<int>(message.wParam);
}
