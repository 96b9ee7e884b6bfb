// Start-up, layout, the view switch, the fixed size, the end of the program and hosted use.
#include "tests/app/editor_fixture.h"

namespace {

// Maps only the pane's top-left corner from screen to main-window client coordinates, then adds
// back the outer width and height; a 350-pixel-wide pane whose corner lies 42 pixels right of the
// client origin gives left 42 and right 392.
RECT paneRectInMain(HWND pane) {
    RECT rect;
    GetWindowRect(pane, &rect);
    POINT topLeft{rect.left, rect.top};
    ScreenToClient(editor.mainWindow, &topLeft);
    return RECT{topLeft.x, topLeft.y, topLeft.x + (rect.right - rect.left), topLeft.y + (rect.bottom - rect.top)};
}

// Reads the check mark of a View menu item by command id, so it finds the item wherever it sits in
// the menu.
bool checked(int command) {
    return (GetMenuState(editor.viewMenu, command, MF_BYCOMMAND) & MF_CHECKED) != 0;
}

// Returns "<missing>" when readSetting reports failure, so a test can tell an absent setting apart
// from one that holds an empty text.
std::string setting(const char* name) {
    char text[1024] = "";
    return readSetting(name, text, sizeof text) ? text : "<missing>";
}

// The 1100-byte buffer holds the caption of a window titled with a long file path; longer captions
// are cut by GetWindowTextA.
std::string title(HWND window) {
    char text[1100] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

using StartUp = EditorTest;

// The three panes are 6, 50 and 19 character cells of 7 pixels (42, 350 and 133), which add up to
// the 75 cells in the window width; each pane is as tall as the pane height and sits at the client
// top.
TEST_F(StartUp, ShowsTheFileInAWindowSizedFromTheDefaultFont) {
    start(sequence(40));
    EXPECT_EQ(title(editor.mainWindow), "Nibwise - " + path());
    EXPECT_EQ(editor.lineHeight, 14);
    EXPECT_EQ(editor.charWidth, 7);
    EXPECT_EQ(editor.paneHeight, 361);
    EXPECT_EQ(editor.windowHeight, 361 + GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYMENU) + 11);
    EXPECT_EQ(editor.windowWidth, 75 * 7 + 3 * GetSystemMetrics(SM_CXFRAME) + GetSystemMetrics(SM_CYVSCROLL) + 1);
    RECT window;
    GetWindowRect(editor.mainWindow, &window);
    EXPECT_EQ(window.right - window.left, editor.windowWidth);
    EXPECT_EQ(window.bottom - window.top, editor.windowHeight);

    struct Pane {
        const char* name;
        HWND window;
        int x, width;
    };
    const Pane panes[] = {
        {"offset", offsetPane.window, 0, 42}, {"data", hexPane.window, 42, 350}, {"ascii", asciiPane.window, 392, 133}};
    for (const Pane& pane : panes) {
        SCOPED_TRACE(pane.name);
        const RECT rect = paneRectInMain(pane.window);
        EXPECT_EQ(rect.left, pane.x);
        EXPECT_EQ(rect.top, 0);
        EXPECT_EQ(rect.right - rect.left, pane.width);
        EXPECT_EQ(rect.bottom - rect.top, 361);
    }
    EXPECT_TRUE(checked(commandHexView));
    EXPECT_FALSE(checked(commandOctalView));
    EXPECT_EQ(GetFocus(), hexPane.window);
    EXPECT_EQ(setting("FontSize"), "14");
    EXPECT_EQ(setting("FontName"), "Courier New");
    // Row 2 begins at byte 32, which the offset pane shows as hex 20 right-aligned in four cells;
    // row 1 of the data pane begins with bytes 16 and 17, shown as 10 and 11.
    EXPECT_EQ(text(offsetPane.window, 1, 2, 4), "  20");
    EXPECT_EQ(text(hexPane.window, 1, 1, 6), "10 11 ");
}

// A 40-character face name is not used: the stored name is replaced by the default and the
// character width stays that of the default font.
TEST_F(StartUp, AFaceNameTooLongForTheFontCountsAsMissing) {
    writeSetting("FontName", std::string(40, 'X').c_str());
    start(sequence(4));
    EXPECT_EQ(setting("FontName"), "Courier New");
    EXPECT_EQ(editor.charWidth, 7);
}

// One stored FontSize text and the value the setting is expected to hold once start-up has checked
// it.
struct FontSizeCase {
    const char* stored;
    const char* kept;  // what the setting holds after start-up
};

class StoredFontSize : public EditorTest, public ::testing::WithParamInterface<FontSizeCase> {};

// Heights the font chooser cannot give (4 to 200 pixels, either sign) count as missing.
TEST_P(StoredFontSize, OnlyHeightsTheChooserCanGiveAreUsed) {
    writeSetting("FontSize", GetParam().stored);
    start(sequence(4));
    EXPECT_EQ(setting("FontSize"), GetParam().kept);
    // Only when the stored value was replaced by the default are the metrics compared with the
    // default font; the width under 700 pixels shows that the rejected height never reached the
    // layout.
    if (std::string(GetParam().kept) == "14") {
        EXPECT_EQ(editor.lineHeight, 14);
        EXPECT_EQ(editor.charWidth, 7);
        RECT window;
        GetWindowRect(editor.mainWindow, &window);
        EXPECT_EQ(window.right - window.left, editor.windowWidth);
        EXPECT_LT(window.right - window.left, 700);
    }
    EXPECT_EQ(text(hexPane.window, 1, 0, 6), "00 01 ");
}

// 201 and -201 lie just outside 4 to 200, 3 and -3 just below, and 0 and x give no usable height,
// so each is replaced by 14; 4 and -200 sit on the bounds and are kept.
const FontSizeCase fontSizeCases[] = {
    {"99999", "14"}, {"-99999", "14"}, {"201", "14"}, {"-201", "14"}, {"3", "14"},
    {"-3", "14"},    {"0", "14"},      {"x", "14"},   {"4", "4"},     {"-200", "-200"},
};
INSTANTIATE_TEST_SUITE_P(Settings, StoredFontSize, ::testing::ValuesIn(fontSizeCases));

TEST_F(StartUp, TheOctalViewWidensTheWindowAndMovesTheAsciiPane) {
    start(Bytes{0x5A, 0xFF});
    const int hexWidth = editor.windowWidth;
    menu('V', 'O');
    EXPECT_EQ(editor.octalMode, 1);
    // In octal each byte takes four cells ("132 ") instead of three ("5a "), so 16 bytes add 16
    // cells of 7 pixels, 112 pixels in all.
    EXPECT_EQ(editor.windowWidth, hexWidth + 16 * 7);
    // 66 cells are 16 bytes of 4 cells plus 2, as the hex data pane's 50 cells are 16 of 3 plus 2.
    EXPECT_EQ(paneRectInMain(hexPane.window).right - paneRectInMain(hexPane.window).left, 66 * 7);
    EXPECT_EQ(paneRectInMain(asciiPane.window).left, (6 + 66) * 7);
    EXPECT_TRUE(checked(commandOctalView));
    EXPECT_FALSE(checked(commandHexView));
    // 0x5A is 132 in octal and 0xFF is 377.
    EXPECT_EQ(text(hexPane.window, 1, 0, 8), "132 377 ");
    EXPECT_EQ(GetFocus(), hexPane.window);

    menu('V', 'H');
    EXPECT_EQ(editor.octalMode, 0);
    EXPECT_EQ(editor.windowWidth, hexWidth);
    // Back in hex the ASCII pane again starts after 6 plus 50 cells, at 392 pixels.
    EXPECT_EQ(paneRectInMain(asciiPane.window).left, 392);
    EXPECT_EQ(text(hexPane.window, 1, 0, 6), "5a ff ");
}

TEST_F(StartUp, AResizeSnapsBackWhileAMoveStays) {
    start(sequence(4));
    // The user's resize is undone: the window returns to the size the layout computed, while a
    // move is kept and stored in windowX and windowY.
    h.userResize(editor.mainWindow, 300, 200);
    h.pump();
    RECT window;
    GetWindowRect(editor.mainWindow, &window);
    EXPECT_EQ(window.right - window.left, editor.windowWidth);
    EXPECT_EQ(window.bottom - window.top, editor.windowHeight);

    h.userMove(editor.mainWindow, 210, 170);
    h.pump();
    GetWindowRect(editor.mainWindow, &window);
    EXPECT_EQ(window.left, 210);
    EXPECT_EQ(window.top, 170);
    EXPECT_EQ(editor.windowX, 210);
    EXPECT_EQ(editor.windowY, 170);
    EXPECT_EQ(window.right - window.left, editor.windowWidth);
}

TEST_F(StartUp, ExitQuitsAtOnceWithoutDestroyingTheWindow) {
    start(sequence(4));
    menu('F', 'X');
    // A false result from pump means a quit message reached the loop.
    EXPECT_FALSE(h.pump());
    EXPECT_TRUE(IsWindow(editor.mainWindow));  // Exit does not destroy the window first
}

TEST_F(StartUp, TheCloseBoxEndsTheProgram) {
    start(sequence(4));
    const HWND main = editor.mainWindow;
    h.closeBox(main);
    EXPECT_FALSE(h.pump());
    EXPECT_FALSE(IsWindow(main));
}

TEST_F(StartUp, ASecondStartWhileTheWindowExistsDoesNothing) {
    start(sequence(4));
    const HWND main = editor.mainWindow;
    // While a main window exists, createMainWindow returns 0 and leaves the existing window in
    // place.
    EXPECT_EQ(createMainWindow(nullptr, WS_OVERLAPPEDWINDOW, 0, 0, GetModuleHandleA(nullptr), path().c_str()), 0);
    EXPECT_EQ(editor.mainWindow, main);
}

// A host that notes the editor's width whenever the editor tells it about its size.
int hostSizes = 0;
// Globals, because a window procedure has no test object; Hosted::SetUp resets both for each test.
int editorWidthSeen = 0;
LRESULT CALLBACK hostProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only a WM_SIZE with both parameters zero is counted; a resized host window's own WM_SIZE
    // carries its client size in lParam.
    if (message == WM_SIZE && wParam == 0 && lParam == 0) {
        ++hostSizes;
        RECT rect;
        GetWindowRect(editor.mainWindow, &rect);
        editorWidthSeen = rect.right - rect.left;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

class Hosted : public EditorTest {
protected:
    void SetUp() override {
        WNDCLASSEXA hostClass{};
        hostClass.cbSize = sizeof hostClass;
        hostClass.lpfnWndProc = hostProc;
        hostClass.lpszClassName = "Host";
        RegisterClassExA(&hostClass);
        host = CreateWindowExA(0, "Host", "Host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 900, 600, nullptr, nullptr,
                               nullptr, nullptr);
        hostSizes = 0;
        editorWidthSeen = 0;
    }
    // Parent window for the editor in these tests, 900 by 600 pixels, large enough to hold it.
    HWND host = nullptr;
};

TEST_F(Hosted, AChildEditorHasNoMenuCaptionOrFrameInItsSize) {
    start(sequence(40), host, WS_CHILD | WS_VISIBLE);
    EXPECT_EQ(GetParent(editor.mainWindow), host);
    EXPECT_EQ(editor.windowStyle, static_cast<DWORD>(WS_CHILD | WS_VISIBLE | WS_VSCROLL));
    EXPECT_EQ(editor.windowHeight, editor.paneHeight);
    // As a child, the frame term is 3 pixels instead of three frame widths, and the height is just
    // the pane height, with no caption or menu.
    EXPECT_EQ(editor.windowWidth, 75 * 7 + 3 * 1 + GetSystemMetrics(SM_CYVSCROLL) + 1);
    EXPECT_EQ(text(hexPane.window, 1, 0, 6), "00 01 ");
}

TEST_F(Hosted, ViewSwitchesTellTheHost) {
    start(sequence(40), host, WS_CHILD | WS_VISIBLE);
    const int before = hostSizes;
    // "View in &Octal", past Open, Save As, Cut, Copy, Paste and View in Hex.
    answerMenuWith({VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN});
    // The right click opens the data pane's context menu, which the queued keys answer.
    h.click(hexPane.window, 20, 20, be::ButtonRight);
    h.pump();
    EXPECT_GT(hostSizes, before);  // the resize it causes applies the view once more
    EXPECT_EQ(editor.octalMode, 1);
    // 91 cells are the 75 of the hex layout plus 16 for the wider octal bytes.
    EXPECT_EQ(editorWidthSeen, 91 * 7 + 3 * 1 + GetSystemMetrics(SM_CYVSCROLL) + 1);
}

TEST_F(Hosted, DestroyingTheEditorOnlyForgetsItsWindow) {
    start(sequence(40), host, WS_CHILD | WS_VISIBLE);
    DestroyWindow(host);
    EXPECT_EQ(editor.mainWindow, nullptr);
    EXPECT_TRUE(h.pump());  // no WM_QUIT: the host's program goes on
}

TEST_F(Hosted, CancellingTheFirstOpenClosesTheEditorButNotTheProgram) {
    // Escape cancels the Open dialog that start-up shows for an empty path.
    answerModals({[&](HWND) { h.key(VK_ESCAPE, 27); }});
    // A cancelled first Open makes createMainWindow return 2 and leaves no window, panes or
    // document, with the size still -1.
    EXPECT_EQ(createMainWindow(host, WS_CHILD | WS_VISIBLE, 0, 0, GetModuleHandleA(nullptr), ""), 2);
    EXPECT_EQ(editor.mainWindow, nullptr);
    EXPECT_EQ(editor.document.size, -1);
    EXPECT_EQ(hexPane.window, nullptr);  // no pane was made
    EXPECT_TRUE(IsWindow(host));
    EXPECT_TRUE(h.pump());
}

}  // namespace
