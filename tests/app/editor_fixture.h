// Starts the editor on a real file on the headless layer, as WinMain would, and
// reads back what its panes show. The settings live in a registry of their own.
#ifndef NIBWISE_TESTS_APP_EDITOR_FIXTURE_H
#define NIBWISE_TESTS_APP_EDITOR_FIXTURE_H

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/app_state.h"
#include "layer/kernel_temp_folder.h"
#include "model/editor.h"
#include "model/settings.h"
#include "panes/panes.h"
#include "shell/shell.h"
#include "testing/harness.h"

namespace be = nw::backend;

// Colours that tell the cell states apart (the defaults share white).
const COLORREF activeCursor = RGB(255, 0, 0);
const COLORREF inactiveCursor = RGB(0, 0, 255);
const COLORREF selection = RGB(0, 255, 0);
const COLORREF textColour = RGB(255, 255, 255);
const COLORREF background = RGB(0, 0, 0);

class EditorTest : public ::testing::Test {
protected:
    EditorTest() {
        setenv("XDG_CONFIG_HOME", folder.path.c_str(), 1);
        resetApplicationState();  // a fresh editor for every test
    }

    // Starts the editor on a file holding bytes, with colours that tell cells apart.
    void start(const Bytes& bytes, HWND parent = nullptr, DWORD style = WS_OVERLAPPEDWINDOW) {
        writeBytes(path(), bytes);
        const std::pair<const char*, COLORREF> colours[] = {
            {"Active Cursor", activeCursor}, {"Inactive Cursor", inactiveCursor}, {"Selection", selection}};
        for (const auto& [name, colour] : colours) writeSetting(name, std::to_string(colour).c_str());
        const int position = parent ? 0 : CW_USEDEFAULT;
        ASSERT_EQ(createMainWindow(parent, style, position, position, GetModuleHandleA(nullptr), path().c_str()), 1);
        h.pump();
    }

    // Starts the editor on a document of '.' bytes with texts written over it.
    void startWith(int size, const std::vector<std::pair<int, std::string>>& texts) {
        Bytes bytes(static_cast<size_t>(size), '.');
        for (const auto& [offset, text] : texts)
            std::memcpy(&bytes[static_cast<size_t>(offset)], text.data(), text.size());
        start(bytes);
    }

    std::string path() const { return folder / "document.bin"; }

    static Bytes sequence(int count) {
        Bytes bytes(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i) bytes[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
        return bytes;
    }

    // The character cell at a character position and screen row of a pane.
    const nw::gdi::DrawnChar* cell(HWND pane, int position, int screenRow) const {
        return h.charAt(pane, position * editor.charWidth + editor.charWidth / 2,
                        screenRow * editor.lineHeight + editor.lineHeight / 2);
    }

    // What a pane shows from a position on, a blank for a cell with nothing drawn.
    std::string text(HWND pane, int position, int screenRow, int count) const {
        std::string shown;
        for (int i = 0; i < count; ++i) {
            const nw::gdi::DrawnChar* drawn = cell(pane, position + i, screenRow);
            shown += drawn ? static_cast<char>(drawn->ch) : ' ';
        }
        return shown;
    }

    COLORREF backgroundAt(HWND pane, int position, int screenRow) const {
        const nw::gdi::DrawnChar* drawn = cell(pane, position, screenRow);
        return drawn ? drawn->background : 0xFFFFFFFF;
    }

    // A point inside the data pane's cell of a column, or the ASCII pane's.
    POINT dataCell(int column, int screenRow) const {
        const int perByte = editor.octalMode ? 4 : 3;
        return POINT{(perByte * column + 1) * editor.charWidth + 1, screenRow * editor.lineHeight + 1};
    }
    POINT asciiCell(int column, int screenRow) const {
        return POINT{(column + 1) * editor.charWidth + 1, screenRow * editor.lineHeight + 1};
    }

    void press(int vk, unsigned mods = 0) {
        h.key(vk, 0, mods);
        h.pump();
    }
    void typeText(const std::string& keys) {
        h.type(keys);
        h.pump();
    }
    // Chooses a menu bar command through its mnemonics, as a user at the keyboard does.
    void menu(char bar, char item) {
        h.key(bar, 0, be::ModAlt);
        h.key(item);
        h.pump();
    }

    // Works the next pop-up menu with these keys; should it stay open, Esc closes it.
    void answerMenuWith(std::vector<int> keys) {
        h.onModalIdle([this, keys, answered = false](HWND) mutable {
            for (int vk : answered ? std::vector<int>{VK_ESCAPE} : keys) h.key(vk);
            answered = true;
        });
    }

    // Works the modal windows to come, one step each; any further one fails the test and is cancelled.
    void answerModals(std::vector<std::function<void(HWND)>> steps) {
        h.onModalIdle([this, steps, next = size_t(0)](HWND modal) mutable {
            if (next < steps.size()) {
                steps[next++](modal);
                return;
            }
            ADD_FAILURE() << "unexpected modal window \"" << windowText(modal) << "\"";
            h.key(VK_ESCAPE, 27);
        });
    }

    static std::string windowText(HWND window) {
        char text[2100] = "";
        GetWindowTextA(window, text, sizeof text);
        return text;
    }
    // A message box's text, which its static label holds.
    static std::string messageText(HWND box) { return windowText(GetDlgItem(box, 0xFFFF)); }

    std::vector<unsigned char> documentBytes() const {
        return std::vector<unsigned char>(editor.document.data, editor.document.data + editor.document.size);
    }

    TempFolder folder;
    nw::testing::Harness h;
};

#endif
