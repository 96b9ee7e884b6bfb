// The pane objects, in one translation unit so that they are built in this order,
// and the context menu's slot. The editor they show is the model's (model/editor.cpp).
#include "panes/panes.h"

OffsetPane offsetPane;
HexPane hexPane;
AsciiPane asciiPane;

HMENU contextMenu = nullptr;
