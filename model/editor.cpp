#include "model/editor.h"

Document::Document()
    : data(nullptr), size(0), rowCount(0), lastFoundOffset(-1), searchText(), fileName() {}

Editor::Editor()
    : visibleRows(25), bytesPerRow(16),
      activeCursorColor(0x00FFFFFF), inactiveCursorColor(0x00777777),
      textColor(0x00FFFFFF), backgroundColor(0x00000000), selectionColor(0x00FFFFFF),
      paneHeight(0), windowHeight(0), windowWidth(0), windowX(0), windowY(0),
      charWidth(0), lineHeight(0), octalMode(0), activePane(0),
      cursorRow(0), topRow(0), bottomRow(0), cursorOffset(0), cursorScreenRow(0),
      cursorColumn(0), cursorDigit(0), anchorScreenRow(-1), anchorColumn(-1),
      document(), windowStyle(0), backgroundBrush(nullptr), font(nullptr),
      deviceContext(nullptr), instance(nullptr), parentWindow(nullptr), mainWindow(nullptr),
      menuBar(nullptr), fileMenu(nullptr), editMenu(nullptr), viewMenu(nullptr) {}
