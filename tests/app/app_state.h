// The application's globals as a fresh start has them, for tests that start the
// editor more than once in one process.
#ifndef NIBWISE_TESTS_APP_APP_STATE_H
#define NIBWISE_TESTS_APP_APP_STATE_H

#include "model/editor.h"
#include "panes/panes.h"
#include "shell/shell.h"

// Keeps the document buffer so that the next load releases it.
inline void resetApplicationState() {
    unsigned char* data = editor.document.data;
    editor = Editor();
    editor.document.data = data;
    offsetPane = OffsetPane();
    hexPane = HexPane();
    asciiPane = AsciiPane();
    contextMenu = nullptr;
}

#endif
