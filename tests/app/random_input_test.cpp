// A seeded random walk through everything a user can do to the editor: keys,
// digits and characters, clicks and drags in every pane, the wheel and the scroll
// bar, every command, clipboard texts, and random answers to every dialog. After
// each step the editor record must be consistent and every visible cell must show
// the byte at its offset. A failure prints its seed and a shortened list of the
// steps that reproduce it.
//
// NIBWISE_RANDOM_SEED picks another seed, NIBWISE_RANDOM_STEPS the number of steps
// (bench/random_input_long.sh runs a million), NIBWISE_RANDOM_TRACE=1 prints every
// step before it runs (for a crash, which cannot be shortened in-process), and
// NIBWISE_RANDOM_SHOT=file.png saves the window as it was when a check failed.
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <sstream>

#include <gtest/gtest.h>

#include "app/app_state.h"
#include "layer/kernel_temp_folder.h"
#include "model/buffer.h"
#include "model/codecs.h"
#include "model/editor.h"
#include "model/settings.h"
#include "panes/panes.h"
#include "shell/shell.h"
#include "testing/dialog_driver.h"
#include "testing/harness.h"
#include "user/window_manager.h"

namespace {

namespace be = nw::backend;
namespace nt = nw::testing;

// The documents every walk starts on.
enum class DocumentKind { Empty, OneByte, Thousand, SeventyThousandRows };
const DocumentKind documentKinds[] = {DocumentKind::Empty, DocumentKind::OneByte, DocumentKind::Thousand,
                                      DocumentKind::SeventyThousandRows};
const char* const documentNames[] = {"empty.bin", "one.bin", "thousand.bin", "rows.bin"};

Bytes documentBytes(DocumentKind kind, uint32_t seed) {
    static const size_t sizes[] = {0, 1, 1000, 70000 * 16 - 1};
    Bytes bytes(sizes[static_cast<int>(kind)]);
    std::mt19937 random(seed);
    // Mostly printable, so that Find has words to hit, with every byte value among them.
    for (unsigned char& b : bytes)
        b = random() % 4 ? static_cast<unsigned char>('a' + random() % 26) : static_cast<unsigned char>(random());
    return bytes;
}

enum class Kind { Key, Character, Click, Drag, Wheel, ScrollBar, Command, Paste };

struct Step {
    Kind kind;
    int a = 0, b = 0, c = 0, d = 0, e = 0;
    uint32_t seed = 0;  // drives the answers to the dialogs this step opens
    std::string text;
};

const int keys[] = {VK_LEFT, VK_RIGHT, VK_UP,     VK_DOWN,   VK_PRIOR, VK_NEXT,
                    VK_HOME, VK_END,   VK_INSERT, VK_DELETE, VK_TAB};
const int commands[] = {commandOpen,      commandSaveAs,     commandExit,         commandFind,        commandAbout,
                        commandCut,       commandCopy,       commandPaste,        commandInsertChars, commandHexView,
                        commandOctalView, commandChangeFont, commandChangeColors, commandCloseEditor};
const char* const paneNames[] = {"offset", "data", "ascii"};

std::string quoted(const std::string& text) {
    std::string shown = "\"";
    for (unsigned char ch : text) {
        char escape[8];
        if (ch >= 0x20 && ch < 0x7F && ch != '"' && ch != '\\') shown += static_cast<char>(ch);
        else {
            std::snprintf(escape, sizeof escape, "\\x%02X", ch);
            shown += escape;
        }
    }
    return shown + "\"";
}

std::string describe(const Step& s) {
    std::ostringstream out;
    switch (s.kind) {
    case Kind::Key: out << "key vk=" << s.a; break;
    case Kind::Character: out << "char 0x" << std::hex << s.a << std::dec; break;
    case Kind::Click:
        out << (s.d == be::ButtonRight ? "right " : "") << (s.e == 2 ? "double " : "") << "click " << paneNames[s.a]
            << " (" << s.b << "," << s.c << ")";
        break;
    case Kind::Drag:
        out << "drag " << paneNames[s.a] << " (" << s.b << "," << s.c << ")->(" << s.d << "," << s.e << ")";
        break;
    case Kind::Wheel: out << "wheel " << paneNames[s.a] << " delta " << s.b; break;
    case Kind::ScrollBar:
        out << "scroll bar "
            << (s.a == 0   ? "up arrow"
                : s.a == 1 ? "down arrow"
                : s.a == 2 ? "track"
                           : "thumb drag")
            << " y=" << s.b;
        break;
    case Kind::Command: out << "command " << s.a; break;
    case Kind::Paste: out << "paste " << quoted(s.text) << (s.a ? " by command" : " by Ctrl+V"); break;
    }
    if (s.kind == Kind::Command || s.kind == Kind::Key || s.kind == Kind::Character || s.kind == Kind::Paste ||
        (s.kind == Kind::Click && s.d == be::ButtonRight))
        out << " [answers " << s.seed << "]";
    return out.str();
}

std::string randomText(std::mt19937& random, const std::string& alphabet, int longest) {
    std::string text(random() % (longest + 1), ' ');
    for (char& ch : text) ch = alphabet[random() % alphabet.size()];
    return text;
}

// Clipboard texts: digit text of the current view, characters, and text no view accepts.
std::string clipboardText(std::mt19937& random) {
    switch (random() % 6) {
    case 0: return randomText(random, "0123456789abcdefABCDEF ", 40);
    case 1: return randomText(random, "01234567 ", 40);
    case 2: {
        std::string digits;
        for (int i = random() % 20; i > 0; --i) {
            char cell[8];
            std::snprintf(cell, sizeof cell, random() % 2 ? "%02x " : "%03o ", static_cast<unsigned>(random() % 256));
            digits += cell;
        }
        return digits;
    }
    case 3: return randomText(random, "the quick brown fox, 0123 ~!@#", 60);
    case 4: {
        std::string bytes(random() % 30, ' ');
        for (char& ch : bytes) ch = static_cast<char>(1 + random() % 255);
        return bytes;
    }
    default: return randomText(random, "0123456789abcdefxyz\t\r\n", 12);
    }
}

Step randomStep(std::mt19937& random) {
    Step s;
    s.seed = random();
    const int roll = static_cast<int>(random() % 100);
    auto pick = [&](int low, int high) {
        return low + static_cast<int>(random() % static_cast<unsigned>(high - low + 1));
    };
    if (roll < 26) {
        s.kind = Kind::Key;
        s.a = keys[random() % std::size(keys)];
    } else if (roll < 50) {
        s.kind = Kind::Character;
        const char* const sets[] = {"0123456789abcdefABCDEF", "01234567", "0123456789"};
        const int set = pick(0, 4);
        s.a = set < 3 ? sets[set][random() % std::strlen(sets[set])] : set == 3 ? pick(0x20, 0x7E) : pick(1, 255);
    } else if (roll < 64) {
        s.kind = Kind::Click;
        s.a = pick(0, 2);
        s.b = pick(-4, 600);
        s.c = pick(-4, 420);
        s.d = random() % 8 == 0 ? be::ButtonRight : be::ButtonLeft;
        s.e = random() % 8 == 0 ? 2 : 1;
    } else if (roll < 72) {
        s.kind = Kind::Drag;
        s.a = pick(0, 2);
        s.b = pick(-4, 600);
        s.c = pick(-4, 420);
        s.d = pick(-40, 640);
        s.e = pick(-40, 460);
    } else if (roll < 77) {
        s.kind = Kind::Wheel;
        s.a = pick(0, 2);
        const int deltas[] = {120, -120, 240, -240, 360, -360, 60, -600};
        s.b = deltas[random() % std::size(deltas)];
    } else if (roll < 83) {
        s.kind = Kind::ScrollBar;
        s.a = pick(0, 3);
        s.b = pick(-20, 440);
    } else if (roll < 95) {
        s.kind = Kind::Command;
        // Closing the editor ends the walk: rarely.
        do s.a = commands[random() % std::size(commands)];
        while (s.a == commandCloseEditor && random() % 20 != 0);
    } else {
        s.kind = Kind::Paste;
        s.a = pick(0, 1);
        s.text = clipboardText(random);
    }
    return s;
}

bool tracing() {
    const char* trace = std::getenv("NIBWISE_RANDOM_TRACE");
    return trace && *trace == '1';
}

// One editor on one document, driven step by step.
class Walk {
public:
    Walk(DocumentKind kind, uint32_t documentSeed) {
        setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
        // File names typed into the file dialogs without a folder land here.
        previousFolder = std::filesystem::current_path();
        std::filesystem::current_path(folder.path);
        for (DocumentKind k : documentKinds) writeBytes(documentPath(k), documentBytes(k, documentSeed));
        resetApplicationState();
        harness = std::make_unique<nt::Harness>();
        answerWith(documentSeed);
        started = createMainWindow(nullptr, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                                   GetModuleHandleA(nullptr), documentPath(kind).c_str()) == 1;
        settle();
    }

    ~Walk() {
        harness.reset();
        std::filesystem::current_path(previousFolder);
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    bool alive() const { return started && editor.mainWindow != nullptr; }

    void run(const Step& s) {
        nt::Harness& h = *harness;
        answerWith(s.seed);
        sizeBefore = editor.document.size;
        topBefore = editor.topRow;
        bottomBefore = editor.bottomRow;
        cursorBefore = editor.cursorOffset;
        cursorRowBefore = editor.cursorRow;
        activePaneBefore = editor.activePane;
        digitBefore = editor.cursorDigit;
        switch (s.kind) {
        case Kind::Key: h.key(s.a, s.a == VK_TAB ? '\t' : 0); break;
        case Kind::Character:
            // Ctrl+letter types the control code.
            if (s.a < 0x20) h.key('@' + s.a, static_cast<uint32_t>(s.a), be::ModCtrl);
            else h.type(std::string(1, static_cast<char>(s.a)));
            break;
        case Kind::Click: h.click(pane(s.a), s.b, s.c, s.d, s.e); break;
        case Kind::Drag: h.drag(pane(s.a), POINT{s.b, s.c}, POINT{s.d, s.e}); break;
        case Kind::Wheel: h.wheel(pane(s.a), 10, 10, s.b); break;
        case Kind::ScrollBar: {
            RECT client;
            GetClientRect(editor.mainWindow, &client);
            const int x = client.right + GetSystemMetrics(SM_CXVSCROLL) / 2;
            const int arrow = GetSystemMetrics(SM_CYVSCROLL);
            if (s.a == 0) h.click(editor.mainWindow, x, arrow / 2);
            if (s.a == 1) h.click(editor.mainWindow, x, client.bottom - arrow / 2);
            if (s.a == 2) h.click(editor.mainWindow, x, s.b);
            if (s.a == 3) h.drag(editor.mainWindow, POINT{x, arrow + 2}, POINT{x, s.b});
            break;
        }
        case Kind::Command: PostMessageA(editor.mainWindow, WM_COMMAND, static_cast<WPARAM>(s.a), 0); break;
        case Kind::Paste: {
            setClipboard(s.text);
            if (s.a) PostMessageA(editor.mainWindow, WM_COMMAND, commandPaste, 0);
            else h.key('V', 0x16, be::ModCtrl);
            break;
        }
        }
        settle();
    }

    // Whether the last step moved the page and left the cursor where it was (the
    // scroll bar, the wheel and the page keys do), or shortened the document.
    bool movedViewOnly() const {
        return editor.topRow != topBefore && editor.cursorOffset == cursorBefore && editor.cursorRow == cursorRowBefore;
    }
    bool shrank() const { return editor.document.size < sizeBefore; }
    // Whether the step's key ran a cursor move that brings the page back to the
    // cursor. In the data pane Left and Right first step through the digits of the
    // byte, which moves no cursor; and a move's check leaves a cursor exactly one
    // row below the page where it is.
    bool movedCursor(const Step& s) const {
        if (s.kind != Kind::Key || cursorRowBefore == bottomBefore) return false;
        const bool dataPane = activePaneBefore == 0;
        const bool lastDigit = digitBefore >= (editor.octalMode ? 2 : 1);
        return s.a == VK_UP || s.a == VK_DOWN || (s.a == VK_LEFT && !(dataPane && digitBefore > 0)) ||
               (s.a == VK_RIGHT && !(dataPane && !lastDigit));
    }

    std::string documentPath(DocumentKind kind) const { return folder / documentNames[static_cast<int>(kind)]; }

    TempFolder folder;
    std::unique_ptr<nt::Harness> harness;

private:
    HWND pane(int index) const {
        const HWND panes[] = {offsetPane.window, hexPane.window, asciiPane.window};
        return panes[index];
    }

    // Runs what is queued; the Exit command's quit message is dropped so the walk goes on.
    void settle() {
        for (int i = 0; i < 4 && !harness->pump(); ++i) {
            MSG quit;
            while (PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
        }
    }

    static void setClipboard(const std::string& text) {
        if (!OpenClipboard(nullptr)) return;
        EmptyClipboard();
        HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, text.size() + 1);
        if (char* bytes = static_cast<char*>(GlobalLock(block))) {
            std::memcpy(bytes, text.c_str(), text.size() + 1);
            GlobalUnlock(block);
            SetClipboardData(CF_TEXT, block);
        }
        CloseClipboard();
    }

    // Answers whatever modal window comes with random input, and in the end closes it.
    void answerWith(uint32_t seed) {
        harness->onModalIdle([this, random = std::mt19937(seed), actions = std::map<HWND, int>()](HWND modal) mutable {
            if (modal == nullptr) return;  // nothing is coming: the loop is cancelled
            answer(modal, random, ++actions[modal]);
        });
    }

    static std::vector<HWND> children(HWND dialog) {
        const nw::user::Window* window = nw::user::lookup(dialog);
        return window ? window->children : std::vector<HWND>();
    }

    static std::string className(HWND window) {
        const nw::user::Window* found = nw::user::lookup(window);
        return found && found->cls ? found->cls->name : "";
    }

    std::string answerText(std::mt19937& random) const {
        // Drawn in the same order as ever, so a seed replays the same walk.
        const std::string paths[] = {documentPath(documentKinds[random() % 4]), folder / "saved.bin",
                                     folder / "no/such/folder/file", folder.path};
        const char* const words[] = {
            "0",          "1",           "3",   "16", "255", "1000", "70000", "-1",   "-300",        "2147483647",
            "4294967296", "99999999999", "abc", "",   " 12", "8",    "72",    "1638", "Courier New", "Liberation Sans",
            "zz",         "d17",         "aaa"};
        if (random() % 4 == 0) return randomText(random, "abcdefghijklmnopqrstuvwxyz0123456789 .", 12);
        const size_t pick = random() % (std::size(words) + std::size(paths));
        return pick < std::size(words) ? words[pick] : paths[pick - std::size(words)];
    }

    void answer(HWND modal, std::mt19937& random, int action) {
        nt::Harness& h = *harness;
        if (tracing()) std::fprintf(stderr, "  answering \"%s\" (%d)\n", windowText(modal).c_str(), action);
        if (className(modal) == "#32768") {  // a pop-up menu: move in it, choose, or leave
            const int menuKeys[] = {VK_DOWN, VK_DOWN, VK_UP, VK_RIGHT, VK_LEFT, VK_RETURN, VK_ESCAPE};
            h.key(action > 6 ? VK_ESCAPE : menuKeys[random() % std::size(menuKeys)], 0);
            return;
        }
        if (nt::isMessageBox(modal)) {
            if (random() % 2) h.key(VK_RETURN, 13);
            else h.key(VK_ESCAPE, 27);
            if (action > 2) nt::clickButton(h, modal, random() % 2 ? IDNO : IDOK) || nt::clickButton(h, modal, IDOK);
            return;
        }
        // Cancelling Open while no byte is loaded ends the program (as it does at
        // start-up): there the walk always chooses a document.
        if (windowText(modal) == "Open" && editor.document.size <= 0) {
            h.type(documentPath(documentKinds[random() % 4]));
            h.key(VK_RETURN, 13);
            return;
        }
        // The program's own dialogs close only through their buttons: after a few
        // random actions, Cancel (or OK) ends the dialog.
        if (action > 20) {  // queuing nothing cancels the loop; the walk reports it
            stuckDialog = windowText(modal);
            return;
        }
        if (action > 6) {
            for (const char* button : {"Cancel", "Done", "Ok", "OK"})
                if (nt::clickButton(h, modal, button)) return;
            if (!nt::clickButton(h, modal, IDCANCEL)) h.key(VK_ESCAPE, 27);
            return;
        }
        const std::vector<HWND> controls = children(modal);
        const unsigned choice = random() % 7;
        if (tracing()) std::fprintf(stderr, "  action %u\n", choice);
        switch (choice) {
        case 0:
        case 1: {  // type into an edit field
            std::vector<HWND> edits;
            for (HWND c : controls)
                if (className(c) == "Edit" && IsWindowVisible(c)) edits.push_back(c);
            const std::string text = answerText(random);
            if (tracing()) std::fprintf(stderr, "  typing \"%s\"\n", text.c_str());
            if (!edits.empty()) nt::typeInto(h, edits[random() % edits.size()], text);
            else h.type(text);
            break;
        }
        case 2: {  // click a control anywhere in it
            if (controls.empty()) break;
            HWND control = controls[random() % controls.size()];
            RECT box;
            GetClientRect(control, &box);
            if (box.right > 0 && box.bottom > 0)
                h.click(control, static_cast<int>(random() % box.right), static_cast<int>(random() % box.bottom));
            break;
        }
        case 3: h.key(VK_RETURN, 13); break;
        case 4: h.key(VK_ESCAPE, 27); break;
        case 5: h.key(VK_TAB, '\t'); break;
        default: h.key(random() % 2 ? VK_DOWN : VK_UP, 0); break;
        }
    }

    static std::string windowText(HWND window) {
        char text[256] = "";
        GetWindowTextA(window, text, sizeof text);
        return text;
    }

    std::filesystem::path previousFolder;
    int sizeBefore = 0, topBefore = 0, bottomBefore = 0, cursorBefore = 0, cursorRowBefore = 0, activePaneBefore = 0,
        digitBefore = 0;
    bool started = false;

public:
    std::string stuckDialog;  // the title of a dialog that random input could not close
};

// The consistency checks, with what the program may leave inconsistent for a while.
class Checker {
public:
    // An empty string when everything holds, else what does not.
    std::string check(Walk& walk, const Step* step) {
        if (step) {
            if (walk.movedViewOnly()) viewAwayFromCursor = true;
            if (walk.movedCursor(*step)) viewAwayFromCursor = false;  // every cursor move brings the page back
            if (walk.shrank()) cursorPastEnd = true;
        }
        // Paste scrolls only for a cursor past the first byte below the page, so a
        // paste that ends exactly there leaves the cursor on the row under the page.
        const Editor& e = editor;
        if (e.cursorRow == e.bottomRow && e.cursorColumn == 0 && e.cursorOffset == e.bottomRow * e.bytesPerRow)
            viewAwayFromCursor = true;
        if (!walk.stuckDialog.empty()) return "dialog \"" + walk.stuckDialog + "\" does not close";
        if (GetFocus() != (editor.activePane == 2 ? asciiPane.window : hexPane.window))
            return "keyboard focus not on the active pane" + state();
        if (std::string fault = checkRecord(); !fault.empty()) return fault;
        return checkCells(walk);
    }

private:
    std::string checkRecord() {
        const Editor& e = editor;
        const Document& d = e.document;
        std::ostringstream fault;
        const long long capacity = documentBufferCapacity();
        const int expectedRows = d.size > 0 ? d.size / e.bytesPerRow + 1 : 0;
        if (d.size < 0 || d.data == nullptr) fault << "no document";
        else if (capacity < static_cast<long long>(d.size) + 1) fault << "buffer capacity " << capacity << " < size+1";
        else if (d.rowCount != expectedRows) fault << "rowCount " << d.rowCount << " for size " << d.size;
        else if (e.cursorOffset != e.cursorRow * e.bytesPerRow + e.cursorColumn)
            fault << "cursorOffset != row*16+column";
        else if (e.cursorColumn < 0 || e.cursorColumn >= e.bytesPerRow) fault << "cursorColumn out of range";
        else if (e.cursorDigit < 0 || e.cursorDigit > 2) fault << "cursorDigit out of range";
        else if (e.cursorOffset < 0 || e.cursorOffset >= capacity) fault << "cursor outside the buffer";
        else if (e.topRow < 0) fault << "topRow negative";
        else if ((e.anchorScreenRow == -1) != (e.anchorColumn == -1)) fault << "one anchor field set";
        else if (e.anchorScreenRow != -1 && (e.anchorScreenRow < 0 || e.anchorScreenRow >= e.visibleRows ||
                                             e.anchorColumn < 0 || e.anchorColumn >= e.bytesPerRow))
            fault << "anchor out of range";
        if (!fault.str().empty()) return "record: " + fault.str() + state();

        if (e.cursorScreenRow != e.cursorRow - e.topRow)
            return "record: cursorScreenRow != cursorRow - topRow" + state();
        // The page keys, the wheel and the scroll bar move the page and leave the
        // cursor where it was; the next cursor move brings the page back to it.
        // An empty document has no rows: its page is empty and the cursor sits on row 0.
        const bool cursorOnPage =
            e.topRow <= e.cursorRow && (e.cursorRow < e.bottomRow || (d.rowCount == 0 && e.cursorRow == 0));
        if (cursorOnPage) viewAwayFromCursor = false;
        if (!cursorOnPage && !viewAwayFromCursor) return "record: cursor off its page" + state();
        // A deletion moves the cursor one byte back from where it was, which can be
        // past the shortened document's end, until the cursor is placed again.
        if (e.cursorOffset <= d.size) cursorPastEnd = false;
        if (e.cursorOffset > d.size && !cursorPastEnd) return "record: cursor past the end position" + state();
        // A page is whole, or cut at the last row by goToRow and left so while the document shrank.
        const int pageRows = e.bottomRow - e.topRow;
        if (pageRows != e.visibleRows && !(pageRows < e.visibleRows && e.topRow == 0 && e.bottomRow >= d.rowCount))
            return "record: page of " + std::to_string(pageRows) + " rows" + state();
        return "";
    }

    static std::string state() {
        const Editor& e = editor;
        std::ostringstream out;
        out << " (size " << e.document.size << ", rows " << e.document.rowCount << ", page " << e.topRow << ".."
            << e.bottomRow << ", cursor " << e.cursorOffset << " row " << e.cursorRow << " screen row "
            << e.cursorScreenRow << " column " << e.cursorColumn << " digit " << e.cursorDigit << ", anchor "
            << e.anchorScreenRow << "," << e.anchorColumn << ", octal " << e.octalMode << ", pane " << e.activePane
            << ", character cell " << e.charWidth << "x" << e.lineHeight << ")";
        return out.str();
    }

    // What a pane shows, as a grid of character positions and screen rows.
    struct Grid {
        int columns = 0;
        std::vector<char> cells;  // 0: nothing drawn
        char at(int position, int row) const {
            if (position < 0 || position >= columns || row < 0) return 0;
            const size_t index = static_cast<size_t>(row) * columns + position;
            return index < cells.size() ? cells[index] : 0;
        }
    };

    static Grid gridOf(const nt::Harness& h, HWND pane) {
        Grid grid;
        grid.columns = 80;
        grid.cells.assign(static_cast<size_t>(grid.columns) * (editor.visibleRows + 1), 0);
        for (const auto& drawn : h.charsIn(pane)) {
            if (drawn.cell.left % editor.charWidth || drawn.cell.top % editor.lineHeight) continue;
            const int position = drawn.cell.left / editor.charWidth;
            const int row = drawn.cell.top / editor.lineHeight;
            if (position < grid.columns && row <= editor.visibleRows)
                grid.cells[static_cast<size_t>(row) * grid.columns + position] = static_cast<char>(drawn.ch);
        }
        return grid;
    }

    // A cell of the document must show its byte. Past the end the cursor and the
    // selection show the buffer's spare byte there; any other cell there is blank.
    static bool shows(char drawn, char expected, long long offset) {
        if (offset < editor.document.size) return drawn == expected;
        return drawn == 0 || drawn == ' ' || (offset < documentBufferCapacity() && drawn == expected);
    }
    static bool blank(char drawn) { return drawn == 0 || drawn == ' '; }

    // The panes are a whole number of character widths wide, less their sunken
    // edges of 2 pixels a side, with two widths to spare: a font narrower than 4
    // pixels loses the last character of a pane's widest text to the edge.
    static bool clippedByPaneEdge(HWND pane, int position) {
        RECT client{};
        GetClientRect(pane, &client);
        return editor.charWidth < 4 && (position + 1) * editor.charWidth > client.right;
    }

    // A font too large for the screen makes a window wider than the layer's largest
    // (8192 pixels): what lies beyond that edge is never shown, so it is not checked.
    static bool beyondWindow(HWND pane, int position) {
        RECT window{};
        GetClientRect(editor.mainWindow, &window);
        POINT windowEnd{window.right, 0};
        ClientToScreen(editor.mainWindow, &windowEnd);
        POINT cellEnd{(position + 1) * editor.charWidth, 0};
        ClientToScreen(pane, &cellEnd);
        return cellEnd.x > windowEnd.x;
    }

    std::string checkCells(Walk& walk) {
        const Editor& e = editor;
        const nt::Harness& h = *walk.harness;
        const Grid offsets = gridOf(h, offsetPane.window);
        const Grid data = gridOf(h, hexPane.window);
        const Grid ascii = gridOf(h, asciiPane.window);
        const int width = e.octalMode ? 4 : 3;
        const int pageRows = std::min(e.bottomRow - e.topRow, e.visibleRows);
        for (int screenRow = 0; screenRow < pageRows; ++screenRow) {
            const long long row = static_cast<long long>(e.topRow) + screenRow;
            std::ostringstream where;
            where << " on screen row " << screenRow << " (row " << row << ")";
            char label[32];
            const int labelLength = std::snprintf(label, sizeof label, "%4llX", row * e.bytesPerRow);
            for (int i = 0; i < labelLength; ++i)
                if (offsets.at(1 + i, screenRow) != label[i] && !clippedByPaneEdge(offsetPane.window, 1 + i))
                    return "offset pane shows \"" + std::string(1, offsets.at(1 + i, screenRow)) + "\" at position " +
                           std::to_string(1 + i) + " of label " + label + where.str() + state();
            if (!blank(data.at(0, screenRow)) || !blank(ascii.at(0, screenRow)))
                return "text in the left margin" + where.str() + state();
            for (int column = 0; column < e.bytesPerRow; ++column) {
                const long long offset = row * e.bytesPerRow + column;
                const unsigned char byte =
                    offset >= 0 && offset < documentBufferCapacity() ? e.document.data[offset] : 0;
                char digits[8];
                if (e.octalMode) octalEncode(digits, &byte, 1);
                else hexEncode(digits, &byte, 1);
                for (int i = 0; i < width - 1; ++i) {
                    const char drawn = data.at(width * column + 1 + i, screenRow);
                    if (!shows(drawn, digits[i], offset) && !beyondWindow(hexPane.window, width * column + 1 + i))
                        return "data pane shows '" + std::string(1, drawn ? drawn : '_') + "' for digit " +
                               std::to_string(i) + " of offset " + std::to_string(offset) + " (byte " +
                               std::string(digits, width - 1) + ")" + where.str() + state();
                }
                if (!blank(data.at(width * column + width, screenRow)) &&
                    !beyondWindow(hexPane.window, width * column + width))
                    return "data pane gap after column " + std::to_string(column) + " not blank" + where.str() +
                           state();
                const char shown = displayChar(byte);
                const char drawn = ascii.at(column + 1, screenRow);
                if (!shows(drawn, shown, offset) && !beyondWindow(asciiPane.window, column + 1))
                    return "ascii pane shows '" + std::string(1, drawn ? drawn : '_') + "' for offset " +
                           std::to_string(offset) + " ('" + shown + "')" + where.str() + state();
            }
        }
        return "";
    }

    bool viewAwayFromCursor = false;
    bool cursorPastEnd = false;
};

struct Failure {
    size_t step;  // index of the step after which the check failed; SIZE_MAX: at start-up
    std::string what;
};

// Runs the steps on a fresh editor; the first failed check, if any.
std::optional<Failure> walk(DocumentKind kind, uint32_t documentSeed, const std::vector<Step>& steps) {
    Walk w(kind, documentSeed);
    Checker checker;
    if (!w.alive()) return Failure{SIZE_MAX, "the editor did not start"};
    if (std::string fault = checker.check(w, nullptr); !fault.empty()) return Failure{SIZE_MAX, fault};
    for (size_t i = 0; i < steps.size(); ++i) {
        if (tracing()) std::fprintf(stderr, "step %zu: %s\n", i, describe(steps[i]).c_str());
        w.run(steps[i]);
        if (!w.alive()) break;  // the editor window was closed
        if (std::string fault = checker.check(w, &steps[i]); !fault.empty()) {
            if (const char* shot = std::getenv("NIBWISE_RANDOM_SHOT")) w.harness->savePng(editor.mainWindow, shot);
            return Failure{i, fault};
        }
    }
    return std::nullopt;
}

// The kind of a failure, so that shortening keeps to the same fault.
std::string kindOf(const std::string& what) {
    return what.substr(0, what.find_first_of("'\"0123456789("));
}

// Delta debugging: drops chunks of steps while the same kind of failure remains.
std::vector<Step> shorten(DocumentKind kind, uint32_t documentSeed, std::vector<Step> steps, const std::string& what) {
    const std::string wanted = kindOf(what);
    auto stillFails = [&](const std::vector<Step>& candidate) {
        const auto failure = walk(kind, documentSeed, candidate);
        return failure && kindOf(failure->what) == wanted;
    };
    size_t chunks = 2;
    int budget = 250;  // replays; the list is short enough long before this runs out
    while (steps.size() > 1 && budget > 0) {
        const size_t chunk = (steps.size() + chunks - 1) / chunks;
        bool reduced = false;
        for (size_t start = 0; start < steps.size() && budget > 0; start += chunk) {
            std::vector<Step> candidate(steps.begin(), steps.begin() + static_cast<long>(start));
            candidate.insert(candidate.end(), steps.begin() + static_cast<long>(std::min(start + chunk, steps.size())),
                             steps.end());
            --budget;
            if (!candidate.empty() && stillFails(candidate)) {
                steps = candidate;
                chunks = std::max<size_t>(chunks - 1, 2);
                reduced = true;
                break;
            }
        }
        if (!reduced) {
            if (chunk == 1) break;
            chunks = std::min(chunks * 2, steps.size());
        }
    }
    return steps;
}

long long environmentNumber(const char* name, long long otherwise) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtoll(text, nullptr, 0) : otherwise;
}

TEST(RandomInput, EveryStepKeepsTheEditorConsistentAndTheScreenTrue) {
    const uint32_t seed = static_cast<uint32_t>(environmentNumber("NIBWISE_RANDOM_SEED", 20261213));
    const long long totalSteps = environmentNumber("NIBWISE_RANDOM_STEPS", 24000);
    const int stepsPerWalk = 300;
    std::printf("random input: seed %" PRIu32 ", %lld steps\n", seed, totalSteps);
    std::mt19937 random(seed);
    for (long long done = 0, walkIndex = 0; done < totalSteps; done += stepsPerWalk, ++walkIndex) {
        const DocumentKind kind = documentKinds[walkIndex % 4];
        const uint32_t documentSeed = random();
        std::vector<Step> steps;
        for (int i = 0; i < stepsPerWalk; ++i) steps.push_back(randomStep(random));
        const auto failure = walk(kind, documentSeed, steps);
        if (!failure) continue;
        std::vector<Step> failing(steps.begin(), failure->step == SIZE_MAX
                                                     ? steps.begin()
                                                     : steps.begin() + static_cast<long>(failure->step) + 1);
        if (!failing.empty()) failing = shorten(kind, documentSeed, failing, failure->what);
        const auto shortened = walk(kind, documentSeed, failing);
        std::ostringstream report;
        report << "seed " << seed << ", walk " << walkIndex << " on " << documentNames[static_cast<int>(kind)]
               << " (document seed " << documentSeed << "): " << failure->what << "\n"
               << failing.size() << " steps reproduce it" << (shortened ? ": " + shortened->what : " (not again)")
               << "\n";
        for (size_t i = 0; i < failing.size(); ++i) report << "  " << i << ": " << describe(failing[i]) << "\n";
        FAIL() << report.str();
    }
}

}  // namespace
