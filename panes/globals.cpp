// The global objects, in one translation unit so that they are built in this order.
#include "model/editor.h"
#include "panes/panes.h"
#include "shell/shell.h"

Editor editor;
OffsetPane offsetPane;
HexPane hexPane;
AsciiPane asciiPane;

HMENU contextMenu = nullptr;
