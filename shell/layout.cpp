// The fixed sizes of the main window and the panes, all derived from the font.
#include <windows.h>

#include "model/editor.h"
#include "panes/panes.h"
#include "shell/shell.h"

void computeLayout() {
    // One screen context for the life of the process: taking a fresh one on every
    // re-layout (each move of the window) would never give them back.
    if (!editor.deviceContext) editor.deviceContext = GetDC(nullptr);
    SelectObject(editor.deviceContext, editor.font);
    TEXTMETRICA metrics{};
    GetTextMetricsA(editor.deviceContext, &metrics);

    int menuHeight = GetSystemMetrics(SM_CYMENU);
    int captionHeight = GetSystemMetrics(SM_CYCAPTION);
    int frameWidth = GetSystemMetrics(SM_CXFRAME);
    const int scrollBarWidth = GetSystemMetrics(SM_CYVSCROLL);
    int extraHeight = 11;
    if (editor.parentWindow) {
        if (editor.windowStyle & WS_CHILD) menuHeight = 0;
        if ((editor.windowStyle & WS_CAPTION) == 0) captionHeight = 0;
        if ((editor.windowStyle & WS_THICKFRAME) == 0) {
            frameWidth = 1;
            extraHeight = 0;
        }
    }

    editor.lineHeight = metrics.tmHeight + metrics.tmExternalLeading;
    editor.charWidth = metrics.tmAveCharWidth;
    editor.paneHeight = static_cast<int>((editor.visibleRows + 0.8) * editor.lineHeight);
    editor.windowHeight = editor.paneHeight + captionHeight + menuHeight + extraHeight;

    const bool octal = editor.octalMode != 0;
    const int panesWidth =
        octal ? offsetPane.octalLayoutWidth() + hexPane.octalLayoutWidth() + asciiPane.octalLayoutWidth()
              : offsetPane.hexLayoutWidth() + hexPane.hexLayoutWidth() + asciiPane.hexLayoutWidth();
    editor.windowWidth = panesWidth + 3 * frameWidth + scrollBarWidth + 1;
}
